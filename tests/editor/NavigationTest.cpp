// Moving and selecting by the page's tags, the bookmark, Go To Line, the clipboard commands and
// the Edit menu's refresh.

#include "FeatureWindow.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/EditorKeys.h"
#include "editor/ElementNavigation.h"
#include "editor/FindReplace.h"
#include "editor/FontCommand.h"
#include "editor/HTMLLocationForm.h"
#include "editor/TagColouring.h"
#include "editor/TextTransforms.h"
#include "platform/Clipbrd.h"
#include "platform/TestHooks.h"
#include "site/FilePane.h"
#include "site/ReportPane.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <algorithm>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// Element navigation with what its tests use: the documents whose pages open and close, the edit
// commands (its buttons follow Paste), the editor keys that add its step to mouse presses, find
// and replace beside it on the toolbar, with the text transforms and tag colouring they reach,
// and the tag bar's Tag Right with the tag insertion the bar serves. The tests of the whole
// window's menus take the whole window.
std::unique_ptr<THTMLEMainForm> MakeNavigationWindow() {
    // Builds the window from just these features, not the whole window MakeMainWindow gives. The
    // tests below that need every menu item pass MakeMainWindow's window instead.
    return MakeWindowWith(
        {Feature(&THTMLEMainForm::Documents), Feature(&THTMLEMainForm::EditCommands),
         Feature(&THTMLEMainForm::TextTransforms), Feature(&THTMLEMainForm::EditorKeys),
         Feature(&THTMLEMainForm::ElementNavigation), Feature(&THTMLEMainForm::FindReplace),
         Feature(&THTMLEMainForm::TagColouring), Feature(&THTMLEMainForm::TagInsertion),
         Feature(&THTMLEMainForm::TagButtons)});
}

// The text with "|" marking the caret: the page holds it without the mark, the caret there.
std::unique_ptr<THTMLEMainForm>
PageWithCaret(const String& marked, std::unique_ptr<THTMLEMainForm> form = MakeNavigationWindow()) {
    // The default argument makes a fresh navigation window on each call. The "|" must be present,
    // and its index is the caret's offset in the text without it.
    size_t caret = marked.find('|');
    String text = marked;
    text.erase(caret, 1);
    UsePage(*form, 0, "/a.htm", text);
    form->UpdateDocumentCommands();
    form->GetMemo(-1)->SetSelStart(static_cast<int>(caret));
    return form;
}

} // namespace

