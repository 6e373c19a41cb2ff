/*
 * Lays out, scrolls, paints and drives the grid. Column widths, tab stops and row heights are
 * vectors whose sizes are the line counts. The fixed lines are always drawn first, and the
 * scrollable lines follow from FTopLeft. Every change of the current cell goes through
 * MoveCurrent, which clamps the cell, asks SelectCell, keeps or resets the anchor, scrolls the
 * cell into view and then hides or re-shows the in-place editor. Scroll-bar and size messages
 * arrive through WndProc, and Resize sends WM_SIZE itself so that the scroll range and the editor
 * follow the new size.
 */
#include "platform/Grids.h"
#include "platform/GridsPrivate.h"
#include "platform/Peer.h"
#include "platform/Win32Draw.h"

#include <algorithm>

using namespace GridsPrivate;

// ---- The grid

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner, MakeGridPeer), TPeerOf(Peer()) {
    SetTabStop(true);
    SetColor(clWindow);
    FBrush.SetColor(clWindow);
    // The cells are filled with FBrush, so any change to it repaints the grid.
    FBrush.OnChange = [this](TObject*) { Invalidate(); };
    // The grid starts with five columns and five rows of default size; with one fixed line each
    // way, FCurrent, FAnchor and FTopLeft at 1,1 are the first scrollable cell.
    FColWidths.assign(5, FDefaultColWidth);
    FRowHeights.assign(5, FDefaultRowHeight);
    FTabStops.assign(5, true);
    SetBounds(0, 0, 320, 120);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::SetColCount(int value) {
    // There is always at least one column, and at least one column stays scrollable: shrinking 5
    // columns with 3 fixed to 2 columns leaves FFixedCols = 1.
    value = std::max(value, 1);
    int old = ColCount();
    if (value == old)
        return;
    FColWidths.resize(value, FDefaultColWidth);
    FTabStops.resize(value, true);
    FFixedCols = std::min(FFixedCols, value - 1);
    // Subclasses resize their cell storage first, then the current cell is pulled back inside the
    // new count.
    SizeChanged(old, RowCount());
    if (FCurrent.X >= value)
        MoveCurrent(value - 1, FCurrent.Y, false);
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, value - 1);
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetRowCount(int value) {
    value = std::max(value, 1);
    int old = RowCount();
    if (value == old)
        return;
    FRowHeights.resize(value, FDefaultRowHeight);
    FFixedRows = std::min(FFixedRows, value - 1);
    SizeChanged(ColCount(), old);
    if (FCurrent.Y >= value)
        MoveCurrent(FCurrent.X, value - 1, false);
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, value - 1);
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetFixedCols(int value) {
    // Unlike the count setters, an out-of-range value throws instead of being clamped.
    if (value < 0 || value >= ColCount())
        throw EInvalidOperation("Fixed column count must be less than column count");
    FFixedCols = value;
    ShowFirstScrollableCell();
}

void TCustomGrid::SetFixedRows(int value) {
    if (value < 0 || value >= RowCount())
        throw EInvalidOperation("Fixed row count must be less than row count");
    FFixedRows = value;
    ShowFirstScrollableCell();
}

// New fixed lines start the grid over: the view and the current cell go to the first cell
// that is not fixed, so that a grid without fixed lines shows and edits its first cell.
void TCustomGrid::ShowFirstScrollableCell() {
    FTopLeft = TGridCoord{FFixedCols, FFixedRows};
    MoveCurrent(FFixedCols, FFixedRows, false);
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int value) {
    FDefaultColWidth = value;
    // Every existing column takes the new width, not only the columns added later.
    std::fill(FColWidths.begin(), FColWidths.end(), value);
    ColWidthsChanged();
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
    FDefaultRowHeight = value;
    std::fill(FRowHeights.begin(), FRowHeights.end(), value);
    RowHeightsChanged();
    UpdateScrollRange();
    Invalidate();
}

int TCustomGrid::ColWidths(int index) const {
    // An index out of range gives the default width instead of failing.
    return InRange(index, 0, ColCount() - 1) ? FColWidths[index] : FDefaultColWidth;
}

void TCustomGrid::SetColWidths(int index, int value) {
    if (!InRange(index, 0, ColCount() - 1) || FColWidths[index] == value)
        return;
    FColWidths[index] = value;
    ColWidthsChanged();
    UpdateScrollRange();
    // The current cell may have shifted, so the editor is placed again.
    PlaceEditor();
    Invalidate();
}

int TCustomGrid::RowHeights(int index) const {
    return InRange(index, 0, RowCount() - 1) ? FRowHeights[index] : FDefaultRowHeight;
}

void TCustomGrid::SetRowHeights(int index, int value) {
    if (!InRange(index, 0, RowCount() - 1) || FRowHeights[index] == value)
        return;
    FRowHeights[index] = value;
    RowHeightsChanged();
    UpdateScrollRange();
    PlaceEditor();
    Invalidate();
}

bool TCustomGrid::TabStops(int index) const {
    return InRange(index, 0, ColCount() - 1) && FTabStops[index];
}

void TCustomGrid::SetTabStops(int index, bool value) {
    if (InRange(index, 0, ColCount() - 1))
        FTabStops[index] = value;
}

void TCustomGrid::SetGridLineWidth(int value) {
    // Negative widths become 0, and at 0 DrawGridLines draws nothing.
    if (!Change(FGridLineWidth, std::max(value, 0)))
        return;
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor value) {
    if (Change(FFixedColor, value))
        Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions value) {
    if (!Change(FOptions, value))
        return;
    // Turning on goAlwaysShowEditor shows the editor only while the grid has the focus; turning
    // off goEditing hides it.
    if (value.Contains(goAlwaysShowEditor) && Focused())
        ShowEditor();
    else if (!value.Contains(goEditing))
        HideEditor();
    Invalidate();
}

void TCustomGrid::SetCol(int value) {
    FocusCell(value, FCurrent.Y);
}

void TCustomGrid::SetRow(int value) {
    FocusCell(FCurrent.X, value);
}

void TCustomGrid::FocusCell(int ACol, int ARow) {
    MoveCurrent(ACol, ARow, false);
}

TGridRect TCustomGrid::Selection() const {
    // The selection is the block spanned by the anchor and the current cell: anchor (3,2) with
    // current (1,4) gives Left 1, Top 2, Right 3, Bottom 4. Row select widens it to every
    // scrollable column.
    TGridRect rect{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y),
                   std::max(FAnchor.X, FCurrent.X), std::max(FAnchor.Y, FCurrent.Y)};
    if (FOptions.Contains(goRowSelect)) {
        rect.Left = FFixedCols;
        rect.Right = ColCount() - 1;
    }
    return rect;
}

