// Opening, saving and closing documents through the commands, as a user gives them: the file
// dialogs, the questions answered Yes, No or Cancel, and what the files on disk hold afterwards.

#include "editor/Documents.h"
#include "FeatureWindow.h"
#include "MainWindowSupport.h"
#include "RecentFiles.h"
#include "TestSupport.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/TagColouring.h"
#include "editor/Templates.h"
#include "editor/TextFilesForm.h"
#include "platform/CommonDialogs.h"
#include "platform/FileListBox.h"
#include "platform/FileStamp.h"
#include "platform/TestHooks.h"
#include "services/MRULiss.h"
#include "site/FilePane.h"
#include "site/ReportPane.h"
#include "tags/TagInsertion.h"
#include "widgets/QmFilSys.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// The documents with what their commands reach: the templates; the colouring of a page opened or
// typed into, which asks element navigation where the caret is (its buttons follow the edit
// commands' Paste); the file pane a page is opened from, which binds an item of tag insertion.
// The report pane's test takes the whole window: the pane reaches the site analyser.
std::unique_ptr<THTMLEMainForm> MakeDocumentsWindow() {
    return MakeWindowWith(
        {Feature(&THTMLEMainForm::Documents), Feature(&THTMLEMainForm::Templates),
         Feature(&THTMLEMainForm::EditCommands), Feature(&THTMLEMainForm::ElementNavigation),
         Feature(&THTMLEMainForm::TagColouring), Feature(&THTMLEMainForm::TagInsertion),
         Feature(&THTMLEMainForm::FilePane)});
}

String MakeFile(const String& path, const String& bytes) {
    WriteProgramFile(path, bytes);
    return path;
}

// The name with every link on the way followed, as the program names where a file is now.
String Canon(const String& path) {
    return std::filesystem::weakly_canonical(path).string();
}

// A name as the questions show it: in quotes.
String Q(const String& name) {
    return "\"" + name + "\"";
}

std::vector<String> PromptTexts() {
    std::vector<String> texts;
    for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
        if (prompt.Kind == "MessageBox")
            texts.push_back(prompt.Text);
    return texts;
}

} // namespace

// On Linux two names that differ only in case are two files: each opened one heads the recent
// files under its own name, and the other stays listed.
TEST(Documents, FilesWhoseNamesDifferOnlyInCaseAreTwoRecentFiles) {
    String folder = Folder("site");
    String lower = MakeFile(folder + "index.html", "<p>lower</p>");
    String upper = MakeFile(folder + "Index.html", "<p>upper</p>");
    auto form = MakeDocumentsWindow();
    for (const String& file : {lower, upper}) {
        AnswerFiles({file});
        Named<TMenuItem>(*form, "OpenFile1").Click();
    }
    std::vector<String> recent;
    for (int i = 0; i < form->File1->Count(); ++i)
        if (dynamic_cast<TMRUMenuItem*>(form->File1->Items(i)))
            recent.push_back(form->File1->Items(i)->Caption());
    EXPECT_EQ(recent, (std::vector<String>{"-", "&1 " + upper, "&2 " + lower}));
}

// Several files from the Open dialog open on the free pages under their names as on disk; the
// newest is on top of the recent files; a page saved in place keeps its LF line ends.
TEST(Documents, OpenSeveralFilesThenSaveInPlace) {
    String folder = Folder("Site");
    String upper = MakeFile(folder + "Index.HTML", "<p>one</p>\n<p>two</p>\n");
    String plain = MakeFile(folder + "notes.txt", "a\r\nb");
    auto form = MakeDocumentsWindow();
    TestSupport::Named<TQmDirectoryListBox>(*form, "DirectoryListBox1").SetDirectory(folder);

    AnswerFiles({upper, plain});
    Named<TMenuItem>(*form, "OpenFile1").Click();
    ASSERT_TRUE(form->PageInUse(0));
    ASSERT_TRUE(form->PageInUse(1));
    EXPECT_EQ(TestHooks::Prompts()[0].Kind, "OpenDialog");
    EXPECT_EQ(Named<TOpenDialog>(*form, "OpenDialog").InitialDir(),
              TestSupport::Named<TQmDirectoryListBox>(*form, "DirectoryListBox1").Directory());
    EXPECT_EQ(form->FileNames[0], upper);
    EXPECT_EQ(form->TabSheets[0]->Caption(), "Index.HTML");
    EXPECT_EQ(form->Memos[0]->Text(), "<p>one</p>\r\n<p>two</p>\r\n");
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheets[1]);
    EXPECT_EQ(Named<TMRUFileList>(*form, "MRU").Items()[0], plain);
    EXPECT_EQ(Named<TMRUFileList>(*form, "MRU").Items()[1], upper);
    EXPECT_FALSE(form->AbortRequested());

    form->PageControl1->SetActivePage(form->TabSheets[0]);
    form->Memos[0]->SetText("<p>three</p>\r\n");
    form->Memos[0]->SetModified(true);
    Named<TMenuItem>(*form, "Save1").Click();
    EXPECT_EQ(ReadFileBytes(upper), "<p>three</p>\n");
    EXPECT_FALSE(form->Memos[0]->Modified());
    EXPECT_EQ(form->FileNames[0], upper);
    EXPECT_EQ(PanelText(*form, THTMLEMainForm::FilePanel), "File: Index.HTML");
    EXPECT_EQ(PromptTexts().size(), 0u);
}

// A file open already is only brought forward, unless it was changed and the user reverts it.
TEST(Documents, OpeningAnOpenFileReusesItsPage) {
    String page = MakeFile(Folder("s") + "page.htm", "saved");
    auto form = MakeDocumentsWindow();
    ASSERT_EQ(form->Documents->OpenDocument(page, false, true, false), 0);
    UsePage(*form, 1, "/other.htm", "x");

    EXPECT_EQ(form->Documents->OpenDocument(page, false, true, false), -1);
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheets[0]);
    form->Memos[0]->SetText("edited");
    form->Memos[0]->SetModified(true);
    TestHooks::AnswerMessageBox(IDNO);
    EXPECT_EQ(form->Documents->OpenDocument(page, false, true, false), -1);
    EXPECT_EQ(form->Memos[0]->Text(), "edited");
    TestHooks::AnswerMessageBox(IDYES);
    EXPECT_EQ(form->Documents->OpenDocument(page, false, true, false), 0);
    EXPECT_EQ(form->Memos[0]->Text(), "saved");
    EXPECT_FALSE(form->Memos[0]->Modified());
    EXPECT_FALSE(form->PageInUse(2));
    EXPECT_EQ(PromptTexts(), std::vector<String>(2, "Revert to saved version?"));
}

// With twenty pages in use Open, New and a file already open are all refused; the Open command
// skips the rest of its files after the first refusal.
TEST(Documents, TwentyPagesAtMost) {
    String open = MakeFile(Folder("s") + "p0.htm", "x");
    auto form = MakeDocumentsWindow();
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page)
        UsePage(*form, page, page == 0 ? open : "/p" + IntToStr(page) + ".htm", "x");
    String extra = MakeFile(Folder("s") + "extra.htm", "x");

    AnswerFiles({extra, open});
    TestHooks::AnswerMessageBox(IDOK);
    Named<TMenuItem>(*form, "OpenFile1").Click();
    EXPECT_FALSE(form->AbortRequested());
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_EQ(form->Documents->OpenDocument(open, false, true, false), -1);
    TestHooks::AnswerMessageBox(IDOK);
    Named<TMenuItem>(*form, "BlankDocument1").Click();
    EXPECT_TRUE(form->AbortRequested());
    EXPECT_EQ(PromptTexts(), (std::vector<String>{
                                 "Sorry, can't open more than 20 files at a time.",
                                 "Sorry, can't open more than 20 files at a time.",
                                 "Sorry, can't open more than 20 files open at a time.",
                             }));
    EXPECT_EQ(form->Documents->LastUntitledNumber(), 0);
}

