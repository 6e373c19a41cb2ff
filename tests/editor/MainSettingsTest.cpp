// The main window's creation: the settings it reads, their defaults, and what a stored value of
// the wrong type does (nothing: its default stands).

#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/Autosave.h"
#include "editor/FontCommand.h"
#include "editor/HTMLLocationForm.h"
#include "editor/HTMLSplash.h"
#include "editor/ReferenceHelp.h"
#include "editor/TagColouring.h"
#include "platform/CommonDialogs.h"
#include "platform/DateTime.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/IniFiles.h"
#include "platform/TestHooks.h"
#include "publish/AppButtons.h"
#include "publish/AppCmdForm.h"
#include "publish/ExternalBrowsers.h"
#include "publish/InternalBrowser.h"
#include "site/FilePane.h"
#include "site/ReportPane.h"
#include "tags/TagButtons.h"
#include "widgets/FBrowse.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <functional>
#include <regex>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// What a window made on an empty registry shows; also what must stand for every setting whose
// stored value has the wrong type.
// The path that the browser's set-up dialog, opened from its menu item, offers; left as it was.
String OfferedBrowserPath(THTMLEMainForm& form, const String& setupItem) {
    // The handler must be queued before the menu click, because the click opens the dialog modally
    // and only a queued handler answers it; Cancel closes it so the offered path is read without
    // being stored.
    String offered;
    TestHooks::AnswerModal([&](TForm& dialog) {
        offered = dynamic_cast<TLocationForm&>(dialog).LocEdit->Text();
        dialog.SetModalResult(mrCancel);
    });
    TestSupport::Named<TMenuItem>(form, setupItem).Click();
    return offered;
}

// The command line and description that the set-up dialog of app button index shows.
String ShownAppDefinition(THTMLEMainForm& form, int index) {
    // Joins command line and description with "|" so one comparison checks both fields, e.g. "gimp
    // %s|Paint".
    String shown;
    TestHooks::AnswerModal([&](TForm& dialog) {
        auto& setup = dynamic_cast<TAppCmdForm&>(dialog);
        shown = setup.CmdLineEdit->Text() + "|" + setup.DescEdit->Text();
        setup.CancelButton->Click();
    });
    // A Ctrl+left click at (5, 5) on the app button opens the set-up dialog that the handler
    // queued just above reads and then cancels, leaving the definition as it was.
    TestHooks::ClickMouse(form.TagButtons->AppButton(index), 5, 5, mbLeft, {ssCtrl});
    return shown;
}

// Whether the View menu, as it drops down, shows images as listed.
bool ImagesShownChecked(THTMLEMainForm& form) {
    // Clicking View1 runs the menu's drop-down step first, so the check mark read next is the one
    // the menu would show, not the one set at creation.
    form.View1->Click();
    return TestSupport::Named<TMenuItem>(form, "ShowImages1").Checked();
}

