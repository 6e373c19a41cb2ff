// The style sheet wizard as the user runs it: the page's STYLE block into the wizard and back,
// the property lines each set of values gives, and the controls that keep each other consistent.

#include "generators/StyleWizard.h"
#include "editor/TextTransforms.h"
#include "generators/CSSMain.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "tags/ElementDialogSupport.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmCmboBx.h"
#include "widgets/QmCombos.h"
#include "widgets/QmToolbars.h"

#include <tuple>

using TestSupport::Named;

using namespace ElementDialogSupport;

namespace {

const std::vector<TFontFamily> Families = {
    {"Verdana", TMPF_TRUETYPE | TMPF_FIXED_PITCH},
    {"Times New Roman", TMPF_TRUETYPE | TMPF_FIXED_PITCH},
    {"Courier New", TMPF_TRUETYPE},
    {"arial", TMPF_TRUETYPE | TMPF_FIXED_PITCH},
};

// The user chooses an item of a list by its text.
void Choose(TComboBox* combo, const String& item) {
    // Setting the index and then sending CBN_SELCHANGE in a CN_COMMAND message makes the change
    // handler the form hangs on the list run, as for a pick by the user; IndexOf must find the
    // entry in the list's items.
    combo->SetItemIndex(combo->Items().IndexOf(item));
    // A name missing from the list stops the test here, with the name in the message; an ASSERT in
    // a void helper returns only from Choose, so no change notification is sent with index -1.
    ASSERT_GE(combo->ItemIndex(), 0) << item;
    combo->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), 0);
}

void Click(TWinControl* control) {
    // BN_CLICKED goes the same way through CN_COMMAND, so buttons and check boxes alike run their
    // click handlers. The untick case below relies on a check box changing its state this way.
    control->Perform(CN_COMMAND, MAKEWPARAM(0, BN_CLICKED), 0);
}

void Type(TEdit* edit, const String& text) {
    // Sets the whole text at once with no keystrokes, so key filters and Enter handling play no
    // part; tests that need those use TestHooks::TypeText and TestHooks::PressKey instead.
    edit->SetText(text);
}

class StyleWizardTest : public ElementDialogTest {
protected:
    void SetUp() override {
        ElementDialogTest::SetUp();
        // The font families are fixed before any wizard form is built, so the font lists and their
        // order do not depend on the fonts of the machine running the tests.
        TestHooks::SetFontFamilies(Families);
    }
    // The wizard runs modally, so each test queues its Answer callback or modal result first and
    // only then clicks the toolbar button, found by its name.
    void RunWizard() { Named<TQmToolbarButton>(*Main, "StyleWizardButton").Click(); }
};

class CSSFormTest : public StyleWizardTest {
protected:
    void SetUp() override {
        StyleWizardTest::SetUp();
        // The form is built without a page and outside the wizard command, so these tests see only
        // the form's own behaviour. FormShow is called by hand because the form is never shown;
        // the font lists and reset values checked below are present after it.
        Form = std::make_unique<TCSSMainForm>(nullptr);
        Form->FormShow(nullptr);
    }
    String Memo() const { return Form->StyleMemo->Text(); }
    std::unique_ptr<TCSSMainForm> Form;
};

// A tab after the selector and two tabs before each property and before the closing brace: the
// layout the wizard's Add writes, so an edited rule compares as whole text.
const String Rules = "P\t{\r\n\t\tcolor: red;\r\n\t\t}";
// A lower-case opening tag with attributes, a mixed-case closing tag and comment markers, all of
// which the write-back must keep exactly as they are.
const String OldBlock =
    "<style type=\"text/css\" media=\"screen\">\r\n<!--\r\n" + Rules + "\r\n-->\r\n</Style>";
const String Head = "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n";
// A second STYLE block sits in the BODY, so the tests show that only the first block is read and
// replaced.
const String Rest = "\r\n</HEAD>\r\n<BODY><STYLE>B { }</STYLE>x</BODY>\r\n</HTML>\r\n";

} // namespace

