/*
 * Names a file by device and inode where stat reaches it; otherwise by its fully resolved name.
 */
#include "platform/FileIdentity.h"

#include "platform/FilePaths.h"

#include <sys/stat.h>

TFileIdentity FileIdentityOf(const String& fileName) {
    struct stat info {};
    // A missing file keeps no numbers, so two spellings of it match only through their resolved
    // names.
    if (stat(fileName.c_str(), &info) != 0)
        return TFileIdentity{false, 0, 0, ResolvedFileName(fileName)};
    return TFileIdentity{true, static_cast<uint64_t>(info.st_dev),
                         static_cast<uint64_t>(info.st_ino), String()};
}
