// The speed button as a user meets it: clicks, exclusive groups, the drop-down menu, the click
// repeated while the button is held, the flat look under the mouse, and the face it draws.

#include "widgets/QmCtrls.h"

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Each test gets a fresh 300 by 200 form; TearDown frees it and runs the queue.
class QmSpeedButtonTest : public testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 300, 200);
    }
    void TearDown() override {
        Form->Free();
        Application->ProcessMessages();
    }

    TQmSpeedButton* AddButton(int left, int group = 0) {
        // The shown numbers give a 25 by 25 button at top 10 on the form. The tests rely on this
        // size: rows and columns 0 to 24 are on the button.
        auto* button = NewControl<TQmSpeedButton>(Form, Form, "", left, 10, 25, 25);
        // Group 0 means no group; such a button can never be down (see DownNeedsAGroup).
        button->SetGroupIndex(group);
        // Each click appends the button, so ClicksOf counts clicks per button, and Clicks gives
        // their order.
        button->OnClick = [this, button](TObject*) { Clicks.push_back(button); };
        return button;
    }
    int ClicksOf(TQmSpeedButton* button) const {
        return static_cast<int>(std::count(Clicks.begin(), Clicks.end(), button));
    }

    TForm* Form = nullptr;
    std::vector<TQmSpeedButton*> Clicks;
};

// The bitmap is the button's size and painted at its origin, so pixel coordinates are the button's
// client coordinates.
std::unique_ptr<TBitmap> Shot(TQmSpeedButton& button) {
    auto shot = std::make_unique<TBitmap>();
    shot->SetSize(button.Width(), button.Height());
    PaintTo(button, shot->Canvas(), 0, 0);
    return shot;
}

// A 16 x 16 glyph: a red square on the transparent olive, one black pixel in its corner.
std::unique_ptr<TBitmap> RedGlyph() {
    auto glyph = std::make_unique<TBitmap>();
    glyph->SetSize(16, 16);
    FillWith(glyph->Canvas(), Rect(0, 0, 16, 16), clOlive);
    // The red stops one row short, so the glyph's bottom row stays olive and is left out when
    // drawn.
    FillWith(glyph->Canvas(), Rect(0, 0, 16, 15), clRed);
    glyph->Canvas().SetPixels(0, 0, clBlack);
    return glyph;
}

TEST_F(QmSpeedButtonTest, PlainButtonClicksOnlyWhenReleasedOnIt) {
    TQmSpeedButton* button = AddButton(10);
    TestHooks::ClickMouse(*button, 5, 5);
    EXPECT_EQ(ClicksOf(button), 1);
    EXPECT_EQ(button->State(), sbsUp);

    TestHooks::PressMouse(*button, 5, 5);
    EXPECT_EQ(button->State(), sbsDown);
    // The press is held, so leaving the button only draws it up again. Coming back presses it
    // again.
    TestHooks::MoveHeldMouse(*button, 40, 5);
    EXPECT_EQ(button->State(), sbsUp) << "the pointer left the held button";
    TestHooks::MoveHeldMouse(*button, 5, 24);
    EXPECT_EQ(button->State(), sbsDown) << "and came back";
    TestHooks::MoveHeldMouse(*button, 5, 25);
    EXPECT_EQ(button->State(), sbsUp) << "the row below the button is off it";
    // A release off the button gives no click.
    TestHooks::ReleaseMouse(*button, 5, 25);
    EXPECT_EQ(ClicksOf(button), 1) << "released off the button";
    EXPECT_EQ(button->State(), sbsUp);
    EXPECT_FALSE(button->Down()) << "a plain button is never down";
}

TEST_F(QmSpeedButtonTest, GroupButtonsAreExclusive) {
    struct Case {
        bool AllowAllUp;
        bool DownAfterSecondClick;
    };
    // With AllowAllUp off, a second click on the down button leaves it down; with it on, the click
    // lets it up.
    for (Case c : {Case{false, true}, Case{true, false}}) {
        TQmSpeedButton* a = AddButton(10, 1);
        TQmSpeedButton* b = AddButton(40, 1);
        TQmSpeedButton* other = AddButton(70, 2);
        a->SetAllowAllUp(c.AllowAllUp);
        // The value is set on a and read on b.
        EXPECT_EQ(b->AllowAllUp(), c.AllowAllUp) << "the group shares AllowAllUp";

        // other is in group 2, so pressing group 1 buttons must not change it.
        other->SetDown(true);
        TestHooks::ClickMouse(*a, 5, 5);
        EXPECT_TRUE(a->Down());
        EXPECT_EQ(a->State(), sbsExclusive);
        TestHooks::ClickMouse(*b, 5, 5);
        EXPECT_TRUE(b->Down());
        EXPECT_FALSE(a->Down()) << "pressing one releases the other";
        EXPECT_EQ(a->State(), sbsUp);
        EXPECT_TRUE(other->Down()) << "another group is left alone";

        TestHooks::ClickMouse(*b, 5, 5);
        EXPECT_EQ(b->Down(), c.DownAfterSecondClick) << c.AllowAllUp;
        // Both clicks on b count, even the one that leaves it down.
        EXPECT_EQ(ClicksOf(b), 2);
        // The buttons are freed each pass so the second pass starts with a new group.
        for (TQmSpeedButton* button : {a, b, other})
            button->Free();
        Clicks.clear();
    }
}