// Shared by the empty-registry test and the wrong-type test, so a wrongly typed value is shown to
// leave exactly the state an absent value does.
void ExpectDefaults(THTMLEMainForm& form) {
    EXPECT_FALSE(form.PermSave());
    EXPECT_FALSE(form.PermanentSaveonViewing1->Checked());
    EXPECT_FALSE(form.TagColouring->ColouringOn());
    EXPECT_FALSE(form.UseTagColouring1->Checked());
    EXPECT_FALSE(form.ColourTags1->Enabled());
    EXPECT_EQ(form.TagColouring->Looks().Tag.Colour, 0xFF0000);
    EXPECT_EQ(form.TagColouring->Looks().Param.Colour, 0x0000FF);
    EXPECT_EQ(form.TagColouring->Looks().Comment.Colour, 0x0000FF);
    EXPECT_TRUE(form.TagColouring->Looks().Tag.Style.Empty());
    EXPECT_TRUE(form.TagColouring->Looks().Param.Style.Empty());
    EXPECT_TRUE(form.TagColouring->Looks().Comment.Style.Empty());
    EXPECT_FALSE(form.ShowLineNumbers());
    EXPECT_FALSE(form.ShowLineNumber2->Checked());
    EXPECT_TRUE(form.ShowSize2->Checked());
    // -1 is what stands when no MaxEditSize is stored; compare the text "-1" read back as -1 in
    // the MaxEditSize test.
    EXPECT_EQ(form.MaxEditSize(), -1);
    EXPECT_TRUE(form.AskForAltData());
    EXPECT_TRUE(form.RequestALTtags1->Checked());
    // 300000 ms is 5 × 60000, which is why N5mins1 is the checked autosave item.
    EXPECT_EQ(Named<TTimer>(form, "AutosaveTimer").Interval(), 300000);
    EXPECT_TRUE(Named<TTimer>(form, "AutosaveTimer").Enabled());
    EXPECT_TRUE(Named<TMenuItem>(form, "N5mins1").Checked());
    EXPECT_TRUE(Named<TMenuItem>(form, "Autosave1").Checked());
    EXPECT_FALSE(form.DoubleParaTags());
    EXPECT_FALSE(form.ParaPrefs->Checked());
    EXPECT_FALSE(Named<TQmToolbarButton>(form, "FileSaveButton").Flat());
    EXPECT_FALSE(form.Office97Style1->Checked());
    EXPECT_EQ(form.DefaultExtension(), "html");
    EXPECT_EQ(form.AutoInsertTab(), "");
    EXPECT_FALSE(form.AutoInsertTabs->Checked());
    // With no path stored, both set-up dialogs offer an empty path.
    EXPECT_EQ(OfferedBrowserPath(form, "SetupIE1"), "");
    EXPECT_EQ(OfferedBrowserPath(form, "SetupNetscapeNavigator1"), "");
    EXPECT_FALSE(ImagesShownChecked(form));
    EXPECT_FALSE(TestSupport::Named<TMenuItem>(form, "IncludeMultimedia1").Checked());
    EXPECT_FALSE(form.SmartTabs());
    EXPECT_TRUE(form.PrePublish());
    EXPECT_TRUE(form.Prepublishfiles1->Checked());
    EXPECT_TRUE(TestSupport::Named<TMenuItem>(form, "ShowBrowserFullSize1").Checked());
    // The templates folder defaults to the program folder and is created on the spot, so the next
    // check holds on a fresh sandbox.
    EXPECT_EQ(form.Templates->Folder(), ProgramFolder() + "templates/");
    EXPECT_TRUE(DirectoryExists(form.Templates->Folder()))
        << "made for the dialogs and the glossary";
    EXPECT_EQ(form.TabWidth(), 12);
    EXPECT_TRUE(form.On2->Checked());
    EXPECT_FALSE(form.Off2->Checked());
    // Every editor in Memos gets the same font, indents and tab stops, not only the first.
    for (TRichEdit* editor : form.Memos) {
        EXPECT_TRUE(editor->WordWrap());
        EXPECT_EQ(editor->Font().Name(), "MS Sans Serif");
        EXPECT_EQ(editor->Font().Size(), 10);
        EXPECT_EQ(editor->Font().Color(), clBlack);
        EXPECT_EQ(editor->Paragraph().FirstIndent(), 2);
        EXPECT_EQ(editor->Paragraph().LeftIndent(), 12);
        EXPECT_EQ(editor->Paragraph().RightIndent(), 5);
        ASSERT_EQ(editor->Paragraph().TabCount(), 20);
        // Tab stop i sits at FirstIndent + (i + 1) × TabWidth: 2 + 12 = 14 for the first.
        EXPECT_EQ(editor->Paragraph().Tab(0), 14);
        // 2 + 20 × 12 = 242 for the twentieth and last of the 20 stops.
        EXPECT_EQ(editor->Paragraph().Tab(19), 242);
    }
    EXPECT_EQ(form.PrinterForm->Font().Name(), "MS Sans Serif");
    EXPECT_EQ(form.TagColouring->Looks().Text.Colour, clBlack);
    EXPECT_EQ(form.Documents->TextFileExtensionList(), ".htm .html .shtml .txt .htt");
    EXPECT_EQ(Named<TQmToolbarButton>(form, "User1Button").Caption(), "1");
    // The filter combo's text and the working file list's mask start out the same, so the list
    // shows what the combo names.
    EXPECT_EQ(TestSupport::Named<TComboBox>(form, "FilterCombo").Text(), "*.*htm*");
    EXPECT_EQ(form.WorkingFileList()->Mask(), "*.*htm*");
    // Creation leaves the first-show work pending; none of these tests shows the window.
    EXPECT_TRUE(form.FirstShowPending);
}

} // namespace

