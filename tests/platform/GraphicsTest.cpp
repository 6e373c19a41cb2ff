/*
 * Tests for the fonts, colours, bitmaps, canvas and picture loading: font size and height
 * converted both ways, change notices only on real changes, system colours resolved to fixed RGB
 * values, drawing and XOR toggling on a bitmap's canvas, and round trips through files and
 * streams. The BMP tests build their file bytes with BmpBytes, wrap them in a rewound stream with
 * StreamOf, and then check pixel format, row order and how damaged headers are refused. Failed
 * loads must throw, name the file where one is given, and leave the picture or bitmap empty.
 */
#include "platform/Graphics.h"
#include "platform/FileUtils.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

// Height is the negative pixel height at 96 per inch, rounded: 12 pt is 12 * 96 / 72 = 16 pixels,
// so -16, and 8 pt is 10.67, which rounds to 11; each case must also convert back to the same
// size.
TEST(GraphicsTest, FontSizeAndHeightAreOneValueAt96PixelsPerInch) {
    const struct {
        int Size;
        int Height;
    } cases[] = {{8, -11}, {10, -13}, {12, -16}, {24, -32}};
    for (const auto& c : cases) {
        TFont font;
        font.SetSize(c.Size);
        EXPECT_EQ(font.Height(), c.Height) << c.Size;
        font.SetHeight(c.Height);
        EXPECT_EQ(font.Size(), c.Size) << c.Height;
    }
    TFont standard;
    EXPECT_EQ(standard.Name(), "MS Sans Serif");
    EXPECT_EQ(standard.Size(), 8);
}

// Only two changes count: the first SetName, since the standard name is MS Sans Serif, and the
// first SetStyle. The repeated name, the same style set in another order, and an Assign of equal
// values must stay silent, and copy.Assign does not count because copy has no OnChange.
TEST(GraphicsTest, FontTellsOfChangesOnlyWhenSomethingChanges) {
    TFont font;
    int changes = 0;
    font.OnChange = [&](TObject*) { ++changes; };
    font.SetName("Arial");
    font.SetName("Arial");
    font.SetStyle({fsBold, fsItalic});
    font.SetStyle(TFontStyles{fsItalic, fsBold});
    TFont copy;
    copy.Assign(font);
    font.Assign(copy);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(copy.Style().Contains(fsBold));
    EXPECT_FALSE(copy.Style().Contains(fsUnderline));
}

// System colours such as clBtnFace carry a flag in their high byte and resolve to the fixed values
// listed, while an ordinary colour such as clRed passes through unchanged.
TEST(GraphicsTest, SystemColoursTurnIntoFixedRgbValues) {
    const std::pair<TColor, TColor> cases[] = {
        {clBtnFace, RGB(192, 192, 192)},   {clWindow, RGB(255, 255, 255)},
        {clWindowText, RGB(0, 0, 0)},      {clHighlight, RGB(0, 0, 128)},
        {clActiveCaption, RGB(0, 0, 128)}, {clRed, clRed},
        {clNavy, RGB(0, 0, 128)},
    };
    for (const auto& [color, rgb] : cases)
        EXPECT_EQ(ColorToRGB(color), rgb) << IntToHex(color, 8);
    EXPECT_EQ(clBtnFace, 0x8000000Fu);
}

TEST(GraphicsTest, BitmapDrawsSavesAndLoadsBack) {
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    bitmap.SetSize(8, 6);
    bitmap.Canvas().Brush().SetColor(clRed);
    bitmap.Canvas().FillRect(Rect(0, 0, 4, 6));
    bitmap.Canvas().SetPixels(7, 0, clBlue);
    EXPECT_EQ(bitmap.PixelAt(3, 5), clRed);
    // Pixels that are never drawn read as white, so a new bitmap starts out white.
    EXPECT_EQ(bitmap.PixelAt(4, 5), clWhite);
    EXPECT_EQ(bitmap.TransparentColor(), clRed); // the bottom-left pixel

    // The blue pixel in the top-right corner checks, for both file names, that rows and columns
    // come back unflipped after the save and load.
    for (const char* name : {"saved.bmp", "saved.png"}) {
        String file = TestSupport::Sandbox(name);
        bitmap.SaveToProgramFile(file);
        TPicture picture;
        picture.LoadFromFile(file);
        EXPECT_EQ(picture.Width(), 8) << name;
        EXPECT_EQ(picture.Height(), 6) << name;
        EXPECT_EQ(picture.Bitmap().PixelAt(7, 0), clBlue) << name;
    }
}

