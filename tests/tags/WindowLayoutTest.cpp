// The window's layout: the tag bar's pages scrolled with their scroll buttons, the splitters
// dragged and double-clicked, full screen and the toolbars, and the window's state kept through a
// close and a new start, damaged or absurd stored values included.

#include "tags/WindowLayout.h"

#include "TestSupport.h"
#include "editor/EditorPreferences.h"
#include "editor/MainWindowSupport.h"
#include "platform/Buttons.h"
#include "platform/Registry.h"
#include "platform/TestHooks.h"
#include "site/FilePane.h"
#include "tags/TagButtons.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"
#include "widgets/Splitters.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

const String FormStateKey = ProductKey + "\\Form State";

String Stored(const String& name) {
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(FormStateKey) || !reg.ValueExists(name))
        return "(none)";
    return IntToStr(reg.ReadInteger(name));
}

class WindowLayoutTest : public testing::Test {
protected:
    void SetUp() override { Form = MakeMainWindow(); }

    TWindowLayout& Layout() { return *Form->WindowLayout; }
    // The layout's controls and menu items, by their names.
    template <typename T = TMenuItem> T* Named(const String& name) {
        return &TestSupport::Named<T>(*Form, name);
    }
    TSpeedButton* LeftScroll(int pair) {
        return Named<TSpeedButton>("LeftScroll" + IntToStr(pair));
    }
    TSpeedButton* RightScroll(int pair) {
        return Named<TSpeedButton>("RightScroll" + IntToStr(pair));
    }
    TSplitIt* SplitIt1() { return Named<TSplitIt>("SplitIt1"); }
    TPopupMenu* ButtonBarMenu() { return Named<TPopupMenu>("ButtonBarMenu"); }
    TPageControl& Bar() { return *Named<TPageControl>("ButtonsPage"); }
    TTabSheet& Page(const char* name) { return *Named<TTabSheet>(name); }
    TQmToolbarButton& Button(const char* name) { return *Named<TQmToolbarButton>(name); }

    // The window closed as the user closes it, and the program started again.
    void Restart() {
        bool canClose = false;
        Form->FormCloseQuery(Form.get(), canClose);
        ASSERT_TRUE(canClose);
        TCloseAction action = caHide;
        Form->FormClose(Form.get(), action);
        Form.reset();
        Form = MakeMainWindow();
    }

    void Resize(int width) {
        Form->SetBounds(0, 0, width, 600);
        Application->ProcessMessages();
        Form->FormResize(Form.get());
    }

    // The page's buttons that scrolling shows, by name, that show now.
    std::set<String> ShownButtons(TTabSheet* page) {
        std::set<String> shown;
        for (int i = 0; i < page->ControlCount(); ++i) {
            TControl* control = page->Controls(i);
            if (!dynamic_cast<TSpeedButton*>(control) && control->Visible())
                shown.insert(control->Name());
        }
        return shown;
    }

    // The page's buttons that scrolling shows and hides, in their order on the page.
    static std::vector<TControl*> ScrolledButtons(TTabSheet* page) {
        std::vector<TControl*> buttons;
        for (int i = 0; i < page->ControlCount(); ++i) {
            TControl* control = page->Controls(i);
            if (!dynamic_cast<TSpeedButton*>(control) && control->Tag() < 1000)
                buttons.push_back(control);
        }
        return buttons;
    }

    // Every button that shows stands whole between the page's two scroll buttons.
    static void ExpectShownBetweenScrollButtons(TTabSheet* page, TSpeedButton* left,
                                                TSpeedButton* right) {
        for (TControl* button : ScrolledButtons(page)) {
            if (!button->Visible())
                continue;
            EXPECT_GE(button->Left(), left->Left() + left->Width()) << button->Name();
            EXPECT_LE(button->Left() + button->Width(), right->Left()) << button->Name();
        }
    }

    std::unique_ptr<THTMLEMainForm> Form;
};

