// Autosave: the interval commands, the copies of modified pages with their index, and their
// recovery at the first showing after a run that ended without closing its pages.

#include "editor/Autosave.h"
#include "FeatureWindow.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/TagColouring.h"
#include "editor/Templates.h"
#include "platform/FileUtils.h"
#include "platform/TestHooks.h"
#include "services/MRULiss.h"
#include "site/FilePane.h"
#include "tags/TagInsertion.h"
#include "widgets/QmFilSys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <unistd.h>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// Autosave with the documents whose pages it keeps and recovers, the colouring of a recovered
// page (which asks element navigation where the caret is; its buttons follow the edit commands'
// Paste), and the file pane a page is opened from, which binds an item of tag insertion.
std::unique_ptr<THTMLEMainForm> MakeAutosaveWindow() {
    return MakeWindowWith(
        {Feature(&THTMLEMainForm::Documents), Feature(&THTMLEMainForm::Templates),
         Feature(&THTMLEMainForm::EditCommands), Feature(&THTMLEMainForm::ElementNavigation),
         Feature(&THTMLEMainForm::TagColouring), Feature(&THTMLEMainForm::TagInsertion),
         Feature(&THTMLEMainForm::Autosave), Feature(&THTMLEMainForm::FilePane)});
}

} // namespace
using TestSupport::ModeOf;

namespace {

const String RecoveryQuestion = "Autosaved file(s) exist from a previous session.\r\nLoad them?";

String IndexName() {
    return TempFolder() + "htmtmp.idx";
}

// The index's lines, without their line ends.
std::vector<String> IndexLines() {
    TStringList index;
    index.LoadFromFile(IndexName());
    std::vector<String> lines;
    for (int i = 0; i < index.Count(); ++i)
        lines.push_back(index.Get(i));
    return lines;
}

// The temporary folder's files that the mask finds, with their paths, in name order.
std::vector<String> TempFiles(const String& mask) {
    std::vector<String> names;
    TSearchRec rec;
    for (int found = FindFirst(TempFolder() + mask, faAnyFile & ~faDirectory, rec); found == 0;
         found = FindNext(rec))
        names.push_back(TempFolder() + rec.Name);
    FindClose(rec);
    return names;
}

class AutosaveTest : public testing::Test {
protected:
    void TearDown() override {
        SetWriteFailureForTests(-1);
        SetTemporaryFileHookForTests(nullptr);
        SetCurrentDir(StartFolder);
    }

    // A page as opening a file leaves it, with the caption its tab shows.
    void Use(int page, const String& fileName, const String& caption, const String& text,
             bool modified) {
        UsePage(*Form, page, fileName, text, modified);
        Form->TabSheets[page]->SetCaption(caption);
    }
    void RunAutosave() { ASSERT_TRUE(TestHooks::FireTimer(Named<TTimer>(*Form, "AutosaveTimer"))); }
    // The window of the next run, after this one ended without closing its pages; its file pane
    // shows the site folder.
    void Crash() {
        Form = MakeWindow();
        ASSERT_TRUE(ForceProgramFolders(Site));
        TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1").SetDirectory(Site);
    }

    // The file pane makes its folder the current one.
    String StartFolder = GetCurrentDir();
    // How each run makes its window. Opening from the file list takes the whole window: the file
    // pane then closes the report pane, which reaches the site analyser.
    std::unique_ptr<THTMLEMainForm> (*MakeWindow)() = MakeAutosaveWindow;
    std::unique_ptr<THTMLEMainForm> Form = MakeWindow();
    String Site = TestSupport::Sandbox("site/");
};

} // namespace

