/*
 * File operations that work relative to open folder handles, so each name is looked up inside a
 * held folder: copying files, links and whole folder trees, renaming with or without replacing,
 * removing trees and creating files. Errors come back as errno values, with 0 for success. Each
 * public call flushes its folder's file system only after it succeeds. A replaced file is first
 * written to a hidden name beside it and then renamed over it. TFolderHandle owns one descriptor
 * and closes it when it is destroyed or assigned.
 */
#include "platform/HeldFolder.h"

#include "platform/FileUtilsStat.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

// Declared ahead because copying and removing folders call back into these for each item.
int RenameEntry(int fromFolder, const String& from, int toFolder, const String& to, bool replace);
int RemoveEntry(int folder, const String& name);
int CopyEntry(int fromFolder, const String& from, int toFolder, const String& to, bool replace);

// A new file beside target named "." + target + six random characters, open for writing.
int CreateNewFileBeside(int folder, const String& target, String& name) {
    // sizeof letters minus one leaves out the closing NUL, which gives 62 choices.
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    // Only a name that is already taken (EEXIST) leads to a new try. Any other failure returns -1
    // at once, with errno set.
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = "." + target + ".";
        for (int i = 0; i < 6; ++i)
            name += letters[random() % (sizeof letters - 1)];
        // O_EXCL never opens an existing file, and O_NOFOLLOW refuses a link. Mode 0600 holds
        // until CarryModeAndTimes runs.
        const int handle = ::openat(folder, name.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (handle >= 0 || errno != EEXIST)
            return handle;
    }
    errno = EEXIST;
    return -1;
}

// Mode and times go with the copy where the file system keeps them; one that keeps none (a FAT
// stick) still gets the copy.
void CarryModeAndTimes(int target, const struct stat& source) {
    ::fchmod(target, source.st_mode & 07777);
    // futimens takes the access time first and the modification time second.
    const timespec times[2] = {source.st_atim, source.st_mtim};
    ::futimens(target, times);
}

