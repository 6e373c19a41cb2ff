/*
 * Implements panels, bevels, images, paint boxes, radio groups and the timer on top of the
 * platform's controls. The painted controls keep their look in fields whose setters call
 * Invalidate, and the panel also calls Realign, so the next Paint reflects the change. A radio
 * group rebuilds its radio buttons whenever its item list changes, lays them out in columns below
 * the caption, and turns their clicks into ItemIndex and Click. A timer keeps a QTimer inside
 * TTimerCore, which calls Timer on each timeout and passes any exception to Application.
 */
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdPeers.h"

#include <QTimer>

#include <algorithm>

namespace {

void FrameBevel(TCanvas& canvas, TRect& rect, TBevelCut cut, int width) {
    if (cut == bvLowered)
        Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, width);
    else if (cut == bvRaised)
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, width);
    else if (cut == bvSpace)
        rect = Rect(rect.Left + width, rect.Top + width, rect.Right - width, rect.Bottom - width);
}

// Moves every side inward by `by`. For example, (0,0,100,40) inset by 2 becomes (2,2,98,38).
void Inset(TRect& rect, int by) {
    rect = Rect(rect.Left + by, rect.Top + by, rect.Right - by, rect.Bottom - by);
}

} // namespace

// ---- TPanel

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner, MakePeer<TPaintedPeer>) {
    // With csAcceptsControls, other controls can be placed on the panel.
    SetControlStyle(ControlStyle() | TControlStyle{csAcceptsControls});
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TPanel::FrameChanged() {
    // AdjustClientRect depends on the frame fields, so aligned children must be placed again
    // before repainting.
    Realign();
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut value) {
    FBevelInner = value;
    FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut value) {
    FBevelOuter = value;
    FrameChanged();
}

void TPanel::SetBevelWidth(int value) {
    // The bevel width is kept at 1 or more, and the border width at 0 or more.
    FBevelWidth = std::max(value, 1);
    FrameChanged();
}

void TPanel::SetBorderWidth(int value) {
    FBorderWidth = std::max(value, 0);
    FrameChanged();
}

void TPanel::SetBorderStyle(TBorderStyle value) {
    FBorderStyle = value;
    FrameChanged();
}

void TPanel::AdjustClientRect(TRect& Rect) const {
    // The insets follow the same order Paint draws in: the single line, the outer bevel, the
    // border, then the inner bevel. For example, bsSingle, a raised outer bevel of width 1, a
    // border of 2 and no inner bevel leave 4 pixels on each side.
    if (FBorderStyle == bsSingle)
        Inset(Rect, 1);
    if (FBevelOuter != bvNone)
        Inset(Rect, FBevelWidth);
    Inset(Rect, FBorderWidth);
    if (FBevelInner != bvNone)
        Inset(Rect, FBevelWidth);
}

void TPanel::Paint() {
    TCanvas& canvas = TCustomControl::Canvas();
    TRect rect = ClientRect();
    if (FBorderStyle == bsSingle)
        Frame3D(canvas, rect, clWindowFrame, clWindowFrame, 1);
    FrameBevel(canvas, rect, FBevelOuter, FBevelWidth);
    Inset(rect, FBorderWidth);
    FrameBevel(canvas, rect, FBevelInner, FBevelWidth);
    // The accelerator marker is removed before the caption is measured and drawn.
    String caption = WithoutAccelerator(Caption());
    if (caption.empty())
        return;
    TSize extent = canvas.TextExtent(caption);
    // For a centred caption, a rectangle 100 wide and text 40 wide give x = Left + 30; y is
    // centred the same way.
    int x = FAlignment == taLeftJustify    ? rect.Left
            : FAlignment == taRightJustify ? rect.Right - extent.cx
                                           : rect.Left + (rect.Width() - extent.cx) / 2;
    int y = rect.Top + (rect.Height() - extent.cy) / 2;
    canvas.Brush().SetStyle(bsClear);
    canvas.TextRect(rect, x, y, caption);
}

void TPanel::WndProc(TMessage& Message) {
    TCustomControl::WndProc(Message);
    // A change of caption or font affects only the painting, not the layout, so a repaint is
    // enough.
    if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_FONTCHANGED)
        Invalidate();
}

// ---- TBevel

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape value) {
    FShape = value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
    FStyle = value;
    Invalidate();
}

