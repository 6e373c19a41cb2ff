// Find and replace across files: the search of one text as a table, the count texts, and whole
// runs over real files of a site folder, driven through the options and result windows.

#include "site/GlobalFindReplace.h"
#include "SiteWindow.h"
#include "TestSupport.h"
#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/FindReplace.h"
#include "editor/FindReplaceForm.h"
#include "editor/GlobalReplaceForm.h"
#include "editor/MainWindowSupport.h"
#include "editor/TagColouring.h"
#include "editor/Templates.h"
#include "editor/TextTransforms.h"
#include "platform/FileListBox.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"
#include "site/FilePane.h"
#include "site/ReportPane.h"
#include "site/SiteAnalysing.h"
#include "tags/TagInsertion.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <utility>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

TEST(GlobalSearchText, CountsReplacesAndReportsLines) {
    struct Case {
        const char* Text;
        TGlobalSearch Search;
        int Count;
        const char* Output;
        std::vector<String> Lines;
    };
    const Case cases[] = {
        // Without case the find text comes lower-cased; the replacement goes in as typed.
        {"Cat cat CAT", {"cat", "Dog", false, false, false}, 3, "Dog Dog Dog", {}},
        {"Cat cat CAT", {"cat", "Dog", true, false, false}, 1, "Cat Dog CAT", {}},
        // The replacement is never searched again, and occurrences do not overlap.
        {"aaaa", {"aa", "aaa", true, false, false}, 2, "aaaaaa", {}},
        {"abc", {"x", "y", true, false, false}, 0, "", {}},
        {"abc", {"", "y", true, false, false}, 0, "", {}},
        {"ab ab", {"ab", "z", true, true, false}, 2, "", {}},
        // Two on one line: the second line starts just after the first occurrence.
        {"one x two x\r\nthree x\r\n",
         {"x", "y", true, true, true},
         3,
         "",
         {"one x two x", " two x", "three x"}},
        // A find text over a line break reports both lines without their breaks.
        {"a\r\nb\r\nc", {"a\r\nb", "q", true, false, true}, 1, "q\r\nc", {"ab"}},
    };
    for (const Case& c : cases) {
        String output;
        TGlobalFileResult result = SearchText(c.Text, c.Search, output);
        EXPECT_EQ(result.Count, c.Count) << c.Text;
        EXPECT_EQ(output, c.Output) << c.Text;
        EXPECT_EQ(result.Lines, c.Lines) << c.Text;
    }
}

TEST(GlobalSearchText, FoundTextsKeepCountsInOrderAsText) {
    EXPECT_EQ(FoundText(1, true), "    1 occurrence");
    EXPECT_EQ(FoundText(3, false), "    3 replacements");
    EXPECT_EQ(FoundText(12, false), "  12 replacements");
    EXPECT_EQ(FoundText(123, true), "123 occurrences");
}

class GlobalFindReplaceTest : public testing::Test {
protected:
    void SetUp() override {
        Site = IncludeTrailingPathDelimiter(TestSupport::Sandbox("site"));
        std::filesystem::create_directories(Site);
    }

    void TearDown() override {
        SetTemporaryFileHookForTests(nullptr);
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
    }

    String Make(const String& name, const String& bytes) {
        WriteProgramFile(Site + name, bytes);
        return Site + name;
    }

    // The file pane shows the folder (the site's by default) with every file selected.
    void MakeWindow(const String& folder = String()) {
        Form = MakeSiteWindow();
        TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1")
            .SetDirectory(folder.empty() ? Site : folder);
        Form->WorkingFileList()->SetMask("*.*");
        Form->WorkingFileList()->Update();
        for (int i = 0; i < Form->WorkingFileList()->Items().Count(); ++i)
            Form->WorkingFileList()->SetSelected(i, true);
    }

    // Fills the options dialog and presses one of its buttons.
    static void AnswerOptions(const String& find, const String& replace, bool replaceAll,
                              bool matchCase = false, bool showLines = false) {
        TestHooks::AnswerModal([=](TForm& form) {
            auto& dialog = dynamic_cast<TFindReplaceForm&>(form);
            dialog.FindMemo->SetText(find);
            dialog.ReplaceMemo->SetText(replace);
            dialog.CaseCheck->SetChecked(matchCase);
            dialog.ShowLinesCheck->SetChecked(showLines);
            (replaceAll ? dialog.Button3 : dialog.Button1)->Click();
        });
    }

    // The result grid, row by row as "name|found".
    static std::vector<String> ResultRows(const TGlobalReplaceForm& dialog) {
        std::vector<String> rows;
        for (int row = 0; row < dialog.StringGrid1->RowCount(); ++row)
            rows.push_back(dialog.StringGrid1->Cells(0, row) + "|" +
                           dialog.StringGrid1->Cells(1, row));
        return rows;
    }

    // Reads the result grid's rows and whether it asks to reload open pages, then closes it
    // with OK.
    static void AnswerResult(std::vector<String>& rows, bool& asked) {
        TestHooks::AnswerModal([&rows, &asked](TForm& form) {
            auto& dialog = dynamic_cast<TGlobalReplaceForm&>(form);
            rows = ResultRows(dialog);
            asked = dialog.YesButton->Visible();
            dialog.OKButton->Click();
        });
    }

    // Edit > Global Replace, its options dialog and questions answered as queued before; gives
    // the result grid's rows, and through asked whether it asked to reload open pages.
    std::vector<String> ChooseGlobalReplace(bool& asked) {
        std::vector<String> rows;
        AnswerResult(rows, asked);
        TestSupport::Named<TMenuItem>(*Form, "GlobalReplace").Click();
        return rows;
    }
    std::vector<String> ChooseGlobalReplace() {
        bool asked = true;
        return ChooseGlobalReplace(asked);
    }