void TCustomGrid::SetSelection(const TGridRect& value) {
    // Left and Top become the current cell, clamped and subject to SelectCell. Right and Bottom
    // then overwrite the anchor that MoveCurrent has just reset.
    MoveCurrent(value.Left, value.Top, false);
    FAnchor = TGridCoord{std::clamp(value.Right, FFixedCols, ColCount() - 1),
                         std::clamp(value.Bottom, FFixedRows, RowCount() - 1)};
    Invalidate();
}

void TCustomGrid::SetTopRow(int value) {
    value = std::clamp(value, FFixedRows, RowCount() - 1);
    if (!Change(FTopLeft.Y, value))
        return;
    UpdateScrollRange();
    PlaceEditor();
    Invalidate();
    // Subclasses are told only when the top row really changed.
    TopLeftChanged();
}

void TCustomGrid::SetLeftCol(int value) {
    value = std::clamp(value, FFixedCols, ColCount() - 1);
    if (!Change(FTopLeft.X, value))
        return;
    UpdateScrollRange();
    PlaceEditor();
    Invalidate();
    TopLeftChanged();
}

int TCustomGrid::LastVisible(bool columns) const {
    // Returns the last line whose far edge, grid line included, fits in the client area, or
    // FTopLeft - 1 when none fits. Client width 200, one fixed column of 64 and a line width of 1
    // give edges 65, 130 and 195 for columns 0 to 2, and 260 overflows, so the result is 2.
    int edge = columns ? ClientWidth() : ClientHeight();
    int count = columns ? ColCount() : RowCount();
    int fixed = columns ? FFixedCols : FFixedRows;
    int at = 0;
    for (int i = 0; i < fixed; ++i)
        at += (columns ? FColWidths[i] : FRowHeights[i]) + FGridLineWidth;
    int last = (columns ? FTopLeft.X : FTopLeft.Y) - 1;
    for (int i = columns ? FTopLeft.X : FTopLeft.Y; i < count; ++i) {
        at += (columns ? FColWidths[i] : FRowHeights[i]) + FGridLineWidth;
        if (at > edge)
            break;
        last = i;
    }
    return last;
}

