/*
 * Tests the grid's in-place editor, its Enter and Tab walks, clicks on fixed cells, cell hints,
 * thumb scrolling and last-column sizing. The fixture turns editing on and records every edit
 * event in Log as the event name followed by the fixture's Cell text for the coordinates, which
 * the expectations show as "1,1" for column 1, row 1. Tests can then compare the whole sequence of
 * events at once. Type and Press drive the grid through TestHooks. The parameterized subclass
 * reuses this fixture to check that an edit follows its cell when lines move.
 */
#include "AlignGridFixture.h"

#include <vector>

namespace {

// An editing grid whose edit events are noted in order.
class AlignGridEditTest : public AlignGridTestBase {
protected:
    void SetUp() override {
        AlignGridTestBase::SetUp();
        // The editing flag is ORed in so that the options the base fixture set stay on.
        Grid->SetOptions(Grid->Options() | TGridOptions{goEditing});
        // Builds one handler per event label. Each label is a string literal, so the captured
        // pointer stays valid for as long as the handler.
        auto note = [this](const char* what) {
            return [this, what](TObject*, int col, int row) {
                Log.push_back(String(what) + " " + Cell(col, row));
            };
        };
        Grid->OnBeforeEdit = note("before");
        Grid->OnAfterEdit = note("after");
        Grid->OnCancelEdit = note("cancel");
        // Accept is read when validation happens, not when the handler is made, so a test can
        // refuse an edit and then accept it later.
        Grid->OnValidateEdit = [this](TObject*, int col, int row, bool& result) {
            Log.push_back("validate " + Cell(col, row));
            result = Accept;
        };
    }
    // Pumping messages after each input lets the grid handle what the input posted before the test
    // checks its state.
    void Type(const String& text) {
        TestHooks::TypeText(*Grid, text);
        Application->ProcessMessages();
    }
    void Press(WORD key, TShiftState shift = {}) {
        TestHooks::PressKey(*Grid, key, shift);
        Application->ProcessMessages();
    }
    // X is the column and Y is the row, in the same order as Cell and FocusCell.
    TGridCoord Current() const { return TGridCoord{Grid->Col(), Grid->Row()}; }
    std::vector<String> Log;
    bool Accept = true;
};

// Typing starts the editor on the current cell, 1,1. Enter validates the edit before the after
// event is raised.
TEST_F(AlignGridEditTest, AnEditBeginsIsValidatedAndEndsWithEnter) {
    Type("ab");
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "ab");
    Press(VK_RETURN);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Log, (std::vector<String>{"before 1,1", "validate 1,1", "after 1,1"}));
}

// Escape restores the text the cell had when the edit began and skips validation entirely.
TEST_F(AlignGridEditTest, EscPutsTheStartingTextBackAndCancelsWithoutValidating) {
    Type("zz");
    Press(VK_ESCAPE);
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "1,1");
    EXPECT_EQ(Log, (std::vector<String>{"before 1,1", "cancel 1,1"}));
}

// While Accept is false, the editor keeps the focus: the move to Other is refused. After Accept
// flips to true, the same focus change validates again, the editor closes with "after", and Other
// gets the focus.
TEST_F(AlignGridEditTest, ARefusedEditKeepsTheEditorOnItsCellAndTheFocusInTheGrid) {
    Accept = false;
    Type("bad");
    Press(VK_RETURN);
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Current(), (TGridCoord{1, 1}));
    Other->SetFocus();
    Application->ProcessMessages();
    EXPECT_FALSE(Other->Focused());
    EXPECT_TRUE(Grid->InplaceEditor()->Focused());
    Accept = true;
    Other->SetFocus();
    Application->ProcessMessages();
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Log.back(), "after 1,1");
}

// The edit belongs to its cell, not to a place in the grid: moved with its row or column, or
// pushed aside by another line moved past it, the cell is still the one that Enter validates.
struct TLineMove {
    // Label that PrintTo shows as the parameter's name.
    const char* What;
    // Cell where typing starts the edit.
    TGridCoord Start;
    // True moves a row with MoveRow; false moves a column with MoveColumn.
    bool Row;
    int From, To;
    // Where the started cell sits after the move, which is the cell Enter must validate.
    TGridCoord Edited;
};

// Lets googletest name each case by its label instead of dumping the struct's bytes.
void PrintTo(const TLineMove& move, std::ostream* os) {
    *os << move.What;
}

class AlignGridEditMoveTest : public AlignGridEditTest,
                              public testing::WithParamInterface<TLineMove> {};

