#include "publish/PublishSteps.h"

#include "platform/FileUtils.h"
#include "services/TextScan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr size_t npos = String::npos;

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

bool OpensComment(const String& text, size_t at) {
    return at + 4 <= text.size() && text[at] == '<' && text[at + 1] == '!' && text[at + 2] == '-' &&
           text[at + 3] == '-';
}

// The revision stamps' markers hold a character that pages seldom use ("!", "[" or "]"):
// looking for that one character alone passes over the page several times faster.
size_t FindByRareCharacter(const String& text, std::string_view needle, size_t rareAt) {
    for (size_t at = FindChar(text, needle[rareAt], rareAt); at != npos;
         at = FindChar(text, needle[rareAt], at + 1))
        if (text.compare(at - rareAt, needle.size(), needle) == 0)
            return at - rareAt;
    return npos;
}

// The next CR or LF at or after a position that only moves forward, each found by the C
// library's search for that one character.
class TLineBreakFinder {
public:
    explicit TLineBreakFinder(const String& text) : FText(text) {}

    size_t Next(size_t from) {
        return std::min(Update(FReturn, '\r', from), Update(FFeed, '\n', from));
    }

private:
    struct TCache {
        size_t Found = npos;
        bool NoneLeft = false;
    };

    size_t Update(TCache& cache, char c, size_t from) {
        if (cache.NoneLeft)
            return npos;
        if (cache.Found == npos || cache.Found < from) {
            cache.Found = FindChar(FText, c, from);
            cache.NoneLeft = cache.Found == npos;
        }
        return cache.Found;
    }

    const String& FText;
    TCache FReturn;
    TCache FFeed;
};

bool MayOpenBlock(const char* at) {
    return at[0] == '<' && (at[1] == '!' || (at[1] | 0x20) == 's');
}

// The first "<" at or after `from` that is followed by "!" or an "s" in either case; npos when
// there is none.
size_t FindBlockOpening(const String& text, size_t from) {
    const char* const data = text.data();
    const size_t size = text.size();
    constexpr size_t Block = 64;
    size_t at = from;
    for (; at + Block < size; at += Block) {
        unsigned char candidates = 0;
        for (size_t i = at; i < at + Block; ++i)
            candidates |= (data[i] == '<') & ((data[i + 1] == '!') | ((data[i + 1] | 0x20) == 's'));
        if (candidates == 0)
            continue;
        for (size_t i = at; i < at + Block; ++i)
            if (MayOpenBlock(data + i))
                return i;
    }
    for (; at + 1 < size; ++at)
        if (MayOpenBlock(data + at))
            return at;
    return npos;
}

// Text kept by a step that works in place: kept stretches move down over what was dropped.
// Writing never passes reading, so the text ahead of the reading position stays as it was.
class TInPlaceWriter {
public:
    explicit TInPlaceWriter(String& text) : FText(text) {}

    // The stretch from the reading position up to `to` is kept.
    void KeepUpTo(size_t to) {
        if (FWrite != FRead)
            std::memmove(&FText[FWrite], &FText[FRead], to - FRead);
        FWrite += to - FRead;
        FRead = to;
    }
    void SkipTo(size_t to) { FRead = to; }
    void Put(char c) { FText[FWrite++] = c; }
    size_t Written() const { return FWrite; }
    void Finish() {
        KeepUpTo(FText.size());
        FText.resize(FWrite);
    }

private:
    String& FText;
    size_t FRead = 0;
    size_t FWrite = 0;
};

// Every CR but a last character is followed by an LF and every LF follows a CR exactly when each
// character but the last is a CR as often as the next one is an LF, and the text does not begin
// with an LF. The pairs are compared in blocks of a fixed size, which the compiler turns into a
// few vector instructions each: a page of CR LF lines is read in one pass.
bool LineBreaksPairUp(const String& text) {
    if (text.empty())
        return true;
    if (text.front() == '\n')
        return false;
    const char* const data = text.data();
    const size_t size = text.size();
    constexpr size_t Block = 64;
    size_t at = 0;
    for (; at + Block < size; at += Block) {
        unsigned char mismatches = 0;
        for (size_t i = at; i < at + Block; ++i)
            mismatches |= (data[i] == '\r') ^ (data[i + 1] == '\n');
        if (mismatches != 0)
            return false;
    }
    for (; at + 1 < size; ++at)
        if ((data[at] == '\r') != (data[at + 1] == '\n'))
            return false;
    return true;
}

