// The table writer and reader. The reader finds the table's structure in a lower-cased copy
// without blanks around "=", and takes every text (caption, cells, what follows the table) from
// the selection itself through a map of positions, so no character of a text changes on its way
// through the designer.

#include "generators/TableHTML.h"

#include "editor/CorvaletForm.h"
#include "editor/ElementNavigation.h"
#include "platform/ColorGrd.h"
#include "tags/DialogAttributes.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// Indexed by a design's BackColour, 0 to 15. The writer puts the name in BGCOLOR, and the reader
// takes either this name upper-cased or ColourHex of the same index as that colour.
const std::array<String, 16> ColourNames = {"Black", "Maroon",  "Green", "Olive", "Navy", "Purple",
                                            "Teal",  "Silver",  "Gray",  "Red",   "Lime", "Yellow",
                                            "Blue",  "Fuchsia", "Aqua",  "White"};

// TColor keeps red in its low byte, so its six hex digits read blue, green, red. Swapping the
// outer pairs gives "#RRGGBB": for example, 0x0000FF gives "0000FF" and then "#FF0000".
String ColourHex(int index) {
    TColor colour = TColorGrid::PaletteColor(index);
    String bgr = IntToHex(colour & 0xFFFFFF, 6);
    return "#" + bgr.substr(4, 2) + bgr.substr(2, 2) + bgr.substr(0, 2);
}

// ---- Writing ----

String RowAlignAttribute(TMyAlign row) {
    // Left and default alignment write nothing. The reader takes a row without ALIGN as alLeft, so
    // writing and then reading gives the same value back.
    if (row == TMyAlign::alRight)
        return " ALIGN=RIGHT";
    if (row == TMyAlign::alCenter)
        return " ALIGN=CENTER";
    return "";
}

// A cell says its alignment only where it differs from its row's.
String CellAlignAttribute(TMyAlign cell, TMyAlign row) {
    // Example: in a CENTER row, a LEFT cell gets " ALIGN=LEFT", while a CENTER cell or an
    // alDefault cell gets nothing.
    if (cell == TMyAlign::alDefault || cell == row)
        return "";
    if (cell == TMyAlign::alCenter)
        return " ALIGN=CENTER";
    if (cell == TMyAlign::alRight)
        return " ALIGN=RIGHT";
    return cell == TMyAlign::alLeft ? " ALIGN=LEFT" : "";
}

// Hints are kept in the lower-case "valign=..." form that ReadCell and ReadRow build. Any other
// hint, "valign=middle" among them, writes nothing.
String ValignAttribute(const String& hint) {
    if (hint == "valign=top")
        return " VALIGN=TOP";
    if (hint == "valign=bottom")
        return " VALIGN=BOTTOM";
    if (hint == "valign=baseline")
        return " VALIGN=BASELINE";
    return "";
}

// The leading digits of a text, 0 when it starts with anything else.
int LeadingNumber(std::string_view text) {
    // Capped at 99999999, so a long run of digits can't overflow int. For example, "12px" gives
    // 12, "123456789" stops at 99999999, and "x" gives 0.
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        number = std::min(number * 10 + (c - '0'), 99999999);
    }
    return number;
}

// Blanks and double quotes are dropped first, so the stored text 'WIDTH="25%"' becomes WIDTH=25%,
// which writes ' WIDTH="25%"'. A width with no digits, or with 0, writes nothing. The '%' may
// stand anywhere in the text.
String ColumnWidthAttribute(const String& widthText) {
    String width = RemoveChars(widthText, " \"");
    size_t at = width.find("WIDTH=");
    if (at == String::npos)
        return "";
    int number = LeadingNumber(std::string_view(width).substr(at + 6));
    if (number <= 0)
        return "";
    if (width.find('%') != String::npos)
        return " WIDTH=\"" + IntToStr(number) + "%\"";
    return " WIDTH=" + IntToStr(number);
}

