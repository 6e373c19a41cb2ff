#pragma once
// Files and folders; their paths are in FilePaths.h.

#include "platform/Classes.h"
#include "platform/FileBytes.h"
#include "platform/FilePaths.h"
#include "platform/FileStamp.h"
#include "platform/SysUtils.h"

#include <cstdint>
#include <functional>

bool FileExists(const String& fileName);
bool DirectoryExists(const String& dir);
// The writers below act on a path as it is looked up at the moment: they serve only the program's
// own folders (its program folder, its temporary folder, its settings), as their names say. A
// file or folder of the user's is written, made, renamed or deleted through the write gate
// (WriteGate.h), which acts in the folder it holds.
bool ForceProgramFolders(const String& dir);
bool CreateProgramFolder(const String& dir);
bool RemoveProgramFolder(const String& dir);
bool DeleteProgramFile(const String& fileName);
bool RenameProgramFile(const String& oldName, const String& newName);
// failIfExists as in the system call: true refuses to replace an existing target. Copying a file
// onto itself fails.
bool CopyProgramFile(const String& source, const String& target, bool failIfExists);
int64_t FileSizeOf(const String& fileName); // -1 when the file cannot be read
// True when the permission bits that apply to this user (owner, group or others) forbid writing;
// the bits decide even for the superuser, as the read-only attribute does.
bool FileIsReadOnly(const String& fileName);

// The framework's text for a failed file operation, with the system's reason:
// FileErrorMessage("Cannot open", "/a/b.htm", ENOENT) is
// "Cannot open file \"/a/b.htm\". No such file or directory".
String FileErrorMessage(const String& action, const String& fileName, int errorNumber);

// Why a file was not written over: another program changed it after it was read.
String FileChangedMessage(const String& fileName);

// Reads a whole file as bytes; raises EFOpenError (EReadError when reading fails) naming the file.
String ReadFileBytes(const String& fileName);
// The same, giving the version of the file that the bytes are.
String ReadFileBytes(const String& fileName, TFileVersion& version);
// A file read a block at a time, so that a large file need not be held whole on its way
// elsewhere. Opening raises EFOpenError, reading EReadError, each naming the file.
class TFileBlocks {
public:
    // digest: the version gets the digest of the bytes even when the stamp is not blind.
    explicit TFileBlocks(const String& fileName, bool digest = false);
    // The file's size when it was opened.
    int64_t Size() const { return FSize; }
    // The next block, valid until the next call; empty at the end of the file.
    std::string_view Next();
    // The version of the file the blocks came from, once the last has been read: stamped before
    // the file was opened, so that a change made while it is read shows as one later.
    TFileVersion Version() const;

private:
    String FFileName;
    TFileVersion FVersion;
    bool FDigesting = false;
    TByteDigest FDigest;
    TFileStream FStream;
    int64_t FSize = 0;
    String FBlock;
};
// The file as it is now: its stamp and, when that is blind, the digest of its bytes.
TFileVersion CurrentFileVersion(const String& fileName);
// Whether the file is still the version a reader or writer kept: the same stamp and, where the
// stamp is blind, the same bytes. A file that cannot be read then is taken as changed.
bool FileIsAsVersion(const String& fileName, const TFileVersion& version);
// The full path of the file a symbolic link names; empty when the name is no link.
String SymbolicLinkTarget(const String& fileName);
// Writes through a temporary file in the same folder and a rename, so that the old file or the
// new one survives any failure, never a mixture. An existing file keeps its permissions, which
// the temporary file has from its creation, and a symbolic link keeps pointing at the file it
// names (see TLinksReplaced). A read-only file (see FileIsReadOnly) is not replaced. Raises
// EFCreateError / EWriteError naming the file. Gives the version of the file written.
// The temporary file's name is the program's own and carries the writer's process id; the first
// write or ReadFileBytes of a run in a folder deletes those there whose process no longer runs,
// the leftovers of saves that were killed.
TFileVersion WriteProgramFile(const String& fileName, const TFileBytes& bytes);
// While one lives, WriteProgramFile puts a new file in the place of a symbolic link, leaving the
// file the link named as it was: for a page whose file another program swapped for a link.
class TLinksReplaced {
public:
    TLinksReplaced();
    ~TLinksReplaced();
    TLinksReplaced(const TLinksReplaced&) = delete;
    TLinksReplaced& operator=(const TLinksReplaced&) = delete;
};
// While one lives, the files that WriteProgramFile writes are readable and writable by this user
// alone (mode 0600) from their first byte, whatever the umask or the file they replace: for the
// copies of the user's pages that the program keeps in its temporary folder.
class TPrivateWrites {
public:
    TPrivateWrites();
    ~TPrivateWrites();
    TPrivateWrites(const TPrivateWrites&) = delete;
    TPrivateWrites& operator=(const TPrivateWrites&) = delete;
};
// While one lives, every writer still replaces each file whole through its rename, but leaves
// the flushes of the disk to the end of the scope, where one flush of each file system written
// makes all the files written meanwhile durable: a batch of many files (publishing, a replace
// across files, a folder copied) is on the disk when it reports done, at the cost of one flush.
class TDeferredFlush {
public:
    TDeferredFlush();
    ~TDeferredFlush();
    TDeferredFlush(const TDeferredFlush&) = delete;
    TDeferredFlush& operator=(const TDeferredFlush&) = delete;
};
// Test hook: the next atomic writes fail after this many bytes (-1: never).
void SetWriteFailureForTests(int64_t failAfterBytes);
// Test hook: called with each temporary file of an atomic write as soon as it is created, before
// anything else is done to it (nullptr: none).
void SetTemporaryFileHookForTests(std::function<void(const String& tempName)> hook);
// Test hook: a file system without the exclusive rename (renameat2 with RENAME_NOREPLACE fails
// with renameError, as ENOSYS or EINVAL) and without hard links (linkat fails with linkError, as
// EPERM); 0 each: the file system's own calls.
void SetMissingFileSystemCallsForTests(int renameError, int linkError);
// Test hook: called with the open file or folder as it is flushed to the disk (fileSystem false),
// or with an open folder as its whole file system is (true); nullptr: none.
void SetFlushHookForTests(std::function<void(int handle, bool fileSystem)> hook);

