// The commands that rewrite a page in place, and the editors' and the window's keys: exact texts
// for small pages, the selection afterwards, one Undo giving the page back, bytes outside the
// change untouched.

#include "editor/TextTransforms.h"
#include "FeatureWindow.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/ChangeCaseForm.h"
#include "editor/EditCommands.h"
#include "editor/EditorKeys.h"
#include "editor/ElementNavigation.h"
#include "editor/FindReplace.h"
#include "editor/TagColouring.h"
#include "platform/CommonDialogs.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// The text transforms with what they reach: the edit commands that undo them (their buttons
// follow Paste), the editor keys that take a typed angle, the tag colouring they call after a
// change, which asks element navigation where the caret is, and the tag bar whose buttons and
// list give some of them, with the tag insertion that the bar serves; and any more features.
std::unique_ptr<THTMLEMainForm> MakeTransformsWindow(std::vector<TFeatureMake> more = {}) {
    // The base features come first, and any extra features passed in are appended after them
    // rather than replacing them.
    std::vector<TFeatureMake> features = {
        Feature(&THTMLEMainForm::EditCommands), Feature(&THTMLEMainForm::TextTransforms),
        Feature(&THTMLEMainForm::EditorKeys),   Feature(&THTMLEMainForm::ElementNavigation),
        Feature(&THTMLEMainForm::TagColouring), Feature(&THTMLEMainForm::TagInsertion),
        Feature(&THTMLEMainForm::TagButtons)};
    features.insert(features.end(), more.begin(), more.end());
    return MakeWindowWith(std::move(features));
}

} // namespace
using namespace TextTransforms;

namespace {

// Bytes 0xE9 (Windows-1252 e acute) and the UTF-8 form of the same letter.
const String Latin1 = "caf\xE9";
const String Utf8 = "caf\xC3\xA9";

// gtest builds a fresh fixture for each test, so every test starts from its own window made by
// MakeTransformsWindow with no extra features.
class TextTransformsTest : public testing::Test {
protected:
    // Loads the text as page slot 0, then sets the selection. The start is set before the length,
    // so the length counts from the new start.
    TRichEdit* Page(const String& text, int selStart, int selLength) {
        UsePage(*Form, 0, "/site/page.htm", text);
        // The document commands are enabled as opening a page enables them.
        Form->UpdateDocumentCommands();
        // Memos[0] is the editor behind slot 0, the slot UsePage just filled.
        TRichEdit* editor = Form->Memos[0];
        editor->SetSelStart(selStart);
        editor->SetSelLength(selLength);
        return editor;
    }
    std::unique_ptr<THTMLEMainForm> Form = MakeTransformsWindow();
};

} // namespace