// Every page has its own pair of scroll buttons at its two ends, and the help number of its own.
TEST_F(WindowLayoutTest, EveryPageHasItsScrollButtonsAndHelp) {
    struct TCase {
        const char* Page;
        int Pair;
        int Help;
    };
    const TCase cases[] = {
        {"CommonSheet", 1, 25000}, {"LayoutPage", 2, 25010},    {"FontSheet", 3, 25020},
        {"ListSheet", 4, 25030},   {"TablesPage", 5, 25040},    {"FormSheet", 6, 25050},
        {"FramesPage", 7, 25060},  {"CharSheet", 8, 25070},     {"StyleSheet", 9, 0},
        {"ScriptsSheet", 13, 0},   {"SpecialSheet", 10, 25080}, {"ApplicationPage", 11, 25090},
        {"UserSheet", 12, 0},
    };
    Resize(900);
    for (const TCase& c : cases) {
        TTabSheet* page = &Page(c.Page);
        TSpeedButton* left = LeftScroll(c.Pair);
        TSpeedButton* right = RightScroll(c.Pair);
        EXPECT_EQ(left->Parent(), page) << page->Name();
        EXPECT_EQ(left->Name(), "LeftScroll" + IntToStr(c.Pair));
        EXPECT_EQ(right->Name(), "RightScroll" + IntToStr(c.Pair));
        EXPECT_EQ(left->Left(), 0) << page->Name();
        EXPECT_EQ(right->Left(), page->Width() - 12) << page->Name();
        EXPECT_EQ(page->HelpContext(), c.Help) << page->Name();
    }
}

// In a narrow window the right scroll button, pressed with the mouse, brings every button of the
// page into view in turn, 24 pixels a press; the left one takes them back.
TEST_F(WindowLayoutTest, ScrollButtonsReachEveryButtonInANarrowWindow) {
    Resize(420);
    TTabSheet* page = &Page("CommonSheet");
    Bar().SetActivePage(page);
    TSpeedButton* left = LeftScroll(1);
    TSpeedButton* right = RightScroll(1);
    EXPECT_FALSE(left->Enabled());
    ASSERT_TRUE(right->Enabled());
    const std::set<String> shownAtStart = ShownButtons(page);
    std::set<String> everShown = shownAtStart;
    const int boldLeft = Button("BoldButton").Left();
    // The first button stands right against the left scroll button: one press hides it and
    // offers the left scroll button.
    TestHooks::ClickMouse(*right, 5, 5);
    EXPECT_EQ(Button("BoldButton").Left(), boldLeft - 24);
    EXPECT_FALSE(Button("ImageMapButton").Visible());
    EXPECT_TRUE(left->Enabled());
    TestHooks::ClickMouse(*right, 5, 5);
    int presses = 2;
    while (right->Enabled() && presses < 200) {
        ExpectShownBetweenScrollButtons(page, left, right);
        std::set<String> shown = ShownButtons(page);
        everShown.insert(shown.begin(), shown.end());
        TestHooks::ClickMouse(*right, 5, 5);
        ++presses;
    }
    std::set<String> shown = ShownButtons(page);
    everShown.insert(shown.begin(), shown.end());
    EXPECT_FALSE(right->Enabled());
    for (int i = 0; i < page->ControlCount(); ++i) {
        TControl* control = page->Controls(i);
        if (!dynamic_cast<TSpeedButton*>(control) && control->Tag() < 1000) {
            EXPECT_TRUE(everShown.count(control->Name())) << control->Name();
        }
    }
    for (int i = 0; i < presses; ++i)
        TestHooks::ClickMouse(*left, 5, 5);
    EXPECT_EQ(Button("BoldButton").Left(), boldLeft);
    EXPECT_FALSE(left->Enabled());
    // Scrolled back, every button that was there is there again, the image-map button included.
    EXPECT_EQ(ShownButtons(page), shownAtStart);
}

// A page whose buttons all fit offers neither scroll button and shows them all; a button that
// its own command shows is hidden when it leaves the room and stays hidden when it comes back.
TEST_F(WindowLayoutTest, ShiftingHidesAndShowsByTag) {
    Resize(1600);
    TTabSheet* page = &Page("FramesPage");
    Layout().ShiftTagButtons(page, 0);
    EXPECT_FALSE(LeftScroll(7)->Enabled());
    EXPECT_FALSE(RightScroll(7)->Enabled());
    for (int i = 0; i < page->ControlCount(); ++i)
        EXPECT_TRUE(page->Controls(i)->Visible()) << page->Controls(i)->Name();

    TControl* first = &Button("FrameSetButton");
    TControl* second = &Button("FrameButton");
    second->SetTag(1000);
    Layout().ShiftTagButtons(page, -24);
    EXPECT_FALSE(first->Visible());
    EXPECT_TRUE(LeftScroll(7)->Enabled());
    Layout().ShiftTagButtons(page, -second->Width());
    EXPECT_FALSE(second->Visible());
    Layout().ShiftTagButtons(page, 24 + second->Width());
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(second->Visible());
    EXPECT_FALSE(LeftScroll(7)->Enabled());
}

