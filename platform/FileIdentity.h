#pragma once
// Which file a name leads to, however it is spelt: through a linked folder, with "dir/../", or
// through a link to the file itself.

#include "platform/SysUtils.h"

#include <cstdint>

// The device and number of the file where it exists, else the name with every link and ".."
// resolved. Two names lead to the same file when their identities are equal.
struct TFileIdentity {
    bool Exists = false;
    uint64_t Device = 0;
    uint64_t Inode = 0;
    String Resolved; // only where the file does not exist
    friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};

TFileIdentity FileIdentityOf(const String& fileName);
