/*
 * Tests for the docks, the toolbars, their buttons and the button glyphs, each run on a fresh form
 * that owns everything made in it. The helpers build docks and toolbars the way the program does:
 * position before parent, row and place before docking, and each new button placed at a distinct
 * left edge. Mouse and keyboard input goes straight into controls through Perform or the test
 * hooks, and the tests check the resulting bounds, states, events and messages. The layout numbers
 * in the cases come from the margins the checks show: a drag handle of 11, an end margin of 2, and
 * 4 added across each row.
 */
#include "widgets/QmToolbars.h"

#include "TestSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using TestSupport::MessageOf;

namespace {

class QmToolbarsTest : public testing::Test {
protected:
    // Each test gets a new 400 x 300 form at the screen's origin, and it is the owner of every
    // dock, toolbar and button made by the helpers.
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 400, 300);
    }
    // Freeing the form frees everything it owns. The messages still queued are then handled here,
    // so none of them reaches the next test's objects.
    void TearDown() override {
        Form->Free();
        Application->ProcessMessages();
    }

    // The position is set while the dock is still empty, because changing it after controls are
    // inside throws. It is also set before the parent, so the dock joins the form with the align
    // that matches it.
    TQmDock* MakeDock(TDockPosition position = dpTop) {
        auto* dock = new TQmDock(Form);
        dock->SetPosition(position);
        dock->SetParent(Form);
        return dock;
    }

    // A toolbar holding one control of the given size; docked in a dock with a drag handle it
    // is 11 + width + 2 long and height + 4 thick.
    TQmToolbar* MakeToolbar(TQmDock* dock, int row, int pos, int width, int height) {
        // Row and place are set before docking, so the dock lays the toolbar out with them at its
        // first arrangement.
        auto* toolbar = new TQmToolbar(Form);
        AddButton(toolbar, width, height);
        toolbar->SetDockRow(row);
        toolbar->SetDockPos(pos);
        toolbar->SetDockedTo(dock);
        return toolbar;
    }

    // The left edge is taken after SetParent, so ControlCount already counts this button: the
    // first gets 100, the second 200. Distinct places matter because loading orders controls by
    // them.
    TQmToolbarButton* AddButton(TWinControl* parent, int width = 23, int height = 22) {
        auto* button = new TQmToolbarButton(Form);
        button->SetParent(parent);
        button->SetBounds(parent->ControlCount() * 100, 0, width, height);
        return button;
    }

    // The separator keeps its default size, which the docked layout shows is 6 wide.
    TQmToolbarSep* AddSeparator(TQmToolbar* toolbar) {
        auto* separator = new TQmToolbarSep(Form);
        separator->SetParent(toolbar);
        return separator;
    }

    TForm* Form = nullptr;
};

