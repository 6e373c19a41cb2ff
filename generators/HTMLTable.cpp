/*
 * Builds a table-constructor dialog whose top panel holds the table-wide settings and whose string
 * grid holds the cells. Grid row 0 is kept for each column's WIDTH= text, and table row r sits in
 * grid row r+1. LoadDesign fills every control and cell from a TTableDesign, and Design reads them
 * back into a new one, so a design round-trips through the dialog. Each cell keeps its horizontal
 * alignment in the grid's align cells, its vertical alignment as "valign=" text in its hint cells,
 * and its no-wrap mark as a yellow cell colour. The FLoading flag is raised while controls are
 * being filled, which stops their handlers from writing back into the grid.
 */
#include "generators/HTMLTable.h"

#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "platform/ColorGrd.h"
#include "platform/ComCtrls.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "widgets/Aligrid.h"
#include "widgets/DialogLayout.h"
#include "widgets/QmToolbars.h"

#include <algorithm>

THTMLTableForm* HTMLTableForm = nullptr;

namespace {

// This is the lowest limit the column and row up-downs get. LoadDesign raises it for a larger
// table but sets it no lower than this.
constexpr int DefaultMaxLines = 100;

TUpDown* AddNumber(THTMLTableForm* form, TWinControl* parent, const String& name,
                   const String& caption, int left, int top, int min, int max, int position,
                   TEdit*& edit, int editWidth = 40) {
    // The label sits at the left, the edit 72 pixels in, and the up-down straight after the edit,
    // all on one 21-pixel line.
    AddLabel(form, parent, "", caption, left, top + 4, 70);
    edit = NewControl<TEdit>(form, parent, name + "Edit", left + 72, top, editWidth, 21);
    auto* upDown =
        NewControl<TUpDown>(form, parent, name + "UpDown", left + 72 + editWidth, top, 15, 21);
    upDown->SetMin(min);
    upDown->SetMax(max);
    upDown->SetAssociate(edit);
    upDown->SetPosition(position);
    // Each number box made here gets the digits-only key filter, so typed input stays a whole
    // number.
    edit->OnKeyPress = Handler(form, &THTMLTableForm::WidthEditKeyPress);
    return upDown;
}

TComboBox* AddCombo(TForm* form, TWinControl* parent, const String& name, const String& caption,
                    int left, int top, TComboBoxStyle style,
                    std::initializer_list<const char*> items) {
    // The label is 42 pixels wide and the combo starts 44 pixels in, 80 wide. The leading "" item
    // in each list lets the choice stay blank.
    AddLabel(form, parent, "", caption, left, top + 4, 42);
    auto* combo = NewControl<TComboBox>(form, parent, name, left + 44, top, 80, 21);
    combo->SetStyle(style);
    for (const char* item : items)
        combo->Items().Add(item);
    return combo;
}

TQmToolbarButton* AddToolButton(THTMLTableForm* form, TWinControl* parent, const String& name,
                                const String& caption, const String& hint, int left, int group,
                                void (THTMLTableForm::*handler)(TObject*)) {
    // Every toolbar button sits 4 pixels down the cell panel at the given left.
    auto* button = NewControl<TQmToolbarButton>(form, parent, name, left, 4, 23, 22);
    button->SetCaption(caption);
    button->SetHint(hint);
    button->SetShowHint(true);
    // The horizontal buttons share group 1 and the vertical ones group 2, which keeps the two
    // kinds in separate groups.
    button->SetGroupIndex(group);
    button->OnClick = Handler(form, handler);
    return button;
}

// A text's leading whole number, leading blanks skipped; 0 when it starts with anything else.
int LeadingWholeNumber(const String& text, size_t* end = nullptr) {
    // Example: for "  42%" i starts at 2, reads 42, and leaves end at 4, on the '%'.
    size_t i = text.find_first_not_of(' ');
    // An empty or all-blank text puts i at its end, giving 0.
    i = i == String::npos ? text.size() : i;
    int number = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        number = std::min(number * 10 + (text[i] - '0'), 99999999);
    if (end)
        *end = i;
    return number;
}

// The number typed into an up-down's edit, taken only within the up-down's range.
void TakeTypedPosition(TEdit* edit, TUpDown* upDown) {
    size_t end = 0;
    int number = LeadingWholeNumber(edit->Text(), &end);
    // A number outside the range is ignored, not clamped. For example, 150 typed for columns
    // (maximum 100) leaves the position as it was.
    if (end > 0 && number >= upDown->Min() && number <= upDown->Max())
        upDown->SetPosition(number);
}

} // namespace

