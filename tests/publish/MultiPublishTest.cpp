// Multi-publish and multi-copy driven from the main window's file list: the folder-group dialog
// answered as a user would, the pages stamped, published into every folder of a group, the log
// written, and the questions on the way.

#include "PublisherForms.h"
#include "TestSupport.h"
#include "WrappingControls.h"
#include "editor/MainWindowSupport.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/FileCtrl.h"
#include "platform/FileListBox.h"
#include "platform/Registry.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "publish/AnimPubForm.h"
#include "publish/HTMLFolderSelect.h"
#include "publish/MultiPublishing.h"
#include "publish/PublishCommands.h"
#include "publish/PublishLog.h"
#include "site/FilePane.h"
#include "site/SiteWindow.h"
#include "tags/HTMLGlobal.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace MainWindowSupport;

namespace {

// Whether a new file about to be put in a file's place is the one for name in folder: the
// writer makes it in the folder it holds, whatever path names that folder.
bool NewFileFor(const String& tempName, const String& folder, const String& name) {
    return Pos("." + name, ExtractFileName(tempName)) == 1 &&
           std::filesystem::equivalent(ExtractFileDir(tempName), folder);
}

const TDateTime Moment = 45000.5; // Wednesday 15 March 2023, 12:00
const String Page = "<html>\r\n<body>{{filename}}</body>\r\n</html>\r\n";
// The stamps of a page without any, published at Moment.
const String Stamps = "<!-- LR45000.5LR -->\r\n<!-- LMR45000.5LMR -->\r\n";

class MultiPublishTest : public testing::Test {
protected:
    void SetUp() override {
        SetClockForTests([] { return Moment; });
        Site = Folder("site");
        Upload1 = Folder("upload1");
        Upload2 = Folder("upload2");
        Plain = Folder("plain");
        for (const char* name : {"a.html", "b.html", "c.html"})
            WriteProgramFile(Site + name, Page);
        PublisherForms::Make();
        Form = MakeSiteWindow(
            {Feature(&THTMLEMainForm::PublishCommands), Feature(&THTMLEMainForm::MultiPublishing)});
        TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1").SetDirectory(Site);
        Form->WorkingFileList()->SetMask("*.*");
        Form->WorkingFileList()->Update();
    }

    void TearDown() override {
        SetTemporaryFileHookForTests(nullptr);
        Form.reset();
        PublisherForms::Free();
        SetClockForTests({});
    }

    static String Folder(const String& name) {
        String folder = IncludeTrailingPathDelimiter(TestSupport::Sandbox(name));
        ForceProgramFolders(folder);
        return folder;
    }

    void Select(std::initializer_list<String> names) {
        for (int i = 0; i < Form->WorkingFileList()->Items().Count(); ++i)
            for (const String& name : names)
                if (Form->WorkingFileList()->Items()[i] == name)
                    Form->WorkingFileList()->SetSelected(i, true);
    }

    static void StoreGroup(int group, std::initializer_list<String> folders) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(MultiPublishKey, true));
        int entry = 0;
        for (const String& folder : folders)
            reg.WriteString(IntToStr(group) + "-" + IntToStr(++entry), folder);
    }

    // Finish on the group tab with the revision and log choices.
    static void AnswerFinish(int tab, std::function<void(TFolderSelectForm&)> choose) {
        TestHooks::AnswerModal([tab, choose](TForm& form) {
            auto& dialog = dynamic_cast<TFolderSelectForm&>(form);
            dialog.PageControl1->SetActivePageIndex(tab - 1);
            choose(dialog);
            dialog.FinishButton->Click();
        });
    }

    static std::vector<String> PromptTexts() {
        std::vector<String> texts;
        for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
            if (prompt.Kind == "MessageBox")
                texts.push_back(prompt.Text);
        return texts;
    }

    void ExpectCommandEnded() {
        EXPECT_FALSE(PublisherForms::MessagesOff());
        EXPECT_EQ(FolderSelectForm, nullptr);
        EXPECT_FALSE(AnimPub->Visible());
    }

    String Site, Upload1, Upload2, Plain;
    std::unique_ptr<THTMLEMainForm> Form;
};

const String UploadQuestion =
    "THIS IS NOT BEING PUBLISHED TO THE UPLOAD FOLDER\n\rIS THIS CORRECT?";

// A group that names the site's own folder: publishing there would replace each page with its
// published copy, and Enter at the question keeps the page.
TEST_F(MultiPublishTest, EnterAtTheOverwriteQuestionKeepsThePage) {
    StoreGroup(1, {Site});
    Select({"a.html"});
    AnswerFinish(1, [](TFolderSelectForm&) {});
    TestHooks::AnswerMessageBox(IDYES);                    // not the upload folder
    TestHooks::AnswerMessageBox(TestHooks::DefaultButton); // Enter
    TestHooks::AnswerMessageBox(IDOK);                     // the run's end
    TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();

    EXPECT_EQ(ReadFileBytes(Site + "a.html"), Page);
    ASSERT_GE(PromptTexts().size(), 2u);
    EXPECT_EQ(PromptTexts()[1], Site + "a.html\r\n\nis the page being published. Publishing it "
                                       "here replaces the page with its published copy.\r\n\n"
                                       "Overwrite the page?");
    ExpectCommandEnded();
}

