/*
 * Tests for the tag checker, run against the container tag table loaded by `ContainerTagNames`.
 * `CheckTagText` reads a page's text and returns a report whose lines the tests compare as a whole
 * list, plus the columns of tags left open. `MapTags` turns the same text into an indented map of
 * container tags, cut to a depth. `FindAttributeValue` and `ParseReportPlace` are checked on their
 * own with short strings. Every page is built with CR LF line ends, so the line and column numbers
 * in each expectation count from those breaks.
 */
#include "site/TagChecker.h"
#include "site/TagCheckTables.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<String>;

// A correct page with the fragment as its line 6, inside the body.
String PageWith(const String& body) {
    // The fragment is inserted as is, so its columns count from its own first character: in
    // `"<B><I></B>"` the `<I>` is reported at char 4.
    return "<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n<BODY>\r\n" + body +
           "\r\n</BODY>\r\n</HTML>\r\n";
}

// Only the report's lines are kept. Comparing the whole list means an extra or missing blank line
// fails a test just as a wrong message does.
Lines Check(const String& text) {
    return CheckTagText(text, ContainerTagNames()).Report.Lines();
}

} // namespace

// The container table has 71 names with `"P"` as its last, and the empty-tag resource parses into
// 26 names.
TEST(TagCheckTables, TheFourTablesHoldTheirTags) {
    const TTagNames& containers = ContainerTagNames();
    EXPECT_EQ(containers.Names().size(), 71u);
    EXPECT_EQ(containers.Names().back(), "P");
    EXPECT_EQ(TTagNames(LoadResourceText(EmptyTagsResource)).Names().size(), 26u);
    // The head-only resource is raw text in which each name is enclosed by `'&'` on both sides, so
    // a name can be matched whole as `&NAME&`.
    EXPECT_EQ(LoadResourceText(HeadOnlyTagsResource),
              "&!DOCTYPE&STYLE&BASE&TITLE&META&LINK&HEAD&HTML&");
    // An unknown resource id gives empty text rather than failing.
    EXPECT_EQ(LoadResourceText(99), "");
}

TEST(TagChecker, ACorrectPageReportsNoErrors) {
    // A page with no faults yields the one line `"NO ERRORS FOUND"` followed by a blank line.
    EXPECT_EQ(Check(PageWith("<TABLE><TR><TD>x</TD></TR></TABLE>")),
              (Lines{"NO ERRORS FOUND", ""}));
}