TEST(MainSettings, AnEmptyRegistryGivesEveryDefaultAndSeedsTheFileMasks) {
    auto form = MakeMainWindow();
    // Before the View menu drops down, which shows the system browser's own setting instead.
    EXPECT_TRUE(TestSupport::Named<TMenuItem>(*form, "WorkOffline1").Checked());
    ExpectDefaults(*form);
    EXPECT_EQ(form->ProgramFolder(), ProgramFolder());
    EXPECT_EQ(form->HelpFileName(), ProgramFolder() + "help/Quiltmarker.hlp");
    // With no UserDef key at all, the sixteenth user button keeps this hint; the wrong-type test
    // below, where the key exists, gets "Undefined" instead.
    EXPECT_EQ(Named<TQmToolbarButton>(*form, "User16Button").Hint(), "User defineable");
    EXPECT_EQ(ProgramVersionText, "3.0d");
    EXPECT_TRUE(Named<TQmToolbarButton>(*form, "ImageMapButton").Visible());
    EXPECT_TRUE(Named<TQmToolbarButton>(*form, "ReplaceAnglesButton").Visible());
    EXPECT_EQ(Named<TQmToolbarButton>(*form, "ReplaceAnglesButton").Tag(), 0);
    EXPECT_EQ(form->VersionLabel->Caption(), "Version 3.0d");

    // The form's eight masks, the nine appended, the first two replaced; stored with 0xA7.
    const TStrings& masks = TestSupport::Named<TComboBox>(*form, "FilterCombo").Items();
    ASSERT_EQ(masks.Count(), 17);
    EXPECT_EQ(masks.Get(0), "*.*htm*;*.cgi;*.pl;*.log;*.txt");
    EXPECT_EQ(masks.Get(1), "*.*htm*;*.cgi;*.pl;*.log;*.txt;*.gif;*.jpg;*.png;");
    EXPECT_EQ(masks.Get(8), "*.*htm*");
    EXPECT_EQ(masks.Get(16), "*.*");
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey + "\\LatestFiles"));
    String stored = reg.ReadString("Masks");
    // 17 masks joined with one separator between each pair give 16 separators, with none after the
    // last.
    EXPECT_EQ(std::count(stored.begin(), stored.end(), '\xA7'), 16);
    // The first mask is 30 characters, so 31 characters take it and the separator after it.
    EXPECT_EQ(stored.substr(0, 31), "*.*htm*;*.cgi;*.pl;*.log;*.txt\xA7");
    // The last mask, "*.*", follows the sixteenth separator and ends the stored value.
    EXPECT_EQ(stored.substr(stored.size() - 4), "\xA7*.*");
}

