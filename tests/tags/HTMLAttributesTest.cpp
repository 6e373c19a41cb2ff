// Insert Attribute: which tag the caret is in, what the catalogue offers for it, the text each
// value editor gives, and where that text goes in the page.

#include "ElementDialogSupport.h"
#include "editor/EditorKeys.h"
#include "editor/TagColouring.h"
#include "platform/CommonDialogs.h"
#include "platform/IniFiles.h"
#include "platform/Menus.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "tags/HTMLAttForm.h"
#include "tags/TagAttributes.h"

using namespace ElementDialogSupport;

namespace {

// Drives the Insert Attribute command against a small attribute catalogue that is written before
// each test, with queued answers acting for the user at the attribute dialog and the colour
// dialog. Each test opens a page with the caret or a mouse press in some tag, clicks a menu item,
// and checks the page text afterwards. Answers must be queued before the click, because the dialog
// runs modally inside it. The catalogue's codes decide the editor: $ gets free text, a |-separated
// list gets a combo box, % gets a number with a percentage box, # gets a bare number, ! opens the
// colour dialog and 0 takes no value. Further tests check where no dialog appears, where the
// dialog sits, how the new attribute is coloured, and that the shipped catalogue has no empty
// codes or list items.
const String Catalogue = "[a]\r\n"
                         "HRef=$\r\n"
                         "Target=_BLANK|_TOP\r\n"
                         "[TABLE]\r\n"
                         "WIDTH=%\r\n"
                         "border=#\r\n"
                         "BGCOLOR=!\r\n"
                         "NoWrap=0\r\n"
                         "Unused=\r\n"
                         "BORDER=5\r\n"
                         "ALIGN=LEFT|CENTER\r\n";

class AttributesTest : public ElementDialogTest {
protected:
    void SetUp() override {
        // The base set-up runs first; the catalogue above is then written, so every test sees
        // exactly these sections.
        ElementDialogTest::SetUp();
        WriteProgramFile(AttributeCatalogueFile(), Catalogue);
    }

    // The user picks the attribute in the list, as with the mouse.
    static void Choose(TAttForm& form, const String& name) {
        const int index = form.ListBox->Items().IndexOf(name);
        // A missing name stops only this helper, because ASSERT returns from the function it is
        // in. The click at x 5, two pixels below the item's top, lands inside that item's
        // rectangle.
        ASSERT_GE(index, 0) << name;
        const TRect item = form.ListBox->ItemRect(index);
        TestHooks::ClickMouse(*form.ListBox, 5, item.Top + 2);
    }

    // Queues an accepted answer for the next common dialog, with its colour set before it returns.
    // The colour cases queue this before choosing bgcolor, whose ! code opens the dialog.
    static void AnswerColour(TColor colour) {
        TestHooks::TDialogAnswer answer;
        answer.Accepted = true;
        answer.Fill = [colour](TComponent* dialog) {
            static_cast<TColorDialog*>(dialog)->SetColor(colour);
        };
        TestHooks::AnswerDialog(answer);
    }

    // The Edit menu's item or the pop-up menu's.
    TMenuItem& Item(const char* name) const { return TestSupport::Named<TMenuItem>(*Main, name); }

    // True once any recorded prompt is a form; the no-dialog cases use this to see that the
    // attribute dialog never opened.
    bool DialogShown() const {
        for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
            if (prompt.Kind == "Form")
                return true;
        return false;
    }
};

} // namespace

