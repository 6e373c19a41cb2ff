/*
 * Passes the bytes to a taker piece by piece while digesting them, and keeps that digest only when
 * every piece was taken.
 */
#include "platform/FileBytes.h"

#include "platform/FileStamp.h"

int TFileBytes::ForEachPiece(const TPieceTake& take) const {
    TByteDigest digest;
    const auto digestAndTake = [&](std::string_view piece) {
        digest.Add(piece);
        return take(piece);
    };
    const int result = FPieces ? FPieces(digestAndTake) : digestAndTake(FWhole);
    // A refused piece leaves any earlier digest as it was, because not all the bytes were
    // digested.
    if (result == 0)
        FDigest = digest.Value();
    return result;
}

uint64_t TFileBytes::Digest() const {
    // With no complete pass yet, a pass that takes every piece makes the digest.
    if (!FDigest)
        ForEachPiece([](std::string_view) { return 0; });
    return FDigest.value_or(0);
}