THTMLTableForm::THTMLTableForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::MakeTableButtonClick));
    // The table controls are built first because BuildCellControls ends in LoadDesign, which sets
    // the top panel's up-downs, edits and boxes.
    BuildForm([this] {
        SetName("HTMLTableForm");
        SetCaption("Quiltmarker - Table Constructor");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(560);
        SetClientHeight(420);
        BuildTableControls();
        BuildCellControls();
        OnShow = Handler(this, &THTMLTableForm::FormShow);
    });
}

void THTMLTableForm::BuildTableControls() {
    TopPanel = NewControl<TPanel>(this, this, "TopPanel", 0, 0, 560, 140);
    // Columns open at 2 and rows at 1, matching the Blank(2, 1) design loaded at the end of
    // BuildCellControls.
    ColsUpDown = AddNumber(this, TopPanel, "Cols", "&Cols", 8, 8, 1, DefaultMaxLines, 2, ColsEdit);
    RowsUpDown = AddNumber(this, TopPanel, "Rows", "&Rows", 8, 34, 1, DefaultMaxLines, 1, RowsEdit);
    PaddingUpDown =
        AddNumber(this, TopPanel, "Padding", "Cell &Padding", 8, 60, 0, 100, 0, PaddingEdit);
    SpacingUpDown =
        AddNumber(this, TopPanel, "Spacing", "Cell &Spacing", 8, 86, 0, 100, 0, SpacingEdit);
    // The width edit keeps room for four digits beside the "%" it holds.
    WidthUpDown =
        AddNumber(this, TopPanel, "Width", "&Table width", 144, 8, 0, 1200, 0, WidthEdit, 52);
    BorderUpDown = AddNumber(this, TopPanel, "Border", "&Border", 144, 34, 0, 100, 0, BorderEdit);
    // Drawn as part of the edit's text area, at its right end.
    PCPanel = NewControl<TPanel>(this, WidthEdit, "PCPanel", WidthEdit->Width() - 16, 3, 12, 15);
    PCPanel->SetBevelOuter(bvNone);
    PCPanel->SetColor(clWindow);
    PCPanel->SetCaption("%");
    PCPanel->OnClick = Handler(this, &THTMLTableForm::PCPanelClick);
    PercentCheck = NewControl<TCheckBox>(this, TopPanel, "PercentCheck", 290, 10, 40, 17);
    PercentCheck->SetCaption("&%");
    PercentCheck->SetChecked(true);
    // Ticking the box and each change to the width text both refresh the "%" shown inside the
    // edit, so that mark follows PercentCheck.
    PercentCheck->OnClick = Handler(this, &THTMLTableForm::WidthEditChange);
    WidthEdit->OnChange = Handler(this, &THTMLTableForm::WidthEditChange);
    // Clicking an up-down resizes the grid directly. Typing goes through the edit handlers, which
    // pass the number to the up-down first.
    ColsUpDown->OnClick = Handler(this, &THTMLTableForm::ColsUpDownClick);
    RowsUpDown->OnClick = Handler(this, &THTMLTableForm::RowsUpDownClick);
    ColsEdit->OnChange = Handler(this, &THTMLTableForm::ColsEditChange);
    RowsEdit->OnChange = Handler(this, &THTMLTableForm::RowsEditChange);
    AddLabel(this, TopPanel, "", "Caption", 144, 64, 50);
    CaptionEdit = NewControl<TEdit>(this, TopPanel, "CaptionEdit", 216, 60, 120, 21);
    AddLabel(this, TopPanel, "", "Background", 350, 8, 70);
    NoBGCheck = NewControl<TCheckBox>(this, TopPanel, "NoBGCheck", 350, 26, 60, 17);
    NoBGCheck->SetCaption("&None");
    NoBGCheck->SetChecked(true);
    NoBGCheck->OnClick = Handler(this, &THTMLTableForm::NoBGCheckClick);
    ColourPanel = NewControl<TPanel>(this, TopPanel, "ColourPanel", 350, 46, 60, 21);
    ColourPanel->SetCaption("Clear");
    ColourPanel->SetColor(clWhite);
    DropButton1 = NewControl<TQmToolbarButton>(this, TopPanel, "DropButton1", 412, 46, 16, 21);
    DropButton1->SetCaption("v");
    DropButton1->OnClick = Handler(this, &THTMLTableForm::DropButton1Click);
    // The colour grid is parented to the form, not TopPanel, so when dropped it can reach from 68
    // to 168 pixels, past the panel's 140-pixel bottom.
    BackColourGrid = NewControl<TColorGrid>(this, this, "BackColourGrid", 350, 68, 100, 100);
    BackColourGrid->SetForegroundIndex(15);
    BackColourGrid->SetBackgroundEnabled(false);
    BackColourGrid->SetVisible(false);
    BackColourGrid->OnClick = Handler(this, &THTMLTableForm::BackColourGridClick);
    AddLabel(this, TopPanel, "", "Ali&gnment", 432, 2, 60);
    AlignCombo = AddCombo(this, TopPanel, "AlignCombo", "Table", 432, 16, csDropDownList,
                          {"", "LEFT", "CENTER", "RIGHT"});
    FrameCombo =
        AddCombo(this, TopPanel, "FrameCombo", "&Frame", 432, 42, csDropDown,
                 {"", "VOID", "ABOVE", "BELOW", "HSIDES", "LHS", "RHS", "VSIDES", "BOX", "BORDER"});
    RulesCombo = AddCombo(this, TopPanel, "RulesCombo", "&Rules", 432, 68, csDropDown,
                          {"", "NONE", "GROUPS", "ROWS", "COLS", "ALL"});
    HeadingCheck = NewControl<TCheckBox>(this, TopPanel, "HeadingCheck", 144, 90, 140, 17);
    HeadingCheck->SetCaption("Top row is &Heading");
}