TEST_F(MultiPublishTest, PublishesIntoTwoGroupsWithStampsAndLogsEachRun) {
    const String missing = Site + "gone";
    // A folder written with a trailing separator has an empty last name in the log.
    StoreGroup(1, {ExcludeTrailingPathDelimiter(Upload1), missing, Upload2});
    StoreGroup(2, {ExcludeTrailingPathDelimiter(Plain)});
    Select({"a.html", "b.html"});

    AnswerFinish(1, [](TFolderSelectForm& dialog) {
        dialog.MinorRevButton->SetChecked(true);
        dialog.LogCheck->SetChecked(true);
    });
    TestHooks::AnswerMessageBox(IDOK);  // the missing folder
    TestHooks::AnswerMessageBox(IDOK);  // "Publication completed"
    TestHooks::AnswerMessageBox(IDYES); // create the log
    TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();

    const String published = "<HTML>\r\n<BODY>a.html</BODY>\r\n</HTML>\r\n";
    EXPECT_EQ(ReadFileBytes(Upload1 + "a.html"), published);
    EXPECT_EQ(ReadFileBytes(Upload2 + "a.html"), published);
    EXPECT_TRUE(FileExists(Upload2 + "b.html"));
    EXPECT_FALSE(FileExists(Upload1 + "c.html"));
    EXPECT_EQ(ReadFileBytes(Site + "a.html"),
              Page + "<!-- LR45000.5LR -->\r\n<!-- LMR45000.5LMR -->\r\n");
    EXPECT_EQ(ReadFileBytes(Site + "c.html"), Page);
    EXPECT_EQ(PromptTexts(), (std::vector<String>{
                                 missing + " does not exist - skipping",
                                 "Publication completed\r\n\nFiles published: 2 of 2",
                                 "No log file exists. OK to create\r\n" + PublishLogFile() + "?"}));
    ExpectCommandEnded();

    // The second group: its folder is not an upload folder, asked once for both files.
    SetClockForTests([] { return Moment + 1.25; });
    TestHooks::Reset();
    AnswerFinish(2, [](TFolderSelectForm& dialog) { dialog.MajorRevButton->SetChecked(true); });
    TestHooks::AnswerMessageBox(IDYES);
    TestHooks::AnswerMessageBox(IDOK);
    // The Publish menu's item, enabled while a document is open.
    TestSupport::Named<TMenuItem>(*Form, "MultiPublish2")
        .OnClick(&TestSupport::Named<TMenuItem>(*Form, "MultiPublish2"));

    EXPECT_EQ(PromptTexts(), (std::vector<String>{UploadQuestion, "Publication completed\r\n\n"
                                                                  "Files published: 2 of 2"}));
    EXPECT_TRUE(FileExists(Plain + "a.html"));
    EXPECT_TRUE(FileExists(Plain + "b.html"));
    EXPECT_EQ(ReadFileBytes(Site + "b.html"),
              Page + "<!-- LR45001.75LR -->\r\n<!-- LMR45001.75LMR -->\r\n");
    EXPECT_EQ(ReadFileBytes(PublishLogFile()),
              "===============================\r\nWed 15 March 2023   12:00:00\r\n"
              "      " +
                  Site + "a.html\r\n      " + Site +
                  "b.html\r\nPublished to:\r\n"
                  "      upload1\r\n      \r\n"
                  "===============================\r\nThu 16 March 2023   18:00:00\r\n"
                  "      " +
                  Site + "a.html\r\n      " + Site +
                  "b.html\r\nPublished to:\r\n"
                  "      plain\r\n");
}

// The log lists the files of which a copy was written and the folders that received one: a file
// declined at the folder question or whose copies could not be written is not there, and a run
// that published nothing adds nothing.
TEST_F(MultiPublishTest, TheLogListsOnlyWhatWasPublished) {
    StoreGroup(1, {ExcludeTrailingPathDelimiter(Plain), ExcludeTrailingPathDelimiter(Upload1)});
    for (const char* name : {"a.html", "b.html", "c.html"})
        ForceProgramFolders(Upload1 + name); // a folder where each copy would go
    ForceProgramFolders(Plain + "c.html");
    Select({"a.html", "b.html", "c.html"});
    const auto publish = [this](std::initializer_list<int> answers) {
        TestHooks::Reset();
        AnswerFinish(1, [](TFolderSelectForm& dialog) { dialog.LogCheck->SetChecked(true); });
        for (int answer : answers)
            TestHooks::AnswerMessageBox(answer);
        TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();
        for (const String& text : PromptTexts())
            if (Pos("Publication completed", text) == 1)
                return text.substr(0, text.find("\r\n\nCould not"));
        return String();
    };
    // a.html declined, b.html published into the first folder, c.html written nowhere.
    EXPECT_EQ(publish({IDNO, IDYES, IDOK, IDYES}),
              "Publication completed\r\n\nFiles published: 1 of 3");
    const String log = "===============================\r\nWed 15 March 2023   12:00:00\r\n"
                       "      " +
                       Site + "b.html\r\nPublished to:\r\n      plain\r\n";
    EXPECT_EQ(ReadFileBytes(PublishLogFile()), log);

    EXPECT_EQ(publish({IDNO, IDNO, IDNO, IDOK}),
              "Publication completed\r\n\nFiles published: 0 of 3");
    EXPECT_EQ(ReadFileBytes(PublishLogFile()), log);
}

