/*
 * Implements a month calendar grid that holds one date and shows its month as seven columns under
 * a row of weekday names, plus a borderless variant for a date edit's drop-down pop-up and a modal
 * dialog built around the plain grid. Date changes write FDate, call FillMonth to work out
 * FMonthOffset (the day number in column 0 of row 1) and move the focused cell onto the day, then
 * raise OnChange. The pop-up and the dialog listen to OnChange to rewrite their month-and-year
 * title. Both of them build their four stepper buttons with the shared helpers below. Positions,
 * hints, click handlers and buttons are all indexed in TCalendarStep order. FUpdating lets
 * FillMonth move the focus even while the calendar is read-only.
 */
#include "widgets/PickDate.h"

#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "services/DateUtil.h"

#include <cmath>
#include <memory>

namespace {

const int DaysPerWeek = 7;
// Seven columns for the weekdays, and seven rows: the heading row plus six rows of weeks.
const int CalendarLines = 7;
// The highest year SetDateElement accepts. A larger value leaves the date as it was.
const int LastYear = 9999;

void DecodeDay(TDateTime date, int& year, int& month, int& day) {
    DecodeDate(date, year, month, day);
}

// The steppers' pictures: one arrow back or forward, or two, in 8 x 6 pixels.
std::unique_ptr<TBitmap> StepGlyph(TCalendarStep step) {
    auto glyph = std::make_unique<TBitmap>();
    glyph->SetSize(8, 6);
    TCanvas& canvas = glyph->Canvas();
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(Rect(0, 0, 8, 6));
    canvas.Brush().SetColor(clBlack);
    bool back = step == csPrevYear || step == csPrevMonth;
    bool twice = step == csPrevYear || step == csNextYear;
    for (int arrow = 0; arrow < (twice ? 2 : 1); ++arrow) {
        // The single arrow's tip sits at 2; the double arrow's tips sit at 0 and 4. Going forward
        // the x is mirrored. For csNextMonth the columns land at x = 5, 4, 3, so the point is on
        // the right. For csPrevYear they land at x = 0..2 and 4..6.
        int tip = (twice ? 0 : 2) + arrow * 4;
        for (int column = 0; column < 3; ++column) {
            int x = back ? tip + column : 7 - tip - column;
            // Column c covers rows 2-c up to 3+c, so the bars are 2, 4 and 6 pixels high, moving
            // away from the tip.
            canvas.FillRect(Rect(x, 2 - column, x + 1, 4 + column));
        }
    }
    return glyph;
}

// Indexed by TCalendarStep, like every other per-stepper array here.
const char* const StepHints[4] = {"Previous Year|", "Previous Month|", "Next Month|", "Next Year|"};

// The four steppers on a panel at the given places, each with its click.
TCalendarButtons MakeStepButtons(TComponent* owner, TWinControl* parent,
                                 const std::array<TPoint, 4>& places, int size,
                                 const std::array<TNotifyEvent, 4>& clicks) {
    TCalendarButtons buttons{};
    // The step value is used directly as the index into places, clicks, StepHints and the result.
    // This means every caller must pass its arrays in TCalendarStep order.
    for (int step = csPrevYear; step <= csNextYear; ++step) {
        auto* button = NewControl<TQmTimerSpeedButton>(owner, parent, "", places[step].x,
                                                       places[step].y, size, size);
        button->SetGlyph(*StepGlyph(static_cast<TCalendarStep>(step)));
        button->SetHint(StepHints[step]);
        button->OnClick = clicks[step];
        buttons[step] = button;
    }
    return buttons;
}

// Clicks that step the calendar.
std::array<TNotifyEvent, 4> StepClicks(TQmCalendar* calendar) {
    return {[calendar](TObject*) { calendar->PrevYear(); },
            [calendar](TObject*) { calendar->PrevMonth(); },
            [calendar](TObject*) { calendar->NextMonth(); },
            [calendar](TObject*) { calendar->NextYear(); }};
}

} // namespace

