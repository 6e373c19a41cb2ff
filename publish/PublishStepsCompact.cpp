// Compacting a page for publishing: blanks collapsed and lines joined outside scripts, PRE and
// TEXTAREA blocks kept as written, and the result wrapped into lines of about a given length.

#include "publish/InPlaceWriter.h"
#include "publish/PublishSteps.h"

#include "services/TextScan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr size_t npos = String::npos;

// Where the PRE or TEXTAREA block opened at `open` ends: after the ">" of its end tag, or at the
// end of the text when it is never closed, as a browser shows the rest preformatted then. A
// TEXTAREA holds no tags, so its first end tag closes it; PRE blocks within PRE are counted.
class TPreformattedBlocks {
public:
    explicit TPreformattedBlocks(const String& text)
        : FText(text), FPreOpen(text, "<PRE", TForwardFinder::mTagName),
          FPreClose(text, "</PRE", TForwardFinder::mTagName),
          FTextAreaClose(text, "</TEXTAREA", TForwardFinder::mTagName) {}

    // The block's end when a block opens at `at`, else npos. The caller stands on every "<" in
    // turn, so the opening tags are recognised where they stand rather than searched for.
    size_t EndOfBlockAt(size_t at) {
        if (OpensTag(at, "<PRE"))
            return AfterTag(MatchingPreClose(at));
        if (OpensTag(at, "<TEXTAREA"))
            return AfterTag(FTextAreaClose.Next(at + 1));
        return npos;
    }

private:
    size_t MatchingPreClose(size_t open) {
        int depth = 1;
        size_t pos = open + 1;
        for (;;) {
            const size_t close = FPreClose.Next(pos);
            if (close == npos)
                return npos;
            const size_t inner = FPreOpen.Next(pos);
            if (inner != npos && inner < close) {
                ++depth;
                pos = inner + 1;
                continue;
            }
            if (--depth == 0)
                return close;
            pos = close + 1;
        }
    }

    bool OpensTag(size_t at, std::string_view upperName) const {
        return MatchesIgnoringCaseAt(FText, at, upperName) &&
               EndsTagName(FText, at + upperName.size());
    }

    size_t AfterTag(size_t tag) const {
        if (tag == npos)
            return FText.size();
        const size_t end = FindChar(FText, '>', tag);
        return end == npos ? FText.size() : end + 1;
    }

    const String& FText;
    TForwardFinder FPreOpen;
    TForwardFinder FPreClose;
    TForwardFinder FTextAreaClose;
};

// Which characters compaction passes through unchanged, but for a blank after a blank: outside
// scripts blanks, quotes, tags and line ends need a closer look; in scripts, whose lines are kept,
// blanks and quotes only.
constexpr std::array<bool, 256> OrdinaryExcept(std::string_view special) {
    std::array<bool, 256> ordinary{};
    ordinary.fill(true);
    for (const char c : special)
        ordinary[static_cast<unsigned char>(c)] = false;
    return ordinary;
}
constexpr std::array<bool, 256> OrdinaryElsewhere = OrdinaryExcept("\" \t<\r\n");
constexpr std::array<bool, 256> OrdinaryInScripts = OrdinaryExcept("\" \t");

// Stretches of the compacted text that wrapping must not break: PRE and TEXTAREA blocks, from
// their "<" up to the ">" that closes them, after which a break is harmless.
struct TKeptStretch {
    size_t Begin;
    size_t End; // the index of the closing ">"; the text's last index for an unclosed block
};

// Blank collapsing and line joining in one pass, in place. The joining step reads the collapsed
// text, so `FLastCollapsed` holds the collapsed text's last character: a blank is dropped after a
// blank there, even when a line end between them is then joined away.
class TCompactor {
public:
    explicit TCompactor(String& text)
        : FText(text), FWriter(text), FScriptEnd(text, "</SCRIPT", TForwardFinder::mIgnoringCase),
          FBlocks(text) {}

