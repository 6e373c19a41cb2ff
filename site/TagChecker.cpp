/*
 * Checks an HTML page's text in several passes that all write into one TTagReport, and builds the
 * indented tag outline. CheckTagText wraps the text in TTextLines without copying it, then reports
 * missing or repeated document tags, then feeds every line to one TLineScan in order, since its
 * open-tag stack, skip depth and head/body flags carry over from line to line. After the scan it
 * reports the tags still open, then runs a bracket-and-quote pass and an image pass over the whole
 * text. MapTags and ParseReportPlace stand apart: one walks the raw text for the outline, the
 * other reads a place back out of a finished report line.
 */
#include "site/TagChecker.h"

#include "services/TextScan.h"
#include "site/TagCheckTables.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

// A tag name runs until a control character, a blank, a byte of 127 or above, or ">", so "<A HREF"
// yields the text "<A".
bool IsTagTextEnd(unsigned char c) {
    return c <= 32 || c >= 127 || c == '>';
}

bool IsWhiteSpace(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// One open tag: its place among the container tags, and where its "<" stands.
struct TOpenTag {
    int Container;
    int Line;
    int Column;
};

// The line scan: the open-tag stack, comments and scripts skipped, the head and body rules and
// table nesting.
class TLineScan {
public:
    TLineScan(const TTagNames& containerTags, std::string_view text, TTagReport& report)
        : FContainers(containerTags), FText(text), FReport(report),
          FEmptyTags(LoadResourceText(EmptyTagsResource)),
          FHeadTags(LoadResourceText(HeadTagsResource)),
          FHeadOnlyTags(LoadResourceText(HeadOnlyTagsResource)),
          FOpenCounts(containerTags.Names().size()) {}

    // For the line "<TD>x</TD>" this calls StartTag("TD") at column 1, then EndTag("TD") at column
    // 6.
    void ScanLine(std::string_view line, int lineNumber) {
        size_t p = 0;
        while (p < line.size()) {
            // Only "-" and "<" matter between tags.
            while (p < line.size() && line[p] != '-' && line[p] != '<')
                ++p;
            if (p == line.size())
                return;
            // A "-->" lowers the skip depth wherever it stands; it only ends comments opened with
            // a blank in them, because "<!--x-->" is finished in StartTag and its "-->" is jumped
            // over.
            if (line[p] == '-' && line.compare(p, 3, "-->") == 0)
                LowerSkipDepth();
            if (line[p] != '<') {
                ++p;
                continue;
            }
            size_t end = p + 1;
            while (end < line.size() && !IsTagTextEnd(static_cast<unsigned char>(line[end])))
                ++end;
            std::string_view tagText = line.substr(p, end - p);
            bool endedByBracket = end < line.size() && line[end] == '>';
            FLine = lineNumber;
            FColumn = static_cast<int>(p) + 1;
            if (tagText.size() > 1 && tagText[1] == '/')
                EndTag(UpperCase(String(tagText.substr(2))));
            else
                StartTag(UpperCase(String(tagText.substr(1))), endedByBracket);
            // Steps past the character that ended the tag text, a ">" or a blank; the attributes
            // that follow a blank are then searched only for "<" and "-".
            p = end + 1;
        }
    }

    // Reports the innermost open tag first, each as a NotClosedAtEnd line with no place followed
    // by its OpeningLocation line; the stack is left as it is so OpenColumns can read it
    // afterwards.
    void ReportOpenAtEnd() {
        for (auto tag = FStack.rbegin(); tag != FStack.rend(); ++tag)
            ReportNotClosed(TReportMessage::NotClosedAtEnd, 0, 0, *tag);
    }

    // Walks the stack from the bottom, which is why the columns come oldest first; the lines of
    // those tags are not returned.
    std::vector<int> OpenColumns() const {
        std::vector<int> columns;
        columns.reserve(FStack.size());
        for (const TOpenTag& tag : FStack)
            columns.push_back(tag.Column);
        return columns;
    }

private:
    // What the rules ask of a tag name.
    struct TNameFacts {
        bool InHead = false;
        bool HeadOnly = false;
        bool Empty = false;
        int Container = -1; // its place among the container tags; -1 for no container tag
    };

    void Add(TReportMessage message, std::string_view name = {}) {
        FReport.Add(message, FLine, FColumn, name);
    }

    std::string_view NameOf(const TOpenTag& tag) const {
        return FContainers.Names()[tag.Container];
    }

    // An open tag met at line and column (NotClosed), or at the end of the file
    // (NotClosedAtEnd).
    void ReportNotClosed(TReportMessage message, int line, int column, const TOpenTag& tag) {
        FReport.Add(message, line, column, NameOf(tag));
        FReport.Add(TReportMessage::OpeningLocation, tag.Line, tag.Column, NameOf(tag));
    }

    // Stops at zero, so a stray "-->" or "</SCRIPT>" outside any comment or script changes
    // nothing.
    void LowerSkipDepth() {
        if (FSkipDepth > 0)
            --FSkipDepth;
    }

    // Inside a comment or script the order check and the stack are left alone. A SCRIPT start tag
    // raises the skip depth before it could be pushed, so SCRIPT never stands on the stack, and
    // its end tag only lowers the depth. End tags of P and LI never pop the stack.
    void EndTag(const String& name) {
        const TNameFacts& facts = FactsOf(name);
        if (FSkipDepth == 0 && !CheckClosingOrder(name, facts))
            return;
        if (name != "P" && name != "LI" && FSkipDepth == 0)
            CloseOnStack(name, facts);
        if (name == "SCRIPT")
            LowerSkipDepth();
    }

    // False when the name is no container tag: nothing more is done for it.
    bool CheckClosingOrder(const String& name, const TNameFacts& facts) {
        // FLastClosing changes only for container tags, so for "</TD></TABLE>" the TABLE check
        // sees TD and reports RowBeforeTableEnd; that line and CellBeforeRowEnd name no tag.
        if (facts.Container < 0) {
            bool optional = name == "DT" || name == "DD" || name == "LI" || name == "OPTION";
            Add(optional ? TReportMessage::UnnecessaryClosing : TReportMessage::UnrecognisedClosing,
                name);
            return false;
        }
        if (name == "TABLE" && FLastClosing != "TR")
            Add(TReportMessage::RowBeforeTableEnd);
        if (name == "TR" && FLastClosing != "TD" && FLastClosing != "TH")
            Add(TReportMessage::CellBeforeRowEnd);
        FLastClosing = name;
        return true;
    }

    // The stack is searched only for a container tag known to be on it, and everything above the
    // one found leaves it: each open tag is passed over once, however deep the nesting.
    void CloseOnStack(const String& name, const TNameFacts& facts) {
        // FOpenCounts answers "is it open anywhere" without walking the stack; a count above zero
        // also guarantees the loop below finds the tag before the stack runs empty. With HTML,
        // BODY, DIV, B open, "</DIV>" reports B as not closed at the end tag's place and pops both
        // B and DIV.
        if (FOpenCounts[facts.Container] == 0) {
            Add(TReportMessage::ClosedNotOpened, name);
            return;
        }
        while (FStack.back().Container != facts.Container) {
            ReportNotClosed(TReportMessage::NotClosed, FLine, FColumn, FStack.back());
            PopOpenTag();
        }
        PopOpenTag();
    }

    // Every push and pop goes through this pair, which keeps FOpenCounts equal to what the stack
    // holds.
    void PushOpenTag(int container) {
        FStack.push_back({container, FLine, FColumn});
        ++FOpenCounts[container];
    }

    void PopOpenTag() {
        --FOpenCounts[FStack.back().Container];
        FStack.pop_back();
    }

    // A comment written "<!--text-->" holds its own end; it must not hide the rest of the page.
    static bool IsClosedComment(const String& name, bool endedByBracket) {
        // The name stops at the first blank, so only a comment with no blank in it, such as
        // "<!--x-->" giving "!--X--", ends in "--"; the shortest is "<!---->". "<!-- x -->"
        // instead raises the skip depth until its "-->" is reached.
        return endedByBracket && name.size() >= 5 && name.compare(name.size() - 2, 2, "--") == 0;
    }

    // BODY or FRAMESET marks the head as passed even inside a comment or script, since this comes
    // before the skip checks.
    void StartTag(const String& name, bool endedByBracket) {
        if (name == "BODY" || name == "FRAMESET")
            FHeadPassed = true;
        // A comment that holds its own end is over at once: nothing in it is a tag.
        if (StartsWith(name, "!--") && IsClosedComment(name, endedByBracket))
            return;
        if (StartsWith(name, "!--") || name == "SCRIPT")
            ++FSkipDepth;
        const TNameFacts& facts = FactsOf(name);
        if (FSkipDepth == 0)
            CheckSection(name, facts);
        // Declarations such as "<!DOCTYPE" still get the section check but, like empty tags, are
        // never pushed.
        if (name.empty() || name[0] == '!' || facts.Empty || FSkipDepth > 0)
            return;
        if (facts.Container < 0) {
            Add(TReportMessage::UnrecognisedOpening, name);
            return;
        }
        CheckOpeningOrder(name);
        PushOpenTag(facts.Container);
        // Set only after CheckOpeningOrder, so the BODY's own check sees the state from before it.
        if (name == "BODY" || name == "FRAMESET")
            FBodyStarted = true;
    }

    // A tag missing from the head list before BODY or FRAMESET gives NotInHead; a head-only tag
    // after them gives OnlyInHead.
    void CheckSection(const String& name, const TNameFacts& facts) {
        if (!facts.InHead && !FHeadPassed)
            Add(TReportMessage::NotInHead, name);
        if (facts.HeadOnly && FHeadPassed)
            Add(TReportMessage::OnlyInHead, name);
    }

    // Looked up in the tables once for each name, and not at all for a name that repeats the one
    // before it: a page names the same few tags over and over.
    const TNameFacts& FactsOf(const String& name) {
        // The reference points into FNameFacts, whose nodes stay put on later inserts, so it stays
        // valid. The lists are searched for the name between "&" marks, so "B" can only match an
        // entry "&B&" and never the inside of "&BODY&".
        if (FLastFacts && FLastName == name)
            return *FLastFacts;
        auto known = FNameFacts.find(name);
        if (known == FNameFacts.end()) {
            String key = "&" + name + "&";
            TNameFacts facts{FHeadTags.find(key) != String::npos,
                             FHeadOnlyTags.find(key) != String::npos, FEmptyTags.Contains(name),
                             FContainers.IndexOf(name)};
            known = FNameFacts.emplace(name, facts).first;
        }
        FLastName = name;
        FLastFacts = &known->second;
        return *FLastFacts;
    }

    // Looked up once: a page may hold a BODY tag on every line.
    bool PageHasFrameset() {
        // Searches the whole page rather than the lines scanned so far, so a FRAMESET after the
        // BODY also counts.
        if (!FHasFrameset)
            FHasFrameset = FindIgnoringCase(FText, "<FRAMESET", 0) != String::npos;
        return *FHasFrameset;
    }

    // Runs only for container tags. BodyAfterHead is reported at most once: it sets FBodyStarted.
    // The table checks look at the innermost open tag: with TABLE on top, opening TD gives
    // RowAfterTable; with TR on top, opening DIV gives CellAfterRow.
    void CheckOpeningOrder(const String& name) {
        bool bodyOrFrameset = name == "BODY" || name == "FRAMESET";
        if (FLastClosing == "HEAD" && !bodyOrFrameset && !FBodyStarted) {
            Add(TReportMessage::BodyAfterHead);
            FBodyStarted = true;
        }
        if (name == "BODY" && PageHasFrameset())
            Add(TReportMessage::BodyAndFrameset);
        if (name == "BODY" && FLastClosing != "HEAD")
            Add(TReportMessage::HeadBeforeBody);
        std::string_view top = FStack.empty() ? std::string_view() : NameOf(FStack.back());
        if (top == "TABLE" && name != "TR" && name != "CAPTION" && name != "TBODY" &&
            name != "COLGROUP" && name != "THEAD")
            Add(TReportMessage::RowAfterTable);
        if (top == "TR" && name != "TD" && name != "TH")
            Add(TReportMessage::CellAfterRow);
    }

    // Held by reference, so the names and the page text must outlive the scan.
    const TTagNames& FContainers;
    std::string_view FText;
    TTagReport& FReport;
    TTagNames FEmptyTags;
    String FHeadTags;
    String FHeadOnlyTags;
    // Its entries stay where they are as more are added: FLastFacts points at one.
    std::unordered_map<String, TNameFacts> FNameFacts;
    String FLastName;
    const TNameFacts* FLastFacts = nullptr;
    std::vector<TOpenTag> FStack;
    // How many times each container tag stands on the stack.
    std::vector<int> FOpenCounts;
    std::optional<bool> FHasFrameset;
    int FSkipDepth = 0;
    String FLastClosing;
    bool FHeadPassed = false;
    bool FBodyStarted = false;
    int FLine = 0;
    int FColumn = 0;
};

// Document tags are reported in a fixed order: HTML, HEAD, TITLE and BODY, then their end tags.
// The HTML and HEAD searches need ">" right after the name, while BODY is found with attributes
// too. A missing TITLE gives no line.
void CheckDocumentTags(const TTextLines& lines, TTagReport& report) {
    auto has = [&](const char* needle) {
        return FindIgnoringCase(lines.Text(), needle, 0) != String::npos;
    };
    if (has("<HTML>"))
        CheckSingleTag("HTML", lines, report);
    else
        report.Add(TReportMessage::NoOpeningHtml);
    if (has("<HEAD>"))
        CheckSingleTag("HEAD", lines, report);
    else
        report.Add(TReportMessage::NoOpeningHead);
    CheckSingleTag("TITLE", lines, report);
    if (has("<BODY"))
        CheckSingleTag("BODY", lines, report);
    else if (!has("<FRAMESET"))
        report.Add(TReportMessage::NoOpeningBodyOrFrameset);
    for (const char* name : {"/TITLE", "/HEAD", "/BODY", "/HTML"})
        CheckSingleTag(name, lines, report);
}

// A line about the tag whose "<" is at a position of the text.
void AddAt(const TTextLines& lines, size_t position, TReportMessage message, TTagReport& report,
           std::string_view name = {}) {
    int line = lines.LineOf(static_cast<int>(position));
    report.Add(message, line + 1, static_cast<int>(position) - lines.LineStart(line) + 1, name);
}

// A "<" met while a tag is still open means the earlier tag had no ">", and that earlier "<" is
// blamed: "<A <B>" reports the place of "<A". Quotes toggle anywhere, but each "<" and ">" clears
// the quote state.
void CheckBracketsAndQuotes(std::string_view text, const TTextLines& lines, TTagReport& report) {
    int before = report.Count();
    bool inTag = false;
    bool inQuote = false;
    size_t tagStart = String::npos;
    size_t i = 0;
    while (i < text.size()) {
        // A comment is jumped over only when at least two characters follow "<!--"; one with no
        // "-->" hides the rest of the text.
        if (text[i] == '<' && text.compare(i, 4, "<!--") == 0 && i + 6 <= text.size()) {
            size_t close = text.find("-->", i + 4);
            i = close == String::npos ? text.size() : close + 3;
            continue;
        }
        char c = text[i];
        if (c == '<') {
            if (inTag)
                AddAt(lines, tagStart, TReportMessage::NotProperlyClosed, report);
            inTag = true;
            inQuote = false;
            tagStart = i;
        } else if (c == '"') {
            inQuote = !inQuote;
        } else if (c == '>') {
            inTag = false;
            // A quote before any tag has no tag to blame: the ">" itself is the place.
            if (inQuote)
                AddAt(lines, tagStart == String::npos ? i : tagStart,
                      TReportMessage::UnterminatedQuote, report);
            inQuote = false;
        }
        ++i;
    }
    // The Blank separator is added only when this pass added lines.
    if (report.Count() > before)
        report.Add(TReportMessage::Blank);
}

// A number's leading digits, after an opening double quote; 0 when there are none.
int LeadingNumber(std::string_view value) {
    if (!value.empty() && value[0] == '"')
        value.remove_prefix(1);
    int number = 0;
    for (size_t i = 0; i < value.size() && value[i] >= '0' && value[i] <= '9' && number < 100000000;
         ++i)
        number = number * 10 + (value[i] - '0');
    return number;
}

// FindAttributeValue is 1-based, hence value - 1. WIDTH="0" counts as no size.
bool HasSize(const String& upperTag, const char* name) {
    int value = FindAttributeValue(upperTag, name);
    return value > 0 && LeadingNumber(std::string_view(upperTag).substr(value - 1)) != 0;
}

// Positions found in the upper-cased copy are read from the original tag, so the name keeps its
// own case: SRC="Pic.gif" gives Pic.gif. With no SRC, the tag text up to its first quote is used.
String ImageSourceName(const String& upperTag, const String& tag) {
    int value = FindAttributeValue(upperTag, "SRC");
    if (value == 0)
        return tag.substr(0, tag.find('"'));
    size_t start = value - 1;
    if (start < tag.size() && tag[start] == '"')
        ++start;
    size_t close = tag.find('"', start);
    return close == String::npos ? String() : tag.substr(start, close - start);
}

// ALT="" counts as no text alternative; any other value, quoted or not, counts as one.
bool HasTextAlternative(const String& upperTag) {
    int value = FindAttributeValue(upperTag, "ALT");
    return value > 0 && upperTag.compare(value - 1, 2, "\"\"") != 0;
}

// The Comments heading goes in once, before the first image line. Each tag runs from "<IMG" to the
// next ">" or to the end of the text, and the search resumes four characters on, so an "<IMG"
// inside an unclosed tag is still checked.
void CheckImages(const TTextLines& lines, TTagReport& report) {
    std::string_view text = lines.Text();
    bool headed = false;
    auto add = [&](size_t start, TReportMessage message, const String& source) {
        if (!headed)
            report.Add(TReportMessage::Comments);
        headed = true;
        AddAt(lines, start, message, report, source);
    };
    for (size_t start = FindIgnoringCase(text, "<IMG", 0); start != String::npos;
         start = FindIgnoringCase(text, "<IMG", start + 4)) {
        size_t close = FindChar(text, '>', start);
        size_t length = close == String::npos ? String::npos : close - start + 1;
        String tag(text.substr(start, length));
        String upperTag = UpperCase(tag);
        String source = ImageSourceName(upperTag, tag);
        if (!HasTextAlternative(upperTag))
            add(start, TReportMessage::NoTextAlternative, source);
        bool width = HasSize(upperTag, "WIDTH");
        bool height = HasSize(upperTag, "HEIGHT");
        // When both sizes are missing, one NoWidthOrHeight line is added rather than two.
        if (!width || !height)
            add(start,
                !width && !height ? TReportMessage::NoWidthOrHeight
                : !width          ? TReportMessage::NoWidth
                                  : TReportMessage::NoHeight,
                source);
    }
}

// Six blanks for each depth, with ":" in the last column of every step but the final one: depth 3
// gives colons at indices 5 and 11 in 18 characters, and depths 0 and 1 get none.
String Indentation(int depth) {
    String indent(static_cast<size_t>(depth) * 6, ' ');
    for (int step = 1; step < depth; ++step)
        indent[step * 6 - 1] = ':';
    return indent;
}

// Takes at most 79 characters, up to the next "<" or line end, after ten blanks; "..." is added
// only when the run goes on past them, so 100 letters show as 79 and "...".
String FollowText(std::string_view text, size_t from) {
    constexpr size_t MaxFollow = 79;
    size_t end = from;
    while (end < text.size() && end - from < MaxFollow && text[end] != '<' && text[end] != '\r' &&
           text[end] != '\n')
        ++end;
    bool cut = end - from == MaxFollow && end < text.size() && text[end] != '<' &&
               text[end] != '\r' && text[end] != '\n';
    return String(10, ' ') + String(text.substr(from, end - from)) + (cut ? "..." : "");
}

} // namespace

