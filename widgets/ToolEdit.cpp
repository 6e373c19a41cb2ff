/*
 * An edit with a button at its right that opens a pop-up window, and a date edit built on it.
 * TCustomComboEdit owns a holder control and a TEditButton. The button, the click key and the date
 * keys lead to DoButtonClick, which opens or closes the pop-up through DropDownPopup and
 * ClosePopup. The value moves to and from the pop-up as a TPopupValue through the virtual
 * GivePopupValue, ReadPopupValue, CanAcceptPopupValue and TakePopupValue, and TCustomDateEdit
 * overrides these to pass dates. FReadOnly, FDirectInput, FPopupVisible and FEditDisabled together
 * decide in ApplyReadOnly whether the inner edit is read-only. The date edit follows the locale's
 * format, and it sets FInternalChange around its own text writes so that Change does not report
 * them as user edits.
 */
#include "widgets/ToolEdit.h"

#include "platform/Forms.h"
#include "services/DateUtil.h"

#include <algorithm>
#include <cmath>

namespace {

// UpdateDateFormat cuts a longer locale format to this many characters.
const int MaxDateFormatLength = 10;
// SetCalendarHints keeps only this many lines.
const int MaxCalendarHints = 4;
const int StandardButtonWidth = 21;
const int HolderHeight = 17;
const int DropDownButtonWidth = 17; // a scroll bar's width
const TColor GlyphBackground = clOlive;

// A bitmap of the given size filled wholly with background, for the glyph makers below to draw on.
std::unique_ptr<TBitmap> BlankGlyph(int width, int height, TColor background) {
    auto glyph = std::make_unique<TBitmap>();
    glyph->SetSize(width, height);
    glyph->Canvas().Brush().SetColor(background);
    glyph->Canvas().FillRect(Rect(0, 0, width, height));
    return glyph;
}

// A leaf of a calendar with a coloured head, at x.
void DrawCalendarLeaf(TCanvas& canvas, int x, TColor frame, TColor head) {
    // A white page 12 by 11 pixels, starting one pixel right of x, whose top three rows are then
    // painted in the head colour.
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(Rect(x + 1, 0, x + 13, 11));
    canvas.Brush().SetColor(head);
    canvas.FillRect(Rect(x + 1, 0, x + 13, 3));
    canvas.Brush().SetColor(frame);
    // The frame is four one-pixel lines along the page's top, bottom, left and right.
    for (const TRect& edge : {Rect(x + 1, 0, x + 13, 1), Rect(x + 1, 10, x + 13, 11),
                              Rect(x + 1, 0, x + 2, 11), Rect(x + 12, 0, x + 13, 11)})
        canvas.FillRect(edge);
    // The days are six 2-by-2 squares in two rows of three, 3 pixels apart: columns at x+3, x+6
    // and x+9, rows at 5 and 8.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            canvas.FillRect(Bounds(x + 3 + col * 3, 5 + row * 3, 2, 2));
}

// The date edit's two pictures side by side, enabled and disabled; made once and shared.
const TBitmap& DateEditGlyph() {
    // This is built on the first call only. The second leaf starts at x 14, half of the 28-pixel
    // strip, and is drawn in grey.
    static const std::unique_ptr<TBitmap> glyph = [] {
        std::unique_ptr<TBitmap> picture = BlankGlyph(28, 12, GlyphBackground);
        DrawCalendarLeaf(picture->Canvas(), 0, clBlack, clRed);
        DrawCalendarLeaf(picture->Canvas(), 14, clGray, clSilver);
        return picture;
    }();
    return *glyph;
}

// Three dots in the middle of a strip as wide as the button less its edges.
std::unique_ptr<TBitmap> EllipsisGlyph(int buttonWidth) {
    // Six pixels of button edge are left off, and at least one pixel always remains.
    int width = std::max(1, buttonWidth - 6);
    std::unique_ptr<TBitmap> glyph = BlankGlyph(width, 4, clWhite);
    // The gap is half the free width, held to 1..3, and first centres the dots. For a 21-wide
    // button: width 15, gap clamp(4,1,3)=3, first (15-6-6)/2=1, so the dots sit at 1, 6 and 11.
    int gap = std::clamp((width - 6) / 2, 1, 3);
    int first = (width - 6 - 2 * gap) / 2;
    glyph->Canvas().Brush().SetColor(clBlack);
    for (int x : {first, first + gap + 2, first + 2 * gap + 4})
        glyph->Canvas().FillRect(Bounds(x, 1, 2, 2));
    return glyph;
}

// The arrow of a combo box.
std::unique_ptr<TBitmap> DropDownGlyph() {
    std::unique_ptr<TBitmap> glyph = BlankGlyph(7, 4, clWhite);
    glyph->Canvas().Brush().SetColor(clBlack);
    // Each row loses one pixel on each side, so the rows are 7, 5, 3 and 1 pixels wide and form a
    // downward triangle.
    for (int row = 0; row < 4; ++row)
        glyph->Canvas().FillRect(Rect(row, row, 7 - row, row + 1));
    return glyph;
}

} // namespace

