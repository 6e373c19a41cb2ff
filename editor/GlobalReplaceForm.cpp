/*
 * Builds the Global Replace result window in code: a two-column grid of file name and Found text,
 * over a bottom panel holding OK or Yes/No and two glyph buttons. A double click on a header sorts
 * the data rows through the TSortAStringGrid component, alternating direction for every window in
 * the run. A sort on Found can then order each run of equal results by name. Copy puts the grid on
 * the clipboard through a hidden memo. Select marks in FileList the files whose Found cell holds
 * neither "None" nor one of the four left-as-it-was texts.
 */
#include "editor/GlobalReplaceForm.h"

#include "editor/CorvaletForm.h"
#include "editor/HelpPointer.h"
#include "platform/Clipbrd.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/FileListBox.h"
#include "platform/Grids.h"
#include "platform/StdCtrls.h"
#include "widgets/QmToolbars.h"
#include "widgets/SASG.h"

#include <algorithm>

TGlobalReplaceForm* GlobalReplaceForm = nullptr;

namespace {

// The header sort's direction for the whole run of the program: the first sort is descending.
bool HeaderSortDescending = true;

// A cell's text is drawn two pixels in from its edges; two more keep it clear of the line.
constexpr int CellTextRoom = 6;
// Room at the bottom panel's edges, and between the two glyph buttons.
constexpr int PanelMargin = 8;
constexpr int GlyphButtonGap = 3;
constexpr int GlyphButtonSize = 25;

// A glyph button of the bottom panel, with the program's picture of its name; without the
// picture it shows its caption.
TQmToolbarButton* AddGlyphButton(TGlobalReplaceForm* form, TWinControl* parent, const String& name,
                                 const String& caption, const String& hint,
                                 void (TGlobalReplaceForm::*handler)(TObject*)) {
    // Every button starts at top 30 and left 0. PlaceBottomButtons gives it its left, and
    // AskReload may move its top.
    auto* button =
        NewControl<TQmToolbarButton>(form, parent, name, 0, 30, GlyphButtonSize, GlyphButtonSize);
    button->SetHint(hint);
    button->SetShowHint(true);
    // The glyph is looked up through the button, whose name NewControl has already set.
    THTMLEMainForm::LoadButtonGlyph(button);
    if (button->Glyph().Empty())
        button->SetCaption(caption);
    button->OnClick = Handler(form, handler);
    return button;
}

// Any Found cell containing "None" anywhere counts, not only a cell that is exactly "None".
bool HoldsNone(const String& found) {
    return found.find("None") != String::npos;
}

// Each CR and each LF becomes eight dots, so a cell of "a\r\nb" becomes "a" plus sixteen dots plus
// "b", and a copied row stays on one line.
String WithDottedLineBreaks(const String& cell) {
    String text;
    for (char c : cell)
        text += (c == '\r' || c == '\n') ? String("........") : String(1, c);
    return text;
}

} // namespace

TGlobalReplaceForm::TGlobalReplaceForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::GlobalReplaceClick));
    BuildForm([this] {
        SetName("GlobalReplaceForm");
        SetCaption("Quiltmarker - Global Replace");
        SetBorderIcons({});
        SetClientWidth(300);
        SetClientHeight(320);
        BuildControls();
        OnResize = Handler(this, &TGlobalReplaceForm::FormResize);
    });
}

void TGlobalReplaceForm::BuildControls() {
    BuildBottomPanel();
    StringGrid1 = NewControl<TStringGrid>(this, this, "StringGrid1");
    StringGrid1->SetAlign(alClient);
    StringGrid1->SetColCount(2);
    StringGrid1->SetRowCount(2);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetLeftCol(0);
    // Row 0 is the fixed header. Data starts at row 1, which matches the sorter's StartIndex of 1,
    // so the header is never sorted.
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetOptions(StringGrid1->Options() | goColSizing);
    StringGrid1->OnMouseDown = Handler(this, &TGlobalReplaceForm::StringGrid1MouseDown);
    StringGrid1->OnDblClick = Handler(this, &TGlobalReplaceForm::StringGrid1DblClick);
    SortGrid1 = NewComponent<TSortAStringGrid>(this, "SortGrid1");
    SortGrid1->SetGridToSort(StringGrid1);
    SortGrid1->StartIndex = 1;
    SortGrid1->SortIndex = 1;
    SortGrid1->SortDirection = SortDirType::Descending;
    SortGrid1->ShowMessageOnError = true;
    // The hidden memo only gathers the clipboard text in CopyButtonClick.
    TempMemo = NewControl<TMemo>(this, this, "TempMemo");
    TempMemo->SetWordWrap(false);
    TempMemo->SetVisible(false);
}