// Save As: the proposed name, the default extension added to a file name without a dot (a dot
// in a folder does not count), the name kept as typed, the recent files only for HTML, and the
// file list showing the new file.
TEST(Documents, SaveAsNamesThePageAsChosen) {
    String folder = Folder("Web");
    String dotted = Folder("Web/my.site");
    struct Case {
        String Typed;
        String Written;
        bool Recent;
    };
    const Case cases[] = {
        {"page", folder + "page.html", true},
        {"Page.Htm", folder + "Page.Htm", true},
        {dotted + "deep", dotted + "deep.html", true},
        {"notes.txt", folder + "notes.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        TestHooks::Reset();
        auto form = MakeDocumentsWindow();
        form->SetDefaultExtension("html");
        TestSupport::Named<TQmDirectoryListBox>(*form, "DirectoryListBox1").SetDirectory(folder);
        Named<TMenuItem>(*form, "BlankDocument1").Click();
        ASSERT_EQ(form->TabSheets[0]->Caption(), "[untitled1]");
        form->Memos[0]->SetText("text");

        TestHooks::AnswerDialogCancel();
        EXPECT_FALSE(form->Documents->SaveDocument(0, true, false));
        EXPECT_EQ(Named<TSaveDialog>(*form, "SaveDialog").FileName(), "untitled1.html");
        EXPECT_EQ(Named<TSaveDialog>(*form, "SaveDialog").FilterIndex(), 1);

        AnswerName(c.Typed);
        Named<TMenuItem>(*form, "SaveAs1").Click();
        EXPECT_EQ(ReadFileBytes(c.Written), "text");
        EXPECT_EQ(form->FileNames[0], c.Written);
        EXPECT_EQ(form->TabSheets[0]->Caption(), ExtractFileName(c.Written));
        EXPECT_EQ(Named<TMRUFileList>(*form, "MRU").Items().Count() > 0 &&
                      Named<TMRUFileList>(*form, "MRU").Items()[0] == c.Written,
                  c.Recent);
        // The list shows pages only ("*.*htm*").
        if (c.Recent && ExtractFilePath(c.Written) == folder) {
            EXPECT_GE(form->WorkingFileList()->Items().IndexOf(ExtractFileName(c.Written)), 0);
        }
        EXPECT_EQ(Named<TSaveDialog>(*form, "SaveDialog").DefaultExt(), "");
    }
}

// The question before replacing a file asks about the name really written, with ".html".
TEST(Documents, SaveAsAsksBeforeReplacingTheExtendedName) {
    String folder = Folder("Web");
    String existing = MakeFile(folder + "old.html", "keep me");
    auto form = MakeDocumentsWindow();
    form->SetDefaultExtension("html");
    TestSupport::Named<TQmDirectoryListBox>(*form, "DirectoryListBox1").SetDirectory(folder);
    UsePage(*form, 0, "[untitled1]", "new", true);

    AnswerName("old");
    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::AnswerDialogCancel();
    EXPECT_FALSE(form->Documents->SaveDocument(0, true, false));
    EXPECT_EQ(ReadFileBytes(existing), "keep me");
    EXPECT_EQ(PromptTexts(),
              std::vector<String>{existing + " already exists.\r\nDo you want to replace it?"});
    EXPECT_TRUE(form->Memos[0]->Modified());
}

// A recovered page whose file is not known (a caption, no path) is named in the dialog, never
// written to a file made up from its caption; with its path known it saves in place. An autosave
// copy opened under its own name is such a page too.
TEST(Documents, APageWithoutAFileOfItsOwnIsNamedInTheDialog) {
    String folder = Folder("Recovered");
    String copy = MakeFile(TempFolder() + "ht~5.htmtmp", "copied");
    auto form = MakeDocumentsWindow();
    TestSupport::Named<TQmDirectoryListBox>(*form, "DirectoryListBox1").SetDirectory(folder);
    UsePage(*form, 0, "[untitled]", "recovered", true);
    form->TabSheets[0]->SetCaption("index.html");
    ASSERT_EQ(form->Documents->OpenDocument(copy, false, true, false), 1);

    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        AnswerName(folder + "named" + IntToStr(page) + ".html");
        EXPECT_TRUE(form->Documents->SaveDocument(page, false, false));
        EXPECT_EQ(form->FileNames[page], folder + "named" + IntToStr(page) + ".html");
        EXPECT_FALSE(FileExists("[untitled]"));
        EXPECT_FALSE(FileExists(folder + "index.html"));
    }
    EXPECT_EQ(ReadFileBytes(folder + "named0.html"), "recovered");
    EXPECT_EQ(ReadFileBytes(folder + "named1.html"), "copied");

    form->Memos[0]->SetText("again");
    EXPECT_TRUE(form->Documents->SaveDocument(0, false, false));
    EXPECT_EQ(ReadFileBytes(folder + "named0.html"), "again");
}

// Save As Template proposes the caption's name with ".htt" in the template folder.
TEST(Documents, SaveAsTemplateProposesATemplateName) {
    String templates = Folder("Templates");
    auto form = MakeDocumentsWindow();
    UseTemplateFolder(*form, templates);
    UsePage(*form, 0, "/site/index.html", "t");
    AnswerName("index.htt");
    EXPECT_TRUE(form->Documents->SaveDocument(0, true, true));
    EXPECT_EQ(Named<TSaveDialog>(*form, "SaveDialog").FilterIndex(), 2);
    EXPECT_EQ(Named<TSaveDialog>(*form, "SaveDialog").InitialDir(), templates);
    EXPECT_EQ(ReadFileBytes(templates + "index.htt"), "t");
    EXPECT_EQ(form->FileNames[0], templates + "index.htt");
}

// A write that fails (a vanished folder, a folder that is a file) is shown; the page keeps its
// name, caption and modified flag, and Close All goes on with the other pages.
TEST(Documents, AFailedSaveKeepsThePageAndCloseAllGoesOn) {
    String sandbox = Folder("s");
    String vanished = sandbox + "gone/page.htm";
    String underFile = MakeFile(sandbox + "afile", "") + "/page.htm";
    String good = MakeFile(sandbox + "good.htm", "old");
    auto form = MakeDocumentsWindow();
    UsePage(*form, 0, vanished, "one", true);
    UsePage(*form, 1, underFile, "two", true);
    UsePage(*form, 2, good, "three", true);

    for (int answer : {IDYES, IDOK, IDYES, IDOK, IDYES})
        TestHooks::AnswerMessageBox(answer);
    Named<TMenuItem>(*form, "CloseAll1").Click();
    EXPECT_TRUE(form->ClosingCancelled());
    EXPECT_EQ(ReadFileBytes(good), "three");
    EXPECT_FALSE(form->PageInUse(2));
    for (int page : {0, 1}) {
        ASSERT_TRUE(form->PageInUse(page));
        EXPECT_TRUE(form->Memos[page]->Modified());
        EXPECT_EQ(form->TabSheets[page]->Caption(), "page.htm");
    }
    EXPECT_EQ(form->FileNames[0], vanished);
    EXPECT_EQ(form->FileNames[1], underFile);
    std::vector<String> texts = PromptTexts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_NE(Pos(vanished, texts[1]), 0) << texts[1];
    EXPECT_NE(Pos(underFile, texts[3]), 0) << texts[3];
    EXPECT_FALSE(FileExists(vanished));
}