TEST_F(QmSpeedButtonTest, GroupButtonReleasedOffItStaysAsItWas) {
    TQmSpeedButton* a = AddButton(10, 1);
    a->SetDown(true);
    TestHooks::PressMouse(*a, 5, 5);
    // Released 60 pixels across, outside the 25-wide button: a down group button stays down and no
    // click is made.
    TestHooks::ReleaseMouse(*a, 60, 5);
    EXPECT_TRUE(a->Down());
    EXPECT_EQ(a->State(), sbsExclusive);
    EXPECT_TRUE(Clicks.empty());
}

TEST_F(QmSpeedButtonTest, ClickGivesTheFormItsModalResultAndTheAcceleratorClicks) {
    TQmSpeedButton* button = AddButton(10);
    button->SetCaption("&Go");
    button->SetModalResult(mrOk);
    // 'x' is not the accelerator, so the message is refused and returns 0. 'g' matches "&Go" in
    // either case, clicks, and passes mrOk to the form.
    EXPECT_EQ(button->Perform(CM_DIALOGCHAR, 'x', 0), 0);
    EXPECT_TRUE(Clicks.empty());
    EXPECT_EQ(button->Perform(CM_DIALOGCHAR, 'g', 0), 1);
    EXPECT_EQ(ClicksOf(button), 1);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    button->SetEnabled(false);
    EXPECT_EQ(button->Perform(CM_DIALOGCHAR, 'g', 0), 0) << "not while disabled";
}

// -1 centres the glyph and text; a margin below that is refused.
TEST_F(QmSpeedButtonTest, TheMarginTakesMinusOneAndAbove) {
    TQmSpeedButton* button = AddButton(10);
    // -2 is refused and the margin stays at the 4 set before it. -1 and 0 are kept.
    for (auto [set, kept] : {std::pair{4, 4}, {-2, 4}, {-1, -1}, {0, 0}}) {
        button->SetMargin(set);
        EXPECT_EQ(button->Margin(), kept) << set;
    }
}

TEST_F(QmSpeedButtonTest, DownNeedsAGroup) {
    TQmSpeedButton* plain = AddButton(10);
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
}

TEST_F(QmSpeedButtonTest, PressShowsTheDropDownMenuWithoutClicking) {
    TQmSpeedButton* button = AddButton(10);
    auto* menu = new TPopupMenu(Form);
    button->SetDropDownMenu(menu);
    // The press that closes the open menu arrives over the button, another one beside it.
    menu->OnPopup = [this, button](TObject*) {
        // These stand in for the press that closes the menu. The first one lands on the button, so
        // it must not open the menu again at once.
        PostMessage(Form->Handle(), WM_LBUTTONDOWN, 0,
                    MAKELPARAM(button->Left() + 5, button->Top() + 5));
        PostMessage(Form->Handle(), WM_LBUTTONDOWN, 0,
                    MAKELPARAM(button->Left() + 60, button->Top() + 5));
    };

    TestHooks::ClickMouse(*button, 5, 5);
    ASSERT_EQ(TestHooks::Popups().size(), 1u);
    EXPECT_EQ(TestHooks::Popups()[0].Component, button);
    // The anchor is one pixel left of the button's bottom-left corner, converted to screen
    // coordinates.
    EXPECT_EQ(TestHooks::Popups()[0].Point, button->ClientToScreen(Point(-1, 25)));
    EXPECT_TRUE(Clicks.empty()) << "showing the menu is all the press does";
    EXPECT_EQ(button->State(), sbsUp);

    TMessage queued;
    ASSERT_TRUE(PeekPostedMessage(Form->Handle(), WM_LBUTTONDOWN, queued));
    EXPECT_EQ(LOWORD(queued.LParam), button->Left() + 60) << "only the press on the button goes";
    // Clears the remaining posted press so it does not reach the next test.
    Application->ProcessMessages();

    menu->Free();
    EXPECT_EQ(button->DropDownMenu(), nullptr) << "a freed menu is forgotten";
}