TEST_F(MultiPublishTest, NoAtTheFolderQuestionSkipsTheFileAndCancelEndsTheCommand) {
    StoreGroup(1, {Plain, Upload1});
    Select({"a.html", "b.html", "c.html"});
    AnswerFinish(1, [](TFolderSelectForm&) {});
    TestHooks::AnswerMessageBox(IDNO);
    TestHooks::AnswerMessageBox(IDCANCEL);
    Form->MultiPublishing->MultiPublish1Click(nullptr);

    EXPECT_EQ(PromptTexts(), (std::vector<String>{UploadQuestion, UploadQuestion}));
    for (const char* name : {"a.html", "b.html", "c.html"}) {
        EXPECT_FALSE(FileExists(Plain + name));
        EXPECT_FALSE(FileExists(Upload1 + name));
    }
    ExpectCommandEnded();
}

TEST_F(MultiPublishTest, CancelAndAnEmptyGroupPublishNothingAndEndTheCommand) {
    StoreGroup(1, {Upload1});
    Select({"a.html"});
    TestHooks::AnswerModalResult(mrCancel);
    Form->MultiPublishing->MultiPublish1Click(nullptr);
    ExpectCommandEnded();

    AnswerFinish(2, [](TFolderSelectForm& dialog) { dialog.MajorRevButton->SetChecked(true); });
    Form->MultiPublishing->MultiPublish1Click(nullptr);
    ExpectCommandEnded();
    EXPECT_FALSE(FileExists(Upload1 + "a.html"));
    EXPECT_EQ(ReadFileBytes(Site + "a.html"), Page);
}

TEST_F(MultiPublishTest, OpenPagesAreOfferedSavingAndOnlyUnchangedOnesAreReloaded) {
    UsePage(*Form, 0, Site + "a.html", Page);
    UsePage(*Form, 1, Site + "b.html", "unsaved edit", true);
    StoreGroup(1, {Upload1});
    Select({"a.html", "b.html"});
    AnswerFinish(1, [](TFolderSelectForm& dialog) { dialog.MinorRevButton->SetChecked(true); });
    TestHooks::AnswerMessageBox(IDNO);  // do not save b.html
    TestHooks::AnswerMessageBox(IDYES); // reload
    Form->MultiPublishing->MultiPublish1Click(nullptr);

    EXPECT_EQ(PromptTexts(),
              (std::vector<String>{Site + "b.html has been modified.\r\nSave before publishing?",
                                   "Reload displayed files?"}));
    EXPECT_EQ(Form->Memos[0]->Text(), Page + "<!-- LR45000.5LR -->\r\n<!-- LMR45000.5LMR -->\r\n");
    EXPECT_FALSE(Form->Memos[0]->Modified());
    EXPECT_EQ(Form->Memos[1]->Text(), "unsaved edit");
    EXPECT_TRUE(Form->Memos[1]->Modified());
}

// A page that vanishes while the run writes the first copy, and a page whose copies cannot be
// written, are named at the end; the pages after them are still published, and only the pages
// published are stamped.
TEST_F(MultiPublishTest, APageThatVanishesDuringTheRunAndAnUnwritableCopyAreNamed) {
    WriteProgramFile(Site + "a.html",
                     "<html>\r\n<body>{{last major revision}}</body>\r\n</html>\r\n");
    WriteProgramFile(Site + "d.html", Page);
    const String a = ReadFileBytes(Site + "a.html");
    Form->WorkingFileList()->Update();
    StoreGroup(1, {Upload1, Upload2});
    for (const String& folder : {Upload1, Upload2})
        ForceProgramFolders(folder + "c.html"); // a folder where the copy would go
    Select({"a.html", "b.html", "c.html", "d.html"});
    UsePage(*Form, 0, Site + "b.html", Page); // nothing of it published: no reload is offered
    SetTemporaryFileHookForTests([this](const String& tempName) {
        if (NewFileFor(tempName, Upload1, "a.html"))
            DeleteProgramFile(Site + "b.html");
    });
    AnswerFinish(1, [](TFolderSelectForm& dialog) { dialog.MajorRevButton->SetChecked(true); });
    TestHooks::AnswerMessageBox(IDOK);
    TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();

    EXPECT_EQ(ReadFileBytes(Site + "a.html"), a + Stamps);
    EXPECT_EQ(ReadFileBytes(Site + "d.html"), Page + Stamps);
    EXPECT_EQ(ReadFileBytes(Site + "c.html"), Page);
    EXPECT_FALSE(FileExists(Site + "b.html"));
    for (const String& folder : {Upload1, Upload2}) {
        // The copy shows the revision that the run stamps on its page.
        EXPECT_NE(
            ReadFileBytes(folder + "a.html").find("Last major revision: 15 March 2023 at 12:00"),
            String::npos);
        EXPECT_TRUE(FileExists(folder + "d.html"));
        EXPECT_FALSE(FileExists(folder + "b.html"));
    }
    EXPECT_EQ(PromptTexts(),
              (std::vector<String>{
                  "Publication completed\r\n\nFiles published: 2 of 4\r\n\n"
                  "Could not be read or written:\r\n" +
                  FileErrorMessage("Cannot open", Site + "b.html", ENOENT) + "\r\n" +
                  FileErrorMessage("Cannot create", Upload1 + "c.html", EISDIR) + "\r\n" +
                  FileErrorMessage("Cannot create", Upload2 + "c.html", EISDIR)}));
    ExpectCommandEnded();
}

