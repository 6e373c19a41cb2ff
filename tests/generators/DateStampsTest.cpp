// The date/time dialog as the user runs it from the tag bar: the text each choice puts into the
// page, formats built piece by piece under a fixed clock, zone and locale, and replace codes made,
// changed and deleted in the dialog and then expanded by the publisher from the same registry.

#include "generators/DateCodes.h"
#include "generators/DateCommands.h"
#include "generators/HTMLDate.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/DateTime.h"
#include "platform/FileUtils.h"
#include "platform/Registry.h"
#include "platform/StdCtrls.h"
#include "platform/TimeZone.h"
#include "publish/CodeExpansion.h"
#include "publish/Ferrydock95Main.h"
#include "tags/ElementDialogSupport.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

using TestSupport::Named;

using namespace ElementDialogSupport;

namespace {

enum class TPage { Date, Time, Misc };

class DateStampsTest : public ElementDialogTest {
protected:
    void SetUp() override {
        ElementDialogTest::SetUp();
        SavedSettings = FormatSettings;
        FormatSettings = EnglishFormatSettings();
        FormatSettings.ShortDateFormat = "dd/mm/yyyy";
        FormatSettings.LongDateFormat = "dddd d mmmm yyyy";
        FormatSettings.ShortTimeFormat = "hh:nn";
        FormatSettings.LongTimeFormat = "hh:nn:ss";
        SetTimeZoneForTests("Europe/London");
        SetMoment(EncodeDate(2026, 7, 3) + EncodeTime(9, 5, 7, 0)); // a Friday in summer time
    }
    void TearDown() override {
        SetClockForTests({});
        SetTimeZoneForTests("");
        FormatSettings = SavedSettings;
        ElementDialogTest::TearDown();
    }
    static void SetMoment(TDateTime moment) {
        SetClockForTests([moment] { return moment; });
    }

    // The page's tag-bar button.
    TQmToolbarButton& StampButton(TPage page) const {
        return Named<TQmToolbarButton>(*Main, page == TPage::Date   ? "DateButton"
                                              : page == TPage::Time ? "TimeButton"
                                                                    : "MiscButton");
    }

    // Presses the page's tag-bar button; answer fills the dialog and closes it.
    void RunStamp(TPage page, std::function<void(TDateForm&)> answer) {
        Answer<TDateForm>(answer);
        StampButton(page).Click();
        EXPECT_EQ(DateForm, nullptr);
    }

    static String RegistryText(const String& name) {
        TRegistry registry;
        registry.OpenKey(ReplaceCodesKey(), true);
        return registry.ValueExists(name) ? registry.ReadString(name) : "<none>";
    }
    static void WriteCode(const String& name, const String& text) {
        TRegistry registry;
        registry.OpenKey(ReplaceCodesKey(), true);
        registry.WriteString(name, text);
    }
    static void DeleteCode(const String& name) {
        TRegistry registry;
        registry.OpenKey(ReplaceCodesKey(), true);
        registry.DeleteValue(name);
    }
    static String Publish(const String& page) {
        TExpansionContext context;
        context.ReplaceCodes = ReadReplaceCodes();
        context.SourcePath = "/site/page.htm";
        context.ShowError = ShowCodeErrorBox;
        return ExpandCodes(page, context);
    }

    TFormatSettings SavedSettings;
};

// The user's choice of an entry from the list.
void Choose(TComboBox* box, int index) {
    box->SetItemIndex(index);
    box->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), 0);
}

void Press(TDateForm& form, const String& name) {
    auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
    ASSERT_NE(control, nullptr) << name;
    control->Click();
}

std::vector<String> ItemsOf(TComboBox* box) {
    std::vector<String> items;
    for (int i = 0; i < box->Items().Count(); ++i)
        items.push_back(box->Items()[i]);
    return items;
}

// The published code made as the user makes it: a ready-made entry chosen (index 0 or more), the
// piece button named pressed, or else the code typed in.
void MakeCode(TDateForm& form, int preset, const String& piece, const String& typed) {
    if (preset >= 0)
        Choose(form.PubEdit, preset);
    else if (!piece.empty())
        Press(form, piece);
    else
        form.PubEdit->SetText(typed);
}

// The questions put to the user since the given number of prompts, the dialog itself left out.
std::vector<String> QuestionsSince(size_t before) {
    std::vector<String> questions;
    const std::vector<TestHooks::TPrompt>& prompts = TestHooks::Prompts();
    for (size_t i = before; i < prompts.size(); ++i)
        if (prompts[i].Kind == "MessageBox")
            questions.push_back(prompts[i].Text);
    return questions;
}

} // namespace