// Sends a left press straight to the control, with x and y in its own client coordinates packed by
// MAKELPARAM. The message carries MK_LBUTTON as the held button.
void PressAt(TControl& control, int x, int y) {
    control.Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

// A release carries no held-button flags, since the left button is up once it is sent.
void ReleaseAt(TControl& control, int x, int y) {
    control.Perform(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// ---- Docks

TEST_F(QmToolbarsTest, RefusesWrongOwnersParentsAndHiding) {
    // The dock and docked toolbar made here are the targets that the refused actions must leave
    // unchanged.
    TQmDock* dock = MakeDock();
    auto* toolbar = new TQmToolbar(Form);
    toolbar->SetDockedTo(dock);
    // A plain component that is not a form, used as a wrong owner.
    TComponent stranger(nullptr);
    auto* floating = new TQmToolbar(Form);
    auto* button = new TQmToolbarButton(Form);

    struct Case {
        const char* Name;
        std::function<void()> Action;
        String Message;
    };
    // Each action must throw EInvalidOperation with exactly this text.
    const Case cases[] = {
        {"dock owner", [&] { TQmDock d(&stranger); }, "TQmDock must be owned by a form"},
        {"toolbar owner", [&] { TQmToolbar t(&stranger); }, "TQmToolbar must be owned by a form"},
        {"dock in toolbar", [&] { MakeDock()->SetParent(toolbar); },
         "A TQmDock control cannot be placed inside a TQmToolbar or another TQmDock"},
        {"dock in dock", [&] { MakeDock()->SetParent(dock); },
         "A TQmDock control cannot be placed inside a TQmToolbar or another TQmDock"},
        {"hide dock", [&] { dock->SetVisible(false); }, "Cannot hide a TQmDock"},
        {"position", [&] { dock->SetPosition(dpLeft); },
         "Cannot change Position of a TQmDock if it already contains controls"},
        {"toolbar on a button's parent", [&] { floating->SetParent(toolbar); },
         "TQmToolbar can only be placed on a TQmDock or directly on the form"},
        {"separator outside toolbar", [&] { (new TQmToolbarSep(Form))->SetParent(Form); },
         "TQmToolbarSep can only be placed on a TQmToolbar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<EInvalidOperation>(c.Action), c.Message) << c.Name;
    // The refused hide, position change and parenting leave the dock visible, at the top and
    // aligned there.
    EXPECT_TRUE(dock->Visible());
    EXPECT_EQ(dock->Position(), dpTop);
    EXPECT_EQ(dock->Align(), alTop);
    // No exception is expected when a button is put into a toolbar.
    button->SetParent(toolbar); // a button goes anywhere
}

TEST_F(QmToolbarsTest, PositionSetsAlign) {
    const std::pair<TDockPosition, TAlign> cases[] = {
        {dpTop, alTop}, {dpBottom, alBottom}, {dpLeft, alLeft}, {dpRight, alRight}};
    for (auto [position, align] : cases) {
        TQmDock* dock = MakeDock(position);
        EXPECT_EQ(dock->Align(), align) << position;
        // DockOrientation gives 1 for the top and bottom docks, 2 for the side docks, and 0 when
        // there is no dock.
        EXPECT_EQ(DockOrientation(dock), position == dpLeft || position == dpRight ? 2 : 1);
    }
    EXPECT_EQ(DockOrientation(nullptr), 0);
}

TEST_F(QmToolbarsTest, ArrangesToolbarsInRows) {
    struct Bar {
        int Row, Pos, Width, Height;
    };
    struct Placed {
        int Row, Pos;
        TRect Bounds;
    };
    struct Case {
        const char* Name;
        bool OneRow;
        std::vector<Bar> Bars;
        std::vector<Placed> Expected;
        int DockHeight;
    };
    // A toolbar with a 50 x 22 control is 63 long and 26 thick.
    const Case cases[] = {
        {"empty rows close up",
         false,
         {{0, 0, 50, 22}, {3, 10, 50, 22}},
         {{0, 0, Bounds(0, 0, 63, 26)}, {1, 10, Bounds(10, 26, 63, 26)}},
         52},
        {"same place ends side by side",
         false,
         {{0, 20, 50, 22}, {0, 20, 50, 22}},
         {{0, 20, Bounds(20, 0, 63, 26)}, {0, 83, Bounds(83, 0, 63, 26)}},
         26},
        {"a long row is pulled back",
         false,
         {{0, 200, 50, 22}, {0, 300, 50, 22}},
         // the last one ends at 363, 63 past the dock's 300: the row moves back by 63
         {{0, 137, Bounds(137, 0, 63, 26)}, {0, 237, Bounds(237, 0, 63, 26)}},
         26},
        {"never before the row's start",
         false,
         {{0, 0, 200, 22}, {0, 0, 200, 22}},
         {{0, 0, Bounds(0, 0, 213, 26)}, {0, 213, Bounds(213, 0, 213, 26)}},
         26},
        {"the tallest sets the row",
         false,
         {{0, 0, 50, 22}, {0, 100, 50, 40}, {1, 0, 50, 10}},
         {{0, 0, Bounds(0, 0, 63, 44)},
          {0, 100, Bounds(100, 0, 63, 44)},
          {1, 0, Bounds(0, 44, 63, 14)}},
         58},
        {"one row only",
         true,
         {{0, 0, 50, 22}, {2, 0, 50, 22}},
         {{0, 0, Bounds(0, 0, 63, 26)}, {0, 63, Bounds(63, 0, 63, 26)}},
         26},
    };
    for (const Case& c : cases) {
        // The width is reset for every case, so each dock is 300 long and a row that passes 300 is
        // pulled back.
        Form->SetClientWidth(300);
        TQmDock* dock = MakeDock();
        // LimitToOneRow is set before any toolbar docks, so every bar is placed under it.
        dock->SetLimitToOneRow(c.OneRow);
        std::vector<TQmToolbar*> bars;
        for (const Bar& bar : c.Bars)
            bars.push_back(MakeToolbar(dock, bar.Row, bar.Pos, bar.Width, bar.Height));
        // The arrangement is also run explicitly here, after all the bars of the case are docked.
        dock->ArrangeToolbars();
        for (size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i]->DockRow(), c.Expected[i].Row) << c.Name << " bar " << i;
            EXPECT_EQ(bars[i]->DockPos(), c.Expected[i].Pos) << c.Name << " bar " << i;
            EXPECT_EQ(bars[i]->BoundsRect(), c.Expected[i].Bounds) << c.Name << " bar " << i;
        }
        EXPECT_EQ(dock->Height(), c.DockHeight) << c.Name;
        EXPECT_EQ(dock->Width(), 300) << c.Name; // aligned to the form's top edge
        // The bars and the dock are freed so that the next case starts on a form without docks.
        for (TQmToolbar* bar : bars)
            bar->Free();
        dock->Free();
    }
}

TEST_F(QmToolbarsTest, DockTakesItsRowsThicknessAndKeepsItsOuterEdge) {
    TQmDock* top = MakeDock(dpTop);
    TQmDock* bottom = MakeDock(dpBottom);
    TQmDock* right = MakeDock(dpRight);
    auto* client = new TPanel(Form);
    client->SetParent(Form);
    client->SetAlign(alClient);
    // These are taken while all three docks are 0 thick, so they are the whole client area the
    // panel can fill.
    const int formHeight = Form->ClientHeight();
    const int formWidth = Form->ClientWidth();
    EXPECT_EQ(top->Height(), 0);
    EXPECT_EQ(bottom->Height(), 0);
    EXPECT_EQ(right->Width(), 0);

    TQmToolbar* lower = MakeToolbar(bottom, 0, 0, 50, 22);
    // The bottom dock grows upwards by 26 (a 22-high control plus 4), and its lower edge stays on
    // the form's bottom.
    EXPECT_EQ(bottom->BoundsRect(), Rect(0, formHeight - 26, formWidth, formHeight));
    TQmToolbar* side = MakeToolbar(right, 0, 0, 30, 22);
    // a side dock's rows are columns: 30 + 4 wide, the toolbar 11 + 22 + 2 long
    EXPECT_EQ(right->Width(), 34);
    EXPECT_EQ(right->Left() + right->Width(), formWidth);
    EXPECT_EQ(side->BoundsRect(), Bounds(0, 0, 34, 35));
    EXPECT_EQ(client->Height(), formHeight - 26);
    EXPECT_EQ(client->Width(), formWidth - 34);

    // Hiding the toolbar takes it out of the rows; showing it puts it back.
    lower->SetVisible(false);
    // A hidden toolbar is not counted, and the dock drops back to 0, giving the panel its full
    // height again.
    EXPECT_EQ(bottom->Height(), 0);
    EXPECT_EQ(bottom->ToolbarCount(), 0);
    EXPECT_EQ(client->Height(), formHeight);
    lower->SetVisible(true);
    EXPECT_EQ(bottom->Height(), 26);
    EXPECT_EQ(bottom->Top(), formHeight - 26);

    // Moved to another dock, it leaves the first one empty; FixAlign keeps a pixel.
    bottom->SetFixAlign(true);
    lower->SetDockedTo(top);
    // With FixAlign, an emptied dock stays 1 pixel thick instead of 0.
    EXPECT_EQ(bottom->Height(), 1);
    EXPECT_EQ(top->Height(), 26);
    EXPECT_EQ(lower->DockedTo(), top);
    lower->SetDockedTo(nullptr);
    // Undocking to nullptr leaves the toolbar without a parent, and the dock it left goes back to
    // 0.
    EXPECT_EQ(lower->Parent(), nullptr);
    EXPECT_EQ(top->Height(), 0);

    // A dock takes its toolbars with it.
    const int components = Form->ComponentCount();
    right->Free();
    // Freeing the right dock also frees the toolbar docked in it and that toolbar's button.
    EXPECT_EQ(Form->ComponentCount(), components - 3); // the dock, its toolbar and its button
}

TEST_F(QmToolbarsTest, ToolbarEventsAndInsertNotices) {
    TQmDock* dock = MakeDock();
    std::vector<String> log;
    dock->OnInsertRemoveBar = [&](TObject*, bool inserting, TQmToolbar*) {
        log.push_back(inserting ? "insert" : "remove");
    };
    auto* toolbar = new TQmToolbar(Form);
    toolbar->OnDockChanging = [&](TObject*) { log.push_back("changing"); };
    toolbar->OnRecreating = [&](TObject*) { log.push_back("recreating"); };
    toolbar->OnRecreated = [&](TObject*) { log.push_back("recreated"); };
    toolbar->OnDockChanged = [&](TObject*) { log.push_back("changed"); };
    toolbar->SetDockedTo(dock);
    // Docking again to the same dock adds nothing to the log: the expected log holds only two runs
    // of five notices.
    toolbar->SetDockedTo(dock);
    toolbar->SetDockedTo(nullptr);
    // Each change runs in this order: changing, recreating, the dock's insert or remove notice,
    // recreated, changed.
    EXPECT_EQ(log,
              (std::vector<String>{"changing", "recreating", "insert", "recreated", "changed",
                                   "changing", "recreating", "remove", "recreated", "changed"}));
    toolbar->SetDefaultDock(dock);
    dock->Free();
    // A dock that is freed no longer stays the default dock of any toolbar.
    EXPECT_EQ(toolbar->DefaultDock(), nullptr);
}

TEST_F(QmToolbarsTest, RowAtPositionOpensRowsAtBoundaries) {
    TQmDock* dock = MakeDock();
    MakeToolbar(dock, 0, 0, 50, 22); // row 0: 0..26
    MakeToolbar(dock, 1, 0, 50, 36); // row 1: 26..66
    // Near each boundary the result is a new row inserted there: across from 0 to 5 at the start,
    // and from 4 pixels before a row's end to 5 past it. Row 0 ends at 26, so 22 to 31 open row 1.
    // Row 1 ends at 66, so 62 to 71 open row 2. Past 71, 500 still gives row 2 without an insert.
    const struct {
        int Across;
        int Row;
        bool Insert;
    } cases[] = {
        {0, 0, true},  {5, 0, true},  {6, 0, false},  {21, 0, false},
        {22, 1, true}, {31, 1, true}, {32, 1, false}, {61, 1, false},
        {62, 2, true}, {71, 2, true}, {72, 2, false}, {500, 2, false},
    };
    for (const auto& c : cases) {
        // The flag starts at the opposite of the expected value, so the check proves that
        // RowAtPosition wrote it.
        bool insert = !c.Insert;
        EXPECT_EQ(dock->RowAtPosition(c.Across, insert), c.Row) << c.Across;
        EXPECT_EQ(insert, c.Insert) << c.Across;
    }
    // Opening row 1 moves every toolbar at row 1 or below it down by one row.
    dock->OpenRow(1);
    EXPECT_EQ(dock->Toolbars(0)->DockRow(), 0);
    EXPECT_EQ(dock->Toolbars(1)->DockRow(), 2);
}

// ---- Toolbar layout

TEST_F(QmToolbarsTest, DockedToolbarLaysItsControlsInOneLine) {
    TQmDock* dock = MakeDock();
    auto* toolbar = new TQmToolbar(Form);
    toolbar->SetDockedTo(dock);
    EXPECT_EQ(toolbar->BoundsRect(), Bounds(0, 0, 21, 12)); // empty: 11 + 8 + 2 by 2 + 8 + 2

    TQmToolbarButton* a = AddButton(toolbar, 23, 22);
    TQmToolbarSep* separator = AddSeparator(toolbar);
    TQmToolbarButton* b = AddButton(toolbar, 30, 16);
    TQmToolbarButton* c = AddButton(toolbar, 500, 10);
    // The handle takes 11 before the first control, and 2 above it.
    EXPECT_EQ(a->BoundsRect(), Bounds(11, 2, 23, 22));
    EXPECT_EQ(separator->BoundsRect(), Bounds(34, 2, 6, 22));
    // Row thickness 22: b's 16 leaves 6, half above, so 2 + 3 = 5. For c, 2 + (22 - 10) / 2 = 8.
    EXPECT_EQ(b->BoundsRect(), Bounds(40, 5, 30, 16)); // centred on the tallest
    EXPECT_EQ(c->BoundsRect(), Bounds(70, 8, 500, 10));
    // Length 70 + 500 + 2 = 572, thickness 22 + 4 = 26.
    EXPECT_EQ(toolbar->BoundsRect(), Bounds(0, 0, 572, 26));
    EXPECT_EQ(toolbar->RowSizeInfo(), (TRowSizeInfo{22, 500, 26, 504}));

    // Hidden controls take no room; without a drag handle the margin is 2.
    b->SetVisible(false);
    dock->SetAllowDrag(false);
    // Without b and without the handle: a runs from 2 to 25, the separator from 25 to 31, and c
    // starts at 31. The width is 31 + 500 + 2 = 533.
    EXPECT_EQ(c->BoundsRect(), Bounds(31, 8, 500, 10));
    EXPECT_EQ(toolbar->Width(), 533);
}

// A form resource gives the controls their places; those, not the order they were made in, set
// the toolbar's order once it has loaded.
TEST_F(QmToolbarsTest, LoadingOrdersTheControlsByTheirPlaces) {
    TQmDock* dock = MakeDock();
    TQmToolbarButton *first = nullptr, *second = nullptr, *third = nullptr;
    // While loading, the buttons start at lefts 100, 200 and 300 in the order first, third,
    // second. Moving second to 101 puts it between the others.
    Form->LoadComponents([&] {
        auto* toolbar = new TQmToolbar(Form);
        toolbar->SetDockedTo(dock);
        first = AddButton(toolbar);
        third = AddButton(toolbar);
        second = AddButton(toolbar);
        second->SetLeft(first->Left() + 1);
    });
    // Sorted by place, the order is first (100), second (101), third (200), laid out 23 apart from
    // 11.
    EXPECT_EQ(first->Left(), 11);
    EXPECT_EQ(second->Left(), 34);
    EXPECT_EQ(third->Left(), 57);
}

TEST_F(QmToolbarsTest, ToolbarInSideDockRunsDownwards) {
    TQmDock* dock = MakeDock(dpLeft);
    auto* toolbar = new TQmToolbar(Form);
    toolbar->SetDockedTo(dock);
    // Empty, it still takes a column 8 + 4 wide.
    EXPECT_EQ(toolbar->Width(), 12);
    EXPECT_EQ(dock->Width(), 12);
    TQmToolbarButton* a = AddButton(toolbar, 23, 22);
    TQmToolbarSep* separator = AddSeparator(toolbar);
    // In a side dock the separator's thickness along the column comes from SizeVert, and it spans
    // the column's full width of 23.
    separator->SetSizeVert(9);
    TQmToolbarButton* b = AddButton(toolbar, 15, 30);
    EXPECT_EQ(a->BoundsRect(), Bounds(2, 11, 23, 22));
    EXPECT_EQ(separator->BoundsRect(), Bounds(2, 33, 23, 9));
    // b is centred across 23: (23 - 15) / 2 = 4, plus 2 gives 6. The toolbar is 23 + 4 wide and 42
    // + 30 + 2 long.
    EXPECT_EQ(b->BoundsRect(), Bounds(6, 42, 15, 30));
    EXPECT_EQ(toolbar->BoundsRect(), Bounds(0, 0, 27, 74));
    EXPECT_EQ(dock->Width(), 27);
}

TEST_F(QmToolbarsTest, FloatingLayoutWrapsGroupsAtTheWrapWidth) {
    auto* toolbar = new TQmToolbar(Form);
    std::vector<TQmToolbarButton*> buttons;
    std::vector<TQmToolbarSep*> separators;
    for (int group = 0; group < 3; ++group) {
        buttons.push_back(AddButton(toolbar, 20, 20));
        buttons.push_back(AddButton(toolbar, 20, 20));
        separators.push_back(AddSeparator(toolbar));
    }
    // The blank separator is the one that ends the second group, which the wrap at 100 shrinks to
    // 0.
    separators[1]->SetBlank(true);
    // Unbounded: one line of 4 + 3 * (40 + 6) + 4.
    EXPECT_EQ(toolbar->ArrangeControls(true, false, 0, nullptr), (TSize{146, 23}));
    EXPECT_TRUE(toolbar->LineSeparators().empty());

    // Room for two groups per line: the third group starts a line 20 + 6 further down, and the
    // separator that ended the second one shrinks to nothing.
    EXPECT_EQ(toolbar->ArrangeControls(true, false, 100, nullptr), (TSize{94, 49}));
    EXPECT_EQ(buttons[4]->BoundsRect(), Bounds(4, 28, 20, 20));
    EXPECT_EQ(separators[1]->Width(), 0);
    EXPECT_EQ(toolbar->LineSeparators(), (std::vector<TQmToolbar::TLineSeparator>{{28, true}}));

    // Narrower than a group: its controls wrap inside it, without the gap.
    EXPECT_EQ(toolbar->ArrangeControls(true, false, 40, nullptr), (TSize{34, 23 + 5 * 20 + 2 * 6}));
    // With no gap inside a group, the second button lies one 20-pixel line below the first.
    EXPECT_EQ(buttons[1]->BoundsRect(), Bounds(4, 22, 20, 20));

    // An empty floating toolbar.
    auto* empty = new TQmToolbar(Form);
    // Even with no controls, a floating toolbar is 16 x 11.
    EXPECT_EQ(empty->ArrangeControls(false, false, 0, nullptr), (TSize{16, 11}));
}

// ---- Buttons

TEST_F(QmToolbarsTest, ButtonDefaults) {
    auto* button = new TQmToolbarButton(Form);
    EXPECT_EQ(button->Width(), 23);
    EXPECT_EQ(button->Height(), 22);
    EXPECT_TRUE(button->Flat());
    EXPECT_TRUE(button->Opaque());
    EXPECT_EQ(button->Spacing(), 4);
    EXPECT_EQ(button->Margin(), -1);
    EXPECT_EQ(button->NumGlyphs(), 1);
    EXPECT_EQ(button->State(), bsUp);
    // A margin below -1 is raised to -1.
    button->SetMargin(-2);
    EXPECT_EQ(button->Margin(), -1);
    button->SetNumGlyphs(9);
    // Here 9 glyphs are cut to 5.
    EXPECT_EQ(button->NumGlyphs(), 5);
}

TEST_F(QmToolbarsTest, ClickNeedsPressAndReleaseInsideAnEnabledButton) {
    auto* button = AddButton(Form);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };

    PressAt(*button, 5, 5);
    EXPECT_EQ(button->State(), bsDown);
    ReleaseAt(*button, 5, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->State(), bsUp);

    // Out and back in before the release: pressed again, and it clicks.
    PressAt(*button, 5, 5);
    // Moving out with the button held shows it up; coming back shows it down again, and the
    // release there clicks.
    button->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(40, 5));
    EXPECT_EQ(button->State(), bsUp);
    button->Perform(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 6));
    EXPECT_EQ(button->State(), bsDown);
    ReleaseAt(*button, 6, 6);
    EXPECT_EQ(clicks, 2);

    // Released outside: no click, and the button is up again.
    PressAt(*button, 5, 5);
    ReleaseAt(*button, 40, 5);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(button->State(), bsUp);

    // The right button never clicks.
    button->Perform(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    button->Perform(WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(clicks, 2);

    // A disabled button ignores a full press and release.
    button->SetEnabled(false);
    PressAt(*button, 5, 5);
    ReleaseAt(*button, 5, 5);
    EXPECT_EQ(clicks, 2);
}

TEST_F(QmToolbarsTest, AcceleratorClicksOnlyEnabledVisibleButtons) {
    auto* button = AddButton(Form);
    // The ampersand marks S, so both 's' and 'S' click, and 'a' does not.
    button->SetCaption("&Save");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    const struct {
        WORD Key;
        bool Enabled, Visible;
        int Clicks;
    } cases[] = {
        {'s', true, true, 1},  {'S', true, true, 1},  {'a', true, true, 0},
        {'s', false, true, 0}, {'s', true, false, 0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        button->SetEnabled(c.Enabled);
        button->SetVisible(c.Visible);
        LRESULT handled = button->Perform(CM_DIALOGCHAR, c.Key, 0);
        EXPECT_EQ(clicks, c.Clicks) << char(c.Key) << c.Enabled << c.Visible;
        // The result of Perform is non-zero exactly when the accelerator clicked.
        EXPECT_EQ(handled != 0, c.Clicks == 1);
    }
}

TEST_F(QmToolbarsTest, GroupMembersReleaseEachOther) {
    auto* panel = new TPanel(Form);
    panel->SetParent(Form);
    TQmToolbarButton* a = AddButton(panel);
    TQmToolbarButton* b = AddButton(panel);
    TQmToolbarButton* loner = AddButton(panel);
    // A button with no group index cannot stay down.
    loner->SetDown(true);
    EXPECT_FALSE(loner->Down()) << "no group, never down";

    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    a->SetDown(true);
    // The member that is down shows as bsExclusive, and putting b down releases a.
    EXPECT_EQ(a->State(), bsExclusive);
    b->SetDown(true);
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(a->State(), bsUp);
    EXPECT_TRUE(b->Down());

    // Without AllowAllUp a click keeps the down member down.
    PressAt(*b, 5, 5);
    ReleaseAt(*b, 5, 5);
    EXPECT_TRUE(b->Down());
    b->SetDown(false);
    // Without AllowAllUp, neither a click nor SetDown(false) lets the last member that is down go
    // up.
    EXPECT_TRUE(b->Down());

    // AllowAllUp is shared by the group; then a click releases it.
    a->SetAllowAllUp(true);
    // Setting AllowAllUp on a also shows on b.
    EXPECT_TRUE(b->AllowAllUp());
    PressAt(*b, 5, 5);
    ReleaseAt(*b, 5, 5);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(b->State(), bsUp);

    // A click on a member that is up puts it down.
    PressAt(*a, 5, 5);
    ReleaseAt(*a, 5, 5);
    EXPECT_TRUE(a->Down());
    EXPECT_EQ(a->State(), bsExclusive);
}

TEST_F(QmToolbarsTest, DropdownMenuOpensOnThePress) {
    auto* menu = new TPopupMenu(Form);
    auto* button = AddButton(Form);
    button->SetBounds(30, 40, 23, 22);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    button->SetDropdownMenu(menu);

    PressAt(*button, 5, 5);
    ASSERT_EQ(TestHooks::Popups().size(), 1u);
    EXPECT_EQ(TestHooks::Popups()[0].Component, button);
    // The menu opens at the button's bottom-left corner, 22 being its height, already on the
    // press. The release then does not click.
    EXPECT_EQ(TestHooks::Popups()[0].Point, button->ClientToScreen(Point(0, 22)));
    ReleaseAt(*button, 5, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->State(), bsUp);

    // A combo: the main part clicks, the last 11 pixels open the menu.
    button->SetDropdownCombo(true);
    // Combo mode adds 11 to the width: 23 becomes 34, so x = 30 lies in the menu part from 23 to
    // 33.
    EXPECT_EQ(button->Width(), 34);
    PressAt(*button, 5, 5);
    ReleaseAt(*button, 5, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TestHooks::Popups().size(), 1u);
    PressAt(*button, 30, 5);
    EXPECT_EQ(TestHooks::Popups().size(), 2u);
    ReleaseAt(*button, 30, 5);
    EXPECT_EQ(clicks, 1);
    button->SetDropdownCombo(false);
    EXPECT_EQ(button->Width(), 23);
    button->SetDropdownCombo(true);
    button->SetWidth(5);
    button->SetDropdownCombo(false);
    // Taking 11 off a width of 5 leaves the width at 1.
    EXPECT_EQ(button->Width(), 1);

    // A freed menu is forgotten.
    menu->Free();
    // Freeing the menu clears the button's reference to it.
    EXPECT_EQ(button->DropdownMenu(), nullptr);
}

TEST_F(QmToolbarsTest, DropdownMenuOpensAwayFromASideDock) {
    auto* menu = new TPopupMenu(Form);
    menu->SetAlignment(paCenter);
    const struct {
        TDockPosition Position;
        TPoint Corner;
        TPopupAlignment Alignment;
    } cases[] = {{dpTop, {0, 22}, paLeft}, {dpLeft, {23, 0}, paLeft}, {dpRight, {0, 0}, paRight}};
    for (const auto& c : cases) {
        TQmDock* dock = MakeDock(c.Position);
        auto* toolbar = new TQmToolbar(Form);
        toolbar->SetDockedTo(dock);
        TQmToolbarButton* button = AddButton(toolbar);
        button->SetDropdownMenu(menu);
        TPopupAlignment seen = paCenter;
        // The alignment is read while the menu is popping up, because afterwards the menu's own
        // paCenter is put back.
        menu->OnPopup = [&](TObject*) { seen = menu->Alignment(); };
        button->Click();
        EXPECT_EQ(TestHooks::Popups().back().Point, button->ClientToScreen(c.Corner)) << c.Position;
        EXPECT_EQ(seen, c.Alignment) << c.Position;
        EXPECT_EQ(menu->Alignment(), paCenter) << "restored";
    }
}

TEST_F(QmToolbarsTest, HighlightFollowsThePointer) {
    Form->Show();
    TQmToolbarButton* a = AddButton(Form);
    TQmToolbarButton* b = AddButton(Form);
    a->SetBounds(10, 10, 23, 22);
    b->SetBounds(40, 10, 23, 22);
    Application->ProcessMessages();
    // The highlight needs the application active, since deactivation clears it.
    ASSERT_TRUE(Application->Active());

    auto moveTo = [](TQmToolbarButton* button) {
        // The cursor is really moved as well, because the hover timer checks where the cursor is,
        // not the last message.
        TestHooks::SetCursorPos(button->ClientToScreen(Point(5, 5)));
        button->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    };
    moveTo(a);
    EXPECT_EQ(a->State(), bsHot);
    EXPECT_EQ(TQmToolbarButton::HoverButton(), a);
    EXPECT_TRUE(TQmToolbarButton::HoverTimer()->Enabled());
    moveTo(b);
    EXPECT_EQ(a->State(), bsUp);
    EXPECT_EQ(b->State(), bsHot);

    // The pointer left for somewhere else without a leave message: the timer's tick notices.
    TestHooks::SetCursorPos(Form->ClientToScreen(Point(200, 200)));
    // Where no leave message came, the timer's tick sees the pointer outside, clears the highlight
    // and stops itself.
    ASSERT_TRUE(TestHooks::FireTimer(*TQmToolbarButton::HoverTimer()));
    EXPECT_EQ(b->State(), bsUp);
    EXPECT_EQ(TQmToolbarButton::HoverButton(), nullptr);
    EXPECT_FALSE(TQmToolbarButton::HoverTimer()->Enabled());

    // Losing the user's attention takes the highlight off at once.
    moveTo(a);
    TMessage deactivate{CM_DEACTIVATE, 0, 0, 0};
    // Deactivation through the main window hooks clears the highlight at once, without waiting for
    // a tick.
    CallMainWindowHooks(deactivate);
    EXPECT_EQ(a->State(), bsUp);
    EXPECT_EQ(TQmToolbarButton::HoverButton(), nullptr);
}

// ---- Glyphs

std::unique_ptr<TBitmap> SolidBitmap(int width, int height, TColor color) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Canvas().Brush().SetColor(color);
    bitmap->Canvas().FillRect(Rect(0, 0, width, height));
    return bitmap;
}

TEST_F(QmToolbarsTest, GlyphStripIsCutIntoCells) {
    const struct {
        int Width, Height, Before, After;
    } cases[] = {
        {64, 16, 1, 4}, {96, 16, 2, 1}, {16, 16, 3, 1}, {80, 16, 1, 5}, {50, 16, 3, 3},
    };
    // The cases show the count following width over height: 64 x 16 gives 4 and 80 x 16 gives 5.
    // 96 x 16, which would be 6, falls to 1, and 16 x 16 gives 1. 50 x 16, not a whole number of
    // cells, keeps the 3 set before.
    for (const auto& c : cases) {
        TButtonGlyph glyph;
        glyph.SetNumGlyphs(c.Before);
        auto strip = SolidBitmap(c.Width, c.Height, clRed);
        glyph.SetGlyph(strip.get());
        EXPECT_EQ(glyph.NumGlyphs(), c.After) << c.Width << "x" << c.Height;
    }
    TButtonGlyph glyph;
    // GetStateImage returns -1 when no glyph is set.
    EXPECT_EQ(glyph.GetStateImage(bsUp), -1) << "no glyph, no image";
}

// A 4 x 4 cell on olive (its bottom-left pixel): black ink at (1, 1), white at (2, 1), silver at
// (1, 2), grey at (2, 2).
std::unique_ptr<TBitmap> InkedCell(int cells) {
    // The olive ground also fills the bottom-left pixel, which is the colour the glyph treats as
    // transparent.
    std::unique_ptr<TBitmap> strip = SolidBitmap(4 * cells, 4, clOlive);
    for (int cell = 0; cell < cells; ++cell) {
        strip->Canvas().SetPixels(cell * 4 + 1, 1, clBlack);
        strip->Canvas().SetPixels(cell * 4 + 2, 1, clWhite);
        strip->Canvas().SetPixels(cell * 4 + 1, 2, clSilver);
        strip->Canvas().SetPixels(cell * 4 + 2, 2, clGray);
    }
    return strip;
}

// The image of a state as drawn on a magenta ground.
std::unique_ptr<TBitmap> DrawnState(TButtonGlyph& glyph, TToolbarButtonState state) {
    // The magenta ground shows through wherever the image is transparent.
    std::unique_ptr<TBitmap> target = SolidBitmap(5, 5, clFuchsia);
    int index = glyph.GetStateImage(state);
    EXPECT_GE(index, 0);
    // A missing image fails the check above but is not drawn, since index -1 is not a valid image.
    if (index >= 0)
        glyph.ImageList()->Draw(target->Canvas(), 0, 0, index);
    return target;
}

TEST_F(QmToolbarsTest, DisabledImageIsEmbossedFromAOneCellGlyph) {
    TButtonGlyph glyph;
    auto strip = InkedCell(1);
    glyph.SetGlyph(strip.get());
    const TColor highlight = ColorToRGB(clBtnHighlight);
    const TColor shadow = ColorToRGB(clBtnShadow);

    auto up = DrawnState(glyph, bsUp);
    EXPECT_EQ(up->PixelAt(0, 0), clFuchsia) << "transparent colour left out";
    EXPECT_EQ(up->PixelAt(1, 1), clBlack);
    EXPECT_EQ(up->PixelAt(2, 1), clWhite);

    // New style: black and grey are ink, white and silver vanish.
    auto disabled = DrawnState(glyph, bsDisabled);
    EXPECT_EQ(disabled->PixelAt(1, 1), shadow);
    EXPECT_EQ(disabled->PixelAt(2, 2), shadow);
    // The highlight lies one pixel right of and below the ink at (2, 2). That offset is why the
    // images are one pixel larger than the 4 x 4 cell.
    EXPECT_EQ(disabled->PixelAt(3, 3), highlight);
    EXPECT_EQ(disabled->PixelAt(2, 1), clFuchsia);
    EXPECT_EQ(disabled->PixelAt(1, 2), clFuchsia);
    EXPECT_EQ(disabled->PixelAt(0, 0), clFuchsia);

    // Old style: every pixel but the transparent colour is ink.
    glyph.SetOldDisabledStyle(true);
    auto old = DrawnState(glyph, bsDisabled);
    EXPECT_EQ(old->PixelAt(2, 1), shadow);
    EXPECT_EQ(old->PixelAt(1, 2), shadow);
    EXPECT_EQ(old->PixelAt(0, 0), clFuchsia);
}

TEST_F(QmToolbarsTest, DisabledCellOfItsOwnIsRecoloured) {
    TButtonGlyph glyph;
    auto strip = InkedCell(2);
    glyph.SetGlyph(strip.get());
    ASSERT_EQ(glyph.NumGlyphs(), 2);
    auto disabled = DrawnState(glyph, bsDisabled);
    // The second cell serves as the disabled image: black and silver stay, white becomes the
    // button highlight and grey the button shadow.
    EXPECT_EQ(disabled->PixelAt(1, 1), clBlack);
    EXPECT_EQ(disabled->PixelAt(2, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(disabled->PixelAt(2, 2), ColorToRGB(clBtnShadow));
    EXPECT_EQ(disabled->PixelAt(1, 2), clSilver);
    EXPECT_EQ(disabled->PixelAt(0, 0), clFuchsia);
    // A state without a cell of its own shows the up cell.
    EXPECT_EQ(DrawnState(glyph, bsHot)->PixelAt(1, 1), clBlack);
}

TEST_F(QmToolbarsTest, GlyphsOfOneSizeShareAListAndReuseItsSlots) {
    TButtonGlyph first;
    TButtonGlyph second;
    auto strip = InkedCell(1);
    first.SetGlyph(strip.get());
    second.SetGlyph(strip.get());
    int a = first.GetStateImage(bsUp);
    int b = second.GetStateImage(bsUp);
    int c = first.GetStateImage(bsDisabled);
    // Both glyphs have 4 x 4 cells, so they share one list of 5 x 5 images, and their slots are
    // taken in order 0, 1, 2.
    ASSERT_EQ(first.ImageList(), second.ImageList());
    TGlyphList* list = first.ImageList();
    EXPECT_EQ(list->Width(), 5);
    EXPECT_EQ(list->Height(), 5);
    EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->UsedCount(), 3);

    first.ReleaseImages();
    // Releasing first frees its two slots, up and disabled, leaving only second's.
    EXPECT_EQ(list->UsedCount(), 1);
    EXPECT_EQ(first.ImageList(), nullptr);
    // Freed slots come back before the list grows.
    EXPECT_EQ(first.GetStateImage(bsDown), 0);
    // The freed slot 0 is reused, so the list still holds three entries.
    EXPECT_EQ(list->Count(), 3);

    // A new picture drops the images made so far.
    auto wider = InkedCell(1);
    wider->SetSize(6, 4);
    // A 6-wide picture needs 7-wide images, so first moves to a different list.
    first.SetGlyph(wider.get());
    EXPECT_EQ(list->UsedCount(), 1);
    EXPECT_EQ(first.GetStateImage(bsUp), 0);
    EXPECT_NE(first.ImageList(), list);
}

// User buttons load their glyph straight into the button's bitmap.
TEST_F(QmToolbarsTest, GlyphLoadedFromAFileDropsTheOldImages) {
    auto* button = AddButton(Form);
    auto cell = InkedCell(1);
    button->SetGlyph(cell.get());
    TButtonGlyph& glyph = button->ButtonGlyph();
    ASSERT_GE(glyph.GetStateImage(bsUp), 0);
    ASSERT_EQ(glyph.ImageList()->Width(), 5);

    auto strip = SolidBitmap(12, 4, clTeal);
    String file = TestSupport::Sandbox("glyph.bmp");
    strip->SaveToProgramFile(file);
    int changes = 0;
    glyph.OnChange = [&](TObject*) { ++changes; };
    // Loading through the button's bitmap raises one change and drops the old images. The teal of
    // the bottom-left pixel becomes the transparent colour, and the 12-wide picture gets 13-wide
    // images.
    button->Glyph().LoadFromFile(file);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(glyph.ImageList(), nullptr);
    EXPECT_EQ(glyph.TransparentColor(), clTeal);
    ASSERT_GE(glyph.GetStateImage(bsUp), 0);
    EXPECT_EQ(glyph.ImageList()->Width(), 13);
}

TEST_F(QmToolbarsTest, ContentLayoutPlacesGlyphAndArrow) {
    TButtonGlyph glyph;
    auto strip = SolidBitmap(16, 16, clRed);
    glyph.SetGlyph(strip.get());
    auto surface = SolidBitmap(10, 10, clWhite);
    const TRect client = Rect(2, 3, 42, 33); // 40 x 30
    const struct {
        TButtonLayout Layout;
        int Margin, Spacing;
        bool Arrow;
        TPoint Glyph;
        TPoint ArrowAt;
    } cases[] = {
        // left: centred across (30 - 16 + 1) / 2 = 7; along (40 - 16 + 1) / 2 = 12
        {blGlyphLeft, -1, 4, false, {12, 7}, {28, 13}},
        {blGlyphLeft, 3, 4, false, {3, 7}, {19, 13}},
        // without text there is no spacing: the margin centres glyph and arrow
        {blGlyphLeft, -1, -1, true, {8, 7}, {24, 13}},
        {blGlyphRight, 2, 4, true, {13, 7}, {29, 13}},
        {blGlyphTop, -1, 4, false, {12, 7}, {28, 7 + 6}},
        {blGlyphTop, 1, 4, true, {8, 1}, {24, 7}},
        {blGlyphBottom, 2, 4, false, {12, 12}, {28, 18}},
    };
    for (const auto& c : cases) {
        TButtonContent content;
        content.Layout = c.Layout;
        content.Margin = c.Margin;
        content.Spacing = c.Spacing;
        content.DrawArrow = c.Arrow;
        // The expected points add 3 and 4: the client's left and top, 2 and 3, each plus the
        // offset of 1.
        TContentLayout layout = glyph.CalcLayout(surface->Canvas(), client, Point(1, 1), content);
        EXPECT_EQ(layout.GlyphPos, Point(c.Glyph.x + 3, c.Glyph.y + 4))
            << c.Layout << " " << c.Margin << " " << c.Spacing;
        EXPECT_EQ(layout.ArrowPos, Point(c.ArrowAt.x + 3, c.ArrowAt.y + 4))
            << c.Layout << " " << c.Margin << " " << c.Spacing;
    }
}

TEST_F(QmToolbarsTest, ContentLayoutPutsTextBesideTheGlyph) {
    TButtonGlyph glyph;
    auto strip = SolidBitmap(16, 16, clRed);
    glyph.SetGlyph(strip.get());
    auto surface = SolidBitmap(10, 10, clWhite);
    TRect measured = Rect(0, 0, 100, 0);
    // The text is measured with the surface's own font, so the expected bounds follow whatever
    // size that font gives.
    DrawText(surface->Canvas(), "Go", measured, DT_CALCRECT);
    const int tw = measured.Width();
    const int th = measured.Height();
    const TRect client = Rect(0, 0, 100, 40);

    TButtonContent content;
    content.Caption = "Go";
    TContentLayout left = glyph.CalcLayout(surface->Canvas(), client, Point(0, 0), content);
    // The glyph, a spacing of 4 and the text are centred together across 100. The text starts 16 +
    // 4 = 20 after the glyph, and the glyph is centred down: (40 - 16) / 2 = 12.
    const int margin = (100 - (4 + 16 + tw) + 1) / 2;
    EXPECT_EQ(left.GlyphPos, Point(margin, 12));
    EXPECT_EQ(left.TextBounds, Bounds(margin + 20, (40 - th + 1) / 2, tw, th));

    content.Layout = blGlyphTop;
    content.Margin = 2;
    TContentLayout top = glyph.CalcLayout(surface->Canvas(), client, Point(0, 0), content);
    // Glyph on top: centred across, (100 - 16) / 2 = 42, at the margin 2. The text follows at 2 +
    // 16 + 4 = 22.
    EXPECT_EQ(top.GlyphPos, Point(42, 2));
    EXPECT_EQ(top.TextBounds, Bounds((100 - tw + 1) / 2, 22, tw, th));

    // Text only: a top layout without a glyph is a left one, with no spacing.
    content.DrawGlyph = false;
    content.Margin = 5;
    TContentLayout textOnly = glyph.CalcLayout(surface->Canvas(), client, Point(0, 0), content);
    EXPECT_EQ(textOnly.TextBounds, Bounds(5, (40 - th + 1) / 2, tw, th));
}

} // namespace