TEST_F(QmSpeedButtonTest, MenuOpensWhereItsPositionAndAlignmentSay) {
    TQmSpeedButton* button = AddButton(10);
    auto* menu = new TPopupMenu(Form);
    button->SetDropDownMenu(menu);
    struct Case {
        TQmDropDownMenuPos Position;
        TPopupAlignment Alignment;
        TPoint Anchor;
    };
    // For the 25 by 25 button the anchors are as follows: bottom is y 25, left of it is x -1,
    // right is x 26, and centre is 25 / 2 = 12. The right position uses (25, -1) for left, and
    // (-1, -1) for right.
    const Case cases[] = {
        {dmpBottom, paLeft, {-1, 25}},   {dmpBottom, paRight, {26, 25}},
        {dmpBottom, paCenter, {12, 25}}, {dmpRight, paLeft, {25, -1}},
        {dmpRight, paRight, {-1, -1}},   {dmpRight, paCenter, {12, 25}},
    };
    for (const Case& c : cases) {
        button->SetMenuPosition(c.Position);
        menu->SetAlignment(c.Alignment);
        EXPECT_EQ(button->MenuAnchorPoint(), c.Anchor) << c.Position << " " << c.Alignment;
    }
    // With AutoPopup off, ShowDropDownMenu opens the menu only when its second argument is true.
    menu->SetAutoPopup(false);
    EXPECT_FALSE(button->ShowDropDownMenu(Point(0, 0), false));
    EXPECT_TRUE(button->ShowDropDownMenu(Point(0, 0), true));
}

TEST_F(QmSpeedButtonTest, HeldButtonRepeatsItsClick) {
    TQmSpeedButton* button = AddButton(10);
    button->SetAllowTimer(true);
    TestHooks::PressMouse(*button, 5, 5);
    // The timer exists once AllowTimer is set, and the press starts it.
    TTimer* timer = button->RepeatTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(button->MouseCapture());
    EXPECT_EQ(button->State(), sbsDown);
    EXPECT_TRUE(timer->Enabled());
    // No click happens at the press itself; the first one comes when the timer fires.
    EXPECT_EQ(timer->Interval(), 500) << "the pause before the first repeat";
    EXPECT_TRUE(Clicks.empty());

    ASSERT_TRUE(TestHooks::FireTimer(*timer));
    EXPECT_EQ(ClicksOf(button), 1);
    EXPECT_EQ(timer->Interval(), 100) << "then the repeat interval";
    ASSERT_TRUE(TestHooks::FireTimer(*timer));
    EXPECT_EQ(ClicksOf(button), 2);

    // The pointer is off the button, so the tick makes no click.
    TestHooks::MoveHeldMouse(*button, 60, 5);
    ASSERT_TRUE(TestHooks::FireTimer(*timer));
    EXPECT_EQ(ClicksOf(button), 2) << "no repeat while the pointer is off the button";
    TestHooks::MoveHeldMouse(*button, 5, 5);
    ASSERT_TRUE(TestHooks::FireTimer(*timer));
    EXPECT_EQ(ClicksOf(button), 3);

    TestHooks::ReleaseMouse(*button, 5, 5);
    EXPECT_EQ(ClicksOf(button), 4) << "the release on the button clicks once more";
    EXPECT_FALSE(timer->Enabled());

    // Turning AllowTimer off removes the timer altogether.
    button->SetAllowTimer(false);
    EXPECT_EQ(button->RepeatTimer(), nullptr);
}

TEST_F(QmSpeedButtonTest, FailingRepeatStopsTheTimer) {
    TQmSpeedButton* button = AddButton(10);
    button->SetAllowTimer(true);
    button->OnClick = [](TObject*) { throw std::runtime_error("click failed"); };
    TestHooks::PressMouse(*button, 5, 5);
    // The click's exception leaves FireTimer, and the timer is disabled anyway, so it does not
    // fire again.
    EXPECT_THROW(TestHooks::FireTimer(*button->RepeatTimer()), std::runtime_error);
    EXPECT_FALSE(button->RepeatTimer()->Enabled());
    // Cleared so the release's click does not throw too.
    button->OnClick = nullptr;
    TestHooks::ReleaseMouse(*button, 5, 5);
}