// Each number is written only when positive, and BackColour outside 0 to 15 means no BGCOLOR at
// all. The tag ends its own line, so a caption or the first row starts a fresh one.
String TableStartTag(const TTableDesign& d) {
    String tag = "<TABLE";
    if (d.BackColour >= 0 && d.BackColour < 16)
        tag += " BGCOLOR=" + ColourNames[d.BackColour];
    if (d.Width > 0)
        tag += d.Percent ? " WIDTH=\"" + IntToStr(d.Width) + "%\"" : " WIDTH=" + IntToStr(d.Width);
    if (d.Border > 0)
        tag += " BORDER=" + IntToStr(d.Border);
    if (d.Padding > 0)
        tag += " CELLPADDING=" + IntToStr(d.Padding);
    if (d.Spacing > 0)
        tag += " CELLSPACING=" + IntToStr(d.Spacing);
    return tag + PlainAttribute("ALIGN", d.Align) + PlainAttribute("FRAME", d.Frame) +
           PlainAttribute("RULES", d.Rules) + ">\r\n";
}

// ---- Reading ----

// The text without blanks around "=", with each kept character's index in the source, and
// one more entry for the end.
struct TMappedText {
    // The structure text. Its positions are the ones FL uses, since FL is this text lower-cased.
    String Text;
    // Index in the source of each character of Text, plus one final entry equal to the source's
    // size. It therefore always has Text.size() + 1 entries.
    std::vector<int> From;
};

// Example: "a = b" gives Text "a=b" and From [0, 2, 4, 5]. Every blank after '=' is skipped, but
// only the one blank just before it is dropped, so "a  =b" gives "a =b".
TMappedText WithoutBlanksAroundEquals(const String& source) {
    TMappedText mapped;
    mapped.Text.reserve(source.size());
    mapped.From.reserve(source.size() + 1);
    for (size_t i = 0; i < source.size(); ++i) {
        char c = source[i];
        if (c == '=') {
            // The From check drops that blank only if it was actually kept. A blank already
            // skipped after an earlier '=', as in "a= =b", is not in Text, so nothing is popped.
            if (i > 0 && source[i - 1] == ' ' && !mapped.Text.empty() &&
                mapped.From.back() == static_cast<int>(i) - 1) {
                mapped.Text.pop_back();
                mapped.From.pop_back();
            }
            mapped.Text += c;
            mapped.From.push_back(static_cast<int>(i));
            while (i + 1 < source.size() && source[i + 1] == ' ')
                ++i;
            continue;
        }
        mapped.Text += c;
        mapped.From.push_back(static_cast<int>(i));
    }
    mapped.From.push_back(static_cast<int>(source.size()));
    return mapped;
}

// Keeps "<tr" from matching "<track" or "<td" from matching "<tdx". Only a character that can't
// continue a tag name ends the opening.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == ':' || c == '_';
}

// Whether the lower-case text holds the start (or, with "/", end) tag opening at index.
bool TagAt(std::string_view text, size_t index, std::string_view opening) {
    // An opening that reaches the end of the text also counts as a tag.
    return text.compare(index, opening.size(), opening) == 0 &&
           (index + opening.size() >= text.size() || !IsNameChar(text[index + opening.size()]));
}

// The first of the tag openings at or after from and before to, with the opening found;
// npos when none.
size_t NextTag(std::string_view text, size_t from, size_t to,
               std::initializer_list<std::string_view> openings, std::string_view* found) {
    // Only a '<' before `to` is tried; a tag that starts there may run past it. `found` is written
    // only when something matches.
    for (size_t p = text.find('<', from); p != String::npos && p < to; p = text.find('<', p + 1))
        for (std::string_view opening : openings)
            if (TagAt(text, p, opening)) {
                if (found)
                    *found = opening;
                return p;
            }
    return String::npos;
}