TQmTimerSpeedButton::TQmTimerSpeedButton(TComponent* AOwner) : TQmSpeedButton(AOwner) {
    SetAllowTimer(true);
    SetStyle(bsWin31);
}

void SetCalendarButtonHints(const TCalendarButtons& buttons, const TStrings& hints) {
    // Only the first four lines are looked at. An empty line among them leaves that stepper's hint
    // unchanged, so a fifth line never fills the gap.
    for (int i = 0; i < std::min(hints.Count(), 4); ++i)
        if (!hints[i].empty())
            buttons[i]->SetHint(hints[i]);
}

TQmCalendar::TQmCalendar(TComponent* AOwner) : TCustomGrid(AOwner) {
    // Keeps SelectCell accepting cells whatever the read-only flag is, while the grid is being
    // shaped.
    FUpdating = true;
    SetFixedCols(0);
    SetFixedRows(1);
    SetColCount(CalendarLines);
    SetRowCount(CalendarLines);
    SetScrollBars(ssNone);
    TGridOptions options = Options();
    // Range selection is turned off so that only one day cell is selected at a time, and the
    // focused cell is drawn as selected.
    options >> goRangeSelect << goDrawFocusSelected;
    SetOptions(options);
    SetTabStop(true);
    FDate = Date();
    FUpdating = false;
    RebuildMonth();
}

int TQmCalendar::Year() const {
    int year = 0, month = 0, day = 0;
    DecodeDay(FDate, year, month, day);
    return year;
}

int TQmCalendar::Month() const {
    int year = 0, month = 0, day = 0;
    DecodeDay(FDate, year, month, day);
    return month;
}

int TQmCalendar::Day() const {
    int year = 0, month = 0, day = 0;
    DecodeDay(FDate, year, month, day);
    return day;
}

void TQmCalendar::SetCalendarDate(TDateTime value) {
    // Compares the whole value, time of day included. An equal or invalid value raises no
    // OnChange. Unlike SetDateElement, this path leaves UseCurrentDate as it is.
    if (value == FDate || !DateTimeFieldsValid(value))
        return;
    FDate = value;
    RebuildMonth();
    DateChanged();
}

void TQmCalendar::SetYear(int value) {
    SetDateElement(TDateElement::Year, value);
}

void TQmCalendar::SetMonth(int value) {
    SetDateElement(TDateElement::Month, value);
}

void TQmCalendar::SetDay(int value) {
    SetDateElement(TDateElement::Day, value);
}

void TQmCalendar::SetDateElement(TDateElement element, int value) {
    // Rejected before decoding, so a zero or negative year, month or day never reaches EncodeDate.
    if (value < 1)
        return;
    int year = 0, month = 0, day = 0;
    DecodeDay(FDate, year, month, day);
    // A reference to the chosen field, so one path below handles all three elements.
    int& field = element == TDateElement::Year    ? year
                 : element == TDateElement::Month ? month
                                                  : day;
    if (field == value)
        return;
    field = value;
    // Only the local copies were written, so returning here leaves FDate untouched.
    if (year > LastYear || month > 12)
        return;
    // A day past the month's end is refused, while a new year or month pulls the day in. For
    // example, 31 March with SetMonth(4) becomes 30 April, but SetDay(31) in April does nothing.
    if (element == TDateElement::Day) {
        if (day > MonthDayCount(year, month))
            return;
    } else {
        day = std::min(day, MonthDayCount(year, month));
    }
    // Carries the time of day over. If FDate had a fraction of 0.75, the new date keeps that 0.75.
    FDate = EncodeDate(year, month, day) + (FDate - std::floor(FDate));
    // Picking any element turns UseCurrentDate off.
    FUseCurrentDate = false;
    FillMonth();
    DateChanged();
}

void TQmCalendar::SetStartOfWeek(TDayOfWeekName value) {
    if (value == FStartOfWeek)
        return;
    FStartOfWeek = value;
    // The columns shift against the weekdays, so the month is laid out again. The date itself is
    // unchanged, so no OnChange is raised.
    RebuildMonth();
}