// A page published but unable to take its stamps, because it is read-only or because another
// program put a folder in its place, is counted as published and named.
TEST_F(MultiPublishTest, APublishedPageThatCannotTakeItsStampsIsNamed) {
    ASSERT_EQ(chmod((Site + "a.html").c_str(), 0444), 0);
    StoreGroup(1, {Upload1});
    Select({"a.html", "b.html", "c.html"});
    SetTemporaryFileHookForTests([this](const String& tempName) {
        if (NewFileFor(tempName, Site, "b.html")) {
            DeleteProgramFile(Site + "b.html");
            ForceProgramFolders(Site + "b.html");
        }
    });
    AnswerFinish(1, [](TFolderSelectForm& dialog) { dialog.MinorRevButton->SetChecked(true); });
    TestHooks::AnswerMessageBox(IDOK);
    TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();

    EXPECT_EQ(ReadFileBytes(Site + "a.html"), Page);
    EXPECT_EQ(ReadFileBytes(Site + "c.html"), Page + Stamps);
    for (const char* name : {"a.html", "b.html", "c.html"})
        EXPECT_TRUE(FileExists(Upload1 + name)) << name;
    EXPECT_EQ(
        PromptTexts(),
        (std::vector<String>{"Publication completed\r\n\nFiles published: 3 of 3\r\n\n"
                             "Could not be read or written:\r\n" +
                             FileErrorMessage("Cannot create", Site + "a.html", EACCES) + "\r\n" +
                             FileErrorMessage("Cannot write", Site + "b.html", EISDIR)}));
}

// Cancel after some copies are written stamps their pages; a copy the user declines to write over
// its own page leaves the page unstamped and uncounted.
TEST_F(MultiPublishTest, OnlyPagesWithACopyWrittenAreStampedWhenTheUserCancelsOrDeclines) {
    StoreGroup(1, {Upload1, Plain});
    StoreGroup(2, {Site});
    Select({"a.html", "b.html"});
    AnswerFinish(1, [](TFolderSelectForm& dialog) { dialog.MajorRevButton->SetChecked(true); });
    TestHooks::AnswerMessageBox(IDCANCEL);
    TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();

    EXPECT_EQ(PromptTexts(), std::vector<String>{UploadQuestion});
    EXPECT_TRUE(FileExists(Upload1 + "b.html"));
    EXPECT_EQ(ReadFileBytes(Site + "a.html"), Page + Stamps);
    EXPECT_EQ(ReadFileBytes(Site + "b.html"), Page + Stamps);
    ExpectCommandEnded();

    SetClockForTests([] { return Moment + 1; });
    TestHooks::Reset();
    AnswerFinish(2, [](TFolderSelectForm& dialog) { dialog.MinorRevButton->SetChecked(true); });
    for (int answer : {IDYES, IDNO, IDNO, IDOK})
        TestHooks::AnswerMessageBox(answer);
    TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();

    EXPECT_EQ(PromptTexts().back(), "Publication completed\r\n\nFiles published: 0 of 2");
    EXPECT_EQ(ReadFileBytes(Site + "a.html"), Page + Stamps);
    EXPECT_EQ(ReadFileBytes(Site + "b.html"), Page + Stamps);
}

// The stamps a multi-publish gives its copies are its own: the Publish command afterwards
// publishes the page as its file holds it, here with the stamps of an older version put back.
TEST_F(MultiPublishTest, ThePublishCommandAfterAMultiPublishReadsThePageAsItsFileHoldsIt) {
    const String coded = "<html>\r\n<body>{{last major revision}}</body>\r\n</html>\r\n";
    WriteProgramFile(Site + "a.html", coded);
    StoreGroup(1, {Upload1});
    Select({"a.html"});
    AnswerFinish(1, [](TFolderSelectForm& dialog) { dialog.MajorRevButton->SetChecked(true); });
    TestHooks::AnswerMessageBox(IDOK);
    TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();
    EXPECT_NE(ReadFileBytes(Upload1 + "a.html").find("Last major revision: 15 March 2023 at 12:00"),
              String::npos);

    const String older = coded + "<!-- LR44999.5LR -->\r\n<!-- LMR44999.5LMR -->\r\n";
    WriteProgramFile(Site + "a.html", older);
    UsePage(*Form, 0, Site + "a.html", older);
    Store(ProductKey + "\\Publish", {{"PublishTo", Upload2}});
    TestHooks::AnswerMessageBox(IDOK);
    // The Publish button reads the Ctrl key through the tag dialogs' shared form.
    GlobalForm = new TGlobalForm(nullptr);
    TestSupport::Named<TQmToolbarButton>(*Form, "PublishButton").Click();
    delete GlobalForm;
    GlobalForm = nullptr;

    EXPECT_NE(ReadFileBytes(Upload2 + "a.html").find("Last major revision: 14 March 2023 at 12:00"),
              String::npos);
    EXPECT_EQ(ReadFileBytes(Site + "a.html"), older);
}

