// The twenty pages, their accessors, the status bar, and a file handed over by a second copy.

#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/ElementNavigation.h"
#include "editor/HTMLLocationForm.h"
#include "editor/Templates.h"
#include "platform/FileUtils.h"
#include "platform/TestHooks.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <filesystem>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

String Lines(int count) {
    String text;
    for (int line = 0; line < count; ++line)
        text += "line " + IntToStr(line) + "\r\n";
    return text;
}

} // namespace

TEST(DocumentPages, StatusBarTextsFollowThePagesInUse) {
    struct Case {
        const char* Situation;
        std::function<void(THTMLEMainForm&)> Arrange;
        std::array<const char*, 6> Panels;
    };
    // With no page the caret panel shows only its label, and the count panel reads "No files
    // open/None modified" without the spaces the open-page counts have; counts say "file" for one
    // and "files" otherwise.
    const Case cases[] = {
        {"no page, character positions",
         [](THTMLEMainForm&) {},
         {"Char:", "Folder:", "File:", "", "", "No files open/None modified"}},
        {"no page, line numbers",
         [](THTMLEMainForm& form) { form.SetShowLineNumbers(true); },
         {"Line:", "Folder:", "File:", "", "", "No files open/None modified"}},
        {"one unmodified page",
         [](THTMLEMainForm& form) { UsePage(form, 4, "/Site/Index.HTML", "<p>\r\n"); },
         {"Char: 1", "Folder: /Site/", "File: Index.HTML", "", "",
          "1 file open / No files modified"}},
        {"three pages, the active one modified",
         [](THTMLEMainForm& form) {
             UsePage(form, 0, "/a.htm", "a");
             UsePage(form, 9, "/b.htm", "b");
             // The page used last, 2 here, is the active one, so folder, file and Modified come
             // from c.htm though pages 0 and 9 were used before it.
             UsePage(form, 2, "/web/c.htm", "c", true);
         },
         {"Char: 1", "Folder: /web/", "File: c.htm", "", "Modified",
          "3 files open / 1 file modified"}},
        {"two modified pages",
         [](THTMLEMainForm& form) {
             UsePage(form, 0, "/a.htm", "a", true);
             UsePage(form, 1, "/b.htm", "b", true);
         },
         {"Char: 1", "Folder: /", "File: b.htm", "", "Modified",
          "2 files open / 2 files modified"}},
        {"an untitled page",
         [](THTMLEMainForm& form) { UsePage(form, 0, "[untitled3]", ""); },
         {"Char: 1", "Folder: ", "File: [untitled3]", "", "", "1 file open / No files modified"}},
        {"caret at the start with line numbers",
         [](THTMLEMainForm& form) {
             // Line and column are each right-aligned in four places, giving "Line:    1:    1" at
             // the start.
             form.SetShowLineNumbers(true);
             UsePage(form, 0, "/a.htm", "ab\r\ncd");
         },
         {"Line:    1:    1", "Folder: /", "File: a.htm", "", "",
          "1 file open / No files modified"}},
        {"line 12, column 3",
         [](THTMLEMainForm& form) {
             form.SetShowLineNumbers(true);
             UsePage(form, 0, "/a.htm", Lines(20));
             form.Memos[0]->SetSelStart(static_cast<int>(Lines(11).size()) + 2);
         },
         {"Line:   12:    3", "Folder: /", "File: a.htm", "", "",
          "1 file open / No files modified"}},
        {"line 1234, column 7, the end of a selection counts",
         [](THTMLEMainForm& form) {
             form.SetShowLineNumbers(true);
             UsePage(form, 0, "/a.htm", Lines(1300));
             form.Memos[0]->SetSelStart(static_cast<int>(Lines(1233).size()));
             form.Memos[0]->SetSelLength(6);
         },
         {"Line: 1234:    7", "Folder: /", "File: a.htm", "", "",
          "1 file open / No files modified"}},
        {"character position counts CR LF as two",
         [](THTMLEMainForm& form) {
             UsePage(form, 0, "/a.htm", "ab\r\ncd");
             // Offset 5 of "ab", CR LF, "cd" lies between c and d; the panel shows the offset plus
             // one, the line break counted as two characters.
             form.Memos[0]->SetSelStart(5);
         },
         {"Char: 6", "Folder: /", "File: a.htm", "", "", "1 file open / No files modified"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        auto form = MakeMainWindow();
        c.Arrange(*form);
        form->UpdateStatusBar();
        // The insert panel follows the editor's focus; it is checked only where no page is open.
        for (int panel = 0; panel < 6; ++panel)
            if (panel != THTMLEMainForm::InsertPanel || !form->AnyDocumentOpen()) {
                EXPECT_EQ(PanelText(*form, panel), c.Panels[panel]) << "panel " << panel;
            }
        if (form->AnyDocumentOpen()) {
            EXPECT_TRUE(Named<TMenuItem>(*form, "Save1").Enabled());
            EXPECT_TRUE(Named<TQmToolbarButton>(*form, "CutButton").Enabled());
        }
    }
}

// The caret panel is as wide as its widest text in the bar's font, so a line reached by Go To
// Line shows whole however many digits it has.
TEST(DocumentPages, TheCaretPanelShowsSixDigitLineNumbersWhole) {
    auto form = MakeMainWindow();
    form->SetShowLineNumbers(true);
    // 242660 lines give a six-digit line, 242658, to reach by Go To.
    UsePage(*form, 0, "/a.htm", Lines(242660));
    form->UpdateDocumentCommands();
    // The Go To dialog is answered by typing the line number and pressing OK.
    TestHooks::AnswerModal([](TForm&) {
        LocationForm->LocEdit->SetText("242658");
        LocationForm->OKButton->Click();
    });
    Named<TMenuItem>(*form, "GoTo1").Click();
    ASSERT_EQ(PanelText(*form, THTMLEMainForm::CaretPanel), "Line: 242658:    1");
    TCanvas canvas;
    canvas.Font().Assign(form->StatusBar1->Font());
    // The room is the caret panel's rectangle less 4 pixels; the widest texts the panel can hold,
    // a six-digit line and a five-digit column, must fit in it.
    const int room = form->StatusBar1->PanelRect(THTMLEMainForm::CaretPanel).Width() - 4;
    for (const char* text : {"Line: 242658:    1", "Line: 999999: 99999"})
        EXPECT_LE(canvas.TextWidth(text), room) << text;
    // The room must also stay within 12 pixels of the widest text, so the panel is not simply made
    // very wide.
    EXPECT_LT(room, canvas.TextWidth("Line: 999999: 99999") + 12) << "no wider than it needs";
}

// After the last page closed, -1 still names the editor of the page that was active last; only
// the page-in-use test tells that no page is open.
TEST(DocumentPages, GetMemoOfTheActivePageOutlivesTheLastPage) {
    auto form = MakeMainWindow();
    UsePage(*form, 6, "/a.htm", "text");
    form->UpdateDocumentCommands();
    // Index -1 stands for the active page, here page 6.
    ASSERT_EQ(form->GetMemo(-1), form->Memos[6]);
    Named<TMenuItem>(*form, "Close1").Click();
    EXPECT_FALSE(form->AnyDocumentOpen());
    EXPECT_FALSE(form->PageInUse(-1));
    // After the close the same editor is still returned, now empty, while PageInUse(-1) and
    // AnyDocumentOpen report that no page is open.
    EXPECT_EQ(form->GetMemo(-1), form->Memos[6]);
    EXPECT_EQ(form->GetMemo(-1)->Text(), "");
    EXPECT_EQ(form->ActiveFileName(), "");
    EXPECT_FALSE(form->PageControl1->Visible());
    EXPECT_FALSE(Named<TMenuItem>(*form, "Save1").Enabled());
    EXPECT_EQ(PanelText(*form, THTMLEMainForm::CountPanel), "No files open/None modified");
}

// With word wrap a line of the text takes several lines on screen; the view is kept by the text's
// own line, and restored whatever the rewrite did to the scrolling.
TEST(DocumentPages, RestoreEditorViewScrollsToTheLineItSaved) {
    // Lines of over 400 characters, which word wrap in an 800-pixel window breaks over several
    // screen lines, so screen and text line numbers part.
    String longLines;
    for (int line = 0; line < 300; ++line)
        longLines += "line " + IntToStr(line) + " " + String(400, 'x') + "\r\n";
    const std::pair<const char*, String> cases[] = {{"short lines", Lines(300)},
                                                    {"wrapped lines", longLines}};
    for (const auto& [kind, text] : cases) {
        SCOPED_TRACE(kind);
        auto form = MakeMainWindow();
        form->SetBounds(0, 0, 800, 600);
        form->Show();
        UsePage(*form, 0, "/a.htm", text);
        Application->ProcessMessages();
        TRichEdit* editor = form->Memos[0];
        editor->SetSelStart(30);
        editor->SetSelLength(4);
        int screenLine = editor->ScreenLineOfDocumentLine(50);
        form->ScrollToLine(editor, screenLine);
        ASSERT_EQ(form->FirstVisibleLine(editor), screenLine);
        int selStart = -1;
        int selLength = -1;
        int first = form->SaveEditorView(editor, &selStart, &selLength);
        EXPECT_EQ(first, static_cast<int>(editor->Perform(EM_LINEINDEX, 50, 0)));
        EXPECT_FALSE(editor->Enabled());
        // A rewrite that leaves the view elsewhere than at the top.
        editor->SetText(text);
        form->ScrollToLine(editor, screenLine + 70);
        form->RestoreEditorView(editor, first, selStart, selLength);
        // The restore works from the saved character index, so the same text line is on top
        // whether or not it wraps, even after the scroll 70 lines away, and the selection and
        // enabled state come back too.
        EXPECT_EQ(form->FirstVisibleLine(editor), screenLine);
        EXPECT_EQ(editor->SelStart(), 30);
        EXPECT_EQ(editor->SelLength(), 4);
        EXPECT_TRUE(editor->Enabled());
    }
}

TEST(DocumentPages, TagNameAtCaret) {
    // A '|' marks the caret and is removed before use. A name comes from the tag around the caret,
    // a closing tag keeps its '/', a comment gives "!--", and a caret outside a tag or just before
    // its '<' gives nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"<TABLE border=1|>", "TABLE"},
        {"<tr></t|d>", "/td"},
        {"<|b>", "b"},
        {"<!-- a| -->", "!--"},
        {"<p>te|xt", ""},
        {"x <b|r>", "br"},
        {"|<b>", ""},
        {"<a<b|", ""},
        {"a<b| c", "b"},
    };
    auto form = MakeMainWindow();
    for (auto [marked, name] : cases) {
        SCOPED_TRACE(marked);
        String text = marked;
        size_t caret = text.find('|');
        text.erase(caret, 1);
        UsePage(*form, 0, "/a.htm", text);
        form->Memos[0]->SetSelStart(static_cast<int>(caret));
        EXPECT_EQ(form->TagNameAtCaret(), name);
    }
}

TEST(DocumentPages, TabSteppingGoesRoundThePagesInUse) {
    auto form = MakeMainWindow();
    // With no page in use stepping does nothing and opens nothing.
    form->TabsRight(form->TabsRight1); // nothing open: nothing happens
    EXPECT_FALSE(form->AnyDocumentOpen());
    for (int page : {2, 5, 17})
        UsePage(*form, page, "/p" + IntToStr(page) + ".htm", "x");
    // Page 17, used last, is active; stepping right passes the unused pages and wraps to 2, and
    // stepping left from 2 wraps to 17, then goes to 5.
    form->TabsRight(form->TabsRight1);
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheets[2]);
    form->TabsLeft1->Click();
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheets[17]);
    form->TabsLeft1->Click();
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheets[5]);
}