// ---- The pop-up window

TPopupWindow::TPopupWindow(TCustomComboEdit* AEditor)
    : TCustomPopupControl(AEditor), FEditor(AEditor) {
    // The window starts hidden until ShowAt, and its parent is the edit.
    SetVisible(false);
    SetParent(AEditor);
}

void TPopupWindow::FinishPopup(bool Accept) {
    // This only reports the close with its accept flag. The handler decides what follows, and for
    // the date edit's calendar that is ClosePopup.
    if (OnPopupClose)
        OnPopupClose(this, Accept);
}

void TPopupWindow::ShowAt(const TPoint& point) {
    // The window keeps its current size and only moves to the point.
    SetBounds(point.x, point.y, Width(), Height());
    Show();
    BringToFront();
}

// A release over one of its controls (the title, a stepper, the calendar) is that control's
// own: only a release on the window itself, or one outside it while it holds the mouse, ends it.
void TPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomPopupControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft && !ControlAt(TPoint{X, Y}))
        FinishPopup(ClientRect().Contains(TPoint{X, Y}));
}

TControl* TPopupWindow::ControlAt(const TPoint& point) const {
    // The search runs from the last control down, so the topmost of overlapping visible children
    // wins, and hidden ones are skipped.
    for (int i = ControlCount() - 1; i >= 0; --i) {
        TControl* control = Controls(i);
        if (control->Visible() && control->BoundsRect().Contains(point))
            return control;
    }
    return nullptr;
}

// Puts a pop-up below the edit, or above it when it would run past the screen's bottom, then
// aligns it horizontally and holds it within the screen's width.
TPoint PopupPosition(const TRect& editOnScreen, const TSize& popup, const TSize& screen,
                     TPopupAlign align) {
    int y = editOnScreen.Bottom;
    if (y + popup.cy > screen.cy)
        y = editOnScreen.Top - popup.cy;
    int leftAligned = editOnScreen.Left;
    // Right alignment makes the pop-up's right edge meet the edit's. Edit left 500 and width 100
    // with a 250-wide pop-up gives 500 - 150 = 350.
    int rightAligned = editOnScreen.Left - (popup.cx - editOnScreen.Width());
    // Right alignment falls back to left when it would start left of the screen. Left alignment
    // falls back to right when it would run past the right edge.
    int x = align == epaRight ? (rightAligned < 0 ? leftAligned : rightAligned)
                              : (leftAligned + popup.cx > screen.cx ? rightAligned : leftAligned);
    // A last clamp moves the left edge to 0, or pulls the window back so its right edge meets the
    // screen's.
    if (x < 0)
        x = 0;
    else if (x + popup.cx > screen.cx)
        x = screen.cx - popup.cx;
    return TPoint{x, y};
}

