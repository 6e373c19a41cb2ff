// The speed button: pressing, groups, the drop-down menu, auto-repeat, the flat look that follows
// the mouse, and its face drawn in one piece.

#include "widgets/QmCtrls.h"

#include "platform/Events.h"
#include "platform/Forms.h"
#include "platform/Win32Draw.h"
#include "widgets/GlyphButtons.h"
#include "widgets/Vclutils.h"

#include <algorithm>

namespace {

// The buttons alive, and the pattern of pressed group buttons they share while any is.
int ButtonCount = 0;

// Made on first use by ExclusivePattern and freed by the destructor of the last button, as counted
// by ButtonCount.
std::unique_ptr<TBitmap>& PatternSlot() {
    static std::unique_ptr<TBitmap> pattern;
    return pattern;
}

const TBitmap& ExclusivePattern() {
    if (!PatternSlot())
        PatternSlot() = BuildCheckerPattern(clBtnFace, clBtnHighlight);
    return *PatternSlot();
}

// The desktop's own button frames are the new ones.
bool NewStyleControls() {
    // Always true, so bsAutoDetect draws the same frames as bsNew.
    return true;
}

void FrameLine(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight) {
    Frame3D(canvas, rect, topLeft, bottomRight, 1);
}

// Stores a property's value; false when it already had it.
template <typename T> bool StoreIfNew(T& field, T value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// Each FrameLine draws a one-pixel ring through Frame3D, with rect passed by reference. The face
// returned is rect as those calls left it, inset by one more pixel.
TRect DrawSpeedButtonFrame(TCanvas& canvas, TRect rect, bool down, bool flat, TButtonStyle style) {
    const bool newStyle = style == bsNew || (style == bsAutoDetect && NewStyleControls());
    if (down && newStyle) {
        FrameLine(canvas, rect, clWindowFrame, clBtnHighlight);
        if (!flat)
            FrameLine(canvas, rect, clBtnShadow, clBtnFace);
    } else if (down) {
        if (flat) {
            FrameLine(canvas, rect, clWindowFrame, clBtnHighlight);
        } else {
            // The old-style pressed frame is a window-frame ring with a shadow line along its left
            // and top edges inside it.
            FrameLine(canvas, rect, clWindowFrame, clWindowFrame);
            canvas.Pen().SetColor(clBtnShadow);
            canvas.Polyline({Point(rect.Left, rect.Bottom - 1), Point(rect.Left, rect.Top),
                             Point(rect.Right, rect.Top)});
        }
    } else if (newStyle) {
        if (flat) {
            FrameLine(canvas, rect, clBtnHighlight, clBtnShadow);
        } else {
            FrameLine(canvas, rect, clBtnHighlight, clWindowFrame);
            FrameLine(canvas, rect, clBtnFace, clBtnShadow);
        }
    } else if (flat) {
        FrameLine(canvas, rect, clBtnHighlight, clWindowFrame);
    } else {
        FrameLine(canvas, rect, clWindowFrame, clWindowFrame);
        FrameLine(canvas, rect, clBtnHighlight, clBtnShadow);
    }
    return Inset(rect, 1);
}

TQmSpeedButton::TQmSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TQmButtonGlyph>()) {
    // Counted so that the last destructor can free the shared exclusive pattern.
    ++ButtonCount;
    SetBounds(0, 0, 25, 25);
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
    SetShowHint(true);
    FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TQmSpeedButton::~TQmSpeedButton() {
    // OnChange is cleared before the glyph goes, so its teardown cannot call Invalidate on a
    // button being destroyed.
    FGlyph->OnChange = nullptr;
    FGlyph.reset();
    FRepeatTimer.reset();
    if (--ButtonCount == 0)
        PatternSlot().reset();
}

// ---- Properties

void TQmSpeedButton::SetAlignment(TAlignment value) {
    if (value == FGlyph->Alignment)
        return;
    FGlyph->Alignment = value;
    Invalidate();
}

void TQmSpeedButton::SetWordWrap(bool value) {
    if (value == FGlyph->WordWrap)
        return;
    FGlyph->WordWrap = value;
    Invalidate();
}

void TQmSpeedButton::SetLayout(TButtonLayout value) {
    if (StoreIfNew(FLayout, value))
        Invalidate();
}

void TQmSpeedButton::SetSpacing(int value) {
    if (StoreIfNew(FSpacing, value))
        Invalidate();
}

void TQmSpeedButton::SetMargin(int value) {
    // Values below -1 are ignored. -1 means spread evenly.
    if (value >= -1 && StoreIfNew(FMargin, value))
        Invalidate();
}

void TQmSpeedButton::SetFlat(bool value) {
    if (StoreIfNew(FFlat, value))
        Invalidate();
}

void TQmSpeedButton::SetStyle(TButtonStyle value) {
    if (StoreIfNew(FStyle, value))
        Invalidate();
}

void TQmSpeedButton::SetTransparent(bool value) {
    if (StoreIfNew(FTransparent, value))
        Invalidate();
}

void TQmSpeedButton::SetMarkDropDown(bool value) {
    if (StoreIfNew(FMarkDropDown, value))
        Invalidate();
}

void TQmSpeedButton::SetGrayedInactive(bool value) {
    if (StoreIfNew(FGrayedInactive, value))
        Invalidate();
}

void TQmSpeedButton::SetGlyph(const TBitmap& value) {
    FGlyph->SetGlyph(value);
    Invalidate();
}

void TQmSpeedButton::SetNumGlyphs(int value) {
    // At most five cells, one for each SpeedButtonState.
    value = std::min(value, 5);
    if (value == FGlyph->NumGlyphs())
        return;
    FGlyph->SetNumGlyphs(value);
    Invalidate();
}

void TQmSpeedButton::SetGroupIndex(int value) {
    FGroupIndex = value;
    // Announced to the rest of the group, whose GroupButtonPressed copies this button's
    // AllowAllUp, so a whole group shares one setting.
    NotifyGroup();
}

void TQmSpeedButton::SetAllowAllUp(bool value) {
    FAllowAllUp = value;
    NotifyGroup();
}

void TQmSpeedButton::SetDropDownMenu(TPopupMenu* value) {
    FDropDownMenu = value;
    // Asked so that Notification clears FDropDownMenu when the menu is destroyed.
    if (value)
        value->FreeNotification(this);
    // The menu only changes the face when the mark is drawn.
    if (FMarkDropDown)
        Invalidate();
}

void TQmSpeedButton::SetAllowTimer(bool value) {
    FAllowTimer = value;
    // The timer is destroyed, and StartRepeat makes a new one when AllowTimer is set again.
    if (!value)
        FRepeatTimer.reset();
}

void TQmSpeedButton::SetDown(bool value) {
    // A button outside any group (index 0) never stays down. A down button rises only if
    // AllowAllUp is set. Example: group 1 with AllowAllUp off and Down true, SetDown(false)
    // returns at once.
    if (FGroupIndex == 0)
        value = false;
    if (value == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = value;
    if (value) {
        if (FState == sbsUp)
            Invalidate();
        FState = sbsExclusive;
    } else {
        FState = sbsUp;
    }
    Repaint();
    // Only going down is announced, so that the other down button of the group rises.
    if (value)
        NotifyGroup();
    Invalidate();
}

// ---- Groups

void TQmSpeedButton::NotifyGroup() {
    NotifyButtonGroup(*this, CM_QMBUTTONPRESSED, FGroupIndex);
}

void TQmSpeedButton::GroupButtonPressed(const TMessage& Message) {
    // The sender comes from LParam. The message is ignored for other groups, for an unparented
    // button, and for the sender itself.
    auto* sender = reinterpret_cast<TQmSpeedButton*>(Message.LParam);
    if (static_cast<int>(Message.WParam) != FGroupIndex || !Parent() || sender == this)
        return;
    // This button rises only when the sender went down, so a sender that rose leaves the rest
    // alone.
    if (sender->FDown && FDown) {
        FDown = false;
        FState = sbsUp;
        Repaint();
    }
    FAllowAllUp = sender->FAllowAllUp;
}

// ---- Clicks

void TQmSpeedButton::Click() {
    if (TForm* form = GetParentForm(this))
        form->SetModalResult(FModalResult);
    TGraphicControl::Click();
}

void TQmSpeedButton::Loaded() {
    TGraphicControl::Loaded();
    // The first state image is made once the stored properties are in, so the first paint has it
    // ready.
    PrepareStateImage();
}

void TQmSpeedButton::PrepareStateImage() {
    FGlyph->GetStateImage(!Enabled() ? sbsDisabled : FFlat ? sbsInactive : sbsUp);
}

void TQmSpeedButton::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDropDownMenu)
        FDropDownMenu = nullptr;
}

// The pointer lies on the button.
bool TQmSpeedButton::OnButton(int X, int Y) const {
    return X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight();
}

void TQmSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // While a menu opened by an earlier press is still up, a new press is ignored.
    if (FMenuTracking)
        return;
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (!Enabled())
        return;
    if (!FMouseInside) {
        FMouseInside = true;
        Repaint();
    }
    if (Button != mbLeft)
        return;
    if (!FDown) {
        FState = sbsDown;
        Repaint();
    }
    FDragging = true;
    FMenuTracking = true;
    try {
        // The menu blocks until it closes, and its release never reaches MouseUp, so the press is
        // finished here. FMenuTracking is still set, so FinishPress sends no Click for a menu
        // button.
        if (ShowDropDownMenu(MenuAnchorPoint(), false))
            FinishPress(Button, X, Y);
        DropClosingClick();
    } catch (...) {
        FMenuTracking = false;
        throw;
    }
    FMenuTracking = false;
    if (FAllowTimer)
        StartRepeat();
}

