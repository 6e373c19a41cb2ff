// The date edit as a user meets it: typing, the date keys, the pop-up calendar and the date
// dialog, in the locale's date order.

#include "widgets/ToolEdit.h"

#include "platform/Forms.h"
#include "platform/TestHooks.h"
#include "platform/Win32Draw.h"
#include "services/DateUtil.h"
#include "widgets/DialogLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ToolEditTest : public testing::Test {
protected:
    void SetUp() override {
        // Settings are reset before the short date format and separator are set, so every test
        // starts from the same day-month-year order whatever the machine's locale or an earlier
        // test left.
        ResetFormatSettingsForTests();
        FormatSettings.ShortDateFormat = "dd/MM/yyyy";
        FormatSettings.DateSeparator = '/';
        Today = EncodeDate(2026, 12, 11);
        // The clock reports noon of 11 December 2026, so where a test expects exactly Today back
        // from GetDateValue, the half day of time has been dropped.
        SetClockForTests([this] { return Today + 0.5; });
        // Built as the forms of the program are, from their properties while loading.
        Form = new TForm(nullptr);
        Form->BuildForm([this] {
            Form->SetBounds(100, 100, 300, 200);
            Edit = NewControl<TDateEdit>(Form, Form, "DateEdit", 10, 10, 120, 21);
            Other = NewControl<TEdit>(Form, Form, "Other", 10, 50, 120, 21);
        });
        // The form is shown and the edit focused before any test runs, since the key helpers and
        // the focus checks act on the live controls.
        Form->Show();
        Edit->SetFocus();
    }
    void TearDown() override {
        Form->Free();
        // After the form is freed, the clock hook is cleared with an empty function and the
        // settings are reset again, so nothing pinned here reaches the next test.
        SetClockForTests({});
        ResetFormatSettingsForTests();
    }
    // The reference dynamic_cast throws std::bad_cast if the pop-up is of another type, so only
    // tests that keep the pop-up calendar style call this.
    TPopupCalendar& Calendar() { return dynamic_cast<TPopupCalendar&>(*Edit->Popup()); }
    // A click in the middle of a cell, where the screen shows it.
    void ClickDay(int col, int row) {
        // Clicks only where the cell shows whole, so a test fails here instead of clicking into a
        // clipped or hidden cell and blaming the pick.
        ASSERT_TRUE(CellShownWhole(col, row)) << col << "," << row;
        TRect cell = Calendar().Calendar()->CellRect(col, row);
        TestHooks::ClickMouseInWindow(*Calendar().Calendar(), (cell.Left + cell.Right) / 2,
                                      (cell.Top + cell.Bottom) / 2);
    }
    // The cell of a day of the shown month.
    TGridCoord CellOfDay(int day) {
        // Row 0 holds the day names, so the search starts at row 1 and returns the first cell
        // whose text is the day number, or -1,-1 when no cell carries it.
        TLocCalendar& grid = *Calendar().Calendar();
        for (int row = 1; row < grid.RowCount(); ++row)
            for (int col = 0; col < grid.ColCount(); ++col)
                if (grid.CellText(col, row) == IntToStr(day))
                    return TGridCoord{col, row};
        return TGridCoord{-1, -1};
    }
    // Whether a cell lies whole inside the calendar's client area and that inside the pop-up, as
    // the screen shows them.
    bool CellShownWhole(int col, int row) {
        TLocCalendar& grid = *Calendar().Calendar();
        TRect cell = grid.CellRect(col, row);
        TRect client = grid.ClientRect();
        // Cell and client rectangles are in the grid's client coordinates while the pop-up's
        // bounds are on the screen, so the cell's corners are converted before the second set of
        // checks.
        TPoint topLeft = grid.ClientToScreen(TPoint{cell.Left, cell.Top});
        TPoint bottomRight = grid.ClientToScreen(TPoint{cell.Right, cell.Bottom});
        TRect popup = Calendar().BoundsRect();
        // A cell of zero width or height fails, so a grid squeezed to nothing does not pass as
        // shown.
        return cell.Width() > 0 && cell.Height() > 0 && cell.Left >= 0 && cell.Top >= 0 &&
               cell.Right <= client.Right && cell.Bottom <= client.Bottom &&
               topLeft.x >= popup.Left && topLeft.y >= popup.Top && bottomRight.x <= popup.Right &&
               bottomRight.y <= popup.Bottom;
    }
    void OpenCalendar() {
        // Alt+Down drops the calendar; the tests open it this way except where the button itself
        // is tested.
        TestHooks::PressKey(*Edit, VK_DOWN, TShiftState{ssAlt});
        ASSERT_TRUE(Edit->PopupVisible());
    }

    // The date the pinned clock gives, which the empty date, the t key and DefaultToday resolve
    // to.
    TDateTime Today;
    TForm* Form = nullptr;
    TDateEdit* Edit = nullptr;
    TEdit* Other = nullptr;
};

} // namespace

