// The speed buttons' glyph painter: the strip cut into state images, the looks it makes for the
// states the strip has no cell for, the shared image lists, and the face it lays out.

#include "widgets/QmCtrls.h"

#include "platform/SysUtils.h"
#include "platform/Win32Draw.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A bitmap of the given size filled with one colour, owned by the caller.
std::unique_ptr<TBitmap> Strip(int width, int height, TColor colour) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    FillWith(bitmap->Canvas(), Rect(0, 0, width, height), colour);
    return bitmap;
}

// The image of a state drawn over white.
std::unique_ptr<TBitmap> StateImage(TQmButtonGlyph& glyph, SpeedButtonState state) {
    // A failed EXPECT still lets the drawing go ahead with -1, so the caller sees both the failure
    // and a wrong image.
    const int index = glyph.GetStateImage(state);
    EXPECT_NE(index, -1);
    TGlyphList* list = glyph.ImageList();
    // Drawn over white so that pixels the image leaves out read as clWhite.
    auto image = Strip(list->Width(), list->Height(), clWhite);
    list->Draw(image->Canvas(), 0, 0, index);
    return image;
}

TEST(QmButtonGlyphTest, StripSizeSetsTheNumberOfCells) {
    struct Case {
        int Width;
        int Expected;
    };
    // 64 / 16 = 4 and 32 / 16 = 2 square cells set the count; 96 / 16 = 6 falls back to 1; a width
    // of 50, no whole multiple of 16, keeps the 3 asked for.
    for (Case c : {Case{64, 4}, Case{96, 1}, Case{32, 2}, Case{50, 3}}) {
        TQmButtonGlyph glyph;
        glyph.SetNumGlyphs(3);
        glyph.SetGlyph(*Strip(c.Width, 16, clRed));
        EXPECT_EQ(glyph.NumGlyphs(), c.Expected) << c.Width;
    }
}

TEST(QmButtonGlyphTest, NewCountReleasesImagesAndZeroOrSameKeepsThem) {
    TQmButtonGlyph glyph;
    glyph.SetGlyph(*Strip(32, 16, clRed));
    ASSERT_EQ(glyph.NumGlyphs(), 2);
    const int up = glyph.GetStateImage(sbsUp);
    ASSERT_NE(up, -1);
    // With two cells there is no cell for the down state, so it is served by the up image.
    EXPECT_EQ(glyph.GetStateImage(sbsDown), up) << "two cells have no down cell";
    TGlyphList* list = glyph.ImageList();
    // Setting 0, or the count already held, keeps the cached image, so the list still has one slot
    // in use; any other count releases it.
    glyph.SetNumGlyphs(0);
    glyph.SetNumGlyphs(2);
    EXPECT_EQ(list->UsedCount(), 1) << "kept";
    glyph.SetNumGlyphs(1);
    // With no other painter of this size, releasing also gives the shared list back, so
    // ImageList() is null.
    EXPECT_EQ(glyph.ImageList(), nullptr) << "released, and the list given back";
}