// Directory search with the framework's wildcard masks ("*.htm*", "*.*", "a?c.txt"): names are
// matched without regard to case and "*.*" matches names without a dot too.
enum : int {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faVolumeID = 0x08,
    faDirectory = 0x10,
    faArchive = 0x20,
    faAnyFile = 0x3F,
};
struct TSearchRec {
    String Name;
    int64_t Size = 0;
    int Attr = 0;
    double Time = 0; // last write time as a TDateTime
    struct Handle;
    Handle* FindHandle = nullptr;
};
int FindFirst(const String& pathAndMask, int attr, TSearchRec& rec); // 0 when found
int FindNext(TSearchRec& rec);                                       // 0 when found
void FindClose(TSearchRec& rec);
bool MatchesMask(const String& name, const String& mask);

// A file's directory entry: its size, its attributes as FindFirst gives them, and its times as
// local date-times. Linux keeps no creation time everywhere: Created is the birth time where the
// file system records one, else the time of the last change of the entry. Exists is false, with
// everything else zero, when the entry cannot be read.
struct TFileEntry {
    bool Exists = false;
    int64_t Size = 0;
    int Attr = 0;
    double Created = 0;
    double Modified = 0;
    double Accessed = 0;
};
TFileEntry FileEntryOf(const String& fileName);
// Why the folder's entries cannot be read ("Permission denied"...), or "" when they can.
String FolderReadProblem(const String& dir);
// The last write time as a local date-time, or -1 when the file cannot be read.
double FileModifiedTime(const String& fileName);
// Sets the last write and last access times (local date-times); false when it cannot.
bool FileSetTimes(const String& fileName, double modified, double accessed);

// The per-user folder that stands for the program's own folder: $QUILTMARKER_HOME, else
// $XDG_DATA_HOME/quiltmarker, else ~/.local/share/quiltmarker. Created on first use and seeded
// from the shipped data folder without overwriting a file that is there. Ends in PathDelim.
String ProgramFolder();
// The environment variable's value, empty when it is not set.
String EnvironmentValue(const char* name);
// The user's home folder, without a trailing delimiter.
String HomeFolder();
// What the last fill of the program folder could not do, naming the folder and how many files
// are missing; "" when nothing was missing afterwards. A folder is filled once a run.
String ProgramFolderProblem();
// Where the shipped data files lie; set once by the program at start.
void SetShippedDataFolder(const String& dir);
// Creates an empty file named prefix + four hex digits + ".tmp" in folder (which ends in PathDelim)
// that did not exist before, readable by this user alone, and returns its path: the system's
// unique temporary file. Raises EFCreateError naming the folder when no such file can be made.
String GetTempFileName(const String& folder, const String& prefix);
// GetTempFileName with this process's id after the prefix: prefix + id + "-" + four hex digits
// + ".tmp", so that a later run can tell the files of a run that was killed.
String GetProcessTempFileName(const String& folder, const String& prefix);
// Deletes what killed runs left in folder: the files that GetProcessTempFileName made there with
// this prefix and the temporary files of WriteProgramFile, of processes that no longer run. The
// files of a process that still runs, and every name that the program does not make, stay.
void DeleteTempFilesOfEndedRuns(const String& folder, const String& prefix);
// A hidden name beside fileName that stands for this process's own file of a kind that mark
// tells: "." + the file's name + mark + this process's id + the file's extension.
String ProcessFileBeside(const String& fileName, const String& mark);
// Where a run makes a file of its own beside the user's files, as text to keep with its name so
// that a later run, should this one be killed, finds that file and no other: the device and
// number of the folder that the name's folder leads to now and, given the version of the file
// made, that file's own number too. Empty when the name's folder is not there.
String ProcessFilePlace(const String& fileName);
String ProcessFilePlace(const String& fileName, const TFileVersion& made);
// Deletes fileName when it is a regular file whose name ProcessFileBeside gave with mark for a
// process that no longer runs, or for this process's id (an earlier holder of the id, when
// called before this process made such a file), and the name still leads where place says it
// was made: into that folder, and to that file when place names one. A place that is empty or
// not ProcessFilePlace's deletes nothing. True when it was deleted.
bool DeleteProcessFileOfEndedRun(const String& fileName, const String& mark, const String& place);

// $TMPDIR when set, else /tmp/quiltmarker-<uid> created with mode 0700. Ends in PathDelim.
// A $TMPDIR that other users may write to (such as /tmp itself) gets its own quiltmarker-<uid>
// folder in the same way. That folder is refused with EInOutError when it belongs to another user
// or others may write to it, since files planted there would be read as autosave copies.
String TempFolder();
// A new folder of this user's alone inside TempFolder, named prefix and six random characters.
// Ends in PathDelim. Raises EInOutError when none can be made.
String CreateTempFolder(const String& prefix);
