/*
 * Tests TFolderBrowse, a folder picker owned by a form whose Directory both sets the folder the
 * browser opens at and receives the folder chosen. Each test makes a sandbox "site" folder with a
 * "pages" subfolder and a fresh owning form. TestHooks answers the browser ahead of time, with
 * Choose or AnswerDialogCancel, and records each prompt it shows. So every check follows one
 * order: set Directory, queue the answer, call Execute, then read Directory and Prompts().back().
 */
#include "widgets/FBrowse.h"

#include "TestSupport.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

namespace {

class FBrowseTest : public testing::Test {
protected:
    void SetUp() override {
        Site = TestSupport::Sandbox("site");
        // The "pages" folder must exist on disk so that the chosen folder in the first test is a
        // real one.
        ASSERT_TRUE(ForceProgramFolders(Site + "/pages"));
        Form = new TForm(nullptr);
        Browse = new TFolderBrowse(Form);
        // The title is later expected as the shown prompt's Caption.
        Browse->SetTitle("Select folder:");
    }
    void TearDown() override { Form->Free(); }

    // Queues an accepted answer naming the folder; it has to be queued before Execute, which
    // consumes it.
    void Choose(const String& folder) {
        TestHooks::TDialogAnswer answer;
        answer.Accepted = true;
        answer.Folder = folder;
        TestHooks::AnswerDialog(answer);
    }

    String Site;
    TForm* Form = nullptr;
    TFolderBrowse* Browse = nullptr;
};

} // namespace

TEST_F(FBrowseTest, ChoosingAFolderReturnsItInDirectoryAfterOpeningAtTheOldOne) {
    struct Case {
        String Chosen;
        String Directory;
    };
    // "SITE" stands for the sandbox path and is replaced in both columns; a trailing slash is
    // expected to be dropped ("SITE/pages/" gives "SITE/pages"), while the root "/" is kept as it
    // is.
    for (const Case& c :
         {Case{"SITE/pages", "SITE/pages"}, Case{"SITE/pages/", "SITE/pages"}, Case{"/", "/"}}) {
        String chosen = StringReplace(c.Chosen, "SITE", Site, rfReplaceAll);
        // Reset on every pass, because the previous Execute overwrote Directory with the chosen
        // folder.
        Browse->SetDirectory(Site);
        Choose(chosen);
        ASSERT_TRUE(Browse->Execute(Form)) << chosen;
        EXPECT_EQ(Browse->Directory(), StringReplace(c.Directory, "SITE", Site, rfReplaceAll));
        const TestHooks::TPrompt& shown = TestHooks::Prompts().back();
        EXPECT_EQ(shown.Kind, "FolderBrowser");
        EXPECT_EQ(shown.Caption, "Select folder:");
        // The browser is expected to open at the old Directory, the sandbox itself, not at the
        // folder about to be chosen.
        EXPECT_EQ(shown.Text, Site);
    }
}

TEST_F(FBrowseTest, CancelKeepsDirectoryAndAnEmptyOrMissingStartOpensWhereTheBrowserDoes) {
    for (const String& start : {String(), Site + "/missing"}) {
        Browse->SetDirectory(start);
        TestHooks::AnswerDialogCancel();
        // Execute is also called with no owner form here; a cancel is expected to return false.
        EXPECT_FALSE(Browse->Execute(nullptr));
        EXPECT_EQ(Browse->Directory(), start);
        // Both an empty start and a folder that does not exist give the prompt empty start text,
        // and Directory is left as it was.
        EXPECT_EQ(TestHooks::Prompts().back().Text, "");
    }
}