void TQmCalendar::SetUseCurrentDate(bool value) {
    if (value == FUseCurrentDate)
        return;
    FUseCurrentDate = value;
    // Turning the flag off leaves the shown date where it is.
    if (value) {
        FDate = Date();
        RebuildMonth();
        DateChanged();
    }
}

void TQmCalendar::SetWeekendColor(TColor value) {
    if (value == FWeekendColor)
        return;
    FWeekendColor = value;
    // Only the colour changes, so a repaint is enough and no new layout is needed.
    Invalidate();
}

void TQmCalendar::SetWeekends(TDaysOfWeek value) {
    if (value == FWeekends)
        return;
    FWeekends = value;
    RebuildMonth();
}

void TQmCalendar::NextMonth() {
    ShiftMonth(1);
}

void TQmCalendar::PrevMonth() {
    ShiftMonth(-1);
}

void TQmCalendar::NextYear() {
    ChangeYear(1);
}

void TQmCalendar::PrevYear() {
    ChangeYear(-1);
}

// From the month's last day forward (first day back) one day lands in the next (previous)
// month, where the day keeps its number as far as that month has it.
void TQmCalendar::ShiftMonth(int delta) {
    int year = 0, month = 0, day = 0;
    DecodeDay(FDate, year, month, day);
    // The day after the month's last day, or the day before its 1st, always falls in the
    // neighbouring month, so date arithmetic handles the year rollover. For example, 15 December
    // 2023 forward gives an edge of 1 January 2024, and the result is 15 January 2024.
    TDateTime edge = delta > 0 ? EncodeDate(year, month, MonthDayCount(year, month)) + 1
                               : EncodeDate(year, month, 1) - 1;
    int newYear = 0, newMonth = 0, newDay = 0;
    DecodeDay(edge, newYear, newMonth, newDay);
    // At the ends of the valid date range the neighbour does not exist, and the date stays where
    // it is.
    if (!DateFieldsValid(newYear, newMonth, 1))
        return;
    // The day is clipped to the new month's length: 31 March going back becomes 29 February in
    // 2024. The result is a whole day, with no time part.
    SetCalendarDate(EncodeDate(newYear, newMonth, std::min(day, MonthDayCount(newYear, newMonth))));
}

void TQmCalendar::ChangeYear(int delta) {
    int year = 0, month = 0, day = 0;
    DecodeDay(FDate, year, month, day);
    // This applies even when the target year is a leap year, so 29 February 2024 plus four years
    // gives 28 February 2028.
    if (month == 2 && day == 29)
        day = 28;
    // A year outside the valid range leaves the date as it was.
    if (DateFieldsValid(year + delta, month, day))
        SetCalendarDate(EncodeDate(year + delta, month, day));
}

void TQmCalendar::StepDays(int days) {
    // Plain day arithmetic, so 31 January plus one gives 1 February, and SetCalendarDate lays out
    // the new month. Any time of day is dropped.
    SetCalendarDate(std::floor(FDate) + days);
}

String TQmCalendar::CellText(int ACol, int ARow) const {
    if (ARow == 0)
        return FormatSettings.ShortDayNames[(ACol + FStartOfWeek) % DaysPerWeek];
    // For example, with FMonthOffset -2 (the 1st in column 3), row 1 column 3 gives 1, and row 1
    // column 0 gives -2, which shows as an empty cell.
    int day = ACol + DaysPerWeek * ARow - DaysPerWeek + FMonthOffset;
    return day >= 1 && day <= CurrentMonthDayCount() ? IntToStr(day) : String();
}

int TQmCalendar::CurrentMonthDayCount() const {
    return MonthDayCount(Year(), Month());
}

bool TQmCalendar::IsWeekendColumn(int ACol) const {
    return FWeekends.Contains(static_cast<TDayOfWeekName>((ACol + FStartOfWeek) % DaysPerWeek));
}

void TQmCalendar::Click() {
    // Picks the day before the grid's own click handling, so handlers called from there already
    // see the new date.
    PickDayFromCell();
    TCustomGrid::Click();
}