TEST(PopupPosition, BelowOrAboveTheEditAndKeptOnTheScreen) {
    const TSize screen{1024, 768};
    const TSize popup{187, 124};
    // With a 187 by 124 pop-up and an edit at 300,200 sized 120 by 21, right alignment puts the
    // left at 300+120-187 = 233 and the top under the edit at 200+21 = 221. At top 700, 700+21+124
    // = 845 passes 768, so the pop-up goes above at 700-124 = 576.
    struct {
        TRect Edit;
        TPopupAlign Align;
        TPoint At;
    } const cases[] = {
        {Bounds(300, 200, 120, 21), epaRight, {233, 221}}, // right edges together
        {Bounds(300, 200, 120, 21), epaLeft, {300, 221}},  // left edges together
        {Bounds(300, 700, 120, 21), epaRight, {233, 576}}, // above, near the bottom
        {Bounds(20, 200, 120, 21), epaRight, {20, 221}},   // would start left of the screen
        {Bounds(900, 200, 120, 21), epaLeft, {833, 221}},  // would pass the right edge
        {Bounds(-50, 200, 40, 21), epaRight, {0, 221}},
        {Bounds(1000, 200, 120, 21), epaRight, {837, 221}},
    };
    // At left 20 right alignment would give -47, so the left edges meet at 20; at 900 left
    // alignment would end at 1087, so the right edges meet at 833. Where neither fits, the pop-up
    // is pushed onto the screen: 0 for the edit at -50, and 1024-187 = 837 for the edit at 1000.
    for (const auto& c : cases) {
        TPoint at = PopupPosition(c.Edit, popup, screen, c.Align);
        EXPECT_EQ(at.x, c.At.x) << c.Edit.Left << "," << c.Edit.Top << " align " << c.Align;
        EXPECT_EQ(at.y, c.At.y) << c.Edit.Left << "," << c.Edit.Top << " align " << c.Align;
    }
}

// Each locale's order shows a two-digit day and month and the year length its format asks, so
// "M/d/yyyy" still gives "12/08/2026"; the quarter day set is dropped on reading back.
TEST_F(ToolEditTest, TheDateShowsAndReadsBackInEachDateOrder) {
    struct {
        const char* Locale;
        const char* Text;
    } const orders[] = {
        {"dd/MM/yyyy", "08/12/2026"},
        {"M/d/yyyy", "12/08/2026"},
        {"yyyy/MM/dd", "2026/12/08"},
        {"d/M/yy", "08/12/26"},
    };
    for (const auto& o : orders) {
        FormatSettings.ShortDateFormat = o.Locale;
        // The edit takes a new format only when refreshed, so the format is changed and the edit
        // refreshed before the date is set.
        Edit->RefreshDateFormat();
        Edit->SetDateValue(EncodeDate(2026, 12, 8) + 0.25);
        EXPECT_EQ(Edit->Text(), o.Text) << o.Locale;
        EXPECT_EQ(Edit->GetDateValue(), EncodeDate(2026, 12, 8)) << o.Locale;
    }
}

