/*
 * Implements the up-down button: a painted control in two halves whose presses step a number kept
 * in FPosition and mirrored as text in the associated control. Reading Position first takes in a
 * valid number typed into that control, so Step starts from what the user sees. SetPosition clamps
 * the value and writes the text back, formatted by PositionText. Min and Max may be given in
 * either order, as every range check here uses their smaller and larger value. The associated
 * control's destruction reaches Notification, which drops the pointer.
 */
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/StdPeers.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A number as typed: an optional minus and digits, with thousands separators allowed.
bool ParseTypedNumber(const String& text, int& value) {
    // Commas and the locale's thousands separator are dropped wherever they stand, so "-1,234"
    // gives -1234; at most 9 digits are accepted, so atoi stays within int, and empty text or a
    // lone minus fails.
    String digits;
    for (char c : Trim(text))
        if (c != ',' && c != FormatSettings.ThousandSeparator)
            digits += c;
    size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
    if (digits.size() == start || digits.size() - start > 9)
        return false;
    for (size_t i = start; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return false;
    value = std::atoi(digits.c_str());
    return true;
}

void DrawArrow(TCanvas& canvas, const TRect& box, bool up) {
    int cx = box.Left + box.Width() / 2;
    int cy = box.Top + box.Height() / 2;
    // Half the arrow's width is a quarter of the box's shorter side, at least 1: a 16 by 12 box
    // gives 3, centre (8, 6), an up tip at y 4 and its base at 7.
    int half = std::max(1, std::min(box.Width(), box.Height()) / 4);
    int tip = up ? cy - half / 2 - 1 : cy + half / 2;
    int base = up ? tip + half : tip - half;
    canvas.Pen().SetColor(clBtnText);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clBtnText);
    canvas.Polygon({Point(cx, tip), Point(cx - half, base), Point(cx + half, base)});
}

} // namespace

TUpDown::TUpDown(TComponent* AOwner) : TCustomControl(AOwner, MakePeer<TPaintedPeer>) {
    SetControlStyle(WithoutClickEvents(ControlStyle()));
    SetColor(clBtnFace);
    SetBounds(0, 0, 16, 24);
}

int TUpDown::Position() const {
    // A const read still updates the mutable FPosition, so a valid typed number stays the position
    // even after the text turns unreadable.
    int typed = 0;
    if (FAssociate && ParseTypedNumber(FAssociate->Text(), typed) &&
        typed >= std::min(FMin, FMax) && typed <= std::max(FMin, FMax))
        FPosition = typed;
    return FPosition;
}

void TUpDown::SetPosition(int value) {
    // With Min 0 and Max 10, a value of 15 becomes 10 and the control reads "10".
    FPosition = std::clamp(value, std::min(FMin, FMax), std::max(FMin, FMax));
    if (FAssociate)
        FAssociate->SetText(PositionText(FPosition));
}

String TUpDown::PositionText(int value) const {
    // Separators go into the digits of the absolute value every three places from the right, so
    // with a comma separator 1234567 reads "1,234,567"; the minus is put in front afterwards.
    String digits = IntToStr(std::abs(value));
    if (FThousands)
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(at, 1, FormatSettings.ThousandSeparator);
    return value < 0 ? "-" + digits : digits;
}

void TUpDown::SetAssociate(TWinControl* value) {
    FAssociate = value;
    if (!value)
        return;
    // Makes the associate's destruction reach Notification, which clears the pointer. An associate
    // without a parent is not moved beside.
    FreeNotification(value);
    if (value->Parent()) {
        SetParent(value->Parent());
        SetBounds(value->Left() + value->Width(), value->Top(), Width(), value->Height());
    }
    value->SetText(PositionText(FPosition));
    // The edit beside the arrows holds the number they step: it takes nothing else.
    if (auto* edit = dynamic_cast<TEdit*>(value))
        edit->SetNumbersOnly(true);
}

void TUpDown::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FAssociate)
        FAssociate = nullptr;
}

void TUpDown::Step(TUDBtnType button) {
    int low = std::min(FMin, FMax);
    int high = std::max(FMin, FMax);
    // Starts from Position(), so a typed number is what gets stepped. With Min 0, Max 10 and
    // Increment 1, stepping up from 10 gives 11, which becomes 0 with Wrap and stays 10 without;
    // OnChanging and OnClick are raised in either case.
    int next = Position() + (button == btNext ? FIncrement : -FIncrement);
    if (next > high)
        next = FWrap ? low : high;
    else if (next < low)
        next = FWrap ? high : low;
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (!allow)
        return;
    SetPosition(next);
    if (OnClick)
        OnClick(this, button);
}

void TUpDown::DefaultHandler(TMessage& Message) {
    if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) {
        // The upper half steps up; a double click steps as well, so quick presses each count.
        Step(GET_Y_LPARAM(Message.LParam) < Height() / 2 ? btNext : btPrev);
        return;
    }
    TCustomControl::DefaultHandler(Message);
}

void TUpDown::Paint() {
    TCanvas& canvas = Canvas();
    int middle = Height() / 2;
    TRect up = Rect(0, 0, Width(), middle);
    TRect down = Rect(0, middle, Width(), Height());
    // The arrows use copies taken before framing, so each centres in its whole half.
    TRect upArrow = up;
    TRect downArrow = down;
    Frame3D(canvas, up, clBtnHighlight, clBtnShadow, 1);
    Frame3D(canvas, down, clBtnHighlight, clBtnShadow, 1);
    DrawArrow(canvas, upArrow, true);
    DrawArrow(canvas, downArrow, false);
}
