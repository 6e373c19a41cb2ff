// Bitmaps turned into BMP file images and true-colour pixels reduced to 8-bit palettes, checked
// on tiny images whose every index and palette entry is known.

#include "services/Qmgraph.h"

#include "TestSupport.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A 24-bit bitmap of the colours, given top row first.
std::unique_ptr<TBitmap> Bitmap24(const std::vector<std::vector<TColor>>& rows) {
    TDibImage dib;
    dib.Width = static_cast<int>(rows[0].size());
    dib.Height = static_cast<int>(rows.size());
    dib.BitCount = 24;
    // Each stored row is padded to DibRowBytes, and the buffer starts zeroed, so the padding bytes
    // past the last pixel of a row stay zero.
    int rowBytes = DibRowBytes(dib.Width, 24);
    dib.Bits.assign(size_t(rowBytes) * dib.Height, 0);
    for (int y = 0; y < dib.Height; ++y)
        for (int x = 0; x < dib.Width; ++x) {
            // DIB rows are stored bottom-up, so the first given row (y = 0) lands in the last
            // stored row; each pixel takes three bytes at 3 * x.
            uint8_t* p = dib.Bits.data() + size_t(dib.Height - 1 - y) * rowBytes + 3 * x;
            TColor c = rows[y][x];
            // Within a pixel the bytes run blue, green, red, the reverse of the TColor channel
            // order.
            p[0] = uint8_t(GetBValue(c));
            p[1] = uint8_t(GetGValue(c));
            p[2] = uint8_t(GetRValue(c));
        }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromDib(dib);
    return bitmap;
}

// The converted image, with the whole palette as the file holds it (a reader takes only the
// entries that the count of colours used names).
TDibImage Convert(const TBitmap& bitmap, TColourMapping mapping, int code = 3) {
    // The stream comes back at position 0, so ReadDibFile can read it from the start without a
    // seek.
    auto stream = ConvertBitmapToFormat(bitmap, code, mapping);
    EXPECT_EQ(stream->Position(), 0);
    TDibImage dib = ReadDibFile(*stream);
    if (dib.BitCount == 8) {
        // The palette starts after the 14-byte file header and the 40-byte info header. Each entry
        // is four bytes (blue, green, red, reserved), so entry[2] is red.
        const auto* entry = static_cast<const uint8_t*>(stream->Memory()) + 14 + 40;
        dib.Palette.clear();
        // All 256 entries are read whatever UsedColours says, so tests can check the entries past
        // the used ones.
        for (int i = 0; i < 256; ++i, entry += 4)
            dib.Palette.push_back(RGB(entry[2], entry[1], entry[0]));
    }
    return dib;
}

} // namespace

// A bitmap with only a device image and no DIB reports format 0, and a 24-bit DIB reports 4.
TEST(QmgraphTest, PixelFormatCodesAndColourCounts) {
    TBitmap device;
    device.SetSize(2, 2);
    EXPECT_EQ(PixelFormatOfBitmap(device), 0);
    EXPECT_EQ(PixelFormatOfBitmap(*Bitmap24({{clRed}})), 4);
    // Indexed by format code: codes 1, 2 and 3 hold 2, 16 and 256 colours, while 0, 4 and 5 have
    // no palette count.
    const int counts[] = {0, 2, 16, 256, 0, 0};
    for (int code = 0; code <= 5; ++code)
        EXPECT_EQ(ColourCountOfFormat(code), counts[code]) << code;
}

// Nearest maps each byte value 0..255 to the index of the closest of n levels. A value exactly
// midway between two levels goes to the lower one.
TEST(QmgraphTest, LevelTablesTakeTheNearestLevelAndTheLowerOneOnATie) {
    const TLevelTable& eight = LevelTable(8);
    EXPECT_EQ(eight.Nearest[18], 0) << "18 lies as far from 0 as from 0x24";
    EXPECT_EQ(eight.Nearest[19], 1);
    EXPECT_EQ(eight.Nearest[255], 7);
    // 0x80 is nearest the fourth of seven levels, index 3.
    EXPECT_EQ(LevelTable(7).Nearest[0x80], 3);
    // 0x19 and 0x1A straddle the midpoint between the first two of six levels; 0x33 is a six-level
    // value (see the cmLevels666 cases).
    EXPECT_EQ(LevelTable(6).Nearest[0x19], 0);
    EXPECT_EQ(LevelTable(6).Nearest[0x1A], 1);
    EXPECT_EQ(LevelTable(4).Nearest[0xAA], 2);
}