void THTMLTableForm::BuildCellControls() {
    // The cell panel starts at 140, right under the 140-high top panel.
    auto* cellPanel = NewControl<TPanel>(this, this, "CellPanel", 0, 140, 560, 60);
    LeftButton = AddToolButton(this, cellPanel, "LeftButton", "L", "Left align cell text", 8, 1,
                               &THTMLTableForm::LeftButtonClick);
    CentreButton = AddToolButton(this, cellPanel, "CentreButton", "C", "Centre align cell text", 32,
                                 1, &THTMLTableForm::CentreButtonClick);
    RightButton = AddToolButton(this, cellPanel, "RightButton", "R", "Right align cell text", 56, 1,
                                &THTMLTableForm::RightButtonClick);
    ValignTopButton =
        AddToolButton(this, cellPanel, "ValignTopButton", "T", "Align cell text at top", 88, 2,
                      &THTMLTableForm::ValignTopButtonClick);
    ValignMidButton =
        AddToolButton(this, cellPanel, "ValignMidButton", "M", "Align cell text in middle ", 112, 2,
                      &THTMLTableForm::ValignMidButtonClick);
    ValignBotButton =
        AddToolButton(this, cellPanel, "ValignBotButton", "B", "Align cell text at bottom", 136, 2,
                      &THTMLTableForm::ValignBotButtonClick);
    ValignBaseButton =
        AddToolButton(this, cellPanel, "ValignBaseButton", "b", "Align cell text at baseline", 160,
                      2, &THTMLTableForm::ValignBaseButtonClick);
    // Left and middle open pressed, the same buttons ShowCellSettings falls back to for a cell
    // with no alignment or valign set.
    LeftButton->SetDown(true);
    ValignMidButton->SetDown(true);
    RowGroup = NewControl<TGroupBox>(this, cellPanel, "RowGroup", 192, 0, 220, 40);
    RowGroup->SetCaption(" Current Row ");
    CellAlignLeft = NewControl<TRadioButton>(this, RowGroup, "CellAlignLeft", 8, 16, 60, 17);
    CellAlignLeft->SetCaption("&Left");
    CellAlignLeft->OnClick = Handler(this, &THTMLTableForm::CellAlignLeftClick);
    CellAlignCentre = NewControl<TRadioButton>(this, RowGroup, "CellAlignCentre", 76, 16, 64, 17);
    CellAlignCentre->SetCaption("&Centre");
    CellAlignCentre->OnClick = Handler(this, &THTMLTableForm::CellAlignCentreClick);
    CellAlignRight = NewControl<TRadioButton>(this, RowGroup, "CellAlignRight", 148, 16, 60, 17);
    CellAlignRight->SetCaption("&Right");
    CellAlignRight->OnClick = Handler(this, &THTMLTableForm::CellAlignRightClick);
    NoWrapCheck = NewControl<TCheckBox>(this, cellPanel, "NoWrapCheck", 424, 14, 80, 17);
    NoWrapCheck->SetCaption("No &Wrap");
    // Yellow is the no-wrap mark. The same colour in a grid cell is what ShowCellSettings and
    // Design read as no-wrap.
    NoWrapCheck->SetColor(clYellow);
    NoWrapCheck->OnMouseMove = Handler(this, &THTMLTableForm::NoWrapCheckMouseMove);
    NoWrapCheck->OnClick = Handler(this, &THTMLTableForm::NoWrapCheckClick);
    WidthHintLabel = AddLabel(this, this, "", "Click top row for column width", 8, 204, 200);
    StringGrid = NewControl<TStringAlignGrid>(this, this, "StringGrid", 8, 220, 544, 160);
    StringGrid->SetAlignment(TMyAlign::alLeft);
    StringGrid->SetDefaultColWidth(128);
    StringGrid->SetDefaultRowHeight(16);
    StringGrid->SetGridLineWidth(2);
    StringGrid->SetSelectedCellColor(clNavy);
    TGridOptions options = StringGrid->Options();
    // Editing, moving and resizing of rows and columns are added on top of the grid's existing
    // options.
    options << goEditing << goRowMoving << goColMoving << goRowSizing << goColSizing;
    StringGrid->SetOptions(options);
    // No fixed columns. The one fixed row, the width row, is set again by SetColumnCount and
    // SetTableRowCount each time a count changes.
    StringGrid->SetFixedCols(0);
    StringGrid->OnSelectCell = Handler(this, &THTMLTableForm::StringGridSelectCell);
    StringGrid->OnMouseUp = Handler(this, &THTMLTableForm::StringGridMouseUp);
    // The edit is a child of the grid, so the CellRect bounds that EditColumnWidth gives it are in
    // grid coordinates.
    TempEdit = NewControl<TEdit>(this, StringGrid, "TempEdit", 0, 0, 70, 13);
    TempEdit->SetVisible(false);
    TempEdit->OnKeyDown = Handler(this, &THTMLTableForm::TempEditKeyDown);
    TempEdit->OnExit = Handler(this, &THTMLTableForm::TempEditExit);
    OKButton = NewControl<TButton>(this, this, "OKButton", 396, 388, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->OnClick = Handler(this, &THTMLTableForm::OKButtonClick);
    CancelButton = NewControl<TButton>(this, this, "CancelButton", 478, 388, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->OnClick = Handler(this, &THTMLTableForm::CancelButtonClick);
    // This runs last because LoadDesign touches nearly every control built above.
    LoadDesign(TTableDesign::Blank(2, 1));
}

void THTMLTableForm::FormShow(TObject* /*Sender*/) {
    KeepFormOnScreen(this);
    // Row 0 is set back to 16 pixels at each show, since grid rows can be resized by the user.
    StringGrid->SetRowHeights(0, 16);
}

void THTMLTableForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void THTMLTableForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
    Close();
}

void THTMLTableForm::DropButton1Click(TObject* /*Sender*/) {
    BackColourGrid->SetVisible(!BackColourGrid->Visible());
}

void THTMLTableForm::ShowBackColour(int index) {
    // A chosen colour clears the "Clear" caption so the panel shows only the colour.
    ColourPanel->SetColor(TColorGrid::PaletteColor(index));
    ColourPanel->SetCaption("");
}

void THTMLTableForm::BackColourGridClick(TObject* /*Sender*/) {
    BackColourGrid->SetVisible(false);
    ShowBackColour(BackColourGrid->ForegroundIndex());
    // Picking any colour means a background, so "None" is unticked.
    NoBGCheck->SetChecked(false);
}

void THTMLTableForm::NoBGCheckClick(TObject* /*Sender*/) {
    if (NoBGCheck->Checked()) {
        ColourPanel->SetCaption("Clear");
        ColourPanel->SetColor(clWhite);
    } else
        ColourPanel->SetCaption("");
}

void THTMLTableForm::SetColumnCount(int count) {
    StringGrid->SetColCount(count);
    // The width row is made fixed again after each column count change.
    StringGrid->SetFixedRows(1);
}

void THTMLTableForm::SetTableRowCount(int count) {
    // Row 0 holds the widths, so a table of n rows needs n+1 grid rows; for 3 rows the grid gets
    // 4.
    StringGrid->SetRowCount(count + 1);
    StringGrid->SetFixedRows(1);
}

void THTMLTableForm::ColsUpDownClick(TObject* /*Sender*/, TUDBtnType /*Button*/) {
    int count = ColsUpDown->Position();
    SetColumnCount(count);
    // Only the last column is marked valign=middle, in every grid row including the width row. A
    // click moves the count by one, so a step up marks the column just added.
    for (int r = 0; r < StringGrid->RowCount(); ++r)
        StringGrid->SetHintCell(count - 1, r, "valign=middle");
}

void THTMLTableForm::RowsUpDownClick(TObject* /*Sender*/, TUDBtnType /*Button*/) {
    int count = RowsUpDown->Position();
    SetTableRowCount(count);
    // Grid row count is the last table row, so a step up gives the newly added row middle
    // alignment in every column.
    for (int c = 0; c < StringGrid->ColCount(); ++c)
        StringGrid->SetHintCell(c, count, "valign=middle");
}

// An empty, zero or too large number leaves the count as it was, so the grid never loses its
// last column or row to a half-typed number.
void THTMLTableForm::ColsEditChange(TObject* /*Sender*/) {
    TakeTypedPosition(ColsEdit, ColsUpDown);
    // During LoadDesign the typed number still reaches the up-down, but the grid is sized by
    // LoadDesign itself.
    if (!FLoading)
        SetColumnCount(ColsUpDown->Position());
}

void THTMLTableForm::RowsEditChange(TObject* /*Sender*/) {
    TakeTypedPosition(RowsEdit, RowsUpDown);
    // The row count is likewise left to LoadDesign while it runs.
    if (!FLoading)
        SetTableRowCount(RowsUpDown->Position());
}

void THTMLTableForm::SetCurrentCellAlign(TMyAlign align) {
    StringGrid->SetAlignCell(StringGrid->Col(), StringGrid->Row(), align);
    // The grid is repainted so the new alignment shows at once.
    StringGrid->Invalidate();
}

void THTMLTableForm::LeftButtonClick(TObject* /*Sender*/) {
    SetCurrentCellAlign(TMyAlign::alLeft);
}

void THTMLTableForm::CentreButtonClick(TObject* /*Sender*/) {
    SetCurrentCellAlign(TMyAlign::alCenter);
}

void THTMLTableForm::RightButtonClick(TObject* /*Sender*/) {
    SetCurrentCellAlign(TMyAlign::alRight);
}

void THTMLTableForm::SetCurrentCellHint(const String& hint) {
    // The hint cell is where each cell's vertical alignment is kept, as valign text.
    StringGrid->SetHintCell(StringGrid->Col(), StringGrid->Row(), hint);
}

void THTMLTableForm::ValignTopButtonClick(TObject* /*Sender*/) {
    SetCurrentCellHint("valign=top");
}

void THTMLTableForm::ValignMidButtonClick(TObject* /*Sender*/) {
    SetCurrentCellHint("valign=middle");
}

void THTMLTableForm::ValignBotButtonClick(TObject* /*Sender*/) {
    SetCurrentCellHint("valign=bottom");
}

void THTMLTableForm::ValignBaseButtonClick(TObject* /*Sender*/) {
    SetCurrentCellHint("valign=baseline");
}

void THTMLTableForm::SetCurrentRowAlign(TMyAlign align) {
    // ShowCellSettings checks these radio buttons under FLoading, so showing a row's alignment
    // does not write it back into the grid.
    if (!FLoading)
        StringGrid->SetAlignRow(StringGrid->Row(), align);
}

void THTMLTableForm::CellAlignLeftClick(TObject* /*Sender*/) {
    SetCurrentRowAlign(TMyAlign::alLeft);
}

void THTMLTableForm::CellAlignCentreClick(TObject* /*Sender*/) {
    SetCurrentRowAlign(TMyAlign::alCenter);
}

void THTMLTableForm::CellAlignRightClick(TObject* /*Sender*/) {
    SetCurrentRowAlign(TMyAlign::alRight);
}

void THTMLTableForm::NoWrapCheckMouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int /*X*/,
                                          int /*Y*/) {
    // Paints the current cell yellow when the box is ticked, or back to window colour when it is
    // not, as the pointer moves over the box.
    StringGrid->SetColorCell(StringGrid->Col(), StringGrid->Row(),
                             NoWrapCheck->Checked() ? clYellow : clWindow);
}

