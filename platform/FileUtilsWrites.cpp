// The writing part of the file routines: whole files replaced through a new file and a rename,
// the write gate's own writer, the program's temporary names and the clean-up of what killed
// writers left.

#include "platform/FileUtils.h"

#include "platform/FileUtilsStat.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Temporary files of killed runs
//
// The temporary names of saves and of GetProcessTempFileName end in "<process id>-<count>.tmp"
// after a mark of their own, so that a later run can tell what a killed process left from what a
// running copy is still writing. A name of any other form is never deleted.

namespace {

// Marks the temporary file of a save: "." + the file's name + SaveMark + stamp.
const String SaveMark = ".qmsave-";

String ProcessStamp() {
    return std::to_string(getpid()) + "-";
}

bool IsCount(const String& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// GetTempFileName's four upper-case hex digits.
bool IsFourHexDigits(const String& text) {
    return text.size() == 4 && text.find_first_not_of("0123456789ABCDEF") == String::npos;
}

// The process id the digits give as ProcessStamp writes it, or 0 when they are not one.
pid_t ProcessIdOf(const String& digits) {
    if (!IsCount(digits) || digits[0] == '0' || digits.size() > 9)
        return 0;
    return static_cast<pid_t>(std::stol(digits));
}

// The writer that a name's end "<process id>-<tail>.tmp" gives, when the tail fits; else 0.
pid_t StampedWriter(const String& end, bool (*tailFits)(const String&)) {
    if (!end.ends_with(".tmp"))
        return 0;
    String stamp = end.substr(0, end.size() - 4);
    size_t dash = stamp.find('-');
    if (dash == String::npos || !tailFits(stamp.substr(dash + 1)))
        return 0;
    return ProcessIdOf(stamp.substr(0, dash));
}

pid_t SaveTemporaryWriter(const String& name) {
    size_t mark = name.rfind(SaveMark);
    if (name[0] != '.' || mark == String::npos || mark < 2)
        return 0;
    return StampedWriter(name.substr(mark + SaveMark.size()), IsCount);
}

pid_t ProcessTempFileWriter(const String& name, const String& prefix) {
    if (!name.starts_with(prefix))
        return 0;
    return StampedWriter(name.substr(prefix.size()), IsFourHexDigits);
}

// A process of another user still runs too: the system refuses the signal then, with EPERM.
bool ProcessHasEnded(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// One scan of the folder: the regular files whose names writerOf ties to a process that has
// ended are deleted.
void DeleteFilesOfEndedWriters(const String& folder,
                               const std::function<pid_t(const String&)>& writerOf) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    std::vector<String> ended;
    while (const dirent* found = ::readdir(dir)) {
        pid_t writer = writerOf(found->d_name);
        if (writer > 0 && ProcessHasEnded(writer))
            ended.push_back(folder + found->d_name);
    }
    ::closedir(dir);
    for (const String& path : ended) {
        struct stat info;
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(path.c_str());
    }
}

std::mutex CleanedFoldersLock;
// By device and number: the write gate reaches a folder by the name of a handle, which a later
// folder may take again.
std::set<std::pair<dev_t, ino_t>> CleanedFolders;

} // namespace

// Once a run for each folder, so that a save or a read costs one scan of its folder at most.
void DeleteSaveLeftoversOnce(const String& fileName) {
    String folder = ExtractFilePath(ExpandFileName(fileName));
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0)
        return;
    {
        std::lock_guard<std::mutex> lock(CleanedFoldersLock);
        if (!CleanedFolders.insert({info.st_dev, info.st_ino}).second)
            return;
    }
    DeleteFilesOfEndedWriters(folder, SaveTemporaryWriter);
}

void DeleteTempFilesOfEndedRuns(const String& folder, const String& prefix) {
    DeleteFilesOfEndedWriters(folder, [&](const String& name) {
        pid_t writer = ProcessTempFileWriter(name, prefix);
        return writer != 0 ? writer : SaveTemporaryWriter(name);
    });
}

// The name part is cut as a save's temporary name is, so that the name stays a legal one; the
// extension stays whole, since it tells a browser what kind of file it shows.
String ProcessFileBeside(const String& fileName, const String& mark) {
    const String name = ExtractFileName(fileName);
    return ExtractFilePath(fileName) + "." + name.substr(0, 100) + mark + std::to_string(getpid()) +
           ExtractFileExt(name);
}

