// The insertion under every tag button: wrapping the selection, the Alt and Ctrl state of the
// last press, line breaks, Replace<> mode, the caret, and Repeat Last Tag.

#include "tags/TagInsertion.h"
#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/FeatureWindow.h"
#include "tags/SpecialCharacters.h"

#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "editor/TagColouring.h"
#include "editor/TextTransforms.h"
#include "platform/TestHooks.h"
#include "tags/TagButtons.h"

#include <gtest/gtest.h>

#include <utility>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// Tag insertion with what its tests use: the documents whose pages close, the text transforms
// whose angle setting it reads, the tag bar and the special characters that it serves (with the
// tag colouring of the page, which asks element navigation where the caret is; its buttons
// follow the edit commands' Paste).
std::unique_ptr<THTMLEMainForm> MakeInsertionWindow() {
    return MakeWindowWith(
        {Feature(&THTMLEMainForm::Documents), Feature(&THTMLEMainForm::EditCommands),
         Feature(&THTMLEMainForm::TextTransforms), Feature(&THTMLEMainForm::ElementNavigation),
         Feature(&THTMLEMainForm::TagColouring), Feature(&THTMLEMainForm::TagInsertion),
         Feature(&THTMLEMainForm::TagButtons), Feature(&THTMLEMainForm::SpecialCharacters)});
}

const String Page = "one two\r\nthree";
const TShiftState Neither{};
const TShiftState Alt{ssAlt};
const TShiftState Ctrl{ssCtrl};
const TShiftState AltCtrl{ssAlt, ssCtrl};

// Repeat Last Tag in the Edit menu and in the pages' pop-up menu.
TMenuItem& RepeatItem(THTMLEMainForm& form, int number = 1) {
    return TestSupport::Named<TMenuItem>(form, "RepeatLastTag" + IntToStr(number));
}

const String TableStart = "<TABLE>\r\n<TR><TD>";
const String TableEnd = "</TD></TR>\r\n</TABLE>";

} // namespace