// Each shift item of the tag bar's menu is offered while the scroll button making the same shift
// is, and shifts as it does.
TEST_F(WindowLayoutTest, ButtonBarMenuFollowsTheScrollButtons) {
    Resize(420);
    Bar().SetActivePage(&Page("CommonSheet"));
    ButtonBarMenu()->OnPopup(ButtonBarMenu());
    EXPECT_TRUE(Named("ShiftButtonsLeft1")->Enabled());
    EXPECT_FALSE(Named("ShiftButtonsRight1")->Enabled());
    const int boldLeft = Button("BoldButton").Left();
    for (int press = 0; press < 2; ++press)
        Named("ShiftButtonsLeft1")->Click();
    EXPECT_EQ(Button("BoldButton").Left(), boldLeft - 48);
    ButtonBarMenu()->OnPopup(ButtonBarMenu());
    EXPECT_TRUE(Named("ShiftButtonsRight1")->Enabled());
    for (int press = 0; press < 2; ++press)
        Named("ShiftButtonsRight1")->Click();
    EXPECT_EQ(Button("BoldButton").Left(), boldLeft);
    ButtonBarMenu()->OnPopup(ButtonBarMenu());
    EXPECT_FALSE(Named("ShiftButtonsRight1")->Enabled());
}

// Dragging a splitter sizes its panel; a double-click on the toolbar splitter gives the toolbar
// area the standard toolbar's width, kept by the drag that ends it, and a second one shows all
// the tag buttons.
TEST_F(WindowLayoutTest, SplittersByMouse) {
    Resize(1000);
    const int paneWidth = Form->LeftPanel->Width();
    TestHooks::DragMouse(*Named<TSplitIt>("SplitIt2"), 0, 10, 40, 10);
    EXPECT_EQ(Form->LeftPanel->Width(), paneWidth + 40);
    const int toolbarWidth = Form->ToolbarPanel->Width();
    TestHooks::DragMouse(*SplitIt1(), 0, 10, -40, 10);
    EXPECT_EQ(Form->ToolbarPanel->Width(), toolbarWidth - 40);

    const int standard = Form->StdToolbar->Width();
    TestHooks::DoubleClickMouse(*SplitIt1(), 2, 10);
    EXPECT_EQ(Form->ToolbarPanel->Width(), standard);
    EXPECT_EQ(SplitIt1()->Left(), standard);
    EXPECT_EQ(SplitIt1()->Tag(), 0);
    // A drag that the double-click's press starts and moves ends on the normal view all the same.
    Form->ToolbarPanel->SetWidth(standard + 100);
    Layout().SplitIt1DblClick(SplitIt1());
    Layout().SplitIt1Split(SplitIt1(), standard + 60);
    SplitIt1()->OnMouseUp(SplitIt1(), mbLeft, {}, 60, 10);
    EXPECT_EQ(Form->ToolbarPanel->Width(), standard);
    EXPECT_EQ(SplitIt1()->Tag(), 0);

    Resize(500);
    TestHooks::DoubleClickMouse(*SplitIt1(), 2, 10);
    EXPECT_LT(Form->ToolbarPanel->Width(), standard);
    EXPECT_GE(Form->ToolbarPanel->Width(), 1);
}