    // Edit > Global Replace with Replace All, going ahead at the question and past the notice.
    std::vector<String> ReplaceAllConfirmed(const String& find, const String& replace,
                                            bool& asked) {
        AnswerOptions(find, replace, true);
        TestHooks::AnswerMessageBox(IDYES);
        TestHooks::AnswerMessageBox(IDOK);
        return ChooseGlobalReplace(asked);
    }

    // The text of the warning that names the files left as they were, empty when none showed.
    static String LeftAsTheyWereWarning() {
        for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
            if (Pos("These files were left as they were:", prompt.Text) == 1)
                return prompt.Text;
        return "";
    }

    String Site;
    std::unique_ptr<THTMLEMainForm> Form;
};

// Replace All rewrites only the matching HTML files, each with its own line ends, skips and
// reports a file it may not write, and leaves other kinds of files and files without a match
// exactly as they were.
TEST_F(GlobalFindReplaceTest, ReplaceAllRewritesOnlyMatchingFilesSafely) {
    Make("lf.htm", "<p>Old one\nold two\nOLD</p>");
    Make("crlf.htm", "old\r\n");
    String none = Make("none.htm", "nothing here\n");
    String locked = Make("locked.htm", "old\n");
    chmod(locked.c_str(), 0444);
    Make("notes.txt", "old\n");
    auto noneTime = std::filesystem::last_write_time(none);
    MakeWindow();

    bool asked = true;
    const std::vector<String> rows = ReplaceAllConfirmed("Old", "New", asked);

    EXPECT_EQ(ReadFileBytes(Site + "lf.htm"), "<p>New one\nNew two\nNew</p>");
    EXPECT_EQ(ReadFileBytes(Site + "crlf.htm"), "New\r\n");
    EXPECT_EQ(ReadFileBytes(locked), "old\n");
    EXPECT_EQ(ReadFileBytes(Site + "notes.txt"), "old\n");
    EXPECT_EQ(std::filesystem::last_write_time(none), noneTime);
    EXPECT_EQ(rows, (std::vector<String>{
                        "File|Found", "lf.htm|    3 replacements", "crlf.htm|    1 replacement",
                        "locked.htm|      Not written", "none.htm|      None found"}));
    EXPECT_FALSE(asked);
    const String warning = LeftAsTheyWereWarning();
    EXPECT_NE(Pos("locked.htm", warning), 0);
    EXPECT_FALSE(Form->FindReplace->InGlobalReplaceMode());
    EXPECT_EQ(GlobalReplaceForm, nullptr);
    EXPECT_EQ(FindReplaceForm, nullptr);
}

// Only the replaced text changes: every other line end stays as it was, a mixed file's too. A
// line break in the find text (typed as CR LF) matches any line end, and one in the
// replacement takes the kind most of the file's line ends have.
TEST_F(GlobalFindReplaceTest, ReplaceAllChangesNoLineEndButThoseItReplaces) {
    struct Case {
        const char* Name;
        const char* Bytes;
        const char* Find;
        const char* Replace;
        const char* Expected;
    };
    const Case cases[] = {
        {"all CR LF", "old\r\nx\r\nold", "old", "new", "new\r\nx\r\nnew"},
        {"all LF", "old\nx\nold\n", "old", "new", "new\nx\nnew\n"},
        {"mixed", "a old\r\nx\nold\n\n", "old", "new", "a new\r\nx\nnew\n\n"},
        {"CR only", "old\rx\rold", "old", "new", "new\rx\rnew"},
        {"break in LF", "old\nx\nz\n", "OLD\r\nx", "new\r\ny", "new\ny\nz\n"},
        {"break in mixed", "old\r\nx\nold\nx\r\nend\n", "old\r\nx", "new\r\ny",
         "new\ny\nnew\ny\r\nend\n"},
        {"break in CR only", "old\rx\r", "old\r\nx\r\n", "a\r\nb", "a\rb"},
        {"leading break", "x\r\nold\nold\r", "\r\nold", "|", "x||\r"},
        {"break must be there", "oldx old\nx", "old\r\nx", "new", "oldx new"},
        {"begins inside an earlier candidate", "xxx\nb\n", "xx\r\nb", "R", "xR\n"},
    };
    String page = Make("page.htm", "");
    MakeWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteProgramFile(page, c.Bytes);
        AnswerOptions(c.Find, c.Replace, true);
        TestHooks::AnswerMessageBox(IDYES);
        ChooseGlobalReplace();
        EXPECT_EQ(ReadFileBytes(page), c.Expected);
    }
}