// The box ticked from the keyboard marks the cell as well, not only a pointer passing over it.
void THTMLTableForm::NoWrapCheckClick(TObject* Sender) {
    if (!FLoading)
        NoWrapCheckMouseMove(Sender, {}, 0, 0);
}

void THTMLTableForm::ShowCellSettings(int col, int row) {
    FLoading = true;
    // The flag stays up across all the control updates below so no handler writes back; it drops
    // at the end.
    NoWrapCheck->SetChecked(StringGrid->ColorCell(col, row) == clYellow);
    TMyAlign align = StringGrid->AlignCell(col, row);
    (align == TMyAlign::alRight    ? RightButton
     : align == TMyAlign::alCenter ? CentreButton
                                   : LeftButton)
        ->SetDown(true);
    String hint = StringGrid->HintCell(col, row);
    (hint == "valign=top"        ? ValignTopButton
     : hint == "valign=bottom"   ? ValignBotButton
     : hint == "valign=baseline" ? ValignBaseButton
                                 : ValignMidButton)
        ->SetDown(true);
    TMyAlign rowAlign = StringGrid->AlignRow(row);
    (rowAlign == TMyAlign::alRight    ? CellAlignRight
     : rowAlign == TMyAlign::alCenter ? CellAlignCentre
                                      : CellAlignLeft)
        ->SetChecked(true);
    FLoading = false;
}