// Extend pairs start and end tags ignoring case and counting nesting, so "<td ...>" closes with
// "</TD>" and inner tags of the same name are skipped. Names that only begin alike, such as B with
// BR and BODY, TH with THEAD, or H1 with H10, don't pair. A tag name may end at a line break or a
// tab. From just after an end tag, the element before is selected.
TEST(Navigation, ExtendSelectsTheWholeElementAroundTheCaret) {
    struct Case {
        const char* Marked;
        const char* Selected; // empty: not found, caret left on the '<' searched from
        const char* Message;
    };
    // When no partner is found, the selection stays empty and the caret is left on the '<' the
    // search began from. In "<b>a</B> <B>b</b></B>" both pairs close, case aside, so the last
    // "</B>" has no start tag left.
    const Case cases[] = {
        {"x <|B>a <B>b</B> c</B>\r\n", "<B>a <B>b</B> c</B>", ""},
        {"<TD>a <TD>b</TD> c</T|D>\r\n", "<TD>a <TD>b</TD> c</TD>", ""},
        {"<td class=\"x\">a</T|D>", "<td class=\"x\">a</TD>", ""},
        {"<B>a<BR>b<BODY>c</B|>", "<B>a<BR>b<BODY>c</B>", ""},
        {"<TH>a<THEAD>b</TH>|", "<TH>a<THEAD>b</TH>", ""},
        {"<|a href=\"x\">link</A>", "<a href=\"x\">link</A>", ""},
        {"<TD\r\nclass=x>|a</TD>\r\n", "<TD\r\nclass=x>a</TD>", ""},
        {"<TD\tclass=x>|a</TD>", "<TD\tclass=x>a</TD>", ""},
        {"<B>a</B>|<I>b</I>", "<B>a</B>", ""},
        {"<|H1>a<H10>b</H10><H19>c</H19></H1>", "<H1>a<H10>b</H10><H19>c</H19></H1>", ""},
        {"<DIV><div><DIV>a</DIV></div></D|IV>\r\n", "<DIV><div><DIV>a</DIV></div></DIV>", ""},
        {"<DIV><DIV><DIV>a</DIV></D|IV></DIV>", "<DIV><DIV>a</DIV></DIV>", ""},
        {"<B>a</B> <B>b</B> <B>c</B|>", "<B>c</B>", ""},
        {"<|B>unclosed", "", "Can't find matching end tag"},
        {"a</B|>", "", "Can't find matching start tag"},
        {"<b>a</B> <B>b</b></B|>", "", "Can't find matching start tag"},
        {"<!-- x|y -->", "", "Can't find matching end tag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Marked);
        // Clears recorded prompts and queued answers, so Prompts().back() and QueuedAnswers()
        // speak only for this case.
        TestHooks::Reset();
        auto form = PageWithCaret(c.Marked);
        TRichEdit* editor = form->GetMemo(-1);
        // A message box answer is queued only where a message is expected. Ending with no queued
        // answer shows that the box was shown and took it.
        if (*c.Message)
            TestHooks::AnswerMessageBox(IDOK);
        Named<TQmToolbarButton>(*form, "ExtendButton").Click();
        EXPECT_EQ(editor->SelText(), c.Selected);
        if (*c.Message) {
            EXPECT_EQ(TestHooks::Prompts().back().Text, c.Message);
            EXPECT_EQ(editor->CharAt(editor->SelStart()), '<');
        }
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
    }
}

// Deep nesting and a long run of one element: each end tag finds its own start tag.
TEST(Navigation, ExtendFromEndTagsOfALargePage) {
    // There are 3000 nested DIVs and 3000 separate B elements. The search must count nesting at
    // depth and stop at the nearest partner in a long run.
    const int depth = 3000;
    String starts;
    String ends;
    for (int each = 0; each < depth; ++each) {
        starts += "<DIV>";
        ends += "</DIV>";
    }
    String repeated;
    for (int each = 0; each < depth; ++each)
        repeated += "<B>bold</B> ";
    struct Case {
        String Text;
        size_t EndTag; // the '<' of the end tag the caret is in
        String Selected;
    };
    // EndTag is the '<' of the end tag. size()-6 is the last "</DIV>", which closes the outermost
    // DIV. starts.size()+6*999 is the 1000th "</DIV>", closing the start tag with index 3000-1000
    // = 2000 at offset 5*2000 = 10000; that element holds 1000 starts and 1000 ends, 5000+6000 =
    // 11000 characters. In repeated, size()-5 is the last "</B>", before the trailing space.
    const Case cases[] = {
        {starts + ends, (starts + ends).size() - 6, starts + ends},
        {starts + ends, starts.size() + 6 * 999,
         (starts + ends).substr(5 * (depth - 1000), 11 * 1000)},
        {repeated, repeated.size() - 5, "<B>bold</B>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.EndTag);
        // The caret goes two characters past the '<', after "</", inside the end tag's name.
        auto form =
            PageWithCaret(c.Text.substr(0, c.EndTag + 2) + "|" + c.Text.substr(c.EndTag + 2));
        Named<TQmToolbarButton>(*form, "ExtendButton").Click();
        EXPECT_EQ(form->GetMemo(-1)->SelText(), c.Selected);
    }
}

// FindMatchingTag fills start and length. From the end tag of "<B>x</B>" it reports the element
// exactly, 0 and 8. From inside the start tag (caret 1) the length is 9, one more, so a caller
// using the length must allow for the direction.
TEST(Navigation, MatchingTagGivesTheLengthEachSearchReports) {
    auto form = PageWithCaret("<B>x</B|>\r\n");
    int start = -1;
    int length = -1;
    ASSERT_TRUE(form->ElementNavigation->FindMatchingTag(form->GetMemo(-1), start, length, false));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, 8); // the element exactly
    form->GetMemo(-1)->SetSelStart(1);
    ASSERT_TRUE(form->ElementNavigation->FindMatchingTag(form->GetMemo(-1), start, length, false));
    EXPECT_EQ(length, 9); // one more
    // With the caret before a '<', in plain text, or on an empty page, no tag is found. The call
    // returns false and shows no message.
    for (const char* marked : {"|<B>x</B>", "ab|c", "|"}) {
        SCOPED_TRACE(marked);
        auto page = PageWithCaret(marked);
        EXPECT_FALSE(
            page->ElementNavigation->FindMatchingTag(page->GetMemo(-1), start, length, false));
        EXPECT_TRUE(TestHooks::Prompts().empty());
    }
}

// TagBoundsAtCaret gives start just after the tag's '<' and end just after its '>'; for "<IMG
// src=x>" at offset 2 that is 3 and 13. End is -1 when another '<' comes before any '>', yet the
// result is still true. pastName is false with the caret at the end of the name, as in "<B|>". A
// caret just before the '<' is outside the tag.
TEST(Navigation, TagBoundsAndSelectTag) {
    struct Case {
        const char* Marked;
        bool Result;
        int Start;
        int End;
        bool PastName;
        bool InComment;
        const char* Selected;
    };
    const Case cases[] = {
        {"a <IMG src=x|>", true, 3, 13, true, false, "<IMG src=x>"},
        {"<B|>", true, 1, 3, false, false, "<B>"},
        {"<!-- a |-->", true, 1, 10, true, true, "<!-- a -->"},
        {"<A href|<B>", true, 1, -1, true, false, ""},
        {"<B>t|ext", false, 0, 0, false, false, ""},
        {"te|xt", false, 0, 0, false, false, ""},
        {"|<B>", false, 0, 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Marked);
        auto form = PageWithCaret(c.Marked);
        int start = 0;
        int end = 0;
        // The flags start true, so a false expectation proves the call writes them even when it
        // returns false.
        bool pastName = true;
        bool inComment = true;
        EXPECT_EQ(form->ElementNavigation->TagBoundsAtCaret(&start, &end, &pastName, &inComment),
                  c.Result);
        EXPECT_EQ(pastName, c.PastName);
        EXPECT_EQ(inComment, c.InComment);
        if (c.Result) {
            EXPECT_EQ(start, c.Start);
            EXPECT_EQ(end, c.End);
        }
        // Select Tag selects from the '<' through the '>', that is from start-1 to end. It selects
        // nothing outside a tag or when the tag has no '>'.
        Named<TMenuItem>(*form, "SelectTag2").Click();
        EXPECT_EQ(form->GetMemo(-1)->SelText(), c.Selected);
    }
}

// Tag Right moves past the next '>' and Tag Left to the previous '<'. With Ctrl down they select
// over that span instead: from caret 4 in "<B>ab<I>c</I>", Ctrl+right selects "b<I>" (4, length
// 4). With no '>' or '<' in the way, the caret goes to the text's end or start. From just after a
// '<', Tag Left lands on that '<' (6 to 5).
TEST(Navigation, TagRightAndLeftWithAndWithoutCtrl) {
    struct Case {
        const char* Marked;
        bool Right;
        bool Ctrl;
        int SelStart;
        int SelLength;
    };
    const Case cases[] = {
        {"<B>a|b<I>c</I>", true, false, 8, 0},
        {"<B>a|b<I>c</I>", true, true, 4, 4},
        {"a|b", true, false, 2, 0},
        {"<B>a|b<I>c", false, false, 0, 0},
        {"<B>ab<|I>c", false, false, 5, 0},
        {"<B>ab<I>c|", false, true, 5, 4},
        {"a|b", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Marked) + (c.Right ? " right" : " left") + (c.Ctrl ? " ctrl" : ""));
        auto form = PageWithCaret(c.Marked);
        // Ctrl is reported down through TestHooks and released before the checks, so later cases
        // start with it up.
        TestHooks::SetKeyDown(VK_CONTROL, c.Ctrl);
        if (c.Right)
            Named<TMenuItem>(*form, "TagRight").Click();
        else
            Named<TMenuItem>(*form, "TagLeft1").Click();
        TestHooks::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(form->GetMemo(-1)->SelStart(), c.SelStart);
        EXPECT_EQ(form->GetMemo(-1)->SelLength(), c.SelLength);
    }
}

