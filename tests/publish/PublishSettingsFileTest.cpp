// What the publishing commands leave in the registry file: every setting they read and write, set
// through the windows and dialogs a user works, from an empty registry and from one that an
// earlier run filled. The file must come out byte for byte as it always has.

#include "publish/HTMLFolderSelect.h"
#include "publish/HTMLISPSelect.h"
#include "publish/HTMLPublishTo.h"

#include "PublisherForms.h"
#include "TestSupport.h"
#include "editor/HTMLLocationForm.h"
#include "editor/MainWindowSupport.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "publish/AppCmdForm.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagButtons.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace MainWindowSupport;
using TestSupport::Named;

namespace {

// Written both as the page under the site folder and, in Seed, as the leftover preview file. Its
// lines end in CRLF, and "{{css}}" matches the "css" name that Seed stores under Replace Codes.
const String Page = "<html>\r\n<body>{{css}}</body>\r\n</html>\r\n";

// Each test gets a fresh fixture. SetUp lays out the sandbox folders, the test may call Seed, then
// UseEverySetting drives the main window from creation to close, and RegistryFile reads what ended
// up on disk. The window, the publisher forms and GlobalForm are created in UseEverySetting and
// torn down in TearDown.
class PublishSettingsFileTest : public testing::Test {
protected:
    // Runs before Seed. Seed's leftover preview file and the stored WorkingDir both need Site to
    // exist.
    void SetUp() override {
        // Browser launches go to a fake, so preview and publish clicks open nothing real.
        TestHooks::UseFakeBrowser("Shown");
        // Kept so RegistryFile can mask the sandbox path, which changes from run to run.
        Sandbox = TestSupport::CurrentSandbox;
        // Folder's result is used as a prefix: file names are appended directly, as in Site +
        // "page.html". The expected WorkingDir value "<sandbox>/site/" shows that it ends in a
        // separator.
        Site = Folder("site");
        Upload = Folder("upload");
        WriteProgramFile(Site + "page.html", Page);
    }

    // Destroys things in the reverse of the order UseEverySetting creates them: the main window
    // first, then the publisher forms, then GlobalForm. GlobalForm is nulled because it is a
    // global, and the next test checks or replaces it.
    void TearDown() override {
        Form.reset();
        PublisherForms::Free();
        delete GlobalForm;
        GlobalForm = nullptr;
    }