namespace {

// The process that ProcessFileBeside named in name with mark, or 0 when name is not of that form.
pid_t ProcessFileWriter(const String& name, const String& mark) {
    const size_t at = name.rfind(mark);
    if (name.empty() || name[0] != '.' || at == String::npos || at < 2)
        return 0;
    const String tail = name.substr(at + mark.size());
    const size_t dot = tail.find('.');
    if (dot != String::npos && tail.find('.', dot + 1) != String::npos)
        return 0;
    return ProcessIdOf(tail.substr(0, dot));
}

// What ProcessFilePlace tells: a file's number 0 stands for a file not yet made.
struct TProcessFilePlace {
    uint64_t Device = 0;
    uint64_t Folder = 0;
    uint64_t File = 0;
};

String PlaceText(const String& fileName, uint64_t file) {
    struct stat folder {};
    const String path = ExtractFilePath(fileName);
    if (::stat(path.empty() ? "." : path.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        return "";
    String text = std::to_string(folder.st_dev) + ":" + std::to_string(folder.st_ino);
    return file == 0 ? text : text + ":" + std::to_string(file);
}

// The numbers of ProcessFilePlace's text; none when the text is not of that form. A lone number
// leaves the folder's number 0, which no folder has.
std::optional<TProcessFilePlace> PlaceOfText(const String& text) {
    TProcessFilePlace place;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (uint64_t* number : {&place.Device, &place.Folder, &place.File}) {
        const auto [stop, error] = std::from_chars(at, end, *number);
        if (error != std::errc())
            return std::nullopt;
        if (stop == end)
            return place;
        if (*stop != ':')
            return std::nullopt;
        at = stop + 1;
    }
    return std::nullopt;
}

} // namespace

String ProcessFilePlace(const String& fileName) {
    return PlaceText(fileName, 0);
}

String ProcessFilePlace(const String& fileName, const TFileVersion& made) {
    return PlaceText(fileName, made.Stamp.Inode);
}

// Through the folder as it is found now, held while it is looked at, so that what stands at its
// path is what is checked and what loses the file.
bool DeleteProcessFileOfEndedRun(const String& fileName, const String& mark, const String& place) {
    const pid_t writer = ProcessFileWriter(ExtractFileName(fileName), mark);
    if (writer == 0 || (writer != getpid() && !ProcessHasEnded(writer)))
        return false;
    const std::optional<TProcessFilePlace> made = PlaceOfText(place);
    if (!made)
        return false;
    const String path = ExtractFilePath(fileName);
    const int folder = ::open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return false;
    const String name = ExtractFileName(fileName);
    struct stat info {};
    const bool inFolderMade =
        ::fstat(folder, &info) == 0 && info.st_dev == made->Device && info.st_ino == made->Folder;
    const bool fileMade = inFolderMade &&
                          ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISREG(info.st_mode) && (made->File == 0 || info.st_ino == made->File);
    const bool deleted = fileMade && ::unlinkat(folder, name.c_str(), 0) == 0;
    ::close(folder);
    return deleted;
}

// ---------------------------------------------------------------------------------------------
// Temporary files

// The search starts at a number that differs from run to run and goes through all 65536 names,
// so that a folder full of earlier names slows the search down but never defeats it.
String GetTempFileName(const String& folder, const String& prefix) {
    static std::atomic<unsigned> next{static_cast<unsigned>(getpid()) * 40503u +
                                      static_cast<unsigned>(::time(nullptr))};
    int error = EEXIST;
    for (int attempt = 0; attempt < 0x10000 && error == EEXIST; ++attempt) {
        String name = folder + prefix + Format("%.4X", next++ & 0xFFFF) + ".tmp";
        int handle = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (handle >= 0) {
            ::close(handle);
            return name;
        }
        error = errno;
    }
    throw EFCreateError(FileErrorMessage("Cannot create", folder + prefix + "*.tmp", error));
}

String GetProcessTempFileName(const String& folder, const String& prefix) {
    return GetTempFileName(folder, prefix + ProcessStamp());
}

// ---------------------------------------------------------------------------------------------
// Whole files written

namespace {

std::atomic<int64_t> WriteFailureAfter{-1};
int LinksReplacedDepth = 0;

// The file a name stands for: a symbolic link is followed, so that replacing the file keeps the
// link, unless the link itself is to be replaced.
String ReplacedFile(const String& fileName) {
    const String target = LinksReplacedDepth > 0 ? String() : SymbolicLinkTarget(fileName);
    return target.empty() ? fileName : target;
}

// A hidden, unique name beside the target, stamped with this process; the name part is cut so
// that it stays a legal name. The file is created with the mode given, as the umask narrows it.
int CreateTemporaryBeside(const String& target, mode_t mode, String& tempName) {
    static std::atomic<unsigned> counter{0};
    String prefix = ExtractFilePath(target) + "." + ExtractFileName(target).substr(0, 100) +
                    SaveMark + ProcessStamp();
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = prefix + std::to_string(counter++) + ".tmp";
        int handle = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (handle >= 0 || errno != EEXIST)
            return handle;
    }
    return -1;
}

} // namespace

// Writes every byte or returns the reason of the failure (0 when all went well). The bytes
// reach the disk only with a sync.
int WriteEvery(int handle, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        done += static_cast<size_t>(n);
    }
    return 0;
}