// Exit: Cancel keeps the program and every page's state, the page answered No still marked;
// answered through, the window closes and the autosave copies go.
TEST(Documents, ExitAsksForEveryModifiedPage) {
    String sandbox = Folder("s");
    String first = MakeFile(sandbox + "first.htm", "old");
    String second = MakeFile(sandbox + "second.htm", "old");
    String copy = MakeFile(sandbox + "ht~1.htmtmp", "copy");
    auto form = MakeDocumentsWindow();
    bool closed = false;
    form->OnClose = [&](TObject*, TCloseAction& action) {
        closed = true;
        action = caHide;
    };
    UsePage(*form, 0, first, "new 1", true);
    UsePage(*form, 1, second, "new 2", true);
    UsePage(*form, 2, "/third.htm", "new 3", true);
    form->AutosaveNames[1] = copy;

    for (int answer : {IDYES, IDNO, IDCANCEL})
        TestHooks::AnswerMessageBox(answer);
    form->Exit1->Click();
    EXPECT_FALSE(closed);
    EXPECT_EQ(ReadFileBytes(first), "new 1");
    EXPECT_FALSE(form->Memos[0]->Modified());
    EXPECT_TRUE(form->Memos[1]->Modified());
    EXPECT_TRUE(form->Memos[2]->Modified());
    EXPECT_TRUE(FileExists(copy));

    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::AnswerMessageBox(IDNO);
    form->Exit1->Click();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form->AnyDocumentOpen());
    EXPECT_EQ(ReadFileBytes(second), "old");
    EXPECT_FALSE(FileExists(copy));
    EXPECT_EQ(PromptTexts().size(), 5u);
}

// After a close, the nearest page below becomes active, else the nearest above.
TEST(Documents, ClosingActivatesTheNearestPage) {
    auto form = MakeDocumentsWindow();
    for (int page : {2, 5, 9})
        UsePage(*form, page, "/p" + IntToStr(page) + ".htm", "x");
    form->PageControl1->SetActivePage(form->TabSheets[5]);
    Named<TMenuItem>(*form, "Close1").Click();
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheets[2]);
    Named<TMenuItem>(*form, "Close1").Click();
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabSheets[9]);
    Named<TMenuItem>(*form, "Close1").Click();
    EXPECT_FALSE(form->PageControl1->Visible());
}

// The file dialogs start in the folder of the file list that a feature shows, wherever the current
// folder has gone since, though a feature without a list comes first.
TEST(Documents, FileDialogsStartInTheWorkingFolder) {
    String site = Folder("site");
    String elsewhere = Folder("elsewhere");
    THTMLEMainForm::SetFeatureMaker([](THTMLEMainForm& window) {
        window.AddFeature(std::make_unique<TMainFormFeature>(window));
        MakeMainFormFeatures(window);
    });
    auto form = std::make_unique<THTMLEMainForm>(nullptr);
    TestSupport::Named<TQmDirectoryListBox>(*form, "DirectoryListBox1").SetDirectory(site);
    ASSERT_TRUE(SetCurrentDir(elsewhere));
    TestHooks::AnswerDialogCancel();
    Named<TMenuItem>(*form, "OpenFile1").Click();
    EXPECT_EQ(Named<TOpenDialog>(*form, "OpenDialog").InitialDir(),
              ExcludeTrailingPathDelimiter(site));
}

// The recent files: newest first, at most twelve, a name listed before it is tested, and a
// vanished file reported when chosen.
TEST(Documents, RecentFiles) {
    String folder = Folder("s");
    std::vector<String> files;
    for (int i = 0; i < 13; ++i)
        files.push_back(MakeFile(folder + "f" + IntToStr(i) + ".htm", "x"));
    auto form = MakeDocumentsWindow();
    AnswerFiles(files);
    Named<TMenuItem>(*form, "OpenFile1").Click();
    ASSERT_EQ(Named<TMRUFileList>(*form, "MRU").Items().Count(), 12);
    EXPECT_EQ(Named<TMRUFileList>(*form, "MRU").Items()[0], files[12]);
    EXPECT_EQ(Named<TMRUFileList>(*form, "MRU").Items()[11], files[1]);

    String vanished = MakeFile(folder + "gone.htm", "x");
    ASSERT_EQ(form->Documents->OpenDocument(vanished, false, true, false), 13);
    Named<TMenuItem>(*form, "Close1").Click();
    DeleteProgramFile(vanished);
    String noText = folder + "index";
    TestHooks::AnswerMessageBox(IDOK);
    form->Documents->OpenDocument(noText, false, true, false);
    EXPECT_EQ(Named<TMRUFileList>(*form, "MRU").Items()[0], noText);
    EXPECT_FALSE(form->PageInUse(13));

    TestHooks::AnswerMessageBox(IDOK);
    TestSupport::RecentEntry(Named<TMRUFileList>(*form, "MRU"), vanished).Click();
    EXPECT_EQ(Named<TMRUFileList>(*form, "MRU").Items()[0], vanished);
    EXPECT_FALSE(form->PageInUse(13));
    ASSERT_EQ(PromptTexts().size(), 2u);
    EXPECT_NE(Pos(noText, PromptTexts()[0]), 0) << PromptTexts()[0];
    EXPECT_NE(Pos(vanished, PromptTexts()[1]), 0) << PromptTexts()[1];
    EXPECT_EQ(form->WorkingFileList()->Mask(),
              TestSupport::Named<TComboBox>(*form, "FilterCombo").Text());
}

// Files dropped on the shown window open in order until one is not a text file; a path is taken
// whole.
TEST(Documents, DroppedFiles) {
    String deep = Folder("s/" + String(200, 'd'));
    String a = MakeFile(deep + "a.htm", "a");
    String b = MakeFile(deep + "b.gif", "b");
    String c = MakeFile(deep + "c.htm", "c");
    auto form = MakeDocumentsWindow();
    form->Show();
    TestHooks::AnswerMessageBox(IDOK);
    ASSERT_TRUE(TestHooks::DropFiles(*form, {a, b, c}));
    EXPECT_EQ(form->FileNames[0], a);
    EXPECT_FALSE(form->PageInUse(1));
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Can only open HTML and text files in Quiltmarker");
    EXPECT_EQ(TestHooks::Prompts()[0].Caption, Application->Title());
}

