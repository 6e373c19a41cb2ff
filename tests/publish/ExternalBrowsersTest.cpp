/*
 * Tests how the site window hands the active page to an outside browser, checked through hook
 * records instead of a real desktop. SetUp makes a sandboxed site folder, stores two browser
 * program paths under ProductKey and builds the window with the ExternalBrowsers feature. Each
 * test opens a saved page, stages windows with FakeDesktop and clicks a toolbar button or menu
 * item. The hooks then report what the feature did: programs launched, window calls, played keys,
 * clipboard text and prompts shown. TearDown ends the fake desktop after every test.
 */
#include "editor/CorvaletForm.h"

#include "editor/HTMLLocationForm.h"
#include "platform/Clipbrd.h"
#include "platform/CommonDialogs.h"
#include "platform/KeyPlayback.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "widgets/QmToolbars.h"

#include "../editor/MainWindowSupport.h"
#include "TestSupport.h"
#include "publish/ExternalBrowsers.h"
#include "site/SiteWindow.h"

#include <gtest/gtest.h>

using namespace MainWindowSupport;

namespace {

// Caption the save question is expected to carry in the untitled-page test.
const String Quiltmarker = "Quiltmarker";

// Ctrl+O, Ctrl+V and Enter: the open dialog, the path pasted whole, and nothing else.
const std::vector<String> OpenPastedPathKeys{"down CTRL",  "down O",  "up O", "up CTRL",
                                             "down CTRL",  "down V",  "up V", "up CTRL",
                                             "down ENTER", "up ENTER"};

class ExternalBrowsersTest : public testing::Test {
protected:
    void SetUp() override {
        // The sandbox name has a blank, so every page path built from FSite has one too; the
        // trailing delimiter lets page names be appended directly.
        FSite = IncludeTrailingPathDelimiter(TestSupport::Sandbox("my site"));
        ForceProgramFolders(FSite);
        // The first path holds a blank and must still reach the launch record as one unchanged
        // program name.
        Store(ProductKey, {{"IE3Path", "/opt/web browser/iexplore"},
                           {"NetscapePath", "/opt/navigator/netscape"}});
        // The window is made only after the paths are stored; ForgetIEPath likewise rebuilds it
        // after removing one.
        FForm = MakeSiteWindow({Feature(&THTMLEMainForm::ExternalBrowsers)});
    }

    // The window made again without a stored Internet Explorer path.
    void ForgetIEPath() {
        // The old window is released first, so no window exists while the value is deleted and the
        // new one is made without IE3Path.
        FForm.reset();
        TRegistry reg;
        // The false argument does not create the key; it must already exist from SetUp's Store.
        ASSERT_TRUE(reg.OpenKey(ProductKey, false));
        reg.DeleteValue("IE3Path");
        FForm = MakeSiteWindow({Feature(&THTMLEMainForm::ExternalBrowsers)});
    }
    void TearDown() override { TestHooks::EndFakeDesktop(); }

    // A page saved under the name (a blank in it by default) in the site, open and active; a
    // name with "/" is put in folders of the site.
    String OpenSavedPage(const String& name = "my page.htm") {
        const String fileName = FSite + name;
        // Makes any folders named in a name with "/"; for a plain name this is only the site
        // folder.
        ForceProgramFolders(ExtractFilePath(fileName));
        WriteProgramFile(fileName, "<HTML></HTML>");
        // Puts the page into the window's page 0 with the same text the file holds.
        UsePage(*FForm, 0, fileName, "<HTML></HTML>");
        return fileName;
    }

    // The played keys as "down O", "up CTRL"... for reading a failure.
    static std::vector<String> PlayedKeyNames() {
        std::vector<String> names;
        for (const EVENTMSG& e : TestHooks::PlayedKeys()) {
            // The low byte of paramL is the virtual-key code; letter codes equal the upper-case
            // ASCII letter, so the O key prints as "O".
            const BYTE key = e.paramL & 0xFF;
            const String name = key == VK_CONTROL  ? "CTRL"
                                : key == VK_MENU   ? "ALT"
                                : key == VK_RETURN ? "ENTER"
                                                   : String(1, static_cast<char>(key));
            // WM_SYSKEYDOWN also counts as a press, so keys played while Alt is held still read as
            // "down".
            const bool down = e.message == WM_KEYDOWN || e.message == WM_SYSKEYDOWN;
            names.push_back((down ? "down " : "up ") + name);
        }
        return names;
    }