int TCustomGrid::VisibleColCount() const {
    // Never negative, even when not one scrollable column fits.
    return std::max(LastVisible(true) - FTopLeft.X + 1, 0);
}

int TCustomGrid::VisibleRowCount() const {
    return std::max(LastVisible(false) - FTopLeft.Y + 1, 0);
}

int TCustomGrid::ColumnLeft(int ACol) const {
    int x = 0;
    for (int i = 0; i < std::min(ACol, FFixedCols); ++i)
        x += FColWidths[i] + FGridLineWidth;
    if (ACol < FFixedCols)
        return x;
    // Scrollable columns left of the view have no position.
    if (ACol < FTopLeft.X)
        return -1;
    for (int i = FTopLeft.X; i < ACol; ++i)
        x += FColWidths[i] + FGridLineWidth;
    return x;
}

int TCustomGrid::RowTop(int ARow) const {
    int y = 0;
    for (int i = 0; i < std::min(ARow, FFixedRows); ++i)
        y += FRowHeights[i] + FGridLineWidth;
    if (ARow < FFixedRows)
        return y;
    if (ARow < FTopLeft.Y)
        return -1;
    for (int i = FTopLeft.Y; i < ARow; ++i) {
        y += FRowHeights[i] + FGridLineWidth;
        // Stops adding once past the bottom; the value it returns is already out of view, and
        // CellRect treats it that way.
        if (y > ClientHeight())
            return y;
    }
    return y;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
    if (!InRange(ACol, 0, ColCount() - 1) || !InRange(ARow, 0, RowCount() - 1))
        return TRect{};
    int left = ColumnLeft(ACol);
    int top = RowTop(ARow);
    // Cells that start outside the client area are empty. A cell cut off at the right or bottom
    // keeps its full size and is clipped when drawn.
    if (left < 0 || top < 0 || left >= ClientWidth() || top >= ClientHeight())
        return TRect{};
    return Bounds(left, top, FColWidths[ACol], FRowHeights[ARow]);
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    TGridCoord cell = MouseCoord(X, Y);
    ACol = cell.X;
    ARow = cell.Y;
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
    // Adds up the fixed lines, then jumps to the first line in view. Each cell owns the grid line
    // after it: with a fixed column of 64 and a line width of 1, X = 64 is still column 0. A point
    // past the last line gives -1.
    auto find = [this](int at, bool columns) {
        int count = columns ? ColCount() : RowCount();
        int fixed = columns ? FFixedCols : FFixedRows;
        int edge = 0;
        for (int i = 0; i < count; ++i) {
            if (i == fixed)
                i = columns ? FTopLeft.X : FTopLeft.Y;
            edge += (columns ? FColWidths[i] : FRowHeights[i]) + FGridLineWidth;
            if (at < edge)
                return i;
        }
        return -1;
    };
    if (X < 0 || Y < 0)
        return TGridCoord{-1, -1};
    int col = find(X, true);
    int row = find(Y, false);
    if (col < 0 || row < 0)
        return TGridCoord{-1, -1};
    return TGridCoord{col, row};
}