// A new name is taken exclusively right away, since nothing stands there to be kept while the
// copy is written; a file replaced is written beside it and renamed over it whole.
int CopyFileIn(int fromFolder, const String& from, int toFolder, const String& to, bool replace) {
    const int source = ::openat(fromFolder, from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (source < 0)
        return errno;
    struct stat status {};
    String written = to;
    // From here on, each step runs only while error is still 0, so the first failure is the one
    // returned.
    int error = ::fstat(source, &status) == 0 ? 0 : errno;
    // Without replace, the exclusive create fails with EEXIST when the name is taken.
    const int target = error ? -1
                       : replace
                           ? CreateNewFileBeside(toFolder, to, written)
                           : ::openat(toFolder, to.c_str(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (!error && target < 0)
        error = errno;
    if (!error)
        error = CopyBytes(source, target, status.st_size);
    if (!error)
        CarryModeAndTimes(target, status);
    // A failing close counts as the copy's failure unless an earlier error is already kept.
    if (target >= 0 && ::close(target) != 0 && !error)
        error = errno;
    ::close(source);
    // The temporary copy takes the target's name only after every byte is written and the file is
    // closed.
    if (!error && replace)
        error = RenameEntry(toFolder, written, toFolder, to, true);
    // target >= 0 means this call created the file: either the temporary file or the new name. It
    // is removed when the copy fails.
    if (error && target >= 0)
        ::unlinkat(toFolder, written.c_str(), 0);
    return error;
}

int CopyLinkIn(int fromFolder, const String& from, int toFolder, const String& to, bool replace) {
    // readlinkat writes no closing NUL, so the link's text is built from the returned length.
    char buffer[4096];
    const ssize_t length = ::readlinkat(fromFolder, from.c_str(), buffer, sizeof buffer);
    if (length < 0)
        return errno;
    String temporary;
    // A unique name is taken as an empty file and then freed, and the link is made under that
    // name.
    const int placeholder = CreateNewFileBeside(toFolder, to, temporary);
    if (placeholder < 0)
        return errno;
    ::close(placeholder);
    ::unlinkat(toFolder, temporary.c_str(), 0);
    if (::symlinkat(String(buffer, length).c_str(), toFolder, temporary.c_str()) != 0)
        return errno;
    const int error = RenameEntry(toFolder, temporary, toFolder, to, replace);
    if (error)
        ::unlinkat(toFolder, temporary.c_str(), 0);
    return error;
}

// Items are copied in the sorted order NamesIn gives, without replacing anything, and the copy
// stops at the first error.
int CopyFolderItems(int source, int target) {
    std::vector<String> names;
    if (const int error = NamesIn(source, names))
        return error;
    for (const String& name : names)
        if (const int error = CopyEntry(source, name, target, name, false))
            return error;
    return 0;
}

// The folder is made new, and half of it, of no use to anyone, goes again when the copy fails.
int CopyFolderIn(int fromFolder, const String& from, int toFolder, const String& to) {
    const TFolderHandle source = OpenFolderIn(fromFolder, from);
    if (!source.Known())
        return errno;
    struct stat status {};
    ::fstat(source.Handle(), &status);
    // The folder stays 0700 while it is filled. The source's mode is applied last, since a mode
    // without write permission would keep items from being created.
    if (::mkdirat(toFolder, to.c_str(), 0700) != 0)
        return errno;
    const TFolderHandle target = OpenFolderIn(toFolder, to);
    const int error = target.Known() ? CopyFolderItems(source.Handle(), target.Handle()) : errno;
    if (error) {
        RemoveEntry(toFolder, to);
        return error;
    }
    ::fchmod(target.Handle(), status.st_mode & 07777);
    return 0;
}

// renameat replaces any entry already named to; RenameWithoutReplacing is used when nothing may be
// replaced.
int RenameEntry(int fromFolder, const String& from, int toFolder, const String& to, bool replace) {
    if (!replace)
        return RenameWithoutReplacing(fromFolder, from, toFolder, to);
    return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0 ? 0 : errno;
}

// The name is unlinked first. Only when that fails and the name is a folder, found without
// following links, are its items removed one by one before the folder itself. For anything else
// the first errno is returned.
int RemoveEntry(int folder, const String& name) {
    if (::unlinkat(folder, name.c_str(), 0) == 0)
        return 0;
    const int error = errno;
    struct stat entry {};
    if (!EntryIn(folder, name, entry) || !S_ISDIR(entry.st_mode))
        return error;
    const TFolderHandle inner = OpenFolderIn(folder, name);
    std::vector<String> names;
    if (!inner.Known())
        return errno;
    if (const int listError = NamesIn(inner.Handle(), names))
        return listError;
    for (const String& item : names)
        if (const int itemError = RemoveEntry(inner.Handle(), item))
            return itemError;
    return ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 ? 0 : errno;
}

// Links are copied as links and folders as whole trees, where replace has no effect and mkdirat
// fails if the name exists. Everything else is copied as a file.
int CopyEntry(int fromFolder, const String& from, int toFolder, const String& to, bool replace) {
    struct stat entry {};
    if (!EntryIn(fromFolder, from, entry))
        return errno;
    if (S_ISLNK(entry.st_mode))
        return CopyLinkIn(fromFolder, from, toFolder, to, replace);
    if (S_ISDIR(entry.st_mode))
        return CopyFolderIn(fromFolder, from, toFolder, to);
    return CopyFileIn(fromFolder, from, toFolder, to, replace);
}

// What a call did reaches the disk with its folder's file system: at once, or at the end of the
// batch it is part of.
int Flushed(int folder, int error) {
    if (!error)
        FlushFileSystemOf(folder);
    return error;
}

} // namespace

// -1 marks a handle that holds no descriptor.
TFolderHandle::~TFolderHandle() {
    if (FHandle >= 0)
        ::close(FHandle);
}

// The descriptor already held is closed before the other's is taken. The other is left at -1, so
// only one of them closes it.
TFolderHandle& TFolderHandle::operator=(TFolderHandle&& other) noexcept {
    if (this != &other) {
        if (FHandle >= 0)
            ::close(FHandle);
        FHandle = other.FHandle;
        other.FHandle = -1;
    }
    return *this;
}

// An empty path opens the current folder.
TFolderHandle OpenFolder(const String& path) {
    return TFolderHandle(
        ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

TFolderHandle OpenFolderIn(int folder, const String& name) {
    return TFolderHandle(
        ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The system's name for the handle leads to the folder itself, and ".." from there to the folder
// that holds it now.
THeldFolder FolderAbove(const THeldFolder& folder, int levels) {
    if (!folder.Known())
        return THeldFolder();
    // With levels 2 and handle 7, the path becomes /proc/self/fd/7/../.., which is the folder two
    // levels above.
    String path = "/proc/self/fd/" + std::to_string(folder.Handle());
    for (int level = 0; level < levels; ++level)
        path += "/..";
    return THeldFolder(path);
}

bool FileExistsIn(const THeldFolder& folder, const String& name) {
    struct stat entry {};
    // The name's final link is followed, and folders do not count as files.
    return folder.Known() && ::fstatat(folder.Handle(), name.c_str(), &entry, 0) == 0 &&
           !S_ISDIR(entry.st_mode);
}

bool EntryIn(int folder, const String& name, struct stat& entry) {
    // A final link is described itself, not the entry it points to.
    return ::fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    // Device and inode together identify one file, whatever names lead to it.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int NamesIn(int folder, std::vector<String>& names) {
    // A second descriptor is opened on the same folder for fdopendir, which takes it over, so the
    // caller's descriptor stays open.
    const int handle = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = handle < 0 ? nullptr : ::fdopendir(handle);
    if (!listing) {
        const int error = errno;
        if (handle >= 0)
            ::close(handle);
        return error;
    }
    // names is cleared only once the listing has opened. After a failure it keeps whatever it held
    // before.
    names.clear();
    while (const dirent* entry = ::readdir(listing)) {
        const String name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(listing);
    // Sorting makes the order fixed, whatever order readdir returns.
    std::sort(names.begin(), names.end());
    return 0;
}

// Walks up through ".." from the folder itself. It returns true on meeting outer, which includes
// the folder being outer, and false at a folder that is its own parent.
bool FolderIsWithin(int folder, const struct stat& outer) {
    TFolderHandle current(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    while (current.Known()) {
        struct stat here {
        }, above{};
        if (::fstat(current.Handle(), &here) != 0 || SameFile(here, outer))
            return SameFile(here, outer);
        TFolderHandle up = OpenFolderIn(current.Handle(), "..");
        // Only the root's ".." is the root itself, so the walk ends there.
        if (!up.Known() || ::fstat(up.Handle(), &above) != 0 || SameFile(above, here))
            return false;
        // Assigning closes the handle one level down.
        current = std::move(up);
    }
    return false;
}

// The flush is done on toFolder, where the entry now stands.
int RenameIn(int fromFolder, const String& from, int toFolder, const String& to, bool replace) {
    return Flushed(toFolder, RenameEntry(fromFolder, from, toFolder, to, replace));
}

int RemoveIn(int folder, const String& name) {
    return Flushed(folder, RemoveEntry(folder, name));
}

int CopyIn(int fromFolder, const String& from, int toFolder, const String& to, bool replace) {
    return Flushed(toFolder, CopyEntry(fromFolder, from, toFolder, to, replace));
}

int CreateFileIn(int folder, const String& name, std::string_view bytes) {
    // O_EXCL leaves an existing file untouched. A file that could not be written in full is
    // removed again.
    const int handle =
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0)
        return errno;
    int error = WriteEvery(handle, bytes);
    if (::close(handle) != 0 && !error)
        error = errno;
    if (error)
        ::unlinkat(folder, name.c_str(), 0);
    return Flushed(folder, error);
}

bool LookAgainWhileMoving(const std::function<bool()>& look) {
    // look runs at least once and then again every 50 microseconds. The result is true as soon as
    // look succeeds, and false once a second has passed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!look()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        // The other program gets the processor to take its next step.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}