// A file that another program writes after the run has read it is left as that program left
// it, says so in its row and in the warning, and is not offered for reloading; the other files
// are replaced. So it is where the file's stamp cannot tell: as many bytes written in place, or
// the file deleted and made again under its old number, on a file system of whole seconds or
// within a step of its clock.
TEST_F(GlobalFindReplaceTest, ReplaceAllLeavesAFileChangedByAnotherProgramMeanwhile) {
    enum class TClock { Real, WholeSeconds, Unmoved };
    struct Case {
        const char* Name;
        TClock Clock;
        bool MadeAgain;
    };
    const Case cases[] = {
        {"in place", TClock::Real, false},
        {"in place, whole seconds", TClock::WholeSeconds, false},
        {"in place, clock unmoved", TClock::Unmoved, false},
        {"made again under its number, whole seconds", TClock::WholeSeconds, true},
    };
    String a = Make("a.htm", "");
    String b = Make("b.htm", "");
    String c = Make("c.htm", "");
    MakeWindow();
    UsePage(*Form, 0, a, "old a\r\n");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        TestHooks::Reset();
        WriteProgramFile(a, "old a\r\n");
        WriteProgramFile(b, "old old b\r\n");
        WriteProgramFile(c, "old c\r\n");
        std::optional<TestSupport::FrozenFileClock> clock;
        if (test.Clock != TClock::Real)
            clock.emplace(test.Clock == TClock::WholeSeconds
                              ? TestSupport::FrozenFileClock::WholeSeconds
                              : TestSupport::FrozenFileClock::NowToTheNanosecond(),
                          test.MadeAgain);
        // Once a.htm's new file is made, after a.htm was read, the other program writes as many
        // bytes into it.
        bool written = false;
        SetTemporaryFileHookForTests([&](const String& tempName) {
            if (Pos(".a.htm", ExtractFileName(tempName)) != 1 || std::exchange(written, true))
                return;
            if (test.MadeAgain)
                DeleteProgramFile(a);
            TestSupport::PlantFile(a, "theirs\n");
        });

        bool asked = true;
        const std::vector<String> rows = ReplaceAllConfirmed("old", "new", asked);
        SetTemporaryFileHookForTests(nullptr);

        EXPECT_EQ(ReadFileBytes(a), "theirs\n");
        EXPECT_EQ(ReadFileBytes(b), "new new b\r\n");
        EXPECT_EQ(ReadFileBytes(c), "new c\r\n");
        EXPECT_EQ(rows, (std::vector<String>{"File|Found", "b.htm|    2 replacements",
                                             "c.htm|    1 replacement",
                                             "a.htm|      Changed by another program"}));
        EXPECT_FALSE(asked);
        const String warning = LeftAsTheyWereWarning();
        EXPECT_NE(Pos("\"" + a + "\". Another program changed it after it was read", warning), 0);
        EXPECT_EQ(Pos("b.htm", warning), 0);
    }
}

// A file whose folder another program swaps for a link to another folder while the run writes
// is left as it is, and so is the file of that name in the other folder: each is named in its
// row and in the warning.
TEST_F(GlobalFindReplaceTest, ReplaceAllLeavesAFileWhoseNameNowLeadsElsewhere) {
    const String other = MainWindowSupport::Folder("other");
    WriteProgramFile(other + "a.htm", "old other a\r\n");
    WriteProgramFile(other + "b.htm", "old other b\r\n");
    String a = Make("a.htm", "old a\r\n");
    String b = Make("b.htm", "old b\r\n");
    MakeWindow();
    const String moved = ExcludeTrailingPathDelimiter(Site) + "-moved/";
    bool swapped = false;
    SetTemporaryFileHookForTests([&](const String& tempName) {
        if (Pos(".a.htm", ExtractFileName(tempName)) != 1 || std::exchange(swapped, true))
            return;
        std::filesystem::rename(ExcludeTrailingPathDelimiter(Site),
                                ExcludeTrailingPathDelimiter(moved));
        std::filesystem::create_directory_symlink(ExcludeTrailingPathDelimiter(other),
                                                  ExcludeTrailingPathDelimiter(Site));
    });
    bool asked = true;
    const std::vector<String> rows = ReplaceAllConfirmed("old", "new", asked);
    SetTemporaryFileHookForTests(nullptr);

    EXPECT_EQ(ReadFileBytes(moved + "a.htm"), "old a\r\n");
    EXPECT_EQ(ReadFileBytes(moved + "b.htm"), "old b\r\n");
    EXPECT_EQ(ReadFileBytes(other + "a.htm"), "old other a\r\n");
    EXPECT_EQ(ReadFileBytes(other + "b.htm"), "old other b\r\n");
    EXPECT_EQ(rows, (std::vector<String>{"File|Found", "b.htm|      Not written",
                                         "a.htm|      Not written"}));
    const String warning = LeftAsTheyWereWarning();
    EXPECT_NE(Pos(a, warning), 0);
    EXPECT_NE(Pos(b, warning), 0);
}

// The files selected are those of the folder listed: once another program moved it away and put a
// link to another folder at its path, Replace All reads and writes them where they are now, and
// the other folder's files of the same names stay as they are.
TEST_F(GlobalFindReplaceTest, ReplaceAllTakesTheFilesFromTheFolderListedAfterItWasSwapped) {
    const String other = MainWindowSupport::Folder("other");
    WriteProgramFile(other + "a.htm", "old other a\r\n");
    Make("a.htm", "old a\r\n");
    MakeWindow();
    const String moved = ExcludeTrailingPathDelimiter(Site) + "-moved/";
    std::filesystem::rename(ExcludeTrailingPathDelimiter(Site),
                            ExcludeTrailingPathDelimiter(moved));
    std::filesystem::create_directory_symlink(ExcludeTrailingPathDelimiter(other),
                                              ExcludeTrailingPathDelimiter(Site));
    AnswerOptions("old", "new", true);
    TestHooks::AnswerMessageBox(IDYES);
    const std::vector<String> rows = ChooseGlobalReplace();

    EXPECT_EQ(ReadFileBytes(moved + "a.htm"), "new a\r\n");
    EXPECT_EQ(ReadFileBytes(other + "a.htm"), "old other a\r\n");
    EXPECT_EQ(rows, (std::vector<String>{"File|Found", "a.htm|    1 replacement"}));
}