// One past the element whose start tag opens at index: its end tag (ends holds those of its
// name), or, when that cannot be found before limit, where its next sibling or its parent's end
// begins, so that a missing end tag never loses the text after it.
size_t ElementEnd(std::string_view text, size_t index, size_t limit,
                  const std::unordered_map<int, int>& ends,
                  std::initializer_list<std::string_view> endsAt) {
    // A precomputed end from `ends` is used only if it falls within `limit`. Otherwise the start
    // tag is skipped and the '<' positions are scanned, counting nested tables, so that tags
    // inside an inner table never end the element.
    auto end = ends.find(static_cast<int>(index));
    if (end != ends.end() && static_cast<size_t>(end->second) <= limit)
        return static_cast<size_t>(end->second);
    size_t from = text.find('>', index);
    // With no '>' before limit, the scan starts at limit and the element runs to limit.
    from = from == String::npos || from >= limit ? limit : from + 1;
    int depth = 0;
    for (size_t p = text.find('<', from); p != String::npos && p < limit;
         p = text.find('<', p + 1)) {
        if (TagAt(text, p, "<table"))
            ++depth;
        else if (TagAt(text, p, "</table") && depth > 0)
            --depth;
        else if (depth == 0)
            for (std::string_view opening : endsAt)
                if (TagAt(text, p, opening))
                    return p;
    }
    return limit;
}

// The value of an attribute of its own in an upper-case attribute text; npos when absent.
size_t AttributeValueAt(const String& attributes, const String& name) {
    // The name must start the text or follow a blank, so "ALIGN=" is not found inside "VALIGN=".
    // The result is the index just past '='. Blanks around '=' are already gone, so "ALIGN = X" is
    // matched as "ALIGN=X".
    String key = name + "=";
    for (size_t at = attributes.find(key); at != String::npos; at = attributes.find(key, at + 1))
        if (at == 0 || attributes[at - 1] == ' ')
            return at + key.size();
    return String::npos;
}

// Matches the name as a whole word, alone or with a value. "NOWRAP" and "NOWRAP=NOWRAP" count,
// "NOWRAPX" does not.
bool HasFlag(const String& attributes, const String& name) {
    for (size_t at = attributes.find(name); at != String::npos;
         at = attributes.find(name, at + 1)) {
        size_t past = at + name.size();
        if ((at == 0 || attributes[at - 1] == ' ') &&
            (past == attributes.size() || attributes[past] == ' ' || attributes[past] == '='))
            return true;
    }
    return false;
}

// The value at index at of an attribute text: in double or single quotes, everything up to the
// closing quote, blanks included; otherwise cut at the first blank or ">".
String AttributeValue(const String& attributes, size_t at) {
    // A quote that never closes runs to the end of the text. For example, at the value of
    // 'WIDTH="50%" BORDER=1' this gives 50%.
    if (at < attributes.size() && (attributes[at] == '"' || attributes[at] == '\'')) {
        const size_t close = attributes.find(attributes[at], at + 1);
        return attributes.substr(at + 1, close == String::npos ? String::npos : close - at - 1);
    }
    const size_t end = attributes.find_first_of(" >", at);
    return attributes.substr(at, end == String::npos ? String::npos : end - at);
}

// For example, '"50%"' reads as 50, because the quotes are removed before the digits are read.
int NumberValue(const String& attributes, size_t at) {
    return LeadingNumber(AttributeValue(attributes, at));
}

// The names of the attributes in an upper-case attribute text, in order.
std::vector<String> AttributeNames(const String& attributes) {
    // Quoted values are skipped whole, so blanks inside them start no name. For example, 'BORDER=1
    // NOWRAP TITLE="a b"' gives BORDER, NOWRAP and TITLE.
    std::vector<String> names;
    size_t i = 0;
    while (i < attributes.size()) {
        while (i < attributes.size() && IsBlankChar(attributes[i]))
            ++i;
        size_t start = i;
        while (i < attributes.size() && attributes[i] != '=' && !IsBlankChar(attributes[i]))
            ++i;
        if (i > start)
            names.push_back(attributes.substr(start, i - start));
        if (i < attributes.size() && attributes[i] == '=') {
            ++i;
            if (i < attributes.size() && (attributes[i] == '"' || attributes[i] == '\'')) {
                size_t close = attributes.find(attributes[i], i + 1);
                i = close == String::npos ? attributes.size() : close + 1;
            } else
                while (i < attributes.size() && !IsBlankChar(attributes[i]))
                    ++i;
        }
    }
    return names;
}

// Exact, case-sensitive comparison; callers pass upper-case values.
bool IsOneOf(const String& value, std::initializer_list<const char*> items) {
    return std::any_of(items.begin(), items.end(), [&](const char* item) { return value == item; });
}

