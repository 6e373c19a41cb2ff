#pragma once
// What the two kinds of glyph button, the speed button and the toolbar button, share: where the
// glyph and the caption go on the face, and telling the other buttons of a group that one of
// them went down.

#include "platform/Buttons.h"
#include "platform/Controls.h"
#include "platform/Types.h"

// How a length is halved when a piece is centred in its room. The toolbar buttons halve the
// difference, the centring rounded up and a spread spacing down; the speed buttons halve the
// room and the piece each.
enum class TFaceHalving { Difference, EachApart };

// The glyph and the caption to place on a face of Client's size. Glyph and Text are the room
// each takes, a drop-down mark included; a margin or spacing of -1 spreads them evenly.
struct TFacePieces {
    TSize Client;
    TSize Glyph;
    TSize Text;
    TButtonLayout Layout = blGlyphLeft;
    int Margin = -1;
    int Spacing = -1;
    TFaceHalving Halving = TFaceHalving::Difference;
};

// The top-left corners of the glyph and the caption, from the face's top-left corner.
struct TFacePlaces {
    TPoint Glyph;
    TPoint Text;
};

bool GlyphBesideCaption(TButtonLayout layout);
// The glyph goes at the margin on the layout's side and the caption a spacing beyond it; across
// the layout both are centred.
TFacePlaces PlaceFacePieces(const TFacePieces& pieces);

// Tells the buttons of button's parent that button of group went down (message's WParam the
// group, LParam the button); group 0 is no group, and a button without a parent has no others.
void NotifyButtonGroup(TControl& button, UINT message, int group);