// Two lines side by side, the first in the shadow's colour when lowered, so the line looks cut
// in; a frame is an etched box, two boxes one pixel apart.
void TBevel::Paint() {
    TCanvas& canvas = TGraphicControl::Canvas();
    // Raised simply swaps the two colours of lowered.
    TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    int w = Width();
    int h = Height();
    auto line = [&canvas](TColor color, int x1, int y1, int x2, int y2) {
        canvas.Pen().SetColor(color);
        canvas.MoveTo(x1, y1);
        canvas.LineTo(x2, y2);
    };
    TRect box = ClientRect();
    switch (FShape) {
    case bsBox:
        Frame3D(canvas, box, first, second, 1);
        break;
    case bsFrame: {
        // The inner box, one pixel down and right in the second colour, is drawn first. The outer
        // box in the first colour then sits over it, which leaves two offset outlines.
        TRect inner = Rect(1, 1, w, h);
        Frame3D(canvas, inner, second, second, 1);
        TRect outer = Rect(0, 0, w - 1, h - 1);
        Frame3D(canvas, outer, first, first, 1);
        break;
    }
    case bsTopLine:
        line(first, 0, 0, w, 0);
        line(second, 0, 1, w, 1);
        break;
    case bsBottomLine:
        // Bottom and right lines use the last two pixel rows or columns. For example, a height of
        // 50 draws at y 48 and 49.
        line(first, 0, h - 2, w, h - 2);
        line(second, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, h);
        line(second, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(first, w - 2, 0, w - 2, h);
        line(second, w - 1, 0, w - 1, h);
        break;
    // A spacer draws nothing and only takes up room.
    case bsSpacer:
        break;
    }
}

// ---- TImage

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 105, 105);
    FPicture.OnChange = [this](TObject*) { PictureChanged(); };
}

TCanvas& TImage::Canvas() {
    // The picture becomes a bitmap of the control's size as it is at this call. Every call
    // invalidates, whether or not anything is then drawn.
    if (FPicture.Empty())
        FPicture.Bitmap().SetSize(Width(), Height());
    // What is drawn now shows at the next painting.
    Invalidate();
    return FPicture.Bitmap().Canvas();
}

void TImage::PictureChanged() {
    // Each change of the picture makes its graphic opaque again.
    if (FPicture.Graphic())
        FPicture.Graphic()->SetTransparent(false);
    // Auto size keeps Left and Top and takes the picture's size; an empty picture leaves the
    // bounds as they are.
    if (FAutoSize && !FPicture.Empty())
        SetBounds(Left(), Top(), FPicture.Width(), FPicture.Height());
    Invalidate();
}

void TImage::SetAutoSize(bool value) {
    FAutoSize = value;
    // Turning auto size on takes effect at once, not only at the next change of the picture.
    PictureChanged();
}

void TImage::SetStretch(bool value) {
    FStretch = value;
    Invalidate();
}

void TImage::Paint() {
    TGraphic* graphic = FPicture.Graphic();
    if (!graphic || graphic->Empty())
        return;
    TCanvas& canvas = TGraphicControl::Canvas();
    // Stretch draws over the whole client area; otherwise the graphic is drawn at its own size
    // from the top-left corner.
    if (FStretch)
        graphic->Draw(canvas, ClientRect());
    else
        canvas.Draw(0, 0, *graphic);
}

// ---- TPaintBox

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
    // Without an OnPaint handler the box paints nothing.
    if (OnPaint)
        OnPaint(this);
}

// ---- TRadioGroup

TRadioGroup::TRadioGroup(TComponent* AOwner) : TGroupBox(AOwner) {
    // Every change to Items rebuilds the buttons. The destructor removes this handler, so changes
    // to FItems during destruction no longer call MakeButtons.
    FItems.OnChange = [this](TObject*) { MakeButtons(); };
}

TRadioGroup::~TRadioGroup() {
    FItems.OnChange = nullptr;
}

TRadioButton* TRadioGroup::Buttons(int index) const {
    // Throws EListError for any index outside 0 to the button count minus 1.
    if (index < 0 || index >= static_cast<int>(FButtons.size()))
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return FButtons[index];
}

// One button per item, the checked one kept when it still exists.
void TRadioGroup::MakeButtons() {
    // FUpdating makes ButtonClicked ignore the clicks that SetChecked below may cause, so a
    // rebuild raises no OnClick.
    FUpdating = true;
    // Buttons are removed from the end and added at the end, and the rest are reused. Going from 3
    // items to 5 keeps the first three buttons and adds two.
    while (FButtons.size() > static_cast<size_t>(FItems.Count())) {
        FButtons.back()->Free();
        FButtons.pop_back();
    }
    while (FButtons.size() < static_cast<size_t>(FItems.Count())) {
        auto* button = new TRadioButton(this);
        button->SetParent(this);
        button->OnClick = [this](TObject* Sender) { ButtonClicked(Sender); };
        FButtons.push_back(button);
    }
    // An index beyond the new count becomes -1. An index still in range stays on the same
    // position, even if that item's text changed.
    if (FItemIndex >= FItems.Count())
        FItemIndex = -1;
    for (size_t i = 0; i < FButtons.size(); ++i) {
        FButtons[i]->SetCaption(FItems.Get(static_cast<int>(i)));
        FButtons[i]->SetChecked(static_cast<int>(i) == FItemIndex);
    }
    FUpdating = false;
    // Layout runs after FUpdating is cleared and only once all the captions are set.
    ArrangeButtons();
}