void TQmCalendar::PickDayFromCell() {
    String text = CellText(Col(), Row());
    if (!text.empty())
        SetDay(StrToInt(text));
}

void TQmCalendar::DateChanged() {
    if (OnChange)
        OnChange(this);
}

void TQmCalendar::RebuildMonth() {
    FillMonth();
    Invalidate();
}

void TQmCalendar::FillMonth() {
    // Lets the focus move below pass SelectCell even when the calendar is read-only.
    FUpdating = true;
    int year = 0, month = 0, day = 0;
    DecodeDay(FDate, year, month, day);
    // If DayOfWeek gives 5 and the week starts at Mon (1), the 1st goes to column (5-1+6)%7 = 3,
    // and FMonthOffset becomes -2.
    int firstColumn = (DayOfWeek(EncodeDate(year, month, 1)) - FStartOfWeek + 6) % DaysPerWeek;
    FMonthOffset = 1 - firstColumn;
    // The inverse of CellText's formula. Day 15 with offset -2 gives column 17%7 = 3 and row
    // 17/7+1 = 3, and CellText(3, 3) gives 15 back.
    FocusCell((day - FMonthOffset) % DaysPerWeek, (day - FMonthOffset) / DaysPerWeek + 1);
    FUpdating = false;
    Invalidate();
}

bool TQmCalendar::SelectCell(int ACol, int ARow) {
    // Cells outside the month (empty text) can never be selected. Read-only blocks user moves but
    // not FillMonth's own move.
    return (FUpdating || !FReadOnly) && !CellText(ACol, ARow).empty();
}

void TQmCalendar::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    DrawCellText(ACol, ARow, ARect, AState);
}

void TQmCalendar::DrawCellText(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    TCanvas& canvas = Canvas();
    FillCell(canvas, ARect, AState);
    // A selected weekend cell keeps the font colour of the selected state.
    if (IsWeekendColumn(ACol) && !AState.Contains(gdSelected))
        canvas.Font().SetColor(FWeekendColor);
    String text = CellText(ACol, ARow);
    // Centres the text both ways within the cell.
    canvas.TextRect(ARect, ARect.Left + (ARect.Width() - canvas.TextWidth(text)) / 2,
                    ARect.Top + (ARect.Height() - canvas.TextHeight(text)) / 2, text);
}

// Left and Right (and the pad's minus and plus) step by day across month ends; the grid's own
// moves pick the day of the cell they land on, as a click does.
void TQmCalendar::KeyDown(WORD& Key, TShiftState Shift) {
    // Only acts without modifiers. Setting Key to 0 stops the grid from also moving the focus.
    if (Shift.Empty() &&
        (Key == VK_LEFT || Key == VK_SUBTRACT || Key == VK_RIGHT || Key == VK_ADD)) {
        StepDays(Key == VK_LEFT || Key == VK_SUBTRACT ? -1 : 1);
        Key = 0;
        return;
    }
    TGridCoord before{Col(), Row()};
    TCustomGrid::KeyDown(Key, Shift);
    // Only a real move picks a day. Keys the grid refuses, such as a move onto an empty cell,
    // leave the date alone.
    if (TGridCoord{Col(), Row()} != before)
        PickDayFromCell();
}

void TQmCalendar::KeyPress(char& Key) {
    // T, in either case, jumps to today. Clearing Key keeps the grid from handling it too.
    if (Key == 'T' || Key == 't') {
        SetCalendarDate(Date());
        Key = 0;
        return;
    }
    TCustomGrid::KeyPress(Key);
}

void TQmCalendar::Resize() {
    TCustomGrid::Resize();
    FitCellsToClient();
}

// The bounds a form's alignment gives while it is loaded raise no resize, so the cells are fitted
// once more when it is done.
void TQmCalendar::Loaded() {
    TCustomGrid::Loaded();
    FitCellsToClient();
}