    std::vector<TKeptStretch> Run() {
        const size_t size = FText.size();
        while (FRead < size) {
            CopyOrdinaryCharacters<false>(size);
            if (FRead == size)
                break;
            if (FText[FRead] == '<' && (CopyScriptBlock() || CopyPreformattedBlock()))
                continue;
            Collapse(FText[FRead++], false);
        }
        FWriter.SkipTo(FRead);
        FText.resize(FWriter.Written());
        return std::move(FKept);
    }

private:
    // Most of a page is words and names with single blanks between them, which pass through
    // unchanged: their end is looked for sixteen characters at a time, and they move down in one
    // piece. A blank after anything but a blank stays a blank, quoted or not. In a script, whose
    // lines are kept, tags and line ends pass through as well.
    template <bool InScript> void CopyOrdinaryCharacters(size_t limit) {
        const size_t end = EndOfOrdinaryRun<InScript>(limit);
        if (end == FRead)
            return;
        FWriter.SkipTo(FRead);
        FWriter.KeepUpTo(end);
        FLastCollapsed = FText[end - 1];
        FRead = end;
    }

    template <bool InScript> static bool IsOrdinary(char c, char previous) {
        const auto& ordinary = InScript ? OrdinaryInScripts : OrdinaryElsewhere;
        return ordinary[static_cast<unsigned char>(c)] || (c == ' ' && previous != ' ');
    }

    // Where the run of ordinary characters from the reading position ends, at the limit at the
    // latest. Before its first character stands the collapsed text's last one; before the
    // others, the page's own, which lie at or after the writing position and so are as they were.
    template <bool InScript> size_t EndOfOrdinaryRun(size_t limit) const {
        const char* const data = FText.data();
        size_t at = FRead;
        if (at == limit || !IsOrdinary<InScript>(data[at], FLastCollapsed))
            return at;
        for (++at; at + ChunkSize <= limit; at += ChunkSize) {
            const size_t end = FirstEndInChunk<InScript>(data + at);
            if (end < ChunkSize)
                return at + end;
        }
        while (at < limit && IsOrdinary<InScript>(data[at], data[at - 1]))
            ++at;
        return at;
    }

    static constexpr size_t ChunkSize = 16;
    typedef char TChunk __attribute__((vector_size(ChunkSize)));

    // The index of the first character of the chunk that is not ordinary, the character before
    // the chunk counting as the first one's previous; ChunkSize when all are ordinary. The
    // sixteen characters are compared at once.
    template <bool InScript> static size_t FirstEndInChunk(const char* chunk) {
        TChunk c;
        TChunk previous;
        std::memcpy(&c, chunk, ChunkSize);
        std::memcpy(&previous, chunk - 1, ChunkSize);
        auto ends = (c == '"') | (c == '\t') | ((c == ' ') & (previous == ' '));
        if constexpr (!InScript)
            ends |= (c == '<') | (c == '\r') | (c == '\n');
        std::array<uint64_t, 2> halves;
        static_assert(sizeof(ends) == sizeof(halves));
        std::memcpy(halves.data(), &ends, ChunkSize);
        for (size_t half = 0; half < halves.size(); ++half)
            if (halves[half] != 0)
                return half * 8 + FirstMarkedByte(halves[half]);
        return ChunkSize;
    }

    // The first byte in memory order of eight whose bits are all set.
    static size_t FirstMarkedByte(uint64_t bytes) {
        if constexpr (std::endian::native == std::endian::little)
            return static_cast<size_t>(std::countr_zero(bytes)) / 8;
        else
            return static_cast<size_t>(std::countl_zero(bytes)) / 8;
    }

    // One character through blank collapsing; the joining keeps line ends only in scripts.
    // Returns whether the collapsed text got a character.
    bool Collapse(char c, bool keepLineEnds) {
        if (c == '"') {
            FQuoted = !FQuoted;
        } else if (!FQuoted && (c == ' ' || c == '\t')) {
            if (FLastCollapsed == ' ')
                return false;
            c = ' ';
        }
        FLastCollapsed = c;
        if (keepLineEnds || !IsLineBreak(c))
            FWriter.Put(c);
        return true;
    }

    // The collapsed text's next character would be dropped by collapsing.
    bool NextIsDroppedBlank() const {
        const char c = FText[FRead];
        return !FQuoted && (c == ' ' || c == '\t') && FLastCollapsed == ' ';
    }

    // A script with a "</script" after it keeps its lines: everything through the character
    // after "</script", and the line ends right after that.
    bool CopyScriptBlock() {
        if (!MatchesIgnoringCaseAt(FText, FRead, "<SCRIPT"))
            return false;
        const size_t end = FScriptEnd.Next(FRead + 1);
        if (end == npos)
            return false;
        const size_t endTagName = end + 8;
        while (FRead < endTagName) {
            CopyOrdinaryCharacters<true>(endTagName);
            if (FRead < endTagName)
                Collapse(FText[FRead++], true);
        }
        while (FRead < FText.size() && !Collapse(FText[FRead++], true)) {
        }
        while (FRead < FText.size() && (NextIsDroppedBlank() || IsLineBreak(FText[FRead])))
            Collapse(FText[FRead++], true);
        return true;
    }