// Each case gives the block's span in the page, the rules handed to the wizard, and RulesPlace,
// the exact text between RulesStart and RulesEnd. Rules is that text with surrounding blanks, line
// breaks and comment markers dropped and one CRLF appended, or empty when nothing is left.
TEST(FindStyleBlockTest, TakesTheFirstBlockAndItsRules) {
    struct Case {
        String Page;
        bool Found;
        size_t Start;
        size_t Length;
        String Rules;
        String RulesPlace;
    };
    for (const Case& c : {
             // Start is 1 because of the leading a; the span runs up to and including the closing
             // tag, and the rules place lies inside the comment markers.
             Case{"a" + OldBlock + "b", true, 1, OldBlock.size(), Rules + "\r\n",
                  "\r\n" + Rules + "\r\n"},
             Case{"<STYLE>\r\n B {x}\r\n</STYLE><style>i {}</style>", true, 0, 25, "B {x}\r\n",
                  "\r\n B {x}\r\n"},
             Case{"<style media=print> <!-- I {} --> </STYLE>", true, 0, 42, "I {}\r\n", " I {} "},
             Case{"</STYLE> <STYLE>u</STYLE>", true, 9, 16, "u\r\n", "u"},
             Case{"<STYLE> </STYLE>", true, 0, 16, "", " "},
             Case{"<STYLE>never closed", false, 0, 0, "", ""},
             Case{"<P>no style", false, 0, 0, "", ""},
         }) {
        // Tags match in any case and the first complete block wins. In the second case, Length 25
        // is the 7 characters of <STYLE>, two CRLFs, the 6 of " B {x}" and the 8 of </STYLE>, so
        // it ends before the second block. A stray closing tag before an opening one is skipped
        // (Start 9), and an unclosed or absent block gives Found false with zero offsets.
        TStyleBlock block = FindStyleBlock(c.Page);
        EXPECT_EQ(block.Found, c.Found) << c.Page;
        EXPECT_EQ(block.Start, c.Start) << c.Page;
        EXPECT_EQ(block.Length, c.Length) << c.Page;
        EXPECT_EQ(block.Rules, c.Rules) << c.Page;
        // RulesStart and RulesEnd are offsets into the whole page, not into the block, as their
        // substring of c.Page shows.
        EXPECT_EQ(c.Page.substr(block.RulesStart, block.RulesEnd - block.RulesStart), c.RulesPlace)
            << c.Page;
    }
}

TEST_F(StyleWizardTest, OKWritesTheEditedBlockWhereTheOldOneStood) {
    // The caret at 3 lies outside the block, yet the block is still the one the wizard opens on.
    OpenPage(Head + OldBlock + Rest, 3, 0);
    Answer<TCSSMainForm>([](TCSSMainForm& form) {
        EXPECT_EQ(form.StyleMemo->Text(), Rules + "\r\n");
        // The caret stands at the end of the memo text: Rules.size() plus the two characters of
        // the appended CRLF.
        EXPECT_EQ(form.StyleMemo->SelStart(), static_cast<int>(Rules.size()) + 2);
        EXPECT_TRUE(form.OKButton->Enabled());
        // With a block on the page, the box is unticked and locked, because the block is rewritten
        // in place, not added.
        EXPECT_FALSE(form.AddStyleCheck->Checked());
        EXPECT_FALSE(form.AddStyleCheck->Enabled());
        EXPECT_EQ(form.PageControl->ActivePage(), form.StyleSheet);
        // Rules ends in the three characters \t\t}, so Rules.size() - 3 puts the caret at the
        // start of the closing brace's line. With no selector chosen, Add inserts the font-weight
        // line there, inside the P rule.
        form.StyleMemo->SetSelStart(static_cast<int>(Rules.size()) - 3);
        Choose(form.FontWeightCombo, "bold");
        Click(form.StyleAddButton);
        Click(form.OKButton);
    });
    RunWizard();
    // Only the rules between the comment markers change. The tag spellings, the markers and the
    // BODY's own block in Rest come back as they were.
    EXPECT_EQ(PageText(),
              Head +
                  "<style type=\"text/css\" media=\"screen\">\r\n<!--\r\nP\t{\r\n"
                  "\t\tcolor: red;\r\n\t\tfont-weight: bold;\r\n\t\t}\r\n-->\r\n</Style>" +
                  Rest);
    // The global form pointer is cleared once the wizard returns.
    EXPECT_EQ(CSSMainForm, nullptr);
}

// The memo holds Rules plus a CRLF, yet the page comes back byte for byte, so confirming without
// edits neither adds nor moves line breaks in the block.
TEST_F(StyleWizardTest, ABlockConfirmedUnchangedStaysAsItWas) {
    OpenPage(Head + OldBlock + Rest, 0, 0);
    Answer<TCSSMainForm>([](TCSSMainForm& form) { Click(form.OKButton); });
    RunWizard();
    EXPECT_EQ(PageText(), Head + OldBlock + Rest);
}

TEST_F(StyleWizardTest, CancelAndClosingLeaveThePageExactlyAsItWas) {
    // Runs once with Cancel pressed after an edit and once with the dialog closed by a modal
    // result alone, each time after the same stale state.
    for (bool byTitleBar : {false, true}) {
        // A stale Alt press and Replace<> mode must not change what comes back.
        Main->TextTransforms->SetReplaceAnglesMode(true);
        Main->Events.Pressed.Notify({ssAlt});
        OpenPage(Head + OldBlock + Rest, 5, 2);
        if (byTitleBar) {
            // A modal result with no Answer callback stands for closing the window from its title
            // bar; no control of the form is touched.
            TestHooks::AnswerModalResult(mrCancel);
        } else {
            Answer<TCSSMainForm>([](TCSSMainForm& form) {
                Choose(form.SelectorCombo, "H1");
                // A rule is added first, so that Cancel has an edit to throw away.
                Click(form.StyleAddButton);
                Click(form.CancelButton);
            });
        }
        RunWizard();
        EXPECT_EQ(PageText(), Head + OldBlock + Rest);
        // Besides the text, the modified flag and the selection given to OpenPage (5, 2) are
        // restored.
        EXPECT_FALSE(Editor()->Modified());
        EXPECT_EQ(Editor()->SelStart(), 5);
        EXPECT_EQ(Editor()->SelLength(), 2);
    }
}