TEST_F(AttributesTest, TheChosenAttributeGoesBeforeTheTagsCloseInTheTagsCase) {
    struct Case {
        const char* Name;
        String Page;
        std::function<void(TAttForm&)> Fill;
        String Result;
    };
    // Each case fills the dialog and presses OK. For list values and bare names the case follows
    // the tag's, while free text keeps the case it was typed in. For example, the catalogue's
    // "_BLANK|_TOP" gives target=_blank inside "<a ...>" and TARGET=_TOP inside "<A ...>".
    const Case cases[] = {
        {"a list in a lower-case tag", "<a href=\"x\">y</a>",
         [](TAttForm& f) { Choose(f, "target"); }, "<a href=\"x\" target=_blank>y</a>"},
        {"a list value typed over, in an upper-case tag", "<A HREF=\"x\">y</A>",
         [](TAttForm& f) {
             Choose(f, "target");
             // Typing over the combo box replaces the list's first entry, which the first case
             // writes without any typing.
             f.ComboBox->SetText("_top");
         },
         "<A HREF=\"x\" TARGET=_TOP>y</A>"},
        {"free text keeps its case", "<a>y</a>",
         [](TAttForm& f) {
             Choose(f, "href");
             f.Edit->SetText("Page.HTM");
         },
         "<a href=\"Page.HTM\">y</a>"},
        {"a quote and an ampersand stay inside the value", "<a>y</a>",
         [](TAttForm& f) {
             Choose(f, "href");
             // The value is quoted, so a quote in it becomes &quot; and an ampersand becomes
             // &amp;, and neither can end the value early.
             f.Edit->SetText("a \"b\" & c");
         },
         "<a href=\"a &quot;b&quot; &amp; c\">y</a>"},
        {"a number", "<TABLE>",
         [](TAttForm& f) {
             Choose(f, "border");
             // The list offers the catalogue's "border=#" lower-cased; the name is upper-cased to
             // match <TABLE>, and the number is written unquoted.
             f.NumEdit->SetText("2");
         },
         "<TABLE BORDER=2>"},
        {"a number, the box unticked", "<table>",
         [](TAttForm& f) {
             Choose(f, "width");
             f.NumEdit->SetText("50");
         },
         "<table width=50>"},
        {"a percentage", "<table>",
         [](TAttForm& f) {
             Choose(f, "width");
             f.NumEdit->SetText("50");
             // With the box ticked the number gains a % and, unlike a bare number, is written in
             // quotes.
             f.PCCheck->SetChecked(true);
         },
         "<table width=\"50%\">"},
        {"no value", "<TABLE>", [](TAttForm& f) { Choose(f, "nowrap"); }, "<TABLE NOWRAP>"},
        {"a colour with a name", "<table>",
         [](TAttForm& f) {
             // TColor keeps red in its low byte, so 0x0000FF is pure red, which is written by its
             // colour name.
             AnswerColour(0x0000FF);
             Choose(f, "bgcolor");
         },
         "<table bgcolor=\"Red\">"},
        {"a colour without one, red first", "<TABLE>",
         [](TAttForm& f) {
             // No name fits 0x563412, so its bytes are written red first: the low byte 12, then
             // 34, then 56, giving #123456.
             AnswerColour(0x563412);
             Choose(f, "bgcolor");
         },
         "<TABLE BGCOLOR=\"#123456\">"},
        {"the colour dialog cancelled writes nothing", "<TABLE>",
         [](TAttForm& f) {
             // A cancelled colour dialog leaves bgcolor without a value, and then nothing goes
             // into the tag.
             TestHooks::AnswerDialogCancel();
             Choose(f, "bgcolor");
         },
         "<TABLE>"},
        {"nothing chosen writes nothing", "<TABLE>", [](TAttForm&) {}, "<TABLE>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Caret 2 lies just inside each page's first tag, after "<a" or "<T".
        OpenPage(c.Page, 2, 0);
        Answer<TAttForm>([&](TAttForm& form) {
            c.Fill(form);
            form.OKButton->Click();
        });
        Item("InsertAttribute1").Click();
        EXPECT_EQ(PageText(), c.Result);
        // The form pointer is cleared and every queued answer has been used, so nothing carries
        // over into the next case.
        EXPECT_EQ(AttForm, nullptr);
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
    }
}

TEST_F(AttributesTest, TheListHoldsTheSectionsAttributesInOrderWithTheirEditorsHidden) {
    // Caret 3 is inside "<table border=1>", so the TABLE section is listed even though the tag
    // already has a border.
    OpenPage("<table border=1>", 3, 0);
    std::vector<String> listed;
    std::vector<bool> shown;
    // Each editor takes the one place under the list, lined up with it.
    std::vector<int> editorIndents;
    String caption;
    Answer<TAttForm>([&](TAttForm& form) {
        caption = form.Caption();
        for (int i = 0; i < form.ListBox->Items().Count(); ++i)
            listed.push_back(form.ListBox->Items().Get(i));
        // Before any choice, every editor is hidden.
        shown = {form.Edit->Visible(), form.ComboBox->Visible(), form.NumEdit->Visible(),
                 form.PCCheck->Visible()};
        Choose(form, "align");
        shown.push_back(form.ComboBox->Visible());
        // align's two-item list fills the combo box, and its text is the first item as the
        // catalogue spells it.
        shown.push_back(form.ComboBox->Items().Count() == 2 && form.ComboBox->Text() == "LEFT");
        editorIndents.push_back(form.ComboBox->Left() - form.ListBox->Left());
        // Another choice takes the first one's editor away.
        Choose(form, "width");
        shown.push_back(form.ComboBox->Visible());
        shown.push_back(form.NumEdit->Visible() && form.PCCheck->Visible());
        editorIndents.push_back(form.NumEdit->Left() - form.ListBox->Left());
        // Button1 closes the dialog, and the page is checked below to be unchanged.
        form.Button1->Click();
    });
    Item("InsertAttribute1").Click();
    EXPECT_EQ(caption, "AttForm");
    // Sorted without regard to case, lower-cased, the empty code and the second BORDER left out.
    EXPECT_EQ(listed, (std::vector<String>{"align", "bgcolor", "border", "nowrap", "width"}));
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, true, true, false, true}));
    EXPECT_EQ(editorIndents, (std::vector<int>{0, 0}));
    EXPECT_EQ(PageText(), "<table border=1>");
}

