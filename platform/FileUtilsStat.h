#pragma once
// What the units of the file routines share about a file's status and version.

#include "platform/FileBytes.h"
#include "platform/FileStamp.h"
#include "platform/SysUtils.h"

#include <functional>
#include <string_view>
#include <sys/stat.h>

// Whether this user may not write the file: the owner's, the group's or the others' write bit,
// whichever applies to the user.
bool ModeIsReadOnly(const struct stat& info);

// The stamp of a file that is no link, from what the system told of it, so that a caller that has
// looked at the entry already asks no more.
TFileStamp FileStampOfEntry(const struct stat& entry);

// Whether the file is still the version kept, by its stamp now, as FileIsAsVersion tells; the
// version is kept for later checks: a blind version that the file's bytes confirm once its stamp
// would show any later change is no longer blind, so that later checks read nothing.
bool ConfirmFileVersion(const String& fileName, const TFileStamp& now, TFileVersion& version);

// The file's version by its stamp alone: not digested, even where the stamp is blind.
TFileVersion UndigestedVersion(const String& fileName);

// Deletes the temporary files that killed saves left in the file's folder, the first time a run
// reads or writes a file there.
void DeleteSaveLeftoversOnce(const String& fileName);

// The file just written with these bytes, as its writer knows it.
TFileVersion WrittenVersion(const String& fileName, const TFileBytes& bytes);

// The write gate's own writer: writes the bytes into a new file beside path and renames it to
// path, replacing a link that stands there rather than writing through it; shownName names the
// file in messages. beforeRename runs once the new file is written, and may raise to leave
// everything as it was. replace false: a file or link at path is never replaced, and false is
// given instead.
bool WriteFileThroughGate(const String& path, const String& shownName, const TFileBytes& bytes,
                          bool replace, const std::function<void()>& beforeRename);

// Renames oldName in the folder fromFolder (a handle, or AT_FDCWD for a path) to newName in
// toFolder, never over a file, folder or link that holds newName: 0, or the reason it failed
// (EEXIST when newName is held). Where the file system has no exclusive rename, a file gets the
// new name linked and the old one removed, which is as exclusive; where it has no hard links
// either, the new name is first created exclusively and then renamed over.
int RenameWithoutReplacing(int fromFolder, const String& oldName, int toFolder,
                           const String& newName);

// Writes every byte to the open file: 0, or the reason of the failure. The bytes reach the disk
// only with a sync.
int WriteEvery(int handle, std::string_view bytes);
// Copies size bytes from the start of the open file from to the open file to, at its offset: 0,
// or the reason of the failure.
int CopyBytes(int from, int to, off_t size);

// fsync, as the flush hook (SetFlushHookForTests) sees it.
int FlushFile(int handle);
// Whether a TDeferredFlush lives: a writer then leaves its flushes to FlushFileSystemOf.
bool FlushIsDeferred();
// Flushes the file system that holds the open folder: now, or once when the last
// TDeferredFlush ends.
void FlushFileSystemOf(int folder);