namespace {

// The same for a file's new bytes, a piece at a time: the test hook stops the write part way, as
// a full disk would.
int WriteAll(int handle, const TFileBytes& bytes) {
    int64_t allowed = WriteFailureAfter.load();
    if (allowed < 0)
        return bytes.ForEachPiece(
            [&](std::string_view piece) { return WriteEvery(handle, piece); });
    const int error = bytes.ForEachPiece([&](std::string_view piece) {
        const auto written = static_cast<size_t>(std::min<int64_t>(allowed, piece.size()));
        allowed -= static_cast<int64_t>(written);
        const int error = WriteEvery(handle, piece.substr(0, written));
        return error != 0 ? error : written < piece.size() ? ENOSPC : 0;
    });
    return error != 0 ? error : ENOSPC;
}

// The file's new name made durable: its folder flushed now, or its file system at the end of
// the batch.
void FlushFolderOf(const String& fileName) {
    const String folder = ExtractFilePath(fileName);
    const int handle =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    if (FlushIsDeferred())
        FlushFileSystemOf(handle);
    else
        FlushFile(handle);
    ::close(handle);
}

} // namespace

namespace {

int PrivateWritesDepth = 0;
std::function<void(const String&)> TemporaryCreatedHook;

// The mode a new file must end with, when it is not the one the umask gives a new file.
std::optional<mode_t> ModeToKeep(bool existed, const struct stat& old) {
    if (PrivateWritesDepth > 0)
        return 0600;
    if (existed)
        return old.st_mode & 07777;
    return std::nullopt;
}

// The extended attributes of the file at path (a label, a tag, a note another program keeps
// there) given to the file open as handle, which takes its place; one that the system refuses to
// the new file is left out, as the old file's other properties are where they cannot be kept.
void CarryExtendedAttributes(const String& path, int handle) {
    const ssize_t length = ::llistxattr(path.c_str(), nullptr, 0);
    if (length <= 0)
        return;
    String names(static_cast<size_t>(length), '\0');
    if (::llistxattr(path.c_str(), names.data(), names.size()) != length)
        return;
    for (size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
        if (size < 0)
            continue;
        String value(static_cast<size_t>(size), '\0');
        if (::lgetxattr(path.c_str(), name, value.data(), value.size()) == size)
            ::fsetxattr(handle, name, value.data(), value.size(), 0);
    }
}

// Writes the bytes into a new temporary file beside the file a name stands for, with the old
// file's permissions and owner (0600 under a TPrivateWrites), and gives the target and the
// temporary name; synced when asked. The file is created with those permissions, so that it is
// never open to more users than they allow, even for a moment; the owner is set before them,
// since a new owner drops the set-id bits. Gives the size of the file that the temporary one is to
// replace, -1 when there is none.
// Raises EFCreateError / EWriteError naming the file, with no temporary file left behind.
off_t WriteTemporary(const String& fileName, const String& target, const TFileBytes& bytes,
                     bool sync, String& tempName) {
    struct stat old;
    // A link that is itself replaced gives the new file nothing of the file it names.
    bool existed = (LinksReplacedDepth == 0 || SymbolicLinkTarget(target).empty()) &&
                   ::stat(target.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode))
        throw EFCreateError(FileErrorMessage("Cannot create", fileName, EISDIR));
    if (existed && ModeIsReadOnly(old))
        throw EFCreateError(FileErrorMessage("Cannot create", fileName, EACCES));
    DeleteSaveLeftoversOnce(target);
    std::optional<mode_t> mode = ModeToKeep(existed, old);
    int handle = CreateTemporaryBeside(target, mode.value_or(0666), tempName);
    if (handle < 0)
        throw EFCreateError(FileErrorMessage("Cannot create", fileName, errno));
    if (TemporaryCreatedHook)
        TemporaryCreatedHook(tempName);
    // Where the system refuses the owner, the file becomes ours, as any new file would.
    if (existed) {
        [[maybe_unused]] int kept = ::fchown(handle, old.st_uid, old.st_gid);
    }
    // The umask may have taken bits that the old file had.
    if (mode)
        ::fchmod(handle, *mode);
    if (existed)
        CarryExtendedAttributes(target, handle);
    int error = WriteAll(handle, bytes);
    if (error == 0 && sync && FlushFile(handle) != 0)
        error = errno;
    if (::close(handle) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(tempName.c_str());
        throw EWriteError(FileErrorMessage("Cannot write", fileName, error));
    }
    return existed ? old.st_size : -1;
}