TEST(Navigation, GoToLinePutsTheCaretAtTheLineStart) {
    const String text = "one\r\n\r\nthree\r\nfour";
    struct Case {
        const char* Typed;
        int Caret;
    };
    const Case cases[] = {
        {"1", 0}, {"2", 5}, {" +3", 7}, {"4x", 14}, {"9", 18}, {"0", 18}, {"line", 18}, {"-2", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        auto form = MakeNavigationWindow();
        UsePage(*form, 0, "/a.htm", text);
        form->UpdateDocumentCommands();
        form->GetMemo(-1)->SetSelStart(8);
        String offered;
        // This runs when the dialog is shown modally. It records the offered text, checks that it
        // is wholly selected, types the case's entry and confirms.
        TestHooks::AnswerModal([&](TForm&) {
            offered = LocationForm->LocEdit->Text();
            EXPECT_EQ(LocationForm->LocEdit->SelLength(), static_cast<int>(offered.size()));
            LocationForm->LocEdit->SetText(c.Typed);
            LocationForm->OKButton->Click();
        });
        Named<TMenuItem>(*form, "GoTo1").Click();
        EXPECT_EQ(offered, "3");
        EXPECT_EQ(form->GetMemo(-1)->SelStart(), c.Caret);
        // The dialog's global pointer is expected to be null again once Go To Line is done.
        EXPECT_EQ(LocationForm, nullptr);
    }
}

// The second UsePage leaves its page as the one GetMemo(-1) returns. A bookmark set there at 3 is
// returned to from caret 0. On the first page, which has no bookmark, GotoButton leaves the caret
// at 5.
TEST(Navigation, BookmarkIsOnePositionPerPage) {
    auto form = MakeNavigationWindow();
    UsePage(*form, 0, "/a.htm", "first page text");
    UsePage(*form, 1, "/b.htm", "second");
    form->UpdateDocumentCommands();
    TRichEdit* second = form->GetMemo(-1);
    second->SetSelStart(3);
    Named<TQmToolbarButton>(*form, "BookmarkButton").Click();
    second->SetSelStart(0);
    Named<TMenuItem>(*form, "GoToBookmark1").Click();
    EXPECT_EQ(second->SelStart(), 3);

    form->PageControl1->SetActivePage(form->TabSheets[0]);
    TRichEdit* first = form->GetMemo(-1);
    first->SetSelStart(5);
    Named<TQmToolbarButton>(*form, "GotoButton").Click(); // no bookmark here: the caret stays
    EXPECT_EQ(first->SelStart(), 5);
}

// The features put their items and buttons among the shell's and among each other's, where the
// window has always had them.
TEST(Navigation, EditMenuShortcutMenuAndEditingToolbarKeepTheirOrder) {
    auto form = MakeMainWindow();
    auto itemNames = [](const TMenuItem& menu) {
        std::vector<String> names;
        for (int i = 0; i < menu.Count(); ++i)
            names.push_back(menu.Items(i)->Name());
        return names;
    };
    // Names are compared in menu order, so a feature that adds its items in the wrong place fails
    // here.
    EXPECT_EQ(itemNames(*form->Edit1), (std::vector<String>{"Undo1",
                                                            "Cut1",
                                                            "Copy1",
                                                            "Paste1",
                                                            "SelectAll2",
                                                            "Extendhighlight1",
                                                            "SelectTag2",
                                                            "Find1",
                                                            "Replace1",
                                                            "ChangeCase1",
                                                            "GlobalReplace",
                                                            "GoTo1",
                                                            "Indent1",
                                                            "Unindent1",
                                                            "SetBookmark1",
                                                            "GoToBookmark1",
                                                            "TagCase1",
                                                            "RemoveIndents1",
                                                            "RemoveLinespaces1",
                                                            "RemoveComments1",
                                                            "ReplaceAngles1",
                                                            "ColourTags1",
                                                            "RemoveTextFormatting2",
                                                            "RepeatLastTag1",
                                                            "InsertAttribute1"}));
    // The shortcut menu's items carry their own names, such as Copy4 and GoToLine1, apart from the
    // Edit menu's.
    EXPECT_EQ(itemNames(*form->MainPopupMenu->Items()),
              (std::vector<String>{
                  "RemoveTextFormatting1", "RepeatLastTag2", "Undo2", "Cut2", "Copy4", "Paste2",
                  "SelectAll1", "SelectTag1", "GoToLine1", "CheckTags1", "ChangeCase2",
                  "RemoveLinespaces2", "RemoveComments2", "ShowDatesPublished1", "TextOnly2",
                  "SelectFiles1", "HelponTAG1", "Attributes1", "CheckDownloadSpeed1"}));
    std::vector<TControl*> buttons;
    for (int i = 0; i < form->EditToolbar->ControlCount(); ++i)
        buttons.push_back(form->EditToolbar->Controls(i));
    // Toolbar order is taken from Left, not from control index. Each button must also start at or
    // after the previous one's right edge, so none overlap.
    std::sort(buttons.begin(), buttons.end(),
              [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
    std::vector<String> buttonNames;
    for (TControl* button : buttons)
        buttonNames.push_back(button->Name());
    for (size_t i = 1; i < buttons.size(); ++i)
        EXPECT_GE(buttons[i]->Left(), buttons[i - 1]->Left() + buttons[i - 1]->Width());
    EXPECT_EQ(buttonNames,
              (std::vector<String>{"CutButton", "CopyButton", "PasteButton", "BookmarkButton",
                                   "GotoButton", "FindButton", "ReplaceButton", "ExtendButton",
                                   "IndentButton", "UnindentButton", "GlobalReplaceButton"}));
}

// Cutting "de" from "abcdef" leaves "abcf". Two pastes then give "abcdedef", and one Undo takes
// back only the second paste.
TEST(Navigation, ClipboardUndoAndSelectAll) {
    auto form = PageWithCaret("abc|def");
    TRichEdit* editor = form->GetMemo(-1);
    editor->SetSelLength(2);
    Named<TMenuItem>(*form, "Cut1").Click();
    EXPECT_EQ(editor->Text(), "abcf");
    EXPECT_EQ(Clipboard()->AsText(), "de");
    Named<TMenuItem>(*form, "Paste1").Click();
    Named<TMenuItem>(*form, "Paste1").Click();
    EXPECT_EQ(editor->Text(), "abcdedef");
    Named<TMenuItem>(*form, "Undo1").Click();
    EXPECT_EQ(editor->Text(), "abcdef");
    Named<TMenuItem>(*form, "SelectAll2").Click();
    Named<TMenuItem>(*form, "Copy1").Click();
    EXPECT_EQ(Clipboard()->AsText(), "abcdef");
}

TEST(Navigation, EditMenuRefreshFollowsThePageAndTheCaret) {
    auto form = MakeNavigationWindow();
    // With no page and an empty clipboard, every listed command and the bookmark button are off.
    TestHooks::SetClipboardText("");
    form->Edit1->Click();
    for (TMenuItem* item :
         {&Named<TMenuItem>(*form, "Undo1"), &Named<TMenuItem>(*form, "Cut1"),
          &Named<TMenuItem>(*form, "Paste1"), &Named<TMenuItem>(*form, "GoTo1"),
          &Named<TMenuItem>(*form, "Find1"), &Named<TMenuItem>(*form, "SelectTag2"),
          &Named<TMenuItem>(*form, "GoToBookmark1"), &Named<TMenuItem>(*form, "Extendhighlight1")})
        EXPECT_FALSE(item->Enabled()) << item->Name();
    EXPECT_FALSE(Named<TQmToolbarButton>(*form, "BookmarkButton").Enabled());

    // There is no UpdateDocumentCommands here, so the Edit menu's click alone must bring the page
    // items up to date. Caret 2 is inside "<B>". With no edit, selection, clipboard text or
    // bookmark yet, Undo, Cut, Copy, Paste and GoToBookmark stay off.
    UsePage(*form, 0, "/a.htm", "<B>text");
    form->GetMemo(-1)->SetSelStart(2);
    form->Edit1->Click();
    for (TMenuItem* item :
         {&Named<TMenuItem>(*form, "SelectAll2"), &Named<TMenuItem>(*form, "GoTo1"),
          &Named<TMenuItem>(*form, "Find1"), &Named<TMenuItem>(*form, "Replace1"),
          &Named<TMenuItem>(*form, "SelectTag2"), &Named<TMenuItem>(*form, "Extendhighlight1"),
          &Named<TMenuItem>(*form, "SetBookmark1")})
        EXPECT_TRUE(item->Enabled()) << item->Name();
    for (TMenuItem* item : {&Named<TMenuItem>(*form, "Undo1"), &Named<TMenuItem>(*form, "Cut1"),
                            &Named<TMenuItem>(*form, "Copy1"), &Named<TMenuItem>(*form, "Paste1"),
                            &Named<TMenuItem>(*form, "GoToBookmark1")})
        EXPECT_FALSE(item->Enabled()) << item->Name();

    // Replacing "xt" (5, length 2) with "X" gives "<B>teX" with the caret at 6, outside the tag.
    // That gives Undo something to take back and turns Select Tag off.
    form->GetMemo(-1)->SetSelStart(5);
    form->GetMemo(-1)->SetSelLength(2);
    form->GetMemo(-1)->SetSelText("X");
    Named<TQmToolbarButton>(*form, "BookmarkButton").Click();
    TestHooks::SetClipboardText("clip");
    form->Edit1->Click();
    EXPECT_FALSE(Named<TMenuItem>(*form, "SelectTag2").Enabled());
    for (TMenuItem* item : {&Named<TMenuItem>(*form, "Undo1"), &Named<TMenuItem>(*form, "Paste1"),
                            &Named<TMenuItem>(*form, "GoToBookmark1")})
        EXPECT_TRUE(item->Enabled()) << item->Name();
    // With everything selected, the pop-up's Cut and Copy come on as well, beside Paste and Undo.
    form->GetMemo(-1)->SelectAll();
    form->MainPopupMenu->Popup(0, 0);
    for (TMenuItem* item : {&Named<TMenuItem>(*form, "Cut2"), &Named<TMenuItem>(*form, "Copy4"),
                            &Named<TMenuItem>(*form, "Paste2"), &Named<TMenuItem>(*form, "Undo2")})
        EXPECT_TRUE(item->Enabled()) << item->Name();
}

// The find and navigation commands need a page, as the pages' own commands do.
TEST(Navigation, FindAndNavigationCommandsFollowThePages) {
    // The listed items and buttons go on with a page once UpdateDocumentCommands runs. They go off
    // again when Close1 closes that page.
    auto form = MakeNavigationWindow();
    const std::vector<TMenuItem*> items{&Named<TMenuItem>(*form, "Extendhighlight1"),
                                        &Named<TMenuItem>(*form, "SelectTag2"),
                                        &Named<TMenuItem>(*form, "Find1"),
                                        &Named<TMenuItem>(*form, "Replace1"),
                                        &Named<TMenuItem>(*form, "GoTo1"),
                                        &Named<TMenuItem>(*form, "SetBookmark1"),
                                        &Named<TMenuItem>(*form, "GoToBookmark1")};
    const std::vector<TQmToolbarButton*> buttons{&Named<TQmToolbarButton>(*form, "BookmarkButton"),
                                                 &Named<TQmToolbarButton>(*form, "GotoButton"),
                                                 &Named<TQmToolbarButton>(*form, "FindButton"),
                                                 &Named<TQmToolbarButton>(*form, "ReplaceButton"),
                                                 &Named<TQmToolbarButton>(*form, "ExtendButton")};
    auto expectEnabled = [&](bool enabled) {
        for (TMenuItem* item : items)
            EXPECT_EQ(item->Enabled(), enabled) << item->Name();
        for (TQmToolbarButton* button : buttons)
            EXPECT_EQ(button->Enabled(), enabled) << button->Name();
    };
    expectEnabled(false);
    UsePage(*form, 0, "/a.htm", "text");
    form->UpdateDocumentCommands();
    expectEnabled(true);
    Named<TMenuItem>(*form, "Close1").Click();
    expectEnabled(false);
}

// A press in a page offers the shortcut menu's Select Tag only when the caret is in a tag, and
// the window's own handling of the press runs as well, whatever the order the features were made
// in.
TEST(Navigation, APressInAPageOffersSelectTagInATagOnly) {
    // MakingOrders gives orders in which the features are made, and each case builds the whole
    // window in that order. The press at (7, 9) is packed into LPARAM with x in the low word.
    // LastPressPoint reporting it shows EditorKeys saw the press too.
    for (const TMakingOrder& order : MakingOrders()) {
        SCOPED_TRACE(order.Name);
        auto form = PageWithCaret("<B|>text", MakeMainWindowInOrder(order.Makers));
        TRichEdit* editor = form->GetMemo(-1);
        TMenuItem* selectTag = &Named<TMenuItem>(*form, "SelectTag1");
        editor->Perform(WM_RBUTTONDOWN, 0, MAKELPARAM(7, 9));
        EXPECT_TRUE(selectTag->Enabled());
        EXPECT_EQ(form->EditorKeys->LastPressPoint().x, 7);
        EXPECT_EQ(form->EditorKeys->LastPressPoint().y, 9);
        // Caret 5 is in "text", outside any tag, so the next press turns Select Tag off.
        editor->SetSelStart(5);
        editor->Perform(WM_RBUTTONDOWN, 0, 0);
        EXPECT_FALSE(selectTag->Enabled());
    }
}

// The commands' shortcuts go through the main menu, hidden items included, as a key press does.
TEST(Navigation, ShortcutsReachTheCommands) {
    // In "<B>ab<I>c</I>" (13 characters, caret 4), each step starts from the selection the step
    // before left. Alt+Right goes to 8, after "<I>", and Alt+Left goes back to its '<' at 5.
    // Ctrl+Alt+Right selects "<I>" (5, 3), and Ctrl+Alt+Left selects "<B>ab" back from 5 (0, 5).
    auto form = PageWithCaret("<B>a|b<I>c</I>");
    TRichEdit* editor = form->GetMemo(-1);
    TMenu& menu = *form->MainMenu1;
    struct Step {
        const char* Situation;
        WORD Key;
        TShiftState Shift;
        bool Ctrl;
        int SelStart;
        int SelLength;
    };
    const Step steps[] = {
        {"Alt+Right: after the next '>'", VK_RIGHT, ssAlt, false, 8, 0},
        {"Alt+Left: to the '<' before", VK_LEFT, ssAlt, false, 5, 0},
        {"Ctrl+Alt+Right: up to the next '>'", VK_RIGHT, TShiftState{ssCtrl, ssAlt}, true, 5, 3},
        {"Ctrl+Alt+Left: from the '<' before", VK_LEFT, TShiftState{ssCtrl, ssAlt}, true, 0, 5},
        {"Ctrl+A: select all", 'A', ssCtrl, false, 0, 13},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Situation);
        // Ctrl is reported down through TestHooks only for the Ctrl+Alt steps, as Tag Right and
        // Left select only then. IsShortCut returns true when a menu item takes the key.
        TestHooks::SetKeyDown(VK_CONTROL, step.Ctrl);
        EXPECT_TRUE(menu.IsShortCut(step.Key, step.Shift));
        TestHooks::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(editor->SelStart(), step.SelStart);
        EXPECT_EQ(editor->SelLength(), step.SelLength);
    }
    // Cutting the "a" at 3, pasting twice and undoing once leaves one pasted "a" in its place, the
    // same result the menu items give.
    editor->SetSelStart(3);
    editor->SetSelLength(1);
    EXPECT_TRUE(menu.IsShortCut('X', ssCtrl));
    EXPECT_EQ(editor->Text(), "<B>b<I>c</I>");
    EXPECT_TRUE(menu.IsShortCut('V', ssCtrl));
    EXPECT_TRUE(menu.IsShortCut('V', ssCtrl));
    EXPECT_EQ(editor->Text(), "<B>aab<I>c</I>");
    EXPECT_TRUE(menu.IsShortCut('Z', ssCtrl));
    EXPECT_EQ(editor->Text(), "<B>ab<I>c</I>");
    editor->SetSelStart(0);
    editor->SetSelLength(2);
    EXPECT_TRUE(menu.IsShortCut('C', ssCtrl));
    EXPECT_EQ(Clipboard()->AsText(), "<B");
}

// Opening View checks IncludeMultimedia1 when the filter holds ".wav" and ShowAllFiles1 when it is
// exactly "*.*". ShowImages1 matches whichever of ShowImages2 or ShowHTMLonly1 was clicked before.
TEST(Navigation, ViewAndPreferencesMenusRefreshAsTheyOpen) {
    auto form = PageWithCaret("|text", MakeMainWindow());
    struct Filter {
        const char* Text;
        bool Images;
    };
    for (const Filter& filter :
         {Filter{"*.htm;*.wav", true}, Filter{"*.*", false}, Filter{"*.*;*.gif", true}}) {
        SCOPED_TRACE(filter.Text);
        TestSupport::Named<TMenuItem>(*form, filter.Images ? "ShowImages2" : "ShowHTMLonly1")
            .Click();
        TestSupport::Named<TComboBox>(*form, "FilterCombo").SetText(filter.Text);
        form->View1->Click();
        EXPECT_EQ(TestSupport::Named<TMenuItem>(*form, "IncludeMultimedia1").Checked(),
                  String(filter.Text).find(".wav") != String::npos);
        EXPECT_EQ(TestSupport::Named<TMenuItem>(*form, "ShowAllFiles1").Checked(),
                  String(filter.Text) == "*.*");
        EXPECT_EQ(TestSupport::Named<TMenuItem>(*form, "ShowImages1").Checked(), filter.Images);
    }
    // Opening Preferences checks WordWrap1 as the editor wraps, and enables Editor1 only when it
    // doesn't. Wrapping and the report pane change together here, so either may be what Editor1
    // follows.
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "report pane shown, wrapping" : "report pane hidden, not wrapping");
        form->GetMemo(-1)->SetWordWrap(wrap);
        TestSupport::Named<TRichEdit>(*form, "ReportForm").SetVisible(wrap);
        form->Preferences1->Click();
        EXPECT_EQ(form->WordWrap1->Checked(), wrap);
        EXPECT_EQ(Named<TMenuItem>(*form, "Editor1").Enabled(), !wrap);
    }
}