TEST(QmButtonGlyphTest, StatesWithoutACellOfTheirOwn) {
    // One cell: a black corner pixel on red, white and silver pixels, the bottom row olive
    // (transparent), one pixel in the button face colour.
    auto strip = Strip(8, 8, clRed);
    FillWith(strip->Canvas(), Rect(0, 7, 8, 8), clOlive);
    strip->Canvas().SetPixels(0, 0, clBlack);
    strip->Canvas().SetPixels(4, 4, clWhite);
    strip->Canvas().SetPixels(5, 4, clSilver);
    strip->Canvas().SetPixels(6, 4, ColorToRGB(clBtnFace));
    TQmButtonGlyph glyph;
    glyph.SetGlyph(*strip);
    ASSERT_EQ(glyph.NumGlyphs(), 1);
    // The bottom row's olive, not the black top-left pixel, is expected to become the transparent
    // colour.
    EXPECT_EQ(glyph.TransparentColor(), clOlive);

    EXPECT_EQ(glyph.GetStateImage(sbsDown), glyph.GetStateImage(sbsUp)) << "down shows up";
    auto up = StateImage(glyph, sbsUp);
    EXPECT_EQ(up->PixelAt(1, 1), clRed);
    EXPECT_EQ(up->PixelAt(1, 7), clWhite) << "transparent row left out";

    auto disabled = StateImage(glyph, sbsDisabled);
    // Only the black pixel survives: drawn in the shadow colour at its place and in the highlight
    // colour one pixel down and right; red and white drop out.
    EXPECT_EQ(disabled->PixelAt(0, 0), ColorToRGB(clBtnShadow)) << "engraved";
    EXPECT_EQ(disabled->PixelAt(1, 1), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(disabled->PixelAt(3, 3), clWhite) << "the rest left out";
    EXPECT_EQ(disabled->PixelAt(4, 4), clWhite) << "white vanishes";

    auto inactive = StateImage(glyph, sbsInactive);
    // Red at full strength weighted 77 / 256 gives (77 * 255) >> 8 = 76 as the grey of the
    // inactive image.
    const int grey = (77 * 255) >> 8;
    EXPECT_EQ(inactive->PixelAt(1, 1), RGB(grey, grey, grey));
    EXPECT_EQ(inactive->PixelAt(6, 4), ColorToRGB(clBtnFace)) << "the face keeps its colour";
    EXPECT_EQ(inactive->PixelAt(1, 7), clWhite) << "transparent stays transparent";
}

TEST(QmButtonGlyphTest, CellsOfTheStripServeTheirStates) {
    // The state's value is used as the cell index, so cell i is expected to serve state i.
    const TColor cells[] = {clRed, clLime, clBlue, clYellow, clAqua};
    // Three cells are the fewest that hold a down cell.
    for (int count : {3, 5}) {
        // The strip is filled olive and each cell's last row is left so, making olive the
        // transparent colour rather than a cell's own colour.
        auto strip = Strip(count * 8, 8, clOlive);
        for (int i = 0; i < count; ++i)
            FillWith(strip->Canvas(), Rect(i * 8, 0, i * 8 + 8, 7), cells[i]);
        TQmButtonGlyph glyph;
        glyph.SetGlyph(*strip);
        ASSERT_EQ(glyph.NumGlyphs(), count);
        for (SpeedButtonState state : {sbsUp, sbsDisabled, sbsDown, sbsExclusive, sbsInactive}) {
            // Only states below the cell count have a cell of their own; with three cells,
            // sbsExclusive and sbsInactive are skipped.
            if (state < count) {
                EXPECT_EQ(StateImage(glyph, state)->PixelAt(2, 2), cells[state])
                    << count << " " << state;
            }
        }
    }
}

// Two painters of one size share one list, each holding one slot; after the first releases its
// image, the second's inactive image takes the freed slot, so Count stays 2.
TEST(QmButtonGlyphTest, PaintersOfOneSizeShareAListAndReuseItsSlots) {
    auto strip = Strip(16, 16, clRed);
    auto first = std::make_unique<TQmButtonGlyph>();
    auto second = std::make_unique<TQmButtonGlyph>();
    first->SetGlyph(*strip);
    second->SetGlyph(*strip);
    first->GetStateImage(sbsUp);
    second->GetStateImage(sbsUp);
    TGlyphList* list = first->ImageList();
    EXPECT_EQ(second->ImageList(), list);
    EXPECT_EQ(list->Count(), 2);
    first->ReleaseImages();
    second->GetStateImage(sbsInactive);
    EXPECT_EQ(list->Count(), 2) << "the freed slot was used again";
    first.reset();
    // The shared cache lives while any painter does; destroying the last one must set it back to
    // null.
    ASSERT_NE(QmCtrls::GlyphCache(), nullptr);
    second.reset();
    EXPECT_EQ(QmCtrls::GlyphCache(), nullptr) << "the last painter frees the cache";
}

TEST(QmButtonGlyphTest, ImageSmallerThanTheListIsRefused) {
    TGlyphList list(16, 16);
    try {
        // An 8 x 8 image in a 16 x 16 list must throw EInvalidOperation with this message and
        // leave no slot used.
        list.AddMaskedImage(*Strip(8, 8, clRed), clOlive);
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Unable to Replace Image");
    }
    EXPECT_EQ(list.UsedCount(), 0);
}

TEST(QmButtonGlyphTest, EmptyGlyphDrawsNothingAndTakesNoRoom) {
    TQmButtonGlyph glyph;
    // With no glyph there is no state image, -1, and the laid-out face gives both glyph and
    // caption zero width.
    EXPECT_EQ(glyph.GetStateImage(sbsUp), -1);
    auto canvas = Strip(40, 20, clWhite);
    const TFaceLayout face = glyph.LayOutFace(canvas->Canvas(), Rect(0, 0, 40, 20), "", blGlyphLeft,
                                              -1, 1, false, DT_CENTER);
    EXPECT_EQ(face.GlyphSize.cx, 0);
    EXPECT_EQ(face.TextSize.cx, 0);
}

// Without a caption there is no spacing to keep: the glyph alone is centred, with a drop-down mark
// beside it (6 wide). A left layout puts the mark where the caption would be (9 wide), a spacing
// after the glyph.
TEST(QmButtonGlyphTest, GlyphWithoutCaptionIsCentredWithItsMark) {
    TQmButtonGlyph glyph;
    glyph.SetGlyph(*Strip(16, 16, clRed));
    auto canvas = Strip(10, 10, clWhite);
    // The client is 100 wide from x = 2, so the centre is 52: no mark puts the glyph at 52 - 8 =
    // 44, glyph and mark across the top at 52 - 22 / 2 = 41, glyph, spacing 4 and a 9-wide mark at
    // 52 - 29 / 2 = 38.
    const TRect client = Rect(2, 3, 102, 43);
    const struct {
        TButtonLayout Layout;
        bool Mark;
        int GlyphX;
    } cases[] = {
        {blGlyphLeft, false, 2 + 50 - 8},
        {blGlyphTop, true, 2 + 50 - (16 + 6) / 2},
        {blGlyphLeft, true, 2 + 50 - (16 + 4 + 9) / 2},
    };
    for (const auto& c : cases) {
        const TFaceLayout face =
            glyph.LayOutFace(canvas->Canvas(), client, "", c.Layout, -1, 4, c.Mark, DT_CENTER);
        EXPECT_EQ(face.GlyphPos.x, c.GlyphX) << c.Layout << " " << c.Mark;
    }
}

TEST(QmButtonGlyphTest, CaptionTooWideEndsInEllipsisUnlessWrapped) {
    TQmButtonGlyph glyph;
    auto bitmap = Strip(10, 10, clWhite);
    TCanvas& canvas = bitmap->Canvas();
    const String caption = "Caption text";
    // The room is exactly the width of the shortened caption, so the ellipsis version just fits
    // and the full one does not.
    const int room = canvas.TextWidth("Capti...");
    const TRect client = Rect(0, 0, room, 40);
    TFaceLayout face = glyph.LayOutFace(canvas, client, caption, blGlyphTop, -1, 1, false, 0);
    EXPECT_EQ(face.Caption, "Capti...");
    // WordWrap is a plain field; with it set the full caption is kept and wrapped instead of cut.
    glyph.WordWrap = true;
    face = glyph.LayOutFace(canvas, client, caption, blGlyphTop, -1, 1, false, 0);
    EXPECT_EQ(face.Caption, caption);
}

TEST(QmButtonGlyphTest, GlyphAndCaptionSpreadAlongTheLayout) {
    TQmButtonGlyph glyph;
    glyph.SetGlyph(*Strip(16, 16, clRed));
    auto bitmap = Strip(10, 10, clWhite);
    TCanvas& canvas = bitmap->Canvas();
    const int textWidth = canvas.TextWidth("OK");
    const TRect client = Rect(2, 3, 102, 43);
    struct Case {
        TButtonLayout Layout;
        int Margin;
        int Spacing;
        int GlyphX;
        int TextX;
    };
    // Margin 4 and spacing 2 on the left give the glyph 2 + 4 = 6 and the text 6 + 16 + 2 = 24; on
    // the right the glyph sits at 102 - 4 - 16 = 82 and the text ends a spacing before it. With
    // both -1 the free width 100 - 16 - textWidth is split in thirds, one for margin and one for
    // spacing.
    const Case cases[] = {
        {blGlyphLeft, 4, 2, 2 + 4, 2 + 4 + 16 + 2},
        {blGlyphRight, 4, 2, 2 + 100 - 4 - 16, 2 + 100 - 4 - 16 - 2 - textWidth},
        {blGlyphLeft, -1, -1, 2 + (100 - 16 - textWidth) / 3,
         2 + 2 * ((100 - 16 - textWidth) / 3) + 16},
    };
    for (const Case& c : cases) {
        const TFaceLayout face =
            glyph.LayOutFace(canvas, client, "OK", c.Layout, c.Margin, c.Spacing, false, 0);
        EXPECT_EQ(face.GlyphPos.x, c.GlyphX) << c.Layout << " " << c.Margin;
        EXPECT_EQ(face.TextRect.Left, c.TextX) << c.Layout << " " << c.Margin;
        // Across the 40-high client from y = 3 the 16-high glyph is centred: 3 + 20 - 8 = 15.
        EXPECT_EQ(face.GlyphPos.y, 3 + 20 - 8) << "centred across";
    }
}

} // namespace