// The same stale Alt press and replace mode as the cancel test, but OK with an unchanged memo. The
// block is still rewritten, with literal angle brackets, and the rules sit on their own line
// between the line break after the opening tag and the memo's trailing CRLF.
TEST_F(StyleWizardTest, AStaleAltPressDoesNotLoseTheNewBlock) {
    Main->Events.Pressed.Notify({ssAlt});
    Main->TextTransforms->SetReplaceAnglesMode(true);
    OpenPage("<STYLE>A {}</STYLE>", 0, 0);
    Answer<TCSSMainForm>([](TCSSMainForm& form) { Click(form.OKButton); });
    RunWizard();
    EXPECT_EQ(PageText(), "<STYLE>\r\nA {}\r\n</STYLE>");
}

TEST_F(StyleWizardTest, APageWithoutABlockGetsOneInItsHead) {
    // The head is written in lower case yet is found; the selection at 45 lies in the BODY and
    // does not decide where the block goes.
    const String page = "<HTML><head><TITLE>t</TITLE></head><BODY>x</BODY></HTML>";
    OpenPage(page, 45, 1);
    Answer<TCSSMainForm>([](TCSSMainForm& form) {
        // OK is disabled while the memo is empty and is enabled by the first Add. The box is
        // ticked and locked because a page with a head has to get a new block.
        EXPECT_FALSE(form.OKButton->Enabled());
        EXPECT_TRUE(form.AddStyleCheck->Checked());
        EXPECT_FALSE(form.AddStyleCheck->Enabled());
        EXPECT_EQ(form.StyleMemo->Text(), "");
        Choose(form.SelectorCombo, "BODY");
        Click(form.StyleAddButton);
        EXPECT_TRUE(form.OKButton->Enabled());
        EXPECT_TRUE(form.AddStyleCheck->Checked());
        Click(form.OKButton);
    });
    RunWizard();
    // The new block uses an upper-case STYLE TYPE tag and comment markers, ends in a CRLF after
    // its closing tag, and goes right before the closing head tag.
    EXPECT_EQ(PageText(), "<HTML><head><TITLE>t</TITLE><STYLE TYPE=\"text/css\">\r\n<!--\r\n"
                          "BODY\t{\r\n\t\t}\r\n-->\r\n</STYLE>\r\n</head><BODY>x</BODY></HTML>");
}

// A page without a head may be a style sheet file, which takes its rules bare once the user
// unticks the box.
TEST_F(StyleWizardTest, APageWithoutAHeadGetsTheBlockAtTheCaretAndIsToldSo) {
    // Runs once as given and once with the box unticked after Add. The notice about the caret is
    // shown in both runs and answered by the queued message box.
    for (bool untick : {false, true}) {
        SCOPED_TRACE(untick);
        // The caret at 10 is just after the ten characters of the first paragraph, which is where
        // the block or the bare rules go.
        OpenPage("<P>one</P><P>two</P>", 10, 0);
        Answer<TCSSMainForm>([untick](TCSSMainForm& form) {
            EXPECT_TRUE(form.AddStyleCheck->Checked());
            // Without a head the box stays enabled, unlike on a page with a head, so the user may
            // drop the tags.
            EXPECT_TRUE(form.AddStyleCheck->Enabled());
            Choose(form.SelectorCombo, "P");
            Click(form.StyleAddButton);
            if (untick)
                Click(form.AddStyleCheck);
            Click(form.OKButton);
        });
        TestHooks::AnswerMessageBox(IDOK);
        RunWizard();
        const String rules = "P\t{\r\n\t\t}\r\n";
        EXPECT_EQ(PageText(), "<P>one</P>" +
                                  (untick ? rules
                                          : "<STYLE TYPE=\"text/css\">\r\n<!--\r\n" + rules +
                                                "-->\r\n</STYLE>") +
                                  "<P>two</P>");
        ASSERT_FALSE(TestHooks::Prompts().empty());
        EXPECT_EQ(TestHooks::Prompts().back().Text,
                  "The page has no HEAD section, so the style sheet was put in at the caret.");
    }
}

