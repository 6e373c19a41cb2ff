// Icons read from their file bytes: the pixels and transparency of palette, true-colour and PNG
// images, the largest image chosen, and the damaged files refused without reading outside them.

#include "platform/IconFile.h"
#include "platform/Graphics.h"
#include "platform/Win32Draw.h"

#include "IconFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using IconFixture::PaletteIcon;
using IconFixture::PutLE;
using IconFixture::SolidIcon;

namespace {

void LoadInto(TIcon& icon, const String& bytes) {
    TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
    stream.SetPosition(0);
    icon.LoadFromStream(stream);
}

// An image of an icon file and the sides and colour depth its directory entry gives it (a side of
// 0 stands for 256).
struct TIconImage {
    int Width;
    int Height;
    int BitCount;
    String Bytes;
};

// A directory of one entry for each image, then the images in their order.
String IconOf(const std::vector<TIconImage>& images) {
    String bytes;
    PutLE(bytes, 0, 2);
    PutLE(bytes, 1, 2);
    PutLE(bytes, static_cast<uint32_t>(images.size()), 2);
    auto offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (const TIconImage& image : images) {
        bytes += char(image.Width);
        bytes += char(image.Height);
        PutLE(bytes, 0, 2);
        PutLE(bytes, 1, 2);
        PutLE(bytes, static_cast<uint32_t>(image.BitCount), 2);
        PutLE(bytes, static_cast<uint32_t>(image.Bytes.size()), 4);
        PutLE(bytes, offset, 4);
        offset += static_cast<uint32_t>(image.Bytes.size());
    }
    for (const TIconImage& image : images)
        bytes += image.Bytes;
    return bytes;
}

// One image of a side, 32 bits deep.
String IconAround(const String& image, int side) {
    return IconOf({{side, side, 32, image}});
}

// Two images that give no depth in their entries.
String TwoImageIcon(int widthA, int heightA, const String& imageA, int widthB, int heightB,
                    const String& imageB) {
    return IconOf({{widthA, heightA, 0, imageA}, {widthB, heightB, 0, imageB}});
}

} // namespace

TEST(IconFileTest, PaletteAndTrueColourIconsKeepTheirColoursAndMask) {
    TIcon icon;
    LoadInto(icon, PaletteIcon(0x00FF00));
    EXPECT_EQ(icon.Width(), 4);
    EXPECT_EQ(icon.Height(), 4);
    EXPECT_EQ(icon.Picture().PixelAt(3, 3), clLime);
    EXPECT_EQ(icon.Picture().PixelAt(1, 0), clLime);
    TBitmap shown;
    shown.SetSize(4, 4);
    FillWith(shown.Canvas(), TRect{0, 0, 4, 4}, clYellow);
    shown.Canvas().Draw(0, 0, icon);
    EXPECT_EQ(shown.PixelAt(0, 0), clYellow); // the top-left corner is clear
    EXPECT_EQ(shown.PixelAt(1, 0), clLime);

    LoadInto(icon, SolidIcon(0xFF0000FF));
    EXPECT_EQ(icon.Width(), 16);
    EXPECT_EQ(icon.Picture().PixelAt(8, 8), clBlue);
    TMemoryStream saved;
    icon.SaveToStream(saved);
    EXPECT_EQ(saved.Size(), static_cast<int64_t>(SolidIcon(0xFF0000FF).size()));
}

TEST(IconFileTest, APngImageInsideTheIconIsRead) {
    const String path = TestSupport::CurrentSandbox + "/picture.png";
    TBitmap picture;
    picture.SetSize(8, 8);
    FillWith(picture.Canvas(), TRect{0, 0, 8, 8}, clRed);
    picture.SaveToProgramFile(path);
    TMemoryStream png;
    png.LoadFromFile(path);
    const String image(static_cast<const char*>(png.Memory()), static_cast<size_t>(png.Size()));
    TIcon icon;
    LoadInto(icon, IconAround(image, 8));
    EXPECT_EQ(icon.Width(), 8);
    EXPECT_EQ(icon.Picture().PixelAt(4, 4), clRed);
}

