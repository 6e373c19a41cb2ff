/*
 * Gives toolbar buttons their pictures: a strip bitmap of equal cells, one per button state, from
 * which one image per state is built and drawn beside a measured caption and an optional drop-down
 * arrow. SetGlyph and the strip's change event drop the built images; GetStateImage hands
 * MakeStateImage to StateImage as the way to build one. A missing state falls back to the up cell.
 * The disabled image is recoloured from the author's disabled cell or, with one cell only,
 * engraved from the up cell's outline. CalcLayout places glyph, caption and arrow in the client
 * rectangle, and Draw paints them there.
 */
#include "widgets/QmToolbars.h"

#include "platform/Win32Draw.h"
#include "widgets/GlyphButtons.h"

#include <algorithm>
#include <functional>

namespace {

// One slot for every TButtonGlyph, handed to the TGlyphStrip base by each constructor.
std::unique_ptr<TGlyphCache>& GlyphCacheSlot() {
    static std::unique_ptr<TGlyphCache> cache;
    return cache;
}

// Reads a width-by-height block of source starting at column sourceLeft, row 0, and paints color
// at the same spot shifted by (dx, dy) in image wherever ink accepts the source pixel; other
// pixels of image are left as they were.
void SetPixelsWhere(TBitmap& image, const TBitmap& source, int sourceLeft, int width, int height,
                    int dx, int dy, TColor color, const std::function<bool(TColor)>& ink) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink(source.PixelAt(sourceLeft + x, y)))
                image.Canvas().SetPixels(x + dx, y + dy, color);
}

} // namespace

// ---- Button glyphs

TButtonGlyph::TButtonGlyph() : TGlyphStrip(GlyphCacheSlot(), clOlive) {
    // Edits made to the bitmap itself, not only through SetGlyph, reach StripChanged this way.
    Glyph().OnChange = [this](TObject*) { StripChanged(); };
}

void TButtonGlyph::SetGlyph(const TBitmap* value) {
    // The old state images go first, so none built from the previous strip outlives it.
    ReleaseImages();
    TBitmap none;
    // A null value clears the glyph by assigning an empty bitmap.
    Glyph().Assign(value ? *value : none);
    if (Glyph().Empty())
        return;
    // Only a non-empty strip sets the cell count.
    SetNumGlyphs(CellsOfPicture());
}

// Only a real change drops the images, so the disabled one is built again in the new style.
void TButtonGlyph::SetOldDisabledStyle(bool value) {
    if (Change(FOldDisabledStyle, value))
        ReleaseImages();
}

// The transparent colour is the strip's corner pixel, which drawing on the strip can change
// without telling.
void TButtonGlyph::StripChanged() {
    if (!Glyph().Empty())
        SetTransparentColor(Glyph().TransparentColor());
    // Dropped before the base hears of the change, so no image from the old pixels is reused.
    ReleaseImages();
    TGlyphStrip::StripChanged();
}

// The cell's pixels at the image's top-left corner, the rest of the image filled.
void TButtonGlyph::CopyCell(TBitmap& target, int cell, TColor fill) {
    // The whole target is filled first; the cell then covers its own area and the fill stays in
    // the extra row and column.
    FillWith(target.Canvas(), Rect(0, 0, target.Width(), target.Height()), fill);
    TBitmap source;
    source.Assign(Glyph());
    source.SetTransparent(false);
    // The strip is drawn shifted left by whole cells: with 16-pixel cells, cell 2 is drawn at x =
    // -32. Transparency is off so every pixel is copied as it is.
    target.Canvas().Draw(-cell * CellSize().cx, 0, source);
}

int TButtonGlyph::GetStateImage(TToolbarButtonState state) {
    const TSize cell = CellSize();
    // Each state image is one pixel wider and taller than a cell.
    return StateImage(state, TSize{cell.cx + 1, cell.cy + 1},
                      [this, state](TGlyphList& list) { return MakeStateImage(list, state); });
}

int TButtonGlyph::MakeStateImage(TGlyphList& list, TToolbarButtonState state) {
    const TSize cell = CellSize();
    TBitmap image;
    image.SetSize(cell.cx + 1, cell.cy + 1);
    if (state != bsDisabled) {
        // A state without its own cell uses the up cell: a one-cell strip asked for bsDown gets
        // cell bsUp.
        CopyCell(image, state < NumGlyphs() ? state : bsUp, TransparentColor());
        return list.AddMaskedImage(image, TransparentColor());
    }
    // Two or more cells means the author drew a disabled look; a single cell gets the engraved
    // one.
    if (NumGlyphs() >= 2)
        return MakeDisabledFromCell(list, image);
    return MakeEmbossed(list, image);
}

