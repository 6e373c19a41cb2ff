#include "publish/CodeExpansion.h"

#include "platform/Registry.h"
#include "platform/TestHooks.h"
#include "platform/TimeZone.h"

#include "LargestAllocation.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Monday 15 January 2024 and Monday 15 July 2024, 14:05:09, in London unless a case says else.
TDateTime Winter() {
    return EncodeDate(2024, 1, 15) + EncodeTime(14, 5, 9, 0);
}
TDateTime Summer() {
    return EncodeDate(2024, 7, 15) + EncodeTime(14, 5, 9, 0);
}

class CodeExpansionTest : public testing::Test {
protected:
    void SetUp() override {
        FSaved = FormatSettings;
        ResetFormatSettingsForTests();
        SetTimeZoneForTests("Europe/London");
        SetMoment(Winter());
        FContext.SourcePath = "/site/pages/index.shtml";
        FContext.DestinationKey = "/srv/www.example.com/upload";
        FContext.ShowError = ShowCodeErrorBox;
    }
    void TearDown() override {
        FormatSettings = FSaved;
        SetClockForTests({});
        SetTimeZoneForTests("");
    }

    // The time zone reads the program's clock; the expansion is given the same one.
    void SetMoment(TDateTime moment) {
        SetClockForTests([moment] { return moment; });
        FContext.Clock = [moment] { return moment; };
    }

    void AddCode(const String& name, const String& text) {
        FContext.ReplaceCodes.Names.push_back(name);
        FContext.ReplaceCodes.Texts.push_back(text);
    }

    TExpansionContext FContext;

private:
    TFormatSettings FSaved;
};

struct ZoneCase {
    const char* Zone;
    TDateTime Moment;
    const char* Text;
    const char* Expected;
};

TEST_F(CodeExpansionTest, BuiltInCodesGiveNamesDatesAndTheZone) {
    const ZoneCase cases[] = {
        {"Europe/London", Winter(), "Page: {{filename}}", "Page: index.shtml"},
        {"Europe/London", Winter(), "{{FullPath}}", "/site/pages/index.shtml"},
        {"Europe/London", Winter(), "{{d mmmm yyyy}}, {{hh:mm}}", "15 January 2024, 14:05"},
        {"Europe/London", Winter(), "{{dddd 'at' h:nn am/pm}}", "Monday at 2:05 pm"},
        {"Europe/London", Winter(), "<{{}}>", "<1/15/2024 2:05:09 PM>"},
        // The name ends at the first "}", and the two characters after it are skipped.
        {"Europe/London", Winter(), "{{yyyy}x!", "2024!"},
        {"Europe/London", Winter(), "a { b } {c} {", "a { b } {c} {"},
        {"Europe/London", Winter(), "{{hh:nn}} {{GMT}}", "14:05 GMT"},
        {"Europe/London", Summer(), "{{hh:nn}} {{GMT}}", "14:05 BST"},
        {"Europe/London", Winter(), "{{convgmt}}{{hh:nn}}", "14:05"},
        {"Europe/London", Summer(), "{{convgmt}}{{hh:nn}} {{hh:nn}}", "13:05 14:05"},
        {"America/New_York", Winter(), "{{convgmt}}{{hh:nn}}", "19:05"},
        {"America/New_York", Summer(), "{{convgmt}}{{d hh:nn}}", "15 18:05"},
        {"Europe/London", Winter(), "{{gmtadjust}}{{hh:nn}}", "14:05"},
        {"Europe/London", Summer(), "{{gmtadjust}}{{GMT}} {{hh:nn}} {{hh:nn}}", "BST 13:05 14:05"},
        {"Europe/London", Summer(), "{{convgmt}}{{gmtadjust}}{{hh:nn}}", "12:05"},
        {"Europe/London", Winter(), "{{last major revision}}",
         "Last revision: 15 January 2024 at 14:05 GMT"},
    };
    for (const ZoneCase& c : cases) {
        SetTimeZoneForTests(c.Zone);
        SetMoment(c.Moment);
        EXPECT_EQ(ExpandCodes(c.Text, FContext), c.Expected) << c.Zone << " " << c.Text;
    }
}