// What the image-map editor relies on: a mark drawn twice in XOR is gone, once it shows.
TEST(GraphicsTest, XorDrawingTogglesAndTheFocusFrameToo) {
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Pen().SetColor(clYellow);
    canvas.Pen().SetMode(pmXor);
    canvas.Brush().SetColor(clYellow);
    const std::vector<TPoint> square = {Point(2, 2), Point(6, 2), Point(6, 6), Point(2, 6)};
    canvas.Polygon(square);
    // In TColor's $00BBGGRR layout, white 0xFFFFFF XOR yellow 0x00FFFF gives 0xFF0000, which is
    // clBlue; the pixel at (8,8) lies outside the square and is left alone.
    EXPECT_EQ(bitmap.PixelAt(4, 4), clBlue); // yellow over white
    EXPECT_EQ(bitmap.PixelAt(8, 8), clWhite);
    canvas.Polygon(square);
    EXPECT_EQ(bitmap.PixelAt(4, 4), clWhite);

    // Even with the pen back in copy mode, DrawFocusRect still toggles: the second call at 102
    // must leave no black on the edges.
    canvas.Pen().SetMode(pmCopy);
    // Samples the 40 border positions, so each corner is counted twice; a dotted frame is checked
    // only loosely, as more than 8 black samples.
    auto blackOnEdges = [&bitmap] {
        int black = 0;
        for (int i = 0; i < 10; ++i)
            for (TPoint p : {Point(i, 0), Point(i, 9), Point(0, i), Point(9, i)})
                black += bitmap.PixelAt(p.x, p.y) == clBlack;
        return black;
    };
    canvas.DrawFocusRect(Rect(0, 0, 10, 10));
    EXPECT_GT(blackOnEdges(), 8);
    EXPECT_EQ(bitmap.PixelAt(5, 5), clWhite);
    canvas.DrawFocusRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(blackOnEdges(), 0);
}

// A missing file must raise EFOpenError and a damaged one EInvalidGraphic, each message must
// contain the path, and the picture stays empty after both failures.
TEST(GraphicsTest, PictureFilesThatCannotBeReadNameTheFile) {
    String missing = TestSupport::Sandbox("missing.png");
    String damaged = TestSupport::Sandbox("damaged.gif");
    WriteProgramFile(damaged, "GIF89a\x01\x00 this is not a picture");
    TPicture picture;
    try {
        picture.LoadFromFile(missing);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find(missing), String::npos) << e.Message();
    }
    try {
        picture.LoadFromFile(damaged);
        ADD_FAILURE() << "a damaged file loaded";
    } catch (const EInvalidGraphic& e) {
        EXPECT_NE(e.Message().find(damaged), String::npos) << e.Message();
    }
    EXPECT_TRUE(picture.Empty());
}

// The transparent colour is the bottom-left pixel, fuchsia here. Drawn at (1,1), the green glyph
// pixel (1,0) lands on target (2,1), while the fuchsia pixel (0,1) is left out, so target (1,2)
// stays white.
TEST(GraphicsTest, TransparentBitmapLeavesItsTransparentColourOut) {
    TBitmap glyph;
    glyph.SetSize(2, 2);
    glyph.Canvas().Brush().SetColor(clFuchsia);
    glyph.Canvas().FillRect(Rect(0, 0, 2, 2));
    glyph.Canvas().SetPixels(1, 0, clGreen);
    glyph.SetTransparent(true);

    TBitmap target;
    target.SetSize(4, 4);
    target.Canvas().Draw(1, 1, glyph);
    EXPECT_EQ(target.PixelAt(2, 1), clGreen);
    EXPECT_EQ(target.PixelAt(1, 2), clWhite);
}

namespace {

// A BMP file image written out by hand: a 2 x 2 picture of the given depth.
String BmpBytes(int bitCount, int32_t height, uint32_t offsetDelta = 0, size_t cut = 0) {
    // Depths of 8 bits or fewer get a full palette (256 entries at 8 bits); deeper images get
    // none.
    int entries = bitCount <= 8 ? 1 << bitCount : 0;
    int rowBytes = DibRowBytes(2, bitCount);
    // The pixels begin after the 14-byte file header, the 40-byte info header, the palette, and
    // offsetDelta padding bytes.
    uint32_t offset = 14 + 40 + 4 * entries + offsetDelta;
    String out = "BM";
    auto dword = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += char(v >> (8 * i));
    };
    // The header fields land at these offsets: file size at 2, pixel offset at 10, width at 18,
    // height at 22, bit count at 28 and compression at 30. DamagedBmpImagesAreRefused patches
    // exactly these offsets.
    dword(offset + rowBytes * 2);
    dword(0);
    dword(offset);
    dword(40);
    dword(2);
    // A negative height marks top-down rows; the cast keeps its two's-complement bits.
    dword(uint32_t(height));
    out += String("\x01\x00", 2);
    out += char(bitCount);
    out += '\0';
    dword(0);
    dword(rowBytes * 2);
    for (int i = 0; i < 4; ++i)
        dword(0);
    for (int i = 0; i < entries; ++i)
        out += String(i == 1 ? "\x00\x00\xFF\x00" : "\xFF\x00\x00\x00", 4); // 1 red, others blue
    out += String(offsetDelta, '\0');
    // Stored row 0: index 1 / red pixels, stored row 1: index 0 / blue pixels.
    for (int row = 0; row < 2; ++row) {
        String line(rowBytes, '\0');
        for (int x = 0; x < 2; ++x) {
            // Writes 3 bytes per pixel, starting at x * bitCount / 8, so at 32 bits each fourth
            // byte stays zero.
            if (bitCount == 8)
                line[x] = char(row == 0 ? 1 : 0);
            else if (bitCount == 24 || bitCount == 32)
                line.replace(x * bitCount / 8, 3,
                             String(row == 0 ? "\x00\x00\xFF" : "\xFF\x00\x00", 3));
        }
        out += line;
    }
    // Trims cut bytes from the end, so a cut of 1 loses the last pixel byte.
    return out.substr(0, out.size() - cut);
}