// The disabled cell drawn by the glyph's author, its white and grey in the system's colours.
int TButtonGlyph::MakeDisabledFromCell(TGlyphList& list, TBitmap& image) {
    const TSize cell = CellSize();
    const TColor transparent = ColorToRGB(TransparentColor());
    CopyCell(image, bsDisabled, TransparentColor());
    // The pixels read come from the strip's second cell, the columns from cell.cx to 2 * cell.cx.
    SetPixelsWhere(image, Glyph(), cell.cx, cell.cx, cell.cy, 0, 0, clBtnHighlight,
                   [](TColor c) { return c == clWhite; });
    SetPixelsWhere(image, Glyph(), cell.cx, cell.cx, cell.cy, 0, 0, clBtnShadow,
                   [](TColor c) { return c == clGray; });
    TBitmap mask;
    mask.SetSize(image.Width(), image.Height());
    FillWith(mask.Canvas(), Rect(0, 0, mask.Width(), mask.Height()), clWhite);
    // The mask starts white and turns black wherever the second cell's pixel is not the
    // transparent colour.
    SetPixelsWhere(mask, Glyph(), cell.cx, cell.cx, cell.cy, 0, 0, clBlack,
                   [transparent](TColor c) { return c != transparent; });
    return list.AddImage(image, mask);
}

// The glyph's outline engraved. The new style leaves white and silver out of the ink.
int TButtonGlyph::MakeEmbossed(TGlyphList& list, TBitmap& image) {
    const TSize cell = CellSize();
    const TColor transparent = ColorToRGB(TransparentColor());
    const bool oldStyle = FOldDisabledStyle;
    // The transparent colour is never ink; the old style inks every other colour.
    auto ink = [transparent, oldStyle](TColor c) {
        if (c == transparent)
            return false;
        return oldStyle || (c != clWhite && c != clSilver);
    };
    FillWith(image.Canvas(), Rect(0, 0, image.Width(), image.Height()), clBtnFace);
    PaintEngraved([&](int offset, TColor colour) {
        SetPixelsWhere(image, Glyph(), 0, cell.cx, cell.cy, offset, offset, colour, ink);
    });
    // The image starts as button face, which the mask then takes as its transparent colour.
    return list.AddMaskedImage(image, clBtnFace);
}

