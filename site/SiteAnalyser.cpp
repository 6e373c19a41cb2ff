// The site analyser's engine. Each pass walks the page's upper-cased copy once from start to end:
// every search starts where the last one stopped, so a page costs time in proportion to its
// length whatever it holds.

#include "site/SiteAnalyser.h"

#include "platform/FileUtils.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace {

// Only this many comments are recorded per page; an attribute inside any later comment is
// classified as if it were live.
constexpr size_t MaxRecordedComments = 50;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The name part of a value: without the query and anything after it.
String WithoutQuery(const String& value) {
    // find gives npos when there is no '?', and substr(0, npos) keeps the whole value, so
    // "a.gif?v=2" gives "a.gif" while "a.gif" stays as it is.
    return value.substr(0, value.find('?'));
}

// The first 50 comments: the positions of each "<!--" and of the "-->" after it.
struct TCommentTable {
    std::vector<std::pair<size_t, size_t>> Spans;

    // Each search starts just past the last "-->", so spans never overlap; an opening with no
    // closing after it ends the table, as does the fiftieth span. Example: "<!--x--><!--y-->"
    // gives the spans (0,5) and (8,13).
    explicit TCommentTable(std::string_view text) {
        size_t from = 0;
        while (Spans.size() < MaxRecordedComments) {
            size_t open = text.find("<!--", from);
            if (open == std::string_view::npos)
                return;
            size_t close = text.find("-->", open + 4);
            if (close == std::string_view::npos)
                return;
            Spans.emplace_back(open, close);
            from = close + 3;
        }
    }

    // Strictly between the opening's first character and the closing's first character;
    // AnalysePageText asks this of the attribute name's position, not of the tag's.
    bool Holds(size_t position) const {
        return std::any_of(Spans.begin(), Spans.end(), [position](const auto& span) {
            return position > span.first && position < span.second;
        });
    }
};

// Characters passed over before a value starts; the opening quote is among them, so a quoted value
// begins at its first character.
bool IsValueSkip(char c) {
    return c == '"' || c == '=' || c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

bool IsValueEnd(char c) {
    return c == '"' || c == ' ' || c == '>';
}

// The value after an attribute name: past quotes, "=" and white space, up to the next quote,
// blank or ">". One that runs into the end of the text is marked as cut off.
String AttributeValue(const String& text, size_t afterName) {
    // The position comes from the upper-cased copy but is read in text, so the two must line up
    // character for character. Example: after SRC in `SRC = "pic.gif" ALT` the blank, "=", blank
    // and quote are skipped and the value stops at the closing quote, giving pic.gif.
    size_t start = afterName;
    while (start < text.size() && IsValueSkip(text[start]))
        ++start;
    size_t end = start;
    while (end < text.size() && !IsValueEnd(text[end]))
        ++end;
    String value = text.substr(start, end - start);
    // Reaching the end means no closing quote, blank or '>' was met, so the marker tells the
    // reader the value may be incomplete.
    if (end >= text.size())
        value += "... ...";
    return value;
}

// An unquoted background also ends at a single quote, a line break or a tab, besides what ends an
// attribute value.
bool IsBackgroundEnd(char c) {
    return IsValueEnd(c) || c == '\'' || c == '\r' || c == '\n' || c == '\t';
}

// The background named by the BODY tag itself, quoted or not; empty when the tag names none.
String BodyBackground(const String& text, const String& upper) {
    // Only the first "<BODY" counts, and BACKGROUND is taken only when it comes before that tag's
    // first '>'; with no '>' the tag runs to the end of the text, since min turns npos into
    // upper.size().
    size_t body = upper.find("<BODY");
    if (body == String::npos)
        return "";
    size_t tagEnd = std::min(upper.find('>', body), upper.size());
    size_t name = upper.find("BACKGROUND", body);
    if (name == String::npos || name >= tagEnd)
        return "";
    // 10 is the length of "BACKGROUND"; blanks, line breaks and "=" after it are skipped, all
    // within the tag.
    size_t start = name + 10;
    while (start < tagEnd && (text[start] == ' ' || text[start] == '=' || text[start] == '\t' ||
                              text[start] == '\r' || text[start] == '\n'))
        ++start;
    // A value opened by a quote runs to the same quote, so <body background='bg.jpg'> gives
    // bg.jpg; an unquoted one runs to the first IsBackgroundEnd character. Both stop at the tag's
    // end.
    char quote = start < tagEnd && (text[start] == '"' || text[start] == '\'') ? text[start] : 0;
    if (quote)
        ++start;
    size_t end = start;
    while (end < tagEnd && (quote ? text[end] != quote : !IsBackgroundEnd(text[end])))
        ++end;
    return text.substr(start, end - start);
}

// The image test: the file as named, then with its escapes decoded. The value the sink gets is
// the one that was tested last.
void ClassifyImage(String value, TSiteFiles& files, const TAnalyserSink& sink,
                   const String& suffix = "") {
    if (Contains(value, "//")) {
        sink(alImagesExternal, value + suffix);
        return;
    }
    bool found = files.Exists(value);
    // Example: a missing "my%20pic.gif" is tested again as "my pic.gif", and that decoded name is
    // reported as used or missing.
    if (!found && Contains(value, "%")) {
        value = DecodeEscapes(value);
        found = files.Exists(value);
    }
    // The suffix marks only the text the sink gets; the file test used the bare value.
    sink(found ? alImagesUsed : alImagesMissing, value + suffix);
}

bool LinkFound(const String& value, const String& upperPage, TSiteFiles& files) {
    // A leading "#" names an anchor in this page, looked for in the upper-cased page as <A
    // NAME="..." with the anchor upper-cased to match. "page.htm#top" asks HasAnchor for top in
    // page.htm, and anything without "#" is a plain file test.
    size_t hash = value.find('#');
    if (hash == 0)
        return Contains(upperPage, "<A NAME=\"" + UpperCase(value.substr(1)) + "\"");
    if (hash != String::npos)
        return files.HasAnchor(value.substr(0, hash), value.substr(hash + 1));
    return files.Exists(value);
}

void ClassifyLink(String value, const String& upperPage, TSiteFiles& files,
                  const TAnalyserSink& sink) {
    // The ":" makes a link with a scheme, such as "mailto:" or "http:", external, so it gets no
    // file or anchor test here.
    if (Contains(value, "//") || Contains(value, ":")) {
        sink(alLinksExternal, value);
        return;
    }
    bool found = LinkFound(value, upperPage, files);
    // As for images, a missing value holding "%" is tested again decoded, and the decoded form is
    // the one reported.
    if (!found && Contains(value, "%")) {
        value = DecodeEscapes(value);
        found = LinkFound(value, upperPage, files);
    }
    sink(found ? alLinksActive : alLinksMissing, value);
}

} // namespace