void TGlobalReplaceForm::BuildBottomPanel() {
    Panel1 = NewControl<TPanel>(this, this, "Panel1");
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(64);
    Panel1->SetCaption("");
    Label1 = NewControl<TLabel>(this, Panel1, "Label1", 8, 6, 200, 13);
    Label1->SetCaption("Reload open documents?");
    Label1->Font().SetStyle({fsBold});
    Label1->SetVisible(false);
    PagesLabel = NewControl<TLabel>(this, Panel1, "PagesLabel", 8, 24, 284, 13);
    PagesLabel->SetAutoSize(false);
    PagesLabel->SetShowHint(true);
    PagesLabel->SetVisible(false);
    OKButton = NewControl<TButton>(this, Panel1, "OKButton", 110, 30, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->OnClick = Handler(this, &TGlobalReplaceForm::OKButtonClick);
    YesButton = NewControl<TButton>(this, Panel1, "YesButton", 70, 30, 75, 25);
    YesButton->SetCaption("&Yes");
    YesButton->SetModalResult(mrYes);
    YesButton->OnClick = Handler(this, &TGlobalReplaceForm::YesButtonClick);
    NoButton = NewControl<TButton>(this, Panel1, "NoButton", 150, 30, 75, 25);
    NoButton->SetCaption("&No");
    NoButton->SetModalResult(mrNo);
    NoButton->OnClick = Handler(this, &TGlobalReplaceForm::NoButtonClick);
    CopyButton = AddGlyphButton(this, Panel1, "CopyButton", "C", "Copy to Clipboard",
                                &TGlobalReplaceForm::CopyButtonClick);
    SelectButton = AddGlyphButton(this, Panel1, "SelectButton", "S", "Select in file list",
                                  &TGlobalReplaceForm::SelectButtonClick);
    PlaceBottomButtons();
}

void TGlobalReplaceForm::PlaceBottomButtons() {
    // The panel lies along the whole bottom of the window, which may not have placed it yet.
    const int width = ClientWidth();
    // Worked example for a client width of 300: middle is 150, and OK (75 wide) lands at 112. Yes
    // lands at 150-75-5=70 and No at 155. Select lands at 300-8-25=267 and Copy at 267-3-25=239.
    const int middle = width / 2;
    OKButton->SetLeft(middle - OKButton->Width() / 2);
    YesButton->SetLeft(middle - YesButton->Width() - 5);
    NoButton->SetLeft(middle + 5);
    SelectButton->SetLeft(width - PanelMargin - SelectButton->Width());
    CopyButton->SetLeft(SelectButton->Left() - GlyphButtonGap - CopyButton->Width());
    PagesLabel->SetWidth(width - 2 * PanelMargin);
}

void TGlobalReplaceForm::FormResize(TObject* /*Sender*/) {
    PlaceBottomButtons();
}

void TGlobalReplaceForm::FitColumnsToText() {
    // The canvas takes the grid's font so that TextWidth measures in the font the cells are drawn
    // in.
    TCanvas& canvas = StringGrid1->Canvas();
    canvas.Font().Assign(StringGrid1->Font());
    int columns = 0;
    for (int column = 0; column < StringGrid1->ColCount(); ++column) {
        // Each column starts from its current width, so columns only ever grow.
        int width = StringGrid1->ColWidths(column);
        for (int row = 0; row < StringGrid1->RowCount(); ++row)
            width =
                std::max(width, canvas.TextWidth(StringGrid1->Cells(column, row)) + CellTextRoom);
        StringGrid1->SetColWidths(column, width);
        columns += width + StringGrid1->GridLineWidth();
    }
    // The grid's vertical scroll bar takes its room beside the columns.
    const int bars = StringGrid1->Width() - StringGrid1->ClientWidth();
    // The max keeps the window from narrowing. For example, columns of 120 and 180 with one-pixel
    // grid lines give 302; adding a 17-pixel bar gives 319, so a 300-wide window grows to 319.
    SetClientWidth(std::max(ClientWidth(), columns + bars));
    FitInWorkArea();
}

// The question needs a line more for the names, so the buttons go down.
void TGlobalReplaceForm::AskReload(const std::vector<String>& pageNames) {
    // An empty list gives OK alone, with the question, names and Yes/No hidden.
    const bool ask = !pageNames.empty();
    String names;
    for (const String& name : pageNames)
        names += (names.empty() ? "" : ", ") + name;
    PagesLabel->SetCaption(names);
    PagesLabel->SetHint(names);
    OKButton->SetVisible(!ask);
    OKButton->SetDefault(!ask);
    Label1->SetVisible(ask);
    PagesLabel->SetVisible(ask);
    YesButton->SetVisible(ask);
    NoButton->SetVisible(ask);
    NoButton->SetDefault(ask);
    // Tab order 0 gives No the first focus among the panel's controls.
    if (ask)
        NoButton->SetTabOrder(0);
    // The question's layout is 16 pixels taller: a panel of 80 with buttons at top 46, against 64
    // and 30.
    Panel1->SetHeight(ask ? 80 : 64);
    for (TControl* button :
         std::initializer_list<TControl*>{OKButton, YesButton, NoButton, CopyButton, SelectButton})
        button->SetTop(ask ? 46 : 30);
}

// Every sorter property is set on each call because SortRows and SortGroupsByName share the one
// component with different ranges and columns.
void TGlobalReplaceForm::SortRange(int first, int last, int column, bool descending) {
    SortGrid1->StartIndex = first;
    SortGrid1->EndIndex = last;
    SortGrid1->SortIndex = column;
    SortGrid1->SortType = ToSortType::Character;
    SortGrid1->CaseSensitiv = false;
    SortGrid1->SortDirection = descending ? SortDirType::Descending : SortDirType::Ascending;
    SortGrid1->Execute();
}

void TGlobalReplaceForm::SortRows(int column, bool descending) {
    // A sort needs at least two data rows, that is, RowCount of 3 or more.
    int last = StringGrid1->RowCount() - 1;
    if (last >= 2)
        SortRange(1, last, column, descending);
}

void TGlobalReplaceForm::SortGroupsByName(bool noneOrOthers) {
    // With noneOrOthers there are only two groups: cells containing "None" and all others.
    // Otherwise the group is the exact Found text.
    auto groupOf = [this, noneOrOthers](int row) {
        String found = StringGrid1->Cells(1, row);
        return noneOrOthers ? String(HoldsNone(found) ? "None" : "") : found;
    };
    int rows = StringGrid1->RowCount();
    for (int first = 1; first < rows;) {
        int last = first;
        // Only adjacent rows form a group, so this relies on the rows being sorted by Found first.
        // For example, Found values "None", "None", "2", "2" give runs 1-2 and 3-4, and each is
        // sorted by name ascending.
        while (last + 1 < rows && groupOf(last + 1) == groupOf(first))
            ++last;
        if (last > first)
            SortRange(first, last, 0, false);
        first = last + 1;
    }
}

void TGlobalReplaceForm::YesButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrYes);
}