void THTMLTableForm::StringGridSelectCell(TObject* /*Sender*/, int ACol, int ARow,
                                          bool& /*CanSelect*/) {
    ShowCellSettings(ACol, ARow);
}

void THTMLTableForm::StringGridMouseUp(TObject* /*Sender*/, TMouseButton /*Button*/,
                                       TShiftState /*Shift*/, int X, int Y) {
    int col = -1;
    int row = -1;
    StringGrid->MouseToCell(X, Y, col, row);
    // Only a click that lands on a cell of the width row opens the width editor.
    if (row == 0 && col >= 0)
        EditColumnWidth(col);
}

void THTMLTableForm::EditColumnWidth(int col) {
    TRect cell = StringGrid->CellRect(col, 0);
    TempEdit->SetText("");
    // The editor is inset 4 and 6 pixels into the cell and is at most 70 wide. A 128-wide cell
    // gives min(120, 70) = 70.
    TempEdit->SetBounds(cell.Left + 4, cell.Top + 6, std::min(cell.Right - cell.Left - 8, 70), 13);
    String text = StringGrid->Cells(col, 0);
    // An empty width cell opens as "WIDTH=", so only the number needs typing.
    TempEdit->SetText(text.empty() ? String("WIDTH=") : text);
    // FWidthColumn records which column TempEditExit writes back to; -1 means no editor is open.
    FWidthColumn = col;
    TempEdit->SetVisible(true);
    if (TempEdit->CanFocus())
        TempEdit->SetFocus();
    // The caret goes to the end of the text, after "WIDTH=" or after an existing width.
    TempEdit->SetSelStart(static_cast<int>(TempEdit->Text().size()));
}