    String FSite;
    std::unique_ptr<THTMLEMainForm> FForm;
};

TEST_F(ExternalBrowsersTest, WithoutARunningBrowserTheProgramStartsWithThePageAsOneArgument) {
    const String page = OpenSavedPage();
    // Window 1, the program's own window, is in front, and no title on the desktop matches a
    // browser, so both clicks must launch a program.
    TestHooks::FakeDesktop({{1, "Quiltmarker v.1 - [my page.htm]"}, {2, "Terminal"}}, 1);
    TestSupport::Named<TQmToolbarButton>(*FForm, "IEButton").Click();
    TestSupport::Named<TMenuItem>(*FForm, "NetscapeNavigator31").Click();
    const auto& launches = TestHooks::Launches();
    ASSERT_EQ(2u, launches.size());
    EXPECT_EQ("/opt/web browser/iexplore", launches[0].Program);
    // The path holds blanks in both the folder and the file name, yet arrives as a single
    // argument.
    EXPECT_EQ(std::vector<String>{page}, launches[0].Arguments);
    EXPECT_EQ("/opt/navigator/netscape", launches[1].Program);
    EXPECT_EQ(std::vector<String>{page}, launches[1].Arguments);
    EXPECT_TRUE(TestHooks::PlayedKeys().empty());
}

TEST_F(ExternalBrowsersTest, ARunningBrowserIsBroughtForwardAndOpensThePageByKeystrokes) {
    const String page = OpenSavedPage();
    // Windows 5 and 9 both match; 5 lies above the foreground window 7 and is taken, as the
    // search-order test below requires.
    TestHooks::FakeDesktop({{5, "Start - Internet Explorer", true, true},
                            {7, "Quiltmarker v.1"},
                            {9, "Old - Internet Explorer"}},
                           7);
    TestSupport::Named<TMenuItem>(*FForm, "InternetExplorer1").Click();

    EXPECT_TRUE(TestHooks::Launches().empty());
    // The order is exact: the window is shown and raised, focused, with a pause after each step,
    // before any key is played.
    EXPECT_EQ((std::vector<String>{"ShowWindow(5, 9)", "BringWindowToTop(5)", "Sleep(100)",
                                   "SetFocus(5)", "Sleep(100)"}),
              TestHooks::DesktopCalls());
    // The path travels through the clipboard; only Ctrl+V types it into the browser.
    EXPECT_EQ(page, Clipboard()->AsText());
    EXPECT_EQ(OpenPastedPathKeys, PlayedKeyNames());
}

// Paths holding what a key string or its pasted parts would read as keys, pauses or the end of
// the pasted part: each reaches the browser as one paste of the whole path.
TEST_F(ExternalBrowsersTest, APathOfAnyCharactersIsPastedAsItIs) {
    // Nine folders of 200 opening braces each give 1809 characters before the file name.
    String braceFolders;
    for (int i = 0; i < 9; ++i)
        braceFolders.append(200, '{').append("/");
    const String names[] = {
        "a{/p}%{F4}{p}b.htm",
        "{/p}.htm",
        "{p}.htm",
        "{/p}{/p}{p}{/p}.htm",
        "%.htm",
        "+.htm",
        "^.htm",
        "~.htm",
        "(.htm",
        ").htm",
        "{.htm",
        "}.htm",
        "[.htm",
        "].htm",
        "unbalanced {{ and }/}}}.htm",
        "{{}{}}{{}}{{{}}}.htm",
        "{ENTER}{TAB 3}{F4 0}.htm",
        "with blanks, caf\xC3\xA9 \xE2\x82\xAC and the Enter byte \xC2\xAC.htm",
        braceFolders + "}}.htm",
    };
    // For each name a new desktop is staged and the clipboard emptied, so text left from the
    // previous name cannot pass the check.
    for (const String& name : names) {
        const String page = OpenSavedPage(name);
        TestHooks::FakeDesktop({{5, "Start - Internet Explorer"}, {7, "Quiltmarker v.1"}}, 7);
        TestHooks::SetClipboardText("");
        TestSupport::Named<TQmToolbarButton>(*FForm, "IEButton").Click();
        EXPECT_EQ(page, Clipboard()->AsText()) << name;
        EXPECT_EQ(OpenPastedPathKeys, PlayedKeyNames()) << name;
    }
}

// The last true in window 4's entry makes it stay back when asked to come forward.
TEST_F(ExternalBrowsersTest, AWindowThatWillNotComeForwardGetsNoKeys) {
    OpenSavedPage();
    TestHooks::FakeDesktop({{4, "Navigator - Netscape", true, false, true}, {6, "Quiltmarker"}}, 6);
    TestSupport::Named<TQmToolbarButton>(*FForm, "NavigatorButton").Click();
    // The calls stop after SetForegroundWindow: no focus, no pause and no keys follow, and nothing
    // is launched in place of the window.
    EXPECT_EQ((std::vector<String>{"BringWindowToTop(4)", "SetForegroundWindow(4)"}),
              TestHooks::DesktopCalls());
    EXPECT_TRUE(TestHooks::PlayedKeys().empty());
    EXPECT_TRUE(TestHooks::Launches().empty());
}

TEST_F(ExternalBrowsersTest, TheSearchGoesUpFromTheForegroundWindowThenDown) {
    using W = TestHooks::TDesktopWindow;
    struct Case {
        const char* What;
        std::vector<W> Windows;
        uintptr_t Foreground;
        // A Found of 0 stands for no window; the cast turns it into a null HWND.
        uintptr_t Found;
    };
    // First case: with window 3 in front, windows 1 and 2 above and 4 below all match; 2 is
    // nearest above, so it wins over 1 and 4.
    const Case cases[] = {
        {"the nearest above wins over one below",
         {W{1, "A Netscape"}, W{2, "B Netscape"}, W{3, "Me"}, W{4, "C Netscape"}},
         3,
         2},
        {"below when none above", {W{1, "Me"}, W{2, "x"}, W{3, "C Netscape"}}, 1, 3},
        {"the foreground window is never chosen", {W{1, "Netscape"}, W{2, "x"}}, 1, 0},
        {"hidden windows are passed over", {W{1, "Netscape", false}, W{2, "Me"}}, 2, 0},
        {"the case of the title counts", {W{1, "NETSCAPE"}, W{2, "Me"}}, 2, 0},
    };
    // Each case stages its own desktop before FindWindowByTitle is called directly with the false
    // argument.
    for (const Case& c : cases) {
        TestHooks::FakeDesktop(c.Windows, c.Foreground);
        EXPECT_EQ(reinterpret_cast<HWND>(c.Found),
                  FForm->ExternalBrowsers->FindWindowByTitle("Netscape", false))
            << c.What;
    }
}

TEST_F(ExternalBrowsersTest, AMissingBrowserPathIsReportedAfterTheSave) {
    ForgetIEPath();
    // The true argument marks the page as changed from the text on disk, and the OK answer is
    // queued before the click that raises the prompt.
    UsePage(*FForm, 0, OpenSavedPage(), "<HTML>changed</HTML>", true);
    TestHooks::AnswerMessageBox(IDOK);
    TestSupport::Named<TQmToolbarButton>(*FForm, "IEButton").Click();
    ASSERT_EQ(1u, TestHooks::Prompts().size());
    EXPECT_EQ("Internet Explorer location not known. Please\r\nchoose "
              "'Preferences/Setup/Internet Explorer'\r\nfrom the main menu and then try again.",
              TestHooks::Prompts()[0].Text);
    // The file now holds the changed text, so the save ran even though no browser could be
    // started.
    EXPECT_EQ("<HTML>changed</HTML>", ReadFileBytes(FSite + "my page.htm"));
    EXPECT_TRUE(TestHooks::Launches().empty());
}

TEST_F(ExternalBrowsersTest, AnUntitledModifiedPageIsOfferedForSavingAsEachBrowserSays) {
    struct Case {
        bool Navigator;
        bool PermSave;
        const char* Question; // nullptr: none, the save dialog comes at once
    };
    // Without PermSave the first button goes straight to the save dialog; with it, a question
    // comes first; the second button always asks, with its own wording.
    const Case cases[] = {
        {false, false, nullptr},
        {false, true, "File needs to be saved before viewing.\r\nSave it now?"},
        {true, false, "File needs to be saved before veiwing.\r\nSave it now?"},
    };
    for (const Case& c : cases) {
        // Clears the records of the previous case, so Prompts holds only this click's prompt.
        TestHooks::Reset();
        UsePage(*FForm, 0, "[untitled1]", "<P>", true);
        FForm->SetPermSave(c.PermSave);
        // A No answer or a cancelled dialog leaves the page unsaved, so no browser may be
        // launched.
        if (c.Question)
            TestHooks::AnswerMessageBox(IDNO);
        else
            TestHooks::AnswerDialogCancel();
        (c.Navigator ? &TestSupport::Named<TQmToolbarButton>(*FForm, "NavigatorButton")
                     : &TestSupport::Named<TQmToolbarButton>(*FForm, "IEButton"))
            ->Click();
        ASSERT_EQ(1u, TestHooks::Prompts().size()) << c.Navigator << c.PermSave;
        if (c.Question) {
            EXPECT_EQ(c.Question, TestHooks::Prompts()[0].Text);
            EXPECT_EQ(Quiltmarker, TestHooks::Prompts()[0].Caption);
            EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION), TestHooks::Prompts()[0].Flags);
        } else {
            // The one prompt is the save dialog itself, not a message box.
            EXPECT_NE("MessageBox", TestHooks::Prompts()[0].Kind);
        }
        EXPECT_TRUE(TestHooks::Launches().empty());
    }
}