TEST_F(AutosaveTest, CopiesModifiedPagesAndListsThemInPageOrder) {
    Use(0, Site + "index.html", "index.html", "<p>one</p>", true);
    Use(1, "[untitled]", "[untitled2]", "two", true);
    Use(2, Site + "other.html", "other.html", "three", false);
    Form->StatusBar1->Panels().Items(THTMLEMainForm::FolderPanel)->SetText("/site");

    RunAutosave();

    std::vector<String> copies = {Form->AutosaveNames[0], Form->AutosaveNames[1]};
    EXPECT_EQ(Form->AutosaveNames[2], "");
    for (const String& copy : copies) {
        EXPECT_EQ(ExtractFilePath(copy), TempFolder());
        EXPECT_TRUE(
            MatchesMask(ExtractFileName(copy), "ht~" + std::to_string(getpid()) + "-????.htmtmp"))
            << copy;
    }
    EXPECT_EQ(ReadFileBytes(copies[0]), "<p>one</p>");
    EXPECT_EQ(ReadFileBytes(copies[1]), "two");
    EXPECT_EQ(IndexLines(), (std::vector<String>{copies[0] + "=index.html\t" + Site + "index.html",
                                                 copies[1] + "=[untitled2]"}));
    EXPECT_EQ(TempFiles("*.tmp"), std::vector<String>());
    EXPECT_EQ(PanelText(*Form, THTMLEMainForm::FolderPanel), "/site");
    EXPECT_TRUE(Named<TTimer>(*Form, "AutosaveTimer").Enabled());

    // A page that stays modified keeps its copy, written anew at every run; a page no longer
    // modified leaves the index and its copy goes.
    Form->Memos[0]->SetText("<p>one more</p>");
    Form->Memos[1]->SetModified(false);
    RunAutosave();
    EXPECT_EQ(Form->AutosaveNames[0], copies[0]);
    EXPECT_EQ(ReadFileBytes(copies[0]), "<p>one more</p>");
    EXPECT_EQ(Form->AutosaveNames[1], "");
    EXPECT_FALSE(FileExists(copies[1]));
    EXPECT_EQ(IndexLines(),
              (std::vector<String>{copies[0] + "=index.html\t" + Site + "index.html"}));
    EXPECT_EQ(TempFiles("*.htmtmp"), std::vector<String>{copies[0]});
}

// After a clean Exit the index names only the copies that are still there: the pages' copies went
// with the pages, and the copy of another run that is listed stays listed.
TEST_F(AutosaveTest, AfterExitTheIndexNamesOnlyTheCopiesThatAreThere) {
    Use(0, Site + "index.html", "index.html", "one", true);
    Use(1, "[untitled]", "[untitled2]", "two", true);
    RunAutosave();
    const String other = TempFolder() + "ht~1-0001.htmtmp";
    WriteProgramFile(other, "kept");
    const String otherLine = other + "=kept.html";
    WriteProgramFile(IndexName(), ReadFileBytes(IndexName()) + otherLine + "\r\n");
    ASSERT_EQ(IndexLines().size(), 3u);

    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::AnswerMessageBox(IDNO);
    Form->File1->Click();
    Form->Exit1->Click();
    const HWND window = Form.release()->Handle(); // the window frees itself once closed
    Application->ProcessMessages();

    ASSERT_EQ(FindControl(window), nullptr);
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
    EXPECT_EQ(TempFiles("*.htmtmp"), std::vector<String>{other});
    EXPECT_EQ(IndexLines(), std::vector<String>{otherLine});
}

TEST_F(AutosaveTest, WithoutModifiedPagesTheIndexIsEmptiedAndNoCopyMade) {
    WriteProgramFile(IndexName(), "/old/ht~0001.htmtmp=old.html\r\n");
    Use(0, Site + "index.html", "index.html", "same", false);

    RunAutosave();

    EXPECT_EQ(ReadFileBytes(IndexName()), "");
    EXPECT_EQ(TempFiles("ht~*"), std::vector<String>());
}