// One press of View All, from the View menu, shows every button of the active page at once,
// those scrolled off on the left included, and takes from the toolbar area only the room the
// page lacks; a press when nothing is hidden changes nothing.
TEST_F(WindowLayoutTest, ViewAllShowsEveryButtonOfThePageAtOnce) {
    struct TCase {
        int ScrolledAtWidth;
        int WindowWidth;
        const char* Page;
        int Pair;
        int RightScrollPresses;
        bool Hiding;
        bool Narrows;
    };
    const TCase cases[] = {
        {700, 700, "CommonSheet", 1, 0, true, true},
        {700, 700, "CommonSheet", 1, 3, true, true},
        {700, 700, "FormSheet", 6, 2, true, true},
        // Scrolled in a narrow window, then widened: only the left end hides buttons.
        {700, 1200, "CommonSheet", 1, 3, true, false},
        {1200, 1200, "CommonSheet", 1, 0, false, false},
        {700, 700, "FontSheet", 3, 0, false, false},
        {1200, 1200, "FramesPage", 7, 0, false, false},
    };
    for (const TCase& c : cases) {
        Form.reset();
        Form = MakeMainWindow();
        Resize(c.ScrolledAtWidth);
        TTabSheet* page = &Page(c.Page);
        Bar().SetActivePage(page);
        TSpeedButton* left = LeftScroll(c.Pair);
        TSpeedButton* right = RightScroll(c.Pair);
        for (int i = 0; i < c.RightScrollPresses; ++i)
            TestHooks::ClickMouse(*right, 5, 5);
        Resize(c.WindowWidth);
        SCOPED_TRACE(IntToStr(c.WindowWidth) + " pixels, " + page->Name() + ", scrolled " +
                     IntToStr(c.RightScrollPresses));
        const int toolbarWidth = Form->ToolbarPanel->Width();
        const std::set<String> shownBefore = ShownButtons(page);
        std::set<String> everyButton;
        for (TControl* button : ScrolledButtons(page))
            everyButton.insert(button->Name());
        ASSERT_EQ(shownBefore != everyButton, c.Hiding);

        Form->View1->Click();
        ASSERT_EQ(Named("ViewAllTagButtons1")->Visible(), c.Hiding);
        if (c.Hiding)
            Named("ViewAllTagButtons1")->Click();
        else
            Named("ViewAllButtons1")->Click();
        EXPECT_EQ(ShownButtons(page), everyButton);
        EXPECT_FALSE(left->Enabled());
        EXPECT_FALSE(right->Enabled());
        ExpectShownBetweenScrollButtons(page, left, right);
        int lastRightEdge = 0;
        for (TControl* button : ScrolledButtons(page))
            lastRightEdge = std::max(lastRightEdge, button->Left() + button->Width());
        if (c.Narrows) {
            EXPECT_LT(Form->ToolbarPanel->Width(), toolbarWidth);
            // Not a pixel more than the last button needs.
            EXPECT_EQ(lastRightEdge, right->Left());
        } else {
            EXPECT_EQ(Form->ToolbarPanel->Width(), toolbarWidth);
        }
        EXPECT_EQ(SplitIt1()->Left(), Form->ToolbarPanel->Width());

        // Nothing is hidden now: the menu no longer offers View All, and the button bar's
        // View All Buttons changes nothing.
        Form->View1->Click();
        EXPECT_FALSE(Named("ViewAllTagButtons1")->Visible());
        const int widthAfter = Form->ToolbarPanel->Width();
        const int firstLeft = ScrolledButtons(page).front()->Left();
        Named("ViewAllButtons1")->Click();
        EXPECT_EQ(Form->ToolbarPanel->Width(), widthAfter);
        EXPECT_EQ(ScrolledButtons(page).front()->Left(), firstLeft);
        EXPECT_EQ(ShownButtons(page), everyButton);
    }
}