    // An earlier run's settings, none of them the defaults.
    void Seed() {
        // Every program key below hangs off this path. The expected files list its sections sorted
        // by path, no matter the order Store is called in.
        const String product = "\\Software\\Olvane\\Quiltmarker";
        // Registered as PreviewFile below. The Show step deletes a preview left behind, so
        // PreviewFile is absent from FromSeeded.
        const String leftover = Site + ".qmpreview-1-page.html";
        WriteProgramFile(leftover, Page);
        // BrowserFullSize is stored as 0 and comes out as 1 after ShowBrowserFullSize1 is clicked.
        // IE3Path is replaced by the location dialog, while NetscapePath passes through untouched.
        Store(product, {{"BrowserFullSize", 0},
                        {"PrePublish", 0},
                        {"IE3Path", String("/opt/ie/ie")},
                        {"NetscapePath", String("/opt/nav/nav")},
                        {"PreviewFile", leftover}});
        // The values keep this order in FromSeeded even where their contents change. Values in a
        // key stay in the order they were first written, and new ones are added after them.
        Store(product + "\\Publish", {{"Remove Comments", 1},
                                      {"WrapText", 1},
                                      {"PublishTo", Upload + "old"},
                                      {"CompactFile", 1},
                                      {"LineLength", String("60")},
                                      {"RemoveBlankLines", 1},
                                      {"WorkingDir", Site},
                                      {"AlwaysShow", 1}});
        // FromSeeded keeps NoChange at 1. From an empty registry the same clicks leave UpperCase
        // at 1 instead.
        Store(product + "\\Publish\\Tags", {{"UpperCase", 0}, {"LowerCase", 0}, {"NoChange", 1}});
        // The empty "4" is kept. The "2" typed in the publisher dialog is added after "1" and "4",
        // so the output order is 1, 4, 2.
        Store(product + "\\Publish\\CopyTo", {{"1", String("/copy/one")}, {"4", String("")}});
        Store(product + "\\Publish\\RecentFiles", {{"0", String("/recent/a.html")}});
        // The slots are renumbered on output. The two folders this test chooses take "1" and "2",
        // and these seeded ones move to "3" and "4".
        Store(product + "\\Publish\\PublishFolders",
              {{"1", String("/srv/upload/x")}, {"3", String("/srv/upload/y")}});
        // The position and size values here are not the ones in FromSeeded. The dialog writes its
        // own when it closes, so only the host list is checked against these.
        Store(product + "\\Publish\\ISPFolders", {{"1", String("first.host")},
                                                  {"LeftPos", 10},
                                                  {"TopPos", 20},
                                                  {"Width", 210},
                                                  {"Height", 320}});
        // "2-1" survives next to the new "3-1". LastTab is overwritten to 3 by the folder dialog.
        Store(product + "\\MultiPublish",
              {{"Log", 1}, {"LastTab", 2}, {"LastMultiDir", Site}, {"2-1", String("/m/1")}});
        // Entries "0" and "1" stay, and "Hosts" is added as "2" by the tab rename.
        Store(product + "\\MultiFolders", {{"0", String("Main")}, {"1", String("Mirrors")}});
        // Slot 1 is kept as is. DefineAnAppButton adds the slot 4 values after it.
        Store(product + "\\Apps", {{"AppCmdLine1", String("vi %1")},
                                   {"AppHint1", String("Edit")},
                                   {"ButtonGlyph1", String("")},
                                   {"ButtonText1", String("VI")}});
        // Carried through unchanged. From an empty registry this section is written with no
        // values.
        Store(product + "\\Replace Codes", {{"css", String("main.css")}, {"count", 3}});
        // GlobalUserOffline here is still 0 in FromSeeded, and from empty this key gets no values.
        // WorkOffline1 therefore writes only the Internet Settings value below.
        Store("\\Software\\Microsoft\\Internet Explorer\\Main",
              {{"Display Inline Images", String("no")}, {"GlobalUserOffline", 0}});
        // Seeded as 1, this flips to 0 after one WorkOffline1 click. From empty it comes out as 1.
        Store("\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
              {{"GlobalUserOffline", 1}});
        // Written straight through TRegistry under the machine root, not the user root. It shows
        // up as the last section of FromSeeded, after the class keys.
        TRegistry machine;
        machine.SetRootKey(HKEY_LOCAL_MACHINE);
        // ASSERT_TRUE in a void helper only returns from Seed. gtest still records the failure.
        ASSERT_TRUE(machine.OpenKey("\\Software\\Microsoft\\Internet Explorer\\Main", true));
        machine.WriteString("Window Title", "Explorer Seven");
    }

    // Every publishing setting set once through what the user works, then the window closed.
    void UseEverySetting() {
        // Created before PublisherForms::Make and the main window, matching the reverse order used
        // by TearDown.
        GlobalForm = new TGlobalForm(nullptr);
        PublisherForms::Make();
        // Each of Item, PublishButton and PublisherControl looks things up by name from here on,
        // so they only work once this exists.
        Form = MakeMainWindow();
        Form->Show(); // a preview file left by a run that did not end is removed
        Form->Hide();
        // Tab 0 holds the site's page, which is the file PublishThePage expects to find copied
        // into Upload.
        UsePage(*Form, 0, Site + "page.html", Page);
        Form->UpdateDocumentCommands();

        // One click flips BrowserFullSize: seeded 0 becomes 1, and from empty it ends at 0.
        Item("ShowBrowserFullSize1").Click();
        Item("WorkOffline1").Click();
        Form->View1->Click(); // the browser's items show the system browser's settings
        // Clicked once, and a second time only if pre-publishing ended up off. Both expected files
        // therefore show PrePublish as 1, even though the seed stored 0.
        Form->Prepublishfiles1->Click();
        if (!Form->PrePublish()) // the preview below publishes
            Form->Prepublishfiles1->Click();

        SetUpThePublisher();
        ChooseTheFolderWithCtrl();
        PublishThePage();
        SetUpABrowserPath();
        DefineAnAppButton();
        PreviewForAnISP();
        ChooseMultiPublishFolders();

        // The close query must allow closing. Otherwise FormClose would run on a window that
        // refused to close, and the file would not show a normal shutdown.
        bool canClose = true;
        Form->FormCloseQuery(Form.get(), canClose);
        ASSERT_TRUE(canClose);
        // Called by hand with caHide. Anything the window writes on close lands in the file before
        // RegistryFile reads it.
        TCloseAction action = caHide;
        Form->FormClose(Form.get(), action);
    }

