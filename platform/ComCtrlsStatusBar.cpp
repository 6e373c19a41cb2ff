/*
 * Draws a status bar by hand. Its panels are plain objects owned by TStatusPanels, and each setter
 * on a panel or on the list invalidates the bar so the next Paint shows the change. Paint lays the
 * panels out left to right from their widths through PanelRect, frames them by bevel and writes
 * their text, or writes SimpleText alone when the simple panel is on. The peer holds a Qt size
 * grip, hidden until SetSizeGrip or Paint places it in the bottom-right corner.
 */
#include "platform/ComCtrls.h"
#include "platform/StdPeers.h"

#include <QSizeGrip>

#include <algorithm>

void TStatusPanel::SetText(const String& value) {
    FText = value;
    FBar.Invalidate();
}

void TStatusPanel::SetWidth(int value) {
    FWidth = value;
    FBar.Invalidate();
}

void TStatusPanel::SetAlignment(TAlignment value) {
    FAlignment = value;
    FBar.Invalidate();
}

TStatusPanel* TStatusPanels::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FItems[index].get();
}

TStatusPanel* TStatusPanels::Add() {
    FItems.push_back(std::make_unique<TStatusPanel>(FBar));
    FBar.Invalidate();
    return FItems.back().get();
}

void TStatusPanels::Delete(int index) {
    // Called only for its bounds check: a bad index raises EListError before anything is erased.
    Items(index);
    FItems.erase(FItems.begin() + index);
    FBar.Invalidate();
}

class TStatusBarPeer : public TPaintedPeer {
public:
    explicit TStatusBarPeer(TControl& control)
        : TPaintedPeer(control), FGrip(new QSizeGrip(Widget())) {
        FGrip->hide();
    }
    void ShowGrip(bool shown, const TRect& client) {
        // The grip is a square of at most 16 pixels in the client area's bottom-right corner, and
        // smaller on a bar less high.
        int size = std::min(client.Height(), 16);
        FGrip->setGeometry(client.Right - size, client.Bottom - size, size, size);
        FGrip->setVisible(shown);
    }

private:
    QSizeGrip* FGrip;
};

namespace {

// Between a panel's frame and its text, on either side.
constexpr int PanelTextMargin = 2;
constexpr int PanelFrameWidth = 1;

void DrawPanelText(TCanvas& canvas, const TRect& rect, const String& text, TAlignment alignment) {
    TSize extent = canvas.TextExtent(text);
    // Centred example: a rectangle from 10 to 110 and text 40 wide puts x at 10 + (100 - 40) / 2 =
    // 40.
    int x = alignment == taLeftJustify    ? rect.Left + PanelTextMargin
            : alignment == taRightJustify ? rect.Right - PanelTextMargin - extent.cx
                                          : rect.Left + (rect.Width() - extent.cx) / 2;
    // A clear brush writes the text without filling a background over the frame.
    canvas.Brush().SetStyle(bsClear);
    canvas.TextRect(rect, x, rect.Top + (rect.Height() - extent.cy) / 2, text);
}

} // namespace

TStatusBar::TStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner, MakePeer<TStatusBarPeer>), TPeerOf(Peer()), FPanels(*this) {
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 19);
    // Aligned to the bottom, with the grip shown from the start.
    SetAlign(alBottom);
    SetSizeGrip(true);
}

void TStatusBar::SetSimplePanel(bool value) {
    FSimplePanel = value;
    Invalidate();
}

void TStatusBar::SetSimpleText(const String& value) {
    FSimpleText = value;
    Invalidate();
}

void TStatusBar::SetSizeGrip(bool value) {
    FSizeGrip = value;
    TypedPeer().ShowGrip(value, ClientRect());
}

TRect TStatusBar::PanelRect(int index) const {
    // Checks the index first. Widths of 50, 80 and 50 on a bar 300 wide give the last panel 130 to
    // 300; std::max leaves a panel that starts past the right edge empty rather than inverted.
    FPanels.Items(index);
    int left = 0;
    for (int i = 0; i < index; ++i)
        left += FPanels.Items(i)->Width();
    int right = index == FPanels.Count() - 1 ? ClientWidth() : left + FPanels.Items(index)->Width();
    return Rect(left, 2, std::max(left, right), ClientHeight());
}

void TStatusBar::Paint() {
    // The grip is placed again on each paint so it follows the bar's current size.
    TypedPeer().ShowGrip(FSizeGrip, ClientRect());
    TCanvas& canvas = Canvas();
    canvas.Font().Assign(Font());
    if (FSimplePanel) {
        // Simple mode draws no frame and ignores the panels.
        DrawPanelText(canvas, Rect(0, 2, ClientWidth(), ClientHeight()), FSimpleText,
                      taLeftJustify);
        return;
    }
    for (int i = 0; i < FPanels.Count(); ++i) {
        const TStatusPanel& panel = *FPanels.Items(i);
        TRect rect = PanelRect(i);
        if (panel.Bevel() == pbLowered)
            Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, PanelFrameWidth);
        else if (panel.Bevel() == pbRaised)
            Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, PanelFrameWidth);
        DrawPanelText(canvas, rect, panel.Text(), panel.Alignment());
    }
}