TEST(TagChecker, EachRuleGivesItsReportLines) {
    // `What` names the case in a failure message. `Report` is the complete expected list of lines,
    // blank lines included.
    struct Case {
        const char* What;
        String Text;
        Lines Report;
    };
    // The expected reports show the report's layout. Errors come first, or `"NO ERRORS FOUND"`.
    // Then a blank line and, when present, a tag with a missing `'>'` or an unterminated quote,
    // followed by another blank. Last come `"COMMENTS:"` and the notes on images, with no blank
    // line after them. A closed tag that is not a container, such as `</LI>`, is called
    // unnecessary. The text of scripts and comments is skipped, and a mixed-case second `<Title>`
    // is still caught.
    const std::vector<Case> cases = {
        {"nothing of a page",
         "<B>",
         {"Line 1 Char 1 - No opening <HTML> tag.", "Line 1 Char 1 - No opening <HEAD> tag.",
          "Line 1 Char 1 - No opening <BODY> or <FRAMESET> tag.",
          "Line 1 char 1 - <B> tag cannot be placed in <HEAD> section.",
          "End of file - <B> opened in line 1 char 1 not closed.",
          "     Line 1 char 1 - Location of opening <B> tag", ""}},
        {"an HTML tag with attributes counts as missing",
         "<html lang=en>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>",
         {"Line 1 Char 1 - No opening <HTML> tag.", ""}},
        {"two titles on one line",
         "<HTML>\r\n<HEAD>\r\n<TITLE>a</TITLE><TITLE>b</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>"
         "\r\n</HTML>",
         {"Line 3 char 1 - Only one <TITLE> tag allowed.",
          "Line 3 char 9 - Only one </TITLE> tag allowed.", ""}},
        {"a second title right after the first",
         "<HTML>\r\n<HEAD>\r\n<TITLE<TITLE>a</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>",
         {"Line 3 char 1 - Only one <TITLE> tag allowed.",
          "Line 3 char 1 - <TITLE<TITLE> tag cannot be placed in <HEAD> section.",
          "Line 3 char 1 - Unrecognised opening tag <TITLE<TITLE>.",
          "Line 3 char 15 - <TITLE> closed but not opened.", "",
          "Line 3 char 1 - tag not properly closed (missing '>' at end)", ""}},
        {"two titles on two lines",
         "<HTML>\r\n<HEAD>\r\n<TITLE>a</TITLE>\r\n<TITLE>b</TITLE>\r\n<TITLE>c</TITLE>\r\n</HEAD>"
         "\r\n<BODY>\r\n</BODY>\r\n</HTML>",
         {"Line 3 char 1 - Only one <TITLE> tag allowed.",
          "     Line 4 char 1 - Location of second <TITLE> tag.",
          "Line 3 char 9 - Only one </TITLE> tag allowed.",
          "     Line 4 char 9 - Location of second </TITLE> tag.", ""}},
        {"a body tag that does not follow the head",
         "<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n<B>x</B>\r\n<BODY>\r\n</BODY>\r\n"
         "</HTML>",
         {"Line 5 char 1 - <B> tag cannot be placed in <HEAD> section.",
          "Line 5 char 1 - <BODY> or <FRAMESET> tag should follow </HEAD> tag.",
          "Line 6 char 1 - </HEAD> should precede <BODY> tag.", ""}},
        {"a lone < in the head",
         "<HTML>\r\n<HEAD>\r\n< x\r\n</HEAD>\r\n<BODY>\r\n</BODY>\r\n</HTML>",
         {"Line 3 char 1 - <> tag cannot be placed in <HEAD> section.", "",
          "Line 3 char 1 - tag not properly closed (missing '>' at end)", ""}},
        {"closed but not opened",
         PageWith("</B>"),
         {"Line 6 char 1 - <B> closed but not opened.", ""}},
        {"a tag left open inside another",
         PageWith("<B><I></B>"),
         {"Line 6 char 7 - <I> opened in line 6 char 4 not closed.",
          "     Line 6 char 4 - Location of opening <I> tag", ""}},
        {"closed once more than opened",
         PageWith("<B><B></B></B></B>"),
         {"Line 6 char 15 - <B> closed but not opened.", ""}},
        {"closed after its parent's end closed it",
         PageWith("<B><I></B></I>"),
         {"Line 6 char 7 - <I> opened in line 6 char 4 not closed.",
          "     Line 6 char 4 - Location of opening <I> tag",
          "Line 6 char 11 - <I> closed but not opened.", ""}},
        {"an unnecessary end tag",
         PageWith("</LI>"),
         {"Line 6 char 1 - Unnecessary closing tag </LI>.", ""}},
        {"a paragraph end tag is accepted", PageWith("<P>x</P>"), {"NO ERRORS FOUND", ""}},
        {"a BR with a slash",
         PageWith("<BR/>"),
         {"Line 6 char 1 - Unrecognised opening tag <BR/>.", ""}},
        {"unknown tags",
         PageWith("<xyz></xyz>"),
         {"Line 6 char 1 - Unrecognised opening tag <XYZ>.",
          "Line 6 char 6 - Unrecognised closing tag </XYZ>.", ""}},
        {"a head-only tag in the body",
         PageWith("<META>"),
         {"Line 6 char 1 - <META> tag can only be placed in <HEAD> section.", ""}},
        {"body and frameset together",
         PageWith("<FRAMESET></FRAMESET>"),
         {"Line 5 char 1 - Cannot have <BODY> and <FRAMESET> tags in same document.", ""}},
        {"a frameset in lower case beside the body",
         PageWith("<frameset></frameset>"),
         {"Line 5 char 1 - Cannot have <BODY> and <FRAMESET> tags in same document.", ""}},
        {"a frameset page in lower case needs no body",
         "<html>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<frameset>\r\n</frameset>\r\n"
         "</html>",
         {"NO ERRORS FOUND", ""}},
        {"a second title in mixed case",
         "<html>\r\n<head>\r\n<title>a</title>\r\n<Title>b</TITLE>\r\n</head>\r\n<body>\r\n"
         "</body>\r\n</html>",
         {"Line 3 char 1 - Only one <TITLE> tag allowed.",
          "     Line 4 char 1 - Location of second <TITLE> tag.",
          "Line 3 char 9 - Only one </TITLE> tag allowed.",
          "     Line 4 char 9 - Location of second </TITLE> tag.", ""}},
        {"a cell right after the table",
         PageWith("<TABLE><TD>x</TD></TABLE>"),
         {"Line 6 char 8 - <TR>, <THEAD>, <TBODY>, <COLGROUP> or <CAPTION> should follow "
          "<TABLE>.",
          "Line 6 char 18 - </TR> should precede </TABLE>.", ""}},
        {"no cell in a row",
         PageWith("<TABLE><TR><B>x</B></TR></TABLE>"),
         {"Line 6 char 12 - <TD> or <TH> should follow <TR>.",
          "Line 6 char 20 - </TD> or </TH> should precede </TR>.", ""}},
        {"a header cell closed before its row",
         PageWith("<TABLE><TR><TH>h</TH></TR></TABLE>"),
         {"NO ERRORS FOUND", ""}},
        {"a script's tags are not examined",
         PageWith("<SCRIPT><xyz></SCRIPT>"),
         {"NO ERRORS FOUND", ""}},
        {"a comment's tags are not examined", PageWith("<!-- <xyz> -->"), {"NO ERRORS FOUND", ""}},
        {"a comment ends at the last two of three dashes",
         PageWith("<!-- <xyz> ---><abc>"),
         {"Line 6 char 16 - Unrecognised opening tag <ABC>.", ""}},
        {"a comment over two lines",
         PageWith("<!-- a\r\n<xyz> -->x<abc>"),
         {"Line 7 char 11 - Unrecognised opening tag <ABC>.", ""}},
        {"a head-only tag in the head and again in the body",
         "<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n<META>\r\n</HEAD>\r\n<BODY>\r\n<META>\r\n"
         "</BODY>\r\n</HTML>",
         {"Line 7 char 1 - <META> tag can only be placed in <HEAD> section.", ""}},
        {"an empty comment hides nothing", PageWith("<!---->"), {"NO ERRORS FOUND", ""}},
        {"a comment closed without blanks hides nothing",
         PageWith("<!--note--><xyz>"),
         {"Line 6 char 12 - Unrecognised opening tag <XYZ>.", ""}},
        {"a closed comment in the head is no tag",
         "<HTML>\r\n<HEAD>\r\n<!--note-->\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
         "</BODY>\r\n</HTML>",
         {"NO ERRORS FOUND", ""}},
        {"a missing >",
         PageWith("<B x</B>"),
         {"NO ERRORS FOUND", "", "Line 6 char 1 - tag not properly closed (missing '>' at end)",
          ""}},
        {"an unterminated quote",
         PageWith("<A HREF=\"x>y</A>"),
         {"NO ERRORS FOUND", "", "Line 6 char 1 - tag contains unterminated quote", ""}},
        {"a quote before any tag is blamed on its >",
         "a\"b>",
         {"Line 1 Char 1 - No opening <HTML> tag.", "Line 1 Char 1 - No opening <HEAD> tag.",
          "Line 1 Char 1 - No opening <BODY> or <FRAMESET> tag.", "",
          "Line 1 char 4 - tag contains unterminated quote", ""}},
        {"an image without text or size",
         PageWith("<IMG SRC=\"a.gif\" ALT=\"\">"),
         {"NO ERRORS FOUND", "",
          "COMMENTS:", "Line 6 char 1 - <IMG> tag (a.gif) has no text alternative",
          "Line 6 char 1 - <IMG> tag (a.gif) has no WIDTH or HEIGHT  attribute"}},
        {"a second image, in lower case, after one that has all",
         PageWith("<IMG SRC=\"a.gif\" ALT=\"a\" WIDTH=1 HEIGHT=1><img src=\"b.gif\">"),
         {"NO ERRORS FOUND", "",
          "COMMENTS:", "Line 6 char 43 - <IMG> tag (b.gif) has no text alternative",
          "Line 6 char 43 - <IMG> tag (b.gif) has no WIDTH or HEIGHT  attribute"}},
        {"a width of 0 is no width; 50% is a height",
         PageWith("<img src=\"B.gif\" alt=\"b\" width=\"0\" height=\"50%\">"),
         {"NO ERRORS FOUND", "",
          "COMMENTS:", "Line 6 char 1 - <IMG> tag (B.gif) has no WIDTH  attribute"}},
    };
    // Streaming `c.What` into the failure message tells which case of the table broke.
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.Text), c.Report) << c.What;
}

