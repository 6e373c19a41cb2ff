#include "widgets/GlyphButtons.h"

#include <gtest/gtest.h>

namespace {

const TFaceHalving Difference = TFaceHalving::Difference;
const TFaceHalving EachApart = TFaceHalving::EachApart;

// A 16 x 16 glyph and an 11 x 7 caption on a 41 x 31 face. Across the layout the toolbar's
// halving centres the glyph at (31 - 16 + 1) / 2 = 8 or (41 - 16 + 1) / 2 = 13, the speed
// button's at 31 / 2 - 16 / 2 = 7 or 41 / 2 - 16 / 2 = 12; the caption lands at 12 or 15 by both.
TEST(GlyphButtonsTest, FacePiecesGoWhereLayoutMarginAndSpacingSay) {
    const struct {
        TButtonLayout Layout;
        int Margin, Spacing;
        TFaceHalving Halving;
        TPoint Glyph, Text;
    } cases[] = {
        {blGlyphLeft, 2, 3, Difference, {2, 8}, {2 + 16 + 3, 12}},
        {blGlyphRight, 2, 3, Difference, {41 - 2 - 16, 8}, {23 - 3 - 11, 12}},
        {blGlyphTop, 1, 2, Difference, {13, 1}, {15, 1 + 16 + 2}},
        {blGlyphBottom, 1, 2, Difference, {13, 31 - 1 - 16}, {15, 14 - 2 - 7}},
        // both -1: a third of what is free each for margin and spacing
        {blGlyphLeft, -1, -1, Difference, {14 / 3, 8}, {4 + 16 + 4, 12}},
        {blGlyphRight, -1, -1, EachApart, {41 - 4 - 16, 7}, {21 - 4 - 11, 12}},
        {blGlyphTop, -1, -1, EachApart, {12, 8 / 3}, {15, 2 + 16 + 2}},
        {blGlyphBottom, -1, -1, Difference, {13, 31 - 2 - 16}, {15, 13 - 2 - 7}},
        // margin -1 centres glyph, spacing and caption: (41 - 30 + 1) / 2 against 20 - 15
        {blGlyphLeft, -1, 3, Difference, {6, 8}, {6 + 16 + 3, 12}},
        {blGlyphLeft, -1, 3, EachApart, {5, 7}, {5 + 16 + 3, 12}},
        {blGlyphTop, -1, 2, Difference, {13, (31 - 25 + 1) / 2}, {15, 3 + 16 + 2}},
        // spacing -1 centres the caption in what is left: (22 - 11) / 2 against 11 - 5
        {blGlyphLeft, 3, -1, Difference, {3, 8}, {3 + 16 + 5, 12}},
        {blGlyphLeft, 3, -1, EachApart, {3, 7}, {3 + 16 + 6, 12}},
        {blGlyphBottom, 2, -1, EachApart, {12, 31 - 2 - 16}, {15, 13 - 3 - 7}},
    };
    for (const auto& c : cases) {
        TFacePieces pieces;
        pieces.Client = TSize{41, 31};
        pieces.Glyph = TSize{16, 16};
        pieces.Text = TSize{11, 7};
        pieces.Layout = c.Layout;
        pieces.Margin = c.Margin;
        pieces.Spacing = c.Spacing;
        pieces.Halving = c.Halving;
        const TFacePlaces places = PlaceFacePieces(pieces);
        const auto row = ::testing::Message() << c.Layout << " " << c.Margin << " " << c.Spacing
                                              << " " << (c.Halving == EachApart);
        EXPECT_EQ(places.Glyph, c.Glyph) << row;
        EXPECT_EQ(places.Text, c.Text) << row;
    }
}

// Without a glyph the caption alone is centred, the glyph's place where the caption starts. The
// speed button halves an even face and an odd caption each: 30 / 2 - 7 / 2 = 12, not 23 / 2.
TEST(GlyphButtonsTest, CaptionAloneIsCentred) {
    const struct {
        TFaceHalving Halving;
        TSize Client;
        TPoint Glyph, Text;
    } cases[] = {
        {Difference, {41, 31}, {15, 16}, {(41 - 11 + 1) / 2, 12}},
        {EachApart, {40, 30}, {15, 15}, {20 - 5, 15 - 3}},
    };
    for (const auto& c : cases) {
        TFacePieces pieces;
        pieces.Client = c.Client;
        pieces.Text = TSize{11, 7};
        pieces.Spacing = 0;
        pieces.Halving = c.Halving;
        const TFacePlaces places = PlaceFacePieces(pieces);
        EXPECT_EQ(places.Text, c.Text) << (c.Halving == EachApart);
        EXPECT_EQ(places.Glyph, c.Glyph) << (c.Halving == EachApart);
    }
}

} // namespace