TEST(DocumentPages, AHandedOverFileOpensOnAFreePageOnce) {
    String folder = TestSupport::Sandbox("Site/");
    std::filesystem::create_directories(folder);
    String page = folder + "Index.html";
    WriteProgramFile(page, "<html>\n</html>\n");
    auto form = MakeMainWindow();
    UsePage(*form, 0, "/other.htm", "x");

    // Page 0 is in use, so the file goes to the first free page, 1. It becomes active and is read
    // unmodified, its LF line ends shown as CR LF.
    form->OpenHandedOverFile(page);
    ASSERT_TRUE(form->PageInUse(1));
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheets[1]);
    EXPECT_EQ(form->FileNames[1], page);
    EXPECT_EQ(form->TabSheets[1]->Caption(), "Index.html");
    EXPECT_EQ(form->Memos[1]->Text(), "<html>\r\n</html>\r\n");
    EXPECT_FALSE(form->Memos[1]->Modified());
    EXPECT_EQ(PanelText(*form, THTMLEMainForm::CountPanel), "2 files open / No files modified");

    // The same file again only brings its page forward; a missing file or one that is no text
    // opens nothing.
    form->PageControl1->SetActivePage(form->TabSheets[0]);
    String picture = folder + "logo.png";
    WriteProgramFile(picture, "PNG");
    // The missing file and the picture are each named in a message.
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::AnswerMessageBox(IDOK);
    // The empty name, last, raises no message, so the two queued answers cover exactly the missing
    // file and the picture.
    for (const String& name : {page, folder + "missing.html", picture, String()})
        form->OpenHandedOverFile(name);
    ASSERT_EQ(2u, TestHooks::Prompts().size());
    EXPECT_EQ(folder + "missing.html was not opened: there is no such file.",
              TestHooks::Prompts()[0].Text);
    EXPECT_EQ(1, Pos(picture, TestHooks::Prompts()[1].Text));
    // Page 1 is active again although page 0 was made active before the loop, the one effect of
    // handing over the open file.
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheets[1]);
    EXPECT_FALSE(form->PageInUse(2));
}