// Calls the string routines directly, with no window. Each case checks the exact output bytes,
// including line ends and high bytes that must come through unchanged.
TEST(TextTransformRoutines, RewriteExactlyAsTheCommandsDescribe) {
    struct Case {
        const char* Situation;
        // A std::function lets the bound lambdas below and the plain routines, such as
        // RemoveIndents, share one field type.
        std::function<String(std::string_view)> Rewrite;
        String Text;
        String Expected;
    };
    // Binds the mode, so ChangeCase fits the one-argument Rewrite signature.
    auto caseOf = [](TCaseMode mode) {
        return [mode](std::string_view s) { return ChangeCase(s, mode); };
    };
    auto tags = [](bool upper) {
        return [upper](std::string_view s) { return ChangeTagCase(s, upper); };
    };
    // Worked examples. In "a\r\n\r\nb\r\n\r\n\r\nc\r\n \r\nd", the single blank line after a goes,
    // the pair after b drops to one, the line holding a space counts as not blank, and a line end
    // is added after d. In "<!-->x-->y", the dashes of the opener do not close it, so everything
    // up to the second "-->" is removed.
    const Case cases[] = {
        {"upper case", caseOf(TCaseMode::Upper), "ab " + Latin1, "AB CAF\xE9"},
        {"lower case keeps UTF-8", caseOf(TCaseMode::Lower), "AB " + Utf8, "ab " + Utf8},
        {"sentence case", caseOf(TCaseMode::Sentence), "hELLO. wORLD", "Hello. world"},
        {"initial caps: a line break is no blank", caseOf(TCaseMode::InitialCaps),
         "one two\r\nthree", "One Two\r\nthree"},
        {"toggle case leaves high bytes", caseOf(TCaseMode::Toggle), "aB\xC9z", "Ab\xC9Z"},
        {"tag case: names and unquoted values, not quoted ones", tags(true),
         "<a href=\"x.htm\" name=top>text</a>", "<A HREF=\"x.htm\" NAME=TOP>text</A>"},
        {"tag case: comments untouched, state carries over lines", tags(true),
         "<!-- <b> -->\r\n<p\r\nalign=left>x", "<!-- <b> -->\r\n<P\r\nALIGN=LEFT>x"},
        {"tag case: a comment starting inside a tag ends it", tags(false), "<B <!-- C> --> <I>",
         "<b <!-- C> --> <i>"},
        {"tag case: single quotes are not quotes", tags(true), "<a title='x y'>",
         "<A TITLE='X Y'>"},
        {"remove indents", RemoveIndents, "  \t}\r\n \t \r\n\tx \ty\tz\r\n", "}\r\n\r\nx y z\r\n"},
        {"blank lines: one removed from each run", RemoveBlankLines,
         "a\r\n\r\nb\r\n\r\n\r\nc\r\n \r\nd", "a\r\nb\r\n\r\nc\r\n \r\nd\r\n"},
        {"blank lines: a run ending the text stays", RemoveBlankLines, "a\r\n\r\n\r\n",
         "a\r\n\r\n\r\n"},
        {"comments: kept in STYLE and SCRIPT, removed between", RemoveComments,
         "<style><!-- s --></style><!-- x --><SCRIPT><!-- j --></Script>",
         "<style><!-- s --></style><SCRIPT><!-- j --></Script>"},
        {"comments: an unclosed comment loses only <!-", RemoveComments, "a<!--b", "a-b"},
        {"comments: an unclosed SCRIPT keeps the rest", RemoveComments, "<!--1-->a<script><!--2-->",
         "a<script><!--2-->"},
        {"comments: <!--> is not closed by its own dashes", RemoveComments, "<!-->x-->y", "y"},
        {"to code with BR, no final line end added",
         [](std::string_view s) { return AnglesToCodes(s, true); }, "<a>\r\nb&c",
         "&lt;a&gt;<BR>\r\nb&amp;c<BR>"},
        {"code to angles, once only", [](std::string_view s) { return CodesToAngles(s, false); },
         "&amp;lt; &lt;&GT;<BR>", "&lt; <&GT;<BR>"},
        {"code to angles dropping BR", [](std::string_view s) { return CodesToAngles(s, true); },
         "&lt;a&gt;<BR>\r\n<br>", "<a>\r\n<br>"},
    };
    // SCOPED_TRACE tags any failing expectation with the case's situation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        EXPECT_EQ(c.Rewrite(c.Text), c.Expected);
    }
}

// A command run on a page with a selection: what it leaves, and (where a case tells) the text
// after one Ctrl+Z.
struct TPageCommandCase {
    const char* Situation;
    std::function<void(THTMLEMainForm&)> Command;
    String Text;
    int SelStart;
    int SelLength;
    String Expected;
    int ExpectedStart;
    int ExpectedLength;
    // Undone defaults to empty. Only the in-place test reads it; the fixture test compares the
    // undone text with Text instead.
    String Undone = {};
};