void TCustomGrid::SetEditorMode(bool value) {
    if (value)
        ShowEditor();
    else
        HideEditor();
}

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex || !InRange(FromIndex, 0, ColCount() - 1) ||
        !InRange(ToIndex, 0, ColCount() - 1))
        return;
    MoveEntry(FColWidths, FromIndex, ToIndex);
    // The tab stops go through a char vector so that the same MoveEntry moves them as plain
    // elements, not as vector<bool> bits.
    std::vector<char> stops(FTabStops.begin(), FTabStops.end());
    MoveEntry(stops, FromIndex, ToIndex);
    FTabStops.assign(stops.begin(), stops.end());
    // The widths have already moved when subclasses move their own data; the current cell is not
    // adjusted.
    ColumnMoved(FromIndex, ToIndex);
    UpdateScrollRange();
    Invalidate();
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex) {
    if (FromIndex == ToIndex || !InRange(FromIndex, 0, RowCount() - 1) ||
        !InRange(ToIndex, 0, RowCount() - 1))
        return;
    MoveEntry(FRowHeights, FromIndex, ToIndex);
    RowMoved(FromIndex, ToIndex);
    UpdateScrollRange();
    Invalidate();
}

bool TCustomGrid::SelectCell(int, int) {
    return true;
}

// The editor never shows with row select on or on a fixed cell.
bool TCustomGrid::CanEditShow() {
    return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) &&
           FCurrent.X >= FFixedCols && FCurrent.Y >= FFixedRows;
}

TInplaceEdit* TCustomGrid::CreateEditor() {
    return new TInplaceEdit(this);
}

String TCustomGrid::GetEditText(int, int) {
    return String();
}

void TCustomGrid::SetEditText(int, int, const String&) {}

void TCustomGrid::ColumnMoved(int, int) {}

void TCustomGrid::RowMoved(int, int) {}

void TCustomGrid::SizeChanged(int, int) {}

void TCustomGrid::ShowEditor() {
    // The editor is created once, by the overridable CreateEditor. Its text is reloaded and
    // selected before the check, and HideEditor turns the mode off again when the check fails.
    FEditorMode = true;
    if (!FInplaceEdit)
        FInplaceEdit = CreateEditor();
    FInplaceEdit->UpdateContents();
    FInplaceEdit->SelectAll();
    if (!CanEditShow()) {
        HideEditor();
        return;
    }
    PlaceEditor();
    // The editor takes the focus only when the grid or the editor has it, or the grid is showing.
    if (Focused() || FInplaceEdit->Focused() || Showing())
        FInplaceEdit->SetFocus();
}

void TCustomGrid::HideEditor() {
    FEditorMode = false;
    if (!FInplaceEdit || !FInplaceEdit->Visible())
        return;
    // The grid takes the editor's focus, unless the focus is on its way to another control.
    TForm* form = GetParentForm(this);
    // Decided before Hide, while the editor may still hold the focus.
    bool keepFocus = FInplaceEdit->Focused() && (!form || form->ActiveControl() == this);
    FInplaceEdit->Hide();
    if (keepFocus && CanFocus())
        SetFocus();
}

void TCustomGrid::PlaceEditor() {
    if (!FInplaceEdit || !FEditorMode)
        return;
    // A current cell scrolled out of view hides the editor but keeps FEditorMode on, so scrolling
    // back brings the editor back.
    TRect rect = CellRect(FCurrent.X, FCurrent.Y);
    if (IsRectEmpty(rect))
        FInplaceEdit->Hide();
    else
        FInplaceEdit->Move(rect);
}

void TCustomGrid::InvalidateCell(int, int) {
    // The whole grid is repainted, whichever cell is named.
    Invalidate();
}

