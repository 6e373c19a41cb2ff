// Flushing what was written to the disk: a file and its folder at once, or, while a batch runs,
// each file system it wrote once at its end.

#include "platform/FileUtils.h"
#include "platform/FileUtilsStat.h"

#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

std::function<void(int handle, bool fileSystem)> FlushHook;

int DeferredFlushDepth = 0;
// The file systems written while a TDeferredFlush lives, each by an open folder on it.
std::map<dev_t, int> DeferredFlushFolders;

void FlushFileSystem(int folder) {
    if (FlushHook)
        FlushHook(folder, true);
    ::syncfs(folder);
}

} // namespace

int FlushFile(int handle) {
    if (FlushHook)
        FlushHook(handle, false);
    return ::fsync(handle);
}

bool FlushIsDeferred() {
    return DeferredFlushDepth > 0;
}

void FlushFileSystemOf(int folder) {
    if (!FlushIsDeferred()) {
        FlushFileSystem(folder);
        return;
    }
    struct stat info {};
    if (::fstat(folder, &info) != 0 || DeferredFlushFolders.count(info.st_dev))
        return;
    const int held = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (held >= 0)
        DeferredFlushFolders.emplace(info.st_dev, held);
}

TDeferredFlush::TDeferredFlush() {
    ++DeferredFlushDepth;
}

TDeferredFlush::~TDeferredFlush() {
    if (--DeferredFlushDepth > 0)
        return;
    for (const auto& [device, folder] : DeferredFlushFolders) {
        FlushFileSystem(folder);
        ::close(folder);
    }
    DeferredFlushFolders.clear();
}

void SetFlushHookForTests(std::function<void(int handle, bool fileSystem)> hook) {
    FlushHook = std::move(hook);
}
