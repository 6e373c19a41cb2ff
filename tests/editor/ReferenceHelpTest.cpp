// The reference help files of the Help menu, keyword help on the tag at the caret, locating the
// two reference files, and the about box.

#include "editor/ReferenceHelp.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/AboutForm.h"
#include "editor/HTMLLocationForm.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/IniFiles.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/SystemStatus.h"
#include "platform/TestHooks.h"
#include "platform/WinHelp.h"
#include "tags/HTMLGlobal.h"
#include "widgets/QmCtrls.h"
#include "widgets/WebLabel.h"

#include <gtest/gtest.h>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

class ReferenceHelp : public testing::Test {
protected:
    void SetUp() override {
        GlobalForm = new TGlobalForm(nullptr);
        Form = MakeMainWindow();
        WriteProgramFile(Form->ProgramFolder() + "acknowledgements.txt",
                         "\r\nThanks to all.\r\nAnd to you.\r\n");
    }
    void TearDown() override {
        // Sends HELP_QUIT so that a viewer opened by a test is closed before the next test starts.
        // The shipped data folder is then cleared so later tests see an empty program folder
        // again.
        RunHelpViewer(HTML40File(), HELP_QUIT, 0);
        SetShippedDataFolder("");
        // The main window is destroyed before the global form, the reverse of the order SetUp
        // created them in.
        Form.reset();
        delete GlobalForm;
        GlobalForm = nullptr;
    }

    // The reference file sits in the program folder's "help" subfolder. Tests create or delete it
    // there to choose between the viewer opening and the error prompt.
    String HTML40File() const {
        return Form->ProgramFolder() + "help" + PathDelim + "wdghtml40.hlp";
    }
    // The help file of a reference, as an index the viewer can read.
    String MakeHelpFile(const String& name) const {
        // The file lives in the test sandbox rather than the program folder, so tests that delete
        // it leave the program folder untouched.
        String path = TestSupport::CurrentSandbox + PathDelim + name;
        WriteProgramFile(path, "[Options]\r\nTitle=Reference\r\n");
        return path;
    }
    // Queues an answer for the next modal location dialog. It first records the label and the text
    // the dialog shows, then types the path and presses OK.
    void AnswerLocation(const String& path, String* label = nullptr, String* shownText = nullptr) {
        // The lambda copies the pointers, so the strings they point to must outlive the dialog.
        // They do, because each test's locals last until it shows the dialog.
        TestHooks::AnswerModal([=](TForm& form) {
            auto& location = dynamic_cast<TLocationForm&>(form);
            if (label)
                *label = location.LocLabel->Caption();
            if (shownText)
                *shownText = location.LocEdit->Text();
            location.LocEdit->SetText(path);
            location.OKButton->Click();
        });
    }
    // Reads a value under the product key's "Help" subkey and returns "(none)" when the key or
    // value is missing. That marker lets a test tell "never stored" apart from an empty stored
    // path.
    String StoredHelpValue(const String& name) const {
        TRegistry reg;
        if (!reg.OpenKeyReadOnly(ProductKey + "\\Help") || !reg.ValueExists(name))
            return "(none)";
        return reg.ReadString(name);
    }

    std::unique_ptr<THTMLEMainForm> Form;
};

} // namespace