    // The answer is registered before the menu click because the dialog is modal. The hook runs it
    // once the dialog shows, and the click returns only after OK.
    void SetUpThePublisher() {
        // Each of the five checks is clicked once. Their final values depend on what the dialog
        // loaded, so the two expected files differ here.
        TestHooks::AnswerModal([this](TForm&) {
            for (const char* check : {"CompactCheck", "WrapTextCheck", "BlankLinesCheck",
                                      "RemoveCommentsCheck", "AlwaysShowCheck"})
                PublisherControl<TCheckBox>(check).Click();
            PublisherControl<TRadioButton>("LowerCaseButton").Click();
            PublisherControl<TEdit>("CopyTo2").SetText("/copy/two");
            PublisherControl<TEdit>("WorkingDir").SetText(Site);
            PublisherControl<TEdit>("LineLengthEdit").SetText("72");
            // The file name is entered with TypeText, unlike the other fields, which are set with
            // SetText.
            TestHooks::TypeText(PublisherControl<TComboBox>("PubFileName"), Site + "page.html");
            PublisherControl<TComboBox>("PublishTo").SetText(Upload + "set");
            // OK keeps the settings: it publishes the page, then offers each copy-to folder.
            TestHooks::AnswerMessageBox(IDOK);
            for (const char* copyTo : {"CopyTo1", "CopyTo2", "CopyTo3", "CopyTo4"})
                if (!PublisherControl<TEdit>(copyTo).Text().empty())
                    TestHooks::AnswerMessageBox(IDNO);
            PublisherControl<TButton>("OKButton").Click();
        });
        // Runs before the dialog opens, with the same path the dialog types into PublishTo.
        ForceProgramFolders(Upload + "set");
        Item("SetupPublisher").Click();
    }

    // Holding Ctrl while clicking Publish brings up the publish-to dialog. The dynamic_cast throws
    // std::bad_cast if a different form shows.
    void ChooseTheFolderWithCtrl() {
        TestHooks::SetKeyDown(VK_CONTROL, true);
        TestHooks::AnswerModal([this](TForm& form) {
            auto& dialog = dynamic_cast<THTMLPublishToForm&>(form);
            // This is the value saved as PublishTo, "<sandbox>/upload/", and as PublishFolders
            // "1".
            dialog.PublishTo->SetText(Upload);
            dialog.OKButton->Click();
        });
        PublishButton().Click();
        // Released so later clicks in this run are not taken as Ctrl clicks.
        TestHooks::SetKeyDown(VK_CONTROL, false);
    }

    // Published, then offered to each copy-to folder, which is declined.
    void PublishThePage() {
        // Queued the same way as in the setup dialog. The publisher's fields still hold the
        // copy-to values because its forms live until TearDown.
        TestHooks::AnswerMessageBox(IDOK);
        for (const char* copyTo : {"CopyTo1", "CopyTo2", "CopyTo3", "CopyTo4"})
            if (!PublisherControl<TEdit>(copyTo).Text().empty())
                TestHooks::AnswerMessageBox(IDNO);
        PublishButton().Click();
        // The page lands in the folder chosen with Ctrl, not in "upload/set" from the setup
        // dialog.
        ASSERT_TRUE(FileExists(Upload + "page.html"));
    }

