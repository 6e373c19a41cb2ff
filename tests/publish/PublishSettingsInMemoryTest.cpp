// Publishing handed its settings in memory: what it reads comes from the key it is handed, what
// it writes goes there, and the registry is not touched for them.

#include "publish/Ferrydock95Main.h"
#include "publish/HTMLFolderSelect.h"
#include "publish/HTMLISPSelect.h"
#include "publish/HTMLPublishTo.h"

#include "PublishingWindow.h"
#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/KeyPlayback.h"
#include "platform/Menus.h"
#include "platform/Registry.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "publish/CodeExpansion.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

using namespace MainWindowSupport;
using TestSupport::Named;

namespace {

class PublishSettingsInMemoryTest : public PublishingWindowTest {
protected:
    void SetUp() override {
        THTMLEMainForm::SetSettingsStore(Store);
        GlobalForm = new TGlobalForm(nullptr);
        Ferrydock95Form = new TFerrydock95Form(nullptr, Settings);
    }

    void TearDown() override {
        PublishingWindowTest::TearDown();
        THTMLEMainForm::SetSettingsStore(nullptr);
    }

    // Whether the registry holds the key, or the value of it when one is named.
    static bool InTheRegistry(const String& key, const String& value = "") {
        TRegistry reg;
        return reg.OpenKeyReadOnly(key) && (value.empty() || reg.ValueExists(value));
    }

