#include "publish/Ferrydock95Main.h"
#include "publish/HTMLISPSelect.h"
#include "publish/InternalBrowser.h"
#include "publish/TableView.h"

#include "PublishingWindow.h"
#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "editor/PrintCommands.h"
#include "platform/ComCtrls.h"
#include "platform/FileStamp.h"
#include "platform/FileUtils.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/SHDocVw.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "site/TagChecking.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

const String SavedText = "<html>\r\n<!-- note -->\r\n<p>{{filename}}</p>\r\n</html>\r\n";

TEST(TableViewTest, TableTagsGetBordersAndCyclingBackgrounds) {
    struct Case {
        const char* Name;
        String Text;
        bool Borders, Backgrounds;
        String Expected;
    };
    const Case cases[] = {
        {"no border: one after the tag name, whatever its case", "<table width=5>", true, false,
         "<table BORDER=1 width=5>"},
        {"border 0", "<TABLE BORDER=0>", true, false, "<TABLE BORDER=1>"},
        {"quoted 0 loses its quotes", "<TABLE BORDER=\"0\" X>", true, false, "<TABLE BORDER=1 X>"},
        {"blanks around = go", "<TABLE border = 0>", true, false, "<TABLE border=1>"},
        {"a border of 5 stays", "<TABLE BORDER=5>", true, false, "<TABLE BORDER=5>"},
        {"an empty value keeps the tag closed", "<TABLE BORDER=>", true, false, "<TABLE BORDER=1>"},
        {"a BGCOLOR stays and takes no colour", "<TABLE BGCOLOR=red><TABLE>", false, true,
         "<TABLE BGCOLOR=red><TABLE BGCOLOR=\"#&FF80FF\">"},
        {"both: the colour comes first", "<TABLE>", true, true,
         "<TABLE BGCOLOR=\"#&FF80FF\" BORDER=1>"},
        {"a tag without its > ends the rewrite", "a<TABLE>b<TABLE BORDER=0", true, false,
         "a<TABLE BORDER=1>b<TABLE BORDER=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TableViewText(c.Text, c.Borders, c.Backgrounds), c.Expected);
    }
    const String seven = "<TABLE><TABLE><TABLE><TABLE><TABLE><TABLE><TABLE>";
    const String cycled = "<TABLE BGCOLOR=\"#&FF80FF\"><TABLE BGCOLOR=\"#&80FFFF\">"
                          "<TABLE BGCOLOR=\"#&FFFF80\"><TABLE BGCOLOR=\"#&8000FF\">"
                          "<TABLE BGCOLOR=\"#&80FF00\"><TABLE BGCOLOR=\"#&FF0080\">"
                          "<TABLE BGCOLOR=\"#&FF80FF\">";
    EXPECT_EQ(TableViewText(seven, false, true), cycled);
    EXPECT_EQ(TableViewText(seven, false, true), cycled) << "every text starts at the first";
}

class BrowserPreviewTest : public PublishingWindowTest {
public:
    void SetUp() override {
        TestHooks::UseFakeBrowser("Shown");
        MakeSiteAndPublisher("My Site");
        Ferrydock95Form->RemoveCommentsCheck->SetChecked(true);
        StorePublishFolder("/srv/upload/");
        Form = MakeMainWindow();
        Browser = Form->InternalBrowser;
        Form->SetPrePublish(false);
        Form->SetPermSave(false);
    }

    // A saved page, open and active; modified when its editor holds other text.
    String SavedPage(const String& name, bool modified = false) {
        WriteProgramFile(Site + name, SavedText);
        UsePage(*Form, 0, Site + name, modified ? String("<p>new</p>") : SavedText, modified);
        Form->UpdateDocumentCommands();
        return Site + name;
    }

    void OpenPreview() {
        BrowserButton().Click();
        Application->ProcessMessages();
    }
    // The lock's time passes, then the button closes the preview.
    void ClosePreview() {
        TestHooks::FireTimer(TestSupport::Named<TTimer>(*Form, "BrowserLockTimer"));
        BrowserButton().Click();
    }

    String StoredPublishFolder() const {
        TRegistry reg;
        reg.OpenKeyReadOnly(PublishKey);
        return reg.ReadString("PublishTo");
    }

    // The file the browser was sent to last.
    static String Shown() {
        const std::vector<String>& navigations = TestHooks::BrowserNavigations();
        return navigations.empty() ? String() : navigations.back();
    }

    // Every name in the site's folder, hidden ones too.
    std::set<String> SiteFiles() const {
        std::set<String> names;
        for (const auto& entry : std::filesystem::directory_iterator(Site))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The preview's own file: hidden, beside the page, of the page's kind.
    void ExpectOwnFileBeside(const String& page) const {
        const String shown = Shown();
        EXPECT_NE(shown, page);
        EXPECT_EQ(ExtractFilePath(shown), ExtractFilePath(page)) << "relative links resolve";
        EXPECT_EQ(ExtractFileName(shown).substr(0, 1), ".") << shown;
        EXPECT_EQ(ExtractFileExt(shown), ExtractFileExt(page));
        EXPECT_EQ(SiteFiles(), (std::set<String>{ExtractFileName(page), ExtractFileName(shown)}));
    }

    bool Showing() const {
        return TestSupport::Named<TWebBrowser>(*Form, "IntBrowser").Visible() &&
               TestSupport::Named<TPanel>(*Form, "BrowserPanel").Visible();
    }

    TQmToolbarButton& BrowserButton() const {
        return TestSupport::Named<TQmToolbarButton>(*Form, "IntBrowserButton");
    }

    TInternalBrowser* Browser = nullptr;
};

TEST_F(BrowserPreviewTest, PrePublishingShowsThePublishedCopyFromAFileOfItsOwnBesideThePage) {
    const String page = SavedPage("Index.html");
    const TFileStamp saved = FileStampOf(page);
    Form->SetPrePublish(true);
    const String backups = IncludeTrailingPathDelimiter(TestSupport::Sandbox("backups"));
    Ferrydock95Form->CopyTo1->SetText(backups);

    OpenPreview();

    ASSERT_TRUE(Showing());
    ExpectOwnFileBeside(page);
    const String shown = Shown();
    EXPECT_EQ(ReadFileBytes(shown), "<HTML>\r\n\r\n<P>Index.html</P>\r\n</HTML>\r\n");
    EXPECT_EQ(FileStampOf(page), saved) << "the page's file is not written, not even in between";
    EXPECT_EQ(StoredPublishFolder(), "/srv/upload/") << "the publish folder is the user's choice";
    EXPECT_TRUE(TestHooks::Prompts().empty()) << "a preview copy asks and tells nothing";
    EXPECT_FALSE(FileExists(backups + "Index.html")) << "nor is it copied anywhere";
    EXPECT_FALSE(Ferrydock95Form->BrowserPreview);
    EXPECT_FALSE(Ferrydock95Form->NoPublishedMessage);
    EXPECT_FALSE(Form->File1->Enabled());
    EXPECT_FALSE(Named<TPageControl>(*Form, "ButtonsPage").Visible());
    EXPECT_EQ(BrowserButton().Hint(), "Close Internal Browser");
    EXPECT_EQ(Form->StatusBar1->Panels().Items(1)->Width(), 500);
    EXPECT_EQ(Form->StatusBar1->Panels().Items(2)->Width(), 0);

    // Switching pre-publishing off meanwhile does not keep the preview's file.
    Form->Prepublishfiles1->Click();
    ClosePreview();

    EXPECT_FALSE(Showing());
    EXPECT_EQ(FileStampOf(page), saved);
    EXPECT_EQ(ReadFileBytes(page), SavedText);
    EXPECT_EQ(SiteFiles(), std::set<String>{"Index.html"});
    TRegistry settings;
    settings.OpenKeyReadOnly("\\Software\\Olvane\\Quiltmarker");
    EXPECT_FALSE(settings.ValueExists("PreviewFile")) << "a removed file is not looked for again";
    EXPECT_TRUE(Form->File1->Enabled());
    EXPECT_TRUE(Named<TPageControl>(*Form, "ButtonsPage").Visible());
    EXPECT_EQ(BrowserButton().Hint(), "Internal Browser");
    EXPECT_EQ(Form->StatusBar1->Panels().Items(1)->Width(), 300);
    EXPECT_EQ(Form->StatusBar1->Panels().Items(4)->Width(), 50);
}

// Without a stored publish folder the preview still publishes, asking for none and storing none.
TEST_F(BrowserPreviewTest, APreviewNeedsNoPublishFolderAndStoresNone) {
    StorePublishFolder("");
    const String page = SavedPage("page.htm");
    Form->SetPrePublish(true);

    OpenPreview();

    ASSERT_TRUE(Showing());
    EXPECT_EQ(ReadFileBytes(Shown()), "<HTML>\r\n\r\n<P>page.htm</P>\r\n</HTML>\r\n");
    EXPECT_TRUE(TestHooks::Prompts().empty());
    EXPECT_EQ(StoredPublishFolder(), "");
    ClosePreview();
    EXPECT_EQ(StoredPublishFolder(), "");
    EXPECT_EQ(ReadFileBytes(page), SavedText);
}

TEST_F(BrowserPreviewTest, AModifiedPageIsShownAsSavedAndStaysModified) {
    const String page = SavedPage("page.htm", true);
    const TFileStamp saved = FileStampOf(page);

    OpenPreview();
    EXPECT_EQ(Shown(), page);
    EXPECT_EQ(SiteFiles(), std::set<String>{"page.htm"}) << "no backup is taken";
    ClosePreview();

    EXPECT_EQ(SiteFiles(), std::set<String>{"page.htm"});
    EXPECT_EQ(FileStampOf(page), saved);
    EXPECT_TRUE(Form->Memos[0]->Modified());
    EXPECT_EQ(Form->Memos[0]->Text(), "<p>new</p>");
}

// Permanent Save on Viewing: the user's own setting saves the page for good before it shows.
TEST_F(BrowserPreviewTest, WithPermanentSaveTheModifiedPageIsSavedAndShown) {
    const String page = SavedPage("page.htm", true);
    Form->SetPermSave(true);

    OpenPreview();
    EXPECT_EQ(Shown(), page);
    EXPECT_EQ(ReadFileBytes(page), "<p>new</p>");
    EXPECT_FALSE(Form->Memos[0]->Modified());
    ClosePreview();
    EXPECT_EQ(ReadFileBytes(page), "<p>new</p>");
}

// The editor's text is published, not the file: the page is not saved to be shown.
TEST_F(BrowserPreviewTest, PrePublishingAModifiedPageShowsItsEditsAndNeverWritesTheFile) {
    const String page = SavedPage("page.htm", true);
    const TFileStamp saved = FileStampOf(page);
    Form->SetPrePublish(true);

    OpenPreview();
    ExpectOwnFileBeside(page);
    EXPECT_EQ(ReadFileBytes(Shown()), "<P>new</P>\r\n");
    EXPECT_EQ(FileStampOf(page), saved);
    EXPECT_TRUE(Form->Memos[0]->Modified());
    ClosePreview();

    EXPECT_EQ(FileStampOf(page), saved);
    EXPECT_TRUE(Form->Memos[0]->Modified());
    EXPECT_EQ(SiteFiles(), std::set<String>{"page.htm"});
}

TEST_F(BrowserPreviewTest, TableViewsAreShownFromThePreviewsOwnFile) {
    struct Case {
        const char* Name;
        bool PrePublish;
        String Expected;
    };
    const Case cases[] = {
        {"the page as it is", false, "<table BORDER=1><tr><td>a</td></tr></table>"},
        {"published first", true, "<TABLE BORDER=1><TR><TD>a</TD></TR></TABLE>\r\n"},
    };
    const String page = Site + "tables.htm";
    WriteProgramFile(page, "<table><tr><td>a</td></tr></table>");
    const TFileStamp saved = FileStampOf(page);
    UsePage(*Form, 0, page, ReadFileBytes(page));
    Item("Borders1").Click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->SetPrePublish(c.PrePublish);
        OpenPreview();
        ExpectOwnFileBeside(page);
        EXPECT_EQ(ReadFileBytes(Shown()), c.Expected);
        EXPECT_EQ(FileStampOf(page), saved);
        ClosePreview();
        EXPECT_EQ(FileStampOf(page), saved);
        EXPECT_EQ(SiteFiles(), std::set<String>{"tables.htm"});
    }
    Item("ShowTables1").Click();
    EXPECT_TRUE(Item("Borders1").Checked());
    EXPECT_FALSE(Item("Normal3").Checked());
}

// Another program moved the page's folder away and put a link to another folder in its place:
// the preview's file is made beside the page where it is now, from the page there, and nothing
// is written into the other folder, not even while the preview shows.
TEST_F(BrowserPreviewTest, APageWhoseFolderWasSwappedIsPreviewedFromWhereItIs) {
    struct Case {
        const char* Name;
        bool PrePublish;
        bool Tables;
        String Expected;
    };
    const Case cases[] = {
        {"published", true, false, "<HTML>\r\n\r\n<P>tables.htm</P>\r\n</HTML>\r\n"},
        {"tables shown", false, true, "<table BORDER=1><tr><td>a</td></tr></table>"},
        {"published, then its tables shown", true, true,
         "<TABLE BORDER=1><TR><TD>a</TD></TR></TABLE>\r\n"},
    };
    const String site = ExcludeTrailingPathDelimiter(Site);
    const String moved = site + " moved/";
    const String other = MainWindowSupport::Folder("other");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const String page = Site + "tables.htm";
        WriteProgramFile(page, c.Tables ? "<table><tr><td>a</td></tr></table>"
                                        : "<HTML>\r\n\r\n<P>tables.htm</P>\r\n</HTML>\r\n");
        MainWindowSupport::AnswerFiles({page});
        Item("OpenFile1").Click();
        ASSERT_EQ(Form->FileNames[Form->ActivePageIndex()], page);
        Form->SetPrePublish(c.PrePublish);
        Item("Normal3").Click();
        if (c.Tables)
            Item("Borders1").Click();
        ASSERT_TRUE(ForceProgramFolders(other));
        WriteProgramFile(other + "tables.htm", "another folder's page");
        std::filesystem::rename(site, moved);
        std::filesystem::create_directory_symlink(other, site);
        auto otherFiles = [&] {
            std::map<String, String> files;
            for (const auto& entry : std::filesystem::directory_iterator(other))
                files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
            return files;
        };
        const std::map<String, String> before = otherFiles();

        OpenPreview();
        ASSERT_TRUE(Showing());
        EXPECT_EQ(ExtractFilePath(Shown()), moved);
        EXPECT_EQ(ReadFileBytes(Shown()), c.Expected);
        EXPECT_EQ(otherFiles(), before) << "while the preview shows";
        ClosePreview();
        EXPECT_EQ(otherFiles(), before);
        EXPECT_FALSE(FileExists(Shown()));

        Item("Close1").Click();
        std::filesystem::remove(site);
        std::filesystem::rename(moved, site);
        std::filesystem::remove_all(other);
    }
}