// A value of -700000 shows blank as NoDate does; with DefaultToday either shows today instead,
// while a real date such as 29 February 2024 shows as set.
TEST_F(ToolEditTest, DateValuesAndTheNullDate) {
    struct {
        bool DefaultToday;
        TDateTime Set;
        const char* Text;
    } const cases[] = {
        {false, NoDate, "  /  /    "},
        {false, -700000.0, "  /  /    "},
        {false, EncodeDate(2024, 2, 29), "29/02/2024"},
        {true, NoDate, "11/12/2026"},
        {true, -700000.0, "11/12/2026"},
        {true, EncodeDate(2024, 2, 29), "29/02/2024"},
    };
    for (const auto& c : cases) {
        Edit->SetDefaultToday(c.DefaultToday);
        // The text is set to another date first, so each SetDateValue changes the text and
        // Modified is expected true; the second call with the same date leaves it false.
        Edit->SetText("01/01/2000");
        Edit->SetDateValue(c.Set);
        EXPECT_EQ(Edit->Text(), c.Text) << c.DefaultToday << " " << c.Set;
        EXPECT_TRUE(Edit->Modified());
        Edit->SetDateValue(c.Set);
        EXPECT_FALSE(Edit->Modified()) << "the same date again changes nothing";
    }
    struct {
        bool DefaultToday;
        const char* Text;
        TDateTime Date;
    } const reads[] = {
        {false, "", NoDate},
        {false, "12/  /    ", NoDate},
        {false, "31/02/2026", NoDate},
        {false, "8/3", NoDate}, // the mask shows "8 /3 /    ": no year
        {true, "", EncodeDate(2026, 12, 11)},
        {true, "31/02/2026", EncodeDate(2026, 12, 11)},
    };
    // An incomplete, impossible or empty text reads as NoDate, or as today when DefaultToday is
    // on; "31/02/2026" fills every blank yet is still no date.
    for (const auto& r : reads) {
        Edit->SetDefaultToday(r.DefaultToday);
        Edit->SetText(r.Text);
        EXPECT_EQ(Edit->GetDateValue(), r.Date) << r.DefaultToday << " " << r.Text;
    }
}

TEST_F(ToolEditTest, TypedDatesAndTheDateKeys) {
    TestHooks::TypeText(*Edit, "24/12/2026");
    EXPECT_EQ(Edit->GetDateValue(), EncodeDate(2026, 12, 24));
    EXPECT_TRUE(Edit->Modified());

    Edit->SetText("");
    Edit->SetSelStart(0);
    // Eight nines fill the mask as "99/99/9999", which is no date, so the value is NoDate until
    // DefaultToday turns it into today.
    TestHooks::TypeText(*Edit, "99999999");
    EXPECT_EQ(Edit->Text(), "99/99/9999");
    EXPECT_EQ(Edit->GetDateValue(), NoDate);
    Edit->SetDefaultToday(true);
    EXPECT_EQ(Edit->GetDateValue(), Today);
    Edit->SetDefaultToday(false);

    Edit->SetText("");
    // The plus and minus keys step the date by a day and select the whole text; on empty text they
    // count from today, so plus gives the 12th and two minuses then give the 10th.
    TestHooks::PressKey(*Edit, VK_ADD);
    EXPECT_EQ(Edit->Text(), "12/12/2026") << "the empty date counts as today";
    TestHooks::PressKey(*Edit, VK_SUBTRACT);
    TestHooks::PressKey(*Edit, VK_SUBTRACT);
    EXPECT_EQ(Edit->Text(), "10/12/2026");
    EXPECT_EQ(Edit->SelLength(), static_cast<int>(Edit->Text().size()));
    TestHooks::TypeText(*Edit, "+-");
    EXPECT_EQ(Edit->Text(), "10/12/2026") << "plus and minus are not typed";
    Edit->SetText("");
    // Typing t on empty text puts in today's date.
    TestHooks::TypeText(*Edit, "t");
    EXPECT_EQ(Edit->Text(), "11/12/2026");
}

