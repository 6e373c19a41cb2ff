// The font dialog and the FONT and BASEFONT tags built from it: size, grid or custom colour and
// faces, the press's Alt state, and the size arrows ticking the size box.

#include "tags/HTMLFontTag.h"
#include "ElementDialogSupport.h"
#include "platform/ColorGrd.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/StdCtrls.h"
#include "tags/ElementDialogs.h"
#include "tags/TagInsertion.h"

using namespace ElementDialogSupport;

namespace {

// Adds nothing to ElementDialogTest; every test here relies on that fixture's OpenPage, Answer,
// PageText and Caret helpers and on its tidying between tests.
class FontDialogTest : public ElementDialogTest {};

// A click in the middle of a square of the 4 x 4 grid.
void ClickSquare(TColorGrid& grid, int index) {
    // The grid is taken as four equal columns and rows, numbered row by row, so index 9 is column
    // 1, row 2 and is clicked at (w + w/2, 2h + h/2).
    const int w = grid.Width() / 4;
    const int h = grid.Height() / 4;
    TestHooks::ClickMouse(grid, index % 4 * w + w / 2, index / 4 * h + h / 2);
}

} // namespace

TEST_F(FontDialogTest, TheTagHoldsSizeColourAndFacesAroundTheSelection) {
    struct Case {
        const char* Name;
        bool BaseFont;
        TShiftState Shift;
        std::function<void(THTMLFontTagForm&)> Fill;
        String Page;
        String CaretBefore;
    };
    // Every case starts from "abcd" with "bc" selected, so a tag with an end tag wraps "bc".
    // CaretBefore is a piece of the expected page, and the caret must sit where that piece begins.
    const Case cases[] = {
        {"size, grid colour by name, two faces",
         false,
         {},
         [](THTMLFontTagForm& f) {
             f.SizeUpDown->SetPosition(3);
             f.SizeCheck->SetChecked(true);
             ClickSquare(*f.ColorGrid1, 9);
             f.Face1Combo->SetText("Arial");
             f.Face2Combo->SetText("Helvetica");
         },
         "a<FONT SIZE=3 COLOR=\"Red\" FACE=\"Arial, Helvetica\">bc</FONT>d",
         "</FONT>"},
        {"a custom colour is written in hex, even a named one",
         false,
         {},
         [](THTMLFontTagForm& f) {
             ClickSquare(*f.ColorGrid1, 12);
             TestHooks::TDialogAnswer red;
             red.Accepted = true;
             red.Fill = [](TComponent* dialog) {
                 static_cast<TColorDialog*>(dialog)->SetColor(0x0000FF);
             };
             TestHooks::AnswerDialog(red);
             f.MoreButton->Click();
         },
         "a<FONT COLOR=\"#FF0000\">bc</FONT>d",
         "</FONT>"},
        {"the grid after a custom colour takes over",
         false,
         {},
         [](THTMLFontTagForm& f) {
             // CustomColour is set by hand before the grid click, and the expected Navy shows that
             // a later grid choice replaces a custom colour.
             f.CustomColour = "123456";
             ClickSquare(*f.ColorGrid1, 4);
         },
         "a<FONT COLOR=\"Navy\">bc</FONT>d",
         "</FONT>"},
        {"colour cancelled, only a third face: nothing",
         false,
         {},
         [](THTMLFontTagForm& f) {
             ClickSquare(*f.ColorGrid1, 4);
             // Once the colour is cancelled, a face only in the third box still gives no tag at
             // all, and the caret stays at 1, before "bcd".
             f.ColorCancelButton->Click();
             f.Face3Combo->SetText("Arial");
         },
         "abcd",
         "bcd"},
        {"unticking the size leaves it out",
         false,
         {},
         [](THTMLFontTagForm& f) {
             f.SizeUpDown->SetPosition(5);
             f.SizeCheck->SetChecked(false);
             // The quotes inside the face are written as &quot; so they cannot end the attribute
             // value.
             f.Face1Combo->SetText("Times \"New\"");
         },
         "a<FONT FACE=\"Times &quot;New&quot;\">bc</FONT>d",
         "</FONT>"},
        {"Alt on the font button: the end tag alone", false, TShiftState{ssAlt},
         [](THTMLFontTagForm& f) { f.SizeCheck->SetChecked(true); }, "abc</FONT>d", "</FONT>"},
        {"base font: no end tag",
         true,
         {},
         [](THTMLFontTagForm& f) {
             // Position 5 with the box ticked gives SIZE=5, and BASEFONT gets no end tag, so the
             // caret lands at 20, just after the selection.
             f.SizeUpDown->SetPosition(5);
             f.SizeCheck->SetChecked(true);
         },
         "a<BASEFONT SIZE=5>bcd",
         "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("abcd", 1, 2);
        Answer<THTMLFontTagForm>([&](THTMLFontTagForm& form) {
            c.Fill(form);
            form.OKButton->Click();
        });
        // The shift state is sent before the toolbar click so the press sees Alt; an empty state
        // stands for a plain click.
        Main->Events.Pressed.Notify(c.Shift);
        if (c.BaseFont)
            TestSupport::Named<TQmToolbarButton>(*Main, "BaseFontButton").Click();
        else
            TestSupport::Named<TQmToolbarButton>(*Main, "FaceButton").Click();
        EXPECT_EQ(PageText(), c.Page);
        EXPECT_EQ(Caret(), static_cast<int>(c.Page.find(c.CaretBefore)));
        // The dialog pointer must be cleared after every showing, or the next case would see a
        // stale form.
        EXPECT_EQ(HTMLFontTagForm, nullptr);
    }
}

TEST_F(FontDialogTest, EachShowingStartsAfreshAndTheArrowsTickTheSize) {
    OpenPage("x", 0, 0);
    Answer<THTMLFontTagForm>([](THTMLFontTagForm& form) {
        // These defaults are checked on a fresh showing: no grid colour, size 2 unticked, no face,
        // and one face entry per screen font.
        EXPECT_EQ(form.ColorGrid1->ForegroundIndex(), -1);
        EXPECT_EQ(form.SizeEdit->Text(), "2");
        EXPECT_FALSE(form.SizeCheck->Checked());
        EXPECT_EQ(form.Face1Combo->Text(), "");
        EXPECT_EQ(form.Face1Combo->Items().Count(), Screen->Fonts().Count());
        // The upper arrow.
        TestHooks::ClickMouse(*form.SizeUpDown, form.SizeUpDown->Width() / 2, 2);
        EXPECT_TRUE(form.SizeCheck->Checked());
        form.Cancel->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "FaceButton").Click();
    // Cancel leaves the page untouched.
    EXPECT_EQ(PageText(), "x");
    EXPECT_EQ(HTMLFontTagForm, nullptr);
}