// A file of the user's, a link or a folder standing where the preview's file goes is never
// written over nor removed: the preview's file takes the next free name beside the page.
TEST_F(BrowserPreviewTest, ThePreviewsFileNeverTakesANameThatIsHeld) {
    const String page = SavedPage("page.htm");
    const TFileStamp saved = FileStampOf(page);
    const String other = MainWindowSupport::Folder("other");
    WriteProgramFile(other + "linked.htm", "the linked file");
    Form->SetPrePublish(true);
    Item("Borders1").Click();
    OpenPreview();
    const String own = Shown();
    ClosePreview();
    const String numbered = ChangeFileExt(own, "") + "2" + ExtractFileExt(own);
    struct Case {
        const char* Name;
        std::function<void()> Plant;
    };
    const Case cases[] = {
        {"a file", [&] { TestSupport::PlantFile(own, "the user's own"); }},
        {"a link", [&] { std::filesystem::create_symlink(other + "linked.htm", own); }},
        {"a folder", [&] { ASSERT_TRUE(ForceProgramFolders(own)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all(own);
        c.Plant();
        OpenPreview();
        EXPECT_TRUE(Showing());
        EXPECT_EQ(Shown(), numbered);
        EXPECT_EQ(ReadFileBytes(numbered), "<HTML>\r\n\r\n<P>page.htm</P>\r\n</HTML>\r\n");
        ClosePreview();
        EXPECT_FALSE(FileExists(numbered));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(own)));
        EXPECT_EQ(FileStampOf(page), saved);
    }
    EXPECT_EQ(ReadFileBytes(other + "linked.htm"), "the linked file");
}

// A preview whose own file cannot be written (the disk full as it is written, whether it is
// pre-published or given the table view) says so, naming the file and why; the preview does not
// show, the button is there for the next try, and the page and its folder stay as they were.
TEST_F(BrowserPreviewTest, APreviewFileThatCannotBeWrittenLeavesEverythingAsItWas) {
    struct Case {
        const char* What;
        bool PrePublish;
        bool Borders;
    };
    const Case cases[] = {{"pre-published", true, false}, {"the table view", false, true}};
    const String page = SavedPage("page.htm");
    const TFileStamp saved = FileStampOf(page);
    const std::set<String> files = SiteFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestHooks::Reset();
        Form->SetPrePublish(c.PrePublish);
        if (Item("Borders1").Checked() != c.Borders)
            Item("Borders1").Click();
        // The program's handler shows what a command raises, as a message box would.
        TestHooks::AnswerMessageBox(IDOK);
        String shown;
        // Only the file beside the page finds the disk full; the settings are written.
        const String site = std::filesystem::canonical(Site).string() + "/";
        SetTemporaryFileHookForTests([site](const String& tempName) {
            const bool beside =
                std::filesystem::weakly_canonical(tempName).string().starts_with(site);
            SetWriteFailureForTests(beside ? 0 : -1);
        });
        try {
            OpenPreview();
        } catch (const Exception& e) {
            shown = e.Message();
        }
        SetTemporaryFileHookForTests(nullptr);
        SetWriteFailureForTests(-1);
        for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
            shown += prompt.Text;

        EXPECT_EQ(Pos("Cannot write file \"" + Site + ".page", shown), 1) << shown;
        EXPECT_NE(Pos("No space left on device", shown), 0) << shown;
        EXPECT_FALSE(Showing());
        EXPECT_TRUE(BrowserButton().Enabled());
        EXPECT_EQ(FileStampOf(page), saved);
        EXPECT_EQ(SiteFiles(), files);

        TestHooks::Reset();
        OpenPreview();
        EXPECT_TRUE(Showing()) << "the next try shows the preview";
        ClosePreview();
        EXPECT_EQ(SiteFiles(), files);
    }
}

