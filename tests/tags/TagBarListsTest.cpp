// The tag bar's drop-down lists as popups: where a list opens, how big it is, and what closes it
// up (Escape, a press elsewhere, a dialog), after which the keys typed reach the page again.

#include "tags/TagButtons.h"

#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "editor/ReferenceHelp.h"
#include "platform/Buttons.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/TestHooks.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// Every test uses a full main window, shown at a fixed size, with "page" on page 0 and the caret
// at its end. The tests open the lists with real clicks and close them with keys or presses.
class TagBarListsTest : public testing::Test {
public:
    TagBarListsTest() {
        // A fixed 1000 by 700 window makes the list positions repeatable; the low-window test
        // shrinks it on purpose.
        Form->SetBounds(0, 0, 1000, 700);
        UsePage(*Form, 0, "/a.htm", "page");
        // The window is shown before SetFocus, because a VCL control in a hidden window cannot
        // take the focus.
        Form->Show();
        Page()->SetFocus();
        // The caret goes after the fourth character, so typing "x" is expected to give "pagex".
        Page()->SetSelStart(4);
    }
    TRichEdit* Page() const { return Form->Memos[0]; }
    // Looks up any toolbar button by name; the tests use it for the Chars page buttons.
    TQmToolbarButton* CharsButton(const char* name) const {
        return &TestSupport::Named<TQmToolbarButton>(*Form, name);
    }
    // The page of the tag bar that shows the button, so that the button can be pressed.
    void Press(TControl* button) {
        // The button's parent is taken as its tab sheet. Making that sheet active shows the
        // button, so the mouse click can reach it.
        Named<TPageControl>(*Form, "ButtonsPage")
            .SetActivePage(dynamic_cast<TTabSheet*>(button->Parent()));
        // Three pixels inside the button's corner, within its face.
        TestHooks::ClickMouse(*button, 3, 3);
    }
    // A rectangle in the window's client coordinates.
    TRect InWindow(const TControl& control) const {
        // The control's origin goes to screen coordinates and then back into the form's, so
        // controls with different parents can be compared.
        const TPoint topLeft = Form->ScreenToClient(control.ClientToScreen(TPoint{0, 0}));
        return TRect{topLeft.x, topLeft.y, topLeft.x + control.Width(),
                     topLeft.y + control.Height()};
    }
    std::unique_ptr<THTMLEMainForm> Form = MakeMainWindow();
};

// Each list with the button that opens it.
struct TDropped {
    const char* Name;
    const char* Button;
    const char* List;
};

// Six lists; the Chars map is a string grid and the other five are list boxes.
const TDropped DroppedLists[] = {
    {"Fonts ...", "OtherFontButton", "OtherStyleDropList"},
    {"Layout DOC", "DoctypeButton", "DoctypeList"},
    {"Common <>", "ReplaceAnglesButton", "ReplaceAnglesList"},
    {"Chars list", "OtherCharButton", "CharListBox"},
    {"Chars map", "CharMapButton", "CharGrid"},
    {"Scripts", "ScriptButton", "ScriptTypeList"},
};

} // namespace

// All six lists meet all five ways of closing, 30 runs in all. After each close, the "x" typed to
// the window must land at the end of the page, which shows that the keys go to the page again.
TEST_F(TagBarListsTest, AnOpenListClosesUpAndTheKeysTypedThenReachThePage) {
    struct Closer {
        const char* Name;
        std::function<void(TagBarListsTest&, TWinControl&)> Close;
    };
    const Closer closers[] = {
        {"Escape",
         [](TagBarListsTest&, TWinControl& list) { TestHooks::PressKey(list, VK_ESCAPE); }},
        {"a press on the page",
         [](TagBarListsTest& t, TWinControl&) { TestHooks::ClickMouse(*t.Page(), 5, 5); }},
        {"a press on the tab row",
         [](TagBarListsTest& t, TWinControl&) {
             // Five pixels into the page control lands on its tab row, not on a button.
             TestHooks::ClickMouse(Named<TPageControl>(*t.Form, "ButtonsPage"), 5, 5);
         }},
        {"a press on a scroll button of the bar",
         [](TagBarListsTest& t, TWinControl&) {
             // ActivePageIndex starts at 0 and the scroll buttons are numbered from 1, so page 0
             // uses "RightScroll1".
             const int page = Named<TPageControl>(*t.Form, "ButtonsPage").ActivePageIndex();
             TestHooks::ClickMouse(
                 TestSupport::Named<TSpeedButton>(*t.Form, "RightScroll" + IntToStr(page + 1)), 2,
                 2);
         }},
        {"a dialog",
         [](TagBarListsTest& t, TWinControl&) {
             // The Cancel answer is queued before the About item opens its dialog, so the modal
             // dialog closes without a user.
             TestHooks::AnswerModalResult(mrCancel);
             Named<TMenuItem>(*t.Form, "AboutHelp").Click();
         }},
    };
    for (const TDropped& dropped : DroppedLists)
        for (const Closer& closer : closers) {
            SCOPED_TRACE(String(dropped.Name) + ", " + closer.Name);
            // Looked up as a TWinControl, since the map is a grid and the others are list boxes.
            TWinControl* list = &Named<TWinControl>(*Form, dropped.List);
            Press(&Named<TControl>(*Form, dropped.Button));
            ASSERT_TRUE(list->Visible());
            // An open list holds the focus, so Escape sent to it reaches it.
            ASSERT_TRUE(list->Focused());
            closer.Close(*this, *list);
            EXPECT_FALSE(list->Visible());
            // A press on the page moves the caret, so text and caret are set again before typing.
            Page()->SetText("page");
            Page()->SetSelStart(4);
            // The key is typed to the window, not to the page, so it tests where the focus went
            // after the close.
            TestHooks::TypeText(*Form, "x");
            EXPECT_EQ(Page()->Text(), "pagex");
        }
}