struct VariantCase {
    const char* Text;
    const char* Destination;
    bool Preview;
    const char* Expected;
};

TEST_F(CodeExpansionTest, ReplaceCodesExpandWithTheirVariants) {
    AddCode("filename", "custom name");
    AddCode("Sig", "Line one\\nLine two");
    AddCode("Host", "[[example.com]]Example\\n[[default]]Elsewhere");
    AddCode("Nested", "Made {{yyyy}} by {{Sig}}");
    AddCode("Pic", "[[Browser]]<img src=\"local.gif\">\\n[[default]]<img src=\"remote.gif\">");
    const VariantCase cases[] = {
        {"{{FILENAME}}", "/srv/a", false, "custom name"},
        {"{{sig}}.", "/srv/a", false, "Line one\r\nLine two."},
        {"{{Host}}", "/srv/www.EXAMPLE.com/upload", false, "Example"},
        {"{{Host}}", "/srv/other/upload", false, "Elsewhere"},
        {"{{Nested}}", "/srv/a", false, "Made 2024 by Line one\r\nLine two"},
        {"{{Pic}}", "myisp", true, "<img src=\"local.gif\">\r\n"},
        {"{{Pic}}", "myisp", false, "<img src=\"remote.gif\">"},
        // A browser section is left out of a preview only, and only up to its exact end marker.
        {"x{{browser#}}y{{#Browser}}z", "/srv/a", false, "xyz"},
        {"x{{browser#}}y{{#Browser}}z", "/srv/a", true, "xz"},
        {"x{{browser#}}y{{#browser}}z", "/srv/a", true, "x"},
    };
    for (const VariantCase& c : cases) {
        FContext.DestinationKey = c.Destination;
        FContext.BrowserPreview = c.Preview;
        EXPECT_EQ(ExpandCodes(c.Text, FContext), c.Expected) << c.Text << " " << c.Preview;
    }
}

TEST_F(CodeExpansionTest, UnclosedOrEndlessCodesStopTheRunWithAMessage) {
    AddCode("Loop", "again {{loop}}");
    AddCode("Broken", "{{hh:nn");
    AddCode("Twice", "{{twice}}{{twice}}");
    const char* const pages[] = {"abc {{hh:nn", "{{broken}} rest", "<p>{{Loop}}</p>", "{{Twice}}"};
    for (const char* page : pages) {
        TestHooks::Reset();
        TestHooks::AnswerMessageBox(IDOK);
        EXPECT_THROW(ExpandCodes(page, FContext), EAbort) << page;
        ASSERT_EQ(TestHooks::Prompts().size(), 1u) << page;
        const TestHooks::TPrompt& shown = TestHooks::Prompts()[0];
        EXPECT_EQ(shown.Text, "Syntax error: Unclosed {{");
        EXPECT_EQ(shown.Caption, "Ferrydock 95");
        EXPECT_EQ(shown.Icon(), UINT(MB_ICONERROR));
    }
}

