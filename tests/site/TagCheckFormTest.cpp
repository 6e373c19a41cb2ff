// The tag checker's window as a user drives it: Check Tags from the main window, the jump from a
// report line to its place, saving and reloading the page, the window's settings, copying and
// printing.

#include "site/TagCheckForm.h"
#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "site/TagChecking.h"
#include "tags/HTMLGlobal.h"
#include "widgets/Splitters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace MainWindowSupport;

namespace {

const String Page = "<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</B>\r\n"
                    "</BODY>\r\n</HTML>\r\n";
const String TagCheckPath = ProductKey + "\\TagCheck";

String ReadFile(const String& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const String& path, const String& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<String> Items(const TListBox& list) {
    std::vector<String> items;
    for (int index = 0; index < list.Items().Count(); ++index)
        items.push_back(list.Items().Get(index));
    return items;
}

class TagCheckFormTest : public testing::Test {
protected:
    void SetUp() override {
        GlobalForm = new TGlobalForm(nullptr);
        std::filesystem::create_directories(TestSupport::Sandbox("site"));
        Path = TestSupport::Sandbox("site") + "/page.htm";
        WriteFile(Path, Page);
    }
    void TearDown() override {
        delete GlobalForm;
        GlobalForm = nullptr;
    }

    // The window alone, made as the command makes it, on the page's file.
    std::unique_ptr<TTagCheckForm> MakeChecker(const String& path) {
        GlobalForm->ResultText = path;
        return std::make_unique<TTagCheckForm>(nullptr, ProgramSettingsKey());
    }

    // Runs Check Tags from the editor's shortcut menu with the window answered by use.
    void CheckTags(THTMLEMainForm& form, std::function<void(TTagCheckForm&)> use) {
        TestHooks::AnswerModal([use](TForm& shown) { use(dynamic_cast<TTagCheckForm&>(shown)); });
        TestSupport::Named<TMenuItem>(form, "CheckTags1").Click();
    }

    String Path;
};

// As the user does: the line scrolled into view, then double-clicked.
void DoubleClickLine(TTagCheckForm& checker, int index) {
    checker.ListReport->SetTopIndex(index);
    TRect line = checker.ListReport->ItemRect(index);
    TestHooks::DoubleClickMouse(*checker.ListReport, line.Left + 2, line.Top + 2);
}

} // namespace

TEST_F(TagCheckFormTest, CheckTagsReportsThePageAndSavingReloadsIt) {
    auto form = MakeMainWindow();
    UsePage(*form, 0, Path, Page);
    CheckTags(*form, [](TTagCheckForm& checker) {
        EXPECT_EQ(Items(*checker.ListReport),
                  (std::vector<String>{"Line 6 char 1 - <B> closed but not opened.", ""}));
        DoubleClickLine(checker, 0);
        EXPECT_EQ(checker.REFile->SelText(), "</B>");
        EXPECT_TRUE(checker.REFile->Focused());
        EXPECT_EQ(checker.FileStatusBar->Panels().Items(1)->Text(), "Line: 6");
        EXPECT_EQ(checker.FileStatusBar->Panels().Items(2)->Text(), "Char: 1");
        checker.REFile->SetSelText("");
        EXPECT_TRUE(checker.SaveButton->Enabled());
        checker.CheckButton->Click();
        EXPECT_EQ(Items(*checker.ListReport), (std::vector<String>{"NO ERRORS FOUND", ""}));
        checker.SaveButton->Click();
        checker.ExitButton->Click();
    });
    const String fixed = "<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n<BODY>\r\n\r\n"
                         "</BODY>\r\n</HTML>\r\n";
    EXPECT_EQ(ReadFile(Path), fixed);
    EXPECT_EQ(form->Memos[0]->Text(), fixed);
    EXPECT_FALSE(form->Memos[0]->Modified());
    EXPECT_EQ(TagCheckForm, nullptr);
}

TEST_F(TagCheckFormTest, AnUnsavedOrMissingPageIsRefusedWithoutAWindow) {
    auto form = MakeMainWindow();
    // A file in the current folder that bears an untitled page's name does not make it saved.
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(TestSupport::Sandbox("site"));
    TestSupport::PlantFile(TestSupport::Sandbox("site") + "/[untitled1]");
    for (const String& name : {String("[untitled1]"), Path + ".gone", String()}) {
        UsePage(*form, 0, name, Page);
        form->UpdateDocumentCommands();
        TestHooks::AnswerMessageBox(IDOK);
        TestSupport::Named<TMenuItem>(*form, "Validatecurrentfile1").Click();
        ASSERT_FALSE(TestHooks::Prompts().empty());
        EXPECT_EQ(TestHooks::Prompts().back().Text,
                  "You must save the file before checking the tags.");
        EXPECT_EQ(TestHooks::Prompts().back().Kind, "MessageBox");
    }
    std::filesystem::current_path(started);
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
}

// The menu bar's items need a page, or help-pointer mode, as the page's other commands do.
TEST_F(TagCheckFormTest, TheMenuBarsItemsNeedAPage) {
    auto form = MakeMainWindow();
    auto offered = [&] {
        const bool tools = TestSupport::Named<TMenuItem>(*form, "Validate1").Enabled();
        EXPECT_EQ(TestSupport::Named<TMenuItem>(*form, "Validatecurrentfile1").Enabled(), tools);
        return tools;
    };
    EXPECT_FALSE(offered());
    UsePage(*form, 0, Path, Page);
    form->UpdateDocumentCommands();
    EXPECT_TRUE(offered());
    TestSupport::Named<TMenuItem>(*form, "Close1").Click();
    EXPECT_FALSE(offered());
    form->EnableDocumentCommands();
    EXPECT_TRUE(offered());
}

// The checker reads the file; a page with unsaved changes of its own is reloaded only when the
// user agrees to lose them: Enter keeps them. Either way the status bar tells the page's state.
TEST_F(TagCheckFormTest, AModifiedPageIsReloadedOnlyWhenTheUserAgrees) {
    struct TCase {
        const char* Name;
        int Answer;
        bool Reloaded;
    };
    const TCase cases[] = {
        {"Enter", TestHooks::DefaultButton, false}, {"Yes", IDYES, true}, {"No", IDNO, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(Path, Page);
        auto form = MakeMainWindow();
        UsePage(*form, 0, Path, Page);
        TRichEdit& page = *form->Memos[0];
        TestHooks::TypeText(page, "PAGEEDIT ");
        const String typed = page.Text();
        ASSERT_EQ(typed, "PAGEEDIT " + Page);
        TestHooks::ClickMouse(page, 20, 20, mbRight);
        ASSERT_FALSE(TestHooks::Popups().empty());
        EXPECT_EQ(TestHooks::Popups().back().Menu, form->MainPopupMenu);
        TestHooks::AnswerModal([](TForm& shown) {
            auto& checker = dynamic_cast<TTagCheckForm&>(shown);
            TestHooks::TypeText(*checker.REFile, "CHECKER ");
            checker.ExitButton->Click();
        });
        TestHooks::AnswerMessageBox(IDYES); // "The file has been changed. Save it?"
        TestHooks::AnswerMessageBox(c.Answer);
        TestSupport::Named<TMenuItem>(*form, "CheckTags1").Click();
        ASSERT_EQ(TestHooks::QueuedAnswers(), 0);
        EXPECT_EQ(TestHooks::Prompts().back().Text,
                  "The tag checker saved the file, but this page has changes that are not "
                  "saved.\r\nReload the page from the file and lose those changes?");
        EXPECT_EQ(ReadFile(Path), "CHECKER " + Page);
        EXPECT_EQ(page.Text(), c.Reloaded ? "CHECKER " + Page : typed);
        EXPECT_EQ(page.Modified(), !c.Reloaded);
        EXPECT_EQ(PanelText(*form, THTMLEMainForm::ModifiedPanel), c.Reloaded ? "" : "Modified");
        EXPECT_EQ(PanelText(*form, THTMLEMainForm::CountPanel),
                  c.Reloaded ? "1 file open / No files modified" : "1 file open / 1 file modified");
    }
}

// The text limit never cuts a loaded file, so saving from the checker keeps all of it, whatever
// "MaxEditSize" holds.
TEST_F(TagCheckFormTest, TheTextLimitNeverShortensTheFile) {
    const String big = Page + String(500, 'x');
    for (const char* limit : {"100", "-1", "abc"}) {
        WriteFile(Path, big);
        Store(ProductKey, {{"MaxEditSize", String(limit)}});
        auto form = MakeMainWindow();
        UsePage(*form, 0, Path, big);
        CheckTags(*form, [](TTagCheckForm& checker) {
            checker.REFile->SetModified(true);
            checker.SaveButton->Click();
            checker.ExitButton->Click();
        });
        EXPECT_EQ(ReadFile(Path), big) << limit;
        EXPECT_EQ(form->MaxEditSize(), String(limit) == "100"  ? 100
                                       : String(limit) == "-1" ? -1
                                                               : 0);
    }
}

TEST_F(TagCheckFormTest, AFileThatCannotBeLoadedIsReportedAndTheWindowKnowsIt) {
    TestHooks::AnswerMessageBox(IDOK);
    auto checker = MakeChecker(Path + ".gone");
    EXPECT_FALSE(checker->FileLoaded());
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_NE(TestHooks::Prompts()[0].Text.find("page.htm.gone"), String::npos);
    EXPECT_EQ(checker->ListReport->Items().Count(), 0);
}

TEST_F(TagCheckFormTest, AReportLineTakesTheCaretToThePlaceItNames) {
    auto checker = MakeChecker(Path);
    checker->REFile->SetText("x <IMG SRC=\"a.gif\">\r\n<B>");
    checker->CheckButton->Click();
    const std::vector<String> report = Items(*checker->ListReport);
    struct Case {
        String Line;
        int SelStart;
        String Selected;
    };
    const int end = checker->REFile->GetTextLen();
    const std::vector<Case> cases = {
        {"Line 1 Char 1 - No opening <HTML> tag.", 0, "x <IMG SRC=\"a.gif\">"},
        {"     Line 2 char 1 - Location of opening <B> tag", 21, "<B>"},
        {"End of file - <B> opened in line 2 char 1 not closed.", end, ""},
    };
    for (const Case& c : cases) {
        auto found = std::find(report.begin(), report.end(), c.Line);
        ASSERT_NE(found, report.end()) << c.Line;
        checker->REFile->SetSelStart(5);
        DoubleClickLine(*checker, static_cast<int>(found - report.begin()));
        EXPECT_EQ(checker->REFile->SelStart(), c.SelStart) << c.Line;
        EXPECT_EQ(checker->REFile->SelText(), c.Selected) << c.Line;
    }
    for (const String& still : {String("COMMENTS:"), String("")}) {
        auto found = std::find(report.begin(), report.end(), still);
        ASSERT_NE(found, report.end());
        checker->REFile->SetSelStart(5);
        DoubleClickLine(*checker, static_cast<int>(found - report.begin()));
        EXPECT_EQ(checker->REFile->SelStart(), 5) << still;
    }
}

// A report of many thousand lines: the list reads as the check's report line for line, is copied
// whole, and a line far down still takes the caret to its place.
TEST_F(TagCheckFormTest, AReportOfManyLinesIsShownCopiedAndFollowed) {
    auto checker = MakeChecker(Path);
    String page;
    for (int n = 0; n < 3000; ++n)
        page += "<B>\r\n";
    checker->REFile->SetText(page);
    checker->CheckButton->Click();
    const std::vector<String> report = Items(*checker->ListReport);
    EXPECT_EQ(report, CheckTagText(page, ContainerTagNames()).Report.Lines());
    ASSERT_EQ(report.size(), 9004u);
    EXPECT_EQ(report[3], "Line 1 char 1 - <B> tag cannot be placed in <HEAD> section.");
    EXPECT_EQ(report[3003], "End of file - <B> opened in line 3000 char 1 not closed.");
    EXPECT_EQ(report[5004], "     Line 2000 char 1 - Location of opening <B> tag");
    DoubleClickLine(*checker, 5004);
    EXPECT_EQ(checker->REFile->SelStart(), 1999 * 5);
    EXPECT_EQ(checker->REFile->SelText(), "<B>");
    String copied;
    for (const String& line : report)
        copied += line + "\r\n";
    TestHooks::AnswerMessageBox(IDOK);
    checker->Copy2->Click();
    EXPECT_EQ(TestHooks::ClipboardText(), copied);
}

TEST_F(TagCheckFormTest, AMapLineSelectsItsTagAndTheLevelLimitsTheMap) {
    auto checker = MakeChecker(Path);
    checker->REFile->SetText("<HTML><!-- note --><BODY bgcolor=white></BODY></HTML>");
    checker->MapButton->Click();
    EXPECT_TRUE(checker->MapShown());
    ASSERT_EQ(checker->ListReport->Items().Count(), 5);
    DoubleClickLine(*checker, 1);
    EXPECT_EQ(checker->REFile->SelText(), "<!-- note -->");
    DoubleClickLine(*checker, 2);
    EXPECT_EQ(checker->REFile->SelText(), "<BODY ");
    checker->LevelUpDown->SetPosition(1);
    checker->MapButton->Click();
    EXPECT_EQ(Items(*checker->ListReport),
              (std::vector<String>{"<HTML>" + String(10, ' '), "</HTML>"}));
    checker->CheckButton->Click();
    EXPECT_FALSE(checker->MapShown());
}

TEST_F(TagCheckFormTest, ExitAsksAboutChangesAndCancelKeepsTheWindow) {
    struct Case {
        int Answer;
        bool Closed;
        bool Saved;
    };
    for (const Case& c :
         {Case{IDCANCEL, false, false}, Case{IDNO, true, false}, Case{IDYES, true, true}}) {
        WriteFile(Path, Page);
        auto checker = MakeChecker(Path);
        checker->REFile->SetText("changed");
        checker->REFile->SetModified(true);
        TestHooks::AnswerMessageBox(c.Answer);
        checker->ExitButton->Click();
        EXPECT_EQ(TestHooks::Prompts().back().Text, "The file has been changed. Save it?");
        EXPECT_EQ(TestHooks::Prompts().back().Buttons(), static_cast<UINT>(MB_YESNOCANCEL));
        EXPECT_EQ(checker->ModalResult() == mrOk, c.Closed) << c.Answer;
        EXPECT_EQ(checker->FileSaved(), c.Saved) << c.Answer;
        EXPECT_EQ(ReadFile(Path), c.Saved ? "changed" : Page) << c.Answer;
    }
}

TEST_F(TagCheckFormTest, SaveAsWritesTheCopyButLeavesThePageAlone) {
    auto checker = MakeChecker(Path);
    checker->REFile->SetText("copy");
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.FileName = Path + ".copy.htm";
    TestHooks::AnswerDialog(answer);
    checker->Button1->Click();
    EXPECT_EQ(ReadFile(Path + ".copy.htm"), "copy");
    EXPECT_EQ(ReadFile(Path), Page);
    EXPECT_FALSE(checker->FileSaved());
    EXPECT_FALSE(checker->REFile->Modified());
}

TEST_F(TagCheckFormTest, ThePlacementIsKeptAndReadBack) {
    {
        auto checker = MakeChecker(Path);
        EXPECT_EQ(checker->Width(), 683);
        EXPECT_EQ(checker->WindowState(), wsNormal);
        EXPECT_TRUE(TRegistry().KeyExists(TagCheckPath));
        checker->SetBounds(40, 30, 600, 500);
        checker->Pane1->SetPaneSize(200);
    }
    {
        auto checker = MakeChecker(Path);
        EXPECT_EQ(checker->BoundsRect(), Bounds(40, 30, 600, 500));
        EXPECT_EQ(checker->Pane1->PaneSize(), 200);
        checker->SetWindowState(wsMaximized);
        checker->SetLeft(5);
        checker->Close();
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(TagCheckPath, false));
    EXPECT_TRUE(reg.ReadBool("IsMaximized"));
    EXPECT_EQ(reg.ReadInteger("Left"), 40);
    Store(TagCheckPath, {{"Width", String("wide")}});
    auto checker = MakeChecker(Path);
    EXPECT_EQ(checker->Width(), 683);
    EXPECT_EQ(checker->WindowState(), wsMaximized);
}

TEST_F(TagCheckFormTest, TheReportAndTheCodeAreCopiedAndPrinted) {
    Store(ProductKey + "\\Printer Font", {{"FontName", String("Courier New")}});
    auto checker = MakeChecker(Path);
    TestHooks::AnswerMessageBox(IDOK);
    checker->Copy2->Click();
    EXPECT_EQ(TestHooks::ClipboardText(), "Line 6 char 1 - <B> closed but not opened.\r\n\r\n");
    EXPECT_EQ(TestHooks::Prompts().back().Text, "Report copied to clipboard");
    TestHooks::AnswerMessageBox(IDOK);
    checker->Copy1->Click();
    EXPECT_EQ(TestHooks::ClipboardText(), Page);
    EXPECT_EQ(TestHooks::Prompts().back().Text, "HTML code copied to clipboard");
    checker->Print2->Click();
    checker->Print1->Click();
    const auto& jobs = TestHooks::PrintJobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].Title, "Quiltmarker Tag Check");
    EXPECT_EQ(jobs[0].Text, "Line 6 char 1 - <B> closed but not opened.\r\n\r\n");
    EXPECT_EQ(jobs[0].FontName, "Courier New");
    EXPECT_EQ(jobs[1].Title, "Quiltmarker Tag Check");
    EXPECT_EQ(jobs[1].Text, Page);
}