// The file a rename is about to replace, held open across the rename where it is large and on a
// local disk, so that the system frees its pages and blocks when it is closed, on a thread of its
// own, rather than in the rename while the user waits for the save. Not on a network file
// system: its client keeps a file deleted while open under another name in the folder.
class TReplacedFileHeld {
public:
    TReplacedFileHeld(const String& path, off_t size) {
        constexpr off_t Large = 1 << 20;
        if (size < Large)
            return;
        FHandle = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct statfs system {};
        if (FHandle >= 0 && (::fstatfs(FHandle, &system) != 0 || !IsLocalDisk(system))) {
            ::close(FHandle);
            FHandle = -1;
        }
    }
    ~TReplacedFileHeld() {
        if (FHandle >= 0)
            std::thread([handle = FHandle] { ::close(handle); }).detach();
    }
    TReplacedFileHeld(const TReplacedFileHeld&) = delete;
    TReplacedFileHeld& operator=(const TReplacedFileHeld&) = delete;

private:
    static bool IsLocalDisk(const struct statfs& system) {
        constexpr long Ext = 0xEF53, Xfs = 0x58465342, Btrfs = 0x9123683E, Tmpfs = 0x01021994;
        return system.f_type == Ext || system.f_type == Xfs || system.f_type == Btrfs ||
               system.f_type == Tmpfs;
    }
    int FHandle = -1;
};

// Puts the temporary file in the target's place; raises EWriteError, with the temporary file
// removed, when it cannot.
void RenameOver(const String& fileName, const String& tempName, const String& target) {
    if (::rename(tempName.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(tempName.c_str());
        throw EWriteError(FileErrorMessage("Cannot write", fileName, error));
    }
}

} // namespace

TPrivateWrites::TPrivateWrites() {
    ++PrivateWritesDepth;
}

TPrivateWrites::~TPrivateWrites() {
    --PrivateWritesDepth;
}

TLinksReplaced::TLinksReplaced() {
    ++LinksReplacedDepth;
}

TLinksReplaced::~TLinksReplaced() {
    --LinksReplacedDepth;
}

// The digest is of the bytes written, not of what may be there by the time the file is read
// again.
TFileVersion WrittenVersion(const String& fileName, const TFileBytes& bytes) {
    TFileVersion version = UndigestedVersion(fileName);
    if (version.Blind)
        version.Digest = bytes.Digest();
    return version;
}

namespace {

std::atomic<int> MissingRename{0};
std::atomic<int> MissingLink{0};

int Failed(int error) {
    errno = error;
    return -1;
}

int RenameNoReplace(int fromFolder, const String& from, int toFolder, const String& to) {
    if (const int missing = MissingRename)
        return Failed(missing);
    return ::renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE);
}