TEST_F(ExternalBrowsersTest, SettingUpAPathStoresItAndShowsItNextTime) {
    TestHooks::AnswerModal([](TForm& form) {
        auto& location = dynamic_cast<TLocationForm&>(form);
        EXPECT_EQ("Netscape Navigator Path", location.LocLabel->Caption());
        EXPECT_TRUE(location.BrowseButton->Visible());
        EXPECT_FALSE(location.DirBrowseButton->Visible());
        EXPECT_EQ(2, location.OpenDialog->FilterIndex());
        EXPECT_EQ("/opt/navigator/netscape", location.LocEdit->Text());
        // InitialDir is the folder part of the stored path, trailing delimiter kept.
        EXPECT_EQ("/opt/navigator/", location.OpenDialog->InitialDir());
        location.LocEdit->SetText("/usr/bin/my browser");
        location.SetModalResult(mrOk);
    });
    // This run answers OK with a new path; the next run only checks that the edit shows it and
    // cancels, so the stored value comes from this run alone.
    TestSupport::Named<TMenuItem>(*FForm, "SetupNetscapeNavigator1").Click();
    TestHooks::AnswerModal([](TForm& form) {
        auto& location = dynamic_cast<TLocationForm&>(form);
        EXPECT_EQ("/usr/bin/my browser", location.LocEdit->Text());
        location.SetModalResult(mrCancel);
    });
    TestSupport::Named<TMenuItem>(*FForm, "SetupNetscapeNavigator1").Click();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ProductKey, false));
    EXPECT_EQ("/usr/bin/my browser", reg.ReadString("NetscapePath"));

    // With IE3Path gone, the setup dialog opens with an empty edit.
    ForgetIEPath();
    TestHooks::AnswerModal([](TForm& form) {
        auto& location = dynamic_cast<TLocationForm&>(form);
        EXPECT_EQ("Internet Explorer Path", location.LocLabel->Caption());
        EXPECT_EQ("", location.LocEdit->Text());
        location.SetModalResult(mrCancel);
    });
    TestSupport::Named<TMenuItem>(*FForm, "SetupIE1").Click();
    // Cancelling leaves the value absent rather than stored as an empty string.
    EXPECT_FALSE(reg.ValueExists("IE3Path"));
}

} // namespace
