// The table writer's exact HTML, the reader on hand-written tables, and the two together.

#include "generators/TableHTML.h"
#include "editor/CorvaletForm.h"

#include <gtest/gtest.h>

namespace {

// A 2 x 2 table with texts a, b / c, d.
TTableDesign TwoByTwo() {
    // Every test that uses this starts from a fresh copy, so the options a test leaves alone keep
    // whatever values Blank gives them.
    TTableDesign d = TTableDesign::Blank(2, 2);
    d.Rows[0][0].Text = "a";
    d.Rows[0][1].Text = "b";
    d.Rows[1][0].Text = "c";
    d.Rows[1][1].Text = "d";
    return d;
}

// Flattens the cell texts so one string can be compared: each cell goes in brackets and each row
// ends with "/". An empty cell shows as "[]", so a padded short row is visible; TwoByTwo gives
// "[a][b]/[c][d]/".
String Cells(const TTableDesign& d) {
    String all;
    for (const auto& row : d.Rows) {
        for (const TTableCell& cell : row)
            all += "[" + cell.Text + "]";
        all += "/";
    }
    return all;
}

} // namespace

// Each case changes TwoByTwo and writes it with a tab as the indent. With Compact false every cell
// gets its own line, indented twice; with Compact true a row's cells share one line.
TEST(TableWriter, WritesTheOptionsInTheirOrder) {
    struct Case {
        const char* Name;
        std::function<void(TTableDesign&)> Change;
        bool Compact;
        String Html;
    };
    // The expected strings fix the exact bytes, CRLF line ends included, so any change to spacing
    // or attribute order in the writer shows up here.
    const Case cases[] = {
        {"nothing set", [](TTableDesign&) {}, false,
         "<TABLE>\r\n\t<TR>\r\n\t\t<TD>a</TD>\r\n\t\t<TD>b</TD>\r\n\t</TR>\r\n\t<TR>\r\n"
         "\t\t<TD>c</TD>\r\n\t\t<TD>d</TD>\r\n\t</TR>\r\n</TABLE>\r\n"},
        {"compact", [](TTableDesign&) {}, true,
         "<TABLE>\r\n\t<TR><TD>a</TD><TD>b</TD></TR>\r\n\t<TR><TD>c</TD><TD>d</TD></TR>\r\n"
         "</TABLE>\r\n"},
        {"table attributes",
         [](TTableDesign& d) {
             // The expected tag fixes the attribute order (colour, width, border, padding,
             // spacing, align, frame, rules), and the caption goes on its own line after the tag.
             // With Percent left as it is, a Width of 80 is written quoted as "80%".
             d.BackColour = 4;
             d.Width = 80;
             d.Border = 1;
             d.Padding = 2;
             d.Spacing = 3;
             d.Align = "CENTER";
             d.Frame = "BOX";
             d.Rules = "ALL";
             d.Caption = "Prices";
         },
         true,
         "<TABLE BGCOLOR=Navy WIDTH=\"80%\" BORDER=1 CELLPADDING=2 CELLSPACING=3 ALIGN=CENTER "
         "FRAME=BOX RULES=ALL>\r\n<CAPTION>Prices</CAPTION>\r\n"
         "\t<TR><TD>a</TD><TD>b</TD></TR>\r\n\t<TR><TD>c</TD><TD>d</TD></TR>\r\n</TABLE>\r\n"},
        {"pixel width, heading, column widths",
         [](TTableDesign& d) {
             // Percent false writes the width bare. Heading turns the first row's cells into TH,
             // and the Widths strings go into those first-row cells verbatim, one per column.
             d.Width = 300;
             d.Percent = false;
             d.Heading = true;
             d.Widths = {"WIDTH=40", "WIDTH=\"25%\""};
         },
         true,
         "<TABLE WIDTH=300>\r\n\t<TR><TH WIDTH=40>a</TH><TH WIDTH=\"25%\">b</TH></TR>\r\n"
         "\t<TR><TD>c</TD><TD>d</TD></TR>\r\n</TABLE>\r\n"},
        {"row and cell alignments, valign, nowrap",
         [](TTableDesign& d) {
             // A cell's alignment is written only when it differs from its row's. A valign hint of
             // top comes out upper-cased as VALIGN=TOP, while middle writes nothing, so cell d
             // gets only NOWRAP.
             d.RowAligns[0] = TMyAlign::alRight;
             d.Rows[0][0].Align = TMyAlign::alRight; // same as its row: not written
             d.Rows[0][1].Align = TMyAlign::alLeft;
             d.Rows[1][0].Align = TMyAlign::alCenter;
             d.Rows[1][0].Hint = "valign=top";
             d.Rows[1][1].Hint = "valign=middle";
             d.Rows[1][1].NoWrap = true;
         },
         true,
         "<TABLE>\r\n\t<TR ALIGN=RIGHT><TD>a</TD><TD ALIGN=LEFT>b</TD></TR>\r\n"
         "\t<TR><TD ALIGN=CENTER VALIGN=TOP>c</TD><TD NOWRAP>d</TD></TR>\r\n</TABLE>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh design for each case keeps one case's changes out of the next.
        TTableDesign d = TwoByTwo();
        c.Change(d);
        EXPECT_EQ(WriteTable(d, c.Compact, "\t"), c.Html);
    }
}

TEST(TableReader, ReadsHandWrittenTables) {
    // This hand-written table mixes letter cases, blanks around '=', quoted and unquoted values, a
    // TH with no end tag, and a line break inside a cell.
    TTableReading r = ReadTable(
        "<Table border = 3 Width = \"50%\" bgcolor=\"#c0c0c0\" ALIGN=right frame=hsides>\r\n"
        "<caption>Our prices</caption>\r\n"
        "<tr valign=top><TH width=\"30%\">Item<TH align=right>Price</th></tr>\r\n"
        "<TR ALIGN=CENTER>\r\n  <td valign=\"bottom\" ALIGN=LEFT NOWRAP>Tea\r\nleaves</td>"
        "<td>2 = 2</td>\r\n</TR>\r\n"
        "<tr><td>only one</td></tr>\r\n</table>");
    ASSERT_TRUE(r.Read);
    const TTableDesign& d = r.Design;
    EXPECT_EQ(d.Border, 3);
    EXPECT_EQ(d.Width, 50);
    EXPECT_TRUE(d.Percent);
    // The quoted hex colour is read back as a colour index; a colour that matches none is reported
    // instead, as a later test shows.
    EXPECT_EQ(d.BackColour, 7);
    EXPECT_EQ(d.Align, "RIGHT");
    EXPECT_EQ(d.Frame, "HSIDES");
    EXPECT_EQ(d.Caption, "Our prices");
    // A TH in the first row sets Heading, and Cols takes the widest row's cell count.
    EXPECT_TRUE(d.Heading);
    EXPECT_EQ(d.Cols, 2);
    ASSERT_EQ(d.RowCount(), 3);
    // The first cell's end tag is missing: its text runs to the next cell.
    EXPECT_EQ(Cells(d), "[Item][Price]/[Tea\r\nleaves][2 = 2]/[only one][]/");
    // A width on a first-row cell is kept as text, with the attribute name upper-cased and the
    // quotes kept.
    EXPECT_EQ(d.Widths[0], "WIDTH=\"30%\"");
    // A row's valign reaches its cells as a lower-case Hint. A cell's own valign takes its place,
    // as bottom does below, and a row without one leaves its cells' Hint empty.
    EXPECT_EQ(d.Rows[0][0].Hint, "valign=top");
    EXPECT_EQ(d.Rows[0][1].Align, TMyAlign::alRight);
    // ALIGN on a TR goes to RowAligns, not to the row's cells.
    EXPECT_EQ(d.RowAligns[1], TMyAlign::alCenter);
    EXPECT_EQ(d.Rows[1][0].Hint, "valign=bottom");
    EXPECT_EQ(d.Rows[1][0].Align, TMyAlign::alLeft);
    EXPECT_TRUE(d.Rows[1][0].NoWrap);
    EXPECT_EQ(d.Rows[1][1].Hint, "");
    // The third row has one cell, so it is padded with an empty cell, and this is the only thing
    // reported.
    EXPECT_EQ(r.Unheld,
              std::vector<String>{"rows with fewer cells than others, which get empty cells"});
}

// Read is false for text that does not begin at "<table" itself (a leading blank or line break is
// enough), for a longer tag name, and for a table with no row.
TEST(TableReader, RecognisesOnlyATableWithRows) {
    for (const char* text :
         {" <table><tr><td>a</td></tr></table>", "\r\n<table><tr><td>a</td></tr></table>",
          "<table>a</table>", "<tablex><tr><td>a</td></tr></tablex>", "<p>a</p>"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadTable(text).Read);
    }
}

TEST(TableReader, ToldWhatTheDesignerCannotHoldAndKeepsEveryCellText) {
    // The reader reports what the designer cannot hold in Unheld, in the order it meets them, yet
    // keeps every cell's text, a nested table included, as it stood.
    TTableReading r = ReadTable("<table class=x bgcolor=#123456><tbody>\r\n"
                                "<tr><td colspan=2>wide</td></tr>\r\n"
                                "<tr><td>in<table><tr><td>nested</td></tr></table></td>"
                                "<td>b</td></tr>\r\n"
                                "</tbody></table>\r\n<p>after</p>");
    ASSERT_TRUE(r.Read);
    EXPECT_EQ(Cells(r.Design), "[wide][]/[in<table><tr><td>nested</td></tr></table>][b]/");
    // A colour that matches none of the named colours leaves BackColour at -1.
    EXPECT_EQ(r.Design.BackColour, -1);
    // After holds the text that follows </table>, without the line break between them.
    EXPECT_EQ(r.After, "<p>after</p>");
    const std::vector<String> told = {
        "the background colour #123456, not one of the 16 named colours",
        "the CLASS attribute of TABLE",
        "tags or text between the TABLE tag and the first row",
        "the COLSPAN attribute of a cell",
        "tags or text between rows",
        "rows with fewer cells than others, which get empty cells",
    };
    EXPECT_EQ(r.Unheld, told);
}

TEST(TableReader, AMissingRowEndTagEndsTheRowAtTheNextRow) {
    // The next <TR> closes the open row, and nothing goes into Unheld for the missing end tag.
    TTableReading r = ReadTable("<TABLE><TR><TD>a</TD><TR><TD>b</TD></TR></TABLE>");
    ASSERT_TRUE(r.Read);
    EXPECT_EQ(Cells(r.Design), "[a]/[b]/");
    EXPECT_TRUE(r.Unheld.empty());
}

// An end tag closes the latest row or cell still open; one that nothing closes ends where its
// next sibling or its parent's end begins.
TEST(TableReader, EndTagsCloseTheLatestOpenRowOrCell) {
    const struct {
        const char* Table;
        const char* Cells;
    } cases[] = {
        {"<table><tr><td>a<tr><td>b</td></tr></table>", "[a]/[b]/"},
        {"<table><tr><td>x<td>y</td><td>z</td></tr></table>", "[x][y][z]/"},
        {"<table><tr><th>h<th>i</th></tr><tr><td>j</td></tr></table>", "[h][i]/[j][]/"},
        {"<table><tr><td>a<table><tr><td>b</td></tr></table></td></tr></table>",
         "[a<table><tr><td>b</td></tr></table>]/"},
        {"<table><tr><td>a<table><tr><td>b</td></tr></table><td>c</tr></table>",
         "[a<table><tr><td>b</td></tr></table>][c]/"},
        {"<table><tr><td>a</td></table></tr>", "[a]/"},
        {"<table><tr><td>a<td>b</td></td></tr></table>", "[a<td>b</td>]/"},
        {"<table><tr><td>a<tr><td>b<tr><td>c</table>", "[a]/[b]/[c]/"},
        // A tag whose name only begins with a row's is no row.
        {"<table><tr><td><video><track src=v.vtt></video><td>b</table>",
         "[<video><track src=v.vtt></video>][b]/"},
    };
    // Where a cell's own end tag closes a cell opened inside it, the inner cell stays in the outer
    // cell's text, as the case "[a<td>b</td>]" shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table);
        TTableReading r = ReadTable(c.Table);
        ASSERT_TRUE(r.Read);
        EXPECT_EQ(Cells(r.Design), c.Cells);
    }
}