// ---- The edit's button

TEditButton::TEditButton(TComponent* AOwner, TCustomComboEdit* AEditor)
    : TQmSpeedButton(AOwner), FEditor(AEditor) {}

// A press while the pop-up is shown closes it with its value, and is no click of the button.
void TEditButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // This records that the press closed the pop-up, so the Click that follows returns early.
        // Without it the click would reopen the pop-up through DoButtonClick.
        FNoAction = FEditor->PopupVisible();
        if (FNoAction)
            FEditor->ClosePopup(FEditor->Popup(), true);
        else if (FEditor->TabStop() && FEditor->CanFocus() && !FEditor->Focused())
            FEditor->SetFocus();
    }
    TQmSpeedButton::MouseDown(Button, Shift, X, Y);
}

void TEditButton::Click() {
    if (FNoAction) {
        // Cleared so that a closing press swallows only one click.
        FNoAction = false;
        return;
    }
    TQmSpeedButton::Click();
}

// A line on the left parts the button from the text.
void TEditButton::Paint() {
    TQmSpeedButton::Paint();
    // No parting line is drawn while the button shows as pressed.
    if (State() == sbsDown || State() == sbsExclusive)
        return;
    TCanvas& canvas = Canvas();
    // Two vertical lines are drawn: one in face colour at x 0 over the full height, and one in
    // highlight at x 1, inset by a pixel.
    canvas.Pen().SetColor(clBtnFace);
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, Height());
    canvas.Pen().SetColor(clBtnHighlight);
    canvas.MoveTo(1, 1);
    canvas.LineTo(1, Height() - 2);
}

// ---- The combo edit

TCustomComboEdit::TCustomComboEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    // The default height is 21. UpdateButtonBounds fits the button inside it.
    SetBounds(Left(), Top(), Width(), 21);
    SetTabStop(true);
    // The button sits in its own holder, and the holder is what gets hidden when the button is 1
    // pixel wide or less.
    FButtonHolder = new TWinControl(this);
    FButtonHolder->SetParent(this);
    FButtonHolder->SetBounds(0, 0, StandardButtonWidth, HolderHeight);
    FButton = new TEditButton(this, this);
    FButton->SetParent(FButtonHolder);
    FButton->SetBounds(0, 0, StandardButtonWidth, HolderHeight);
    // A read-only edit ignores button clicks, so OnButtonClick does not fire either.
    FButton->OnClick = [this](TObject*) {
        if (!IsReadOnly())
            DoButtonClick();
    };
    // Places the holder and button from the current size before any resize arrives.
    UpdateButtonBounds();
}

void TCustomComboEdit::SetButtonWidth(int value) {
    // Rejects a width equal to the current one, or one that would fill the client area. A client
    // width of 0 does not block the change.
    if (value == ButtonWidth() || (value >= ClientWidth() && ClientWidth() > 0))
        return;
    FButton->SetWidth(value);
    UpdateButtonBounds();
    // The ellipsis is drawn to the button's width, so it is drawn again at the new width.
    if (FGlyphKind == gkEllipsis)
        RecreateGlyph();
}

int TCustomComboEdit::NaturalButtonWidth() const {
    if (FGlyphKind == gkDropDown)
        return DropDownButtonWidth;
    if (FGlyphKind == gkDefault && !FButton->Glyph().Empty())
        return std::max(FButton->Glyph().Width() / FButton->NumGlyphs() + 6, StandardButtonWidth);
    return StandardButtonWidth;
}

void TCustomComboEdit::SetGlyphKind(TGlyphKind value) {
    if (value == FGlyphKind)
        return;
    FGlyphKind = value;
    RecreateGlyph();
}

void TCustomComboEdit::SetGlyph(const TBitmap& value) {
    FButton->SetGlyph(value);
    // Marking the kind custom makes RecreateGlyph leave this glyph alone afterwards.
    FGlyphKind = gkCustom;
}