// What the user sees is what is searched: with the folder list's highlight on a subfolder of the
// site, entered by a double click, while the file list shows the site's files, Find All counts in
// the files selected in that list.
TEST_F(GlobalFindReplaceTest, FindAllSearchesTheFilesTheFileListShows) {
    auto repeated = [](int times) {
        String text;
        for (int i = 0; i < times; ++i)
            text += "a Memcheck line\r\n";
        return text;
    };
    Make("a.htm", repeated(2));
    Make("b.htm", repeated(123));
    Make("c.htm", repeated(6));
    Make("d.htm", "nothing\r\n");
    std::filesystem::create_directories(Site + "images");
    WriteProgramFile(Site + "images/a.htm", "nothing\r\n");
    Form = MakeSiteWindow();
    TQmDirectoryListBox& folders =
        TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1");
    folders.SetDirectory(ExtractFileDir(ExcludeTrailingPathDelimiter(Site)));
    int siteItem = folders.Items().IndexOf(ExtractFileName(ExcludeTrailingPathDelimiter(Site)));
    ASSERT_GE(siteItem, 0);
    TRect item = folders.ItemRect(siteItem);
    TestHooks::DoubleClickMouse(folders, item.Left + 30, item.Top + 2);
    item = folders.ItemRect(folders.Items().IndexOf("images"));
    TestHooks::ClickMouse(folders, item.Left + 30, item.Top + 2);
    ASSERT_EQ(folders.Directory(), ExcludeTrailingPathDelimiter(Site));
    ASSERT_EQ(folders.GetItemPath(folders.ItemIndex()), Site + "images");
    Form->WorkingFileList()->SetMask("*.htm");
    TestSupport::Named<TMenuItem>(*Form, "SelectAll3").Click();

    AnswerOptions("Memcheck", "", false);
    const std::vector<String> rows = ChooseGlobalReplace();

    EXPECT_EQ(rows,
              (std::vector<String>{"File|Found", "b.htm|123 occurrences", "c.htm|    6 occurrences",
                                   "a.htm|    2 occurrences", "d.htm|      None found"}));
}

// A run searches the first 500 selected files in list order and no more.
TEST_F(GlobalFindReplaceTest, FindAllSearchesAtMostFiveHundredFiles) {
    for (int i = 0; i <= 500; ++i)
        Make(Format("p%03d.htm", i), "x");
    MakeWindow();
    AnswerOptions("x", "", false);
    const std::vector<String> rows = ChooseGlobalReplace();
    ASSERT_EQ(rows.size(), 501u);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "p499.htm|    1 occurrence"), 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "p500.htm|    1 occurrence"), 0);
}

// When no selected file is of the kind asked for, neither button searches: the user is told why
// and sees no result window, no question is asked and no file changes.
TEST_F(GlobalFindReplaceTest, NoFileToSearchIsSaidInsteadOfAnEmptyResult) {
    struct Case {
        const char* Name;
        const char* Selected; // the one file selected, none when empty
        bool AllTextFiles;
        bool ReplaceAll;
        const char* Reason;
    };
    const Case cases[] = {
        {"nothing selected, Find All", "", false, false,
         "select the files to search in the file list."},
        {"nothing selected, Replace All", "", true, true,
         "select the files to search in the file list."},
        {"no HTML file", "notes.txt", false, true, "none of the selected files is an HTML file."},
        {"no text file", "logo.gif", true, false, "none of the selected files is a text file."},
    };
    Make("a.htm", "old\r\n");
    Make("notes.txt", "old\r\n");
    Make("logo.gif", "old");
    MakeWindow();
    TFileListBox& list = *Form->WorkingFileList();
    // The texts typed are offered again, for the run once the files are chosen.
    String offered, expectedOffer = "|";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (int i = 0; i < list.Items().Count(); ++i)
            list.SetSelected(i, list.Items()[i] == c.Selected);
        TestHooks::AnswerModal([&c, &offered](TForm& form) {
            auto& dialog = dynamic_cast<TFindReplaceForm&>(form);
            offered = dialog.FindMemo->Text() + "|" + dialog.ReplaceMemo->Text();
            dialog.FindMemo->SetText(c.Name);
            dialog.ReplaceMemo->SetText("new");
            (c.AllTextFiles ? dialog.TextCheck : dialog.HTMLCheck)->SetChecked(true);
            (c.ReplaceAll ? dialog.Button3 : dialog.Button1)->Click();
        });
        TestHooks::AnswerMessageBox(IDOK);
        TestSupport::Named<TMenuItem>(*Form, "GlobalReplace").Click();

        EXPECT_EQ(offered, expectedOffer);
        expectedOffer = String(c.Name) + "|new";
        const TestHooks::TPrompt& told = TestHooks::Prompts().back();
        EXPECT_EQ(told.Kind, "MessageBox");
        EXPECT_EQ(told.Text, String("No file was searched: ") + c.Reason);
        EXPECT_EQ(told.Icon(), UINT(MB_ICONINFORMATION));
        EXPECT_FALSE(Form->FindReplace->InGlobalReplaceMode());
        EXPECT_EQ(ReadFileBytes(Site + "a.htm"), "old\r\n");
        EXPECT_EQ(ReadFileBytes(Site + "notes.txt"), "old\r\n");
    }
    // The Replace dialog in global mode says the same, before its own question.
    for (int i = 0; i < list.Items().Count(); ++i)
        list.SetSelected(i, false);
    Form->FindReplace->SetGlobalReplaceMode(true);
    Named<TReplaceDialog>(*Form, "ReplaceDialog").SetFindText("old");
    Named<TReplaceDialog>(*Form, "ReplaceDialog")
        .SetOptions(Named<TReplaceDialog>(*Form, "ReplaceDialog").Options() << frReplaceAll);
    TestHooks::AnswerMessageBox(IDOK);
    Form->FindReplace->ReplaceDialogReplace(nullptr);
    EXPECT_EQ(TestHooks::Prompts().back().Text,
              "No file was searched: select the files to search in the file list.");
}