TEST_F(AutosaveTest, WriteFailureIsShownOnceKeepsTheOldCopyAndTheTimerRuns) {
    Use(0, Site + "index.html", "index.html", "first", true);
    RunAutosave();
    String copy = Form->AutosaveNames[0];
    Form->Memos[0]->SetText("second");
    Form->Memos[0]->SetModified(true);

    SetWriteFailureForTests(0);
    TestHooks::AnswerMessageBox(IDOK);
    RunAutosave();
    RunAutosave();

    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    const TestHooks::TPrompt& shown = TestHooks::Prompts()[0];
    EXPECT_EQ(Pos("Cannot write file \"" + IndexName() + "\"", shown.Text), 1) << shown.Text;
    EXPECT_TRUE(shown.Text.ends_with("No space left on device.")) << shown.Text;
    EXPECT_EQ(shown.Icon(), static_cast<UINT>(MB_ICONSTOP));
    EXPECT_TRUE(Named<TTimer>(*Form, "AutosaveTimer").Enabled());
    EXPECT_EQ(Form->AutosaveNames[0], copy);
    EXPECT_EQ(ReadFileBytes(copy), "first");
    EXPECT_EQ(TempFiles("*.tmp"), std::vector<String>());

    // Once a run writes everything, the next failure is shown again.
    SetWriteFailureForTests(-1);
    RunAutosave();
    EXPECT_EQ(Form->AutosaveNames[0], copy);
    EXPECT_EQ(ReadFileBytes(copy), "second");
    SetWriteFailureForTests(0);
    TestHooks::AnswerMessageBox(IDOK);
    RunAutosave();
    EXPECT_EQ(TestHooks::Prompts().size(), 2u);
}

struct IntervalCase {
    const char* Item;
    int Minutes;
    bool Runs;
};

class AutosaveMenu : public testing::TestWithParam<IntervalCase> {};

TEST_P(AutosaveMenu, SetsTheTimerTheSettingAndTheChecks) {
    const IntervalCase& param = GetParam();
    Store(ProductKey, {{"Autosave", 5}});
    auto form = MakeAutosaveWindow();
    auto* item = dynamic_cast<TMenuItem*>(form->FindComponent(param.Item));
    ASSERT_NE(item, nullptr);

    item->Click();

    EXPECT_EQ(Named<TTimer>(*form, "AutosaveTimer").Enabled(), param.Runs);
    if (param.Runs) {
        EXPECT_EQ(Named<TTimer>(*form, "AutosaveTimer").Interval(), param.Minutes * 60000);
    }
    EXPECT_TRUE(item->Checked());
    for (TMenuItem* other :
         {&Named<TMenuItem>(*form, "Off1"), &Named<TMenuItem>(*form, "N2mins1"),
          &Named<TMenuItem>(*form, "N5mins1"), &Named<TMenuItem>(*form, "N10mins1"),
          &Named<TMenuItem>(*form, "N15mins1")})
        EXPECT_EQ(other->Checked(), other == item) << other->Name();
    EXPECT_EQ(Named<TMenuItem>(*form, "Autosave1").Checked(), param.Runs);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey));
    EXPECT_EQ(reg.ReadInteger("Autosave"), param.Minutes);
}

INSTANTIATE_TEST_SUITE_P(Intervals, AutosaveMenu,
                         testing::Values(IntervalCase{"Off1", 0, false},
                                         IntervalCase{"N2mins1", 2, true},
                                         IntervalCase{"N10mins1", 10, true},
                                         IntervalCase{"N15mins1", 15, true}),
                         [](const auto& info) { return String(info.param.Item); });

class Recovery : public AutosaveTest, public testing::WithParamInterface<int> {};