// The grid leaves a line's width after every column and row, drawn or not: seven of them come off
// the room, so that the seventh column and row show whole. With every cell in view nothing is
// scrolled, whatever a cell made current in a smaller room scrolled before.
void TQmCalendar::FitCellsToClient() {
    int lines = CalendarLines * GridLineWidth();
    // For example, a 150-pixel client area with 1-pixel lines gives (150-7)/7 = 20-pixel columns.
    SetDefaultColWidth((ClientWidth() - lines) / CalendarLines);
    SetDefaultRowHeight((ClientHeight() - lines) / CalendarLines);
    SetLeftCol(FixedCols());
    SetTopRow(FixedRows());
}

// ---- The pop-up's calendar

TLocCalendar::TLocCalendar(TComponent* AOwner) : TQmCalendar(AOwner) {
    SetTabStop(false);
    // The flag starts on, so this turns it off without changing the date.
    SetUseCurrentDate(false);
    // Only the heading row's horizontal line is drawn, and no other grid lines.
    SetOptions(TGridOptions{goFixedHorzLine});
    // The heading row takes the same colour as the days below it.
    SetFixedColor(Color());
}

TGridCoord TLocCalendar::TodayCell() const {
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    if (year != Year() || month != Month())
        return TGridCoord{-1, -1};
    int index = day - MonthOffset();
    // The same mapping FillMonth uses to place the focused cell.
    return TGridCoord{index % 7, index / 7 + 1};
}

void TLocCalendar::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    TQmCalendar::DrawCell(ACol, ARow, ARect, AState);
    // TodayCell is worked out again for each cell drawn, so the frame follows the shown month.
    if (TodayCell() != TGridCoord{ACol, ARow})
        return;
    TCanvas& canvas = Canvas();
    // Shadow on the left and top edges and highlight on the right and bottom, which gives the cell
    // a sunken frame.
    canvas.Pen().SetColor(clBtnShadow);
    canvas.MoveTo(ARect.Left, ARect.Bottom - 1);
    canvas.LineTo(ARect.Left, ARect.Top);
    canvas.LineTo(ARect.Right - 1, ARect.Top);
    canvas.Pen().SetColor(clBtnHighlight);
    canvas.LineTo(ARect.Right - 1, ARect.Bottom - 1);
    canvas.LineTo(ARect.Left, ARect.Bottom - 1);
}

// Its colour follows the parent's, the headings' too.
void TLocCalendar::WndProc(TMessage& Message) {
    TQmCalendar::WndProc(Message);
    if (Message.Msg == CM_COLORCHANGED)
        SetFixedColor(Color());
}

// ---- The date edit's pop-up

namespace {

const int PopupWidth = 187;
const int PopupHeight = 124;
const int PopupTopPanelHeight = 18;
const char* const MonthTitleFormat = "MMMM, YYYY";

// A text of more than blanks and date separators read in the locale's order; today otherwise.
TDateTime DateOfTextOrToday(const String& text) {
    // Separators and blanks are stripped only to tell an empty mask apart from a typed date. The
    // parse itself still reads the full text.
    String bare =
        Trim(StringReplace(text, String(1, FormatSettings.DateSeparator), "", rfReplaceAll));
    TDateTime date = NoDate;
    // Empty text, a failed parse or a parse that yields NoDate all fall back to today.
    if (bare.empty() || !TryDateFromText(FormatSettings.ShortDateFormat, text, date) ||
        date == NoDate)
        return Date();
    return date;
}

} // namespace