// A page of rows and cells that nothing closes reads whole (bench/CraftedInputBench.cpp times it).
TEST(TableReader, ReadsAPageOfUnclosedRowsAtOnce) {
    // Twenty thousand rows, none closed: each <tr> must end the row before it, and the single
    // </tr> at the end closes only the last row, which keeps "y" in its second cell.
    String table = "<table>";
    for (int row = 0; row < 20000; ++row)
        table += "<tr><td>x<td>y";
    TTableReading r = ReadTable(table + "</tr></table>");
    ASSERT_TRUE(r.Read);
    EXPECT_EQ(r.Design.RowCount(), 20000);
    EXPECT_EQ(r.Design.Rows.back()[1].Text, "y");
}

TEST(TableReader, ARowValignReachesOnlyItsOwnCells) {
    // The row's valign is upper case, yet it is stored lower-cased; the cell's own baseline takes
    // its place, and the second row gets none.
    TTableReading r = ReadTable("<table><tr valign=TOP><td>a</td><td valign=baseline>b</td></tr>"
                                "<tr><td>c</td><td>d</td></tr></table>");
    ASSERT_TRUE(r.Read);
    EXPECT_EQ(r.Design.Rows[0][0].Hint, "valign=top");
    EXPECT_EQ(r.Design.Rows[0][1].Hint, "valign=baseline");
    EXPECT_EQ(r.Design.Rows[1][0].Hint, "");
}