// Each case uses a fresh form with an empty memo and no selector. Add then writes only the
// property lines at the caret, which ends up after them.
TEST_F(CSSFormTest, EachSetOfValuesGivesItsPropertyLines) {
    struct Case {
        const char* Name;
        std::function<void(TCSSMainForm&)> Set;
        String Lines;
    };
    // A number with no unit writes nothing. A unit with the untouched number writes 10pt, 10 being
    // the font size box's reset value.
    const std::vector<Case> cases = {
        {"nothing", [](TCSSMainForm&) {}, ""},
        {"unit left empty", [](TCSSMainForm& f) { Type(f.FontSizeEdit, "12"); }, ""},
        {"font size", [](TCSSMainForm& f) { Choose(f.FontSizeCombo, "pt"); },
         "\t\tfont-size: 10pt;\r\n"},
        {"font size keyword wins over the unit",
         [](TCSSMainForm& f) {
             // The keyword chosen after the unit is written alone, in place of a number and unit.
             Choose(f.FontSizeCombo, "pt");
             Choose(f.FontSizeExtra, "x-large");
         },
         "\t\tfont-size: x-large;\r\n"},
        {"font names",
         [](TCSSMainForm& f) {
             // The name with blanks is written in quotes, and an entry that is already a comma
             // list goes in as it stands. arial, chosen again as ARIAL, appears once, and the dash
             // separator adds nothing.
             for (const char* name : {"Times New Roman", "Arial, Helvetica, sans-serif", "arial"}) {
                 Choose(f.VisFontCombo, name);
                 Click(f.FontAddButton);
             }
             Choose(f.VisFontCombo, "ARIAL");
             Click(f.FontAddButton);
             Choose(f.VisFontCombo, "----------------");
             Click(f.FontAddButton);
         },
         "\t\tfont-family: \"Times New Roman\", Arial, Helvetica, sans-serif, arial;\r\n"},
        {"colour by name", [](TCSSMainForm& f) { Choose(f.ColorCombo, "Navy"); },
         "\t\tcolor: navy;\r\n"},
        {"colour with More",
         [](TCSSMainForm& f) {
             // The colour dialog is answered as accepted with its colour set. The combo takes that
             // colour, and the line writes it as # with two upper-case hex digits each for red,
             // green and blue: 0x12, 0xAB and 0x0F give #12AB0F.
             TestHooks::TDialogAnswer answer;
             answer.Accepted = true;
             answer.Fill = [](TComponent* dialog) {
                 static_cast<TColorDialog*>(dialog)->SetColor(RGB(0x12, 0xAB, 0x0F));
             };
             TestHooks::AnswerDialog(answer);
             Click(f.ColorMoreButton);
             EXPECT_EQ(f.ColorCombo->ColorValue(), RGB(0x12, 0xAB, 0x0F));
         },
         "\t\tcolor: #12AB0F;\r\n"},
        {"background and border colours",
         [](TCSSMainForm& f) {
             // Colour names are written in lower case, the background line before the border line.
             Choose(f.BackgroundColorCombo2, "Teal");
             Choose(f.BorderColorCombo, "Silver");
         },
         "\t\tbackground-color: teal;\r\n\t\tborder-color: silver;\r\n"},
        {"decoration in its order",
         [](TCSSMainForm& f) {
             // Clicked as blink, underline, line-through but written as underline line-through
             // blink: the form keeps its own order, not the order of the clicks.
             Click(f.TDBlinkCheck);
             Click(f.TDULCheck);
             Click(f.TDLTCheck);
         },
         "\t\ttext-decoration: underline line-through blink;\r\n"},
        {"spacing normal and by number",
         [](TCSSMainForm& f) {
             // Word spacing is set by its normal button and letter spacing by a negative number
             // with a unit, which keeps its sign.
             Click(f.WSButton);
             Type(f.LetterSpacingEdit, "-2");
             Choose(f.LetterSpacingCombo, "px");
         },
         "word-spacing: normal;\r\n\t\tletter-spacing: -2px;\r\n"},
        {"text lists in lower case with their numbers",
         [](TCSSMainForm& f) {
             // Chosen list entries are written as they read, and numbers join their units as 3em
             // and 120%.
             Choose(f.TextTransformCombo, "capitalize");
             Type(f.TextIndentEdit, "3");
             Choose(f.TextIndentCombo, "em");
             Choose(f.TextAlignEdit, "center");
             Choose(f.VertAlignEdit, "sub");
             Choose(f.WhiteSpaceEdit, "pre");
             Type(f.LineHeightEdit, "120");
             Choose(f.LineHeightCombo, "%");
         },
         "\t\ttext-transform: capitalize;\r\n\t\ttext-indent: 3em;\r\n\t\ttext-align: center;\r\n"
         "\t\tvertical-align: sub;\r\n\t\twhite-space: pre;\r\n\t\tline-height: 120%;\r\n"},
        {"sides",
         [](TCSSMainForm& f) {
             // A side chosen in a side list narrows its property: Left gives padding-left and
             // Bottom gives border-bottom. The margin, with no side chosen, is written for all
             // sides.
             Type(f.PadLeftEdit, "4");
             Choose(f.LPCombo, "px");
             Choose(f.PaddingCombo, "Left");
             Choose(f.LBStyleCombo, "dotted");
             Choose(f.BorderStyleCombo, "Bottom");
             Choose(f.LMCombo, "auto");
         },
         "border-bottom: dotted;\r\npadding-left: 4px;\r\nmargin: auto;\r\n"},
        {"sides left empty by a reset count as all sides",
         [](TCSSMainForm& f) {
             // Add is pressed first, so the side lists hold the empty text a reset leaves; an
             // empty side then writes padding and border-style for all sides.
             Click(f.StyleAddButton);
             Type(f.PadLeftEdit, "2");
             Choose(f.LPCombo, "em");
             Choose(f.LBStyleCombo, "solid");
         },
         "border-style: solid;\r\npadding: 2em;\r\n"},
        {"border width by keyword",
         [](TCSSMainForm& f) {
             // The keyword wins over the px unit, and All writes the plain border-width property.
             Choose(f.LBWCombo, "px");
             Choose(f.LBWComboExtra, "thick");
             Choose(f.BorderWidthCombo, "All");
         },
         "\t\tborder-width: thick;\r\n"},
        {"border width by its leading digits",
         [](TCSSMainForm& f) {
             // Only the leading digits of 2x are taken, with the mm unit and the Top side.
             Type(f.BWLeftEdit, "2x");
             Choose(f.LBWCombo, "mm");
             Choose(f.BorderWidthCombo, "Top");
         },
         "\t\tborder-top-width: 2mm;\r\n"},
        {"block lists",
         [](TCSSMainForm& f) {
             // The display, float and clear lists, and the height with its unit. In the width's
             // unit list, auto stands for the whole value.
             Choose(f.DisplayCombo, "list-item");
             Choose(f.FloatCombo, "left");
             Choose(f.ClearCombo, "both");
             Type(f.HeightEdit, "20");
             Choose(f.HCombo, "cm");
             Choose(f.WCombo, "auto");
         },
         "\t\tdisplay: list-item;\r\n\t\tfloat: left;\r\n\t\tclear: both;\r\n"
         "\t\theight: 20cm;\r\n\t\twidth: auto;\r\n"},
        {"background position x and y",
         [](TCSSMainForm& f) {
             // An x keyword and a y number with its unit join into one background-position value.
             Choose(f.BGPosXComboExtra, "right");
             Type(f.BPYEdit, "5");
             Choose(f.BGPosYCombo, "%");
         },
         "\t\tbackground-position: right 5%;\r\n"},
        {"background position y without x",
         [](TCSSMainForm& f) {
             // A y position with no x writes no background-position line at all.
             Type(f.BPYEdit, "5");
             Choose(f.BGPosYCombo, "%");
         },
         ""},
        {"backgrounds and lists",
         [](TCSSMainForm& f) {
             // File names are wrapped in url(); attachment, repeat and list entries are written as
             // chosen.
             Type(f.BGImageEdit, "back.gif");
             Choose(f.BGAttachmentCombo, "fixed");
             Choose(f.BGRepeatCombo, "repeat-x");
             Choose(f.ListStyleTypeCombo, "upper-roman");
             Choose(f.ListStylePosCombo, "inside");
             Type(f.ListStyleImageEdit, "dot.png");
         },
         "\t\tbackground-image: url(back.gif);\r\n\t\tbackground-attachment: fixed;\r\n"
         "\t\tbackground-repeat: repeat-x;\r\n\t\tlist-style-type: upper-roman;\r\n"
         "\t\tlist-style-position: inside;\r\n\t\tlist-style-image: url(dot.png);\r\n"},
    };
    for (const Case& c : cases) {
        TCSSMainForm form(nullptr);
        form.FormShow(nullptr);
        c.Set(form);
        Click(form.StyleAddButton);
        EXPECT_EQ(form.StyleMemo->Text(), c.Lines) << c.Name;
        // The caret ends just after the written lines.
        EXPECT_EQ(form.StyleMemo->SelStart(), static_cast<int>(c.Lines.size())) << c.Name;
    }
}