TEST_P(AlignGridEditMoveTest, AnEditFollowsItsCellWhenALineMoves) {
    const TLineMove& move = GetParam();
    Grid->SetCol(move.Start.X);
    Grid->SetRow(move.Start.Y);
    Type("ab");
    if (move.Row)
        Grid->MoveRow(move.From, move.To);
    else
        Grid->MoveColumn(move.From, move.To);
    Press(VK_RETURN);
    EXPECT_FALSE(Grid->EditorMode());
    // "before" is logged at the starting place; validate and after are logged at the cell's new
    // place.
    const String started = Cell(move.Start.X, move.Start.Y);
    const String edited = Cell(move.Edited.X, move.Edited.Y);
    EXPECT_EQ(Log,
              (std::vector<String>{"before " + started, "validate " + edited, "after " + edited}));
}

// Example: for "a row moved past it from below", the edit starts on row 2. Moving row 4 to row 1
// shifts rows 1 to 3 down by one, so the edit lands on row 3. A column moved from 3 to 2 leaves
// column 1 untouched, so that edit stays at 1,1.
INSTANTIATE_TEST_SUITE_P(
    Moves, AlignGridEditMoveTest,
    testing::Values(TLineMove{"its row moved down", {1, 1}, true, 1, 3, {1, 3}},
                    TLineMove{"its column moved right", {1, 1}, false, 1, 2, {2, 1}},
                    TLineMove{"a row moved onto it from below", {1, 1}, true, 3, 1, {1, 2}},
                    TLineMove{"a row moved onto it from above", {1, 2}, true, 1, 2, {1, 1}},
                    TLineMove{"a row moved past it from below", {1, 2}, true, 4, 1, {1, 3}},
                    TLineMove{"a column moved onto it from the right", {1, 1}, false, 4, 1, {2, 1}},
                    TLineMove{"a row moved below it", {1, 1}, true, 2, 4, {1, 1}},
                    TLineMove{"a column moved beyond it", {1, 1}, false, 3, 2, {1, 1}}));

// Column 2 is excluded from editing, so Enter skips from column 1 to column 3 and opens a new edit
// there.
TEST_F(AlignGridEditTest, EnterMovesTheEditorOnToTheNextEditableCell) {
    Grid->SetAutoEditNextCell(true);
    Grid->SetEditCol(2, false);
    Type("a");
    Press(VK_RETURN);
    EXPECT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Current(), (TGridCoord{3, 1})) << "column 2 cannot be edited";
    EXPECT_EQ(Log.back(), "before 3,1");
}

// Row 0 is fixed, so cell 4,4 is the last scrollable cell of the 5 rows. Enter there appends row 5
// and edits its first cell.
TEST_F(AlignGridEditTest, EnterInTheLastCellAddsARowAndEditsItsFirstCell) {
    Grid->SetAutoEditNextCell(true);
    Grid->FocusCell(4, 4);
    Type("a");
    Press(VK_RETURN);
    EXPECT_EQ(Grid->RowCount(), 6);
    EXPECT_EQ(Current(), (TGridCoord{1, 5}));
    EXPECT_TRUE(Grid->EditorMode());
}

// Past the last cell, Enter does what the grid's rule for edits says: edit the first cell again,
// or end the edit there, staying or leaving for the next control.
TEST_F(AlignGridEditTest, EnterInTheLastCellDoesWhatTheRuleSays) {
    // lc_first wraps to 1,1 and keeps editing. lc_stop and lc_exit end the edit on 4,4. No rule
    // adds a row, so RowCount stays 5.
    struct Case {
        T_lastcell AfterLast;
        bool Editing;
        TGridCoord Expected;
    };
    const Case cases[] = {
        {lc_first, true, {1, 1}},
        {lc_stop, false, {4, 4}},
        {lc_exit, false, {4, 4}},
    };
    Grid->SetAutoEditNextCell(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.AfterLast));
        Grid->SetAfterLastCellEdit(c.AfterLast);
        // lc_exit may hand the focus to the next control, so every pass takes it back first.
        Grid->SetFocus();
        Grid->FocusCell(4, 4);
        Type("a");
        Press(VK_RETURN);
        EXPECT_EQ(Grid->EditorMode(), c.Editing);
        EXPECT_EQ(Current(), c.Expected);
        EXPECT_EQ(Grid->RowCount(), 5);
        // Closes any edit still open so the next case starts from a grid that is not editing.
        if (Grid->EditorMode())
            Press(VK_ESCAPE);
    }
}

