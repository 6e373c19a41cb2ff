#include "platform/WriteGate.h"
#include "platform/WriteGateCopies.h"

#include "platform/FilePaths.h"
#include "platform/FileUtils.h"
#include "platform/FileUtilsStat.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The folder held open by a handle that follows it wherever it is moved; the system's name for
// the handle ("/proc/self/fd/N/") reaches the folder itself, never what now stands at its old
// path.
struct THeldFolder::TFolder {
    int Handle = -1;
    dev_t Device = 0;
    ino_t Inode = 0;

    explicit TFolder(int handle) : Handle(handle) {
        struct stat info {};
        if (::fstat(handle, &info) == 0) {
            Device = info.st_dev;
            Inode = info.st_ino;
        }
    }
    ~TFolder() { ::close(Handle); }
    TFolder(const TFolder&) = delete;
    TFolder& operator=(const TFolder&) = delete;

    String Reach() const { return "/proc/self/fd/" + std::to_string(Handle) + "/"; }
    // A folder removed has no path: the system's name for it then leads nowhere.
    String PathNow() const {
        char buffer[4096];
        const ssize_t length =
            ::readlink(Reach().substr(0, Reach().size() - 1).c_str(), buffer, sizeof buffer);
        const String path = length > 0 ? String(buffer, length) : String();
        struct stat info {};
        return !path.empty() && ::stat(path.c_str(), &info) == 0 && Is(info)
                   ? IncludeTrailingPathDelimiter(path)
                   : String();
    }
    bool Is(const struct stat& info) const { return info.st_dev == Device && info.st_ino == Inode; }
};