TPopupCalendar::TPopupCalendar(TCustomComboEdit* AEditor) : TPopupWindow(AEditor) {
    SetBounds(0, 0, PopupWidth, PopupHeight);
    SetColor(clBtnFace);
    auto* back = NewControl<TPanel>(this, this, "", 0, 0, PopupWidth, PopupHeight);
    back->SetAlign(alClient);
    auto* top = NewControl<TPanel>(this, back, "", 0, 0, PopupWidth - 4, PopupTopPanelHeight);
    top->SetAlign(alTop);
    FCalendar = NewControl<TLocCalendar>(this, back, "");
    FCalendar->SetAlign(alClient);
    // Keeps the title in step with every date change, including those made by the steppers and
    // keys.
    FCalendar->OnChange = [this](TObject*) { ShowMonthTitle(); };
    FCalendar->OnMouseUp = [this](TObject* sender, TMouseButton button, TShiftState shift, int x,
                                  int y) { CalendarMouseUp(sender, button, shift, x, y); };
    int right = top->Width();
    // The buttons are 14 pixels wide. The right-hand pair is placed from the panel's width read
    // just above.
    FButtons = MakeStepButtons(
        this, top, {TPoint{-1, -1}, TPoint{12, -1}, TPoint{right - 26, -1}, TPoint{right - 13, -1}},
        14, StepClicks(FCalendar));
    FTitleLabel = NewControl<TLabel>(this, top, "");
    FTitleLabel->SetAutoSize(false);
    // The title fills the space between the steppers, 29 pixels in from each side.
    FTitleLabel->SetBounds(29, 1, top->Width() - 58, 14);
    FTitleLabel->SetAlignment(taCenter);
    FTitleLabel->SetTransparent(true);
    FTitleLabel->OnDblClick = [this](TObject* sender) { TitleDblClick(sender); };
    ShowMonthTitle();
}

TPopupValue TPopupCalendar::GetWindowValue() {
    return FCalendar->CalendarDate();
}

void TPopupCalendar::SetWindowValue(const TPopupValue& Value) {
    // Today is also the result for any value that is neither text nor a date.
    TDateTime date = Date();
    if (const auto* text = std::get_if<String>(&Value))
        date = DateOfTextOrToday(*text);
    else if (const auto* given = std::get_if<TDateTime>(&Value))
        date = *given == NoDate || !DateTimeFieldsValid(*given) ? Date() : *given;
    FCalendar->SetCalendarDate(date);
    ShowMonthTitle();
}

void TPopupCalendar::ShowMonthTitle() {
    FTitleLabel->SetCaption(FormatDateTime(MonthTitleFormat, FCalendar->CalendarDate()));
}

// Page Up and Page Down step a month, with Ctrl a year; other keys are the calendar's.
void TPopupCalendar::KeyDown(WORD& Key, TShiftState Shift) {
    // The pop-up window sees the key first. The calendar then gets every key except Page Up and
    // Page Down.
    TPopupWindow::KeyDown(Key, Shift);
    bool yearStep = Shift.Contains(ssCtrl);
    if (Key == VK_PRIOR)
        yearStep ? FCalendar->PrevYear() : FCalendar->PrevMonth();
    else if (Key == VK_NEXT)
        yearStep ? FCalendar->NextYear() : FCalendar->NextMonth();
    else
        FCalendar->KeyDown(Key, Shift);
}

void TPopupCalendar::KeyPress(char& Key) {
    TPopupWindow::KeyPress(Key);
    // Only keys the window left unconsumed reach the calendar, so T there still jumps to today.
    if (Key != '\0')
        FCalendar->KeyPress(Key);
}

// A day picked with the left button, no key held, ends the pop-up with that day.
void TPopupCalendar::CalendarMouseUp(TObject* /*Sender*/, TMouseButton Button, TShiftState Shift,
                                     int X, int Y) {
    if (Button != mbLeft || Shift.Contains(ssShift) || Shift.Contains(ssCtrl) ||
        Shift.Contains(ssAlt))
        return;
    int col = -1, row = -1;
    FCalendar->CellAtPoint(X, Y, col, row);
    // Row 0 is the heading, and empty cells lie outside the month, so only a click on a day ends
    // the pop-up.
    if (row > 0 && !FCalendar->CellText(col, row).empty())
        FinishPopup(true);
}

void TPopupCalendar::TitleDblClick(TObject* /*Sender*/) {
    FCalendar->SetCalendarDate(Date());
}

