// The editor preferences: each command through its menu item or dialog, then the value it wrote,
// the editors and the window as they are at once, and the same setting in the next window.

#include "editor/EditorPreferences.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/Documents.h"
#include "editor/FontCommand.h"
#include "editor/HTMLLocationForm.h"
#include "editor/HTMLMarginForm.h"
#include "editor/TabSetForm.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/Spin.h"
#include "platform/TestHooks.h"
#include "tags/HTMLGlossary.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// What the registry holds under the product key (or a subkey), "(none)" when nothing.
String Stored(const String& name, const String& subKey = "") {
    // A key that cannot be opened and a value that is absent both read as "(none)", so a test can
    // tell a written 0 or empty string from nothing written at all.
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(subKey.empty() ? ProductKey : ProductKey + "\\" + subKey) ||
        !reg.ValueExists(name))
        return "(none)";
    // String values come back quoted and every other type as a decimal integer, so the splash
    // choice's "\"0\"" and a toggle's "0" compare differently.
    if (reg.GetDataType(name) == rdString)
        return "\"" + reg.ReadString(name) + "\"";
    return IntToStr(reg.ReadInteger(name));
}

// Each test starts from its own main window made in SetUp; the Shown fields hold what the location
// dialog displayed the last time AnswerLocation's hook ran.
class EditorPreferencesTest : public testing::Test {
protected:
    void SetUp() override { Form = MakeMainWindow(); }

    // The one-line dialog answered with the text typed, and OK or Cancel; what it showed is kept.
    void AnswerLocation(const String& typed, bool ok = true) {
        // The hook answers the next modal form, so AnswerLocation must come before the click that
        // opens the dialog; the reference cast throws std::bad_cast if a different form comes up.
        TestHooks::AnswerModal([this, typed, ok](TForm& form) {
            auto& location = dynamic_cast<TLocationForm&>(form);
            // Read before SetText, so ShownText is the value the dialog opened with, not the one
            // typed.
            ShownText = location.LocEdit->Text();
            // Both captions joined with "|" so one comparison checks the two labels together.
            ShownLabels = location.LocLabelTop->Caption() + "|" + location.LocLabel->Caption();
            // True if either browse button is visible; the preference dialogs tested here expect
            // neither.
            ShownBrowse = location.BrowseButton->Visible() || location.DirBrowseButton->Visible();
            location.LocEdit->SetText(typed);
            (ok ? location.OKButton : location.CancelButton)->Click();
        });
    }

    std::unique_ptr<THTMLEMainForm> Form;
    String ShownText;
    String ShownLabels;
    // Starts true, so a test that expects false still fails if the hook never ran.
    bool ShownBrowse = true;
};

} // namespace

// Each item is checked for its caption with accelerator, its parent menu and its visibility; the
// status bar, splash and all-pages choices are checked against their own submenu item.
TEST_F(EditorPreferencesTest, TheMenusHoldThePreferenceCommandsUnderTheirCaptions) {
    const std::tuple<TMenuItem*, TMenuItem*, const char*> items[] = {
        {Form->SmartTabsMenu, Form->Preferences1, "S&mart Tabs"},
        {&Named<TMenuItem>(*Form, "TabSetting1"), Form->Preferences1, "&Tab Width..."},
        {&Named<TMenuItem>(*Form, "HideFileList1"), Form->View1, "Hi&de File List"},
        {&Named<TMenuItem>(*Form, "Margins1"), Form->Preferences1, "&Margins..."},
        {Form->Office97Style1, Form->Preferences1, "&Office 97 Style Buttons"},
        {Form->ParaPrefs, Form->Preferences1, "&Use <P>...</P>"},
        {Form->StatusBarShows1, Form->Preferences1, "Status Ba&r"},
        {Form->ShowLineNumber2, Form->StatusBarShows1, "Show &Line Number"},
        {Form->ShowSize2, Form->StatusBarShows1, "Show &Character Position"},
        {Form->RequestALTtags1, Form->Preferences1, "Re&quest ALT tags"},
        {Form->MaxPageSize1, Form->Preferences1, "&Max. Page Size"},
        {&Named<TMenuItem>(*Form, "DefaultExtension1"), Form->Setup1, "&Default Extension..."},
        {&Named<TMenuItem>(*Form, "SplashScreen1"), Form->Preferences1, "&Splash Screen"},
        {&Named<TMenuItem>(*Form, "ShowOnTop1"), &Named<TMenuItem>(*Form, "SplashScreen1"),
         "&Show On Top"},
        {&Named<TMenuItem>(*Form, "Show1"), &Named<TMenuItem>(*Form, "SplashScreen1"), "Sho&w"},
        {&Named<TMenuItem>(*Form, "DontShow1"), &Named<TMenuItem>(*Form, "SplashScreen1"),
         "&Don't Show"},
        {Form->PermanentSaveonViewing1, Form->Preferences1, "Permanent Save on &Viewing"},
        {Form->WordWrap1, Form->Preferences1, "&Word Wrap - current page"},
        {Form->WordWrapallpages1, Form->Preferences1, "Wor&d Wrap - all pages"},
        {Form->On2, Form->WordWrapallpages1, "&On"},
        {Form->Off2, Form->WordWrapallpages1, "O&ff"},
        {Form->AutoInsertTabs, Form->Preferences1, "Auto &Insert Tabs"},
    };
    // The caption is streamed into the parent and visibility checks so a failure names its item.
    for (auto [item, parent, caption] : items) {
        EXPECT_EQ(item->Caption(), caption);
        EXPECT_EQ(item->Parent(), parent) << caption;
        EXPECT_TRUE(item->Visible()) << caption;
    }
    // Ctrl+W belongs to the current-page wrap, which has no subitems, unlike the all-pages item
    // with its On and Off.
    EXPECT_EQ(Form->WordWrap1->ShortCut(), ShortCut('W', ssCtrl));
    EXPECT_EQ(Form->WordWrap1->Count(), 0);
}