// A value of a list that also takes free text: one of the items in any letter case reads as that
// item, any other text as written, with the characters its quoting stands for.
String ListOrFreeValue(const String& written, size_t at, std::initializer_list<const char*> items) {
    // The position was found in the upper-cased copy, which has the same length as `written`, so
    // it points at the same value there. This keeps the letter case of free text: "box" becomes
    // BOX, while any other text stays as it was written.
    const String value = UnquotedValue(AttributeValue(written, at));
    const String upper = UpperCase(value);
    return IsOneOf(upper, items) ? upper : value;
}

// Empty text counts as blank, so touching tags report nothing.
bool IsBlankText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsBlankChar);
}

// Used once per text: Read moves FResult out. FMapped must stay declared before FL, because FL is
// built from it in the initializer list.
class TTableReader {
public:
    explicit TTableReader(const String& source)
        : FSource(source), FMapped(WithoutBlanksAroundEquals(source)), FL(LowerCase(FMapped.Text)) {
    }

    TTableReading Read();

private:
    // A reference: the text given must outlive the reader. ReadTable's temporary reader does not
    // outlive it.
    const String& FSource;
    TMappedText FMapped;
    // The lower-cased structure copy, in which every tag is searched for. Its positions map back
    // to FSource through FMapped.From.
    String FL;
    TTableReading FResult;
    // Where each row and cell ends, read once for the whole table.
    std::unordered_map<int, int> FRowEnds;
    // Keyed, like FRowEnds, by the start position of each element in FL; the value is its end.
    std::unordered_map<int, int> FDataCellEnds;
    std::unordered_map<int, int> FHeadingCellEnds;

    // The source's text between two positions of the structure copy.
    String SourceText(size_t from, size_t to) const {
        // Starts one past the kept character before `from`, so blanks dropped just before it come
        // back. With "a = b", SourceText(2, 3) takes source characters 3 to 4, that is " b".
        int start = from == 0 ? 0 : FMapped.From[from - 1] + 1;
        int end = FMapped.From[to];
        return end > start ? FSource.substr(start, end - start) : String();
    }
    // Reads up to the first '>' after index, or to the end when there is none, and upper-cases the
    // result.
    String TagAttributes(size_t index) const {
        return ExtractTagAttributes(FL.substr(index, FL.find('>', index) - index));
    }
    // Each message is kept once, however many rows or cells give rise to it.
    void Tell(const String& what) {
        if (std::find(FResult.Unheld.begin(), FResult.Unheld.end(), what) == FResult.Unheld.end())
            FResult.Unheld.push_back(what);
    }
    // Any attribute outside `known` is reported with where it was found. For example, a cell's
    // COLSPAN is reported, since cells are placed one after another in their row.
    void TellOtherAttributes(const String& attributes, std::initializer_list<const char*> known,
                             const String& where) {
        for (const String& name : AttributeNames(attributes))
            if (!IsOneOf(name, known))
                Tell("the " + name + " attribute of " + where);
    }
    // One past the caption element; npos when there is none.
    size_t ReadCaption(size_t tableEnd);
    void ReadTableAttributes();
    void ReadBackground(const String& attributes, size_t at);
    void ReadRow(size_t rowStart, size_t rowEnd);
    void ReadCell(size_t cellStart, size_t cellEnd, std::string_view opening, int col, int row,
                  const String& rowValign);
    // Text made only of blanks is allowed between parts of the table.
    void TellTextBetween(size_t from, size_t to, const String& where) {
        if (from < to && !IsBlankText(std::string_view(FL).substr(from, to - from)))
            Tell("tags or text " + where);
    }
};

