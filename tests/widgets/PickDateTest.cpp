// The month calendar: where the days of a month stand, and how keys, clicks and the steppers move
// the date.

#include "widgets/PickDate.h"

#include "platform/Forms.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"
#include "services/DateUtil.h"

#include <gtest/gtest.h>

namespace {

// Whether the calendar shows the cell whole in its client area.
bool ShownWhole(const TQmCalendar& calendar, int col, int row) {
    // A cell counts as shown only if it has area and lies wholly inside the client area; clicks
    // and the dialog's layout check rely on this.
    TRect cell = calendar.CellRect(col, row);
    TRect client = calendar.ClientRect();
    return cell.Width() > 0 && cell.Height() > 0 && cell.Left >= 0 && cell.Top >= 0 &&
           cell.Right <= client.Right && cell.Bottom <= client.Bottom;
}

// The clock is fixed at noon on 11 December 2026 and the format settings reset, so "today" and the
// day and month names do not depend on the machine; the calendar is 210 x 140 on a form that is
// shown.
class PickDateTest : public testing::Test {
protected:
    void SetUp() override {
        ResetFormatSettingsForTests();
        Today = EncodeDate(2026, 12, 11);
        // Noon of Today, while the tests expect CalendarDate to equal Today itself, so only the
        // date part may count.
        SetClockForTests([this] { return Today + 0.5; });
        Form = new TForm(nullptr);
        Form->BuildForm(
            [this] { Calendar = NewControl<TQmCalendar>(Form, Form, "Calendar", 0, 0, 210, 140); });
        // Shown so that key presses and mouse clicks reach the calendar's window.
        Form->Show();
    }
    void TearDown() override {
        Form->Free();
        // Cleared after the form is freed so later tests get the real clock back.
        SetClockForTests({});
    }
    // The centre of a cell, where a click lands on it.
    TPoint CellCentre(int col, int row) const {
        TRect rect = Calendar->CellRect(col, row);
        // Integer midpoint of the cell's edges.
        return TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    }
    // A click where the screen shows the cell.
    void ClickCell(int col, int row) {
        // A failed ASSERT returns only from this helper; it stops a click landing on a point the
        // screen does not show.
        ASSERT_TRUE(ShownWhole(*Calendar, col, row)) << col << "," << row;
        TPoint centre = CellCentre(col, row);
        TestHooks::ClickMouseInWindow(*Calendar, centre.x, centre.y);
    }
    TDateTime Today;
    TForm* Form = nullptr;
    TQmCalendar* Calendar = nullptr;
};

// Red, or text smoothed in red over the cell's colour.
bool IsReddish(TColor color) {
    // A TColor keeps red in the low byte, then green, then blue; more than 150 red with each other
    // channel under half of it also catches red text blended into the cell colour.
    int red = color & 0xFF, green = (color >> 8) & 0xFF, blue = (color >> 16) & 0xFF;
    return red > 150 && green < red / 2 && blue < red / 2;
}

} // namespace

// Row 0 holds day names and days start in row 1; the cell (col, row) shows day Offset + col + 7 *
// (row - 1), so Offset is 1 minus the column of the 1st. For March 2026 from Monday the 1st is in
// column 6, Offset -5, and the 31st lands at -5 + 1 + 35 = 31, in the sixth row.
TEST_F(PickDateTest, TheMonthStandsInItsWeekdayColumns) {
    struct {
        int Year, Month;
        TDayOfWeekName Start;
        int Offset;
        TGridCoord First, Last;
    } const cases[] = {
        {2026, 6, Mon, 1, {0, 1}, {1, 5}},  // the 1st on the first day of the week
        {2026, 2, Mon, -5, {6, 1}, {5, 5}}, // the 1st on the day before it
        {2026, 2, Sun, 1, {0, 1}, {6, 4}},   {2026, 3, Mon, -5, {6, 1}, {1, 6}}, // six rows
        {2024, 2, Mon, -2, {3, 1}, {3, 5}},                                      // leap February
        {2026, 12, Sun, -1, {2, 1}, {4, 5}},
    };
    for (const auto& c : cases) {
        Calendar->SetStartOfWeek(c.Start);
        Calendar->SetCalendarDate(EncodeDate(c.Year, c.Month, 1));
        int last = MonthDayCount(c.Year, c.Month);
        EXPECT_EQ(Calendar->MonthOffset(), c.Offset) << c.Year << "-" << c.Month;
        EXPECT_EQ(Calendar->CellText(c.First.X, c.First.Y), "1") << c.Year << "-" << c.Month;
        EXPECT_EQ(Calendar->CellText(c.Last.X, c.Last.Y), IntToStr(last))
            << c.Year << "-" << c.Month;
        // Setting the date to the 1st must also move the grid's current cell onto the 1st.
        EXPECT_EQ(TGridCoord({Calendar->Col(), Calendar->Row()}), c.First);
    }
    // The last case left the week starting on Sunday, so the header of column 0 reads "Sun".
    EXPECT_EQ(Calendar->CellText(0, 0), "Sun");
    Calendar->SetStartOfWeek(Mon);
    EXPECT_EQ(Calendar->CellText(0, 0), "Mon");
    EXPECT_EQ(Calendar->CellText(6, 0), "Sun");
    // With Monday first, the Tuesday 1st stands in column 1, leaving column 0 of the first day row
    // empty.
    EXPECT_EQ(Calendar->CellText(0, 1), ""); // 1 December 2026 is a Tuesday
}