// An empty "Find what" searches nothing: either button says there is nothing to find and keeps
// the dialog open, and the text then typed into it is searched for.
TEST_F(GlobalFindReplaceTest, EmptyFindTextIsSaidAndSearchesNothing) {
    Make("a.htm", "old\r\n");
    MakeWindow();
    for (bool replaceAll : {false, true}) {
        SCOPED_TRACE(replaceAll ? "Replace All" : "Find All");
        TestHooks::AnswerModal([replaceAll, this](TForm& form) {
            auto& dialog = dynamic_cast<TFindReplaceForm&>(form);
            dialog.FindMemo->SetText("");
            dialog.ReplaceMemo->SetText("new");
            TButton* button = replaceAll ? dialog.Button3 : dialog.Button1;
            const size_t promptsBefore = TestHooks::Prompts().size();
            button->Click();
            ASSERT_EQ(TestHooks::Prompts().size(), promptsBefore + 1);
            const TestHooks::TPrompt& told = TestHooks::Prompts().back();
            EXPECT_EQ(told.Text,
                      "There is nothing to find: type the text to look for in \"Find what\".");
            EXPECT_EQ(told.Caption, Application->Title());
            EXPECT_EQ(dialog.ModalResult(), mrNone) << "the dialog stays open";
            EXPECT_EQ(ReadFileBytes(Site + "a.htm"), "old\r\n");
            TestHooks::TypeText(*dialog.FindMemo, "old");
            button->Click();
        });
        TestHooks::AnswerMessageBox(IDOK);
        if (replaceAll)
            TestHooks::AnswerMessageBox(IDYES);
        const std::vector<String> rows = ChooseGlobalReplace();
        EXPECT_EQ(rows, (std::vector<String>{"File|Found", replaceAll ? "a.htm|    1 replacement"
                                                                      : "a.htm|    1 occurrence"}));
    }
    EXPECT_EQ(ReadFileBytes(Site + "a.htm"), "new\r\n");
}

// Find All changes nothing on disk; with Show Lines the matching lines fill the report pane,
// and the file-type choice is stored as it is clicked.
TEST_F(GlobalFindReplaceTest, FindAllCountsAndListsLines) {
    Make("a.htm", "first Cat\r\nno\r\ncat and cat\r\n");
    Make("b.txt", "cat\r\n");
    Store(ProductKey, {{"FindType", String("text")}});
    MakeWindow();
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TFindReplaceForm&>(form);
        EXPECT_TRUE(dialog.TextCheck->Checked());
        TestHooks::ClickMouse(*dialog.HTMLCheck, 5, 5);
        dialog.FindMemo->SetText("CAT");
        dialog.ShowLinesCheck->SetChecked(true);
        dialog.Button1->Click();
    });
    const std::vector<String> rows = ChooseGlobalReplace();

    EXPECT_EQ(ReadFileBytes(Site + "a.htm"), "first Cat\r\nno\r\ncat and cat\r\n");
    EXPECT_EQ(rows, (std::vector<String>{"File|Found", "a.htm|    3 occurrences"}));
    EXPECT_TRUE(TestSupport::Named<TRichEdit>(*Form, "ReportForm").Visible());
    EXPECT_EQ(TestSupport::Named<TRichEdit>(*Form, "ReportForm").Text(),
              "==================== a.htm ====================\r\n"
              "first Cat\r\n"
              "--------------------\r\n"
              "cat and cat\r\n"
              "--------------------\r\n"
              " and cat\r\n");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey));
    EXPECT_EQ(reg.ReadString("FindType"), "html");
    // The next run offers the text searched for.
    String offered;
    TestHooks::AnswerModal([&](TForm& form) {
        auto& dialog = dynamic_cast<TFindReplaceForm&>(form);
        offered = dialog.FindMemo->Text();
        dialog.Button4->Click();
    });
    TestSupport::Named<TMenuItem>(*Form, "GlobalReplace").Click();
    EXPECT_EQ(offered, "CAT");
}

// A run decides whether the pages come back when a report already showing closes: they do when
// a page is open as it runs, even one opened after the report showed.
TEST_F(GlobalFindReplaceTest, RunBringsThePagesBackAfterAReportWhenAPageIsOpen) {
    Make("a.htm", "cat\r\n");
    MakeWindow();
    Form->ReportPane->ShowReportPane();
    UsePage(*Form, 0, Site + "a.htm", "cat\r\n");
    AnswerOptions("cat", "", false);
    const std::vector<String> rows = ChooseGlobalReplace();
    ASSERT_EQ(rows.back(), "a.htm|    1 occurrence");
    TestSupport::Named<TButton>(*Form, "ReportCloseButton").Click();
    EXPECT_TRUE(Form->PageControl1->Visible());
}