// Each toggle inverts its setting, ticks its item and writes the value; a second choice turns it
// back. The next window starts with what was chosen last.
TEST_F(EditorPreferencesTest, TogglesWriteTheirValueAtOnceAndTheNextWindowReadsItBack) {
    // The item is a pointer to member so one case can be read from the first window and from the
    // second one at the end.
    struct Case {
        TMenuItem* THTMLEMainForm::*Item;
        const char* ValueName;
        // On reads the live setting from the window, not the registry; AutoInsertTab counts as on
        // when it is a tab character, Office97Style when three sample toolbar buttons are flat.
        std::function<bool(THTMLEMainForm&)> On;
    };
    const Case cases[] = {
        {&THTMLEMainForm::SmartTabsMenu, "SmartTabs", [](auto& f) { return f.SmartTabs(); }},
        {&THTMLEMainForm::ParaPrefs, "DoubleParaTags", [](auto& f) { return f.DoubleParaTags(); }},
        {&THTMLEMainForm::RequestALTtags1, "AskForAltData",
         [](auto& f) { return f.AskForAltData(); }},
        {&THTMLEMainForm::PermanentSaveonViewing1, "PermSave",
         [](auto& f) { return f.PermSave(); }},
        {&THTMLEMainForm::AutoInsertTabs, "AutoInsertTab",
         [](auto& f) { return f.AutoInsertTab() == "\t"; }},
        {&THTMLEMainForm::Office97Style1, "Office97Style",
         [](auto& f) {
             return Named<TQmToolbarButton>(f, "FileSaveButton").Flat() && f.HelpButton->Flat() &&
                    Named<TQmToolbarButton>(f, "User4Button").Flat();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ValueName);
        TMenuItem* item = (*Form).*c.Item;
        // The starting state is whatever the window read, so each case holds whether its setting
        // starts on or off.
        const bool before = c.On(*Form);
        ASSERT_EQ(item->Checked(), before);
        // Two clicks: the first inverts the starting state and must store it at once, the second
        // restores it; Stored reads an integer, hence "1" or "0".
        for (bool expected : {!before, before}) {
            item->Click();
            EXPECT_EQ(c.On(*Form), expected);
            EXPECT_EQ(item->Checked(), expected);
            EXPECT_EQ(Stored(c.ValueName), expected ? "1" : "0");
        }
        // A third click leaves every setting opposite to its start, so the second window has to
        // read a changed value back rather than merely agree on defaults.
        item->Click();
    }
    // Made while the first window is still open, the second can only match by reading what the
    // clicks wrote.
    auto next = MakeMainWindow();
    for (const Case& c : cases) {
        EXPECT_EQ(c.On(*next), c.On(*Form)) << c.ValueName;
        EXPECT_EQ(((*next).*c.Item)->Checked(), ((*Form).*c.Item)->Checked()) << c.ValueName;
    }
}

// Tab width 8 with a left margin of 2: stops at 10, 18 ... 162 in the twenty pages, the print
// editor and the glossary's, each keeping its selection and modified flag.
TEST_F(EditorPreferencesTest, TabWidthSetsTheStopsOfEveryEditorAndIsKept) {
    // The left margin is stored as 2 before the click, so stop k lies at 2 + 8k: 10 and 18 for k =
    // 1 and 2, 162 for k = 20.
    Store(ProductKey, {{"Left Margin", 2}});
    // A glossary form made here must get the new stops as well; its memo is checked with the pages
    // below.
    TGlossaryForm glossary(nullptr);
    // Page 0 modified and page 1 not, with 4 to 7 selected in page 0, so the test can see that
    // resetting the stops changes neither.
    UsePage(*Form, 0, "/site/a.htm", "one\ttwo\r\nthree", true);
    UsePage(*Form, 1, "/site/b.htm", "alpha\tbeta", false);
    Form->Memos[0]->SetSelStart(4);
    Form->Memos[0]->SetSelLength(3);

    int shownPosition = 0;
    TestHooks::AnswerModal([&](TForm& form) {
        auto& dialog = dynamic_cast<TTabSetForm&>(form);
        EXPECT_EQ(dialog.Caption(), "Quiltmarker - Tab Setting");
        // The up-down shows the width in force, 12 when nothing is stored.
        shownPosition = dialog.TabWidthUpDown->Position();
        dialog.TabWidthEdit->SetText("8");
        dialog.OKButton->Click();
    });
    Named<TMenuItem>(*Form, "TabSetting1").Click();

    EXPECT_EQ(shownPosition, 12);
    EXPECT_EQ(Form->TabWidth(), 8);
    EXPECT_EQ(Stored("TabWidth"), "8");
    std::vector<TRichEdit*> editors(Form->Memos.begin(), Form->Memos.end());
    editors.push_back(Form->PrinterForm);
    editors.push_back(glossary.GlossaryMemo);
    for (TRichEdit* editor : editors) {
        SCOPED_TRACE(editor->Name());
        // Twenty stops in every editor; the first two and the last fix both the origin and the
        // spacing.
        ASSERT_EQ(editor->Paragraph().TabCount(), 20);
        EXPECT_EQ(editor->Paragraph().Tab(0), 10);
        EXPECT_EQ(editor->Paragraph().Tab(1), 18);
        EXPECT_EQ(editor->Paragraph().Tab(19), 162);
    }
    EXPECT_EQ(Form->Memos[0]->SelStart(), 4);
    EXPECT_EQ(Form->Memos[0]->SelLength(), 3);
    EXPECT_TRUE(Form->Memos[0]->Modified());
    EXPECT_FALSE(Form->Memos[1]->Modified());
    // The tab dialog's global pointer is cleared once the dialog closes.
    EXPECT_EQ(TabSetForm, nullptr) << "released after its use";

    auto next = MakeMainWindow();
    EXPECT_EQ(next->TabWidth(), 8);
    // A page of the new window carries both the stored width and the stored margin: 2 + 8 × 20 =
    // 162.
    EXPECT_EQ(next->Memos[5]->Paragraph().Tab(19), 162);
}

// Cancel changes nothing; a width typed out of the up-down's range keeps the one it showed.
TEST_F(EditorPreferencesTest, TabWidthCancelledOrOutOfRangeKeepsTheWidth) {
    // "8" with Cancel, then "200" with OK, 200 lying outside the up-down's range.
    const std::pair<const char*, bool> cases[] = {{"8", false}, {"200", true}};
    for (auto [typed, ok] : cases) {
        SCOPED_TRACE(typed);
        TestHooks::AnswerModal([typed = typed, ok = ok](TForm& form) {
            auto& dialog = dynamic_cast<TTabSetForm&>(form);
            dialog.TabWidthEdit->SetText(typed);
            (ok ? dialog.OKButton : dialog.CancelButton)->Click();
        });
        Named<TMenuItem>(*Form, "TabSetting1").Click();
        // Width 12 and first stop 14 are the defaults, 12 past the default left margin of 2.
        EXPECT_EQ(Form->TabWidth(), 12);
        EXPECT_EQ(Form->Memos[0]->Paragraph().Tab(0), 14);
    }
    // After the "200" case the stored value is the kept 12, not the typed text.
    EXPECT_EQ(Stored("TabWidth"), "12") << "written by OK only";
}

// With no margins stored the dialog starts at 2, 12 and 5; its sample follows every change; OK
// gives the twenty pages the margins, keeping their modified flags, and writes them.
TEST_F(EditorPreferencesTest, MarginsStartAtTheirDefaultsAndReachEveryPage) {
    // Page 2 is marked modified so the test can see the margins leave the flag alone.
    UsePage(*Form, 2, "/site/c.htm", "text", true);
    std::tuple<int, int, int> shown;
    String sample;
    int sampleIndentAfterChange = 0;
    TestHooks::AnswerModal([&](TForm& form) {
        auto& dialog = dynamic_cast<THTMLMarginForm&>(form);
        EXPECT_EQ(dialog.Caption(), "Quiltmarker - Set Margins");
        // Nothing is stored in this test, so the three spin values are the defaults.
        shown = {dialog.LeftEdit->Value(), dialog.IndentEdit->Value(), dialog.RightEdit->Value()};
        sample = dialog.SampleEdit->Text();
        // Typing into an edit updates the sample at once, before OK; the indent may be negative.
        dialog.LeftEdit->SetText("6");
        dialog.IndentEdit->SetText("-4");
        // Read before the right margin is typed, so it shows the indent alone has reached the
        // sample.
        sampleIndentAfterChange = dialog.SampleEdit->Paragraph().LeftIndent();
        dialog.RightEdit->SetText("150"); // past the spin edit's maximum of 99
        dialog.OKButton->Click();
    });
    Named<TMenuItem>(*Form, "Margins1").Click();

    EXPECT_EQ(shown, std::make_tuple(2, 12, 5));
    EXPECT_EQ(sample, "This is an example of how the current settings will look.\r\n"
                      "The LEFT INDENT setting determines how much the second and subsequent "
                      "lines of a paragraph will be indented in relation to the left margin.\r\n");
    EXPECT_EQ(sampleIndentAfterChange, -4);
    for (TRichEdit* editor : Form->Memos) {
        // The left margin becomes each page's first indent and the indent its left indent, hence 6
        // and -4; the right margin typed as 150 arrives as 99.
        EXPECT_EQ(editor->Paragraph().FirstIndent(), 6);
        EXPECT_EQ(editor->Paragraph().LeftIndent(), -4);
        EXPECT_EQ(editor->Paragraph().RightIndent(), 99);
    }
    EXPECT_TRUE(Form->Memos[2]->Modified());
    // The single beep comes from the right margin typed past its maximum.
    EXPECT_EQ(TestHooks::Beeps().size(), 1u);
    // Three stored integers joined: "6", "-4" and "99" make "6-499".
    EXPECT_EQ(Stored("Left Margin") + Stored("Left Indent") + Stored("Right Margin"), "6-499");

    // Cancel without touching the fields leaves the pages at 6.
    TestHooks::AnswerModalResult(mrCancel);
    Named<TMenuItem>(*Form, "Margins1").Click();
    EXPECT_EQ(Form->Memos[0]->Paragraph().FirstIndent(), 6);

    auto next = MakeMainWindow();
    // A page of the next window reads the stored indent and right margin.
    EXPECT_EQ(next->Memos[9]->Paragraph().LeftIndent(), -4);
    EXPECT_EQ(next->Memos[9]->Paragraph().RightIndent(), 99);
}

TEST_F(EditorPreferencesTest, MarginsDialogStartsAtTheStoredMargins) {
    // Values unlike the defaults 2, 12 and 5, so matching them proves the dialog read the
    // registry.
    Store(ProductKey, {{"Left Margin", 4}, {"Left Indent", 20}, {"Right Margin", 7}});
    std::tuple<int, int, int> shown;
    TestHooks::AnswerModal([&](TForm& form) {
        auto& dialog = dynamic_cast<THTMLMarginForm&>(form);
        shown = {dialog.LeftEdit->Value(), dialog.IndentEdit->Value(), dialog.RightEdit->Value()};
        dialog.CancelButton->Click();
    });
    Named<TMenuItem>(*Form, "Margins1").Click();
    EXPECT_EQ(shown, std::make_tuple(4, 20, 7));
}

TEST_F(EditorPreferencesTest, HideFileListHidesAndShowsThePaneAndKeepsItsState) {
    // The pane starts visible: the first click hides it and writes 0 under the "Form State"
    // subkey, the second shows it and writes 1.
    for (bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        Named<TMenuItem>(*Form, "HideFileList1").Click();
        EXPECT_EQ(Form->LeftPanel->Visible(), visible);
        EXPECT_EQ(Form->LeftPanelVisible(), visible);
        EXPECT_EQ(Stored("LeftPanelVisible", "Form State"), visible ? "1" : "0");
        // The tick is set as the View menu opens, so the menu is clicked before reading it;
        // checked means hidden.
        Form->View1->Click();
        EXPECT_EQ(Named<TMenuItem>(*Form, "HideFileList1").Checked(), !visible);
    }
}

TEST_F(EditorPreferencesTest, TheStatusBarShowsTheLineOrTheCharacterPosition) {
    UsePage(*Form, 0, "/site/a.htm", "first\r\nsecond");
    Form->Memos[0]->SetSelStart(9);
    Form->ShowLineNumber2->Click();
    EXPECT_TRUE(Form->ShowLineNumbers());
    EXPECT_TRUE(Form->ShowLineNumber2->Checked());
    EXPECT_FALSE(Form->ShowSize2->Checked());
    EXPECT_EQ(PanelText(*Form, THTMLEMainForm::CaretPanel), "Line:    2:    3");
    EXPECT_EQ(Stored("ShowLineNumbers"), "1");
    // A new window made while this one is open reads the line-number choice back.
    EXPECT_TRUE(MakeMainWindow()->ShowLineNumber2->Checked());

    Form->ShowSize2->Click();
    EXPECT_FALSE(Form->ShowLineNumbers());
    EXPECT_FALSE(Form->ShowLineNumber2->Checked());
    EXPECT_TRUE(Form->ShowSize2->Checked());
    // The character position is shown counted from 1: caret 9 reads 10.
    EXPECT_EQ(PanelText(*Form, THTMLEMainForm::CaretPanel), "Char: 10");
    EXPECT_EQ(Stored("ShowLineNumbers"), "0");
}

// The middle of the first run of points, from 1 up to 400, where the page puts the caret at the
// position: the point a click there surely gives; 0 when there is none.
int MiddleOfPosition(TRichEdit& page, int position, const std::function<LPARAM(int)>& point) {
    // True when the point maps to exactly the wanted position; point turns the scanned coordinate
    // into the LPARAM, so one helper scans either axis.
    auto there = [&](int at) { return page.Perform(EM_CHARFROMPOS, 0, point(at)) == position; };
    int first = 1;
    while (first <= 400 && !there(first))
        ++first;
    int last = first;
    // Extends over consecutive hits only; a later, separate run is ignored.
    while (last < 400 && there(last + 1))
        ++last;
    // The middle of the run keeps away from its edges, where a neighbouring position could answer;
    // first is 401 when nothing matched, giving 0.
    return first <= 400 ? (first + last) / 2 : 0;
}

// A click in the page shows at once where it put the caret: the press has moved the caret by the
// time the page's mouse-down refreshes the panel.
TEST_F(EditorPreferencesTest, AClickInThePageShowsTheCaretsNewPlace) {
    UsePage(*Form, 0, "/site/a.htm", "first\r\nsecond\r\nthird");
    TRichEdit& page = *Form->Memos[0];
    // "first\r\n" is 7 characters and "second" 6, so 13 is just after the last letter of the
    // second line.
    const int endOfSecond = 13;
    // x is fixed at 400, right of the text, so the rows of the second line map to its end and y is
    // found among them.
    const int y = MiddleOfPosition(page, endOfSecond, [](int at) { return MAKELPARAM(400, at); });
    ASSERT_GT(y, 0);
    for (bool lineNumbers : {false, true}) {
        (lineNumbers ? Form->ShowLineNumber2 : Form->ShowSize2)->Click();
        page.SetSelStart(0);
        TestHooks::ClickMouse(page, 400, y);
        EXPECT_EQ(page.SelStart(), endOfSecond);
        EXPECT_EQ(PanelText(*Form, THTMLEMainForm::CaretPanel),
                  lineNumbers ? "Line:    2:    7" : "Char: 14");
    }
    // One click inside a word is one press for the page: it selects nothing.
    const int x = MiddleOfPosition(page, 9, [y](int at) { return MAKELPARAM(at, y); });
    ASSERT_GT(x, 0);
    TestHooks::ClickMouse(page, x, y);
    EXPECT_EQ(page.SelStart(), 9);
    EXPECT_EQ(page.SelLength(), 0);
}

// The text is stored as typed; the editors take its leading number as their limit, -1 the
// default of 64000.
TEST_F(EditorPreferencesTest, MaxPageSizeStoresTheTextAndLimitsEveryEditor) {
    struct Case {
        const char* Typed;
        int Limit;
    };
    // "-1" maps to 64000, "12abc" to its leading 12, and "abc", with no leading digits, to 0; the
    // text itself is stored in every case.
    const Case cases[] = {{"-1", 64000}, {"200000", 200000}, {"12abc", 12}, {"abc", 0}};
    // With nothing stored the first dialog shows "-1"; each later one shows the text typed before
    // it.
    String previous = "-1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        AnswerLocation(c.Typed);
        Form->MaxPageSize1->Click();
        EXPECT_EQ(ShownText, previous);
        EXPECT_EQ(ShownLabels, "Max. edit size|(-1 for default)");
        EXPECT_FALSE(ShownBrowse);
        // Stored as a string value, hence the quotes.
        EXPECT_EQ(Stored("MaxEditSize"), "\"" + String(c.Typed) + "\"");
        EXPECT_EQ(Form->MaxEditSize(), c.Limit);
        for (TRichEdit* editor : Form->Memos)
            EXPECT_EQ(editor->MaxLength(), c.Limit);
        previous = c.Typed;
    }
    // Cancel leaves the stored text at "abc" from the last case.
    AnswerLocation("5", false);
    Form->MaxPageSize1->Click();
    EXPECT_EQ(Stored("MaxEditSize"), "\"abc\"");
    // The location dialog's global pointer is cleared afterwards.
    EXPECT_EQ(LocationForm, nullptr);
}