void TCustomGrid::ScrollIntoView(int ACol, int ARow) {
    // Fixed lines never scroll. A line to the right is reached one step at a time until it fits,
    // and each step calls SetLeftCol and fires TopLeftChanged. The steps stop once the line is
    // first in view, even when it is wider than the window.
    if (ACol >= FFixedCols) {
        if (ACol < FTopLeft.X)
            SetLeftCol(ACol);
        else
            while (ACol > LastVisible(true) && FTopLeft.X < ACol)
                SetLeftCol(FTopLeft.X + 1);
    }
    if (ARow >= FFixedRows) {
        if (ARow < FTopLeft.Y)
            SetTopRow(ARow);
        else
            while (ARow > LastVisible(false) && FTopLeft.Y < ARow)
                SetTopRow(FTopLeft.Y + 1);
    }
}

void TCustomGrid::MoveCurrent(int ACol, int ARow, bool keepAnchor) {
    // The current cell never lands on a fixed line: with one fixed column, SetCol(0) gives column
    // 1.
    ACol = std::clamp(ACol, std::min(FFixedCols, ColCount() - 1), ColCount() - 1);
    ARow = std::clamp(ARow, std::min(FFixedRows, RowCount() - 1), RowCount() - 1);
    // SelectCell is asked only when the cell really changes; a refusal leaves the cell, the anchor
    // and the view as they were.
    if (TGridCoord{ACol, ARow} != FCurrent && !SelectCell(ACol, ARow))
        return;
    bool moved = TGridCoord{ACol, ARow} != FCurrent;
    // Without goAlwaysShowEditor, moving ends editing, because HideEditor clears FEditorMode and
    // the re-show below is skipped. With it, the editor stays open and is reloaded for the new
    // cell.
    if (moved && FEditorMode && !FOptions.Contains(goAlwaysShowEditor))
        HideEditor();
    FCurrent = TGridCoord{ACol, ARow};
    // The anchor stays put only for an extending move (Shift with the keys) and only with
    // goRangeSelect.
    if (!keepAnchor || !FOptions.Contains(goRangeSelect))
        FAnchor = FCurrent;
    ScrollIntoView(ACol, ARow);
    if (moved && FEditorMode)
        ShowEditor();
    else if (moved && FOptions.Contains(goAlwaysShowEditor) && Focused())
        ShowEditor();
    Invalidate();
}

void TCustomGrid::ScrollBy(bool horizontal, WORD code, int position) {
    int current = horizontal ? FTopLeft.X : FTopLeft.Y;
    int page = std::max(horizontal ? VisibleColCount() : VisibleRowCount(), 1);
    int last = MaxTopLeft(horizontal);
    int first = horizontal ? FFixedCols : FFixedRows;
    int target = current;
    switch (code) {
    case SB_LINEUP:
        target = current - 1;
        break;
    case SB_LINEDOWN:
        target = current + 1;
        break;
    case SB_PAGEUP:
        target = current - page;
        break;
    case SB_PAGEDOWN:
        target = current + page;
        break;
    case SB_THUMBPOSITION:
        // The thumb position counts from the first scrollable line: one fixed line and position 3
        // give a top-left of 4.
        target = first + position;
        break;
    case SB_THUMBTRACK:
        // Without goThumbTracking, dragging the thumb leaves the target at the current line, so
        // the view moves only on release.
        if (FOptions.Contains(goThumbTracking))
            target = first + position;
        break;
    case SB_TOP:
        target = first;
        break;
    case SB_BOTTOM:
        target = last;
        break;
    default:
        return;
    }
    // max keeps the range valid when the last top-left is below the first scrollable line.
    target = std::clamp(target, first, std::max(last, first));
    if (horizontal)
        SetLeftCol(target);
    else
        SetTopRow(target);
}

void TCustomGrid::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (FOptions.Contains(goTabs))
            Message.Result |= DLGC_WANTTAB;
        // Return starts editing a cell; Escape, which the grid has no use for, stays the
        // dialog's.
        if (FOptions.Contains(goEditing) && Message.WParam != VK_ESCAPE)
            Message.Result |= DLGC_WANTALLKEYS;
        return;
    case WM_HSCROLL:
    case WM_VSCROLL:
        ScrollBy(Message.Msg == WM_HSCROLL, LOWORD(Message.WParam),
                 static_cast<int16_t>(HIWORD(Message.WParam)));
        return;
    case WM_SIZE:
        // Unlike the scroll messages, WM_SIZE goes on to the base class.
        UpdateScrollRange();
        PlaceEditor();
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Gaining or losing the focus changes how the current cell is drawn.
        Invalidate();
        break;
    }
    TCustomControl::WndProc(Message);
}