namespace {

// A page opened from its file that saved an edit of its own (so it has something to undo) and
// has its first tag coloured, as colouring would leave it.
class SharedPageTest : public TagCheckFormTest {
protected:
    void SetUp() override {
        TagCheckFormTest::SetUp();
        Form = MakeMainWindow();
        ASSERT_EQ(Form->Documents->OpenDocument(Path, false, true, false), 0);
        PageEditor = Form->Memos[0];
        PageEditor->SetSelStart(PageEditor->GetTextLen());
        TestHooks::TypeText(*PageEditor, "x");
        ASSERT_TRUE(Form->Documents->SaveDocument(0, false, false));
        PageEditor->SetSelStart(0);
        PageEditor->SetSelLength(6);
        PageEditor->SelAttributes().SetColor(clRed);
        PageEditor->SetSelStart(3);
    }
    void TearDown() override {
        Form.reset();
        TagCheckFormTest::TearDown();
    }

    // What the page holds and how it looks, to be found unchanged after the checker's edits.
    struct TPageState {
        String Text;
        bool Modified;
        bool CanUndo;
        int Caret;
        std::vector<int> Styles;
        friend bool operator==(const TPageState&, const TPageState&) = default;
    };
    TPageState PageState() const {
        TPageState state{PageEditor->Text(),
                         PageEditor->Modified(),
                         PageEditor->CanUndo(),
                         PageEditor->SelStart(),
                         {}};
        for (int position = 0; position < PageEditor->GetTextLen(); ++position)
            state.Styles.push_back(TestHooks::DrawnLookAt(*PageEditor, position).Style);
        return state;
    }