TEST_F(EditorPreferencesTest, MaxPageSizeIsTheLimitOfTheNextWindow) {
    AnswerLocation("200000");
    Form->MaxPageSize1->Click();
    auto next = MakeMainWindow();
    EXPECT_EQ(next->MaxEditSize(), 200000);
    EXPECT_EQ(next->Memos[4]->MaxLength(), 200000);
}

// One leading dot goes; an entry that leaves nothing, or Cancel, keeps the extension.
TEST_F(EditorPreferencesTest, DefaultExtensionDropsOneDotAndKeepsTheOldOneForNothing) {
    struct Case {
        const char* Typed;
        bool Ok;
        const char* Extension;
    };
    // Worked through: ".htm" loses its dot; "..shtml" loses one of two; "" and "." leave nothing
    // and keep ".shtml"; "php" with Cancel changes nothing, with OK it is taken.
    const Case cases[] = {
        {".htm", true, "htm"}, {"..shtml", true, ".shtml"}, {"", true, ".shtml"},
        {".", true, ".shtml"}, {"php", false, ".shtml"},    {"php", true, "php"},
    };
    // With nothing stored the dialog opens on "html", without a dot.
    String shownBefore = "html";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        AnswerLocation(c.Typed, c.Ok);
        Named<TMenuItem>(*Form, "DefaultExtension1").Click();
        EXPECT_EQ(ShownText, shownBefore);
        EXPECT_EQ(ShownLabels, "Default extension|(e.g. html)");
        EXPECT_EQ(Form->DefaultExtension(), c.Extension);
        // After every answer, Cancel and rejected entries included, the stored string matches the
        // window's extension.
        EXPECT_EQ(Stored("Default Extension"), "\"" + String(c.Extension) + "\"");
        shownBefore = c.Extension;
    }
    EXPECT_EQ(MakeMainWindow()->DefaultExtension(), "php");
}