// Every case is checked even after one fails, and a failure names the setting it belongs to.
TEST(MainSettings, StoredValuesSetTheMembersAndCheckMarksTheyName) {
    // Only this name with ".missing" appended is stored, a file never written, so User2Button is
    // set up without a glyph that can be loaded.
    String glyph = TestSupport::Sandbox("user2.bmp");
    String templates = TestSupport::Sandbox("templates/");
    // LastDir and TemplateFolder both name this folder, so it must exist before the window reads
    // them.
    std::filesystem::create_directories(templates);
    Store(ProductKey, {
                          {"PermSave", 1},
                          {"Coloured Tags", 1},
                          {"TagColour", 0x00FF00},
                          {"ParamColour", 0x123456},
                          {"CommentColour", 0x808080},
                          {"TagBold", 1},
                          {"ParamItalic", 1},
                          {"CommentUnderline", 1},
                          {"CommentBold", 0},
                          {"ShowLineNumbers", 1},
                          {"MaxEditSize", String("200000")},
                          {"AskForAltData", 0},
                          {"Autosave", 10},
                          {"DoubleParaTags", 1},
                          {"Office97Style", 1},
                          {"Left Margin", 4},
                          {"Left Indent", 20},
                          {"Right Margin", 7},
                          {"Default Extension", String("htm")},
                          {"AutoInsertTab", 1},
                          {"IE3Path", String("/usr/bin/firefox")},
                          {"NetscapePath", String("/usr/bin/netscape")},
                          {"ShowImages", 1},
                          {"ShowMultimedia", 1},
                          {"SmartTabs", 1},
                          {"PrePublish", 0},
                          {"LastDir", templates},
                          {"BrowserFullSize", 0},
                          {"TemplateFolder", templates},
                          {"TabWidth", 30},
                          {"WordWrap", 0},
                      });
    // FontStyleBold is the only style flag stored; the editors' font and the tag colouring's text
    // style both take it.
    Store(ProductKey + "\\Font", {{"FontName", String("Courier New")},
                                  {"FontSize", 12},
                                  {"FontStyleBold", 1},
                                  {"FontColour", 0x000080}});
    Store(ProductKey + "\\Printer Font",
          {{"FontName", String("Arial")}, {"FontSize", 9}, {"FontColour", 0x008000}});
    // Buttons is 3, so only User1 to User3 are set up, and User4 keeps its unset hint.
    Store(ProductKey + "\\UserDef", {{"Buttons", 3},
                                     {"UserDef1Text", String("HR")},
                                     {"UserDef1Hint", String("Rule")},
                                     {"UserDef2Text", String("")},
                                     {"UserDef2Glyph", glyph + ".missing"}});
    // Key "3" is left out on purpose: reading stops at the first number without a value, so ".txt"
    // under "4" is never read.
    Store(ProductKey + "\\Text Files",
          {{"1", String(".htm")}, {"2", String(".php")}, {"4", String(".txt")}});
    // Index 0 belongs to AppButton1 and index 15 to AppButton16, one higher than the stored
    // suffix.
    Store(ProductKey + "\\Apps", {{"AppCmdLine0", String("gimp %s")},
                                  {"AppHint0", String("Paint")},
                                  {"ButtonText0", String("GIMP")},
                                  {"AppHint15", String("Last")}});
    // The trailing separator yields no empty mask, and LastMask is added as a third item and
    // becomes the current filter.
    Store(ProductKey + "\\LatestFiles",
          {{"Masks", String("*.htm\xA7*.gif\xA7")}, {"LastMask", String("*.css")}});
    // Making the window may move the current directory to the stored LastDir; it is put back so
    // later relative paths still resolve.
    String previousFolder = GetCurrentDir();
    auto form = MakeMainWindow();
    SetCurrentDir(previousFolder);

    const std::pair<const char*, std::function<bool()>> cases[] = {
        {"PermSave", [&] { return form->PermSave() && form->PermanentSaveonViewing1->Checked(); }},
        {"Coloured Tags",
         [&] {
             // Turning colouring on also enables ColourTags1, which the defaults leave disabled.
             return form->TagColouring->ColouringOn() && form->UseTagColouring1->Checked() &&
                    form->ColourTags1->Enabled();
         }},
        {"colours",
         [&] {
             return form->TagColouring->Looks().Tag.Colour == 0x00FF00 &&
                    form->TagColouring->Looks().Param.Colour == 0x123456 &&
                    form->TagColouring->Looks().Comment.Colour == 0x808080;
         }},
        {"styles",
         [&] {
             // Each colour group takes its own style value; CommentBold 0 adds nothing to the
             // comment's underline.
             return form->TagColouring->Looks().Tag.Style == TFontStyles{fsBold} &&
                    form->TagColouring->Looks().Param.Style == TFontStyles{fsItalic} &&
                    form->TagColouring->Looks().Comment.Style == TFontStyles{fsUnderline};
         }},
        {"ShowLineNumbers",
         [&] {
             // Showing line numbers takes the check mark from ShowSize2, so the two items are
             // exclusive.
             return form->ShowLineNumbers() && form->ShowLineNumber2->Checked() &&
                    !form->ShowSize2->Checked();
         }},
        {"MaxEditSize",
         [&] { return form->MaxEditSize() == 200000 && form->Memos[0]->MaxLength() == 200000; }},
        {"AskForAltData",
         [&] { return !form->AskForAltData() && !form->RequestALTtags1->Checked(); }},
        {"Autosave",
         [&] {
             // Autosave is in minutes: 10 × 60000 = 600000 ms, and N10mins1 is checked in place of
             // N5mins1.
             return Named<TTimer>(*form, "AutosaveTimer").Interval() == 600000 &&
                    Named<TMenuItem>(*form, "N10mins1").Checked() &&
                    !Named<TMenuItem>(*form, "N5mins1").Checked() &&
                    Named<TMenuItem>(*form, "Autosave1").Checked();
         }},
        {"DoubleParaTags", [&] { return form->DoubleParaTags() && form->ParaPrefs->Checked(); }},
        {"Office97Style",
         [&] {
             // Office 97 style makes buttons flat on every toolbar, shown here on a file, a user
             // and an app button.
             return form->Office97Style1->Checked() &&
                    Named<TQmToolbarButton>(*form, "FileSaveButton").Flat() &&
                    Named<TQmToolbarButton>(*form, "User6Button").Flat() &&
                    Named<TQmToolbarButton>(*form, "AppButton10").Flat();
         }},
        {"margins and tab width",
         [&] {
             // Memos[7] stands for any editor; every one gets the same paragraph settings.
             const TParaAttributes& para = form->Memos[7]->Paragraph();
             // With Left Margin 4 and TabWidth 30 the first stop is 4 + 30 = 34 and the twentieth
             // 4 + 20 × 30 = 604; Right Margin also reaches the print editor.
             return para.FirstIndent() == 4 && para.LeftIndent() == 20 && para.RightIndent() == 7 &&
                    para.Tab(0) == 34 && para.Tab(19) == 604 &&
                    form->PrinterForm->Paragraph().RightIndent() == 7;
         }},
        {"Default Extension", [&] { return form->DefaultExtension() == "htm"; }},
        {"AutoInsertTab",
         [&] { return form->AutoInsertTab() == "\t" && form->AutoInsertTabs->Checked(); }},
        {"browser paths",
         [&] {
             // Each set-up dialog offers the path stored for its own browser.
             return OfferedBrowserPath(*form, "SetupIE1") == "/usr/bin/firefox" &&
                    OfferedBrowserPath(*form, "SetupNetscapeNavigator1") == "/usr/bin/netscape";
         }},
        // Before the View menu first drops down: from then on its items follow the listing.
        {"ShowMultimedia",
         [&] { return TestSupport::Named<TMenuItem>(*form, "IncludeMultimedia1").Checked(); }},
        {"ShowImages", [&] { return ImagesShownChecked(*form); }},
        {"SmartTabs", [&] { return form->SmartTabs() && form->SmartTabsMenu->Checked(); }},
        {"PrePublish", [&] { return !form->PrePublish() && !form->Prepublishfiles1->Checked(); }},
        {"LastDir", [&] { return form->FolderBrowse1->Directory() == templates; }},
        {"BrowserFullSize",
         [&] { return !TestSupport::Named<TMenuItem>(*form, "ShowBrowserFullSize1").Checked(); }},
        {"TemplateFolder and TabWidth",
         [&] {
             // A stored TemplateFolder is used as it is, so no templates folder is made under the
             // program folder.
             return form->Templates->Folder() == templates && form->TabWidth() == 30 &&
                    !DirectoryExists(ProgramFolder() + "templates");
         }},
        {"WordWrap",
         [&] {
             // WordWrap 0 checks Off2, turns wrapping off and gives the editor both scroll bars.
             return !form->On2->Checked() && form->Off2->Checked() && !form->Memos[3]->WordWrap() &&
                    form->Memos[3]->ScrollBars() == ssBoth;
         }},
        {"Font",
         [&] {
             const TFont& font = form->Memos[19]->Font();
             // Memos[19], the last editor, shows the font reached every one of the 20.
             return font.Name() == "Courier New" && font.Size() == 12 &&
                    font.Style() == TFontStyles{fsBold} && font.Color() == 0x000080 &&
                    form->TagColouring->Looks().Text.Style == TFontStyles{fsBold};
         }},
        {"Printer Font",
         [&] {
             const TFont& font = form->PrinterForm->Font();
             // Printer Font is read after Font, so the tag colouring's text colour ends as
             // 0x008000, not the editor's 0x000080.
             return font.Name() == "Arial" && font.Size() == 9 && font.Color() == 0x008000 &&
                    form->TagColouring->Looks().Text.Colour == 0x008000;
         }},
        {"UserDef: three buttons set up",
         [&] {
             TQmToolbarButton* first = &Named<TQmToolbarButton>(*form, "User1Button");
             TQmToolbarButton* second = &Named<TQmToolbarButton>(*form, "User2Button");
             // An empty UserDef2Text falls back to the button's number, "2", and only a button
             // with text gets the Small Fonts face.
             return first->Caption() == "HR" && first->Hint() == "Rule" &&
                    first->Font().Name() == "Small Fonts" && second->Caption() == "2" &&
                    second->Hint() == "Undefined" && second->Font().Name() == "MS Sans Serif" &&
                    Named<TQmToolbarButton>(*form, "User3Button").Hint() == "Undefined" &&
                    Named<TQmToolbarButton>(*form, "User4Button").Hint() == "User defineable";
         }},
        {"Text Files stop at the first gap",
         [&] { return form->Documents->TextFileExtensionList() == ".htm .php "; }},
        {"Apps",
         [&] {
             // App button 16 has a hint but no ButtonText15, so its caption is its number.
             return ShownAppDefinition(*form, 0) == "gimp %s|Paint" &&
                    Named<TQmToolbarButton>(*form, "AppButton1").Hint() == "Paint" &&
                    Named<TQmToolbarButton>(*form, "AppButton1").Caption() == "GIMP" &&
                    Named<TQmToolbarButton>(*form, "AppButton1").Font().Name() == "Small Fonts" &&
                    Named<TQmToolbarButton>(*form, "AppButton16").Hint() == "Last" &&
                    Named<TQmToolbarButton>(*form, "AppButton16").Caption() == "16";
         }},
        {"Masks and LastMask",
         [&] {
             // Three items: the two stored masks, then LastMask, which is also the combo's text
             // and the file list's mask.
             const TStrings& masks = TestSupport::Named<TComboBox>(*form, "FilterCombo").Items();
             return masks.Count() == 3 && masks.Get(0) == "*.htm" && masks.Get(1) == "*.gif" &&
                    masks.Get(2) == "*.css" &&
                    TestSupport::Named<TComboBox>(*form, "FilterCombo").Text() == "*.css" &&
                    form->WorkingFileList()->Mask() == "*.css";
         }},
        {"FirstShowPending", [&] { return form->FirstShowPending; }},
    };
    // The structured binding names each pair's label and predicate; the label is streamed only on
    // failure.
    for (const auto& [setting, holds] : cases)
        EXPECT_TRUE(holds()) << setting;
}