const std::string_view MajorOpening = "<!-- LMR";
const std::string_view MajorClosing = "LMR -->";
const std::string_view MinorOpening = "<!-- LR";
const std::string_view MinorClosing = "LR -->";

// Where the first of each closing marker begins, for the stamps whose opening marker is there
// (npos for the others). The two markers end alike: one search for that end finds both. Neither
// marker can be part of the other, so shielding one stamp never changes what is found of the
// other.
std::pair<size_t, size_t> FindStampClosings(const String& text, bool major, bool minor) {
    static constexpr std::string_view CommonEnd = "R -->";
    size_t majorAt = npos;
    size_t minorAt = npos;
    for (size_t at = FindText(text, CommonEnd, 0);
         at != npos && ((major && majorAt == npos) || (minor && minorAt == npos));
         at = FindText(text, CommonEnd, at + 1)) {
        if (major && majorAt == npos && at >= 2 && text.compare(at - 2, 2, "LM") == 0)
            majorAt = at - 2;
        if (minor && minorAt == npos && at >= 1 && text[at - 1] == 'L')
            minorAt = at - 1;
    }
    return {majorAt, minorAt};
}

// The opening marker's "!" becomes "[" and the closing marker's first "-" becomes "]".
void ShieldStamp(String& text, size_t opening, size_t closing, std::string_view closingMarker) {
    if (opening == npos)
        return;
    text[opening + 1] = '[';
    if (closing != npos)
        text[closing + closingMarker.find('-')] = ']';
}

// The marker's "[" or "]" turns back into what it was.
void RestoreFirst(String& text, std::string_view shielded, char original) {
    const size_t rareAt = shielded.find_first_of("[]");
    const size_t at = FindByRareCharacter(text, shielded, rareAt);
    if (at != npos)
        text[at + rareAt] = original;
}

String NewExtension(const String& value, const char* shtmlName, const char* htmName) {
    if (value == shtmlName)
        return "shtml";
    if (value == htmName)
        return "htm";
    return String();
}

// Every "index.html" written right after a double quote.
String RenameIndexLinks(const String& text, const String& extension) {
    static const String Link = "\"index.html";
    String out;
    out.reserve(text.size() + text.size() / 8);
    size_t pos = 0;
    for (size_t at = text.find(Link); at != npos; at = text.find(Link, pos)) {
        out.append(text, pos, at - pos);
        out += "\"index." + extension;
        pos = at + Link.size();
    }
    out.append(text, pos, npos);
    return out;
}

// Every ".html" whose link (from the nearest double quote before it) names no other site.
String RenamePageLinks(const String& text, const String& extension) {
    String out;
    out.reserve(text.size() + text.size() / 8);
    size_t linkStart = 0;
    bool linkHasScheme = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 5, ".html") == 0) {
            out += linkHasScheme ? String(".html") : "." + extension;
            i += 4;
            continue;
        }
        char c = text[i];
        out += c;
        if (c == '"') {
            linkStart = i + 1;
            linkHasScheme = false;
        } else if (c == '/' && i >= linkStart + 2 && text.compare(i - 2, 3, "://") == 0) {
            linkHasScheme = true;
        }
    }
    return out;
}

void ApplyNameChangeValue(const String& value, String& text, String& sourcePath) {
    const String folder = ExtractFilePath(sourcePath);
    const String fileName = ExtractFileName(sourcePath);
    String extension = NewExtension(value, "indexshtml", "indexhtm");
    if (!extension.empty()) {
        if (SameText(fileName, "index.html"))
            sourcePath = folder + "index." + extension;
        text = RenameIndexLinks(text, extension);
        return;
    }
    extension = NewExtension(value, "*shtml", "*htm");
    if (!extension.empty()) {
        size_t dot = fileName.find('.');
        String stem = dot == npos ? fileName + "." : fileName.substr(0, dot + 1);
        sourcePath = folder + stem + extension;
        text = RenamePageLinks(text, extension);
    }
}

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