namespace {

// The folder handle for a path, following links on the way, as a dialog or a reader reaches it;
// null when there is no such folder.
std::shared_ptr<const THeldFolder::TFolder> HoldFolder(const String& folder) {
    const int handle =
        ::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return nullptr;
    return std::make_shared<const THeldFolder::TFolder>(handle);
}

// Whether the path leads to the folder held.
bool LeadsToFolder(const String& path, const THeldFolder::TFolder& folder) {
    struct stat info {};
    return ::stat(path.empty() ? "." : path.c_str(), &info) == 0 && folder.Is(info);
}

bool IsLink(const String& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

String NumberedName(const String& name, int number) {
    const String extension = ExtractFileExt(name);
    return name.substr(0, name.size() - extension.size()) + std::to_string(number) + extension;
}

} // namespace

EWriteRefused::EWriteRefused(const TWriteCheck& check)
    : EWriteError("Cannot write file \"" + check.Name + "\". It is no longer the file meant"),
      FCheck(check) {}

THeldFolder::THeldFolder(const String& folder) : FFolder(HoldFolder(folder)) {}

String THeldFolder::PathNow() const {
    return FFolder ? FFolder->PathNow() : String();
}

String THeldFolder::PathNow(const String& known) const {
    return !known.empty() && IsReachedBy(known) ? known : PathNow();
}

int THeldFolder::Handle() const {
    return FFolder ? FFolder->Handle : -1;
}

bool THeldFolder::IsReachedBy(const String& folder) const {
    return FFolder && LeadsToFolder(folder, *FFolder);
}

TFileRead::TFileRead(const String& fileName, const TFileVersion& version)
    : FName(fileName), FThroughLink(IsLink(fileName)), FVersion(version) {
    FVersion.Stamp.Link = false;
    const String real = FThroughLink ? ResolvedFileName(fileName) : fileName;
    FBase = ExtractFileName(real);
    FFolder = HoldFolder(ExtractFilePath(real));
}

String TFileRead::PlaceNow() const {
    if (!FFolder)
        return FName;
    const String folder = FFolder->PathNow();
    return folder.empty() ? FName : folder + FBase;
}

bool TFileRead::IsReachedBy(const String& fileName) const {
    if (!FFolder)
        return fileName == FName;
    // A name that is no link stands in the folder its path leads to: no need to resolve the path
    // part by part.
    if (ExtractFileName(fileName) == FBase && !IsLink(fileName))
        return LeadsToFolder(ExtractFilePath(fileName), *FFolder);
    const String real = ResolvedFileName(fileName);
    return ExtractFileName(real) == FBase && LeadsToFolder(ExtractFilePath(real), *FFolder);
}

// The entry at the name is looked at once, for all that the check asks of it.
TWriteCheck CheckRewrite(const TFileRead& file) {
    TWriteCheck check;
    check.Name = file.FName;
    if (!file.FFolder)
        return check;
    const String inFolder = file.FFolder->Reach() + file.FBase;
    struct stat entry {};
    const bool present = ::lstat(inFolder.c_str(), &entry) == 0;
    // A link put at the name in the file's own folder is the file replaced: written in the
    // link's place, never through it.
    const bool linkPutAtName = !file.FThroughLink && present && S_ISLNK(entry.st_mode);
    if (linkPutAtName || !file.IsReachedBy(file.FName)) {
        check.Problems |= wpLeadsElsewhere;
        check.LeadsTo = ResolvedFileName(file.FName);
        check.NowhereNow = !FileStampOf(file.FName).Exists;
        check.OpenedFrom = file.PlaceNow();
    }
    const bool stillAFile = present && S_ISREG(entry.st_mode);
    if (stillAFile && file.FVersion.Stamp.Exists &&
        !ConfirmFileVersion(inFolder, FileStampOfEntry(entry), file.FVersion))
        check.Problems |= wpChanged;
    return check;
}

namespace {

// Raises when a problem not accepted stands in the way.
void RefuseUnaccepted(const TWriteCheck& check, unsigned accepted) {
    if ((check.Problems & ~accepted) != 0)
        throw EWriteRefused(check);
}

} // namespace

TFileVersion RewriteFile(TFileRead& file, const TFileBytes& bytes, unsigned accepted) {
    if (!file.FFolder)
        throw EWriteError(FileErrorMessage("Cannot write", file.FName, ENOENT));
    RefuseUnaccepted(CheckRewrite(file), accepted);
    const String inFolder = file.FFolder->Reach() + file.FBase;
    WriteFileThroughGate(inFolder, file.FName, bytes, true,
                         [&] { RefuseUnaccepted(CheckRewrite(file), accepted); });
    file.FVersion = WrittenVersion(inFolder, bytes);
    // Written in the folder it was read from: a name that led elsewhere leads here no longer.
    if (!file.IsReachedBy(file.FName))
        file.FName = file.PlaceNow();
    return file.FVersion;
}

TWriteCheck CheckChosenName(const String& fileName) {
    TWriteCheck check;
    check.Name = fileName;
    if (IsLink(fileName)) {
        check.Problems |= wpLinkAtName;
        check.LeadsTo = ResolvedFileName(fileName);
        check.NowhereNow = !FileStampOf(fileName).Exists;
    }
    return check;
}

TFileRead WriteChosenFile(const String& fileName, const TFileBytes& bytes, unsigned accepted) {
    RefuseUnaccepted(CheckChosenName(fileName), accepted);
    auto folder = HoldFolder(ExtractFilePath(fileName));
    if (!folder)
        throw EFCreateError(FileErrorMessage("Cannot create", fileName, ENOENT));
    const String inFolder = folder->Reach() + ExtractFileName(fileName);
    WriteFileThroughGate(inFolder, fileName, bytes, true,
                         [&] { RefuseUnaccepted(CheckChosenName(inFolder), accepted); });
    return TFileRead(fileName, WrittenVersion(inFolder, bytes));
}

TFileRead CopyToChosenFile(const String& source, const String& target, bool replace,
                           unsigned accepted) {
    struct stat from {
    }, to{};
    if (::stat(source.c_str(), &from) == 0 && ::stat(target.c_str(), &to) == 0 &&
        from.st_dev == to.st_dev && from.st_ino == to.st_ino)
        return TFileRead();
    if (!replace && ::lstat(target.c_str(), &to) == 0)
        return TFileRead();
    const String bytes = ReadFileBytes(source);
    RefuseUnaccepted(CheckChosenName(target), accepted);
    auto folder = HoldFolder(ExtractFilePath(target));
    if (!folder)
        throw EFCreateError(FileErrorMessage("Cannot create", target, ENOENT));
    const String inFolder = folder->Reach() + ExtractFileName(target);
    if (!WriteFileThroughGate(inFolder, target, bytes, replace,
                              [&] { RefuseUnaccepted(CheckChosenName(inFolder), accepted); }))
        return TFileRead();
    const timespec times[2] = {from.st_atim, from.st_mtim};
    ::utimensat(AT_FDCWD, inFolder.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return TFileRead(target, WrittenVersion(inFolder, bytes));
}

TFileRead WriteOwnFile(const THeldFolder& folder, const String& preferredName,
                       std::string_view bytes) {
    const String place = folder.PathNow();
    if (!folder.FFolder || place.empty())
        throw EFCreateError(FileErrorMessage("Cannot create", place + preferredName, ENOENT));
    for (int number = 1; number < 1000; ++number) {
        const String name = number == 1 ? preferredName : NumberedName(preferredName, number);
        const String inFolder = folder.FFolder->Reach() + name;
        struct stat taken {};
        if (::lstat(inFolder.c_str(), &taken) == 0)
            continue; // a folder too, which the new file could not replace anyway
        if (WriteFileThroughGate(inFolder, place + name, bytes, false, [] {}))
            return TFileRead(folder.PathNow() + name, WrittenVersion(inFolder, bytes));
    }
    throw EFCreateError(FileErrorMessage("Cannot create", place + preferredName, EEXIST));
}

TFileRead WriteOwnFile(const String& folder, const String& preferredName, std::string_view bytes) {
    const THeldFolder held(folder);
    if (!held.Known())
        throw EFCreateError(FileErrorMessage("Cannot create", folder + preferredName, ENOENT));
    return WriteOwnFile(held, preferredName, bytes);
}

// A file read through no link goes from the folder it was read in, held since; a link at the
// name goes from the folder it stands in, never the file it leads to. Either only while it is
// still the file read.
bool DeleteReadFile(const TFileRead& file) {
    if (!file.FFolder || CheckRewrite(file).Problems != wpNone)
        return false;
    const THeldFolder folder =
        file.FThroughLink ? THeldFolder(ExtractFilePath(file.FName)) : file.Folder();
    const String name = file.FThroughLink ? ExtractFileName(file.FName) : file.FBase;
    struct stat atName {};
    return folder.Known() && ::fstatat(folder.Handle(), name.c_str(), &atName, 0) == 0 &&
           atName.st_dev == file.FVersion.Stamp.Device &&
           atName.st_ino == file.FVersion.Stamp.Inode &&
           ::unlinkat(folder.Handle(), name.c_str(), 0) == 0;
}

void UpdateFile(const String& fileName, const std::function<String(String bytes)>& change) {
    if (!FileStampOf(fileName).Exists) {
        WriteChosenFile(fileName, change(String()), wpNone);
        return;
    }
    TFileVersion version;
    String bytes = ReadFileBytes(fileName, version);
    TFileRead read(fileName, version);
    RewriteFile(read, change(std::move(bytes)), wpNone);
}

bool RenameInFolder(const THeldFolder& folder, const String& oldName, const String& newName) {
    return folder.FFolder && RenameWithoutReplacing(folder.FFolder->Handle, oldName,
                                                    folder.FFolder->Handle, newName) == 0;
}

String RenameToOwnName(const THeldFolder& folder, const String& oldName,
                       const String& preferredName) {
    if (!folder.FFolder)
        return "";
    for (int number = 1; number < 1000; ++number) {
        const String name = number == 1 ? preferredName : NumberedName(preferredName, number);
        const int error =
            RenameWithoutReplacing(folder.FFolder->Handle, oldName, folder.FFolder->Handle, name);
        if (error == 0)
            return name;
        if (error != EEXIST)
            return "";
    }
    return "";
}

namespace {

// A name below the folder, as the folder's path and the name joined would be: a leading
// delimiter never makes it a path from the root.
String BelowFolder(const String& name) {
    const size_t start = name.find_first_not_of(PathDelim);
    return start == String::npos ? String() : name.substr(start);
}

} // namespace

bool MakeFolderIn(const THeldFolder& folder, const String& name) {
    if (!folder.FFolder) {
        errno = ENOENT;
        return false;
    }
    return ::mkdirat(folder.FFolder->Handle, BelowFolder(name).c_str(), 0777) == 0;
}

bool MakeFoldersIn(const THeldFolder& folder, const String& path) {
    if (!folder.FFolder) {
        errno = ENOENT;
        return false;
    }
    int current = folder.FFolder->Handle;
    bool made = true;
    for (size_t start = 0; made && start < path.size();) {
        const size_t end = std::min(path.find(PathDelim, start), path.size());
        const String name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".")
            continue;
        made = name != ".." && (::mkdirat(current, name.c_str(), 0777) == 0 || errno == EEXIST);
        const int next =
            made ? ::openat(current, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)
                 : -1;
        const int error = errno;
        if (current != folder.FFolder->Handle)
            ::close(current);
        current = next;
        made = next >= 0;
        errno = error;
    }
    if (made && current != folder.FFolder->Handle)
        ::close(current);
    return made;
}

bool RemoveFolderIn(const THeldFolder& folder, const String& name) {
    if (!folder.FFolder) {
        errno = ENOENT;
        return false;
    }
    return ::unlinkat(folder.FFolder->Handle, BelowFolder(name).c_str(), AT_REMOVEDIR) == 0;
}

bool DeleteOwnFile(const TFileRead& file) {
    return file.FFolder && IsOwnFileAsWritten(file) &&
           ::unlinkat(file.FFolder->Handle, file.FBase.c_str(), 0) == 0;
}

void TRewriteBatch::Add(const TFileRead& file, String bytes) {
    FPending.emplace_back(file, std::move(bytes));
}

// A file changed since it was read is named as any writer names it; one that the name no longer
// leads to, with the gate's own message.
std::vector<std::pair<String, String>> TRewriteBatch::Commit() {
    std::vector<std::pair<String, String>> failures;
    // Every file written is on the disk when the batch is done, at one flush of its file system.
    const TDeferredFlush flush;
    for (auto& [file, bytes] : FPending) {
        try {
            RewriteFile(file, bytes, wpNone);
        } catch (const EWriteRefused& refused) {
            failures.emplace_back(file.Name(), refused.Check().Problems == wpChanged
                                                   ? FileChangedMessage(file.Name())
                                                   : refused.Message());
        } catch (const Exception& failure) {
            failures.emplace_back(file.Name(), failure.Message());
        }
    }
    FPending.clear();
    return failures;
}

// ---------------------------------------------------------------------------------------------
// A run of writes into a folder held

TFileStamp THeldFolder::StampOf(const String& name) const {
    return FFolder ? FileStampOf(FFolder->Reach() + name) : TFileStamp();
}

void WriteChosenFileIn(const THeldFolder& folder, const String& name, const String& shownName,
                       std::string_view bytes, unsigned accepted) {
    if (!folder.FFolder)
        throw EFCreateError(FileErrorMessage("Cannot create", shownName, ENOENT));
    const String inFolder = folder.FFolder->Reach() + name;
    const auto refuseUnaccepted = [&] {
        TWriteCheck check = CheckChosenName(inFolder);
        check.Name = shownName;
        RefuseUnaccepted(check, accepted);
    };
    refuseUnaccepted();
    WriteFileThroughGate(inFolder, shownName, bytes, true, refuseUnaccepted);
}

bool CopyToChosenFileIn(const String& source, const THeldFolder& folder, const String& name,
                        unsigned accepted) {
    if (!folder.FFolder)
        throw EFCreateError(FileErrorMessage("Cannot create", name, ENOENT));
    return CopyToChosenFile(source, folder.FFolder->Reach() + name, true, accepted).Known();
}
