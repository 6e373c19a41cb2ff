// The help viewer: topics and keywords found through a help set's index, an index page for what
// has no page, the viewer's windows, and the requests that tests record instead.

#include "platform/WinHelp.h"
#include "TestSupport.h"
#include "platform/CommonDialogs.h"
#include "platform/FileUtils.h"
#include "platform/HelpWindowPlace.h"
#include "platform/IniFiles.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

uintptr_t KeywordData(const char* keyword) {
    return reinterpret_cast<uintptr_t>(keyword);
}

// A help set of two pages; topic 300 names a page that is not there.
class WinHelpTest : public testing::Test {
protected:
    void SetUp() override {
        Folder = TestSupport::Sandbox("help") + PathDelim;
        ForceProgramFolders(Folder);
        HelpFile = Folder + "Test.hlp";
        WriteProgramFile(HelpFile, "[Options]\r\n"
                                   "Title=Test Help\r\n"
                                   "HelpOnHelp=using.html\r\n"
                                   "[Contents]\r\n"
                                   "Using help=using.html\r\n"
                                   "Missing page=gone.html\r\n"
                                   "Files & <folders>=files.html\r\n"
                                   "[Topics]\r\n"
                                   "200=files.html#close\r\n"
                                   "300=gone.html\r\n"
                                   "30000=using.html#popup\r\n"
                                   "[Keywords]\r\n"
                                   "Help Pointer=using.html#pointer\r\n");
        WriteProgramFile(Folder + "using.html", "<html><body>Using help</body></html>");
        WriteProgramFile(Folder + "files.html", "<html><body>Files</body></html>");
    }
    void TearDown() override { RunHelpViewer(HelpFile, HELP_QUIT, 0); }

    // long.html: sixty topics, each a heading with an anchor t1 ... t60 and a line under it.
    void WriteLongPage() {
        String page = "<html><body>";
        for (int i = 1; i <= 60; ++i)
            page += "<h2><a name=\"t" + IntToStr(i) + "\">Topic " + IntToStr(i) + "</a></h2><p>" +
                    "Some words about it.</p>";
        WriteProgramFile(Folder + "long.html", page + "</body></html>");
    }

    String Folder;
    String HelpFile;
};

} // namespace

TEST_F(WinHelpTest, RequestsLeadToTheirPagesOrToTheIndexPage) {
    struct Case {
        UINT Command;
        uintptr_t Data;
        String Page;  // relative to the help folder; "" for the index page
        String Asked; // the index page's line on what was asked for
    };
    const Case cases[] = {
        {HELP_CONTEXT, 200, "files.html#close", ""},
        {HELP_CONTEXTPOPUP, 30000, "using.html#popup", ""},
        {HELP_KEY, KeywordData("help pointer"), "using.html#pointer", ""},
        {HELP_PARTIALKEY, KeywordData("HELP POINTER"), "using.html#pointer", ""},
        {HELP_HELPONHELP, 0, "using.html", ""},
        {HELP_CONTEXT, 10240, "", "<p>There is no page yet for help topic 10240.</p>"},
        {HELP_CONTEXT, 300, "", "<p>There is no page yet for help topic 300.</p>"},
        {HELP_KEY, KeywordData("<BODY>"), "",
         "<p>There is no page yet for the keyword &quot;&lt;BODY&gt;&quot;.</p>"},
        {HELP_FINDER, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IntToStr(static_cast<int>(c.Command)) + " " + c.Page + c.Asked);
        THelpTopic topic;
        ASSERT_TRUE(FindHelpTopic(HelpFile, c.Command, c.Data, topic));
        EXPECT_EQ(topic.Title, "Test Help");
        if (!c.Page.empty()) {
            EXPECT_EQ(topic.Page, Folder + c.Page);
            EXPECT_EQ(topic.Html, "");
            continue;
        }
        EXPECT_EQ(topic.Page, "");
        EXPECT_NE(topic.Html.find("<h1>Test Help</h1>"), String::npos);
        EXPECT_EQ(topic.Html.find("There is no page") != String::npos, !c.Asked.empty());
        if (!c.Asked.empty()) {
            EXPECT_NE(topic.Html.find(c.Asked), String::npos);
        }
        // The index lists the pages that are there, in the index's order, and no others.
        size_t using_ = topic.Html.find(">Using help</a>");
        size_t files = topic.Html.find(">Files &amp; &lt;folders&gt;</a>");
        EXPECT_NE(using_, String::npos);
        EXPECT_NE(files, String::npos);
        EXPECT_LT(using_, files);
        EXPECT_EQ(topic.Html.find("Missing page"), String::npos);
        EXPECT_NE(topic.Html.find("href=\"file://" + Folder + "using.html\""), String::npos);
    }
}

