// The tag-bar buttons, their drop-down lists and the hidden shortcut menu, driven as a user
// drives them: a click on the button, a choice in the list, a key in the editor.

#include "tags/TagButtons.h"

#include "ElementDialogSupport.h"
#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/CommonDialogs.h"
#include "platform/TestHooks.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// "two" fills offsets 4 to 6, and a CR LF comes before "three".
const String Page = "one two\r\nthree";
// The empty shift state: LastPress is compared with it after a press that clears the state.
const TShiftState Neither{};

// A window with Page on page 0 and "two" selected.
std::unique_ptr<THTMLEMainForm> WindowWithWordSelected() {
    auto form = ElementDialogSupport::MakeTagBarWindow();
    UsePage(*form, 0, "/a.htm", Page);
    // Start 4 and length 3 select "two".
    form->Memos[0]->SetSelStart(4);
    form->Memos[0]->SetSelLength(3);
    return form;
}

// Around("", "") is the same as Page, so it also serves for "nothing inserted".
String Around(const String& start, const String& end) {
    return "one " + start + "two" + end + "\r\nthree";
}

// A left-button click three pixels inside the button, with the given keys held.
void Click(TQmToolbarButton* button, TShiftState shift = {}) {
    TestHooks::ClickMouse(*button, 3, 3, mbLeft, shift);
}

// An item clicked; -1 stands for a click the list takes with no item chosen, which the mouse cannot
// give a list as tall as its items.
void Choose(TListBox* list, int index) {
    if (index < 0) {
        list->SetItemIndex(-1);
        // OnClick gets the list as its Sender, as a real click would give.
        list->OnClick(list);
        return;
    }
    TRect item = list->ItemRect(index);
    // Two pixels inside the item's corner, so the click hits that item.
    TestHooks::ClickMouse(*list, item.Left + 2, item.Top + 2);
}

// Repeat Last Tag only beeps: no insertion was remembered.
void ExpectNothingToRepeat(THTMLEMainForm& form) {
    // Beeps are counted before the repeat, so earlier beeps do not count.
    const size_t beeps = TestHooks::Beeps().size();
    TestSupport::Named<TMenuItem>(form, "RepeatLastTag1").Click();
    EXPECT_EQ(TestHooks::Beeps().size(), beeps + 1);
}

} // namespace