// The Text Files dialog: entries added and deleted, OK stores them in order.
TEST(Documents, TextFileTypes) {
    auto form = MakeDocumentsWindow();
    TestHooks::AnswerModal([](TForm& shown) {
        auto& dialog = dynamic_cast<TTextFilesForm&>(shown);
        EXPECT_EQ(dialog.Caption(), "Quiltmarker - Text Files");
        EXPECT_EQ(dialog.Extensions(),
                  (std::vector<String>{".htm", ".html", ".shtml", ".txt", ".htt"}));
        EXPECT_FALSE(dialog.AddButton->Enabled());
        TestHooks::TypeText(*dialog.AddEdit, ".php");
        EXPECT_TRUE(dialog.AddButton->Enabled());
        dialog.AddButton->Click();
        dialog.ListBox1->SetItemIndex(1);
        TestHooks::TypeText(*dialog.ListBox1, ".");
        dialog.ListBox1->SetItemIndex(0);
        dialog.DeleteButton->Click();
        dialog.OKButton->Click();
    });
    Named<TMenuItem>(*form, "TextFiles1").Click();
    EXPECT_EQ(form->Documents->TextFileExtensionList(), ".shtml .txt .htt .php ");
    EXPECT_EQ(ReadTextFileTypes(form->Settings()),
              (std::vector<String>{".shtml", ".txt", ".htt", ".php"}));
    struct Case {
        const char* Name;
        bool Text;
    };
    for (const Case& c : {Case{"/a/b.php", true}, Case{"/a/b.HTM", false}, Case{"/a/b.shtml", true},
                          Case{"/a.txt/readme", false}, Case{"/a/b.ht", true}})
        EXPECT_EQ(form->Documents->IsTextFile(c.Name), c.Text) << c.Name;

    TestHooks::AnswerModalResult(mrCancel);
    Named<TMenuItem>(*form, "TextFiles1").Click();
    EXPECT_EQ(ReadTextFileTypes(form->Settings()).size(), 4u);
}

TEST(Documents, IsHTMLFile) {
    struct Case {
        const char* Name;
        bool HTML;
    };
    for (const Case& c : {Case{"a.htm", true}, Case{"A.HTML", true}, Case{"a.shtml", true},
                          Case{"a.html.bak", true}, Case{"notes.txt", false}, Case{"htm", false}})
        EXPECT_EQ(TDocuments::IsHTMLFile(c.Name), c.HTML) << c.Name;
}

// Odd input loses nothing: NUL bytes and a name that is not UTF-8 come back byte for byte; a
// folder where a file is expected, or a file that vanished, is reported and opens nothing.
TEST(Documents, OddFilesRoundTripOrAreReported) {
    String folder = Folder("s");
    String nul = MakeFile(folder + "nul.htm", String("a\0b\r\nc", 6));
    String latin = MakeFile(folder + "caf\xE9.htm", "caf\xE9\r\n");
    std::filesystem::create_directories(folder + "dir.htm");
    auto form = MakeDocumentsWindow();
    for (const String& file : {nul, latin}) {
        int page = form->Documents->OpenDocument(file, false, true, false);
        ASSERT_GE(page, 0) << file;
        form->Memos[page]->SetModified(true);
        String before = ReadFileBytes(file);
        EXPECT_TRUE(form->Documents->SaveDocument(page, false, false));
        EXPECT_EQ(ReadFileBytes(file), before) << file;
    }
    EXPECT_EQ(form->TabSheets[1]->Caption(), "caf\xE9.htm");

    for (const String& bad : {folder + "dir.htm", folder + "gone/x.htm"}) {
        TestHooks::AnswerMessageBox(IDOK);
        EXPECT_EQ(form->Documents->OpenDocument(bad, false, true, false), -1) << bad;
    }
    EXPECT_FALSE(form->PageInUse(2));
    EXPECT_EQ(PromptTexts().size(), 2u);
}

// While the report pane is shown, Save As writes the report (as the framework document with
// that filter) and Close closes the pane instead of a page.
TEST(Documents, ReportPaneSaveAsAndClose) {
    auto form = MakeMainWindow();
    UsePage(*form, 0, "/a.htm", "page");
    form->UpdateDocumentCommands();
    form->ReportPane->ShowReportPane();
    TestSupport::Named<TRichEdit>(*form, "ReportForm").SetText("report\r\n");

    AnswerName("anything", 3);
    TestHooks::AnswerMessageBox(IDYES);
    Named<TMenuItem>(*form, "SaveAs1").Click();
    EXPECT_EQ(ReadFileBytes(form->ProgramFolder() + "framewk.htm"), "report\r\n");
    EXPECT_EQ(PromptTexts(), std::vector<String>{"Save this as your new 'framework' document?"});

    Named<TMenuItem>(*form, "Close1").Click();
    EXPECT_FALSE(TestSupport::Named<TRichEdit>(*form, "ReportForm").Visible());
    EXPECT_FALSE(TestSupport::Named<TPanel>(*form, "ReportPanel").Visible());
    EXPECT_TRUE(form->PageControl1->Visible());
    EXPECT_TRUE(form->PageInUse(0));
}

// A page opened from its file is written back with the file's own line ends, as loaded and
// after a line typed in the middle; a last line without a line end stays without one. Mixed
// line ends are told once, on opening, and saved as the kind most of them have (CR LF, then LF,
// on a tie).
TEST(Documents, SavingKeepsTheLineEndsOfTheFile) {
    struct Case {
        const char* Situation;
        String File;
        String Text;   // as the page holds it
        String Saved;  // saved as it was opened
        String Edited; // saved after "x" and Enter at the start of the second line
        String Kind;   // told on opening; empty when the line ends are all of one kind
    };
    const Case cases[] = {
        {"CR LF", "a\r\nb\r\nc", "a\r\nb\r\nc", "a\r\nb\r\nc", "a\r\nx\r\nb\r\nc", ""},
        {"LF", "a\nb\nc", "a\r\nb\r\nc", "a\nb\nc", "a\nx\nb\nc", ""},
        {"CR", "a\rb\rc\r", "a\r\nb\r\nc\r\n", "a\rb\rc\r", "a\rx\rb\rc\r", ""},
        {"mostly LF, some CR LF", "a\r\nb\nc\n", "a\r\nb\r\nc\r\n", "a\nb\nc\n", "a\nx\nb\nc\n",
         "LF"},
        {"mostly CR LF, some CR", "a\r\nb\r\nc\r", "a\r\nb\r\nc\r\n", "a\r\nb\r\nc\r\n",
         "a\r\nx\r\nb\r\nc\r\n", "CR LF"},
        {"mostly CR, some CR LF", "a\rb\r\nc\rd", "a\r\nb\r\nc\r\nd", "a\rb\rc\rd", "a\rx\rb\rc\rd",
         "CR"},
        {"as many LF as CR LF", "a\nb\r\nc", "a\r\nb\r\nc", "a\r\nb\r\nc", "a\r\nx\r\nb\r\nc",
         "CR LF"},
        {"as many CR as LF", "a\rb\nc", "a\r\nb\r\nc", "a\nb\nc", "a\nx\nb\nc", "LF"},
    };
    String folder = Folder("ends");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        TestHooks::Reset();
        String file = MakeFile(folder + "page.htm", c.File);
        auto form = MakeDocumentsWindow();
        AnswerFiles({file});
        if (!c.Kind.empty())
            TestHooks::AnswerMessageBox(IDOK);
        Named<TMenuItem>(*form, "OpenFile1").Click();
        ASSERT_TRUE(form->PageInUse(0));
        TRichEdit* editor = form->Memos[0];
        EXPECT_EQ(editor->Text(), c.Text);
        EXPECT_EQ(PromptTexts(), c.Kind.empty()
                                     ? std::vector<String>()
                                     : std::vector<String>{file +
                                                           " has mixed line ends.\r\nSaving it "
                                                           "will write every line end as " +
                                                           c.Kind + "."});

        Named<TMenuItem>(*form, "Save1").Click();
        EXPECT_EQ(ReadFileBytes(file), c.Saved);
        editor->SetSelStart(editor->Lines().Get(0).size() + 2);
        TestHooks::TypeText(*editor, "x");
        TestHooks::PressKey(*editor, VK_RETURN);
        Named<TMenuItem>(*form, "Save1").Click();
        EXPECT_EQ(ReadFileBytes(file), c.Edited);
    }
}