// The text keeps the shape of a date: digits go into the blanks around the locale's separators,
// which stand in place, and nothing else is taken.
TEST_F(ToolEditTest, TypingFillsTheDatesBlanks) {
    // A typed separator ends the part being filled and leaves its blanks: "8/3/26" gives "8 /3 /26
    // ", read as 8 March 2026. Letters and characters other than the locale's separator are
    // dropped, so "1x2-3.4" puts 1234 into day and month and leaves no year.
    struct {
        char Separator;
        const char* Typed;
        const char* Text;
        TDateTime Date;
    } const cases[] = {
        {'/', "03032027", "03/03/2027", EncodeDate(2027, 3, 3)},
        {'/', "24/12/2026", "24/12/2026", EncodeDate(2026, 12, 24)},
        {'/', "8/3/26", "8 /3 /26  ", EncodeDate(2026, 3, 8)},
        {'/', "1x2-3.4", "12/34/    ", NoDate},
        {'.', "03032027", "03.03.2027", EncodeDate(2027, 3, 3)},
        {'.', "3.3.2027", "3 .3 .2027", EncodeDate(2027, 3, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        FormatSettings.DateSeparator = c.Separator;
        // The separator is changed and the edit refreshed before clearing, so the mask used in
        // each case carries that case's separator.
        Edit->RefreshDateFormat();
        Edit->SetText("");
        // The caret goes to the start so the typed digits fill from the day's first blank.
        Edit->SetSelStart(0);
        TestHooks::TypeText(*Edit, c.Typed);
        EXPECT_EQ(Edit->Text(), c.Text);
        EXPECT_EQ(Edit->GetDateValue(), c.Date);
    }
}

// With direct input off the typed characters, t included, leave the text empty; the calendar then
// opens on today, which Return takes.
TEST_F(ToolEditTest, WithoutDirectInputOnlyTheCalendarChangesTheDate) {
    Edit->SetDirectInput(false);
    TestHooks::TypeText(*Edit, "24/12/2026t");
    EXPECT_FALSE(Edit->HasDateText());
    OpenCalendar();
    TestHooks::PressKey(*Edit, VK_RETURN);
    EXPECT_FALSE(Edit->PopupVisible());
    EXPECT_EQ(Edit->GetDateValue(), Today);
}

TEST_F(ToolEditTest, ThePopupCalendarPicksADay) {
    Edit->SetDateValue(EncodeDate(2026, 1, 31));
    OpenCalendar();
    EXPECT_TRUE(Calendar().Showing());
    EXPECT_EQ(Calendar().Calendar()->CalendarDate(), EncodeDate(2026, 1, 31));
    EXPECT_EQ(Calendar().TitleLabel()->Caption(), "January, 2026");
    // Right alignment: the pop-up's right edge meets the edit's and its top sits just under the
    // edit.
    TPoint under = Edit->ClientToScreen(TPoint{0, Edit->Height()});
    EXPECT_EQ(Calendar().Left(), under.x + Edit->Width() - Calendar().Width());
    EXPECT_EQ(Calendar().Top(), under.y);

    // the keys reach the calendar while the edit keeps the focus
    struct {
        WORD Key;
        TShiftState Shift;
        TDateTime Date;
    } const keys[] = {
        {VK_NEXT, {}, EncodeDate(2026, 2, 28)},
        {VK_RIGHT, {}, EncodeDate(2026, 3, 1)},
        {VK_LEFT, {}, EncodeDate(2026, 2, 28)},
        {VK_NEXT, TShiftState{ssCtrl}, EncodeDate(2027, 2, 28)},
        {VK_PRIOR, TShiftState{ssCtrl}, EncodeDate(2026, 2, 28)},
        {VK_PRIOR, {}, EncodeDate(2026, 1, 28)},
        {VK_UP, {}, EncodeDate(2026, 1, 21)},
        {VK_DOWN, {}, EncodeDate(2026, 1, 28)}, // no day below the 28th
    };
    // Page Down from 31 January lands on 28 February, that month's last day, and Right then
    // crosses into 1 March. Ctrl with Page Down or Page Up moves a year, plain Page Up a month,
    // and Up and Down a week.
    for (const auto& k : keys) {
        TestHooks::PressKey(*Edit, k.Key, k.Shift);
        EXPECT_EQ(Calendar().Calendar()->CalendarDate(), k.Date) << "key " << k.Key;
    }
    // Focus stays on the edit and its text is unchanged while the calendar moves, until a day is
    // chosen.
    EXPECT_TRUE(Edit->Focused());
    EXPECT_EQ(Edit->Text(), "31/01/2026") << "the text waits for the choice";

    // With Monday first, 1 January 2026, a Thursday, sits in column 3 of row 1, so column 0 of
    // that row is blank; row 2 runs from 5 to 11 January.
    ClickDay(0, 1); // before 1 January: empty, neither picked nor closing
    EXPECT_TRUE(Edit->PopupVisible());
    ClickDay(3, 2); // Thursday 8 January 2026
    EXPECT_FALSE(Edit->PopupVisible());
    EXPECT_FALSE(Calendar().Visible());
    EXPECT_EQ(Edit->Text(), "08/01/2026");
}

// At the pop-up's own size the seven day names and every day of a six-row month show whole, and
// a click where a day shows picks it.
TEST_F(ToolEditTest, EveryDayShowsInTheOpenCalendarAndAClickWhereItShowsPicksIt) {
    // 1 March 2026 is a Sunday: with Monday first, the month fills six rows.
    Edit->SetDateValue(EncodeDate(2026, 3, 15));
    OpenCalendar();
    // The size is asserted first because the shown-whole checks below are made at this size.
    ASSERT_EQ(Calendar().Width(), 187);
    ASSERT_EQ(Calendar().Height(), 124);
    for (int col = 0; col < 7; ++col)
        EXPECT_TRUE(CellShownWhole(col, 0)) << Calendar().Calendar()->CellText(col, 0);
    // March 2026 starting on a Sunday puts the 1st at the end of row 1 and the 30th and 31st on
    // row 6.
    EXPECT_EQ(CellOfDay(31).Y, 6);
    // The calendar is closed so each pass of the loop opens it afresh on 15 March.
    TestHooks::PressKey(*Edit, VK_ESCAPE);
    for (int day = 1; day <= 31; ++day) {
        SCOPED_TRACE(day);
        Edit->SetDateValue(EncodeDate(2026, 3, 15));
        OpenCalendar();
        TGridCoord at = CellOfDay(day);
        ClickDay(at.X, at.Y);
        EXPECT_FALSE(Edit->PopupVisible());
        EXPECT_EQ(Edit->GetDateValue(), EncodeDate(2026, 3, day));
    }
}

// The open calendar shows which day Return takes: that day's cell, and no other, is drawn
// highlighted while the keys move it, though the edit keeps the focus.
TEST_F(ToolEditTest, TheOpenCalendarShowsTheDayReturnTakes) {
    // Each case starts on 14 December 2026: Right twice gives the 16th, Left then Up gives the
    // 13th and a week back the 6th, and Page Down gives 14 January 2027.
    struct {
        std::vector<WORD> Keys;
        TDateTime Date;
    } const cases[] = {
        {{}, EncodeDate(2026, 12, 14)},
        {{VK_RIGHT, VK_RIGHT}, EncodeDate(2026, 12, 16)},
        {{VK_LEFT, VK_UP}, EncodeDate(2026, 12, 6)},
        {{VK_NEXT}, EncodeDate(2027, 1, 14)},
    };
    // Compared as RGB, since the painted bitmap holds plain colours while clHighlight is a system
    // colour.
    const TColor highlight = ColorToRGB(clHighlight);
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatDateTime("dd/mm/yyyy", c.Date));
        Edit->SetDateValue(EncodeDate(2026, 12, 14));
        OpenCalendar();
        for (WORD key : c.Keys)
            TestHooks::PressKey(*Edit, key);
        ASSERT_TRUE(Edit->Focused());
        TLocCalendar& grid = *Calendar().Calendar();
        TBitmap picture;
        picture.SetSize(grid.Width(), grid.Height());
        // The grid is painted into a bitmap of its own size, so its cell rectangles name the
        // bitmap pixels to test.
        PaintTo(grid, picture.Canvas(), 0, 0);
        int year = 0, month = 0, day = 0;
        DecodeDate(c.Date, year, month, day);
        // Every day of the shown month is checked, so a second highlighted cell fails as well as a
        // missing one.
        for (int shown = 1; shown <= grid.CurrentMonthDayCount(); ++shown) {
            TRect cell = grid.CellRect(CellOfDay(shown).X, CellOfDay(shown).Y);
            // inside the frame that marks today
            EXPECT_EQ(picture.PixelAt(cell.Left + 2, cell.Top + 2) == highlight, shown == day)
                << "day " << shown;
        }
        TestHooks::PressKey(*Edit, VK_RETURN);
        EXPECT_EQ(Edit->GetDateValue(), c.Date);
    }
}