// The stored value, as another window may have written it, is what the dialog shows.
TEST_F(EditorPreferencesTest, DefaultExtensionStartsFromTheStoredValue) {
    Store(ProductKey, {{"Default Extension", String("asp")}});
    // Cancel with an empty entry, so what the dialog showed is all that is checked.
    AnswerLocation("", false);
    Named<TMenuItem>(*Form, "DefaultExtension1").Click();
    EXPECT_EQ(ShownText, "asp");
    EXPECT_EQ(Form->DefaultExtension(), "asp");
}

TEST_F(EditorPreferencesTest, TheSplashChoiceIsWrittenAndTickedAsTheSubmenuOpens) {
    // The Splash Screen submenu is opened first, since its ticks are set as it opens; the names of
    // the ticked choices are joined, "" when none.
    auto ticked = [](THTMLEMainForm& form) {
        Named<TMenuItem>(form, "SplashScreen1").Click();
        String names;
        for (TMenuItem* item :
             {&Named<TMenuItem>(form, "ShowOnTop1"), &Named<TMenuItem>(form, "Show1"),
              &Named<TMenuItem>(form, "DontShow1")})
            if (item->Checked())
                names += item->Name();
        return names;
    };
    EXPECT_EQ(ticked(*Form), "ShowOnTop1") << "nothing stored";
    // Each choice is stored as a quoted string: Show "1", Show On Top "2", Don't Show "0".
    const std::pair<const char*, const char*> choices[] = {
        {"Show1", "\"1\""},
        {"ShowOnTop1", "\"2\""},
        {"DontShow1", "\"0\""},
    };
    for (auto [item, stored] : choices) {
        Named<TMenuItem>(*Form, item).Click();
        EXPECT_EQ(Stored("SplashScreen"), stored);
        EXPECT_EQ(ticked(*Form), item);
    }
    EXPECT_EQ(ticked(*MakeMainWindow()), "DontShow1");
    // An unknown stored value ticks none of the three; the submenu reads the registry as it opens,
    // so this window sees a value written behind its back.
    Store(ProductKey, {{"SplashScreen", String("x")}});
    EXPECT_EQ(ticked(*Form), "");
}