// Most pages hold CR LF lines already, and so does a published copy but for its end, which the
// cut after "</html>" may leave on a CR: those get their last line end where they stand.
String JoinAsCrLfLines(String text) {
    if (LineBreaksPairUp(text)) {
        if (!text.empty() && text.back() != '\n')
            text += text.back() == '\r' ? "\n" : "\r\n";
        return text;
    }
    String out;
    out.reserve(text.size() + text.size() / 16 + 2);
    TLineBreakFinder breaks(text);
    size_t done = 0;
    for (size_t at = breaks.Next(0); at != npos; at = breaks.Next(done)) {
        out.append(text, done, at - done);
        out += "\r\n";
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
            ++at;
        done = at + 1;
    }
    out.append(text, done, npos);
    if (!out.empty() && out.back() != '\n')
        out += "\r\n";
    return out;
}

// Room is asked for with a sixteenth to spare: for the file and, when the first block shows line
// ends that grow, for the whole page grown alike. Room never reached costs nothing, while moving
// a large page costs a copy of it in new memory.
String ReadAsCrLfLines(const String& fileName) {
    TFileVersion version;
    return ReadAsCrLfLines(fileName, version);
}

String ReadAsCrLfLines(const String& fileName, TFileVersion& version) {
    TFileBlocks file(fileName);
    const auto size = static_cast<size_t>(file.Size());
    const size_t spare = size / 16 + 2;
    String text;
    text.reserve(size + spare);
    TLineBreakAdjuster lineBreaks;
    bool firstBlock = true;
    for (std::string_view block = file.Next(); !block.empty(); block = file.Next()) {
        lineBreaks.Append(block, text);
        if (firstBlock && text.size() > block.size())
            text.reserve(size / block.size() * text.size() + spare);
        firstBlock = false;
    }
    lineBreaks.Finish(text);
    version = file.Version();
    if (!text.empty() && text.back() != '\n')
        text += "\r\n";
    return text;
}

// Each opening marker shielded and, when it was there, the first closing marker of its kind.
String ShieldRevisionStamps(String text) {
    const size_t majorOpening = FindByRareCharacter(text, MajorOpening, 1);
    const size_t minorOpening = FindByRareCharacter(text, MinorOpening, 1);
    const auto [majorClosing, minorClosing] =
        FindStampClosings(text, majorOpening != npos, minorOpening != npos);
    ShieldStamp(text, majorOpening, majorClosing, MajorClosing);
    ShieldStamp(text, minorOpening, minorClosing, MinorClosing);
    return text;
}

String RestoreRevisionStamps(String text) {
    RestoreFirst(text, "<[-- LMR", '!');
    RestoreFirst(text, "LMR ]->", '-');
    RestoreFirst(text, "<[-- LR", '!');
    RestoreFirst(text, "LR ]->", '-');
    return text;
}

void ApplyGlobalNameChange(const String& codeText, const String& destinationKey, String& text,
                           String& sourcePath) {
    const String destination = LowerCase(destinationKey);
    size_t pos = 0;
    while (true) {
        size_t open = codeText.find("[[", pos);
        if (open == npos)
            return;
        size_t close = codeText.find("]]", open + 2);
        if (close == npos)
            return;
        String key = LowerCase(codeText.substr(open + 2, close - open - 2));
        size_t valueStart = close + 2;
        if (Pos(key, destination) > 0) {
            // The value ends two characters before the next key: the "\n" between variants.
            size_t next = codeText.find("[[", valueStart);
            size_t valueEnd = next == npos ? codeText.size() : std::max(next, valueStart + 2) - 2;
            ApplyNameChangeValue(codeText.substr(valueStart, valueEnd - valueStart), text,
                                 sourcePath);
        }
        pos = valueStart;
    }
}

// Dropped comments are closed up in place, so the page is not copied. Only a "<" followed by "!"
// or an "s" in either case can open a comment, script or style block: the page is passed in
// blocks of a fixed size with a test for those, which the compiler turns into a few vector
// instructions, and only a block that holds one is looked at closely.
String RemoveComments(String text) {
    TForwardFinder commentEnd(text, "-->", TForwardFinder::mExact);
    TForwardFinder scriptEnd(text, "</SCRIPT>", TForwardFinder::mIgnoringCase);
    TForwardFinder styleEnd(text, "</STYLE>", TForwardFinder::mIgnoringCase);
    TInPlaceWriter writer(text);
    size_t pos = 0;
    for (size_t open = FindBlockOpening(text, pos); open != npos;
         open = FindBlockOpening(text, pos)) {
        pos = open + 1;
        if (OpensComment(text, open)) {
            const size_t end = commentEnd.Next(open + 3);
            if (end != npos) {
                writer.KeepUpTo(open);
                writer.SkipTo(end + 3);
                pos = end + 3;
            }
        } else if (MatchesIgnoringCaseAt(text, open, "<SCRIPT")) {
            const size_t end = scriptEnd.Next(open + 7);
            if (end != npos)
                pos = end + 9;
        } else if (MatchesIgnoringCaseAt(text, open, "<STYLE")) {
            const size_t end = styleEnd.Next(open + 6);
            if (end != npos)
                pos = end + 8;
        }
    }
    writer.Finish();
    return text;
}