// The month's title is no day: a click on it leaves the calendar open on its day, and a double
// click shows today, which Return then takes.
TEST_F(ToolEditTest, TheTitleKeepsTheCalendarOpenAndADoubleClickShowsToday) {
    struct {
        bool Double;
        TDateTime Shown;
    } const cases[] = {
        {false, EncodeDate(2026, 3, 9)},
        {true, EncodeDate(2026, 12, 11)},
    };
    // A single click on the title leaves the calendar on 9 March; a double click moves it to
    // today, 11 December 2026, while the edit's text stays until Return takes the shown day.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Double ? "double click" : "click");
        Edit->SetDateValue(EncodeDate(2026, 3, 9));
        OpenCalendar();
        TLabel& title = *Calendar().TitleLabel();
        int x = title.Width() / 2, y = title.Height() / 2;
        if (c.Double)
            TestHooks::DoubleClickMouseInWindow(title, x, y);
        else
            TestHooks::ClickMouseInWindow(title, x, y);
        EXPECT_TRUE(Edit->PopupVisible());
        EXPECT_EQ(Edit->Text(), "09/03/2026");
        EXPECT_EQ(Calendar().Calendar()->CalendarDate(), c.Shown);
        TestHooks::PressKey(*Edit, VK_RETURN);
        EXPECT_EQ(Edit->GetDateValue(), c.Shown);
    }
}