    std::unique_ptr<THTMLEMainForm> Form;
    TRichEdit* PageEditor = nullptr;
};

const String SavedPage = Page + "x";

} // namespace

// The page holds its file as it is on disk: the checker shows the page's own text rather than a
// second copy, drawn plain, and reports on it as on the file.
TEST_F(SharedPageTest, ThePageHoldingItsFileIsShownWithoutACopy) {
    ASSERT_EQ(ReadFile(Path), SavedPage);
    CheckTags(*Form, [this](TTagCheckForm& checker) {
        EXPECT_TRUE(checker.REFile->SharesText());
        EXPECT_EQ(checker.REFile->Text(), SavedPage);
        EXPECT_FALSE(checker.REFile->Modified());
        EXPECT_FALSE(checker.REFile->CanUndo());
        EXPECT_EQ(TestHooks::DrawnLookAt(*checker.REFile, 1).Fore,
                  ColorToRGB(checker.REFile->Font().Color()));
        EXPECT_EQ(TestHooks::DrawnLookAt(*PageEditor, 1).Fore, ColorToRGB(clRed));
        EXPECT_EQ(Items(*checker.ListReport),
                  (std::vector<String>{"Line 6 char 1 - <B> closed but not opened.", ""}));
        checker.ExitButton->Click();
    });
    EXPECT_EQ(PageEditor->Text(), SavedPage);
}