// Multiple Documents publishes where Publish would, into the stored folder, whatever folder a run
// before it was handed: the validation copy's (the page's own folder) or a multi-publish group's.
// Neither run nor the command itself stores a folder or leaves one in the publisher's folder box.
TEST_F(MultiPublishTest, MultipleDocumentsPublishesIntoTheStoredFolderWhateverRanBefore) {
    const String other = Folder("other");
    WriteProgramFile(other + "x.html", Page);
    struct Case {
        const char* Name;
        std::function<void()> RunBefore;
    };
    const Case cases[] = {
        {"For Validation",
         [this] {
             UsePage(*Form, 0, Site + "index.html", Page);
             TestHooks::AnswerMessageBox(TestHooks::DefaultButton); // Enter: not the upload folder
             TestHooks::AnswerMessageBox(IDOK);                     // published as zvalid~.html
             TestSupport::Named<TMenuItem>(*Form, "ForValidation1").Click();
             EXPECT_TRUE(FileExists(Site + "zvalid~.html"));
         }},
        {"Multi-Publish",
         [this] {
             StoreGroup(1, {Upload1, Plain});
             Select({"a.html"});
             AnswerFinish(1, [](TFolderSelectForm&) {});
             TestHooks::AnswerMessageBox(IDYES); // the plain folder is not the upload folder
             TestHooks::AnswerMessageBox(IDOK);  // "Publication completed"
             TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();
             EXPECT_TRUE(FileExists(Plain + "a.html"));
         }},
    };
    // The Publish command reads the Ctrl key through the tag dialogs' shared form.
    GlobalForm = new TGlobalForm(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::Reset();
        Store(ProductKey + "\\Publish", {{"PublishTo", Upload2}});
        const String shown =
            TestSupport::Named<TComboBox>(PublisherForms::Publisher(), "PublishTo").Text();
        c.RunBefore();

        TestHooks::TDialogAnswer files;
        files.Accepted = true;
        files.FileName = other + "x.html";
        files.Files = {other + "x.html"};
        TestHooks::AnswerDialog(files);
        TestHooks::AnswerMessageBox(IDYES); // the published message, in a run of several
        TestSupport::Named<TMenuItem>(*Form, "MultipleDocuments1").Click();

        EXPECT_EQ(ReadFileBytes(Upload2 + "x.html"),
                  "<HTML>\r\n<BODY>x.html</BODY>\r\n</HTML>\r\n");
        for (const String& folder : {Site, Upload1, Plain})
            EXPECT_FALSE(FileExists(folder + "x.html")) << folder;
        EXPECT_EQ(Form->PublishCommands->ReadPublishFolder(), Upload2);
        EXPECT_EQ(TestSupport::Named<TComboBox>(PublisherForms::Publisher(), "PublishTo").Text(),
                  shown);
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
        DeleteProgramFile(Upload2 + "x.html");
    }
    delete GlobalForm;
    GlobalForm = nullptr;
}

// A link that names itself cannot be opened; the page after it is published, and the end is said
// before the open page is offered for reloading.
TEST_F(MultiPublishTest, ALinkToItselfIsNamedAndTheFilesAfterItArePublished) {
    DeleteProgramFile(Site + "b.html");
    ASSERT_EQ(symlink("b.html", (Site + "b.html").c_str()), 0);
    Form->WorkingFileList()->Update();
    UsePage(*Form, 0, Site + "c.html", Page);
    StoreGroup(1, {Upload1});
    Select({"a.html", "b.html", "c.html"});
    ASSERT_EQ(Form->WorkingFileList()->SelCount(), 3);
    AnswerFinish(1, [](TFolderSelectForm& dialog) { dialog.MinorRevButton->SetChecked(true); });
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::AnswerMessageBox(IDNO); // no reload
    TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();

    EXPECT_EQ(ReadFileBytes(Site + "a.html"), Page + Stamps);
    EXPECT_EQ(ReadFileBytes(Site + "c.html"), Page + Stamps);
    EXPECT_TRUE(FileExists(Upload1 + "a.html"));
    EXPECT_TRUE(FileExists(Upload1 + "c.html"));
    EXPECT_FALSE(FileExists(Upload1 + "b.html"));
    EXPECT_TRUE(std::filesystem::is_symlink(Site + "b.html"));
    EXPECT_EQ(PromptTexts(),
              (std::vector<String>{"Publication completed\r\n\nFiles published: 2 of 3\r\n\n"
                                   "Could not be read or written:\r\n" +
                                       FileErrorMessage("Cannot open", Site + "b.html", ELOOP),
                                   "Reload displayed files?"}));
    ExpectCommandEnded();
}

TEST_F(MultiPublishTest, MultiCopyCopiesTheSelectedFilesIntoEveryFolderOfTheGroup) {
    WriteProgramFile(Upload2 + "a.html", "old copy");
    StoreGroup(1, {Upload1, Upload2});
    Select({"a.html", "c.html"});
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TFolderSelectForm&>(form);
        EXPECT_EQ(dialog.PubCheck->Caption(), "Copy to publish folders");
        EXPECT_FALSE(dialog.RevisionGroupBox->Visible());
        dialog.FinishButton->Click();
    });
    TestSupport::Named<TMenuItem>(*Form, "MultiCopy2").Click();

    for (const String& folder : {Upload1, Upload2}) {
        EXPECT_EQ(ReadFileBytes(folder + "a.html"), Page);
        EXPECT_EQ(ReadFileBytes(folder + "c.html"), Page);
        EXPECT_FALSE(FileExists(folder + "b.html"));
    }
    EXPECT_EQ(FolderSelectForm, nullptr);
}