    void SetUpABrowserPath() {
        TestHooks::AnswerModal([](TForm& form) {
            auto& location = dynamic_cast<TLocationForm&>(form);
            // Replaces the seeded IE3Path. Both files show "/usr/bin/explorer".
            location.LocEdit->SetText("/usr/bin/explorer");
            // Closes by setting the modal result rather than by clicking a button.
            location.SetModalResult(mrOk);
        });
        Item("SetupIE1").Click();
    }

    // A Ctrl plus left click at 5,5 on app button 4 opens the command dialog. Its values are saved
    // with the suffix 4: AppCmdLine4, AppHint4, ButtonGlyph4 and ButtonText4.
    void DefineAnAppButton() {
        TestHooks::AnswerModal([](TForm& form) {
            auto& dialog = dynamic_cast<TAppCmdForm&>(form);
            dialog.CmdLineEdit->SetText("gimp %1");
            dialog.DescEdit->SetText("Paint");
            dialog.ButtonTextEdit->SetText("GIMP");
            // The glyph is never set, so ButtonGlyph4 is written as an empty string.
            dialog.OKButton->Click();
        });
        TestHooks::ClickMouse(Form->TagButtons->AppButton(4), 5, 5, mbLeft, {ssCtrl});
    }

    void PreviewForAnISP() {
        TestHooks::AnswerModal([](TForm& form) {
            auto& dialog = dynamic_cast<TISPSelectForm&>(form);
            // Both hosts are added, then "gone.host" is selected and Button2 clicked. Neither
            // expected file contains "gone.host".
            for (const char* name : {"second.host", "gone.host"}) {
                dialog.ISPCombo->SetText(name);
                dialog.AddButton->Click();
            }
            dialog.ISPCombo->SetItemIndex(dialog.ISPCombo->Items().IndexOf("gone.host"));
            dialog.Button2->Click();
            // The host picked on OK. Hosts are numbered after the seeded ones, with "[none]" last:
            // seeded gives first.host 1, second.host 2, [none] 3; from empty gives second.host 1,
            // [none] 2.
            dialog.ISPCombo->SetItemIndex(dialog.ISPCombo->Items().IndexOf("second.host"));
            dialog.OKButton->Click();
        });
        TQmToolbarButton& browser = Named<TQmToolbarButton>(*Form, "IntBrowserButton");
        // The Ctrl mouse-down comes before the Click, which is what brings up the host dialog
        // answered above.
        Form->TagButtons->IntBrowserButtonMouseDown(&browser, mbLeft, TShiftState{ssCtrl}, 0, 0);
        browser.Click();
        // Lets queued messages run before the timer is fired.
        Application->ProcessMessages();
        // Fired directly instead of waited for, so the second Click comes after the timer's
        // handler has run.
        TestHooks::FireTimer(Named<TTimer>(*Form, "BrowserLockTimer"));
        browser.Click();
    }

    // Page index 2 is saved as MultiFolders "2" for the tab name, but as LastTab 3 and folder
    // entry "3-1". The added folder "<sandbox>/upload" has no trailing separator, unlike
    // PublishTo.
    void ChooseMultiPublishFolders() {
        TestHooks::AnswerModal([this](TForm& form) {
            auto& dialog = dynamic_cast<TFolderSelectForm&>(form);
            dialog.DirListBox->SetDirectory(Upload);
            dialog.PageControl1->SetActivePageIndex(2);
            dialog.PubAddButton->Click();
            // Clicked twice, once before and once after the name is typed. The renamed tab comes
            // out as MultiFolders "2"="Hosts".
            dialog.TabNameButton->Click();
            dialog.Edit1->SetText("Hosts");
            dialog.TabNameButton->Click();
            dialog.LogCheck->Click();
            dialog.CompactCheck->Click();
            dialog.NoChangeButton->Click();
            dialog.FinishButton->Click();
        });
        Item("MultiCopy1").Click();
    }