// A page the publisher cannot publish (a code left open) shows as it is, never a file found under
// the preview's name, which stays as it is.
TEST_F(BrowserPreviewTest, APageThatPublishesNothingShowsAsItIs) {
    const String page = SavedPage("open.htm");
    Form->SetPrePublish(true);
    OpenPreview();
    const String own = Shown();
    ClosePreview();
    TestSupport::PlantFile(own, "<p>an earlier copy</p>");
    UsePage(*Form, 0, page, "<p>{{unclosed</p>", true);

    TestHooks::AnswerMessageBox(IDOK);
    OpenPreview();

    EXPECT_TRUE(Showing());
    EXPECT_EQ(Shown(), page);
    EXPECT_EQ(TestHooks::Prompts().back().Text, "Syntax error: Unclosed {{");
    EXPECT_EQ(SiteFiles(), (std::set<String>{"open.htm", ExtractFileName(own)}));
    EXPECT_EQ(ReadFileBytes(own), "<p>an earlier copy</p>");
    EXPECT_EQ(ReadFileBytes(page), SavedText);
}

// A run that did not end normally left its preview's file, which the settings still name with
// where it was made: the next start removes it without a word, and removes nothing else the
// settings might name, nor a file that has come to stand at the name since.
TEST_F(BrowserPreviewTest, TheNextStartRemovesWhatAKilledPreviewLeft) {
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const String page = SavedPage("page.htm");
    const String other = MainWindowSupport::Folder("other");
    // The place a run records before it makes the file, and the one it records once it has.
    enum TPlace { BeforeMade, OnceMade, MadeThenReplaced, InAnotherFolder, NoPlace, NotAPlace };
    struct Case {
        const char* Name;
        String Recorded;
        TPlace Place;
        bool Removed;
    };
    const String dead = std::to_string(ended);
    const String killed = Site + ".page.htm.qmpreview-" + dead + ".htm";
    const Case cases[] = {
        {"a killed run's, recorded before it was made", killed, BeforeMade, true},
        {"a killed run's, recorded once made", killed, OnceMade, true},
        {"an earlier holder of this run's id",
         Site + ".page.htm.qmpreview-" + std::to_string(getpid()) + ".htm", OnceMade, true},
        {"another file put at its name since", killed, MadeThenReplaced, false},
        {"made in another folder", killed, InAnotherFolder, false},
        {"no place recorded", killed, NoPlace, false},
        {"a place not as the program records one", killed, NotAPlace, false},
        {"a copy that still runs",
         Site + ".page.htm.qmpreview-" + std::to_string(getppid()) + ".htm", OnceMade, false},
        {"a page of the user's", page, OnceMade, false},
        {"not hidden", Site + "page.htm.qmpreview-" + dead + ".htm", OnceMade, false},
        {"no process", Site + ".page.htm.qmpreview-.htm", OnceMade, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Recorded != page)
            TestSupport::PlantFile(c.Recorded, "<p>preview</p>");
        const String place =
            c.Place == BeforeMade        ? ProcessFilePlace(c.Recorded)
            : c.Place == InAnotherFolder ? ProcessFilePlace(other + ExtractFileName(c.Recorded))
            : c.Place == NoPlace         ? String()
            : c.Place == NotAPlace       ? String("1:2:x")
                                   : ProcessFilePlace(c.Recorded, CurrentFileVersion(c.Recorded));
        if (c.Place == MadeThenReplaced)
            WriteProgramFile(c.Recorded, "<p>another program's</p>");
        const String held = ReadFileBytes(c.Recorded);
        Store("\\Software\\Olvane\\Quiltmarker",
              {{"PreviewFile", c.Recorded}, {"PreviewFilePlace", place}});
        Form->FirstShowPending = true;
        Form->Show();
        Form->Hide();

        EXPECT_EQ(FileExists(c.Recorded), !c.Removed);
        if (!c.Removed) {
            EXPECT_EQ(ReadFileBytes(c.Recorded), held);
        }
        EXPECT_TRUE(TestHooks::Prompts().empty());
        TRegistry reg;
        reg.OpenKeyReadOnly("\\Software\\Olvane\\Quiltmarker");
        EXPECT_FALSE(reg.ValueExists("PreviewFile")) << "named once, looked at once";
        EXPECT_FALSE(reg.ValueExists("PreviewFilePlace"));
        if (c.Recorded != page)
            DeleteProgramFile(c.Recorded);
    }
    EXPECT_EQ(ReadFileBytes(page), SavedText);
}