TEST_F(ToolEditTest, EscapeAndLeavingCloseWithoutTakingTheDate) {
    Edit->SetDateValue(EncodeDate(2026, 5, 5));
    OpenCalendar();
    // Right moves the calendar to 6 May, which Escape and the move of focus must both drop.
    TestHooks::PressKey(*Edit, VK_RIGHT);
    TestHooks::PressKey(*Edit, VK_ESCAPE);
    EXPECT_FALSE(Edit->PopupVisible());
    EXPECT_EQ(Edit->Text(), "05/05/2026");

    OpenCalendar();
    TestHooks::PressKey(*Edit, VK_RIGHT);
    // Moving the focus to the other edit closes the pop-up as Escape does.
    Other->SetFocus();
    EXPECT_FALSE(Edit->PopupVisible());
    EXPECT_EQ(Edit->Text(), "05/05/2026");
}

// In a dialog, Return and Escape close the open calendar, Return taking its day, and press
// neither OK nor Cancel; with the calendar closed they are the dialog's again.
TEST_F(ToolEditTest, InADialogReturnAndEscapeCloseTheOpenCalendarOnly) {
    // The first two cases move the calendar to 6 May first; while it is open the modal result
    // stays mrNone, and the answer then sets mrIgnore to end the dialog, which ShowModal must
    // return for those cases.
    struct {
        WORD Key;
        bool CalendarOpen;
        const char* Text;
        TModalResult Result;
    } const cases[] = {
        {VK_RETURN, true, "06/05/2026", mrNone},
        {VK_ESCAPE, true, "05/05/2026", mrNone},
        {VK_RETURN, false, "05/05/2026", mrOk},
        {VK_ESCAPE, false, "05/05/2026", mrCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Key) + (c.CalendarOpen ? " open" : " closed"));
        // A fresh dialog for each case, built as the fixture's form is, with OK and Cancel buttons
        // carrying their modal results.
        TForm dialog(nullptr);
        TDateEdit* edit = nullptr;
        dialog.BuildForm([&] {
            dialog.SetBounds(100, 100, 340, 220);
            edit = NewControl<TDateEdit>(&dialog, &dialog, "DialogDate", 10, 10, 120, 21);
            AddModalButton(&dialog, &dialog, "OKButton", mrOk, 176, 184);
            AddModalButton(&dialog, &dialog, "CancelButton", mrCancel, 256, 184);
        });
        edit->SetDateValue(EncodeDate(2026, 5, 5));
        // The queued answer runs while the dialog is shown modally, so the keys are pressed inside
        // its modal loop.
        TestHooks::AnswerModal([&](TForm& form) {
            edit->SetFocus();
            if (c.CalendarOpen) {
                TestHooks::PressKey(*edit, VK_DOWN, TShiftState{ssAlt});
                ASSERT_TRUE(edit->PopupVisible());
                TestHooks::PressKey(*edit, VK_RIGHT);
            }
            TestHooks::PressKey(*edit, c.Key);
            EXPECT_FALSE(edit->PopupVisible());
            EXPECT_EQ(edit->Text(), c.Text);
            EXPECT_EQ(form.ModalResult(), c.Result);
            if (form.ModalResult() == mrNone)
                form.SetModalResult(mrIgnore);
        });
        EXPECT_EQ(dialog.ShowModal(), c.Result == mrNone ? mrIgnore : c.Result);
    }
}

TEST_F(ToolEditTest, OnAcceptDateChangesOrRefusesTheChosenDate) {
    Edit->SetDateValue(EncodeDate(2026, 5, 5));
    bool refuse = false;
    // The handler adds a week and accepts unless told to refuse: 5 May, then Right, gives 6 May
    // and so "13/05/2026". Refused, 13 May plus seven is not taken and the text stays.
    Edit->OnAcceptDate = [&](TObject*, TDateTime& date, bool& accept) {
        accept = !refuse;
        date += 7;
    };
    OpenCalendar();
    TestHooks::PressKey(*Edit, VK_RIGHT);
    TestHooks::PressKey(*Edit, VK_RETURN);
    EXPECT_EQ(Edit->Text(), "13/05/2026");
    refuse = true;
    OpenCalendar();
    TestHooks::PressKey(*Edit, VK_RETURN);
    EXPECT_EQ(Edit->Text(), "13/05/2026");
}