// The Help menu's item and the pop-up menu's, each named as its menu opens.
TEST_F(ReferenceHelp, OpeningAMenuNamesTheTagAtTheCaret) {
    // Each case sets the text and caret position and gives the caption both menu items must show.
    // Enabled says whether the popup item is visible and the Help menu item is enabled.
    struct Case {
        const char* Text;
        int Caret;
        const char* Caption;
        bool Enabled;
    };
    // The caret offsets choose the case. Offset 6 lies inside "<table", and offset 7 lies inside
    // "</body>". Offset 5 lies in "bold" between tags, and offset 3 lies inside a comment. Offset
    // 0 sits before the "<" of "<hr>". Only a caret inside a tag gives "&<NAME>"; every other
    // position leaves the generic "<TAG>" caption.
    const Case cases[] = {
        {"<p><table border=1></table>", 6, "Help on &<TABLE>", true},
        {"text</body>", 7, "Help on &<BODY>", true},
        {"<b>bold</b>", 5, "Help on <TAG>", false},
        {"<!-- note -->", 3, "Help on <TAG>", false},
        {"<hr>", 0, "Help on <TAG>", false},
        {"<img src=a.gif>", 2, "Help on &<IMG>", true},
        {"<blink>on</blink>", 3, "Help on &<BLINK>", true}, // no page: the viewer says so
    };
    UsePage(*Form, 0, "/site/page.htm", "");
    // The two items share a caption rule but live in different menus: HelponTAG1 in the pop-up
    // menu, HelponTAG2 in the Help menu.
    TMenuItem* fromPopup = &Named<TMenuItem>(*Form, "HelponTAG1");
    TMenuItem* fromHelp = &Named<TMenuItem>(*Form, "HelponTAG2");
    EXPECT_EQ(fromPopup->Parent(), Form->MainPopupMenu->Items());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Form->Memos[0]->SetText(c.Text);
        Form->Memos[0]->SetSelStart(c.Caret);
        // Opening the pop-up menu is what renames its item. This test never clicks the item.
        Form->MainPopupMenu->Popup(0, 0);
        // The pop-up item is hidden, not just disabled, when no tag is at the caret. So its
        // caption is only checked when it shows.
        EXPECT_EQ(fromPopup->Visible(), c.Enabled);
        if (c.Enabled) {
            EXPECT_EQ(fromPopup->Caption(), c.Caption);
        }
        // Clicking the Help menu title opens that menu, which renames and enables its item the
        // same way.
        Form->Help1->Click();
        EXPECT_EQ(fromHelp->Caption(), c.Caption);
        EXPECT_EQ(fromHelp->Enabled(), c.Enabled);
    }
}

TEST_F(ReferenceHelp, KeywordHelpLooksTheTagUpInTheJumpsTable) {
    // A 600-byte jump entry shows the keyword being cut: the request carries only its first 499
    // bytes.
    const String longKeyword(600, 'k');
    struct Case {
        const char* Name;
        const char* Caption;
        bool WithTable;
        String Keyword;
    };
    // Each case shows how the keyword is chosen. "table=Tables" matches the caption "<Table>"
    // regardless of case. A missing entry or an empty one ("P=") falls back to the tag name. The
    // "/" of an end tag is dropped, so "</UL>" becomes "UL". With no jump file, every tag is
    // looked up by its own name.
    const Case cases[] = {
        {"entry", "Help on &<TABLE>", true, "Tables"},
        {"key in another case", "Help on &<Table>", true, "Tables"},
        {"no entry", "Help on &<BODY>", true, "BODY"},
        {"empty entry", "Help on &<P>", true, "P"},
        {"oversized entry", "Help on &<DIV>", true, longKeyword.substr(0, 499)},
        {"end tag in the caption", "Help on &</UL>", true, "UL"},
        {"no table", "Help on &<TABLE>", false, "TABLE"},
    };
    const String jumps = Form->ProgramFolder() + "WDGJump.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Help requests from the previous case are cleared, so exactly one request per click can
        // be checked.
        TestHooks::Reset();
        // The jump file is deleted and, if the case calls for it, written again, so each case
        // starts with its own table or none.
        DeleteProgramFile(jumps);
        if (c.WithTable)
            WriteProgramFile(jumps, "[Jumps]\r\ntable=Tables\r\nP=\r\nDIV=" + longKeyword + "\r\n");
        // The item's caption is set directly rather than by opening the menu, so the keyword
        // depends only on the caption text.
        Named<TMenuItem>(*Form, "HelponTAG2").SetEnabled(true);
        Named<TMenuItem>(*Form, "HelponTAG2").SetCaption(c.Caption);
        Named<TMenuItem>(*Form, "HelponTAG2").Click();
        const auto& requests = TestHooks::HelpRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].HelpFile, HTML40File());
        EXPECT_EQ(requests[0].Command, static_cast<UINT>(HELP_KEY));
        EXPECT_EQ(requests[0].Keyword, c.Keyword);
    }
}