// The preview's file is named in the settings, with the folder it goes into, before it is made:
// a run killed while making it leaves what the next start needs to remove it.
TEST_F(BrowserPreviewTest, ThePreviewsFileIsRecordedWithItsFolderBeforeItIsMade) {
    const String page = SavedPage("page.htm");
    Item("Borders1").Click();
    String recorded, place;
    SetTemporaryFileHookForTests([&](const String& tempName) {
        if (Pos(".qmpreview-", tempName) == 0 || !recorded.empty())
            return;
        TRegistry reg;
        reg.OpenKeyReadOnly("\\Software\\Olvane\\Quiltmarker");
        recorded = reg.ReadString("PreviewFile");
        place = reg.ReadString("PreviewFilePlace");
    });
    OpenPreview();
    SetTemporaryFileHookForTests(nullptr);

    EXPECT_EQ(recorded, Shown());
    EXPECT_EQ(place, ProcessFilePlace(page));
    ClosePreview();
}

// A run killed while its preview showed leaves the preview's file; the next start removes it
// where it was made, however it was made, and nothing that has come to stand at its name since:
// not another folder's file once the page's folder was moved away and a link to that folder put
// in its place (the file made stays where the folder went), nor another program's file.
TEST_F(BrowserPreviewTest, TheNextStartRemovesAKilledPreviewsFileWhereItWasMadeAndNothingElse) {
    const String site = ExcludeTrailingPathDelimiter(Site);
    const String moved = site + " moved";
    const String other = MainWindowSupport::Folder("other");
    struct Case {
        const char* Name;
        bool PrePublish;
        bool Tables;
        // What another program does meanwhile, given the preview's file; gives the files that must
        // stay as they are then.
        std::function<std::map<String, String>(const String& own)> Meanwhile;
    };
    auto nothing = [](const String&) { return std::map<String, String>(); };
    const Case cases[] = {
        {"published", true, false, nothing},
        {"tables shown", false, true, nothing},
        {"published, then its tables shown", true, true, nothing},
        {"the folder swapped for a link", true, true,
         [&](const String& own) {
             const String name = ExtractFileName(own);
             std::filesystem::rename(site, moved);
             TestSupport::PlantFile(other + name, "another folder's");
             std::filesystem::create_directory_symlink(other, site);
             return std::map<String, String>{
                 {other + name, "another folder's"},
                 {moved + "/" + name, ReadFileBytes(moved + "/" + name)}};
         }},
        {"another file put at its name", true, true,
         [](const String& own) {
             WriteProgramFile(own, "another program's");
             return std::map<String, String>{{own, "another program's"}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const String page = SavedPage("tables.htm");
        Form->SetPrePublish(c.PrePublish);
        if (c.Tables)
            Item("Borders1").Click();
        OpenPreview();
        const String own = Shown();
        ASSERT_NE(own, page);
        Form.reset(); // killed: the preview never closes
        const std::map<String, String> kept = c.Meanwhile(own);

        Form = MakeMainWindow();
        Form->FirstShowPending = true;
        Form->Show();
        Form->Hide();

        EXPECT_EQ(FileExists(own), !kept.empty());
        for (const auto& [file, bytes] : kept)
            EXPECT_EQ(ReadFileBytes(file), bytes) << file;
        if (std::filesystem::is_symlink(site)) {
            std::filesystem::remove(site);
            std::filesystem::rename(moved, site);
        }
        for (const auto& [file, bytes] : kept)
            DeleteProgramFile(file);
        DeleteProgramFile(Site + ExtractFileName(own));
        EXPECT_EQ(SiteFiles(), std::set<String>{"tables.htm"});
    }
}

TEST_F(BrowserPreviewTest, CancellingTheDestinationShowsNothingAndLeavesThePublisherAsItWas) {
    const String page = SavedPage("page.htm");
    Form->SetPrePublish(true);
    Ferrydock95Form->DestinationKey = "/srv/upload/";
    TestHooks::AnswerModal([this](TForm& form) {
        auto& dialog = dynamic_cast<TISPSelectForm&>(form);
        EXPECT_EQ(dialog.ISPCombo->ItemIndex(), 0) << "the first entry is selected";
        EXPECT_EQ(StoredPublishFolder(), "/srv/upload/") << "not even while the preview runs";
        dialog.Button1->Click();
    });

    Form->TagButtons->IntBrowserButtonMouseDown(&BrowserButton(), mbLeft, TShiftState{ssCtrl}, 0,
                                                0);
    BrowserButton().Click();

    EXPECT_FALSE(Showing());
    EXPECT_TRUE(BrowserButton().Enabled());
    EXPECT_EQ(ReadFileBytes(page), SavedText);
    EXPECT_EQ(SiteFiles(), std::set<String>{"page.htm"});
    EXPECT_EQ(StoredPublishFolder(), "/srv/upload/");
    EXPECT_FALSE(Ferrydock95Form->BrowserPreview);
    EXPECT_FALSE(Ferrydock95Form->NoPublishedMessage);
    EXPECT_EQ(Ferrydock95Form->DestinationKey, "/srv/upload/");
}

TEST_F(BrowserPreviewTest, TheChosenDestinationPicksTheReplaceCodesVariant) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Olvane\\Quiltmarker\\Replace Codes", true));
    reg.WriteString("host", "[[first.host]]one\\n[[second.host]]two");
    ASSERT_TRUE(reg.OpenKey(ISPFoldersKey, true));
    reg.WriteString("1", "First.Host");
    reg.WriteString("2", "Second.Host");
    WriteProgramFile(Site + "page.htm", "{{host}}");
    UsePage(*Form, 0, Site + "page.htm", "{{host}}");
    Form->SetPrePublish(true);
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TISPSelectForm&>(form);
        dialog.ISPCombo->SetItemIndex(dialog.ISPCombo->Items().IndexOf("second.host"));
        dialog.OKButton->Click();
    });

    Form->TagButtons->IntBrowserButtonMouseDown(&BrowserButton(), mbLeft, TShiftState{ssCtrl}, 0,
                                                0);
    OpenPreview();

    EXPECT_EQ(ReadFileBytes(Shown()), "two\r\n");
    EXPECT_EQ(ReadFileBytes(Site + "page.htm"), "{{host}}");
    ClosePreview();
    EXPECT_EQ(SiteFiles(), std::set<String>{"page.htm"});
}

