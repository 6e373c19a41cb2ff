// Find and replace in a page: the text searches, one find step in both directions with its
// restart question, Replace one by one and Replace All.

#include "editor/FindReplace.h"
#include "FeatureWindow.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/TagColouring.h"
#include "editor/TextTransforms.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// Message-box texts among the recorded prompts, skipping other kinds such as the find dialog's own
// showing; from skips prompts recorded earlier.
std::vector<String> PromptTexts(size_t from = 0) {
    std::vector<String> texts;
    for (size_t i = from; i < TestHooks::Prompts().size(); ++i)
        if (TestHooks::Prompts()[i].Kind == "MessageBox")
            texts.push_back(TestHooks::Prompts()[i].Text);
    return texts;
}

// Find and replace with the edit commands that undo what it did; its Replace All rewrites the page
// through the text transforms, which colour the tags again, and its toolbar buttons follow
// element navigation's.
std::unique_ptr<THTMLEMainForm> MakeFindReplaceWindow() {
    return MakeWindowWith(
        {Feature(&THTMLEMainForm::EditCommands), Feature(&THTMLEMainForm::TextTransforms),
         Feature(&THTMLEMainForm::ElementNavigation), Feature(&THTMLEMainForm::FindReplace),
         Feature(&THTMLEMainForm::TagColouring)});
}

} // namespace

TEST(FindReplace, TextSearchesCountFromOneAndNeverFindTheEmptyText) {
    struct Case {
        const char* Text;
        int Position; // from, or before
        const char* Pattern;
        bool MatchCase;
        int First;
        int Last;
    };
    const Case cases[] = {
        {"abcABC", 1, "abc", false, 1, 0}, // nothing lies wholly in the first 0 characters
        {"abcABC", 2, "abc", false, 4, 0}, //
        {"abcABC", 7, "abc", false, 0, 4}, // the last wholly before 7 ends at 6
        {"abcABC", 6, "abc", false, 0, 1}, // ...before 6 it must end by 5
        {"abcABC", 2, "abc", true, 0, 0},  // case kept
        {"aaaa", 5, "aa", true, 0, 3},     // overlapping occurrences count
        {"abc", 1, "", false, 0, 0},       // empty pattern
        {"", 1, "a", false, 0, 0},         // empty text
        {"abc", 9, "c", false, 0, 3},      // past the end
        {"ab", 0, "a", false, 1, 0},       // before 0 reads nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Text) + " / " + c.Pattern + " / " + IntToStr(c.Position));
        // Positions count from 1 and 0 means none: FindTextFrom gives the first match starting at
        // or after Position, 0 reading as 1; FindLastTextBefore gives the start of the last match
        // ending before Position, so "abcABC" before 7 gives 4, which spans 4 to 6.
        EXPECT_EQ(TFindReplace::FindTextFrom(c.Text, c.Position, c.Pattern, c.MatchCase), c.First);
        EXPECT_EQ(TFindReplace::FindLastTextBefore(c.Text, c.Position, c.Pattern, c.MatchCase),
                  c.Last);
    }
}