// Splits at every single blank, so doubled blanks make an empty name. A repeated name keeps the
// index of its first appearance, because emplace does not overwrite.
TTagNames::TTagNames(const String& blankSeparated) {
    size_t start = 0;
    while (true) {
        size_t blank = blankSeparated.find(' ', start);
        FOrder.push_back(blankSeparated.substr(start, blank - start));
        if (blank == String::npos)
            break;
        start = blank + 1;
    }
    for (size_t index = 0; index < FOrder.size(); ++index)
        FNames.emplace(FOrder[index], static_cast<int>(index));
}

int TTagNames::IndexOf(std::string_view name) const {
    auto found = FNames.find(name);
    return found == FNames.end() ? -1 : found->second;
}

// A function-local static: the resource is read and split on the first call only, and C++ makes
// that first initialisation happen once even across threads.
const TTagNames& ContainerTagNames() {
    static const TTagNames names(LoadResourceText(ContainerTagsResource));
    return names;
}

// CR LF counts as one line end, and the ends exclude the line-end characters: "a\r\nb" gives
// starts {0,3} and ends {1,4}. A final line end adds no empty line, but an empty text still gets
// one empty line, so Count is at least 1.
TTextLines::TTextLines(std::string_view text) : FText(text) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        FStarts.push_back(static_cast<int>(start));
        FEnds.push_back(static_cast<int>(i));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size() || FStarts.empty()) {
        FStarts.push_back(static_cast<int>(start));
        FEnds.push_back(static_cast<int>(text.size()));
    }
}

