#pragma once
// The bytes a writer puts into a file: a text held whole, or one made a piece at a time on its
// way to the file (its line ends changed), which then needs no copy the size of the file.

#include "platform/SysUtils.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

class TFileBytes {
public:
    // Gives the pieces of the bytes to take, in order: the result of the first piece refused.
    using TPieces = std::function<int(const TPieceTake& take)>;

    // A view of the text, which must outlive the bytes: they are given for the one call of a
    // writer that takes them.
    template <typename TText,
              std::enable_if_t<std::is_convertible_v<const TText&, std::string_view>, int> = 0>
    TFileBytes(const TText& whole) : FWhole(whole) {}
    explicit TFileBytes(TPieces pieces) : FPieces(std::move(pieces)) {}

    // Gives every piece to take, in order, until one is refused: the result of that piece, or 0.
    int ForEachPiece(const TPieceTake& take) const;
    // The digest (TByteDigest) of the bytes: kept from the last pass that gave them all, so that
    // a writer has it from the bytes it wrote without making them again.
    uint64_t Digest() const;

private:
    std::string_view FWhole;
    TPieces FPieces;
    mutable std::optional<uint64_t> FDigest;
};