TEST_F(PickDateTest, WeekendColumnsFollowTheFirstDayOfTheWeek) {
    Calendar->SetStartOfWeek(Mon);
    // By default only Sunday is a weekend day, column 6 when the week starts on Monday.
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(Calendar->IsWeekendColumn(col), col == 6) << col;
    Calendar->SetStartOfWeek(Sun);
    // Sunday first with Saturday and Sunday as weekends puts them at both ends, columns 0 and 6.
    Calendar->SetWeekends({Sat, Sun});
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(Calendar->IsWeekendColumn(col), col == 0 || col == 6) << col;
}

// Month and year steps keep the day number but cap it at the target month's length: 31 January
// gives 28 February, or 29 in 2024, and 29 February 2024 a year on gives 28 February 2025.
TEST_F(PickDateTest, StepsKeepTheDayWithinTheMonthAndCrossYearEnds) {
    enum TStep { NextMonth, PrevMonth, NextYear, PrevYear };
    struct {
        TDateTime From;
        TStep Step;
        TDateTime To;
    } const steps[] = {
        {EncodeDate(2026, 1, 31), NextMonth, EncodeDate(2026, 2, 28)},
        {EncodeDate(2024, 1, 31), NextMonth, EncodeDate(2024, 2, 29)},
        {EncodeDate(2026, 3, 31), PrevMonth, EncodeDate(2026, 2, 28)},
        {EncodeDate(2026, 12, 15), NextMonth, EncodeDate(2027, 1, 15)},
        {EncodeDate(2026, 1, 15), PrevMonth, EncodeDate(2025, 12, 15)},
        {EncodeDate(2024, 2, 29), NextYear, EncodeDate(2025, 2, 28)},
        {EncodeDate(2024, 2, 29), PrevYear, EncodeDate(2023, 2, 28)},
        {EncodeDate(2026, 7, 4), NextYear, EncodeDate(2027, 7, 4)},
    };
    for (const auto& s : steps) {
        Calendar->SetCalendarDate(s.From);
        switch (s.Step) {
        case NextMonth:
            Calendar->NextMonth();
            break;
        case PrevMonth:
            Calendar->PrevMonth();
            break;
        case NextYear:
            Calendar->NextYear();
            break;
        case PrevYear:
            Calendar->PrevYear();
            break;
        }
        EXPECT_EQ(Calendar->CalendarDate(), s.To) << DateToStr(s.From) << " step " << s.Step;
    }
}