TEST_F(BrowserPreviewTest, TheLockIgnoresClicksButNotTheWindowsClosing) {
    const String page = SavedPage("page.htm");
    Form->SetPrePublish(true);
    OpenPreview();

    BrowserButton().Click();
    EXPECT_TRUE(Showing()) << "a click within the lock does nothing";

    bool canClose = false;
    Form->FormCloseQuery(Form.get(), canClose);
    EXPECT_TRUE(canClose);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(ReadFileBytes(page), SavedText);
    EXPECT_EQ(SiteFiles(), std::set<String>{"page.htm"}) << "the preview's file goes with it";
}

TEST_F(BrowserPreviewTest, AnUntitledModifiedPageIsSavedFirstOrNotShown) {
    UsePage(*Form, 0, "[untitled1]", "<p>x</p>", true);
    TestHooks::AnswerMessageBox(IDNO);
    BrowserButton().Click();
    EXPECT_FALSE(Showing());
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text,
              "File needs to be saved before viewing.\r\nSave it now?");
}

TEST_F(BrowserPreviewTest, SimulatedScreenWidthsSizeTheBrowserInItsPanel) {
    struct Case {
        const char* Item;
        int Screen;
        TRect Expected; // left, top, right, bottom in the 1000 x 700 panel
        String Label;
    };
    const Case cases[] = {
        {"Browser800", 1280, {240, 194, 760, 506}, "Screen size: 800 x 600"},
        {"WebTV1", 1024, {242, 195, 758, 504}, "Screen size: 540 x 245 (WebTV)"},
        {"Normal1", 1280, {0, 0, 1000, 700}, ""},
        {"Browser1024", 800, {0, 0, 1000, 700}, ""},
        {"Browser1024", 1024, {0, 50, 1000, 650}, "Screen size: 1024 x 768"},
        {"Browser640", 1920, {500, 350, 500, 350}, "Screen size: 640 x 480"},
    };
    SavedPage("page.htm");
    OpenPreview();
    TPanel& panel = TestSupport::Named<TPanel>(*Form, "BrowserPanel");
    const TWebBrowser& browser = TestSupport::Named<TWebBrowser>(*Form, "IntBrowser");
    panel.SetAlign(alNone);
    // As it opens, with no screen simulated, the page fills its panel, however tall: no bands
    // above and below it.
    panel.SetBounds(0, 0, 1000, 900);
    EXPECT_EQ(browser.BoundsRect(), (TRect{0, 0, 1000, 900}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        TestHooks::SetScreenSize(c.Screen, 768);
        TestSupport::Named<TLabel>(*Form, "BrowserPanelLabel").SetCaption("");
        panel.SetBounds(0, 0, 1000, 700);
        Item(c.Item).Click();
        EXPECT_EQ((TRect{browser.Left(), browser.Top(), browser.Left() + browser.Width(),
                         browser.Top() + browser.Height()}),
                  c.Expected);
        EXPECT_EQ(TestSupport::Named<TLabel>(*Form, "BrowserPanelLabel").Caption(), c.Label);
        EXPECT_TRUE(Item(c.Item).Checked());
    }
    // An image of the file pane fills the panel whatever screen is simulated.
    Browser->ShowPaneFilePage(Site + "page.htm", Site + "pic.gif", false);
    EXPECT_EQ(TestSupport::Named<TWebBrowser>(*Form, "IntBrowser").Width(), 1000);
    EXPECT_EQ(TestSupport::Named<TWebBrowser>(*Form, "IntBrowser").Height(), 700);
}

TEST_F(BrowserPreviewTest, TheAddressHistoryKeepsEachAddressOnceNewestFirst) {
    Browser->AddURLToHistory("/srv/a.htm");
    Browser->AddURLToHistory("/srv/b.htm");
    Browser->AddURLToHistory("/SRV/A.HTM");
    const TStrings& items = TestSupport::Named<TComboBox>(*Form, "IntBrowserCombo").Items();
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items[0], "/SRV/A.HTM");
    EXPECT_EQ(items[1], "/srv/b.htm");
    EXPECT_EQ(TestSupport::Named<TComboBox>(*Form, "IntBrowserCombo").Text(), "/SRV/A.HTM");
}