// The View menu offers Normal View while the toolbar area is not at its normal width, View All
// while the active page hides buttons, and both in help-pointer mode; Full Screen is ticked while
// the top area is hidden.
TEST_F(WindowLayoutTest, ViewMenuOffersWhatWouldChangeTheBar) {
    auto openView = [this] {
        Form->View1->Click();
        return std::pair{Named("TagButtonsNormalView1")->Enabled(),
                         Named("ViewAllTagButtons1")->Visible()};
    };
    Resize(700);
    Bar().SetActivePage(&Page("CommonSheet"));
    EXPECT_EQ(openView(), std::pair(true, true));
    Named("TagButtonsNormalView1")->Click();
    EXPECT_EQ(openView(), std::pair(false, true));
    Form->PointerHelp1->Click();
    EXPECT_EQ(openView(), std::pair(true, true));
    Form->PointerHelp1->Click();
    ASSERT_FALSE(Form->HelpPointerMode());
    Named("ViewAllTagButtons1")->Click();
    EXPECT_EQ(openView(), std::pair(true, false));
    Form->PointerHelp1->Click();
    EXPECT_EQ(openView(), std::pair(true, true));
    Form->PointerHelp1->Click();
    ASSERT_FALSE(Form->HelpPointerMode());
    // The page that comes forward counts, not the one the menu last saw.
    Resize(1200);
    // Room for the few buttons of the Frames page, not for those of the Common page.
    Form->ToolbarPanel->SetWidth(780);
    Bar().SetActivePage(&Page("FramesPage"));
    EXPECT_EQ(openView().second, false);
    Bar().SetActivePage(&Page("CommonSheet"));
    EXPECT_EQ(openView().second, true);

    Named("FullScreen1")->SetChecked(false);
    Form->TopPanel->Hide();
    Form->View1->Click();
    EXPECT_TRUE(Named("FullScreen1")->Checked());
}

// Another page of the tag bar, chosen by its tab, is laid out again: a button that has no room
// any more is hidden and its right scroll button offered.
TEST_F(WindowLayoutTest, ChoosingAPageLaysTheBarOutAgain) {
    Resize(1600);
    TTabSheet* page = &Page("TablesPage");
    TControl* last = ScrolledButtons(page).back();
    ASSERT_TRUE(last->Visible());
    ASSERT_FALSE(RightScroll(5)->Enabled());
    last->SetLeft(page->Width());
    const TRect tab = Bar().TabRect(page->TabIndex());
    TestHooks::ClickMouse(Bar(), tab.Left + tab.Width() / 2, tab.Top + tab.Height() / 2);
    ASSERT_EQ(Bar().ActivePage(), page);
    EXPECT_FALSE(last->Visible());
    EXPECT_TRUE(RightScroll(5)->Enabled());
}

// Full screen hides the top area and the file pane; the second time the pane comes back only
// when the user had not hidden it, and the tag bar is back within reach of the mouse, not under
// the internal browser's navigation bar. Nothing is stored.
TEST_F(WindowLayoutTest, FullScreenAndBack) {
    Resize(1000);
    Form->Show();
    UsePage(*Form, 0, "/a.htm", "text");
    Form->UpdateDocumentCommands();
    Bar().SetActivePage(&Page("CommonSheet"));
    TQmToolbarButton& bold = Button("BoldButton");
    for (bool paneShown : {true, false}) {
        SCOPED_TRACE(paneShown ? "file pane shown" : "file pane hidden");
        Form->ShowLeftPanel(paneShown);
        Named("FullScreen1")->Click();
        EXPECT_FALSE(Form->TopPanel->Visible());
        EXPECT_FALSE(Form->LeftPanel->Visible());
        EXPECT_FALSE(TestSupport::Named<TPanel>(*Form, "DriveListPanel").Visible());
        EXPECT_TRUE(Named("FullScreen1")->Checked());
        Named("FullScreen1")->Click();
        EXPECT_TRUE(Form->TopPanel->Visible());
        EXPECT_TRUE(Form->ToolbarPanel->Visible());
        EXPECT_TRUE(Bar().Visible());
        EXPECT_FALSE(TestSupport::Named<TPanel>(*Form, "IntBrowserPanel").Visible());
        EXPECT_TRUE(TestSupport::Named<TQmDriveComboBox>(*Form, "DriveComboBox1").Visible());
        EXPECT_EQ(Form->LeftPanel->Visible(), paneShown);
        EXPECT_FALSE(Named("FullScreen1")->Checked());
        // The click lands on whatever stands over the tag button on the screen.
        Form->Memos[0]->SetText("text");
        Form->Memos[0]->SetSelStart(0);
        TestHooks::ClickMouseInWindow(bold, bold.Width() / 2, bold.Height() / 2);
        EXPECT_NE(Form->Memos[0]->Text(), "text");
    }
    EXPECT_EQ(Stored("Maximized"), "(none)");
}