// A report of many lines, naming tags and images by turns, reads line for line as the rules give
// it, each line with its own tag, source and places.
TEST(TagChecker, AReportOfManyLinesGivesEachLineItsOwnTagAndPlace) {
    // There are 2000 lines of `<B><I><IMG>` with no `<HTML>` or `<HEAD>`. Every tag therefore
    // draws a HEAD-section error, and each `<B>` and `<I>` stays open to the end of the file.
    const int count = 2000;
    String page;
    Lines expected = {"Line 1 Char 1 - No opening <HTML> tag.",
                      "Line 1 Char 1 - No opening <HEAD> tag.",
                      "Line 1 Char 1 - No opening <BODY> or <FRAMESET> tag."};
    Lines images;
    // Builds the `"Line n char c"` prefix of a located report line.
    auto place = [](int line, int column) {
        return "Line " + IntToStr(line) + " char " + IntToStr(column);
    };
    for (int n = 1; n <= count; ++n) {
        const String source = "a" + IntToStr(n) + ".gif";
        page += "<B><I><IMG SRC=\"" + source + "\">\r\n";
        // The columns follow from the tag lengths: `<B>` takes chars 1 to 3, so `<I>` starts at 4
        // and `<IMG` at 7.
        for (const auto& [name, column] : {std::pair{"B", 1}, {"I", 4}, {"IMG", 7}})
            expected.push_back(place(n, column) + " - <" + name +
                               "> tag cannot be placed in <HEAD> section.");
        // Image notes are collected apart because they come after all errors, under `"COMMENTS:"`.
        images.push_back(place(n, 7) + " - <IMG> tag (" + source + ") has no text alternative");
        images.push_back(place(n, 7) + " - <IMG> tag (" + source +
                         ") has no WIDTH or HEIGHT  attribute");
    }
    for (int n = count; n >= 1; --n)
        for (const auto& [name, column] : {std::pair{"I", 4}, {"B", 1}}) {
            // Inside `"opened in ..."` the place starts with a lower-case `"line"`, while the
            // location line below it keeps `"Line"`.
            String opened = LowerCase(place(n, column).substr(0, 1)) + place(n, column).substr(1);
            expected.push_back("End of file - <" + String(name) + "> opened in " + opened +
                               " not closed.");
            expected.push_back("     " + place(n, column) + " - Location of opening <" + name +
                               "> tag");
        }
    // One blank line separates the errors from `"COMMENTS:"`, and the image notes end the report
    // with no blank line after them.
    expected.push_back("");
    expected.push_back("COMMENTS:");
    expected.insert(expected.end(), images.begin(), images.end());
    EXPECT_EQ(Check(page), expected);
}

