// The settings file the window leaves behind: every preference and choice of the editor's own
// commands made as a user makes it, from an empty registry and over one that holds other choices,
// then the window closed; the whole file is compared with the one the program has always written,
// so no key, value name, type or order of creation changes unseen.

#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/FindReplaceForm.h"
#include "editor/HTMLLocationForm.h"
#include "editor/HTMLMarginForm.h"
#include "editor/TabSetForm.h"
#include "editor/TagColourForm.h"
#include "editor/TextFilesForm.h"
#include "platform/ColorGrd.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/Spin.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// The registry file as written, the test's own folder shown as "<sandbox>".
String RegistryFileText() {
    // The registry file's path comes from the QUILTMARKER_REGISTRY environment variable. It is
    // read as raw bytes so line endings compare exactly.
    std::ifstream file(getenv("QUILTMARKER_REGISTRY"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // The sandbox path differs on every run, so each occurrence is replaced before comparing with
    // the stored file.
    return StringReplace(text.str(), TestSupport::CurrentSandbox, "<sandbox>", rfReplaceAll);
}

// The file as the program wrote it before its settings were handed to its parts, kept beside the
// test.
String Golden(const String& name) {
    // The golden files sit in tests/editor/data, reached from the source data folder through "..".
    String path = QM_SOURCE_DATA;
    path += "/../tests/editor/data/";
    path += name;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the close query, then the close handler, in the order the window does when it closes. A
// refused query stops the test before any settings are written.
void CloseWindow(THTMLEMainForm& form) {
    bool canClose = true;
    form.FormCloseQuery(&form, canClose);
    ASSERT_TRUE(canClose);
    TCloseAction action = caHide;
    form.FormClose(&form, action);
}

void Click(THTMLEMainForm& form, const String& item) {
    Named<TMenuItem>(form, item).Click();
}

// Queues an answer that types a value into the next location dialog and presses OK. Several are
// used in the order the dialogs appear.
void AnswerLocation(const String& typed) {
    TestHooks::AnswerModal([typed](TForm& form) {
        auto& location = dynamic_cast<TLocationForm&>(form);
        location.LocEdit->SetText(typed);
        location.OKButton->Click();
    });
}

// Queues an accepted font dialog whose font is set to the given name, size, colour and style.
void AnswerFont(const String& name, int size, TColor colour, TFontStyles style) {
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.Fill = [=](TComponent* shown) {
        TFont& font = static_cast<TFontDialog*>(shown)->Font();
        font.SetName(name);
        font.SetSize(size);
        font.SetColor(colour);
        font.SetStyle(style);
    };
    TestHooks::AnswerDialog(answer);
}

// Other choices than the defaults in every place the editor's commands keep theirs.
void StoreOtherChoices() {
    // These values differ from the defaults. The test built on them shows which stored choices the
    // commands overwrite and which they leave alone.
    Store(ProductKey, {{"PermSave", 1},
                       {"ShowLineNumbers", 1},
                       {"MaxEditSize", String("30000")},
                       {"AskForAltData", 0},
                       {"DoubleParaTags", 1},
                       {"SmartTabs", 1},
                       {"PrePublish", 0},
                       {"Office97Style", 1},
                       {"Left Margin", 7},
                       {"Left Indent", 3},
                       {"Right Margin", 9},
                       {"Default Extension", String("htm")},
                       {"AutoInsertTab", 1},
                       {"TabWidth", 30},
                       {"WordWrap", 0},
                       {"SplashScreen", String("0")},
                       {"Autosave", 2},
                       {"Coloured Tags", 1},
                       {"TagColour", 0x800000},
                       {"CommentBold", 1},
                       {"FindType", String("text")},
                       {"TemplateFolder", String("/nowhere/templates/")}});
    Store(ProductSubKey("Font"), {{"FontName", String("Courier New")}, {"FontSize", 14}});
    Store(ProductSubKey("Printer Font"), {{"FontName", String("Arial")}, {"MarginTop", 30}});
    Store(ProductSubKey("Help"), {{"HTMLRefLib", String("/nowhere/ref.hlp")}});
    Store(ProductSubKey("Text Files"), {{"1", String(".txt")}, {"2", String(".php")}});
}

// Each preference, option and dialog of the editor's commands, chosen once.
void ChooseEverySetting(THTMLEMainForm& form) {
    // Each toggle is clicked once, flipping it from whatever it started as, empty registry or
    // stored choices.
    for (TMenuItem* toggle :
         {form.SmartTabsMenu, form.ParaPrefs, form.RequestALTtags1, form.PermanentSaveonViewing1,
          form.AutoInsertTabs, form.Office97Style1, form.ShowSize2, form.UseTagColouring1})
        toggle->Click();
    TestHooks::AnswerModal([](TForm& shown) {
        auto& dialog = dynamic_cast<TTabSetForm&>(shown);
        dialog.TabWidthUpDown->SetPosition(20);
        dialog.OKButton->Click();
    });
    Click(form, "TabSetting1");
    TestHooks::AnswerModal([](TForm& shown) {
        auto& dialog = dynamic_cast<THTMLMarginForm&>(shown);
        dialog.LeftEdit->SetValue(4);
        dialog.IndentEdit->SetValue(6);
        dialog.RightEdit->SetValue(8);
        dialog.OKButton->Click();
    });
    Click(form, "Margins1");
    Click(form, "HideFileList1");
    // The maximum page size and default extension commands both use the location dialog, so each
    // answer is queued just before its click.
    AnswerLocation("50000");
    Click(form, "MaxPageSize1");
    AnswerLocation(".shtml");
    Click(form, "DefaultExtension1");
    Click(form, "SplashScreen1");
    Click(form, "Show1");
    // Off2 and N10mins1 are clicked one after another, so both choices pass through the settings
    // before the window closes.
    form.Off2->Click();
    Click(form, "N10mins1");
    TestHooks::AnswerModal([](TForm& shown) {
        auto& dialog = dynamic_cast<TTagColourForm&>(shown);
        dialog.ParamColorGrid->SetForegroundIndex(4);
        // Setting the grid index does not fire its click handler, so the handler is called by hand
        // to take the colour.
        dialog.ParamColorGridClick(dialog.ParamColorGrid);
        dialog.TagBoldCheck->SetChecked(true);
        dialog.OKButton->Click();
    });
    Click(form, "SetTagColours1");
    AnswerFont("Courier New", 12, 0x0000C0, {fsBold});
    Click(form, "Editor1");
    AnswerFont("Arial", 9, 0x008000, {fsItalic});
    Click(form, "Printer1");
    TestHooks::TDialogAnswer pageSetup;
    pageSetup.Accepted = true;
    pageSetup.Fill = [](TComponent* shown) {
        // The page setup dialog is accepted with four margins filled in before its command runs.
        static_cast<TPageSetupDialog*>(shown)->SetMargins(Rect(1550, 2290, 1800, 3099));
    };
    TestHooks::AnswerDialog(pageSetup);
    Click(form, "PageSetup1");
    // Setup asks for both help files in turn, library first and IE second, so the two answers are
    // queued in that order.
    AnswerLocation("/help/ref.hlp");
    AnswerLocation("/help/ie.hlp");
    Click(form, "SetupHelpFiles");
    TestHooks::TDialogAnswer folder;
    folder.Accepted = true;
    folder.Folder = Folder("templates");
    TestHooks::AnswerDialog(folder);
    Click(form, "TemplateFolder1");
    TestHooks::AnswerModal([](TForm& shown) {
        auto& dialog = dynamic_cast<TTextFilesForm&>(shown);
        // The extension is typed through key events before Add, as a user would enter it.
        TestHooks::TypeText(*dialog.AddEdit, ".asp");
        dialog.AddButton->Click();
        dialog.OKButton->Click();
    });
    Click(form, "TextFiles1");
    TestHooks::AnswerModal([](TForm& shown) {
        auto& dialog = dynamic_cast<TFindReplaceForm&>(shown);
        dialog.HTMLCheck->Click();
        dialog.TextCheck->Click();
        // The replace dialog is answered with its HTML and text boxes clicked and then Button4
        // pressed.
        dialog.Button4->Click();
    });
    Click(form, "GlobalReplace");
}

class SettingsFileTest : public testing::Test {
protected:
    // Every queued dialog answer must have been used. A leftover means a command did not show the
    // dialog the test expected.
    void TearDown() override { EXPECT_EQ(TestHooks::QueuedAnswers(), 0); }
};

} // namespace

// Even with no choices made, opening and closing the window writes settings, and these must match
// the stored file byte for byte.
TEST_F(SettingsFileTest, AWindowOpenedAndClosedWritesWhatItAlwaysHas) {
    auto form = MakeMainWindow();
    CloseWindow(*form);
    EXPECT_EQ(RegistryFileText(), Golden("SettingsFileOpenedAndClosed.reg"));
}

TEST_F(SettingsFileTest, EverySettingChosenFromAnEmptyRegistry) {
    auto form = MakeMainWindow();
    ChooseEverySetting(*form);
    CloseWindow(*form);
    EXPECT_EQ(RegistryFileText(), Golden("SettingsFileFromEmpty.reg"));
}

TEST_F(SettingsFileTest, EverySettingChosenOverOtherStoredChoices) {
    // The other choices are stored before the window opens, so it reads them at start-up.
    StoreOtherChoices();
    auto form = MakeMainWindow();
    ChooseEverySetting(*form);
    CloseWindow(*form);
    EXPECT_EQ(RegistryFileText(), Golden("SettingsFileOverStored.reg"));
}