// A code naming itself eight hundred times multiplies the page by eight hundred in every pass: the
// third pass would reach gigabytes. It stops at the bound with the message, asking no more of the
// heap than the bound allows.
TEST_F(CodeExpansionTest, ACodeGrowingThePageWithinOnePassStopsAtTheBound) {
    String selfCopies;
    for (int i = 0; i < 800; ++i)
        selfCopies += "{{a}}";
    AddCode("a", selfCopies);
    TestHooks::AnswerMessageBox(IDOK);
    const String page = "<p>{{a}}</p>";
    ResetLargestAllocation();
    EXPECT_THROW(ExpandCodes(page, FContext), EAbort);
    EXPECT_LE(LargestAllocation(), page.size() + MaxCodeGrowth + 1); // with the closing zero
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Syntax error: Unclosed {{");

    // Two passes that stay well within it: 800 copies of a text of 800 characters.
    AddCode("b", StringReplace(selfCopies, "{{a}}", "{{x}}", rfReplaceAll));
    AddCode("x", String(800, 'x'));
    EXPECT_EQ(ExpandCodes("{{b}}", FContext), String(800 * 800, 'x'));
}

// Codes that name codes cost what they write: a code naming itself, and a chain of forty codes
// each naming the next twice (two to the thirty-ninth bytes), are stopped before the page grows
// at all; a chain of twenty writes its half a million bytes, and a chain of forty whose last code
// is empty writes nothing, each code expanded once. What is asked of the heap stays with the
// codes' own records, far below the page's bound.
TEST_F(CodeExpansionTest, CodesNamingCodesCostWhatTheyWrite) {
    const auto chain = [this](const String& prefix, int length, const String& last) {
        for (int i = 0; i < length; ++i) {
            const String next = "{{" + prefix + IntToStr(i + 1) + "}}";
            AddCode(prefix + IntToStr(i), i == length - 1 ? last : next + next);
        }
    };
    AddCode("a", "{{a}}{{a}}");
    chain("c", 40, "x");
    chain("d", 20, "x");
    chain("e", 40, "");
    for (const char* page : {"<p>{{a}}</p>", "<p>{{c0}}</p>"}) {
        TestHooks::Reset();
        TestHooks::AnswerMessageBox(IDOK);
        ResetLargestAllocation();
        EXPECT_THROW(ExpandCodes(page, FContext), EAbort) << page;
        EXPECT_LT(LargestAllocation(), 64u * 1024) << page;
        ASSERT_EQ(TestHooks::Prompts().size(), 1u) << page;
        EXPECT_EQ(TestHooks::Prompts()[0].Text, "Syntax error: Unclosed {{");
    }
    EXPECT_EQ(ExpandCodes("{{d0}}", FContext), String(1 << 19, 'x'));
    ResetLargestAllocation();
    EXPECT_EQ(ExpandCodes("<p>{{e0}}</p>", FContext), "<p></p>");
    EXPECT_LT(LargestAllocation(), 64u * 1024);
}

TEST_F(CodeExpansionTest, TheFirstApplyingVariantIsSelected) {
    const VariantCase cases[] = {
        {"[[alpha]]A[[beta]]B[[default]]D", "/srv/beta-site", false, "B"},
        {"[[alpha]]A[[beta]]B[[default]]D", "/srv/gamma", false, "D"},
        {"[[default]]D[[alpha]]A", "/srv/alpha", false, "D"},
        {"[[alpha]]A", "/srv/beta", false, ""},
        // An empty key is found nowhere.
        {"[[]]Empty[[default]]D", "/srv/x", false, "D"},
        {"[[ALPHA]]A\\n\\n \r\n[[x]]X", "/srv/Alpha", false, "A"},
        {"[[alpha]]A \r\n\\n[[x]]X", "/srv/alpha", false, "A \r\n"},
        {"[[alpha]]\n", "/srv/alpha", false, "\n"},
        {"[[Browser]]{{Local}} tail[[default]]D", "/srv/x", true, "{{Local}}"},
        {"[[Browser]]{{Local", "/srv/x", true, ""},
        {"[[Browser]]", "/srv/x", true, ""},
        {"[[Browser]]B \r\n", "/srv/x", true, "B"},
        {"[[Browser]]B[[default]]D", "/srv/x", false, "D"},
    };
    for (const VariantCase& c : cases) {
        FContext.DestinationKey = c.Destination;
        FContext.BrowserPreview = c.Preview;
        EXPECT_EQ(SelectDestinationText(c.Text, FContext), c.Expected) << c.Text;
    }
}

TEST_F(CodeExpansionTest, AnUnclosedVariantKeyIsReportedAndGivesNothing) {
    FContext.DestinationKey = "/srv/beta";
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_EQ(SelectDestinationText("[[alpha]]A[[beta", FContext), "");
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Syntax error: Unclosed \"[[\"");
    EXPECT_EQ(TestHooks::Prompts()[0].Caption, "Publish Document");
    EXPECT_EQ(TestHooks::Prompts()[0].Icon(), UINT(MB_ICONERROR));
}

struct StampCase {
    const char* Page;
    const char* Kind;
    const char* Expected;
};

// A code named again and again is chosen once for the page: every place gets its text, and a
// broken variant key is reported once.
TEST_F(CodeExpansionTest, ACodeNamedOftenIsChosenAndReportedOnce) {
    AddCode("Host", "[[example.com]]Example\\n[[default]]Elsewhere");
    AddCode("Broken", "[[alpha]]A[[beta");
    AddCode("Lines", "one\\ntwo");
    EXPECT_EQ(ExpandCodes("{{Host}}, {{host}} and {{Lines}} {{HOST}} {{lines}}", FContext),
              "Example, Example and one\r\ntwo Example one\r\ntwo");
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_EQ(ExpandCodes("<{{Broken}}|{{broken}}|{{Broken}}>", FContext), "<||>");
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Syntax error: Unclosed \"[[\"");
}

