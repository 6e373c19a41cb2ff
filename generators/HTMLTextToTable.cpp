/*
 * Turns plain text into an HTML table. The dialog picks the column separators, the no-break mark
 * and the vertical alignment, and TTextTableOptions::From reads them with fallbacks. TextLines
 * splits the text into lines. When the top row is a pattern, ConvertByPattern rebuilds each later
 * line so that every cell starts with its column's mark. MarkedText then makes every row open with
 * a separator. TableFromMarkedText walks that marked text once with TTableGenerator: each
 * separator becomes a cell and each line break a row.
 */
#include "generators/HTMLTextToTable.h"

#include "editor/CorvaletForm.h"
#include "editor/HelpPointer.h"
#include "generators/TableHTML.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"

TTextToTableForm* TextToTableForm = nullptr;

namespace {

// Pattern marks past this many are ignored, and a line's further cells then take the left-align
// separator.
constexpr int MaxPatternColumns = 50;

// The label sits 4 pixels below the edit's top, at left 8, and the edit at left 216; the form
// places one row per call and steps top by 26.
TEdit* AddSeparatorEdit(TTextToTableForm* form, const String& name, const String& caption,
                        const String& value, int top) {
    auto* label = NewControl<TLabel>(form, form, "", 8, top + 4, 200, 13);
    label->SetCaption(caption);
    auto* edit = NewControl<TEdit>(form, form, name, 216, top, 30, 21);
    edit->SetText(value);
    return edit;
}

TCheckBox* AddCheck(TTextToTableForm* form, const String& name, const String& caption, int top,
                    bool checked) {
    auto* check = NewControl<TCheckBox>(form, form, name, 8, top, 240, 17);
    check->SetCaption(caption);
    check->SetChecked(checked);
    return check;
}

// An empty edit gives the fallback, so each option always holds one character; only the first
// typed character counts, so ## acts as #.
char FirstCharOr(const TEdit* edit, char fallback) {
    return edit->Text().empty() ? fallback : edit->Text()[0];
}

bool IsBlank(char c) {
    return IsBlankChar(c);
}

// Characters of 32 and less, blanks and control characters, at both ends.
String TrimControls(const String& line) {
    size_t start = 0;
    size_t end = line.size();
    // The cast keeps bytes above 127 from reading as negative, so they are not stripped.
    while (start < end && static_cast<unsigned char>(line[start]) <= 32)
        ++start;
    while (end > start && static_cast<unsigned char>(line[end - 1]) <= 32)
        --end;
    return line.substr(start, end - start);
}

// Drops the blanks and tabs written before a separator or line break, so a cell's text ends at its
// last visible character.
void CutTrailingBlanks(String& text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.pop_back();
}

// One column of the pattern: its mark character, and whether a no-break mark came right after it.
struct TPatternMark {
    char Mark;
    bool NoBreak;
};

// Each non-blank character starts a column, a no-break mark right after it is folded into that
// column, and blanks between only separate marks. For the pattern "# ]~ [" the marks are #, then ]
// with no-break, then [.
std::vector<TPatternMark> ReadPattern(const String& pattern, const TTextTableOptions& options) {
    std::vector<TPatternMark> marks;
    size_t pos = 0;
    while (pos < pattern.size() && static_cast<int>(marks.size()) < MaxPatternColumns) {
        TPatternMark mark{pattern[pos], false};
        if (pos + 1 < pattern.size() && pattern[pos + 1] == options.NoBreak) {
            mark.NoBreak = true;
            ++pos;
        }
        marks.push_back(mark);
        ++pos;
        while (pos < pattern.size() && IsBlank(pattern[pos]))
            ++pos;
    }
    return marks;
}

// One line rebuilt with a separator before each cell; cells end at a tab or two blanks.
String RebuildLine(const String& line, const std::vector<TPatternMark>& marks,
                   const TTextTableOptions& options) {
    String out;
    size_t pos = 0;
    size_t column = 0;
    while (pos < line.size()) {
        // The tab before each mark does not survive: TrimControls in MarkedText removes the first
        // one, and CutTrailingBlanks removes the rest when the generator meets the next separator.
        out += '\t';
        // A cell that already starts with a separator keeps its own, with its own no-break mark,
        // instead of the pattern's; it still uses up a column.
        if (options.IsSeparator(line[pos])) {
            out += line[pos++];
            if (pos < line.size() && line[pos] == options.NoBreak)
                out += line[pos++];
        } else if (column < marks.size()) {
            out += marks[column].Mark;
            if (marks[column].NoBreak)
                out += options.NoBreak;
        } else
            out += options.Left; // a cell beyond the pattern's columns
        ++column;
        // A single blank stays inside the cell; a tab or two blanks end it. With marks #, ]~ and
        // [, the line "Apple  12  red" becomes a tab, #Apple, a tab, ]~12, a tab, [red, then CR
        // LF.
        while (pos < line.size() && line[pos] != '\t' &&
               !(IsBlank(line[pos]) && pos + 1 < line.size() && IsBlank(line[pos + 1])))
            out += line[pos++];
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
    }
    // Every rebuilt line, the last one included, ends with CR LF; MarkedText drops the empty line
    // this leaves at the end.
    return out + "\r\n";
}

// Writes the table in one pass over the marked text, appending to FOut as it goes. FPos is never
// reset, so each generator is used for one Generate call.
class TTableGenerator {
public:
    TTableGenerator(const String& marked, const TTextTableOptions& options, const String& indent)
        : FText(TrimTrailingBlanks(marked)), FOptions(options), FIndent(indent) {
        // Each row after the header opens with this prefix, and MIDDLE writes no VALIGN. The tag's
        // closing > comes from StartRow, after any ALIGN and NOWRAP.
        FRowStart = FIndent + "<TR" +
                    (FOptions.VertAlign != "MIDDLE" ? " VALIGN=" + FOptions.VertAlign : "") +
                    "><TD";
    }

