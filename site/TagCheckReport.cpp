/*
 * Stores a tag check's messages compactly and turns each one into its line of text only when
 * asked. Add keeps only a line, a column, a message code and an index into a table that holds each
 * tag name once. Entries go into fixed-size blocks, each allocated as the count reaches a block
 * boundary, so earlier entries never move. Line joins the place, the message's texts from TextOf
 * and the tag name into one string. A not-closed message reads the entry after it for its opening
 * place, so Add must record that entry next.
 */
#include "site/TagCheckReport.h"

#include <algorithm>
#include <charconv>

namespace {

// A number's digits, where a report line is joined.
class TDigits {
public:
    // Twelve characters hold any 32-bit int in decimal with its sign (at most 11). The view points
    // into this object, so a TDigits must outlive the string built from it, as it does in Line.
    explicit TDigits(int number) : FEnd(std::to_chars(FText, FText + sizeof FText, number).ptr) {}
    operator std::string_view() const { return {FText, static_cast<size_t>(FEnd - FText)}; }

private:
    char FText[12];
    char* FEnd;
};

// The pieces of a line joined in one allocation.
String Joined(std::initializer_list<std::string_view> pieces) {
    // The sizes are summed first so that reserve makes the one allocation before the pieces are
    // appended.
    size_t size = 0;
    for (std::string_view piece : pieces)
        size += piece.size();
    String joined;
    joined.reserve(size);
    for (std::string_view piece : pieces)
        joined += piece;
    return joined;
}

// How a message reads: after its place (when it has one), the text before the tag's name and
// the text after it.
struct TMessageText {
    bool Placed;
    std::string_view Before;
    std::string_view After = {};
};

const TMessageText& TextOf(TReportMessage message) {
    static const TMessageText texts[] = {
        {false, ""},
        {false, "NO ERRORS FOUND"},
        {false, "COMMENTS:"},
        {false, "Line 1 Char 1 - No opening <HTML> tag."},
        {false, "Line 1 Char 1 - No opening <HEAD> tag."},
        {false, "Line 1 Char 1 - No opening <BODY> or <FRAMESET> tag."},
        {true, " - Only one <", "> tag allowed."},
        {true, " - Location of second <", "> tag."},
        {true, " - Unnecessary closing tag </", ">."},
        {true, " - Unrecognised closing tag </", ">."},
        {true, " - </TR> should precede </TABLE>."},
        {true, " - </TD> or </TH> should precede </TR>."},
        {true, " - <", "> closed but not opened."},
        {true, " - <", "> opened in line "},
        {false, "End of file - <", "> opened in line "},
        {true, " - Location of opening <", "> tag"},
        {true, " - <", "> tag cannot be placed in <HEAD> section."},
        {true, " - <", "> tag can only be placed in <HEAD> section."},
        {true, " - Unrecognised opening tag <", ">."},
        {true, " - <BODY> or <FRAMESET> tag should follow </HEAD> tag."},
        {true, " - Cannot have <BODY> and <FRAMESET> tags in same document."},
        {true, " - </HEAD> should precede <BODY> tag."},
        {true, " - <TR>, <THEAD>, <TBODY>, <COLGROUP> or <CAPTION> should follow <TABLE>."},
        {true, " - <TD> or <TH> should follow <TR>."},
        {true, " - tag not properly closed (missing '>' at end)"},
        {true, " - tag contains unterminated quote"},
        {true, " - <IMG> tag (", ") has no text alternative"},
        {true, " - <IMG> tag (", ") has no WIDTH  attribute"},
        {true, " - <IMG> tag (", ") has no HEIGHT  attribute"},
        {true, " - <IMG> tag (", ") has no WIDTH or HEIGHT  attribute"},
    };
    // One text for each message, in the order of the messages.
    static_assert(std::size(texts) == static_cast<size_t>(TReportMessage::NoWidthOrHeight) + 1);
    return texts[static_cast<size_t>(message)];
}

// The lines for these two messages are indented five blanks, under the line whose second place
// they give.
bool IsSecondPlace(TReportMessage message) {
    return message == TReportMessage::SecondLocation || message == TReportMessage::OpeningLocation;
}

// A message names a tag exactly when its texts have an After part around the name.
bool NamesTag(TReportMessage message) {
    return !TextOf(message).After.empty();
}

bool NamesOpenPlace(TReportMessage message) {
    return message == TReportMessage::NotClosed || message == TReportMessage::NotClosedAtEnd;
}

} // namespace

void TTagReport::Add(TReportMessage message, int line, int column, std::string_view name) {
    // A message that shows no name stores index 0 and adds nothing to the name table.
    uint32_t named = NamesTag(message) ? NameIndex(name) : 0;
    // The first entry, and every BlockSize-th entry after it, starts a new block.
    if (FCount % BlockSize == 0)
        FBlocks.push_back(std::make_unique_for_overwrite<TEntry[]>(BlockSize));
    FBlocks.back()[FCount % BlockSize] = {line, column, named, message};
    ++FCount;
}

uint32_t TTagReport::NameIndex(std::string_view name) {
    // A repeat of the previous name skips the hash lookup. A new name is stored once, and the map
    // is keyed by the stored copy rather than by the caller's text.
    if (!FNames.empty() && FNames[FLastName] == name)
        return FLastName;
    auto known = FNameIndex.find(name);
    if (known == FNameIndex.end()) {
        FNames.emplace_back(name);
        known = FNameIndex.emplace(FNames.back(), static_cast<uint32_t>(FNames.size() - 1)).first;
    }
    FLastName = known->second;
    return FLastName;
}

String TTagReport::Line(int index) const {
    const TEntry& entry = Entry(static_cast<size_t>(index));
    const TMessageText& text = TextOf(entry.Message);
    const TDigits line(entry.Line), column(entry.Column);
    std::string_view place[] = {"Line ", line, " char ", column};
    if (!text.Placed)
        std::fill(std::begin(place), std::end(place), std::string_view());
    const TEntry& opening =
        NamesOpenPlace(entry.Message) ? Entry(static_cast<size_t>(index) + 1) : entry;
    const TDigits openLine(opening.Line), openColumn(opening.Column);
    std::string_view opened[] = {openLine, " char ", openColumn, " not closed."};
    if (!NamesOpenPlace(entry.Message))
        std::fill(std::begin(opened), std::end(opened), std::string_view());
    std::string_view name = NamesTag(entry.Message) ? FNames[entry.Name] : std::string_view();
    std::string_view lead = IsSecondPlace(entry.Message) ? "     " : "";
    return Joined({lead, place[0], place[1], place[2], place[3], text.Before, name, text.After,
                   opened[0], opened[1], opened[2], opened[3]});
}

// Builds every line at once, for callers that need the whole report rather than one line at a
// time.
std::vector<String> TTagReport::Lines() const {
    std::vector<String> lines;
    lines.reserve(FCount);
    for (int index = 0; index < Count(); ++index)
        lines.push_back(Line(index));
    return lines;
}