TEST(IconFileTest, TheLargestImageIsShown) {
    // Two entries: the 4 x 4 palette image and the 16 x 16 true-colour one after it.
    const String small = PaletteIcon(0x00FF00).substr(22);
    const String large = SolidIcon(0xFF0000FF).substr(22);
    TIcon icon;
    LoadInto(icon, TwoImageIcon(4, 4, small, 16, 16, large));
    EXPECT_EQ(icon.Width(), 16);
}

// Of two images of one area (a side of 256 written as 0), the one of more colours is shown.
TEST(IconFileTest, OfEqualAreasTheDeeperImageIsShown) {
    const String palette = PaletteIcon(0x00FF00).substr(22); // 4 bits, 4 x 4
    const String deep = SolidIcon(0xFF0000FF).substr(22);    // 32 bits, 16 x 16
    struct Case {
        int PaletteWidth, PaletteHeight, DeepWidth, DeepHeight;
    };
    for (const Case& c : {Case{0, 255, 255, 0}, Case{255, 0, 0, 255}}) {
        SCOPED_TRACE(c.PaletteWidth);
        TIcon icon;
        LoadInto(icon, TwoImageIcon(c.PaletteWidth, c.PaletteHeight, palette, c.DeepWidth,
                                    c.DeepHeight, deep));
        EXPECT_EQ(icon.Width(), 16);
    }
}

// The largest side an icon may have is read; one pixel more is refused.
TEST(IconFileTest, AnIconOfTheLargestSideIsReadAndALargerOneRefused) {
    TIcon icon;
    LoadInto(icon, SolidIcon(0xFF0000FF, MaxIconSide));
    EXPECT_EQ(icon.Width(), MaxIconSide);
    EXPECT_EQ(icon.Height(), MaxIconSide);
    EXPECT_EQ(icon.Picture().PixelAt(MaxIconSide - 1, MaxIconSide - 1), clBlue);
    EXPECT_THROW(LoadInto(icon, SolidIcon(0xFF0000FF, MaxIconSide + 1)), EInvalidGraphic);
    EXPECT_EQ(icon.Width(), MaxIconSide);
}

// Damaged icons are refused and the icon keeps what it held; no cut of a good file is read
// outside its bytes.
TEST(IconFileTest, DamagedIconsAreRefusedAndTheOldPictureStays) {
    const String good = PaletteIcon(0x00FF00);
    auto patched = [&](size_t at, uint32_t value, int size) {
        String bytes = good;
        String field;
        PutLE(field, value, size);
        bytes.replace(at, static_cast<size_t>(size), field);
        return bytes;
    };
    const String cases[] = {
        "",
        patched(0, 1, 2),           // reserved word set
        patched(2, 3, 2),           // neither icon nor cursor
        patched(4, 0, 2),           // no pictures
        patched(4, 500, 2),         // more pictures than the bytes hold
        patched(14, 0xFFFFFF00, 4), // an image past the end
        patched(18, 0xFFFFFFF0, 4), // an offset past the end
        patched(22, 0x7FFFFFFF, 4), // a header larger than the image
        patched(26, 0x7FFFFFFF, 4), // a huge width
        patched(30, 0xFFFFFFF0, 4), // a negative height
        patched(36, 5, 2),          // an unknown bit count
        patched(26, 200, 4),        // rows past the image's end
    };
    TIcon icon;
    LoadInto(icon, good);
    for (const String& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        EXPECT_THROW(LoadInto(icon, bytes), EInvalidGraphic);
        EXPECT_EQ(icon.Data(), good);
    }
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_THROW(LoadInto(icon, good.substr(0, length)), EInvalidGraphic) << length;

    TMemoryStream stream;
    stream.WriteBuffer(good.data(), static_cast<int>(good.size()));
    stream.SetPosition(0);
    EXPECT_THROW(icon.LoadFromStream(stream, static_cast<int64_t>(good.size()) + 1), EReadError);
}