    String Generate() {
        FOut.reserve(FText.size() * 2 + 64);
        FOut = "<TABLE>";
        FHeading = FOptions.Header;
        // A header row opens with TH and no VALIGN. FHeading is cleared at the first line break,
        // so only the first row uses TH.
        FOut += FHeading ? FIndent + "<TR><TH" : FRowStart;
        // Only the first row skips leading blanks and tabs before its separator.
        StartRow(true);
        while (FPos < FText.size()) {
            char c = FText[FPos];
            if (FOptions.IsSeparator(c))
                NextCell(c);
            else if (c == '\n') {
                CutTrailingBlanks(FOut);
                FOut += FHeading ? "</TH>" : "</TD>";
                FOut += "</TR>\r\n";
                FOut += FRowStart;
                FHeading = false;
                ++FPos;
                StartRow(false);
            } else {
                // The CR of a CR LF pair is dropped; the LF alone ends the row.
                if (c != '\r')
                    FOut += c;
                ++FPos;
            }
        }
        // The last row has no line break after it, so it is closed here. Without a header and with
        // MIDDLE, the marked line "#Apple, tab, ]~12, tab, [red" gives the indent, then
        // <TR><TD>Apple</TD><TD ALIGN=RIGHT NOWRAP>12</TD><TD ALIGN=CENTER>red</TD></TR>.
        FOut += FHeading ? "</TH>" : "</TD>";
        return FOut + "</TR>\r\n</TABLE>\r\n";
    }

private:
    String FText;
    // Held by reference, so the options must outlive the generator, as they do inside
    // TableFromMarkedText.
    const TTextTableOptions& FOptions;
    String FIndent;
    String FRowStart;
    String FOut;
    size_t FPos = 0;
    bool FHeading = false;