// The press that closed the menu over the button must not press it again.
void TQmSpeedButton::DropClosingClick() {
    if (!Parent())
        return;
    const HWND window = Parent()->Handle();
    for (UINT press : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}) {
        TMessage queued;
        if (!PeekPostedMessage(window, press, queued))
            continue;
        // Queued coordinates are in the parent's client space. Example: a press at (130, 12) on a
        // button at Left 120 and Top 4 lies at (10, 8), which is on the button, so it is dropped.
        const int x = static_cast<short>(LOWORD(queued.LParam)) - Left();
        const int y = static_cast<short>(HIWORD(queued.LParam)) - Top();
        if (OnButton(x, y))
            DropQueuedMessage(window, press);
    }
}

void TQmSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging)
        return;
    // While held, a down group button keeps the exclusive look; otherwise the look follows the
    // pointer on or off the button.
    const SpeedButtonState state = FDown ? sbsExclusive : OnButton(X, Y) ? sbsDown : sbsUp;
    if (state != FState) {
        FState = state;
        Repaint();
    }
}

void TQmSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    FinishPress(Button, X, Y);
    if (FRepeatTimer)
        FRepeatTimer->SetEnabled(false);
}

void TQmSpeedButton::FinishPress(TMouseButton Button, int X, int Y) {
    if (FDragging && Button == mbLeft) {
        FDragging = false;
        const bool inside = OnButton(X, Y);
        // A button outside any group springs back up. FMouseInside is cleared so that
        // CheckMouseOver below sets it from the real cursor.
        if (FGroupIndex == 0) {
            FState = sbsUp;
            FMouseInside = false;
            if (inside)
                Repaint();
            else
                Invalidate();
        } else if (inside) {
            // Releasing a group button on it toggles it through SetDown, which keeps the
            // AllowAllUp rule.
            SetDown(!FDown);
            if (FDown)
                Repaint();
        } else {
            if (FDown)
                FState = sbsExclusive;
            Repaint();
        }
        // Only a release on the button clicks it, and never one that finished a menu press.
        if (inside && !FMenuTracking)
            Click();
    }
    CheckMouseOver();
}