// A press on another list's button closes the open list before the other opens; a press on its
// own button closes it.
TEST_F(TagBarListsTest, PressesOnTheBarSwapAndToggleTheLists) {
    // Opening the Chars list while the map is open hides the map and its panel first.
    Press(CharsButton("CharMapButton"));
    Press(CharsButton("OtherCharButton"));
    EXPECT_FALSE(Named<TStringGrid>(*Form, "CharGrid").Visible());
    EXPECT_FALSE(Named<TPanel>(*Form, "GridPanel1").Visible());
    EXPECT_TRUE(Named<TListBox>(*Form, "CharListBox").Visible());
    Press(CharsButton("OtherCharButton"));
    EXPECT_FALSE(Named<TListBox>(*Form, "CharListBox").Visible());
    // With no list open, Escape must not stop the keys typed next from reaching the page.
    TestHooks::PressKey(*Form, VK_ESCAPE);
    TestHooks::TypeText(*Form, "x");
    EXPECT_EQ(Page()->Text(), "pagex") << "Escape with no list open";
}

// The SSI variable list opens beside the directive list, and Escape closes up both.
TEST_F(TagBarListsTest, TheEchoVariableListClosesUpWithTheDirectiveList) {
    Press(&Named<TQmToolbarButton>(*Form, "SSIButton"));
    // Item 2 of the directive list is the echo directive, which opens the variable list.
    TestHooks::ClickMouse(Named<TListBox>(*Form, "SSIList"), 5,
                          Named<TListBox>(*Form, "SSIList").ItemRect(2).Top + 2);
    ASSERT_TRUE(Named<TListBox>(*Form, "SSIEchoList").Visible());
    EXPECT_TRUE(Named<TListBox>(*Form, "SSIList").Visible());
    // The variable list sits against the directive list's right edge, at the same top.
    EXPECT_EQ(Named<TListBox>(*Form, "SSIEchoList").Left(),
              Named<TListBox>(*Form, "SSIList").Left() + Named<TListBox>(*Form, "SSIList").Width());
    EXPECT_EQ(Named<TListBox>(*Form, "SSIEchoList").Top(), Named<TListBox>(*Form, "SSIList").Top());
    // Escape in the variable list also closes the directive list.
    TestHooks::PressKey(Named<TListBox>(*Form, "SSIEchoList"), VK_ESCAPE);
    EXPECT_FALSE(Named<TListBox>(*Form, "SSIList").Visible());
    EXPECT_FALSE(Named<TListBox>(*Form, "SSIEchoList").Visible());
    TestHooks::TypeText(*Form, "x");
    EXPECT_EQ(Page()->Text(), "pagex");
}

// Each list's top must meet its button's bottom, with the right edges in line. A list wider than
// the button's right offset is kept at the window's left edge instead. With the button's right at
// 80 and a list 150 wide, the list's right edge lands at 150 and its left at 0.
TEST_F(TagBarListsTest, AListOpensJustBelowItsButtonWithTheirRightEdgesInLine) {
    for (const TDropped& dropped : DroppedLists) {
        SCOPED_TRACE(dropped.Name);
        TControl* button = &Named<TControl>(*Form, dropped.Button);
        TWinControl* list = &Named<TWinControl>(*Form, dropped.List);
        Press(button);
        const TRect under = InWindow(*button);
        const TRect shown = InWindow(*list);
        EXPECT_EQ(shown.Top, under.Bottom);
        EXPECT_EQ(shown.Right, std::max(under.Right, list->Width()));
        // Escape closes the list before the next one opens, so each run starts with no list open.
        TestHooks::PressKey(*list, VK_ESCAPE);
    }
}