// Every command through its menu item or button: the page, the selection afterwards, and one
// Undo giving the page back.
TEST_F(TextTransformsTest, CommandsRewriteThePageAsOneUndoStep) {
    using Case = TPageCommandCase;
    // Returns a command that clicks the named menu item on whatever form it is given.
    auto click = [](const char* item) {
        return [item](THTMLEMainForm& form) { Named<TMenuItem>(form, item).Click(); };
    };
    const String fiveLines = "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\n";
    const Case cases[] = {
        {"indent, no selection: a tab at the caret", click("Indent1"), "ab" + Latin1, 1, 0,
         "a\tb" + Latin1, 2, 0},
        {"indent lines 3 and 4, selected to the start of line 5", click("Indent1"), fiveLines, 8, 8,
         "l1\r\nl2\r\n\tl3\r\n\tl4\r\nl5\r\n", 8, 8},
        {"unindent the same selection takes line 5 too", click("Unindent1"),
         "l1\r\nl2\r\n\tl3\r\n\tl4\r\n\tl5", 8, 10, "l1\r\nl2\r\nl3\r\nl4\r\nl5\r\n", 8, 10},
        {"indent to the end of the text gains a line end, empty lines stay", click("Indent1"),
         "a\r\n\r\nb", 0, 6, "\ta\r\n\r\n\tb\r\n", 0, 8},
        {"unindent of lines selected through the final line end adds no line", click("Unindent1"),
         "\ta\r\n\tb\r\n", 0, 8, "a\r\nb\r\n", 0, 4},
        {"unindent at the start reads nothing before the text", click("Unindent1"), "\tx", 0, 0,
         "\tx", 0, 0},
        {"unindent removes the tab before the caret", click("Unindent1"), "a\t\tb", 3, 0, "a\tb", 2,
         0},
        {"unindent removes a tab two before the caret", click("Unindent1"), "\tab", 2, 0, "ab", 1,
         0},
        {"remove indents keeps the selection", click("RemoveIndents1"), "  a\r\n\t" + Utf8, 4, 1,
         "a\r\n" + Utf8, 4, 1},
        {"upper-case tags", click("Uppercase1"), "<b>x</b>\r\n", 1, 0, "<B>x</B>\r\n", 1, 0},
        {"lower-case tags", click("Lowercase1"), "<B>X</B>", 0, 0, "<b>X</b>", 0, 0},
        {"remove blank lines", click("RemoveLinespaces1"), "a\r\n\r\nb", 0, 0, "a\r\nb\r\n", 0, 0},
        {"remove comments", click("RemoveComments1"), "a<!-- x -->b", 0, 0, "ab", 0, 0},
        {"Perl comment: lines 2 and 3 of a selection to the start of line 4",
         [](THTMLEMainForm& f) { Named<TQmToolbarButton>(f, "PerlCommentButton").Click(); },
         fiveLines, 4, 8, "l1\r\n#l2\r\n#l3\r\nl4\r\nl5\r\n", 4, 10},
        {"Perl uncomment through the last line",
         [](THTMLEMainForm& f) { Named<TQmToolbarButton>(f, "PerlNoCommentButton").Click(); },
         "#a\r\nb\r\n#c", 0, 9, "a\r\nb\r\nc", 0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        TRichEdit* editor = Page(c.Text, c.SelStart, c.SelLength);
        c.Command(*Form);
        EXPECT_EQ(editor->Text(), c.Expected);
        EXPECT_EQ(editor->SelStart(), c.ExpectedStart);
        EXPECT_EQ(editor->SelLength(), c.ExpectedLength);
        // A case that leaves the text alone has nothing to undo, so Undo is only checked when the
        // text changed.
        if (c.Expected != c.Text) {
            editor->Undo();
            EXPECT_EQ(editor->Text(), c.Text);
        }
    }
}

// The modal answer is queued before the click. The handler checks that upper case is preselected,
// then chooses initial caps.
TEST_F(TextTransformsTest, ChangeCaseAsksUnlessShiftIsHeld) {
    // The selection starts at 2, so the leading "x" is outside it and stays lower case. "three"
    // follows a line break, so initial caps leaves it as it is.
    TRichEdit* editor = Page("x one two\r\nthree", 2, 15);
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TChangeCaseForm&>(form);
        EXPECT_EQ(dialog.Caption(), "Quiltmarker - Change Case");
        EXPECT_TRUE(dialog.UCButton->Checked());
        dialog.ICButton->SetChecked(true);
        dialog.SetModalResult(mrOk);
    });
    Named<TMenuItem>(*Form, "ChangeCase1").Click();
    EXPECT_EQ(editor->Text(), "x One Two\r\nthree");
    // Once the dialog is answered, the global form pointer is back to null.
    EXPECT_EQ(ChangeCaseForm, nullptr);

    // Cancel must leave the initial-caps text as it was.
    TestHooks::AnswerModalResult(mrCancel);
    editor->SelectAll();
    Named<TMenuItem>(*Form, "ChangeCase2").Click();
    EXPECT_EQ(editor->Text(), "x One Two\r\nthree");

    // With Shift down, no dialog is shown and upper case is applied, which is the dialog's
    // preselected choice.
    TestHooks::SetKeyDown(VK_SHIFT, true);
    editor->SelectAll();
    Named<TMenuItem>(*Form, "ChangeCase1").Click();
    // Shift is released before the checks, so no later step sees it held.
    TestHooks::SetKeyDown(VK_SHIFT, false);
    EXPECT_EQ(editor->Text(), "X ONE TWO\r\nTHREE");
    // One Undo gives back the text from before the Shift-held change, not the original page.
    editor->Undo();
    EXPECT_EQ(editor->Text(), "x One Two\r\nthree");
}