    std::shared_ptr<TMemorySettingsStore> Store = std::make_shared<TMemorySettingsStore>();
    TSettingsKey Settings = ProgramSettingsKey(Store);
};

// Read as the window is made, overridden while it is open, put back as it closes.
TEST_F(PublishSettingsInMemoryTest, TheBrowserSettingsAreReadAndPutBackInTheHandedKey) {
    const TSettingsKey browser = Settings.Key(BrowserMainKey);
    browser.WriteString("Display Inline Images", "no");
    Settings.WriteBool("BrowserFullSize", false);

    Form = MakeMainWindow();

    EXPECT_EQ(browser.ReadString("Display Inline Images"), "yes");
    Form->View1->Click();
    EXPECT_FALSE(Item("ShowBrowserFullSize1").Checked());
    EXPECT_TRUE(Item("DisplayImages").Checked()) << "images show while the program runs";
    Item("ShowBrowserFullSize1").Click();
    EXPECT_TRUE(Settings.ReadBool("BrowserFullSize"));

    bool canClose = true;
    Form->FormCloseQuery(Form.get(), canClose);
    TCloseAction action = caHide;
    Form->FormClose(Form.get(), action);
    EXPECT_EQ(browser.ReadString("Display Inline Images"), "no");
    EXPECT_FALSE(InTheRegistry(BrowserMainKey));
    EXPECT_FALSE(InTheRegistry(ProductKey, "BrowserFullSize"));
}

// The folder dialog a command makes reads and writes the handed key too, and the page is
// published with the replace codes found there.
TEST_F(PublishSettingsInMemoryTest, TheFolderAndTheCodesComeFromTheHandedKey) {
    const String site = Folder("site");
    const String upload = Folder("upload");
    const TSettingsKey publish = Settings.Key(PublishKey);
    publish.Key("PublishFolders").WriteString("1", "/srv/upload/earlier");
    Settings.Key(ReplaceCodesKey()).WriteString("css", "main.css");
    Form = MakeMainWindow();
    WriteProgramFile(site + "page.html", "{{css}}\r\n");
    UsePage(*Form, 0, site + "page.html", "{{css}}\r\n");
    TestHooks::AnswerModal([&](TForm& dialog) {
        auto& publishTo = static_cast<THTMLPublishToForm&>(dialog);
        EXPECT_EQ(publishTo.PublishTo->Items().Count(), 1);
        publishTo.PublishTo->SetText(upload);
        publishTo.OKButton->Click();
    });
    TestHooks::AnswerMessageBox(IDOK);

    Named<TQmToolbarButton>(*Form, "PublishButton").Click();

    EXPECT_EQ(ReadFileBytes(upload + "page.html"), "main.css\r\n");
    EXPECT_EQ(publish.ReadString("PublishTo"), upload);
    EXPECT_EQ(publish.Key("PublishFolders").ReadString("1"), upload);
    EXPECT_EQ(publish.Key("PublishFolders").ReadString("2"), "/srv/upload/earlier");
    EXPECT_FALSE(InTheRegistry(PublishKey));
    EXPECT_FALSE(InTheRegistry(ReplaceCodesKey()));
}

// Internet Explorer's window is known by the title the machine's settings give it, and each
// browser is started from the path the program's settings hold.
TEST_F(PublishSettingsInMemoryTest, TheBrowsersComeFromTheHandedKeys) {
    Settings.InRoot(HKEY_LOCAL_MACHINE, BrowserMainKey).WriteString("Window Title", "Seven");
    Settings.WriteString("IE3Path", "/opt/ie/ie");
    Settings.WriteString("NetscapePath", "/opt/nav/nav");
    Form = MakeMainWindow();
    const String page = Folder("site") + "page.htm";
    WriteProgramFile(page, "<HTML></HTML>");
    UsePage(*Form, 0, page, "<HTML></HTML>");
    TestHooks::FakeDesktop({{5, "Start - Seven", true, true}, {7, "Quiltmarker v.1"}}, 7);

    Item("InternetExplorer1").Click();
    EXPECT_TRUE(TestHooks::Launches().empty()) << "the running browser is brought forward";
    Item("NetscapeNavigator31").Click();
    TestHooks::EndFakeDesktop();

    ASSERT_EQ(TestHooks::Launches().size(), 1u);
    EXPECT_EQ(TestHooks::Launches()[0].Program, "/opt/nav/nav");
}

// The ISP names the preview offers, and the place of their window, are in the handed key.
TEST_F(PublishSettingsInMemoryTest, ThePreviewsDestinationsAreInTheHandedKey) {
    TestHooks::UseFakeBrowser("Shown");
    const TSettingsKey destinations = Settings.Key(ISPFoldersKey);
    destinations.WriteString("1", "first.host");
    Form = MakeMainWindow();
    Form->SetPrePublish(true);
    const String page = Folder("site") + "page.htm";
    WriteProgramFile(page, "<p>page</p>");
    UsePage(*Form, 0, page, "<p>page</p>");
    Form->UpdateDocumentCommands();
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TISPSelectForm&>(form);
        EXPECT_EQ(dialog.ISPCombo->Items().IndexOf("first.host"), 0);
        dialog.Button1->Click();
    });
    TQmToolbarButton& browser = Named<TQmToolbarButton>(*Form, "IntBrowserButton");

    Form->TagButtons->IntBrowserButtonMouseDown(&browser, mbLeft, TShiftState{ssCtrl}, 0, 0);
    browser.Click();

    EXPECT_TRUE(destinations.ValueExists("LeftPos"));
    EXPECT_FALSE(InTheRegistry(ISPFoldersKey));
}

// The multi-publish groups are read from the handed key as the dialog opens, and go back there.
TEST_F(PublishSettingsInMemoryTest, TheFolderGroupsAreInTheHandedKey) {
    const TSettingsKey groups = Settings.Key(MultiPublishKey);
    groups.WriteString("2-1", "/srv/upload/mirror");
    Form = MakeMainWindow();
    UsePage(*Form, 0, Folder("site") + "page.htm", "<p>page</p>");
    Form->UpdateDocumentCommands();
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TFolderSelectForm&>(form);
        EXPECT_EQ(dialog.GroupFolderList(2, 1)->Items().IndexOf("/srv/upload/mirror"), 0);
        dialog.PageControl1->SetActivePageIndex(1);
        dialog.FinishButton->Click();
    });

    Item("MultiCopy1").Click();

    EXPECT_EQ(groups.ReadInteger("LastTab"), 2);
    EXPECT_FALSE(InTheRegistry(MultiPublishKey));
}

} // namespace