TEST_F(AttributesTest, NoDialogWhenTheCaretIsNotInACataloguedTag) {
    struct Case {
        const char* Name;
        String Page;
        int Caret;
    };
    // Caret 10 lies just after the '>' of "<a href=x>", caret 6 is inside the end tag "</a>",
    // caret 5 is inside an unclosed tag, and "<B>" has no section in the catalogue.
    const Case cases[] = {
        {"right after a tag", "<a href=x>text", 10},
        {"in plain text", "<a>text", 5},
        {"at the start", "<a>", 0},
        {"a tag that is not closed", "x <a href", 5},
        {"an end tag", "<a>y</a>", 6},
        {"a tag the catalogue lacks", "<B>y", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage(c.Page, c.Caret, 0);
        Item("InsertAttribute1").Click();
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(PageText(), c.Page);
        EXPECT_EQ(AttForm, nullptr);
    }
    {
        SCOPED_TRACE("help-pointer mode: the topic, not the dialog");
        OpenPage("<a>", 2, 0);
        // Under the help cursor the pop-up item asks for its help topic instead of opening the
        // dialog. The cursor is then put back so that later steps act normally.
        Screen->SetCursor(crHelp);
        Item("Attributes1").Click();
        Screen->SetCursor(crDefault);
        ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
        EXPECT_EQ(TestHooks::HelpRequests()[0].Data, 432u);
        EXPECT_FALSE(DialogShown());
    }
    {
        SCOPED_TRACE("the last page closed: its hidden editor is left alone");
        OpenPage("<a>", 2, 0);
        // Hiding the only tab leaves no page, so the command does nothing, even though the hidden
        // editor still holds "<a>" with the caret inside it.
        Main->TabSheets[0]->SetTabVisible(false);
        Item("InsertAttribute1").Click();
        EXPECT_FALSE(DialogShown());
        EXPECT_EQ(PageText(), "<a>");
    }
    SCOPED_TRACE("no catalogue at all");
    // With the catalogue file deleted, no dialog appears even with the caret in <a>.
    DeleteProgramFile(AttributeCatalogueFile());
    OpenPage("<a>", 2, 0);
    Item("InsertAttribute1").Click();
    EXPECT_FALSE(DialogShown());
}

TEST_F(AttributesTest, ATagOverSeveralLinesIsKnownByItsName) {
    // Caret 6 falls in HREF on the second line, while the name A stands on the line before. The
    // tag is still known as A, and the attribute goes before the '>' on the second line.
    OpenPage("<A\r\nHREF=\"x\">y</A>", 6, 0);
    Answer<TAttForm>([](TAttForm& form) {
        Choose(form, "target");
        form.OKButton->Click();
    });
    Item("InsertAttribute1").Click();
    EXPECT_EQ(PageText(), "<A\r\nHREF=\"x\" TARGET=_BLANK>y</A>");
}

// The pop-up menu speaks of the tag right-clicked; the Edit menu of the tag at the caret, wherever
// the mouse was last pressed.
TEST_F(AttributesTest, ThePopUpMenuWritesIntoTheTagUnderTheLastPressTheEditMenuIntoTheCaretsTag) {
    const String page = "<a href=x>y</a><TABLE>";
    for (bool popUp : {true, false}) {
        SCOPED_TRACE(popUp ? "pop-up" : "Edit menu");
        OpenPage(page, 18, 0);
        // Asks the editor which character lies under the client point (20, 5). The assertions pin
        // it inside "<a href=x>", which runs from 0 to 9.
        const int pressed =
            static_cast<int>(Editor()->Perform(EM_CHARFROMPOS, 0, MAKELPARAM(20, 5)));
        ASSERT_GT(pressed, 0);
        ASSERT_LT(pressed, 9);
        TestHooks::ClickMouse(*Editor(), 20, 5, mbRight);
        // The caret then moves to 18, inside "<TABLE>" at 15 to 21, so the two menus speak of
        // different tags.
        Editor()->SetSelStart(18);
        Answer<TAttForm>([](TAttForm& form) {
            // target exists only in the a section, so this one answer fits whichever tag the
            // dialog lists.
            Choose(form, form.ListBox->Items().IndexOf("target") >= 0 ? "target" : "nowrap");
            form.OKButton->Click();
        });
        Item(popUp ? "Attributes1" : "InsertAttribute1").Click();
        EXPECT_EQ(PageText(),
                  popUp ? "<a href=x target=_blank>y</a><TABLE>" : "<a href=x>y</a><TABLE NOWRAP>");
    }
}

TEST_F(AttributesTest, TheDialogSitsAtTheLastPressKeptOnTheScreen) {
    struct Case {
        const char* Name;
        TSize Screen;
        bool KeptLeft;
        bool KeptUp;
    };
    const Case cases[] = {
        {"room enough", {2000, 1500}, false, false},
        {"too low and too far right", {300, 250}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::SetScreenSize(c.Screen.cx, c.Screen.cy);
        OpenPage("<a>", 2, 0);
        // The right-button press at client (60, 40) is the one the dialog goes by; its screen
        // point is the dialog's expected top-left corner when the dialog fits.
        Editor()->Perform(WM_RBUTTONDOWN, 0, MAKELPARAM(60, 40));
        const TPoint corner = Editor()->ClientToScreen(TPoint{60, 40});
        TRect bounds;
        Answer<TAttForm>([&](TAttForm& form) {
            bounds = form.BoundsRect();
            form.Button1->Click();
        });
        Item("InsertAttribute1").Click();
        // On the 300 by 250 screen the left is pulled in so the right edge meets the screen's
        // edge, and the expected top takes off 40 as well as the dialog's height.
        EXPECT_EQ(bounds.Left, c.KeptLeft ? c.Screen.cx - bounds.Width() : corner.x);
        EXPECT_EQ(bounds.Top, c.KeptUp ? c.Screen.cy - 40 - bounds.Height() : corner.y);
    }
}

TEST_F(AttributesTest, TheAttributeTakesTheAttributeColourAndTheViewStaysWhereItWas) {
    String page = "<a>y</a>";
    for (int line = 0; line < 200; ++line)
        page += "\r\nline";
    OpenPage(page, 2, 0);
    Main->TagColouring->UseColouring(true);
    TTagLooks looks = Main->TagColouring->Looks();
    looks.Param = {clGreen, TFontStyles{fsBold}};
    Main->TagColouring->UseLooks(looks);
    Main->ScrollToLine(Editor(), 100);
    const int firstVisible = Main->FirstVisibleLine(Editor());
    ASSERT_GT(firstVisible, 0);
    Answer<TAttForm>([](TAttForm& form) {
        Choose(form, "href");
        form.Edit->SetText("x");
        form.OKButton->Click();
    });
    Item("InsertAttribute1").Click();
    ASSERT_EQ(PageText().substr(0, 13), "<a href=\"x\">y");
    // Indexes 3 to 10 hold href="x", the new name and its value, and each is expected in the
    // attribute look.
    for (int k = 3; k < 11; ++k) {
        EXPECT_EQ(Editor()->ColorAt(k), clGreen) << k;
        EXPECT_EQ(Editor()->StyleAt(k), TFontStyles{fsBold}) << k;
    }
    EXPECT_EQ(Main->FirstVisibleLine(Editor()), firstVisible);
}

// The shipped catalogue is read as the dialog reads it: every attribute has a code the dialog
// knows how to edit, and a list never offers an empty value.
TEST(AttributeCatalogueTest, EveryShippedAttributeHasAUsableCode) {
    TIniFile catalogue(String(QM_SOURCE_DATA) + "/html40.att");
    TStringList sections;
    catalogue.ReadSections(&sections);
    ASSERT_GT(sections.Count(), 50);
    for (int s = 0; s < sections.Count(); ++s) {
        const String section = sections.Get(s);
        // Every section name must already be upper case.
        EXPECT_EQ(section, UpperCase(section));
        TStringList values;
        catalogue.ReadSectionValues(section, &values);
        EXPECT_GT(values.Count(), 0) << section;
        for (int v = 0; v < values.Count(); ++v) {
            const String line = values.Get(v);
            // The code is everything after the first '='. On a line with no '=', npos + 1 wraps to
            // 0, so the whole line is taken.
            const String code = line.substr(line.find('=') + 1);
            EXPECT_FALSE(code.empty()) << section << " " << line;
            // Wrapping the code in bars turns an empty list item anywhere into "||". For example,
            // "A||B" becomes "|A||B|" and "|A" becomes "||A|".
            EXPECT_EQ(("|" + code + "|").find("||"), String::npos) << section << " " << line;
        }
    }
    EXPECT_EQ(catalogue.ReadString("A", "HREF", ""), "$");
    EXPECT_EQ(catalogue.ReadString("BODY", "BGCOLOR", ""), "!");
}