// The selection must begin with "<table" itself; a leading blank or other text leaves Read false
// and the design empty.
TTableReading TTableReader::Read() {
    if (!TagAt(FL, 0, "<table"))
        return std::move(FResult);
    int start = 0;
    int length = 0;
    size_t tableEnd = FL.size();
    // When the match fails, tableEnd stays at the text's end and After stays empty.
    if (TElementNavigation::MatchingElement(FL, 0, start, length)) {
        tableEnd = static_cast<size_t>(length - 1);
        // The written table ends its own line; the line end that followed it is that one.
        FResult.After = SourceText(tableEnd, FL.size());
        if (FResult.After.starts_with("\r\n"))
            FResult.After.erase(0, 2);
    }
    // A table without any TR is not read, even if it has a caption.
    size_t rowStart = NextTag(FL, 0, tableEnd, {"<tr"}, nullptr);
    if (rowStart == String::npos)
        return std::move(FResult);
    // Computed over the whole text once, so each row and cell finds its end without a search of
    // its own.
    FRowEnds = TElementNavigation::ElementEnds(FL, "<tr");
    FDataCellEnds = TElementNavigation::ElementEnds(FL, "<td");
    FHeadingCellEnds = TElementNavigation::ElementEnds(FL, "<th");
    size_t tagEnd = std::min(FL.find('>') + 1, rowStart);
    size_t captionEnd = ReadCaption(tableEnd);
    ReadTableAttributes();
    const String beforeRows = "between the TABLE tag and the first row";
    // Without a caption among the rows' leading text, everything between the TABLE tag and the
    // first row is checked. Otherwise the parts before and after the caption are checked, so the
    // caption itself is not reported.
    if (captionEnd == String::npos || captionEnd > rowStart)
        TellTextBetween(tagEnd, rowStart, beforeRows);
    else {
        TellTextBetween(tagEnd, FL.find("<caption>"), beforeRows);
        TellTextBetween(captionEnd, rowStart, beforeRows);
    }
    while (rowStart != String::npos) {
        size_t rowEnd = ElementEnd(FL, rowStart, tableEnd, FRowEnds, {"<tr", "</table"});
        ReadRow(rowStart, rowEnd);
        size_t next = NextTag(FL, rowEnd, tableEnd, {"<tr"}, nullptr);
        // When tableEnd sits just past "</table>", that end tag is left out, so it isn't taken for
        // text after the last row.
        size_t closing =
            tableEnd >= 8 && FL.compare(tableEnd - 8, 8, "</table>") == 0 ? tableEnd - 8 : tableEnd;
        TellTextBetween(rowEnd, next == String::npos ? closing : next, "between rows");
        rowStart = next;
    }
    // Every row is padded to the widest row's count, and Widths gets one entry per column.
    FResult.Design.Widths.resize(static_cast<size_t>(FResult.Design.Cols));
    for (auto& row : FResult.Design.Rows) {
        if (static_cast<int>(row.size()) < FResult.Design.Cols)
            Tell("rows with fewer cells than others, which get empty cells");
        row.resize(static_cast<size_t>(FResult.Design.Cols));
    }
    FResult.Read = true;
    return std::move(FResult);
}

// Only a bare "<caption>" is looked for; 9 and 10 are the lengths of the start and end tags. A
// caption tag with no end tag gives no caption.
size_t TTableReader::ReadCaption(size_t tableEnd) {
    size_t at = FL.find("<caption>");
    if (at == String::npos || at >= tableEnd)
        return String::npos;
    size_t textStart = at + 9;
    size_t textEnd = FL.find("</caption>", textStart);
    if (textEnd == String::npos)
        return String::npos;
    FResult.Design.Caption = SourceText(textStart, textEnd);
    return textEnd + 10;
}

