#include "platform/HelpWindowPlace.h"

#include <algorithm>
#include <array>

namespace {

// The room left between the help window and the window it helps with.
constexpr int HelpWindowGap = 8;

enum class TSide { Right, Left, Below, Above };

int OverlapArea(const TRect& a, const TRect& b) {
    const int width = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
    const int height = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
    return width > 0 && height > 0 ? width * height : 0;
}

// A window of the size at left, top, moved as little as it takes to lie inside the area; one
// larger than the area is cut to it.
TRect KeptInside(int left, int top, TSize size, const TRect& area) {
    size.cx = std::min(size.cx, area.Width());
    size.cy = std::min(size.cy, area.Height());
    return Bounds(std::clamp(left, area.Left, area.Right - size.cx),
                  std::clamp(top, area.Top, area.Bottom - size.cy), size.cx, size.cy);
}

// The room within the area on one side of the helped window.
TSize RoomOn(TSide side, const TRect& helped, const TRect& area) {
    switch (side) {
    case TSide::Right:
        return {area.Right - helped.Right - HelpWindowGap, area.Height()};
    case TSide::Left:
        return {helped.Left - area.Left - HelpWindowGap, area.Height()};
    case TSide::Below:
        return {area.Width(), area.Bottom - helped.Bottom - HelpWindowGap};
    case TSide::Above:
        break;
    }
    return {area.Width(), helped.Top - area.Top - HelpWindowGap};
}

// The window of the size against that side of the helped window, level with its top beside it,
// with its left edge above or below it.
TRect AgainstSide(TSide side, const TRect& helped, TSize size, const TRect& area) {
    switch (side) {
    case TSide::Right:
        return KeptInside(helped.Right + HelpWindowGap, helped.Top, size, area);
    case TSide::Left:
        return KeptInside(helped.Left - HelpWindowGap - size.cx, helped.Top, size, area);
    case TSide::Below:
        return KeptInside(helped.Left, helped.Bottom + HelpWindowGap, size, area);
    case TSide::Above:
        break;
    }
    return KeptInside(helped.Left, helped.Top - HelpWindowGap - size.cy, size, area);
}

TSize FittedTo(TSize size, TSize room) {
    return {std::min(size.cx, room.cx), std::min(size.cy, room.cy)};
}

bool Readable(TSize size) {
    return size.cx >= HelpWindowMinSize.cx && size.cy >= HelpWindowMinSize.cy;
}

TSize AtLeastReadable(TSize size) {
    return {std::max(size.cx, HelpWindowMinSize.cx), std::max(size.cy, HelpWindowMinSize.cy)};
}

} // namespace

TRect HelpWindowPlace(const TRect& wanted, const TRect& helped, const TRect& area, bool mayCover) {
    const TSize size = Readable({wanted.Width(), wanted.Height()})
                           ? TSize{wanted.Width(), wanted.Height()}
                           : HelpWindowSize;
    const TRect place = KeptInside(wanted.Left, wanted.Top, size, area);
    if (OverlapArea(place, helped) == 0)
        return place;
    // Of two sides, the one where the larger window fits; the right one when they are equal.
    for (const auto& sides :
         {std::array{TSide::Right, TSide::Left}, std::array{TSide::Below, TSide::Above}}) {
        int bestArea = 0;
        TRect best;
        for (TSide side : sides) {
            const TSize fitted = FittedTo(size, RoomOn(side, helped, area));
            if (Readable(fitted) && fitted.cx * fitted.cy > bestArea) {
                bestArea = fitted.cx * fitted.cy;
                best = AgainstSide(side, helped, fitted, area);
            }
        }
        if (bestArea > 0)
            return best;
    }
    if (mayCover)
        return place;
    TRect least = place;
    int leastCovered = OverlapArea(place, helped);
    for (TSide side : {TSide::Right, TSide::Left, TSide::Below, TSide::Above}) {
        const TSize shrunk = AtLeastReadable(FittedTo(size, RoomOn(side, helped, area)));
        const TRect candidate = AgainstSide(side, helped, shrunk, area);
        if (OverlapArea(candidate, helped) < leastCovered) {
            leastCovered = OverlapArea(candidate, helped);
            least = candidate;
        }
    }
    return least;
}