TEST_F(CSSFormTest, ARuleGoesAtTheEndAndItsLinesInsideIt) {
    // An existing rule with the caret at its start: the new P.intro rule still goes after it, at
    // the end of the memo.
    Form->StyleMemo->SetText("A\t{\r\n\t\t}\r\n");
    Form->StyleMemo->SetSelStart(0);
    Choose(Form->SelectorCombo, "P");
    // The class name joins the selector with a dot.
    Form->ClassNameEdit->SetText("intro");
    Choose(Form->FontStyleCombo, "italic");
    Click(Form->StyleAddButton);
    const String expected = "A\t{\r\n\t\t}\r\nP.intro\t{\r\n\t\tfont-style: italic;\r\n\t\t}\r\n";
    EXPECT_EQ(Memo(), expected);
    // The caret stops 5 characters from the end, before \t\t}\r\n, on the closing line of the new
    // rule, so lines added next without a selector land inside it.
    EXPECT_EQ(Form->StyleMemo->SelStart(), static_cast<int>(expected.size()) - 5);
    // Without a selector the lines go in at the caret.
    Form->StyleMemo->SetSelStart(5);
    Choose(Form->FontVariantCombo, "small-caps");
    Click(Form->StyleAddButton);
    EXPECT_EQ(Memo(), "A\t{\r\n\t\tfont-variant: small-caps;\r\n\t\t}\r\nP.intro\t{\r\n"
                      "\t\tfont-style: italic;\r\n\t\t}\r\n");
    EXPECT_EQ(Form->StyleMemo->SelStart(), 34);
}