TEST(TagChecker, ThePositionListHoldsTheColumnsOfTheTagsLeftOpen) {
    EXPECT_EQ(CheckTagText("  <B>\r\n<I>", ContainerTagNames()).PositionList,
              (std::vector<int>{3, 1}));
}

TEST(TagChecker, FindAttributeValueFindsTheValueAfterTheEqualsSign) {
    struct Case {
        const char* Tag;
        const char* Name;
        int Position;
    };
    // The result is the 1-based position of the value's first character after the `'='`. In `"<IMG
    // SRC = \"A\">"` the quote sits at index 11, giving 12. Blanks, tabs and CR LF around the
    // `'='` are skipped. A result of 0 means no value: the name is absent, there is no `'='`, or
    // the `'='` is followed by `'>'` or the end of the text.
    const Case cases[] = {
        {"<IMG SRC = \"A\">", "SRC", 12},
        {"<IMG LOWSRC=\"A\">", "SRC", 13},
        {"<IMG WIDTH\r\n=\t5>", "WIDTH", 15},
        {"<IMG ALT>", "ALT", 0},
        {"<IMG ALT=>", "ALT", 0},
        {"<IMG ALT=", "ALT", 0},
        {"<IMG>", "SRC", 0},
    };
    // The tag text is streamed into the failure message to name the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(FindAttributeValue(c.Tag, c.Name), c.Position) << c.Tag;
}