// Item is the list row clicked, and -1 means a click below the last row. That click still hides
// the list but converts nothing. Row 1 adds BR at every line end, row 2 keeps an existing BR, and
// row 3 drops it.
TEST_F(TextTransformsTest, AngleConversionsReplaceTheSelection) {
    struct Case {
        int Item;
        String Selected;
        String Expected;
    };
    const Case cases[] = {{0, "<a>&", "&lt;a&gt;&amp;"},
                          {1, "a\r\nb", "a<BR>\r\nb<BR>"},
                          {2, "&lt;a&gt;<BR>", "<a><BR>"},
                          {3, "&lt;a&gt;<BR>", "<a>"},
                          {-1, "<a>", "<a>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        // The brackets sit outside the selection, which starts at 1, so the check also shows that
        // no bytes around the selection were touched.
        TRichEdit* editor = Page("[" + c.Selected + "]", 1, static_cast<int>(c.Selected.size()));
        Named<TQmToolbarButton>(*Form, "ReplaceAnglesButton").Click();
        EXPECT_TRUE(Named<TListBox>(*Form, "ReplaceAnglesList").Visible());
        TListBox& list = Named<TListBox>(*Form, "ReplaceAnglesList");
        // No item: a click below the last one.
        const TRect last = list.ItemRect(list.Items().Count() - 1);
        // The offset of 2 keeps the click inside the chosen row's rectangle, or just below the
        // last row for the no-item case.
        const int y = c.Item >= 0 ? list.ItemRect(c.Item).Top + 2 : last.Bottom + 2;
        TestHooks::ClickMouse(list, last.Left + 2, y);
        EXPECT_FALSE(Named<TListBox>(*Form, "ReplaceAnglesList").Visible());
        EXPECT_EQ(editor->Text(), "[" + c.Expected + "]");
    }
}

// With no comment in the page, the command shows a message box instead of changing the text. The
// box's answer is queued before the click.
TEST_F(TextTransformsTest, RemoveCommentsSaysWhenThereAreNone) {
    TRichEdit* editor = Page("<p>no comment</p>", 0, 0);
    TestHooks::AnswerMessageBox(IDOK);
    Named<TMenuItem>(*Form, "RemoveComments1").Click();
    ASSERT_FALSE(TestHooks::Prompts().empty());
    EXPECT_EQ(TestHooks::Prompts().back().Text, "No comments found");
    EXPECT_EQ(editor->Text(), "<p>no comment</p>");
}

// The commands follow the pages as they change and the Edit menu as it drops down; help-pointer
// mode offers them without a page.
TEST_F(TextTransformsTest, TheCommandsNeedAPageOrHelpPointerMode) {
    // Dropping down the Edit menu is what refreshes the items' enabled state, so it is clicked
    // before every check.
    auto expectEnabled = [&](bool enabled, const char* when) {
        SCOPED_TRACE(when);
        Form->Edit1->Click();
        for (TMenuItem* item :
             {&Named<TMenuItem>(*Form, "Indent1"), &Named<TMenuItem>(*Form, "Unindent1"),
              &Named<TMenuItem>(*Form, "RemoveComments1"), &Named<TMenuItem>(*Form, "TagCase1"),
              &Named<TMenuItem>(*Form, "RemoveIndents1")})
            EXPECT_EQ(item->Enabled(), enabled) << item->Name();
        for (TQmToolbarButton* button : {&Named<TQmToolbarButton>(*Form, "IndentButton"),
                                         &Named<TQmToolbarButton>(*Form, "UnindentButton")})
            EXPECT_EQ(button->Enabled(), enabled) << button->Name();
    };
    // The window starts with no page, and the commands are enabled only once document commands
    // have been updated.
    Form->UpdateDocumentCommands();
    expectEnabled(false, "no page");
    // PointerHelp1 toggles help-pointer mode, so clicking it twice ends the mode.
    Form->PointerHelp1->Click();
    expectEnabled(true, "help-pointer mode");
    Form->PointerHelp1->Click();
    expectEnabled(false, "the mode ended");
    Page("x", 0, 0);
    expectEnabled(true, "a page open");
}

// Scroll Lock pressed in the editor and the ReplaceAngles1 menu item flip the same state, and the
// menu caption follows it each time.
TEST_F(TextTransformsTest, ScrollLockAndTheMenuItemToggleReplaceAngles) {
    Page("x", 0, 0);
    EXPECT_EQ(Named<TMenuItem>(*Form, "ReplaceAngles1").Caption(), "Replace<>");
    TestHooks::PressKey(*Form->Memos[0], VK_SCROLL);
    EXPECT_TRUE(Form->TextTransforms->ReplacesAngles());
    EXPECT_EQ(Named<TMenuItem>(*Form, "ReplaceAngles1").Caption(), "Use <>");
    TestHooks::PressKey(*Form->Memos[0], VK_SCROLL);
    EXPECT_FALSE(Form->TextTransforms->ReplacesAngles());
    EXPECT_EQ(Named<TMenuItem>(*Form, "ReplaceAngles1").Caption(), "Replace <>");
    Named<TMenuItem>(*Form, "ReplaceAngles1").Click();
    EXPECT_TRUE(Form->TextTransforms->ReplacesAngles());
}

// Show, focus and ProcessMessages make the editor the focused control before the keys are sent.
TEST_F(TextTransformsTest, TheInsertPanelFollowsTheEditorWhateverKeysWerePressed) {
    Form->Show();
    TRichEdit* editor = Page("text", 0, 0);
    editor->SetFocus();
    Application->ProcessMessages();
    struct Step {
        TShiftState Shift;
        bool Overwrite;
    };
    // Only plain Insert flips overwrite: the 1st press turns it on and the 4th turns it off. The
    // Shift and Ctrl presses leave it unchanged, and after each of the six presses the panel must
    // still agree with the editor.
    const Step steps[] = {{{}, true},  {{ssShift}, true},  {{ssCtrl}, true},
                          {{}, false}, {{ssShift}, false}, {{ssCtrl}, false}};
    for (const Step& step : steps) {
        TestHooks::PressKey(*editor, VK_INSERT, step.Shift);
        EXPECT_EQ(editor->Overwrite(), step.Overwrite);
        EXPECT_EQ(PanelText(*Form, THTMLEMainForm::InsertPanel), step.Overwrite ? "OW" : "INS");
    }
}

TEST_F(TextTransformsTest, SmartTabsStartTheNewLineWithTheLineBeforesTabs) {
    Form->SetSmartTabs(true);
    Form->Show();
    const String text = "first\r\n\t\tsecond";
    struct Case {
        const char* Situation;
        String Text;
        String Expected;
    };
    const Case cases[] = {
        {"two tabs copied", text, text + "\r\n\t\t"},
        {"never from the first line", "\t\tfirst", "\t\tfirst\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        // The caret is placed at the end of the text, so Enter starts a new last line.
        TRichEdit* editor = Page(c.Text, static_cast<int>(c.Text.size()), 0);
        editor->SetFocus();
        TestHooks::PressKey(*editor, VK_RETURN);
        EXPECT_EQ(editor->Text(), c.Expected);
        EXPECT_EQ(editor->SelStart(), static_cast<int>(c.Expected.size()));
    }
}

// The registry value names the reference help file. Caret 3 lies inside the TABLE tag's name, so
// the help keyword is the tag name in angles, without its attributes.
TEST_F(TextTransformsTest, CtrlF1AsksTheReferenceForTheTagAtTheCaret) {
    Store(ProductKey + "\\Help", {{"HTMLRefLib", String("/help/ref.hlp")}});
    TRichEdit* editor = Page("<TABLE border=1></TABLE>", 3, 0);
    WORD key = VK_F1;
    // The key handler is called directly with Ctrl held.
    Form->EditorKeys->Memo1KeyDown(editor, key, {ssCtrl});
    ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
    EXPECT_EQ(TestHooks::HelpRequests()[0].HelpFile, "/help/ref.hlp");
    EXPECT_EQ(TestHooks::HelpRequests()[0].Command, UINT(HELP_KEY));
    EXPECT_EQ(TestHooks::HelpRequests()[0].Keyword, "<TABLE>");
}

// Ctrl+Alt with F9, F11, F10 is the sequence. The stray VK_CONTROL press breaks it, so the first
// F10 shows nothing.
TEST_F(TextTransformsTest, TheHiddenSequenceShowsTheVersionOnlyWhenUnbroken) {
    auto press = [this](WORD key, TShiftState shift) {
        Form->EditorKeys->FormKeyDown(Form.get(), key, shift);
    };
    const TShiftState held{ssCtrl, ssAlt};
    press(VK_F9, held);
    press(VK_F11, held);
    press(VK_CONTROL, held);
    press(VK_F10, held);
    EXPECT_TRUE(TestHooks::Prompts().empty());
    press(VK_F9, held);
    press(VK_F11, held);
    // The message box answer is queued before the final key, because the version box opens during
    // that press.
    TestHooks::AnswerMessageBox(IDOK);
    press(VK_F10, held);
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text.substr(0, 22), "Quiltmarker\r\n\nVersion ");
}

// Nothing the user types can come between reading the page and writing it back: the page takes
// no input while a whole-page command rewrites it, and takes it again afterwards.
TEST_F(TextTransformsTest, AWholePageRewriteHoldsTheInputBack) {
    // RecordEnabledAtChange notes the editor's Enabled state at each change. The two commands give
    // two changes, both made while input is off, and the comments are removed before the blank
    // line.
    TRichEdit* editor = Page("a<!-- x -->b\r\n\r\nc", 0, 0);
    std::vector<bool> enabledAtChange;
    RecordEnabledAtChange(*editor, enabledAtChange);
    Named<TMenuItem>(*Form, "RemoveComments1").Click();
    Named<TMenuItem>(*Form, "RemoveLinespaces1").Click();
    EXPECT_EQ(editor->Text(), "ab\r\nc\r\n");
    EXPECT_EQ(enabledAtChange, (std::vector<bool>{false, false}));
    EXPECT_TRUE(editor->Enabled());
}

// A whole-page command replaces only the stretch from the first byte it changes to the last, so
// Undo leaves the caret after the last changed tag, not at the end of the page.
TEST_F(TextTransformsTest, UndoingAWholePageRewriteLeavesTheCaretAfterTheChange) {
    // The first changed byte is the 'b' at 1 and the last is the 'b' at 6, so only bytes 1 to 6
    // are replaced. Undo therefore leaves the caret at 7, before the closing '>'.
    TRichEdit* editor = Page("<b>x</b>\r\nsome text after the change\r\n", 0, 0);
    Named<TMenuItem>(*Form, "Uppercase1").Click();
    Named<TMenuItem>(*Form, "Undo1").Click();
    EXPECT_EQ(editor->Text(), "<b>x</b>\r\nsome text after the change\r\n");
    EXPECT_EQ(editor->SelStart(), 7);
    EXPECT_EQ(editor->SelLength(), 0);
}

// The commands that change part of the page in place never select what they replace on the
// way: the window system is handed each selection made, up to the whole page, as its primary
// selection. Each leaves the text, the selection and the modified flag as it did, and one
// Ctrl+Z gives back the text from before its change.
TEST(TextChangesInPlace, NothingIsSelectedOnTheWay) {
    // FindReplace is added only here, for Replace All. This test builds its own window because it
    // is not a fixture test.
    auto form = MakeTransformsWindow({Feature(&THTMLEMainForm::FindReplace)});
    form->SetSmartTabs(true);
    form->Show();
    using Case = TPageCommandCase;
    auto click = [](const char* item) {
        return [item](THTMLEMainForm& f) { Named<TMenuItem>(f, item).Click(); };
    };
    auto button = [](const char* name) {
        return [name](THTMLEMainForm& f) { Named<TQmToolbarButton>(f, name).Click(); };
    };
    // A message box is answered ahead of Replace All, in case the command reports its result in
    // one.
    auto replaceAll = [](THTMLEMainForm& f) {
        Named<TMenuItem>(f, "Replace1").Click();
        auto& dialog = Named<TReplaceDialog>(f, "ReplaceDialog");
        dialog.SetFindText("cat");
        dialog.SetReplaceText("lion");
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::PressFindDialogButton(dialog, TFindButton::ReplaceAll);
    };
    // Enter goes to the same editor that the loop reads back through GetMemo(-1).
    auto enter = [](THTMLEMainForm& f) { TestHooks::PressKey(*f.GetMemo(-1), VK_RETURN); };
    const String lines = "l1\r\nl2\r\nl3\r\nl4\r\n";
    const Case cases[] = {
        {"Replace All, with the word selected", replaceAll, "a cat, a cat", 2, 3, "a lion, a lion",
         2, 0, "a cat, a cat"},
        {"upper-case tags keep the selection", click("Uppercase1"), "<b>x</b> y", 9, 1,
         "<B>x</B> y", 9, 1, "<b>x</b> y"},
        {"remove indents", click("RemoveIndents1"), "  a\r\n\tb", 0, 0, "a\r\nb", 0, 0,
         "  a\r\n\tb"},
        {"remove blank lines", click("RemoveLinespaces1"), "a\r\n\r\nb", 1, 0, "a\r\nb\r\n", 1, 0,
         "a\r\n\r\nb"},
        {"remove comments", click("RemoveComments1"), "a<!-- x -->b", 0, 0, "ab", 0, 0,
         "a<!-- x -->b"},
        {"indent the selected lines", click("Indent1"), lines, 4, 8, "l1\r\n\tl2\r\n\tl3\r\nl4\r\n",
         4, 8, lines},
        {"unindent the selected lines", click("Unindent1"), "\tl1\r\n\tl2\r\n", 0, 8,
         "l1\r\nl2\r\n", 0, 6, "\tl1\r\n\tl2\r\n"},
        {"unindent the tab before the caret", click("Unindent1"), "a\tb", 2, 0, "ab", 1, 0, "a\tb"},
        {"Perl comment", button("PerlCommentButton"), lines, 4, 8, "l1\r\n#l2\r\n#l3\r\nl4\r\n", 4,
         10, lines},
        {"Perl uncomment", button("PerlNoCommentButton"), "#a\r\n#b\r\n", 0, 7, "a\r\nb\r\n", 0, 6,
         "#a\r\n#b\r\n"},
        {"Enter with smart tabs: the tabs are a step of their own", enter, "x\r\n\t\ty", 6, 0,
         "x\r\n\t\ty\r\n\t\t", 10, 0, "x\r\n\t\ty\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        UsePage(*form, 0, "/site/page.htm", c.Text);
        form->UpdateDocumentCommands();
        TRichEdit* editor = form->GetMemo(-1);
        editor->SetFocus();
        editor->SetSelStart(c.SelStart);
        editor->SetSelLength(c.SelLength);
        std::vector<std::pair<int, int>> selected;
        // Records every non-empty selection made while the command runs. Caret moves with nothing
        // selected are ignored.
        editor->OnSelectionChange = [&](TObject*) {
            if (editor->SelLength() > 0)
                selected.emplace_back(editor->SelStart(), editor->SelLength());
        };
        // Seeding the primary selection with "before" shows whether the command hands the window
        // system any selection on the way.
        TestHooks::SetPrimarySelectionText("before");
        c.Command(*form);
        EXPECT_EQ(editor->Text(), c.Expected);
        EXPECT_EQ(editor->SelStart(), c.ExpectedStart);
        EXPECT_EQ(editor->SelLength(), c.ExpectedLength);
        EXPECT_TRUE(editor->Modified());
        // Only the selection the command leaves, if any, was ever made.
        std::erase(selected, std::pair{c.ExpectedStart, c.ExpectedLength});
        EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{}));
        // The primary selection may not be available, so the check is made only when a value comes
        // back.
        if (std::optional<String> primary = TestHooks::PrimarySelectionText()) {
            EXPECT_EQ(*primary, c.ExpectedLength > 0 ? editor->SelText() : "before");
        }
        // The handler captures this iteration's editor and selected vector by reference, so it is
        // cleared before they go out of scope.
        editor->OnSelectionChange = nullptr;
        // Ctrl+Z is sent as a key so that undo goes through the editor's key path, not the Undo
        // method.
        TestHooks::PressKey(*editor, 'Z', {ssCtrl});
        EXPECT_EQ(editor->Text(), c.Undone);
    }
}