void TCustomComboEdit::SetNumGlyphs(int value) {
    // The requested count is used only for custom glyphs. The built-in kinds impose their own
    // count.
    FButton->SetNumGlyphs(FGlyphKind == gkDropDown || FGlyphKind == gkEllipsis ? 1
                          : FGlyphKind == gkDefault                            ? DefaultGlyphCount()
                                                                               : value);
}

void TCustomComboEdit::RecreateGlyph() {
    switch (FGlyphKind) {
    case gkDefault:
        // When DefaultGlyph gives null, the button keeps its glyph, but the width is still
        // recomputed.
        if (const TBitmap* glyph = DefaultGlyph()) {
            FButton->SetGlyph(*glyph);
            FButton->SetNumGlyphs(DefaultGlyphCount());
        }
        SetButtonWidth(NaturalButtonWidth());
        break;
    case gkDropDown:
        FButton->SetGlyph(*DropDownGlyph());
        FButton->SetNumGlyphs(1);
        SetButtonWidth(DropDownButtonWidth);
        break;
    case gkEllipsis:
        // Drawn at the current width. SetButtonWidth redraws it if the width changes later.
        FButton->SetGlyph(*EllipsisGlyph(ButtonWidth()));
        FButton->SetNumGlyphs(1);
        break;
    case gkCustom:
        break;
    }
}

// The button stands inside the edit's frame at its right edge, and the text keeps clear of it.
void TCustomComboEdit::UpdateButtonBounds() {
    int width = ButtonWidth();
    // A width of 0 or 1 hides the button, and the text then gets the full width.
    FButtonHolder->SetVisible(width > 1);
    // The holder sits 2 pixels in from the right, top and bottom. An edit 100 by 21 with a 21-wide
    // button puts it at x 77, y 2, 21 by 17.
    FButtonHolder->SetBounds(Width() - width - 2, 2, width, std::max(Height() - 4, 0));
    FButton->SetBounds(0, 0, width, FButtonHolder->Height());
    UpdateTextArea();
}

void TCustomComboEdit::UpdateTextArea() {
    // The margin is the button's width plus 2 for its inset from the frame.
    SetRightTextMargin(FButtonHolder->Visible() ? ButtonWidth() + 2 : 0);
}

void TCustomComboEdit::Resize() {
    TCustomMaskEdit::Resize();
    UpdateButtonBounds();
}

void TCustomComboEdit::SetEnabled(bool value) {
    TCustomMaskEdit::SetEnabled(value);
    FButton->SetEnabled(value);
}

TCustomComboEdit::~TCustomComboEdit() = default;

void TCustomComboEdit::SetReadOnly(bool value) {
    FReadOnly = value;
    ApplyReadOnly();
}

void TCustomComboEdit::SetDirectInput(bool value) {
    FDirectInput = value;
    ApplyReadOnly();
}

void TCustomComboEdit::ApplyReadOnly() {
    // The inner edit is read-only when the control is, when direct typing is off, or while a
    // pop-up opened with DisableEdit is shown.
    TCustomMaskEdit::SetReadOnly(FReadOnly || !FDirectInput || (FPopupVisible && FEditDisabled));
}

void TCustomComboEdit::DoButtonClick() {
    if (OnButtonClick)
        OnButtonClick(this);
    // OnButtonClick runs before the toggle, so a handler sees the pop-up state as it was before
    // the click.
    if (FPopupVisible)
        ClosePopup(FPopup, true);
    else
        DropDownPopup(true);
}