TEST(MainSettings, AutosaveMinutesGiveTheIntervalAndTheOneCheckedItem) {
    // An empty Minutes means no Autosave value is stored at all.
    struct Case {
        std::optional<int> Minutes;
        int Interval;
        const char* Checked;
    };
    // Minutes × 60000 gives the interval: 2 gives 120000 and 15 gives 900000. 7 has no menu item,
    // so Off1 is checked though the timer runs. 0 and -3 give 0. 99999 × 60000 exceeds the int
    // range, so the interval is clamped to 2147483647.
    const Case cases[] = {
        {std::nullopt, 300000, "N5mins1"},
        {2, 120000, "N2mins1"},
        {15, 900000, "N15mins1"},
        {7, 420000, "Off1"},
        {0, 0, "Off1"},
        {-3, 0, "Off1"},
        {99999, 2147483647, "Off1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Minutes ? IntToStr(*c.Minutes) : String("absent"));
        TRegistry reg;
        // Each case starts from an empty product key, so a value stored by the case before cannot
        // leak in.
        reg.DeleteKey(ProductKey);
        if (c.Minutes)
            Store(ProductKey, {{"Autosave", *c.Minutes}});
        auto form = MakeMainWindow();
        EXPECT_EQ(Named<TTimer>(*form, "AutosaveTimer").Interval(), c.Interval);
        // Exactly one of the five items may be checked: the one the case names.
        for (TMenuItem* item :
             {&Named<TMenuItem>(*form, "N2mins1"), &Named<TMenuItem>(*form, "N5mins1"),
              &Named<TMenuItem>(*form, "N10mins1"), &Named<TMenuItem>(*form, "N15mins1"),
              &Named<TMenuItem>(*form, "Off1")})
            EXPECT_EQ(item->Checked(), item->Name() == c.Checked) << item->Name();
    }
}

TEST(MainSettings, MaxEditSizeTextThatIsNoNumberCountsAsZero) {
    // A stored number is taken as written; text that is not a number reads as 0, not as the -1
    // default.
    const std::pair<const char*, int> cases[] = {{"-1", -1}, {"200000", 200000}, {"abc", 0}};
    for (auto [text, size] : cases) {
        SCOPED_TRACE(text);
        // Store overwrites the same value each pass, so every window sees only its own case.
        Store(ProductKey, {{"MaxEditSize", String(text)}});
        auto form = MakeMainWindow();
        EXPECT_EQ(form->MaxEditSize(), size);
    }
}

// A value of another type than its setting's counts as absent: the default stands, the window is
// built whole, nothing is reported and the settings read after it are still read.
TEST(MainSettings, ValuesOfTheWrongTypeLeaveTheirDefaults) {
    // Each value has the other type than its setting, such as text for an integer and an integer
    // for text; the defaults checked below show all of them were passed over.
    Store(ProductKey, {
                          {"PermSave", String("1")},
                          {"Coloured Tags", String("yes")},
                          {"TagColour", String("red")},
                          {"ParamColour", String("1")},
                          {"CommentColour", String("1")},
                          {"TagBold", String("1")},
                          {"ShowLineNumbers", String("1")},
                          {"MaxEditSize", 5000},
                          {"AskForAltData", String("0")},
                          {"Autosave", String("10")},
                          {"Office97Style", String("1")},
                          {"Left Margin", String("9")},
                          {"Default Extension", 7},
                          {"AutoInsertTab", String("1")},
                          {"IE3Path", 3},
                          {"PrePublish", String("0")},
                          {"LastDir", 1},
                          {"LastDrive", 1},
                          {"BrowserFullSize", String("0")},
                          {"TemplateFolder", 2},
                          {"TabWidth", String("30")},
                          {"WordWrap", String("0")},
                          {"SplashScreen", 0},
                      });
    // A wrongly typed FontName or FontSize leaves the editors on MS Sans Serif at size 10.
    Store(ProductKey + "\\Font", {{"FontName", 5}, {"FontSize", String("big")}});
    Store(ProductKey + "\\Printer Font",
          {{"FontColour", String("blue")}, {"MarginTop", String("x")}});
    Store(ProductKey + "\\UserDef", {{"Buttons", String("2")}});
    Store(ProductKey + "\\Text Files", {{"1", 1}});
    Store(ProductKey + "\\Apps", {{"ButtonText0", 1}});
    // Masks of the wrong type count as absent, so the 17 masks are seeded as on an empty registry.
    Store(ProductKey + "\\LatestFiles", {{"Masks", 3}, {"LastMask", 4}});
    auto form = MakeMainWindow();
    // No message box was raised, so no wrong type was reported.
    EXPECT_TRUE(TestHooks::Prompts().empty());
    ExpectDefaults(*form);
    EXPECT_EQ(TestSupport::Named<TComboBox>(*form, "FilterCombo").Items().Count(), 17);
    // "Buttons" of the wrong type leaves its default of 16 buttons set up.
    EXPECT_EQ(Named<TQmToolbarButton>(*form, "User16Button").Hint(), "Undefined");
}

// The run's start is written with a full stop whatever the user's locale, and read back as the
// same number.
TEST(MainSettings, SessionsAreCountedOverThreeStartsUnderACommaLocale) {
    // setlocale may return null; "C" is then what is restored.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    String previousLocale = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    // Both the C locale and the library's format settings are switched, so either could write a
    // comma.
    FormatSettings = LocaleFormatSettings("de_DE");
    ASSERT_EQ(FormatSettings.DecimalSeparator, ',');
    std::vector<TDateTime> starts;
    // Each pass makes a new window, which counts one session and records its start.
    for (int run = 0; run < 3; ++run)
        starts.push_back(MakeMainWindow()->SessionStart());
    // The locale is restored before any check, so a failing assertion cannot leave the German
    // locale for later tests.
    std::setlocale(LC_ALL, previousLocale.c_str());
    ResetFormatSettingsForTests();

    TIniFile sessions(ProgramFolder() + "sessions.ini");
    EXPECT_EQ(sessions.ReadInteger("Sessions", "Total", 0), 3);
    for (int run = 1; run <= 3; ++run) {
        String value = sessions.ReadString("Sessions", "S" + IntToStr(run), "");
        SCOPED_TRACE(value);
        // Digits, a full stop and exactly six decimals; a comma from the locale would fail the
        // match.
        EXPECT_TRUE(std::regex_match(value, std::regex("[0-9]+\\.[0-9]{6}")));
        // The written text reads back within 1e-6 of the start the window reported.
        EXPECT_NEAR(StrToFloat(value), starts[run - 1], 1e-6);
    }
}

TEST(MainSettings, ReferenceHelpShippedInTheProgramFolderIsFoundAndStored) {
    // The file is put where a shipped copy would be, and the stored IEHTML path is empty, so the
    // window must search for it.
    std::filesystem::create_directories(ProgramFolder() + "help");
    WriteProgramFile(ProgramFolder() + "help/htmlref.hlp", "help");
    Store(ProductKey + "\\Help", {{"IEHTML", String("")}});
    auto form = MakeMainWindow();
    // The file found is both used and written back to IEHTML.
    EXPECT_EQ(form->ReferenceHelp->LocatedIEHelpFile(), ProgramFolder() + "help/htmlref.hlp");
    EXPECT_TRUE(Named<TMenuItem>(*form, "IEHelp").Visible());
    EXPECT_TRUE(Named<TMenuItem>(*form, "N11").Visible());
    // Only the IE help items show; the other reference library's item stays hidden and its value
    // is not written.
    EXPECT_FALSE(Named<TMenuItem>(*form, "RefLibHelp").Visible());
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey + "\\Help"));
    EXPECT_EQ(reg.ReadString("IEHTML"), ProgramFolder() + "help/htmlref.hlp");
    EXPECT_FALSE(reg.ValueExists("HTMLRefLib"));
}