TEST(QmgraphTest, FixedPalettesGiveTheirIndexesAndPalettes) {
    // Used is the count of colours the file header names; 0 there means the whole palette.
    struct Case {
        TColourMapping Mapping;
        TColor Colour;
        int Index;
        TColor Entry;
        int Used;
    };
    const Case cases[] = {
        {cmLevels784, RGB(0x80, 0x49, 0xAA), 3 * 32 + 2 * 4 + 2, RGB(0x80, 0x49, 0xAA), 224},
        {cmLevels784, clWhite, 223, clWhite, 224},
        {cmLevels784, RGB(0x2A, 0x12, 0x2A), 32, RGB(0x2B, 0, 0), 224},
        {cmLevels666, RGB(0xFF, 0x00, 0x66), 5 * 36 + 2, RGB(0xFF, 0, 0x66), 216},
        {cmLevels666, RGB(0x34, 0x98, 0xCB), 36 + 3 * 6 + 4, RGB(0x33, 0x99, 0xCC), 216},
        {cmGrey, clRed, 76, RGB(76, 76, 76), 0},
        {cmGrey, clWhite, 255, clWhite, 0},
        {cmGrey, RGB(10, 200, 30), 123, RGB(123, 123, 123), 0},
    };
    for (const Case& c : cases) {
        TDibImage dib = Convert(*Bitmap24({{c.Colour}}), c.Mapping);
        EXPECT_EQ(dib.BitCount, 8);
        EXPECT_EQ(DibIndexAt(dib, 0, 0), c.Index) << c.Mapping << " " << c.Colour;
        ASSERT_EQ(dib.Palette.size(), 256u);
        EXPECT_EQ(dib.Palette[c.Index], c.Entry) << c.Mapping;
        EXPECT_EQ(dib.UsedColours, c.Used) << c.Mapping;
    }
    // Entries 224..255, past the 7 * 8 * 4 levels, are filled with mid grey.
    TDibImage levels = Convert(*Bitmap24({{clBlack}}), cmLevels784);
    EXPECT_EQ(levels.Palette[224], RGB(128, 128, 128)) << "entries past the levels are grey";
}

// The palette holds three 64-step ramps: red in 0..63, green in 64..127, blue in 128..191, each
// step worth 4, so 63 gives 252. The rest is black. A white pixel takes the top of one ramp; the
// channel cycles red, green, blue along the row, and each row starts one channel on.
TEST(QmgraphTest, ChannelRampsOfWhiteRepeatAlongRowsAndShiftFromRowToRow) {
    TDibImage dib = Convert(
        *Bitmap24({{clWhite, clWhite, clWhite, clWhite}, {clWhite, clWhite, clWhite, clWhite}}),
        cmChannelRamps);
    const int bottom[] = {63, 127, 191, 63};
    const int top[] = {127, 191, 63, 127};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(DibIndexAt(dib, x, 0), bottom[x]) << x;
        EXPECT_EQ(DibIndexAt(dib, x, 1), top[x]) << x;
    }
    EXPECT_EQ(dib.Palette[63], RGB(252, 0, 0));
    EXPECT_EQ(dib.Palette[64 + 10], RGB(0, 40, 0));
    EXPECT_EQ(dib.Palette[128 + 63], RGB(0, 0, 252));
    EXPECT_EQ(dib.Palette[192], clBlack);
}