void TCustomComboEdit::DropDownPopup(bool DisableEdit) {
    // Does nothing when there is no pop-up, when the edit is read-only, or when the pop-up is
    // already shown.
    if (!FPopup || FReadOnly || FPopupVisible)
        return;
    TRect edit = Bounds(0, 0, Width(), Height());
    TPoint corner = ClientToScreen(TPoint{0, 0});
    // The edit's full rectangle, moved to the screen position of its client origin.
    edit = Bounds(corner.x, corner.y, edit.Width(), edit.Height());
    TPoint at = PopupPosition(edit, TSize{FPopup->Width(), FPopup->Height()},
                              TSize{Screen->Width(), Screen->Height()}, FPopupAlign);
    // An empty text is sent as a default-constructed TPopupValue, not as an empty string.
    GivePopupValue(Text().empty() ? TPopupValue{} : TPopupValue{Text()});
    if (CanFocus())
        SetFocus();
    ShowPopupAt(at);
    FPopupVisible = true;
    // The flags are set after showing, and ApplyReadOnly then locks the text if DisableEdit was
    // asked.
    FEditDisabled = DisableEdit;
    ApplyReadOnly();
}

void TCustomComboEdit::ShowPopupAt(const TPoint& point) {
    FPopup->ShowAt(point);
}

void TCustomComboEdit::HidePopupWindow() {
    FPopup->HideWindow();
}

void TCustomComboEdit::ClosePopup(TObject* /*Sender*/, bool Accept) {
    if (!FPopup || !FPopupVisible)
        return;
    // The mouse is released and the value read before hiding, so the value is the one shown at
    // close.
    FPopup->SetMouseCapture(false);
    TPopupValue value = ReadPopupValue();
    HidePopupWindow();
    if (CanFocus())
        SetFocus();
    // The flags are cleared before TakePopupValue, so any Change raised by setting the text is not
    // sent to PopupValueChanged.
    FPopupVisible = false;
    FEditDisabled = false;
    ApplyReadOnly();
    Invalidate();
    // The value is taken only on accept, and only when CanAcceptPopupValue agrees and the edit is
    // not read-only. CanAcceptPopupValue may also rewrite value.
    if (Accept && CanAcceptPopupValue(value) && !FReadOnly)
        TakePopupValue(value);
    if (Focused())
        SelectAll();
}

void TCustomComboEdit::DefaultHandler(TMessage& Message) {
    TCustomMaskEdit::DefaultHandler(Message);
    if (Message.Msg == WM_GETDLGCODE && FPopupVisible)
        Message.Result |= DLGC_WANTALLKEYS;
}

bool TCustomComboEdit::CanAcceptPopupValue(TPopupValue& /*Value*/) {
    return true;
}

void TCustomComboEdit::TakePopupValue(const TPopupValue& Value) {
    const String* text = std::get_if<String>(&Value);
    // A value holding no String sets an empty text. An unchanged text leaves FModified as it is.
    String newText = text ? *text : String();
    if (newText == Text())
        return;
    SetText(newText);
    FModified = true;
}

void TCustomComboEdit::GivePopupValue(const TPopupValue& Value) {
    FPopup->SetWindowValue(Value);
}

TPopupValue TCustomComboEdit::ReadPopupValue() {
    return FPopup->GetWindowValue();
}

void TCustomComboEdit::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomMaskEdit::KeyDown(Key, Shift);
    // Esc types no character here, so the shown pop-up hears of it as a key.
    if (Key == VK_ESCAPE && FPopupVisible) {
        ClosePopup(FPopup, false);
        Key = 0;
    }
    // Key is already 0 when Esc closed the pop-up, so the click key cannot match it as well.
    if (Key != 0 && ShortCut(Key, Shift) == FClickKey) {
        DoButtonClick();
        Key = 0;
    }
}

// Enter and Esc close a shown pop-up, Enter taking its value.
void TCustomComboEdit::KeyPress(char& Key) {
    if ((Key == '\r' || Key == '\x1b') && FPopupVisible) {
        ClosePopup(FPopup, Key == '\r');
        // Zeroing Key keeps the base edit from also handling the Enter or Esc.
        Key = 0;
        return;
    }
    TCustomMaskEdit::KeyPress(Key);
}