TEST_P(Recovery, AfterACrashAsksOnceAndLoadsOrDropsTheCopies) {
    bool load = GetParam() == IDYES;
    Use(0, Site + "index.html", "index.html", "<p>one</p>\r\n", true);
    Use(1, "[untitled]", "[untitled2]", "two", true);
    RunAutosave();
    std::vector<String> copies = TempFiles("*.htmtmp");
    ASSERT_EQ(copies.size(), 2u);
    Crash();

    TestHooks::AnswerMessageBox(GetParam());
    Form->Show();

    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, RecoveryQuestion);
    EXPECT_EQ(TestHooks::Prompts()[0].Caption, "Quiltmarker");
    EXPECT_EQ(TestHooks::Prompts()[0].Flags, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
    // No copy may be offered as a recent file.
    EXPECT_EQ(0, Named<TMRUFileList>(*Form, "MRU").Items().Count());
    EXPECT_EQ(Form->PageInUse(0), load);
    EXPECT_EQ(Form->PageInUse(1), load);
    if (!load) {
        EXPECT_EQ(TempFiles("*.htmtmp"), std::vector<String>());
        EXPECT_FALSE(FileExists(IndexName()));
        return;
    }
    // Loading does not make the text safe: each page keeps its copy, which the index names, until
    // the page is saved.
    EXPECT_EQ(TempFiles("*.htmtmp"), copies);
    EXPECT_EQ(Form->AutosaveNames[0], copies[0]);
    EXPECT_EQ(Form->AutosaveNames[1], copies[1]);
    EXPECT_EQ(IndexLines(), (std::vector<String>{copies[0] + "=index.html\t" + Site + "index.html",
                                                 copies[1] + "=[untitled2]"}));
    EXPECT_EQ(Form->TabSheets[0]->Caption(), "index.html");
    EXPECT_EQ(Form->FileNames[0], Site + "index.html");
    EXPECT_EQ(Form->Memos[0]->Text(), "<p>one</p>\r\n");
    EXPECT_EQ(Form->TabSheets[1]->Caption(), "[untitled2]");
    EXPECT_EQ(Form->FileNames[1], "[untitled]");
    EXPECT_EQ(Form->Memos[1]->Text(), "two");
    EXPECT_TRUE(Form->Memos[0]->Modified());
    EXPECT_TRUE(Form->Memos[1]->Modified());
}

INSTANTIATE_TEST_SUITE_P(Answers, Recovery, testing::Values(IDYES, IDNO),
                         [](const auto& info) { return info.param == IDYES ? "Yes" : "No"; });

TEST_F(AutosaveTest, IndexLinesAndCopiesThatDoNotMatchAreTakenAsTheyCome) {
    String named = TempFolder() + "ht~0001.htmtmp";
    String unnamed = TempFolder() + "ht~0002.htmtmp";
    WriteProgramFile(named, "named");
    WriteProgramFile(unnamed, "unnamed");
    WriteProgramFile(IndexName(), "no equals sign\r\n\r\n" + TempFolder() +
                                      "ht~0009.htmtmp=gone.html\t/gone/gone.html\r\n"
                                      "elsewhere/ht~0001.htmtmp=a=b.html\r\n" +
                                      named + "=twice.html\t/site/twice.html\r\n");
    Crash();

    TestHooks::AnswerMessageBox(IDYES);
    Form->Show();

    // The copy is known by its file name, and its first line names it; a line without a path
    // leaves its page untitled.
    EXPECT_EQ(Form->TabSheets[0]->Caption(), "a=b.html");
    EXPECT_EQ(Form->FileNames[0], "[untitled]");
    EXPECT_EQ(Form->Memos[0]->Text(), "named");
    EXPECT_EQ(Form->FileNames[1], "[untitled]");
    EXPECT_EQ(Pos("[untitled", Form->TabSheets[1]->Caption()), 1);
    EXPECT_EQ(Form->Memos[1]->Text(), "unnamed");
    EXPECT_TRUE(Form->Memos[1]->Modified());
    EXPECT_FALSE(Form->PageInUse(2));
    EXPECT_EQ(TempFiles("*.htmtmp"), (std::vector<String>{named, unnamed}));
    EXPECT_EQ(IndexLines(), (std::vector<String>{named + "=a=b.html",
                                                 unnamed + "=" + Form->TabSheets[1]->Caption()}));
}

