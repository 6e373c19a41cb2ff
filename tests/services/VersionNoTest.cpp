// The version number: the label it fills, the texts made from templates and parts, and the
// compile date and time it reads.

#include "services/VersionNo.h"

#include "platform/DateTime.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

namespace {

// As the main window's version number is set: 3.0d.
void SetMainWindowVersion(TVersionNo& version) {
    version.SetVerMajor(3);
    version.SetVerMinor("0");
    version.SetVerSubType(vtLetter);
    version.SetVerSub("d");
}

} // namespace

TEST(VersionNo, TheLabelShowsItsFormatFilledInAndFollowsEveryChange) {
    TComponent owner(nullptr);
    // The label is owned by `owner` but is deleted by hand further down, before the owner goes.
    auto* label = new TLabel(&owner);
    TVersionNo version(nullptr);
    version.SetAssociatedLabel(label);
    // Attaching a label fills it at once with the default format and version.
    EXPECT_EQ(label->Caption(), "Version 1.0 Build 0");

    SetMainWindowVersion(version);
    version.SetLabelFormat("Version %1.%2%3");
    EXPECT_EQ(label->Caption(), "Version 3.0d");

    version.SetVerSubType(vtNumber);
    // As a number, the sub-version d shows as 4.
    EXPECT_EQ(label->Caption(), "Version 3.04");
    version.SetVerSubType(vtLetter);
    version.SetLabelFormat("%1.%2%3 build %4.%5");
    version.SetVerBuild(7);
    version.SetVerBuildSub(18);
    // With padding on, minor "5" shows as "05".
    version.SetPadVerMinor(true);
    version.SetVerMinor("5");
    EXPECT_EQ(label->Caption(), "3.05d build 7.18");
    version.SetCopyrightName("Someone Else");
    EXPECT_EQ(label->Caption(), "3.05d build 7.18") << "the copyright is not on the label";

    delete label;
    // After the label is freed, the next change clears the link instead of writing to the deleted
    // label.
    version.SetVerMajor(4); // the freed label is forgotten, not written
    EXPECT_EQ(version.AssociatedLabel(), nullptr);
}

// A letter from A to Z, in either case, is the sub-version of that place in the alphabet; anything
// else is read as a number, shown as a letter while one fits.
TEST(VersionNo, TheSubVersionIsALetterOfTheAlphabetOrANumber) {
    TVersionNo version(nullptr);
    version.SetVerSubType(vtLetter);
    // The second of each pair is what VerSub reads back. '@' and '[' are the characters either
    // side of A–Z and give nothing. 7 shows as g, 26 as z, and 27 has no letter, so it stays a
    // number.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "a"}, {"D", "d"}, {"Z", "z"},  {"z", "z"},   {"@", ""},
        {"[", ""},  {"7", "g"}, {"26", "z"}, {"27", "27"}, {"", ""},
    };
    for (auto [typed, shown] : cases) {
        version.SetVerSub(typed);
        EXPECT_EQ(version.VerSub(), shown) << typed;
    }
}

TEST(VersionNo, TemplatesAndChosenPartsMakeTheVersionTexts) {
    // Puts the date and time settings back to known values, so month names and separators are
    // predictable.
    ResetFormatSettingsForTests();
    TVersionNo version(nullptr);
    SetMainWindowVersion(version);
    version.SetVerBuildSub(18);
    version.SetCopyrightName("Olvane Software");
    version.SetCopyrightYear("1998-2002");
    version.SetCompiledDate("30-7-02");
    version.SetCompiledTime("2:44:05");

    // In MakeVerText an unknown placeholder such as %7, or a trailing %, is dropped from the text.
    const std::pair<const char*, const char*> templates[] = {
        {"%1.%2%3.%4", "3.0d.0"},
        {"%12", "2"},
        {"%7x", "x"},
        {"v%", "v"},
        {"%c/%N/%Y", "Olvane Software/Olvane Software/1998-2002"},
        {"%D %t", "30 Jul 2002 02:44:05"},
        {"%x%", ""},
    };
    for (auto [format, text] : templates) {
        SCOPED_TRACE(format);
        EXPECT_EQ(version.MakeVerText(format, "0"), text);
    }
    // With "FileVersion" the letter sub-version is given as its number.
    EXPECT_EQ(version.MakeVerText("%1.%2.%3.%4", "FileVersion"), "3.0.4.0");

    EXPECT_EQ(version.ShowVersionNumber(true, true, true), "3.0d");
    EXPECT_EQ(version.ShowVersionNumber(true, true, true, true, true), "3.0d.0.18");
    EXPECT_EQ(version.ShowVersionNumber(), "3.0");
    // GetVersion includes the sub-version letter, which ShowVersionNumber() with no arguments
    // leaves out.
    EXPECT_EQ(version.GetVersion(), "v.3.0d");
    EXPECT_EQ(version.GetVersionNoShort(), "3");
    version.SetVerBuild(9);
    EXPECT_EQ(version.GetVersionNoLong(), "3.0d.9");
    version.SetVerSubType(vtNumber);
    EXPECT_EQ(version.GetVersion(true), "3.0.4");

    // GetVersionInfoFormatted uses its own codes: %J major, %N minor, %S sub, %B build. An unknown
    // code or a trailing % is left in the text as it was.
    const std::pair<const char*, const char*> infos[] = {
        {"%J.%N%S b%B", "3.04 b9"},
        {"%X", "%X"},
        {"100%", "100%"},
        {"%CN|%cy|%CM|%Cx", "Olvane Software|1998-2002|Copyright \xA9 Olvane Software "
                            "1998-2002|Copyright \xA9 Olvane Software 1998-2002x"},
        {"[%D'd mmm yyyy hh:nn:ss']", "[30 Jul 2002 02:44:05]"},
        {"%Dyyyy%J", "2002J"},
        {"%Dd mmm", "30 Jul"},
    };
    for (auto [format, text] : infos) {
        SCOPED_TRACE(format);
        EXPECT_EQ(version.GetVersionInfoFormatted(format), text);
    }

    // The numbered line shows the sub-version as a number, now 4 because the type was switched,
    // followed by the build.
    EXPECT_EQ(version.ShowVersionInfo(false, "Quiltmarker", "Thanks"),
              "Quiltmarker\r\n\nVersion 3.0.4.9 (Build 18)\r\nCompiled: Tue 30 July 2002 at "
              "02:44:05\r\n\nCopyright \xA9 Olvane Software 1998-2002\r\n\nThanks");
}