// Every way an edit reaches the checker's editor gives it a copy of its own first: the page's
// text, modified flag, undo history, caret and styles stay as they were, and once the window is
// gone the page's own undo still takes back the page's own edit.
TEST_F(SharedPageTest, EditsInTheCheckerNeverReachThePage) {
    struct Case {
        const char* Name;
        std::function<void(TRichEdit&)> Edit;
        String Shown;
    };
    auto press = [](WORD key, TShiftState shift = {}) {
        return [key, shift](TRichEdit& edit) { TestHooks::PressKey(edit, key, shift); };
    };
    const String rest = SavedPage.substr(1);
    const String afterTag = SavedPage.substr(5);
    const std::vector<Case> cases = {
        {"typing", [](TRichEdit& edit) { TestHooks::TypeText(edit, "a"); }, "<a" + rest},
        {"Backspace", press(VK_BACK), rest},
        {"Delete", press(VK_DELETE), "<" + rest.substr(1)},
        {"Ctrl+Delete", press(VK_DELETE, {ssCtrl}), "<" + afterTag},
        {"paste",
         [](TRichEdit& edit) {
             TestHooks::SetClipboardText("zz");
             TestHooks::PressKey(edit, 'V', {ssCtrl});
         },
         "<zz" + rest},
        {"cut",
         [](TRichEdit& edit) {
             edit.SetSelLength(4);
             TestHooks::PressKey(edit, 'X', {ssCtrl});
         },
         "<" + afterTag},
        {"Ctrl+Z", press('Z', {ssCtrl}), SavedPage},
        {"Alt+Backspace", press(VK_BACK, {ssAlt}), SavedPage},
        {"Ctrl+Y", press('Y', {ssCtrl}), SavedPage},
    };
    for (const Case& c : cases) {
        const TPageState before = PageState();
        CheckTags(*Form, [&](TTagCheckForm& checker) {
            checker.REFile->SetSelStart(1);
            c.Edit(*checker.REFile);
            EXPECT_EQ(checker.REFile->Text(), c.Shown) << c.Name;
            EXPECT_EQ(PageState(), before) << c.Name;
            if (checker.REFile->Modified())
                TestHooks::AnswerMessageBox(IDNO);
            checker.ExitButton->Click();
        });
        EXPECT_EQ(PageState(), before) << c.Name;
    }
    TestHooks::PressKey(*PageEditor, 'Z', {ssCtrl});
    EXPECT_EQ(PageEditor->Text(), Page);
}