// ---- The drop-down menu

TPoint TQmSpeedButton::MenuAnchorPoint() const {
    if (!FDropDownMenu)
        return Point(0, 0);
    const TPopupAlignment alignment = FDropDownMenu->Alignment();
    if (FMenuPosition == dmpBottom) {
        switch (alignment) {
        case paLeft:
            // Example on a 25 by 25 button: dmpBottom with paLeft gives (-1, 25), and with paRight
            // gives (26, 25).
            return Point(-1, Height());
        case paRight:
            return Point(Width() + 1, Height());
        case paCenter:
            break;
        }
        return Point(Width() / 2, Height());
    }
    switch (alignment) {
    case paLeft:
        return Point(Width(), -1);
    case paRight:
        return Point(-1, -1);
    case paCenter:
        break;
    }
    return Point(Width() / 2, Height());
}

bool TQmSpeedButton::ShowDropDownMenu(const TPoint& point, bool forced) {
    if (!FDropDownMenu || (!forced && !FDropDownMenu->AutoPopup()))
        return false;
    // Capture is released first so the menu gets the mouse. Popup returns once the menu closes.
    SetMouseCapture(false);
    FDropDownMenu->SetPopupComponent(this);
    const TPoint at = ClientToScreen(point);
    FDropDownMenu->Popup(at.x, at.y);
    return true;
}