TEST_F(BrowserPreviewTest, TheNavigationBarDrivesTheBrowserAndBackWithoutHistoryBeeps) {
    SavedPage("page.htm");
    OpenPreview();
    TestSupport::Named<TQmToolbarButton>(*Form, "IntBrowserBackButton").Click();
    EXPECT_EQ(TestHooks::Beeps().size(), 1u);

    TestSupport::Named<TComboBox>(*Form, "IntBrowserCombo").SetText("/srv/other.htm");
    char enter = 13;
    Browser->IntBrowserComboKeyPress(&TestSupport::Named<TComboBox>(*Form, "IntBrowserCombo"),
                                     enter);
    Application->ProcessMessages();
    EXPECT_EQ(TestHooks::BrowserNavigations().back(), "/srv/other.htm");
    EXPECT_EQ(TestSupport::Named<TLabel>(*Form, "TitleLabel").Caption(), "Shown");
    TestSupport::Named<TQmToolbarButton>(*Form, "IntBrowserBackButton").Click();
    Application->ProcessMessages();
    EXPECT_EQ(TestSupport::Named<TComboBox>(*Form, "IntBrowserCombo").Text(), Site + "page.htm");
    EXPECT_EQ(TestHooks::Beeps().size(), 1u);
}

TEST_F(BrowserPreviewTest, WorkOfflineTogglesTheSystemSetting) {
    const String key = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    Item("WorkOffline1").Click();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(key));
    EXPECT_TRUE(reg.ReadBool("GlobalUserOffline"));
    EXPECT_TRUE(Item("WorkOffline1").Checked());
    Item("WorkOffline1").Click();
    EXPECT_FALSE(reg.ReadBool("GlobalUserOffline"));
    Form->View1->Click();
    EXPECT_FALSE(Item("WorkOffline1").Checked());

    // Changed outside the program, the setting shows as the View menu drops down.
    TRegistry outside;
    ASSERT_TRUE(outside.OpenKey(key, false));
    outside.WriteBool("GlobalUserOffline", true);
    Form->View1->Click();
    EXPECT_TRUE(Item("WorkOffline1").Checked());
}