TEST(TagChecker, TheTagMapIndentsWhatContainerTagsHoldDownToTheLevelAsked) {
    // At level 0 every container tag gets its own line. A tag at depth d is indented by `"     :"`
    // d−1 times and then six blanks, and an opening tag is followed by ten blanks and the text
    // after it. At level n, only lines of depth below n are kept, so level 1 shows depth 0 alone
    // and level 2 shows depths 0 and 1.
    const String text = "<HTML><BODY>\r\n<TABLE><TR><TD>x</TD></TR></TABLE>\r\n<P>para</P>\r\n"
                        "</BODY></HTML>";
    // The ten blanks separate an opening tag from the text that follows it on its map line.
    const String ten(10, ' ');
    auto linesOf = [&](int level) {
        Lines lines;
        for (const TTagMapLine& line : MapTags(text, ContainerTagNames(), level))
            lines.push_back(line.Line);
        return lines;
    };
    const String one = "      ", two = "     :      ",
                 three = "     :     :      ", four = "     :     :     :      ";
    EXPECT_EQ(linesOf(0), (Lines{"<HTML>" + ten, one + "<BODY>" + ten, two + "<TABLE>" + ten,
                                 three + "<TR>" + ten, four + "<TD>" + ten + "x", four + "</TD>",
                                 three + "</TR>", two + "</TABLE>", two + "<p>" + ten + "para",
                                 one + "</P>", "</BODY>", "</HTML>"}));
    EXPECT_EQ(linesOf(1), (Lines{"<HTML>" + ten, "</BODY>", "</HTML>"}));
    EXPECT_EQ(linesOf(2),
              (Lines{"<HTML>" + ten, one + "<BODY>" + ten, one + "</P>", "</BODY>", "</HTML>"}));
    std::vector<TTagMapLine> map = MapTags(text, ContainerTagNames(), 0);
    // `Position` is a 0-based offset into the text: `"<HTML><BODY>\r\n"` is 6 + 6 + 2 = 14
    // characters, so `<TABLE>` starts at 14. The closing `"</HTML>"` is 7 characters long and so
    // starts at `size − 7`.
    EXPECT_EQ(map[2].Position, 14);
    EXPECT_EQ(map.back().Position, static_cast<int>(text.size()) - 7);
}

TEST(TagChecker, TheTagMapCutsLongTextAndEndsAtAnOpenComment) {
    const String ten(10, ' ');
    auto linesOf = [&](const String& text) {
        Lines lines;
        for (const TTagMapLine& line : MapTags(text, ContainerTagNames(), 0))
            lines.push_back(line.Line);
        return lines;
    };
    // Text after a tag is kept up to 79 characters. Longer text is cut to 79 characters and ends
    // in `"..."`, while exactly 79 characters are shown whole.
    EXPECT_EQ(linesOf("<B>" + String(100, 'a')), (Lines{"<B>" + ten + String(79, 'a') + "..."}));
    EXPECT_EQ(linesOf("<B>" + String(79, 'a')), (Lines{"<B>" + ten + String(79, 'a')}));
    // The `LI` tag is mapped in lower case at depth 1 inside `UL`, both opening and closing.
    EXPECT_EQ(linesOf("<UL><LI>a</LI></UL>"),
              (Lines{"<UL>" + ten, "      <li>" + ten + "a", "      </li>", "</UL>"}));
    // An unclosed comment ends the map with a `"<!-- ... -->"` line at the current depth, and the
    // `<I>` after it is never mapped.
    EXPECT_EQ(linesOf("<B><!-- x <I>"), (Lines{"<B>" + ten, "      <!-- ... -->"}));
}

TEST(TagChecker, AReportLineNamesAPlaceOnlyInItsOwnShape) {
    struct Case {
        const char* Line;
        bool Names;
        int LineNumber;
        int Column;
    };
    // Only a line that starts with `"Line n char c"`, or `"Line n Char c"`, with or without a
    // five-blank indent, names a place. `"End of file"` lines, headers, blanks and a non-numeric
    // line number all give false.
    const Case cases[] = {
        {"Line 12345 char 7 - <B> closed but not opened.", true, 12345, 7},
        {"     Line 4 char 9 - Location of second <TITLE> tag.", true, 4, 9},
        {"Line 1 Char 1 - No opening <HTML> tag.", true, 1, 1},
        {"COMMENTS:", false, 0, 0},
        {"End of file - <B> opened in line 1 char 1 not closed.", false, 0, 0},
        {"NO ERRORS FOUND", false, 0, 0},
        {"", false, 0, 0},
        {"Line x char 1", false, 0, 0},
    };
    for (const Case& c : cases) {
        int line = 0, column = 0;
        // `line` and `column` are checked only when a place was found, since on false the expected
        // values are not compared.
        EXPECT_EQ(ParseReportPlace(c.Line, line, column), c.Names) << c.Line;
        if (c.Names) {
            EXPECT_EQ(line, c.LineNumber) << c.Line;
            EXPECT_EQ(column, c.Column) << c.Line;
        }
    }
}