// A page with unsaved typing keeps it: its file is left out of the replacement, and its row and
// the warning say why. Only the pages of rewritten files are offered for reloading, named in the
// question, whose default is No: Return keeps them as they were. Yes reads them again, and each
// takes its file as it now is, so that the next Ctrl+S asks nothing.
TEST_F(GlobalFindReplaceTest, UnsavedTypingIsNeverReplacedOrReloadedOver) {
    const String typed = Make("typed.htm", "");
    const String clean = Make("clean.htm", "");
    const String other = Make("other.htm", "");
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "Return");
        TestHooks::Reset();
        WriteProgramFile(typed, "old\r\n");
        WriteProgramFile(clean, "old\r\n");
        WriteProgramFile(other, "same\r\n");
        Form.reset();
        MakeWindow();
        for (const String& file : {typed, clean, other})
            Form->Documents->OpenDocument(file, false, true, false);
        TestHooks::TypeText(*Form->Memos[0], "mine ");

        AnswerOptions("old", "new", true);
        TestHooks::AnswerMessageBox(IDYES);
        TestHooks::AnswerMessageBox(IDOK);
        std::vector<String> rows;
        String named;
        TestHooks::AnswerModal([&](TForm& form) {
            auto& dialog = dynamic_cast<TGlobalReplaceForm&>(form);
            rows = ResultRows(dialog);
            named = dialog.Label1->Visible() ? dialog.PagesLabel->Caption() : String();
            EXPECT_TRUE(dialog.NoButton->Default());
            EXPECT_FALSE(dialog.YesButton->Default());
            if (yes)
                dialog.YesButton->Click();
            else
                TestHooks::PressKey(*form.ActiveControl(), VK_RETURN);
        });
        TestSupport::Named<TMenuItem>(*Form, "GlobalReplace").Click();

        EXPECT_EQ(ReadFileBytes(typed), "old\r\n");
        EXPECT_EQ(Form->Memos[0]->Text(), "mine old\r\n");
        EXPECT_TRUE(Form->Memos[0]->Modified());
        EXPECT_EQ(ReadFileBytes(clean), "new\r\n");
        EXPECT_EQ(rows, (std::vector<String>{"File|Found", "clean.htm|    1 replacement",
                                             "typed.htm|      Open with unsaved changes",
                                             "other.htm|      None found"}));
        EXPECT_NE(Pos("\"" + typed + "\" is open with unsaved changes", LeftAsTheyWereWarning()),
                  0);
        EXPECT_EQ(named, "clean.htm");
        EXPECT_EQ(Form->Memos[1]->Text(), yes ? "new\r\n" : "old\r\n");
        EXPECT_FALSE(Form->Memos[1]->Modified());
        // The status bar counts the pages as they are after the reload.
        EXPECT_EQ(Form->StatusBar1->Panels().Items(THTMLEMainForm::CountPanel)->Text(),
                  "3 files open / 1 file modified");

        // Saving the typed page, and typing into the reloaded one and saving it, ask nothing.
        Form->PageControl1->SetActivePage(Form->TabSheets[0]);
        TestHooks::PressKey(*Form->Memos[0], 'S', {ssCtrl});
        EXPECT_EQ(ReadFileBytes(typed), "mine old\r\n");
        if (yes) {
            Form->PageControl1->SetActivePage(Form->TabSheets[1]);
            TestHooks::TypeText(*Form->Memos[1], "x");
            TestHooks::PressKey(*Form->Memos[1], 'S', {ssCtrl});
            EXPECT_EQ(ReadFileBytes(clean), "xnew\r\n");
        }
        for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
            EXPECT_EQ(Pos("changed by another program", prompt.Text), 0) << prompt.Text;
    }
}

// A page is known by its file, however the name it was opened by is spelt: through a linked
// folder, or with "dir/../". Each place that asks whether a file is open in a page, reached as a
// user reaches it by the file's own name, finds the page opened by the other spelling, and its
// unsaved typing and the file stay as they were: Global Replace over the folder (reached
// through a link, answered with Enter) leaves the file out; File > Open brings the page forward
// and Enter at "Revert to saved version?" keeps the typing; Save As onto the file, which another
// program changed meanwhile, asks before saving over it, and Enter keeps that program's bytes.
TEST_F(GlobalFindReplaceTest, APageIsKnownByItsFileHoweverItsNameIsSpelt) {
    namespace fs = std::filesystem;
    const String linked = ExcludeTrailingPathDelimiter(Site) + "-link/";
    const String real = Site + "typed.htm";
    auto messages = [] {
        std::vector<String> texts;
        for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
            if (prompt.Kind == "MessageBox")
                texts.push_back(prompt.Text);
        return texts;
    };
    auto globalReplace = [&](const String&) {
        AnswerOptions("old", "new", true);
        TestHooks::AnswerMessageBox(IDYES);
        TestHooks::AnswerMessageBox(IDOK);
        std::vector<String> rows;
        TestHooks::AnswerModal([&rows](TForm& form) {
            rows = ResultRows(dynamic_cast<TGlobalReplaceForm&>(form));
            TestHooks::PressKey(*form.ActiveControl(), VK_RETURN);
        });
        TestSupport::Named<TMenuItem>(*Form, "GlobalReplace").Click();
        EXPECT_EQ(rows, (std::vector<String>{"File|Found", "other.htm|    1 replacement",
                                             "typed.htm|      Open with unsaved changes"}));
        EXPECT_EQ(ReadFileBytes(Site + "other.htm"), "new\r\n");
        EXPECT_EQ(ReadFileBytes(real), "old\r\n");
    };
    auto open = [&](const String&) {
        MainWindowSupport::AnswerFiles({real});
        TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
        TestSupport::Named<TMenuItem>(*Form, "OpenFile1").Click();
        EXPECT_EQ(messages(), std::vector<String>{"Revert to saved version?"});
        EXPECT_FALSE(Form->PageInUse(1));
        EXPECT_EQ(ReadFileBytes(real), "old\r\n");
    };
    // Yes at the dialog's own question before replacing a file.
    auto saveAs = [&](const String& name) {
        TestSupport::PlantFile(real, "theirs\r\n");
        MainWindowSupport::AnswerName(real);
        TestHooks::AnswerMessageBox(IDYES);
        TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
        TestSupport::Named<TMenuItem>(*Form, "SaveAs1").Click();
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_EQ(Pos("\"" + name + "\"\r\nhas been changed by another program", messages()[1]), 1);
        EXPECT_EQ(ReadFileBytes(real), "theirs\r\n");
    };
    struct Place {
        const char* Name;
        std::function<void(const String& name)> Reach;
        String Folder; // the file pane's folder
    };
    const Place places[] = {
        {"Global Replace", globalReplace, linked}, {"Open", open, Site}, {"Save As", saveAs, Site}};
    const std::pair<const char*, String> spellings[] = {{"a linked folder", linked + "typed.htm"},
                                                        {"dir/../", Site + "sub/../typed.htm"}};
    for (const Place& place : places)
        for (const auto& [spelling, name] : spellings) {
            SCOPED_TRACE(String(place.Name) + " of a page opened through " + spelling);
            TestHooks::Reset();
            Form.reset();
            fs::remove_all(Site);
            fs::remove(ExcludeTrailingPathDelimiter(linked));
            fs::create_directories(Site + "sub");
            fs::create_directory_symlink(ExcludeTrailingPathDelimiter(Site),
                                         ExcludeTrailingPathDelimiter(linked));
            Make("typed.htm", "old\r\n");
            Make("other.htm", "old\r\n");
            MakeWindow(place.Folder);
            ASSERT_EQ(Form->Documents->OpenDocument(name, false, true, false), 0);
            TestHooks::TypeText(*Form->Memos[0], "mine ");

            place.Reach(name);
            EXPECT_EQ(Form->Memos[0]->Text(), "mine old\r\n");
            EXPECT_TRUE(Form->Memos[0]->Modified());
        }
}