// A help set may name a contents page of its own; one that is not there falls to the index page.
TEST_F(WinHelpTest, TheContentsShowTheHelpSetsOwnContentsPage) {
    struct Case {
        const char* Contents;
        String Page;
    };
    const Case cases[] = {{"files.html", Folder + "files.html"}, {"gone.html", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Contents);
        TIniFile(HelpFile).WriteString("Options", "Contents", c.Contents);
        for (UINT command : {HELP_FINDER, HELP_CONTENTS}) {
            THelpTopic topic;
            ASSERT_TRUE(FindHelpTopic(HelpFile, command, 0, topic));
            EXPECT_EQ(topic.Page, c.Page);
            EXPECT_EQ(topic.Html.empty(), !c.Page.empty());
        }
    }
}

TEST_F(WinHelpTest, NoTopicForAMissingHelpFileOrACommandWithoutOne) {
    THelpTopic topic;
    EXPECT_FALSE(FindHelpTopic(Folder + "none.hlp", HELP_CONTEXT, 200, topic));
    EXPECT_FALSE(FindHelpTopic(HelpFile, HELP_QUIT, 0, topic));
}

TEST_F(WinHelpTest, TheViewerShowsTopicsAndPopupsAndQuits) {
    EXPECT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
    EXPECT_EQ(HelpWindowSource(false), Folder + "files.html#close");
    EXPECT_EQ(HelpWindowSource(true), "");

    EXPECT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXTPOPUP, 30000));
    EXPECT_EQ(HelpWindowSource(true), Folder + "using.html#popup");
    EXPECT_EQ(HelpWindowSource(false), Folder + "files.html#close");

    EXPECT_TRUE(RunHelpViewer(HelpFile, HELP_FINDER, 0));
    EXPECT_EQ(HelpWindowSource(false), "(index)");

    EXPECT_TRUE(RunHelpViewer(HelpFile, HELP_QUIT, 0));
    EXPECT_EQ(HelpWindowSource(false), "");
    EXPECT_EQ(HelpWindowSource(true), "");
}

TEST_F(WinHelpTest, BackReturnsThroughThePagesShownAndEscapeCloses) {
    EXPECT_FALSE(TestHooks::ClickHelpWindowBack());
    ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_FINDER, 0));
    EXPECT_FALSE(TestHooks::ClickHelpWindowBack()) << "nothing to go back to yet";
    ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
    ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_HELPONHELP, 0));
    ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_KEY, KeywordData("help pointer")));

    EXPECT_TRUE(TestHooks::ClickHelpWindowBack());
    EXPECT_EQ(HelpWindowSource(false), Folder + "using.html");
    EXPECT_TRUE(TestHooks::PressKeyInHelpWindow(VK_LEFT, TShiftState{ssAlt}));
    EXPECT_EQ(HelpWindowSource(false), Folder + "files.html#close");
    EXPECT_TRUE(TestHooks::ClickHelpWindowBack());
    EXPECT_EQ(HelpWindowSource(false), "(index)");
    EXPECT_FALSE(TestHooks::ClickHelpWindowBack()) << "the first page has none before it";

    EXPECT_TRUE(TestHooks::PressKeyInHelpWindow(VK_ESCAPE));
    EXPECT_EQ(HelpWindowSource(false), "");
    EXPECT_FALSE(TestHooks::PressKeyInHelpWindow(VK_ESCAPE));
}