// In a window too low for it, a list moves up to stay inside.
TEST_F(TagBarListsTest, AListInALowWindowStaysInTheWindow) {
    // Height minus ClientHeight is the window's frame. Adding the button's bottom and the grid
    // height less 20 leaves the client area 20 pixels short of the open map.
    Form->SetHeight(Form->Height() - Form->ClientHeight() +
                    InWindow(*CharsButton("CharMapButton")).Bottom +
                    Named<TStringGrid>(*Form, "CharGrid").Height() - 20);
    Press(CharsButton("CharMapButton"));
    // The map moves up those 20 pixels so its bottom meets the client area's bottom.
    EXPECT_EQ(InWindow(Named<TStringGrid>(*Form, "CharGrid")).Bottom, Form->ClientHeight());
}

TEST_F(TagBarListsTest, TheDoctypeListShowsEveryItemWhole) {
    Press(&Named<TQmToolbarButton>(*Form, "DoctypeButton"));
    TListBox& list = Named<TListBox>(*Form, "DoctypeList");
    // A bitmap canvas given the list's font measures the item texts as the list draws them.
    TBitmap measure;
    measure.Canvas().Font().Assign(list.Font());
    const int last = list.Items().Count() - 1;
    for (int i = 0; i <= last; ++i) {
        SCOPED_TRACE(list.Items()[i]);
        // The first item's left offset is taken as the frame width, counted once for each side.
        const int frame = list.ItemRect(i).Left;
        EXPECT_GT(list.Width() - 2 * frame, measure.Canvas().TextWidth(list.Items()[i]));
    }
    // With its last argument true, ItemAtPos gives -1 for a point below all the items. Getting the
    // last index back shows the last item is really drawn.
    EXPECT_EQ(list.ItemAtPos(TPoint{5, list.ItemRect(last).Top + 1}, true), last);
    EXPECT_LE(list.ItemRect(last).Bottom, list.Height());
    // TopIndex 0 means the list is not scrolled, so the first item is shown too.
    EXPECT_EQ(list.TopIndex(), 0);
}

TEST_F(TagBarListsTest, TheCharacterMapShowsAllItsCellsWithItsPanelsAlongItsEdges) {
    Press(CharsButton("CharMapButton"));
    TStringGrid& grid = Named<TStringGrid>(*Form, "CharGrid");
    // 20 columns by 12 rows give 240 cells, enough for codes 30 to 269 in the layout used below.
    EXPECT_EQ(grid.VisibleColCount(), 20);
    EXPECT_EQ(grid.VisibleRowCount(), 12);
    const TRect shown = grid.BoundsRect();
    for (TPanel* panel :
         {&Named<TPanel>(*Form, "GridPanel1"), &Named<TPanel>(*Form, "GridPanel2")}) {
        SCOPED_TRACE(panel->Name());
        const TRect edge = panel->BoundsRect();
        // Each panel lies along the grid's right or bottom edge.
        EXPECT_TRUE(edge.Left == shown.Right || edge.Top == shown.Bottom);
        EXPECT_GE(edge.Left, shown.Left);
        EXPECT_GE(edge.Top, shown.Top);
        // A panel may reach beyond the grid's right or bottom edge only by its own width or
        // height.
        EXPECT_LE(edge.Right, shown.Right + edge.Width());
        EXPECT_LE(edge.Bottom, shown.Bottom + edge.Height());
    }
}

// Codes the Windows code page has no character for show as empty cells.
TEST_F(TagBarListsTest, TheCharacterMapLeavesCodesWithoutACharacterEmpty) {
    Press(CharsButton("CharMapButton"));
    struct Cell {
        int Code;
        String Shown;
    };
    // Codes paired with the text their cell shows. The empty ones are 127, 129, 141, 143, 144 and
    // 157.
    const Cell cells[] = {{33, "!"},     {126, "~"},    {127, ""},     {128, "\x80"}, {129, ""},
                          {140, "\x8C"}, {141, ""},     {142, "\x8E"}, {143, ""},     {144, ""},
                          {145, "\x91"}, {156, "\x9C"}, {157, ""},     {158, "\x9E"}, {159, "\x9F"},
                          {160, "\xA0"}, {255, "\xFF"}};
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.Code);
        // The map starts at code 30, 20 to a row. Code 128 is at 98, column 18 and row 4.
        const int at = cell.Code - 30;
        EXPECT_EQ(Named<TStringGrid>(*Form, "CharGrid").Cells(at % 20, at / 20), cell.Shown);
    }
}