String DecodeEscapes(const String& value) {
    String decoded;
    for (size_t i = 0; i < value.size(); ++i) {
        // A '%' counts as an escape only when two more characters follow it and both are hex
        // digits; then they become one byte and the loop steps past them. Example: "a%20b" gives
        // "a b", while "100%" is kept as it is. The result is not decoded again, so "%2541" gives
        // "%41".
        int high = i + 2 < value.size() && value[i] == '%' ? HexDigitValue(value[i + 1]) : -1;
        int low = high >= 0 ? HexDigitValue(value[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += value[i];
        }
    }
    return decoded;
}

String TSiteFiles::PathOf(const String& value) const {
    String name = WithoutQuery(value);
    // A name starting with the path delimiter is used as it stands; any other is joined to the
    // folder, after the query has been cut off.
    return !name.empty() && name[0] == PathDelim ? name : FFolder + name;
}

bool TSiteFiles::Exists(const String& value) const {
    String name = WithoutQuery(value);
    // An empty name, as from a value that is only a query like "?id=3", is not taken to exist.
    return !name.empty() && FileExists(PathOf(name));
}

bool TSiteFiles::HasAnchor(const String& pageValue, const String& anchor) {
    if (!Exists(pageValue))
        return false;
    String path = PathOf(pageValue);
    // Each page's lower-cased text is read once per TSiteFiles and kept under its path, so many
    // links to anchors of one page read it only once. A read that fails is stored as empty text:
    // it is not retried and every anchor asked of it is missing.
    auto known = FLowerTexts.find(path);
    if (known == FLowerTexts.end()) {
        String text;
        try {
            text = LowerCase(ReadFileBytes(path));
        } catch (const Exception&) {
        }
        known = FLowerTexts.emplace(path, std::move(text)).first;
    }
    // Both sides are lower-cased, so case is ignored, but the page must hold exactly <a name="
    // followed by the anchor and a double quote.
    return Contains(known->second, "<a name=\"" + LowerCase(anchor) + "\"");
}

bool LooksLikeHtml(const String& text) {
    // Both markers must appear, in any case and anywhere in the text; <html lang="en"> does not
    // hold "<HTML>", so such a page fails the test and the caller decides.
    String upper = UpperCase(text);
    return Contains(upper, "<HTML>") && Contains(upper, "</HTML>");
}

bool AnalysePageText(const String& text, bool imagePass, TSiteFiles& files,
                     const TAnalyserSink& sink, const TKeepGoing& keepGoing) {
    // Searches run in the upper-cased copy so tags and attributes match in any case, while values
    // are cut from text and keep their own case.
    const String upper = UpperCase(text);
    const String tagStart = imagePass ? "<IMG" : "<A";
    const String attribute = imagePass ? "SRC" : "HREF";
    const TCommentTable comments(upper);
    // position only moves forward: it becomes the attribute's position, which lies past the tag
    // found from it, so each round advances and the page is walked once.
    size_t position = 0;
    while (position < upper.size()) {
        // Asked once per tag; a false return tells the caller the pass was stopped before the end.
        if (!keepGoing())
            return false;
        size_t tag = upper.find(tagStart, position);
        if (tag == String::npos)
            break;
        // No tag or no attribute left anywhere after the tag ends the pass.
        size_t name = upper.find(attribute, tag);
        if (name == String::npos)
            break;
        String value = AttributeValue(text, name + attribute.size());
        // A tag counts as commented out when its attribute name lies inside a recorded comment;
        // such values are listed with no file test.
        if (comments.Holds(name))
            sink(imagePass ? alImagesCommented : alLinksCommented, value);
        else if (imagePass)
            ClassifyImage(value, files, sink);
        else
            ClassifyLink(value, upper, files, sink);
        position = name;
    }
    // The BODY background is checked once per image pass, after all IMG tags, and is listed with
    // the " [BACKGROUND]" suffix.
    if (imagePass) {
        String background = BodyBackground(text, upper);
        if (!background.empty())
            ClassifyImage(background, files, sink, " [BACKGROUND]");
    }
    return true;
}

// ---- Following local links ----

namespace {

// The values that follow each occurrence of name in the line: between the next two double
// quotes, cut at "#" and at "?".
void QuotedValuesAfter(std::string_view line, std::string_view upperLine, std::string_view name,
                       std::vector<String>& values) {
    // HREF is matched in the upper-cased line and the quotes in the line itself; the first
    // occurrence without two quotes after it ends the search. Cutting at "#" or "?" turns
    // "page.htm#top" into "page.htm" and "#top" into an empty value.
    for (size_t at = upperLine.find(name); at != std::string_view::npos;
         at = upperLine.find(name, at + name.size())) {
        size_t open = line.find('"', at + name.size());
        size_t close = open == std::string_view::npos ? open : line.find('"', open + 1);
        if (close == std::string_view::npos)
            return;
        std::string_view value = line.substr(open + 1, close - open - 1);
        values.emplace_back(value.substr(0, value.find_first_of("#?")));
    }
}

void FrameSourcesIn(std::string_view line, std::string_view upperLine,
                    std::vector<String>& values) {
    // The blank after FRAME keeps FRAMESET out while <FRAME and <IFRAME match. Only the SRC after
    // each FRAME is read: both views handed on start at that SRC and the upper one is just its
    // three letters, so exactly one occurrence is searched.
    for (size_t frame = upperLine.find("FRAME "); frame != std::string_view::npos;
         frame = upperLine.find("FRAME ", frame + 6)) {
        size_t source = upperLine.find("SRC", frame + 6);
        if (source == std::string_view::npos)
            return;
        std::vector<String> found;
        QuotedValuesAfter(line.substr(source), upperLine.substr(source, 3), "SRC", found);
        if (!found.empty())
            values.push_back(found.front());
    }
}

// A page in the same folder: no folder part and no scheme ("mailto:", "javascript:").
bool IsLocalPageName(const String& value) {
    // Example: "page.htm" is local, while "sub/page.htm" and "a:b" are not; neither is the empty
    // value left by "#top".
    return !value.empty() && value.find_first_of("/\\:") == String::npos;
}

} // namespace

TLinkTrace TraceLocalLinks(const String& folder, const String& pageName,
                           const TKeepGoing& keepGoing) {
    TLinkTrace trace;
    // reached is both the queue of pages still to read and the record of every name met; it grows
    // while the loop walks it, which an index loop allows. known keeps a name from being queued
    // twice and holds the start page, so links back to it are not followed. exists runs parallel
    // to reached.
    std::vector<String> reached{pageName};
    std::unordered_set<String> known{pageName};
    std::vector<bool> exists;
    std::vector<String> values;
    for (size_t i = 0; i < reached.size(); ++i) {
        String path = folder + reached[i];
        String text;
        bool readable = FileExists(path);
        if (readable) {
            try {
                text = ReadFileBytes(path);
            } catch (const Exception&) {
                readable = false;
            }
        }
        exists.push_back(readable);
        // A page that is missing or cannot be read is listed by its full path, and its links are
        // not followed.
        if (!readable) {
            trace.Missing.push_back(path);
            continue;
        }
        const String upper = UpperCase(text);
        // The text is cut into lines at each CR or LF, so a CRLF pair gives an empty line between
        // them; end is the text's size when no break is left, since min turns npos into size.
        for (size_t start = 0; start < text.size();) {
            size_t end = std::min(text.find_first_of("\r\n", start), text.size());
            std::string_view line(text.data() + start, end - start);
            std::string_view upperLine(upper.data() + start, end - start);
            values.clear();
            QuotedValuesAfter(line, upperLine, "HREF", values);
            FrameSourcesIn(line, upperLine, values);
            for (String& value : values) {
                // Values are decoded after being cut, so "my%20page.htm" is followed as "my
                // page.htm".
                value = DecodeEscapes(value);
                if (IsLocalPageName(value) && known.insert(value).second)
                    reached.push_back(value);
            }
            // Asked once per line. On a stop, Found is still empty and Missing holds only the
            // pages met so far.
            if (!keepGoing()) {
                trace.Aborted = true;
                return trace;
            }
            start = end + 1;
        }
    }
    // Found keeps the readable pages among those reached, the start page included, and is sorted
    // so callers can binary-search it.
    for (size_t i = 0; i < reached.size(); ++i)
        if (exists[i])
            trace.Found.push_back(reached[i]);
    std::sort(trace.Found.begin(), trace.Found.end());
    std::sort(trace.Missing.begin(), trace.Missing.end());
    trace.Missing.erase(std::unique(trace.Missing.begin(), trace.Missing.end()),
                        trace.Missing.end());
    return trace;
}

std::vector<String> TraceReportLines(const TLinkTrace& trace) {
    std::vector<String> lines;
    size_t found = trace.Found.size();
    // The S is added only for more than one, so zero reads "0 INTERNAL LINK FOUND:".
    lines.push_back("  " + IntToStr(static_cast<int>(found)) + " INTERNAL LINK" +
                    (found > 1 ? "S" : "") + " FOUND:");
    for (const String& name : trace.Found)
        lines.push_back("     " + name);
    lines.push_back("======================================");
    if (trace.Missing.empty())
        return lines;
    // One missing file reads "FILE WAS" and three read "3 FILES WERE"; with none, the lines end at
    // the rule.
    size_t missing = trace.Missing.size();
    lines.push_back(
        "  THE FOLLOWING " +
        (missing == 1 ? String("FILE WAS") : IntToStr(static_cast<int>(missing)) + " FILES WERE") +
        " NOT FOUND:");
    for (const String& path : trace.Missing)
        lines.push_back("     " + path);
    return lines;
}

// ---- Report lines ----

namespace {

constexpr TColor ReportGreen = RGB(0, 128, 0);
constexpr TColor ReportRed = RGB(255, 0, 0);
constexpr TColor ReportBlue = RGB(0, 0, 255);
constexpr TColor ReportGrey = RGB(128, 128, 128);

// The fields are the text, its font style, the step added to the pane's font size and its colour,
// as AppendReportLines applies them.
TReportLine Heading(const String& text) {
    return {text, {fsBold}, 0, ReportBlue};
}

TReportLine ErrorHeading(const String& text) {
    return {text, {fsBold, fsItalic}, 0, ReportRed};
}

TReportLine Plain(const String& text, TColor colour = clBlack) {
    return {text, {}, 0, colour};
}

// Appended rather than built in place: GCC 12 warns falsely of bounds when the line is moved.
void AddHeading(TReportLines& lines, const char* heading) {
    const TReportLine line = Heading(heading);
    lines.push_back(line);
}

void AddEntries(TReportLines& lines, const TAnalyserEntries& entries, TColor colour = clBlack) {
    for (const String& entry : entries)
        lines.push_back(Plain(entry, colour));
}

void AddEntriesOrNone(TReportLines& lines, const TAnalyserEntries& entries, const char* none) {
    // With no entries the none line stands in for them, and AddEntries then adds nothing.
    if (entries.empty())
        lines.push_back(Plain(none));
    AddEntries(lines, entries);
}

void AddMissing(TReportLines& lines, const TAnalyserEntries& entries, const char* heading,
                const String& before) {
    // With no entries not even the heading is written; otherwise each entry is red, between the
    // before text and a "<<<" marker.
    if (entries.empty())
        return;
    lines.push_back(ErrorHeading(heading));
    for (const String& entry : entries)
        lines.push_back(Plain(before + entry + "     <<<", ReportRed));
}

void AddOptional(TReportLines& lines, const TAnalyserEntries& entries, const char* heading,
                 TColor colour) {
    // The heading is written only when there are entries to follow it.
    if (entries.empty())
        return;
    AddHeading(lines, heading);
    AddEntries(lines, entries, colour);
}

const char* const ImagesMissingHeading = "The following images CANNOT BE FOUND:";
const char* const ImagesCommentedHeading = "The following images are commented out:";
const char* const ExternalHeading = "The following external links have not been checked:";
const char* const LinksMissingHeading = "The following links point to NON-EXISTENT pages:";
const char* const LinksCommentedHeading = "The following links are commented out:";
const char* const Rule = "===========================";

} // namespace

TReportLine PathLine(const String& path) {
    // Two points above the pane's font, bold italic and green, so each file's name stands out.
    return {path, {fsBold, fsItalic}, 2, ReportGreen};
}

TReportLines ImageSectionLines(const String& path, const TAnalyserListSet& lists) {
    // Used images, or NONE; the missing and commented sections appear only when they have entries.
    TReportLines lines{PathLine(path), Heading("uses the following images:")};
    AddEntriesOrNone(lines, lists[alImagesUsed], "     NONE");
    AddMissing(lines, lists[alImagesMissing], ImagesMissingHeading, ">>>    ");
    AddOptional(lines, lists[alImagesCommented], ImagesCommentedHeading, clBlack);
    return lines;
}

TReportLines LinkSectionLines(const String& path, const TAnalyserListSet& lists) {
    // A blank line first separates it from the image section before it; the external links heading
    // is always written, with NONE under it when there are none.
    TReportLines lines{Plain(""), PathLine(path), Heading("contains the following active links:")};
    AddEntriesOrNone(lines, lists[alLinksActive], "     NONE");
    AddHeading(lines, ExternalHeading);
    AddEntriesOrNone(lines, lists[alLinksExternal], "     NONE");
    AddMissing(lines, lists[alLinksMissing], LinksMissingHeading, ">>>    ");
    AddOptional(lines, lists[alLinksCommented], LinksCommentedHeading, clBlack);
    return lines;
}

TReportLines SummaryLines(const TAnalyserListSet& lists, bool trailingEmptyLine) {
    // The banner turns red when any image or link in the lists was missing. In separate reports
    // the lists hold one file's values, and in a combined report those of all files.
    bool errors = !lists[alImagesMissing].empty() || !lists[alLinksMissing].empty();
    TReportLines lines{
        Plain(Rule),
        errors ? TReportLine{"=== ERRORS WERE REPORTED ===", {fsBold}, 1, ReportRed}
               : TReportLine{"=== No errors were reported ===", {fsBold}, 1, ReportBlue},
        Plain(Rule)};
    if (trailingEmptyLine)
        lines.push_back(Plain(""));
    return lines;
}

std::vector<TReportLines> CombinedReportParts(const TAnalyserListSet& lists) {
    // Nine parts, each appended and shown in turn by WriteCombinedReport; a part whose list is
    // empty stays empty and adds nothing. Commented entries are grey here, and external images get
    // a section of their own.
    std::vector<TReportLines> parts(9);
    parts[0] = {Plain(""), Heading("The selected files use the following images:")};
    AddEntriesOrNone(parts[0], lists[alImagesUsed], "    NONE");
    AddOptional(parts[1], lists[alImagesExternal], ExternalHeading, clBlack);
    AddMissing(parts[2], lists[alImagesMissing], ImagesMissingHeading, ">>>    ");
    AddOptional(parts[3], lists[alImagesCommented], ImagesCommentedHeading, ReportGrey);
    parts[4] = {Plain("---------------------------"),
                Heading("The selected files contain these active links:")};
    AddEntriesOrNone(parts[4], lists[alLinksActive], "     NONE");
    AddOptional(parts[5], lists[alLinksExternal], ExternalHeading, clBlack);
    AddMissing(parts[6], lists[alLinksMissing], LinksMissingHeading, ">>>     ");
    AddOptional(parts[7], lists[alLinksCommented], LinksCommentedHeading, ReportGrey);
    parts[8] = SummaryLines(lists, false);
    return parts;
}

TReportLines NotAnalysedLines(const std::vector<String>& names) {
    // No lines at all when every file was analysed.
    if (names.empty())
        return {};
    TReportLines lines{Heading("The following files were not analysed:")};
    for (const String& name : names)
        lines.push_back(Plain(name));
    lines.push_back(Plain(Rule));
    return lines;
}