void THTMLTableForm::TempEditKeyDown(TObject* Sender, WORD& Key, TShiftState /*Shift*/) {
    // Enter (key 13) commits the width the same way leaving the edit does.
    if (Key == 13)
        TempEditExit(Sender);
}

// A percentage keeps its form: a quote before the number is passed over and a "%" after it
// kept, so opening and leaving the editor on a width read from a page does not wipe it.
void THTMLTableForm::TempEditExit(TObject* /*Sender*/) {
    // The -1 check stops a second exit, such as Enter followed by the edit losing focus, from
    // writing the cell again.
    if (FWidthColumn < 0)
        return;
    String text = TempEdit->Text();
    size_t at = text.find("WIDTH=");
    // Everything up to and including a case-sensitive "WIDTH=" (6 characters) is dropped.
    if (at != String::npos)
        text = text.substr(at + 6);
    size_t start = text.find_first_not_of(' ');
    if (start != String::npos && text[start] == '"')
        text.erase(start, 1);
    size_t end = 0;
    // For 'WIDTH="50%"' the text becomes '50%"', the number is 50 and end is 2, on '%', giving
    // 'WIDTH="50%"'. A plain "120" gives "WIDTH=120".
    int number = LeadingWholeNumber(text, &end);
    bool percent = end < text.size() && text[end] == '%';
    String width;
    // No number, or 0, leaves width empty, so the column's width cell is cleared.
    if (number > 0)
        width = percent ? "WIDTH=\"" + IntToStr(number) + "%\"" : "WIDTH=" + IntToStr(number);
    StringGrid->SetCells(FWidthColumn, 0, width);
    FWidthColumn = -1;
    TempEdit->SetVisible(false);
}

