// The tag bar's drop-down lists as popups: where a list opens, how big it is, and what closes it
// up (Escape, a press elsewhere, a dialog), after which the keys typed reach the page again.

#include "tags/TagButtons.h"

#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "editor/ReferenceHelp.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/TestHooks.h"
#include "tags/SpecialCharacters.h"
#include "tags/WindowLayout.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

class TagBarListsTest : public testing::Test {
public:
    TagBarListsTest() {
        Form->SetBounds(0, 0, 1000, 700);
        UsePage(*Form, 0, "/a.htm", "page");
        Form->Show();
        Page()->SetFocus();
        Page()->SetSelStart(4);
    }
    TRichEdit* Page() const { return Form->Memos[0]; }
    TTagButtons& Bar() const { return *Form->TagButtons; }
    TSpecialCharacters& Chars() const { return *Form->SpecialCharacters; }
    // The page of the tag bar that shows the button, so that the button can be pressed.
    void Press(TControl* button) {
        Bar().ButtonsPage->SetActivePage(dynamic_cast<TTabSheet*>(button->Parent()));
        TestHooks::ClickMouse(*button, 3, 3);
    }
    // A rectangle in the window's client coordinates.
    TRect InWindow(const TControl& control) const {
        const TPoint topLeft = Form->ScreenToClient(control.ClientToScreen(TPoint{0, 0}));
        return TRect{topLeft.x, topLeft.y, topLeft.x + control.Width(),
                     topLeft.y + control.Height()};
    }
    std::unique_ptr<THTMLEMainForm> Form = MakeMainWindow();
};

// Each list with the button that opens it.
struct TDropped {
    const char* Name;
    std::function<TControl*(TTagButtons&, TSpecialCharacters&)> Button;
    std::function<TWinControl*(TTagButtons&)> List;
};

const TDropped DroppedLists[] = {
    {"Fonts ...", [](TTagButtons& b, TSpecialCharacters&) { return b.OtherFontButton; },
     [](TTagButtons& b) { return b.OtherStyleDropList; }},
    {"Layout DOC", [](TTagButtons& b, TSpecialCharacters&) { return b.DoctypeButton; },
     [](TTagButtons& b) { return b.DoctypeList; }},
    {"Common <>", [](TTagButtons& b, TSpecialCharacters&) { return b.ReplaceAnglesButton; },
     [](TTagButtons& b) { return b.ReplaceAnglesList; }},
    {"Chars list", [](TTagButtons&, TSpecialCharacters& c) { return c.OtherCharButton; },
     [](TTagButtons& b) { return b.CharListBox; }},
    {"Chars map", [](TTagButtons&, TSpecialCharacters& c) { return c.CharMapButton; },
     [](TTagButtons& b) { return b.CharGrid; }},
    {"Scripts", [](TTagButtons& b, TSpecialCharacters&) { return b.ScriptButton; },
     [](TTagButtons& b) { return b.ScriptTypeList; }},
};

} // namespace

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
             TestHooks::ClickMouse(*t.Bar().ButtonsPage, 5, 5);
         }},
        {"a press on a scroll button of the bar",
         [](TagBarListsTest& t, TWinControl&) {
             const int page = t.Bar().ButtonsPage->ActivePageIndex();
             TestHooks::ClickMouse(*t.Form->WindowLayout->RightScrolls[page], 2, 2);
         }},
        {"a dialog",
         [](TagBarListsTest& t, TWinControl&) {
             TestHooks::AnswerModalResult(mrCancel);
             Named<TMenuItem>(*t.Form, "AboutHelp").Click();
         }},
    };
    for (const TDropped& dropped : DroppedLists)
        for (const Closer& closer : closers) {
            SCOPED_TRACE(String(dropped.Name) + ", " + closer.Name);
            TWinControl* list = dropped.List(Bar());
            Press(dropped.Button(Bar(), Chars()));
            ASSERT_TRUE(list->Visible());
            ASSERT_TRUE(list->Focused());
            closer.Close(*this, *list);
            EXPECT_FALSE(list->Visible());
            Page()->SetText("page");
            Page()->SetSelStart(4);
            TestHooks::TypeText(*Form, "x");
            EXPECT_EQ(Page()->Text(), "pagex");
        }
}

// A press on another list's button closes the open list before the other opens; a press on its
// own button closes it.
TEST_F(TagBarListsTest, PressesOnTheBarSwapAndToggleTheLists) {
    Press(Chars().CharMapButton);
    Press(Chars().OtherCharButton);
    EXPECT_FALSE(Bar().CharGrid->Visible());
    EXPECT_FALSE(Bar().GridPanel1->Visible());
    EXPECT_TRUE(Bar().CharListBox->Visible());
    Press(Chars().OtherCharButton);
    EXPECT_FALSE(Bar().CharListBox->Visible());
    TestHooks::PressKey(*Form, VK_ESCAPE);
    TestHooks::TypeText(*Form, "x");
    EXPECT_EQ(Page()->Text(), "pagex") << "Escape with no list open";
}