TEST_F(AlignGridEditTest, AMultilineEditorKeepsEnterAndArrowsForItsLines) {
    Grid->SetEditMultiline(true);
    Type("ab");
    // Enter inserts a line break here instead of ending the edit.
    Press(VK_RETURN);
    Type("c");
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "ab\r\nc");
    // 5 = "ab" (2) + CR LF (2) + "c" (1).
    EXPECT_EQ(Grid->InplaceEditor()->SelStart(), 5) << "the caret counts the line end as two bytes";
    Press(VK_UP);
    Press(VK_END);
    Type("!");
    EXPECT_EQ(Current(), (TGridCoord{1, 1}));
    EXPECT_EQ(Grid->Cells(1, 1), "ab!\r\nc");
    // Offset 3 is just past "ab!", so these three characters are the CR, the LF and "c".
    Grid->InplaceEditor()->SetSelStart(3);
    Grid->InplaceEditor()->SetSelLength(3);
    EXPECT_EQ(Grid->InplaceEditor()->SelText(), "\r\nc");
    EXPECT_EQ(Log, (std::vector<String>{"before 1,1"})) << "Enter did not end the edit";
}

TEST_F(AlignGridEditTest, ACellThatCannotBeEditedTakesNoTyping) {
    Grid->SetEditCell(1, 1, false);
    Type("q");
    EXPECT_FALSE(Grid->EditorMode());
    EXPECT_EQ(Grid->Cells(1, 1), "1,1");
}

// Tab walks of the 4 x 4 scrollable cells (columns and rows 1 to 4).
TEST_F(AlignGridEditTest, TabWalksInItsDirectionAndDoesWhatItsRuleSaysPastTheEnd) {
    // RowCount and ColCount are the expected sizes after the press: 5 means unchanged, and 6 means
    // lc_newcolrow added a line. Example: nc_downright from 2,4 is at the bottom of column 2, so
    // it goes to the top of column 3. Shift+Tab with nc_rightdown from 1,1 wraps back to 4,4.
    struct Case {
        T_nextcell Direction;
        T_lastcell AfterLast;
        TGridCoord Start;
        bool Back;
        TGridCoord Expected;
        int RowCount, ColCount;
    } cases[] = {
        {nc_rightdown, lc_first, {2, 2}, false, {3, 2}, 5, 5},
        {nc_rightdown, lc_first, {4, 2}, false, {1, 3}, 5, 5},
        {nc_rightdown, lc_first, {4, 4}, false, {1, 1}, 5, 5},
        {nc_rightdown, lc_stop, {4, 4}, false, {4, 4}, 5, 5},
        {nc_rightdown, lc_newcolrow, {4, 4}, false, {1, 5}, 6, 5},
        {nc_rightdown, lc_first, {1, 1}, true, {4, 4}, 5, 5},
        {nc_downright, lc_first, {2, 4}, false, {3, 1}, 5, 5},
        {nc_downright, lc_newcolrow, {4, 4}, false, {5, 1}, 5, 6},
        {nc_leftdown, lc_first, {1, 2}, false, {4, 3}, 5, 5},
        {nc_downleft, lc_newcolrow, {1, 4}, false, {1, 1}, 5, 6},
        {nc_leftup, lc_first, {1, 1}, false, {4, 4}, 5, 5},
        {nc_upleft, lc_first, {3, 1}, false, {2, 4}, 5, 5},
        {nc_rightup, lc_newcolrow, {4, 1}, false, {1, 1}, 6, 5},
        {nc_upright, lc_first, {4, 1}, false, {1, 4}, 5, 5},
    };
    for (const Case& c : cases) {
        // Resets the size for each case, because lc_newcolrow cases add a line.
        Grid->SetRowCount(5);
        Grid->SetColCount(5);
        Grid->SetNextCellTab(c.Direction);
        Grid->SetAfterLastCellTab(c.AfterLast);
        Grid->FocusCell(c.Start.X, c.Start.Y);
        Press(VK_TAB, c.Back ? TShiftState{ssShift} : TShiftState{});
        EXPECT_EQ(Current(), c.Expected) << int(c.Direction) << "/" << int(c.AfterLast) << " from "
                                         << c.Start.X << "," << c.Start.Y;
        EXPECT_EQ(Grid->RowCount(), c.RowCount) << int(c.Direction);
        EXPECT_EQ(Grid->ColCount(), c.ColCount) << int(c.Direction);
    }
}

