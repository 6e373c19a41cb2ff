// The Chars page, its entity list and character map, and the shortcuts for character references:
// the exact reference each inserts in front of the selection, the help gate, and the shift state
// of the last press.

#include "tags/SpecialCharacters.h"
#include "TestSupport.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/FeatureWindow.h"
#include "editor/MainWindowSupport.h"
#include "editor/TagColouring.h"
#include "editor/TextTransforms.h"
#include "platform/Grids.h"
#include "platform/TestHooks.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// The special characters with the tag bar whose Chars page and lists they fill, tag insertion
// whose shortcut items they serve, and the text transforms, tag colouring and element navigation
// that insertion reaches (navigation's buttons follow the edit commands' Paste).
std::unique_ptr<THTMLEMainForm> MakeCharactersWindow() {
    // The window is built from just the seven features in this list.
    return MakeWindowWith(
        {Feature(&THTMLEMainForm::EditCommands), Feature(&THTMLEMainForm::TextTransforms),
         Feature(&THTMLEMainForm::ElementNavigation), Feature(&THTMLEMainForm::TagColouring),
         Feature(&THTMLEMainForm::TagInsertion), Feature(&THTMLEMainForm::TagButtons),
         Feature(&THTMLEMainForm::SpecialCharacters)});
}

} // namespace
using TestSupport::Named;

namespace {

// Each test gets its own form from MakeCharactersWindow, so no text, list or shift state passes
// from one test to another.
class SpecialCharactersTest : public testing::Test {
protected:
    // Calling Page here puts "ab" on page 0 with "b" selected before any test body runs, including
    // tests that never call Page themselves.
    SpecialCharactersTest() { Page(); }
    // Resets page 0 for one case: the text "ab" with the caret at 1 and "b" selected. It then
    // reports a press with no keys held, so a shift state left by an earlier case cannot change
    // the next insertion. It returns the editor so the case can read the result.
    TRichEdit* Page() {
        UsePage(*Form, 0, "/site/page.htm", "ab");
        TRichEdit* editor = Form->Memos[0];
        editor->SetSelStart(1);
        editor->SetSelLength(1);
        // An empty shift state as the last press: a following insertion puts in its whole text.
        Form->Events.Pressed.Notify({});
        return editor;
    }
    // The default member initialiser runs before the constructor body, so Form exists when the
    // constructor calls Page.
    std::unique_ptr<THTMLEMainForm> Form = MakeCharactersWindow();
};

} // namespace

