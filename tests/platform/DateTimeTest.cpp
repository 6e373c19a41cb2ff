/*
 * Tests date and time values stored as days since 30 December 1899, with the time of day as the
 * fraction. The tests cover encoding and decoding, rejection of invalid input, and FormatDateTime
 * with its format letters. They also cover the settings that supply separators and names, the
 * clock hook behind Now, Date and Time, and settings built from locale data. The fixture swaps the
 * global FormatSettings for fixed values and puts them back afterwards.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

namespace {

// Every test starts from the fixed English values and the system clock, and leaves them so.
class DateTimeTest : public testing::Test {
protected:
    void SetUp() override {
        // The globals are saved before the reset, so TearDown restores whatever was there before
        // this test, not just the test values.
        FSaved = FormatSettings;
        ResetFormatSettingsForTests();
    }
    void TearDown() override {
        FormatSettings = FSaved;
        // An empty function turns the clock hook off, so Now reads the system clock again.
        SetClockForTests({});
    }

    // Tuesday 5 March 2024, 14:07:09.045
    static TDateTime Moment() { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45); }

private:
    TFormatSettings FSaved;
};

// Each row holds a calendar date, the serial it encodes to, and its DayOfWeek, which counts 1 for
// Sunday up to 7 for Saturday.
struct DateCase {
    int Year, Month, Day;
    TDateTime Serial;
    int DayOfWeek;
};

// Serial 0 is 30 December 1899, so the day before it is -1. 1 March 1900 is 61: 2 for 1 January,
// plus 31 to reach 1 February, plus 28 to reach 1 March, since 1900 has no 29 February. The range
// runs from 1 January of year 1 at -693593 to 31 December 9999 at 2958465.
TEST_F(DateTimeTest, DatesCountDaysFrom30December1899) {
    const DateCase cases[] = {
        {1899, 12, 30, 0, 7},       {1899, 12, 31, 1, 1},     {1899, 12, 29, -1, 6},
        {1900, 1, 1, 2, 2},         {1900, 3, 1, 61, 5},      {2000, 2, 29, 36585, 3},
        {2024, 3, 5, 45356, 3},     {1752, 9, 14, -53797, 5}, {1, 1, 1, -693593, 2},
        {9999, 12, 31, 2958465, 6}, {2003, 7, 1, 37803, 3},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" +
                     std::to_string(c.Day));
        EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Serial);
        int year = 0, month = 0, day = 0;
        DecodeDate(c.Serial, year, month, day);
        EXPECT_EQ(year, c.Year);
        EXPECT_EQ(month, c.Month);
        EXPECT_EQ(day, c.Day);
        EXPECT_EQ(DayOfWeek(c.Serial), c.DayOfWeek);
        // Before day 0 the whole part counts back while the time still runs forward.
        EXPECT_EQ(DayOfWeek(c.Serial < 0 ? c.Serial - 0.75 : c.Serial + 0.75), c.DayOfWeek);
    }
}

// Each bad date fails TryEncodeDate without throwing and makes EncodeDate throw EConvertError with
// the fixed message. The bad dates are 29 February in 2023 and in 1900, years 0 and 10000, months
// 0 and 13, 31 April, and day 0. 1900 is not a leap year because it is a century not divisible by
// 400. Each bad time has one part just past its range or below zero.
TEST_F(DateTimeTest, InvalidDatesAndTimesRaise) {
    const int dates[][3] = {{2023, 2, 29}, {1900, 2, 29}, {0, 1, 1},     {10000, 1, 1},
                            {2024, 13, 1}, {2024, 0, 1},  {2024, 4, 31}, {2024, 1, 0}};
    for (const auto& d : dates) {
        SCOPED_TRACE(std::to_string(d[0]) + "-" + std::to_string(d[1]) + "-" +
                     std::to_string(d[2]));
        TDateTime ignored = 0;
        EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], ignored));
        try {
            EncodeDate(d[0], d[1], d[2]);
            // This line is reached only if EncodeDate returned, which counts as a failure.
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
    const int times[][4] = {{24, 0, 0, 0},   {0, 60, 0, 0}, {0, 0, 60, 0},
                            {0, 0, 0, 1000}, {-1, 0, 0, 0}, {0, 0, 0, -1}};
    for (const auto& t : times) {
        TDateTime ignored = 0;
        EXPECT_FALSE(TryEncodeTime(t[0], t[1], t[2], t[3], ignored));
        EXPECT_THROW(EncodeTime(t[0], t[1], t[2], t[3]), EConvertError);
    }
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
}

// A time is a fraction of 24 hours, so 6:00 is 0.25. A value a tiny fraction of a millisecond
// short of midnight decodes as 00:00 of the next day. Below zero, -1.25 takes its day from the
// whole part -1 (29 December) and its time from the .25, giving 06:00. -1.9999999999 reaches the
// midnight that ends 29 December, which is 30 December. 3e6 lies past 2958465, the last valid day,
// and NaN is no day at all, so both decode every part as 0.
TEST_F(DateTimeTest, TimesAreTheFractionOfADay) {
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    EXPECT_EQ(EncodeTime(18, 0, 0, 0), 0.75);
    struct Case {
        TDateTime Value;
        int Year, Month, Day, Hour, Min, Sec, MSec;
    };
    const Case cases[] = {
        {45356 + EncodeTime(23, 59, 59, 999), 2024, 3, 5, 23, 59, 59, 999},
        {45356.5, 2024, 3, 5, 12, 0, 0, 0},
        // A hair before midnight rounds up to the next day, not to 24:00.
        {45356.9999999999, 2024, 3, 6, 0, 0, 0, 0},
        // Before 30 December 1899 the fraction still runs forward from midnight.
        {-1.25, 1899, 12, 29, 6, 0, 0, 0},
        {-0.5, 1899, 12, 30, 12, 0, 0, 0},
        {-1.9999999999, 1899, 12, 30, 0, 0, 0, 0},
        // Outside years 1 to 9999 there is no date.
        {3e6, 0, 0, 0, 0, 0, 0, 0},
        {std::nan(""), 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        int year, month, day, hour, min, sec, msec;
        DecodeDate(c.Value, year, month, day);
        DecodeTime(c.Value, hour, min, sec, msec);
        EXPECT_EQ((std::array{year, month, day, hour, min, sec, msec}),
                  (std::array{c.Year, c.Month, c.Day, c.Hour, c.Min, c.Sec, c.MSec}));
    }
}

// "ddddd" is the short date format and "dddddd" the long one. "c", and an empty format, give the
// short date then the long time. "t" and "tt" are the short and long time. "n" is always minutes,
// while "m" means minutes only right after an hour, so "hh:nn mm" shows the month. "z" is
// milliseconds unpadded (45), and "zzz" pads them to three digits (045).
TEST_F(DateTimeTest, FormatDateTimeSpeaksTheFrameworksLanguage) {
    struct Case {
        String Format, Expected;
    };
    // An am/pm marker switches the last hour before it to the 12-hour clock, so "h hh am/pm" gives
    // 14 then 02. "ampm" takes its text from the settings. A quoted marker or a lone "a" is plain
    // text, and an unclosed quote runs to the end of the format.
    const Case cases[] = {
        {"d/m/yy", "5/3/24"},
        {"dd/mm/yyyy", "05/03/2024"},
        {"y yyy", "24 2024"},
        {"ddd dddd", "Tue Tuesday"},
        {"mmm mmmm", "Mar March"},
        {"aaa aaaa", "Tue Tuesday"},
        {"ddddd", "3/5/2024"},
        {"dddddd", "Tuesday, March 5, 2024"},
        {"c", "3/5/2024 2:07:09 PM"},
        {"", "3/5/2024 2:07:09 PM"},
        {"t", "2:07 PM"},
        {"tt", "2:07:09 PM"},
        // "m" right after an hour is the minutes, also across separators and quoted text.
        {"hh:mm:ss", "14:07:09"},
        {"h:m", "14:7"},
        {"hh mm", "14 07"},
        {"hh \"h\" mm", "14 h 07"},
        {"hh:nn mm", "14:07 03"},
        {"h n m", "14 7 3"},
        {"mm/dd hh", "03/05 14"},
        {"hh:nn:ss.zzz z", "14:07:09.045 45"},
        {"hhh nnn sss", "14 07 09"},
        // 12-hour clock, and the am/pm text in the case written.
        {"h:nn am/pm", "2:07 pm"},
        {"hh:nn AM/PM", "02:07 PM"},
        {"h:nn Am/Pm", "2:07 Pm"},
        {"h:nn a/p", "2:07 p"},
        {"h:nn A/P", "2:07 P"},
        {"h:nn ampm", "2:07 PM"},
        {"hh a", "14 a"},
        {"h 'a' am/pm", "2 a pm"},
        {"h \"am/pm\"", "14 am/pm"},
        {"h hh am/pm", "14 02 pm"},
        // Quoted literals and other characters.
        {"\"Today is\" dddd", "Today is Tuesday"},
        {"'d' d", "d 5"},
        {"dd.mm.yyyy", "05.03.2024"},
        {"x-dd", "x-05"},
        {"'open", "open"},
        {"\"it's\" d", "it's 5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateTime(c.Format, Moment()), c.Expected) << "format: " << c.Format;
}

// Hour 0 and hour 12 both print as 12, and pm starts at noon, so 0:30 is 12:30 am and 12:00 is
// 12:00 pm.
TEST_F(DateTimeTest, TwelveHourClockAroundMidnightAndNoon) {
    const struct {
        int Hour, Min;
        const char* Expected;
    } cases[] = {
        {0, 30, "12:30 am"}, {11, 59, "11:59 am"}, {12, 0, "12:00 pm"}, {23, 5, "11:05 pm"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime("h:nn am/pm", 45356 + EncodeTime(c.Hour, c.Min, 0, 0)),
                  c.Expected);
}

// The settings passed in supply the separators. "/" in the format prints the date separator and
// ":" the time separator, but the quoted "/:" prints as written. Both name arrays start at index
// 0, Sunday and January respectively, so index 2 is Tuesday and March.
TEST_F(DateTimeTest, SeparatorsAndNamesComeFromTheSettings) {
    TFormatSettings settings = EnglishFormatSettings();
    settings.DateSeparator = '.';
    settings.TimeSeparator = '-';
    settings.TimeAMString = "vorm.";
    settings.TimePMString = "nachm.";
    settings.ShortDayNames[2] = "Di";
    settings.LongMonthNames[2] = "M\xC3\xA4rz";
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn '/:'", Moment(), settings), "05.03.2024 14-07 /:");
    EXPECT_EQ(FormatDateTime("ddd d mmmm h ampm", Moment(), settings), "Di 5 M\xC3\xA4rz 2 nachm.");

    // The global settings are what the plain overload and the short forms use.
    FormatSettings.ShortDateFormat = "yyyy/mm/dd";
    // The short date format's "/" prints as the global separator "-". DateTimeToStr leaves the
    // time out when it is zero, as for the whole number 45356.
    FormatSettings.DateSeparator = '-';
    FormatSettings.LongTimeFormat = "hh:nn:ss";
    EXPECT_EQ(DateToStr(Moment()), "2024-03-05");
    EXPECT_EQ(TimeToStr(Moment()), "14:07:09");
    EXPECT_EQ(DateTimeToStr(Moment()), "2024-03-05 14:07:09");
    EXPECT_EQ(DateTimeToStr(45356), "2024-03-05");
}

// Zero is midnight on 30 December 1899, so DateTimeToStr shows only the date. -1.25 is 06:00 on
// Friday 29 December, and "yyyy" pads year 5 to four digits. With "c", the date is printed even
// for 0.75, whose whole part is zero.
TEST_F(DateTimeTest, ZeroAndEarlyDates) {
    EXPECT_EQ(DateTimeToStr(0), "12/30/1899");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", 0), "30/12/1899 00:00");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn dddd", -1.25), "29/12/1899 06:00 Friday");
    EXPECT_EQ(FormatDateTime("yyyy yy", EncodeDate(5, 1, 2)), "0005 05");
    EXPECT_EQ(FormatDateTime("c", 0.75), "12/30/1899 6:00:00 PM");
}

// A short date format holding "ddddd" would expand into itself, so the inner one prints nothing
// and leaves "05 ". In the same way, "tt" inside the long time format prints nothing, and "tt:c"
// gives only the time separator and a space.
TEST_F(DateTimeTest, ALocaleFormatThatNamesItselfStops) {
    FormatSettings.ShortDateFormat = "dd ddddd";
    EXPECT_EQ(FormatDateTime("ddddd", Moment()), "05 ");
    FormatSettings.LongTimeFormat = "tt:c";
    EXPECT_EQ(FormatDateTime("tt", Moment()), ": ");
}

// With the hook set, Now returns its value, Date returns the whole part and Time the fraction. The
// tolerance on Time allows for rounding of the fraction.
TEST_F(DateTimeTest, TheClockHookDrivesNowDateAndTime) {
    SetClockForTests([] { return Moment(); });
    EXPECT_EQ(Now(), Moment());
    EXPECT_EQ(Date(), 45356);
    EXPECT_NEAR(Time(), EncodeTime(14, 7, 9, 45), 1e-9);
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", Now()), "2024-03-05 14:07");

    SetClockForTests({});
    // With the hook cleared, Now must match the local time from the C library. The 5-second margin
    // covers the gap between the two readings and the milliseconds left out of expected.
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    const TDateTime expected = EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
                               EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, 0);
    EXPECT_NEAR(Now(), expected, 5.0 / 86400);
    // Date is Now cut down to whole days.
    EXPECT_EQ(Date(), std::trunc(Now()));
}

// Locale data comes with Qt, so these hold on any machine whatever locales it has installed.
TEST_F(DateTimeTest, LocaleSettingsUseTheFrameworksLetters) {
    const TFormatSettings us = LocaleFormatSettings("en_US");
    // With en_US, the short date has a two-digit year (3/5/24), unlike the fixed settings'
    // 3/5/2024.
    EXPECT_EQ(FormatDateTime("ddddd", Moment(), us), "3/5/24");
    EXPECT_EQ(FormatDateTime("dddddd", Moment(), us), "Tuesday, March 5, 2024");
    EXPECT_EQ(FormatDateTime("tt", Moment(), us), "2:07:09 PM");
    EXPECT_EQ(us.LongDayNames[0], "Sunday");
    EXPECT_EQ(FormatDateTime("mmm mmmm", EncodeDate(2024, 12, 24), us), "Dec December");
    EXPECT_EQ(us.DecimalSeparator, '.');

    const TFormatSettings de = LocaleFormatSettings("de_DE");
    EXPECT_EQ(de.DateSeparator, '.');
    // The locale's pattern is stored with "/", and the "." separator is put in only when
    // formatting, which gives 05.03.24.
    EXPECT_EQ(de.ShortDateFormat, "dd/mm/yy");
    EXPECT_EQ(FormatDateTime("ddddd t", Moment(), de), "05.03.24 14:07");
    EXPECT_EQ(FormatDateTime("dddddd", Moment(), de), "Dienstag, 5. M\xC3\xA4rz 2024");
    EXPECT_EQ(de.DecimalSeparator, ',');
    EXPECT_EQ(de.ThousandSeparator, '.');

    // Words of the pattern stay words; a time zone has no place in the framework's formats.
    const TFormatSettings es = LocaleFormatSettings("es_ES");
    EXPECT_EQ(FormatDateTime("dddddd", Moment(), es), "martes, 5 de marzo de 2024");
    EXPECT_EQ(FormatDateTime("tt", Moment(), es), "14:07:09");

    // A time separator other than ":" follows the setting.
    TFormatSettings fi = LocaleFormatSettings("fi_FI");
    EXPECT_EQ(fi.TimeSeparator, '.');
    // The separator is applied at formatting time, so changing it on the settings changes the
    // output at once.
    EXPECT_EQ(FormatDateTime("tt", Moment(), fi), "14.07.09");
    fi.TimeSeparator = ':';
    EXPECT_EQ(FormatDateTime("tt", Moment(), fi), "14:07:09");
}

} // namespace