TEST_F(WinHelpTest, TheViewerReportsAHelpFileItCannotFind) {
    String missing = Folder + "none.hlp";
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_FALSE(RunHelpViewer(missing, HELP_CONTEXT, 200));
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Cannot find the help file " + missing + ".");
    EXPECT_EQ(TestHooks::Prompts()[0].Icon(), static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(HelpWindowSource(false), "");
}

// In tests the request is recorded, keyword included, and no window opens.
TEST_F(WinHelpTest, TestsRecordRequestsWithTheirKeyword) {
    EXPECT_EQ(WinHelp(nullptr, HelpFile, HELP_KEY, KeywordData("TABLE")), 1);
    EXPECT_EQ(WinHelp(nullptr, HelpFile, HELP_CONTEXT, 200), 1);
    const auto& requests = TestHooks::HelpRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].HelpFile, HelpFile);
    EXPECT_EQ(requests[0].Command, static_cast<UINT>(HELP_KEY));
    EXPECT_EQ(requests[0].Keyword, "TABLE");
    EXPECT_EQ(requests[1].Data, 200u);
    EXPECT_EQ(requests[1].Keyword, "");
    EXPECT_EQ(HelpWindowSource(false), "");
}

// Every page and anchor the shipped help sets name is there, so no shipped topic falls to the
// index page.
TEST(ShippedHelp, EveryIndexedPageIsThere) {
    String helpFolder = QM_SOURCE_DATA;
    helpFolder.append(1, PathDelim).append("help").append(1, PathDelim);
    TIniFile index(helpFolder + "Quiltmarker.hlp");
    TIniFile reference(helpFolder + "wdghtml40.hlp");
    int entries = 0;
    for (auto [helpSet, section] : {std::pair<TIniFile*, const char*>{&index, "Contents"},
                                    {&index, "Topics"},
                                    {&index, "Keywords"},
                                    {&reference, "Contents"},
                                    {&reference, "Keywords"}}) {
        TStringList names;
        helpSet->ReadSection(section, &names);
        for (int i = 0; i < names.Count(); ++i, ++entries) {
            String page = helpSet->ReadString(section, names[i], "");
            size_t hash = page.find('#');
            String file = helpFolder + page.substr(0, hash);
            ASSERT_TRUE(FileExists(file)) << section << " " << names[i] << "=" << page;
            if (hash != String::npos) {
                EXPECT_NE(ReadFileBytes(file).find("name=\"" + page.substr(hash + 1) + "\""),
                          String::npos)
                    << section << " " << names[i] << "=" << page;
            }
        }
    }
    EXPECT_GT(entries, 0);
    EXPECT_TRUE(FileExists(helpFolder + index.ReadString("Options", "HelpOnHelp", "")));
    EXPECT_TRUE(FileExists(helpFolder + reference.ReadString("Options", "Contents", "")));
}

// A topic near the end of a long page stands at the top of the help window, not the topic above
// it, which a page without room below its end would leave there.
TEST_F(WinHelpTest, TheTopicAskedForStandsAtTheTopOfTheWindow) {
    WriteLongPage();
    TIniFile(HelpFile).WriteString("Topics", "400", "long.html#t59");
    TIniFile(HelpFile).WriteString("Topics", "401", "long.html#t2");
    for (const auto& [topic, heading] : {std::pair{400, "Topic 59"}, std::pair{401, "Topic 2"}}) {
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, static_cast<uintptr_t>(topic)));
        EXPECT_EQ(HelpWindowTopLine(), heading);
    }
}