// The first click runs with no reference file in the program folder. It must show one error prompt
// and make no help request. The second click, after the file exists, opens the viewer's contents
// (HELP_FINDER).
TEST_F(ReferenceHelp, TheHTML40ReferenceOpensOrItsAbsenceIsReported) {
    // Queues the OK answer for the error message box, which would otherwise wait for a user.
    TestHooks::AnswerMessageBox(IDOK);
    Named<TMenuItem>(*Form, "HTML40Help1").Click();
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Caption, "Quiltmarker");
    EXPECT_EQ(TestHooks::Prompts()[0].Text,
              "Failed to run Help file. Please check that\r\nthe file 'wdghtml40.hlp' is "
              "installed in\r\nQuiltmarker's Help folder.");
    EXPECT_EQ(TestHooks::Prompts()[0].Icon(), static_cast<UINT>(MB_ICONERROR));
    EXPECT_TRUE(TestHooks::HelpRequests().empty());

    TestHooks::Reset();
    // The "help" folder must exist before the reference file can be written into it.
    ForceProgramFolders(ExtractFilePath(HTML40File()));
    WriteProgramFile(HTML40File(), "[Options]\r\nTitle=HTML 4.0\r\n");
    Named<TMenuItem>(*Form, "HTML40Help1").Click();
    EXPECT_TRUE(TestHooks::Prompts().empty());
    ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
    EXPECT_EQ(TestHooks::HelpRequests()[0].HelpFile, HTML40File());
    EXPECT_EQ(TestHooks::HelpRequests()[0].Command, static_cast<UINT>(HELP_FINDER));
}

// With the shipped reference in the program folder, the viewer shows the page that was asked for.
TEST_F(ReferenceHelp, TheShippedReferenceShowsTheTagsPageOrItsContents) {
    // Points the program folder at the shipped data, so the real reference and jump table are
    // used. TearDown clears this again.
    SetShippedDataFolder(QM_SOURCE_DATA);
    ProgramFolder(); // filled from the shipped files
    const String pages = Form->ProgramFolder() + "help" + PathDelim + "html40" + PathDelim;
    struct Case {
        const char* Text;
        int Caret;
        bool FromPopup;
        String Shown;
    };
    // Each case gives the caret position, which menu the item is clicked from, and the page the
    // viewer must show. "<embed" reaches object.html only through the jump table. "<blink>" has no
    // page, so the viewer falls back to its index.
    const Case cases[] = {
        {"<table border=1>", 3, true, pages + "table.html"},
        {"text</body>", 7, false, pages + "body.html"},
        {"<embed src=a.swf>", 3, true, pages + "object.html"}, // through the jump table
        {"<blink>", 3, false, "(index)"},
    };
    UsePage(*Form, 0, "/site/page.htm", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TestHooks::Reset();
        Form->Memos[0]->SetText(c.Text);
        Form->Memos[0]->SetSelStart(c.Caret);
        if (c.FromPopup) {
            Form->MainPopupMenu->Popup(0, 0);
            Named<TMenuItem>(*Form, "HelponTAG1").Click();
        } else {
            Form->Help1->Click();
            Named<TMenuItem>(*Form, "HelponTAG2").Click();
        }
        ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
        const TestHooks::THelpRequest request = TestHooks::HelpRequests()[0];
        // Replays the recorded request through the viewer. For HELP_KEY the keyword string's
        // address is passed as the data value, as the help API expects.
        ASSERT_TRUE(RunHelpViewer(request.HelpFile, request.Command,
                                  reinterpret_cast<uintptr_t>(request.Keyword.c_str())));
        EXPECT_EQ(HelpWindowSource(false), c.Shown);
    }

    TestHooks::Reset();
    // The HTML 4.0 item opens the contents, which show the reference's index page.
    Named<TMenuItem>(*Form, "HTML40Help1").Click();
    EXPECT_TRUE(TestHooks::Prompts().empty());
    ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
    ASSERT_TRUE(RunHelpViewer(TestHooks::HelpRequests()[0].HelpFile, HELP_FINDER, 0));
    EXPECT_EQ(HelpWindowSource(false), pages + "index.html");
}