    // False past the end, so the peeks below need no bounds checks of their own.
    bool At(char c) const { return FPos < FText.size() && FText[FPos] == c; }
    void SkipBlanksAndTabs() {
        while (At(' ') || At('\t'))
            ++FPos;
    }
    // A no-break cell becomes the designer's no-wrap mark.
    void TakeNoBreak() {
        if (At(FOptions.NoBreak)) {
            FOut += " NOWRAP";
            ++FPos;
        }
    }
    // A left separator only opens the cell and writes nothing. A right or centre mark after it is
    // still taken, so #] gives a right-aligned first cell.
    void StartRow(bool first) {
        if (first)
            SkipBlanksAndTabs();
        if (At(FOptions.Left))
            ++FPos;
        if (At(FOptions.Right)) {
            FOut += " ALIGN=RIGHT";
            ++FPos;
        } else if (At(FOptions.Centre)) {
            FOut += " ALIGN=CENTER";
            ++FPos;
        }
        TakeNoBreak();
        FOut += ">";
    }
    // Called with FPos on the separator. Unlike StartRow, no second alignment mark is taken here,
    // so #] in mid-line makes an empty cell followed by a right-aligned one.
    void NextCell(char separator) {
        CutTrailingBlanks(FOut);
        FOut += FHeading ? "</TH><TH" : "</TD><TD";
        if (separator == FOptions.Right)
            FOut += " ALIGN=RIGHT";
        else if (separator == FOptions.Centre)
            FOut += " ALIGN=CENTER";
        ++FPos;
        TakeNoBreak();
        FOut += ">";
        SkipBlanksAndTabs();
    }
};

} // namespace

TTextToTableForm::TTextToTableForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::TableFromTextButtonClick));
    BuildForm([this] {
        SetName("TextToTableForm");
        SetCaption("Quiltmarker - Text to Table");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(270);
        SetClientHeight(260);
        // These defaults match the fallbacks in TTextTableOptions::From.
        ColSepEdit = AddSeparatorEdit(this, "ColSepEdit", "&Left-align column separator", "#", 8);
        RAColSepEdit =
            AddSeparatorEdit(this, "RAColSepEdit", "&Right-align column separator", "]", 34);
        CAColSepEdit =
            AddSeparatorEdit(this, "CAColSepEdit", "&Centre-align column separator", "[", 60);
        NoBreakSymbolEdit =
            AddSeparatorEdit(this, "NoBreakSymbolEdit", "&Non-breaking symbol", "~", 86);
        auto* label = NewControl<TLabel>(this, this, "", 8, 116, 120, 13);
        label->SetCaption("&Vertical alignment");
        // MIDDLE is preselected, the value for which the generator writes no VALIGN.
        VertAlignCombo = NewControl<TComboBox>(this, this, "VertAlignCombo", 150, 112, 96, 21);
        for (const char* item : {"TOP", "MIDDLE", "BOTTOM", "BASELINE"})
            VertAlignCombo->Items().Add(item);
        VertAlignCombo->SetText("MIDDLE");
        TopIsTemplateCheck =
            AddCheck(this, "TopIsTemplateCheck", "Use top row as &pattern", 142, false);
        TopIsTemplateCheck->OnClick = Handler(this, &TTextToTableForm::TopIsTemplateCheckClick);
        HeaderCheck = AddCheck(this, "HeaderCheck", "Top row of table is &header", 164, false);
        CompactFormatCheck = AddCheck(this, "CompactFormatCheck", "C&ompact format", 186, true);
        OKButton = NewControl<TButton>(this, this, "OKButton", 90, 224, 75, 25);
        OKButton->SetCaption("OK");
        OKButton->SetDefault(true);
        OKButton->OnClick = Handler(this, &TTextToTableForm::OKButtonClick);
        CancelButton = NewControl<TButton>(this, this, "CancelButton", 172, 224, 75, 25);
        CancelButton->SetCaption("Cancel");
        CancelButton->SetCancel(true);
        CancelButton->OnClick = Handler(this, &TTextToTableForm::CancelButtonClick);
    });
}

void TTextToTableForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void TTextToTableForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}