// A link at a copy's name is replaced by the copy; the file it leads to stays as it is.
TEST_F(MultiPublishTest, MultiCopyTakesALinksPlaceNeverWritesThroughIt) {
    const String other = MainWindowSupport::Folder("other");
    WriteProgramFile(other + "linked.html", "the linked file");
    std::filesystem::create_symlink(other + "linked.html", Upload1 + "a.html");
    StoreGroup(1, {Upload1});
    Select({"a.html"});
    TestHooks::AnswerModal(
        [](TForm& form) { dynamic_cast<TFolderSelectForm&>(form).FinishButton->Click(); });
    TestSupport::Named<TMenuItem>(*Form, "MultiCopy2").Click();
    EXPECT_FALSE(std::filesystem::is_symlink(Upload1 + "a.html"));
    EXPECT_EQ(ReadFileBytes(Upload1 + "a.html"), Page);
    EXPECT_EQ(ReadFileBytes(other + "linked.html"), "the linked file");
}

// The log is written only over what was read: a change another program makes to it just before
// it is written stays, and the user is told the log was left.
TEST_F(MultiPublishTest, TheLogKeepsAnotherProgramsChange) {
    WriteProgramFile(PublishLogFile(), "earlier\r\n");
    StoreGroup(1, {ExcludeTrailingPathDelimiter(Upload1)});
    Select({"a.html"});
    AnswerFinish(1, [](TFolderSelectForm& dialog) { dialog.LogCheck->SetChecked(true); });
    TestHooks::AnswerMessageBox(IDOK); // "Publication completed"
    TestHooks::AnswerMessageBox(IDOK); // the log left as it is
    SetTemporaryFileHookForTests([](const String& tempName) {
        if (Pos(".Published.txt", ExtractFileName(tempName)) == 1)
            TestSupport::PlantFile(PublishLogFile(), "another program's\r\n");
    });
    TestSupport::Named<TMenuItem>(*Form, "MultiPublish3").Click();
    SetTemporaryFileHookForTests(nullptr);
    EXPECT_EQ(ReadFileBytes(PublishLogFile()), "another program's\r\n");
    ASSERT_FALSE(PromptTexts().empty());
    EXPECT_NE(Pos("\"" + PublishLogFile() + "\"\r\nhas been changed by another program",
                  PromptTexts().back()),
              0);
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
}

TEST_F(MultiPublishTest, GroupsTabNamesAndLastTabSurviveTheDialogButTempDoesNot) {
    TestHooks::AnswerModal([this](TForm& form) {
        auto& dialog = dynamic_cast<TFolderSelectForm&>(form);
        dialog.DirListBox->SetDirectory(Upload1);
        dialog.PageControl1->SetActivePageIndex(2);
        dialog.PubAddButton->Click();
        dialog.PubAddButton->Click(); // held already
        dialog.TabNameButton->Click();
        dialog.Edit1->SetText("Mirrors");
        dialog.TabNameButton->Click();
        dialog.PageControl1->SetActivePageIndex(11);
        dialog.PubAddButton->Click();
        dialog.TabNameButton->Click();
        dialog.Edit1->SetText("Scratch");
        WORD enter = 13;
        dialog.Edit1KeyDown(nullptr, enter, {});
        EXPECT_EQ(dialog.TabSheets[11]->Caption(), "Scratch");
        dialog.FinishButton->Click();
    });
    Form->MultiPublishing->MultiCopy1Click(nullptr);
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(MultiFoldersKey));
        EXPECT_EQ(reg.ReadString("2"), "Mirrors");
        EXPECT_FALSE(reg.ValueExists("11"));
    }

    TestHooks::AnswerModal([this](TForm& form) {
        auto& dialog = dynamic_cast<TFolderSelectForm&>(form);
        EXPECT_EQ(dialog.PageControl1->ActivePageIndex(), 11);
        EXPECT_EQ(dialog.TabSheets[2]->Caption(), "Mirrors");
        EXPECT_EQ(dialog.TabSheets[11]->Caption(), "Temp");
        EXPECT_EQ(dialog.GroupFolderList(3, 1)->Items().Count(), 1);
        EXPECT_EQ(dialog.GroupFolderList(3, 1)->Items()[0], ExcludeTrailingPathDelimiter(Upload1));
        EXPECT_EQ(dialog.GroupFolderList(12, 1)->Items().Count(), 0);
        EXPECT_EQ(dialog.GroupFolderList(3, 0), nullptr);
        form.SetModalResult(mrCancel);
    });
    Form->MultiPublishing->MultiCopy1Click(nullptr);
}

