// The scroll box: a window with scroll bars whose children move as the bars scroll.

#include "platform/Forms.h"
#include "platform/StdPeers.h"

#include <algorithm>

// The box shows its colour behind its children.
class TScrollBoxPeer : public TScrollingPeer {
public:
    explicit TScrollBoxPeer(TControl& control) : TScrollingPeer(control) {
        Widget()->setAutoFillBackground(true);
    }
};

// ---- TControlScrollBar

bool TControlScrollBar::IsScrollBarVisible() const {
    // A bar shows only when the range exceeds the visible client extent; when the two are equal,
    // no bar is shown.
    return FRange > ClientSize();
}

int TControlScrollBar::ClientSize() const {
    return FKind == sbHorizontal ? FBox.ClientWidth() : FBox.ClientHeight();
}

int TControlScrollBar::MaxPosition() const {
    return std::max(0, FRange - ClientSize());
}

void TControlScrollBar::SetRange(int value) {
    // A negative range counts as zero, and every change resettles both bars and realigns the
    // children.
    FRange = std::max(0, value);
    FBox.UpdateScrollBars();
}

void TControlScrollBar::SetPosition(int value) {
    MoveTo(std::clamp(value, 0, MaxPosition()));
}

void TControlScrollBar::SetIncrement(int value) {
    FIncrement = std::max(1, value);
}

void TControlScrollBar::MoveTo(int position) {
    // Children move by the old position minus the new one: scrolling down from 0 to 30 moves each
    // child up by 30.
    int delta = FPosition - position;
    if (delta == 0)
        return;
    FPosition = position;
    FBox.ScrollBy(FKind == sbHorizontal ? delta : 0, FKind == sbVertical ? delta : 0);
    FBox.ShowScrollBar(*this);
}

void TControlScrollBar::Scroll(WORD code, int thumb) {
    switch (code) {
    case SB_LINEUP:
        SetPosition(FPosition - FIncrement);
        break;
    case SB_LINEDOWN:
        SetPosition(FPosition + FIncrement);
        break;
    case SB_PAGEUP:
        // A page is the visible client extent. SetPosition clamps the result, so paging past
        // either end stops at 0 or at MaxPosition.
        SetPosition(FPosition - ClientSize());
        break;
    case SB_PAGEDOWN:
        SetPosition(FPosition + ClientSize());
        break;
    case SB_THUMBTRACK:
        // Dragging the thumb moves the content live only while tracking is on. Otherwise the final
        // SB_THUMBPOSITION moves it.
        if (FTracking)
            SetPosition(thumb);
        break;
    case SB_THUMBPOSITION:
        SetPosition(thumb);
        break;
    case SB_TOP:
        SetPosition(0);
        break;
    case SB_BOTTOM:
        SetPosition(MaxPosition());
        break;
    default:
        break;
    }
}

// ---- TScrollBox

TScrollBox::TScrollBox(TComponent* AOwner)
    : TWinControl(AOwner, MakePeer<TScrollBoxPeer>), TPeerOf(Peer()) {
    SetControlStyle(ControlStyle() | TControlStyle{csAcceptsControls});
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

TRect TScrollBox::ClientRect() const {
    // The client area leaves out the room that each visible bar takes.
    return Rect(0, 0, Width() - TypedPeer().BarExtent(false),
                Height() - TypedPeer().BarExtent(true));
}

// Aligned children lay out over the whole range, from where it is scrolled to.
void TScrollBox::AdjustClientRect(TRect& Rect) const {
    // Example: with a range of 400, a client height of 150 and the box scrolled to 100, children
    // lay out in a rect that starts at y = -100 and is 400 high.
    Rect = Bounds(-FHorzScrollBar.Position(), -FVertScrollBar.Position(),
                  std::max(FHorzScrollBar.Range(), ClientWidth()),
                  std::max(FVertScrollBar.Range(), ClientHeight()));
}

void TScrollBox::ShowScrollBar(const TControlScrollBar& bar) {
    // The position is capped by the current maximum, since it may not yet be clamped after the
    // range shrank.
    TypedPeer().SetScrollBar(bar.Kind() == sbHorizontal, bar.IsScrollBarVisible(),
                             bar.MaxPosition(), bar.ClientSize(),
                             std::min(bar.Position(), bar.MaxPosition()));
}

// Showing one bar narrows the room for the other: both are settled twice before each position
// is kept within what is left to scroll.
void TScrollBox::UpdateScrollBars() {
    for (int pass = 0; pass < 2; ++pass) {
        ShowScrollBar(FHorzScrollBar);
        ShowScrollBar(FVertScrollBar);
    }
    // SetPosition clamps a position left beyond a shrunken range, and in doing so scrolls the
    // children back.
    for (TControlScrollBar* bar : {&FHorzScrollBar, &FVertScrollBar})
        bar->SetPosition(bar->Position());
    Realign();
}

void TScrollBox::ScrollBy(int dx, int dy) {
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        // Each child's bounds shift by the same amount, so the children keep their places relative
        // to each other.
        child->SetBounds(child->Left() + dx, child->Top() + dy, child->Width(), child->Height());
    }
}

void TScrollBox::Resize() {
    // The bars are settled first, because the client size they leave depends on the new size.
    UpdateScrollBars();
    TWinControl::Resize();
}

void TScrollBox::WndProc(TMessage& Message) {
    if (Message.Msg != WM_HSCROLL && Message.Msg != WM_VSCROLL) {
        TWinControl::WndProc(Message);
        return;
    }
    bool horizontal = Message.Msg == WM_HSCROLL;
    TControlScrollBar& bar = horizontal ? FHorzScrollBar : FVertScrollBar;
    // The low word of WParam is the scroll code. The thumb position comes from the peer, not from
    // the message.
    bar.Scroll(LOWORD(Message.WParam), TypedPeer().TrackPosition(horizontal));
}