// The grid draws its current cell as focused while it is the control the keys go to: its form's
// active control (whether or not that form is the active window), or, outside a form, the
// focused window.
bool TCustomGrid::IsActiveControl() const {
    const TForm* form = GetParentForm(this);
    return form ? form->ActiveControl() == this : Focused();
}

void TCustomGrid::DrawGridLines(TCanvas& canvas, const TRect& rect, bool fixed) {
    if (FGridLineWidth <= 0)
        return;
    bool vert = FOptions.Contains(fixed ? goFixedVertLine : goVertLine);
    bool horz = FOptions.Contains(fixed ? goFixedHorzLine : goHorzLine);
    // Lines run along the right and bottom edges of each cell and reach one line width further, so
    // they meet at the corners: a rectangle whose Right is 64, with a width of 1, gets a vertical
    // line from 64 to 65.
    TColor color = fixed ? clBlack : clSilver;
    if (vert)
        FillWith(
            canvas,
            Rect(rect.Right, rect.Top, rect.Right + FGridLineWidth, rect.Bottom + FGridLineWidth),
            color);
    if (horz)
        FillWith(
            canvas,
            Rect(rect.Left, rect.Bottom, rect.Right + FGridLineWidth, rect.Bottom + FGridLineWidth),
            color);
}

// The framework's default look: fixed cells in FixedColor, selected ones highlighted unless
// focused (the current cell of a grid without the focus is drawn selected, so the user sees it;
// focus-selected drawing highlights it with the focus too), the others in the grid's brush; text
// drawn over it without background.
void TCustomGrid::FillCell(TCanvas& canvas, const TRect& rect, TGridDrawState state) {
    bool highlighted = state.Contains(gdSelected) &&
                       (!state.Contains(gdFocused) || FOptions.Contains(goDrawFocusSelected));
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(state.Contains(gdFixed) ? FFixedColor
                            : highlighted           ? clHighlight
                                                    : FBrush.Color());
    canvas.FillRect(rect);
    canvas.Font().Assign(Font());
    if (highlighted)
        canvas.Font().SetColor(clHighlightText);
    // The brush is left clear so that text drawn afterwards has no background.
    canvas.Brush().SetStyle(bsClear);
}

void TCustomGrid::Paint() {
    TCanvas& canvas = Canvas();
    // The background is filled first, so the area past the last cell has the grid's colour.
    FillWith(canvas, ClientRect(), Color());
    TGridRect selected = Selection();
    bool active = IsActiveControl();
    // One line past the last that fits fully is drawn, so a partly visible line shows clipped at
    // the edge.
    int lastCol = std::min(LastVisible(true) + 1, ColCount() - 1);
    int lastRow = std::min(LastVisible(false) + 1, RowCount() - 1);
    for (int row = 0; row <= lastRow; ++row) {
        // After the fixed rows the loop jumps to the top row in view; the columns below do the
        // same.
        if (row == FFixedRows)
            row = FTopLeft.Y;
        if (row > lastRow)
            break;
        for (int col = 0; col <= lastCol; ++col) {
            if (col == FFixedCols)
                col = FTopLeft.X;
            if (col > lastCol)
                break;
            TRect rect = CellRect(col, row);
            if (IsRectEmpty(rect))
                continue;
            bool fixed = col < FFixedCols || row < FFixedRows;
            TGridDrawState state;
            if (fixed)
                state << gdFixed;
            else {
                if (InRange(col, selected.Left, selected.Right) &&
                    InRange(row, selected.Top, selected.Bottom))
                    state << gdSelected;
                if (active && col == FCurrent.X && row == FCurrent.Y)
                    state << gdFocused;
            }
            DrawCell(col, row, rect, state);
            // The focus rectangle is drawn over what DrawCell drew, and only with DefaultDrawing.
            if (state.Contains(gdFocused) && FDefaultDrawing)
                canvas.DrawFocusRect(rect);
            // Grid lines come after the cell so that its fill does not cover them.
            DrawGridLines(canvas, rect, fixed);
        }
    }
}