TEST(QmgraphTest, HistogramKeepsFullMasksUpTo2049ColoursAndDropsBlueFirst) {
    // Every colour has an odd blue, so a blue mask of 0xFE shows in the palette.
    auto image = [](int colours) {
        std::vector<std::vector<TColor>> rows(1);
        for (int i = 0; i < colours; ++i)
            rows[0].push_back(RGB(i & 0xFF, i >> 8, 1));
        rows[0].push_back(RGB(0, 0, 1)); // the most frequent colour
        return Bitmap24(rows);
    };
    // 2049 distinct colours still keep full channel masks, so the blue of 1 survives in the last
    // entry.
    TDibImage full = Convert(*image(2049), cmFrequency);
    EXPECT_EQ(full.Palette[0], RGB(0, 0, 1));
    EXPECT_EQ(GetBValue(full.Palette[255]), 1);
    // One colour more forces masking: blue's lowest bit goes first, turning blue 1 into 0. Red 0
    // and 1 then merge, as entry 1 being RGB(2, 0, 0) shows.
    TDibImage masked = Convert(*image(2050), cmFrequency);
    EXPECT_EQ(masked.Palette[0], RGB(0, 0, 0));
    EXPECT_EQ(GetBValue(masked.Palette[255]), 0);
    EXPECT_EQ(masked.Palette[1], RGB(2, 0, 0)) << "then red loses its lowest bit";
}

TEST(QmgraphTest, HistogramOrdersByFrequencyAndMapsTheRestToTheNearestEntry) {
    // Red appears three times, blue twice and RGB(250, 0, 0) once, so the palette takes that
    // order. Entry 3 is the first unused one and holds mid grey.
    TDibImage dib =
        Convert(*Bitmap24({{clBlue, clRed, clRed, clBlue, clRed, RGB(250, 0, 0)}}), cmFrequency);
    EXPECT_EQ(dib.Palette[0], clRed);
    EXPECT_EQ(dib.Palette[1], clBlue);
    EXPECT_EQ(dib.Palette[2], RGB(250, 0, 0));
    EXPECT_EQ(dib.Palette[3], RGB(128, 128, 128));
    const int indexes[] = {1, 0, 0, 1, 0, 2};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(DibIndexAt(dib, x, 0), indexes[x]) << x;

    // With a palette of two, the third colour takes the entry nearest to it.
    TDibImage source = Bitmap24({{clRed, clRed, clBlue, RGB(250, 0, 0)}})->ReadDibBits(24);
    ReduceTo8Bits(source, cmFrequency, 2);
    EXPECT_EQ(source.Palette[0], clRed);
    EXPECT_EQ(source.Palette[1], clBlue);
    EXPECT_EQ(DibIndexAt(source, 3, 0), 0) << "near red";
}

TEST(QmgraphTest, MedianCutBoxes) {
    // Pixels form one row. Palette lists the expected box entries in order, Indexes the entry each
    // pixel gets, and Used the box count.
    struct Case {
        std::vector<TColor> Pixels;
        std::vector<TColor> Palette;
        std::vector<int> Indexes;
        int Used;
    };
    const Case cases[] = {
        {{RGB(0x35, 0x80, 0xF0), RGB(0x35, 0x80, 0xF0)}, {RGB(63, 143, 255)}, {0, 0}, 1},
        {{RGB(0x0F, 0x0F, 0x0F)}, {clBlack}, {0}, 1},
        {{clBlack, clBlack, clBlack, clWhite}, {clBlack, clWhite}, {0, 0, 0, 1}, 2},
        {{clWhite, clBlack, clRed}, {clBlack, RGB(255, 15, 15), clWhite}, {2, 0, 1}, 3},
        // Black and the dark red make exactly half the pixels: they stay together.
        {{clBlack, RGB(0x70, 0, 0), clWhite, clWhite},
         {clBlack, clWhite, RGB(127, 15, 15)},
         {0, 2, 1, 1},
         3},
        // Red splits the white off; the rest runs down in green as red rises, so the green
        // split must sort them before it keeps the lowest, and blue then splits the other two.
        {{RGB(0x00, 0xF0, 0x00), RGB(0x10, 0x80, 0x00), RGB(0x20, 0x00, 0x00), clWhite, clWhite,
          clWhite},
         {RGB(47, 15, 15), clWhite, RGB(31, 143, 15), RGB(15, 255, 15)},
         {3, 2, 0, 1, 1, 1},
         4},
    };
    for (const Case& c : cases) {
        TDibImage dib = Convert(*Bitmap24({c.Pixels}), cmMedianCut);
        EXPECT_EQ(dib.UsedColours, c.Used);
        for (size_t i = 0; i < c.Palette.size(); ++i)
            EXPECT_EQ(dib.Palette[i], c.Palette[i]) << i;
        // The entry just past the last box is black.
        EXPECT_EQ(dib.Palette[c.Palette.size()], clBlack) << "entries past the boxes";
        for (size_t x = 0; x < c.Indexes.size(); ++x)
            EXPECT_EQ(DibIndexAt(dib, int(x), 0), c.Indexes[x]) << x;
    }
}