void THTMLTableForm::WidthEditChange(TObject* /*Sender*/) {
    // The shown "%" follows only PercentCheck, whatever the width text says.
    PCPanel->SetCaption(PercentCheck->Checked() ? "%" : "");
}

void THTMLTableForm::PCPanelClick(TObject* /*Sender*/) {
    // A click on the "%" mark inside the edit puts focus in the edit itself.
    if (WidthEdit->CanFocus())
        WidthEdit->SetFocus();
}

// Only digits are typed. The editing keys that come as characters (Backspace, and Ctrl with a
// letter: select all, copy, paste) go on, so that a number box edits as a text box does.
void THTMLTableForm::WidthEditKeyPress(TObject* Sender, char& Key) {
    const auto code = static_cast<unsigned char>(Key);
    if ((Key >= '0' && Key <= '9') || code < ' ' || code == 0x7F)
        return;
    // A '%' typed in the width box is discarded like any other character, but it ticks the percent
    // box. In other number boxes it is only dropped.
    if (Key == '%' && Sender == WidthEdit) {
        PercentCheck->SetChecked(true);
        PCPanel->SetCaption("%");
    }
    // Setting Key to 0 drops the character.
    Key = 0;
}

void THTMLTableForm::LoadDesign(const TTableDesign& d) {
    FLoading = true;
    // A design with zero or fewer rows or columns loads as one of each.
    int rows = std::max(d.RowCount(), 1);
    int cols = std::max(d.Cols, 1);
    // A table read from a page keeps all its rows and columns, however many.
    ColsUpDown->SetMax(std::max(DefaultMaxLines, cols));
    // Limits are raised before the positions are set, so a 150-row design is not held at 100.
    RowsUpDown->SetMax(std::max(DefaultMaxLines, rows));
    ColsUpDown->SetPosition(cols);
    RowsUpDown->SetPosition(rows);
    SetColumnCount(cols);
    SetTableRowCount(rows);
    PaddingUpDown->SetPosition(d.Padding);
    SpacingUpDown->SetPosition(d.Spacing);
    BorderUpDown->SetPosition(d.Border);
    WidthUpDown->SetMax(std::max(1200, d.Width));
    PaddingUpDown->SetMax(std::max(100, d.Padding));
    SpacingUpDown->SetMax(std::max(100, d.Spacing));
    BorderUpDown->SetMax(std::max(100, d.Border));
    // Repeating these after the limits are raised lets a value above 100, such as padding 150,
    // land inside the range.
    PaddingUpDown->SetPosition(d.Padding);
    SpacingUpDown->SetPosition(d.Spacing);
    BorderUpDown->SetPosition(d.Border);
    WidthUpDown->SetPosition(d.Width);
    PercentCheck->SetChecked(d.Percent);
    CaptionEdit->SetText(d.Caption);
    // A negative BackColour means no background; a non-negative one is a palette index.
    NoBGCheck->SetChecked(d.BackColour < 0);
    if (d.BackColour >= 0) {
        BackColourGrid->SetForegroundIndex(d.BackColour);
        ShowBackColour(d.BackColour);
    }
    AlignCombo->SetItemIndex(AlignCombo->Items().IndexOf(d.Align));
    // Frame and rules are editable drop-downs, so any text in the design is taken as it is.
    FrameCombo->SetText(d.Frame);
    RulesCombo->SetText(d.Rules);
    HeadingCheck->SetChecked(d.Heading);
    for (int c = 0; c < cols; ++c)
        StringGrid->SetCells(c, 0, c < static_cast<int>(d.Widths.size()) ? d.Widths[c] : "");
    for (int r = 0; r < rows; ++r) {
        TMyAlign rowAlign =
            r < static_cast<int>(d.RowAligns.size()) ? d.RowAligns[r] : TMyAlign::alLeft;
        // Design row r goes into grid row r+1, below the width row.
        StringGrid->SetAlignRow(r + 1, rowAlign);
        const auto* cells = r < d.RowCount() ? &d.Rows[r] : nullptr;
        for (int c = 0; c < cols; ++c) {
            // Missing rows or short rows are filled from a default blank cell, so each grid cell
            // is written.
            const TTableCell blank;
            const TTableCell& cell =
                cells && c < static_cast<int>(cells->size()) ? (*cells)[c] : blank;
            StringGrid->SetCells(c, r + 1, cell.Text);
            StringGrid->SetAlignCell(c, r + 1, cell.Align);
            StringGrid->SetHintCell(c, r + 1, cell.Hint);
            StringGrid->SetColorCell(c, r + 1, cell.NoWrap ? clYellow : clWindow);
        }
    }
    FLoading = false;
    // Runs after FLoading drops (it raises the flag itself), and uses row 1 or more so the width
    // row's settings are never shown.
    ShowCellSettings(StringGrid->Col(), std::max(StringGrid->Row(), 1));
}