// A handed-over file brings a minimized window back; a maximized one keeps its size.
// A page's tab reads as its file's name, an "&" included, while the caption keeps the name.
TEST(DocumentPages, ATabShowsAnAmpersandInItsFilesNameAsItIs) {
    const String folder = TestSupport::Sandbox("Site/");
    std::filesystem::create_directories(folder);
    for (const String name : {"R&D notes.htm", "a&&b.htm", "end&.htm"})
        WriteProgramFile(folder + name, "<p>");
    auto form = MakeMainWindow();
    for (const String name : {"R&D notes.htm", "a&&b.htm", "end&.htm"})
        form->OpenHandedOverFile(folder + name);
    for (int page = 0; page < 3; ++page) {
        const String name = ExtractFileName(form->FileNames[page]);
        EXPECT_EQ(form->TabSheets[page]->Caption(), name);
        // The tab as drawn shows every "&" as a character, not as a marker for an underlined key.
        EXPECT_EQ(form->PageControl1->ShownTabText(page), name);
    }
}

TEST(DocumentPages, AHandedOverFileRestoresOnlyAMinimizedWindow) {
    String page = TestSupport::Sandbox("handed.htm");
    WriteProgramFile(page, "x");
    const std::pair<TWindowState, TWindowState> cases[] = {
        {wsMinimized, wsNormal}, {wsMaximized, wsMaximized}, {wsNormal, wsNormal}};
    // Only a minimized window is brought back to normal; maximized and normal keep their state,
    // and each case's file lands on page 0.
    for (const auto& [before, after] : cases) {
        auto form = MakeMainWindow();
        form->SetWindowState(before);
        form->OpenHandedOverFile(page);
        EXPECT_EQ(after, form->WindowState()) << "from " << before;
        EXPECT_EQ(page, form->FileNames[0]);
    }
}