// ---- Auto-repeat

void TQmSpeedButton::StartRepeat() {
    if (!FRepeatTimer) {
        FRepeatTimer = std::make_unique<TTimer>(nullptr);
        FRepeatTimer->OnTimer = Handler(this, &TQmSpeedButton::RepeatTick);
    }
    // The first tick waits InitPause (500 by default). RepeatTick then switches to RepeatInterval
    // (100).
    FRepeatTimer->SetInterval(FInitPause);
    FRepeatTimer->SetEnabled(true);
}

void TQmSpeedButton::RepeatTick(TObject*) {
    FRepeatTimer->SetInterval(FRepeatInterval);
    // The interval is set before the check, so a tick that does not click still moves to the
    // repeat pace. It clicks only while the button is pressed under the pointer and the mouse is
    // still captured.
    if (FState != sbsDown || !MouseCapture())
        return;
    try {
        Click();
    } catch (...) {
        // The timer is stopped before the exception goes on, so a failing click is not repeated.
        if (FRepeatTimer)
            FRepeatTimer->SetEnabled(false);
        throw;
    }
}

// ---- The mouse over the button

void TQmSpeedButton::CheckMouseOver() {
    TPoint cursor;
    GetCursorPos(&cursor);
    // Over the button only when it is enabled, it is the control under the cursor, and the
    // application is active.
    const bool inside = Enabled() && FindDragTarget(cursor, true) == this && IsActiveApplication();
    if (inside == FMouseInside)
        return;
    if (inside)
        MouseCameIn();
    else
        MouseWentOut();
}

void TQmSpeedButton::MouseCameIn() {
    FMouseInside = true;
    if (FFlat)
        Repaint();
    NotifyMouseIn();
}

void TQmSpeedButton::MouseWentOut() {
    FMouseInside = false;
    if (FFlat)
        Invalidate();
    NotifyMouseOut();
}