TContentLayout TButtonGlyph::CalcLayout(TCanvas& canvas, const TRect& client, TPoint offset,
                                        const TButtonContent& content) {
    // Without a glyph to draw, the glyph takes no room.
    const TSize glyph = content.DrawGlyph && !Glyph().Empty() ? CellSize() : TSize{0, 0};
    const TSize arrow = content.DrawArrow ? TSize{9, 3} : TSize{0, 0};
    TButtonLayout layout = content.Layout;
    // A top or bottom layout with no glyph is treated as a left one.
    if ((layout == blGlyphTop || layout == blGlyphBottom) && glyph.cx == 0)
        layout = blGlyphLeft;
    const bool sideways = GlyphBesideCaption(layout);
    const int clientWidth = client.Width();
    const int clientHeight = client.Height();

    TSize text{0, 0};
    if (content.DrawText && !content.Caption.empty()) {
        // The caption's width limit counts only when word wrap is on: side by side, an arrow comes
        // off it. With wrap, a glyph beside the text takes its width, the spacing (default 4) and
        // two margins (margin falls back to spacing, then 4). Client 100, arrow 9, glyph 16, both
        // -1: 100 - 9 - (16 + 4 + 8) = 63.
        int width = clientWidth - (sideways ? arrow.cx : 0);
        UINT format = DT_CALCRECT;
        if (content.WordWrap) {
            format |= DT_WORDBREAK;
            if (sideways && glyph.cx > 0) {
                int margin = content.Margin != -1    ? content.Margin
                             : content.Spacing != -1 ? content.Spacing
                                                     : 4;
                width -= glyph.cx + (content.Spacing == -1 ? 4 : content.Spacing) + 2 * margin;
            } else {
                width -= 8;
            }
        }
        TRect bounds = Rect(0, 0, width, 0);
        DrawText(canvas, content.Caption, bounds, format);
        text = TSize{bounds.Width(), bounds.Height()};
    }

    // The arrow goes after the caption of a left layout and beside the glyph of any other.
    const bool arrowAfterText = layout == blGlyphLeft;
    TFacePieces pieces;
    pieces.Client = TSize{clientWidth, clientHeight};
    // The arrow's width joins the caption in a left layout and the glyph otherwise, so
    // PlaceFacePieces keeps room for it.
    pieces.Glyph = TSize{glyph.cx + (arrowAfterText ? 0 : arrow.cx), glyph.cy};
    pieces.Text = TSize{text.cx + (arrowAfterText ? arrow.cx : 0), text.cy};
    pieces.Layout = layout;
    pieces.Margin = content.Margin;
    // With glyph or caption missing there is no gap between them.
    pieces.Spacing = glyph.cx == 0 || text.cx == 0 ? 0 : content.Spacing;
    const TFacePlaces places = PlaceFacePieces(pieces);
    const TPoint glyphPos = places.Glyph;
    const TPoint textPos = places.Text;

    TPoint arrowPos;
    arrowPos.x = arrowAfterText ? textPos.x + text.cx : glyphPos.x + glyph.cx;
    // The arrow is three pixels tall, centred on the glyph or, without one, on the caption.
    if (glyph.cx > 0)
        arrowPos.y = glyphPos.y + (glyph.cy - 3) / 2;
    else
        arrowPos.y = textPos.y + (text.cy - 3) / 2;

    // Pieces are placed in client-relative terms and moved by the client's origin plus offset at
    // the end.
    const int dx = client.Left + offset.x;
    const int dy = client.Top + offset.y;
    return TContentLayout{Point(glyphPos.x + dx, glyphPos.y + dy),
                          Bounds(textPos.x + dx, textPos.y + dy, text.cx, text.cy),
                          Point(arrowPos.x + dx, arrowPos.y + dy)};
}

// Returns the caption's bounds even when no caption is drawn.
TRect TButtonGlyph::Draw(TCanvas& canvas, const TRect& client, TPoint offset,
                         const TButtonContent& content) {
    TContentLayout layout = CalcLayout(canvas, client, offset, content);
    if (content.DrawGlyph)
        DrawGlyph(canvas, layout.GlyphPos, content.State, content.Transparent);
    if (content.DrawText && !content.Caption.empty())
        DrawButtonCaption(canvas, content.Caption, layout.TextBounds,
                          DT_CENTER | DT_VCENTER |
                              (content.WordWrap ? DT_WORDBREAK : DT_SINGLELINE),
                          content.State == bsDisabled);
    if (content.DrawArrow)
        DrawArrow(canvas, layout.ArrowPos.x, content.State, layout.ArrowPos.y);
    return layout.TextBounds;
}

void TButtonGlyph::DrawGlyph(TCanvas& canvas, TPoint pos, TToolbarButtonState state,
                             bool transparent) {
    int index = GetStateImage(state);
    if (index < 0)
        return;
    // Transparent buttons and exclusive ones draw on no background; others on button face.
    TColor background = transparent || state == bsExclusive ? clNone : clBtnFace;
    ImageList()->Draw(canvas, pos.x, pos.y, index, background);
}

// The triangle sits in the 9-by-3 box: x from left + 4 to left + 8, pointing down to left + 6 at
// top + 2.
void TButtonGlyph::DrawArrow(TCanvas& canvas, int x, TToolbarButtonState state, int y) {
    auto triangle = [&canvas](TColor color, int left, int top) {
        canvas.Pen().SetColor(color);
        canvas.Pen().SetStyle(psSolid);
        canvas.Brush().SetColor(color);
        canvas.Brush().SetStyle(bsSolid);
        canvas.Polygon({Point(left + 4, top), Point(left + 8, top), Point(left + 6, top + 2)});
    };
    // Disabled arrows are engraved like disabled glyphs; enabled ones take the font colour.
    if (state == bsDisabled)
        PaintEngraved([&](int offset, TColor colour) { triangle(colour, x + offset, y + offset); });
    else
        triangle(canvas.Font().Color(), x, y);
}