// The page is not saved or closed behind the preview that shows it.
TEST_F(BrowserPreviewTest, TheFileMenuKeepsThePagesCommandsOffWhileThePreviewShows) {
    SavedPage("page.htm");
    OpenPreview();
    // The page's preview turns the whole menu off; the menu's own refresh keeps the page's
    // commands off too, for the previews that leave it on.
    Form->File1->OnClick(Form->File1);
    for (TMenuItem* item :
         {&Named<TMenuItem>(*Form, "Save1"), &Named<TMenuItem>(*Form, "SaveAs1"),
          &Named<TMenuItem>(*Form, "Close1"), &Named<TMenuItem>(*Form, "CloseAll1"),
          &Named<TMenuItem>(*Form, "Print1")})
        EXPECT_FALSE(item->Enabled()) << item->Name();
    ClosePreview();
    Form->File1->OnClick(Form->File1);
    EXPECT_TRUE(Named<TMenuItem>(*Form, "Save1").Enabled());
}

// The framework document's button makes a page, so it is off while the preview shows, however the
// commands are refreshed meanwhile, and back once the preview closes.
TEST_F(BrowserPreviewTest, TheFrameworkDocumentButtonIsOffWhileThePreviewShows) {
    SavedPage("page.htm");
    TQmToolbarButton* button = &Named<TQmToolbarButton>(*Form, "BasicButton");
    EXPECT_TRUE(button->Enabled());
    OpenPreview();
    EXPECT_FALSE(button->Enabled());
    Form->UpdateDocumentCommands();
    EXPECT_FALSE(button->Enabled());
    ClosePreview();
    EXPECT_TRUE(button->Enabled());
}