// Each case gives the starting selection, options, pattern, message-box answers queued in advance,
// where the selection should end and which messages were shown.
TEST(FindReplace, SearchingInBothDirectionsWithTheRestartQuestion) {
    struct Case {
        const char* Situation;
        const char* Text;
        int SelStart;
        int SelLength;
        TFindOptions Options;
        const char* Pattern;
        std::vector<int> Answers;
        int FoundAt; // -1: nothing selected at the end
        std::vector<const char*> Messages;
        bool Closed;
    };
    // Without frDown the search runs upward.
    const TFindOptions down{frDown};
    // A downward search starts at the selection's end and an upward one ends at its start: in
    // "abab", 0 to 2 selected leads to 2 going down, 2 to 4 selected to 0 going up.
    const Case cases[] = {
        {"down from the caret finds the first characters",
         "abc def abc",
         0,
         0,
         down,
         "abc",
         {},
         0,
         {},
         false},
        {"down after a match finds the adjacent one", "abab", 0, 2, down, "ab", {}, 2, {}, false},
        {"down, whole word skips part of a word",
         "x concat cat",
         1,
         0,
         {frDown, frWholeWord},
         "cat",
         {},
         9,
         {},
         false},
        {"down, match case", "Abc abc", 0, 0, {frDown, frMatchCase}, "abc", {}, 4, {}, false},
        {"down, at the end", "abc abc", 5, 0, down, "bc", {}, 5, {}, false},
        {"down, not found, No stops and closes",
         "abc",
         0,
         0,
         down,
         "zz",
         {IDNO},
         -1,
         {"Cannot find \"zz\".\n\rRestart from top?"},
         true},
        {"down, Yes restarts from the top",
         "abc xyz",
         4,
         0,
         down,
         "abc",
         {IDYES},
         0,
         {"Cannot find \"abc\".\n\rRestart from top?"},
         false},
        {"down, restarted and still not found",
         "abc",
         1,
         0,
         down,
         "zz",
         {IDYES, IDOK},
         -1,
         {"Cannot find \"zz\".\n\rRestart from top?", "Cannot find \"zz\"."},
         true},
        {"up finds one ending right before the caret", "ab ab", 5, 0, {}, "ab", {}, 3, {}, false},
        {"up after a match finds the one before", "abab", 2, 2, {}, "ab", {}, 0, {}, false},
        {"up, whole word skips one followed by a letter",
         "ab abc",
         6,
         0,
         {frWholeWord},
         "ab",
         {},
         0,
         {},
         false},
        {"up, whole word takes one right before a rejected one",
         "-a-a",
         4,
         0,
         {frWholeWord},
         "-a",
         {},
         0,
         {},
         false},
        {"up, Yes restarts from the bottom",
         "xx ab",
         0,
         0,
         {},
         "ab",
         {IDYES},
         3,
         {"Cannot find \"ab\".\n\rRestart from bottom?"},
         false},
        {"an empty text is never found",
         "abc",
         0,
         0,
         down,
         "",
         {IDYES, IDOK},
         -1,
         {"Cannot find \"\".\n\rRestart from top?", "Cannot find \"\"."},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        // Clears the prompts and answers left by the previous case, so PromptTexts from 0 sees
        // this case alone.
        TestHooks::Reset();
        auto form = MakeFindReplaceWindow();
        UsePage(*form, 0, "/a.htm", c.Text);
        TRichEdit* editor = form->GetMemo(-1);
        editor->SetSelStart(c.SelStart);
        editor->SetSelLength(c.SelLength);
        // The dialog is shown before its text and options are set, as a user would do it.
        Named<TFindDialog>(*form, "FindDialog1").Execute();
        Named<TFindDialog>(*form, "FindDialog1").SetFindText(c.Pattern);
        Named<TFindDialog>(*form, "FindDialog1").SetOptions(c.Options);
        for (int answer : c.Answers)
            TestHooks::AnswerMessageBox(answer);
        ASSERT_TRUE(TestHooks::PressFindDialogButton(Named<TFindDialog>(*form, "FindDialog1"),
                                                     TFindButton::FindNext));
        // No answer left in the queue: each queued reply was used by a message box.
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
        std::vector<String> expected(c.Messages.begin(), c.Messages.end());
        EXPECT_EQ(PromptTexts(), expected);
        // A found match is selected in full, its length that of the pattern.
        if (c.FoundAt >= 0) {
            EXPECT_EQ(editor->SelStart(), c.FoundAt);
            EXPECT_EQ(editor->SelLength(), static_cast<int>(String(c.Pattern).size()));
        } else {
            EXPECT_EQ(editor->SelLength(), 0);
        }
        // When the user declines to restart, or a restart still finds nothing, the find dialog
        // closes and the search is marked stopped.
        EXPECT_EQ(Named<TFindDialog>(*form, "FindDialog1").Showing(), !c.Closed);
        EXPECT_EQ(form->FindReplace->SearchWasStopped(), c.Closed);
    }
}

TEST(FindReplace, FindTakesTheSelectedWordAndSearchesPastIt) {
    auto form = MakeFindReplaceWindow();
    UsePage(*form, 0, "/a.htm", "0123456789hello and hello");
    form->UpdateDocumentCommands();
    TRichEdit* editor = form->GetMemo(-1);
    // "hello" selected at 10 to 15; the second one begins at 20.
    editor->SetSelStart(10);
    editor->SetSelLength(5);
    Named<TMenuItem>(*form, "Find1").Click();
    EXPECT_EQ(Named<TFindDialog>(*form, "FindDialog1").FindText(), "hello");
    // Find takes the selection as its text and puts the caret one past its start, so the next
    // search skips this occurrence and lands on 20.
    EXPECT_EQ(editor->SelStart(), 11);
    EXPECT_EQ(editor->SelLength(), 0);
    ASSERT_TRUE(Named<TFindDialog>(*form, "FindDialog1").Showing());
    TestHooks::PressFindDialogButton(Named<TFindDialog>(*form, "FindDialog1"),
                                     TFindButton::FindNext);
    EXPECT_EQ(editor->SelStart(), 20);
    // The last prompt is the dialog itself: no message box came up.
    EXPECT_EQ(TestHooks::Prompts().back().Kind, "FindDialog");
    // Without a selection the dialog keeps its text and the caret stays.
    editor->SetSelStart(3);
    Named<TMenuItem>(*form, "Find1").Click();
    EXPECT_EQ(Named<TFindDialog>(*form, "FindDialog1").FindText(), "hello");
    EXPECT_EQ(editor->SelStart(), 3);
}

TEST(FindReplace, ReplaceFindsFirstThenReplacesAndMovesOn) {
    auto form = MakeFindReplaceWindow();
    UsePage(*form, 0, "/a.htm", "cat Cat dog");
    form->UpdateDocumentCommands();
    TRichEdit* editor = form->GetMemo(-1);
    Named<TMenuItem>(*form, "Replace1").Click();
    TReplaceDialog& dialog = Named<TReplaceDialog>(*form, "ReplaceDialog");
    ASSERT_TRUE(dialog.Showing());
    EXPECT_FALSE(form->FindReplace->InGlobalReplaceMode());
    dialog.SetFindText("cat");
    dialog.SetReplaceText("lion");
    // The first Replace, with nothing selected, only finds: the text is unchanged and the first
    // "cat" is selected.
    TestHooks::PressFindDialogButton(dialog, TFindButton::Replace);
    EXPECT_EQ(editor->Text(), "cat Cat dog");
    EXPECT_EQ(editor->SelText(), "cat");
    // The second Replace swaps the selected match and selects the next, "Cat" at 5 after "lion ",
    // case being ignored without Match case.
    TestHooks::PressFindDialogButton(dialog, TFindButton::Replace);
    EXPECT_EQ(editor->Text(), "lion Cat dog");
    EXPECT_EQ(editor->SelStart(), 5);
    EXPECT_EQ(editor->SelText(), "Cat");
    // The last one replaced, the search for the next asks to restart.
    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::PressFindDialogButton(dialog, TFindButton::Replace);
    EXPECT_EQ(editor->Text(), "lion lion dog");
    EXPECT_EQ(PromptTexts(), std::vector<String>{"Cannot find \"cat\".\n\rRestart from top?"});
    EXPECT_TRUE(form->FindReplace->SearchWasStopped());
}

// With Match case a selection that differs in case is not the find text: it stays, and the
// search moves on to the exact-case hit, which the next Replace replaces.
TEST(FindReplace, ReplaceWithMatchCaseKeepsASelectionOfOtherCase) {
    auto form = MakeFindReplaceWindow();
    UsePage(*form, 0, "/a.htm", "Cat cat");
    form->UpdateDocumentCommands();
    TRichEdit* editor = form->GetMemo(-1);
    editor->SetSelStart(0);
    editor->SetSelLength(3);
    Named<TMenuItem>(*form, "Replace1").Click();
    TReplaceDialog& dialog = Named<TReplaceDialog>(*form, "ReplaceDialog");
    dialog.SetFindText("cat");
    dialog.SetReplaceText("dog");
    dialog.SetOptions(TFindOptions{frDown, frMatchCase});
    // With Match case "Cat" is not the find text, so the first Replace leaves it and selects "cat"
    // at 4.
    TestHooks::PressFindDialogButton(dialog, TFindButton::Replace);
    EXPECT_EQ(editor->Text(), "Cat cat");
    EXPECT_EQ(editor->SelStart(), 4);
    EXPECT_EQ(editor->SelText(), "cat");
    // After this replacement no match remains; No to the restart question ends the search.
    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::PressFindDialogButton(dialog, TFindButton::Replace);
    EXPECT_EQ(editor->Text(), "Cat dog");
}

// Find Next of the Replace dialog always asks to restart, under the program's caption.
TEST(FindReplace, ReplaceDialogFindNextAsksToRestartFromTheTop) {
    auto form = MakeFindReplaceWindow();
    UsePage(*form, 0, "/a.htm", "abc abc");
    form->UpdateDocumentCommands();
    TRichEdit* editor = form->GetMemo(-1);
    // The caret at 5 lies inside the second "abc", 4 to 7, so no match starts at or after it and
    // the question comes at once.
    editor->SetSelStart(5);
    Named<TMenuItem>(*form, "Replace1").Click();
    TReplaceDialog& dialog = Named<TReplaceDialog>(*form, "ReplaceDialog");
    dialog.SetFindText("abc");
    TestHooks::AnswerMessageBox(IDYES);
    TestHooks::PressFindDialogButton(dialog, TFindButton::FindNext);
    const String asked = "Cannot find \"abc\".\n\rRestart from top?";
    ASSERT_EQ(PromptTexts(), std::vector<String>{asked});
    const TestHooks::TPrompt question = TestHooks::Prompts().back();
    EXPECT_EQ(question.Caption, "Quiltmarker");
    EXPECT_EQ(question.Flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(editor->SelStart(), 0);
    EXPECT_EQ(editor->SelText(), "abc");
    // The second Find Next moves to 4; the third finds nothing after it and asks again.
    TestHooks::PressFindDialogButton(dialog, TFindButton::FindNext);
    EXPECT_EQ(editor->SelStart(), 4);
    EXPECT_FALSE(form->FindReplace->SearchWasStopped());
    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::PressFindDialogButton(dialog, TFindButton::FindNext);
    EXPECT_EQ(PromptTexts(), std::vector<String>(2, asked));
    EXPECT_TRUE(form->FindReplace->SearchWasStopped());
    // Stopped, yet the replace dialog stays open.
    EXPECT_TRUE(dialog.Showing());
}

TEST(FindReplace, ReplaceAllCountsAndRewritesInOnePass) {
    struct Case {
        const char* Situation;
        const char* Text;
        const char* Find;
        const char* Replace;
        TFindOptions Options;
        const char* Result;
        const char* Message;
    };
    const Case cases[] = {
        {"replaced text is not searched again",
         "aaa",
         "a",
         "aa",
         {},
         "aaaaaa",
         "Quiltmarker has replaced 3 occurrences of 'a'"},
        {"without match case",
         "Cat CAT cat",
         "cat",
         "dog",
         {},
         "dog dog dog",
         "Quiltmarker has replaced 3 occurrences of 'cat'"},
        {"with match case, one occurrence",
         "Cat cat",
         "cat",
         "dog",
         {frMatchCase},
         "Cat dog",
         "Quiltmarker has replaced 1 occurrence of 'cat'"},
        {"whole words after a tab, '>' and at the end",
         "\tcat. concat >cat<\r\ncats cat",
         "cat",
         "dog",
         {frWholeWord},
         "\tdog. concat >dog<\r\ncats dog",
         "Quiltmarker has replaced 3 occurrences of 'cat'"},
        {"whole word at the start, overlapping candidates",
         "aa aaa",
         "aa",
         "b",
         {frWholeWord},
         "b aaa",
         "Quiltmarker has replaced 1 occurrence of 'aa'"},
        {"none found", "abc", "zz", "y", {}, "abc", "Cannot find any occurrences of 'zz'"},
        {"an empty find text", "abc", "", "y", {}, "abc", "Cannot find any occurrences of ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        TestHooks::Reset();
        auto form = MakeFindReplaceWindow();
        UsePage(*form, 0, "/a.htm", c.Text);
        form->UpdateDocumentCommands();
        TRichEdit* editor = form->GetMemo(-1);
        // 2 to 3 selected beforehand; afterwards the caret is at 2 with nothing selected, whatever
        // the text became.
        editor->SetSelStart(2);
        editor->SetSelLength(1);
        Named<TMenuItem>(*form, "Replace1").Click();
        Named<TReplaceDialog>(*form, "ReplaceDialog").SetFindText(c.Find);
        Named<TReplaceDialog>(*form, "ReplaceDialog").SetReplaceText(c.Replace);
        // frDown is added to every case's options.
        Named<TReplaceDialog>(*form, "ReplaceDialog").SetOptions(c.Options | TFindOptions{frDown});
        // OK answers the message that reports the count.
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::PressFindDialogButton(Named<TReplaceDialog>(*form, "ReplaceDialog"),
                                         TFindButton::ReplaceAll);
        EXPECT_EQ(editor->Text(), c.Result);
        EXPECT_EQ(PromptTexts(), std::vector<String>{c.Message});
        // Modified only when the text changed, so "none found" and the empty find text leave the
        // page clean.
        EXPECT_EQ(editor->Modified(), String(c.Text) != c.Result);
        EXPECT_EQ(editor->SelStart(), 2);
        EXPECT_EQ(editor->SelLength(), 0);
        // Replace All closes the replace dialog.
        EXPECT_FALSE(Named<TReplaceDialog>(*form, "ReplaceDialog").Showing());
    }
}

// Replace All is one undo step after the page's earlier edits, which stay undoable.
TEST(FindReplace, ReplaceAllIsOneUndoStepAfterTheEarlierEdits) {
    auto form = MakeFindReplaceWindow();
    UsePage(*form, 0, "/a.htm", "cat dog\r\ncat");
    form->UpdateDocumentCommands();
    TRichEdit* editor = form->GetMemo(-1);
    editor->SetSelStart(3);
    // An edit typed before Replace All: " and" after the first "cat".
    editor->SetSelText(" and");
    const String edited = "cat and dog\r\ncat";
    ASSERT_EQ(editor->Text(), edited);
    Named<TMenuItem>(*form, "Replace1").Click();
    Named<TReplaceDialog>(*form, "ReplaceDialog").SetFindText("cat");
    Named<TReplaceDialog>(*form, "ReplaceDialog").SetReplaceText("lion");
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::PressFindDialogButton(Named<TReplaceDialog>(*form, "ReplaceDialog"),
                                     TFindButton::ReplaceAll);
    EXPECT_EQ(editor->Text(), "lion and dog\r\nlion");
    // The first Undo reverts all of Replace All at once, the second the typed edit.
    Named<TMenuItem>(*form, "Undo1").Click();
    EXPECT_EQ(editor->Text(), edited);
    Named<TMenuItem>(*form, "Undo1").Click();
    EXPECT_EQ(editor->Text(), "cat dog\r\ncat");
}

// Replace All reads and writes the page in one step, so nothing can come between: the page
// stays in use throughout, as taking it out of use would have the editor measure all its text
// again.
TEST(FindReplace, ReplaceAllLeavesThePageInUse) {
    auto form = MakeFindReplaceWindow();
    UsePage(*form, 0, "/a.htm", "cat dog\r\ncat");
    form->UpdateDocumentCommands();
    TRichEdit* editor = form->GetMemo(-1);
    std::vector<bool> enabledAtChange;
    RecordEnabledAtChange(*editor, enabledAtChange);
    Named<TMenuItem>(*form, "Replace1").Click();
    Named<TReplaceDialog>(*form, "ReplaceDialog").SetFindText("cat");
    Named<TReplaceDialog>(*form, "ReplaceDialog").SetReplaceText("lion");
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::PressFindDialogButton(Named<TReplaceDialog>(*form, "ReplaceDialog"),
                                     TFindButton::ReplaceAll);
    EXPECT_EQ(editor->Text(), "lion dog\r\nlion");
    // One entry, true: the text changed once, with the editor enabled at that moment.
    EXPECT_EQ(enabledAtChange, std::vector<bool>{true});
    EXPECT_TRUE(editor->Enabled());
}

TEST(FindReplace, GlobalModeRefusesReplaceOneByOne) {
    auto form = MakeFindReplaceWindow();
    UsePage(*form, 0, "/a.htm", "cat");
    // The replace dialog is shown directly, then global mode is switched on.
    Named<TReplaceDialog>(*form, "ReplaceDialog").Execute();
    form->FindReplace->SetGlobalReplaceMode(true);
    Named<TReplaceDialog>(*form, "ReplaceDialog").SetFindText("cat");
    // The whole text is selected and equals the find text, so only the global mode keeps Replace
    // from acting on it.
    form->GetMemo(-1)->SelectAll();
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::PressFindDialogButton(Named<TReplaceDialog>(*form, "ReplaceDialog"),
                                     TFindButton::Replace);
    const TestHooks::TPrompt& shown = TestHooks::Prompts().back();
    EXPECT_EQ(shown.Text, "You must use REPLACE ALL with global replace");
    EXPECT_EQ(shown.Caption, "Global Replace");
    // An error icon here, not the question icon of the restart prompt.
    EXPECT_EQ(shown.Icon(), static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(form->GetMemo(-1)->Text(), "cat");
}

// The caret panel follows what Find and Replace select, as it follows a caret moved by a key.
TEST(FindReplace, TheCaretPanelShowsTheLineOfWhatWasFound) {
    struct Case {
        const char* Situation;
        std::function<void(THTMLEMainForm&)> Act;
        const char* Panel;
    };
    const Case cases[] = {
        {"Find Next",
         [](THTMLEMainForm& form) {
             Named<TMenuItem>(form, "Find1").Click();
             Named<TFindDialog>(form, "FindDialog1").SetFindText("four");
             Named<TFindDialog>(form, "FindDialog1").SetOptions({frDown});
             // frDown so the search runs forward from the selection.
             TestHooks::PressFindDialogButton(Named<TFindDialog>(form, "FindDialog1"),
                                              TFindButton::FindNext);
         },
         "Line:    3:   11"},
        {"the Replace dialog's Find Next",
         [](THTMLEMainForm& form) {
             Named<TMenuItem>(form, "Replace1").Click();
             Named<TReplaceDialog>(form, "ReplaceDialog").SetFindText("four");
             TestHooks::PressFindDialogButton(Named<TReplaceDialog>(form, "ReplaceDialog"),
                                              TFindButton::FindNext);
         },
         "Line:    3:   11"},
        {"Replace All leaves the caret at the selection's start",
         [](THTMLEMainForm& form) {
             Named<TMenuItem>(form, "Replace1").Click();
             Named<TReplaceDialog>(form, "ReplaceDialog").SetFindText("four");
             Named<TReplaceDialog>(form, "ReplaceDialog").SetReplaceText("4");
             TestHooks::AnswerMessageBox(IDOK);
             TestHooks::PressFindDialogButton(Named<TReplaceDialog>(form, "ReplaceDialog"),
                                              TFindButton::ReplaceAll);
         },
         "Line:    2:    1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        auto form = MakeFindReplaceWindow();
        // Line numbers on, so the panel reads "Line:" rather than a character count.
        form->SetShowLineNumbers(true);
        UsePage(*form, 0, "/a.htm", "one\r\ntwo\r\nthree four\r\n");
        form->UpdateDocumentCommands();
        form->GetMemo(-1)->SetSelStart(5);
        form->GetMemo(-1)->SetSelLength(3);
        form->UpdateStatusBar();
        c.Act(*form);
        EXPECT_EQ(PanelText(*form, THTMLEMainForm::CaretPanel), c.Panel);
    }
}
