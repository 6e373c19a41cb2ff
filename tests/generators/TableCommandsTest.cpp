// The table commands as the user runs them: Quick Table on a new or a selected table, Table from
// text, and the column and cell dialogs with the exact tags they put into the page.

#include "generators/TableCommands.h"
#include "generators/HTMLColumn.h"
#include "generators/HTMLTable.h"
#include "generators/HTMLTextToTable.h"
#include "generators/HTML_TD.h"
#include "platform/ColorGrd.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "tags/ElementDialogSupport.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/Aligrid.h"
#include "widgets/QmToolbars.h"

using TestSupport::Named;

using namespace ElementDialogSupport;

namespace {

class TableCommandsTest : public ElementDialogTest {
protected:
    void SetUp() override {
        ElementDialogTest::SetUp();
        // Every test here starts with auto insert tab off; the Table from text test checks that it
        // reads empty afterwards.
        Main->SetAutoInsertTab(false);
    }
};

// Written in the designer's own layout, one tag to a line ending in CRLF, so a table passed
// through the dialog can compare equal to it.
const String SmallTable = "<TABLE BORDER=1>\r\n<TR>\r\n<TD>a</TD>\r\n<TD>b</TD>\r\n</TR>\r\n"
                          "</TABLE>\r\n";

} // namespace