TEST_F(CSSFormTest, AddResetsTheValuesButKeepsColoursFontsAndTheStyleText) {
    // This click ticks the box, and the check at the end shows that Add leaves it ticked.
    Click(Form->AddStyleCheck);
    Choose(Form->SelectorCombo, "TD");
    Form->ClassNameEdit->SetText("c");
    Choose(Form->ColorCombo, "Red");
    Choose(Form->VisFontCombo, "Verdana");
    Click(Form->FontAddButton);
    Choose(Form->PaddingCombo, "Top");
    Click(Form->TDNoneCheck);
    Click(Form->LSButton);
    // A font size number without a unit and a padding side without a unit write no line.
    Type(Form->FontSizeEdit, "33");
    Click(Form->StyleAddButton);
    const String style = Memo();
    // The memo keeps what this Add wrote, and the check at the end shows the reset leaves it
    // alone.
    EXPECT_EQ(style, "TD.c\t{\r\n\t\tfont-family: Verdana;\r\n\t\tcolor: red;\r\n"
                     "letter-spacing: normal;\r\n\t\ttext-decoration: none;\r\n\t\t}\r\n");
    // Number boxes go back to 1 and the font size to 10. Lists, the class name, the colour edit,
    // the check boxes and the chosen font names are emptied, while the colour and font lists keep
    // their choices.
    for (TEdit* number : {Form->PadLeftEdit, Form->WordSpacingEdit, Form->LineHeightEdit,
                          Form->MarginLeftEdit, Form->BPYEdit, Form->WidthEdit})
        EXPECT_EQ(number->Text(), "1") << number->Name();
    EXPECT_EQ(Form->FontSizeEdit->Text(), "10");
    for (TComboBox* list : {Form->SelectorCombo, Form->PaddingCombo, Form->BorderStyleCombo,
                            Form->FontStyleCombo, Form->VisFontCombo})
        EXPECT_EQ(list->Text(), "") << list->Name();
    EXPECT_EQ(Form->ClassNameEdit->Text(), "");
    EXPECT_EQ(Form->ColorEdit->Text(), "");
    EXPECT_FALSE(Form->TDNoneCheck->Checked());
    EXPECT_FALSE(Form->LSButton->Checked());
    EXPECT_EQ(Form->FontList->Items().Count(), 0);
    EXPECT_EQ(Form->ColorCombo->Text(), "Red");
    EXPECT_EQ(Form->FontCombo->Text(), "Verdana");
    EXPECT_TRUE(Form->AddStyleCheck->Checked());
    EXPECT_EQ(Memo(), style);
}

TEST_F(CSSFormTest, TheFontListStartsWithTheWebNamesThenTheInstalledFonts) {
    const std::vector<String> expected = {"\"Times New Roman\", Times, serif",
                                          "Arial, Helvetica, sans-serif",
                                          "arial",
                                          "Helvetica",
                                          "Arial Black",
                                          "Times New Roman",
                                          "Times Roman",
                                          "Times",
                                          "Courier New",
                                          "Comic Sans MS",
                                          "Trebuchet MS",
                                          "Impact",
                                          "Verdana",
                                          "Georgia",
                                          "----------------",
                                          "monospace",
                                          "fantasy",
                                          "cursive",
                                          "serif",
                                          "sans-serif",
                                          "-----------------"};
    // Both font lists hold these 21 entries in this order, with the fixed families installed; the
    // two dash lines split the entries into groups.
    ASSERT_EQ(Form->FontCombo->Items().Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < Form->FontCombo->Items().Count(); ++i) {
        EXPECT_EQ(Form->FontCombo->Items().Get(i), expected[i]) << i;
        EXPECT_EQ(Form->VisFontCombo->Items().Get(i), expected[i]) << i;
    }
    // Both lists start on their first entry, which Add takes as it would any chosen one.
    EXPECT_EQ(Form->VisFontCombo->ItemIndex(), 0);
    EXPECT_EQ(Form->FontCombo->ItemIndex(), 0);
    // The first name, chosen as the list starts, is added like any other.
    Click(Form->FontAddButton);
    EXPECT_EQ(Form->FontList->Items().Text(), "\"Times New Roman\", Times, serif\r\n");
    Choose(Form->VisFontCombo, "Courier New");
    // Choosing a name shows it in the sample label, at size 12.
    EXPECT_EQ(Form->FontLabel->Font().Name(), "Courier New");
    EXPECT_EQ(Form->FontLabel->Font().Size(), 12);
}

TEST_F(CSSFormTest, DeleteRemovesTheSelectedNames) {
    for (const char* name : {"a", "b", "c", "d"})
        Form->FontList->Items().Add(name);
    // Two items that are not next to each other are selected; both go, and the rest keep their
    // order.
    Form->FontList->SetSelected(1, true);
    Form->FontList->SetSelected(3, true);
    Click(Form->DeleteButton);
    EXPECT_EQ(Form->FontList->Items().Text(), "a\r\nc\r\n");
}