int HardLink(int fromFolder, const String& from, int toFolder, const String& to) {
    if (const int missing = MissingLink)
        return Failed(missing);
    return ::linkat(fromFolder, from.c_str(), toFolder, to.c_str(), 0);
}

// What a file system answers for a call it does not have.
bool NotOffered(int error) {
    return error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == EPERM;
}

// The name taken exclusively, as a folder for a folder and as an empty file for anything else.
int ReserveName(int folder, const String& name, bool asFolder) {
    if (asFolder)
        return ::mkdirat(folder, name.c_str(), 0700) == 0 ? 0 : errno;
    const int handle =
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0)
        return errno;
    ::close(handle);
    return 0;
}

} // namespace

int RenameWithoutReplacing(int fromFolder, const String& oldName, int toFolder,
                           const String& newName) {
    if (RenameNoReplace(fromFolder, oldName, toFolder, newName) == 0)
        return 0;
    if (!NotOffered(errno) || errno == EPERM)
        return errno;
    struct stat entry {};
    if (::fstatat(fromFolder, oldName.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    const bool folder = S_ISDIR(entry.st_mode);
    if (!folder) {
        if (HardLink(fromFolder, oldName, toFolder, newName) == 0) {
            ::unlinkat(fromFolder, oldName.c_str(), 0);
            return 0;
        }
        if (!NotOffered(errno))
            return errno;
    }
    // The name is held by the empty stand-in from here on, so the rename over it replaces
    // nothing of anyone's.
    if (const int error = ReserveName(toFolder, newName, folder))
        return error;
    if (::renameat(fromFolder, oldName.c_str(), toFolder, newName.c_str()) == 0)
        return 0;
    const int error = errno;
    ::unlinkat(toFolder, newName.c_str(), folder ? AT_REMOVEDIR : 0);
    return error;
}

void SetMissingFileSystemCallsForTests(int renameError, int linkError) {
    MissingRename = renameError;
    MissingLink = linkError;
}

namespace {

// Why a file is written in place rather than replaced: it has other names, which a new file
// would part from it, or its folder takes no new file from this user.
bool WrittenInPlace(const String& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (info.st_nlink > 1)
        return true;
    const String folder = ExtractFilePath(path);
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES &&
           ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Writes every byte at the start of the open file, cuts it after them and flushes it; 0 or the
// reason of the failure.
int OverwriteWhole(int handle, const TFileBytes& bytes) {
    if (::lseek(handle, 0, SEEK_SET) != 0)
        return errno;
    if (const int error = WriteAll(handle, bytes); error != 0)
        return error;
    const off_t end = ::lseek(handle, 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(handle, end) != 0 || FlushFile(handle) != 0)
        return errno;
    return 0;
}

} // namespace

// Copies size bytes from the start of the file from to the file to at its offset; 0 or the
// reason of the failure. The system copies them itself where it can; between file systems that
// do not allow it, they pass through a buffer.
int CopyBytes(int from, int to, off_t size) {
    off_t at = 0;
    while (at < size) {
        const ssize_t copied =
            ::copy_file_range(from, &at, to, nullptr, static_cast<size_t>(size - at), 0);
        if (copied > 0)
            continue;
        if (copied == 0)
            return EIO;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return errno;
        char buffer[65536];
        const ssize_t read = ::pread(from, buffer, sizeof buffer, at);
        if (read <= 0)
            return read == 0 ? EIO : errno;
        if (const int error = WriteEvery(to, std::string_view(buffer, static_cast<size_t>(read)));
            error != 0)
            return error;
        at += read;
    }
    return 0;
}

namespace {

// A copy of the file's bytes in the program's private temporary folder, flushed, that stands
// for the old file while it is written in place: should the write fail, the bytes go back from
// it; should the program be killed meanwhile, it is still there. Removed once the new bytes are
// flushed.
class TKeptBytes {
public:
    TKeptBytes(int file, const String& shownName) {
        FName = GetProcessTempFileName(TempFolder(),
                                       "kept-" + ExtractFileName(shownName).substr(0, 100) + "-");
        FHandle = ::open(FName.c_str(), O_RDWR | O_TRUNC | O_CLOEXEC);
        struct stat info {};
        int error = FHandle < 0 || ::fstat(file, &info) != 0 ? errno : 0;
        if (error == 0)
            error = CopyBytes(file, FHandle, info.st_size);
        if (error == 0 && FlushFile(FHandle) != 0)
            error = errno;
        if (error != 0) {
            Remove();
            throw EFCreateError(FileErrorMessage("Cannot create", shownName, error));
        }
    }
    ~TKeptBytes() { Remove(); }
    TKeptBytes(const TKeptBytes&) = delete;
    TKeptBytes& operator=(const TKeptBytes&) = delete;

    // Puts the old bytes back into the file; false when even that fails, the copy then staying.
    bool PutBack(int file) {
        struct stat info {};
        return ::fstat(FHandle, &info) == 0 && ::lseek(file, 0, SEEK_SET) == 0 &&
               CopyBytes(FHandle, file, info.st_size) == 0 &&
               ::ftruncate(file, info.st_size) == 0 && FlushFile(file) == 0;
    }
    void Keep() { FName.clear(); }

private:
    void Remove() {
        if (FHandle >= 0)
            ::close(FHandle);
        FHandle = -1;
        if (!FName.empty())
            ::unlink(FName.c_str());
    }
    String FName;
    int FHandle = -1;
};

// Writes the bytes into the file at path itself, after the checks, keeping its inode and so its
// other names, its owner, its permissions and its attributes.
void WriteInPlace(const String& path, const String& shownName, const TFileBytes& bytes,
                  const std::function<void()>& beforeWrite) {
    if (TemporaryCreatedHook)
        TemporaryCreatedHook(path);
    const int file = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        throw EFCreateError(FileErrorMessage("Cannot create", shownName, errno));
    try {
        beforeWrite();
        // The checks looked at what the name leads to: that must be the file opened.
        struct stat opened {
        }, named{};
        if (::fstat(file, &opened) != 0 || ::lstat(path.c_str(), &named) != 0 ||
            opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
            throw EWriteError(FileErrorMessage("Cannot write", shownName, ESTALE));
        TKeptBytes kept(file, shownName);
        const int error = OverwriteWhole(file, bytes);
        if (error != 0) {
            if (!kept.PutBack(file))
                kept.Keep();
            throw EWriteError(FileErrorMessage("Cannot write", shownName, error));
        }
    } catch (...) {
        ::close(file);
        throw;
    }
    ::close(file);
}

} // namespace

bool WriteFileThroughGate(const String& path, const String& shownName, const TFileBytes& bytes,
                          bool replace, const std::function<void()>& beforeRename) {
    if (replace && WrittenInPlace(path)) {
        WriteInPlace(path, shownName, bytes, beforeRename);
        return true;
    }
    TLinksReplaced replaceLink;
    String tempName;
    const off_t replacedSize = WriteTemporary(shownName, path, bytes, !FlushIsDeferred(), tempName);
    try {
        beforeRename();
    } catch (...) {
        ::unlink(tempName.c_str());
        throw;
    }
    if (!replace) {
        const int error = RenameWithoutReplacing(AT_FDCWD, tempName, AT_FDCWD, path);
        if (error == 0) {
            FlushFolderOf(path);
            return true;
        }
        ::unlink(tempName.c_str());
        if (error == EEXIST)
            return false;
        throw EWriteError(FileErrorMessage("Cannot write", shownName, error));
    }
    const TReplacedFileHeld replaced(path, replacedSize);
    RenameOver(shownName, tempName, path);
    FlushFolderOf(path);
    return true;
}

TFileVersion WriteProgramFile(const String& fileName, const TFileBytes& bytes) {
    const String target = ReplacedFile(fileName);
    String tempName;
    const off_t replacedSize =
        WriteTemporary(fileName, target, bytes, !FlushIsDeferred(), tempName);
    const TReplacedFileHeld replaced(target, replacedSize);
    RenameOver(fileName, tempName, target);
    FlushFolderOf(target);
    return WrittenVersion(fileName, bytes);
}

void SetWriteFailureForTests(int64_t failAfterBytes) {
    WriteFailureAfter = failAfterBytes;
}

void SetTemporaryFileHookForTests(std::function<void(const String& tempName)> hook) {
    TemporaryCreatedHook = std::move(hook);
}
