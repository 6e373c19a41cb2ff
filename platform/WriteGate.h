#pragma once
// The one gate through which the program writes, replaces and deletes files in the user's
// folders. A writer says what it means to write:
// - the file it read (TFileRead): written again only in the folder it was read from, held open
//   since, so that a folder moved away or swapped for a link, a link put at the name or a link
//   pointed elsewhere never sends the bytes into another file; and not over another program's
//   change without the writer's question;
// - a name the user chose (WriteChosenFile): written in the chosen folder at that name, never
//   through a link that stands there;
// - a name the program takes for itself beside the user's files (WriteOwnFile): created
//   exclusively, never over an existing file or link; a name that is taken gives way to another.
// What stands in the way is found by the Check... functions, for the writer's question, and once
// more just before the new file is renamed into place, so that nothing that happened between the
// question and the write is passed over.

#include "platform/FileBytes.h"
#include "platform/FileStamp.h"
#include "platform/SysUtils.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// What stands in the way of a write; a set of these.
enum TWriteProblem : unsigned {
    wpNone = 0,
    // The name now leads to another file than the one read: its folder was moved or swapped for
    // a link, a link was put at the name or pointed elsewhere, or the name leads nowhere.
    wpLeadsElsewhere = 1,
    // Another program changed the file read since it was read or last written.
    wpChanged = 2,
    // A name chosen for a new file is a symbolic link.
    wpLinkAtName = 4,
};

struct TWriteCheck {
    unsigned Problems = wpNone;
    String Name;             // the name written through
    String LeadsTo;          // where the name leads now (wpLeadsElsewhere, wpLinkAtName)
    String OpenedFrom;       // where the file read is now (wpLeadsElsewhere)
    bool NowhereNow = false; // the name leads to no file at all
};

// A write refused because of problems the writer did not accept; the message names the file.
class EWriteRefused : public EWriteError {
public:
    EWriteRefused(const TWriteCheck& check);
    const TWriteCheck& Check() const { return FCheck; }

private:
    TWriteCheck FCheck;
};

class TFileRead;

// A folder held from when it was listed, or a file in it read: what is later written, renamed or
// deleted through it lands in that folder, wherever it was moved since and whatever another
// program put at its old path.
class THeldFolder {
public:
    // No folder: every write through it is refused.
    THeldFolder() = default;
    // The folder the name leads to now, held from now on; not Known when there is none.
    explicit THeldFolder(const String& folder);

    bool Known() const { return FFolder != nullptr; }
    // Where the folder is now (with a trailing delimiter), or empty when it is gone.
    String PathNow() const;
    // The same, but by known (the folder's path as the user knows it, with a trailing
    // delimiter) while that still leads to the folder: a name shown keeps its spelling.
    String PathNow(const String& known) const;
    // Whether the path leads to this folder now.
    bool IsReachedBy(const String& folder) const;
    // The folder's handle, for the calls that act in it (platform/HeldFolder.h); -1 when there
    // is no folder.
    int Handle() const;
    // The stamp of the file at name in this folder.
    TFileStamp StampOf(const String& name) const;

    // The folder held (see WriteGate.cpp).
    struct TFolder;

private:
    friend class TFileRead;
    friend TFileRead WriteOwnFile(const THeldFolder& folder, const String& preferredName,
                                  std::string_view bytes);
    friend bool RenameInFolder(const THeldFolder& folder, const String& oldName,
                               const String& newName);
    friend String RenameToOwnName(const THeldFolder& folder, const String& oldName,
                                  const String& preferredName);
    friend bool MakeFolderIn(const THeldFolder& folder, const String& name);
    friend bool MakeFoldersIn(const THeldFolder& folder, const String& path);
    friend bool RemoveFolderIn(const THeldFolder& folder, const String& name);
    friend void WriteChosenFileIn(const THeldFolder& folder, const String& name,
                                  const String& shownName, std::string_view bytes,
                                  unsigned accepted);
    friend bool CopyToChosenFileIn(const String& source, const THeldFolder& folder,
                                   const String& name, unsigned accepted);
    explicit THeldFolder(std::shared_ptr<const TFolder> folder) : FFolder(std::move(folder)) {}
    std::shared_ptr<const TFolder> FFolder;
};

// What a reader keeps of the file it read, so that a later write goes into that file alone.
class TFileRead {
public:
    // Nothing read: a write through it is refused.
    TFileRead() = default;
    // Taken right after fileName was read (or written) as version: the folder of the file the
    // name led to then is held from now on. A name that leads to no folder is known by name only.
    TFileRead(const String& fileName, const TFileVersion& version);

    bool Known() const { return FFolder != nullptr; }
    const String& Name() const { return FName; }
    const TFileVersion& Version() const { return FVersion; }
    // The full name of the file read where its folder is now.
    String PlaceNow() const;
    // Whether fileName leads to the file read, as it stands now.
    bool IsReachedBy(const String& fileName) const;
    // The folder the file was read from, held since.
    THeldFolder Folder() const { return THeldFolder(FFolder); }

private:
    friend TWriteCheck CheckRewrite(const TFileRead& file);
    friend TFileVersion RewriteFile(TFileRead& file, const TFileBytes& bytes, unsigned accepted);
    friend bool DeleteOwnFile(const TFileRead& file);
    friend bool DeleteReadFile(const TFileRead& file);
    String FName;
    String FBase; // the file's name in its folder, after a link at the name was followed
    bool FThroughLink = false; // the name was a link when the file was read
    // Of the file itself, not of a link that leads to it; a check that finds its stamp to tell
    // from then on says so here.
    mutable TFileVersion FVersion;
    std::shared_ptr<const THeldFolder::TFolder> FFolder;
};