void TGlobalReplaceForm::NoButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrNo);
}

void TGlobalReplaceForm::OKButtonClick(TObject* /*Sender*/) {
    // OK reports mrNo, the same as No, so the caller sees that nothing is to be reloaded.
    SetModalResult(mrNo);
}

void TGlobalReplaceForm::StringGrid1MouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                              TShiftState /*Shift*/, int X, int Y) {
    // The point is kept because OnDblClick carries no coordinates.
    LastMousePoint = TPoint{X, Y};
}

// A grid of a single data row has nothing to sort, so it is left without the sorter's complaint.
void TGlobalReplaceForm::StringGrid1DblClick(TObject* /*Sender*/) {
    int column = -1;
    int row = -1;
    StringGrid1->MouseToCell(LastMousePoint.x, LastMousePoint.y, column, row);
    // Only a double click on the header row, or outside any row (-1), in column 0 or 1 goes on to
    // sort.
    if ((row != 0 && row != -1) || (column != 0 && column != 1))
        return;
    // Ctrl groups the rows into None against the rest; Alt skips the group sort altogether.
    bool ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
    bool alt = GetAsyncKeyState(VK_MENU) < 0;
    if (StringGrid1->RowCount() < 3)
        return;
    SortRows(column, HeaderSortDescending);
    // The flag is file-scope, so the direction alternates across every sort in the run, whatever
    // window made it.
    HeaderSortDescending = !HeaderSortDescending;
    if (column == 1 && !alt)
        SortGroupsByName(ctrl);
}

void TGlobalReplaceForm::CopyButtonClick(TObject* /*Sender*/) {
    TempMemo->Lines().Clear();
    for (int row = 0; row < StringGrid1->RowCount(); ++row) {
        String line;
        for (int column = 0; column < StringGrid1->ColCount(); ++column)
            line += WithDottedLineBreaks(StringGrid1->Cells(column, row) + "\r\n");
        TempMemo->Lines().Add(line);
    }
    SetClipboardData(CF_TEXT, TempMemo->Lines().Text());
    ShowMessage("Details have been copied to the clipboard.");
}

void TGlobalReplaceForm::SelectButtonClick(TObject* /*Sender*/) {
    if (!FileList)
        return;
    // Every item is cleared first, so only the files matched below end up selected.
    for (int i = 0; i < FileList->Items().Count(); ++i)
        FileList->SetSelected(i, false);
    for (int row = 1; row < StringGrid1->RowCount(); ++row) {
        const String found = StringGrid1->Cells(1, row);
        // Rows that found nothing, or whose file was left as it was, are skipped.
        if (HoldsNone(found) || found == NotReadText || found == NotWrittenText ||
            found == ChangedText || found == UnsavedText)
            continue;
        // The name cell must equal an item's text exactly; names not in the list are passed over.
        int index = FileList->Items().IndexOf(StringGrid1->Cells(0, row));
        if (index >= 0)
            FileList->SetSelected(index, true);
    }
}