// Upper-cased, the attribute text as written is the structure's attribute text letter for letter,
// so a position found in one serves the other.
void TTableReader::ReadTableAttributes() {
    // The TABLE tag opens at index 0, so its attributes are taken from the start of the structure
    // text, before lower-casing, so that free values keep their case.
    const String written = TagAttributeText(FMapped.Text);
    const String attributes = UpperCase(written);
    TTableDesign& d = FResult.Design;
    size_t at = String::npos;
    // An attribute that is absent leaves the design's default as it is.
    if ((at = AttributeValueAt(attributes, "CELLPADDING")) != String::npos)
        d.Padding = NumberValue(attributes, at);
    if ((at = AttributeValueAt(attributes, "CELLSPACING")) != String::npos)
        d.Spacing = NumberValue(attributes, at);
    if ((at = AttributeValueAt(attributes, "BORDER")) != String::npos)
        d.Border = NumberValue(attributes, at);
    if ((at = AttributeValueAt(attributes, "WIDTH")) != String::npos) {
        d.Width = NumberValue(attributes, at);
        // Percent is set when a '%' stands anywhere in the value.
        d.Percent = AttributeValue(attributes, at).find('%') != String::npos;
    }
    if ((at = AttributeValueAt(attributes, "BGCOLOR")) != String::npos)
        ReadBackground(attributes, at);
    if ((at = AttributeValueAt(attributes, "ALIGN")) != String::npos) {
        String value = AttributeValue(attributes, at);
        // Only the three values the designer offers are kept; any other is reported and dropped.
        if (IsOneOf(value, {"LEFT", "CENTER", "RIGHT"}))
            d.Align = value;
        else
            Tell("the table's alignment " + value);
    }
    if ((at = AttributeValueAt(attributes, "FRAME")) != String::npos)
        d.Frame = ListOrFreeValue(
            written, at,
            {"VOID", "ABOVE", "BELOW", "HSIDES", "LHS", "RHS", "VSIDES", "BOX", "BORDER"});
    if ((at = AttributeValueAt(attributes, "RULES")) != String::npos)
        d.Rules = ListOrFreeValue(written, at, {"NONE", "GROUPS", "ROWS", "COLS", "ALL"});
    TellOtherAttributes(
        attributes,
        {"CELLPADDING", "CELLSPACING", "BORDER", "WIDTH", "BGCOLOR", "ALIGN", "FRAME", "RULES"},
        "TABLE");
}

// The value is upper-case, so it is compared with ColourHex and with each upper-cased name for all
// 16 indexes. The first match sets BackColour.
void TTableReader::ReadBackground(const String& attributes, size_t at) {
    String value = AttributeValue(attributes, at);
    for (int i = 0; i < 16; ++i)
        if (value == ColourHex(i) || value == UpperCase(ColourNames[i])) {
            FResult.Design.BackColour = i;
            return;
        }
    Tell("the background colour " + value + ", not one of the 16 named colours");
}

// The new row's index is the row count before it is added. Its alignment starts as left, and an
// ALIGN other than CENTER or RIGHT also reads as left.
void TTableReader::ReadRow(size_t rowStart, size_t rowEnd) {
    TTableDesign& d = FResult.Design;
    int row = d.RowCount();
    d.Rows.emplace_back();
    d.RowAligns.push_back(TMyAlign::alLeft);
    String attributes = TagAttributes(rowStart);
    String rowValign;
    size_t at = String::npos;
    // The row's VALIGN, in the cells' hint form, goes to each of its cells that has none of its
    // own.
    if ((at = AttributeValueAt(attributes, "VALIGN")) != String::npos)
        rowValign = "valign=" + LowerCase(AttributeValue(attributes, at));
    if ((at = AttributeValueAt(attributes, "ALIGN")) != String::npos) {
        String value = AttributeValue(attributes, at);
        d.RowAligns.back() = value == "CENTER"  ? TMyAlign::alCenter
                             : value == "RIGHT" ? TMyAlign::alRight
                                                : TMyAlign::alLeft;
    }
    TellOtherAttributes(attributes, {"VALIGN", "ALIGN"}, "a row");
    // Cells are looked for from one past the TR start tag; without a '>' in the row, none are
    // found.
    size_t from = FL.find('>', rowStart);
    from = from == String::npos || from >= rowEnd ? rowEnd : from + 1;
    // The row's own "</tr>" is left out of the cell area, so it isn't reported as text between
    // cells.
    size_t content = rowEnd >= 5 && FL.compare(rowEnd - 5, 5, "</tr>") == 0 ? rowEnd - 5 : rowEnd;
    int col = 0;
    std::string_view opening;
    // Cells are taken in order, each from where the last one ended. A cell without an end tag ends
    // at the next cell, row or table tag.
    for (size_t cell = NextTag(FL, from, content, {"<td", "<th"}, &opening); cell != String::npos;
         cell = NextTag(FL, from, content, {"<td", "<th"}, &opening)) {
        TellTextBetween(from, cell, "between cells");
        size_t cellEnd =
            ElementEnd(FL, cell, content, opening == "<th" ? FHeadingCellEnds : FDataCellEnds,
                       {"<td", "<th", "<tr", "</tr", "</table"});
        ReadCell(cell, cellEnd, opening, col++, row, rowValign);
        from = cellEnd;
    }
    TellTextBetween(from, content, "between cells");
    // Cols ends up as the largest cell count of any row.
    d.Cols = std::max(d.Cols, col);
}