void SetupPopupCalendar(TPopupWindow* popup, TDayOfWeekName startOfWeek, TDaysOfWeek weekends,
                        bool /*fourDigitYear*/, const TStrings& hints, TColor weekendColor) {
    auto* calendar = dynamic_cast<TPopupCalendar*>(popup);
    // Pop-ups that are not a TPopupCalendar are left alone.
    if (!calendar)
        return;
    calendar->Calendar()->SetStartOfWeek(startOfWeek);
    calendar->Calendar()->SetWeekendColor(weekendColor);
    calendar->Calendar()->SetWeekends(weekends);
    SetCalendarButtonHints(calendar->Buttons(), hints);
}

// ---- The date dialog

TSelectDateDlg::TSelectDateDlg(TComponent* AOwner) : TForm(AOwner) {
    BuildForm([this] {
        SetName("SelectDateDlg");
        SetCaption("Select a Date");
        SetBorderStyle(bsToolWindow);
        SetBorderIcons(TBorderIcons{biSystemMenu});
        SetClientWidth(222);
        SetClientHeight(154);
        SetColor(clBtnFace);
        SetPosition(poScreenCenter);
        SetShowHint(true);
        SetKeyPreview(true);
        BuildControls();
    });
}

void TSelectDateDlg::BuildControls() {
    auto* top = NewControl<TPanel>(this, this, "TopPanel", 0, 0, 222, 22);
    top->SetAlign(alTop);
    top->SetBevelInner(bvLowered);
    TitleLabel = NewControl<TLabel>(this, top, "TitleLabel");
    // The steppers are made once the calendar is.
    auto* steppers = top;
    TitleLabel->SetAutoSize(false);
    TitleLabel->SetBounds(35, 4, 152, 14);
    TitleLabel->SetAlignment(taCenter);
    TitleLabel->Font().SetStyle(TFontStyles{fsBold});
    TitleLabel->Font().SetColor(clBlue);
    TitleLabel->SetTransparent(true);
    // Double-clicking the title jumps to today, as in the pop-up.
    TitleLabel->OnDblClick = Handler(this, &TSelectDateDlg::TopPanelDblClick);

    // The calendar comes first in the tab order: the dialog opens on it.
    auto* middle = NewControl<TPanel>(this, this, "CalendarPanel", 0, 22, 222, 111);
    middle->SetAlign(alClient);
    middle->SetBevelInner(bvLowered);
    Calendar = NewControl<TQmCalendar>(this, middle, "Calendar");
    Calendar->SetAlign(alClient);
    Calendar->SetColor(clWhite);
    Calendar->SetTabOrder(0);
    // With the flag off, a picked day is not overridden by today.
    Calendar->SetUseCurrentDate(false);
    Calendar->OnChange = Handler(this, &TSelectDateDlg::CalendarChange);
    Calendar->OnDblClick = Handler(this, &TSelectDateDlg::CalendarDblClick);
    auto* bottom = NewControl<TPanel>(this, this, "BtnPanel", 0, 133, 222, 21);
    bottom->SetAlign(alBottom);
    bottom->SetBevelOuter(bvNone);
    OKButton = NewControl<TButton>(this, bottom, "OkBtn", 0, 0, 111, 21);
    OKButton->SetCaption("OK");
    OKButton->SetModalResult(mrOk);
    CancelButton = NewControl<TButton>(this, bottom, "CancelBtn", 111, 0, 111, 21);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetModalResult(mrCancel);
    CancelButton->SetCancel(true);

    // The steppers are 16 pixels wide at 3, 19, 187 and 203, ending at 219. The title spans 35 to
    // 187, which is the gap between them.
    Buttons = MakeStepButtons(this, steppers,
                              {TPoint{3, 3}, TPoint{19, 3}, TPoint{187, 3}, TPoint{203, 3}}, 16,
                              {Handler(this, &TSelectDateDlg::PrevYearBtnClick),
                               Handler(this, &TSelectDateDlg::PrevMonthBtnClick),
                               Handler(this, &TSelectDateDlg::NextMonthBtnClick),
                               Handler(this, &TSelectDateDlg::NextYearBtnClick)});
    // With KeyPreview set in the constructor, this handler sees the keys before the focused
    // control does.
    OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        FormKeyDown(sender, key, shift);
    };
    // No OnChange has fired yet, so the title is written here for the starting date.
    CalendarChange(nullptr);
}