// Right and Left, like the numeric keypad's plus and minus, move one day across month and year
// ends, and Down and Up one week; a week up from the 1st is expected to leave the date unchanged
// rather than go into November.
TEST_F(PickDateTest, KeysMoveByDayAndWeekAndTGoesToToday) {
    struct {
        TDateTime From;
        WORD Key;
        TDateTime To;
    } const keys[] = {
        {EncodeDate(2026, 12, 31), VK_RIGHT, EncodeDate(2027, 1, 1)},
        {EncodeDate(2027, 1, 1), VK_LEFT, EncodeDate(2026, 12, 31)},
        {EncodeDate(2026, 2, 28), VK_ADD, EncodeDate(2026, 3, 1)},
        {EncodeDate(2026, 3, 1), VK_SUBTRACT, EncodeDate(2026, 2, 28)},
        {EncodeDate(2026, 12, 10), VK_DOWN, EncodeDate(2026, 12, 17)},
        {EncodeDate(2026, 12, 10), VK_UP, EncodeDate(2026, 12, 3)},
        {EncodeDate(2026, 12, 1), VK_UP, EncodeDate(2026, 12, 1)}, // no day above it
    };
    // Focused so the key presses reach the calendar.
    Calendar->SetFocus();
    for (const auto& k : keys) {
        Calendar->SetCalendarDate(k.From);
        TestHooks::PressKey(*Calendar, k.Key);
        EXPECT_EQ(Calendar->CalendarDate(), k.To) << DateToStr(k.From) << " key " << k.Key;
    }
    int changes = 0;
    // The handler is attached only after the key loop, so the count measures just the jump to
    // today.
    Calendar->OnChange = [&](TObject*) { ++changes; };
    // Typing "t" moves to the fixed Today, 11 December 2026, and fires OnChange exactly once.
    TestHooks::TypeText(*Calendar, "t");
    EXPECT_EQ(Calendar->CalendarDate(), Today);
    EXPECT_EQ(changes, 1);
}

// With Monday first, December 2026 has Offset 0: column 0 of row 1 would be day 0 and column 6 of
// row 5 day 34, both blank, while column 2 of row 4 is 0 + 2 + 21 = 23.
TEST_F(PickDateTest, OnlyDayCellsArePickedAndReadOnlyPicksNone) {
    Calendar->SetStartOfWeek(Mon);
    Calendar->SetCalendarDate(EncodeDate(2026, 12, 11));
    // The test expects UseCurrentDate to still be true here, and false once a day has been picked
    // by click.
    EXPECT_TRUE(Calendar->UseCurrentDate());
    ClickCell(0, 1); // before the 1st
    EXPECT_EQ(Calendar->CalendarDate(), EncodeDate(2026, 12, 11));
    ClickCell(6, 5); // after the 31st
    EXPECT_EQ(Calendar->CalendarDate(), EncodeDate(2026, 12, 11));
    ClickCell(2, 4); // 23 December
    EXPECT_EQ(Calendar->CalendarDate(), EncodeDate(2026, 12, 23));
    EXPECT_FALSE(Calendar->UseCurrentDate());

    // A read-only calendar ignores the click on 2 December, leaving the 23rd.
    Calendar->SetReadOnly(true);
    ClickCell(3, 1);
    EXPECT_EQ(Calendar->CalendarDate(), EncodeDate(2026, 12, 23));
}

// Each element out of range is ignored: month 13, day 31 in April, day 0, years -3 and 10000; a
// valid month still caps the day, 30 April to 28 February, and year 9999 from 29 February 2028
// caps to the 28th.
TEST_F(PickDateTest, DateElementsOutsideTheCalendarAreIgnored) {
    Calendar->SetCalendarDate(EncodeDate(2026, 4, 30));
    Calendar->SetMonth(13);
    Calendar->SetDay(31);
    Calendar->SetDay(0);
    Calendar->SetYear(-3);
    Calendar->SetYear(10000);
    EXPECT_EQ(Calendar->CalendarDate(), EncodeDate(2026, 4, 30));
    Calendar->SetMonth(2);
    EXPECT_EQ(Calendar->CalendarDate(), EncodeDate(2026, 2, 28));
    Calendar->SetYear(2028);
    Calendar->SetDay(29);
    EXPECT_EQ(Calendar->CalendarDate(), EncodeDate(2028, 2, 29));
    Calendar->SetYear(9999);
    EXPECT_EQ(Calendar->CalendarDate(), EncodeDate(9999, 2, 28)) << "the calendar's last year";
    // Switching UseCurrentDate on jumps to the fixed Today.
    Calendar->SetUseCurrentDate(true);
    EXPECT_EQ(Calendar->CalendarDate(), Today);
}