namespace {

// A dialog of 400 x 300 in the middle of the work area, with an OK button.
class THelpedDialog : public TForm {
public:
    THelpedDialog() : TForm(nullptr) {
        SetBounds(0, 0, 400, 300);
        CentreOnWorkArea();
        OK = new TButton(this);
        OK->SetParent(this);
        OK->SetBounds(160, 250, 75, 25);
        OK->SetModalResult(mrOk);
    }
    TButton* OK = nullptr;
};

bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace

// The help opened from a modal dialog can be read, scrolled, taken back and closed while the
// dialog waits, and leaves the dialog in view, which still takes its own clicks.
TEST_F(WinHelpTest, HelpFromAModalDialogTakesInputBesideIt) {
    WriteLongPage();
    TIniFile(HelpFile).WriteString("Topics", "400", "long.html#t2");
    TestHooks::SetWorkArea(Bounds(0, 0, 1280, 1000));
    THelpedDialog dialog;
    bool answered = false;
    TestHooks::AnswerModal([&](TForm& shown) {
        answered = true;
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 400));
        EXPECT_FALSE(Overlap(HelpWindowBounds(), shown.BoundsRect()));
        EXPECT_EQ(HelpWindowTopLine(), "Topic 2");
        EXPECT_TRUE(TestHooks::PressKeyInHelpWindow(VK_NEXT));
        EXPECT_NE(HelpWindowTopLine(), "Topic 2") << "the page scrolls";
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
        EXPECT_TRUE(TestHooks::ClickHelpWindowBack());
        EXPECT_EQ(HelpWindowSource(false), Folder + "long.html#t2");
        EXPECT_TRUE(TestHooks::PressKeyInHelpWindow(VK_ESCAPE));
        EXPECT_EQ(HelpWindowSource(false), "") << "Escape closes the help";
        EXPECT_TRUE(shown.Visible());
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
        TestHooks::ClickThroughWindowSystem(*dialog.OK);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk) << "the dialog takes its clicks beside the help";
    EXPECT_TRUE(answered);
    EXPECT_EQ(HelpWindowSource(false), Folder + "files.html#close") << "the help stays open";
}

// Beside a dialog the help window stands where the user put it, open or last closed, unless that
// covers the dialog; a window that covers it moves beside it.
TEST_F(WinHelpTest, HelpBesideAModalDialogStandsWhereTheUserPutIt) {
    TestHooks::SetWorkArea(Bounds(0, 0, 1280, 1000));
    THelpedDialog dialog;
    ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
    ASSERT_TRUE(Overlap(HelpWindowBounds(), dialog.BoundsRect()))
        << "opened from the main window, the help stands in the middle";
    TestHooks::AnswerModal([&](TForm& shown) {
        const TRect area = shown.BoundsRect();
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
        const TRect beside = HelpWindowBounds();
        EXPECT_FALSE(Overlap(beside, area)) << "moved out from over the dialog";
        EXPECT_EQ(beside.Top, area.Top);
        // The form's bounds count a classic frame that the test's windows do not have.
        EXPECT_TRUE(std::abs(beside.Left - area.Right) <= 8 ||
                    std::abs(area.Left - beside.Right) <= 8)
            << "beside it, not above or below: " << beside.Left << ".." << beside.Right;

        ASSERT_TRUE(TestHooks::MoveHelpWindow(0, 20));
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_HELPONHELP, 0));
        EXPECT_EQ(HelpWindowBounds().Left, 0) << "where the user put it";
        EXPECT_EQ(HelpWindowBounds().Top, 20);

        ASSERT_TRUE(TestHooks::PressKeyInHelpWindow(VK_ESCAPE));
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
        EXPECT_EQ(HelpWindowBounds().Left, 0) << "opened again where it was closed";
        EXPECT_EQ(HelpWindowBounds().Top, 20);

        ASSERT_TRUE(TestHooks::MoveHelpWindow(area.Left + 50, area.Top + 50));
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_HELPONHELP, 0));
        EXPECT_FALSE(Overlap(HelpWindowBounds(), area)) << "put over the dialog, it moves off it";
        shown.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
}

// Narrowed to stand beside one dialog and closed, the help opens beside the next where the user
// put it last, at that size: only a place the user chose is kept.
TEST_F(WinHelpTest, APlaceTakenBesideOneDialogIsNotKeptForTheNext) {
    TestHooks::SetWorkArea(Bounds(0, 0, 1280, 1000));
    ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
    ASSERT_TRUE(TestHooks::MoveHelpWindow(0, 0, HelpWindowSize.cx, HelpWindowSize.cy));
    ASSERT_TRUE(TestHooks::PressKeyInHelpWindow(VK_ESCAPE)) << "where the user put it";
    THelpedDialog wide;
    wide.SetBounds(340, 350, 600, 300);
    TestHooks::AnswerModal([&](TForm& shown) {
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
        ASSERT_LT(HelpWindowBounds().Width(), HelpWindowSize.cx) << "narrowed beside it";
        ASSERT_TRUE(TestHooks::PressKeyInHelpWindow(VK_ESCAPE));
        shown.SetModalResult(mrOk);
    });
    ASSERT_EQ(wide.ShowModal(), mrOk);
    THelpedDialog small;
    small.SetBounds(1000, 700, 200, 200);
    TestHooks::AnswerModal([&](TForm& shown) {
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
        EXPECT_EQ(HelpWindowBounds().Left, 0) << "where the user put it, at its size";
        EXPECT_GE(HelpWindowBounds().Width(), HelpWindowSize.cx);
        shown.SetModalResult(mrOk);
    });
    EXPECT_EQ(small.ShowModal(), mrOk);
}