TEST_F(AutosaveTest, CopiesBeyondTheFreePagesStayForTheNextStart) {
    const int copies = THTMLEMainForm::PageCount + 2;
    String index;
    for (int i = 0; i < copies; ++i) {
        String copy = TempFolder() + Format("ht~%.4X.htmtmp", i);
        WriteProgramFile(copy, "page " + IntToStr(i));
        index +=
            copy + "=page" + IntToStr(i) + ".html\t" + Site + "page" + IntToStr(i) + ".html\r\n";
    }
    WriteProgramFile(IndexName(), index);
    ASSERT_EQ(::chmod(IndexName().c_str(), 0644), 0);
    Crash();

    TestHooks::AnswerMessageBox(IDYES);
    TestHooks::AnswerMessageBox(IDOK);
    Form->Show();

    ASSERT_EQ(TestHooks::Prompts().size(), 2u);
    EXPECT_EQ(TestHooks::Prompts()[1].Text,
              "2 autosaved file(s) could not be loaded now.\r\nThey stay in " + TempFolder() +
                  " and will be offered again at the next start.");
    std::vector<String> kept = {TempFolder() + "ht~0014.htmtmp", TempFolder() + "ht~0015.htmtmp"};
    std::vector<String> lines = IndexLines();
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[19], TempFolder() + "ht~0013.htmtmp=page19.html\t" + Site + "page19.html");
    EXPECT_EQ(lines[20], kept[0] + "=page20.html\t" + Site + "page20.html");
    EXPECT_EQ(lines[21], kept[1] + "=page21.html\t" + Site + "page21.html");
    EXPECT_EQ(Form->Memos[19]->Text(), "page 19");
    EXPECT_EQ(ModeOf(IndexName()), 0600u);

    // Once the loaded pages are safe an autosave run lets their copies go and keeps the others in
    // the index, and the next start offers them with their names.
    for (TRichEdit* editor : Form->Memos)
        editor->SetModified(false);
    RunAutosave();
    EXPECT_EQ(TempFiles("*.htmtmp"), kept);
    EXPECT_EQ(IndexLines().size(), 2u);
    Crash();
    TestHooks::AnswerMessageBox(IDYES);
    Form->Show();
    EXPECT_EQ(Form->TabSheets[0]->Caption(), "page20.html");
    EXPECT_EQ(Form->FileNames[1], Site + "page21.html");
    EXPECT_EQ(TempFiles("*.htmtmp"), kept);
}

// A copy that cannot be read is reported and stays in the index for the next start; the copy
// beside it is recovered. Reading fails even for the superuser where the copy leads to this
// process's own memory at address 0.
TEST_F(AutosaveTest, ACopyThatCannotBeReadStaysForTheNextStart) {
    const String good = TempFolder() + "ht~0001.htmtmp";
    const String lost = TempFolder() + "ht~0002.htmtmp";
    WriteProgramFile(good, "good");
    ASSERT_EQ(symlink("/proc/self/mem", lost.c_str()), 0);
    const String lostLine = lost + "=lost.html\t" + Site + "lost.html";
    WriteProgramFile(IndexName(),
                     good + "=good.html\t" + Site + "good.html\r\n" + lostLine + "\r\n");
    Crash();

    TestHooks::AnswerMessageBox(IDYES);
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::AnswerMessageBox(IDOK);
    Form->Show();

    ASSERT_EQ(TestHooks::Prompts().size(), 3u);
    EXPECT_EQ(TestHooks::Prompts()[1].Text,
              "Cannot read file \"" + lost + "\". Input/output error.");
    EXPECT_EQ(TestHooks::Prompts()[2].Text,
              "1 autosaved file(s) could not be loaded now.\r\nThey stay in " + TempFolder() +
                  " and will be offered again at the next start.");
    EXPECT_EQ(Form->Memos[0]->Text(), "good");
    EXPECT_FALSE(Form->PageInUse(1));
    EXPECT_EQ(IndexLines(),
              (std::vector<String>{good + "=good.html\t" + Site + "good.html", lostLine}));
}

// Whatever the umask and $TMPDIR, the copies and the index are this user's alone from their first
// byte, an index of an earlier run too; the pages themselves still follow the umask.
TEST_F(AutosaveTest, CopiesAndTheirIndexAreThisUsersAloneFromTheirFirstByte) {
    TestSupport::ScopedUmask umask(022);
    ASSERT_EQ(TempFolder(), TestSupport::Sandbox("tmp/"));
    WriteProgramFile(IndexName(), "");
    ASSERT_EQ(ModeOf(IndexName()), 0644u);
    Use(0, Site + "index.html", "index.html", "one", true);
    Use(1, "[untitled]", "[untitled2]", "two", true);
    std::vector<mode_t> created;
    SetTemporaryFileHookForTests(
        [&](const String& tempName) { created.push_back(ModeOf(tempName)); });

    RunAutosave();

    EXPECT_EQ(created, std::vector<mode_t>(3, 0600));
    EXPECT_EQ(ModeOf(Form->AutosaveNames[0]), 0600u);
    EXPECT_EQ(ModeOf(Form->AutosaveNames[1]), 0600u);
    EXPECT_EQ(ModeOf(IndexName()), 0600u);
    const String page = TestSupport::Sandbox("index.html");
    WriteProgramFile(page, "one");
    EXPECT_EQ(ModeOf(page), 0644u);
}

