// The one-line input dialog: filled by the main window, browsing for a file or a folder, narrowed
// for a number, and kept inside the screen when shown.

#include "editor/HTMLLocationForm.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/DialogGuard.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "site/FilePane.h"
#include "tags/HTMLGlobal.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

using namespace MainWindowSupport;

namespace {

// The program's start-up forms that the dialog uses, for one test.
class LocationFormTest : public testing::Test {
protected:
    // Every test gets a fresh GlobalForm for the dialog to use. TearDown deletes both forms and
    // nulls both globals, so the next test starts with none.
    void SetUp() override { GlobalForm = new TGlobalForm(nullptr); }
    void TearDown() override {
        delete LocationForm;
        LocationForm = nullptr;
        delete GlobalForm;
        GlobalForm = nullptr;
    }

    // This returns the dialog that EnsureDialog leaves in the LocationForm global.
    TLocationForm& MakeLocationForm() {
        EnsureDialog(LocationForm);
        return *LocationForm;
    }
};

} // namespace

// SetupLocationForm fills the edit and both labels. With the arguments false and true, it shows
// only the folder browse button, leaves AppendFileName off, and takes StartFolder from
// DirectoryListBox1.
TEST_F(LocationFormTest, SetupFillsTheDialogAndTheAnswerIsReadBack) {
    auto main = MakeMainWindow();
    TestSupport::Named<TQmDirectoryListBox>(*main, "DirectoryListBox1")
        .SetDirectory(TestSupport::CurrentSandbox);
    ASSERT_TRUE(main->SetupLocationForm("old.htm", "Rename", "New name:", false, true));
    TLocationForm& form = *LocationForm;
    EXPECT_EQ(form.StartFolder, TestSupport::CurrentSandbox);
    EXPECT_EQ(form.LocEdit->Text(), "old.htm");
    EXPECT_EQ(form.LocLabelTop->Caption(), "Rename");
    EXPECT_EQ(form.LocLabel->Caption(), "New name:");
    EXPECT_FALSE(form.BrowseButton->Visible());
    EXPECT_TRUE(form.DirBrowseButton->Visible());
    EXPECT_EQ(form.DirBrowseButton->BoundsRect(), form.BrowseButton->BoundsRect())
        << "the two browse buttons take turns in one place";
    EXPECT_FALSE(form.AppendFileName);

    // Shown past the screen's right edge, it moves back inside.
    form.SetLeft(1000);
    // The modal answer records Left at the moment of showing, before OK closes the dialog.
    int shownLeft = 0;
    TestHooks::AnswerModal([&](TForm&) {
        shownLeft = form.Left();
        form.LocEdit->SetText("new.htm");
        form.OKButton->Click();
    });
    {
        // The guard wraps the same dialog and, on leaving this scope, leaves the LocationForm
        // global null, as checked at 206.
        TDialogGuard<TLocationForm> dialog(LocationForm, TButtonLook::Unchanged);
        ASSERT_EQ(&*dialog, &form);
        EXPECT_EQ(dialog.ShowModal(), mrOk);
        EXPECT_EQ(dialog->LocEdit->Text(), "new.htm");
    }
    // The dialog is pulled back to its width plus 8 pixels inside the right edge. For example, a
    // 1024-pixel screen and a 300-pixel form give a Left of 716.
    EXPECT_EQ(shownLeft, TestHooks::ScreenSize().cx - form.Width() - 8);
    EXPECT_EQ(LocationForm, nullptr);
}

// For a number, the dialog narrows to 124 pixels. The two 43-pixel buttons sit at 12 and 58,
// leaving a 3-pixel gap, so Cancel ends at 101.
TEST_F(LocationFormTest, SizeNumberInputDialogNarrowsTheDialog) {
    auto main = MakeMainWindow();
    ASSERT_TRUE(main->SetupLocationForm("12", "", "Line number:", false, false));
    main->SizeNumberInputDialog();
    const TLocationForm& form = *LocationForm;
    EXPECT_EQ(form.Width(), 124);
    EXPECT_EQ(form.LocEdit->Width(), 87);
    EXPECT_EQ(form.OKButton->Left(), 12);
    EXPECT_EQ(form.OKButton->Width(), 43);
    EXPECT_EQ(form.CancelButton->Left(), 58);
    EXPECT_EQ(form.CancelButton->Width(), 43);
}

TEST_F(LocationFormTest, FileBrowsePutsTheChosenFileInTheEdit) {
    TLocationForm& form = MakeLocationForm();
    form.LocEdit->SetText("before");
    // A cancelled browse leaves the edit unchanged. The accepted one writes the chosen file name.
    // The caption is read from the first recorded prompt.
    TestHooks::AnswerDialogCancel();
    form.BrowseButton->Click();
    EXPECT_EQ(form.LocEdit->Text(), "before");
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.FileName = "/ref/html.hlp";
    TestHooks::AnswerDialog(answer);
    form.BrowseButton->Click();
    EXPECT_EQ(form.LocEdit->Text(), "/ref/html.hlp");
    EXPECT_EQ(TestHooks::Prompts().at(0).Caption, "Locate Help File");
}

TEST_F(LocationFormTest, FolderBrowseWithAndWithoutTheFileName) {
    struct TBrowseCase {
        const char* Name;
        bool AppendFileName;
        const char* Chosen; // nullptr: the browser is cancelled
        const char* Result;
    };
    // The folder replaces the old text's folder part, and with AppendFileName set the old file
    // name "page.htm" is kept. A trailing "/" is not doubled, and cancelling leaves the text
    // alone.
    const TBrowseCase cases[] = {
        {"keeps the name", true, "/new", "/new/page.htm"},
        {"no doubled delimiter", true, "/new/", "/new/page.htm"},
        {"folder alone", false, "/new", "/new"},
        {"cancelled", true, nullptr, "/old/page.htm"},
    };
    TLocationForm& form = MakeLocationForm();
    form.StartFolder = TestSupport::CurrentSandbox;
    for (const TBrowseCase& c : cases) {
        form.AppendFileName = c.AppendFileName;
        form.LocEdit->SetText("/old/page.htm");
        if (c.Chosen) {
            TestHooks::TDialogAnswer answer;
            answer.Accepted = true;
            answer.Folder = c.Chosen;
            TestHooks::AnswerDialog(answer);
        } else {
            TestHooks::AnswerDialogCancel();
        }
        form.DirBrowseButton->Click();
        EXPECT_EQ(form.LocEdit->Text(), c.Result) << c.Name;
        // Each click records one prompt, so back() is the latest. Its text is the StartFolder the
        // browser begins in.
        const TestHooks::TPrompt& prompt = TestHooks::Prompts().back();
        EXPECT_EQ(prompt.Kind, "FolderBrowser");
        EXPECT_EQ(prompt.Caption, "Location");
        EXPECT_EQ(prompt.Text, TestSupport::CurrentSandbox);
    }
}