TEST(VersionNo, CompileDateAndTimeAreReadInTheirOrderOrRefusedWithAMessage) {
    ResetFormatSettingsForTests();
    struct Case {
        TDateType Order;
        const char* Text;
        const char* Shown;   // CompiledDate afterwards
        const char* Message; // the forms the refusal names; none when the text is read
    };
    // Dashes, slashes and dots are all accepted as separators, and the date is kept with dashes in
    // the chosen order.
    const Case cases[] = {
        {dmy, "30-7-02", "30-7-02", nullptr},
        {dmy, "1/2/99", "1-2-99", nullptr},
        {dmy, "5.6.50", "5-6-50", nullptr},
        {mdy, "7/30/02", "7-30-02", nullptr},
        {ymd, "02.7.30", "02-7-30", nullptr},
        {dmy, "30-7", "", "d-m-yy, d/m/yy or d.m.yy"},
        {mdy, "30 July", "", "m-d-yy, m/d/yy or m.d.yy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TVersionNo version(nullptr);
        version.SetDateType(c.Order);
        String before = version.CompiledDate();
        // Only refused texts put up a message box, so the answer is queued just for them.
        if (c.Message)
            TestHooks::AnswerMessageBox(IDOK);
        version.SetCompiledDate(c.Text);
        if (!c.Message) {
            EXPECT_EQ(version.CompiledDate(), c.Shown);
            continue;
        }
        // A refused text leaves the earlier date in place, and the message names the forms for the
        // current order.
        EXPECT_EQ(version.CompiledDate(), before);
        EXPECT_EQ(TestHooks::Prompts().back().Text,
                  "Invalid Compile Date - please use one of the following forms:\r\n" +
                      String(c.Message));
    }

    TVersionNo version(nullptr);
    version.SetCompiledDate("30-7-02");
    // A text in the right form but naming a date that cannot exist throws, and the previous date
    // stays.
    EXPECT_THROW(version.SetCompiledDate("31-2-03"), EConvertError);
    EXPECT_EQ(version.GetDateCompiled("d mmmm yyyy"), "30 July 2002");
    version.SetDateType(ymd);
    // Changing the order rewrites the stored date text in the new order.
    EXPECT_EQ(version.CompiledDate(), "02-7-30");

    version.SetCompiledTime("2:44");
    // A time without seconds is accepted and stored with two-digit fields and zero seconds.
    EXPECT_EQ(version.CompiledTime(), "02:44:00");
    TestHooks::AnswerMessageBox(IDOK);
    version.SetCompiledTime("2.44");
    EXPECT_EQ(TestHooks::Prompts().back().Text,
              "Invalid compile time. Please format time as h:m:s");
    EXPECT_EQ(version.CompiledTime(), "02:44:00");
    // The ':' in the format stays ':' even though the time separator is now '.'. The settings are
    // reset afterwards so later tests are not affected.
    FormatSettings.TimeSeparator = '.';
    EXPECT_EQ(version.GetDateCompiled("hh:nn"), "02:44");
    ResetFormatSettingsForTests();
}
