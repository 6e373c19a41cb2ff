/*
 * Tests for the string grid, driven through its methods and through simulated keys and mouse
 * drags. Each test starts from a shown form holding a 4 x 4 grid whose cells read "col,row" and
 * which has the focus. The tests check line moving, resizing, scrolling, selection, in-place
 * editing and painting. With one fixed row and one fixed column, the current cell starts at (1,1),
 * and CellRect and MouseCoord are used to turn cells into pixel positions and back.
 */
#include "platform/Grids.h"

#include "platform/Forms.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"

#include <gtest/gtest.h>

namespace {

class GridsTest : public testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 500, 300);
        Grid = NewControl<TStringGrid>(Form, Form, "Grid", 0, 0, 400, 200);
        Grid->SetColCount(4);
        Grid->SetRowCount(4);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                Grid->SetCells(col, row, IntToStr(col) + "," + IntToStr(row));
        Form->Show();
        Grid->SetFocus();
    }
    void TearDown() override {
        Form->Free();
        Application->ProcessMessages();
    }
    TForm* Form;
    TStringGrid* Grid;
};

// Row 1 moves to 3 and rows 2 and 3 shift up one, so cell (2,1) now reads "2,2" and the height of
// 40 travels with the row. Column 3 moves to 0, which pushes the old column 0 to 1.
TEST_F(GridsTest, MovingALineCarriesItsTextsAndSize) {
    Grid->SetRowHeights(1, 40);
    Grid->MoveRow(1, 3);
    EXPECT_EQ(Grid->Cells(2, 3), "2,1");
    EXPECT_EQ(Grid->Cells(2, 1), "2,2");
    EXPECT_EQ(Grid->RowHeights(3), 40);
    Grid->MoveColumn(3, 0);
    EXPECT_EQ(Grid->Cells(0, 0), "3,0");
    EXPECT_EQ(Grid->Cells(1, 0), "0,0");
}

// Shrinking to two rows drops the texts of rows 2 and 3, so growing back gives them empty, while
// row 1 keeps its text.
TEST_F(GridsTest, ShrinkingDropsCellsAndGrowingGivesEmptyOnes) {
    Grid->SetRowCount(2);
    EXPECT_EQ(Grid->Cells(1, 3), "");
    Grid->SetRowCount(4);
    EXPECT_EQ(Grid->Cells(1, 3), "");
    EXPECT_EQ(Grid->Cells(1, 1), "1,1");
}

// Assigning a two-line list to row 2 fills columns 0 and 1 and clears the rest of the row.
// Cols(1).Get(3) reads cell (1,3).
TEST_F(GridsTest, ARowAssignedAsAListChangesTheGrid) {
    TStringList list;
    list.SetText("a\r\nb\r\n");
    Grid->Rows(2).Assign(list);
    EXPECT_EQ(Grid->Cells(0, 2), "a");
    EXPECT_EQ(Grid->Cells(1, 2), "b");
    EXPECT_EQ(Grid->Cells(2, 2), "");
    EXPECT_EQ(Grid->Cols(1).Get(3), "1,3");
}

// From (1,1), Down then Right gives (2,2). Two presses of Up stop at row 1, because row 0 is
// fixed.
TEST_F(GridsTest, ArrowKeysMoveTheCurrentCellWithinTheScrollableCells) {
    TestHooks::PressKey(*Grid, VK_DOWN);
    TestHooks::PressKey(*Grid, VK_RIGHT);
    EXPECT_EQ(Grid->Col(), 2);
    EXPECT_EQ(Grid->Row(), 2);
    TestHooks::PressKey(*Grid, VK_UP);
    TestHooks::PressKey(*Grid, VK_UP);
    EXPECT_EQ(Grid->Row(), 1) << "the fixed row is not a place for the current cell";
}