// Weekend columns show their day names and numbers in the weekend colour, other columns do not.
TEST_F(PickDateTest, WeekendColumnsAreDrawnInTheirColour) {
    // The current cell is kept in row 1, column 1, so its highlight falls in neither the checked
    // rows nor column 6; the test expects only Sunday's column to show red by default.
    Calendar->SetStartOfWeek(Mon);
    Calendar->SetCalendarDate(EncodeDate(2026, 12, 1)); // the current cell in column 1
    TBitmap picture;
    picture.SetSize(Calendar->Width(), Calendar->Height());
    // Renders the calendar into the bitmap so its pixels can be read.
    PaintTo(*Calendar, picture.Canvas(), 0, 0);
    auto hasRed = [&](int col, int row) {
        TRect cell = Calendar->CellRect(col, row);
        for (int y = cell.Top; y < cell.Bottom; ++y)
            for (int x = cell.Left; x < cell.Right; ++x)
                if (IsReddish(picture.PixelAt(x, y)))
                    return true;
        return false;
    };
    // Row 0 holds day names and row 2 a full week of numbers, so each column has something drawn
    // in both rows.
    for (int row : {0, 2}) {
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(hasRed(col, row), col == 6) << col << "," << row;
    }
}

// The dialog: its keys step the month and end it; only OK hands the date back.
TEST_F(PickDateTest, TheDateDialogHandsBackTheDateOnlyOnOK) {
    // Each run presses its keys, with their shift states, in the dialog's active control and then
    // checks the result and the date handed back; Right then Escape moves the calendar a day, yet
    // the caller's 15 May is left unchanged and false returned.
    struct {
        std::vector<std::pair<WORD, TShiftState>> Keys;
        bool Chosen;
        TDateTime Date;
    } const runs[] = {
        {{{VK_TAB, {}}, {VK_RETURN, {}}}, true, EncodeDate(2026, 6, 15)},
        // back over Cancel to OK, which Enter then presses
        {{{VK_TAB, TShiftState{ssShift}}, {VK_TAB, TShiftState{ssShift}}, {VK_RETURN, {}}},
         true,
         EncodeDate(2026, 3, 15)},
        {{{VK_RIGHT, {}}, {VK_ESCAPE, {}}}, false, EncodeDate(2026, 5, 15)},
    };
    // The same empty string list is passed as the hints argument to every call.
    TStringList hints;
    for (const auto& run : runs) {
        // The hook checks that the call's arguments reached the dialog (caption, Sunday first,
        // blue weekends), that the calendar has focus, and that all seven rows, names plus six
        // weeks, fit on screen.
        TestHooks::AnswerModal([&run](TForm& form) {
            auto& dialog = dynamic_cast<TSelectDateDlg&>(form);
            EXPECT_EQ(dialog.Caption(), "Pick a day");
            EXPECT_EQ(dialog.Calendar->StartOfWeek(), Sun);
            EXPECT_EQ(dialog.Calendar->WeekendColor(), clBlue);
            EXPECT_EQ(dialog.ActiveControl(), dialog.Calendar);
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 7; ++col)
                    EXPECT_TRUE(ShownWhole(*dialog.Calendar, col, row)) << col << "," << row;
            for (const auto& [key, shift] : run.Keys)
                TestHooks::PressKey(*dialog.ActiveControl(), key, shift);
        });
        // Reset for every run; the date is passed by reference and changed only when the dialog
        // returns true.
        TDateTime date = EncodeDate(2026, 5, 15);
        EXPECT_EQ(SelectDateDialog(date, "Pick a day", Sun, {Sat, Sun}, clBlue, hints), run.Chosen);
        EXPECT_EQ(date, run.Date);
    }
    // An empty title gives the default caption "Select a Date", and a NoDate input opens on the
    // fixed Today with its month and year as title.
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TSelectDateDlg&>(form);
        EXPECT_EQ(dialog.Caption(), "Select a Date");
        EXPECT_EQ(dialog.Calendar->CalendarDate(), EncodeDate(2026, 12, 11));
        EXPECT_EQ(dialog.TitleLabel->Caption(), "December, 2026");
        // A double click on the calendar is expected to end the dialog as chosen, handing back
        // Today.
        dialog.CalendarDblClick(nullptr);
    });
    TDateTime none = NoDate;
    EXPECT_TRUE(SelectDateDialog(none, "", Mon, {Sun}, clRed, hints));
    EXPECT_EQ(none, Today);
}