// The box that renames a group stands over the tab chosen with the mouse, whichever of the twelve
// it is, and covers no other tab.
TEST_F(MultiPublishTest, TheRenameBoxStandsOverTheTabItRenames) {
    Select({"a.html"});
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TFolderSelectForm&>(form);
        TPageControl& tabs = *dialog.PageControl1;
        for (int index : {0, 4, 5, 6, 7, 11}) {
            SCOPED_TRACE(dialog.TabSheets[static_cast<size_t>(index)]->Caption());
            const TRect chosen = tabs.TabRect(index);
            TestHooks::ClickMouse(tabs, chosen.Left + chosen.Width() / 2,
                                  chosen.Top + chosen.Height() / 2);
            ASSERT_EQ(tabs.ActivePageIndex(), index);
            TestHooks::ClickMouse(*dialog.TabNameButton, 5, 5);
            ASSERT_TRUE(dialog.Edit1->Visible());
            EXPECT_EQ(dialog.Edit1->Text(),
                      dialog.TabSheets[static_cast<size_t>(index)]->Caption());
            // Where each tab stands in the dialog once the row has scrolled to the chosen one.
            const TRect box = dialog.Edit1->BoundsRect();
            for (int other = 0; other < tabs.PageCount(); ++other) {
                TRect tab = tabs.TabRect(other);
                tab =
                    Bounds(tabs.Left() + tab.Left, tabs.Top() + tab.Top, tab.Width(), tab.Height());
                const bool overlaps = box.Left < tab.Right && tab.Left < box.Right &&
                                      box.Top < tab.Bottom && tab.Top < box.Bottom;
                if (other == index) {
                    EXPECT_GE(box.Left, tab.Left);
                    EXPECT_LE(box.Right, tab.Right);
                    EXPECT_GE(box.Top, tab.Top);
                    EXPECT_LE(box.Bottom, tab.Bottom);
                } else {
                    EXPECT_FALSE(overlaps) << "covers " << tabs.Pages(other)->Caption();
                }
            }
            TestHooks::ClickMouse(*dialog.TabNameButton, 5, 5);
            EXPECT_FALSE(dialog.Edit1->Visible());
        }
        form.SetModalResult(mrCancel);
    });
    TestSupport::Named<TMenuItem>(*Form, "MultiCopy2").Click();
}

TEST_F(MultiPublishTest, TheDeleteButtonTakesOnlyTheSelectedFolderOutOfTheGroup) {
    StoreGroup(1, {Upload1, Upload2});
    Select({"a.html"});
    String second;
    TestHooks::AnswerModal([&second](TForm& form) {
        auto& dialog = dynamic_cast<TFolderSelectForm&>(form);
        dialog.PageControl1->SetActivePageIndex(0);
        TListBox& group = *dialog.GroupFolderList(1, 1);
        ASSERT_EQ(group.Items().Count(), 2);
        second = group.Items()[1];
        auto& deleteButton = TestSupport::Named<TButton>(dialog, "PubDeleteButton");
        group.SetItemIndex(-1);
        deleteButton.Click();
        EXPECT_EQ(group.Items().Count(), 2);
        group.SetItemIndex(0);
        deleteButton.Click();
        ASSERT_EQ(group.Items().Count(), 1);
        EXPECT_EQ(group.Items()[0], second);
        dialog.FinishButton->Click();
    });
    TestSupport::Named<TMenuItem>(*Form, "MultiCopy2").Click();
    // The folder taken out stays out when the dialog opens again.
    TestHooks::AnswerModal([&second](TForm& form) {
        auto& dialog = dynamic_cast<TFolderSelectForm&>(form);
        TStrings& group = dialog.GroupFolderList(1, 1)->Items();
        ASSERT_EQ(group.Count(), 1);
        EXPECT_EQ(group[0], second);
        form.SetModalResult(mrCancel);
    });
    TestSupport::Named<TMenuItem>(*Form, "MultiCopy2").Click();
}

TEST_F(MultiPublishTest, TheDialogsWrappingControlsFollowCompactionAndWrapping) {
    Select({"a.html"});
    for (const WrappingControls::TCase& c : WrappingControls::Cases) {
        TestHooks::AnswerModal([c](TForm& form) {
            WrappingControls::ExpectCase(dynamic_cast<TFolderSelectForm&>(form), c);
            form.SetModalResult(mrCancel);
        });
        TestSupport::Named<TMenuItem>(*Form, "MultiCopy2").Click();
    }
}