TEST(DocumentPages, ATwentyFirstHandedOverFileIsRefused) {
    auto form = MakeMainWindow();
    // PageCount pages are filled first, so no page is free for the extra file.
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page)
        UsePage(*form, page, "/p" + IntToStr(page) + ".htm", "x");
    String extra = TestSupport::Sandbox("extra.htm");
    WriteProgramFile(extra, "x");
    TestHooks::AnswerMessageBox(IDOK);
    form->OpenHandedOverFile(extra);
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    // The refusal is an error box under the application's fixed caption, and it also sets the
    // abort request; the file is kept out of every page's name.
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Sorry, can't open more than 20 files at a time.");
    EXPECT_EQ(TestHooks::Prompts()[0].Caption, "Quiltmarker");
    EXPECT_EQ(TestHooks::Prompts()[0].Icon(), static_cast<UINT>(MB_ICONERROR));
    EXPECT_TRUE(form->AbortRequested());
    EXPECT_EQ(std::find(form->FileNames.begin(), form->FileNames.end(), extra),
              form->FileNames.end());
}

TEST(DocumentPages, CommandsThatNeedAPageStartDisabledAndFollowTheFirstPage) {
    auto form = MakeMainWindow();
    // Before any page is used the commands that need one are off, both menu item and toolbar
    // button.
    EXPECT_FALSE(Named<TMenuItem>(*form, "Save1").Enabled());
    EXPECT_FALSE(Named<TQmToolbarButton>(*form, "FileSaveButton").Enabled());
    UsePage(*form, 0, "/site/index.html", "<p>");
    // UpdateDocumentCommands turns them on once page 0 is in use.
    form->UpdateDocumentCommands();
    EXPECT_TRUE(Named<TMenuItem>(*form, "Save1").Enabled());
    EXPECT_TRUE(Named<TQmToolbarButton>(*form, "FileSaveButton").Enabled());
}