// Enough colours that the boxes are sorted by the quick sort, nine of them alike in red, the
// channel of the first cut: with no more colours than entries each keeps an entry of its own.
TEST(QmgraphTest, MedianCutGivesEachOfAFewColoursItsOwnEntry) {
    // Nine greens from 0 to 128 and seven reds from 16 to 112: 16 colours, all with blue 0 and
    // nine of them with red 0.
    std::vector<TColor> pixels, expected;
    for (int green = 0; green <= 8; ++green) {
        pixels.push_back(RGB(0, 16 * green, 0));
        expected.push_back(green == 0 ? clBlack : RGB(15, 16 * green + 15, 15));
    }
    for (int red = 1; red <= 7; ++red) {
        pixels.push_back(RGB(16 * red, 0, 0));
        expected.push_back(RGB(16 * red + 15, 15, 15));
    }
    TDibImage dib = Convert(*Bitmap24({pixels}), cmMedianCut);
    // Sixteen colours, each given its own entry, so the used count equals the pixel count.
    EXPECT_EQ(dib.UsedColours, static_cast<int>(pixels.size()));
    for (size_t x = 0; x < pixels.size(); ++x)
        EXPECT_EQ(dib.Palette[static_cast<size_t>(DibIndexAt(dib, int(x), 0))], expected[x]) << x;
}