// With the top row used as the pattern, that row is not in the table, so the header comes from the
// second line of the text.
void TTextToTableForm::TopIsTemplateCheckClick(TObject* /*Sender*/) {
    HeaderCheck->SetCaption(TopIsTemplateCheck->Checked() ? "2nd row is &header"
                                                          : "Top row of table is &header");
}

TTextTableOptions TTextTableOptions::From(const TTextToTableForm& form) {
    TTextTableOptions options;
    options.Left = FirstCharOr(form.ColSepEdit, '#');
    options.Right = FirstCharOr(form.RAColSepEdit, ']');
    options.Centre = FirstCharOr(form.CAColSepEdit, '[');
    options.NoBreak = FirstCharOr(form.NoBreakSymbolEdit, '~');
    options.VertAlign = form.VertAlignCombo->Text();
    options.Header = form.HeaderCheck->Checked();
    return options;
}

// Splits on CR, LF or a CR LF pair and keeps empty lines. The result always has at least one
// element: an empty text gives one empty line, and a text ending in CR LF gives a final empty
// line.
std::vector<String> TextLines(const String& text) {
    std::vector<String> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    lines.push_back(text.substr(start));
    return lines;
}

// Empty lines at both ends are dropped and inner empty lines become one blank, so each kept line
// makes a row; the lines are joined with CR LF. Lines of blanks count as non-empty here.
String TableSourceText(const String& selected) {
    std::vector<String> lines = TextLines(selected);
    size_t first = 0;
    size_t last = lines.size();
    while (first < last && lines[first].empty())
        ++first;
    while (last > first && lines[last - 1].empty())
        --last;
    String text;
    for (size_t i = first; i < last; ++i) {
        if (i > first)
            text += "\r\n";
        text += lines[i].empty() ? String(" ") : lines[i];
    }
    return text;
}

String PatternLineOf(const String& text) {
    for (const String& line : TextLines(text)) {
        String trimmed = TrimControls(line);
        if (!trimmed.empty())
            return trimmed;
    }
    return "";
}

namespace {

// The index of the pattern line: the first line that holds more than blanks.
size_t PatternLineIndex(const std::vector<String>& lines) {
    size_t first = 0;
    // Equals lines.size() when every line is blank.
    while (first < lines.size() && TrimControls(lines[first]).empty())
        ++first;
    return first;
}

} // namespace

bool HasLinesUnderPattern(const String& text) {
    std::vector<String> lines = TextLines(text);
    // The index never exceeds the size, so the unsigned subtraction cannot wrap. The result is
    // true when the pattern line has at least one more line under it, even a blank one.
    return lines.size() - PatternLineIndex(lines) >= 2;
}

bool ConvertByPattern(String& text, const TTextTableOptions& options) {
    std::vector<String> lines = TextLines(text);
    size_t first = PatternLineIndex(lines);
    // With no line under the pattern, the text is left unchanged.
    if (lines.size() - first < 2)
        return false;
    std::vector<TPatternMark> marks = ReadPattern(TrimControls(lines[first]), options);
    String rebuilt;
    for (size_t i = first + 1; i < lines.size(); ++i)
        rebuilt += RebuildLine(TrimControls(lines[i]), marks, options);
    text = rebuilt;
    return true;
}

String MarkedText(const String& text, const TTextTableOptions& options) {
    String marked;
    std::vector<String> lines = TextLines(text);
    // A text that ends with a line break has no further row after it.
    if (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i) {
        String line = TrimControls(lines[i]);
        // An empty line becomes one blank so that line[0] exists and the row still gets a cell.
        if (line.empty())
            line = " ";
        // A row that already starts with any of the three separators keeps it; any other row gets
        // the left-align separator put in front.
        if (!options.IsSeparator(line[0]))
            line.insert(line.begin(), options.Left);
        if (i > 0)
            marked += "\r\n";
        marked += line;
    }
    return marked;
}

String TableFromMarkedText(const String& marked, const TTextTableOptions& options,
                           const String& indent) {
    return TTableGenerator(marked, options, indent).Generate();
}
