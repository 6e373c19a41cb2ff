#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/FindReplace.h"
#include "editor/TagColouring.h"
#include "editor/Templates.h"
#include "editor/TextTransforms.h"
#include "publish/Ferrydock95Main.h"
#include "publish/HTMLPublishTo.h"
#include "site/GlobalFindReplace.h"
#include "site/ReportPane.h"
#include "site/SiteAnalysing.h"
#include "site/SiteWindow.h"
#include "tags/TagInsertion.h"

#include "PublishingWindow.h"
#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/FileListBox.h"
#include "platform/Menus.h"
#include "platform/Registry.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "platform/TimeZone.h"
#include "publish/CodeExpansion.h"
#include "publish/ExternalBrowsers.h"
#include "publish/MultiPublishing.h"
#include "publish/PublishCommands.h"
#include "site/FilePane.h"
#include "site/TagChecking.h"
#include "tags/HTMLGlobal.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

using namespace MainWindowSupport;

namespace {

// The publishing commands with multi-publishing beside them, which takes the file pane's files;
// the site window gives what these reach: the documents whose page is saved and published, and
// the report pane they close.
std::unique_ptr<THTMLEMainForm> MakePublishingWindow() {
    return MakeSiteWindow(
        {Feature(&THTMLEMainForm::PublishCommands), Feature(&THTMLEMainForm::MultiPublishing)});
}

const String PageText = "<html>\r\n<body>New</body>\r\n</html>\r\n";
const String PublishedText = "<HTML>\r\n<BODY>New</BODY>\r\n</HTML>\r\n";
const String UploadQuestion =
    "THIS IS NOT BEING PUBLISHED TO THE UPLOAD FOLDER\n\rIS THIS CORRECT?";

class PublishCommandsTest : public PublishingWindowTest {
public:
    void SetUp() override {
        MakeSiteAndPublisher("Site");
        Upload = Folder("upload");
        Form = MakePublishingWindow();
    }

    // A saved page whose editor holds newer text.
    String ModifiedPage(const String& name) {
        WriteProgramFile(Site + name, "old\r\n");
        UsePage(*Form, 0, Site + name, PageText, true);
        return Site + name;
    }

    bool NothingPublished() const { return std::filesystem::is_empty(Upload); }

    // For Validation on the page, its editor holding text, with Yes to the upload question and
    // OK to the message that tells what was published.
    void Validate(int page, const String& text) {
        Form->PageControl1->SetActivePage(Form->TabSheets[page]);
        Form->GetMemo(page)->SetText(text);
        Form->GetMemo(page)->SetModified(true);
        TestHooks::AnswerMessageBox(IDYES);
        TestHooks::AnswerMessageBox(IDOK);
        Item("ForValidation1").Click();
    }

    String Upload;
    TQmToolbarButton& PublishButton() const {
        return TestSupport::Named<TQmToolbarButton>(*Form, "PublishButton");
    }
};

TEST_F(PublishCommandsTest, PublishSavesAModifiedPageThenPublishesIt) {
    StorePublishFolder(Upload);
    const String page = ModifiedPage("Page.html");
    TestHooks::AnswerMessageBox(IDOK);

    PublishButton().Click();

    EXPECT_EQ(ReadFileBytes(page), PageText);
    EXPECT_FALSE(Form->Memos[0]->Modified());
    EXPECT_EQ(ReadFileBytes(Upload + "Page.html"), PublishedText);
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text,
              page + "\r\n\nhas been published as\r\n\n" + Upload + "Page.html");
}

// Whichever question the user cancels, nothing is saved over nor published over.
TEST_F(PublishCommandsTest, CancelAtEachQuestionPublishesNothing) {
    struct Case {
        const char* Name;
        std::function<void(PublishCommandsTest&)> Arrange;
        std::vector<String> Asked;
    };
    const Case cases[] = {
        {"untitled, not saved",
         [](PublishCommandsTest& t) {
             UsePage(*t.Form, 0, "[untitled1]", PageText, true);
             TestHooks::AnswerMessageBox(IDNO);
         },
         {"File needs to be saved before publishing.\r\nSave it now?"}},
        {"untitled, save dialog cancelled",
         [](PublishCommandsTest& t) {
             UsePage(*t.Form, 0, "[untitled1]", PageText, true);
             TestHooks::AnswerMessageBox(IDYES);
             TestHooks::AnswerDialogCancel();
         },
         {"File needs to be saved before publishing.\r\nSave it now?", ""}},
        {"not the upload folder",
         [](PublishCommandsTest& t) {
             t.StorePublishFolder(t.Site);
             t.ModifiedPage("page.html");
             TestHooks::AnswerMessageBox(IDNO);
         },
         {UploadQuestion}},
    };
    for (const Case& c : cases) {
        TestHooks::Reset();
        StorePublishFolder(Upload);
        c.Arrange(*this);

        PublishButton().Click();

        EXPECT_TRUE(NothingPublished()) << c.Name;
        EXPECT_FALSE(FileExists(Site + "page.html") &&
                     ReadFileBytes(Site + "page.html") == PublishedText)
            << c.Name;
        ASSERT_EQ(TestHooks::Prompts().size(), c.Asked.size()) << c.Name;
        for (size_t i = 0; i < c.Asked.size(); ++i) {
            if (!c.Asked[i].empty()) {
                EXPECT_EQ(TestHooks::Prompts()[i].Text, c.Asked[i]) << c.Name;
            }
        }
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0) << c.Name;
    }
}

// Earlier settings name a file; a cancelled choice must not publish it again.
TEST_F(PublishCommandsTest, ACancelledMultipleChoicePublishesNothing) {
    WriteProgramFile(Site + "old.html", PageText);
    Ferrydock95Form->PubFileName->SetText(Site + "old.html");
    StorePublishFolder(Upload);
    TestHooks::AnswerDialogCancel();

    Item("MultipleDocuments1").Click();

    EXPECT_TRUE(NothingPublished());
    EXPECT_EQ(TestHooks::Prompts().size(), 1u);
}

