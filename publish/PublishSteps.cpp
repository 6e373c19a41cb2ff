#include "publish/PublishSteps.h"

#include "platform/FileUtils.h"
#include "publish/InPlaceWriter.h"
#include "services/TextScan.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr size_t npos = String::npos;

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

String PublishedFileName(const String& sourcePath) {
    return ExtractFileName(sourcePath);
}