TEST_F(WindowLayoutTest, ToolbarsToggle) {
    Named("Toolbars1")->Click();
    EXPECT_FALSE(Form->StdToolbar->Visible());
    EXPECT_FALSE(Form->EditToolbar->Visible());
    EXPECT_FALSE(Named("Toolbars1")->Checked());
    Named("Toolbars1")->Click();
    EXPECT_TRUE(Form->StdToolbar->Visible());
    EXPECT_TRUE(Form->EditToolbar->Visible());
    EXPECT_TRUE(Named("Toolbars1")->Checked());
    EXPECT_EQ(Form->StdToolbar->DockedTo(), Form->DockStd);
    EXPECT_EQ(Form->EditToolbar->DockedTo(), Form->DockEdit);
}

// Size, place, panel widths and the file pane's visibility come back after a close and a new
// start; a maximized close keeps the last normal geometry and maximizes after restoring it.
TEST_F(WindowLayoutTest, FormStateRoundTrip) {
    Form->SetBounds(-8, 40, 700, 500);
    Form->LeftPanel->SetWidth(220);
    Form->ToolbarPanel->SetWidth(250);
    Named("HideFileList1")->Click();
    Restart();
    EXPECT_EQ(Stored("Left"), "0");
    EXPECT_EQ(Stored("Maximized"), "0");
    EXPECT_EQ(Form->WindowState(), wsNormal);
    EXPECT_EQ(Form->Left(), 0);
    EXPECT_EQ(Form->Top(), 40);
    EXPECT_EQ(Form->Width(), 700);
    EXPECT_EQ(Form->Height(), 500);
    EXPECT_EQ(Form->LeftPanel->Width(), 220);
    EXPECT_EQ(Form->ToolbarPanel->Width(), 250);
    EXPECT_FALSE(Form->LeftPanel->Visible());
    EXPECT_EQ(Stored("Panel11 Visible"), "1");

    Form->SetWindowState(wsMaximized);
    Restart();
    EXPECT_EQ(Stored("Maximized"), "1");
    EXPECT_EQ(Stored("Width"), "700");
    EXPECT_EQ(Form->WindowState(), wsMaximized);
    Form->SetWindowState(wsNormal);
    EXPECT_EQ(Form->Width(), 700);
    EXPECT_EQ(Form->Height(), 500);
}

// A window stretched over the whole screen has its frame and menu bar past the screen's edges;
// it comes back at that size, while a client area larger than the screen does not.
TEST_F(WindowLayoutTest, AWindowAsLargeAsTheScreenComesBack) {
    TestHooks::SetScreenSize(1280, 1024);
    const int frameWidth = Form->Width() - Form->ClientWidth();
    const int frameHeight = Form->Height() - Form->ClientHeight();
    const struct {
        int ClientWidth, ClientHeight;
        bool Restored;
    } cases[] = {{1270, 1000, true}, {1280, 1024, true}, {1281, 1000, false}, {1270, 1025, false}};
    const TRect start = Form->BoundsRect();
    for (const auto& c : cases) {
        SCOPED_TRACE(IntToStr(c.ClientWidth) + "x" + IntToStr(c.ClientHeight));
        Form->SetBounds(0, 0, c.ClientWidth + frameWidth, c.ClientHeight + frameHeight);
        Restart();
        const TRect expected =
            c.Restored ? Bounds(0, 0, c.ClientWidth + frameWidth, c.ClientHeight + frameHeight)
                       : Bounds(0, 0, start.Width(), start.Height());
        EXPECT_EQ(Form->BoundsRect(), expected);
    }
}

// A window shrunk to 200 by 150 pixels still shows something to work with and comes back at that
// size; a pixel less either way and the next start opens it at its first size.
TEST_F(WindowLayoutTest, TheSmallestUsableWindowComesBack) {
    const struct {
        int Width, Height;
        bool Restored;
    } cases[] = {{200, 150, true}, {199, 150, false}, {200, 149, false}};
    const TRect start = Form->BoundsRect();
    for (const auto& c : cases) {
        SCOPED_TRACE(IntToStr(c.Width) + "x" + IntToStr(c.Height));
        Form->SetBounds(10, 20, c.Width, c.Height);
        Restart();
        const TRect expected = c.Restored ? Bounds(10, 20, c.Width, c.Height)
                                          : Bounds(10, 20, start.Width(), start.Height());
        EXPECT_EQ(Form->BoundsRect(), expected);
    }
}