TEST_F(CSSFormTest, CoupledControlsKeepEachOtherConsistent) {
    TCSSMainForm& f = *Form;
    // A size unit and a size keyword exclude each other: choosing one empties the other.
    Choose(f.FontSizeCombo, "em");
    Choose(f.FontSizeExtra, "small");
    EXPECT_EQ(f.FontSizeCombo->Text(), "");
    Choose(f.FontSizeCombo, "px");
    EXPECT_EQ(f.FontSizeExtra->Text(), "");

    // The normal button and a spacing unit exclude each other in the same way.
    Choose(f.WordSpacingCombo, "em");
    Click(f.WSButton);
    EXPECT_EQ(f.WordSpacingCombo->Text(), "");
    Choose(f.WordSpacingCombo, "ex");
    EXPECT_FALSE(f.WSButton->Checked());

    // None clears the other decorations, and any other decoration clears None.
    Click(f.TDULCheck);
    Click(f.TDOLCheck);
    Click(f.TDNoneCheck);
    EXPECT_FALSE(f.TDULCheck->Checked());
    EXPECT_FALSE(f.TDOLCheck->Checked());
    Click(f.TDBlinkCheck);
    EXPECT_FALSE(f.TDNoneCheck->Checked());

    // The two background colour controls, one on each of two pages, mirror each other. A colour
    // chosen in one list shows by name in the other list and in lower case in both edits.
    Choose(f.BackgroundColorCombo2, "Navy");
    EXPECT_EQ(f.BackgroundColorEdit->Text(), "navy");
    EXPECT_EQ(f.BackgroundColorEdit2->Text(), "navy");
    EXPECT_EQ(f.BackgroundColorCombo->Text(), "Navy");
    // Transparent clears both edits and ticks its twin button; a value typed into either edit
    // unticks both.
    Click(f.BGColorTransButton);
    EXPECT_EQ(f.BackgroundColorEdit->Text(), "");
    EXPECT_EQ(f.BackgroundColorEdit2->Text(), "");
    EXPECT_TRUE(f.BGColorTransButton2->Checked());
    f.BackgroundColorEdit2->SetText("#FF0000");
    EXPECT_EQ(f.BackgroundColorEdit->Text(), "#FF0000");
    EXPECT_FALSE(f.BGColorTransButton->Checked());
    EXPECT_FALSE(f.BGColorTransButton2->Checked());

    // A cancelled colour dialog leaves the colour as it was.
    TestHooks::AnswerDialogCancel();
    Click(f.Button2);
    EXPECT_EQ(f.BackgroundColorEdit->Text(), "#FF0000");

    // auto empties the left margin number, and the up-down then refuses to change it.
    Choose(f.LMCombo, "auto");
    EXPECT_EQ(f.MarginLeftEdit->Text(), "");
    bool allowed = true;
    f.UpDown4Changing(f.UpDown4, allowed);
    EXPECT_FALSE(allowed);

    // At first the y keyword is refused and the y up-down is locked. Once the x unit pt is chosen,
    // the up-down is allowed, the handler turning the flag from false to true, and the y keyword
    // is taken; an x keyword then clears the x unit.
    Choose(f.BGPosYComboExtra, "top");
    EXPECT_EQ(f.BGPosYComboExtra->Text(), "");
    f.UpDown15Changing(f.UpDown15, allowed = true);
    EXPECT_FALSE(allowed);
    Choose(f.BGPosXCombo, "pt");
    f.UpDown15Changing(f.UpDown15, allowed = false);
    EXPECT_TRUE(allowed);
    Choose(f.BGPosYComboExtra, "top");
    EXPECT_EQ(f.BGPosYComboExtra->Text(), "top");
    Choose(f.BGPosXComboExtra, "center");
    EXPECT_EQ(f.BGPosXCombo->Text(), "");
}

// The queued answer is for the notice that the refused page change shows.
TEST_F(CSSFormTest, PropertyPagesWaitForAStyleText) {
    TestHooks::AnswerMessageBox(IDOK);
    // Leaving the first page is refused while the memo is empty; after Add, the Fonts page opens.
    Form->PageControl->SelectNextPage(true);
    EXPECT_EQ(Form->PageControl->ActivePage(), Form->StyleSheet);
    ASSERT_FALSE(TestHooks::Prompts().empty());
    EXPECT_EQ(TestHooks::Prompts().back().Text,
              "Please add a selector before selecting properties.");
    Choose(Form->SelectorCombo, "EM");
    Click(Form->StyleAddButton);
    Form->PageControl->SelectNextPage(true);
    EXPECT_EQ(Form->PageControl->ActivePage(), Form->FontSheet);
    // Clear empties the memo, text and rules alike.
    Click(Form->StyleClearButton);
    EXPECT_EQ(Memo(), "");
}

TEST_F(StyleWizardTest, ReturnInTheStyleTextBreaksTheLineAndClosesNothing) {
    OpenPage("<STYLE>A {}</STYLE>", 0, 0);
    Answer<TCSSMainForm>([](TCSSMainForm& form) {
        // The caret at 3 is after "A {", so Return breaks the line there. The form stays open, and
        // the memo, ending in its CRLF, is written between the tags.
        form.StyleMemo->SetSelStart(3);
        TestHooks::PressKey(*form.StyleMemo, VK_RETURN);
        EXPECT_EQ(form.ModalResult(), mrNone);
        EXPECT_EQ(form.StyleMemo->Text(), "A {\r\n}\r\n");
        Click(form.OKButton);
    });
    RunWizard();
    EXPECT_EQ(PageText(), "<STYLE>\r\nA {\r\n}\r\n</STYLE>");
}