// The clock is read once for the page: codes far apart, and codes that a replace code brings in,
// all show the same moment, even when the clock moves on meanwhile.
TEST_F(CodeExpansionTest, EveryDateOfAPageShowsOneMoment) {
    int reads = 0;
    FContext.Clock = [&reads] { return Winter() + ++reads / 24.0; };
    AddCode("Stamp", "{{hh:nn}}");
    EXPECT_EQ(ExpandCodes("{{hh:nn}} {{Stamp}} {{d hh:nn}}", FContext), "15:05 15:05 15 15:05");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(ExpandCodes("{{hh:nn}}", FContext), "16:05");
}

// A program without windows is told its syntax errors on the error output, and no window is
// asked for.
TEST_F(CodeExpansionTest, WithoutAWindowErrorsGoToTheErrorOutput) {
    FContext.ShowError = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_THROW(ExpandCodes("abc {{hh:nn", FContext), EAbort);
    EXPECT_EQ(SelectDestinationText("[[alpha]]A[[beta", FContext), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Ferrydock 95: Syntax error: Unclosed {{\n"
              "Publish Document: Syntax error: Unclosed \"[[\"\n");
    EXPECT_TRUE(TestHooks::Prompts().empty());
}

TEST_F(CodeExpansionTest, RevisionTextsComeFromTheStamps) {
    // 45306.5 is 15 January 2024 at 12:00, 45307.75 the next day at 18:00.
    const char* const major = "Last major revision: 15 January 2024 at 12:00 {{GMT}}";
    const char* const minor = "Minor revisions: 16 January 2024 at 18:00 {{GMT}}";
    const StampCase cases[] = {
        {"</html>\r\n<!-- LR45307.75LR -->\r\n<!-- LMR45306.5LMR -->\r\n", "major", major},
        {"</html>\r\n<!-- LR45307.75LR -->\r\n<!-- LMR45306.5LMR -->\r\n", "minor", minor},
        {"</html>\r\n<!-- LR45307,75LR -->\r\n<!-- LMR45306,5LMR -->\r\n", "minor", minor},
        {"</html>\r\n<!-- LR45306.5LR -->\r\n<!-- LMR45306.5LMR -->\r\n", "minor", ""},
        {"</html>\r\n<!-- LMR45306.5LMR -->\r\n", "major", major},
        {"</html>\r\n<!-- LMR45306.5LMR -->\r\n", "minor", ""},
        {"</html>\r\n<!-- LR45307.75LR -->\r\n", "minor",
         "Minor revisions: 16 January 2024 at 18:00 {{GMT}}"},
        {"<p>{{Last Minor Revision}}</p></html>\r\n<!-- LR45307.75LR -->", "major", ""},
        {"</html>", "major", "Last revision: {{d mmmm yyyy}} at {{hh:nn}} {{GMT}}"},
        {"</html>", "minor", ""},
        {"</html>\r\n<!-- LR45307.75LR -->\r\n<!-- LMR45306.5LMR -->\r\n", "other", ""},
    };
    for (const StampCase& c : cases)
        EXPECT_EQ(RevisionStampText(c.Page, c.Kind), c.Expected) << c.Page << " " << c.Kind;
    EXPECT_THROW(RevisionStampText("<!-- LMRsoonLMR -->", "major"), EConvertError);
}

TEST_F(CodeExpansionTest, ReplaceCodesAreReadFromTheRegistry) {
    EXPECT_TRUE(ReadReplaceCodes().Names.empty());
    TRegistry registry;
    ASSERT_TRUE(registry.KeyExists("Software\\Olvane\\Quiltmarker\\Replace Codes"));

    ASSERT_TRUE(registry.OpenKey("Software\\Olvane\\Quiltmarker\\Replace Codes", false));
    registry.WriteString("Sig", "[[default]]Yours");
    registry.WriteInteger("Count", 3);
    registry.WriteString("Host", "example");
    const TReplaceCodes codes = ReadReplaceCodes();
    EXPECT_EQ(codes.Names, (std::vector<String>{"Sig", "Host"}));
    EXPECT_EQ(codes.Texts, (std::vector<String>{"[[default]]Yours", "example"}));
    EXPECT_EQ(codes.IndexOf("HOST"), 1);
    EXPECT_EQ(codes.IndexOf("Count"), -1);
}

} // namespace

// A replace code is its own text whatever its name is made of, unless its name is a date format
// and its text a date written in it, as an older date dialog froze one: that is written as the
// moment of publishing.
TEST_F(CodeExpansionTest, OnlyADateFrozenUnderItsFormatsNameGivesWayToTheDate) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Expected;
    };
    const Case cases[] = {
        {"ddd d mmmm yyyy", "Fri 11 December 2026", "Mon 15 January 2024"},
        {"HH:NN", "09:30", "14:05"},
        {"h:nn", " 9:30 BST ", "14:05"},
        {"h:nn am/pm", "9:30 am", "2:05 pm"},
        {"h:nn a/p", "9:30 p", "2:05 p"},
        {"dddd mmm", "SUNDAY dec", "Monday Jan"},
        {"hh:nn \"GMT\"", "09:30 GMT", "14:05 GMT"},
        {"dd\"/\"mm\"/\"yy", "09/12/26", "15/01/24"},
        {"css", "main.css", "main.css"},
        {"dd", "Dear Dora", "Dear Dora"},
        {"dd", "12 days", "12 days"},
        {"ms", "Microsoft", "Microsoft"},
        {"tt", "Top", "Top"},
        {"mmmm", "Christmas", "Christmas"},
        {"d", "Monday", "Monday"},
        {"HH:NN", "frozen", "frozen"},
        {"hh:nn", "09:30 CET", "09:30 CET"},
        {"hh:nn 'x'", "09:30 xGMT", "09:30 xGMT"},
        {"yyyy \"edition\"", "2023 print", "2023 print"},
        {"h1", "heading", "heading"},
        {"header", "Olvane", "Olvane"},
    };
    for (const Case& c : cases) {
        FContext.ReplaceCodes = {};
        AddCode(c.Name, c.Text);
        EXPECT_EQ(ExpandCodes("{{" + String(c.Name) + "}}", FContext), c.Expected)
            << c.Name << " = " << c.Text;
    }
    // "am/pm" writes those letters whatever the locale's own texts are, "ampm" the locale's.
    FormatSettings.TimeAMString = "vorm.";
    FormatSettings.TimePMString = "nachm.";
    FContext.ReplaceCodes = {};
    AddCode("h:nn am/pm", "9:30 pm");
    AddCode("hh:nn ampm", "09:30 nachm.");
    EXPECT_EQ(ExpandCodes("{{h:nn am/pm}} {{hh:nn ampm}}", FContext), "2:05 pm 02:05 nachm.");
}

