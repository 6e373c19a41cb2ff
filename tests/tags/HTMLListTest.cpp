// The list dialog: each kind of list from the rows typed into its grid, the preview of the item
// numbers and the start box, the row count typed, and the dialog kept after Cancel.

#include "ElementDialogSupport.h"
#include "platform/ComCtrls.h"
#include "platform/Grids.h"
#include "platform/StdCtrls.h"
#include "tags/HTMLListForm.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

using TestSupport::Named;

using namespace ElementDialogSupport;

namespace {

// Clicks the list button with the mouse, so held keys reach it in a way Click() cannot give.
class ListDialogTest : public ElementDialogTest {
protected:
    // Presses the tag bar's list button with the keys given held, the dialog answered.
    void RunList(std::function<void(TListForm&)> answer, TShiftState shift = {}) {
        Answer<TListForm>(answer);
        TestHooks::ClickMouse(Named<TQmToolbarButton>(*Main, "ListButton"), 3, 3, mbLeft, shift);
    }
};

// The grid's rows as the user typed them: term and item of each row.
void TypeRows(TListForm& form, const std::vector<std::pair<String, String>>& rows) {
    // The row count is set first, so the grid has a row for every cell written below.
    form.NumRowsEdit->SetText(IntToStr(static_cast<int>(rows.size())));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        // Column 0 holds the term and column 1 the item.
        form.ListGrid->SetCells(0, row, rows[row].first);
        form.ListGrid->SetCells(1, row, rows[row].second);
    }
}

// A press on an up-down's arrow, as the user steps it.
void StepUp(TUpDown* upDown, int times) {
    // The click lands near the top centre, on the up arrow; each press raises the position by one,
    // as the start cases below show.
    for (int i = 0; i < times; ++i)
        TestHooks::ClickMouse(*upDown, upDown->Width() / 2, 2);
}

// Column 0 holds the item numbers shown for an ordered list and the terms for a definition list.
std::vector<String> PreviewColumn(const TListForm& form) {
    std::vector<String> labels;
    for (int row = 0; row < form.ListGrid->RowCount(); ++row)
        labels.push_back(form.ListGrid->Cells(0, row));
    return labels;
}

} // namespace

