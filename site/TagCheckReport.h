#pragma once
// The tag checker's report. A crafted page gives a million report lines, and as texts they cost
// most of the check and of showing it; so each line is held as the few numbers it is made of (its
// message, its places, the tag it names) in one array, and its text is made only when it is read.

#include "platform/SysUtils.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class TReportMessage : uint8_t {
    // Lines that point at no place.
    Blank,
    NoErrorsFound,
    Comments,
    NoOpeningHtml,
    NoOpeningHead,
    NoOpeningBodyOrFrameset,
    // Lines that point at a place, with the tag they name.
    OnlyOne,
    SecondLocation,
    UnnecessaryClosing,
    UnrecognisedClosing,
    RowBeforeTableEnd,
    CellBeforeRowEnd,
    ClosedNotOpened,
    NotClosed,
    NotClosedAtEnd,
    OpeningLocation,
    NotInHead,
    OnlyInHead,
    UnrecognisedOpening,
    BodyAfterHead,
    BodyAndFrameset,
    HeadBeforeBody,
    RowAfterTable,
    CellAfterRow,
    NotProperlyClosed,
    UnterminatedQuote,
    NoTextAlternative,
    NoWidth,
    NoHeight,
    NoWidthOrHeight,
};

class TTagReport {
public:
    TTagReport() = default;
    // The index of names looks them up where the report keeps them: a copy would look in the
    // original.
    TTagReport(const TTagReport&) = delete;
    TTagReport& operator=(const TTagReport&) = delete;
    TTagReport(TTagReport&&) = default;
    TTagReport& operator=(TTagReport&&) = default;

    // A line about the tag name whose "<" stands at line and column (from 1). A line about a
    // tag left open (NotClosed, NotClosedAtEnd) is followed by the one that gives where that tag
    // was opened (OpeningLocation), and reads that place from it.
    void Add(TReportMessage message, int line = 0, int column = 0, std::string_view name = {});

    int Count() const { return static_cast<int>(FCount); }
    bool Empty() const { return FCount == 0; }
    // The text of a line, from 0.
    String Line(int index) const;
    std::vector<String> Lines() const;

private:
    struct TEntry {
        int Line;
        int Column;
        uint32_t Name;
        TReportMessage Message;
    };

    // The tags named are kept once each: a page names the same few tags over and over.
    uint32_t NameIndex(std::string_view name);
    const TEntry& Entry(size_t index) const {
        return FBlocks[index / BlockSize][index % BlockSize];
    }

    // The lines are kept in blocks that never move once made: a million lines are written once,
    // in a few hundred allocations.
    static constexpr size_t BlockSize = 4096;
    std::vector<std::unique_ptr<TEntry[]>> FBlocks;
    size_t FCount = 0;
    // A deque keeps each name where it is while more are added: the index looks them up there.
    std::deque<String> FNames;
    std::unordered_map<std::string_view, uint32_t> FNameIndex;
    uint32_t FLastName = 0;
};