TEST_F(CodeExpansionTest, TellsTheNamesThePublisherFillsInItself) {
    const std::pair<const char*, bool> formats[] = {
        {"ddd d mmmm yyyy", true},
        {"dd\"/\"mm\"/\"yy", true},
        {"dd'-'mm", true},
        {"HH:NN:SS", true},
        {"h:nn am/pm", true},
        {"h:nn a/p", true},
        {"h:nn AMPM", true},
        {"aaaa d", true},
        {"c", true},
        {"t", true},
        {"zzz", true},
        {"\"date\" yyyy", true},
        {"yyyy \"unclosed", true},
        // An empty quoted text closes at once: what follows it is read again.
        {"d '' h1", false},
        {"sig", false},
        {"stamp", false},
        {"h1", false},
        {"dA", false},
        {"d0", false},
        {"d\xC3\xA9", false},
        {"am", false},
        {"\"only quoted\"", false},
        {"-", false},
        {"", false},
    };
    for (const auto& [name, format] : formats)
        EXPECT_EQ(IsDateTimeFormatName(name), format) << name;
    for (const char* own : {"#browser", "Browser#", "filename", "FullPath", "convgmt", "GMT",
                            "gmtadjust", "Last Major Revision", "last minor revision"})
        EXPECT_TRUE(IsPublisherCode(own, "text")) << own;
    EXPECT_TRUE(IsPublisherCode("dd/mm", "09/12"));
    EXPECT_FALSE(IsPublisherCode("dd", "09"));
    EXPECT_FALSE(IsPublisherCode("dd", "Dear Dora"));
    EXPECT_FALSE(IsPublisherCode("file name", "text"));
}