// The placeholders and unfinished copies of a killed run go at the next start, once recovery
// has taken its copies, whether there were copies or not; those of a run that goes on, and names
// that autosave does not make, stay.
TEST_F(AutosaveTest, LeftoversOfAKilledRunGoAtTheNextStartAfterRecovery) {
    const String ended = std::to_string(TestSupport::EndedProcessId());
    const String running = std::to_string(getppid());
    struct Planted {
        String Name;
        bool Stays;
    };
    const std::vector<Planted> planted = {
        {"ht~" + ended + "-0001.tmp", false},
        {".ht~" + ended + "-0002.htmtmp.qmsave-" + ended + "-4.tmp", false},
        {".htmtmp.idx.qmsave-" + ended + "-5.tmp", false},
        {"ht~" + running + "-0003.tmp", true},
        {".ht~" + running + "-0003.htmtmp.qmsave-" + running + "-6.tmp", true},
        {"ht~" + ended + "-03.tmp", true},
        {"report-" + ended + "-0004.tmp", true},
    };
    const String copy = TempFolder() + "ht~" + ended + "-0001.htmtmp";
    for (bool withCopy : {true, false}) {
        SCOPED_TRACE(withCopy ? "with a copy" : "without copies");
        for (const Planted& file : planted)
            TestSupport::PlantFile(TempFolder() + file.Name);
        if (withCopy) {
            TestSupport::PlantFile(copy, "unsaved");
            TestSupport::PlantFile(IndexName(), copy + "=index.html\t" + Site + "index.html\r\n");
            TestHooks::AnswerMessageBox(IDYES);
        }
        Crash();

        Form->Show();

        EXPECT_EQ(Form->PageInUse(0), withCopy);
        if (withCopy) {
            EXPECT_EQ(Form->Memos[0]->Text(), "unsaved");
            EXPECT_EQ(TempFiles("*.htmtmp"), std::vector<String>{copy});
            Form->Memos[0]->SetModified(false);
            RunAutosave();
        }
        EXPECT_EQ(TempFiles("*.htmtmp"), std::vector<String>());
        for (const Planted& file : planted)
            EXPECT_EQ(FileExists(TempFolder() + file.Name), file.Stays) << file.Name;
    }
}

// A copy is written with the line ends its page saves with, so a recovered page is saved as its
// file had them; a file with mixed line ends is told of on opening, not again on recovery.
TEST_F(AutosaveTest, ARecoveredPageIsSavedWithTheLineEndsOfItsFile) {
    struct Case {
        const char* Situation;
        String File;
        String Saved; // after "x" typed at the start
        bool Mixed;
    };
    const Case cases[] = {
        {"CR", "a\rb\r", "xa\rb\r", false},
        {"mostly LF", "a\r\nb\nc\n", "xa\nb\nc\n", true},
    };
    ASSERT_TRUE(ForceProgramFolders(Site));
    String file = Site + "page.htm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        TestHooks::Reset();
        WriteProgramFile(file, c.File);
        Form = MakeAutosaveWindow();
        if (c.Mixed)
            TestHooks::AnswerMessageBox(IDOK);
        ASSERT_EQ(Form->Documents->OpenDocument(file, false, true, false), 0);
        Form->Memos[0]->SetSelStart(0);
        TestHooks::TypeText(*Form->Memos[0], "x");
        RunAutosave();
        Crash();

        TestHooks::AnswerMessageBox(IDYES);
        Form->Show();
        ASSERT_EQ(Form->FileNames[0], file);
        EXPECT_TRUE(Form->Documents->SaveDocument(0, false, false));
        EXPECT_EQ(ReadFileBytes(file), c.Saved);
        EXPECT_EQ(TestHooks::Prompts().size(), c.Mixed ? 2u : 1u);
    }
}