    // A browser shows PRE and TEXTAREA text with its line ends and blanks: the block stays as it
    // is, and its quotes are no part of the page's quoted values.
    bool CopyPreformattedBlock() {
        const size_t end = FBlocks.EndOfBlockAt(FRead);
        if (end == npos)
            return false;
        const size_t begin = FWriter.Written();
        FWriter.SkipTo(FRead);
        FWriter.KeepUpTo(end);
        FKept.push_back({begin, FWriter.Written() - 1});
        FLastCollapsed = FText[end - 1];
        FRead = end;
        return true;
    }

    String& FText;
    TInPlaceWriter FWriter;
    TForwardFinder FScriptEnd;
    TPreformattedBlocks FBlocks;
    std::vector<TKeptStretch> FKept;
    size_t FRead = 0;
    bool FQuoted = false;
    char FLastCollapsed = '\0';
};

bool IsWrapPoint(char c) {
    return c == ' ' || c == '>';
}

// Lines of about a given length, broken after a blank or ">" but never inside a kept stretch.
class TWrapper {
public:
    TWrapper(String& text, const std::vector<TKeptStretch>& kept, int lineLength)
        : FText(text), FKept(kept), FLength(static_cast<size_t>(std::max(lineLength, 1))) {}

    // The line ends go in where the text stands: compaction has left room for them in its
    // buffer, so no new buffer of the page's size is asked of the system.
    void Run() {
        const std::vector<size_t> breaks = BreakPoints();
        size_t from = FText.size();
        FText.resize(from + 2 * breaks.size());
        size_t to = FText.size();
        for (size_t i = breaks.size(); i-- > 0;) {
            const size_t lineEnd = breaks[i] + 1;
            to -= from - lineEnd;
            std::memmove(&FText[to], &FText[lineEnd], from - lineEnd);
            FText[--to] = '\n';
            FText[--to] = '\r';
            from = lineEnd;
        }
    }

private:
    // The index of each line's last character, the rest of the text being the last line.
    std::vector<size_t> BreakPoints() {
        const size_t size = FText.size();
        std::vector<size_t> breaks;
        breaks.reserve(size / FLength + 1);
        size_t start = 0;
        while (size - start > FLength) {
            size_t breakAt = LastPointWithin(start + 1, start + FLength - 1);
            if (breakAt == npos) {
                breakAt = FirstPointFrom(start + FLength);
                if (breakAt == npos)
                    breakAt = size - 1;
            }
            breaks.push_back(breakAt);
            start = breakAt + 1;
        }
        return breaks;
    }

    // The lines move forward, so the stretches that end before the line are passed for good.
    void PassStretchesEndingBy(size_t at) {
        while (FNext < FKept.size() && FKept[FNext].End <= at)
            ++FNext;
    }

    size_t LastPointWithin(size_t from, size_t to) {
        PassStretchesEndingBy(from);
        size_t reach = FNext; // the stretches [FNext, reach) begin within the line
        while (reach < FKept.size() && FKept[reach].Begin <= to)
            ++reach;
        for (size_t at = to + 1; at-- > from;) {
            if (reach > FNext && at < FKept[reach - 1].End) {
                const size_t begin = FKept[--reach].Begin;
                if (begin <= from)
                    return npos;
                at = begin;
                continue;
            }
            if (IsWrapPoint(FText[at]))
                return at;
        }
        return npos;
    }

    size_t FirstPointFrom(size_t from) {
        for (size_t at = from; at < FText.size(); ++at) {
            PassStretchesEndingBy(at);
            if (FNext < FKept.size() && FKept[FNext].Begin <= at)
                at = FKept[FNext].End;
            if (IsWrapPoint(FText[at]))
                return at;
        }
        return npos;
    }

    String& FText;
    const std::vector<TKeptStretch>& FKept;
    size_t FLength;
    size_t FNext = 0;
};

} // namespace

String CompactText(String text, bool wrap, int lineLength) {
    const std::vector<TKeptStretch> kept = TCompactor(text).Run();
    if (wrap)
        TWrapper(text, kept, lineLength).Run();
    return text;
}