void TCustomComboEdit::Change() {
    if (FPopupVisible) {
        // While the pop-up is shown, text changes go to PopupValueChanged. They neither set
        // FModified nor raise the base Change.
        PopupValueChanged();
        return;
    }
    FModified = true;
    TCustomMaskEdit::Change();
}

void TCustomComboEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FPopup) {
        if (CanFocus())
            SetFocus();
        // If focus could not be taken, the press is dropped, along with the base handling.
        if (!Focused())
            return;
        if (FPopupVisible)
            ClosePopup(FPopup, false);
    }
    TCustomMaskEdit::MouseDown(Button, Shift, X, Y);
}

void TCustomComboEdit::DoExit() {
    // Leaving the edit closes a shown pop-up and drops its value. ClosePopup returns at once when
    // no pop-up is shown.
    ClosePopup(FPopup, false);
    TCustomMaskEdit::DoExit();
}

// ---- The date edit

TCustomDateEdit::TCustomDateEdit(TComponent* AOwner) : TCustomComboEdit(AOwner) {
    // The glyph and format are set first. Then comes the pop-up, which CreatePopup configures
    // through ApplyCalendarSettings.
    SetGlyphKind(gkDefault);
    UpdateDateFormat();
    CreatePopup();
    // Refreshes the format and mask whenever the main window hears WM_WININICHANGE.
    FSettingsHook = HookMainWindow([this](TMessage& message) {
        if (message.Msg == WM_WININICHANGE)
            RefreshDateFormat();
        return false;
    });
}

const TBitmap* TCustomDateEdit::DefaultGlyph() const {
    return &DateEditGlyph();
}

TCustomDateEdit::~TCustomDateEdit() {
    // The hook's handler captures this, so it is removed before the edit goes away.
    UnhookMainWindow(FSettingsHook);
}

void TCustomDateEdit::CreatePopup() {
    auto* calendar = new TPopupCalendar(this);
    // The calendar's close goes straight to ClosePopup with its accept flag.
    calendar->OnPopupClose = [this](TObject* sender, bool accept) { ClosePopup(sender, accept); };
    calendar->SetColor(FPopupColor);
    SetPopup(calendar);
    ApplyCalendarSettings();
}

bool TCustomDateEdit::UsesFourDigitYear() const {
    // Four digits when set explicitly, or when the default setting is chosen and
    // FourDigitYearDefault is true.
    return FYearDigits == dyFour || (FYearDigits == dyDefault && FourDigitYearDefault());
}

void TCustomDateEdit::UpdateDateFormat() {
    FDateFormat = DefaultDateFormat(UsesFourDigitYear()).substr(0, MaxDateFormatLength);
}

// The mask is set again even when its text is the same: its separators are the locale's, which
// may be what changed.
void TCustomDateEdit::RefreshDateFormat() {
    // The date is read with the old format before the change, then written back in the new one.
    TDateTime date = GetDateValue();
    UpdateDateFormat();
    // FInternalChange keeps the mask change from counting as a user edit in Change.
    FInternalChange = true;
    SetEditMask(DefaultDateMask(FBlanksChar, UsesFourDigitYear()));
    FInternalChange = false;
    ApplyCalendarSettings();
    SetDateValue(date);
}

TDateTime TCustomDateEdit::DefaultDate() const {
    return FDefaultToday ? Date() : NoDate;
}

TDateTime TCustomDateEdit::GetDateValue() const {
    TDateTime date = DateFromTextFmtDef(FDateFormat, Text(), DefaultDate());
    // Empty or unparsable text gives the default date: today when FDefaultToday is set, NoDate
    // otherwise.
    return date == NoDate ? DefaultDate() : date;
}

void TCustomDateEdit::SetDateValue(TDateTime value) {
    // Read first so that Modified compares dates rather than texts.
    TDateTime before = GetDateValue();
    if (value == NoDate || !DateTimeFieldsValid(value))
        value = DefaultDate();
    // Drops the time of day: 45000.75 becomes 45000.
    value = std::floor(value);
    FInternalChange = true;
    SetText(value == NoDate ? String() : FormatDateTime(FDateFormat, value));
    FInternalChange = false;
    // Modified says whether the date differs from before, not whether the text was written.
    SetModified(value != before);
}

