// The main window's first showing: the splash goes, autosaved copies are offered back, the
// command line's file opens and the leftovers of a crash in the site folder are offered, once.

#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/HTMLSplash.h"
#include "platform/FileUtils.h"
#include "platform/TestHooks.h"
#include "site/FilePane.h"
#include "widgets/QmFilSys.h"

#include <gtest/gtest.h>

using namespace MainWindowSupport;

namespace {

struct CommandLineCase {
    const char* Name;
    bool Exists;
    bool Opens;
};

class FirstShowing : public testing::TestWithParam<CommandLineCase> {
protected:
    void TearDown() override { StartupCommandLine.clear(); }
};

} // namespace

// Each case builds a splash and a window, then shows the window. The first showing must free the
// splash, clear FirstShowPending, and either open the command-line file into page 0 or name it in
// a message. A later showing must open nothing.
TEST_P(FirstShowing, FreesTheSplashAndOpensTheCommandLineFileOnlyOnce) {
    const CommandLineCase& param = GetParam();
    String page = TestSupport::Sandbox(param.Name);
    if (param.Exists)
        WriteProgramFile(page, "<p>\n");
    StartupCommandLine = page;
    Splash = new TSplash(nullptr);
    Splash->Show();
    auto form = MakeMainWindow();
    ASSERT_TRUE(form->FirstShowPending);

    // A page that cannot open is named in a message, never dropped without a word.
    if (!param.Opens)
        TestHooks::AnswerMessageBox(IDOK);
    // The OK answer is queued before Show because the message box comes up during Show. Only the
    // cases that fail to open queue it.
    form->Show();
    if (!param.Opens) {
        ASSERT_EQ(1u, TestHooks::Prompts().size());
        // Pos returning 1 means the message begins with the path followed by " was not opened: ".
        EXPECT_EQ(1, Pos(page + " was not opened: ", TestHooks::Prompts()[0].Text));
    }
    EXPECT_EQ(Splash, nullptr);
    EXPECT_FALSE(form->FirstShowPending);
    // Opens alone decides the outcome. A failed case leaves page 0 unused with an empty file name.
    EXPECT_EQ(form->PageInUse(0), param.Opens);
    EXPECT_EQ(form->FileNames[0], param.Opens ? page : String());

    // Showing again after the page closed opens nothing more.
    form->Hide();
    // The memo is marked unmodified before Close1, so closing the page has no unsaved change to
    // ask about.
    form->Memos[0]->SetModified(false);
    TestSupport::Named<TMenuItem>(*form, "Close1").Click();
    // StartupCommandLine still holds the page here, so an empty page 0 and page 1 show the file is
    // opened only while FirstShowPending is set.
    form->Show();
    EXPECT_FALSE(form->PageInUse(0));
    EXPECT_FALSE(form->PageInUse(1));
}

// There are three cases: an existing HTML page opens, a missing file does not, and an existing PNG
// is not opened either.
INSTANTIATE_TEST_SUITE_P(CommandLines, FirstShowing,
                         testing::Values(CommandLineCase{"Page.html", true, true},
                                         CommandLineCase{"missing.html", false, false},
                                         CommandLineCase{"picture.png", true, false}),
                         [](const auto& info) {
                             // Test names are chosen by index, so they must follow the order of
                             // the values above.
                             return info.index == 0   ? "ExistingPage"
                                    : info.index == 1 ? "MissingFile"
                                                      : "NotText";
                         });

// An autosaved copy listed in the temp folder's index is offered once and accepted. It must land
// in page 0, ahead of the command-line page in page 1. A second Show adds neither a prompt nor a
// page.
TEST(FirstShowingOrder, RecoveryComesBeforeTheCommandLineFileAndBothOnlyOnce) {
    String page = TestSupport::Sandbox("page.html");
    WriteProgramFile(page, "<p>on disk</p>");
    String copy = TempFolder() + "ht~0001.htmtmp";
    WriteProgramFile(copy, "<p>recovered</p>");
    // Each index line holds the copy's path, "=", a short name, a tab, and the path the recovered
    // page takes. That path is checked at 91.
    WriteProgramFile(TempFolder() + "htmtmp.idx", copy + "=earlier.html\t/site/earlier.html\r\n");
    StartupCommandLine = page;
    auto form = MakeMainWindow();

    TestHooks::AnswerMessageBox(IDYES);
    form->Show();
    form->Hide();
    form->Show();
    // This suite has no TearDown, so the command line is cleared here to keep it out of later
    // tests.
    StartupCommandLine.clear();

    EXPECT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(form->FileNames[0], "/site/earlier.html");
    EXPECT_EQ(form->Memos[0]->Text(), "<p>recovered</p>");
    EXPECT_EQ(form->FileNames[1], page);
    EXPECT_FALSE(form->PageInUse(2));
}

// Four leftovers are planted: two "~~" temporary files and two "ht~" autosaves. Three answers of
// Yes, No, Yes give exactly three prompts. Only the first temporary file is offered, the first
// autosave is declined and the second accepted.
TEST(FirstShowingLeftovers, TheFirstTemporaryFileAndEveryAutosavedOneAreOffered) {
    String site = TestSupport::Sandbox("site/");
    ASSERT_TRUE(ForceProgramFolders(site));
    for (const char* name : {"~~index.html", "~~more.html", "ht~a.html", "ht~b.html"})
        WriteProgramFile(site + name, String("<p>") + name);
    auto form = MakeMainWindow();
    // The current folder is saved and restored around Show, so whatever the test does to it does
    // not reach later tests.
    String startFolder = GetCurrentDir();
    TestSupport::Named<TQmDirectoryListBox>(*form, "DirectoryListBox1").SetDirectory(site);

    for (int answer : {IDYES, IDNO, IDYES})
        TestHooks::AnswerMessageBox(answer);
    form->Show();
    SetCurrentDir(startFolder);

    const auto& prompts = TestHooks::Prompts();
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0].Text,
              "A temporary file called " + site +
                  "~~index.html exists.\r\nIt appears that Quiltmarker may "
                  "have crashed during the last session\r\nand left this file behind. You should "
                  "replace the existing file\r\n" +
                  site + "index.html with this file. Do you want to load the temporary file now?");
    // The first autosave gets the long explanation, while each later one gets only the short
    // question at 121.
    EXPECT_EQ(prompts[1].Text, "An autosaved file called ht~a.html exists.\r\nThis is an unsaved "
                               "copy of a.html. Do you want to recover it now?");
    EXPECT_EQ(prompts[2].Text, "Recover b.html?");
    for (const TestHooks::TPrompt& prompt : prompts) {
        EXPECT_EQ(prompt.Caption, "Quiltmarker");
        EXPECT_EQ(prompt.Flags, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
    }
    // An accepted leftover opens under its own name, not the name it replaces, and is marked
    // modified.
    EXPECT_EQ(form->FileNames[0], site + "~~index.html");
    EXPECT_EQ(form->Memos[0]->Text(), "<p>~~index.html");
    EXPECT_TRUE(form->Memos[0]->Modified());
    EXPECT_EQ(form->FileNames[1], site + "ht~b.html");
    EXPECT_TRUE(form->Memos[1]->Modified());
    EXPECT_FALSE(form->PageInUse(2));
    // Neither accepting nor declining removes any leftover from disk.
    for (const char* name : {"~~index.html", "~~more.html", "ht~a.html", "ht~b.html"})
        EXPECT_TRUE(FileExists(site + name)) << name;
}
