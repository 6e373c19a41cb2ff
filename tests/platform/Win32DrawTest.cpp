// The drawing routines of the window system: bevelled frames and text laid out in lines.

#include "platform/Win32Draw.h"

#include "platform/Graphics.h"

#include <gtest/gtest.h>

// Each ring of a frame is light above and left, dark below and right; the rectangle left inside
// is what the rings leave.
TEST(Win32DrawTest, AFrameDrawsItsRingsAndLeavesTheInside) {
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    FillWith(bitmap.Canvas(), TRect{0, 0, 10, 10}, clWhite);
    TRect rect{0, 0, 10, 10};
    Frame3D(bitmap.Canvas(), rect, clRed, clBlue, 2);
    EXPECT_EQ(rect, (TRect{2, 2, 8, 8}));
    struct Pixel {
        int X, Y;
        TColor Colour;
    };
    const Pixel pixels[] = {
        {0, 0, clRed},  {5, 0, clRed},   {0, 5, clRed},   {1, 1, clRed},  {5, 1, clRed},
        {9, 9, clBlue}, {5, 9, clBlue},  {9, 5, clBlue},  {8, 8, clBlue}, {5, 8, clBlue},
        {8, 5, clBlue}, {2, 2, clWhite}, {7, 7, clWhite},
    };
    for (const Pixel& p : pixels)
        EXPECT_EQ(bitmap.PixelAt(p.X, p.Y), p.Colour) << p.X << "," << p.Y;
}

// Measured, a text takes one line per line break, and with word breaks one more for each word
// that would pass the right edge; a word wider than the room has a line of its own.
TEST(Win32DrawTest, TextTakesALinePerBreakAndPerWrappedWord) {
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    TCanvas& canvas = bitmap.Canvas();
    struct Case {
        const char* Text;
        const char* Room; // the text whose width the rectangle has
        UINT Format;
        int Lines;
    };
    const Case cases[] = {
        {"aa bb cc", "aa bb cc", DT_WORDBREAK, 1},
        {"aa bb cc", "aa bb", DT_WORDBREAK, 2},
        {"aa bb cc", "aa", DT_WORDBREAK, 3},
        {"aaaaaaaa b", "aaa", DT_WORDBREAK, 2},
        {"aa bb cc", "aa", 0, 1},
        {"aa\r\nbb cc", "aa bb cc", DT_WORDBREAK, 2},
        {"aa\r\nbb", "aa", DT_SINGLELINE, 1},
    };
    TRect one{0, 0, 1000, 0};
    const int lineHeight = DrawText(canvas, "aa", one, DT_CALCRECT);
    ASSERT_GT(lineHeight, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Text) + " in " + c.Room);
        TRect rect{0, 0, canvas.TextWidth(c.Room), 0};
        EXPECT_EQ(DrawText(canvas, c.Text, rect, DT_CALCRECT | c.Format), c.Lines * lineHeight);
    }
}