// The help window opens in the middle of the work area, as the dialogs do, and not at the
// screen's corner.
TEST_F(ReferenceHelp, TheHelpWindowOpensInTheMiddleOfTheWorkArea) {
    // The work area starts 40 pixels down and is 1280 by 984 pixels, so its centre is at (640,
    // 532). The expectations below check for exactly that point.
    TestHooks::SetWorkArea(Rect(0, 40, 1280, 1024));
    ForceProgramFolders(ExtractFilePath(HTML40File()));
    WriteProgramFile(HTML40File(), "[Options]\r\nTitle=HTML 4.0\r\n");
    Named<TMenuItem>(*Form, "HTML40Help1").Click();
    ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
    ASSERT_TRUE(RunHelpViewer(TestHooks::HelpRequests()[0].HelpFile, HELP_FINDER, 0));
    const TRect shown = HelpWindowBounds();
    // The frame that the desktop adds once the window is shown may shift it by its own width.
    const int frame = 4;
    // The window's horizontal centre must be within the frame width of 1280 / 2 = 640.
    EXPECT_NEAR(shown.Left + shown.Width() / 2, 1280 / 2, frame);
    // The vertical centre is the work area's top (40) plus half its height (984 / 2 = 492), so
    // 532.
    EXPECT_NEAR(shown.Top + shown.Height() / 2, 40 + 984 / 2, frame);
}

// Every element the attribute catalogue knows has its page, and every tag the jump table sends
// elsewhere is no element and lands on one that has.
TEST(ShippedReference, EveryElementAndEveryJumpHasItsPage) {
    // Reads the source data folder directly, without a main window. Every shipped element and
    // every jump target is checked against the real reference file.
    const String data = String(QM_SOURCE_DATA) + PathDelim;
    const String reference = data + "help" + PathDelim + "wdghtml40.hlp";
    // Looks a keyword up the way the viewer does. It expects the page to be the lowercased keyword
    // plus ".html" in the "html40" folder beside the reference.
    auto expectPage = [&](const String& keyword) {
        THelpTopic topic;
        ASSERT_TRUE(FindHelpTopic(reference, HELP_KEY, reinterpret_cast<uintptr_t>(keyword.c_str()),
                                  topic));
        EXPECT_EQ(topic.Page,
                  ExtractFilePath(reference) + "html40" + PathDelim + LowerCase(keyword) + ".html");
    };
    TIniFile catalogue(data + "html40.att");
    TStringList elements;
    catalogue.ReadSections(&elements);
    // A floor on the section count, so an unread or empty catalogue fails here instead of passing
    // with no checks.
    ASSERT_GT(elements.Count(), 80);
    for (int i = 0; i < elements.Count(); ++i)
        expectPage(elements[i]);
    TIniFile jumps(data + "WDGJump.ini");
    TStringList tags;
    jumps.ReadSection("Jumps", &tags);
    // Likewise, an empty or unread jump table fails rather than checking nothing.
    ASSERT_GT(tags.Count(), 0);
    for (int i = 0; i < tags.Count(); ++i) {
        SCOPED_TRACE(tags[i]);
        // A tag in the jump table must not also be a catalogue element. Its entry is looked up in
        // place of the tag, and that target must have a page of its own.
        EXPECT_FALSE(catalogue.SectionExists(tags[i]));
        expectPage(jumps.ReadString("Jumps", tags[i], ""));
    }
}