void TTableReader::ReadCell(size_t cellStart, size_t cellEnd, std::string_view opening, int col,
                            int row, const String& rowValign) {
    TTableDesign& d = FResult.Design;
    bool heading = opening == "<th";
    if (heading)
        d.Heading = true;
    // Reported for a TH outside the first row, or for a TD in the first row after a TH there. A TD
    // in a later row gives no report.
    if (heading != (row == 0) && (heading || d.Heading))
        Tell("heading cells (TH) outside the first row, or ordinary cells in it");
    // Cell grows the rows and the row's cells as needed, and raises Cols.
    TTableCell& cell = d.Cell(col, row);
    String attributes = TagAttributes(cellStart);
    size_t at = String::npos;
    cell.NoWrap = HasFlag(attributes, "NOWRAP");
    if ((at = AttributeValueAt(attributes, "VALIGN")) != String::npos)
        cell.Hint = "valign=" + LowerCase(AttributeValue(attributes, at));
    if ((at = AttributeValueAt(attributes, "ALIGN")) != String::npos) {
        String value = AttributeValue(attributes, at);
        if (value == "LEFT")
            cell.Align = TMyAlign::alLeft;
        else if (value == "CENTER")
            cell.Align = TMyAlign::alCenter;
        else if (value == "RIGHT")
            cell.Align = TMyAlign::alRight;
    }
    // Widths are kept per column; a later cell of the same column replaces the earlier width. The
    // writer puts them only on the first row.
    if ((at = AttributeValueAt(attributes, "WIDTH")) != String::npos) {
        String number = IntToStr(NumberValue(attributes, at));
        bool percent = AttributeValue(attributes, at).find('%') != String::npos;
        d.Widths.resize(std::max(d.Widths.size(), static_cast<size_t>(col) + 1));
        d.Widths[static_cast<size_t>(col)] =
            percent ? "WIDTH=\"" + number + "%\"" : "WIDTH=" + number;
    }
    TellOtherAttributes(attributes, {"NOWRAP", "VALIGN", "ALIGN", "WIDTH"}, "a cell");
    size_t textStart = FL.find('>', cellStart);
    textStart = textStart == String::npos || textStart >= cellEnd ? cellEnd : textStart + 1;
    // Only the cell's own end is looked at: a search back through the page from each cell of a
    // row that no end tag closes would read the page again for every cell.
    std::string_view endTag = heading ? "</th>" : "</td>";
    size_t textEnd = cellEnd;
    if (cellEnd >= textStart + endTag.size() &&
        FL.compare(cellEnd - endTag.size(), endTag.size(), endTag) == 0)
        textEnd = cellEnd - endTag.size();
    // Taken from the source, so the cell's text keeps its letters and blanks exactly.
    cell.Text = SourceText(textStart, textEnd);
    if (cell.Hint.empty())
        cell.Hint = rowValign;
}

} // namespace

// Grows the design to hold (col, row): new rows get left alignment, and Cols rises to at least col
// + 1. Other rows are not padded here.
TTableCell& TTableDesign::Cell(int col, int row) {
    if (row >= RowCount()) {
        Rows.resize(static_cast<size_t>(row) + 1);
        RowAligns.resize(Rows.size(), TMyAlign::alLeft);
    }
    auto& cells = Rows[static_cast<size_t>(row)];
    if (col >= static_cast<int>(cells.size()))
        cells.resize(static_cast<size_t>(col) + 1);
    Cols = std::max(Cols, col + 1);
    return cells[static_cast<size_t>(col)];
}

// Every row gets cols empty cells, left alignment and an empty width per column.
TTableDesign TTableDesign::Blank(int cols, int rows) {
    TTableDesign design;
    design.Cols = cols;
    design.Widths.resize(static_cast<size_t>(cols));
    design.RowAligns.assign(static_cast<size_t>(rows), TMyAlign::alLeft);
    design.Rows.assign(static_cast<size_t>(rows),
                       std::vector<TTableCell>(static_cast<size_t>(cols)));
    return design;
}