TEST_F(QmSpeedButtonTest, FlatButtonFollowsTheMouse) {
    Form->Show();
    TQmSpeedButton* button = AddButton(10);
    button->SetFlat(true);
    int entered = 0;
    int left = 0;
    button->OnMouseEnter = [&entered](TObject*) { ++entered; };
    button->OnMouseLeave = [&left](TObject*) { ++left; };
    Application->ProcessMessages();
    // The flat and greyed looks below are checked with the application active, and the test stops
    // here if it is not.
    ASSERT_TRUE(Application->Active());

    // A flat button away from the mouse draws no frame, so its corner shows the face colour.
    EXPECT_EQ(Shot(*button)->PixelAt(0, 0), ColorToRGB(clBtnFace)) << "no frame";
    button->Perform(CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(button->MouseInside());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(Shot(*button)->PixelAt(0, 0), ColorToRGB(clBtnHighlight)) << "the frame shows";
    button->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(button->MouseInside());
    EXPECT_EQ(left, 1);

    // A right click finds the pointer over the button without pressing it.
    TestHooks::SetCursorPos(button->ClientToScreen(Point(5, 5)));
    // The right button sets no press state and no click, but it does update MouseInside from the
    // cursor.
    TestHooks::ClickMouse(*button, 5, 5, mbRight);
    EXPECT_TRUE(button->MouseInside());
    EXPECT_EQ(button->State(), sbsUp);
    EXPECT_TRUE(Clicks.empty());
}

// ---- The face

TEST_F(QmSpeedButtonTest, GlyphSitsInsideTheFrameAndMovesWhenPressed) {
    // Group 1 lets SetDown work, and AllowAllUp lets the button be put down and up freely.
    TQmSpeedButton* button = AddButton(10, 1);
    button->SetGlyph(*RedGlyph());
    button->SetAllowAllUp(true);

    std::unique_ptr<TBitmap> up = Shot(*button);
    // Up, the glyph's top-left corner is at (4, 4). Pressed, it moves one pixel to (5, 5).
    EXPECT_EQ(up->PixelAt(4, 4), clBlack) << "the glyph's corner at (4, 4)";
    EXPECT_EQ(up->PixelAt(5, 5), clRed);
    EXPECT_EQ(up->PixelAt(0, 0), ColorToRGB(clBtnHighlight)) << "the frame's light edge";
    EXPECT_EQ(up->PixelAt(24, 24), ColorToRGB(clWindowFrame)) << "and its dark one";
    EXPECT_EQ(up->PixelAt(4, 19), ColorToRGB(clBtnFace)) << "the transparent row left out";

    button->SetDown(true);
    std::unique_ptr<TBitmap> down = Shot(*button);
    EXPECT_EQ(down->PixelAt(5, 5), clBlack) << "pressed, at (5, 5)";
    EXPECT_EQ(down->PixelAt(0, 0), ColorToRGB(clWindowFrame));
    // The checker pattern of a down group button around the glyph.
    EXPECT_NE(down->PixelAt(3, 22), down->PixelAt(4, 22));
}

TEST_F(QmSpeedButtonTest, DisabledAndFlatButtonsShowTheirOwnLooks) {
    TQmSpeedButton* button = AddButton(10);
    button->SetGlyph(*RedGlyph());
    button->SetEnabled(false);
    std::unique_ptr<TBitmap> disabled = Shot(*button);
    // Disabled, the black pixel is drawn in shadow, with a highlight copy one pixel lower right at
    // (5, 5). The red area becomes face.
    EXPECT_EQ(disabled->PixelAt(4, 4), ColorToRGB(clBtnShadow)) << "the black corner engraved";
    EXPECT_EQ(disabled->PixelAt(5, 5), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(disabled->PixelAt(8, 8), ColorToRGB(clBtnFace)) << "the red is gone";
    EXPECT_EQ(button->State(), sbsDisabled);

    button->SetEnabled(true);
    button->SetFlat(true);
    std::unique_ptr<TBitmap> away = Shot(*button);
    // 77 * 255 = 19635, shifted right by 8 gives 76, so the greyed red pixel is expected as
    // RGB(76, 76, 76).
    const int grey = (77 * 255) >> 8;
    EXPECT_EQ(away->PixelAt(8, 8), RGB(grey, grey, grey)) << "greyed while the mouse is away";
    EXPECT_EQ(away->PixelAt(0, 0), ColorToRGB(clBtnFace)) << "and no frame";
    // With greying off, the flat button shows its glyph in its real colours while the mouse is
    // away.
    button->SetGrayedInactive(false);
    EXPECT_EQ(Shot(*button)->PixelAt(8, 8), clRed);
}

// How many pixels of the shot have the colour.
int PixelsOf(TBitmap& shot, TColor colour) {
    int count = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            count += shot.PixelAt(x, y) == ColorToRGB(colour);
    return count;
}

// A flat button away from the mouse has no frame, so its caption's colours are all there is.
TEST_F(QmSpeedButtonTest, ADisabledCaptionIsEngraved) {
    TQmSpeedButton* button = AddButton(10);
    // Widened to 60 by 30 so the caption fits.
    button->SetBounds(10, 10, 60, 30);
    button->SetFlat(true);
    button->SetCaption("WWW");
    std::unique_ptr<TBitmap> enabled = Shot(*button);
    EXPECT_GT(PixelsOf(*enabled, button->Font().Color()), 0);
    EXPECT_EQ(PixelsOf(*enabled, clBtnHighlight), 0);

    button->SetEnabled(false);
    std::unique_ptr<TBitmap> disabled = Shot(*button);
    // Disabled text loses the font colour completely; it is drawn in shadow plus a highlight copy.
    EXPECT_EQ(PixelsOf(*disabled, button->Font().Color()), 0);
    EXPECT_GT(PixelsOf(*disabled, clBtnShadow), 0);
    EXPECT_GT(PixelsOf(*disabled, clBtnHighlight), 0) << "the light copy one pixel lower right";
}

TEST_F(QmSpeedButtonTest, TransparentFaceShowsTheParent) {
    Form->SetColor(clRed);
    TQmSpeedButton* button = AddButton(10);
    // (12, 12) is on the face, inside any frame.
    EXPECT_EQ(Shot(*button)->PixelAt(12, 12), ColorToRGB(clBtnFace));
    button->SetTransparent(true);
    // Made transparent, the button shows its parent's red instead of the face colour.
    EXPECT_EQ(Shot(*button)->PixelAt(12, 12), clRed);
}

// Each style is drawn on a white 25 by 25 bitmap. Corners (0, 0) and (24, 24) show the outer edge,
// and (1, 1) shows the inner one. Flat frames leave (1, 1) white and return a face inset by 2, and
// so does the pressed bsWin31 frame. All the others are inset by 3.
TEST(DrawSpeedButtonFrameTest, FramesOfEachStyle) {
    struct Case {
        bool Down;
        bool Flat;
        TButtonStyle Style;
        TColor Outer, OuterDark, Inner;
        int Inset;
    };
    const Case cases[] = {
        {false, false, bsNew, clBtnHighlight, clWindowFrame, clBtnFace, 3},
        {false, true, bsNew, clBtnHighlight, clBtnShadow, clWhite, 2},
        {true, false, bsNew, clWindowFrame, clBtnHighlight, clBtnShadow, 3},
        {true, true, bsAutoDetect, clWindowFrame, clBtnHighlight, clWhite, 2},
        {false, false, bsWin31, clWindowFrame, clWindowFrame, clBtnHighlight, 3},
        {false, true, bsWin31, clBtnHighlight, clWindowFrame, clWhite, 2},
        {true, false, bsWin31, clWindowFrame, clWindowFrame, clBtnShadow, 2},
        {true, true, bsWin31, clWindowFrame, clBtnHighlight, clWhite, 2},
    };
    for (const Case& c : cases) {
        TBitmap bitmap;
        bitmap.SetSize(25, 25);
        FillWith(bitmap.Canvas(), Rect(0, 0, 25, 25), clWhite);
        const TRect face =
            DrawSpeedButtonFrame(bitmap.Canvas(), Rect(0, 0, 25, 25), c.Down, c.Flat, c.Style);
        // The three flags name the case in failure messages.
        const String name =
            std::to_string(c.Down) + std::to_string(c.Flat) + std::to_string(c.Style);
        EXPECT_EQ(bitmap.PixelAt(0, 0), ColorToRGB(c.Outer)) << name;
        EXPECT_EQ(bitmap.PixelAt(24, 24), ColorToRGB(c.OuterDark)) << name;
        EXPECT_EQ(bitmap.PixelAt(1, 1), ColorToRGB(c.Inner)) << name;
        EXPECT_EQ(face, Rect(c.Inset, c.Inset, 25 - c.Inset, 25 - c.Inset)) << name;
    }
}

TEST_F(QmSpeedButtonTest, NumGlyphsIsKeptWithinFive) {
    TQmSpeedButton* button = AddButton(10);
    // Both 9 and 0 end up as 5.
    button->SetNumGlyphs(9);
    EXPECT_EQ(button->NumGlyphs(), 5);
    button->SetNumGlyphs(0);
    EXPECT_EQ(button->NumGlyphs(), 5);
}

} // namespace