TEST(TagInsertion, WrapsTheSelectionAndRepeatLastTagDoesItAgainAtTheCaret) {
    struct Case {
        const char* Situation;
        String Text;
        int SelStart;
        int SelLength;
        TShiftState Shift;
        bool ReplaceAngles;
        bool Whole;
        String Start;
        String End;
        int Newlines;
        String Inserted;
        int Caret;
        String Repeated;
        int CaretAfterRepeat;
    };
    const Case cases[] = {
        {"no selection", Page, 4, 0, Neither, false, false, "<B>", "</B>", 0,
         "one <B></B>two\r\nthree", 7, "one <B><B></B></B>two\r\nthree", 10},
        {"a word selected", Page, 4, 3, Neither, false, false, "<B>", "</B>", 0,
         "one <B>two</B>\r\nthree", 10, "one <B>two<B></B></B>\r\nthree", 13},
        {"Alt: the end tag alone", Page, 4, 3, Alt, false, false, "<B>", "</B>", 0,
         "one two</B>\r\nthree", 7, "one two</B></B>\r\nthree", 7},
        {"Ctrl: the start tag alone", Page, 4, 3, Ctrl, false, false, "<B>", "</B>", 0,
         "one <B>two\r\nthree", 10, "one <B>two<B>\r\nthree", 13},
        {"Alt and Ctrl: the selection alone", Page, 4, 3, AltCtrl, false, false, "<B>", "</B>", 0,
         Page, 7, Page, 7},
        {"Alt with no selection", Page, 0, 0, Alt, false, false, "<B>", "</B>", 0,
         "</B>one two\r\nthree", 0, "</B></B>one two\r\nthree", 0},
        {"multi-line texts", Page, 0, 3, Neither, false, false, TableStart, TableEnd, 0,
         TableStart + "one" + TableEnd + " two\r\nthree", 20,
         TableStart + "one" + TableStart + TableEnd + TableEnd + " two\r\nthree", 37},
        {"line break inside a line", Page, 3, 0, Neither, false, false, "<BR>", "", 1,
         "one<BR>\r\n two\r\nthree", 9, "one<BR>\r\n<BR>\r\n two\r\nthree", 15},
        {"line break before a line end", Page, 7, 0, Neither, false, false, "<BR>", "", 1,
         "one two<BR>\r\nthree", 11, "one two<BR><BR>\r\nthree", 15},
        {"line break at the end of the text", Page, 14, 0, Neither, false, false, "<BR>", "", 1,
         Page + "<BR>\r\n", 20, Page + "<BR>\r\n<BR>\r\n", 26},
        {"line break in a text of two characters", "ab", 1, 0, Neither, false, false, "<BR>", "", 1,
         "a<BR>b", 5, "a<BR><BR>\r\nb", 11},
        {"Replace<> mode", Page, 4, 3, Neither, true, false, "<B>", "</B>", 0,
         "one &lt;B&gt;two&lt;/B&gt;\r\nthree", 16,
         "one &lt;B&gt;two&lt;B&gt;&lt;/B&gt;&lt;/B&gt;\r\nthree", 25},
        {"whole, under Alt and Replace<> mode", Page, 4, 3, Alt, true, true, "<P>", "</P>", 0,
         "one <P>two</P>\r\nthree", 10, "one <P>two&lt;/P&gt;</P>\r\nthree", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        auto form = MakeInsertionWindow();
        UsePage(*form, 3, "/a.htm", c.Text);
        TRichEdit* editor = form->Memos[3];
        editor->SetSelStart(c.SelStart);
        editor->SetSelLength(c.SelLength);
        form->Events.Pressed.Notify(c.Shift);
        form->TextTransforms->SetReplaceAnglesMode(c.ReplaceAngles);

        if (c.Whole)
            form->TagInsertion->InsertWhole(c.Start, c.End, c.Newlines);
        else
            form->TagInsertion->InsertTag(c.Start, c.End, c.Newlines);
        EXPECT_EQ(editor->Text(), c.Inserted);
        EXPECT_EQ(editor->SelStart(), c.Caret);
        EXPECT_EQ(editor->SelLength(), 0);

        RepeatItem(*form).Click();
        EXPECT_EQ(editor->Text(), c.Repeated);
        EXPECT_EQ(editor->SelStart(), c.CaretAfterRepeat);
        EXPECT_EQ(editor->SelLength(), 0);
    }
}

TEST(TagInsertion, ReplaceAnglesModeRemembersTheConvertedTexts) {
    auto form = MakeInsertionWindow();
    UsePage(*form, 0, "/a.htm", Page);
    form->TextTransforms->SetReplaceAnglesMode(true);
    form->TagInsertion->InsertTag("<A HREF=\"a&b\">", "</A>", 0);
    // Out of the mode, the repeat puts in what was remembered, not the tags as they came.
    form->TextTransforms->SetReplaceAnglesMode(false);
    form->Memos[0]->SetText("");
    RepeatItem(*form).Click();
    EXPECT_EQ(form->Memos[0]->Text(), "&lt;A HREF=\"a&b\"&gt;&lt;/A&gt;");
}

TEST(TagInsertion, WithNoPageOpenNothingChangesAndTheListsHide) {
    auto form = MakeInsertionWindow();
    // The editor of a page closed earlier still holds its text.
    form->Memos[0]->SetText(Page);
    Named<TListBox>(*form, "DoctypeList").Show();
    Named<TListBox>(*form, "CharListBox").Show();

    form->TagInsertion->InsertTag("<B>", "</B>", 0);
    form->TagInsertion->InsertWhole("<B>", "</B>", 0);

    EXPECT_FALSE(Named<TListBox>(*form, "DoctypeList").Visible());
    EXPECT_FALSE(Named<TListBox>(*form, "CharListBox").Visible());
    EXPECT_EQ(form->Memos[0]->Text(), Page);
    RepeatItem(*form).Click();
    EXPECT_EQ(TestHooks::Beeps(), (std::vector<UINT>{0}));
}

TEST(TagInsertion, RepeatLastTagBeepsUntilAStartTextIsRemembered) {
    auto form = MakeInsertionWindow();
    EXPECT_EQ(RepeatItem(*form).ShortCut(), 49372);
    UsePage(*form, 0, "/a.htm", Page);

    RepeatItem(*form, 2).Click();
    form->TagInsertion->InsertTag("", "</B>", 0);
    RepeatItem(*form).Click();

    EXPECT_EQ(TestHooks::Beeps(), (std::vector<UINT>{0, 0}));
    EXPECT_EQ(form->Memos[0]->Text(), "</B>one two\r\nthree");
}

// Made after the window's own menus, the items still stand where the menus had them: Repeat Last
// Tag after Remove Text Formatting, the hidden shortcuts before the page stepping's keys.
TEST(TagInsertion, TheItemsStandInTheirPlacesInTheMenus) {
    auto form = MakeInsertionWindow();
    auto item = [&form](const char* name) { return &TestSupport::Named<TMenuItem>(*form, name); };
    auto next = [](TMenuItem* item) { return item->Parent()->Items(item->MenuIndex() + 1); };
    EXPECT_EQ(next(item("RemoveTextFormatting2")), item("RepeatLastTag1"));
    EXPECT_EQ(next(item("RemoveTextFormatting1")), item("RepeatLastTag2"));
    EXPECT_EQ(form->Invis1->Items(0), item("Paragraph1"));
    EXPECT_EQ(next(item("Threquarters1")), item("User11"));
    EXPECT_EQ(next(item("User161")), item("TagRight"));
    EXPECT_EQ(next(item("Undo3")), form->TabsRight1);
}

// The Edit menu's item as the menu drops down, the pop-up's as the editor is right-clicked; in
// help-pointer mode the Edit menu's item can be chosen for its help.
TEST(TagInsertion, RepeatLastTagIsOfferedOnceThereIsATagToRepeat) {
    auto form = MakeInsertionWindow();
    UsePage(*form, 0, "/a.htm", Page);
    auto offered = [&form] {
        form->Edit1->Click();
        form->Memos[0]->Perform(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
        return std::pair{RepeatItem(*form).Enabled(), RepeatItem(*form, 2).Enabled()};
    };
    EXPECT_EQ(offered(), std::pair(false, false));
    Screen->SetCursor(crHelp);
    EXPECT_EQ(offered(), std::pair(true, false));
    Screen->SetCursor(crDefault);
    form->TagInsertion->InsertTag("<B>", "</B>", 0);
    EXPECT_EQ(offered(), std::pair(true, true));
}

TEST(TagInsertion, TheMemoryOutlivesThePageItCameFrom) {
    auto form = MakeInsertionWindow();
    UsePage(*form, 0, "/a.htm", "");
    form->TagInsertion->InsertTag("<I>", "</I>", 0);
    form->Memos[0]->SetModified(false);
    TestSupport::Named<TMenuItem>(*form, "Close1").Click();
    UsePage(*form, 5, "/b.htm", "b");

    RepeatItem(*form).Click();

    EXPECT_EQ(form->Memos[5]->Text(), "<I></I>b");
    EXPECT_EQ(form->Memos[5]->SelStart(), 3);
}

TEST(TagInsertion, AReleaseInTheEditorSetsTheStateOfTheNextInsertion) {
    auto form = MakeInsertionWindow();
    UsePage(*form, 0, "/a.htm", Page);
    form->Show();
    TestHooks::ClickMouse(*form->Memos[0], 5, 5, mbRight, {ssAlt});
    EXPECT_TRUE(form->TagInsertion->LastPress().Contains(ssAlt));

    form->Memos[0]->SetSelStart(0);
    form->TagInsertion->InsertTag("<B>", "</B>", 0);

    EXPECT_EQ(form->Memos[0]->Text(), "</B>" + Page);
}