// The SSI variable list opens beside the directive list, and Escape closes up both.
TEST_F(TagBarListsTest, TheEchoVariableListClosesUpWithTheDirectiveList) {
    Press(Bar().SSIButton);
    TestHooks::ClickMouse(*Bar().SSIList, 5, Bar().SSIList->ItemRect(2).Top + 2);
    ASSERT_TRUE(Bar().SSIEchoList->Visible());
    EXPECT_TRUE(Bar().SSIList->Visible());
    EXPECT_EQ(Bar().SSIEchoList->Left(), Bar().SSIList->Left() + Bar().SSIList->Width());
    EXPECT_EQ(Bar().SSIEchoList->Top(), Bar().SSIList->Top());
    TestHooks::PressKey(*Bar().SSIEchoList, VK_ESCAPE);
    EXPECT_FALSE(Bar().SSIList->Visible());
    EXPECT_FALSE(Bar().SSIEchoList->Visible());
    TestHooks::TypeText(*Form, "x");
    EXPECT_EQ(Page()->Text(), "pagex");
}

TEST_F(TagBarListsTest, AListOpensJustBelowItsButtonWithTheirRightEdgesInLine) {
    for (const TDropped& dropped : DroppedLists) {
        SCOPED_TRACE(dropped.Name);
        TControl* button = dropped.Button(Bar(), Chars());
        TWinControl* list = dropped.List(Bar());
        Press(button);
        const TRect under = InWindow(*button);
        const TRect shown = InWindow(*list);
        EXPECT_EQ(shown.Top, under.Bottom);
        EXPECT_EQ(shown.Right, std::max(under.Right, list->Width()));
        TestHooks::PressKey(*list, VK_ESCAPE);
    }
}

// In a window too low for it, a list moves up to stay inside.
TEST_F(TagBarListsTest, AListInALowWindowStaysInTheWindow) {
    Form->SetHeight(Form->Height() - Form->ClientHeight() +
                    InWindow(*Chars().CharMapButton).Bottom + Bar().CharGrid->Height() - 20);
    Press(Chars().CharMapButton);
    EXPECT_EQ(InWindow(*Bar().CharGrid).Bottom, Form->ClientHeight());
}

TEST_F(TagBarListsTest, TheDoctypeListShowsEveryItemWhole) {
    Press(Bar().DoctypeButton);
    TListBox& list = *Bar().DoctypeList;
    TBitmap measure;
    measure.Canvas().Font().Assign(list.Font());
    const int last = list.Items().Count() - 1;
    for (int i = 0; i <= last; ++i) {
        SCOPED_TRACE(list.Items()[i]);
        const int frame = list.ItemRect(i).Left;
        EXPECT_GT(list.Width() - 2 * frame, measure.Canvas().TextWidth(list.Items()[i]));
    }
    EXPECT_EQ(list.ItemAtPos(TPoint{5, list.ItemRect(last).Top + 1}, true), last);
    EXPECT_LE(list.ItemRect(last).Bottom, list.Height());
    EXPECT_EQ(list.TopIndex(), 0);
}

TEST_F(TagBarListsTest, TheCharacterMapShowsAllItsCellsWithItsPanelsAlongItsEdges) {
    Press(Chars().CharMapButton);
    TStringGrid& grid = *Bar().CharGrid;
    EXPECT_EQ(grid.VisibleColCount(), 20);
    EXPECT_EQ(grid.VisibleRowCount(), 12);
    const TRect shown = grid.BoundsRect();
    for (TPanel* panel : {Bar().GridPanel1, Bar().GridPanel2}) {
        SCOPED_TRACE(panel->Name());
        const TRect edge = panel->BoundsRect();
        EXPECT_TRUE(edge.Left == shown.Right || edge.Top == shown.Bottom);
        EXPECT_GE(edge.Left, shown.Left);
        EXPECT_GE(edge.Top, shown.Top);
        EXPECT_LE(edge.Right, shown.Right + edge.Width());
        EXPECT_LE(edge.Bottom, shown.Bottom + edge.Height());
    }
}

// Codes the Windows code page has no character for show as empty cells.
TEST_F(TagBarListsTest, TheCharacterMapLeavesCodesWithoutACharacterEmpty) {
    Press(Chars().CharMapButton);
    struct Cell {
        int Code;
        String Shown;
    };
    const Cell cells[] = {{33, "!"},     {126, "~"},    {127, ""},     {128, "\x80"}, {129, ""},
                          {140, "\x8C"}, {141, ""},     {142, "\x8E"}, {143, ""},     {144, ""},
                          {145, "\x91"}, {156, "\x9C"}, {157, ""},     {158, "\x9E"}, {159, "\x9F"},
                          {160, "\xA0"}, {255, "\xFF"}};
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.Code);
        const int at = cell.Code - 30;
        EXPECT_EQ(Bar().CharGrid->Cells(at % 20, at / 20), cell.Shown);
    }
}