// The rewind to 0 lets LoadFromStream read from the first byte rather than from the end of what
// was written.
TMemoryStream StreamOf(const String& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), int(bytes.size()));
    stream.SetPosition(0);
    return stream;
}

} // namespace

// Stored row 0 is red. With height 2 the rows are bottom-up, so the top row (y 0) shows stored row
// 1, which is blue; with height -2 the rows are top-down, so the top row is red.
TEST(GraphicsTest, BmpImagesLoadAtTheirDepthBottomRowFirstOrTopDown) {
    struct Case {
        int Bits;
        int32_t Height;
        TPixelFormat Format;
        TColor Top;
    };
    const Case cases[] = {{8, 2, pf8bit, clBlue},
                          {8, -2, pf8bit, clRed},
                          {24, 2, pf24bit, clBlue},
                          {32, -2, pf32bit, clRed}};
    for (const Case& c : cases) {
        TMemoryStream stream = StreamOf(BmpBytes(c.Bits, c.Height));
        TBitmap bitmap;
        bitmap.LoadFromStream(stream);
        EXPECT_EQ(bitmap.PixelFormat(), c.Format) << c.Bits;
        EXPECT_EQ(bitmap.PixelAt(1, 0), c.Top) << c.Bits << " " << c.Height;
        EXPECT_EQ(bitmap.PixelAt(0, 1), c.Top == clRed ? clBlue : clRed);
    }
    TMemoryStream stream = StreamOf(BmpBytes(8, 2));
    TBitmap indexed;
    indexed.LoadFromStream(stream);
    // An 8-bit image keeps its full 256-entry palette, which lets SaveToStream reproduce the exact
    // input bytes.
    EXPECT_EQ(indexed.Palette().size(), 256u);
    TMemoryStream saved;
    indexed.SaveToStream(saved);
    EXPECT_EQ(String(static_cast<const char*>(saved.Memory()), size_t(saved.Size())),
              BmpBytes(8, 2))
        << "an indexed bitmap writes back the same bytes";
    // Drawing turns the bitmap into the device's format. Pixel (1,1) is the bottom row, which is
    // stored row 0, so it keeps its red.
    indexed.Canvas().SetPixels(0, 0, clLime);
    EXPECT_EQ(indexed.PixelFormat(), pfDevice) << "drawing gives the device's depth";
    EXPECT_EQ(indexed.PixelAt(0, 0), clLime);
    EXPECT_EQ(indexed.PixelAt(1, 1), clRed);
}

TEST(GraphicsTest, DamagedBmpImagesAreRefused) {
    String good = BmpBytes(8, 2);
    // Overwrites bytes at a header offset, leaving the rest of the good 8-bit image intact.
    auto patched = [&](size_t at, const String& bytes) {
        String copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // A header cut at 40 bytes stops before the 54 header bytes end. An offset of 0x40, or 64,
    // points inside the palette, which runs from 54 to 54 + 4 * 256.
    const std::pair<const char*, String> cases[] = {
        {"not BM", patched(0, "XX")},
        {"pixels cut", BmpBytes(8, 2, 0, 1)},
        {"headers cut", good.substr(0, 40)},
        {"width 0", patched(18, String(4, '\0'))},
        {"huge height", patched(22, "\xFF\xFF\xFF\x7F")},
        {"16 bits", patched(28, "\x10")},
        {"compressed", patched(30, "\x01")},
        {"offset beyond the file", patched(10, "\xFF\xFF\x00\x00")},
        {"palette over the pixels", patched(10, String("\x40\x00\x00\x00", 4))},
    };
    // Every case must fail with the same message and leave the bitmap empty.
    for (const auto& [name, bytes] : cases) {
        TMemoryStream stream = StreamOf(bytes);
        TBitmap bitmap;
        EXPECT_EQ(TestSupport::MessageOf<EInvalidGraphic>([&] { bitmap.LoadFromStream(stream); }),
                  "Bitmap image is not valid")
            << name;
        EXPECT_TRUE(bitmap.Empty()) << name;
    }
}
