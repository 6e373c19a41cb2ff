// The grid's scroll bars: its window holds them beside its cells, shows each only while the
// grid's lines do not all fit, and turns the user's work on them into WM_HSCROLL and WM_VSCROLL.

#include "platform/Grids.h"
#include "platform/GridsPrivate.h"
#include "platform/StdPeers.h"

#include <algorithm>

// The grid takes the focus when it is clicked, and its client area has it for the window.
class TGridPeer : public TScrollingPeer {
public:
    explicit TGridPeer(TControl& control) : TScrollingPeer(control) {
        ClientWidget()->setFocusPolicy(Qt::StrongFocus);
        Widget()->setFocusProxy(ClientWidget());
    }
};

std::unique_ptr<TControlPeer> GridsPrivate::MakeGridPeer(TControl& control) {
    return MakePeer<TGridPeer>(control);
}

void TCustomGrid::SetScrollBars(TScrollStyle value) {
    FScrollBars = value;
    UpdateScrollRange();
}

TRect TCustomGrid::ClientRect() const {
    return Rect(0, 0, Width() - TypedPeer().BarExtent(false),
                Height() - TypedPeer().BarExtent(true));
}

// The first scrollable line that can stand at the top (left) with every line after it in view.
int TCustomGrid::MaxTopLeft(bool columns) const {
    int count = columns ? ColCount() : RowCount();
    int fixed = columns ? FFixedCols : FFixedRows;
    int room = columns ? ClientWidth() : ClientHeight();
    for (int i = 0; i < fixed; ++i)
        room -= (columns ? FColWidths[i] : FRowHeights[i]) + FGridLineWidth;
    int first = count - 1;
    for (int i = count - 1; i >= fixed; --i) {
        room -= (columns ? FColWidths[i] : FRowHeights[i]) + FGridLineWidth;
        if (room < 0)
            break;
        first = i;
    }
    return std::max(first, fixed);
}

void TCustomGrid::UpdateScrollRange() {
    // Showing one bar narrows the room for the other's lines: settle both twice.
    for (int pass = 0; pass < 2; ++pass)
        for (bool columns : {true, false}) {
            bool wanted =
                FScrollBars == ssBoth || FScrollBars == (columns ? ssHorizontal : ssVertical);
            int fixed = columns ? FFixedCols : FFixedRows;
            int maximum = MaxTopLeft(columns) - fixed;
            int position = (columns ? FTopLeft.X : FTopLeft.Y) - fixed;
            int page = columns ? VisibleColCount() : VisibleRowCount();
            TypedPeer().SetScrollBar(columns, wanted && (maximum > 0 || position > 0), maximum,
                                     page, position);
        }
}