// What stands in the way of writing the file read again under its name.
TWriteCheck CheckRewrite(const TFileRead& file);
// Writes the bytes over the file read, in the folder it was read from, through a new file and a
// rename as WriteProgramFile does, and takes the written file as read. accepted: the problems the
// writer asked about and was told to write despite; any other raises EWriteRefused, also when it
// shows only just before the rename.
TFileVersion RewriteFile(TFileRead& file, const TFileBytes& bytes, unsigned accepted);

// What stands in the way of writing a new file at a name the user chose.
TWriteCheck CheckChosenName(const String& fileName);
// Writes the bytes at the chosen name, in the folder the name leads to now, replacing whatever
// stands there (a link only when wpLinkAtName is accepted; the file it names stays as it is).
// Gives the written file, to be written again through RewriteFile.
TFileRead WriteChosenFile(const String& fileName, const TFileBytes& bytes, unsigned accepted);

// Copies the file source to a name the user chose, as WriteChosenFile writes it, keeping the
// source's last write time, and gives the copy written. replace false: a file or link at the
// name stays as it is. Nothing is written, and the file given is not Known, when the name is
// taken and not to be replaced, or leads to the source itself; raises EFOpenError when the
// source cannot be read, and as WriteChosenFile raises.
TFileRead CopyToChosenFile(const String& source, const String& target, bool replace,
                           unsigned accepted);

// Writes a new file of the program's own in folder, named preferredName or, where that is taken
// by any file or link, preferredName with a number before its extension ("~~temp2.html").
TFileRead WriteOwnFile(const THeldFolder& folder, const String& preferredName,
                       std::string_view bytes);
// The same in the folder the name leads to now.
TFileRead WriteOwnFile(const String& folder, const String& preferredName, std::string_view bytes);
// Deletes a file that the program wrote for itself, if it is still the file written; true when
// it was deleted.
bool DeleteOwnFile(const TFileRead& file);

// Deletes the name of a file read (a copy of it having been made elsewhere), if the name still
// leads to the file read and nobody changed it since; a link at the name goes, never the file it
// leads to. True when it was deleted.
bool DeleteReadFile(const TFileRead& file);

// A file the program adds to: change gets its bytes as they are (empty where there is no file)
// and gives the new ones, which are written over the file read (RewriteFile, no problem
// accepted) or, where there was none, as a new file at the name (WriteChosenFile, never through
// a link). Raises as those do.
void UpdateFile(const String& fileName, const std::function<String(String bytes)>& change);

// Renames the file or link oldName in folder to newName in the same folder, never over a file or
// link that holds newName; false when newName is held or the rename fails. Both names are taken
// in the folder held, not in what may stand at its path now.
bool RenameInFolder(const THeldFolder& folder, const String& oldName, const String& newName);
// Renames oldName in folder to a name of the program's own there: preferredName or, where a
// file or link holds it, preferredName numbered as WriteOwnFile numbers it. Gives the name
// taken, or an empty one when oldName could not be renamed.
String RenameToOwnName(const THeldFolder& folder, const String& oldName,
                       const String& preferredName);

// Makes the folder name in folder, never over a file, folder or link that holds the name; false
// (errno says why) when it cannot be made.
bool MakeFolderIn(const THeldFolder& folder, const String& name);
// Makes the folders of the relative path below folder that are not there yet, each in the one
// before it, reached through its handle: a link on the way is never followed. An empty path
// makes nothing. False (errno says why) when one cannot be made or a name on the way is no
// folder.
bool MakeFoldersIn(const THeldFolder& folder, const String& path);
// Removes the empty folder name from folder, never a link at the name nor the folder it leads
// to; false (errno says why) when it cannot be removed.
bool RemoveFolderIn(const THeldFolder& folder, const String& name);

// Several files read, each written again as RewriteFile writes it: Add keeps the new bytes of a
// file read; Commit writes each whose name still leads to the file read, unchanged since, and
// leaves every other as it is, giving its name and a message that says why.
class TRewriteBatch {
public:
    void Add(const TFileRead& file, String bytes);
    std::vector<std::pair<String, String>> Commit();

private:
    std::vector<std::pair<TFileRead, String>> FPending;
};

// A run of writes into one folder the user chose, held once for the run: each name is written
// in the folder held, wherever it is now and whatever stands at its path by then.
// Writes the bytes at name in the folder, as WriteChosenFile writes at a chosen name; shownName
// names the file in messages.
void WriteChosenFileIn(const THeldFolder& folder, const String& name, const String& shownName,
                       std::string_view bytes, unsigned accepted);
// Copies source to name in the folder, as CopyToChosenFile copies with replace; false when
// nothing was copied.
bool CopyToChosenFileIn(const String& source, const THeldFolder& folder, const String& name,
                        unsigned accepted);