TEST_F(AlignGridEditTest, TabSkipsColumnsWithoutATabStop) {
    Grid->SetTabStops(2, false);
    Grid->SetTabStops(3, false);
    // From 1,1, columns 2 and 3 have no stop, so Tab lands on column 4.
    Press(VK_TAB);
    EXPECT_EQ(Current(), (TGridCoord{4, 1}));
    Grid->SetTabStops(1, false);
    Grid->SetTabStops(4, false);
    Grid->SetAfterLastCellTab(lc_newcolrow);
    // With no tab stops left, not even lc_newcolrow adds a row.
    Press(VK_TAB);
    EXPECT_EQ(Current(), (TGridCoord{4, 1})) << "no tab stop anywhere: the walk stays";
    EXPECT_EQ(Grid->RowCount(), 5);
}

TEST_F(AlignGridEditTest, ClicksOnFixedCellsNameTheirRowOrColumn) {
    std::vector<String> clicks;
    Grid->OnFixedColClick = [&](TObject*, int col) { clicks.push_back("col " + IntToStr(col)); };
    Grid->OnFixedRowClick = [&](TObject*, int row) { clicks.push_back("row " + IntToStr(row)); };
    // Clicks 2 pixels inside the cell so the point cannot fall on a grid line.
    auto click = [&](int col, int row) {
        TRect rect = Grid->CellRect(col, row);
        TestHooks::ClickMouse(*Grid, rect.Left + 2, rect.Top + 2);
    };
    click(0, 3);
    click(2, 0);
    click(0, 0);
    click(2, 2);
    // The first cells past the fixed ones, on either side of the edge.
    click(0, 1);
    click(1, 0);
    click(1, 1);
    // The corner cell 0,0 and the ordinary cells 2,2 and 1,1 raise neither event, so they add
    // nothing to the list.
    EXPECT_EQ(clicks, (std::vector<String>{"row 3", "col 2", "row 1", "col 1"}));
}

TEST_F(AlignGridEditTest, ACellsHintShowsBelowTheCellUnderTheMouse) {
    Grid->SetShowHint(true);
    Grid->SetHintCell(2, 3, "valign=top");
    TRect rect = Grid->CellRect(2, 3);
    String hint;
    bool canShow = true;
    THintInfo info;
    info.HintControl = Grid;
    info.CursorPos = Point(rect.Left + 3, rect.Top + 3);
    // Calls the application's hint handler as if the cursor rested 3 pixels inside cell 2,3.
    Application->OnShowHint(hint, canShow, info);
    EXPECT_EQ(hint, "valign=top");
    // The hint is placed at the cell's left edge, 6 pixels below its bottom, converted to screen
    // coordinates.
    EXPECT_EQ(info.HintPos, Grid->ClientToScreen(Point(rect.Left, rect.Bottom + 6)));
    Grid->SetShowCellHints(false);
    hint = "own";
    // With cell hints off, the handler leaves the caller's hint text as it was.
    Application->OnShowHint(hint, canShow, info);
    EXPECT_EQ(hint, "own");
}

TEST_F(AlignGridEditTest, DraggingTheThumbScrollsAtOnceOnlyWhenAsked) {
    Grid->SetRowCount(40);
    // The thumb is dragged to position 10. Without RedrawWhileScroll, TopRow stays at the first
    // scrollable row.
    Grid->Perform(WM_VSCROLL, MAKELONG(SB_THUMBTRACK, 10), 0);
    EXPECT_EQ(Grid->TopRow(), 1);
    Grid->SetRedrawWhileScroll(true);
    Grid->Perform(WM_VSCROLL, MAKELONG(SB_THUMBTRACK, 10), 0);
    // 11 is the first scrollable row, 1, plus the thumb position, 10.
    EXPECT_EQ(Grid->TopRow(), 11);
}

TEST_F(AlignGridEditTest, TheLastColumnFillsTheClientWidth) {
    Grid->SetOptions(TGridOptions{goFixedHorzLine, goHorzLine});
    Grid->SetAutoAdjustLastCol(true);
    // Columns 0 to 3 take 4 × 64 pixels, and the last column gets the rest of the client width,
    // since only horizontal lines are on.
    EXPECT_EQ(Grid->ColWidths(4), Grid->ClientWidth() - 4 * 64);
    Grid->SetOptions(Grid->Options() | TGridOptions{goVertLine});
    Grid->AdjustLastCol();
    // Turning on vertical lines adds 5 one-pixel lines between and around the 5 columns.
    // AdjustLastCol applies that change.
    EXPECT_EQ(Grid->ColWidths(4), Grid->ClientWidth() - 4 * 64 - 5 * 1);
    Grid->SetWidth(Grid->Width() + 40);
    // A resize re-fits the last column without any call to AdjustLastCol.
    EXPECT_EQ(Grid->ColWidths(4), Grid->ClientWidth() - 4 * 64 - 5 * 1) << "after a resize";
}

} // namespace