// An index out of range is clamped: -1 gives "Black" and 20 gives "White".
const String& TableColourName(int index) {
    return ColourNames[static_cast<size_t>(std::clamp(index, 0, 15))];
}

// Compact drops cell indents and line ends inside rows, but each TR keeps `indent` and each
// "</TR>" ends a line. With "\t", a row is written as one line: "\t<TR><TD>a</TD><TD>b</TD></TR>".
String WriteTable(const TTableDesign& d, bool compact, const String& indent) {
    const String rowIndent = compact ? String() : indent;
    const String cellIndent = compact ? String() : indent + indent;
    const String lineEnd = compact ? String() : String("\r\n");
    String html = TableStartTag(d);
    if (!d.Caption.empty())
        html += "<CAPTION>" + d.Caption + "</CAPTION>\r\n";
    for (int i = 0; i < d.RowCount(); ++i) {
        TMyAlign rowAlign = d.RowAligns[static_cast<size_t>(i)];
        // Each row is closed just before the next one opens; the last is closed after the loop.
        if (i > 0)
            html += rowIndent + "</TR>\r\n";
        html += indent + "<TR" + RowAlignAttribute(rowAlign) + ">" + lineEnd;
        // Only the first row becomes TH, and only when the design has headings.
        const String cellTag = i == 0 && d.Heading ? "TH" : "TD";
        const auto& cells = d.Rows[static_cast<size_t>(i)];
        for (int j = 0; j < d.Cols; ++j) {
            const TTableCell blank;
            // A row shorter than Cols is written with empty cells up to Cols.
            const TTableCell& cell = j < static_cast<int>(cells.size()) ? cells[j] : blank;
            html += cellIndent + "<" + cellTag;
            if (i == 0 && j < static_cast<int>(d.Widths.size()))
                html += ColumnWidthAttribute(d.Widths[static_cast<size_t>(j)]);
            if (cell.NoWrap)
                html += " NOWRAP";
            html += CellAlignAttribute(cell.Align, rowAlign) + ValignAttribute(cell.Hint) + ">" +
                    cell.Text + "</" + cellTag + ">" + lineEnd;
        }
    }
    // The table ends its own line, which is why Read drops one line end from After.
    return html + rowIndent + "</TR>\r\n</TABLE>\r\n";
}

// The reader holds a reference to text, which lives through the whole Read.
TTableReading ReadTable(const String& text) {
    return TTableReader(text).Read();
}

// Example: "<td  width = 50>" gives " width=50". Blanks before '=' and after it are dropped, but
// the blank in front of the first name stays, which AttributeValueAt accepts. The tag is cut at
// the first '>'.
String TagAttributeText(const String& text) {
    String tag = text.substr(0, text.find('>'));
    size_t blank = tag.find(' ');
    if (blank == String::npos)
        return "";
    String attributes;
    for (char c : tag.substr(blank + 1)) {
        if (c == ' ' && !attributes.empty() && attributes.back() == '=')
            continue;
        if (c == '=')
            while (!attributes.empty() && attributes.back() == ' ')
                attributes.pop_back();
        attributes += c;
    }
    return attributes;
}

// The attribute text, upper-cased for the name and value searches above.
String ExtractTagAttributes(const String& text) {
    return UpperCase(TagAttributeText(text));
}

String RemoveBlanksAroundEquals(const String& text) {
    return WithoutBlanksAroundEquals(text).Text;
}

// Drops every character that appears in `characters`; the rest keep their order.
String RemoveChars(const String& text, const String& characters) {
    String result;
    result.reserve(text.size());
    for (char c : text)
        if (characters.find(c) == String::npos)
            result += c;
    return result;
}

// Every character up to code 32, control characters included, counts as a trailing blank.
String TrimTrailingBlanks(const String& text) {
    size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= 32)
        --end;
    return text.substr(0, end);
}

// Tab, line feed, carriage return and space are the only blanks.
bool IsBlankChar(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == ' ';
}