TEST_F(ToolEditTest, CheckingTheTextRaisesForNoDateAndPassesBlanks) {
    Edit->SetText("31/02/2026");
    try {
        // The error message doubles the quotes around the text, and the focus is expected to stay
        // on the edit after it.
        Edit->CheckDateText();
        ADD_FAILURE() << "no error raised";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "''31/02/2026'' is not a valid date");
    }
    EXPECT_TRUE(Edit->Focused());
    // An empty mask counts as no date text and passes the check; a whole short date is written
    // back in full, "8/3/26" as "08/03/2026".
    Edit->SetText("  /  /    ");
    EXPECT_FALSE(Edit->HasDateText());
    EXPECT_NO_THROW(Edit->CheckDateText());
    Edit->SetText("8/3/26");
    Edit->CheckDateText();
    EXPECT_EQ(Edit->Text(), "08/03/2026");
}

TEST_F(ToolEditTest, ALocaleChangeKeepsTheDate) {
    Edit->SetDateValue(EncodeDate(2026, 7, 4));
    // The mask gives each part of the day-month-year order its digits, with "/" standing for the
    // locale's separator.
    EXPECT_EQ(Edit->EditMask(), "!99/99/9999;1; ");
    FormatSettings.ShortDateFormat = "yyyy-MM-dd";
    FormatSettings.DateSeparator = '-';
    TMessage settingsChanged{WM_WININICHANGE, 0, 0, 0};
    // The settings change reaches the edit through the main window's message hooks, with no call
    // to RefreshDateFormat.
    CallMainWindowHooks(settingsChanged);
    // DateFormat keeps "/" between the parts while the text shows the new "-" separator.
    EXPECT_EQ(Edit->DateFormat(), "YYYY/MM/DD");
    EXPECT_EQ(Edit->EditMask(), "!9999/99/99;1; ");
    EXPECT_EQ(Edit->Text(), "2026-07-04");
    // Two-digit years reshape the text to "26-07-04", and the value still reads back as 2026.
    Edit->SetYearDigits(dyTwo);
    EXPECT_EQ(Edit->Text(), "26-07-04");
    EXPECT_EQ(Edit->GetDateValue(), EncodeDate(2026, 7, 4));
}

TEST_F(ToolEditTest, TheDialogStyleAsksTheDateDialog) {
    // With the dialog style there is no pop-up, and Alt+Down shows the date dialog modally. OK
    // takes its day: from 5 May, next month gives June and Right gives 6 June. Cancel leaves the
    // text, and no answer stays queued once both dialogs have shown.
    Edit->SetCalendarStyle(csDialog);
    EXPECT_EQ(Edit->Popup(), nullptr);
    Edit->SetDateValue(EncodeDate(2026, 5, 5));
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TSelectDateDlg&>(form);
        EXPECT_EQ(dialog.Caption(), "Select a Date");
        EXPECT_EQ(dialog.TitleLabel->Caption(), "May, 2026");
        dialog.NextMonthBtnClick(nullptr);
        EXPECT_EQ(dialog.TitleLabel->Caption(), "June, 2026");
        TestHooks::PressKey(*dialog.Calendar, VK_RIGHT);
        dialog.OKButton->Click();
    });
    TestHooks::PressKey(*Edit, VK_DOWN, TShiftState{ssAlt});
    EXPECT_EQ(Edit->Text(), "06/06/2026");
    TestHooks::AnswerModal([](TForm& form) {
        auto& dialog = dynamic_cast<TSelectDateDlg&>(form);
        TestHooks::PressKey(*dialog.Calendar, VK_RIGHT);
        dialog.CancelButton->Click();
    });
    TestHooks::PressKey(*Edit, VK_DOWN, TShiftState{ssAlt});
    EXPECT_EQ(Edit->Text(), "06/06/2026");
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
}