TEST_F(ReferenceHelp, TheReferenceLibraryIsLocatedOnceThenOpensAtOnce) {
    const String path = MakeHelpFile("ref lib.hlp");
    String label;
    // No location is stored yet, so the first click must ask for one. The queued answer supplies
    // the sandbox file.
    AnswerLocation(path, &label);
    TestSupport::Named<TMenuItem>(*Form, "RefLibHelp").Click();
    EXPECT_EQ(label, "Location of HTML Ref. Library Help File");
    // The chosen path is stored under the "Help" key, kept by the reference help, and makes the
    // item and its separator N11 visible.
    EXPECT_EQ(StoredHelpValue("HTMLRefLib"), path);
    EXPECT_EQ(Form->ReferenceHelp->LocatedRefLibHelpFile(), path);
    EXPECT_TRUE(Named<TMenuItem>(*Form, "RefLibHelp").Visible());
    EXPECT_TRUE(Named<TMenuItem>(*Form, "N11").Visible());
    // The location dialog is freed once it is answered.
    EXPECT_EQ(LocationForm, nullptr);
    ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
    EXPECT_EQ(TestHooks::HelpRequests()[0].HelpFile, path);

    // The second click finds the stored path and opens the viewer without asking again.
    TestHooks::Reset();
    Named<TMenuItem>(*Form, "RefLibHelp").Click();
    EXPECT_TRUE(TestHooks::Prompts().empty());
    ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
    EXPECT_EQ(TestHooks::HelpRequests()[0].HelpFile, path);

    // The file has gone: the viewer cannot be started on it.
    TestHooks::Reset();
    // With the file gone, the click shows an error prompt asking to set up the help file again.
    DeleteProgramFile(path);
    TestHooks::AnswerMessageBox(IDOK);
    Named<TMenuItem>(*Form, "RefLibHelp").Click();
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text,
              "Failed to run Help file. Please set up Help file again.");
    EXPECT_EQ(TestHooks::Prompts()[0].Icon(), static_cast<UINT>(MB_ICONERROR));
}

// Cancelling the location dialog stores nothing and hides the IE item. The viewer is still asked
// to open, with an empty file name.
TEST_F(ReferenceHelp, CancellingTheLocationOpensTheViewerWithoutAFile) {
    TestHooks::AnswerModalResult(mrCancel);
    TestSupport::Named<TMenuItem>(*Form, "IEHelp").Click();
    EXPECT_EQ(StoredHelpValue("IEHTML"), "(none)");
    EXPECT_EQ(Form->ReferenceHelp->LocatedIEHelpFile(), "");
    EXPECT_FALSE(Named<TMenuItem>(*Form, "IEHelp").Visible());
    // Prompts counts the location dialog itself, so exactly one means no error message followed.
    ASSERT_EQ(TestHooks::Prompts().size(), 1u); // the dialog, and no error
    ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
    EXPECT_EQ(TestHooks::HelpRequests()[0].HelpFile, "");
}

TEST_F(ReferenceHelp, SettingUpHelpFilesAsksForBothWithTheirPaths) {
    // A previously stored library path is read back in, so the setup dialog has an old value to
    // show.
    Store(ProductKey + "\\Help", {{"HTMLRefLib", String("/old/ref.hlp")}});
    Form->ReferenceHelp->ReadSettings();
    const String ie = MakeHelpFile("ie.hlp");
    String refLabel, refShown, ieLabel, ieShown;
    // The two answers are used in order: first for the library location, then for the IE location.
    AnswerLocation("/new/ref.hlp", &refLabel, &refShown);
    AnswerLocation(ie, &ieLabel, &ieShown);
    Named<TMenuItem>(*Form, "SetupHelpFiles").Click();
    EXPECT_EQ(refLabel, "Location of HTML Ref. Library Help File");
    // The library dialog starts from the stored path. The IE dialog starts empty because nothing
    // is stored for it.
    EXPECT_EQ(refShown, "/old/ref.hlp");
    EXPECT_EQ(ieLabel, "Location of IE HTML Help file");
    EXPECT_EQ(ieShown, "");
    EXPECT_EQ(StoredHelpValue("HTMLRefLib"), "/new/ref.hlp");
    EXPECT_EQ(StoredHelpValue("IEHTML"), ie);
    EXPECT_EQ(Form->ReferenceHelp->LocatedIEHelpFile(), ie);
    // Setting up the files only stores them; no viewer is started.
    EXPECT_TRUE(TestHooks::HelpRequests().empty());
}