// Enter in any single-line box of the wizard presses nothing: the wizard stays open, no rule is
// written, and what the box holds waits for "&Add".
TEST_F(StyleWizardTest, EnterInABoxClosesNothingAndWritesNoRule) {
    OpenPage("<STYLE>A {}</STYLE>", 0, 0);
    Answer<TCSSMainForm>([](TCSSMainForm& form) {
        // The memo text before any key is pressed, compared after each Enter.
        const String rules = form.StyleMemo->Text();
        const std::tuple<const char*, TWinControl*, const char*> boxes[] = {
            {"selector", form.SelectorCombo, "P"},
            {"class name", form.ClassNameEdit, "intro"},
            {"font size", form.FontSizeEdit, "12"},
            {"colour", form.ColorEdit, "red"},
            {"background image", form.BGImageEdit, "a.png"},
            {"font style list", form.FontStyleCombo, ""},
        };
        for (const auto& [what, box, text] : boxes) {
            SCOPED_TRACE(what);
            // text is empty for the font style list, so Enter alone is pressed there.
            if (*text != 0)
                TestHooks::TypeText(*box, text);
            TestHooks::PressKey(*box, VK_RETURN);
            EXPECT_EQ(form.ModalResult(), mrNone);
            EXPECT_EQ(form.StyleMemo->Text(), rules);
        }
        // The selector typed first is still there after the other boxes, and Enter did not turn it
        // into a rule.
        EXPECT_EQ(form.SelectorCombo->Text(), "P");
        Click(form.CancelButton);
    });
    RunWizard();
    EXPECT_EQ(PageText(), "<STYLE>A {}</STYLE>");
}

// The user's way there: a selector typed, the Fonts page refused until "&Add" was pressed, a
// weight chosen, then OK; or a selector and a weight chosen and OK at once.
TEST_F(StyleWizardTest, OKWritesWhatWasChosenSinceTheLastAdd) {
    struct Case {
        const char* Name;
        std::function<void(TCSSMainForm&)> Act;
        String Rules;
    };
    const Case cases[] = {
        {"a weight chosen after Add",
         [](TCSSMainForm& form) {
             // A selector typed but not added leaves the memo empty, so the Fonts page is refused
             // until Add writes the rule.
             TestHooks::TypeText(*form.SelectorCombo, "P");
             TestHooks::AnswerMessageBox(IDOK);
             form.PageControl->SelectNextPage(true);
             EXPECT_EQ(form.PageControl->ActivePage(), form.StyleSheet);
             Click(form.StyleAddButton);
             form.PageControl->SelectNextPage(true);
             ASSERT_EQ(form.PageControl->ActivePage(), form.FontSheet);
             // The weight chosen after Add is never added by hand; OK takes it into the P rule.
             Choose(form.FontWeightCombo, "bold");
         },
         "P\t{\r\n\t\tfont-weight: bold;\r\n\t\t}\r\n"},
        {"a second selector typed and a weight chosen without Add",
         [](TCSSMainForm& form) {
             Choose(form.SelectorCombo, "P");
             Click(form.StyleAddButton);
             // The memo already has text, so the page change goes through with H1 only typed; OK
             // adds the H1 rule with the weight after the P rule.
             TestHooks::TypeText(*form.SelectorCombo, "H1");
             form.PageControl->SelectNextPage(true);
             Choose(form.FontWeightCombo, "bold");
         },
         "P\t{\r\n\t\t}\r\nH1\t{\r\n\t\tfont-weight: bold;\r\n\t\t}\r\n"},
        {"a second selector typed alone",
         [](TCSSMainForm& form) {
             Choose(form.SelectorCombo, "P");
             Click(form.StyleAddButton);
             // A typed selector alone still gives an empty rule at OK.
             TestHooks::TypeText(*form.SelectorCombo, "H1");
         },
         "P\t{\r\n\t\t}\r\nH1\t{\r\n\t\t}\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A page with an empty HEAD, so each case's rules land in a new block there.
        OpenPage("<HTML><HEAD></HEAD></HTML>", 0, 0);
        Answer<TCSSMainForm>([&c](TCSSMainForm& form) {
            c.Act(form);
            Click(form.OKButton);
        });
        RunWizard();
        EXPECT_EQ(PageText(), "<HTML><HEAD><STYLE TYPE=\"text/css\">\r\n<!--\r\n" + c.Rules +
                                  "-->\r\n</STYLE>\r\n</HEAD></HTML>");
    }
}

// The wizard run a second time on the page it gave a block: the new rule starts its own line,
// inside that block, and the page has one block still.
TEST_F(StyleWizardTest, ASecondRunAddsItsRulesToThePagesBlock) {
    // The page is opened once and the wizard is run twice on it, the second time with the block
    // the first run wrote.
    OpenPage("<HTML><HEAD></HEAD></HTML>", 0, 0);
    for (const char* selector : {"P", "H1"}) {
        SCOPED_TRACE(selector);
        const bool again = String(selector) == "H1";
        Answer<TCSSMainForm>([selector, again](TCSSMainForm& form) {
            // The box is ticked only on the first run. On the second the page already has a block,
            // so the H1 rule is added inside it, after the P rule.
            EXPECT_EQ(form.AddStyleCheck->Checked(), !again);
            Choose(form.SelectorCombo, selector);
            Click(form.StyleAddButton);
            Click(form.OKButton);
        });
        RunWizard();
    }
    EXPECT_EQ(PageText(), "<HTML><HEAD><STYLE TYPE=\"text/css\">\r\n<!--\r\nP\t{\r\n\t\t}\r\n"
                          "H1\t{\r\n\t\t}\r\n-->\r\n</STYLE>\r\n</HEAD></HTML>");
}