void TQmSpeedButton::NotifyMouseIn() {
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TQmSpeedButton::NotifyMouseOut() {
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// ---- Messages

void TQmSpeedButton::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDBLCLK:
        // A double click that closed the menu is not passed on. OnDblClick fires only for a button
        // that is down.
        if (FMenuTracking)
            return;
        TGraphicControl::WndProc(Message);
        if (FDown && OnDblClick)
            OnDblClick(this);
        return;
    case CM_DIALOGCHAR:
        if (IsAccel(static_cast<WORD>(Message.WParam), Caption()) && Enabled()) {
            Click();
            // A Result of 1 tells the dialog that the accelerator was used.
            Message.Result = 1;
            return;
        }
        break;
    case CM_QMBUTTONPRESSED:
        // Group news is handled here only and is not passed to the base class.
        GroupButtonPressed(Message);
        return;
    default:
        break;
    }
    TGraphicControl::WndProc(Message);
    switch (Message.Msg) {
    case CM_ENABLEDCHANGED:
        // Enabling or disabling changes which state image the first paint needs, and may change
        // whether the mouse counts as inside.
        PrepareStateImage();
        CheckMouseOver();
        Repaint();
        break;
    case CM_VISIBLECHANGED:
        if (Visible())
            CheckMouseOver();
        break;
    case CM_MOUSEENTER:
        if (!FMouseInside && Enabled() && IsActiveApplication())
            MouseCameIn();
        break;
    case CM_MOUSELEAVE:
        if (FMouseInside && Enabled() && !FDragging)
            MouseWentOut();
        break;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
        Invalidate();
        break;
    case CM_SYSCOLORCHANGE:
        // State images bake in system colours such as the button face, so they are cut again.
        FGlyph->ReleaseImages();
        Invalidate();
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        CheckMouseOver();
        break;
    default:
        break;
    }
}

// ---- Painting

void TQmSpeedButton::FillExclusivePattern(TCanvas& canvas, const TRect& rect) {
    const TBitmap& pattern = ExclusivePattern();
    // The 8 by 8 pattern is tiled from the face bitmap's origin and clipped to its size.
    for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, FFace.Height()); ++y)
        for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, FFace.Width()); ++x)
            canvas.SetPixels(x, y, pattern.PixelAt(x % 8, y % 8));
}

void TQmSpeedButton::Paint() {
    // Disabling cancels any drag. On re-enabling, the state returns to exclusive for a down group
    // button, otherwise to up.
    if (!Enabled()) {
        FState = sbsDisabled;
        FDragging = false;
    } else if (FState == sbsDisabled) {
        FState = FDown && FGroupIndex != 0 ? sbsExclusive : sbsUp;
    }
    // A flat button without the mouse is painted inactive, but the inactive look is never stored
    // in FState.
    const SpeedButtonState paintState = FFlat && !FMouseInside ? sbsInactive : FState;
    // The face is drawn off screen in FFace and copied in one go.
    FFace.SetSize(Width(), Height());
    TCanvas& canvas = FFace.Canvas();
    canvas.Font().Assign(Font());
    canvas.Brush().SetStyle(bsSolid);
    FillWith(canvas, Rect(0, 0, Width(), Height()), clBtnFace);
    if (FTransparent)
        PaintBehindControl(this, canvas);
    TRect face = Rect(0, 0, Width(), Height());
    const bool pushed = FState == sbsDown || FState == sbsExclusive;
    // An inactive flat button has no frame, only a two-pixel inset, unless it is down in its
    // group.
    if (paintState != sbsInactive || FState == sbsExclusive)
        face = DrawSpeedButtonFrame(canvas, face, pushed, FFlat, FStyle);
    else
        face = Inset(face, 2);
    if (FState == sbsExclusive && !FTransparent && (!FFlat || paintState == sbsInactive))
        FillExclusivePattern(canvas, Inset(face, -1));
    if (pushed)
        face = Moved(face, 1, 1);
    // Without GrayedInactive, the glyph keeps the stored state's image even when the button looks
    // inactive.
    const SpeedButtonState handed = FGrayedInactive && FState != sbsDisabled ? paintState : FState;
    PaintContent(canvas, face, handed, FMarkDropDown && FDropDownMenu);
    Canvas().Draw(0, 0, FFace);
}

void TQmSpeedButton::PaintContent(TCanvas& canvas, const TRect& rect, SpeedButtonState state,
                                  bool drawMark) {
    FGlyph->PaintFace(canvas, rect, Caption(), FLayout, FMargin, FSpacing, drawMark, state,
                      AlignmentFormat(FGlyph->Alignment));
}