// The recovered page holds the only copy of what was typed: naming its file again, by whatever
// route, brings it forward as it is, even to a user who presses Enter at every question; its copy
// stays until the page is saved.
TEST_F(AutosaveTest, ARecoveredPageNamedAgainComesForwardAsItIs) {
    struct Route {
        const char* Name;
        std::function<void(THTMLEMainForm& form, const String& file)> Open;
    };
    const Route routes[] = {
        {"handed over by a second copy",
         [](THTMLEMainForm& form, const String& file) { form.OpenHandedOverFile(file); }},
        {"File > Open",
         [](THTMLEMainForm& form, const String& file) {
             AnswerName(file);
             Named<TMenuItem>(form, "OpenFile1").Click();
         }},
        {"a recent file",
         [](THTMLEMainForm& form, const String& file) {
             TMenuItem* file1 = form.File1;
             for (int i = 0; i < file1->Count(); ++i)
                 if (file1->Items(i)->Caption() == "&1 " + file)
                     return file1->Items(i)->Click();
             ADD_FAILURE() << "no recent file item for " << file;
         }},
        {"the file pane",
         [](THTMLEMainForm& form, const String& file) {
             SelectListedFiles(form, {ExtractFileName(file)});
             TestSupport::Named<TMenuItem>(form, "Open2").Click();
         }},
        {"File > Open through a linked folder",
         [](THTMLEMainForm& form, const String& file) {
             AnswerName(ExtractFileDir(file) + "-link/" + ExtractFileName(file));
             Named<TMenuItem>(form, "OpenFile1").Click();
         }},
        {"File > Open by dir/../",
         [](THTMLEMainForm& form, const String& file) {
             AnswerName(ExtractFilePath(file) + "sub/../" + ExtractFileName(file));
             Named<TMenuItem>(form, "OpenFile1").Click();
         }},
    };
    const String file = Site + "page.html";
    std::filesystem::create_directories(Site + "sub");
    std::filesystem::create_directory_symlink(ExcludeTrailingPathDelimiter(Site),
                                              ExcludeTrailingPathDelimiter(Site) + "-link");
    MakeWindow = MakeMainWindow;
    for (const Route& route : routes) {
        SCOPED_TRACE(route.Name);
        TestHooks::Reset();
        Crash();
        WriteProgramFile(file, "<p>saved</p>");
        ASSERT_EQ(Form->Documents->OpenDocument(file, false, true, false), 0);
        Form->Memos[0]->SetSelStart(0);
        TestHooks::TypeText(*Form->Memos[0], "typed ");
        RunAutosave();
        const String copy = Form->AutosaveNames[0];
        Crash();
        TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
        Form->Show();
        ASSERT_EQ(Form->Memos[0]->Text(), "typed <p>saved</p>");
        UsePage(*Form, 1, Site + "other.html", "other");

        // A question now would go unanswered and fail the test.
        route.Open(*Form, file);

        EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheets[0]);
        EXPECT_EQ(Form->Memos[0]->Text(), "typed <p>saved</p>");
        EXPECT_TRUE(Form->Memos[0]->Modified());
        EXPECT_FALSE(Form->PageInUse(2));
        EXPECT_EQ(std::count_if(TestHooks::Prompts().begin(), TestHooks::Prompts().end(),
                                [](const auto& prompt) { return prompt.Kind == "MessageBox"; }),
                  1)
            << "only the recovery question";
        EXPECT_EQ(ReadFileBytes(copy), "typed <p>saved</p>");
        EXPECT_EQ(IndexLines(), std::vector<String>{copy + "=page.html\t" + file});

        Named<TMenuItem>(*Form, "Save1").Click();
        EXPECT_EQ(ReadFileBytes(file), "typed <p>saved</p>");
        EXPECT_FALSE(FileExists(copy));
    }
}