// Every reference must go in at offset 1, in front of the selected "b", and leave the caret after
// the "b". For "&amp;" (5 characters) the text becomes "a&amp;b" and SelStart is 1 + 5 + 1 = 7.
TEST_F(SpecialCharactersTest, ButtonsAndShortcutsInsertTheirReferencesBeforeTheSelection) {
    // Control only labels the trace: a button or item name, or the keys of the shortcut item that
    // Press clicks.
    struct Case {
        const char* Control;
        std::function<void(THTMLEMainForm&)> Press;
        const char* Reference;
    };
    // Builds a Press that clicks a toolbar button by name; the captured pointer is to a string
    // literal, so it outlives the closure.
    auto button = [](const char* name) {
        return [name](THTMLEMainForm& f) { Named<TQmToolbarButton>(f, name).Click(); };
    };
    // Builds a Press that clicks a menu item by name; the shortcut items are driven this way
    // instead of through their keys.
    auto item = [](const char* name) {
        return [name](THTMLEMainForm& f) { Named<TMenuItem>(f, name).Click(); };
    };
    // Eight Chars buttons, the nbsp1 item and eleven shortcut items. Several references are
    // reached by both a button and a shortcut.
    const Case cases[] = {
        {"AmpButton", button("AmpButton"), "&amp;"},
        {"QuotButton", button("QuotButton"), "&quot;"},
        {"CopyRtButton", button("CopyRtButton"), "&copy;"},
        {"RegButton", button("RegButton"), "&reg;"},
        {"QuarterButton", button("QuarterButton"), "&frac14;"},
        {"HalfButton", button("HalfButton"), "&frac12;"},
        {"Quarter3Button", button("Quarter3Button"), "&frac34;"},
        {"nbspButton", button("nbspButton"), "&nbsp;"},
        {"nbsp1", item("nbsp1"), "&nbsp;"},
        {"Ctrl+,", item("LeftAngle"), "&lt;"},
        {"Ctrl+Shift+.", item("RightAngle2"), "&gt;"},
        {"Ctrl+2", item("Quot1"), "&quot;"},
        {"Ctrl+3", item("Pound"), "&pound;"},
        {"Ctrl+4", item("Copyright1"), "&copy;"},
        {"Ctrl+5", item("Reg1"), "&reg;"},
        {"Ctrl+6", item("Multx1"), "&times;"},
        {"Ctrl+7", item("Amp1"), "&amp;"},
        {"Ctrl+8", item("Quarter1"), "&frac14;"},
        {"Ctrl+9", item("Half1"), "&frac12;"},
        {"Ctrl+0", item("Threquarters1"), "&frac34;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Control);
        // A fresh "ab" with "b" selected for each case, so the expected texts never hold an
        // earlier case's reference.
        TRichEdit* editor = Page();
        c.Press(*Form);
        EXPECT_EQ(editor->Text(), String("a") + c.Reference + "b");
        // SelStart counts "a", the reference and "b".
        EXPECT_EQ(editor->SelStart(), static_cast<int>(1 + String(c.Reference).size() + 1));
        // Remembered as a start text alone: the repeat puts the reference in at the caret.
        Named<TMenuItem>(*Form, "RepeatLastTag1").Click();
        // The caret sits at the end of the text, so the repeated reference is appended there.
        EXPECT_EQ(editor->Text(), String("a") + c.Reference + "b" + c.Reference);
    }
}

// The list holds 39 items, each a character, a tab and a description. Item 4 has nothing before
// its tab and inserts the numeric reference "&#32;".
TEST_F(SpecialCharactersTest, TheEntityListInsertsTheChosenItemsEntityAndHides) {
    // Pairs of list index and the reference that the item inserts. They cover the first and last
    // items and a few in between.
    const std::pair<int, const char*> cases[] = {{0, "&lt;"},   {4, "&#32;"},    {5, "&nbsp;"},
                                                 {31, "&shy;"}, {36, "&times;"}, {38, "&divide;"}};
    // With 39 items the valid indices run from 0 to 38, so 38 is the last item.
    EXPECT_EQ(Named<TListBox>(*Form, "CharListBox").Items().Count(), 39);
    EXPECT_EQ(Named<TListBox>(*Form, "CharListBox").Items()[4], "\tNormal space (code)");
    EXPECT_EQ(Named<TListBox>(*Form, "CharListBox").Items()[38], "\xF7\tDivision sign");
    for (const auto& [index, reference] : cases) {
        SCOPED_TRACE(index);
        TRichEdit* editor = Page();
        // The Chars list opens only from its button, so every case opens it again.
        Named<TQmToolbarButton>(*Form, "OtherCharButton").Click();
        EXPECT_TRUE(Named<TListBox>(*Form, "CharListBox").Visible());
        TListBox& list = Named<TListBox>(*Form, "CharListBox");
        // Scrolling the chosen item to the top puts ItemRect inside the shown part of the list,
        // where the mouse click lands on it.
        list.SetTopIndex(index);
        TRect item = list.ItemRect(index);
        // Two pixels inside the item's corner, so the click hits that item and not the one above.
        TestHooks::ClickMouse(list, item.Left + 2, item.Top + 2);
        EXPECT_FALSE(Named<TListBox>(*Form, "CharListBox").Visible());
        EXPECT_EQ(editor->Text(), String("a") + reference + "b");
    }
    Page();
    Named<TQmToolbarButton>(*Form, "OtherCharButton").Click();
    // No item chosen: ItemIndex -1 with OnClick called directly, as a mouse click could not give
    // this.
    Named<TListBox>(*Form, "CharListBox").SetItemIndex(-1);
    Named<TListBox>(*Form, "CharListBox").OnClick(&Named<TListBox>(*Form, "CharListBox"));
    // Even with nothing chosen, the list hides and the page stays "ab".
    EXPECT_FALSE(Named<TListBox>(*Form, "CharListBox").Visible());
    EXPECT_EQ(Form->Memos[0]->Text(), "ab");
}

TEST_F(SpecialCharactersTest, TheCharacterMapShowsCodes33To255AndInsertsTheDoubleClickedOne) {
    // A first click fills and shows the map; a second click hides it and empties its cells again.
    Named<TQmToolbarButton>(*Form, "CharMapButton").Click();
    ASSERT_TRUE(Named<TStringGrid>(*Form, "CharGrid").Visible());
    EXPECT_TRUE(Named<TPanel>(*Form, "GridPanel1").Visible());
    // Small enough for a character to sit inside its 15-pixel cell.
    EXPECT_EQ(Named<TStringGrid>(*Form, "CharGrid").Font().Name(), "Arial");
    // A negative font height in VCL gives the character height in pixels without internal leading.
    EXPECT_EQ(Named<TStringGrid>(*Form, "CharGrid").Font().Height(), -11);
    // Cell (2,0) shows nothing, and cell (3,0) shows code 33.
    EXPECT_EQ(Named<TStringGrid>(*Form, "CharGrid").Cells(2, 0), "");
    EXPECT_EQ(Named<TStringGrid>(*Form, "CharGrid").Cells(3, 0), "!");
    // Code 95 sits at 95 - 30 = 65, that is column 65 % 20 = 5 and row 65 / 20 = 3.
    EXPECT_EQ(Named<TStringGrid>(*Form, "CharGrid").Cells(5, 3), "_");
    // Code 255 sits at 225, column 5 and row 11, the last filled cell; (6,11) would be code 256
    // and stays empty.
    EXPECT_EQ(Named<TStringGrid>(*Form, "CharGrid").Cells(5, 11), "\xFF");
    EXPECT_EQ(Named<TStringGrid>(*Form, "CharGrid").Cells(6, 11), "");
    Named<TQmToolbarButton>(*Form, "CharMapButton").Click();
    EXPECT_FALSE(Named<TStringGrid>(*Form, "CharGrid").Visible());
    EXPECT_FALSE(Named<TPanel>(*Form, "GridPanel2").Visible());
    // The cells are emptied when the map closes, so they are filled again on each open.
    EXPECT_EQ(Named<TStringGrid>(*Form, "CharGrid").Cells(3, 0), "");

    struct Case {
        int Column;
        int Row;
        const char* Reference; // nullptr: nothing, the map stays open
    };
    // Cells (0,0) and (1,0) are codes 30 and 31 and insert nothing. Cell (2,0) looks empty but
    // inserts "&#32;". Cell (6,11) lies past 255.
    const Case cases[] = {{0, 0, nullptr}, {1, 0, nullptr},   {2, 0, "&#32;"},
                          {5, 3, "&#95;"}, {5, 11, "&#255;"}, {6, 11, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(IntToStr(c.Column) + "," + IntToStr(c.Row));
        TRichEdit* editor = Page();
        Named<TQmToolbarButton>(*Form, "CharMapButton").Click();
        TStringGrid& grid = Named<TStringGrid>(*Form, "CharGrid");
        TRect cell = grid.CellRect(c.Column, c.Row);
        // A double-click two pixels inside the cell's corner, so it lands on that cell.
        TestHooks::DoubleClickMouse(grid, cell.Left + 2, cell.Top + 2);
        EXPECT_EQ(editor->Text(), c.Reference ? String("a") + c.Reference + "b" : String("ab"));
        // The map closes only when something was inserted.
        EXPECT_EQ(Named<TStringGrid>(*Form, "CharGrid").Visible(), c.Reference == nullptr);
        // A map left open would be closed by the next click on its button rather than opened, so
        // it is closed here first.
        Form->HidePopupLists();
    }
}

// A stale Alt press is reported before each insertion. The Amp button reports its own empty press,
// so its reference still goes in. The Multx1 item reports none, so the Alt stays in force. Under
// Alt only an end text goes in, and a reference has none, so the page stays "ab".
TEST_F(SpecialCharactersTest, CharsButtonsClearAStaleAltWhileShortcutsKeepIt) {
    TRichEdit* editor = Page();
    Form->Events.Pressed.Notify({ssAlt});
    // A real mouse click with no keys held lets the button's own press handler report its empty
    // state.
    TestHooks::ClickMouse(Named<TQmToolbarButton>(*Form, "AmpButton"), 2, 2);
    EXPECT_EQ(editor->Text(), "a&amp;b");

    editor = Page();
    Form->Events.Pressed.Notify({ssAlt});
    Named<TMenuItem>(*Form, "Multx1").Click();
    EXPECT_EQ(editor->Text(), "ab");
}

// In help-pointer mode the Pound item asks for one help topic and inserts nothing. The Multx1 item
// inserts its reference as usual and adds no help request.
TEST_F(SpecialCharactersTest, HelpPointerModeShowsTheTopicExceptForTheBareShortcuts) {
    TRichEdit* editor = Page();
    Screen->SetCursor(crHelp);
    Named<TMenuItem>(*Form, "Pound").Click();
    ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
    // The help request carries this topic number.
    EXPECT_EQ(TestHooks::HelpRequests()[0].Data, 11100u);
    EXPECT_EQ(editor->Text(), "ab");

    // The help cursor is set again before the second click.
    Screen->SetCursor(crHelp);
    Named<TMenuItem>(*Form, "Multx1").Click();
    EXPECT_EQ(editor->Text(), "a&times;b");
    EXPECT_EQ(TestHooks::HelpRequests().size(), 1u);
    // Screen is shared by all tests, so the cursor goes back to the default here.
    Screen->SetCursor(crDefault);
}