TEST(QmgraphTest, BmpImageHasItsHeadersPaddingAndRowsBottomFirst) {
    auto bitmapOwner = Bitmap24({{clWhite, clWhite, clWhite}, {clBlack, clBlack, clBlack}});
    const TBitmap& bitmap = *bitmapOwner;
    auto stream = ConvertBitmapToFormat(bitmap, 3, cmGrey);
    const auto* bytes = static_cast<const uint8_t*>(stream->Memory());
    auto dword = [&](int at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // File size is the two headers, 256 four-byte palette entries and two rows of three index
    // bytes, each padded to four.
    EXPECT_EQ(dword(2), 14 + 40 + 1024 + 8);
    EXPECT_EQ(stream->Size(), 14 + 40 + 1024 + 8);
    // Offset 10 holds where the pixel bytes start, 1078.
    EXPECT_EQ(dword(10), 14 + 40 + 1024);
    EXPECT_EQ(dword(14), 40);
    // Width at 18, height at 22, and the bit count at 28.
    EXPECT_EQ(dword(18), 3);
    EXPECT_EQ(dword(22), 2);
    EXPECT_EQ(bytes[28], 8);
    EXPECT_EQ(dword(34), 8) << "image size: 4-byte rows";
    // The black row, stored first because rows go bottom-up, is grey 0; the white row is 255. Each
    // row ends with one zero padding byte.
    const uint8_t rows[] = {0, 0, 0, 0, 255, 255, 255, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[1078 + i], rows[i]) << i;

    // Format code 1 gives one bit per pixel. The black row packs to 0x00 and the three white
    // pixels to the top three bits, 0xE0. Each row is again padded to four bytes.
    TDibImage oneBit = Convert(bitmap, cmFrequency, 1);
    EXPECT_EQ(oneBit.BitCount, 1);
    EXPECT_EQ(oneBit.Bits, (std::vector<uint8_t>{0x00, 0, 0, 0, 0xE0, 0, 0, 0}));
    // Format code 2 gives four bits per pixel, with the first pixel in the high nibble.
    TDibImage fourBit = Convert(*Bitmap24({{clRed, RGB(0, 0, 120)}}), cmFrequency, 2);
    EXPECT_EQ(fourBit.BitCount, 4);
    EXPECT_EQ(fourBit.Bits[0], 0x94) << "red is entry 9, a dark blue the navy of entry 4";
    // Format code 4 keeps 24 bits, so no palette mapping is applied.
    TDibImage full = Convert(bitmap, cmGrey, 4);
    EXPECT_EQ(full.BitCount, 24);
}

// The bitmap is an 8-bit DIB with a two-entry palette, one row of two pixels padded to four bytes.
TEST(QmgraphTest, ABitmapAlreadyInTheFormatIsSavedUnchangedExceptForGrey) {
    TBitmap bitmap;
    TDibImage dib;
    dib.Width = 2;
    dib.Height = 1;
    dib.BitCount = 8;
    dib.Palette = {clRed, clLime};
    dib.Bits = {0, 1, 0, 0};
    bitmap.LoadFromDib(dib);
    ASSERT_EQ(PixelFormatOfBitmap(bitmap), 3);
    TMemoryStream own;
    bitmap.SaveToStream(own);
    // Asked for the format it already has, the conversion gives back exactly the bytes the
    // bitmap's own SaveToStream writes.
    auto same = ConvertBitmapToFormat(bitmap, 3, cmFrequency);
    ASSERT_EQ(same->Size(), own.Size());
    EXPECT_EQ(0, std::memcmp(same->Memory(), own.Memory(), size_t(own.Size())));
    // cmGrey still rebuilds an 8-bit image in the grey palette: red becomes 76, lime 149, and
    // entry i is RGB(i, i, i).
    TDibImage grey = Convert(bitmap, cmGrey);
    EXPECT_EQ(DibIndexAt(grey, 0, 0), 76);
    EXPECT_EQ(DibIndexAt(grey, 1, 0), 149);
    EXPECT_EQ(grey.Palette[1], RGB(1, 1, 1));
}

TEST(QmgraphTest, ConvertingForAColourCountPicksTheFormat) {
    auto bitmapOwner = Bitmap24({{clRed, clBlue}});
    const TBitmap& bitmap = *bitmapOwner;
    // Each colour count maps to the smallest format that holds it: up to 2 colours 1 bit, up to 16
    // four bits, up to 256 eight bits, and above that 24 bits.
    const std::pair<int, int> cases[] = {{2, 1}, {16, 4}, {17, 8}, {256, 8}, {257, 24}};
    for (auto [count, bits] : cases)
        EXPECT_EQ(ReadDibFile(*ConvertBitmapForColours(bitmap, count)).BitCount, bits) << count;
}

TEST(QmgraphTest, AnEmptyBitmapOrAnUnknownFormatIsRefused) {
    TBitmap empty;
    // A bitmap with no image is refused with EInvalidGraphic before any format is looked at.
    EXPECT_EQ(TestSupport::MessageOf<EInvalidGraphic>(
                  [&] { ConvertBitmapToFormat(empty, 3, cmFrequency); }),
              "Bitmap image is not valid");
    auto bitmapOwner = Bitmap24({{clRed}});
    const TBitmap& bitmap = *bitmapOwner;
    for (int code : {0, 5}) {
        // Codes 0 and 5 put up a prompt before aborting. The hook queues the answer in advance so
        // the message box returns at once.
        TestHooks::AnswerMessageBox(IDOK);
        EXPECT_THROW(ConvertBitmapToFormat(bitmap, code, cmFrequency), EAbort) << code;
        EXPECT_EQ(TestHooks::Prompts().back().Text, "Function not yet implemented");
    }
}