void TSelectDateDlg::SetDialogDate(TDateTime date) {
    // NoDate or an invalid date opens the dialog on today.
    Calendar->SetCalendarDate(date == NoDate || !DateTimeFieldsValid(date) ? Date() : date);
    CalendarChange(nullptr);
}

void TSelectDateDlg::PrevYearBtnClick(TObject* /*Sender*/) {
    Calendar->PrevYear();
}

void TSelectDateDlg::NextYearBtnClick(TObject* /*Sender*/) {
    Calendar->NextYear();
}

void TSelectDateDlg::PrevMonthBtnClick(TObject* /*Sender*/) {
    Calendar->PrevMonth();
}

void TSelectDateDlg::NextMonthBtnClick(TObject* /*Sender*/) {
    Calendar->NextMonth();
}

void TSelectDateDlg::CalendarChange(TObject* /*Sender*/) {
    TitleLabel->SetCaption(FormatDateTime(MonthTitleFormat, Calendar->CalendarDate()));
}

void TSelectDateDlg::CalendarDblClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void TSelectDateDlg::TopPanelDblClick(TObject* /*Sender*/) {
    Calendar->SetCalendarDate(Date());
}

// Page Up and Page Down step a month (with Ctrl a year), Tab a month on (with Shift back); Esc
// and Enter end the dialog. The keys go on to the controls as well.
void TSelectDateDlg::FormKeyDown(TObject* /*Sender*/, WORD& Key, TShiftState Shift) {
    bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_PRIOR:
        ctrl ? Calendar->PrevYear() : Calendar->PrevMonth();
        break;
    case VK_NEXT:
        ctrl ? Calendar->NextYear() : Calendar->NextMonth();
        break;
    case VK_TAB:
        // Only Shift on its own steps back. Tab with any other modifiers steps forward.
        Shift == TShiftState{ssShift} ? Calendar->PrevMonth() : Calendar->NextMonth();
        break;
    case VK_ESCAPE:
        SetModalResult(mrCancel);
        // Escape and Enter return early and skip the title update.
        return;
    case VK_RETURN:
        SetModalResult(mrOk);
        return;
    default:
        return;
    }
    // Repaints the title at once instead of waiting for the next paint, so it keeps up with a held
    // key.
    TitleLabel->Update();
}

// The calendar has no topic of its own: F1 in it opens that of the window it opens over.
TSelectDateDlg* CreateDateDialog(const String& title) {
    // There may be no screen object, or no active form; in either case the help context is 0.
    TForm* over = Screen ? Screen->ActiveForm() : nullptr;
    // Owned by Application. SelectDateDialog frees the dialog itself.
    auto* dialog = new TSelectDateDlg(Application);
    dialog->SetHelpContext(over ? over->HelpContext() : 0);
    if (!title.empty())
        dialog->SetCaption(title);
    return dialog;
}

bool SelectDateDialog(TDateTime& date, const String& title, TDayOfWeekName startOfWeek,
                      TDaysOfWeek weekends, TColor weekendColor, const TStrings& hints) {
    auto free = [](TSelectDateDlg* form) { form->Free(); };
    // Frees the dialog on every way out of this function, including when it is cancelled.
    std::unique_ptr<TSelectDateDlg, decltype(free)> dialog(CreateDateDialog(title), free);
    dialog->SetDialogDate(date);
    // The date is set first. Each of these settings then lays out that date's month again.
    dialog->Calendar->SetStartOfWeek(startOfWeek);
    dialog->Calendar->SetWeekends(weekends);
    dialog->Calendar->SetWeekendColor(weekendColor);
    SetCalendarButtonHints(dialog->Buttons, hints);
    // Anything but OK leaves the caller's date untouched.
    if (dialog->ShowModal() != mrOk)
        return false;
    date = dialog->GetDialogDate();
    return true;
}