    // The registry file, with this test's own folder written as "<sandbox>".
    String RegistryFile() const {
        std::ifstream file(getenv("QUILTMARKER_REGISTRY"), std::ios::binary);
        std::stringstream read;
        read << file.rdbuf();
        String text = read.str();
        // Each search resumes where the last replacement was made, so every occurrence is masked.
        // The expected strings then hold only "<sandbox>", whatever the temporary path is.
        for (size_t at = text.find(Sandbox); at != String::npos; at = text.find(Sandbox, at))
            text.replace(at, Sandbox.size(), "<sandbox>");
        return text;
    }

    // Looks in the publisher form from PublisherForms. It only works between PublisherForms::Make
    // and Free, and the answer hooks also use it after the dialog has closed.
    template <typename TControlType> static TControlType& PublisherControl(const String& name) {
        return Named<TControlType>(PublisherForms::Publisher(), name);
    }
    TMenuItem& Item(const String& name) const { return Named<TMenuItem>(*Form, name); }
    TQmToolbarButton& PublishButton() const {
        return Named<TQmToolbarButton>(*Form, "PublishButton");
    }

    // Sandbox is the raw path that RegistryFile masks. Site and Upload are prefixes ending in a
    // separator.
    String Sandbox, Site, Upload;
    // Owned here and reset first in TearDown. Every name lookup in the helpers goes through it.
    std::unique_ptr<THTMLEMainForm> Form;
};

// The whole file after one run from an empty registry. Sections the test never touches, such as
// Form State, Toolbars, LatestFiles, the print margins and the machine's class commands, are
// identical in FromSeeded, so they come from the program's own start and close.
const String FromEmpty =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\RichPrint.Settings]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\RichPrint.Settings\\Marges]\r\n"
    "\"CodeDirection\"=\"1\"\r\n"
    "\"MarginTop\"=hex:00,00,00,00,00,00,34,40\r\n"
    "\"MarginBottom\"=hex:00,00,00,00,00,00,39,40\r\n"
    "\"MarginLeft\"=hex:00,00,00,00,00,00,34,40\r\n"
    "\"MarginRight\"=hex:00,00,00,00,00,00,34,40\r\n"
    "\"CodeMeasurement\"=\"1\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings]\r\n"
    "\"GlobalUserOffline\"=dword:00000001\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker]\r\n"
    "\"BrowserFullSize\"=dword:00000000\r\n"
    "\"PrePublish\"=dword:00000001\r\n"
    "\"IE3Path\"=\"/usr/bin/explorer\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Apps]\r\n"
    "\"AppCmdLine4\"=\"gimp %1\"\r\n"
    "\"AppHint4\"=\"Paint\"\r\n"
    "\"ButtonGlyph4\"=\"\"\r\n"
    "\"ButtonText4\"=\"GIMP\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Form State]\r\n"
    "\"Maximized\"=dword:00000000\r\n"
    "\"Left\"=dword:00000000\r\n"
    "\"Top\"=dword:00000000\r\n"
    "\"Height\"=dword:0000026b\r\n"
    "\"Width\"=dword:00000320\r\n"
    "\"Panel2 Width\"=dword:000000b4\r\n"
    "\"Panel11 Width\"=dword:0000012c\r\n"
    "\"Panel11 Visible\"=dword:00000001\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\LatestFiles]\r\n"
    "\"Masks\"=\"*.*htm*;*.cgi;*.pl;*.log;*.txt\xA7"
    "*.*htm*;*.cgi;*.pl;*.log;*.txt;*.gif;*.jpg;*.png;\xA7"
    "*.gif;*.jpg;*.png;*.bmp\xA7"
    "*.gif\xA7"
    "*.jpg\xA7"
    "*.png\xA7"
    "*.txt\xA7"
    "*.*\xA7"
    "*.*htm*\xA7"
    "*.*htm*;*.gif;*.jpg;*.png\xA7"
    "*.gif;*.jpg;*.png\xA7"
    "*.gif\xA7"
    "*.jpg\xA7"
    "*.png\xA7"
    "*.css\xA7"
    "*.txt\xA7"
    "*.*\"\r\n"
    "\"LastMask\"=\"*.*htm*\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\MultiFolders]\r\n"
    "\"2\"=\"Hosts\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\MultiPublish]\r\n"
    "\"Log\"=dword:00000000\r\n"
    "\"LastMultiDir\"=\"<sandbox>/upload\"\r\n"
    "\"LastTab\"=dword:00000003\r\n"
    "\"3-1\"=\"<sandbox>/upload\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish]\r\n"
    "\"CompactFile\"=dword:00000000\r\n"
    "\"WrapText\"=dword:00000000\r\n"
    "\"RemoveBlankLines\"=dword:00000000\r\n"
    "\"Remove Comments\"=dword:00000000\r\n"
    "\"AlwaysShow\"=dword:00000000\r\n"
    "\"WorkingDir\"=\"<sandbox>/site/\"\r\n"
    "\"LineLength\"=\"72\"\r\n"
    "\"PublishTo\"=\"<sandbox>/upload/\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish\\CopyTo]\r\n"
    "\"2\"=\"/copy/two\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish\\ISPFolders]\r\n"
    "\"1\"=\"second.host\"\r\n"
    "\"2\"=\"[none]\"\r\n"
    "\"LeftPos\"=dword:0000019c\r\n"
    "\"TopPos\"=dword:000000d5\r\n"
    "\"Height\"=dword:00000137\r\n"
    "\"Width\"=dword:000000c7\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish\\PublishFolders]\r\n"
    "\"1\"=\"<sandbox>/upload/\"\r\n"
    "\"2\"=\"<sandbox>/upload/set\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish\\RecentFiles]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish\\Tags]\r\n"
    "\"UpperCase\"=dword:00000001\r\n"
    "\"LowerCase\"=dword:00000000\r\n"
    "\"NoChange\"=dword:00000000\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Replace Codes]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Toolbars]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Toolbars\\EditToolbar]\r\n"
    "\"Visible\"=\"1\"\r\n"
    "\"DockedTo\"=\"DockEdit\"\r\n"
    "\"DockRow\"=\"0\"\r\n"
    "\"DockPos\"=\"0\"\r\n"
    "\"FloatLeft\"=\"0\"\r\n"
    "\"FloatTop\"=\"0\"\r\n"
    "\"FloatRight\"=\"0\"\r\n"
    "\"FloatBottom\"=\"0\"\r\n"
    "\"FloatRightX\"=\"0\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Toolbars\\StdToolbar]\r\n"
    "\"Visible\"=\"1\"\r\n"
    "\"DockedTo\"=\"DockStd\"\r\n"
    "\"DockRow\"=\"0\"\r\n"
    "\"DockPos\"=\"0\"\r\n"
    "\"FloatLeft\"=\"0\"\r\n"
    "\"FloatTop\"=\"0\"\r\n"
    "\"FloatRight\"=\"0\"\r\n"
    "\"FloatBottom\"=\"0\"\r\n"
    "\"FloatRightX\"=\"0\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\.html]\r\n"
    "@=\"htmlfile\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\ftp]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\ftp\\shell]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\ftp\\shell\\open]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\ftp\\shell\\open\\command]\r\n"
    "@=\"xdg-open \\\"%1\\\"\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile\\shell]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile\\shell\\open]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile\\shell\\open\\command]\r\n"
    "@=\"xdg-open \\\"%1\\\"\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto\\shell]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto\\shell\\open]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto\\shell\\open\\command]\r\n"
    "@=\"xdg-open \\\"%1\\\"\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\news]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\news\\shell]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\news\\shell\\open]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\news\\shell\\open\\command]\r\n"
    "@=\"xdg-open \\\"%1\\\"\"\r\n"
    "\r\n";

