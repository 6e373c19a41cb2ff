// The glyph painter of the speed buttons and the image lists its state images share.

#include "widgets/QmCtrls.h"

#include "platform/SysUtils.h"
#include "platform/Win32Draw.h"
#include "widgets/GlyphButtons.h"
#include "widgets/Maxmin.h"
#include "widgets/Vclutils.h"

namespace QmCtrls {

namespace {

// One slot shared by every TQmButtonGlyph, which hands it to TGlyphStrip, and by GlyphCache, which
// only reads it; being a function-local static, it is created on first use whatever the order of
// static initialisation.
std::unique_ptr<TGlyphCache>& CacheSlot() {
    static std::unique_ptr<TGlyphCache> cache;
    return cache;
}

} // namespace

TGlyphCache* GlyphCache() {
    return CacheSlot().get();
}

} // namespace QmCtrls

namespace {

// The caption is drawn from at most this many characters.
const size_t MaxCaptionLength = 255;
// The drop-down mark's width and the room it takes beside a caption or a glyph.
const int MarkWidth = 7;
const int MarkRoomBesideText = 9;
const int MarkRoomBesideGlyph = 6;

// Margin and spacing of -1 ask for glyph and caption to be spread evenly, so when the room is
// measured they take no pixels: margin -1 with spacing 4 takes 4.
int UnlessSpread(int value) {
    return value == -1 ? 0 : value;
}

} // namespace

// ---- The glyph strip and its state images

TQmButtonGlyph::TQmButtonGlyph() : TGlyphStrip(QmCtrls::CacheSlot(), clFuchsia) {
    // Every change to the bitmap, including the Assign in SetGlyph, runs GlyphBitmapChanged, so
    // the cut images never outlive the strip they were cut from.
    Glyph().OnChange = [this](TObject*) { GlyphBitmapChanged(); };
}

void TQmButtonGlyph::SetGlyph(const TBitmap& value) {
    ReleaseImages();
    Glyph().Assign(value);
}

// Drops the cut images so GetStateImage remakes them. Only when the bitmap has height are the
// transparent colour (palette flag cleared, so it compares as plain RGB) and the cell count taken
// from it. StripChanged runs even for an empty bitmap.
void TQmButtonGlyph::GlyphBitmapChanged() {
    ReleaseImages();
    if (Glyph().Height() > 0) {
        SetTransparentColor(Glyph().TransparentColor() & ~PaletteColorFlag);
        SetNumGlyphs(CellsOfPicture());
    }
    StripChanged();
}

TColor TQmButtonGlyph::GrayedColor(TColor colour) const {
    if (colour == TransparentColor() || ColorToRGB(colour) == ColorToRGB(clBtnFace))
        return colour;
    // The weights add up to 256, so white stays 255. Pure red gives (77 * 255) >> 8 = 76, which is
    // grey (76, 76, 76).
    const int l = (77 * GetRValue(colour) + 150 * GetGValue(colour) + 29 * GetBValue(colour)) >> 8;
    return RGB(l, l, l);
}

int TQmButtonGlyph::GetStateImage(SpeedButtonState state) {
    // Fewer than three cells means the strip has no pressed image, so a pressed button shows the
    // up image. The lambda runs only when StateImage has to make the image.
    if (state == sbsDown && NumGlyphs() < 3)
        state = sbsUp;
    return StateImage(state, CellSize(),
                      [this, state](TGlyphList& list) { return MakeStateImage(list, state); });
}

int TQmButtonGlyph::MakeStateImage(TGlyphList& list, SpeedButtonState state) {
    const TSize size = CellSize();
    TBitmap work;
    work.SetSize(size.cx, size.cy);
    FillWith(work.Canvas(), Rect(0, 0, size.cx, size.cy), clBtnFace);
    // A state whose cell the strip lacks uses cell 0: sbsExclusive (3) on a two-cell strip draws
    // cell 0.
    const int cell = static_cast<int>(state) < NumGlyphs() ? static_cast<int>(state) : 0;
    // A one-cell strip has no disabled cell, so a disabled look is built from the whole glyph and
    // masked on the button face instead of the transparent colour.
    if (state == sbsDisabled && NumGlyphs() == 1) {
        std::unique_ptr<TBitmap> disabled = BuildStandardDisabledGlyph(Glyph(), clBlack);
        return list.AddMaskedImage(*disabled, clBtnFace);
    }
    // With four cells or fewer the strip has no inactive cell. Reading pixels only up to the cell
    // size greys cell 0.
    if (state == sbsInactive && NumGlyphs() <= 4) {
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                work.Canvas().SetPixels(x, y, GrayedColor(Glyph().PixelAt(x, y)));
    } else {
        // Shifting the strip left by cell widths leaves only the wanted cell inside the work
        // bitmap.
        work.Canvas().Draw(-cell * size.cx, 0, Glyph());
    }
    return list.AddMaskedImage(work, TransparentColor());
}

// ---- Layout

String TQmButtonGlyph::FitCaptionLines(TCanvas& canvas, const String& caption, int width) const {
    // Captions are cut to 255 characters. With WordWrap, DrawText breaks the lines itself.
    // Otherwise each line is shortened with an ellipsis to the width, and the lines are joined
    // again with CRLF.
    const String text = caption.substr(0, MaxCaptionLength);
    if (WordWrap)
        return text;
    TStringList lines;
    lines.SetText(text);
    String fitted;
    for (int i = 0; i < lines.Count(); ++i) {
        if (i > 0)
            fitted += "\r\n";
        fitted += FitTextWithEllipsis(lines[i], canvas, width);
    }
    return TrimRight(fitted);
}

UINT TQmButtonGlyph::CaptionFlags(UINT textFlags) const {
    return textFlags | (WordWrap ? UINT{DT_WORDBREAK} : UINT{0}) | DT_VCENTER;
}