TEST_F(DateStampsTest, OKPutsTheChosenTextAtTheCaret) {
    struct Case {
        const char* Name;
        TPage Page;
        bool Actual;
        int Index; // -1: nothing chosen, the edits as the dialog left them
        std::vector<String> Buttons;
        String Inserted;
    };
    const Case cases[] = {
        {"published preset", TPage::Date, false, 0, {}, "{{ddd d mmmm yyyy}}"},
        {"actual preset", TPage::Date, true, 0, {}, "Fri 3 July 2026"},
        {"slashes", TPage::Date, true, 4, {}, "03/07/26"},
        {"locale short date code", TPage::Date, false, 6, {}, "{{dd/mm/yyyy}}"},
        {"locale long date now", TPage::Date, true, 7, {}, "Friday 3 July 2026"},
        {"time with zone", TPage::Time, true, 3, {}, "09:05:07 BST"},
        {"am/pm now", TPage::Time, true, 2, {}, "9:05 am"},
        {"ampm code", TPage::Time, false, 4, {}, "{{h:nn ampm}} {{GMT}}"},
        {"locale long time code", TPage::Time, false, 7, {}, "{{hh:nn:ss}}"},
        {"pieces, trailing blank trimmed",
         TPage::Date,
         false,
         -1,
         {"Day1Button", "SpeedButton4", "DashButton", "SpeedButton10"},
         "{{ddd d\"-\"yyyy}}"},
        {"pieces now",
         TPage::Date,
         true,
         -1,
         {"Day1Button", "SpeedButton4", "DashButton", "SpeedButton10"},
         "Fri 3-2026"},
        {"empty published code on the date page", TPage::Date, false, -1, {}, ""},
        {"file name now", TPage::Misc, true, 0, {}, "page.htm"},
        {"empty actual gives way to the code", TPage::Misc, true, 2, {}, "{{Last Major Revision}}"},
        {"both empty", TPage::Misc, true, -1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("ab\r\ncd", 2, 0);
        RunStamp(c.Page, [&c](TDateForm& form) {
            if (c.Actual)
                form.ActualDateButton->SetChecked(true);
            if (c.Index >= 0)
                Choose(form.PubEdit, c.Index);
            for (const String& button : c.Buttons)
                Press(form, button);
            form.OKButton->Click();
        });
        EXPECT_EQ(PageText(), "ab" + c.Inserted + "\r\ncd");
        EXPECT_EQ(Caret(), 2 + static_cast<int>(c.Inserted.size()));
    }
}

// A dialog shown would be an unanswered prompt and fail the test.
TEST_F(DateStampsTest, InHelpPointerModeTheButtonsShowTheirTopics) {
    const std::pair<TPage, uintptr_t> cases[] = {
        {TPage::Date, 11200}, {TPage::Time, 11210}, {TPage::Misc, 11202}};
    for (const auto& [page, topic] : cases) {
        SCOPED_TRACE(topic);
        TestHooks::Reset();
        OpenPage("ab", 1, 0);
        Main->HelpButton->Click();
        StampButton(page).Click();
        ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
        EXPECT_EQ(TestHooks::HelpRequests()[0].Data, topic);
        EXPECT_EQ(PageText(), "ab");
    }
    Screen->SetCursor(crDefault);
}

TEST_F(DateStampsTest, CancelPutsNothingIn) {
    OpenPage("ab", 1, 0);
    RunStamp(TPage::Date, [](TDateForm& form) {
        Choose(form.PubEdit, 1);
        form.CancelButton->Click();
    });
    EXPECT_EQ(PageText(), "ab");
}

TEST_F(DateStampsTest, PiecesBuildTheCodeAndDeleteLastTakesThemOffInStep) {
    struct Case {
        TPage Page;
        std::vector<String> Buttons;
        String Published;
        String Actual;
    };
    const Case cases[] = {
        {TPage::Date,
         {"Day1Button", "SpeedButton4", "SpeedButton8", "SpeedButton10"},
         "{{ddd d mmm yyyy }}",
         "Fri 3 Jul 2026 "},
        {TPage::Date, {"Day1Button", "SpeedButton4", "DashButton"}, "{{ddd d\"-\"}}", "Fri 3-"},
        {TPage::Date, {"SpeedButton3", "StrokeButton", "SpeedButton5"}, "{{dd\"/\"mm }}", "03/07 "},
        {TPage::Date,
         {"SpeedButton2", "SpeedButton6", "SpeedButton9"},
         "{{dddd mmmm yy }}",
         "Friday July 26 "},
        {TPage::Date, {"Day1Button", "SpeedButton4", "DeleteButton"}, "{{ddd }}", "Fri "},
        {TPage::Date, {"Day1Button", "SpeedButton4", "DeleteButton", "DeleteButton"}, "{{}}", ""},
        {TPage::Date, {"DeleteButton"}, "", ""},
        // A quoted separator goes with the piece before it, as in the actual text.
        {TPage::Date,
         {"Day1Button", "SpeedButton4", "DashButton", "DeleteButton"},
         "{{ddd }}",
         "Fri "},
        {TPage::Time, {"Hour0Button", "Min0Button"}, "{{hh:nn:}}", "09:05:"},
        {TPage::Time,
         {"HourNo0Button", "MinNo0Button", "SecNo0Button", "AMPMButton"},
         "{{h:n:s am/pm }}",
         "9:5:7 am "},
        {TPage::Time,
         {"Hour0Button", "Min0Button", "HrsButton"},
         "{{hh:nn:\" Hrs\" }}",
         "09:05:Hrs "},
        {TPage::Time,
         {"Hour0Button", "Min0Button", "HrsButton", "Delete2Button"},
         "{{hh:nn:}}",
         "09:05:"},
        {TPage::Time, {"HrsButton", "Delete2Button"}, "{{}}", ""},
        {TPage::Time, {"Hour0Button", "Sec0Button", "AtButton"}, "{{hh:ss \"at\" }}", "09:07 at "},
        {TPage::Time,
         {"Hour0Button", "Min0Button", "GMTButton"},
         "{{hh:nn:}} {{GMT}}",
         "09:05:BST"},
        {TPage::Time,
         {"Hour0Button", "TrueGMTButton", "TrueGMTButton"},
         "{{convgmt}} {{hh:}}",
         "09:"},
        {TPage::Time, {"Hour0Button", "LocalTimeButton"}, "{{hh: \"BST\"  }}", "09: \"BST\"  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Buttons.back());
        OpenPage("", 0, 0);
        RunStamp(c.Page, [&c](TDateForm& form) {
            for (const String& button : c.Buttons)
                Press(form, button);
            EXPECT_EQ(form.PubEdit->Text(), c.Published);
            EXPECT_EQ(form.ActualEdit->Text(), c.Actual);
            form.CancelButton->Click();
        });
    }
}

TEST_F(DateStampsTest, TheZoneButtonsFollowDaylightTime) {
    struct Case {
        TDateTime Moment;
        String Word;
        String Hint;
    };
    const Case cases[] = {
        {EncodeDate(2026, 7, 3) + EncodeTime(21, 0, 0, 0), "BST",
         "Insert \"BST\" (British Summer Time)"},
        {EncodeDate(2026, 1, 9) + EncodeTime(21, 0, 0, 0), "GMT",
         "Insert \"GMT\" (Greenwich Mean Time)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Word);
        SetMoment(c.Moment);
        OpenPage("", 0, 0);
        RunStamp(TPage::Time, [&c](TDateForm& form) {
            EXPECT_EQ(form.LocalTimeButton->Caption(), c.Word);
            EXPECT_EQ(form.LocalTimeButton->Hint(), c.Hint);
            EXPECT_EQ(form.ActualEdit->Items()[4], "9:00 pm " + c.Word);
            EXPECT_EQ(form.ActualDateButton->Caption(), "Actual Time");
            EXPECT_EQ(form.PubDateButton->Caption(), "Published Time");
            form.CancelButton->Click();
        });
    }
}

TEST_F(DateStampsTest, TheReadyMadeListsHoldEightEntriesInStep) {
    OpenPage("", 0, 0);
    RunStamp(TPage::Date, [](TDateForm& form) {
        EXPECT_EQ(ItemsOf(form.PubEdit),
                  (std::vector<String>{"{{ddd d mmmm yyyy}}", "{{dddd d mmm yyyy}}",
                                       "{{ddd d mmm yyyy}}", "{{dddd d mmmm yyyy}}",
                                       "{{dd\"/\"mm\"/\"yy}}", "{{dd\"-\"mm\"-\"yy}}",
                                       "{{dd/mm/yyyy}}", "{{dddd d mmmm yyyy}}"}));
        EXPECT_EQ(ItemsOf(form.ActualEdit),
                  (std::vector<String>{"Fri 3 July 2026", "Friday 3 Jul 2026", "Fri 3 Jul 2026",
                                       "Friday 3 July 2026", "03/07/26", "03-07-26", "03/07/2026",
                                       "Friday 3 July 2026"}));
        // Choosing in either list chooses the same entry in the other.
        Choose(form.ActualEdit, 5);
        EXPECT_EQ(form.PubEdit->Text(), "{{dd\"-\"mm\"-\"yy}}");
        Choose(form.PubEdit, 1);
        EXPECT_EQ(form.ActualEdit->Text(), "Friday 3 Jul 2026");
        // The Time page has its own lists.
        form.PageControl1->SetActivePage(form.TimeSheet);
        form.PageControl1Change(form.PageControl1);
        EXPECT_EQ(ItemsOf(form.PubEdit),
                  (std::vector<String>{"{{hh:nn:ss}}", "{{hh:nn}}", "{{h:nn ampm}}",
                                       "{{hh:nn:ss}} {{GMT}}", "{{h:nn ampm}} {{GMT}}",
                                       "{{hh:nn}} {{GMT}}", "{{hh:nn}}", "{{hh:nn:ss}}"}));
        EXPECT_EQ(ItemsOf(form.ActualEdit),
                  (std::vector<String>{"09:05:07", "09:05", "9:05 am", "09:05:07 BST",
                                       "9:05 am BST", "09:05 BST", "09:05", "09:05:07"}));
        form.CancelButton->Click();
    });
}

TEST_F(DateStampsTest, AUserDefinitionsDialogTurnedToTheDatePageShowsSamples) {
    OpenPage("", 0, 0);
    RunStamp(TPage::Misc, [](TDateForm& form) {
        form.PageControl1->SetActivePage(form.DateSheet);
        form.PageControl1Change(form.PageControl1);
        EXPECT_EQ(form.SpeedButton6->Caption(), "July");
        EXPECT_EQ(form.ActualEdit->Items()[7], "Friday 3 July 2026");
        Press(form, "SpeedButton6");
        // The lists show their first entries again, as on every turn of the page.
        EXPECT_EQ(form.ActualEdit->Text(), "Fri 3 July 2026July ");
        form.CancelButton->Click();
    });
}

TEST_F(DateStampsTest, ATwoLineCodeIsSavedListedAndPublished) {
    WriteCode("zeta", "last");
    WriteCode("Alpha", "first");
    {
        TRegistry registry;
        registry.OpenKey(ReplaceCodesKey(), true);
        registry.WriteInteger("number", 5); // no code: passed over
        registry.WriteString("empty", "");
    }
    OpenPage("x", 1, 0, "site.htm");
    RunStamp(TPage::Misc, [](TDateForm& form) {
        EXPECT_EQ(form.ActualDateButton->Caption(), "Actual Insert");
        EXPECT_TRUE(form.ExpandButton->Visible());
        Press(form, "NewButton");
        EXPECT_TRUE(form.SaveButton->Enabled());
        // While a new definition is made the lists go their own ways.
        Choose(form.PubEdit, 1);
        EXPECT_EQ(form.ActualEdit->Text(), "");
        form.PubEdit->SetText("{{sig}}");
        Press(form, "ExpandButton");
        EXPECT_EQ(form.Height(), TDateForm::ExpandedHeight);
        form.ActualMemo->SetText("Jo\r\nSmith");
        Press(form, "SaveButton");
        EXPECT_FALSE(form.ActualMemo->Visible());
        EXPECT_EQ(form.Height(), TDateForm::NormalHeight);
        EXPECT_FALSE(form.SaveButton->Enabled());
        EXPECT_EQ(form.PubEdit->Text(), "{{sig}}");
        EXPECT_EQ(
            ItemsOf(form.PubEdit),
            (std::vector<String>{"{{filename}}", "{{fullpath}}", "{{Last Major Revision}}",
                                 "{{Last Minor Revision}}", "{{Alpha}}", "{{sig}}", "{{zeta}}"}));
        EXPECT_EQ(form.ActualEdit->Items()[0], "site.htm");
        EXPECT_EQ(form.ActualEdit->Items()[5], "Jo\\nSmith");
        form.ActualDateButton->SetChecked(true);
        Choose(form.PubEdit, 5);
        form.OKButton->Click();
    });
    EXPECT_EQ(RegistryText("sig"), "Jo\\nSmith");
    // The actual text goes in as the publisher would write it.
    EXPECT_EQ(PageText(), "xJo\r\nSmith");
    EXPECT_EQ(Publish("<p>{{sig}}</p>"), "<p>Jo\r\nSmith</p>");
}

TEST_F(DateStampsTest, SavingOverAnExistingCodeAsksFirst) {
    WriteCode("sig", "old");
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        OpenPage("", 0, 0);
        RunStamp(TPage::Misc, [answer](TDateForm& form) {
            TestHooks::AnswerMessageBox(answer);
            Press(form, "NewButton");
            form.PubEdit->SetText("SIG"); // braces and case as the user likes
            form.ActualEdit->SetText("new");
            Press(form, "SaveButton");
            EXPECT_FALSE(form.SaveButton->Enabled());
            form.CancelButton->Click();
        });
        const TestHooks::TPrompt& asked = TestHooks::Prompts().back();
        EXPECT_EQ(asked.Text, "An entry already exists for \"SIG\".\r\nReplace it?");
        EXPECT_EQ(asked.Caption, "Quiltmarker");
        EXPECT_EQ(asked.Flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
        EXPECT_EQ(RegistryText("sig"), answer == IDYES ? "new" : "old");
    }
    EXPECT_EQ(ReadReplaceCodes().Names.size(), 1u);
    EXPECT_EQ(Publish("{{sig}}"), "new");
}

TEST_F(DateStampsTest, ReplacingTheChosenCodeKeepsOneEntry) {
    WriteCode("sig", "old");
    OpenPage("", 0, 0);
    RunStamp(TPage::Misc, [](TDateForm& form) {
        TestHooks::AnswerMessageBox(IDYES);
        Choose(form.PubEdit, 4);
        TestHooks::TypeText(*form.ActualEdit, "er");
        Press(form, "SaveButton");
        EXPECT_EQ(ItemsOf(form.PubEdit).size(), 5u);
        EXPECT_EQ(form.ActualEdit->Items()[4], "older");
        form.CancelButton->Click();
    });
    EXPECT_EQ(RegistryText("sig"), "older");
}

TEST_F(DateStampsTest, DeletingTheChosenCodeRemovesItEverywhere) {
    WriteCode("sig", "Jo");
    WriteCode("tag", "line");
    OpenPage("", 0, 0);
    RunStamp(TPage::Misc, [](TDateForm& form) {
        Choose(form.PubEdit, 4);
        Press(form, "DelButton");
        EXPECT_EQ(form.PubEdit->Text(), "");
        EXPECT_EQ(form.ActualEdit->Text(), "");
        EXPECT_EQ(ItemsOf(form.PubEdit).back(), "{{tag}}");
        EXPECT_EQ(ItemsOf(form.ActualEdit).back(), "line");
        EXPECT_EQ(ItemsOf(form.PubEdit).size(), 5u);
        form.CancelButton->Click();
    });
    EXPECT_EQ(RegistryText("sig"), "<none>");
    EXPECT_EQ(Publish("{{tag}}"), "line");
    EXPECT_EQ(ReadReplaceCodes().IndexOf("sig"), -1);
}

TEST_F(DateStampsTest, ACodeThePublisherCouldNeverFinishIsRefused) {
    WriteCode("a", "x {{b}}");
    struct Case {
        const char* Name;
        String Code;
        String Text;
        String Message;
    };
    const Case cases[] = {
        {"names itself", "loop", "again {{loop}}", "Syntax error: Unclosed {{"},
        {"through another code", "b", "y {{a}}", "Syntax error: Unclosed {{"},
        {"no name", "{{}}", "text", "A replace code needs a name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("", 0, 0);
        RunStamp(TPage::Misc, [&c](TDateForm& form) {
            TestHooks::AnswerMessageBox(IDOK);
            Press(form, "NewButton");
            form.PubEdit->SetText(c.Code);
            form.ActualEdit->SetText(c.Text);
            Press(form, "SaveButton");
            EXPECT_TRUE(form.SaveButton->Enabled());
            form.CancelButton->Click();
        });
        EXPECT_EQ(TestHooks::Prompts().back().Text, c.Message);
        EXPECT_EQ(ReadReplaceCodes().Names, (std::vector<String>{"a"}));
    }
    // A code that names another one that ends is fine.
    OpenPage("", 0, 0);
    RunStamp(TPage::Misc, [](TDateForm& form) {
        Press(form, "NewButton");
        form.PubEdit->SetText("b");
        form.ActualEdit->SetText("y {{filename}}");
        Press(form, "SaveButton");
        form.CancelButton->Click();
    });
    EXPECT_EQ(Publish("{{a}}"), "x y page.htm");
}

// The code saved stays in both edits, listed or not, so the box does not go blank under the
// user, and OK then puts the code in without asking about it again.
TEST_F(DateStampsTest, ASavedCodeStaysInViewAndOKPutsItInWithoutAsking) {
    struct Case {
        TPage Page;
        String Name;
        int Listed; // the saved code's place in the lists; -1 where the page lists no codes
    };
    const Case cases[] = {{TPage::Misc, "sig", 5}, {TPage::Date, "stamp", -1}};
    WriteCode("alpha", "first");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("x", 1, 0);
        const size_t promptsBefore = TestHooks::Prompts().size();
        RunStamp(c.Page, [&c](TDateForm& form) {
            Press(form, "NewButton");
            form.PubEdit->SetText(c.Name);
            TestHooks::TypeText(*form.ActualEdit, "Jo");
            Press(form, "SaveButton");
            EXPECT_EQ(form.ActualEdit->Text(), "Jo");
            EXPECT_EQ(form.PubEdit->Text(), "{{" + c.Name + "}}");
            EXPECT_EQ(form.PubEdit->ItemIndex(), c.Listed);
            EXPECT_EQ(form.ActualEdit->ItemIndex(), c.Listed);
            form.OKButton->Click();
        });
        EXPECT_EQ(QuestionsSince(promptsBefore), std::vector<String>{});
        EXPECT_EQ(PageText(), "x{{" + c.Name + "}}");
        EXPECT_EQ(RegistryText(c.Name), "Jo");
    }
}

// A key typed in the actual box calls for a save at OK, unless the box then holds just what is
// stored under the name typed.
TEST_F(DateStampsTest, OKAsksToSaveOnlyAnEntryThatDiffersFromTheStoredOne) {
    struct Case {
        const char* Name;
        String Code;
        String Text;
        bool Asked;
    };
    const Case cases[] = {
        {"the stored text typed again", "{{sig}}", "Jo", false},
        {"another text", "{{sig}}", "Joe", true},
        {"the box emptied", "{{sig}}", "", true},
        {"a name with nothing stored, no text", "{{new}}", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteCode("sig", "Jo");
        OpenPage("", 0, 0);
        const size_t promptsBefore = TestHooks::Prompts().size();
        RunStamp(TPage::Misc, [&c](TDateForm& form) {
            if (c.Asked)
                TestHooks::AnswerMessageBox(IDNO);
            form.PubEdit->SetText(c.Code);
            form.ActualEdit->SetText("");
            TestHooks::TypeText(*form.ActualEdit, c.Text.empty() ? String("J") : c.Text);
            form.ActualEdit->SetText(c.Text);
            form.OKButton->Click();
        });
        EXPECT_EQ(QuestionsSince(promptsBefore),
                  c.Asked ? std::vector<String>{"Save new definition?"} : std::vector<String>{});
        EXPECT_EQ(RegistryText("sig"), "Jo");
    }
}

TEST_F(DateStampsTest, TypingANewDefinitionAsksToSaveItAtOK) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        OpenPage("", 0, 0);
        RunStamp(TPage::Date, [answer](TDateForm& form) {
            TestHooks::AnswerMessageBox(answer);
            form.PubEdit->SetText("{{stamp}}");
            TestHooks::TypeText(*form.ActualEdit, "made ");
            form.OKButton->Click();
        });
        EXPECT_EQ(TestHooks::Prompts().back().Text, "Save new definition?");
        EXPECT_EQ(PageText(), "{{stamp}}");
        EXPECT_EQ(RegistryText("stamp"), answer == IDYES ? "made " : "<none>");
    }
}

TEST_F(DateStampsTest, TypingInTheOpenCodeListJumpsToTheNextCodeOfThatLetter) {
    WriteCode("link", "<A>");
    WriteCode("zed", "Z");
    OpenPage("", 0, 0);
    RunStamp(TPage::Misc, [](TDateForm& form) {
        Choose(form.PubEdit, 0);
        form.PubEdit->SetDroppedDown(true);
        const std::pair<const char*, int> steps[] = {{"L", 2}, {"l", 3}, {"L", 4}, {"l", 2},
                                                     {"f", 0}, {"F", 1}, {"f", 0}, {"z", 5}};
        for (const auto& [key, index] : steps) {
            TestHooks::TypeText(*form.PubEdit, key);
            EXPECT_EQ(form.PubEdit->ItemIndex(), index) << key;
            EXPECT_EQ(form.ActualEdit->ItemIndex(), index) << key;
        }
        EXPECT_EQ(form.ActualEdit->Text(), "Z");
        // The chosen code is the only one of its letter: the key only empties the edit.
        TestHooks::TypeText(*form.PubEdit, "z");
        EXPECT_EQ(form.PubEdit->Text(), "");
        // With the list closed the key is typed as any other.
        form.PubEdit->SetDroppedDown(false);
        TestHooks::TypeText(*form.PubEdit, "l");
        EXPECT_EQ(form.PubEdit->Text(), "l");
        form.CancelButton->Click();
    });
}

TEST_F(DateStampsTest, PrintingListsEveryCodeWithItsText) {
    WriteCode("sig", "Jo\\nSmith");
    OpenPage("", 0, 0);
    RunStamp(TPage::Misc, [](TDateForm& form) {
        TestHooks::AnswerDialogCancel();
        TestHooks::TDialogAnswer print;
        print.Accepted = true;
        TestHooks::AnswerDialog(print);
        Press(form, "PrintButton");
        EXPECT_TRUE(TestHooks::PrintJobs().empty());
        Press(form, "PrintButton");
        form.CancelButton->Click();
    });
    ASSERT_EQ(TestHooks::PrintJobs().size(), 1u);
    const TestHooks::TPrintJob& job = TestHooks::PrintJobs().front();
    const String indent(10, ' ');
    EXPECT_EQ(job.Title, "Publishing Codes");
    EXPECT_EQ(job.Text, "{{filename}}\r\n" + indent +
                            "(Name of current file inserted by computer)\r\n\r\n"
                            "{{fullpath}}\r\n" +
                            indent +
                            "(Path and name of current file inserted by computer)\r\n\r\n"
                            "{{Last Major Revision}}\r\n" +
                            indent + "\r\n\r\n{{Last Minor Revision}}\r\n" + indent +
                            "\r\n\r\n{{sig}}\r\n" + indent + "Jo\r\n" + indent + "Smith\r\n\r\n");
}

TEST_F(DateStampsTest, ACodeMadeAtOKIsPutInAndExpandedWhenThePageIsPublished) {
    OpenPage("<P></P>", 3, 0);
    RunStamp(TPage::Misc, [](TDateForm& form) {
        TestHooks::AnswerMessageBox(IDYES);
        Press(form, "NewButton");
        form.PubEdit->SetText("sig");
        Press(form, "ExpandButton");
        form.ActualMemo->SetText("Jo\r\nSmith");
        form.OKButton->Click();
    });
    EXPECT_EQ(TestHooks::Prompts().back().Text, "Save new definition?");
    EXPECT_EQ(PageText(), "<P>{{sig}}</P>");

    const String source = Folder + "signed.htm";
    const String upload = IncludeTrailingPathDelimiter(TestSupport::Sandbox("upload"));
    ForceProgramFolders(upload);
    WriteProgramFile(source, PageText());
    TFerrydock95Form publisher(nullptr);
    publisher.PublishTo->SetText(upload);
    publisher.PubFileName->SetText(source);
    TestHooks::AnswerMessageBox(IDOK);
    publisher.PublishFiles();
    EXPECT_EQ(ReadFileBytes(upload + "signed.htm"), "<P>Jo\r\nSmith</P>\r\n");
}

// The case: a date chosen on the Date page, its actual text touched, OK and Yes to the
// save question. Nothing is stored under the format's name, so the page published later shows
// the later date; a code stored under such a name before gives way to the date as well.
TEST_F(DateStampsTest, ADateCodeIsAlwaysTheDateOfPublishing) {
    SetMoment(EncodeDate(2026, 12, 12) + EncodeTime(10, 0, 0, 0));
    OpenPage("", 0, 0);
    RunStamp(TPage::Date, [](TDateForm& form) {
        Choose(form.PubEdit, 0);
        TestHooks::TypeText(*form.ActualEdit, "!");
        TestHooks::AnswerMessageBox(IDYES);
        TestHooks::AnswerMessageBox(IDOK);
        form.OKButton->Click();
    });
    EXPECT_EQ(PageText(), "{{ddd d mmmm yyyy}}");
    EXPECT_TRUE(ReadReplaceCodes().Names.empty());
    SetMoment(EncodeDate(2027, 3, 1) + EncodeTime(10, 0, 0, 0));
    EXPECT_EQ(Publish(PageText()), "Mon 1 March 2027");

    WriteCode("ddd d mmmm yyyy", "Sat 12 December 2026");
    EXPECT_EQ(Publish(PageText()), "Mon 1 March 2027");
}

// A date written under its format's name, and the publisher's own names, are filled in by the
// publisher whatever text a code of that name holds: such a code is never stored, and the
// publisher does write the date for one stored by hand.
TEST_F(DateStampsTest, ANameThePublisherFillsInItselfIsNeverStored) {
    struct Case {
        const char* Name;
        TPage Page;
        String Code;
        int Preset; // the ready-made entry chosen, -1 for the code typed
        String Typed;
        String Published; // what the publisher writes for a code stored so, "" for no date
    };
    const Case cases[] = {
        {"date preset", TPage::Date, "{{ddd d mmmm yyyy}}", 0, " ", "Fri 3 July 2026"},
        {"date with quoted separators", TPage::Date, "{{dd\"/\"mm\"/\"yy}}", 4, " ", "03/07/26"},
        {"time with the zone after it", TPage::Time, "{{hh:nn:ss}} {{GMT}}", 3, " ", "09:05:07"},
        {"file name in another case", TPage::Misc, "{{FileName}}", -1, "frozen", ""},
        {"zone word", TPage::Misc, "gmt", -1, "frozen", ""},
        {"revision", TPage::Misc, "{{Last Minor Revision}}", -1, "frozen", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("", 0, 0);
        String text;
        RunStamp(c.Page, [&c, &text](TDateForm& form) {
            MakeCode(form, c.Preset, "", c.Code);
            TestHooks::TypeText(*form.ActualEdit, c.Typed);
            text = form.ActualEdit->Text();
            if (c.Page == TPage::Misc) {
                TestHooks::AnswerMessageBox(IDOK);
                Press(form, "SaveButton");
                EXPECT_TRUE(form.SaveButton->Enabled());
                form.CancelButton->Click();
                return;
            }
            EXPECT_EQ(form.PubEdit->Text(), c.Code);
            TestHooks::AnswerMessageBox(IDYES);
            TestHooks::AnswerMessageBox(IDOK);
            form.OKButton->Click();
        });
        const TestHooks::TPrompt& told = TestHooks::Prompts().back();
        EXPECT_EQ(told.Text, "The publisher writes \"{{" + CodeNameOf(c.Code) +
                                 "}}\" itself, so no replace code can have that name.");
        EXPECT_EQ(told.Caption, "Quiltmarker");
        EXPECT_EQ(told.Flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));
        EXPECT_TRUE(ReadReplaceCodes().Names.empty());
        if (c.Published.empty())
            continue;
        WriteCode(CodeNameOf(c.Code), text);
        EXPECT_EQ(Publish("{{" + CodeNameOf(c.Code) + "}}"), c.Published);
        DeleteCode(CodeNameOf(c.Code));
    }
}

// A date or time format built on the Date or Time page whose code would keep its text (a single
// field, fields run together, a text that is no date in the format) is not saved either: the
// published page would show that text in place of the date. The dialog says so, and what it says
// holds: such a code, stored by hand, publishes its text, and the User Definitions page saves it.
TEST_F(DateStampsTest, ADateFormatOfTheDateOrTimePageKeepsTheDateAndSaysWhy) {
    struct Case {
        const char* Name;
        TPage Page;
        const char* Piece; // the piece button pressed, or "" for a ready-made entry
        int Preset;
        String Typed;
        String Code;
        String Moment;
    };
    const Case cases[] = {
        {"day field", TPage::Date, "SpeedButton3", -1, "rd", "dd", "date"},
        {"year field", TPage::Date, "SpeedButton10", -1, "!", "yyyy", "date"},
        {"date preset, no date typed", TPage::Date, "", 0, "!", "ddd d mmmm yyyy", "date"},
        {"am/pm field", TPage::Time, "AMPMButton", -1, "x", "am/pm", "time"},
        {"twelve-hour preset", TPage::Time, "", 2, "?", "h:nn ampm", "time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("", 0, 0);
        String text;
        RunStamp(c.Page, [&c, &text](TDateForm& form) {
            MakeCode(form, c.Preset, c.Piece, "");
            TestHooks::TypeText(*form.ActualEdit, c.Typed);
            text = form.ActualEdit->Text();
            TestHooks::AnswerMessageBox(IDYES);
            TestHooks::AnswerMessageBox(IDOK);
            form.OKButton->Click();
        });
        const TestHooks::TPrompt& told = TestHooks::Prompts().back();
        EXPECT_EQ(told.Text, "On this page \"{{" + c.Code + "}}\" is the " + c.Moment +
                                 " of publishing, so its text is not saved as a replace code: a "
                                 "code of that name would publish \"" +
                                 text + "\" in place of the " + c.Moment +
                                 ".\r\nA replace code of that name is made on the User "
                                 "Definitions page.");
        EXPECT_EQ(told.Flags, static_cast<UINT>(MB_OK | MB_ICONWARNING));
        EXPECT_TRUE(ReadReplaceCodes().Names.empty());
        EXPECT_EQ(PageText(), "{{" + c.Code + "}}");

        RunStamp(TPage::Misc, [&c, &text](TDateForm& form) {
            Press(form, "NewButton");
            form.PubEdit->SetText("{{" + c.Code + "}}");
            form.ActualEdit->SetText(text);
            Press(form, "SaveButton");
            form.CancelButton->Click();
        });
        EXPECT_EQ(RegistryText(c.Code), text);
        EXPECT_EQ(Publish(PageText()), text);
        DeleteCode(c.Code);
    }
}

// On the User Definitions page a name made of date letters is a code like any other; only a
// date written under its format's name is refused, as the publisher would write the date there.
TEST_F(DateStampsTest, AUserDefinitionMayHaveANameOfDateLetters) {
    const auto save = [this](const String& name, const String& text, bool refused = false) {
        OpenPage("", 0, 0);
        RunStamp(TPage::Misc, [&](TDateForm& form) {
            if (refused)
                TestHooks::AnswerMessageBox(IDOK);
            Press(form, "NewButton");
            form.PubEdit->SetText("{{" + name + "}}");
            form.ActualEdit->SetText(text);
            Press(form, "SaveButton");
            form.CancelButton->Click();
        });
    };
    save("css", "main.css");
    save("MS", "Microsoft");
    EXPECT_EQ(RegistryText("css"), "main.css");
    EXPECT_EQ(RegistryText("ms"), "Microsoft");
    EXPECT_EQ(Publish("{{css}} {{ms}}"), "main.css Microsoft");

    // A single date field is the user's own name, whatever its text.
    save("dd", "03");
    EXPECT_EQ(RegistryText("dd"), "03");
    EXPECT_EQ(Publish("{{dd}}"), "03");

    save("dd/mm", "03/07", true);
    EXPECT_EQ(TestHooks::Prompts().back().Text,
              "The publisher writes \"{{dd/mm}}\" itself, so no replace code can have that name.");
    EXPECT_EQ(RegistryText("dd/mm"), "<none>");
}

// The list shows what the publisher will write for each code: a user's code its text, a date an
// older dialog froze under its format's name the date written in that format.
TEST_F(DateStampsTest, TheUserDefinitionsListShowsWhatEachCodePublishes) {
    WriteCode("dd", "09");
    WriteCode("dd/mm/yyyy", "01/02/2003");
    OpenPage("", 0, 0);
    RunStamp(TPage::Misc, [](TDateForm& form) {
        const std::vector<String> codes = ItemsOf(form.PubEdit);
        const std::vector<String> texts = ItemsOf(form.ActualEdit);
        ASSERT_EQ(codes.size(), 6u);
        EXPECT_EQ(std::vector<String>(codes.begin() + 4, codes.end()),
                  (std::vector<String>{"{{dd}}", "{{dd/mm/yyyy}}"}));
        EXPECT_EQ(std::vector<String>(texts.begin() + 4, texts.end()),
                  (std::vector<String>{"09", "03/07/2026"}));
        form.CancelButton->Click();
    });
}

// A date format put in from the Date or Time page whose name a stored code has would publish that
// code's text: OK says so first, Enter keeps the dialog open and Yes puts the code in. A date
// that an older dialog froze under the name gives way to the date, so nothing is asked then.
TEST_F(DateStampsTest, ADateFormatNamedLikeAStoredCodeSaysSoBeforeItGoesIn) {
    WriteCode("dd", "09");
    WriteCode("ddd d mmmm yyyy", "Sat 12 December 2026");
    const String question = "A replace code is stored under the name \"dd\".\r\nThe published "
                            "page will show its text, \"09\", not the date.\r\n\r\nPut the "
                            "code in all the same?";
    OpenPage("", 0, 0);
    const size_t before = TestHooks::Prompts().size();
    RunStamp(TPage::Date, [](TDateForm& form) {
        Press(form, "SpeedButton3"); // "Leading Zero" day: {{dd }}
        TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
        form.OKButton->Click();
        EXPECT_EQ(form.ModalResult(), mrNone);
        TestHooks::AnswerMessageBox(IDYES);
        form.OKButton->Click();
    });
    EXPECT_EQ(QuestionsSince(before), (std::vector<String>{question, question}));
    EXPECT_EQ(TestHooks::Prompts().back().Flags,
              static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(PageText(), "{{dd}}");

    OpenPage("", 0, 0);
    const size_t preset = TestHooks::Prompts().size();
    RunStamp(TPage::Date, [](TDateForm& form) {
        Choose(form.PubEdit, 0);
        form.OKButton->Click();
    });
    EXPECT_TRUE(QuestionsSince(preset).empty());
    EXPECT_EQ(PageText(), "{{ddd d mmmm yyyy}}");
}