TEST(MainSettings, NarrowScreensDisableTheBrowserSizesThatDoNotFit) {
    const std::tuple<int, bool, bool> cases[] = {
        {1280, true, true}, {1024, true, true}, {800, true, false}, {640, false, false}};
    for (auto [width, enabled800, enabled1024] : cases) {
        SCOPED_TRACE(width);
        // The height stays at 600; only the width decides here.
        TestHooks::SetScreenSize(width, 600);
        auto form = MakeMainWindow();
        EXPECT_EQ(TestSupport::Named<TMenuItem>(*form, "Browser800").Enabled(), enabled800);
        EXPECT_EQ(TestSupport::Named<TMenuItem>(*form, "Browser1024").Enabled(), enabled1024);
    }
}

TEST(MainSettings, TheFontCommandAppliesAndStoresTheChosenFont) {
    auto form = MakeMainWindow();
    // Queues an accepted font dialog that fills in the given font when it opens.
    auto choose = [](const String& name, int size, TFontStyles style, TColor colour) {
        TestHooks::TDialogAnswer answer;
        answer.Accepted = true;
        answer.Fill = [=](TComponent* dialog) {
            TFont& font = static_cast<TFontDialog*>(dialog)->Font();
            font.SetName(name);
            font.SetSize(size);
            font.SetStyle(style);
            font.SetColor(colour);
        };
        TestHooks::AnswerDialog(answer);
    };
    // A cancelled dialog changes nothing and writes no Font subkey.
    TestHooks::AnswerDialogCancel();
    Named<TMenuItem>(*form, "Editor1").Click();
    TRegistry reg;
    EXPECT_FALSE(reg.OpenKeyReadOnly(ProductKey + "\\Font"));

    choose("Courier New", 14, {fsItalic, fsStrikeOut}, 0x0000C0);
    Named<TMenuItem>(*form, "Editor1").Click();
    for (TRichEdit* editor : form->Memos) {
        EXPECT_EQ(editor->Font().Name(), "Courier New");
        EXPECT_EQ(editor->Font().Size(), 14);
        // Strike-out was chosen but only italic is kept.
        EXPECT_EQ(editor->Font().Style(), TFontStyles{fsItalic});
        EXPECT_EQ(editor->Font().Color(), 0x0000C0);
    }
    EXPECT_EQ(form->TagColouring->Looks().Text.Style, TFontStyles{fsItalic});
    // The editor font also sets the tag colouring's text style and colour.
    EXPECT_EQ(form->TagColouring->Looks().Text.Colour, 0x0000C0);
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey + "\\Font"));
    EXPECT_EQ(reg.ReadString("FontName"), "Courier New");
    EXPECT_EQ(reg.ReadInteger("FontSize"), 14);
    EXPECT_EQ(reg.ReadInteger("FontColour"), 0x0000C0);
    // Bold, italic and underline are each stored as their own flag.
    EXPECT_FALSE(reg.ReadBool("FontStyleBold"));
    EXPECT_TRUE(reg.ReadBool("FontStyleItalic"));
    EXPECT_FALSE(reg.ReadBool("FontStyleUnderline"));

    // The printer font goes to the print editor and the report pane, and to its own subkey; the
    // editors keep theirs.
    choose("Arial", 9, {fsBold}, 0x008000);
    Named<TMenuItem>(*form, "Printer1").Click();
    EXPECT_EQ(form->PrinterForm->Font().Name(), "Arial");
    EXPECT_EQ(form->PrinterForm->Font().Style(), TFontStyles{fsBold});
    // The report pane takes the printer font's name and size.
    EXPECT_EQ(TestSupport::Named<TRichEdit>(*form, "ReportForm").Font().Name(), "Arial");
    EXPECT_EQ(TestSupport::Named<TRichEdit>(*form, "ReportForm").Font().Size(), 9);
    // Setting the printer font leaves the editors on the font chosen before.
    EXPECT_EQ(form->Memos[0]->Font().Name(), "Courier New");
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey + "\\Printer Font"));
    EXPECT_EQ(reg.ReadString("FontName"), "Arial");
    EXPECT_TRUE(reg.ReadBool("FontStyleBold"));

    // A new window reads the stored editor font back.
    auto next = MakeMainWindow();
    EXPECT_EQ(next->Memos[12]->Font().Name(), "Courier New");
    EXPECT_EQ(next->Memos[12]->Font().Color(), 0x0000C0);
    EXPECT_EQ(next->PrinterForm->Font().Name(), "Arial");
}

// A step that fails is reported, and the steps after it still run.
TEST(MainSettings, ASessionsFileThatCannotBeWrittenIsReportedAndCreationGoesOn) {
    // A folder where sessions.ini should be makes writing the sessions file fail.
    std::filesystem::create_directories(ProgramFolder() + "sessions.ini");
    Store(ProductKey, {{"TabWidth", 30}});
    // The failure raises one message box, which this answer closes.
    TestHooks::AnswerMessageBox(IDOK);
    auto form = MakeMainWindow();
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    // Pos returns 0 when the text has no "sessions.ini".
    EXPECT_NE(Pos("sessions.ini", TestHooks::Prompts()[0].Text), 0) << TestHooks::Prompts()[0].Text;
    // Settings read after the failed step still take effect: TabWidth 30, the 17 seeded masks and
    // the pending first show.
    EXPECT_EQ(form->TabWidth(), 30);
    EXPECT_EQ(TestSupport::Named<TComboBox>(*form, "FilterCombo").Items().Count(), 17);
    EXPECT_TRUE(form->FirstShowPending);
}