// The button drops the calendar down; pressed again it closes it with the day shown there.
TEST_F(ToolEditTest, TheButtonOpensAndClosesTheCalendar) {
    EXPECT_EQ(Edit->ButtonWidth(), 21);
    EXPECT_EQ(Edit->Button()->NumGlyphs(), 2);
    // From 9 March 2026, next month and next year give 9 April 2027, which the second press on the
    // button takes.
    Edit->SetDateValue(EncodeDate(2026, 3, 9));
    TestHooks::ClickMouse(*Edit->Button(), 10, 8);
    ASSERT_TRUE(Edit->PopupVisible());
    TestHooks::ClickMouse(*Calendar().Buttons()[csNextMonth], 7, 7);
    TestHooks::ClickMouse(*Calendar().Buttons()[csNextYear], 7, 7);
    EXPECT_EQ(Calendar().TitleLabel()->Caption(), "April, 2027");
    TestHooks::ClickMouse(*Edit->Button(), 10, 8);
    EXPECT_FALSE(Edit->PopupVisible()) << "the press that closes is no click";
    EXPECT_EQ(Edit->Text(), "09/04/2027");

    // A read-only edit's button does not open the calendar.
    Edit->SetReadOnly(true);
    TestHooks::ClickMouse(*Edit->Button(), 10, 8);
    EXPECT_FALSE(Edit->PopupVisible());
}

TEST_F(ToolEditTest, CalendarHintsAreKeptToFourAndEmptyLinesKeepTheButtonsOwn) {
    // Of ten hints the first four are kept, one per step button, and the empty second keeps that
    // button's own hint.
    Edit->SetCalendarHints({"Year back", "", "Month on", "Year on", "5", "6", "7", "8", "9", "10"});
    EXPECT_EQ(Edit->CalendarHints().Count(), 4);
    const char* const expected[] = {"Year back", "Previous Month|", "Month on", "Year on"};
    // The expected texts are indexed by each step's value, from csPrevYear to csNextYear.
    for (int step = csPrevYear; step <= csNextYear; ++step)
        EXPECT_EQ(Calendar().Buttons()[step]->Hint(), expected[step]) << step;
}

TEST_F(ToolEditTest, GlyphKindsSetTheButtonsPictureAndWidth) {
    Edit->SetGlyphKind(gkDropDown);
    // The drop-down kind narrows the button to 17 with one image; the default kind gives back 21
    // and two.
    EXPECT_EQ(Edit->ButtonWidth(), 17);
    EXPECT_EQ(Edit->Button()->NumGlyphs(), 1);
    Edit->SetGlyphKind(gkEllipsis);
    // The ellipsis picture grows with the button: 11 at the default width, 24 at 30; a width of
    // 500 is not taken and 30 stays.
    EXPECT_EQ(Edit->Button()->Glyph().Width(), 11);
    Edit->SetButtonWidth(30);
    EXPECT_EQ(Edit->Button()->Glyph().Width(), 24);
    Edit->SetButtonWidth(500);
    EXPECT_EQ(Edit->ButtonWidth(), 30) << "no wider than the edit";
    Edit->SetGlyphKind(gkDefault);
    EXPECT_EQ(Edit->ButtonWidth(), 21);
    EXPECT_EQ(Edit->Button()->NumGlyphs(), 2);
    // Each calendar leaf stands a column clear of the picture's left edge, on the colour that
    // shows through.
    const TBitmap& calendars = Edit->Button()->Glyph();
    // x steps by 14 to the second leaf; the column at x is olive, and the one to its right is
    // black in the first leaf and grey in the second.
    for (int x : {0, 14}) {
        EXPECT_EQ(calendars.PixelAt(x, 5), ColorToRGB(clOlive)) << x;
        EXPECT_EQ(calendars.PixelAt(x + 1, 5), ColorToRGB(x == 0 ? clBlack : clGray)) << x;
    }
}

// Leaving a date edit that checks on exit: no date keeps the focus and says why.
TEST_F(ToolEditTest, CheckOnExitKeepsTheFocusOnTextThatIsNoDate) {
    Edit->SetCheckOnExit(true);
    TestHooks::TypeText(*Edit, "31/02/2026");
    // The answer is queued before Tab so the error box that leaving raises is closed with OK, and
    // Prompts keeps the text it showed.
    TestHooks::AnswerMessageBox(IDOK);
    TestHooks::PressKey(*Edit, VK_TAB);
    ASSERT_FALSE(TestHooks::Prompts().empty());
    // shown as the framework shows an error, with a full stop added
    EXPECT_EQ(TestHooks::Prompts().back().Text, "''31/02/2026'' is not a valid date.");
    EXPECT_TRUE(Edit->Focused());

    // A whole short date passes, lets the focus move to the other edit and is written back in
    // full.
    Edit->SetText("1/3/26");
    TestHooks::PressKey(*Edit, VK_TAB);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(Edit->Text(), "01/03/2026");
}