// Any other modified page named again asks whether to revert, and Enter keeps its text.
TEST_F(AutosaveTest, EnterAtTheRevertQuestionKeepsTheEditedText) {
    const String file = Site + "page.html";
    ASSERT_TRUE(ForceProgramFolders(Site));
    WriteProgramFile(file, "<p>saved</p>");
    ASSERT_EQ(Form->Documents->OpenDocument(file, false, true, false), 0);
    TestHooks::TypeText(*Form->Memos[0], "typed ");

    TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
    Form->OpenHandedOverFile(file);

    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Revert to saved version?");
    EXPECT_EQ(TestHooks::Prompts()[0].Flags,
              static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(Form->Memos[0]->Text(), "typed <p>saved</p>");
    EXPECT_TRUE(Form->Memos[0]->Modified());
    // Reverting is the user's word that the edits may go: their copy goes with them.
    RunAutosave();
    const String copy = Form->AutosaveNames[0];
    ASSERT_TRUE(FileExists(copy));
    TestHooks::AnswerMessageBox(IDYES);
    Form->OpenHandedOverFile(file);
    EXPECT_EQ(Form->Memos[0]->Text(), "<p>saved</p>");
    EXPECT_FALSE(FileExists(copy));
    EXPECT_EQ(Form->AutosaveNames[0], "");
}

// While the index cannot be written, a page that has no copy yet gets none, so that no copy is
// left that the index does not name; a page's copy that the index names is still kept up.
TEST_F(AutosaveTest, AnIndexThatCannotBeWrittenLeavesNoCopyItDoesNotName) {
    Use(0, Site + "index.html", "index.html", "first", true);
    RunAutosave();
    const String copy = Form->AutosaveNames[0];
    ASSERT_TRUE(DeleteProgramFile(IndexName()));
    ASSERT_TRUE(ForceProgramFolders(IndexName()));
    Form->Memos[0]->SetText("second");
    Use(1, "[untitled]", "[untitled2]", "new", true);

    TestHooks::AnswerMessageBox(IDOK);
    RunAutosave();

    EXPECT_EQ(TempFiles("*.htmtmp"), std::vector<String>{copy});
    EXPECT_EQ(ReadFileBytes(copy), "second");
    EXPECT_EQ(Form->AutosaveNames[1], "");
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_NE(Pos(IndexName(), TestHooks::Prompts()[0].Text), 0) << TestHooks::Prompts()[0].Text;
}

// A run killed at any point of its writing leaves an index that names each page's newest whole
// copy, once: the next start brings each page back once, under its own name.
TEST_F(AutosaveTest, ARunKilledWhileWritingBringsEachPageBackOnce) {
    struct Kill {
        const char* When;
        int TempFile; // the run is killed as its n-th temporary file is made: 1 the index
        const char* Recovered;
    };
    const Kill kills[] = {
        {"as the index is written", 1, "first"},
        {"as the named page's copy is written", 2, "first"},
        {"as the untitled page's copy is written", 3, "second"},
        {"after the run", 0, "second"},
    };
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.When);
        TestHooks::Reset();
        for (const String& old : TempFiles("*"))
            DeleteProgramFile(old);
        Crash();
        Use(0, Site + "index.html", "index.html", "first", true);
        Use(1, "[untitled]", "[untitled2]", "untitled first", true);
        RunAutosave();
        Form->Memos[0]->SetText("second");
        Form->Memos[1]->SetText("untitled second");
        int made = 0;
        SetTemporaryFileHookForTests([&](const String&) {
            if (++made == kill.TempFile)
                throw std::runtime_error("killed");
        });
        try {
            RunAutosave();
        } catch (const std::runtime_error&) {
        }
        SetTemporaryFileHookForTests(nullptr);
        Crash();

        TestHooks::AnswerMessageBox(IDYES);
        Form->Show();

        EXPECT_EQ(Form->FileNames[0], Site + "index.html");
        EXPECT_EQ(Form->Memos[0]->Text(), kill.Recovered);
        EXPECT_EQ(Form->TabSheets[1]->Caption(), "[untitled2]");
        EXPECT_EQ(Pos("untitled ", Form->Memos[1]->Text()), 1);
        EXPECT_FALSE(Form->PageInUse(2)) << Form->TabSheets[2]->Caption();
        EXPECT_EQ(IndexLines().size(), 2u);
        EXPECT_EQ(TempFiles("*.htmtmp").size(), 2u);
    }
}