// A line end is dropped when the same character stands two places before it in the page as it
// was. The page is tested in blocks of a fixed size, which the compiler turns into a few vector
// instructions each; only a block with an empty line is looked at closely. What stands two places
// back is as it was: kept text moves down only when a line end is dropped, and only as far as
// that line end, so the text from the character before it onward is untouched.
String StripBlankLines(String text) {
    TInPlaceWriter writer(text);
    const char* const data = text.data();
    const size_t size = text.size();
    auto dropAt = [&](size_t at) {
        if (IsLineBreak(data[at]) && data[at - 2] == data[at]) {
            writer.KeepUpTo(at);
            writer.SkipTo(at + 1);
        }
    };
    constexpr size_t Block = 64;
    size_t at = 2;
    for (; at + Block <= size; at += Block) {
        unsigned char emptyLines = 0;
        for (size_t i = at; i < at + Block; ++i)
            emptyLines |= ((data[i] == '\r') | (data[i] == '\n')) & (data[i - 2] == data[i]);
        if (emptyLines == 0)
            continue;
        for (size_t i = at; i < at + Block; ++i)
            dropAt(i);
    }
    for (; at < size; ++at)
        dropAt(at);
    writer.Finish();
    return text;
}

String CompactText(String text, bool wrap, int lineLength) {
    const std::vector<TKeptStretch> kept = TCompactor(text).Run();
    if (wrap)
        TWrapper(text, kept, lineLength).Run();
    return text;
}

// The page is passed in blocks of a fixed size with a test for "</ht" in either case, which the
// compiler turns into a few vector instructions: only a block that holds one is looked at
// closely, so a large page is read about as fast as the memory gives it.
size_t HtmlEndPosition(const String& text) {
    static constexpr std::string_view End = "</HTML>";
    const char* const data = text.data();
    const size_t size = text.size();
    constexpr size_t Block = 64;
    size_t at = 0;
    for (; at + Block + 3 < size; at += Block) {
        unsigned char candidates = 0;
        for (size_t i = at; i < at + Block; ++i)
            candidates |= (data[i] == '<') & (data[i + 1] == '/') & ((data[i + 2] | 0x20) == 'h') &
                          ((data[i + 3] | 0x20) == 't');
        if (candidates == 0)
            continue;
        for (size_t i = at; i < at + Block; ++i)
            if (MatchesIgnoringCaseAt(text, i, End))
                return i;
    }
    return FindIgnoringCase(text, End, at);
}

String CutAfterHtmlEnd(String text) {
    const size_t end = HtmlEndPosition(text);
    if (end != npos && end + 8 < text.size())
        text.resize(end + 8);
    return text;
}

String PublishPageText(String text, const TPublishSettings& settings, TExpansionContext& context) {
    String page = ShieldRevisionStamps(std::move(text));
    int nameChange = context.ReplaceCodes.IndexOf("globalnamechange");
    if (nameChange >= 0)
        ApplyGlobalNameChange(context.ReplaceCodes.Texts[static_cast<size_t>(nameChange)],
                              context.DestinationKey, page, context.SourcePath);
    if (settings.RemoveComments)
        page = RemoveComments(std::move(page));
    page = ExpandCodes(RestoreRevisionStamps(std::move(page)), context);
    if (settings.TagCase != tcNoChange)
        page = ChangeTagCase(std::move(page), settings.TagCase == tcUpperCase);
    if (settings.RemoveBlankLines)
        page = StripBlankLines(std::move(page));
    if (settings.Compact)
        page = CompactText(std::move(page), settings.Wrap,
                           settings.Wrap ? StrToInt(settings.LineLength) : 0);
    return CutAfterHtmlEnd(std::move(page));
}