std::string_view TTextLines::Line(int index) const {
    return FText.substr(FStarts[index], FEnds[index] - FStarts[index]);
}

int TTextLines::LineOf(int position) const {
    auto next = std::upper_bound(FStarts.begin(), FStarts.end(), position);
    return std::max(0, static_cast<int>(next - FStarts.begin()) - 1);
}

// No tag holds a line end, so the first two in the whole text are the first two in their lines.
void CheckSingleTag(const String& name, const TTextLines& lines, TTagReport& report) {
    // The second search begins after the whole first match, so the two never overlap; only the
    // first two matches are looked at.
    const String needle = "<" + name;
    auto find = [&](size_t from) { return FindIgnoringCase(lines.Text(), needle, from); };
    size_t first = find(0);
    if (first == String::npos)
        return;
    size_t second = find(first + needle.size());
    if (second == String::npos)
        return;
    AddAt(lines, first, TReportMessage::OnlyOne, report, name);
    if (lines.LineOf(static_cast<int>(second)) != lines.LineOf(static_cast<int>(first)))
        AddAt(lines, second, TReportMessage::SecondLocation, report, name);
}

// Only the first occurrence of the name is tried: if "=" does not follow it, 0 is returned even
// when a later occurrence has a value. The result is 1-based so that 0 can mean none.
int FindAttributeValue(const String& tagText, const String& name) {
    size_t at = tagText.find(name);
    if (name.empty() || at == String::npos)
        return 0;
    size_t i = at + name.size();
    while (i < tagText.size() && IsWhiteSpace(tagText[i]))
        ++i;
    if (i >= tagText.size() || tagText[i] != '=')
        return 0;
    ++i;
    while (i < tagText.size() && IsWhiteSpace(tagText[i]))
        ++i;
    if (i >= tagText.size() || tagText[i] == '>')
        return 0;
    return static_cast<int>(i) + 1;
}