// Ctrl+W, or the item, wraps the active page alone, or stops wrapping it; nothing is written.
TEST_F(EditorPreferencesTest, WordWrapOfTheCurrentPageTurnsOnlyThatPage) {
    // Page 1 is active and modified; page 0 serves as the control and must stay wrapped.
    UsePage(*Form, 1, "/site/b.htm", "text", true);
    TRichEdit* page = Form->Memos[1];
    page->SetSelStart(2);
    // Pages start wrapped, so Ctrl+W turns wrapping off and the page gets both scroll bars.
    TestHooks::PressKey(*page, 'W', {ssCtrl});
    EXPECT_FALSE(page->WordWrap());
    EXPECT_EQ(page->ScrollBars(), ssBoth);
    // The text, caret and modified flag survive the change of layout, and the status bar still
    // reads Modified.
    EXPECT_TRUE(page->Modified());
    EXPECT_EQ(page->SelStart(), 2);
    EXPECT_EQ(page->Text(), "text");
    EXPECT_TRUE(Form->Memos[0]->WordWrap());
    EXPECT_EQ(PanelText(*Form, THTMLEMainForm::ModifiedPanel), "Modified");

    Form->WordWrap1->Click();
    EXPECT_TRUE(page->WordWrap());
    EXPECT_EQ(page->ScrollBars(), ssVertical);
    // The current-page wrap is not a stored preference: no WordWrap value appears.
    EXPECT_EQ(Stored("WordWrap"), "(none)");
}