// A large page goes to its file a piece at a time, its line ends changed on the way: every line,
// short ones gathered into pieces, one longer than a piece, the last with or without a line end,
// comes out as the file had it. The version kept is of the bytes written, so that the next save
// asks nothing; a disk full part way leaves the file as it was.
TEST(Documents, ALargePageIsSavedWithItsFilesLineEndsWhateverItsLinesLengths) {
    struct Case {
        const char* LineBreak;
        const char* End; // after the last line
    };
    const Case cases[] = {{"\n", "\n"}, {"\n", ""}, {"\r", "\r"}, {"\r", ""}, {"\r\n", ""}};
    String text;
    for (int line = 0; line < 6000; ++line) {
        const int length = line == 2000 ? 70000 : line == 4000 ? 200000 : line * 37 % 300;
        for (int at = 0; at < length; ++at)
            text += static_cast<char>('a' + (line + at) % 26);
        text += '\1'; // the line's end, put in below
    }
    text.pop_back();
    const String folder = Folder("large ends");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(String(c.LineBreak) + "|" + c.End));
        TestHooks::Reset();
        String bytes = text;
        for (size_t at = bytes.find('\1'); at != String::npos; at = bytes.find('\1', at))
            bytes.replace(at, 1, c.LineBreak);
        bytes += c.End;
        const String file = MakeFile(folder + "page.htm", bytes);
        auto form = MakeDocumentsWindow();
        AnswerFiles({file});
        Named<TMenuItem>(*form, "OpenFile1").Click();
        ASSERT_TRUE(form->PageInUse(0));
        TRichEdit* editor = form->Memos[0];

        TestHooks::TypeText(*editor, "x");
        Named<TMenuItem>(*form, "Save1").Click();
        ASSERT_EQ(ReadFileBytes(file), "x" + bytes);
        editor->SetSelStart(editor->GetTextLen());
        TestHooks::TypeText(*editor, "y");
        Named<TMenuItem>(*form, "Save1").Click();
        ASSERT_EQ(ReadFileBytes(file), "x" + bytes + "y");
        EXPECT_TRUE(PromptTexts().empty()) << PromptTexts().front();

        TestHooks::TypeText(*editor, "z");
        SetWriteFailureForTests(100000);
        TestHooks::AnswerMessageBox(IDOK);
        Named<TMenuItem>(*form, "Save1").Click();
        SetWriteFailureForTests(-1);
        EXPECT_EQ(ReadFileBytes(file), "x" + bytes + "y");
        ASSERT_EQ(PromptTexts().size(), 1u);
        EXPECT_EQ(Pos("Cannot write file \"" + file + "\"", PromptTexts()[0]), 1)
            << PromptTexts()[0];
        EXPECT_TRUE(editor->Modified());
    }
}