// With goEditing, typing opens the in-place editor, and its text appears in the current cell (1,1)
// while editing goes on. Return closes the editor, so arrow keys move the current cell again.
TEST_F(GridsTest, TypingIntoAnEditingGridWritesTheCurrentCell) {
    Grid->SetOptions(Grid->Options() | TGridOptions{goEditing});
    TestHooks::TypeText(*Grid, "xy");
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "xy");
    TestHooks::PressKey(*Grid->InplaceEditor(), VK_RETURN);
    EXPECT_FALSE(Grid->EditorMode());
    TestHooks::PressKey(*Grid, VK_DOWN);
    EXPECT_EQ(Grid->Row(), 2);
}

// After SetTopRow(3), rows 1 and 2 are out of view: CellRect gives an empty rect for row 2, the
// fixed row 0 still starts at 0, and the point that was in row 1 now falls in row 3.
TEST_F(GridsTest, MouseAndCellRectAgreeAndFixedLinesStayInView) {
    TRect rect = Grid->CellRect(2, 1);
    EXPECT_EQ(Grid->MouseCoord(rect.Left + 1, rect.Top + 1), (TGridCoord{2, 1}));
    Grid->SetTopRow(3);
    EXPECT_EQ(Grid->CellRect(2, 2), TRect{}) << "scrolled out of view";
    EXPECT_EQ(Grid->CellRect(2, 0).Top, 0);
    EXPECT_EQ(Grid->MouseCoord(rect.Left + 1, rect.Top + 1), (TGridCoord{2, 3}));
}

} // namespace

// Without goColSizing, a 30-pixel drag leaves the width at 64. Once the options are set, the same
// drag gives 64 + 30 = 94. Dragging row 2's bottom edge up 10 pixels gives it a height of 13, and
// column 2 keeps 64.
TEST_F(GridsTest, HeadingEdgesSizeTheirLinesOnlyWhenTheOptionsAllow) {
    TRect cell = Grid->CellRect(1, 0);
    TestHooks::DragMouse(*Grid, cell.Right, cell.Top + 5, cell.Right + 30, cell.Top + 5);
    EXPECT_EQ(Grid->ColWidths(1), 64) << "without goColSizing";
    Grid->SetOptions(Grid->Options() | TGridOptions{goColSizing, goRowSizing});
    // The edge grabs the mouse up to two pixels away on either side, not three.
    struct Reach {
        int FromEdge;
        TCursor Cursor;
    };
    for (const Reach& r : {Reach{1, crHSplit}, Reach{-2, crHSplit}, Reach{2, crHSplit},
                           Reach{3, crDefault}, Reach{-3, crDefault}}) {
        SCOPED_TRACE(r.FromEdge);
        TestHooks::MoveMouse(*Grid, cell.Right + r.FromEdge, cell.Top + 5);
        EXPECT_EQ(Grid->Cursor(), r.Cursor);
    }
    TestHooks::MoveMouse(*Grid, cell.Left + 20, cell.Top + 5);
    EXPECT_EQ(Grid->Cursor(), crDefault);
    TestHooks::DragMouse(*Grid, cell.Right, cell.Top + 5, cell.Right + 30, cell.Top + 5);
    EXPECT_EQ(Grid->ColWidths(1), 94);
    TRect row = Grid->CellRect(0, 2);
    TestHooks::DragMouse(*Grid, row.Left + 5, row.Bottom - 1, row.Left + 5, row.Bottom - 11);
    EXPECT_EQ(Grid->RowHeights(2), 13);
    EXPECT_EQ(Grid->ColWidths(2), 64);
    EXPECT_EQ(Grid->Cells(1, 1), "1,1") << "sizing moves nothing";
}