// On a page of one long line, turning its wrapping off and on again shows the caret's row: the
// view follows the caret across the line and down its rows, and the hourglass shows while the
// page is laid out anew. The view is looked at once painted, the rows wrapped beside the scroll
// bar they brought; words of many lengths make that narrower width change where rows break.
TEST_F(EditorPreferencesTest, WordWrapOfALongLineShowsTheCaretUnderTheHourglass) {
    String line;
    // Over 200000 characters on one line; the run of 0 to 22 m's varies word length so row breaks
    // move with the width.
    for (int word = 0; line.size() < 200000; ++word)
        line += "<b>word" + IntToStr(word) + "</b> and " + String(word % 23, 'm') + " ";
    UsePage(*Form, 0, "/site/long.htm", line);
    Form->Show();
    TRichEdit* page = Form->Memos[0];
    // The caret sits halfway along the line, far from both ends, so the view must move to show it.
    const int caret = static_cast<int>(line.size() / 2);
    page->SetSelStart(caret);
    // The character under a client point; the top-left and bottom-right points bound what is in
    // view.
    auto charAt = [page](int x, int y) {
        return static_cast<int>(page->Perform(EM_CHARFROMPOS, 0, MAKELPARAM(x, y)));
    };
    std::vector<TCursor> cursors;
    // Each message the page receives records the screen cursor at that moment and is then passed
    // to the page's own handler.
    const TWndMethod original = page->WindowProc();
    page->SetWindowProc([&](TMessage& message) {
        cursors.push_back(Screen->Cursor());
        original(message);
    });
    // The first click unwraps, as pages start wrapped; the second wraps again.
    for (bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped ? "wrapped" : "unwrapped");
        cursors.clear();
        Form->WordWrap1->Click();
        // Copied before ProcessMessages, so only messages handled inside the click are counted.
        const std::vector<TCursor> whileWrapping = cursors;
        Application->ProcessMessages();
        page->Repaint();
        ASSERT_EQ(page->WordWrap(), wrapped);
        EXPECT_EQ(page->SelStart(), caret);
        // The caret lies between the first and last visible characters, so it is on screen.
        EXPECT_LE(charAt(0, 0), caret);
        EXPECT_GE(charAt(page->ClientWidth() - 1, page->ClientHeight() - 1), caret);
        EXPECT_FALSE(whileWrapping.empty());
        // Every message handled during the relayout saw the hourglass, and the cursor is back to
        // default once the click returns.
        EXPECT_EQ(std::count(whileWrapping.begin(), whileWrapping.end(), crHourGlass),
                  static_cast<std::ptrdiff_t>(whileWrapping.size()));
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }
    page->SetWindowProc(nullptr);
}