// The order of steps sets the order of the report. NoErrorsFound is decided before the bracket and
// image passes run, so it speaks only for the document tags and the line scan.
TTagCheckResult CheckTagText(std::string_view text, const TTagNames& containerTags) {
    TTagCheckResult result;
    TTagReport& report = result.Report;
    // The page is read where it is, never copied: it may be several megabytes.
    TTextLines lines(text);
    CheckDocumentTags(lines, report);
    TLineScan scan(containerTags, text, report);
    for (int line = 0; line < lines.Count(); ++line)
        scan.ScanLine(lines.Line(line), line + 1);
    scan.ReportOpenAtEnd();
    result.PositionList = scan.OpenColumns();
    if (report.Empty())
        report.Add(TReportMessage::NoErrorsFound);
    report.Add(TReportMessage::Blank);
    CheckBracketsAndQuotes(text, lines, report);
    CheckImages(lines, report);
    return result;
}

// Level 0 allows depth 100; level n shows depths 0 to n-1. Tags too deep are left out of the map
// but still change the depth, so the outline stays aligned.
std::vector<TTagMapLine> MapTags(std::string_view text, const TTagNames& containerTags, int level) {
    std::vector<TTagMapLine> map;
    int deepest = level == 0 ? 100 : level - 1;
    int depth = 0;
    auto add = [&](const String& line, size_t position) {
        if (depth <= deepest)
            map.push_back({Indentation(depth) + line, static_cast<int>(position)});
    };
    size_t i = text.find('<');
    while (i != String::npos) {
        if (text.compare(i, 4, "<!--") == 0) {
            add("<!-- ... -->", i);
            size_t close = text.find("-->", i + 4);
            if (close == String::npos)
                break;
            i = text.find('<', close + 3);
            continue;
        }
        // The tag text is cut at the first ">" or blank and rebuilt with ">", so "<A HREF=x>"
        // shows as "<A>".
        size_t end = text.find_first_of("> ", i);
        if (end == String::npos)
            end = text.size();
        String tagText = UpperCase(String(text.substr(i, end - i)) + ">");
        // Other end tags lower the depth before they are added, so they line up with their start
        // tag; LI, DD and DT end tags are shown in lower case and leave the depth alone.
        if (tagText.size() > 1 && tagText[1] == '/') {
            if (tagText == "</LI>" || tagText == "</DD>" || tagText == "</DT>")
                tagText = LowerCase(tagText);
            else
                depth = std::max(0, depth - 1);
            add(tagText, i);
        } else {
            String name = tagText.substr(1, tagText.size() - 2);
            // The follow text starts just after the character that ended the tag name, so for a
            // tag with attributes it begins with them.
            String follow = FollowText(text, std::min(end + 1, text.size()));
            // Only container tags other than P and LI raise the depth, after they are added:
            // "<UL><LI>x</UL>" puts UL at depth 0, the lower-case li with its text at depth 1, and
            // the end tag back at depth 0.
            bool raises = containerTags.Contains(name) && name != "P" && name != "LI";
            add((raises ? tagText : LowerCase(tagText)) + follow, i);
            if (raises)
                ++depth;
        }
        i = text.find('<', end);
    }
    return map;
}

bool ParseReportPlace(const String& line, int& lineNumber, int& column) {
    std::string_view rest = line;
    while (!rest.empty() && rest[0] == ' ')
        rest.remove_prefix(1);
    auto number = [&rest](int& value) {
        size_t digits = 0;
        // At most nine digits are read, so stoi can never overflow an int.
        while (digits < rest.size() && digits < 9 && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        if (digits == 0)
            return false;
        value = std::stoi(String(rest.substr(0, digits)));
        rest.remove_prefix(digits);
        return true;
    };
    if (!StartsWith(rest, "Line "))
        return false;
    rest.remove_prefix(5);
    if (!number(lineNumber))
        return false;
    if (!StartsWith(rest, " char ") && !StartsWith(rest, " Char "))
        return false;
    rest.remove_prefix(6);
    return number(column) && lineNumber > 0 && column > 0;
}