// Buttons fill the columns from the top, each column as many as it takes, below the caption.
void TRadioGroup::ArrangeButtons() {
    int count = static_cast<int>(FButtons.size());
    if (count == 0)
        return;
    // Rounds up, so 5 items in 2 columns give 3 per column: the first column takes 3 and the
    // second 2.
    int perColumn = (count + FColumns - 1) / FColumns;
    int textHeight = TypedPeer().CaptionHeight();
    // Ten pixels of the width are left out before the rest is split into columns, and the first
    // column starts at x = 8.
    int columnWidth = (Width() - 10) / FColumns;
    int space = Height() - textHeight - 5;
    // The height below the caption is shared evenly and the remainder is split to centre the
    // buttons. With a space of 101 and 3 per column, each button is 33 high and the top gains 1.
    int buttonHeight = space / perColumn;
    int top = textHeight + 1 + (space % perColumn) / 2;
    for (int i = 0; i < count; ++i)
        FButtons[i]->SetBounds((i / perColumn) * columnWidth + 8,
                               (i % perColumn) * buttonHeight + top, columnWidth, buttonHeight);
}

void TRadioGroup::ButtonClicked(TObject* Sender) {
    // Ignores clicks caused by MakeButtons or by clearing the index.
    if (FUpdating)
        return;
    auto it = std::find(FButtons.begin(), FButtons.end(), Sender);
    // A sender that is not one of this group's buttons changes nothing.
    if (it == FButtons.end())
        return;
    FItemIndex = static_cast<int>(it - FButtons.begin());
    Click();
}

void TRadioGroup::SetItemIndex(int value) {
    // An out-of-range value, including one below -1, clears the selection instead of throwing.
    if (value < -1 || value >= static_cast<int>(FButtons.size()))
        value = -1;
    if (value == FItemIndex)
        return;
    // Clearing unchecks the button with FUpdating set, so no OnClick is raised.
    if (value < 0) {
        FUpdating = true;
        FButtons[FItemIndex]->SetChecked(false);
        FUpdating = false;
        FItemIndex = -1;
        return;
    }
    // The button's click reaches ButtonClicked, which takes the index and raises OnClick.
    FButtons[value]->SetChecked(true);
    FItemIndex = value;
}

void TRadioGroup::SetColumns(int value) {
    // Columns are kept between 1 and 16, so ArrangeButtons never divides by zero.
    FColumns = std::clamp(value, 1, 16);
    ArrangeButtons();
}

void TRadioGroup::Resize() {
    // The buttons are laid out for the new size before the inherited Resize runs.
    ArrangeButtons();
    TGroupBox::Resize();
}

void TRadioGroup::WndProc(TMessage& Message) {
    TGroupBox::WndProc(Message);
    // A new font changes the caption height, which ArrangeButtons uses for the top of the buttons.
    if (Message.Msg == CM_FONTCHANGED)
        ArrangeButtons();
}

// ---- TTimer

// The system timer behind a TTimer.
class TTimerCore {
public:
    // The QTimer lives inside this core, which the TTimer owns, so the captured reference cannot
    // outlive the timer.
    explicit TTimerCore(TTimer& timer) {
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [&timer] {
            // An exception from OnTimer goes to Application->HandleException, with the timer as
            // sender, and does not escape the timeout signal.
            try {
                timer.Timer();
            } catch (...) {
                Application->HandleException(&timer);
            }
        });
    }
    // Starts the interval afresh; a timer that does not run stops.
    void Restart(bool running, int interval) {
        // Stopping first means that even a running timer whose settings did not change starts a
        // full new interval.
        FTimer.stop();
        if (running)
            FTimer.start(interval);
    }

private:
    QTimer FTimer;
};

TTimer::TTimer(TComponent* AOwner)
    : TComponent(AOwner), FCore(std::make_unique<TTimerCore>(*this)) {
    // With the default settings, enabled with an interval of 1000, the timer fires every second
    // from the moment it is constructed.
    UpdateTimer();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool value) {
    FEnabled = value;
    UpdateTimer();
}

void TTimer::SetInterval(int value) {
    FInterval = value;
    UpdateTimer();
}

// Any change starts the interval afresh.
void TTimer::UpdateTimer() {
    // A timer that is disabled or has an interval of 0 or less is just stopped.
    FCore->Restart(Running(), FInterval);
}

void TTimer::Timer() {
    if (OnTimer)
        OnTimer(this);
}

bool TestHooks::FireTimer(TTimer& timer) {
    // Uses the same Running test as the real timer. The call below goes straight to Timer, so an
    // exception from OnTimer reaches the caller instead of HandleException.
    if (!timer.Running())
        return false;
    timer.Timer();
    return true;
}