// The same run after Seed. It differs from FromEmpty by the seeded values that survive, such as
// RecentFiles, Replace Codes and NetscapePath, by the values the run flips, by the renumbered
// folder lists, and by the machine section Seed wrote.
const String FromSeeded =
    "REGEDIT4\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\RichPrint.Settings]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\RichPrint.Settings\\Marges]\r\n"
    "\"CodeDirection\"=\"1\"\r\n"
    "\"MarginTop\"=hex:00,00,00,00,00,00,34,40\r\n"
    "\"MarginBottom\"=hex:00,00,00,00,00,00,39,40\r\n"
    "\"MarginLeft\"=hex:00,00,00,00,00,00,34,40\r\n"
    "\"MarginRight\"=hex:00,00,00,00,00,00,34,40\r\n"
    "\"CodeMeasurement\"=\"1\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main]\r\n"
    "\"Display Inline Images\"=\"no\"\r\n"
    "\"GlobalUserOffline\"=dword:00000000\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings]\r\n"
    "\"GlobalUserOffline\"=dword:00000000\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker]\r\n"
    "\"BrowserFullSize\"=dword:00000001\r\n"
    "\"PrePublish\"=dword:00000001\r\n"
    "\"IE3Path\"=\"/usr/bin/explorer\"\r\n"
    "\"NetscapePath\"=\"/opt/nav/nav\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Apps]\r\n"
    "\"AppCmdLine1\"=\"vi %1\"\r\n"
    "\"AppHint1\"=\"Edit\"\r\n"
    "\"ButtonGlyph1\"=\"\"\r\n"
    "\"ButtonText1\"=\"VI\"\r\n"
    "\"AppCmdLine4\"=\"gimp %1\"\r\n"
    "\"AppHint4\"=\"Paint\"\r\n"
    "\"ButtonGlyph4\"=\"\"\r\n"
    "\"ButtonText4\"=\"GIMP\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Form State]\r\n"
    "\"Maximized\"=dword:00000000\r\n"
    "\"Left\"=dword:00000000\r\n"
    "\"Top\"=dword:00000000\r\n"
    "\"Height\"=dword:0000026b\r\n"
    "\"Width\"=dword:00000320\r\n"
    "\"Panel2 Width\"=dword:000000b4\r\n"
    "\"Panel11 Width\"=dword:0000012c\r\n"
    "\"Panel11 Visible\"=dword:00000001\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\LatestFiles]\r\n"
    "\"Masks\"=\"*.*htm*;*.cgi;*.pl;*.log;*.txt\xA7"
    "*.*htm*;*.cgi;*.pl;*.log;*.txt;*.gif;*.jpg;*.png;\xA7"
    "*.gif;*.jpg;*.png;*.bmp\xA7"
    "*.gif\xA7"
    "*.jpg\xA7"
    "*.png\xA7"
    "*.txt\xA7"
    "*.*\xA7"
    "*.*htm*\xA7"
    "*.*htm*;*.gif;*.jpg;*.png\xA7"
    "*.gif;*.jpg;*.png\xA7"
    "*.gif\xA7"
    "*.jpg\xA7"
    "*.png\xA7"
    "*.css\xA7"
    "*.txt\xA7"
    "*.*\"\r\n"
    "\"LastMask\"=\"*.*htm*\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\MultiFolders]\r\n"
    "\"0\"=\"Main\"\r\n"
    "\"1\"=\"Mirrors\"\r\n"
    "\"2\"=\"Hosts\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\MultiPublish]\r\n"
    "\"Log\"=dword:00000001\r\n"
    "\"LastTab\"=dword:00000003\r\n"
    "\"LastMultiDir\"=\"<sandbox>/upload\"\r\n"
    "\"2-1\"=\"/m/1\"\r\n"
    "\"3-1\"=\"<sandbox>/upload\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish]\r\n"
    "\"Remove Comments\"=dword:00000001\r\n"
    "\"WrapText\"=dword:00000001\r\n"
    "\"PublishTo\"=\"<sandbox>/upload/\"\r\n"
    "\"CompactFile\"=dword:00000001\r\n"
    "\"LineLength\"=\"72\"\r\n"
    "\"RemoveBlankLines\"=dword:00000001\r\n"
    "\"WorkingDir\"=\"<sandbox>/site/\"\r\n"
    "\"AlwaysShow\"=dword:00000000\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish\\CopyTo]\r\n"
    "\"1\"=\"/copy/one\"\r\n"
    "\"4\"=\"\"\r\n"
    "\"2\"=\"/copy/two\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish\\ISPFolders]\r\n"
    "\"1\"=\"first.host\"\r\n"
    "\"2\"=\"second.host\"\r\n"
    "\"3\"=\"[none]\"\r\n"
    "\"LeftPos\"=dword:00000197\r\n"
    "\"TopPos\"=dword:000000d1\r\n"
    "\"Height\"=dword:00000140\r\n"
    "\"Width\"=dword:000000d2\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish\\PublishFolders]\r\n"
    "\"1\"=\"<sandbox>/upload/\"\r\n"
    "\"2\"=\"<sandbox>/upload/set\"\r\n"
    "\"3\"=\"/srv/upload/x\"\r\n"
    "\"4\"=\"/srv/upload/y\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish\\RecentFiles]\r\n"
    "\"0\"=\"/recent/a.html\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Publish\\Tags]\r\n"
    "\"UpperCase\"=dword:00000000\r\n"
    "\"LowerCase\"=dword:00000000\r\n"
    "\"NoChange\"=dword:00000001\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Replace Codes]\r\n"
    "\"css\"=\"main.css\"\r\n"
    "\"count\"=dword:00000003\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Toolbars]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Toolbars\\EditToolbar]\r\n"
    "\"Visible\"=\"1\"\r\n"
    "\"DockedTo\"=\"DockEdit\"\r\n"
    "\"DockRow\"=\"0\"\r\n"
    "\"DockPos\"=\"0\"\r\n"
    "\"FloatLeft\"=\"0\"\r\n"
    "\"FloatTop\"=\"0\"\r\n"
    "\"FloatRight\"=\"0\"\r\n"
    "\"FloatBottom\"=\"0\"\r\n"
    "\"FloatRightX\"=\"0\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker\\Toolbars\\StdToolbar]\r\n"
    "\"Visible\"=\"1\"\r\n"
    "\"DockedTo\"=\"DockStd\"\r\n"
    "\"DockRow\"=\"0\"\r\n"
    "\"DockPos\"=\"0\"\r\n"
    "\"FloatLeft\"=\"0\"\r\n"
    "\"FloatTop\"=\"0\"\r\n"
    "\"FloatRight\"=\"0\"\r\n"
    "\"FloatBottom\"=\"0\"\r\n"
    "\"FloatRightX\"=\"0\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\.html]\r\n"
    "@=\"htmlfile\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\ftp]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\ftp\\shell]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\ftp\\shell\\open]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\ftp\\shell\\open\\command]\r\n"
    "@=\"xdg-open \\\"%1\\\"\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile\\shell]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile\\shell\\open]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\htmlfile\\shell\\open\\command]\r\n"
    "@=\"xdg-open \\\"%1\\\"\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto\\shell]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto\\shell\\open]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\mailto\\shell\\open\\command]\r\n"
    "@=\"xdg-open \\\"%1\\\"\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\news]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\news\\shell]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\news\\shell\\open]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Classes\\news\\shell\\open\\command]\r\n"
    "@=\"xdg-open \\\"%1\\\"\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Internet Explorer]\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Internet Explorer\\Main]\r\n"
    "\"Window Title\"=\"Explorer Seven\"\r\n"
    "\r\n";

// No seed, so every value comes from the run itself.
TEST_F(PublishSettingsFileTest, FromAnEmptyRegistry) {
    UseEverySetting();
    EXPECT_EQ(RegistryFile(), FromEmpty);
}

// Seed must run before UseEverySetting. The window reads the registry when it is created, and the
// seeded preview file has to exist for Show to remove it.
TEST_F(PublishSettingsFileTest, FromAFilledRegistry) {
    Seed();
    UseEverySetting();
    EXPECT_EQ(RegistryFile(), FromSeeded);
}

} // namespace