// The dialog's options and group names are written as they change, but leaving it without Finish
// stores none of them, however it is left.
TEST_F(MultiPublishTest, LeavingTheFolderDialogWithoutFinishStoresNothing) {
    struct Case {
        const char* Name;
        std::function<void(TFolderSelectForm&)> Leave;
    };
    const Case cases[] = {
        {"Cancel", [](TFolderSelectForm& d) { TestHooks::ClickMouse(*d.CancelButton, 5, 5); }},
        {"Escape", [](TFolderSelectForm& d) { TestHooks::PressKey(*d.DirListBox, VK_ESCAPE); }},
        {"close box", [](TFolderSelectForm& d) { d.Close(); }},
    };
    const auto stored = [](const String& key, const String& name) {
        TRegistry reg;
        return reg.OpenKeyReadOnly(key) && reg.ValueExists(name);
    };
    Select({"a.html"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::AnswerModal([&](TForm& form) {
            auto& dialog = dynamic_cast<TFolderSelectForm&>(form);
            dialog.PageControl1->SetActivePageIndex(2);
            TestHooks::ClickMouse(*dialog.CompactCheck, 5, 5);
            TestHooks::ClickMouse(*dialog.LowerCaseButton, 5, 5);
            TestHooks::ClickMouse(*dialog.LogCheck, 5, 5);
            dialog.TabNameButton->Click();
            dialog.Edit1->SetText("Mirrors");
            dialog.TabNameButton->Click();
            ASSERT_TRUE(stored(ProductSubKey("Publish"), "CompactFile"));
            ASSERT_TRUE(stored(MultiFoldersKey, "2"));
            c.Leave(dialog);
        });
        TestSupport::Named<TMenuItem>(*Form, "MultiCopy2").Click();
        EXPECT_FALSE(stored(ProductSubKey("Publish"), "CompactFile"));
        EXPECT_FALSE(stored(ProductSubKey("Publish\\Tags"), "LowerCase"));
        EXPECT_FALSE(stored(MultiPublishKey, "Log"));
        EXPECT_FALSE(stored(MultiFoldersKey, "2"));
    }
}

TEST_F(MultiPublishTest, ShowDatesPublishedReadsTheActivePagesStamps) {
    UsePage(*Form, 0, Site + "a.html", Page + "<!-- LR45001,75LR -->\r\n<!-- LMR45000.5LMR -->");
    TestHooks::AnswerMessageBox(IDOK);
    TestSupport::Named<TMenuItem>(*Form, "ShowDatesPublished1").Click();
    EXPECT_EQ(PromptTexts(),
              (std::vector<String>{"LAST PUBLISHED REVISIONS\r\n\nLast Major Revision: 15 Mar 2023 "
                                   "at 12:00:00\r\nLast Minor Revision: 16 Mar 2023 at 18:00:00"}));
}

// Set up, under Preferences, opens with its six commands as the user opens it, on a fresh start and
// after a session of previews, a validation copy and a multi-publish run.
TEST_F(MultiPublishTest, SetUpOpensWithItsCommandsAfterPreviewsValidationAndMultiPublishing) {
    TestHooks::UseFakeBrowser("Shown");
    GlobalForm = new TGlobalForm(nullptr);
    Form = MakeMainWindow();
    auto item = [this](const char* name) { return &TestSupport::Named<TMenuItem>(*Form, name); };
    const std::vector<TMenuItem*> commands = {
        item("SetupPublisher"),  item("SetupIE1"),       item("SetupNetscapeNavigator1"),
        item("TemplateFolder1"), item("SetupHelpFiles"), item("DefaultExtension1")};
    ASSERT_EQ(TestHooks::OpenSubmenu(*Form->Setup1), commands) << "on a fresh start";

    UsePage(*Form, 0, Site + "a.html", Page);
    Form->UpdateDocumentCommands();
    Form->SetPrePublish(true);
    auto& browserButton = TestSupport::Named<TQmToolbarButton>(*Form, "IntBrowserButton");
    for (int i = 0; i < 2; ++i) {
        browserButton.Click();
        Application->ProcessMessages();
        TestHooks::FireTimer(TestSupport::Named<TTimer>(*Form, "BrowserLockTimer"));
        browserButton.Click();
    }
    EXPECT_EQ(TestHooks::BrowserNavigations().size(), 2u);
    TestHooks::AnswerMessageBox(IDYES); // the page's folder is not the upload folder
    TestHooks::AnswerMessageBox(IDOK);  // published as zvalid~.html
    item("ForValidation1")->Click();
    ASSERT_TRUE(FileExists(Site + "zvalid~.html"));
    StoreGroup(1, {Plain});
    TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1").SetDirectory(Site);
    Form->WorkingFileList()->Update();
    Select({"b.html"});
    AnswerFinish(1, [](TFolderSelectForm&) {});
    TestHooks::AnswerMessageBox(IDYES); // the plain folder is not the upload folder
    TestHooks::AnswerMessageBox(IDOK);  // "Publication completed"
    item("MultiPublish1")->Click();
    ASSERT_TRUE(FileExists(Plain + "b.html"));

    EXPECT_EQ(TestHooks::OpenSubmenu(*Form->Setup1), commands);
    EXPECT_EQ(TestHooks::OpenSubmenu(*item("Autosave1")).size(), 5u) << "its neighbours open too";

    // A run without a folder leaves the publisher open where Set up opens; Set up still offers
    // its commands, and its Publisher takes that window over.
    Store(ProductSubKey("Publish"), {{"PublishTo", String()}});
    TestHooks::AnswerModal([](TForm& dialog) { // an empty folder confirmed
        TestSupport::Named<TButton>(dialog, "OKButton").Click();
    });
    TestHooks::AnswerMessageBox(IDYES); // an empty folder is not the upload folder
    TestHooks::AnswerMessageBox(IDOK);  // no folder
    item("CurrentDocument1")->Click();
    TForm& publisher = PublisherForms::Publisher();
    ASSERT_TRUE(publisher.Visible());
    EXPECT_EQ(TestHooks::OpenSubmenu(*Form->Setup1), commands) << "with the publisher left open";
    const size_t asked = TestHooks::Prompts().size();
    TestHooks::AnswerModal(
        [](TForm& shown) { TestSupport::Named<TButton>(shown, "CancelButton").Click(); });
    item("SetupPublisher")->Click();
    ASSERT_EQ(TestHooks::Prompts().size(), asked + 1) << "the publisher shown, nothing said";
    EXPECT_EQ(TestHooks::Prompts().back().Caption, "Quiltmarker - Publisher");
    EXPECT_FALSE(publisher.Visible());
    Form.reset();
    delete GlobalForm;
    GlobalForm = nullptr;
}

} // namespace