// An edit saved from the checker reloads the page as before, and the page then holds its file
// again: saving it asks nothing, and the next check shows it without a copy.
TEST_F(SharedPageTest, SavingFromTheCheckerReloadsThePage) {
    CheckTags(*Form, [](TTagCheckForm& checker) {
        checker.REFile->SetSelStart(0);
        TestHooks::TypeText(*checker.REFile, "<!-- -->");
        checker.SaveButton->Click();
        checker.ExitButton->Click();
    });
    const String saved = "<!-- -->" + SavedPage;
    EXPECT_EQ(ReadFile(Path), saved);
    EXPECT_EQ(PageEditor->Text(), saved);
    EXPECT_FALSE(PageEditor->Modified());
    CheckTags(*Form, [&](TTagCheckForm& checker) {
        EXPECT_TRUE(checker.REFile->SharesText());
        EXPECT_EQ(checker.REFile->Text(), saved);
        checker.ExitButton->Click();
    });
    PageEditor->SetModified(true);
    EXPECT_TRUE(Form->Documents->SaveDocument(0, false, false));
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
}

// A page with changes of its own, a file that another program rewrote, or a page that did not
// read the file: the checker reads the file, and shows the file's text.
TEST_F(SharedPageTest, TheCheckerReadsTheFileWhenThePageDoesNotHoldIt) {
    struct Case {
        const char* Name;
        std::function<void()> Change;
        String File;
    };
    const std::vector<Case> cases = {
        {"page modified", [this] { TestHooks::TypeText(*PageEditor, "y"); }, SavedPage},
        {"file rewritten", [this] { WriteFile(Path, "<P>rewritten</P>"); }, "<P>rewritten</P>"},
        {"page's text replaced, flagged unmodified",
         [this] { UsePage(*Form, 0, Path, "the page's own text"); }, SavedPage},
    };
    for (const Case& c : cases) {
        if (&c != &cases.front()) {
            TearDown();
            SetUp();
        }
        c.Change();
        const String pageText = PageEditor->Text();
        CheckTags(*Form, [&](TTagCheckForm& checker) {
            EXPECT_FALSE(checker.REFile->SharesText()) << c.Name;
            EXPECT_EQ(checker.REFile->Text(), c.File) << c.Name;
            checker.ExitButton->Click();
        });
        EXPECT_EQ(PageEditor->Text(), pageText) << c.Name;
    }
}