TFaceLayout TQmButtonGlyph::LayOutFace(TCanvas& canvas, const TRect& client, const String& caption,
                                       TButtonLayout layout, int margin, int spacing, bool drawMark,
                                       UINT textFlags) {
    const TSize clientSize{WidthOfRect(client), HeightOfRect(client)};
    TFaceLayout face;
    face.GlyphSize = Glyph().Empty() ? TSize{0, 0} : CellSize();
    TSize& glyph = face.GlyphSize;
    TSize room;
    if (GlyphBesideCaption(layout)) {
        // Example: client 75 wide, glyph 16, margin -1, spacing 1 and a mark leave 75 - 16 - 0 - 1
        // - 9 = 49 for the caption.
        room.cx = clientSize.cx - glyph.cx - UnlessSpread(margin) - UnlessSpread(spacing) -
                  (drawMark ? MarkRoomBesideText : 0);
        room.cy = clientSize.cy;
    } else {
        room.cx = clientSize.cx;
        room.cy = clientSize.cy - glyph.cy - UnlessSpread(margin) - UnlessSpread(spacing);
    }
    // A button too small for its glyph would give negative room; it is clamped to zero.
    room.cx = IntMax(room.cx, 0);
    room.cy = IntMax(room.cy, 0);

    TRect text = Rect(0, 0, 0, 0);
    const String fitted = FitCaptionLines(canvas, caption, room.cx);
    if (!fitted.empty()) {
        text = Rect(0, 0, room.cx, 0);
        // DT_CALCRECT only measures. The result is then clipped to the room, so a long wrapped
        // caption cannot push the glyph off the face.
        DrawText(canvas, fitted, text, DT_CALCRECT | CaptionFlags(textFlags));
        text.Bottom = text.Top + IntMax(0, IntMin(room.cy, HeightOfRect(text)));
        text.Right = text.Left + IntMax(0, IntMin(room.cx, WidthOfRect(text)));
    }
    TSize textSize{WidthOfRect(text), HeightOfRect(text)};

    if (drawMark) {
        // The mark goes after the caption when there is no glyph or the glyph is on the left;
        // otherwise it widens the glyph by 6.
        if (glyph.cx == 0 || glyph.cy == 0 || layout == blGlyphLeft)
            textSize.cx += MarkRoomBesideText;
        else
            glyph.cx += MarkRoomBesideGlyph;
    }

    TFacePieces pieces;
    pieces.Client = clientSize;
    pieces.Glyph = glyph;
    pieces.Text = textSize;
    pieces.Layout = layout;
    pieces.Margin = margin;
    // Spacing is dropped when glyph or caption is missing, so a lone piece is not pushed off
    // centre.
    pieces.Spacing = textSize.cx == 0 || glyph.cx == 0 ? 0 : spacing;
    pieces.Halving = TFaceHalving::EachApart;
    const TFacePlaces places = PlaceFacePieces(pieces);

    // PlaceFacePieces works from the client's origin, so the results are moved by client's
    // top-left.
    face.GlyphPos = Point(places.Glyph.x + client.Left, places.Glyph.y + client.Top);
    face.TextRect = Moved(text, places.Text.x + client.Left, places.Text.y + client.Top);
    face.TextSize = textSize;
    face.Caption = fitted;
    return face;
}

// ---- Painting

TSize TQmButtonGlyph::PaintStateImage(TCanvas& canvas, TPoint at, SpeedButtonState state) {
    const int index = GetStateImage(state);
    // A zero size tells PaintFace that no glyph was drawn, so the mark goes by the caption.
    if (index == -1)
        return TSize{0, 0};
    ImageList()->Draw(canvas, at.x, at.y, index);
    return TSize{ImageList()->Width(), ImageList()->Height()};
}

void TQmButtonGlyph::PaintDropMark(TCanvas& canvas, int x, int y, SpeedButtonState state) {
    // Four rows, each one pixel lower and one pixel narrower on each side (widths 7, 5, 3, 1),
    // make a downward triangle whose top row lies at top - 1.
    auto rows = [&canvas](int left, int top, TColor colour) {
        for (int row = 0; row < 4; ++row)
            FillWith(canvas, Rect(left + row, top - 1 + row, left + MarkWidth - row, top + row),
                     colour);
    };
    if (state == sbsDisabled)
        PaintEngraved([&](int offset, TColor colour) { rows(x + offset, y + offset, colour); });
    else
        rows(x, y, clBtnText);
}

TRect TQmButtonGlyph::PaintFace(TCanvas& canvas, const TRect& client, const String& caption,
                                TButtonLayout layout, int margin, int spacing, bool drawMark,
                                SpeedButtonState state, UINT textFlags) {
    const TFaceLayout face =
        LayOutFace(canvas, client, caption, layout, margin, spacing, drawMark, textFlags);
    const TSize drawn = PaintStateImage(canvas, face.GlyphPos, state);
    DrawButtonCaption(canvas, face.Caption, face.TextRect, CaptionFlags(textFlags),
                      state == sbsDisabled);
    if (drawMark) {
        int x;
        int y;
        // Example of the mark without a drawn glyph or caption on a face from 0 to 25: x = (0 + 25
        // - 7) / 2 = 9.
        if (layout != blGlyphLeft && drawn.cx > 0) {
            x = face.GlyphPos.x + drawn.cx + 1;
            y = face.GlyphPos.y + drawn.cy / 2;
        } else {
            x = caption.empty() ? (client.Left + client.Right - MarkWidth) / 2
                                : face.TextRect.Right + 3;
            y = face.TextRect.Top + face.TextSize.cy / 2;
        }
        PaintDropMark(canvas, x, y, state);
    }
    return face.TextRect;
}