TEST(TableReader, WrittenTablesReadBackToTheSameTable) {
    // The design sets almost every option, including a Frame the reader carries as plain text and
    // a caption and cell holding '=', which must survive blank removal.
    TTableDesign d = TwoByTwo();
    d.BackColour = 14;
    d.Width = 640;
    d.Percent = false;
    d.Border = 2;
    d.Frame = "WHATEVER";
    d.Caption = "x = y";
    d.Heading = true;
    d.Widths = {"", "WIDTH=\"20%\""};
    d.RowAligns[1] = TMyAlign::alCenter;
    d.Rows[0][0].Text = "2 = 2";
    d.Rows[0][1].NoWrap = true;
    d.Rows[1][0].Align = TMyAlign::alRight;
    d.Rows[1][1].Hint = "valign=bottom";
    d.Rows[1][1].Text = "line\r\nbreak";
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact);
        String html = WriteTable(d, compact, "\t");
        TTableReading r = ReadTable(html);
        ASSERT_TRUE(r.Read);
        EXPECT_TRUE(r.Unheld.empty());
        EXPECT_EQ(r.After, "");
        // Writing the read design again must give the same HTML, and writing it in the other
        // layout must match d's, so the round trip loses nothing that either layout shows.
        EXPECT_EQ(WriteTable(r.Design, compact, "\t"), html);
        EXPECT_EQ(WriteTable(r.Design, !compact, "\t"), WriteTable(d, !compact, "\t"));
    }
}

TEST(TableTextRoutines, BlanksAroundEqualsAndTagAttributes) {
    // As the expected strings show, one blank before each '=' is removed, every blank after it
    // goes, and a tab stays.
    EXPECT_EQ(RemoveBlanksAroundEquals("a  =   b\tc =\td"), "a =b\tc=\td");
    EXPECT_EQ(RemoveBlanksAroundEquals("x = = y"), "x==y");
    EXPECT_EQ(RemoveBlanksAroundEquals("=  b"), "=b");
    // Attribute names and values are upper-cased, blanks around '=' close up, the blanks between
    // attributes stay as they were, and the text after '>' is dropped. A line break after the tag
    // name gives an empty result.
    EXPECT_EQ(ExtractTagAttributes("<td align  =  right  nowrap>text"), "ALIGN=RIGHT  NOWRAP");
    EXPECT_EQ(ExtractTagAttributes("<table\r\nborder=1>"), "");
    // Every character found in the second argument is removed, wherever it stands.
    EXPECT_EQ(RemoveChars("WIDTH = \"5%\"", " \""), "WIDTH=5%");
}