namespace {

std::vector<TestHooks::TPrompt> MessageBoxes() {
    std::vector<TestHooks::TPrompt> boxes;
    for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
        if (prompt.Kind == "MessageBox")
            boxes.push_back(prompt);
    return boxes;
}

} // namespace

// Another program changes the file while the checker shows it: the checker's Save asks, naming
// the file, with No the default, and Enter keeps the other program's change. Exit's question
// then keeps the checker's edits with Enter by saving them, Save's question follows, and its
// Enter leaves the window open with the edits: Enter at every question loses nothing.
TEST_F(SharedPageTest, TheCheckersSaveNeverLosesAnotherProgramsChangeUnasked) {
    const String changed = "\"" + Path +
                           "\"\r\nhas been changed by another program since Quiltmarker "
                           "opened or last saved it.\r\n\r\nSave over it and lose those "
                           "changes?";
    // The window is still open, with the edits: it takes the next answer.
    auto second = [&](TForm& shown) {
        auto& checker = dynamic_cast<TTagCheckForm&>(shown);
        EXPECT_TRUE(checker.REFile->Modified());
        EXPECT_EQ(checker.REFile->Text(), "<!-- -->" + SavedPage);
        TestHooks::AnswerMessageBox(IDNO);
        checker.ExitButton->Click();
    };
    auto first = [&](TForm& shown) {
        auto& checker = dynamic_cast<TTagCheckForm&>(shown);
        checker.REFile->SetSelStart(0);
        TestHooks::TypeText(*checker.REFile, "<!-- -->");
        WriteFile(Path, "theirs");

        TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
        checker.SaveButton->Click();
        ASSERT_EQ(MessageBoxes().size(), 1u);
        EXPECT_EQ(MessageBoxes()[0].Text, changed);
        EXPECT_EQ(MessageBoxes()[0].Flags,
                  static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        EXPECT_EQ(ReadFile(Path), "theirs");
        EXPECT_TRUE(checker.REFile->Modified());

        TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
        TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
        checker.ExitButton->Click();
        ASSERT_EQ(MessageBoxes().size(), 3u);
        EXPECT_EQ(MessageBoxes()[1].Text, "The file has been changed. Save it?");
        EXPECT_EQ(MessageBoxes()[2].Text, changed);
        EXPECT_EQ(ReadFile(Path), "theirs");
        TestHooks::AnswerModal(second);
    };
    TestHooks::AnswerModal(first);
    TestSupport::Named<TMenuItem>(*Form, "CheckTags1").Click();
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
    EXPECT_EQ(ReadFile(Path), "theirs");
    EXPECT_EQ(PageEditor->Text(), SavedPage);
}

// The page was opened through a link that another program then pointed into another folder: the
// checker shows and saves the file the page was opened from, never the other folder's file, and
// the page is reloaded from the file saved.
TEST_F(TagCheckFormTest, ThePageOfARePointedLinkIsCheckedInTheFileItWasOpenedFrom) {
    namespace fs = std::filesystem;
    const String folder = TestSupport::Sandbox("linked") + "/";
    fs::remove_all(folder);
    fs::create_directories(folder + "elsewhere");
    const String real = folder + "real.htm";
    const String victim = folder + "elsewhere/victim.htm";
    const String link = folder + "page.htm";
    WriteFile(real, Page);
    WriteFile(victim, "not yours");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    auto form = MakeMainWindow();
    ASSERT_EQ(form->Documents->OpenDocument(link, false, true, false), 0);
    fs::remove(link);
    ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);

    CheckTags(*form, [&](TTagCheckForm& checker) {
        EXPECT_EQ(checker.REFile->Text(), Page);
        EXPECT_EQ(checker.FileStatusBar->Panels().Items(3)->Text(),
                  fs::weakly_canonical(real).string());
        checker.REFile->SetSelStart(0);
        TestHooks::TypeText(*checker.REFile, "<!-- -->");
        checker.SaveButton->Click();
        checker.ExitButton->Click();
    });
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(ReadFile(real), "<!-- -->" + Page);
    EXPECT_EQ(ReadFile(victim), "not yours");
    EXPECT_EQ(form->Memos[0]->Text(), "<!-- -->" + Page);
    EXPECT_EQ(form->FileNames[0], fs::weakly_canonical(real).string());
}
