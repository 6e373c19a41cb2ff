/*
 * Tests timers, panels, radio groups and images. It checks whether a timer fires directly through
 * a hook and from the running message loop, and where a panel's frame leaves an aligned child. It
 * also checks how a radio group turns its items into buttons laid out in columns, and how an image
 * sizes and paints its picture.
 */
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

// FireTimer reports whether the timer fired, and if it did, OnTimer was called with the timer as
// sender. An interval of 0 or below, or a disabled timer, never fires. An interval of 300000 still
// fires through the hook without waiting for it.
TEST(TimerTest, FiresOnlyWhenEnabledWithAnIntervalAboveZero) {
    struct Case {
        bool Enabled;
        int Interval;
        bool Fires;
    };
    const Case cases[] = {
        {true, 300000, true}, {true, 0, false}, {true, -5, false}, {false, 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(IntToStr(c.Interval) + (c.Enabled ? " enabled" : " disabled"));
        TTimer timer(nullptr);
        int fired = 0;
        timer.OnTimer = [&](TObject* Sender) {
            EXPECT_EQ(Sender, &timer);
            ++fired;
        };
        timer.SetInterval(c.Interval);
        timer.SetEnabled(c.Enabled);
        EXPECT_EQ(TestHooks::FireTimer(timer), c.Fires);
        EXPECT_EQ(fired, c.Fires ? 1 : 0);
    }
}

// SetEnabled(true) is never called, so the test relies on a new timer being enabled. The handler
// disables the timer on its second firing, and the 5-second deadline ends the loop if it never
// fires.
TEST(TimerTest, ARunningTimerFiresFromTheMessageLoop) {
    TTimer timer(nullptr);
    int fired = 0;
    timer.OnTimer = [&](TObject*) {
        if (++fired == 2)
            timer.SetEnabled(false);
    };
    timer.SetInterval(5);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (fired < 2 && std::chrono::steady_clock::now() < deadline)
        Application->HandleMessage();
    EXPECT_EQ(fired, 2);
}

// The inset is the sum of the frame parts. One bevel of width 1 gives 1. Two bevels of width 2
// plus a border width of 3 give 2 + 2 + 3 = 7. A single-line border gives 1. Rect takes right and
// bottom edges, so the child ends that far inside the panel's 200 by 100.
TEST(PanelTest, AlignedChildrenStayInsideTheFrameAndBevels) {
    struct Case {
        const char* What;
        TBevelCut Outer;
        TBevelCut Inner;
        int BevelWidth;
        int BorderWidth;
        TBorderStyle Border;
        int Inset;
    };
    const Case cases[] = {
        {"plain", bvNone, bvNone, 1, 0, bsNone, 0},
        {"raised", bvRaised, bvNone, 1, 0, bsNone, 1},
        {"both bevels and a border", bvRaised, bvLowered, 2, 3, bsNone, 7},
        {"single line", bvNone, bvNone, 1, 0, bsSingle, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TForm form(nullptr);
        auto* panel = new TPanel(&form);
        panel->SetParent(&form);
        panel->SetBounds(0, 0, 200, 100);
        panel->SetBevelOuter(c.Outer);
        panel->SetBevelInner(c.Inner);
        panel->SetBevelWidth(c.BevelWidth);
        panel->SetBorderWidth(c.BorderWidth);
        panel->SetBorderStyle(c.Border);
        auto* child = new TWinControl(&form);
        child->SetParent(panel);
        child->SetAlign(alClient);
        EXPECT_EQ(child->BoundsRect(), Rect(c.Inset, c.Inset, 200 - c.Inset, 100 - c.Inset));
    }
}

TEST(RadioGroupTest, ItemsMakeTheButtonsAndItemIndexChecksOne) {
    TForm form(nullptr);
    auto* group = new TRadioGroup(&form);
    group->SetParent(&form);
    group->SetBounds(0, 0, 200, 120);
    for (const char* item : {"Left", "Centre", "Right"})
        group->Items().Add(item);
    // Three items in two columns put buttons 0 and 1 in the first column at the same left, and
    // button 2 in the second column.
    group->SetColumns(2);
    group->SetItemIndex(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(group->Buttons(i)->Checked(), i == 2);
    EXPECT_EQ(group->Buttons(1)->Caption(), "Centre");
    EXPECT_EQ(group->Buttons(0)->Left(), group->Buttons(1)->Left());
    EXPECT_GT(group->Buttons(2)->Left(), group->Buttons(0)->Left()); // second column
    group->SetItemIndex(-1);
    EXPECT_FALSE(group->Buttons(2)->Checked());
    group->SetItemIndex(2);
    // Deleting the checked item sets ItemIndex to -1 and leaves two buttons, so asking for index 2
    // throws EListError.
    group->Items().Delete(2);
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_THROW(group->Buttons(2), EListError);
}

// Drawing on the canvas of an empty picture makes a bitmap at the control's size: 105 by 105 for a
// new image, and 70 by 50 once bounds are set. With AutoSize on, loading the 30 by 20 file resizes
// the control to match.
TEST(ImageTest, AutoSizeTakesThePictureSizeAndAnEmptyPictureIsDrawnOnAtTheControlsSize) {
    String file = TestSupport::Sandbox("picture.bmp");
    TBitmap bitmap;
    bitmap.SetSize(30, 20);
    bitmap.SaveToProgramFile(file);

    TImage fresh(nullptr);
    fresh.Canvas().FillRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(fresh.Picture().Width(), 105) << "a new image's own size";
    EXPECT_EQ(fresh.Picture().Height(), 105);

    TImage image(nullptr);
    image.SetBounds(0, 0, 70, 50);
    image.Canvas().FillRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(image.Picture().Width(), 70);
    EXPECT_EQ(image.Picture().Height(), 50);
    image.SetAutoSize(true);
    image.Picture().LoadFromFile(file);
    EXPECT_EQ(image.Width(), 30);
    EXPECT_EQ(image.Height(), 20);
}

// A stretched picture fills the control whatever its own size; an unstretched one keeps it.
TEST(ImageTest, AStretchedPictureFillsTheControl) {
    TForm form(nullptr);
    auto* image = NewControl<TImage>(&form, &form, "Image", 0, 0, 40, 20);
    TBitmap& bitmap = image->Picture().Bitmap();
    bitmap.SetSize(2, 1);
    bitmap.Canvas().SetPixels(0, 0, clRed);
    bitmap.Canvas().SetPixels(1, 0, clBlue);
    // The 2 by 1 bitmap is red then blue. Unstretched, it covers only pixels 0,0 and 1,0, and the
    // rest stays white. Stretched to 40 by 20, red covers x below 20 and blue the rest, so 1,0 is
    // red.
    for (bool stretch : {false, true}) {
        SCOPED_TRACE(stretch ? "stretched" : "at its size");
        image->SetStretch(stretch);
        TBitmap shot;
        shot.SetSize(40, 20);
        PaintTo(*image, shot.Canvas(), 0, 0);
        EXPECT_EQ(shot.PixelAt(5, 15), stretch ? clRed : clWhite);
        EXPECT_EQ(shot.PixelAt(35, 15), stretch ? clBlue : clWhite);
        EXPECT_EQ(shot.PixelAt(1, 0), stretch ? clRed : clBlue);
    }
}