// A code named after one date field, or after fields run together, is a name the user chose: the
// date dialog never built one (it puts a blank, a colon or a quoted separator after every field).
// It publishes its own text even where that text is a number or a date word written as the field
// would write it.
TEST_F(CodeExpansionTest, AUsersCodeNamedAfterDateFieldsKeepsItsText) {
    const std::pair<const char*, const char*> codes[] = {
        {"d", "9"},
        {"dd", "09"},
        {"ddd", "Mon"},
        {"dddd", "Monday"},
        {"ddddd", "12/9/2026"},
        {"dddddd", "Wednesday, December 09, 2026"},
        {"m", "12"},
        {"mm", "12"},
        {"mmm", "Dec"},
        {"MMMM", "December"},
        {"yy", "99"},
        {"yyyy", "1999"},
        {"h", "9"},
        {"hh", "09"},
        {"n", "5"},
        {"nn", "05"},
        {"s", "7"},
        {"ss", "07"},
        {"z", "250"},
        {"zzz", "250"},
        {"t", "9:30 AM"},
        {"tt", "9:30:00 AM"},
        {"c", "12/9/2026 10:00:00 PM"},
        {"am/pm", "am"},
        {"AMPM", "PM"},
        {"a/p", "p"},
        {"aaa", "Mon"},
        {"aaaa", "Monday"},
        {"ms", "250"},
        {"hn", "930"},
        {"yyyymmdd", "19991231"},
        {"yyyy \"edition\"", "2023 edition"},
        {"'week' d", "week 3"},
    };
    for (const auto& [name, text] : codes) {
        FContext.ReplaceCodes = {};
        AddCode(name, text);
        EXPECT_EQ(ExpandCodes("<{{" + String(name) + "}}>", FContext), "<" + String(text) + ">")
            << name << " = " << text;
        EXPECT_FALSE(IsPublisherCode(name, text)) << name << " = " << text;
    }
}