TEST_F(EditorPreferencesTest, WordWrapOfTheCurrentPageWithNoPageOpenDoesNothing) {
    // With no page in use the click must leave every editor wrapped.
    Form->WordWrap1->Click();
    for (TRichEdit* editor : Form->Memos)
        EXPECT_TRUE(editor->WordWrap());
}

// Off reaches pages not in use too, so a page opened afterwards is not wrapped; the next window
// starts without wrapping.
TEST_F(EditorPreferencesTest, WordWrapOfAllPagesReachesEveryPageAndTheNextWindow) {
    UsePage(*Form, 0, "/site/a.htm", "text", true);
    // Off reaches all twenty editors, the unused ones included.
    Form->Off2->Click();
    for (TRichEdit* editor : Form->Memos) {
        EXPECT_FALSE(editor->WordWrap());
        EXPECT_EQ(editor->ScrollBars(), ssBoth);
    }
    // The modified flag of the page in use is kept.
    EXPECT_TRUE(Form->Memos[0]->Modified());
    EXPECT_TRUE(Form->Off2->Checked());
    EXPECT_FALSE(Form->On2->Checked());
    // Unlike the current-page command, the all-pages one writes WordWrap as an integer.
    EXPECT_EQ(Stored("WordWrap"), "0");

    String file = TestSupport::Sandbox("later.htm");
    WriteProgramFile(file, "later");
    // The file is opened after Off, so it lands in an editor already unwrapped; a negative index
    // means it failed to open.
    int page = Form->Documents->OpenNamedFile(file);
    ASSERT_GE(page, 0);
    EXPECT_FALSE(Form->Memos[page]->WordWrap());

    auto next = MakeMainWindow();
    // The next window reads Off back, ticks it and starts its pages unwrapped.
    EXPECT_TRUE(next->Off2->Checked());
    EXPECT_FALSE(next->Memos[0]->WordWrap());

    // On restores wrapping with only the vertical scroll bar, and the two items swap their ticks.
    Form->On2->Click();
    for (TRichEdit* editor : Form->Memos) {
        EXPECT_TRUE(editor->WordWrap());
        EXPECT_EQ(editor->ScrollBars(), ssVertical);
    }
    EXPECT_TRUE(Form->On2->Checked());
    EXPECT_FALSE(Form->Off2->Checked());
    EXPECT_EQ(Stored("WordWrap"), "1");
}

