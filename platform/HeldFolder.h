#pragma once
// Calls that act on a name in a folder held open: each takes the folder's handle (a
// THeldFolder's, or one opened here) and a name in it, so that what is done lands in that folder
// whatever another program has put at the folder's path since it was opened. A link at a name is
// never followed: the link itself is what is renamed, copied or removed.
// Each call gives 0, or the system's error number of what stopped it.

#include "platform/SysUtils.h"
#include "platform/WriteGate.h"

#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <vector>

// A folder opened here, closed with the object.
class TFolderHandle {
public:
    TFolderHandle() = default;
    explicit TFolderHandle(int handle) : FHandle(handle) {}
    ~TFolderHandle();
    TFolderHandle(TFolderHandle&& other) noexcept : FHandle(other.FHandle) { other.FHandle = -1; }
    TFolderHandle& operator=(TFolderHandle&& other) noexcept;
    TFolderHandle(const TFolderHandle&) = delete;
    TFolderHandle& operator=(const TFolderHandle&) = delete;

    int Handle() const { return FHandle; }
    bool Known() const { return FHandle >= 0; }

private:
    int FHandle = -1;
};

// The folder the path leads to now, following links on the way as the user named it; not Known
// (errno says why) where there is none.
TFolderHandle OpenFolder(const String& path);
// The folder name in folder ("..": the one above it), never through a link at the name.
TFolderHandle OpenFolderIn(int folder, const String& name);

// The folder levels above the folder held, where that folder stands now (not where its old
// path leads); not Known when there is none.
THeldFolder FolderAbove(const THeldFolder& folder, int levels);

// Whether name in the folder held leads to a file (through a link too), as FileExists tells of a
// path.
bool FileExistsIn(const THeldFolder& folder, const String& name);

// The entry name in folder as it stands, a link as a link; false (errno says why) when there is
// none.
bool EntryIn(int folder, const String& name, struct stat& entry);
// Whether two entries are one file.
bool SameFile(const struct stat& a, const struct stat& b);
// The names in folder, "." and ".." aside, in the order of their bytes.
int NamesIn(int folder, std::vector<String>& names);
// Whether folder is the folder outer or lies somewhere below it.
bool FolderIsWithin(int folder, const struct stat& outer);

// Gives the entry from in fromFolder the name to in toFolder (both folders on one file system).
// replace false: never over a file, folder or link that holds the name (EEXIST); where the file
// system has no exclusive rename, a hard link is made and the old name removed, and where it has
// no hard links either, the name is first created exclusively and then renamed over.
int RenameIn(int fromFolder, const String& from, int toFolder, const String& to, bool replace);
// Removes the entry name from folder: a file or link, or a folder with everything in it.
int RemoveIn(int folder, const String& name);
// Copies the entry from in fromFolder to the name to in toFolder: a link as a link, a folder with
// everything in it, a file through a new file beside the target renamed into place (replace as
// for RenameIn) and keeping its mode and times where the file system keeps them.
int CopyIn(int fromFolder, const String& from, int toFolder, const String& to, bool replace);
// Creates the file name in folder holding bytes, never over anything that holds the name.
int CreateFileIn(int folder, const String& name, std::string_view bytes);

// Calls look until it finds what it looks for (true), for up to a second: a folder that another
// program is moving (renamed away, a link put in its place) is missing only between two of its
// steps, however long a busy system keeps that program from the next one.
bool LookAgainWhileMoving(const std::function<bool()>& look);
