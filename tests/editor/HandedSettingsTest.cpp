// The window and its editor features read and write their settings through the store they are
// handed: a store held in memory stands in for the registry, and the registry file never sees
// what the window reads or what its commands write.

#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/FindReplaceForm.h"
#include "editor/TabSetForm.h"
#include "editor/TextFilesForm.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

class HandedSettingsTest : public testing::Test {
protected:
    // Each test hands the window class a memory store. TearDown takes it back and checks that
    // every queued dialog answer was used, so none of the expected dialogs went unshown.
    void SetUp() override { THTMLEMainForm::SetSettingsStore(Store); }
    void TearDown() override {
        THTMLEMainForm::SetSettingsStore(nullptr);
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
    }

    // Nothing of the names is in the registry: they went to the store handed.
    static void ExpectNoneInRegistry(const String& subKey, std::initializer_list<String> names) {
        // ProgramSettingsKey with no store reads the registry itself.
        const TSettingsKey registry = ProgramSettingsKey().Key(subKey);
        for (const String& name : names)
            EXPECT_FALSE(registry.ValueExists(name)) << subKey << " " << name;
    }

    // Store is declared before Settings, so it exists when Settings is built over it. Settings is
    // the same root the window reads.
    std::shared_ptr<TMemorySettingsStore> Store = std::make_shared<TMemorySettingsStore>();
    TSettingsKey Settings = ProgramSettingsKey(Store);
};

} // namespace

TEST_F(HandedSettingsTest, TheWindowStartsWithWhatTheStoreHolds) {
    // Every value is written before the window is made, because the window picks up its settings
    // as it is created.
    Settings.WriteInteger("TabWidth", 30);
    Settings.WriteBool("SmartTabs", true);
    Settings.WriteBool("PrePublish", false);
    Settings.WriteBool("AutoInsertTab", true);
    Settings.WriteString("Default Extension", "htm");
    Settings.WriteString("MaxEditSize", "2000");
    Settings.WriteBool("Office97Style", true);
    Settings.WriteInteger("Autosave", 10);
    Settings.WriteBool("Coloured Tags", true);
    Settings.Key("Font").WriteString("FontName", "Courier New");
    Settings.Key("Text Files").WriteString("1", ".asp");

    auto form = MakeMainWindow();
    EXPECT_EQ(form->TabWidth(), 30);
    EXPECT_TRUE(form->SmartTabs());
    EXPECT_TRUE(form->SmartTabsMenu->Checked());
    EXPECT_FALSE(form->PrePublish());
    // A true AutoInsertTab reads back as a tab character, and the MaxEditSize string "2000" reads
    // back as the number 2000.
    EXPECT_EQ(form->AutoInsertTab(), "\t");
    EXPECT_EQ(form->DefaultExtension(), "htm");
    EXPECT_EQ(form->MaxEditSize(), 2000);
    EXPECT_TRUE(form->Office97Style1->Checked());
    EXPECT_TRUE(Named<TMenuItem>(*form, "N10mins1").Checked());
    EXPECT_TRUE(form->UseTagColouring1->Checked());
    // The Font key sets memo 3's font as well as the first memo's.
    EXPECT_EQ(form->Memos[3]->Font().Name(), "Courier New");
    // The stored list names ".asp", and ".txt" is absent from it, so only the former counts as a
    // text file.
    EXPECT_TRUE(form->Documents->IsTextFile("/site/page.asp"));
    EXPECT_FALSE(form->Documents->IsTextFile("/site/page.txt"));

    // A dialog's buttons take the look of the store's choice.
    Named<TQmToolbarButton>(*form, "FileSaveButton").SetFlat(false);
    // ApplyButtonStyle sets buttons flat from the stored Office97Style, undoing the change made
    // just above.
    THTMLEMainForm::ApplyButtonStyle(form.get());
    EXPECT_TRUE(Named<TQmToolbarButton>(*form, "FileSaveButton").Flat());
}

TEST_F(HandedSettingsTest, CommandsAndTheirDialogsWriteIntoTheStore) {
    const TSettingsKey textFiles = Settings.Key("Text Files");
    // The window starts with three text-file types, numbered 1 to 3.
    for (auto [number, extension] : {std::pair{"1", ".a"}, {"2", ".b"}, {"3", ".c"}})
        textFiles.WriteString(number, extension);
    auto form = MakeMainWindow();
    form->SmartTabsMenu->Click();
    // Each answer is queued just before the click that brings up its dialog.
    TestHooks::AnswerModal([](TForm& shown) {
        auto& dialog = dynamic_cast<TTabSetForm&>(shown);
        dialog.TabWidthUpDown->SetPosition(16);
        dialog.OKButton->Click();
    });
    Named<TMenuItem>(*form, "TabSetting1").Click();
    TestHooks::TDialogAnswer font;
    font.Accepted = true;
    font.Fill = [](TComponent* shown) {
        static_cast<TFontDialog*>(shown)->Font().SetName("Arial");
    };
    TestHooks::AnswerDialog(font);
    Named<TMenuItem>(*form, "Printer1").Click();
    TestHooks::AnswerModal([](TForm& shown) {
        // A shorter list leaves none of the longer one's numbers behind.
        auto& dialog = dynamic_cast<TTextFilesForm&>(shown);
        // Deleting index 0 twice removes ".a" and then ".b", leaving ".c" alone.
        for (int deleted = 0; deleted < 2; ++deleted) {
            dialog.ListBox1->SetItemIndex(0);
            dialog.DeleteButton->Click();
        }
        dialog.OKButton->Click();
    });
    Named<TMenuItem>(*form, "TextFiles1").Click();
    TestHooks::AnswerModal([](TForm& shown) {
        auto& dialog = dynamic_cast<TFindReplaceForm&>(shown);
        // Clicking the text check box sets the search type that is stored as "text" under
        // FindType.
        TestHooks::ClickMouse(*dialog.TextCheck, 4, 4);
        dialog.Button4->Click();
    });
    Named<TMenuItem>(*form, "GlobalReplace").Click();

    EXPECT_TRUE(Settings.ReadBool("SmartTabs"));
    EXPECT_EQ(Settings.ReadInteger("TabWidth"), 16);
    EXPECT_EQ(Settings.Key("Printer Font").ReadString("FontName"), "Arial");
    EXPECT_EQ(ReadTextFileTypes(Settings), (std::vector<String>{".c"}));
    EXPECT_EQ(Settings.ReadString("FindType"), "text");
    // None of the names the commands wrote reached the registry.
    ExpectNoneInRegistry("", {"SmartTabs", "TabWidth", "FindType"});
    ExpectNoneInRegistry("Printer Font", {"FontName"});
    ExpectNoneInRegistry("Text Files", {"1", "2", "3"});

    // What the store holds now is what the next window starts with.
    auto next = MakeMainWindow();
    EXPECT_TRUE(next->SmartTabs());
    EXPECT_EQ(next->TabWidth(), 16);
    EXPECT_EQ(next->PrinterForm->Font().Name(), "Arial");
    EXPECT_TRUE(next->Documents->IsTextFile("/site/page.c"));
    EXPECT_FALSE(next->Documents->IsTextFile("/site/page.b"));
}