// A window that runs modally over the dialog, as its question box does, leaves the help opened
// from the dialog usable: it scrolls and closes by its keys while the question waits.
TEST_F(WinHelpTest, HelpFromADialogTakesInputWhileItsQuestionIsUp) {
    WriteLongPage();
    TIniFile(HelpFile).WriteString("Topics", "400", "long.html#t2");
    TestHooks::SetWorkArea(Bounds(0, 0, 1280, 1000));
    THelpedDialog dialog;
    bool asked = false;
    TestHooks::AnswerModal([&](TForm& shown) {
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 400));
        TestHooks::AnswerModal([&](TForm& question) {
            asked = true;
            EXPECT_TRUE(TestHooks::PressKeyInHelpWindow(VK_NEXT));
            EXPECT_NE(HelpWindowTopLine(), "Topic 2") << "the page scrolls";
            EXPECT_TRUE(TestHooks::PressKeyInHelpWindow(VK_ESCAPE));
            EXPECT_EQ(HelpWindowSource(false), "") << "Escape closes the help";
            question.SetModalResult(mrOk);
        });
        TForm question(nullptr);
        question.SetBounds(500, 400, 200, 100);
        question.ShowModal();
        shown.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(asked);
}

// F1 in the modeless find window opens the help beside it, not over it; so does the replace
// window.
TEST_F(WinHelpTest, HelpFromTheFindWindowStandsBesideIt) {
    TestHooks::SetShowHelpForReal(true);
    Application->SetHelpFile(HelpFile);
    TForm owner(nullptr);
    owner.SetBounds(112, 84, 800, 600);
    owner.Show();
    for (bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replace" : "find");
        std::unique_ptr<TFindDialog> dialog = std::make_unique<TFindDialog>(&owner);
        if (replacing)
            dialog = std::make_unique<TReplaceDialog>(&owner);
        dialog->SetHelpContext(200);
        ASSERT_TRUE(dialog->Execute());
        ASSERT_TRUE(TestHooks::PressHelpInFindDialog(*dialog));
        EXPECT_EQ(HelpWindowSource(false), Folder + "files.html#close");
        const TRect find = TestHooks::FindDialogBounds(*dialog);
        ASSERT_NE(find, TRect{});
        EXPECT_FALSE(Overlap(HelpWindowBounds(), find))
            << "help " << HelpWindowBounds().Left << "," << HelpWindowBounds().Top << " "
            << HelpWindowBounds().Width() << "x" << HelpWindowBounds().Height() << ", find "
            << find.Left << "," << find.Top << " " << find.Width() << "x" << find.Height();
        RunHelpViewer(HelpFile, HELP_QUIT, 0);
    }
    Application->SetHelpFile("");
}