// Dragging column 1's heading onto column 3 moves it there, and column 2 shifts into place 1.
// Dragging row 3's heading onto row 1 puts it first and pushes row 1 down to 2.
TEST_F(GridsTest, AHeadingDraggedOntoAnotherMovesItsLine) {
    Grid->SetOptions(Grid->Options() | TGridOptions{goColMoving, goRowMoving});
    TRect from = Grid->CellRect(1, 0);
    TRect to = Grid->CellRect(3, 0);
    TestHooks::DragMouse(*Grid, from.Left + 10, from.Top + 5, to.Left + 10, to.Top + 5);
    EXPECT_EQ(Grid->Cells(1, 1), "2,1");
    EXPECT_EQ(Grid->Cells(3, 1), "1,1");
    TRect row = Grid->CellRect(0, 3);
    TRect top = Grid->CellRect(0, 1);
    TestHooks::DragMouse(*Grid, row.Left + 5, row.Top + 5, top.Left + 5, top.Top + 5);
    EXPECT_EQ(Grid->Cells(0, 1), "0,3");
    EXPECT_EQ(Grid->Cells(0, 2), "0,1");
}

// The selection spans from the pressed cell (1,1) to the cell released over (3,2), and the current
// cell stays on the pressed one.
TEST_F(GridsTest, DraggingOverCellsSelectsABlockFromThePressedCell) {
    TRect from = Grid->CellRect(1, 1);
    TRect to = Grid->CellRect(3, 2);
    TestHooks::DragMouse(*Grid, from.Left + 5, from.Top + 5, to.Left + 5, to.Top + 5);
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 3, 2}));
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 1);
}

// Each cell in view is painted once: the fixed lines, then the scrollable cells from the first
// one in view to the last.
TEST_F(GridsTest, PaintingDrawsEachCellInViewOnce) {
    struct Case {
        const char* What;
        int LeftCol;
        int TopRow;
        const char* Drawn;
    };
    // Scrolled to column 3 and row 3, only the fixed column 0, the fixed row 0, and column 3 and
    // row 3 are in view, giving 4 cells in that order.
    const Case cases[] = {
        {"unscrolled", 1, 1, "0,0 1,0 2,0 3,0 0,1 1,1 2,1 3,1 0,2 1,2 2,2 3,2 0,3 1,3 2,3 3,3 "},
        {"scrolled to the last line", 3, 3, "0,0 3,0 0,3 3,3 "},
    };
    String drawn;
    Grid->OnDrawCell = [&drawn](TObject*, int col, int row, TRect, TGridDrawState) {
        drawn += IntToStr(col) + "," + IntToStr(row) + " ";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Grid->SetLeftCol(c.LeftCol);
        Grid->SetTopRow(c.TopRow);
        drawn.clear();
        TBitmap shot;
        shot.SetSize(Grid->Width(), Grid->Height());
        PaintTo(*Grid, shot.Canvas(), 0, 0);
        EXPECT_EQ(drawn, c.Drawn);
    }
}