// The documents' and the edit commands' items and buttons follow the pages as the other
// commands that need a page do; their menus, as they open, take them back when there is no page
// (and no help-pointer mode), whatever the clipboard holds or forced them on.
TEST(DocumentPages, DocumentAndEditCommandsFollowThePagesAndTheirMenus) {
    auto form = MakeMainWindow();
    // The file-menu items are kept apart because opening the File menu takes just them back when
    // no page is open.
    const std::vector<TMenuItem*> fileMenuItems = {
        &Named<TMenuItem>(*form, "Save1"), &Named<TMenuItem>(*form, "SaveAs1"),
        &Named<TMenuItem>(*form, "SaveAsTemplate"), &Named<TMenuItem>(*form, "Close1"),
        &Named<TMenuItem>(*form, "CloseAll1")};
    std::vector<TMenuItem*> items = fileMenuItems;
    for (TMenuItem* item :
         {&Named<TMenuItem>(*form, "SaveAsFrameworkDocument1"), &Named<TMenuItem>(*form, "Undo1"),
          &Named<TMenuItem>(*form, "Cut1"), &Named<TMenuItem>(*form, "Copy1"),
          &Named<TMenuItem>(*form, "Paste1"), &Named<TMenuItem>(*form, "SelectAll2")})
        items.push_back(item);
    const std::vector<TQmToolbarButton*> buttons = {
        &Named<TQmToolbarButton>(*form, "FileSaveButton"),
        &Named<TQmToolbarButton>(*form, "CloseButton"),
        &Named<TQmToolbarButton>(*form, "CloseAllButton"),
        &Named<TQmToolbarButton>(*form, "CutButton"),
        &Named<TQmToolbarButton>(*form, "CopyButton"),
        &Named<TQmToolbarButton>(*form, "PasteButton")};
    auto expectAll = [&](bool enabled) {
        for (TMenuItem* item : items)
            EXPECT_EQ(item->Enabled(), enabled) << item->Name();
        for (TQmToolbarButton* button : buttons)
            EXPECT_EQ(button->Enabled(), enabled) << button->Name();
    };

    expectAll(false);
    TestHooks::SetClipboardText("clip");
    form->Edit1->Click();
    // With no page, opening the Edit menu leaves Paste off even though the clipboard holds text.
    EXPECT_FALSE(Named<TMenuItem>(*form, "Paste1").Enabled()) << "no page to paste into";
    // EnableDocumentCommands turns every listed item and button on whether or not a page is open.
    form->EnableDocumentCommands();
    expectAll(true);
    form->File1->Click();
    // Opening the File menu with no page turns its own items off again but leaves
    // SaveAsFrameworkDocument1 on.
    for (TMenuItem* item : fileMenuItems)
        EXPECT_FALSE(item->Enabled()) << item->Name();
    EXPECT_TRUE(Named<TMenuItem>(*form, "SaveAsFrameworkDocument1").Enabled());

    // With the forcing flag off and a page in use, opening the File menu leaves every item and
    // button on.
    form->ForceCommandsEnabled = false;
    UsePage(*form, 0, "/site/index.html", "<p>");
    form->File1->Click();
    expectAll(true);
}

// A drag from an editor that ends where nothing takes it leaves no drag cursor behind.
TEST(DocumentPages, TheEndOfADragFromAnEditorRestoresTheCursor) {
    auto form = MakeMainWindow();
    UsePage(*form, 0, "/site/index.html", "<p>");
    Screen->SetCursor(crDrag);
    // The drop on the status bar is not taken, as DragAndDrop's false shows; the cursor still goes
    // back from the drag cursor to the default.
    EXPECT_FALSE(TestHooks::DragAndDrop(*form->Memos[0], *form->StatusBar1, 1, 1));
    EXPECT_EQ(Screen->Cursor(), crDefault);
}