// Stored values that are missing, damaged or would put the window or a panel out of reach leave
// the window where a first start puts it; a file pane too narrow to use gets 150 pixels.
TEST_F(WindowLayoutTest, DamagedOrAbsurdStoredValues) {
    const TRect start = Form->BoundsRect();
    const int paneStart = Form->LeftPanel->Width();
    const int toolbarStart = Form->ToolbarPanel->Width();
    struct TCase {
        const char* Name;
        std::vector<TStoredValue> Values;
        TRect Bounds;
        int PaneWidth;
        int ToolbarWidth;
    };
    const TCase cases[] = {
        {"no values", {}, start, paneStart, toolbarStart},
        {"left -8 and a narrow pane",
         {{"Left", -8}, {"Top", 30}, {"Panel2 Width", 20}},
         Bounds(0, 30, start.Width(), start.Height()),
         150,
         toolbarStart},
        {"texts where numbers belong",
         {{"Left", String("x")},
          {"Width", String("wide")},
          {"Panel2 Width", String("")},
          {"Panel11 Width", String("9")},
          {"Maximized", String("yes")}},
         start,
         paneStart,
         toolbarStart},
        {"off every screen", {{"Left", 5000}, {"Top", 4000}}, start, paneStart, toolbarStart},
        {"absurd sizes",
         {{"Width", 3}, {"Height", 90000}, {"Panel2 Width", 100000}, {"Panel11 Width", -40}},
         start,
         paneStart,
         toolbarStart},
    };
    for (const TCase& c : cases) {
        Form.reset();
        TRegistry reg;
        reg.DeleteKey(FormStateKey);
        reg.OpenKey(FormStateKey, true);
        for (const TStoredValue& value : c.Values)
            Store(FormStateKey, {value});
        Form = MakeMainWindow();
        EXPECT_EQ(Form->WindowState(), wsNormal) << c.Name;
        EXPECT_EQ(Form->BoundsRect(), c.Bounds) << c.Name;
        EXPECT_EQ(Form->LeftPanel->Width(), c.PaneWidth) << c.Name;
        EXPECT_EQ(Form->ToolbarPanel->Width(), c.ToolbarWidth) << c.Name;
        EXPECT_TRUE(Form->LeftPanel->Visible()) << c.Name;
        EXPECT_TRUE(Form->TopPanel->Visible()) << c.Name;
    }
}

// In help-pointer mode each layout command shows its help topic and changes nothing.
TEST_F(WindowLayoutTest, InHelpPointerModeACommandShowsOnlyItsTopic) {
    Resize(420);
    Bar().SetActivePage(&Page("CommonSheet"));
    const int boldLeft = Button("BoldButton").Left();
    const int toolbarWidth = Form->ToolbarPanel->Width();
    const std::pair<std::function<void()>, int> cases[] = {
        {[this] { Named("TagButtonsNormalView1")->Click(); }, 590},
        {[this] { Named("ViewAllTagButtons1")->Click(); }, 580},
        {[this] { Named("Toolbars1")->Click(); }, 595},
        {[this] { Named("FullScreen1")->Click(); }, 520},
        {[this] { TestHooks::ClickMouse(*RightScroll(1), 5, 5); }, 30060},
        {[this] { TestHooks::ClickMouse(*Named<TSplitIt>("SplitIt2"), 1, 5); }, 20060},
    };
    for (const auto& [command, number] : cases) {
        Form->PointerHelp1->Click();
        command();
        ASSERT_FALSE(TestHooks::HelpRequests().empty());
        EXPECT_EQ(TestHooks::HelpRequests().back().Data, static_cast<uintptr_t>(number));
    }
    EXPECT_FALSE(Form->HelpPointerMode());
    EXPECT_EQ(Button("BoldButton").Left(), boldLeft);
    EXPECT_EQ(Form->ToolbarPanel->Width(), toolbarWidth);
    EXPECT_TRUE(Form->StdToolbar->Visible());
    EXPECT_TRUE(Form->TopPanel->Visible());
}

} // namespace
