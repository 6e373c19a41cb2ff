#pragma once
// What shows that a file changed since it was read: which file it is, its size and its times.
// An atomic write renames a new file over the old one, so even a change within one tick of the
// file system's clock gives another stamp. A change made in place, or a file deleted and made
// again under a reused number, keeps the stamp when it comes within the tick of the file's last
// change: the stamp is then blind, and the digest of the bytes read or written tells instead.

#include "platform/SysUtils.h"

#include <cstdint>
#include <functional>
#include <string_view>

struct TFileStamp {
    bool Exists = false;
    // The name was a symbolic link; the other fields are those of the file it names.
    bool Link = false;
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;
    int64_t ChangedNs = 0;
    friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

TFileStamp FileStampOf(const String& fileName);

// A digest of bytes given in pieces, a word at a time, so that a large file costs one quick pass.
// The same bytes give the same value however they are cut.
class TByteDigest {
public:
    void Add(std::string_view bytes);
    uint64_t Value() const;

private:
    void AddWord(uint64_t word);
    // Words go to the lanes in turn: four chains that the processor works on side by side.
    static constexpr unsigned Lanes = 4;
    uint64_t FState[Lanes] = {0x2545F4914F6CDD1DULL, 0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL,
                              0x165667B19E3779F9ULL};
    unsigned FLane = 0; // the lane of the next word
    uint64_t FLength = 0;
    // The bytes of a word not yet whole, from the end of the last piece.
    uint64_t FPending = 0;
    unsigned FPendingBytes = 0;
};

// What a reader or writer keeps of a file to tell later whether it is still as it read or wrote
// it.
struct TFileVersion {
    TFileStamp Stamp;
    // The stamp could miss a later change, so the digest of the bytes decides: the file system
    // keeps whole seconds, or the file's last change was within a second of the stamp (the
    // clock step of the finest file systems, with room for a server's clock running apart).
    bool Blind = false;
    uint64_t Digest = 0; // of the bytes read or written; kept only when Blind
};

// Whether a stamp taken now could miss a later change (see TFileVersion::Blind).
bool StampIsBlind(const TFileStamp& stamp);

// Test hook: each stamp passes through the filter before it is given out, as a file system with
// coarser times or reused file numbers would give it (nullptr: none).
void SetFileStampFilterForTests(std::function<void(TFileStamp& stamp)> filter);