// Refreshing the pages' commands while the preview shows leaves those it turned off off, the
// tag checker's among them.
TEST_F(BrowserPreviewTest, ThePagesCommandsStayOffWhenRefreshedDuringThePreview) {
    SavedPage("page.htm");
    EXPECT_TRUE(Item("Validatecurrentfile1").Enabled());
    OpenPreview();
    Form->UpdateDocumentCommands();
    EXPECT_FALSE(Item("Validatecurrentfile1").Enabled());
    EXPECT_FALSE(Item("Print1").Enabled());
}

// The browser's items, button and panels sit where the window always had them, among the
// commands of others.
TEST_F(BrowserPreviewTest, TheBrowsersCommandsKeepTheirPlacesInTheWindow) {
    std::vector<String> view;
    for (int i = 0; i < 9; ++i)
        view.push_back(Form->View1->Items(i)->Name());
    EXPECT_EQ(view,
              (std::vector<String>{"InternalBrowser1", "InternetExplorer1", "NetscapeNavigator31",
                                   "BrowserSize1", "ShowTables1", "IncludeMultimedia1",
                                   "WorkOffline1", "DisplayImages", "ShowHideMarks1"}));
    EXPECT_EQ(Item("ShowBrowserFullSize1").MenuIndex(),
              Form->PermanentSaveonViewing1->MenuIndex() + 1);
    EXPECT_TRUE(Item("ShowBrowserFullSize1").Visible()) << "once the settings are read";

    const TQmToolbarButton* button = &BrowserButton();
    EXPECT_EQ(button->Parent(), Form->StdToolbar);
    EXPECT_EQ(button->Left(), Named<TQmToolbarButton>(*Form, "CloseAllButton").Left() +
                                  Named<TQmToolbarButton>(*Form, "CloseAllButton").Width());
    EXPECT_EQ(Form->HelpButton->Left(), button->Left() + button->Width());
    EXPECT_EQ(
        TestSupport::Named<TQmToolbarButton>(*Form, "IntBrowserBackButton").Parent()->Parent(),
        Form->TopPanel);
    EXPECT_EQ(TestSupport::Named<TPanel>(*Form, "BrowserPanel").Parent(), Form.get());
}

// Help-pointer mode offers the command without a page, as it offers every page's command.
TEST_F(BrowserPreviewTest, TheBrowserCommandNeedsAPage) {
    auto offered = [&] {
        const bool item = Item("InternalBrowser1").Enabled();
        EXPECT_EQ(BrowserButton().Enabled(), item);
        return item;
    };
    EXPECT_FALSE(offered());
    SavedPage("page.htm");
    EXPECT_TRUE(offered());
    TestSupport::Named<TMenuItem>(*Form, "Close1").Click();
    EXPECT_FALSE(offered());
    Form->EnableDocumentCommands();
    EXPECT_TRUE(offered());
}

TEST_F(BrowserPreviewTest, EveryShowingOfTheWindowBringsTheCommandBack) {
    Form->FirstShowPending = false;
    Item("InternalBrowser1").SetVisible(false);
    BrowserButton().SetVisible(false);
    Form->FormShow(Form.get());
    EXPECT_TRUE(Item("InternalBrowser1").Visible());
    EXPECT_TRUE(BrowserButton().Visible());
}

// The preview's copy goes into a file of its own: the publisher's folder, which a later Multiple
// Documents publishes into, stays the one it showed.
TEST_F(BrowserPreviewTest, APreviewLeavesThePublishersFolderAsItWas) {
    const String page = SavedPage("page.htm");
    Form->SetPrePublish(true);
    Ferrydock95Form->PublishTo->SetText("/srv/upload/shown");

    OpenPreview();
    ASSERT_TRUE(Showing());
    ClosePreview();

    EXPECT_EQ(Ferrydock95Form->PublishTo->Text(), "/srv/upload/shown");
    EXPECT_EQ(SiteFiles(), std::set<String>{"page.htm"});
}

} // namespace