void TCustomGrid::KeyDown(WORD& Key, TShiftState Shift) {
    // The base class runs first; a key it sets to 0 falls to the default case.
    TCustomControl::KeyDown(Key, Shift);
    bool extend = Shift.Contains(ssShift);
    int page = std::max(VisibleRowCount(), 1);
    switch (Key) {
    case VK_UP:
        MoveCurrent(FCurrent.X, FCurrent.Y - 1, extend);
        break;
    case VK_DOWN:
        MoveCurrent(FCurrent.X, FCurrent.Y + 1, extend);
        break;
    case VK_LEFT:
        // While the editor has the focus, left and right move its caret instead of the current
        // cell.
        if (FEditorMode && FInplaceEdit && FInplaceEdit->Focused())
            return;
        MoveCurrent(FCurrent.X - 1, FCurrent.Y, extend);
        break;
    case VK_RIGHT:
        if (FEditorMode && FInplaceEdit && FInplaceEdit->Focused())
            return;
        MoveCurrent(FCurrent.X + 1, FCurrent.Y, extend);
        break;
    case VK_PRIOR:
        MoveCurrent(FCurrent.X, FCurrent.Y - page, extend);
        break;
    case VK_NEXT:
        MoveCurrent(FCurrent.X, FCurrent.Y + page, extend);
        break;
    case VK_HOME:
        MoveCurrent(FFixedCols, FCurrent.Y, extend);
        break;
    case VK_END:
        MoveCurrent(ColCount() - 1, FCurrent.Y, extend);
        break;
    case VK_F2:
        ShowEditor();
        break;
    case VK_TAB:
        if (!FOptions.Contains(goTabs) || Shift.Contains(ssAlt))
            return;
        // Tab never extends the selection, and Alt+Tab is left alone.
        MoveCurrent(FCurrent.X + (Shift.Contains(ssShift) ? -1 : 1), FCurrent.Y, false);
        break;
    default:
        return;
    }
    // Zeroing a handled key keeps it from being processed further.
    Key = 0;
}

void TCustomGrid::KeyPress(char& Key) {
    TCustomControl::KeyPress(Key);
    if (!FOptions.Contains(goEditing))
        return;
    if (Key == '\r') {
        // Enter opens and closes the editor; with goAlwaysShowEditor it only reopens it, which
        // reloads the cell's text.
        if (FEditorMode && !FOptions.Contains(goAlwaysShowEditor))
            HideEditor();
        else
            ShowEditor();
        Key = 0;
        return;
    }
    // Control characters other than backspace are ignored, and while editing, typed keys are left
    // to the editor.
    if (FEditorMode || (static_cast<unsigned char>(Key) < ' ' && Key != '\b'))
        return;
    ShowEditor();
    if (FEditorMode && FInplaceEdit && FInplaceEdit->Visible()) {
        // ShowEditor has selected all of the text, so the typed character replaces it, and
        // backspace empties it.
        if (Key == '\b')
            FInplaceEdit->SetText("");
        else
            FInplaceEdit->SetSelText(String(1, Key));
        Key = 0;
    }
}

void TCustomGrid::DoExit() {
    TCustomControl::DoExit();
    // Leaving the grid ends editing unless the editor is always shown.
    if (!FOptions.Contains(goAlwaysShowEditor))
        HideEditor();
}

void TCustomGrid::Resize() {
    // Sending WM_SIZE lets WndProc update the scroll range and the editor's place, just as a real
    // size change would.
    Perform(WM_SIZE, SIZE_RESTORED, MAKELPARAM(ClientWidth(), ClientHeight()));
    TCustomControl::Resize();
}