bool TCustomDateEdit::HasDateText() const {
    String text;
    // Separators and blank placeholders are removed, so a mask with only those counts as no date.
    for (char c : Text())
        if (c != FormatSettings.DateSeparator && c != FBlanksChar)
            text += c;
    return !Trim(text).empty();
}

void TCustomDateEdit::CheckDateText() {
    if (!HasDateText())
        return;
    TDateTime date = NoDate;
    // On a text that does not parse, FInternalChange is reset, focus returns to the edit and the
    // conversion error goes on to the caller.
    try {
        FInternalChange = true;
        date = DateFromTextFmt(FDateFormat, Text());
        FInternalChange = false;
    } catch (const EConvertError&) {
        FInternalChange = false;
        if (CanFocus())
            SetFocus();
        throw;
    }
    SetDateValue(date);
}

void TCustomDateEdit::SetDateSelect(TDateTime value) {
    SetDateValue(value);
    SelectAll();
}

TDateTime TCustomDateEdit::DateOrToday() const {
    TDateTime date = GetDateValue();
    return date == NoDate ? Date() : date;
}

void TCustomDateEdit::SetBlanksChar(char value) {
    // Control characters below space become a space.
    FBlanksChar = static_cast<unsigned char>(value) < ' ' ? ' ' : value;
    RefreshDateFormat();
}

void TCustomDateEdit::SetYearDigits(TYearDigits value) {
    FYearDigits = value;
    RefreshDateFormat();
}

TColor TCustomDateEdit::PopupColor() const {
    // With a pop-up the colour comes from it. Without one, FPopupColor is used.
    return Popup() ? Popup()->Color() : FPopupColor;
}

void TCustomDateEdit::SetPopupColor(TColor value) {
    FPopupColor = value;
    if (Popup())
        Popup()->SetColor(value);
}

void TCustomDateEdit::SetCalendarStyle(TCalendarStyle value) {
    if (value == FCalendarStyle)
        return;
    FCalendarStyle = value;
    if (value == csDialog) {
        // The dialog style drops the pop-up, so DropDownPopup does nothing and DoButtonClick opens
        // the dialog instead.
        delete Popup();
        SetPopup(nullptr);
    } else {
        CreatePopup();
    }
}

void TCustomDateEdit::SetStartOfWeek(TDayOfWeekName value) {
    FStartOfWeek = value;
    ApplyCalendarSettings();
}

void TCustomDateEdit::SetWeekends(TDaysOfWeek value) {
    FWeekends = value;
    ApplyCalendarSettings();
}

void TCustomDateEdit::SetWeekendColor(TColor value) {
    FWeekendColor = value;
    ApplyCalendarSettings();
}

void TCustomDateEdit::SetCalendarHints(const std::vector<String>& lines) {
    FCalendarHints.Clear();
    // Lines past MaxCalendarHints are dropped.
    for (size_t i = 0; i < lines.size() && i < MaxCalendarHints; ++i)
        FCalendarHints.Add(lines[i]);
    ApplyCalendarSettings();
}

void TCustomDateEdit::ApplyCalendarSettings() {
    if (Popup())
        SetupPopupCalendar(Popup(), FStartOfWeek, FWeekends, UsesFourDigitYear(), FCalendarHints,
                           FWeekendColor);
}

// The calendar opens on the text's date, today when the text holds none.
void TCustomDateEdit::GivePopupValue(const TPopupValue& /*Value*/) {
    // The value passed in is ignored, and the date is parsed again from the text.
    TDateTime date = DateFromTextFmtDef(FDateFormat, Text(), Date());
    TCustomComboEdit::GivePopupValue(date == NoDate ? Date() : date);
}