// Each case starts on a fresh window with "two" selected and wraps it. The bold case gives "one
// <B>two</B>\r\nthree". Start texts go in front of the selection and end texts after it.
TEST(TagButtons, ButtonsAndShortcutItemsPutTheirTextsAroundTheSelection) {
    struct Case {
        const char* Action;
        std::function<void(THTMLEMainForm&)> Do;
        String Expected;
    };
    const Case cases[] = {
        {"a fixed pair",
         [](THTMLEMainForm& f) { Click(&Named<TQmToolbarButton>(f, "BoldButton")); },
         Around("<B>", "</B>")},
        {"an end text on a line of its own",
         [](THTMLEMainForm& f) { Click(&Named<TQmToolbarButton>(f, "RightAlignButton")); },
         Around("<DIV ALIGN=RIGHT>", "\r\n</DIV>")},
        {"a start text alone",
         [](THTMLEMainForm& f) { Click(&Named<TQmToolbarButton>(f, "LIButton")); },
         Around("<LI>", "")},
        {"a line break after the start text",
         [](THTMLEMainForm& f) { Click(&Named<TQmToolbarButton>(f, "BreakButton")); },
         Around("<BR>", "\r\n")},
        {"the heading of the number chosen",
         [](THTMLEMainForm& f) {
             // The up-down's position picks the heading level: 3 gives H3.
             Named<TUpDown>(f, "HeadingsUpDown1").SetPosition(3);
             Click(&Named<TQmToolbarButton>(f, "HeadingsButton"));
         },
         Around("<H3>", "</H3>")},
        {"the heading number kept within 1 to 6",
         [](THTMLEMainForm& f) {
             // A position of 9 is held to 6, the highest heading.
             Named<TUpDown>(f, "HeadingsUpDown1").SetPosition(9);
             Click(&Named<TQmToolbarButton>(f, "HeadingsButton"));
         },
         Around("<H6>", "</H6>")},
        {"Ctrl+B in the editor",
         [](THTMLEMainForm& f) { TestHooks::PressKey(*f.Memos[0], 'B', {ssCtrl}); },
         Around("<B>", "</B>")},
        {"Ctrl+R in the editor",
         [](THTMLEMainForm& f) { TestHooks::PressKey(*f.Memos[0], 'R', {ssCtrl}); },
         Around("<DIV ALIGN=RIGHT>", "\r\n</DIV>")},
        {"Ctrl+1 in the editor",
         [](THTMLEMainForm& f) { TestHooks::PressKey(*f.Memos[0], '1', {ssCtrl}); },
         Around("<!-- ", " -->")},
        {"Shift+Enter in the editor",
         [](THTMLEMainForm& f) { TestHooks::PressKey(*f.Memos[0], VK_RETURN, {ssShift}); },
         Around("<BR>", "\r\n")},
        {"Ctrl+Space in the editor",
         [](THTMLEMainForm& f) { TestHooks::PressKey(*f.Memos[0], VK_SPACE, {ssCtrl}); },
         Around("&nbsp;", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        // A fresh window for each case, so the insertions never pile up.
        auto form = WindowWithWordSelected();
        c.Do(*form);
        EXPECT_EQ(form->Memos[0]->Text(), c.Expected);
    }
}

// Alt on a button leaves only the end texts, and the keys and buttons that report no press keep
// inserting under that Alt. The line-break button resets the state to empty.
TEST(TagButtons, APressSetsOrClearsTheShiftStateThatShortcutsInsertUnder) {
    auto form = WindowWithWordSelected();
    TRichEdit* editor = form->Memos[0];

    // Alt on the Bold button: the end tag alone; Ctrl+I after it keeps that state.
    Click(&Named<TQmToolbarButton>(*form, "BoldButton"), {ssAlt});
    // Alt leaves only "</B>", which goes right after "two".
    EXPECT_EQ(editor->Text(), Around("", "</B>"));
    TestHooks::PressKey(*editor, 'I', {ssCtrl});
    EXPECT_EQ(editor->Text(), Around("", "</I></B>"));
    // A button without a press handler inserts under the last press too.
    Click(&Named<TQmToolbarButton>(*form, "NOBRButton"));
    EXPECT_EQ(editor->Text(), Around("", "</NOBR></I></B>"));

    // The line-break button clears the state whatever is held.
    editor->SetText(Page);
    editor->SetSelStart(4);
    editor->SetSelLength(3);
    Click(&Named<TQmToolbarButton>(*form, "BreakButton"), {ssAlt});
    EXPECT_EQ(editor->Text(), Around("<BR>", "\r\n"));
    // Even with Alt held, the break button leaves an empty state behind.
    EXPECT_EQ(form->TagInsertion->LastPress(), Neither);
}

// Every control that reports its press sets the state the next insertion goes under, whether
// that insertion comes from a button, a key or a menu item; a press that clears it clears it.
TEST(TagButtons, EachKindOfPressSetsTheStateOfTheInsertionThatFollows) {
    using TAct = std::function<void(THTMLEMainForm&)>;
    // A button that reports no press of its own inserts under the last one.
    const TAct nobrButton = [](THTMLEMainForm& f) {
        // NOBR has no press handler, so it inserts under whatever the last press left.
        Click(&Named<TQmToolbarButton>(f, "NOBRButton"));
    };
    const TAct italicKey = [](THTMLEMainForm& f) {
        TestHooks::PressKey(*f.Memos[0], 'I', {ssCtrl});
    };
    const TAct underlineItem = [](THTMLEMainForm& f) { Named<TMenuItem>(f, "Underline1").Click(); };
    // The file pane's lists raise their press as the mouse goes down on them.
    auto pressOn = [](const char* list, TShiftState shift) {
        return [list, shift](THTMLEMainForm& f) {
            auto& control = Named<TControl>(f, list);
            // The mouse-down handler is called straight away with a right-button press and the
            // given keys; no click reaches the list.
            control.OnMouseDown(&control, mbRight, shift, 2, 2000);
        };
    };
    struct Case {
        const char* Situation;
        TAct Press;
        TAct Insert;
        String Expected;
    };
    // Under Alt and Ctrl nothing goes in; under Ctrl only start texts, under Alt only end texts. A
    // plain press, or the headings button, clears the state. In the Ctrl case "<I>" lands after
    // "two", behind the earlier "<STRONG>".
    const Case cases[] = {
        {"Alt and Ctrl on a tag button: neither text",
         [](THTMLEMainForm& f) {
             Click(&Named<TQmToolbarButton>(f, "BoldButton"), {ssAlt, ssCtrl});
         },
         [](THTMLEMainForm&) {}, Around("", "")},
        {"Ctrl on a tag button, then a key: the start text alone",
         [](THTMLEMainForm& f) { Click(&Named<TQmToolbarButton>(f, "StrongButton"), {ssCtrl}); },
         italicKey, "one <STRONG>two<I>\r\nthree"},
        {"Ctrl on the file list, then a key", pressOn("FileListBox1", {ssCtrl}), italicKey,
         Around("<I>", "")},
        {"Alt on the folder list, then a menu item", pressOn("DirectoryListBox1", {ssAlt}),
         underlineItem, Around("", "</U>")},
        {"Alt and Ctrl on the file list, then a button", pressOn("FileListBox1", {ssAlt, ssCtrl}),
         nobrButton, Around("", "")},
        {"a plain press on the folder list after Alt, then a button",
         [pressOn](THTMLEMainForm& f) {
             pressOn("DirectoryListBox1", {ssAlt})(f);
             pressOn("DirectoryListBox1", {})(f);
         },
         nobrButton, Around("<NOBR>", "</NOBR>")},
        {"Alt on a tag button, then the headings button clears it",
         [](THTMLEMainForm& f) {
             Click(&Named<TQmToolbarButton>(f, "EmphButton"), {ssAlt});
             // Emph's end tag changed the text, so the page and the selection are reset before the
             // state is cleared.
             f.Memos[0]->SetText(Page);
             f.Memos[0]->SetSelStart(4);
             f.Memos[0]->SetSelLength(3);
             auto& headings = Named<TQmToolbarButton>(f, "HeadingsButton");
             // Only the mouse-down runs, so no heading goes in. The state it clears lets the
             // Underline item put in both of its texts.
             headings.OnMouseDown(&headings, mbLeft, {ssAlt}, 3, 3);
         },
         underlineItem, Around("<U>", "</U>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        auto form = WindowWithWordSelected();
        c.Press(*form);
        c.Insert(*form);
        EXPECT_EQ(form->Memos[0]->Text(), c.Expected);
    }
}

// TD, TH, TR and P open the alignment list and insert nothing until an item is chosen. LEFT (item
// 0) gives the bare tag; the other items add an ALIGN attribute.
TEST(TagButtons, TheAlignmentListCompletesThePendingTag) {
    struct Case {
        const char* Choice;
        const char* Button;
        int Item;
        String Expected;
    };
    const Case cases[] = {
        {"LEFT after TD", "TDButton", 0, Around("<TD>", "</TD>")},
        {"CENTER after TH", "THButton", 1, Around("<TH ALIGN=CENTER>", "</TH>")},
        {"RIGHT after TR", "TRButton", 2, Around("<TR ALIGN=RIGHT>", "</TR>")},
        {"JUSTIFY after P", "ParaButton", 3, Around("<P ALIGN=JUSTIFY>", "</P>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Choice);
        auto form = WindowWithWordSelected();
        // Double paragraph tags are needed for the P button to open the list; the other cases set
        // them too.
        form->SetDoubleParaTags(true);
        Click(&Named<TQmToolbarButton>(*form, c.Button));
        ASSERT_TRUE(Named<TListBox>(*form, "AlignListBox").Visible());
        // The text is unchanged while the list waits for a choice.
        EXPECT_EQ(form->Memos[0]->Text(), Page);
        Choose(&Named<TListBox>(*form, "AlignListBox"), c.Item);
        EXPECT_EQ(form->Memos[0]->Text(), c.Expected);
        EXPECT_FALSE(Named<TListBox>(*form, "AlignListBox").Visible());
    }
}

TEST(TagButtons, ACellButtonPressedTwiceClosesItsListAndACtrlClickLeavesItClosed) {
    auto form = WindowWithWordSelected();
    Click(&Named<TQmToolbarButton>(*form, "THButton"));
    EXPECT_TRUE(Named<TListBox>(*form, "AlignListBox").Visible());
    // A second press on the same cell button closes the list it opened.
    Click(&Named<TQmToolbarButton>(*form, "THButton"));
    EXPECT_FALSE(Named<TListBox>(*form, "AlignListBox").Visible());

    // The Ctrl-click opens the cell dialog instead, here cancelled.
    TestHooks::AnswerModalResult(mrCancel);
    Click(&Named<TQmToolbarButton>(*form, "TDButton"), {ssCtrl});
    // The last prompt recorded is the cell dialog's.
    EXPECT_EQ(TestHooks::Prompts().back().Caption, "Quiltmarker");
    EXPECT_FALSE(Named<TListBox>(*form, "AlignListBox").Visible());
    EXPECT_EQ(form->Memos[0]->Text(), Page);
}

// With single paragraph tags, the button and Ctrl+Enter both give "<P>" and a line break. With
// double tags, Ctrl+Enter gives "<P>" and "</P>" at once. The button instead opens the alignment
// list and waits.
TEST(TagButtons, TheParagraphDependsOnDoubleTagsAndOnWhatWasPressed) {
    struct Case {
        const char* Situation;
        bool DoubleParaTags;
        bool FromButton;
        String Expected;
        bool ListShown;
    };
    const Case cases[] = {
        {"single tag, button", false, true, Around("<P>", "\r\n"), false},
        {"single tag, Ctrl+Enter", false, false, Around("<P>", "\r\n"), false},
        {"double tags, Ctrl+Enter", true, false, Around("<P>", "</P>"), false},
        {"double tags, button", true, true, Page, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        auto form = WindowWithWordSelected();
        form->SetDoubleParaTags(c.DoubleParaTags);
        if (c.FromButton)
            Click(&Named<TQmToolbarButton>(*form, "ParaButton"));
        else
            TestHooks::PressKey(*form->Memos[0], VK_RETURN, {ssCtrl});
        EXPECT_EQ(form->Memos[0]->Text(), c.Expected);
        EXPECT_EQ(Named<TListBox>(*form, "AlignListBox").Visible(), c.ListShown);
    }
}

// Each list puts its chosen item's texts around "two" and hides. The DOCTYPE line adds its own CR
// LF in front of the page's, and the script texts use bare LF line breaks.
TEST(TagButtons, ListsInsertTheirChoiceAndHide) {
    struct Case {
        const char* Choice;
        const char* Button;
        const char* List;
        int Item;
        String Expected;
    };
    const Case cases[] = {
        {"a DOCTYPE line", "DoctypeButton", "DoctypeList", 1,
         "one <!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN//3.2\">two\r\n\r\nthree"},
        {"another style", "OtherFontButton", "OtherStyleDropList", 3,
         Around("<ADDRESS>", "</ADDRESS>")},
        {"a bare script", "ScriptButton", "ScriptTypeList", 0,
         Around("<SCRIPT>\n<!--\n", "\n//-->\n</SCRIPT>")},
        {"a script with a version", "ScriptButton", "ScriptTypeList", 3,
         Around("<SCRIPT LANGUAGE=\"JavaScript 1.2\" TYPE=\"text/javascript\">\n<!--\n",
                "\n//-->\n</SCRIPT>")},
        {"VBScript", "ScriptButton", "ScriptTypeList", 5,
         Around("<SCRIPT LANGUAGE=\"VBScript\" TYPE=\"text/vbscript\">\n<!--\n",
                "\n//-->\n</SCRIPT>")},
        {"an include", "SSIButton", "SSIList", 9, Around("<!-- #include ", " -->")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Choice);
        auto form = WindowWithWordSelected();
        TListBox* list = &Named<TListBox>(*form, c.List);
        Click(&Named<TQmToolbarButton>(*form, c.Button));
        ASSERT_TRUE(list->Visible());
        Choose(list, c.Item);
        EXPECT_EQ(form->Memos[0]->Text(), c.Expected);
        EXPECT_FALSE(list->Visible());
        // After an insertion the list is closed, so the first click opens it and the second must
        // close it.
        Click(&Named<TQmToolbarButton>(*form, c.Button));
        Click(&Named<TQmToolbarButton>(*form, c.Button));
        EXPECT_FALSE(list->Visible()) << "pressed twice, the button closes its list again";
    }
}

// Choosing echo opens the variable list and inserts nothing. The chosen variable then gives a
// whole directive in front of "two", with no end text, and both lists close.
TEST(TagButtons, TheEchoDirectiveTakesItsVariableFromASecondList) {
    auto form = WindowWithWordSelected();
    Click(&Named<TQmToolbarButton>(*form, "SSIButton"));
    Choose(&Named<TListBox>(*form, "SSIList"), 2); // echo
    EXPECT_TRUE(Named<TListBox>(*form, "SSIList").Visible());
    EXPECT_TRUE(Named<TListBox>(*form, "SSIEchoList").Visible());
    EXPECT_EQ(form->Memos[0]->Text(), Page);
    // The directive list stays open while the variable list is shown.
    Named<TListBox>(*form, "SSIList").OnExit(&Named<TListBox>(*form, "SSIList"));
    EXPECT_TRUE(Named<TListBox>(*form, "SSIList").Visible());

    Choose(&Named<TListBox>(*form, "SSIEchoList"), 12); // HTTP_COOKIE
    // Item 12 of the variable list gives HTTP_COOKIE.
    EXPECT_EQ(form->Memos[0]->Text(), Around("<!-- #echo var=\"HTTP_COOKIE\" -->", ""));
    EXPECT_FALSE(Named<TListBox>(*form, "SSIList").Visible());
    EXPECT_FALSE(Named<TListBox>(*form, "SSIEchoList").Visible());

    // Leaving the variable list closes both; the SSI button closes the variable list first.
    Click(&Named<TQmToolbarButton>(*form, "SSIButton"));
    Choose(&Named<TListBox>(*form, "SSIList"), 2);
    // Leaving the variable list closes both lists.
    Named<TListBox>(*form, "SSIEchoList").OnExit(&Named<TListBox>(*form, "SSIEchoList"));
    EXPECT_FALSE(Named<TListBox>(*form, "SSIList").Visible());
    EXPECT_FALSE(Named<TListBox>(*form, "SSIEchoList").Visible());
    Click(&Named<TQmToolbarButton>(*form, "SSIButton"));
    Choose(&Named<TListBox>(*form, "SSIList"), 2);
    // With the variable list open, the SSI button closes it.
    Click(&Named<TQmToolbarButton>(*form, "SSIButton"));
    EXPECT_FALSE(Named<TListBox>(*form, "SSIEchoList").Visible());

    // The empty last variable gives an empty name.
    form->Memos[0]->SetText("");
    Click(&Named<TQmToolbarButton>(*form, "SSIButton"));
    Choose(&Named<TListBox>(*form, "SSIList"), 2);
    // Item 30, the last variable, is empty and gives var="".
    Choose(&Named<TListBox>(*form, "SSIEchoList"), 30);
    EXPECT_EQ(form->Memos[0]->Text(), "<!-- #echo var=\"\" -->");
}

// For each of the six lists, a click with no item chosen only hides the list. Nothing is inserted
// and nothing is remembered for Repeat Last Tag.
TEST(TagButtons, AListClickWithNoItemChosenOnlyHidesTheList) {
    auto form = WindowWithWordSelected();
    for (TListBox* list :
         {&Named<TListBox>(*form, "AlignListBox"), &Named<TListBox>(*form, "DoctypeList"),
          &Named<TListBox>(*form, "OtherStyleDropList"), &Named<TListBox>(*form, "ScriptTypeList"),
          &Named<TListBox>(*form, "SSIList"), &Named<TListBox>(*form, "SSIEchoList")}) {
        SCOPED_TRACE(list->Name());
        // Each list is shown directly, without its button.
        list->Show();
        Choose(list, -1);
        EXPECT_FALSE(list->Visible());
    }
    EXPECT_EQ(form->Memos[0]->Text(), Page);
    ExpectNothingToRepeat(*form);
}

TEST(TagButtons, TheColourIsInsertedByNameOrAsQuotedHex) {
    // The colour insertion needs a GlobalForm; it is made here and deleted at the end of the test.
    GlobalForm = new TGlobalForm(nullptr);
    struct Case {
        const char* Colour;
        bool Accepted;
        TColor Chosen;
        String Expected;
    };
    // TColor holds red in its low byte, so 0x0000FF is pure red, inserted by the name "Red".
    // 0x563412 has red 0x12, green 0x34 and blue 0x56, so it gives "#123456".
    const Case cases[] = {
        {"pure red", true, 0x0000FF, Around("\"Red\"", "")},
        {"unnamed", true, 0x563412, Around("\"#123456\"", "")},
        {"cancelled", false, 0x0000FF, Page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Colour);
        auto form = WindowWithWordSelected();
        TestHooks::TDialogAnswer answer;
        answer.Accepted = c.Accepted;
        // The callback sets the colour on the dialog that the click opens; it refers to c, which
        // lives until the end of the loop body.
        answer.Fill = [&c](TComponent* dialog) {
            static_cast<TColorDialog*>(dialog)->SetColor(c.Chosen);
        };
        // The answer is queued before the click that opens the colour dialog.
        TestHooks::AnswerDialog(answer);
        Click(&Named<TQmToolbarButton>(*form, "ColourButton"));
        EXPECT_EQ(form->Memos[0]->Text(), c.Expected);
    }
    // Set back to null so later tests do not find a pointer to a deleted form.
    delete GlobalForm;
    GlobalForm = nullptr;
}

TEST(TagButtons, TheFieldsetAsksForALegendWhichRepeatLastTagRepeats) {
    struct Case {
        int Answer;
        String Inserted;
        String Repeated;
    };
    // Yes adds an empty LEGEND to the end text, and the repeat then puts "<LEGEND></LEGEND>"
    // between the first "<LEGEND>" and its end tag. No gives a plain FIELDSET, and the repeat puts
    // "<FIELDSET></FIELDSET>" right after "two".
    const Case cases[] = {
        {IDYES, Around("<FIELDSET>", "<LEGEND></LEGEND></FIELDSET>"),
         Around("<FIELDSET>", "<LEGEND><LEGEND></LEGEND></LEGEND></FIELDSET>")},
        {IDNO, Around("<FIELDSET>", "</FIELDSET>"),
         Around("<FIELDSET>", "<FIELDSET></FIELDSET></FIELDSET>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answer);
        auto form = WindowWithWordSelected();
        // The answer to the Yes/No question is queued before the button asks it.
        TestHooks::AnswerMessageBox(c.Answer);
        Click(&Named<TQmToolbarButton>(*form, "FieldsetButton"));
        EXPECT_EQ(form->Memos[0]->Text(), c.Inserted);
        TestSupport::Named<TMenuItem>(*form, "RepeatLastTag1").Click();
        EXPECT_EQ(form->Memos[0]->Text(), c.Repeated);
        const TestHooks::TPrompt& prompt = TestHooks::Prompts().back();
        EXPECT_EQ(prompt.Caption, "Quiltmarker");
        EXPECT_EQ(prompt.Text, "Include <LEGEND>?");
        // The last prompt is a Yes/No question with a question icon.
        EXPECT_EQ(prompt.Flags, UINT{MB_YESNO | MB_ICONQUESTION});
    }
}

// UsePage is never called, so no page is open even though the memo holds text. A button and a key
// both insert nothing, the lists that were shown hide, and nothing is remembered.
TEST(TagButtons, WithNoPageOpenNothingIsInsertedAndTheListsHide) {
    auto form = ElementDialogSupport::MakeTagBarWindow();
    form->Memos[0]->SetText(Page);
    for (TListBox* list :
         {&Named<TListBox>(*form, "SSIList"), &Named<TListBox>(*form, "ScriptTypeList"),
          &Named<TListBox>(*form, "AlignListBox")})
        list->Show();

    Click(&Named<TQmToolbarButton>(*form, "BoldButton"));
    TestHooks::PressKey(*form->Memos[0], 'I', {ssCtrl});

    for (TListBox* list :
         {&Named<TListBox>(*form, "SSIList"), &Named<TListBox>(*form, "ScriptTypeList"),
          &Named<TListBox>(*form, "AlignListBox")})
        EXPECT_FALSE(list->Visible()) << list->Name();
    EXPECT_EQ(form->Memos[0]->Text(), Page);
    ExpectNothingToRepeat(*form);
}

TEST(TagButtons, ChangingTheTagBarPageHidesTheLists) {
    auto form = WindowWithWordSelected();
    Click(&Named<TQmToolbarButton>(*form, "DoctypeButton"));
    Click(&Named<TQmToolbarButton>(*form, "SSIButton"));
    // Moving to the next page of the bar hides every list that is open.
    Named<TPageControl>(*form, "ButtonsPage").SelectNextPage(true);
    EXPECT_FALSE(Named<TListBox>(*form, "DoctypeList").Visible());
    EXPECT_FALSE(Named<TListBox>(*form, "SSIList").Visible());
}

// A bar left disabled (help-pointer mode gives one back as it was) is enabled by a new page.
TEST(TagButtons, ANewPageEnablesTheTagBar) {
    auto form = ElementDialogSupport::MakeTagBarWindow();
    TPageControl* bar = &Named<TPageControl>(*form, "ButtonsPage");
    bar->SetEnabled(false);
    // With no document open, updating the document commands leaves the bar disabled.
    form->UpdateDocumentCommands();
    EXPECT_FALSE(bar->Enabled());
    // The new page opens a document, and that enables the bar again.
    Named<TQmToolbarButton>(*form, "FileNewButton").Click();
    ASSERT_TRUE(form->AnyDocumentOpen());
    EXPECT_TRUE(bar->Enabled());
}

TEST(TagButtons, TheTagBarHasItsThirteenPagesInOrder) {
    auto form = ElementDialogSupport::MakeTagBarWindow();
    const char* const captions[] = {"Common",  "Layout", "Fonts", "Lists", "Tables",
                                    "Forms",   "Frames", "Chars", "Style", "Scripts",
                                    "Publish", "Apps",   "User"};
    ASSERT_EQ(Named<TPageControl>(*form, "ButtonsPage").PageCount(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(Named<TPageControl>(*form, "ButtonsPage").Pages(i)->Caption(), captions[i]);
}

// The first item found with a shortcut is the one that runs, so a second item on the same keys
// would never run.
TEST(TagButtons, NoTwoMenuItemsShareAShortcut) {
    auto form = ElementDialogSupport::MakeTagBarWindow();
    std::map<TShortCut, String> owners;
    // Walks the whole main menu, submenus included, depth first.
    std::function<void(TMenuItem*)> walk = [&](TMenuItem* parent) {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* item = parent->Items(i);
            // A ShortCut of 0 means the item has no keys, so it is skipped.
            if (item->ShortCut() != 0) {
                // emplace adds nothing when the keys already have an owner, and place then points
                // at that earlier item's name.
                auto [place, added] = owners.emplace(item->ShortCut(), item->Name());
                EXPECT_TRUE(added) << item->Name() << " has the keys of " << place->second;
            }
            walk(item);
        }
    };
    walk(form->MainMenu1->Items());
    // Shift+Alt+0 belongs to User101.
    EXPECT_EQ(owners[ShortCut('0', {ssShift, ssAlt})], "User101");
}

TEST(TagButtons, HiddenItemsMoveFromTagToTagAndUndoWhileTyping) {
    auto form = ElementDialogSupport::MakeTagBarWindow();
    UsePage(*form, 0, "/a.htm", "<a>x<b>y");
    TRichEdit* editor = form->Memos[0];
    editor->SetSelStart(0);
    // Alt+Right from offset 0 moves to 3, just past "<a>".
    TestHooks::PressKey(*editor, VK_RIGHT, {ssAlt});
    EXPECT_EQ(editor->SelStart(), 3);
    // Ctrl+Alt+Right from 3 selects "x<b>", four characters ending just past "<b>".
    TestHooks::PressKey(*editor, VK_RIGHT, {ssCtrl, ssAlt});
    EXPECT_EQ(editor->SelStart(), 3);
    EXPECT_EQ(editor->SelLength(), 4);
    TestHooks::PressKey(*editor, VK_LEFT, {ssAlt});
    EXPECT_EQ(editor->SelStart(), 0);

    editor->SetSelStart(3);
    TestHooks::PressKey(*editor, 'B', {ssCtrl});
    // Ctrl+B at offset 3 puts "<B></B>" right after "<a>".
    ASSERT_EQ(editor->Text(), "<a><B></B>x<b>y");
    TestHooks::PressKey(*editor, 'Z', {ssCtrl});
    // One Ctrl+Z takes back the whole insertion.
    EXPECT_EQ(editor->Text(), "<a>x<b>y");
}

// What a press on each button of the bar reports to the insertions that follow: its own Alt and
// Ctrl ("keeps"), an empty state ("clears"), or nothing, the last press's state staying in force
// ("none"). A right-button press reports the state without running the button's command.
TEST(TagButtons, EveryBarButtonReportsItsPressAsItsKindSays) {
    // Each button is pressed after Alt was reported from the file list, so it can be told what it
    // did. If Ctrl remains, the button reported its own keys; if only Alt remains, it reported
    // nothing; if the state is empty, it cleared it. The list follows the bar's pages and each
    // page's controls in order.
    auto form = WindowWithWordSelected();
    const auto& bar = Named<TPageControl>(*form, "ButtonsPage");
    auto& files = Named<TControl>(*form, "FileListBox1");
    std::vector<String> kinds;
    for (int i = 0; i < bar.PageCount(); ++i)
        for (int j = 0; j < bar.Pages(i)->ControlCount(); ++j)
            if (auto* button = dynamic_cast<TQmToolbarButton*>(bar.Pages(i)->Controls(j))) {
                // Alt is set again before every button, so a button that reports nothing still
                // leaves Alt in place.
                files.OnMouseDown(&files, mbRight, {ssAlt}, 2, 2000);
                // Ctrl is held for the button's own report; the right button keeps its command
                // from running.
                TestHooks::ClickMouse(*button, 3, 3, mbRight, {ssCtrl});
                const TShiftState after = form->TagInsertion->LastPress();
                kinds.push_back(button->Name() + ": " +
                                (after.Contains(ssCtrl)  ? "keeps"
                                 : after.Contains(ssAlt) ? "none"
                                 : after == Neither      ? "clears"
                                                         : "?"));
            }
    // The kinds are listed in page order, then in control order within each page.
    EXPECT_EQ(kinds, (std::vector<String>{
                         "ImageMapButton: none",
                         "PerlCommentButton: none",
                         "PerlNoCommentButton: none",
                         "ReplaceAnglesButton: none",
                         "BoldButton: keeps",
                         "ItalicButton: keeps",
                         "UnderlineButton: keeps",
                         "ParaButton: clears",
                         "BreakButton: clears",
                         "CentreAlignButton: keeps",
                         "RightAlignButton: keeps",
                         "RuleButton: clears",
                         "LinkButton: clears",
                         "MailToButton: clears",
                         "ImageButton: clears",
                         "CommentButton: keeps",
                         "ColourButton: clears",
                         "NOBRButton: none",
                         "ASPButton: keeps",
                         "GlossaryButton: clears",
                         "AppletButton: none",
                         "SoundButton: none",
                         "BasicButton: keeps",
                         "DoctypeButton: clears",
                         "HTMLButton: keeps",
                         "HeadButton: keeps",
                         "TitleButton: keeps",
                         "BodyButton: keeps",
                         "MetaButton: none",
                         "DivButton: none",
                         "SpanButton: none",
                         "HeadingsButton: clears",
                         "FaceButton: keeps",
                         "IncFontButton: keeps",
                         "DecFontButton: keeps",
                         "BaseFontButton: keeps",
                         "PreButton: keeps",
                         "SubButton: keeps",
                         "SupButton: keeps",
                         "StrongButton: keeps",
                         "EmphButton: keeps",
                         "OtherFontButton: keeps",
                         "ListButton: keeps",
                         "ULButton: keeps",
                         "OLButton: keeps",
                         "DLButton: keeps",
                         "MenuButton: keeps",
                         "DirButton: keeps",
                         "LIButton: keeps",
                         "DTButton: keeps",
                         "DDButton: keeps",
                         "MakeTableButton: keeps",
                         "TableFromTextButton: keeps",
                         "TableButton: keeps",
                         "THButton: keeps",
                         "TRButton: keeps",
                         "TDButton: keeps",
                         "CaptionButton: keeps",
                         "THeadButton: keeps",
                         "TBodyButton: keeps",
                         "TFootButton: keeps",
                         "ColgroupButton: keeps",
                         "FormButton: keeps",
                         "TextButton: keeps",
                         "PasswordButton: keeps",
                         "HiddenButton: keeps",
                         "FormFileButton: keeps",
                         "FormImageButton: keeps",
                         "TextAreaButton: keeps",
                         "RadioButton: keeps",
                         "CheckBoxButton: keeps",
                         "SubmitButton: keeps",
                         "ResetButton: keeps",
                         "ButtonButton: keeps",
                         "SelectButton: keeps",
                         "FieldsetButton: keeps",
                         "FrameSetButton: keeps",
                         "FrameButton: keeps",
                         "NoFramesButton: keeps",
                         "IFrameButton: keeps",
                         "AmpButton: clears",
                         "QuotButton: clears",
                         "CopyRtButton: clears",
                         "RegButton: clears",
                         "QuarterButton: clears",
                         "HalfButton: clears",
                         "Quarter3Button: clears",
                         "nbspButton: clears",
                         "OtherCharButton: clears",
                         "CharMapButton: clears",
                         "StyleWizardButton: none",
                         "StyleButton: none",
                         "ScriptsMenuButton: none",
                         "ScriptButton: none",
                         "SSIButton: none",
                         "DateButton: clears",
                         "TimeButton: clears",
                         "MiscButton: clears",
                         "AppButton1: none",
                         "AppButton2: none",
                         "AppButton3: none",
                         "AppButton4: none",
                         "AppButton5: none",
                         "AppButton6: none",
                         "AppButton7: none",
                         "AppButton8: none",
                         "AppButton9: none",
                         "AppButton10: none",
                         "AppButton11: none",
                         "AppButton12: none",
                         "AppButton13: none",
                         "AppButton14: none",
                         "AppButton15: none",
                         "AppButton16: none",
                         "User1Button: none",
                         "User2Button: none",
                         "User3Button: none",
                         "User4Button: none",
                         "User5Button: none",
                         "User6Button: none",
                         "User7Button: none",
                         "User8Button: none",
                         "User9Button: none",
                         "User10Button: none",
                         "User11Button: none",
                         "User12Button: none",
                         "User13Button: none",
                         "User14Button: none",
                         "User15Button: none",
                         "User16Button: none",
                     }));
}

// A button for a group that no page of the bar has is an error of the program's making, refused
// with the group's and the button's names.
TEST(TagButtons, AButtonForAGroupNoPageHasIsRefusedWithItsName) {
    auto form = MakeMainWindow();
    // The message quotes the group name and names the button.
    EXPECT_EQ(TestSupport::MessageOf<Exception>([&] {
                  form->TagButtons->AddButton("no such group", "StrayButton", "S", "Stray",
                                              TPressKind::NoPress);
              }),
              "The tag bar has no group \"no such group\" for StrayButton");
}