// A selection that is no table is the user's text: the new table goes in front of it.
TEST_F(TableCommandsTest, QuickTableOnASelectionThatIsNoTableKeepsTheSelectedText) {
    struct Case {
        const char* Name;
        int SelStart;
        int SelLength;
        String Page;
    };
    // The default grid gives one row of two cells. Row 0 of the grid holds column settings, so
    // cell (0, 1) is the first table cell, and the heading box makes the row's cells TH.
    const String table = "<TABLE>\r\n<TR>\r\n<TH>one</TH>\r\n<TH></TH>\r\n</TR>\r\n</TABLE>\r\n";
    // The page ends in <TAB, an unfinished tag, not a table. Selecting <p> (1, 3), the whole page
    // (0, 9) or nothing at 4 puts the table at the selection's start, in front of the selected
    // text, which stays.
    const Case cases[] = {
        {"a tag selected", 1, 3, "x" + table + "<p>y<TAB"},
        {"text with a table start selected", 0, 9, table + "x<p>y<TAB"},
        {"nothing selected", 4, 0, "x<p>" + table + "y<TAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("x<p>y<TAB", c.SelStart, c.SelLength);
        Answer<THTMLTableForm>([](THTMLTableForm& form) {
            EXPECT_EQ(form.StringGrid->ColCount(), 2);
            EXPECT_EQ(form.StringGrid->RowCount(), 2);
            form.StringGrid->SetCells(0, 1, "one");
            form.HeadingCheck->SetChecked(true);
            form.OKButton->Click();
        });
        Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
        EXPECT_EQ(PageText(), c.Page);
        // The designer's global pointer is cleared after each run.
        EXPECT_EQ(HTMLTableForm, nullptr);
    }
}

TEST_F(TableCommandsTest, QuickTableEditsTheSelectedTableAndKeepsWhatFollowsIt) {
    const String page = "<P>" + SmallTable + "<P>after";
    // The selection from 3 runs to the page's end, so it holds both the table and the <P>after
    // that follows it; only the table is replaced.
    OpenPage(page, 3, static_cast<int>(page.size()) - 3);
    Answer<THTMLTableForm>([](THTMLTableForm& form) {
        // The border and the cell texts are read from the page; grid cell (1, 1) is the second
        // cell of the first row.
        EXPECT_EQ(form.BorderUpDown->Position(), 1);
        EXPECT_EQ(form.StringGrid->Cells(1, 1), "b");
        form.StringGrid->SetCells(1, 1, "B");
        form.OKButton->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
    EXPECT_EQ(PageText(), "<P><TABLE BORDER=1>\r\n<TR>\r\n<TD>a</TD>\r\n<TD>B</TD>\r\n</TR>\r\n"
                          "</TABLE>\r\n<P>after");
}

// Black is the first colour of the grid, not the lack of one.
// Every attribute value of a selected table is read whole, however it is written: in double or
// single quotes with blanks in it, or bare; a FRAME or RULES text of the user's own keeps its
// letters and the characters its quoting stands for, so what the designer wrote reads back.
TEST_F(TableCommandsTest, QuickTableReadsEveryAttributeValueWholeHoweverItIsQuoted) {
    struct Case {
        const char* Table;
        const char* Cell;
        std::function<void(THTMLTableForm&)> Check;
    };
    // FRAME and RULES values are read whole, in double or single quotes with blanks included. all,
    // bare void and Cols come up in upper case, with ALL also selected in its list; a value of the
    // user's own keeps its letters, and character references are decoded.
    const Case cases[] = {
        {R"( FRAME="a b" RULES="x  y")", "",
         [](THTMLTableForm& f) {
             EXPECT_EQ(f.FrameCombo->Text(), "a b");
             EXPECT_EQ(f.RulesCombo->Text(), "x  y");
         }},
        {" FRAME='a b' RULES='all'", "",
         [](THTMLTableForm& f) {
             EXPECT_EQ(f.FrameCombo->Text(), "a b");
             EXPECT_EQ(f.RulesCombo->Text(), "ALL");
             EXPECT_EQ(f.RulesCombo->ItemIndex(), f.RulesCombo->Items().IndexOf("ALL"));
         }},
        {" frame=void rules=Cols", "",
         [](THTMLTableForm& f) {
             EXPECT_EQ(f.FrameCombo->Text(), "VOID");
             EXPECT_EQ(f.RulesCombo->Text(), "COLS");
         }},
        {R"( FRAME="&quot;a&amp;b&#39;")", "",
         [](THTMLTableForm& f) { EXPECT_EQ(f.FrameCombo->Text(), "\"a&b'"); }},
        {" ALIGN='center' BGCOLOR='teal' WIDTH='50%' BORDER='3' CELLPADDING=\"4\"", "",
         [](THTMLTableForm& f) {
             EXPECT_EQ(f.AlignCombo->Text(), "CENTER");
             // Teal is read as entry 6 of the colour grid and counts as a background.
             EXPECT_EQ(f.BackColourGrid->ForegroundIndex(), 6);
             EXPECT_FALSE(f.NoBGCheck->Checked());
             // A WIDTH ending in % sets the number and ticks per cent; a per cent sign inside
             // another attribute, such as TITLE, does not.
             EXPECT_EQ(f.WidthUpDown->Position(), 50);
             EXPECT_TRUE(f.PercentCheck->Checked());
             EXPECT_EQ(f.BorderUpDown->Position(), 3);
             EXPECT_EQ(f.PaddingUpDown->Position(), 4);
         }},
        {" WIDTH=60 TITLE=\"100%\"", "",
         [](THTMLTableForm& f) {
             EXPECT_EQ(f.WidthUpDown->Position(), 60);
             EXPECT_FALSE(f.PercentCheck->Checked());
         }},
        {"", " VALIGN='top' ALIGN='right' WIDTH='40%'",
         [](THTMLTableForm& f) {
             // A cell's VALIGN shows as the cell's hint and its ALIGN as the cell's alignment. Its
             // WIDTH becomes the text of its column's row 0, with a single-quoted value rewritten
             // in double quotes and a bare one kept bare.
             EXPECT_EQ(f.StringGrid->HintCell(0, 1), "valign=top");
             EXPECT_EQ(f.StringGrid->AlignCell(0, 1), TMyAlign::alRight);
             EXPECT_EQ(f.StringGrid->Cells(0, 0), "WIDTH=\"40%\"");
         }},
        {"", R"( VALIGN="bottom" WIDTH=30 TITLE="5%")",
         [](THTMLTableForm& f) {
             EXPECT_EQ(f.StringGrid->HintCell(0, 1), "valign=bottom");
             EXPECT_EQ(f.StringGrid->Cells(0, 0), "WIDTH=30");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Table) + c.Cell);
        const String table =
            String("<TABLE") + c.Table + "><TR><TD" + c.Cell + ">a</TD></TR></TABLE>";
        OpenPage(table, 0, static_cast<int>(table.size()));
        // A yes lets the designer open on the rest of the table.
        if ((String(c.Table) + c.Cell).find("TITLE") != String::npos)
            TestHooks::AnswerMessageBox(IDYES); // the TITLE that the designer cannot keep
        Answer<THTMLTableForm>([&](THTMLTableForm& form) {
            c.Check(form);
            form.CancelButton->Click();
        });
        Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
        TestHooks::Reset();
    }

    // What the designer writes, it reads back.
    OpenPage("", 0, 0);
    // A new table whose FRAME and RULES hold quotes, an ampersand and blanks is written and then
    // opened again. The values read back unchanged, and a second OK writes the same text.
    Answer<THTMLTableForm>([](THTMLTableForm& form) {
        form.FrameCombo->SetText("a \"b\" & c");
        form.RulesCombo->SetText("two words");
        form.OKButton->Click();
    });
    Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
    const String written = PageText();
    OpenPage(written, 0, static_cast<int>(written.size()));
    Answer<THTMLTableForm>([](THTMLTableForm& form) {
        EXPECT_EQ(form.FrameCombo->Text(), "a \"b\" & c");
        EXPECT_EQ(form.RulesCombo->Text(), "two words");
        form.OKButton->Click();
    });
    Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
    EXPECT_EQ(PageText(), written);
}

TEST_F(TableCommandsTest, QuickTableKeepsABlackBackground) {
    const String page = "<TABLE BGCOLOR=Black BORDER=1>\r\n<TR>\r\n<TD>a</TD>\r\n</TR>\r\n"
                        "</TABLE>\r\n";
    // Black is read as a colour, so the no-background box stays off and OK writes the page back
    // exactly as given in the designer's layout.
    OpenPage(page, 0, static_cast<int>(page.size()));
    Answer<THTMLTableForm>([](THTMLTableForm& form) {
        EXPECT_FALSE(form.NoBGCheck->Checked());
        form.OKButton->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
    EXPECT_EQ(PageText(), page);
}

TEST_F(TableCommandsTest, WhatTheDesignerCannotHoldIsToldBeforeThePageChanges) {
    const String page = "<table><tr><td rowspan=2>a</td></tr><tr></tr></table>";
    OpenPage(page, 0, static_cast<int>(page.size()));
    // Answered No: the question lists each thing the designer would drop, the page stays as it
    // was, and the designer is never created.
    TestHooks::AnswerMessageBox(IDNO);
    TestSupport::Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
    ASSERT_FALSE(TestHooks::Prompts().empty());
    EXPECT_EQ(TestHooks::Prompts().back().Text,
              "The table designer cannot keep everything in this table:\r\n"
              "- the ROWSPAN attribute of a cell\r\n"
              "- rows with fewer cells than others, which get empty cells\r\n\r\n"
              "Edit the table without them?");
    EXPECT_EQ(PageText(), page);
    EXPECT_EQ(HTMLTableForm, nullptr);
}

TEST_F(TableCommandsTest, CancelLeavesThePageAlone) {
    OpenPage(SmallTable, 0, static_cast<int>(SmallTable.size()));
    // The queued mrCancel closes the designer without a callback; neither the text nor the
    // modified flag changes.
    TestHooks::AnswerModalResult(mrCancel);
    TestSupport::Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
    EXPECT_EQ(PageText(), SmallTable);
    EXPECT_FALSE(Editor()->Modified());
}

TEST_F(TableCommandsTest, TheDesignerKeepsALargeTableWhole) {
    // A table of over a hundred cells each way, with text in a far cell, so dropped rows or
    // columns would lose it. WriteTable with true and with false gives the text before and after
    // OK.
    TTableDesign big = TTableDesign::Blank(101, 102);
    big.Rows[101][100].Text = "last";
    const String page = WriteTable(big, true, "");
    OpenPage(page, 0, static_cast<int>(page.size()));
    Answer<THTMLTableForm>([](THTMLTableForm& form) { form.OKButton->Click(); });
    TestSupport::Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
    EXPECT_EQ(PageText(), WriteTable(big, false, ""));
}

TEST_F(TableCommandsTest, DesignerControlsActOnTheGrid) {
    OpenPage("", 0, 0);
    Answer<THTMLTableForm>([](THTMLTableForm& form) {
        // With the columns up-down at 3 and its click handler run, the grid has a third column,
        // whose hint starts as valign=middle. That default is not written, as the plain third TD
        // shows.
        form.ColsUpDown->SetPosition(3);
        form.ColsUpDownClick(form.ColsUpDown, btNext);
        EXPECT_EQ(form.StringGrid->HintCell(2, 1), "valign=middle");
        // Cell (1, 1), the second cell of the first row, gets centre, bottom and no-wrap, written
        // as NOWRAP ALIGN=CENTER VALIGN=BOTTOM; the right alignment check goes to the row's TR
        // instead.
        form.StringGrid->SetCol(1);
        form.StringGrid->SetRow(1);
        form.CentreButton->Click();
        form.ValignBotButton->Click();
        form.NoWrapCheck->SetChecked(true);
        form.CellAlignRight->SetChecked(true);
        // The width box swallows % by setting the key to 0, because per cent comes from its check
        // box. That box is turned off here, so the table width is written bare as 200.
        char key = '%';
        form.WidthEditKeyPress(form.WidthEdit, key);
        EXPECT_EQ(key, 0);
        form.PercentCheck->SetChecked(false);
        form.WidthEdit->SetText("200");
        // Editing column 0's width opens the temporary edit prefilled with WIDTH=, and leaving the
        // edit stores the typed attribute on the first TD.
        form.EditColumnWidth(0);
        EXPECT_EQ(form.TempEdit->Text(), "WIDTH=");
        form.TempEdit->SetText("WIDTH=\"40%\"");
        form.TempEditExit(form.TempEdit);
        form.OKButton->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
    EXPECT_EQ(PageText(), "<TABLE WIDTH=200>\r\n<TR ALIGN=RIGHT>\r\n<TD WIDTH=\"40%\"></TD>\r\n"
                          "<TD NOWRAP ALIGN=CENTER VALIGN=BOTTOM></TD>\r\n<TD></TD>\r\n</TR>\r\n"
                          "</TABLE>\r\n");
}

// Each of the six number boxes edits as a text box does, through the keys a user presses:
// Backspace, Delete, Ctrl+A, the arrows and typing over a selection; only digits are typed.
TEST_F(TableCommandsTest, TheDesignersNumberBoxesEditWithKeys) {
    // A key pressed, or characters typed when Typed is not empty.
    struct Stroke {
        WORD Key = 0;
        TShiftState Shift = {};
        const char* Typed = "";
    };
    struct Case {
        const char* Name;
        std::vector<Stroke> Strokes; // pressed in a box that holds "25"
        const char* Text;
    };
    const Stroke backspace{VK_BACK}, del{VK_DELETE}, home{VK_HOME}, end{VK_END}, left{VK_LEFT},
        right{VK_RIGHT}, selectAll{'A', {ssCtrl}};
    // Each case starts from 25 in the box. Backspace, Delete, the arrows and Shift selections act
    // as in a text box; refused characters leave the text and any selection as they were, so after
    // Ctrl+A and a letter the next digit still replaces everything.
    const Case cases[] = {
        {"Backspace drops the digit before the caret", {end, backspace}, "2"},
        {"Backspace twice empties the box", {end, backspace, backspace}, ""},
        {"Ctrl+A then a digit replaces the number", {selectAll, {'7'}}, "7"},
        {"Ctrl+A then Backspace empties the box", {selectAll, backspace, {'4'}}, "4"},
        {"Delete drops the digit after the caret", {home, del}, "5"},
        {"Left puts the caret between the digits", {end, left, {'3'}}, "235"},
        {"Right moves on from the start", {home, right, {'0'}}, "205"},
        {"Left then Backspace", {end, left, backspace}, "5"},
        {"a digit types over a selection made with Shift",
         {end, {VK_LEFT, {ssShift}}, {'8'}},
         "28"},
        {"Shift+Home then Delete empties the box", {end, {VK_HOME, {ssShift}}, del, {'9'}}, "9"},
        {"letters, blanks and signs are refused", {end, {'A'}, {VK_SPACE}, {0, {}, "-+.x"}}, "25"},
        {"Ctrl+A then a letter leaves the number selected", {selectAll, {'X'}, {'6'}}, "6"},
    };
    OpenPage("", 0, 0);
    Answer<THTMLTableForm>([&cases](THTMLTableForm& form) {
        const std::pair<TEdit*, TUpDown*> boxes[] = {
            {form.ColsEdit, form.ColsUpDown},       {form.RowsEdit, form.RowsUpDown},
            {form.PaddingEdit, form.PaddingUpDown}, {form.SpacingEdit, form.SpacingUpDown},
            {form.WidthEdit, form.WidthUpDown},     {form.BorderEdit, form.BorderUpDown}};
        // All twelve cases run in each of the six boxes. The last case leaves 6, which the paired
        // up-down then holds.
        for (const auto& [box, upDown] : boxes) {
            for (const Case& c : cases) {
                SCOPED_TRACE(box->Name() + ": " + c.Name);
                // The box is set back to 25 before every case, so each case starts from the same
                // text.
                box->SetText("25");
                for (const Stroke& stroke : c.Strokes)
                    if (*stroke.Typed)
                        TestHooks::TypeText(*box, stroke.Typed);
                    else
                        TestHooks::PressKey(*box, stroke.Key, stroke.Shift);
                EXPECT_EQ(box->Text(), c.Text);
            }
            // The up-down takes the number typed last.
            EXPECT_EQ(upDown->Position(), 6) << box->Name();
        }
        form.CancelButton->Click();
    });
    Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
}

TEST_F(TableCommandsTest, TableFromTextGoesThroughTheDesigner) {
    // The selection from 5 covers the two lines between "<P>\r\n" and the line break before </P>.
    // As the written cells show, # starts each row and ] parts the cells.
    OpenPage("<P>\r\n#Item]Price\r\n#Tea]2.50\r\n</P>", 5, 22);
    Answer<TTextToTableForm>([](TTextToTableForm& form) {
        // With compact format off, the output uses the tab-indented layout.
        form.CompactFormatCheck->SetChecked(false);
        form.OKButton->Click();
    });
    Answer<THTMLTableForm>([](THTMLTableForm& form) {
        // The second column is right aligned in the designer, and each of its cells, the first
        // row's included, is written with ALIGN=RIGHT.
        EXPECT_EQ(form.StringGrid->AlignCell(1, 2), TMyAlign::alRight);
        form.OKButton->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "TableFromTextButton").Click();
    EXPECT_EQ(PageText(), "<P>\r\n<TABLE>\r\n\t<TR>\r\n\t\t<TD>Item</TD>\r\n"
                          "\t\t<TD ALIGN=RIGHT>Price</TD>\r\n\t</TR>\r\n\t<TR>\r\n"
                          "\t\t<TD>Tea</TD>\r\n\t\t<TD ALIGN=RIGHT>2.50</TD>\r\n\t</TR>\r\n"
                          "</TABLE>\r\n</P>");
    // The command leaves the auto insert tab setting empty.
    EXPECT_EQ(Main->AutoInsertTab(), "");
}

TEST_F(TableCommandsTest, TableFromTextLeavesTheSelectionWhenItMakesNoTable) {
    const String page = "Tea\t2.50\r\nMilk\t1.10";
    struct Case {
        const char* Name;
        std::function<void()> Answers;
        String Message;
    };
    // Three ways out: the options dialog cancelled, the template question answered No, and the
    // designer cancelled after the options' OK. Each leaves the page and its full selection, and
    // only the second shows a message box.
    const Case cases[] = {
        {"options cancelled", [] { TestHooks::AnswerModalResult(mrCancel); }, ""},
        {"not a pattern, No",
         [] {
             Answer<TTextToTableForm>([](TTextToTableForm& form) {
                 // Ticking the template box renames the header box to refer to the second row.
                 form.TopIsTemplateCheck->SetChecked(true);
                 EXPECT_EQ(form.HeaderCheck->Caption(), "2nd row is &header");
                 form.OKButton->Click();
             });
             TestHooks::AnswerMessageBox(IDNO);
         },
         "First line does not appear to be a template line.\r\nContinue anyway?"},
        {"designer cancelled",
         [] {
             // Two results, used in order: OK for the options dialog, then Cancel for the
             // designer.
             TestHooks::AnswerModalResult(mrOk);
             TestHooks::AnswerModalResult(mrCancel);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage(page, 0, static_cast<int>(page.size()));
        // Only prompts from this case count; the last message box among them is compared, and the
        // text is empty when none was shown.
        size_t before = TestHooks::Prompts().size();
        c.Answers();
        TestSupport::Named<TQmToolbarButton>(*Main, "TableFromTextButton").Click();
        EXPECT_EQ(PageText(), page);
        EXPECT_EQ(Editor()->SelLength(), static_cast<int>(page.size()));
        String shown;
        for (size_t i = before; i < TestHooks::Prompts().size(); ++i)
            if (TestHooks::Prompts()[i].Kind == "MessageBox")
                shown = TestHooks::Prompts()[i].Text;
        EXPECT_EQ(shown, c.Message);
    }
}

TEST_F(TableCommandsTest, TableFromTextWithNothingSelected) {
    for (const String& page : {String("abc"), String("\r\n\r\n")}) {
        // abc with the caret at 0 has no selection, and "\r\n\r\n" is selected in full but holds
        // only line breaks; both get the notice and no change.
        OpenPage(page, 0, page == "abc" ? 0 : 4);
        TestHooks::AnswerMessageBox(IDOK);
        TestSupport::Named<TQmToolbarButton>(*Main, "TableFromTextButton").Click();
        EXPECT_EQ(TestHooks::Prompts().back().Text, "No text has been selected for the table.");
        EXPECT_EQ(PageText(), page);
    }
}

TEST_F(TableCommandsTest, TheColumnDialogWritesItsStartTag) {
    struct Case {
        const char* Name;
        std::function<void(THTMLColumnForm&)> Fill;
        String Tag;
    };
    // A dialog left as it opens writes a bare COLGROUP.
    const Case cases[] = {
        {"nothing changed", [](THTMLColumnForm&) {}, "<COLGROUP>"},
        {"COL, right, top, span 1 not written",
         [](THTMLColumnForm& f) {
             // COL replaces COLGROUP, and a span of 1 is left out.
             f.ColCheck->SetChecked(true);
             f.AlignRightCheck->SetChecked(true);
             f.AlignTopCheck->SetChecked(true);
             f.SpanUpDown->SetPosition(1);
         },
         "<COL ALIGN=RIGHT VALIGN=TOP>"},
        {"char with nothing typed, span 0",
         [](THTMLColumnForm& f) {
             // Character alignment enables the offset box and writes CHAR even when it is empty,
             // together with CHAROFF=0; a span of 0 is left out too.
             f.AlignCharCheck->SetChecked(true);
             EXPECT_TRUE(f.CharOffEdit->Enabled());
             f.CharEdit->SetText("");
             f.SpanUpDown->SetPosition(0);
         },
         "<COLGROUP ALIGN=CHAR CHAR=\"\" CHAROFF=0>"},
        {"justify, baseline, span, width in per cent",
         [](THTMLColumnForm& f) {
             // Per cent puts the width in quotes with its % sign.
             f.AlignJustifyCheck->SetChecked(true);
             f.AlignBaselineCheck->SetChecked(true);
             f.SpanUpDown->SetPosition(3);
             f.WidthEdit->SetText("30");
             f.PercentCheck->SetChecked(true);
         },
         "<COLGROUP ALIGN=JUSTIFY VALIGN=BASELINE SPAN=3 WIDTH=\"30%\">"},
        {"typed quotes and ampersands stay inside their values",
         [](THTMLColumnForm& f) {
             // Quotes and ampersands typed into values become &quot; and &amp; inside double
             // quotes, so each value stays one attribute.
             f.AlignCharCheck->SetChecked(true);
             f.CharEdit->SetText("\"");
             f.WidthEdit->SetText("5&6\" onclick=\"x");
         },
         "<COLGROUP ALIGN=CHAR CHAR=\"&quot;\" CHAROFF=0 WIDTH=\"5&amp;6&quot; "
         "onclick=&quot;x\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The caret at 1, between a and b, is where the tag goes in, wrapping nothing.
        OpenPage("ab", 1, 0);
        Answer<THTMLColumnForm>([&](THTMLColumnForm& form) {
            c.Fill(form);
            form.OKButton->Click();
        });
        TestSupport::Named<TQmToolbarButton>(*Main, "ColgroupButton").Click();
        EXPECT_EQ(PageText(), "a" + c.Tag + "b");
        EXPECT_EQ(HTMLColumnForm, nullptr);
    }
}

// Each button of the tables' page opens its own command's dialog.
TEST_F(TableCommandsTest, TheTableButtonsOpenTheirDialogs) {
    // Every dialog is cancelled, and the flags show that each callback ran; the page stays as it
    // was.
    OpenPage("a b", 0, 3);
    bool designer = false;
    Answer<THTMLTableForm>([&](THTMLTableForm& form) {
        designer = true;
        form.CancelButton->Click();
    });
    Named<TQmToolbarButton>(*Main, "MakeTableButton").Click();
    EXPECT_TRUE(designer);
    bool options = false;
    Answer<TTextToTableForm>([&](TTextToTableForm& form) {
        options = true;
        form.CancelButton->Click();
    });
    Named<TQmToolbarButton>(*Main, "TableFromTextButton").Click();
    EXPECT_TRUE(options);
    bool column = false;
    Answer<THTMLColumnForm>([&](THTMLColumnForm& form) {
        column = true;
        form.CancelButton->Click();
    });
    Named<TQmToolbarButton>(*Main, "ColgroupButton").Click();
    EXPECT_TRUE(column);
    EXPECT_EQ(PageText(), "a b");
}

TEST_F(TableCommandsTest, ACtrlClickOnACellButtonPutsTheCellDialogsTagsAroundTheSelection) {
    struct Case {
        const char* Name;
        const char* Button;
        std::function<void(THTMLTDForm&)> Fill;
        String Page;
    };
    const Case cases[] = {
        {"TD with everything", "TDButton",
         [](THTMLTDForm& f) {
             // List entry 5, with the list's click handler run, gives ALIGN=CHAR, and grid entry
             // 7, with the grid's click run, gives BGCOLOR=Silver. The attributes come out in the
             // form's own order, with NOWRAP last.
             f.AlignCombo->SetItemIndex(5);
             f.AlignComboClick(f.AlignCombo);
             f.CharEdit->SetText(",");
             f.CharOffUpDown->SetPosition(2);
             f.VAlignCombo->SetText("TOP");
             f.BGColourGrid->SetForegroundIndex(7);
             f.BGColourGridClick(f.BGColourGrid);
             f.AxisEdit->SetText("price");
             f.ColspanUpDown->SetPosition(2);
             f.RowspanUpDown->SetPosition(3);
             f.NoWrapCheck->SetChecked(true);
         },
         "<TD ALIGN=CHAR CHAR=\",\" CHAROFF=2 VALIGN=TOP BGCOLOR=Silver AXIS=\"price\" "
         "COLSPAN=2 ROWSPAN=3 NOWRAP>x</TD>"},
        {"TH: CHAR typed, colour taken back", "THButton",
         [](THTMLTDForm& f) {
             // CHAR typed rather than chosen still writes ALIGN=CHAR, and ticking None after a
             // colour drops BGCOLOR.
             f.AlignCombo->SetText("CHAR");
             f.BGColourGrid->SetForegroundIndex(2);
             f.BGColourGridClick(f.BGColourGrid);
             f.NoneCheck->SetChecked(true);
         },
         "<TH ALIGN=CHAR>x</TH>"},
        {"TR: the cell's own attributes never", "TRButton",
         [](THTMLTDForm& f) {
             // For a row the span box is hidden; span, no-wrap and axis set anyway are not
             // written, and only the alignment is.
             EXPECT_FALSE(f.ColspanEdit->Visible());
             f.ColspanUpDown->SetPosition(2);
             f.NoWrapCheck->SetChecked(true);
             f.AxisEdit->SetText("a");
             f.AlignCombo->SetText("RIGHT");
         },
         "<TR ALIGN=RIGHT>x</TR>"},
        {"TD: typed quotes and ampersands stay inside their values", "TDButton",
         [](THTMLTDForm& f) {
             f.AlignCombo->SetItemIndex(5);
             f.AlignComboClick(f.AlignCombo);
             f.CharEdit->SetText("\"");
             // A typed quote becomes &quot; and an ampersand &amp;, so the typed id= stays inside
             // the AXIS value.
             f.AxisEdit->SetText("a&b\" id=\"c");
         },
         "<TD ALIGN=CHAR CHAR=\"&quot;\" AXIS=\"a&amp;b&quot; id=&quot;c\">x</TD>"},
        {"TD: alignments typed into the lists stay one attribute each", "TDButton",
         [](THTMLTDForm& f) {
             // Typed alignment text that is not a plain keyword is quoted, with its quotes and
             // ampersands escaped and < left as it is. In the next case an existing &amp; is kept,
             // not escaped again.
             f.AlignCombo->SetText("LEFT\" onclick=\"evil()");
             f.VAlignCombo->SetText("top & <b>");
         },
         "<TD ALIGN=\"LEFT&quot; onclick=&quot;evil()\" VALIGN=\"top &amp; <b>\">x</TD>"},
        {"TD: an existing reference in a typed alignment is kept", "TDButton",
         [](THTMLTDForm& f) { f.VAlignCombo->SetText("a&amp;b"); },
         "<TD VALIGN=\"a&amp;b\">x</TD>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("x", 0, 1);
        // A Ctrl press just before the click makes the button open its cell dialog; the selected x
        // ends up between the tags the dialog writes.
        Main->Events.Pressed.Notify({ssCtrl});
        Answer<THTMLTDForm>([&](THTMLTDForm& form) {
            c.Fill(form);
            form.OKButton->Click();
        });
        Named<TQmToolbarButton>(*Main, c.Button).Click();
        EXPECT_EQ(PageText(), c.Page);
        EXPECT_EQ(HTMLTDForm, nullptr);
    }
}

TEST_F(TableCommandsTest, APatternWithNothingUnderItIsToldBeforeTheQuestion) {
    const String page = "Tea 2.50\r\n";
    OpenPage(page, 0, static_cast<int>(page.size()));
    Answer<TTextToTableForm>([](TTextToTableForm& form) {
        form.TopIsTemplateCheck->SetChecked(true);
        form.OKButton->Click();
    });
    // A template line with nothing under it gives the no-text notice, and no template question
    // follows; this one queued message box answers that notice.
    TestHooks::AnswerMessageBox(IDOK);
    TestSupport::Named<TQmToolbarButton>(*Main, "TableFromTextButton").Click();
    EXPECT_EQ(TestHooks::Prompts().back().Text, "No text has been selected for the table.");
    EXPECT_EQ(PageText(), page);
}
