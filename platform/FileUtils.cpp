// Files and folders, whole files read and the program's own folders. The writing of whole files
// is in FileUtilsWrites.cpp, the folder search in FileUtilsSearch.cpp.

#include "platform/FileUtils.h"

#include "platform/Classes.h"
#include "platform/FileUtilsStat.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Creates a folder and its parents; 0 when the folder exists afterwards, else the reason.
int MakeFolders(const String& dir) {
    if (dir.empty())
        return ENOENT;
    std::error_code error;
    fs::create_directories(fs::path(dir), error);
    if (DirectoryExists(dir))
        return 0;
    return error ? error.value() : ENOTDIR;
}

} // namespace

bool ModeIsReadOnly(const struct stat& info) {
    mode_t writeBit = info.st_uid == geteuid()   ? S_IWUSR
                      : info.st_gid == getegid() ? S_IWGRP
                                                 : S_IWOTH;
    return (info.st_mode & writeBit) == 0;
}

// ---------------------------------------------------------------------------------------------
// Files and folders

bool FileExists(const String& fileName) {
    struct stat info;
    return ::stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const String& dir) {
    struct stat info;
    return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ForceProgramFolders(const String& dir) {
    return MakeFolders(dir) == 0;
}

bool CreateProgramFolder(const String& dir) {
    return ::mkdir(dir.c_str(), 0777) == 0;
}

bool RemoveProgramFolder(const String& dir) {
    return ::rmdir(dir.c_str()) == 0;
}

bool DeleteProgramFile(const String& fileName) {
    return ::unlink(fileName.c_str()) == 0;
}

// As the framework's rename, an existing target is never replaced.
bool RenameProgramFile(const String& oldName, const String& newName) {
    struct stat info;
    if (::lstat(newName.c_str(), &info) == 0)
        return false;
    return ::rename(oldName.c_str(), newName.c_str()) == 0;
}

// Keeps the source's last write time, as the system's copy does.
bool CopyProgramFile(const String& source, const String& target, bool failIfExists) {
    struct stat from, to;
    if (::stat(source.c_str(), &from) != 0 || S_ISDIR(from.st_mode))
        return false;
    if (::stat(target.c_str(), &to) == 0) {
        bool sameFile = from.st_dev == to.st_dev && from.st_ino == to.st_ino;
        if (sameFile || failIfExists)
            return false;
    }
    try {
        WriteProgramFile(target, ReadFileBytes(source));
    } catch (const Exception&) {
        return false;
    }
    const timespec times[2] = {from.st_atim, from.st_mtim};
    ::utimensat(AT_FDCWD, target.c_str(), times, 0);
    return true;
}

int64_t FileSizeOf(const String& fileName) {
    struct stat info;
    if (::stat(fileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return -1;
    return info.st_size;
}

bool FileIsReadOnly(const String& fileName) {
    struct stat info;
    return ::stat(fileName.c_str(), &info) == 0 && ModeIsReadOnly(info);
}

// ---------------------------------------------------------------------------------------------
// Whole files read, and their versions

String FileErrorMessage(const String& action, const String& fileName, int errorNumber) {
    return action + " file \"" + fileName + "\". " +
           std::error_code(errorNumber, std::generic_category()).message();
}

String FileChangedMessage(const String& fileName) {
    return "Cannot write file \"" + fileName + "\". Another program changed it after it was read";
}

// Read straight into the result, sized by the file and one byte more, so that a page costs no
// buffer beyond itself and its end is seen at once; a file that grows meanwhile, or one that
// tells no size (a pipe, a kernel file), still comes whole as the result grows.
String ReadFileBytes(const String& fileName) {
    TFileVersion version;
    return ReadFileBytes(fileName, version);
}

String ReadFileBytes(const String& fileName, TFileVersion& version) {
    TFileBlocks file(fileName);
    String bytes;
    bytes.reserve(static_cast<size_t>(std::max<int64_t>(file.Size(), 0)));
    for (std::string_view block = file.Next(); !block.empty(); block = file.Next())
        bytes.append(block);
    version = file.Version();
    return bytes;
}

TFileVersion UndigestedVersion(const String& fileName) {
    TFileVersion version;
    version.Stamp = FileStampOf(fileName);
    version.Blind = StampIsBlind(version.Stamp);
    return version;
}

TFileBlocks::TFileBlocks(const String& fileName, bool digest)
    : FFileName(fileName), FVersion(UndigestedVersion(fileName)),
      FDigesting(digest || FVersion.Blind), FStream(fileName, fmOpenRead | fmShareDenyWrite),
      FSize(std::max<int64_t>(FStream.Size(), 0)) {
    DeleteSaveLeftoversOnce(fileName);
}

// One small block serves every read: a file passes through it on its way elsewhere, and memory
// that a process touches for the first time costs more than copying through memory in use.
std::string_view TFileBlocks::Next() {
    constexpr int BlockSize = 1 << 16;
    FBlock.resize(BlockSize);
    const int n = FStream.Read(FBlock.data(), BlockSize);
    if (n < 0)
        throw EReadError(FileErrorMessage("Cannot read", FFileName, errno));
    const std::string_view block(FBlock.data(), static_cast<size_t>(n));
    if (FDigesting)
        FDigest.Add(block);
    return block;
}

TFileVersion TFileBlocks::Version() const {
    TFileVersion version = FVersion;
    if (FDigesting)
        version.Digest = FDigest.Value();
    return version;
}

namespace {

// The file read through to its end for its version, digested whether blind or not; nothing
// when it cannot be read.
std::optional<TFileVersion> ReadVersion(const String& fileName, bool digest) {
    try {
        TFileBlocks file(fileName, digest);
        while (!file.Next().empty()) {
        }
        return file.Version();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

} // namespace

TFileVersion CurrentFileVersion(const String& fileName) {
    TFileVersion version = UndigestedVersion(fileName);
    if (!version.Blind)
        return version;
    return ReadVersion(fileName, false).value_or(version);
}

namespace {

// The stamp alone answers first, so that only a file whose stamp is blind is read.
bool FileIsAsVersionBy(const String& fileName, const TFileStamp& now, const TFileVersion& version) {
    if (now != version.Stamp)
        return false;
    if (!version.Blind)
        return true;
    const std::optional<TFileVersion> read = ReadVersion(fileName, true);
    return read && read->Stamp == version.Stamp && read->Digest == version.Digest;
}

} // namespace

bool FileIsAsVersion(const String& fileName, const TFileVersion& version) {
    return FileIsAsVersionBy(fileName, FileStampOf(fileName), version);
}

// The stamp must have come after the clock step of the file's last change when the check began:
// a later change then gives the file another stamp, and the digest of a check in between may
// stand for every check after it.
bool ConfirmFileVersion(const String& fileName, const TFileStamp& now, TFileVersion& version) {
    const bool settled = !StampIsBlind(version.Stamp);
    if (!FileIsAsVersionBy(fileName, now, version))
        return false;
    version.Blind = version.Blind && !settled;
    return true;
}

String SymbolicLinkTarget(const String& fileName) {
    struct stat info;
    if (::lstat(fileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return String();
    std::error_code error;
    fs::path target = fs::weakly_canonical(fs::path(fileName), error);
    return error ? fileName : target.string();
}

// ---------------------------------------------------------------------------------------------
// The program's own folders

namespace {

String ShippedDataFolder;
String SeededFolder; // the program folder last filled from ShippedDataFolder
String FillProblem;  // what that fill could not do, "" when nothing was missing afterwards

String ProgramFolderPath() {
    String dir = EnvironmentValue("QUILTMARKER_HOME");
    if (!dir.empty())
        return dir;
    String dataHome = EnvironmentValue("XDG_DATA_HOME");
    if (dataHome.empty())
        dataHome = IncludeTrailingPathDelimiter(HomeFolder()) + ".local/share";
    return IncludeTrailingPathDelimiter(dataHome) + "quiltmarker";
}

// Copies each shipped file that the program folder lacks; a file that is there is the user's
// and stays. Returns what could not be copied, "" when nothing is missing afterwards.
String SeedFromShippedData(const String& programFolder) {
    std::error_code error;
    fs::recursive_directory_iterator walk(fs::path(ShippedDataFolder), error);
    if (error)
        return "The program's files could not be read from " + ShippedDataFolder + " (" +
               error.message() + ").";
    int missing = 0;
    String first;
    for (const fs::directory_entry& entry : walk) {
        if (!entry.is_regular_file(error))
            continue;
        fs::path relative = entry.path().lexically_relative(fs::path(ShippedDataFolder));
        String target = IncludeTrailingPathDelimiter(programFolder) + relative.string();
        struct stat info;
        if (::lstat(target.c_str(), &info) == 0)
            continue;
        if (ForceProgramFolders(ExtractFileDir(target)) &&
            CopyProgramFile(entry.path().string(), target, true))
            continue;
        if (missing++ == 0)
            first = relative.string();
    }
    if (missing == 0)
        return "";
    return "The program folder " + programFolder + " could not be filled from " +
           ShippedDataFolder + ": " + IntToStr(missing) + " of its files could not be copied " +
           "there, " + first + " the first. The pictures and other files the program reads " +
           "from it are missing.";
}

[[noreturn]] void RefuseTempFolder(const String& dir, const String& reason) {
    throw EInOutError("Cannot use the temporary folder \"" + dir + "\": " + reason + ".");
}

// A folder of this user's own that no one else may write to or read from.
String PrivateTempFolder(const String& dir) {
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        RefuseTempFolder(dir, std::error_code(errno, std::generic_category()).message());
    struct stat info;
    if (::lstat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        RefuseTempFolder(dir, "it is not a folder");
    if (info.st_uid != geteuid())
        RefuseTempFolder(dir, "it belongs to another user");
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        RefuseTempFolder(dir, "other users may write to it");
    if ((info.st_mode & 077) != 0)
        ::chmod(dir.c_str(), 0700);
    return dir;
}

bool IsSharedFolder(const String& dir) {
    struct stat info;
    return ::stat(dir.c_str(), &info) == 0 &&
           (info.st_uid != geteuid() || (info.st_mode & S_IWOTH) != 0);
}

} // namespace

String ProgramFolder() {
    String dir = ProgramFolderPath();
    if (int error = MakeFolders(dir))
        throw EInOutError("Cannot create folder \"" + dir + "\". " +
                          std::error_code(error, std::generic_category()).message());
    // One fill a run: the folder is asked for at every picture it holds.
    String key = dir + '\n' + ShippedDataFolder;
    if (!ShippedDataFolder.empty() && SeededFolder != key) {
        FillProblem = SeedFromShippedData(dir);
        SeededFolder = key;
    }
    return IncludeTrailingPathDelimiter(dir);
}

String ProgramFolderProblem() {
    return FillProblem;
}

void SetShippedDataFolder(const String& dir) {
    ShippedDataFolder = dir;
    FillProblem.clear();
}

String TempFolder() {
    String base = ExcludeTrailingPathDelimiter(EnvironmentValue("TMPDIR"));
    if (!base.empty()) {
        MakeFolders(base);
        if (!IsSharedFolder(base))
            return IncludeTrailingPathDelimiter(base);
    } else {
        base = "/tmp";
    }
    String dir = IncludeTrailingPathDelimiter(base) + "quiltmarker-" + std::to_string(getuid());
    return IncludeTrailingPathDelimiter(PrivateTempFolder(dir));
}

String CreateTempFolder(const String& prefix) {
    String pattern = TempFolder() + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw EInOutError("Cannot create a folder in " + TempFolder());
    return IncludeTrailingPathDelimiter(String(name.data()));
}

String EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? String(value) : String();
}

// "." when neither the environment nor the password database names one, so that nothing is ever
// written at the root of the file system.
String HomeFolder() {
    String home = EnvironmentValue("HOME");
    if (home.empty()) {
        const passwd* entry = getpwuid(getuid());
        home = entry && entry->pw_dir && *entry->pw_dir ? entry->pw_dir : ".";
    }
    return home;
}