// F1 in whichever window has the focus opens the help beside that window, reckoning both windows
// with the frames the window manager draws around them: the help's whole frame, its bottom edge
// and lower scroll arrow too, stays on the screen, and it covers no part of the window it helps
// with, the title bar included.
TEST_F(WinHelpTest, HelpBesideTheFocusedWindowStandsWithItsFrameOnTheScreen) {
    const TRect area = Bounds(0, 0, 1280, 1000);
    TestHooks::SetWorkArea(area);
    TestHooks::SetWindowFrame(Rect(4, 25, 4, 4));
    TestHooks::SetShowHelpForReal(true);
    Application->SetHelpFile(HelpFile);
    enum class TKind { Modeless, Modal, Find, Replace };
    struct Case {
        const char* What;
        TKind Kind;
        TRect Bounds; // of the window, or of the find window's owner
    };
    const Case cases[] = {
        {"a print preview, modeless, with room on either side", TKind::Modeless,
         Bounds(285, 30, 710, 900)},
        {"a modeless window low down: help against the screen's foot", TKind::Modeless,
         Bounds(300, 700, 400, 250)},
        {"a dialog low down", TKind::Modal, Bounds(700, 650, 400, 300)},
        {"a wide dialog: help above it, clear of its title bar", TKind::Modal,
         Bounds(80, 420, 1120, 300)},
        {"the find window low down", TKind::Find, Bounds(0, 600, 1280, 400)},
        {"the replace window low down", TKind::Replace, Bounds(0, 600, 1280, 400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TRect helped;
        auto look = [&] {
            const TRect help = HelpWindowBounds();
            ASSERT_NE(help, TRect{});
            EXPECT_FALSE(Overlap(help, helped))
                << "help " << help.Left << "," << help.Top << " " << help.Width() << "x"
                << help.Height() << " over " << helped.Left << "," << helped.Top << " "
                << helped.Width() << "x" << helped.Height();
            EXPECT_TRUE(help.Left >= area.Left && help.Top >= area.Top &&
                        help.Right <= area.Right && help.Bottom <= area.Bottom)
                << "help " << help.Left << "," << help.Top << " to " << help.Right << ","
                << help.Bottom;
        };
        TForm form(nullptr);
        form.SetHelpContext(200);
        form.SetBounds(c.Bounds.Left, c.Bounds.Top, c.Bounds.Width(), c.Bounds.Height());
        switch (c.Kind) {
        case TKind::Modeless:
            form.Show();
            helped = TestHooks::WindowBounds(form);
            TestHooks::PressKeyInWindow(form, VK_F1);
            look();
            break;
        case TKind::Modal:
            TestHooks::AnswerModal([&](TForm& shown) {
                helped = TestHooks::WindowBounds(shown);
                TestHooks::PressKeyInWindow(shown, VK_F1);
                look();
                shown.SetModalResult(mrOk);
            });
            form.ShowModal();
            break;
        case TKind::Find:
        case TKind::Replace: {
            form.Show();
            std::unique_ptr<TFindDialog> dialog = c.Kind == TKind::Find
                                                      ? std::make_unique<TFindDialog>(&form)
                                                      : std::make_unique<TReplaceDialog>(&form);
            dialog->SetHelpContext(200);
            ASSERT_TRUE(dialog->Execute());
            ASSERT_TRUE(TestHooks::PressHelpInFindDialog(*dialog));
            helped = TestHooks::FindDialogBounds(*dialog);
            look();
            break;
        }
        }
        EXPECT_EQ(HelpWindowSource(false), Folder + "files.html#close");
        RunHelpViewer(HelpFile, HELP_QUIT, 0);
    }
    Application->SetHelpFile("");
}

// Shrunk to almost nothing and closed, the help opens again beside a dialog at a size to read.
TEST_F(WinHelpTest, HelpShrunkToNothingOpensAgainAtItsSize) {
    TestHooks::SetWorkArea(Bounds(0, 0, 1280, 1000));
    THelpedDialog dialog;
    TestHooks::AnswerModal([&](TForm& shown) {
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
        ASSERT_TRUE(TestHooks::MoveHelpWindow(10, 10, 88, 106));
        ASSERT_TRUE(TestHooks::PressKeyInHelpWindow(VK_ESCAPE));
        ASSERT_TRUE(RunHelpViewer(HelpFile, HELP_CONTEXT, 200));
        const TRect help = HelpWindowBounds();
        EXPECT_EQ(help.Height(), HelpWindowSize.cy) << "its full height";
        EXPECT_GE(help.Width(), HelpWindowMinSize.cx);
        EXPECT_FALSE(Overlap(help, shown.BoundsRect())) << "and beside the dialog";
        shown.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
}

// Where the help window goes on a screen of 1024 x 1024, wanting to stand in its middle (or, in
// the last rows, where the user put it).
TEST(HelpPlacement, NeverOverTheHelpedWindowWhileThereIsRoom) {
    const TRect middle = Bounds(192, 232, 640, 560);
    struct Case {
        const char* What;
        TRect Helped;
        TRect Help;
        bool MayCover = false;
        TRect Wanted = Bounds(192, 232, 640, 560);
    };
    const Case cases[] = {
        {"clear of it: it stays", Bounds(0, 0, 150, 150), middle},
        {"the right side, narrowed", Bounds(100, 100, 400, 300), Bounds(508, 100, 516, 560)},
        {"the left side, full width", Bounds(700, 100, 300, 300), Bounds(52, 100, 640, 560)},
        {"kept above the screen's bottom", Bounds(450, 500, 400, 300), Bounds(0, 464, 442, 560)},
        {"as much room: the right side, narrower than before", Bounds(312, 50, 400, 300),
         Bounds(720, 50, 304, 560)},
        {"a wide dialog: below it", Bounds(0, 0, 1000, 300), Bounds(0, 308, 640, 560)},
        {"a wide dialog low down: above it", Bounds(0, 600, 1000, 400), Bounds(0, 32, 640, 560)},
        {"more room above than below: above it, shortened", Bounds(0, 500, 1000, 300),
         Bounds(0, 0, 640, 492)},
        {"no room anywhere: at the edge, covering least", Bounds(10, 10, 1004, 1004),
         Bounds(864, 10, 160, 560)},
        {"the main window filling the screen: it stays", Bounds(0, 0, 1024, 1024), middle, true},
        {"the main window, wide, with room below it", Bounds(0, 0, 1024, 400),
         Bounds(0, 408, 640, 560), true},
        {"the main window with room beside it", Bounds(0, 0, 700, 1024), Bounds(708, 0, 316, 560),
         true},
        {"a frame too small to read opens at full size", Bounds(700, 600, 200, 200),
         Bounds(5, 5, 640, 560), false, Bounds(5, 5, 88, 106)},
        {"only just readable: kept", Bounds(700, 600, 200, 200), Bounds(5, 5, 160, 160), false,
         Bounds(5, 5, 160, 160)},
        {"partly off the screen: moved onto it", Bounds(0, 0, 100, 100), Bounds(384, 464, 640, 560),
         false, Bounds(900, 900, 640, 560)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const TRect help =
            HelpWindowPlace(c.Wanted, c.Helped, Bounds(0, 0, 1024, 1024), c.MayCover);
        EXPECT_EQ(help, c.Help) << help.Left << "," << help.Top << " " << help.Width() << "x"
                                << help.Height();
    }
}

// Beside a dialog of any width that leaves the help its smallest width on one side, the help
// never covers it: the edges of wide dialogs (the tag checker, the folder selection) stay in view.
TEST(HelpPlacement, BesideAWideDialogItNeverCoversItsEdge) {
    const TRect area = Bounds(0, 0, 1024, 768);
    for (int width = 100; width <= 1024 - 2 * 8 - 2 * HelpWindowMinSize.cx; width += 7) {
        const TRect dialog = Bounds((1024 - width) / 2, 100, width, 500);
        const TRect help = HelpWindowPlace(Bounds(192, 104, 640, 560), dialog, area, false);
        ASSERT_FALSE(Overlap(help, dialog)) << "a dialog " << width << " wide";
        ASSERT_GE(help.Width(), HelpWindowMinSize.cx);
        ASSERT_GE(help.Height(), HelpWindowMinSize.cy);
    }
    // Too wide to stand beside (the folder selection), any height that leaves the smallest
    // height above or below.
    for (int height = 100; height <= 768 - 2 * 8 - 2 * HelpWindowMinSize.cy; height += 7) {
        const TRect dialog = Bounds(161, (768 - height) / 2, 702, height);
        const TRect help = HelpWindowPlace(Bounds(192, 104, 640, 560), dialog, area, false);
        ASSERT_FALSE(Overlap(help, dialog)) << "a dialog " << height << " high";
        ASSERT_GE(help.Width(), HelpWindowMinSize.cx);
        ASSERT_GE(help.Height(), HelpWindowMinSize.cy);
    }
}