TTableDesign THTMLTableForm::Design() const {
    TTableDesign d;
    // "None" ticked stores -1, matching the BackColour < 0 test in LoadDesign.
    d.BackColour = NoBGCheck->Checked() ? -1 : BackColourGrid->ForegroundIndex();
    d.Width = WidthUpDown->Position();
    d.Percent = PercentCheck->Checked();
    d.Border = BorderUpDown->Position();
    d.Padding = PaddingUpDown->Position();
    d.Spacing = SpacingUpDown->Position();
    // The combos are read by text, so a frame or rules value typed in is kept.
    d.Align = AlignCombo->Text();
    d.Frame = FrameCombo->Text();
    d.Rules = RulesCombo->Text();
    d.Caption = CaptionEdit->Text();
    d.Heading = HeadingCheck->Checked();
    d.Cols = StringGrid->ColCount();
    for (int c = 0; c < d.Cols; ++c)
        d.Widths.push_back(StringGrid->Cells(c, 0));
    // Reading starts at grid row 1, skipping the width row that went into Widths.
    for (int r = 1; r < StringGrid->RowCount(); ++r) {
        TMyAlign rowAlign = StringGrid->AlignRow(r);
        // A row never given an alignment reads back as left, the same default LoadDesign uses.
        d.RowAligns.push_back(rowAlign == TMyAlign::alDefault ? TMyAlign::alLeft : rowAlign);
        // Each row is sized to Cols, so the returned design is rectangular even when a loaded one
        // was not.
        auto& cells = d.Rows.emplace_back(static_cast<size_t>(d.Cols));
        for (int c = 0; c < d.Cols; ++c) {
            cells[c].Text = StringGrid->Cells(c, r);
            cells[c].Align = StringGrid->AlignCell(c, r);
            cells[c].Hint = StringGrid->HintCell(c, r);
            // The yellow no-wrap mark in a cell is read back as NoWrap.
            cells[c].NoWrap = StringGrid->ColorCell(c, r) == clYellow;
        }
    }
    return d;
}