bool TCustomDateEdit::CanAcceptPopupValue(TPopupValue& Value) {
    if (!OnAcceptDate)
        return true;
    TDateTime date = NoDate;
    if (const auto* chosen = std::get_if<TDateTime>(&Value))
        date = *chosen;
    else if (const auto* text = std::get_if<String>(&Value))
        date = DateFromTextFmtDef(FDateFormat, *text, DefaultDate());
    bool accept = true;
    OnAcceptDate(this, date, accept);
    if (accept)
        Value = date;
    return accept;
}

void TCustomDateEdit::TakePopupValue(const TPopupValue& Value) {
    TDateTime date = NoDate;
    if (const auto* chosen = std::get_if<TDateTime>(&Value))
        date = *chosen;
    SetDateValue(date);
    // OnChange is raised here because SetDateValue writes the text under FInternalChange, which
    // suppresses the usual Change.
    if (Modified() && OnChange)
        OnChange(this);
}

// The pop-up's keys go to the calendar while it is shown; otherwise the pad's plus and minus step
// the date by a day.
void TCustomDateEdit::KeyDown(WORD& Key, TShiftState Shift) {
    bool calendarKey = Key == VK_PRIOR || Key == VK_NEXT || Key == VK_LEFT || Key == VK_RIGHT ||
                       Key == VK_UP || Key == VK_DOWN || Key == VK_ADD || Key == VK_SUBTRACT;
    if (calendarKey && PopupVisible() && Popup()) {
        Popup()->KeyDown(Key, Shift);
        Key = 0;
        return;
    }
    if (DirectInput() && Shift.Empty() && (Key == VK_ADD || Key == VK_SUBTRACT)) {
        // Steps from the shown date, or from today when there is none, and selects the result.
        SetDateSelect(DateOrToday() + (Key == VK_ADD ? 1 : -1));
        Key = 0;
        return;
    }
    TCustomComboEdit::KeyDown(Key, Shift);
}

void TCustomDateEdit::KeyPress(char& Key) {
    bool dateChar = Key == '+' || Key == '-' || Key == 'T' || Key == 't';
    if (dateChar && PopupVisible() && Popup()) {
        Popup()->KeyPress(Key);
        Key = 0;
        return;
    }
    if (dateChar && DirectInput()) {
        // Typed '+' and '-' are swallowed without stepping the date. Only T or t sets today.
        if (Key == 'T' || Key == 't')
            SetDateSelect(Date());
        Key = 0;
        return;
    }
    TCustomComboEdit::KeyPress(Key);
}

void TCustomDateEdit::Change() {
    // Changes made by the edit's own writes are not passed on.
    if (!FInternalChange)
        TCustomComboEdit::Change();
}

void TCustomDateEdit::DoExit() {
    TCustomComboEdit::DoExit();
    // The check runs after the base DoExit has closed the pop-up. A bad text throws from here.
    if (FCheckOnExit)
        CheckDateText();
}

void TCustomDateEdit::DoButtonClick() {
    TCustomComboEdit::DoButtonClick();
    // Only the dialog style goes on, since for it the base call found no pop-up to open.
    if (FCalendarStyle != csDialog)
        return;
    TDateTime date = GetDateValue();
    // date goes in as the current value and is used afterwards as the chosen one.
    bool chosen = SelectDateDialog(date, FDialogTitle, FStartOfWeek, FWeekends, FWeekendColor,
                                   FCalendarHints);
    if (CanFocus())
        SetFocus();
    if (!chosen)
        return;
    bool accept = true;
    if (OnAcceptDate)
        OnAcceptDate(this, date, accept);
    if (!accept)
        return;
    SetDateValue(date);
    if (Focused())
        SelectAll();
}

TDateEdit::TDateEdit(TComponent* AOwner) : TCustomDateEdit(AOwner) {
    // Called again after the base constructor so that the mask is set along with the format.
    RefreshDateFormat();
}