// The current cell shows where the keys act: framed while the grid has the focus (highlighted
// too with focus-selected drawing), drawn selected while another control has it.
TEST_F(GridsTest, TheCurrentCellIsFramedWithTheFocusAndHighlightedWithout) {
    auto* other = NewControl<TEdit>(Form, Form, "Other", 0, 250, 100, 21);
    struct {
        bool GridFocused;
        bool FocusSelected;
        bool Focused;
        bool Highlighted;
        bool Framed;
    } const cases[] = {
        {true, false, true, false, true},
        {true, true, true, true, true},
        {false, false, false, true, false},
        {false, true, false, true, false},
    };
    TGridDrawState state;
    Grid->OnDrawCell = [&state](TObject*, int col, int row, TRect, TGridDrawState drawn) {
        if (col == 2 && row == 2)
            state = drawn;
    };
    Grid->SetCol(2);
    Grid->SetRow(2);
    const TColor highlight = ColorToRGB(clHighlight);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.GridFocused) + std::to_string(c.FocusSelected));
        TGridOptions options = Grid->Options();
        // Adds or removes goDrawFocusSelected with the set's << and >> operators before each case
        // is painted.
        c.FocusSelected ? options << goDrawFocusSelected : options >> goDrawFocusSelected;
        Grid->SetOptions(options);
        if (c.GridFocused)
            Grid->SetFocus();
        else
            other->SetFocus();
        TBitmap shot;
        shot.SetSize(Grid->Width(), Grid->Height());
        PaintTo(*Grid, shot.Canvas(), 0, 0);
        EXPECT_EQ(state.Contains(gdFocused), c.Focused);
        EXPECT_TRUE(state.Contains(gdSelected));
        TRect cell = Grid->CellRect(2, 2);
        // The sample is taken 4 pixels in from the bottom-right corner, clear of any frame drawn
        // on the cell's edge.
        const TColor inside = shot.PixelAt(cell.Right - 4, cell.Bottom - 4);
        EXPECT_EQ(inside == highlight, c.Highlighted);
        bool framed = false;
        // The cell counts as framed if any pixel along its top edge differs from the colour
        // inside.
        for (int x = cell.Left; x < cell.Right; ++x)
            framed = framed || shot.PixelAt(x, cell.Top) != inside;
        EXPECT_EQ(framed, c.Framed);
    }
}

// The selection is clamped to the last column and row, 3, and the current cell goes to its
// top-left corner (1,2).
TEST_F(GridsTest, ASelectionSetPastTheLastLinesEndsOnThem) {
    Grid->SetSelection(TGridRect{1, 2, 9, 7});
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 2, 3, 3}));
    EXPECT_EQ(Grid->Col(), 1);
    EXPECT_EQ(Grid->Row(), 2);
}

// Four columns of 64 pixels fit in 400. Forty rows need a vertical bar, and a 300-pixel column
// pushes the width past 400, which adds a horizontal one. With ssNone both bars go, yet WM_VSCROLL
// with SB_BOTTOM still scrolls so that the last row ends in view.
TEST_F(GridsTest, ScrollBarsTakeRoomOnlyWhileTheLinesDoNotFit) {
    EXPECT_EQ(Grid->ClientWidth(), Grid->Width()) << "4 x 4 cells fit";
    EXPECT_EQ(Grid->ClientHeight(), Grid->Height());
    Grid->SetRowCount(40);
    EXPECT_LT(Grid->ClientWidth(), Grid->Width()) << "a vertical bar for 40 rows";
    EXPECT_EQ(Grid->ClientHeight(), Grid->Height());
    Grid->SetColWidths(2, 300);
    EXPECT_LT(Grid->ClientHeight(), Grid->Height()) << "and a horizontal one for the wide column";
    Grid->SetScrollBars(ssNone);
    EXPECT_EQ(Grid->ClientWidth(), Grid->Width());
    EXPECT_EQ(Grid->ClientHeight(), Grid->Height());
    Grid->Perform(WM_VSCROLL, SB_BOTTOM, 0);
    TRect last = Grid->CellRect(0, 39);
    EXPECT_FALSE(IsRectEmpty(last));
    EXPECT_LE(last.Bottom, Grid->ClientHeight()) << "the last row ends in view";
    EXPECT_GT(last.Bottom + 25, Grid->ClientHeight()) << "with no room left for another row";
}

// With no fixed lines, the view and the current cell go to 0. Two fixed rows move both the top row
// and the current row to row 2, the first scrollable row.
TEST_F(GridsTest, NewFixedLinesPutTheViewAndCurrentCellOnTheFirstScrollableCell) {
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    EXPECT_EQ(Grid->TopRow(), 0);
    EXPECT_EQ(Grid->LeftCol(), 0);
    EXPECT_EQ(Grid->Col(), 0);
    EXPECT_EQ(Grid->Row(), 0);
    Grid->SetFixedRows(2);
    EXPECT_EQ(Grid->TopRow(), 2);
    EXPECT_EQ(Grid->Row(), 2);
}
