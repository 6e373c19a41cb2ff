#pragma once
// Two pictures compared pixel for pixel, for the tests of every folder that check a glyph or an
// image against the one expected.

#include "platform/Graphics.h"

// Whether a and b are of one size and alike in every pixel. An empty picture is like none, so
// that a file that failed to load is never taken for the picture expected.
inline bool SamePicture(const TBitmap& a, const TBitmap& b) {
    if (a.Empty() || a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelAt(x, y) != b.PixelAt(x, y))
                return false;
    return true;
}