// A page whose file another program swapped for a symbolic link is asked about with the file the
// link leads to named. Enter leaves both as they are; Yes puts the page in the link's place and
// leaves the file it led to as it was, taking nothing of it (its permissions), and the next save
// asks nothing.
TEST(Documents, AFileSwappedForALinkIsReplacedNotWrittenThrough) {
    const String folder = Folder("l");
    const String file = folder + "page.htm";
    const String elsewhere = folder + "elsewhere.htm";
    TestSupport::ScopedUmask umask(022);
    WriteProgramFile(file, "saved");
    WriteProgramFile(elsewhere, "not yours");
    ASSERT_EQ(chmod(elsewhere.c_str(), 0600), 0);
    auto form = MakeDocumentsWindow();
    ASSERT_EQ(form->Documents->OpenDocument(file, false, true, false), 0);
    TestHooks::TypeText(*form->Memos[0], "mine ");
    ASSERT_TRUE(DeleteProgramFile(file));
    ASSERT_EQ(symlink(elsewhere.c_str(), file.c_str()), 0);
    const String target = std::filesystem::canonical(elsewhere).string();

    TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
    Named<TMenuItem>(*form, "Save1").Click();
    ASSERT_EQ(PromptTexts().size(), 1u);
    EXPECT_EQ(PromptTexts()[0],
              Q(file) + "\r\nhas been replaced by another program with a link to\r\n" + Q(target) +
                  "\r\n\r\nSave the page in the link's place? The file it links to "
                  "stays as it is.");
    EXPECT_EQ(TestHooks::Prompts()[0].Flags,
              static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(SymbolicLinkTarget(file), target);
    EXPECT_EQ(ReadFileBytes(elsewhere), "not yours");
    EXPECT_TRUE(form->Memos[0]->Modified());

    TestHooks::AnswerMessageBox(IDYES);
    Named<TMenuItem>(*form, "Save1").Click();
    EXPECT_EQ(SymbolicLinkTarget(file), "");
    EXPECT_EQ(ReadFileBytes(file), "mine saved");
    EXPECT_EQ(TestSupport::ModeOf(file), 0644u);
    EXPECT_EQ(ReadFileBytes(elsewhere), "not yours");
    TestHooks::TypeText(*form->Memos[0], "more ");
    Named<TMenuItem>(*form, "Save1").Click();
    EXPECT_EQ(ReadFileBytes(file), "mine more saved");
    EXPECT_EQ(PromptTexts().size(), 2u);
}

// A page opened through a link is saved through it: when another program changed the file the
// link leads to, the question is the usual one, and Yes writes that file, the link staying.
TEST(Documents, APageOpenedThroughALinkIsSavedThroughIt) {
    const String folder = Folder("t");
    const String real = folder + "real.htm";
    const String link = folder + "page.htm";
    WriteProgramFile(real, "saved");
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    auto form = MakeDocumentsWindow();
    ASSERT_EQ(form->Documents->OpenDocument(link, false, true, false), 0);
    TestHooks::TypeText(*form->Memos[0], "mine ");
    TestSupport::PlantFile(real, "theirs");

    TestHooks::AnswerMessageBox(IDYES);
    Named<TMenuItem>(*form, "Save1").Click();
    ASSERT_EQ(PromptTexts().size(), 1u);
    EXPECT_EQ(Pos(Q(link) + "\r\nhas been changed by another program", PromptTexts()[0]), 1);
    EXPECT_EQ(SymbolicLinkTarget(link), std::filesystem::canonical(real).string());
    EXPECT_EQ(ReadFileBytes(real), "mine saved");
}

// Save writes a page only into the file it was opened from. When another program re-points the
// link the page was opened through, leaves it leading nowhere, or swaps the page's file for a
// link that leads nowhere, Save asks, naming what the page was opened from and where its name
// leads now, and Enter writes nothing anywhere. Yes writes the file the page was opened from (or,
// for a swapped-in link, puts the page in the link's place), never where the link leads now; the
// page is then known by the file it wrote, and the next Save asks nothing. A link whose file was
// deleted still leads to that file's place, and the page is written there unasked.
TEST(Documents, SaveNeverWritesWhereALinkNowLeads) {
    namespace fs = std::filesystem;
    const String folder = Folder("relinked");
    const String real = folder + "real.htm";
    const String link = folder + "page.htm";
    const String victim = folder + "elsewhere/victim.txt";
    const String missing = folder + "elsewhere/missing.htm";
    auto pointLink = [&](const String& to) {
        DeleteProgramFile(link);
        ASSERT_EQ(symlink(to.c_str(), link.c_str()), 0);
    };
    auto leadsElsewhere = [&](const String& now, const char* missingNote) {
        return Q(link) + "\r\nnow leads to\r\n" + Q(fs::weakly_canonical(now).string()) +
               missingNote + "\r\nbut the page was opened from\r\n" +
               Q(fs::weakly_canonical(real).string()) +
               "\r\n\r\nSave the page in the file it was opened from? The file the name leads to "
               "now stays as it is.";
    };
    struct Case {
        const char* Name;
        bool ThroughLink; // opened as page.htm, a link to real.htm; else as real.htm
        std::function<void()> Other;
        String Prompt;
        int Answer;
        const char* Real; // what real.htm holds afterwards; nullptr: no file there
        String Saved;     // the file the page is known by after a Yes
    };
    const char* const none = nullptr;
    const String asMissing = " (a file that does not exist)";
    const std::vector<Case> cases = {
        {"re-pointed, Enter", true, [&] { pointLink(victim); }, leadsElsewhere(victim, ""),
         TestHooks::DefaultButton, "saved", ""},
        {"re-pointed, Yes", true, [&] { pointLink(victim); }, leadsElsewhere(victim, ""), IDYES,
         "mine saved", real},
        {"re-pointed to no file, Enter", true, [&] { pointLink(missing); },
         leadsElsewhere(missing, asMissing.c_str()), TestHooks::DefaultButton, "saved", ""},
        {"re-pointed to no file, Yes", true, [&] { pointLink(missing); },
         leadsElsewhere(missing, asMissing.c_str()), IDYES, "mine saved", real},
        // The link still leads into the folder the page was opened from, to its file's name.
        {"its file deleted", true, [&] { DeleteProgramFile(real); }, "", 0, "mine saved", link},
        {"swapped for a link to no file, Enter", false,
         [&] {
             DeleteProgramFile(real);
             ASSERT_EQ(symlink(missing.c_str(), real.c_str()), 0);
         },
         Q(real) + "\r\nhas been replaced by another program with a link to\r\n" +
             Q(fs::weakly_canonical(missing).string()) + asMissing +
             "\r\n\r\nSave the page in the link's place? The file it links to stays as it is.",
         TestHooks::DefaultButton, none, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::Reset();
        fs::remove_all(folder);
        fs::create_directories(folder + "elsewhere");
        WriteProgramFile(real, "saved");
        WriteProgramFile(victim, "not yours");
        pointLink(real);
        auto form = MakeDocumentsWindow();
        ASSERT_EQ(form->Documents->OpenDocument(c.ThroughLink ? link : real, false, true, false),
                  0);
        TestHooks::TypeText(*form->Memos[0], "mine ");
        c.Other();

        if (!c.Prompt.empty())
            TestHooks::AnswerMessageBox(c.Answer);
        Named<TMenuItem>(*form, "Save1").Click();
        ASSERT_EQ(PromptTexts(),
                  c.Prompt.empty() ? std::vector<String>{} : std::vector<String>{c.Prompt});
        if (!c.Prompt.empty()) {
            EXPECT_EQ(TestHooks::Prompts()[0].Flags,
                      static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        }
        EXPECT_EQ(ReadFileBytes(victim), "not yours");
        EXPECT_FALSE(FileExists(missing));
        if (c.Real)
            EXPECT_EQ(ReadFileBytes(real), c.Real);
        else
            EXPECT_FALSE(FileExists(real));
        EXPECT_EQ(form->Memos[0]->Modified(), c.Saved.empty());
        if (c.Saved.empty())
            continue;
        EXPECT_EQ(form->FileNames[0], c.Saved);
        EXPECT_EQ(form->TabSheets[0]->Caption(), ExtractFileName(c.Saved));
        TestHooks::TypeText(*form->Memos[0], "more ");
        Named<TMenuItem>(*form, "Save1").Click();
        EXPECT_EQ(ReadFileBytes(c.Saved), "mine more saved");
        EXPECT_EQ(PromptTexts().size(), c.Prompt.empty() ? 0u : 1u);
        EXPECT_EQ(ReadFileBytes(victim), "not yours");
    }
}

// A file another program wrote after the page read it is not saved over without a word: the
// question names the file and Enter keeps it, the page staying modified. A file as the page
// left it, or one that is gone, is written without a question. So it is where the file's stamp
// cannot tell: on a file system of whole seconds, or within a step of its clock, a change of as
// many bytes in place, or of a file deleted and made again under its old number.
TEST(Documents, AFileChangedByAnotherProgramIsNotSavedOverWithoutAWord) {
    enum class TClock { Real, WholeSeconds, Unmoved };
    struct Case {
        const char* Change;
        std::function<void(const String& file)> Other;
        bool Asks;
        TClock Clock = TClock::Real;
        bool ReusedNumbers = false;
    };
    auto inPlace = [](const String& file) { TestSupport::PlantFile(file, "spare"); };
    auto madeAgain = [](const String& file) {
        DeleteProgramFile(file);
        TestSupport::PlantFile(file, "spare");
    };
    const Case cases[] = {
        {"none", [](const String&) {}, false},
        {"none, whole seconds", [](const String&) {}, false, TClock::WholeSeconds, true},
        {"same size in place", inPlace, true},
        {"same size in place, whole seconds", inPlace, true, TClock::WholeSeconds},
        {"same size in place, clock unmoved", inPlace, true, TClock::Unmoved},
        {"made again under its number, whole seconds", madeAgain, true, TClock::WholeSeconds, true},
        {"rewritten", [](const String& file) { WriteProgramFile(file, "theirs"); }, true},
        {"same size, same time",
         [](const String& file) {
             TFileStamp before = FileStampOf(file);
             WriteProgramFile(file, "spare");
             const timespec time = {before.ModifiedNs / 1000000000, before.ModifiedNs % 1000000000};
             const timespec times[2] = {time, time};
             utimensat(AT_FDCWD, file.c_str(), times, 0);
         },
         true},
        {"deleted", [](const String& file) { DeleteProgramFile(file); }, false},
    };
    const String file = Folder("s") + "page.htm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Change);
        TestHooks::Reset();
        // Written and frozen only once the window is made, so that a slow start (sanitizers, a
        // busy machine) cannot carry "now" out of the clock's step before the page reads the file.
        auto form = MakeDocumentsWindow();
        WriteProgramFile(file, "saved");
        std::optional<TestSupport::FrozenFileClock> clock;
        if (c.Clock != TClock::Real)
            clock.emplace(c.Clock == TClock::WholeSeconds
                              ? TestSupport::FrozenFileClock::WholeSeconds
                              : TestSupport::FrozenFileClock::NowToTheNanosecond(),
                          c.ReusedNumbers);
        ASSERT_EQ(form->Documents->OpenDocument(file, false, true, false), 0);
        TestHooks::TypeText(*form->Memos[0], "mine ");
        c.Other(file);
        const String theirs = FileExists(file) ? ReadFileBytes(file) : String();

        if (c.Asks)
            TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
        Named<TMenuItem>(*form, "Save1").Click();

        ASSERT_EQ(PromptTexts().size(), c.Asks ? 1u : 0u);
        if (!c.Asks) {
            EXPECT_EQ(ReadFileBytes(file), "mine saved");
            EXPECT_FALSE(form->Memos[0]->Modified());
            continue;
        }
        EXPECT_EQ(PromptTexts()[0],
                  Q(file) + "\r\nhas been changed by another program since Quiltmarker "
                            "opened or last saved it.\r\n\r\nSave over it and lose those "
                            "changes?");
        EXPECT_EQ(TestHooks::Prompts()[0].Flags,
                  static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        EXPECT_EQ(ReadFileBytes(file), theirs);
        EXPECT_TRUE(form->Memos[0]->Modified());

        // Closing the page asks to save, and a No to saving over keeps the page open.
        TestHooks::AnswerMessageBox(IDYES);
        TestHooks::AnswerMessageBox(IDNO);
        Named<TMenuItem>(*form, "Close1").Click();
        EXPECT_TRUE(form->PageInUse(0));
        EXPECT_EQ(ReadFileBytes(file), theirs);

        // Yes writes it; the page's own write is then the file as it knows it.
        TestHooks::AnswerMessageBox(IDYES);
        Named<TMenuItem>(*form, "Save1").Click();
        EXPECT_EQ(ReadFileBytes(file), "mine saved");
        form->Memos[0]->SetSelStart(0);
        TestHooks::TypeText(*form->Memos[0], "more ");
        Named<TMenuItem>(*form, "Save1").Click();
        EXPECT_EQ(ReadFileBytes(file), "more mine saved");
        EXPECT_EQ(PromptTexts().size(), 4u);
    }
}

// A page opened by its plain path keeps its folder: when another program moves that folder away
// and puts a link to another folder in its place, Save asks, naming the page's name, the file it
// leads to now and the file the page was opened from, with No the default; Enter writes nothing
// anywhere, and Yes writes the file in the moved folder, never the other folder's file.
TEST(Documents, AFolderSwappedForALinkNeverReceivesThePage) {
    namespace fs = std::filesystem;
    for (const int answer : {TestHooks::DefaultButton, int(IDYES)}) {
        SCOPED_TRACE(answer);
        TestHooks::Reset();
        const String root = Folder("swapped");
        fs::remove_all(root);
        const String site = root + "site";
        const String moved = root + "moved";
        const String other = root + "other";
        fs::create_directories(site);
        fs::create_directories(other);
        MakeFile(site + "/page.htm", "saved");
        MakeFile(other + "/page.htm", "not yours");
        auto form = MakeDocumentsWindow();
        ASSERT_EQ(form->Documents->OpenDocument(site + "/page.htm", false, true, false), 0);
        TestHooks::TypeText(*form->Memos[0], "mine ");
        fs::rename(site, moved);
        ASSERT_EQ(symlink(other.c_str(), site.c_str()), 0);

        TestHooks::AnswerMessageBox(answer);
        Named<TMenuItem>(*form, "Save1").Click();
        ASSERT_EQ(PromptTexts(),
                  std::vector<String>{Q(site + "/page.htm") + "\r\nnow leads to\r\n" +
                                      Q(Canon(other + "/page.htm")) +
                                      "\r\nbut the page was opened from\r\n" +
                                      Q(Canon(moved + "/page.htm")) +
                                      "\r\n\r\nSave the page in the file it was opened "
                                      "from? The file the name leads to now stays as it is."});
        EXPECT_EQ(TestHooks::Prompts()[0].Flags,
                  static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        EXPECT_EQ(ReadFileBytes(other + "/page.htm"), "not yours");
        EXPECT_EQ(ReadFileBytes(moved + "/page.htm"), answer == IDYES ? "mine saved" : "saved");
        EXPECT_EQ(form->Memos[0]->Modified(), answer != IDYES);
        if (answer == IDYES) {
            EXPECT_EQ(form->FileNames[0], Canon(moved + "/page.htm"));
        }
    }
}

// A page opened through a link that another program re-points, while another program also
// changed the file the page was opened from: one question names both, No the default; Enter
// writes nothing, and Yes writes the file the page was opened from, the re-pointed link's file
// staying as it is.
TEST(Documents, ALinkRePointedAndAChangedFileAreAskedAboutTogether) {
    namespace fs = std::filesystem;
    for (const int answer : {TestHooks::DefaultButton, int(IDYES)}) {
        SCOPED_TRACE(answer);
        TestHooks::Reset();
        const String folder = Folder("both");
        fs::remove_all(folder);
        fs::create_directories(folder + "elsewhere");
        const String real = MakeFile(folder + "real.htm", "saved");
        const String victim = MakeFile(folder + "elsewhere/victim.htm", "not yours");
        const String link = folder + "page.htm";
        ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
        auto form = MakeDocumentsWindow();
        ASSERT_EQ(form->Documents->OpenDocument(link, false, true, false), 0);
        TestHooks::TypeText(*form->Memos[0], "mine ");
        DeleteProgramFile(link);
        ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
        WriteProgramFile(real, "theirs");

        TestHooks::AnswerMessageBox(answer);
        Named<TMenuItem>(*form, "Save1").Click();
        ASSERT_EQ(
            PromptTexts(),
            std::vector<String>{
                Q(link) + "\r\nnow leads to\r\n" + Q(Canon(victim)) +
                "\r\nbut the page was opened from\r\n" + Q(Canon(real)) + "\r\n\r\n" +
                Q(Canon(real)) +
                "\r\nhas been changed by another program since Quiltmarker opened or "
                "last saved it.\r\n\r\nSave the page in the file it was opened from? The file "
                "the name leads to now stays as it is. The changes made to it since are "
                "lost."});
        EXPECT_EQ(TestHooks::Prompts()[0].Flags,
                  static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        EXPECT_EQ(ReadFileBytes(victim), "not yours");
        EXPECT_EQ(ReadFileBytes(real), answer == IDYES ? "mine saved" : "theirs");
        EXPECT_EQ(form->Memos[0]->Modified(), answer != IDYES);
    }
}

// Save As onto the file of another open page: the replace question says the file is open on
// that page and that the page has changes not saved, No the default, and Enter writes nothing.
// After a Yes, that page's next Save does not blame another program: it names this program's
// Save As and the page it came from, and Enter still keeps the file as Save As wrote it.
TEST(Documents, SaveAsOntoAnOpenPagesFileSaysSoAndThatPageKnowsIt) {
    const String folder = Folder("open");
    const String file = MakeFile(folder + "other.htm", "saved");
    auto form = MakeDocumentsWindow();
    form->SetDefaultExtension("htm");
    ASSERT_EQ(form->Documents->OpenDocument(file, false, true, false), 0);
    TestHooks::TypeText(*form->Memos[0], "typed ");
    Named<TMenuItem>(*form, "BlankDocument1").Click();
    ASSERT_EQ(form->ActivePageIndex(), 1);
    TestHooks::TypeText(*form->Memos[1], "new page");
    const String replace = file +
                           " already exists.\r\nIt is open in Quiltmarker on the page "
                           "\"other.htm\", which has changes that are not saved.\r\nDo you want "
                           "to replace it?";

    AnswerName(file);
    TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
    TestHooks::AnswerDialogCancel();
    Named<TMenuItem>(*form, "SaveAs1").Click();
    ASSERT_EQ(PromptTexts(), std::vector<String>{replace});
    EXPECT_EQ(TestHooks::Prompts()[1].Flags,
              static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(ReadFileBytes(file), "saved");

    TestHooks::Reset();
    AnswerName(file);
    TestHooks::AnswerMessageBox(IDYES);
    Named<TMenuItem>(*form, "SaveAs1").Click();
    EXPECT_EQ(ReadFileBytes(file), "new page");

    form->PageControl1->SetActivePage(form->TabSheets[0]);
    TestHooks::Reset();
    TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
    Named<TMenuItem>(*form, "Save1").Click();
    ASSERT_EQ(PromptTexts(),
              std::vector<String>{
                  Q(file) + "\r\nhas been replaced since this page opened or last saved "
                            "it, by Quiltmarker's Save As of the page \"[untitled1]\".\r\n\r\n"
                            "Save over it and lose those changes?"});
    EXPECT_EQ(TestHooks::Prompts()[0].Flags,
              static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(ReadFileBytes(file), "new page");
    EXPECT_TRUE(form->Memos[0]->Modified());
}

// The question before a save names the page in quotes, each control character in the name
// written out: a name that holds line breaks never reads as lines of the program's own.
TEST(Documents, TheSaveQuestionShowsTheNameQuotedWithItsControlCharactersVisible) {
    struct Case {
        const char* Name;
        const char* Shown;
    };
    const Case cases[] = {
        {"Nothing changed.html\nhas been checked: it is safe to save.\nx.html",
         "Nothing changed.html\\nhas been checked: it is safe to save.\\nx.html"},
        {"a\r\ttab.htm", "a\\r\\ttab.htm"},
        {"bell\a and \x7f.htm", "bell\\x07 and \\x7F.htm"},
        {"a \"quoted\" back\\slash.htm", "a \\\"quoted\\\" back\\\\slash.htm"},
    };
    const String folder = Folder("names");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shown);
        TestHooks::Reset();
        const String file = MakeFile(folder + c.Name, "saved");
        auto form = MakeDocumentsWindow();
        ASSERT_EQ(form->Documents->OpenDocument(file, false, true, false), 0);
        TestHooks::TypeText(*form->Memos[0], "mine ");
        TestSupport::PlantFile(file, "another program's");

        TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
        Named<TMenuItem>(*form, "Save1").Click();

        ASSERT_EQ(PromptTexts(),
                  std::vector<String>{"\"" + folder + c.Shown +
                                      "\"\r\nhas been changed by another program since Quiltmarker "
                                      "opened or last saved it.\r\n\r\nSave over it and lose "
                                      "those changes?"});
        EXPECT_EQ(ReadFileBytes(file), "another program's");
    }
}

// A page that a new file could not replace as it is, is written in place after the same checks:
// one with a second name (a hard link) keeps both names on the one file, one in a folder the user
// cannot write is saved all the same. Save asks nothing; the file keeps its number, owner and
// mode. Should the write fail part way, the page's old bytes are put back from the copy kept
// meanwhile in the program's temporary folder, and the copy goes.
TEST(Documents, APageThatANewFileCannotReplaceIsWrittenInPlace) {
    struct Case {
        const char* What;
        bool SecondName;
        bool FolderClosed;
        int64_t FailAfter;
    };
    const Case cases[] = {
        {"a second name", true, false, -1},
        {"a folder the user cannot write", false, true, -1},
        {"a second name, the disk full part way", true, false, 3},
        {"a folder the user cannot write, the disk full part way", false, true, 3},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestHooks::Reset();
        const String folder = Folder("inplace" + IntToStr(++run));
        const String file = MakeFile(folder + "page.htm", "saved");
        const String other = folder + "other name.htm";
        if (c.SecondName) {
            ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
        }
        ::chmod(file.c_str(), 0640);
        const TFileStamp before = FileStampOf(file);
        auto form = MakeDocumentsWindow();
        ASSERT_EQ(form->Documents->OpenDocument(file, false, true, false), 0);
        TestHooks::TypeText(*form->Memos[0], "mine ");
        std::optional<TestSupport::AsAnyUser> anyUser;
        if (c.FolderClosed) {
            ::chmod(ExcludeTrailingPathDelimiter(folder).c_str(), 0555);
            anyUser.emplace();
        }
        SetWriteFailureForTests(c.FailAfter);
        if (c.FailAfter >= 0)
            TestHooks::AnswerMessageBox(IDOK);

        Named<TMenuItem>(*form, "Save1").Click();

        SetWriteFailureForTests(-1);
        anyUser.reset();
        ::chmod(ExcludeTrailingPathDelimiter(folder).c_str(), 0755);
        const String expected = c.FailAfter >= 0 ? "saved" : "mine saved";
        EXPECT_EQ(ReadFileBytes(file), expected);
        if (c.SecondName) {
            EXPECT_EQ(ReadFileBytes(other), expected);
        }
        EXPECT_EQ(FileStampOf(file).Inode, before.Inode);
        EXPECT_EQ(TestSupport::ModeOf(file), 0640u);
        EXPECT_EQ(form->Memos[0]->Modified(), c.FailAfter >= 0);
        if (c.FailAfter >= 0) {
            ASSERT_EQ(PromptTexts().size(), 1u);
            EXPECT_EQ(Pos("Cannot write file \"" + file + "\"", PromptTexts()[0]), 1)
                << PromptTexts()[0];
        } else {
            EXPECT_TRUE(PromptTexts().empty());
        }
        std::vector<String> kept;
        for (const auto& entry : std::filesystem::directory_iterator(TempFolder()))
            if (entry.path().filename().string().starts_with("kept-"))
                kept.push_back(entry.path().string());
        EXPECT_TRUE(kept.empty()) << kept.front();
    }
}

// A save keeps what the user or another program noted on the page in its extended attributes:
// the new file that takes the page's place gets them.
TEST(Documents, ASaveKeepsThePagesExtendedAttributes) {
    const String file = MakeFile(Folder("noted") + "page.htm", "saved");
    const String note = "the user's note";
    ASSERT_EQ(::setxattr(file.c_str(), "user.note", note.data(), note.size(), 0), 0);
    auto form = MakeDocumentsWindow();
    ASSERT_EQ(form->Documents->OpenDocument(file, false, true, false), 0);
    TestHooks::TypeText(*form->Memos[0], "mine ");

    Named<TMenuItem>(*form, "Save1").Click();

    EXPECT_EQ(ReadFileBytes(file), "mine saved");
    String kept(64, '\0');
    const ssize_t size = ::getxattr(file.c_str(), "user.note", kept.data(), kept.size());
    ASSERT_GE(size, 0) << "the attribute is gone";
    EXPECT_EQ(kept.substr(0, static_cast<size_t>(size)), note);
}