// Apply shows the font as chosen so far on every page before OK, and writes nothing; the printer
// font's dialog has no Apply for the pages.
TEST_F(EditorPreferencesTest, ApplyInTheEditorFontDialogShowsTheFontOnThePages) {
    struct Seen {
        String Name;
        int Size = 0;
        TColor Colour = 0;
        TFontStyles Style;
        String StoredName;
    };
    // Opens the font dialog through a command and, while it is shown, sets a font, presses Apply
    // and reads page 7's font and the stored name, all before the dialog closes.
    auto applyIn = [](TMenuItem* command, THTMLEMainForm& form) {
        Seen seen;
        // Accepted closes the dialog as with OK once Fill has run; seen is filled during the click
        // and returned after it.
        TestHooks::TDialogAnswer answer;
        answer.Accepted = true;
        answer.Fill = [&](TComponent* shown) {
            auto* dialog = static_cast<TFontDialog*>(shown);
            dialog->Font().SetName("Courier New");
            dialog->Font().SetSize(15);
            dialog->Font().SetColor(0x0000C0);
            dialog->Font().SetStyle({fsBold, fsStrikeOut});
            dialog->Apply();
            // Page 7 is not in use, which shows Apply reaches every page and not only the active
            // one.
            const TFont& font = form.Memos[7]->Font();
            seen = {font.Name(), font.Size(), font.Color(), font.Style(),
                    Stored("FontName", "Font")};
        };
        TestHooks::AnswerDialog(answer);
        command->Click();
        return seen;
    };
    // The printer font's Apply leaves the pages at MS Sans Serif 10.
    Seen printer = applyIn(&Named<TMenuItem>(*Form, "Printer1"), *Form);
    EXPECT_EQ(printer.Name, "MS Sans Serif");
    EXPECT_EQ(printer.Size, 10);

    Seen editor = applyIn(&Named<TMenuItem>(*Form, "Editor1"), *Form);
    EXPECT_EQ(editor.Name, "Courier New");
    EXPECT_EQ(editor.Size, 15);
    EXPECT_EQ(editor.Colour, 0x0000C0);
    // The page shows bold alone, though strike-out was set in the dialog too.
    EXPECT_EQ(editor.Style, TFontStyles{fsBold});
    // Apply writes no FontName under the Font subkey.
    EXPECT_EQ(editor.StoredName, "(none)");
}

// In help-pointer mode a preference shows its help topic and changes nothing.
TEST_F(EditorPreferencesTest, InHelpPointerModeAPreferenceShowsOnlyItsTopic) {
    // Each tuple holds the item, the help context expected in the request, a registry value the
    // item would write and its subkey.
    const std::tuple<TMenuItem*, int, const char*, const char*> cases[] = {
        {Form->SmartTabsMenu, 940, "SmartTabs", ""},
        {&Named<TMenuItem>(*Form, "TabSetting1"), 950, "TabWidth", ""},
        {&Named<TMenuItem>(*Form, "HideFileList1"), 510, "LeftPanelVisible", "Form State"},
        {&Named<TMenuItem>(*Form, "Margins1"), 952, "Left Margin", ""},
        {Form->Office97Style1, 958, "Office97Style", ""},
        {Form->ShowSize2, 946, "ShowLineNumbers", ""},
        {Form->MaxPageSize1, 953, "MaxEditSize", ""},
        {&Named<TMenuItem>(*Form, "DefaultExtension1"), 992, "Default Extension", ""},
        {&Named<TMenuItem>(*Form, "DontShow1"), 912, "SplashScreen", ""},
        {Form->Off2, 933, "WordWrap", ""},
        {Form->AutoInsertTabs, 955, "AutoInsertTab", ""},
    };
    for (auto [item, number, valueName, subKey] : cases) {
        SCOPED_TRACE(item->Name());
        // The mode is entered anew for each item, so no case depends on what the previous click
        // left.
        Form->PointerHelp1->Click();
        item->Click();
        ASSERT_FALSE(TestHooks::HelpRequests().empty());
        // The last request carries the item's help context as its Data.
        EXPECT_EQ(TestHooks::HelpRequests().back().Data, static_cast<uintptr_t>(number));
        // Nothing written: the command itself did not run.
        EXPECT_EQ(Stored(valueName, subKey), "(none)");
    }
    // The pane is still shown and page 0 still wrapped, so Hide File List and Off did not act
    // either.
    EXPECT_TRUE(Form->LeftPanel->Visible());
    EXPECT_TRUE(Form->Memos[0]->WordWrap());
}
