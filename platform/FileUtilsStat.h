#pragma once
// What the units of the file routines share about a file's status and version.

#include "platform/FileStamp.h"
#include "platform/SysUtils.h"

#include <functional>
#include <string_view>
#include <sys/stat.h>

// Whether this user may not write the file: the owner's, the group's or the others' write bit,
// whichever applies to the user.
bool ModeIsReadOnly(const struct stat& info);

// The file's version by its stamp alone: not digested, even where the stamp is blind.
TFileVersion UndigestedVersion(const String& fileName);

// Deletes the temporary files that killed saves left in the file's folder, the first time a run
// reads or writes a file there.
void DeleteSaveLeftoversOnce(const String& fileName);

// The file just written with these bytes, as its writer knows it.
TFileVersion WrittenVersion(const String& fileName, std::string_view bytes);

// The write gate's own writer: writes the bytes into a new file beside path and renames it to
// path, replacing a link that stands there rather than writing through it; shownName names the
// file in messages. beforeRename runs once the new file is written, and may raise to leave
// everything as it was. replace false: a file or link at path is never replaced, and false is
// given instead.
bool WriteFileThroughGate(const String& path, const String& shownName, std::string_view bytes,
                          bool replace, const std::function<void()>& beforeRename);

// Renames oldName in the folder fromFolder (a handle, or AT_FDCWD for a path) to newName in
// toFolder, never over a file or link that holds newName: 0, or the reason it failed (EEXIST
// when newName is held). A file system without the exclusive rename gets the new name linked and
// the old one removed, which is as exclusive.
int RenameWithoutReplacing(int fromFolder, const String& oldName, int toFolder,
                           const String& newName);
