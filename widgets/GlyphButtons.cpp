/*
 * Finds where a button face's glyph and caption go. Across the layout each piece is centred in the
 * client. Along it, a margin or spacing given as -1 is filled in, and then the layout puts the
 * glyph at the margin and the caption a spacing beyond it.
 */
#include "widgets/GlyphButtons.h"

namespace {

// Where a piece of the length starts when centred in room.
int Centred(int room, int piece, TFaceHalving halving) {
    // Room 21 and piece 6 give (15+1)/2 = 8 here, but 10 - 3 = 7 with EachApart.
    if (halving == TFaceHalving::Difference)
        return (room - piece + 1) / 2;
    return room / 2 - piece / 2;
}

// Half of what is left of room once piece is taken out of it.
int HalfOfTheRest(int room, int piece, TFaceHalving halving) {
    // Room 20 and piece 7 give 13/2 = 6 here, but 10 - 3 = 7 with EachApart.
    if (halving == TFaceHalving::Difference)
        return (room - piece) / 2;
    return room / 2 - piece / 2;
}

} // namespace

bool GlyphBesideCaption(TButtonLayout layout) {
    return layout == blGlyphLeft || layout == blGlyphRight;
}

TFacePlaces PlaceFacePieces(const TFacePieces& pieces) {
    const bool sideways = GlyphBesideCaption(pieces.Layout);
    const TSize client = pieces.Client;
    const TSize glyph = pieces.Glyph;
    const TSize text = pieces.Text;
    const TFaceHalving halving = pieces.Halving;

    TFacePlaces places{};
    if (sideways) {
        places.Glyph.y = Centred(client.cy, glyph.cy, halving);
        places.Text.y = Centred(client.cy, text.cy, halving);
    } else {
        places.Glyph.x = Centred(client.cx, glyph.cx, halving);
        places.Text.x = Centred(client.cx, text.cx, halving);
    }

    const int along = sideways ? client.cx : client.cy;
    const int glyphAlong = sideways ? glyph.cx : glyph.cy;
    const int textAlong = sideways ? text.cx : text.cy;
    int margin = pieces.Margin;
    int spacing = pieces.Spacing;
    // With both unset the free length is split in three equal parts, rounded down: along 60, glyph
    // 16 and text 20 give margin and spacing 8 each.
    if (margin == -1 && spacing == -1) {
        margin = (along - glyphAlong - textAlong) / 3;
        spacing = margin;
    } else if (margin == -1) {
        // With only the margin unset, glyph, spacing and text are centred as one group and the
        // margin is where that group starts.
        margin = Centred(along, glyphAlong + spacing + textAlong, halving);
    } else if (spacing == -1) {
        // With only the spacing unset, the caption is centred in the room left beyond the glyph,
        // and the spacing is the gap before it.
        spacing = HalfOfTheRest(along - margin - glyphAlong, textAlong, halving);
    }

    switch (pieces.Layout) {
    case blGlyphLeft:
        places.Glyph.x = margin;
        places.Text.x = margin + glyph.cx + spacing;
        break;
    case blGlyphRight:
        // For the right and bottom layouts the margin counts from the far edge and the caption is
        // placed before the glyph, so the caption's place is found from the glyph's.
        places.Glyph.x = client.cx - margin - glyph.cx;
        places.Text.x = places.Glyph.x - spacing - text.cx;
        break;
    case blGlyphTop:
        places.Glyph.y = margin;
        places.Text.y = margin + glyph.cy + spacing;
        break;
    case blGlyphBottom:
        places.Glyph.y = client.cy - margin - glyph.cy;
        places.Text.y = places.Glyph.y - spacing - text.cy;
        break;
    }
    return places;
}

void NotifyButtonGroup(TControl& button, UINT message, int group) {
    if (group == 0 || !button.Parent())
        return;
    TMessage notice{message, static_cast<WPARAM>(group), reinterpret_cast<LPARAM>(&button), 0};
    // Broadcast reaches every control of the parent, the button itself among them.
    button.Parent()->Broadcast(notice);
}