// The Replace dialog in global mode runs over the files with the stored kind of files; Shift
// on the last button press makes it count only, after a notice.
TEST_F(GlobalFindReplaceTest, ReplaceDialogInGlobalModeRunsOverTheFiles) {
    Make("a.htm", "old old\r\n");
    MakeWindow();
    Form->FindReplace->SetGlobalReplaceMode(true);
    Named<TReplaceDialog>(*Form, "ReplaceDialog").SetFindText("old");
    Named<TReplaceDialog>(*Form, "ReplaceDialog").SetReplaceText("new");
    Named<TReplaceDialog>(*Form, "ReplaceDialog")
        .SetOptions(Named<TReplaceDialog>(*Form, "ReplaceDialog").Options() << frReplaceAll);
    for (bool shift : {true, false}) {
        Form->FindReplace->SetGlobalReplaceMode(true);
        // The press on the toolbar's button; its options dialog is closed unused.
        TestHooks::AnswerModalResult(mrCancel);
        TestHooks::ClickMouse(TestSupport::Named<TQmToolbarButton>(*Form, "GlobalReplaceButton"), 2,
                              2, mbLeft, shift ? TShiftState{ssShift} : TShiftState{});
        TestHooks::AnswerMessageBox(shift ? IDOK : IDYES);
        std::vector<String> rows;
        bool asked = false;
        AnswerResult(rows, asked);
        Form->FindReplace->ReplaceDialogReplace(nullptr);
        EXPECT_EQ(rows.back(), shift ? "a.htm|    2 occurrences" : "a.htm|    2 replacements");
        EXPECT_EQ(ReadFileBytes(Site + "a.htm"), shift ? "old old\r\n" : "new new\r\n");
    }
}

namespace {

// How many pixels the button shows inside its frame (three pixels in from its edges) in the
// colour, or in any colour but the button face when counting clNone; painted as on the screen.
int PaintedInside(TControl& button, TColor colour) {
    TBitmap shot;
    shot.SetSize(button.Width(), button.Height());
    PaintTo(button, shot.Canvas(), 0, 0);
    int count = 0;
    for (int y = 3; y < shot.Height() - 3; ++y)
        for (int x = 3; x < shot.Width() - 3; ++x) {
            const TColor pixel = shot.PixelAt(x, y);
            count += colour == clNone ? pixel != ColorToRGB(clBtnFace) : pixel == colour;
        }
    return count;
}

// The cells whose text does not fit inside them as the grid draws it, two pixels in from the
// edges, each as "column,row".
String CutCells(TStringGrid& grid) {
    TCanvas& canvas = grid.Canvas();
    canvas.Font().Assign(grid.Font());
    String cut;
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int column = 0; column < grid.ColCount(); ++column)
            if (canvas.TextWidth(grid.Cells(column, row)) + 4 > grid.ColWidths(column))
                cut += IntToStr(column) + "," + IntToStr(row) + " ";
    return cut;
}

} // namespace