// Cancelling the folder dialog is the user's choice not to publish: the command ends there,
// without a question or a message.
TEST_F(PublishCommandsTest, WithoutAStoredFolderACancelledDialogEndsPublishWithoutAWord) {
    ModifiedPage("page.html");
    TestHooks::AnswerModalResult(mrCancel);

    PublishButton().Click();

    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Caption, "Quiltmarker - Publishing Folder");
    EXPECT_FALSE(Ferrydock95Form->Visible());
    EXPECT_TRUE(NothingPublished());
    EXPECT_EQ(HTMLPublishToForm, nullptr);
}

std::set<String> NamesIn(const String& folder) {
    std::set<String> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The published copy bears the page's own name, its case kept, as the site's links name the page:
// two pages whose names differ only in case give two copies. The copy offered for a Copy To
// folder as well.
TEST_F(PublishCommandsTest, ThePublishedCopyKeepsThePagesNameAsItIsWritten) {
    StorePublishFolder(Upload);
    const String copies = Folder("copies");
    Ferrydock95Form->CopyTo1->SetText(ExcludeTrailingPathDelimiter(copies));
    const std::set<String> names = {"QuickStart.html", "FAQ.html", "faq.html"};
    for (const String& name : names) {
        SCOPED_TRACE(name);
        TestHooks::Reset();
        const String page = "<p>" + name + "</p>\r\n";
        WriteProgramFile(Site + name, page);
        UsePage(*Form, 0, Site + name, page);
        TestHooks::AnswerMessageBox(IDOK);  // published
        TestHooks::AnswerMessageBox(IDYES); // copied

        PublishButton().Click();

        ASSERT_FALSE(TestHooks::Prompts().empty());
        EXPECT_EQ(TestHooks::Prompts()[0].Text,
                  Site + name + "\r\n\nhas been published as\r\n\n" + Upload + name);
        EXPECT_EQ(ReadFileBytes(Upload + name), "<P>" + name + "</P>\r\n");
        EXPECT_EQ(ReadFileBytes(copies + name), page);
    }
    EXPECT_EQ(NamesIn(Upload), names);
    EXPECT_EQ(NamesIn(copies), names);
}

// OK in the publisher's window keeps what the user confirmed there, the folder typed into its
// box too, however the run ends: published, or stopped by an error that the program shows.
TEST_F(PublishCommandsTest, OKKeepsTheFolderConfirmedEvenWhenItsRunFails) {
    struct Case {
        const char* Name;
        bool PageThere;
        String Shown; // the message the run ends with
    };
    const String page = Site + "page.html";
    const Case cases[] = {
        {"published", true, page + "\r\n\nhas been published as\r\n\n" + Upload + "page.html"},
        {"the page cannot be read", false, FileErrorMessage("Cannot open", page, ENOENT) + "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::Reset();
        StorePublishFolder(Site);
        DeleteProgramFile(page);
        if (c.PageThere)
            WriteProgramFile(page, PageText);
        TestHooks::AnswerModal([&](TForm&) {
            TFerrydock95Form& f = *Ferrydock95Form;
            f.PubFileName->SetText(page);
            f.PublishTo->SetFocus();
            f.PublishTo->SetText("");
            TestHooks::TypeText(*f.PublishTo, Upload);
            TestHooks::ClickMouse(*f.OKButton, 5, 5);
        });
        TestHooks::AnswerMessageBox(IDOK);

        Item("SetupPublisher").Click();

        ASSERT_FALSE(TestHooks::Prompts().empty());
        EXPECT_EQ(TestHooks::Prompts().back().Text, c.Shown);
        EXPECT_FALSE(Ferrydock95Form->Visible());
        EXPECT_EQ(Form->PublishCommands->ReadPublishFolder(), Upload);
        EXPECT_EQ(Ferrydock95Form->PublishTo->Text(), Upload);
        EXPECT_EQ(Ferrydock95Form->PublishTo->Items().IndexOf(Upload), 0);
    }
}

// Another program swaps the publish folder for a link to another folder and back, again and
// again, while the user publishes through the menu: whatever the moment, the copy goes into the
// publish folder or nowhere, never into the other folder.
TEST_F(PublishCommandsTest, APublishFolderSwappedForALinkNeverSendsTheCopyElsewhere) {
    namespace fs = std::filesystem;
    const String other = Folder("other");
    const String othersOwn = "the other folder's own\r\n";
    WriteProgramFile(other + "page.html", othersOwn);
    WriteProgramFile(Upload + "index.html", "kept"); // a folder of the site's, never empty
    StorePublishFolder(Upload);
    WriteProgramFile(Site + "page.html", PageText);
    UsePage(*Form, 0, Site + "page.html", PageText);
    const fs::path upload = ExcludeTrailingPathDelimiter(Upload);
    const fs::path moved = upload.string() + "-moved";
    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        std::error_code ignored;
        while (!stop) {
            fs::rename(upload, moved, ignored);
            fs::create_directory_symlink(ExcludeTrailingPathDelimiter(other), upload, ignored);
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            if (fs::is_symlink(upload))
                fs::remove(upload, ignored);
            fs::rename(moved, upload, ignored);
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    // Enter at whatever comes: the message that the page was published, a question whether to
    // publish where the folder leads now, an error.
    auto previous = TestHooks::SetUnansweredPromptHandler([](const auto&, const auto&) {});
    for (int round = 0; round < 300; ++round) {
        try {
            PublishButton().Click();
        } catch (const Exception&) {
        }
    }
    TestHooks::SetUnansweredPromptHandler(previous);
    stop = true;
    swapper.join();

    EXPECT_EQ(NamesIn(other), std::set<String>{"page.html"});
    EXPECT_EQ(ReadFileBytes(other + "page.html"), othersOwn);
    EXPECT_EQ(ReadFileBytes(Upload + "page.html"), PublishedText);
}

// The publisher that a run without a folder left open for its settings is taken over by the
// commands that show it modally, Set up's Publisher and the folder dialog's Advanced Setup: each
// shows it as its own window again, and its Cancel closes it, storing nothing of what was typed
// there. After Advanced Setup left so, the folder choice was cancelled: Publish ends there.
TEST_F(PublishCommandsTest, ThePublisherLeftOpenByARunIsShownAgainBySetUpAndAdvancedSetup) {
    bool shownModally = false;
    const auto answerPublisher = [this, &shownModally] {
        TestHooks::AnswerModal([this, &shownModally](TForm& form) {
            shownModally = &form == Ferrydock95Form && Ferrydock95Form->Visible();
            Ferrydock95Form->PublishTo->SetText(Upload);
            Ferrydock95Form->CancelButton->Click();
        });
    };
    struct Command {
        std::function<void()> Run;
        bool OpenAfterwards;
    };
    const Command commands[] = {
        {[&] {
             answerPublisher();
             Item("SetupPublisher").Click();
         },
         false},
        {[&] {
             TestHooks::AnswerModal([](TForm& dialog) {
                 static_cast<THTMLPublishToForm&>(dialog).SetupButton->Click();
             });
             answerPublisher();
             PublishButton().Click();
         },
         false},
    };
    for (const Command& command : commands) {
        TestHooks::Reset();
        StorePublishFolder("");
        WriteProgramFile(Site + "page.html", PageText);
        UsePage(*Form, 0, Site + "page.html", PageText);
        TestHooks::AnswerModal([](TForm& dialog) { // an empty folder confirmed
            TestSupport::Named<TButton>(dialog, "OKButton").Click();
        });
        TestHooks::AnswerMessageBox(IDYES); // an empty folder is not the upload folder either
        TestHooks::AnswerMessageBox(IDOK);  // no folder
        PublishButton().Click();
        ASSERT_TRUE(Ferrydock95Form->Visible());
        const size_t asked = TestHooks::Prompts().size();
        shownModally = false;

        command.Run();

        EXPECT_TRUE(shownModally);
        for (size_t i = asked; i < TestHooks::Prompts().size(); ++i)
            EXPECT_NE(TestHooks::Prompts()[i].Text, "Cannot make a visible window modal.");
        EXPECT_EQ(Ferrydock95Form->Visible(), command.OpenAfterwards);
        EXPECT_EQ(Form->PublishCommands->ReadPublishFolder(), "");
        EXPECT_TRUE(NothingPublished());
        Ferrydock95Form->Hide();
    }
}

// Leaving the publisher without OK stores nothing of what was changed in it, however it is left:
// the folder typed (and left for the next box, which stores it while the window is open), a
// ticked option, a copy-to folder and the tag case all go back, in the store and in the window.
TEST_F(PublishCommandsTest, LeavingThePublisherWithoutOKStoresNothing) {
    struct Case {
        const char* Name;
        std::function<void(TFerrydock95Form&)> Leave;
    };
    const Case cases[] = {
        {"Cancel", [](TFerrydock95Form& f) { TestHooks::ClickMouse(*f.CancelButton, 5, 5); }},
        {"Escape", [](TFerrydock95Form& f) { TestHooks::PressKey(*f.CopyTo1, VK_ESCAPE); }},
        {"close box", [](TFerrydock95Form& f) { f.Close(); }},
    };
    const auto stored = [](const String& key, const String& name) {
        TRegistry reg;
        if (!reg.OpenKeyReadOnly(key) || !reg.ValueExists(name))
            return String("(none)");
        return reg.GetDataType(name) == rdInteger ? IntToStr(reg.ReadInteger(name))
                                                  : reg.ReadString(name);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::Reset();
        StorePublishFolder(Upload);
        TestHooks::AnswerModal([&](TForm&) {
            TFerrydock95Form& f = *Ferrydock95Form;
            EXPECT_EQ(f.PublishTo->Text(), Upload);
            f.PublishTo->SetFocus();
            f.PublishTo->SetText("");
            TestHooks::TypeText(*f.PublishTo, "a&b<c");
            f.CopyTo1->SetFocus();
            TestHooks::TypeText(*f.CopyTo1, "/srv/copy");
            TestHooks::ClickMouse(*f.CompactCheck, 5, 5);
            TestHooks::ClickMouse(*f.LowerCaseButton, 5, 5);
            ASSERT_EQ(stored(PublishKey, "PublishTo"), "a&b<c"); // stored while the window is open
            ASSERT_EQ(stored(PublishKey, "CompactFile"), "1");
            c.Leave(f);
        });

        Item("SetupPublisher").Click();

        TFerrydock95Form& f = *Ferrydock95Form;
        EXPECT_FALSE(f.Visible());
        EXPECT_EQ(Form->PublishCommands->ReadPublishFolder(), Upload);
        EXPECT_EQ(stored(PublishKey, "CompactFile"), "(none)");
        EXPECT_EQ(stored(PublishKey + "\\CopyTo", "1"), "(none)");
        EXPECT_EQ(stored(PublishKey + "\\PublishFolders", "1"), "(none)");
        EXPECT_EQ(stored(PublishKey + "\\Tags", "LowerCase"), "(none)");
        EXPECT_EQ(f.PublishTo->Items().Count(), 0);
        EXPECT_EQ(f.CopyTo1->Text(), "");
        EXPECT_FALSE(f.CompactCheck->Checked());
        EXPECT_FALSE(f.WrapTextCheck->Enabled());
        EXPECT_TRUE(f.UpperCaseButton->Checked());
        EXPECT_FALSE(f.LowerCaseButton->Checked());
    }
}

// With no folder stored, Multiple Documents asks for one before the files. Leaving that dialog
// without a choice ends the command there: no file chooser, no publisher, nothing stored or
// published. A folder chosen there is where the files go.
TEST_F(PublishCommandsTest, MultipleDocumentsEndsWhenTheFolderDialogIsLeftWithoutAChoice) {
    struct Case {
        const char* Name;
        std::function<void(THTMLPublishToForm&)> Leave;
    };
    const Case cases[] = {
        {"Cancel", [](THTMLPublishToForm& d) { TestHooks::ClickMouse(*d.CancelButton, 5, 5); }},
        {"Escape", [](THTMLPublishToForm& d) { TestHooks::PressKey(*d.PublishTo, VK_ESCAPE); }},
        {"close box", [](THTMLPublishToForm& d) { d.Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::Reset();
        StorePublishFolder("");
        TestHooks::AnswerModal([&](TForm& dialog) {
            auto& folderDialog = static_cast<THTMLPublishToForm&>(dialog);
            folderDialog.PublishTo->SetText(Upload);
            c.Leave(folderDialog);
        });

        Item("MultipleDocuments1").Click();

        ASSERT_EQ(TestHooks::Prompts().size(), 1u);
        EXPECT_EQ(TestHooks::Prompts()[0].Caption, "Quiltmarker - Publishing Folder");
        EXPECT_FALSE(Ferrydock95Form->Visible());
        EXPECT_EQ(Form->PublishCommands->ReadPublishFolder(), "");
        EXPECT_TRUE(NothingPublished());
    }

    TestHooks::Reset();
    WriteProgramFile(Site + "a.html", PageText);
    TestHooks::AnswerModal([&](TForm& dialog) {
        auto& folderDialog = static_cast<THTMLPublishToForm&>(dialog);
        folderDialog.PublishTo->SetText(Upload);
        folderDialog.OKButton->Click();
    });
    TestHooks::TDialogAnswer files;
    files.Accepted = true;
    files.Files = {Site + "a.html"};
    files.FileName = files.Files[0];
    TestHooks::AnswerDialog(files);
    TestHooks::AnswerMessageBox(IDNO); // no more messages

    Item("MultipleDocuments1").Click();

    EXPECT_EQ(Form->PublishCommands->ReadPublishFolder(), Upload);
    EXPECT_EQ(ReadFileBytes(Upload + "a.html"), PublishedText);
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
}

// The publisher left open for its settings is a window of its own: keys typed into its fields edit
// them, and the main window's shortcuts for the same keys (Select All, Cut) leave the page alone.
TEST_F(PublishCommandsTest, KeysTypedInTheOpenPublisherActOnItsFields) {
    Form.reset();
    Form = MakeApplicationMainWindow();
    const String page = ModifiedPage("page.html");
    TestHooks::AnswerModal([](TForm& dialog) { // an empty folder confirmed
        TestSupport::Named<TButton>(dialog, "OKButton").Click();
    });
    TestHooks::AnswerMessageBox(IDYES);
    TestHooks::AnswerMessageBox(IDOK);
    PublishButton().Click();
    ASSERT_TRUE(Ferrydock95Form->Visible());
    TRichEdit& editor = *Form->Memos[0];
    editor.SetSelStart(3);
    TComboBox& field = *Ferrydock95Form->PubFileName;
    field.SetFocus();
    ASSERT_EQ(field.Text(), page);

    TestHooks::PressKey(field, 'A', {ssCtrl});
    EXPECT_EQ(field.SelLength(), static_cast<int>(page.size()));
    TestHooks::PressKey(field, 'X', {ssCtrl});
    EXPECT_EQ(TestHooks::ClipboardText(), page);
    EXPECT_EQ(field.Text(), "");

    EXPECT_EQ(editor.Text(), PageText);
    EXPECT_EQ(editor.SelStart(), 3);
    EXPECT_EQ(editor.SelLength(), 0);
    Ferrydock95Form->Hide();
}

TEST_F(PublishCommandsTest, CtrlOnlyChoosesTheFolderAfterSavingThePage) {
    StorePublishFolder("/srv/old");
    const String page = ModifiedPage("page.html");
    TestHooks::SetKeyDown(VK_CONTROL, true);
    TestHooks::AnswerModal([&](TForm& dialog) {
        auto& publishTo = static_cast<THTMLPublishToForm&>(dialog);
        EXPECT_EQ(publishTo.PublishTo->Text(), "/srv/old");
        EXPECT_TRUE(publishTo.PageInUse);
        EXPECT_EQ(publishTo.PagePath, page);
        publishTo.PublishTo->SetText(Upload);
        publishTo.OKButton->Click();
    });

    PublishButton().Click();

    EXPECT_EQ(ReadFileBytes(page), PageText);
    EXPECT_TRUE(NothingPublished());
    EXPECT_EQ(Form->PublishCommands->ReadPublishFolder(), Upload);
}

TEST_F(PublishCommandsTest, TheFolderDialogKeepsTwentyFourFolders) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(PublishKey + "\\PublishFolders", true));
    for (int i = 1; i <= 30; ++i)
        reg.WriteString(IntToStr(i), "/f" + IntToStr(i));
    THTMLPublishToForm dialog(nullptr);
    TestHooks::AnswerModal([](TForm& shown) {
        auto& publishTo = static_cast<THTMLPublishToForm&>(shown);
        EXPECT_EQ(publishTo.PublishTo->Items().Count(), 24);
        publishTo.PublishTo->SetText("/new");
        publishTo.OKButton->Click();
    });

    EXPECT_EQ(dialog.ShowModal(), mrOk);

    ASSERT_TRUE(reg.OpenKeyReadOnly(PublishKey + "\\PublishFolders"));
    EXPECT_EQ(reg.ReadString("1"), "/new");
    EXPECT_EQ(reg.ReadString("24"), "/f23");
    EXPECT_FALSE(reg.ValueExists("25"));
}

// A replace code publishes its own text whatever letters its name is made of; a date that an
// older date dialog froze under its format's name gives way to the date of publishing.
TEST_F(PublishCommandsTest, ReplaceCodesKeepTheirNamesAndFrozenDatesAreRenewed) {
    const TFormatSettings savedLocale = FormatSettings;
    FormatSettings = EnglishFormatSettings();
    SetTimeZoneForTests("Europe/London");
    SetClockForTests([] { return EncodeDate(2026, 12, 9) + EncodeTime(12, 0, 0, 0); });
    StorePublishFolder(Upload);
    Store(ReplaceCodesKey(), {{"css", "main.css"},
                              {"dd", "Dear Dora"},
                              {"ms", "Microsoft"},
                              {"tt", "Top"},
                              {"ss", "3 slides"},
                              {"header", "Olvane Pages"},
                              {"yyyy", "1999"},
                              {"AM/PM", "am"},
                              {"mm", "07"},
                              {"ddd d mmmm yyyy", "Sat 12 December 2026"},
                              {"HH:NN", "10:30 GMT"}});
    const String page = "<html>\r\n<body>{{css}}|{{DD}}|{{ms}}|{{tt}}|{{ss}}|{{header}}|"
                        "{{yyyy}}|{{am/pm}}|{{mm}}|"
                        "{{ddd d mmmm yyyy}}|{{hh:nn}} {{GMT}}</body>\r\n</html>\r\n";
    WriteProgramFile(Site + "codes.html", page);
    UsePage(*Form, 0, Site + "codes.html", page);
    TestHooks::AnswerMessageBox(IDOK);

    PublishButton().Click();

    EXPECT_EQ(ReadFileBytes(Upload + "codes.html"),
              "<HTML>\r\n<BODY>main.css|Dear Dora|Microsoft|Top|3 slides|Olvane Pages|"
              "1999|am|07|Wed 9 December 2026|12:00 GMT</BODY>\r\n</HTML>\r\n");
    SetClockForTests({});
    SetTimeZoneForTests("");
    FormatSettings = savedLocale;
}

TEST_F(PublishCommandsTest, TheButtonHintShortensTheUploadFolder) {
    StorePublishFolder("/srv/upload/pages");
    Form->PublishCommands->PublishButtonMouseEnter(&PublishButton());
    EXPECT_EQ(PublishButton().Hint(), "Publish file (Ctrl to change folder)\r\n.../pages");
}

TEST_F(PublishCommandsTest, TheValidationCopyIsPublishedBesideThePageAndEverythingComesBack) {
    StorePublishFolder(Upload);
    const String page = ModifiedPage("Page.html");
    TestHooks::AnswerMessageBox(IDYES); // the page's folder is not the upload folder
    TestHooks::AnswerMessageBox(IDOK);

    Item("ForValidation1").Click();

    EXPECT_EQ(ReadFileBytes(Site + "zvalid~.html"), PublishedText);
    EXPECT_EQ(ReadFileBytes(page), "old\r\n");
    EXPECT_EQ(Form->FileNames[0], page);
    EXPECT_EQ(Form->TabSheets[0]->Caption(), "Page.html");
    EXPECT_TRUE(Form->Memos[0]->Modified());
    EXPECT_EQ(Form->PublishCommands->ReadPublishFolder(), Upload);
    EXPECT_TRUE(NothingPublished());
}

// The validation copy's folder is its run's alone: the stored publish folder never names it, not
// while the run asks, nor after the publisher's window was opened and left.
TEST_F(PublishCommandsTest, TheValidationCopysFolderIsNeverStored) {
    StorePublishFolder(Upload);
    ModifiedPage("Page.html");
    String storedWhileAsked;
    TestHooks::TUnansweredHandler previous =
        TestHooks::SetUnansweredPromptHandler([&](const TestHooks::TPrompt&, const String&) {
            storedWhileAsked = Form->PublishCommands->ReadPublishFolder();
        });
    Item("ForValidation1").Click(); // the upload question, left unanswered, is declined
    TestHooks::SetUnansweredPromptHandler(previous);
    EXPECT_EQ(storedWhileAsked, Upload);

    TestHooks::AnswerMessageBox(IDYES); // the page's folder is not the upload folder
    TestHooks::AnswerMessageBox(IDOK);
    Item("ForValidation1").Click();
    EXPECT_TRUE(FileExists(Site + "zvalid~.html"));
    TestHooks::AnswerModal([](TForm&) { Ferrydock95Form->CancelButton->Click(); });
    Item("SetupPublisher").Click();
    EXPECT_EQ(Form->PublishCommands->ReadPublishFolder(), Upload);
}

// "zvalid~.html" is the program's own name beside the page: a file of the user's of that name, or
// a link of that name to a file elsewhere, stays as it is; the copy takes the next free name, and
// the message names the file really written. A run declined at the question leaves no copy.
TEST_F(PublishCommandsTest, TheValidationCopyNeverTakesAFileOrLinkThatHoldsItsName) {
    StorePublishFolder(Upload);
    const String page = ModifiedPage("Page.html");
    const String elsewhere = Folder("elsewhere");
    WriteProgramFile(elsewhere + "linked.html", "the linked file");
    WriteProgramFile(Site + "zvalid~.html", "the user's own");
    std::filesystem::create_symlink(elsewhere + "linked.html", Site + "zvalid~2.html");

    TestHooks::AnswerMessageBox(IDYES); // the page's folder is not the upload folder
    TestHooks::AnswerMessageBox(IDOK);
    Item("ForValidation1").Click();

    EXPECT_EQ(ReadFileBytes(Site + "zvalid~.html"), "the user's own");
    EXPECT_TRUE(std::filesystem::is_symlink(Site + "zvalid~2.html"));
    EXPECT_EQ(ReadFileBytes(elsewhere + "linked.html"), "the linked file");
    EXPECT_EQ(ReadFileBytes(Site + "zvalid~3.html"), PublishedText);
    ASSERT_EQ(TestHooks::Prompts().size(), 2u);
    EXPECT_EQ(TestHooks::Prompts()[1].Text,
              Site + "zvalid~3.html\r\n\nhas been published as\r\n\n" + Site + "zvalid~3.html");
    EXPECT_EQ(ReadFileBytes(page), "old\r\n");
    EXPECT_EQ(Form->FileNames[0], page);
    EXPECT_TRUE(Form->Memos[0]->Modified());

    TestHooks::Reset();
    TestHooks::AnswerMessageBox(IDNO); // declined: not the upload folder
    Item("ForValidation1").Click();
    EXPECT_FALSE(FileExists(Site + "zvalid~4.html")) << "a copy not published goes again";
    EXPECT_EQ(ReadFileBytes(Site + "zvalid~.html"), "the user's own");
}

// The publisher replaces an older copy at the published name, and a link standing there too: the
// file the link leads to, in another folder, stays as it is.
TEST_F(PublishCommandsTest, APublishedCopyTakesTheLinksPlaceNeverItsTarget) {
    StorePublishFolder(Upload);
    ModifiedPage("page.html");
    const String elsewhere = Folder("elsewhere");
    WriteProgramFile(elsewhere + "linked.html", "the linked file");
    std::filesystem::create_symlink(elsewhere + "linked.html", Upload + "page.html");
    TestHooks::AnswerMessageBox(IDOK);

    PublishButton().Click();

    EXPECT_FALSE(std::filesystem::is_symlink(Upload + "page.html"));
    EXPECT_EQ(ReadFileBytes(Upload + "page.html"), PublishedText);
    EXPECT_EQ(ReadFileBytes(elsewhere + "linked.html"), "the linked file");
}

// The validation copy goes beside the page in the folder the page was read from: once another
// program moved that folder away and put a link to another folder in its place, the copy is
// published in the folder moved, the message names it there, and the other folder, which holds
// files of the page's and the copy's names, stays as it was.
TEST_F(PublishCommandsTest, TheValidationCopyGoesIntoTheFolderThePageWasReadFrom) {
    StorePublishFolder(Upload);
    const String page = Site + "Page.html";
    WriteProgramFile(page, "old\r\n");
    AnswerFiles({page});
    Item("OpenFile1").Click();
    ASSERT_EQ(Form->FileNames[Form->ActivePageIndex()], page);
    Form->GetMemo(-1)->SetText(PageText);
    const String site = ExcludeTrailingPathDelimiter(Site);
    const String moved = site + " moved/";
    const String other = Folder("other");
    WriteProgramFile(other + "Page.html", "another folder's page");
    WriteProgramFile(other + "zvalid~.html", "another folder's copy");
    std::filesystem::rename(site, moved);
    std::filesystem::create_directory_symlink(other, site);
    TestHooks::AnswerMessageBox(IDYES); // the page's folder is not the upload folder
    TestHooks::AnswerMessageBox(IDOK);
    const size_t opened = TestHooks::Prompts().size();

    Item("ForValidation1").Click();

    EXPECT_EQ(ReadFileBytes(moved + "zvalid~.html"), PublishedText);
    EXPECT_EQ(ReadFileBytes(moved + "Page.html"), "old\r\n");
    EXPECT_EQ(ReadFileBytes(other + "Page.html"), "another folder's page");
    EXPECT_EQ(ReadFileBytes(other + "zvalid~.html"), "another folder's copy");
    std::set<String> otherFiles;
    for (const auto& entry : std::filesystem::directory_iterator(other))
        otherFiles.insert(entry.path().filename().string());
    EXPECT_EQ(otherFiles, (std::set<String>{"Page.html", "zvalid~.html"}));
    ASSERT_EQ(TestHooks::Prompts().size(), opened + 2);
    EXPECT_EQ(TestHooks::Prompts().back().Text,
              moved + "zvalid~.html\r\n\nhas been published as\r\n\n" + moved + "zvalid~.html");
    EXPECT_EQ(Form->FileNames[0], page);
    EXPECT_TRUE(Form->Memos[0]->Modified());
    EXPECT_TRUE(NothingPublished());
}

// A page opened through a link of the user's, to its folder or to its file in another folder:
// the copy goes beside the page where the user sees it, named through the link as the page is,
// never beside the file the link leads to.
TEST_F(PublishCommandsTest, TheValidationCopyIsNamedAsThePageIs) {
    struct Case {
        const char* Link;
        String Page;      // opened
        String FileThere; // the page's file, made through the link
        String Elsewhere; // a folder that gets no copy, or none
    };
    const String linked = Folder("links") + "site";
    std::filesystem::create_directory_symlink(Site, linked);
    const String elsewhere = Folder("elsewhere");
    std::filesystem::create_symlink(elsewhere + "real.html", Site + "Linked.html");
    const Case cases[] = {
        {"to its folder", linked + "/Page.html", linked + "/Page.html", ""},
        {"to its file", Site + "Linked.html", elsewhere + "real.html", elsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Link);
        TestHooks::Reset();
        std::filesystem::remove(Site + "zvalid~.html");
        StorePublishFolder(Upload);
        WriteProgramFile(c.FileThere, "old\r\n");
        AnswerFiles({c.Page});
        Item("OpenFile1").Click();
        ASSERT_EQ(Form->FileNames[Form->ActivePageIndex()], c.Page);
        Form->GetMemo(-1)->SetText(PageText);
        TestHooks::AnswerMessageBox(IDYES); // the page's folder is not the upload folder
        TestHooks::AnswerMessageBox(IDOK);

        Item("ForValidation1").Click();

        EXPECT_EQ(ReadFileBytes(Site + "zvalid~.html"), PublishedText);
        const String copy = ExtractFilePath(c.Page) + "zvalid~.html";
        EXPECT_EQ(TestHooks::Prompts().back().Text,
                  copy + "\r\n\nhas been published as\r\n\n" + copy);
        if (!c.Elsewhere.empty()) {
            EXPECT_FALSE(FileExists(c.Elsewhere + "zvalid~.html"));
        }
        EXPECT_EQ(ReadFileBytes(c.FileThere), "old\r\n");
        EXPECT_EQ(Form->FileNames[Form->ActivePageIndex()], c.Page);
        TestHooks::AnswerMessageBox(IDNO); // the page's changes are not kept
        Item("Close1").Click();
    }
}

// The copy a validation published is the program's own: a later validation in the same folder,
// of this page or another, replaces it while it is still as published, also after validations
// in other folders. A copy that another program changed, or put a link in the place of, is no
// longer the program's: it stays, and the copy takes the next free name.
TEST_F(PublishCommandsTest, ValidationAgainReplacesOnlyItsOwnCopyAsPublished) {
    struct Case {
        const char* Meanwhile;
        std::function<void(PublishCommandsTest&)> Act;
        String LeftInFirst; // what "zvalid~.html" holds afterwards; the new copy's own when empty
        String NewCopy;
    };
    const String second = "<html>\r\n<body>Second</body>\r\n</html>\r\n";
    const String secondPublished = "<HTML>\r\n<BODY>Second</BODY>\r\n</HTML>\r\n";
    const Case cases[] = {
        {"nothing", [](PublishCommandsTest&) {}, "", "zvalid~.html"},
        {"a third validation", [](PublishCommandsTest& t) { t.Validate(0, "<html>Third</html>"); },
         "", "zvalid~.html"},
        {"validations in another folder and in this one",
         [](PublishCommandsTest& t) {
             const String other = Folder("other") + "other.html";
             WriteProgramFile(other, "old\r\n");
             UsePage(*t.Form, 1, other, PageText, true);
             t.Validate(1, PageText);
             t.Validate(0, "<html>Between</html>");
             EXPECT_EQ(ReadFileBytes(Folder("other") + "zvalid~.html"), PublishedText);
         },
         "", "zvalid~.html"},
        {"changed by another program",
         [](PublishCommandsTest& t) { TestSupport::PlantFile(t.Site + "zvalid~.html", "theirs"); },
         "theirs", "zvalid~2.html"},
        {"a link put in its place",
         [](PublishCommandsTest& t) {
             std::filesystem::remove(t.Site + "zvalid~.html");
             std::filesystem::create_symlink(t.Site + "Page.html", t.Site + "zvalid~.html");
         },
         "old\r\n", "zvalid~2.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Meanwhile);
        TestHooks::Reset();
        for (const auto& entry : std::filesystem::directory_iterator(Site))
            std::filesystem::remove(entry.path());
        Form.reset();
        Form = MakePublishingWindow();
        StorePublishFolder(Upload);
        const String page = ModifiedPage("Page.html");
        Validate(0, PageText);
        ASSERT_EQ(ReadFileBytes(Site + "zvalid~.html"), PublishedText);
        c.Act(*this);

        Validate(0, second);

        EXPECT_EQ(ReadFileBytes(Site + c.NewCopy), secondPublished);
        if (!c.LeftInFirst.empty()) {
            EXPECT_EQ(ReadFileBytes(Site + "zvalid~.html"), c.LeftInFirst);
        }
        std::set<String> files;
        for (const auto& entry : std::filesystem::directory_iterator(Site))
            files.insert(entry.path().filename().string());
        std::set<String> expected{"Page.html", "zvalid~.html", c.NewCopy};
        EXPECT_EQ(files, expected);
        EXPECT_EQ(ReadFileBytes(page), "old\r\n");
        EXPECT_EQ(Form->FileNames[0], page);
    }
}

TEST_F(PublishCommandsTest, AnUntitledPageIsNotPublishedForValidation) {
    StorePublishFolder(Upload);
    UsePage(*Form, 0, "[untitled1]", PageText, true);
    TestHooks::AnswerMessageBox(IDOK);

    Item("ForValidation1").Click();

    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text,
              "You must save the file before publishing it for validation.");
    EXPECT_EQ(Form->FileNames[0], "[untitled1]");
}

// Set-up shows the publisher in the chosen button style, set to stay open after a run and to say
// what it published, whatever an earlier command left set; its OK runs the publisher and ends
// the window's modal loop. In help-pointer mode it shows nothing.
TEST_F(PublishCommandsTest, SetUpShowsThePublisherSetToTellWhatItPublished) {
    const String page = Site + "page.html";
    WriteProgramFile(page, PageText);
    for (int flat : {1, 0}) {
        SCOPED_TRACE(flat);
        TestHooks::Reset();
        Store(ProductKey, {{"Office97Style", flat}});
        Ferrydock95Form->CloseAfterRun = true;
        Ferrydock95Form->NoPublishedMessage = true;
        TModalResult result = mrNone;
        TestHooks::AnswerModal([&](TForm& form) {
            ASSERT_EQ(&form, Ferrydock95Form);
            EXPECT_FALSE(Ferrydock95Form->CloseAfterRun);
            EXPECT_EQ(Ferrydock95Form->PubFileNameButton->Flat(), flat == 1);
            Ferrydock95Form->PubFileName->SetText(page);
            Ferrydock95Form->PublishTo->SetText(Upload);
            Ferrydock95Form->OKButton->Click();
            result = form.ModalResult();
        });
        TestHooks::AnswerMessageBox(IDOK);
        DeleteProgramFile(Upload + "page.html");

        Item("SetupPublisher").Click();

        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(ReadFileBytes(Upload + "page.html"), PublishedText);
        ASSERT_EQ(TestHooks::Prompts().size(), 2u);
        EXPECT_EQ(TestHooks::Prompts()[1].Text,
                  page + "\r\n\nhas been published as\r\n\n" + Upload + "page.html");
    }
    TestHooks::Reset();
    Screen->SetCursor(crHelp);
    Item("SetupPublisher").Click();
    EXPECT_TRUE(TestHooks::Prompts().empty());
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// The publisher, made hidden at start-up, opens in the middle of the screen.
TEST_F(PublishCommandsTest, ThePublisherOpensInTheMiddleOfTheScreen) {
    TestHooks::SetScreenSize(1280, 1024);
    TRect shown;
    TestHooks::AnswerModal([&](TForm& form) {
        shown = form.BoundsRect();
        form.SetModalResult(mrCancel);
    });
    Item("SetupPublisher").Click();
    EXPECT_EQ(shown.Left, (1280 - shown.Width()) / 2);
    EXPECT_EQ(shown.Top, (1024 - shown.Height()) / 2);
}

TEST_F(PublishCommandsTest, PrePublishToggleIsStoredAtOnce) {
    const bool before = Form->PrePublish();
    Form->Prepublishfiles1->Click();
    EXPECT_EQ(Form->PrePublish(), !before);
    EXPECT_EQ(Form->Prepublishfiles1->Checked(), !before);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Olvane\\Quiltmarker"));
    EXPECT_EQ(reg.ReadBool("PrePublish"), !before);
}

TEST_F(PublishCommandsTest, OpeningThePublishMenuEnablesWhatCanRun) {
    WriteProgramFile(Site + "a.htm", "x");
    Form->WorkingFileList()->SetDirectory(Site);
    Form->WorkingFileList()->SetMask("*.htm");

    EXPECT_EQ(Item("MultipleDocuments1").MenuIndex(), Item("CurrentDocument1").MenuIndex() + 1);
    EXPECT_EQ(Item("ForValidation1").MenuIndex(), Item("CurrentDocument1").MenuIndex() + 2);
    Form->Publish1->Click();
    EXPECT_FALSE(Item("CurrentDocument1").Enabled());
    const std::vector<TMenuItem*> onFiles = {&Item("MultiPublish1"), &Item("MultiPublish2"),
                                             &Item("MultiCopy1")};
    for (TMenuItem* item : onFiles)
        EXPECT_FALSE(item->Enabled()) << item->Name();

    // A page is open, but no file is selected: only the page's command can run.
    UsePage(*Form, 0, Site + "a.htm", PageText);
    Form->UpdateDocumentCommands();
    Form->Publish1->Click();
    EXPECT_TRUE(Item("CurrentDocument1").Enabled());
    for (TMenuItem* item : onFiles)
        EXPECT_FALSE(item->Enabled()) << item->Name();

    Form->WorkingFileList()->SetSelected(0, true);
    Form->Publish1->Click();
    EXPECT_TRUE(Item("CurrentDocument1").Enabled());
    for (TMenuItem* item : onFiles)
        EXPECT_TRUE(item->Enabled()) << item->Name();
}

// The Publish menu names the commands on the file list as the file list's menu does, and offers
// no item that would do nothing.
TEST_F(PublishCommandsTest, ThePublishMenuShowsOnlyItemsThatRun) {
    std::vector<std::pair<String, bool>> shown;
    for (int i = 0; i < Form->Publish1->Count(); ++i) {
        const TMenuItem* item = Form->Publish1->Items(i);
        shown.emplace_back(item->Caption(), item->Visible());
    }
    EXPECT_EQ(shown, (std::vector<std::pair<String, bool>>{{"&Current Document", true},
                                                           {"&Multiple Documents...", true},
                                                           {"For &Validation", true},
                                                           {"M&ultiPublish", true},
                                                           {"Multi-&Publish...", true},
                                                           {"Mult&iCopy", true},
                                                           {"Multi-&Save...", false}}));
}

// The commands on the active page and on the file list follow the pages: off with none open,
// on once one is.
TEST_F(PublishCommandsTest, ThePublishMenusCommandsNeedAPage) {
    const std::vector<TMenuItem*> items = {&Item("CurrentDocument1"), &Item("MultiPublish1"),
                                           &Item("MultiPublish2"), &Item("MultiCopy1"),
                                           &Item("MultiSave3")};
    for (TMenuItem* item : items)
        EXPECT_FALSE(item->Enabled()) << item->Name();
    UsePage(*Form, 0, Site + "a.htm", PageText);
    Form->UpdateDocumentCommands();
    for (TMenuItem* item : items)
        EXPECT_TRUE(item->Enabled()) << item->Name();
}

// The publishing commands and the external browsers sit where the window always had them.
TEST_F(PublishCommandsTest, ThePublishingCommandsKeepTheirPlaces) {
    Form = MakeMainWindow(); // the places among every feature's items
    const auto names = [](TMenuItem* menu) {
        std::vector<String> list;
        for (int i = 0; i < menu->Count(); ++i)
            list.push_back(menu->Items(i)->Name());
        return list;
    };
    EXPECT_EQ(names(Form->Publish1),
              (std::vector<String>{"CurrentDocument1", "MultipleDocuments1", "ForValidation1",
                                   "MultiPublish1", "MultiPublish2", "MultiCopy1", "MultiSave3"}));
    EXPECT_EQ(names(Form->Setup1),
              (std::vector<String>{"SetupPublisher", "SetupIE1", "SetupNetscapeNavigator1",
                                   "TemplateFolder1", "SetupHelpFiles", "DefaultExtension1"}));
    EXPECT_EQ(Form->Publish1->MenuIndex(), Item("Validate1").MenuIndex() + 1);
    EXPECT_TRUE(Item("MultiPublish1").Visible());
    const TQmToolbarButton* publish = &PublishButton();
    const TQmToolbarButton* ie = &TestSupport::Named<TQmToolbarButton>(*Form, "IEButton");
    EXPECT_EQ(ie->Left(), publish->Left() + publish->Width());
    EXPECT_EQ(TestSupport::Named<TQmToolbarButton>(*Form, "NavigatorButton").Left(),
              ie->Left() + ie->Width());
}

// The folder a page is published into comes from where it was decided: the stored one, else the
// one chosen in the publish-folder dialog, by its OK or through the publisher's window. The run
// leaves the publisher's folder box as the user left it.
TEST_F(PublishCommandsTest, ThePageIsPublishedIntoTheStoredOrTheChosenFolder) {
    const String chosen = IncludeTrailingPathDelimiter(TestSupport::Sandbox("upload2"));
    ForceProgramFolders(chosen);
    struct Case {
        const char* Name;
        std::function<void(PublishCommandsTest&)> Arrange;
        String Folder;
        String Shown; // in the publisher's folder box afterwards
    };
    const String earlier = "/srv/upload/earlier";
    const Case cases[] = {
        {"stored", [](PublishCommandsTest& t) { t.StorePublishFolder(t.Upload); }, Upload, earlier},
        {"chosen in the dialog",
         [&](PublishCommandsTest&) {
             TestHooks::AnswerModal([&](TForm& dialog) {
                 auto& publishTo = static_cast<THTMLPublishToForm&>(dialog);
                 publishTo.PublishTo->SetText(chosen);
                 publishTo.OKButton->Click();
             });
         },
         chosen, earlier},
        {"chosen in the publisher's window from the dialog",
         [&](PublishCommandsTest&) {
             TestHooks::AnswerModal([](TForm& dialog) {
                 static_cast<THTMLPublishToForm&>(dialog).SetupButton->Click();
             });
             TestHooks::AnswerModal([&](TForm&) {
                 Ferrydock95Form->PublishTo->SetText(chosen);
                 Ferrydock95Form->OKButton->Click();
             });
             TestHooks::AnswerMessageBox(IDOK); // the publisher's own run
         },
         chosen, chosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::Reset();
        StorePublishFolder("");
        Ferrydock95Form->PublishTo->SetText(earlier);
        for (const String& folder : {Upload, chosen})
            DeleteProgramFile(folder + "page.html");
        WriteProgramFile(Site + "page.html", PageText);
        UsePage(*Form, 0, Site + "page.html", PageText);
        c.Arrange(*this);
        TestHooks::AnswerMessageBox(IDOK);

        PublishButton().Click();

        for (const String& folder : {Upload, chosen})
            EXPECT_EQ(FileExists(folder + "page.html"), folder == c.Folder) << folder;
        EXPECT_EQ(ReadFileBytes(c.Folder + "page.html"), PublishedText);
        ASSERT_FALSE(TestHooks::Prompts().empty());
        EXPECT_EQ(TestHooks::Prompts().back().Text,
                  Site + "page.html\r\n\nhas been published as\r\n\n" + c.Folder + "page.html");
        EXPECT_EQ(Ferrydock95Form->PublishTo->Text(), c.Shown);
        EXPECT_EQ(Form->PublishCommands->ReadPublishFolder(), c.Folder);
    }
}

} // namespace