TEST_F(ListDialogTest, EachKindOfListGoesBeforeTheSelection) {
    struct Case {
        const char* Name;
        String Indent;
        std::function<void(TListForm&)> Fill;
        String List;
    };
    const Case cases[] = {
        {"unordered", "",
         [](TListForm& f) {
             TypeRows(f, {{"", "one"}, {"", "two"}});
         },
         "<UL>\r\n<LI>one\r\n<LI>two\r\n</UL>\r\n"},
        {"square bullets, indented, an empty row kept", "\t",
         [](TListForm& f) {
             // An empty row still gives its own <LI>.
             TypeRows(f, {{"", "one"}, {"", ""}});
             f.SquareButton->SetChecked(true);
         },
         "<UL TYPE=SQUARE>\r\n\t<LI>one\r\n\t<LI>\r\n</UL>\r\n"},
        {"ordered, type i from 3: the preview is not written", "",
         [](TListForm& f) {
             TypeRows(f, {{"", "one"}, {"", "two"}});
             f.OrderedListButton->SetChecked(true);
             f.iButton->SetChecked(true);
             // Two steps from 1 reach a start of 3. The start box shows it as "iii", but the tag
             // writes START=3 as a plain number.
             StepUp(f.StartUpDown, 2);
             EXPECT_EQ(PreviewColumn(f), (std::vector<String>{"iii", "iv"}));
             EXPECT_EQ(f.StartEdit->Text(), "iii");
         },
         "<OL TYPE=\"i\" START=3>\r\n<LI>one\r\n<LI>two\r\n</OL>\r\n"},
        {"ordered from 1", "",
         [](TListForm& f) {
             TypeRows(f, {{"", "one"}});
             // The default type is written as TYPE="1", and a start of 1 writes no START.
             f.OrderedListButton->SetChecked(true);
         },
         "<OL TYPE=\"1\">\r\n<LI>one\r\n</OL>\r\n"},
        {"definition, compact, indented", "\t",
         [](TListForm& f) {
             // The kind is chosen before the rows are typed, since switching to a definition list
             // empties column 0 and would drop the term.
             f.DefinitionButton->SetChecked(true);
             TypeRows(f, {{"T", "D"}});
             // The definition list puts each <DT> one tab in and each <DD> two tabs in.
             f.CompactCheck->SetChecked(true);
         },
         "<DL COMPACT>\r\n\t<DT>T\r\n\t\t<DD>D\r\n</DL>\r\n"},
        {"menu", "",
         [](TListForm& f) {
             TypeRows(f, {{"", "a"}});
             f.MenuListButton->SetChecked(true);
         },
         "<MENU>\r\n<LI>a\r\n</MENU>\r\n"},
        {"directory", "",
         [](TListForm& f) {
             TypeRows(f, {{"", "a"}});
             f.DirectoryListButton->SetChecked(true);
         },
         "<DIR>\r\n<LI>a\r\n</DIR>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // "sel" is selected; the list goes before it and the selection stays in the page.
        OpenPage("<P>sel</P>", 3, 3);
        // Automatic tab insertion is turned on only for the indented cases.
        Main->SetAutoInsertTab(c.Indent == "\t");
        RunList([&](TListForm& form) {
            c.Fill(form);
            form.OKButton->Click();
        });
        EXPECT_EQ(PageText(), "<P>" + c.List + "sel</P>");
        // Three characters for "<P>", then the list, then three for "sel": the caret ends after
        // the selected text.
        EXPECT_EQ(Caret(), 3 + static_cast<int>(c.List.size()) + 3);
        EXPECT_EQ(ListForm, nullptr);
    }
}

// The list is the dialog's whole work: an Alt held at the press must not leave it out.
TEST_F(ListDialogTest, AnAltPressStillInsertsTheWholeList) {
    OpenPage("", 0, 0);
    RunList(
        [](TListForm& form) {
            TypeRows(form, {{"", "x"}});
            form.OKButton->Click();
        },
        {ssAlt});
    EXPECT_EQ(PageText(), "<UL>\r\n<LI>x\r\n</UL>\r\n");
}

TEST_F(ListDialogTest, ThePreviewAndStartBoxFollowTheTypeAndStart) {
    struct Case {
        const char* Name;
        // Points at one of the form's type buttons, so each case can pick its own numbering.
        TRadioButton* TListForm::*Type;
        int Start;
        int Rows;
        std::vector<String> Preview;
        String StartText;
    };
    // Roman numerals stop after 50: L is shown, 51 shows "..." in the grid and "(51)" in the start
    // box. Letters go on past z to aa, and AZ to BA. Numbers take two characters, so 1 is shown as
    // " 1" while 100 and 101 both show "10".
    const Case cases[] = {
        {"I at 50", &TListForm::IIButton, 50, 2, {"L", "..."}, "L"},
        {"i at 51", &TListForm::iButton, 51, 1, {"..."}, "(51)"},
        {"a at 26", &TListForm::aButton, 26, 3, {"z", "aa", "ab"}, "z"},
        {"A at 52", &TListForm::AAButton, 52, 2, {"AZ", "BA"}, "AZ"},
        {"1 at 95", &TListForm::OneButton, 95, 7, {"95", "96", "97", "98", "99", "10", "10"}, "95"},
        {"1 at 1", &TListForm::OneButton, 1, 2, {" 1", " 2"}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("", 0, 0);
        RunList([&](TListForm& form) {
            form.OrderedListButton->SetChecked(true);
            (form.*c.Type)->SetChecked(true);
            form.NumRowsEdit->SetText(IntToStr(c.Rows));
            // The start begins at 1, so Start - 1 steps reach Start.
            StepUp(form.StartUpDown, c.Start - 1);
            EXPECT_EQ(PreviewColumn(form), c.Preview);
            EXPECT_EQ(form.StartEdit->Text(), c.StartText);
            form.CancelButton->Click();
        });
    }
}

TEST_F(ListDialogTest, TheRowCountTypedIsHeldBetween1And100) {
    struct Case {
        String Typed;
        int Rows;
        String Shown;
    };
    const Case cases[] = {
        {"7", 7, "7"}, {"150", 100, "100"}, {"0", 1, "1"},
        {"", 1, "1"},  {"abc", 1, "1"},     {"12abc", 12, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        OpenPage("", 0, 0);
        RunList([&](TListForm& form) {
            form.NumRowsEdit->SetText(c.Typed);
            EXPECT_EQ(form.ListGrid->RowCount(), c.Rows);
            EXPECT_EQ(form.NumRowsEdit->Text(), c.Shown);
            StepUp(form.NumRowsUpDown, 1);
            // One step up adds a row, but never past 100.
            EXPECT_EQ(form.ListGrid->RowCount(), std::min(c.Rows + 1, 100));
            form.CancelButton->Click();
        });
    }
}

TEST_F(ListDialogTest, SwitchingToADefinitionListEmptiesTheTermsAndBackRenumbers) {
    OpenPage("", 0, 0);
    RunList([](TListForm& form) {
        form.OrderedListButton->SetChecked(true);
        // A new ordered list starts with two rows numbered from 1.
        EXPECT_EQ(PreviewColumn(form), (std::vector<String>{" 1", " 2"}));
        EXPECT_TRUE(form.StartEdit->Enabled());
        // A definition list empties column 0, turns off the start box, shows the compact box and
        // hides the type group.
        form.DefinitionButton->SetChecked(true);
        EXPECT_EQ(PreviewColumn(form), (std::vector<String>{"", ""}));
        EXPECT_FALSE(form.StartEdit->Enabled());
        EXPECT_TRUE(form.CompactCheck->Visible());
        EXPECT_FALSE(form.TypeGroup->Visible());
        form.OrderedListButton->SetChecked(true);
        EXPECT_EQ(PreviewColumn(form), (std::vector<String>{" 1", " 2"}));
        form.CancelButton->Click();
    });
}

// Cancel keeps the dialog with what was typed; the next use starts from an unordered list of two
// rows at start 1, and an OK at last lets the dialog go.
TEST_F(ListDialogTest, CancelKeepsTheDialogAndItsTexts) {
    OpenPage("ab", 1, 0);
    RunList([](TListForm& form) {
        form.OrderedListButton->SetChecked(true);
        form.aButton->SetChecked(true);
        TypeRows(form, {{"", "first"}, {"", "second"}, {"", "third"}});
        // Four steps set the start to 5, which the next showing resets.
        StepUp(form.StartUpDown, 4);
        form.CancelButton->Click();
    });
    EXPECT_EQ(PageText(), "ab");
    // Asserted, so the test stops here rather than comparing against a released dialog.
    ASSERT_NE(ListForm, nullptr);
    const TListForm* kept = ListForm;
    RunList([&](TListForm& form) {
        EXPECT_EQ(&form, kept);
        // The next showing goes back to a plain list of two rows starting at 1, yet the letter
        // type stays ticked.
        EXPECT_TRUE(form.PlainListButton->Checked());
        EXPECT_EQ(form.ListGrid->RowCount(), 2);
        EXPECT_EQ(form.NumRowsEdit->Text(), "2");
        EXPECT_EQ(form.StartUpDown->Position(), 1);
        EXPECT_EQ(form.StartEdit->Text(), "1");
        EXPECT_FALSE(form.StartEdit->Enabled());
        EXPECT_TRUE(form.aButton->Checked());
        form.OKButton->Click();
    });
    // The first two typed rows survive; the third was dropped when the count went back to 2.
    EXPECT_EQ(PageText(), "a<UL>\r\n<LI>first\r\n<LI>second\r\n</UL>\r\nb");
    EXPECT_EQ(ListForm, nullptr);
}

// With no heading lines the grid shows its first row at the top and what is typed first is the
// first item, not the second.
TEST_F(ListDialogTest, TypingStartsInTheFirstRowsItemText) {
    OpenPage("", 0, 0);
    RunList([](TListForm& form) {
        EXPECT_EQ(form.ListGrid->TopRow(), 0);
        EXPECT_EQ(form.ListGrid->LeftCol(), 0);
        // The in-place editor writes to the current cell, which must be row 0's item column for
        // "first" to become the first item.
        form.ListGrid->SetEditorMode(true);
        form.ListGrid->InplaceEditor()->SetText("first");
        form.OKButton->Click();
    });
    // The second <LI> is the default second row, left empty.
    EXPECT_EQ(PageText(), "<UL>\r\n<LI>first\r\n<LI>\r\n</UL>\r\n");
}