// The box is shown twice. The first showing leaves the credits open on purpose, and the second
// must still start with both panels hidden.
TEST_F(ReferenceHelp, TheAboutBoxTogglesItsPanelsAndStartsAfreshEachTime) {
    Form->VerLabelInvis->SetCaption("Version 3.1");
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        TestHooks::AnswerModal([&](TForm& form) {
            auto& about = dynamic_cast<TAboutForm&>(form);
            EXPECT_EQ(about.Caption(), "About Quiltmarker");
            EXPECT_EQ(about.VersionLabel->Caption(), "Version 3.1");
            EXPECT_FALSE(about.AckPanel->Visible());
            EXPECT_FALSE(about.SystemPanel->Visible());

            about.SystemButton->Click();
            EXPECT_TRUE(about.SystemPanel->Visible());
            // The system panel fills its list with four lines: system, version, build and system
            // info.
            EXPECT_EQ(about.ListBox1->Items().Count(), 4);
            about.AckButton->Click(); // credits hide the system panel
            EXPECT_TRUE(about.AckPanel->Visible());
            EXPECT_FALSE(about.SystemPanel->Visible());
            EXPECT_TRUE(about.SecretPanel1->Active());
            EXPECT_EQ(about.SecretPanel1->Lines()[1], "Thanks to all.");
            about.SystemButton->Click(); // the system panel leaves the credits alone
            EXPECT_TRUE(about.SystemPanel->Visible());
            EXPECT_TRUE(about.AckPanel->Visible());
            about.SystemButton->Click();
            EXPECT_FALSE(about.SystemPanel->Visible());
            about.AckButton->Click();
            EXPECT_FALSE(about.AckPanel->Visible());
            // The credits are reopened just before OK, so the next showing proves they do not
            // carry over.
            if (showing == 0)
                about.AckButton->Click(); // left showing: the next box starts without it
            about.OKButton->Click();
        });
        Named<TMenuItem>(*Form, "AboutHelp").Click();
        // Closing the box frees the global About form each time.
        EXPECT_EQ(AboutForm, nullptr);
    }
}

TEST_F(ReferenceHelp, TheCreditsEndByThemselvesOrOnADoubleClick) {
    TAboutForm about(nullptr);
    about.AckButton->Click();
    TSecretPanel& panel = *about.SecretPanel1;
    ASSERT_TRUE(panel.Active());
    // A double click on the scrolling text ends the credits and hides their panel at once.
    TestHooks::DoubleClickMouse(panel, 2, 2);
    EXPECT_FALSE(about.AckPanel->Visible());

    about.AckButton->Click();
    ASSERT_TRUE(about.AckPanel->Visible());
    // The text rises a pixel a tick until it has gone, and the next tick ends the play.
    ASSERT_GT(panel.ScrollLength(), 3 * 13);
    // One tick per pixel of scroll length. The loop is bounded both by that length and by the
    // panel going inactive, so it cannot run on.
    for (int tick = 0; tick < panel.ScrollLength() && panel.Active(); ++tick)
        panel.Timer()->FireTimer();
    // Reaching the end alone does not stop the play; the panel stays active until one more tick.
    EXPECT_TRUE(panel.Active());
    EXPECT_EQ(panel.ScrollPosition(), panel.ScrollLength());
    panel.Timer()->FireTimer();
    EXPECT_FALSE(panel.Active());
    EXPECT_FALSE(about.AckPanel->Visible());
}

TEST_F(ReferenceHelp, MissingCreditsRaiseTheFileErrorAndShowNothing) {
    DeleteProgramFile(Form->ProgramFolder() + "acknowledgements.txt");
    TAboutForm about(nullptr);
    // The missing file raises an exception out of the click. Neither the panel nor the credits are
    // left showing.
    EXPECT_ANY_THROW(about.AckButton->Click());
    EXPECT_FALSE(about.AckPanel->Visible());
    EXPECT_FALSE(about.SecretPanel1->Active());
}