// The result window shows every name and what was found in it whole, growing as wide as its
// columns need within the work area and centred on it, its buttons keeping their places; the
// two buttons right of OK show their pictures.
TEST_F(GlobalFindReplaceTest, ResultWindowShowsNamesWholeAndItsButtonsPictures) {
    SetShippedDataFolder(QM_SOURCE_DATA);
    struct Case {
        const char* Name;
        TRect WorkArea;
        std::vector<String> Files; // a page shows the first with unsaved typing when Typing
        bool Typing;
        bool Grows;
        bool AllColumnsInView;
    };
    const Case cases[] = {
        {"names of a manual",
         Rect(0, 0, 1024, 738),
         {"typed.htm", "manual-core-adv.htm", "dist.readme-developers.htm"},
         true,
         true,
         true},
        {"a name wider than the work area",
         Rect(40, 0, 600, 450),
         {"typed.htm", String(200, 'n') + ".htm"},
         true,
         true,
         false},
        {"short names and counts", Rect(0, 0, 1024, 738), {"a.htm", "b.htm"}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::Reset();
        TestHooks::SetWorkArea(c.WorkArea);
        std::filesystem::remove_all(Site);
        std::filesystem::create_directories(Site);
        for (const String& name : c.Files)
            Make(name, "old old\r\n");
        // More rows than the window shows: the grid's scroll bar takes room beside the columns.
        for (int i = 10; i < 22; ++i)
            Make("page" + IntToStr(i) + ".htm", "old\r\n");
        Form.reset();
        MakeWindow();
        if (c.Typing) {
            Form->Documents->OpenDocument(Site + c.Files[0], false, true, false);
            TestHooks::TypeText(*Form->Memos[0], "mine ");
        }

        AnswerOptions("old", "new", true);
        TestHooks::AnswerMessageBox(IDYES);
        if (c.Typing)
            TestHooks::AnswerMessageBox(IDOK);
        TestHooks::AnswerModal([&c](TForm& form) {
            auto& dialog = dynamic_cast<TGlobalReplaceForm&>(form);
            TStringGrid& grid = *dialog.StringGrid1;
            EXPECT_EQ(grid.Cells(1, grid.RowCount() - 1) == TGlobalReplaceForm::UnsavedText,
                      c.Typing);
            EXPECT_GT(grid.Width(), grid.ClientWidth()) << "the vertical scroll bar shows";
            EXPECT_EQ(CutCells(grid), "");
            const int columns = grid.ColWidths(0) + grid.ColWidths(1) + 2 * grid.GridLineWidth();
            EXPECT_EQ(columns <= grid.ClientWidth(), c.AllColumnsInView);
            // At its narrowest the window stays as it is made.
            if (c.Grows)
                EXPECT_GT(form.ClientWidth(), 300);
            else
                EXPECT_EQ(form.ClientWidth(), 300);
            EXPECT_GE(form.Left(), c.WorkArea.Left);
            EXPECT_LE(form.Left() + form.Width(), c.WorkArea.Right);
            EXPECT_NEAR(form.Left() - c.WorkArea.Left,
                        c.WorkArea.Right - form.Left() - form.Width(), 1);
            // OK in the middle, the two picture buttons at the right edge, side by side.
            const int width = form.ClientWidth();
            EXPECT_NEAR(dialog.OKButton->Left() + dialog.OKButton->Width() / 2, width / 2, 2);
            EXPECT_EQ(dialog.SelectButton->Left() + dialog.SelectButton->Width(), width - 8);
            EXPECT_LT(dialog.CopyButton->Left() + dialog.CopyButton->Width(),
                      dialog.SelectButton->Left());
            EXPECT_GT(dialog.CopyButton->Left(),
                      dialog.OKButton->Left() + dialog.OKButton->Width());
            // Their pictures fill their faces; the select picture's chosen entries are navy.
            EXPECT_GE(PaintedInside(*dialog.CopyButton, clNone), 80);
            EXPECT_GE(PaintedInside(*dialog.SelectButton, clNone), 80);
            EXPECT_GE(PaintedInside(*dialog.SelectButton, clNavy), 40);
            dialog.OKButton->Click();
        });
        TestSupport::Named<TMenuItem>(*Form, "GlobalReplace").Click();
        EXPECT_EQ(ReadFileBytes(Site + c.Files.back()), "new new\r\n");
    }
}

// The result window's own commands: the header sort flips its direction and orders equal counts
// by name, Copy writes each line break as eight dots, Select marks the files with a match, not
// those left as they were.
TEST_F(GlobalFindReplaceTest, ResultWindowSortsCopiesAndSelects) {
    for (const char* name : {"b.htm", "a.htm", "c.htm", "d.htm", "e.htm", "f.htm", "g.htm"})
        Make(name, "x");
    MakeWindow();
    TGlobalReplaceForm dialog(nullptr);
    dialog.FileList = Form->WorkingFileList();
    TStringGrid& grid = *dialog.StringGrid1;
    const std::pair<const char*, const char*> data[] = {
        {"File", "Found"},
        {"b.htm", "    2 occurrences"},
        {"d.htm", "      None found"},
        {"a.htm", "    2 occurrences"},
        {"c.htm", "  12 occurrences"},
        {"e.htm", "      Not read"},
        {"f.htm", "      Not written"},
        {"g.htm", "      Changed by another program"}};
    grid.SetRowCount(8);
    for (int row = 0; row < 8; ++row) {
        grid.SetCells(0, row, data[row].first);
        grid.SetCells(1, row, data[row].second);
    }
    auto names = [&grid] {
        String all;
        for (int row = 1; row < grid.RowCount(); ++row)
            all += grid.Cells(0, row) + " ";
        return all;
    };
    TestHooks::DoubleClickMouse(grid, grid.ColWidths(0) + 5, 2);
    EXPECT_EQ(names(), "c.htm a.htm b.htm f.htm e.htm d.htm g.htm ");
    TestHooks::DoubleClickMouse(grid, grid.ColWidths(0) + 5, 2);
    EXPECT_EQ(names(), "g.htm d.htm e.htm f.htm a.htm b.htm c.htm ");

    TestHooks::AnswerMessageBox(IDOK);
    dialog.CopyButton->Click();
    EXPECT_EQ(Pos("File................Found................\r\n", TestHooks::ClipboardText()), 1);
    EXPECT_EQ(TestHooks::Prompts().back().Text, "Details have been copied to the clipboard.");

    dialog.SelectButton->Click();
    std::vector<String> selected;
    for (int i = 0; i < Form->WorkingFileList()->Items().Count(); ++i)
        if (Form->WorkingFileList()->Selected(i))
            selected.push_back(Form->WorkingFileList()->Items()[i]);
    EXPECT_EQ(selected, (std::vector<String>{"a.htm", "b.htm", "c.htm"}));
}

} // namespace
