#include "platform/FileStamp.h"

#include <bit>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr int64_t SecondNs = 1000000000;

std::function<void(TFileStamp&)> StampFilter;

int64_t Nanoseconds(const timespec& t) {
    return int64_t{t.tv_sec} * SecondNs + t.tv_nsec;
}

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

constexpr uint64_t Rotated(uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

} // namespace

namespace {

TFileStamp StampOf(const struct stat& info, bool link) {
    TFileStamp stamp{true,
                     link,
                     static_cast<uint64_t>(info.st_dev),
                     static_cast<uint64_t>(info.st_ino),
                     static_cast<int64_t>(info.st_size),
                     Nanoseconds(info.st_mtim),
                     Nanoseconds(info.st_ctim)};
    if (StampFilter)
        StampFilter(stamp);
    return stamp;
}

} // namespace

// The entry tells for a name that is no link; only a link asks again for the file it names.
TFileStamp FileStampOf(const String& fileName) {
    struct stat info {};
    if (lstat(fileName.c_str(), &info) != 0)
        return TFileStamp{};
    const bool link = S_ISLNK(info.st_mode);
    if (link && stat(fileName.c_str(), &info) != 0)
        return TFileStamp{};
    return StampOf(info, link);
}

TFileStamp FileStampOfEntry(const struct stat& entry) {
    return StampOf(entry, false);
}

// Every change of a file sets its change time to the file system's clock, which a program
// cannot set back; only a change within the same step of that clock can leave it as it was.
bool StampIsBlind(const TFileStamp& stamp) {
    if (!stamp.Exists)
        return false;
    const bool wholeSeconds = stamp.ChangedNs % SecondNs == 0;
    const int64_t sinceChange = NowNs() - stamp.ChangedNs;
    return wholeSeconds || (sinceChange < SecondNs && sinceChange > -SecondNs);
}

void SetFileStampFilterForTests(std::function<void(TFileStamp& stamp)> filter) {
    StampFilter = std::move(filter);
}

namespace {

constexpr uint64_t Mixed(uint64_t state, uint64_t word) {
    return Rotated(state ^ (word * 0x87C37B91114253D5ULL), 31) * 0x4CF5AD432745937FULL;
}

uint64_t WordAt(const char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

} // namespace

void TByteDigest::AddWord(uint64_t word) {
    FState[FLane] = Mixed(FState[FLane], word);
    FLane = (FLane + 1) % Lanes;
}

void TByteDigest::Add(std::string_view bytes) {
    FLength += bytes.size();
    size_t at = 0;
    while (FPendingBytes > 0 && at < bytes.size()) {
        FPending |= uint64_t{static_cast<unsigned char>(bytes[at++])} << (8 * FPendingBytes);
        if (++FPendingBytes == 8) {
            AddWord(FPending);
            FPending = 0;
            FPendingBytes = 0;
        }
    }
    for (; FLane != 0 && at + 8 <= bytes.size(); at += 8)
        AddWord(WordAt(bytes.data() + at));
    for (; FLane == 0 && at + 8 * Lanes <= bytes.size(); at += 8 * Lanes)
        for (unsigned lane = 0; lane < Lanes; ++lane)
            FState[lane] = Mixed(FState[lane], WordAt(bytes.data() + at + 8 * lane));
    for (; at + 8 <= bytes.size(); at += 8)
        AddWord(WordAt(bytes.data() + at));
    for (; at < bytes.size(); ++at)
        FPending |= uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * FPendingBytes++);
}

// The length goes in last, so that bytes of zero at the end still count.
uint64_t TByteDigest::Value() const {
    uint64_t value = FPending * 0x9E3779B97F4A7C15ULL ^ FLength;
    for (unsigned lane = 0; lane < Lanes; ++lane)
        value = Mixed(value, FState[lane]);
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDULL;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ULL;
    return value ^ (value >> 33);
}