TEST_F(ReferenceHelp, TheSystemPanelShowsTheMemoryFiguresAndTheSystem) {
    TAboutForm about(nullptr);
    TMemoryStatus memory;
    memory.MemoryLoad = 45;
    // Physical memory in use is (8192·1024 − 2048·1024) / (8192·1024 + 1000) = 6291456 / 8389608 ≈
    // 74.99%. The bar truncates that to 74, while the label rounds it to "75.0%". The extra 1000
    // bytes are dropped from "8192KB" and "2048KB".
    memory.TotalPhys = 8192 * 1024 + 1000;
    memory.AvailPhys = 2048 * 1024 + 1000;
    memory.TotalVirtual = 3 * 1048576 + 5;
    // Virtual memory in use is (3145733 − 2097151) / 3145733 ≈ 33.3%. In whole megabytes, 3145733
    // bytes shows as "3MB", and 2097151 bytes (just under 2 MB) shows as "1MB", so sizes are
    // truncated, not rounded.
    memory.AvailVirtual = 1048576 + 1048575;
    // A page file of zero must give 0 and "0.0%" rather than failing on a division by zero.
    memory.TotalPageFile = 0; // no swap space
    memory.AvailPageFile = 0;
    TOSVersionInfo version;
    version.PlatformId = VER_PLATFORM_WIN32_NT;
    version.MajorVersion = 4;
    version.MinorVersion = 0;
    // Only the low 16 bits of the build number are shown: 0x0565 is 1381.
    version.BuildNumber = 0x05000565;
    version.CSDVersion = "Service Pack 3";
    about.FillSystemPanel(memory, version);

    EXPECT_EQ(about.ProgressBar1->Position(), 45);
    EXPECT_EQ(about.MemLoadLabel->Caption(), "45.0%");
    EXPECT_EQ(about.ProgressBar2->Position(), 74); // 74.99...
    EXPECT_EQ(about.PhysMemLabel->Caption(), "75.0%");
    EXPECT_EQ(about.PhysBytesLabel->Caption(), "8192KB");
    EXPECT_EQ(about.PhysFreeLabel->Caption(), "2048KB");
    EXPECT_EQ(about.ProgressBar3->Position(), 33);
    EXPECT_EQ(about.VirtMemLabel->Caption(), "33.3%");
    EXPECT_EQ(about.VirtBytesLabel->Caption(), "3MB");
    EXPECT_EQ(about.VirtFreeLabel->Caption(), "1MB");
    EXPECT_EQ(about.ProgressBar4->Position(), 0);
    EXPECT_EQ(about.PFileMemLabel->Caption(), "0.0%");
    EXPECT_EQ(about.PFileBytesLabel->Caption(), "0MB");
    EXPECT_EQ(
        about.ListBox1->Items().Text(),
        "System: Windows NT\r\nVersion: 4.0\r\nBuild: 1381\r\nSystem Info: 'Service Pack 3'\r\n");

    // Each platform id gives its own first line, and an id the panel does not name gives
    // "Unknown".
    for (auto [id, line] :
         {std::pair<unsigned, const char*>{VER_PLATFORM_WIN32s, "System: Windows Win 32s"},
          {VER_PLATFORM_WIN32_WINDOWS, "System: Windows 95/98"},
          {VER_PLATFORM_LINUX, "Unknown"}}) {
        version.PlatformId = id;
        about.FillSystemPanel(memory, version);
        EXPECT_EQ(about.ListBox1->Items()[0], line);
        // Refilling the panel replaces its lines rather than adding to them, so the count stays at
        // four.
        EXPECT_EQ(about.ListBox1->Items().Count(), 4);
    }
}

// Clicking the mail link builds its subject from the product name and the version label's caption,
// then launches something.
TEST_F(ReferenceHelp, TheMailLinkCarriesTheVersionInItsSubject) {
    TAboutForm about(nullptr);
    about.VersionLabel->SetCaption("Version 3.1");
    about.WebLabel1->Click();
    EXPECT_EQ(about.WebLabel1->Subject(), "Quiltmarker Version 3.1");
    ASSERT_FALSE(TestHooks::Launches().empty());
}
