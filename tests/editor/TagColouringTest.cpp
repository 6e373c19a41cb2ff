// Tag colouring through the main window: the colouring routines on small pages, read back byte
// by byte, the colouring as the user types, the commands and the settings they write.

#include "editor/TagColouring.h"
#include "FeatureWindow.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/ElementNavigation.h"
#include "editor/FindReplace.h"
#include "editor/TagColourForm.h"
#include "editor/TextTransforms.h"
#include "platform/ColorGrd.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "tags/TagInsertion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// Tag colouring with what its tests use: the documents, the text transforms and tag insertion
// that it colours after, element navigation it asks where the caret is (its buttons follow the
// edit commands' Paste), and find and replace whose Replace it follows.
std::unique_ptr<THTMLEMainForm> MakeColouringWindow() {
    // Only these features are built into the window, so colouring runs with just the parts it
    // works with.
    return MakeWindowWith(
        {Feature(&THTMLEMainForm::Documents), Feature(&THTMLEMainForm::EditCommands),
         Feature(&THTMLEMainForm::TextTransforms), Feature(&THTMLEMainForm::ElementNavigation),
         Feature(&THTMLEMainForm::FindReplace), Feature(&THTMLEMainForm::TagColouring),
         Feature(&THTMLEMainForm::TagInsertion)});
}

// Puts the caret and types as the user does, through key events.
void TypeAt(TRichEdit& editor, int position, const String& text) {
    // The caret is moved first, so the typed key events insert at that offset.
    editor.SetSelStart(position);
    TestHooks::TypeText(editor, text);
}

class TagColouringTest : public testing::Test {
protected:
    TagColouringTest() {
        // Four looks that differ in colour and style, and none like the unformatted text.
        Form->TagColouring->UseLooks(
            {{clBlue, {fsBold}}, {clRed, {}}, {clGreen, {fsUnderline}}, {clBlack, {fsItalic}}});
        // The memo's own font is black with no style. Unformatted text then reads as '.', which
        // differs from all four looks set above.
        Form->Memos[0]->Font().SetColor(clBlack);
        Form->Memos[0]->Font().SetStyle({});
    }

    TRichEdit* Page(const String& text) {
        UsePage(*Form, 0, "/site/page.htm", text);
        return Form->Memos[0];
    }

    // One letter a byte: T tag, P parameter, C comment, X text, '.' unformatted, '?' other.
    static String Kinds(const TRichEdit& editor) {
        // Each byte is matched against every look with no early exit, so if two looks were equal
        // the last would win. The five here all differ, so at most one matches and anything else
        // stays '?'.
        struct Look {
            TColor Colour;
            TFontStyles Style;
            char Kind;
        };
        const Look looks[] = {{clBlue, {fsBold}, 'T'},
                              {clRed, {}, 'P'},
                              {clGreen, {fsUnderline}, 'C'},
                              {clBlack, {fsItalic}, 'X'},
                              {clBlack, {}, '.'}};
        String kinds;
        for (int k = 0; k < editor.GetTextLen(); ++k) {
            char kind = '?';
            for (const Look& look : looks)
                if (editor.ColorAt(k) == look.Colour && editor.StyleAt(k) == look.Style)
                    kind = look.Kind;
            kinds += kind;
        }
        return kinds;
    }

    // A default member initializer runs before the constructor's body, so the window already
    // exists when the looks are set.
    std::unique_ptr<THTMLEMainForm> Form = MakeColouringWindow();
};

TEST_F(TagColouringTest, ColourAllTagsReadsThePageAsItsOwnRulesSay) {
    struct Case {
        const char* Text;
        const char* Kinds;
    };
    const Case cases[] = {
        {"<A HREF=x>Next", "TTTPPPPPPPXXXX"},
        {"<B>bold</B>", "TTTXXXXTTTT"},
        {"<IMG SRC=a> x", "TTTTTPPPPPPXX"},
        // Right after another tag: its attributes end at its own ">", not the one before it.
        {"<b><i x=1>", "TTTTTTPPPP"},
        {"<!-->", "CCCCX"},
        {"<!-- a --> <B>", "CCCCCCCCCXXTTT"},
        {"<!-- x", "CCCCCC"},
        {"<!-- <B x> -->", "CCCCCCCCCCCCCX"},
        {"a &nbsp; b", "XXTTTTTTXX"},
        {"&hellip;", "TTTTTTTT"},
        // The ';' must come within the seven bytes after the '&'.
        {"&abcdefg;", "XXXXXXXXX"},
        {"&abcdefgh;", "XXXXXXXXXX"},
        {"<P\tX>a", "TTTTTX"},
        {"<P\r\nX>a", "TTTTTTX"},
        {"a<b", "XTT"},
        // A blank in an entity with no tag before it, or one closed before it: nothing is
        // read outside the text.
        {"& b;", "TTTT"},
        {"<b>& c;", "TTTTTTT"},
        {">a", "XX"},
        {"<", "T"},
        // A name that nothing ends: the rest is the tag's, up to a comment never closed.
        {"x<y&amp;<z", "XTTTTTTTTT"},
        {"a<b<!--x", "XTTCCCCC"},
    };
    for (const Case& c : cases) {
        TRichEdit* editor = Page(c.Text);
        // Passing true colours the page even though colouring has not been switched on.
        Form->TagColouring->ColourAllTags(true);
        EXPECT_EQ(Kinds(*editor), c.Kinds) << c.Text;
    }
}

namespace plain {

// The page's reading of tags, each run coloured as it is met, one letter a byte as Kinds gives
// them: what Colour Tags must give, read as simply as it can be.
String ColourKinds(const String& text) {
    // Each byte starts as text 'X', and each run found is painted over it. A byte keeps the kind
    // of the last run that covered it.
    const size_t n = text.size();
    String kinds(n, 'X');
    // Runs are clipped at the text's end, so a run computed past it (a tag or comment left open)
    // only paints what exists.
    auto colour = [&](size_t from, size_t to, char kind) {
        for (size_t k = from; k < std::min(to, n); ++k)
            kinds[k] = kind;
    };
    bool inName = false;
    bool inComment = false;
    for (size_t p = 0; p < n;) {
        const char c = text[p];
        size_t next = p + 1;
        // A blank ends a name outside comments. The run goes back to the last "<" at or before it
        // and becomes the tag. If a ">" follows the blank, the bytes after the blank up to that
        // ">" become parameters. With no earlier "<", nothing is painted.
        if (c == ' ' && inName && !inComment) {
            inName = false;
            const size_t open = text.rfind('<', p);
            if (open != String::npos) {
                colour(open, p + 1, 'T');
                const size_t close = text.find('>', open + 1);
                if (close != String::npos && close > p)
                    colour(p + 1, close + 1, 'P');
            }
        } else if (c == '&' && !inName && !inComment) {
            // Only the first eight bytes from the "&" are searched, so the ";" must be at p+1 to
            // p+7. "&hellip;" qualifies with its ";" at 7. With no ";" there, the "&" stays text
            // and no name starts.
            const size_t end = text.substr(0, std::min(n, p + 8)).find(';', p + 1);
            if (end != String::npos) {
                colour(p, end + 1, 'T');
                inName = true;
            }
        } else if (c == ';' && inName) {
            inName = false;
        } else if (c == '<') {
            // A comment covers from "<" through the first two dashes of "-->". "<!-->" paints
            // bytes 0 to 3 and leaves the ">" as text. Continuing at the second dash lets the ">"
            // that ends the comment clear the comment flag.
            if (text.compare(p + 1, 3, "!--") == 0) {
                const size_t end = text.find("-->", p);
                // An unclosed comment takes the rest of the page and ends the reading.
                if (end == String::npos) {
                    colour(p, n, 'C');
                    break;
                }
                colour(p, end + 2, 'C');
                inComment = true;
                next = end + 1;
            } else if (!inComment) {
                // Both finds return npos when nothing is found, so the minimum picks whichever of
                // blank or ">" comes first. The scan resumes at that byte, so a blank there is
                // then handled as the end of the name.
                const size_t stop = std::min(text.find(' ', p + 1), text.find('>', p + 1));
                colour(p, stop == String::npos ? n : stop + 1, 'T');
                if (stop != String::npos)
                    next = stop;
            }
            // A "<" starts a name even inside a comment, though nothing is painted there.
            inName = true;
        } else if (c == '>') {
            // A ">" preceded by two dashes ends the comment. Any ">" ends the name.
            if (p >= 2 && text[p - 2] == '-' && text[p - 1] == '-')
                inComment = false;
            inName = false;
        }
        p = next;
    }
    return kinds;
}

} // namespace plain

// Pages of tags left open, comments, entities and blanks in any order, most of them with a name
// that nothing ends, which the colouring reads once for the rest of the page.
TEST_F(TagColouringTest, ColourTagsGivesThePlainReadingOnAnyPage) {
    static const char* const Pieces[] = {"<", "<b", ">",  " ",  "<!--", "-->", "&amp;", ";",
                                         "&", "x",  "\t", "<<", "--",   "<!-", "\r\n"};
    // A fixed seed gives the same 400 pages on every run, so a failing page can be reproduced from
    // its printed text.
    std::mt19937 random(4471);
    std::uniform_int_distribution<size_t> pick(0, std::size(Pieces) - 1);
    for (int round = 0; round < 400; ++round) {
        String text;
        for (int i = 0; i < 30; ++i)
            text += Pieces[pick(random)];
        TRichEdit* editor = Page(text);
        // The Edit menu is opened first, as a user would, before its Colour Tags item is clicked.
        Form->Edit1->Click();
        Form->ColourTags1->Click();
        ASSERT_EQ(Kinds(*editor), plain::ColourKinds(text)) << text;
    }
}

// Pages where the reading gives the same bytes again and again: every blank after a "<" in a
// script gives the run up to the next ">" (forward, to the block's end), and every blank in an
// entity after a "<" left open gives the run from that "<" (backward, to the page's start). Each
// byte must still end in the look the last run over it gives.
TEST_F(TagColouringTest, ColourTagsGivesThePlainReadingWhereRunsOverlap) {
    struct Case {
        const char* Head;
        const char* Section;
        const char* Tail;
    };
    const Case cases[] = {
        {"<html><body><script>", "for (i = 0; i < n; i++) { s += a[i]; }\r\n",
         "</script></body></html>"},
        {"<script>", "if(a<b)c(); ", "</script>"},
        {"<p>", "<b x", ""},
        {"x<", "& ; ", ">y"},
        {"<", "&a; b ", ""},
        {"<a ", "<!-- c --> <b ", "> <i>"},
    };
    for (const Case& c : cases) {
        String text = c.Head;
        // Each section is repeated until the page reaches at least 6000 bytes, so the overlapping
        // runs occur many times over.
        while (text.size() < 6000)
            text += c.Section;
        text += c.Tail;
        TRichEdit* editor = Page(text);
        Form->Edit1->Click();
        Form->ColourTags1->Click();
        EXPECT_EQ(Kinds(*editor), plain::ColourKinds(text)) << c.Section;
    }
}

TEST_F(TagColouringTest, ColourAllTagsKeepsTheViewTheFlagAndTheHistory) {
    String text;
    for (int line = 0; line < 200; ++line)
        text += "<P ALIGN=LEFT>line " + IntToStr(line) + "</P>\r\n";
    TRichEdit* editor = Page(text);
    editor->SetBounds(0, 0, 300, 200);
    // A typed character gives the editor an undo step, which must survive the full recolouring.
    TypeAt(*editor, 40, "x");
    editor->SetModified(false);
    editor->SetSelStart(30);
    editor->SetSelLength(5);
    Form->ScrollToLine(editor, 50);
    int firstVisible = Form->FirstVisibleLine(editor);

    // Passed false while colouring is off, the call leaves the page unformatted.
    Form->TagColouring->ColourAllTags(false);
    EXPECT_EQ(Kinds(*editor).substr(0, 6), "......") << "colouring is off";

    // Forced on, it colours the page but keeps the selection, the first visible line and the
    // modified flag as they were. The undo history is still there, and status updates are no
    // longer held afterwards.
    Form->TagColouring->ColourAllTags(true);
    EXPECT_EQ(Kinds(*editor).substr(0, 6), "TTTPPP");
    EXPECT_EQ(editor->SelStart(), 30);
    EXPECT_EQ(editor->SelLength(), 5);
    EXPECT_EQ(Form->FirstVisibleLine(editor), firstVisible);
    EXPECT_FALSE(editor->Modified());
    EXPECT_TRUE(editor->CanUndo());
    EXPECT_FALSE(Form->StatusUpdatesHeld());
}

TEST_F(TagColouringTest, ColourTagRangeReadsTheRangeAsItsOwnRulesSay) {
    struct Case {
        const char* Text;
        int Start;
        int Length;
        const char* Kinds;
    };
    // A range covers the byte at Start through the byte at Start + Length. So (2, 8) colours bytes
    // 2 to 10, and (0, 1) on "<!" colours both bytes. Bytes outside the range stay unformatted
    // '.'.
    const Case cases[] = {
        {"<B>bold</B>X", 0, 11, "TTXXXXXTTTTT"},
        {"ab<I>c</I>yz", 2, 8, "..TTXXTTTTT."},
        {"<!-- a > b -->", 0, 13, "CCCCCCCPPPPPPT"},
        {"<A\tB=1>", 0, 6, "TTPPPPT"},
        {"<A HREF=x>t", 3, 7, "...PPPPPPTT"},
        {"<B>", 0, 3, "TTT"},
        {"<!", 0, 1, "XT"},
    };
    for (const Case& c : cases) {
        TRichEdit* editor = Page(c.Text);
        Form->TagColouring->ColourTagRange(c.Start, c.Length);
        EXPECT_EQ(Kinds(*editor), c.Kinds) << c.Text;
    }
}

TEST_F(TagColouringTest, AnInsertedTagIsColouredAndCanBeUndone) {
    TRichEdit* editor = Page("a word here");
    // With colouring on, the inserted tag pair is coloured as it goes in around the selected
    // "word".
    Form->TagColouring->UseColouring(true);
    editor->SetSelStart(2);
    editor->SetSelLength(4);
    editor->SetModified(false);
    Form->TagInsertion->InsertTag("<B>", "</B>", 0);
    EXPECT_EQ(editor->Text(), "a <B>word</B> here");
    EXPECT_EQ(Kinds(*editor), "..TTXXXXXTTTTT....");
    EXPECT_TRUE(editor->Modified());
    // Colouring must not take the place of the insertion in the undo history. The single Undo
    // below restores the text from before the insertion.
    ASSERT_TRUE(editor->CanUndo()) << "colouring leaves the history alone";
    editor->Undo();
    EXPECT_EQ(editor->Text(), "a word here");
}

TEST_F(TagColouringTest, OpeningAPageColoursItWhenColouringIsOn) {
    String path = TestSupport::Sandbox("page.htm");
    WriteProgramFile(path, "<B>x</B>");
    Form->TagColouring->UseColouring(true);
    // A page opened while colouring is on is coloured without being marked as modified.
    int page = Form->Documents->OpenDocument(path, false, true, false);
    ASSERT_GE(page, 0);
    // Opening gives the page the editor font, whose style the text runs take.
    TRichEdit* editor = Form->Memos[page];
    EXPECT_EQ(Kinds(*editor).substr(0, 3), "TTT");
    // After "<B>", byte 3 is text in the stored text look. Byte 4 starts "</B>" in the tag look's
    // blue.
    EXPECT_EQ(editor->ColorAt(3), Form->TagColouring->Looks().Text.Colour);
    EXPECT_EQ(editor->StyleAt(3), Form->TagColouring->Looks().Text.Style);
    EXPECT_EQ(editor->ColorAt(4), clBlue);
    EXPECT_FALSE(editor->Modified());
}

TEST_F(TagColouringTest, ReplaceAllRecoloursThePageWhenColouringIsOn) {
    for (bool coloured : {false, true}) {
        SCOPED_TRACE(coloured);
        TRichEdit* editor = Page("<B>x</B>");
        // The same replacement is run with colouring off and on. Only with colouring on does the
        // inserted "<I>" at bytes 3 to 5 come out as tag.
        Form->TagColouring->UseColouring(coloured);
        Form->UpdateDocumentCommands();
        Named<TMenuItem>(*Form, "Replace1").Click();
        Named<TReplaceDialog>(*Form, "ReplaceDialog").SetFindText("x");
        Named<TReplaceDialog>(*Form, "ReplaceDialog").SetReplaceText("<I>y</I>");
        Named<TReplaceDialog>(*Form, "ReplaceDialog").SetOptions({frDown});
        // Queues the OK answer for the message box that Replace All shows.
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::PressFindDialogButton(Named<TReplaceDialog>(*Form, "ReplaceDialog"),
                                         TFindButton::ReplaceAll);
        ASSERT_EQ(editor->Text(), "<B><I>y</I></B>");
        EXPECT_EQ(Kinds(*editor).substr(3, 3) == "TTT", coloured) << Kinds(*editor);
    }
}

// ---- Typing

TEST_F(TagColouringTest, TypingColoursEachCharacterByWhereItGoes) {
    struct Case {
        const char* Typed;
        const char* Kinds;
    };
    const Case cases[] = {
        {"<B x>y", "TTPPTX"},
        {"<!--a", "TCCCC"},
        {"<P>a<!-- b -->c", "TTTXTCCCCCCCCCX"},
    };
    // Each character is coloured as it is typed, according to where it lands: tag, parameter,
    // comment or text.
    Form->TagColouring->UseColouring(true);
    for (const Case& c : cases) {
        TRichEdit* editor = Page("");
        TypeAt(*editor, 0, c.Typed);
        EXPECT_EQ(editor->Text(), c.Typed);
        EXPECT_EQ(Kinds(*editor), c.Kinds) << c.Typed;
    }
}

TEST_F(TagColouringTest, TypingRecoloursOnlyTheTagAroundTheCaret) {
    String text;
    for (int i = 0; i < 50; ++i)
        text += "<A HREF=x>link</A> text &amp; <!-- note -->\r\n";
    TRichEdit* editor = Page(text);
    Form->TagColouring->UseColouring(true);
    Form->TagColouring->ColourAllTags(false);
    String before = Kinds(*editor);
    // The caret goes to the first line break at or after the page's middle, so the typed comment
    // opens between two lines.
    int middle = static_cast<int>(text.size() / 2);
    middle = static_cast<int>(text.find("\r\n", static_cast<size_t>(middle)));
    TypeAt(*editor, middle, "<!--z");
    String after = Kinds(*editor);
    // Everything before the caret keeps its colouring.
    EXPECT_EQ(after.substr(0, static_cast<size_t>(middle)),
              before.substr(0, static_cast<size_t>(middle)));
    EXPECT_EQ(after.substr(static_cast<size_t>(middle), 6), "TCCCCC")
        << "the comment runs through the character after the caret";
    // Five bytes were inserted, so the text after the caret is compared shifted by five. The line
    // break's '\r', now inside the comment, is the only byte whose kind changed, and that byte is
    // excluded from this comparison.
    EXPECT_EQ(after.substr(static_cast<size_t>(middle) + 6),
              before.substr(static_cast<size_t>(middle) + 1));
}

TEST_F(TagColouringTest, ReplaceModeOrCtrlTypesAnglesAsReferences) {
    struct Case {
        bool Colouring;
        bool ReplaceAngles;
        bool Ctrl;
    };
    // Any of these turns typed angle brackets into references: colouring with replace mode on,
    // replace mode alone, or Ctrl held with both off.
    const Case cases[] = {{true, true, false}, {false, true, false}, {false, false, true}};
    for (const Case& c : cases) {
        TRichEdit* editor = Page("ab");
        Form->TagColouring->UseColouring(c.Colouring);
        Form->TextTransforms->SetReplaceAnglesMode(c.ReplaceAngles);
        TestHooks::SetKeyDown(VK_CONTROL, c.Ctrl);
        editor->SetSelStart(1);
        editor->Perform(WM_CHAR, '<', 0);
        editor->Perform(WM_CHAR, '>', 0);
        TestHooks::SetKeyDown(VK_CONTROL, false);
        EXPECT_EQ(editor->Text(), "a&lt;&gt;b") << c.Colouring << c.ReplaceAngles << c.Ctrl;
        // The caret ends after the inserted text: 1 + the 8 bytes of "&lt;&gt;" = 9.
        EXPECT_EQ(editor->SelStart(), 9);
    }
    // With replace mode off, Ctrl up and colouring off, a typed "<" goes in as itself.
    TRichEdit* editor = Page("ab");
    Form->TextTransforms->SetReplaceAnglesMode(false);
    TypeAt(*editor, 1, "<");
    EXPECT_EQ(editor->Text(), "a<b");
}

// ---- Commands

int StoredInteger(const String& name) {
    TRegistry reg;
    // Returns -1 when the key or value is missing, which no stored colour or flag in these tests
    // equals.
    return reg.OpenKeyReadOnly(ProductKey) && reg.ValueExists(name) ? reg.ReadInteger(name) : -1;
}

TEST_F(TagColouringTest, SetTagColoursStoresWhatWasChosenInOrder) {
    Page("<B x=1>t</B>");
    TTagLooks looks = Form->TagColouring->Looks();
    // A colour the palette lacks must be shown on the fallback square, and kept unchanged when
    // that grid is not clicked.
    looks.Comment.Colour = 0x123456; // not in the palette
    Form->TagColouring->UseLooks(looks);
    TestHooks::AnswerModal([](TForm& shown) {
        auto& dialog = static_cast<TTagColourForm&>(shown);
        // The cast is static because the queued answer is only ever given the tag colour dialog
        // here.
        EXPECT_EQ(dialog.CommentColorGrid->ForegroundIndex(), 0) << "the fallback square";
        EXPECT_EQ(dialog.TagColorGrid->ForegroundIndex(), 12);
        EXPECT_TRUE(dialog.TagBoldCheck->Checked());
        dialog.ParamColorGrid->SetForegroundIndex(4);
        // Setting the index does not fire the grid's click handler, so the handler is called by
        // hand. Square 4 of this grid becomes clNavy.
        dialog.ParamColorGridClick(dialog.ParamColorGrid);
        dialog.ParamBoldCheck->SetChecked(true);
        dialog.OKButton->Click();
    });
    Named<TMenuItem>(*Form, "SetTagColours1").Click();

    EXPECT_EQ(Form->TagColouring->Looks().Param.Colour, clNavy);
    EXPECT_EQ(Form->TagColouring->Looks().Param.Style, TFontStyles{fsBold});
    EXPECT_EQ(Form->TagColouring->Looks().Comment.Colour, static_cast<TColor>(0x123456))
        << "kept without a click";
    EXPECT_EQ(StoredInteger("ParamColour"), static_cast<int>(clNavy));
    EXPECT_EQ(StoredInteger("CommentColour"), 0x123456);
    EXPECT_EQ(StoredInteger("TagBold"), 1);
    EXPECT_EQ(StoredInteger("ParamBold"), 1);
    EXPECT_EQ(StoredInteger("CommentUnderline"), 1);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductKey));
    TStringList names;
    reg.GetValueNames(&names);
    String written;
    // The value names come back in creation order. SplashScreen is left out, and the colour values
    // must appear as one unbroken run in this order.
    for (int i = 0; i < names.Count(); ++i)
        if (names[i] != "SplashScreen")
            written += names[i] + " ";
    EXPECT_NE(written.find("Coloured Tags TagColour ParamColour CommentColour TagBold TagItalic "
                           "TagUnderline ParamBold ParamItalic ParamUnderline CommentBold "
                           "CommentItalic CommentUnderline"),
              String::npos)
        << written;
    // Colouring is off in this test, so choosing colours stores them without recolouring the page.
    EXPECT_EQ(Kinds(*Form->Memos[0]).substr(0, 2), "..") << "no recolouring while it is off";
    ASSERT_NE(TagColourForm, nullptr) << "the dialog stays after its first use";
    TTagColourForm* kept = TagColourForm;

    // The second showing is cancelled. The same dialog object is reused, and the looks and page
    // stay as they were.
    TestHooks::AnswerModalResult(mrCancel);
    Form->TagColouring->UseColouring(true);
    Named<TMenuItem>(*Form, "SetTagColours1").Click();
    EXPECT_EQ(TagColourForm, kept);
    EXPECT_EQ(Form->TagColouring->Looks().Param.Colour, clNavy);
    EXPECT_EQ(Kinds(*Form->Memos[0]).substr(0, 2), "..") << "Cancel changes nothing";
}

// Each grid marks the square of its colour, and a colour outside the palette the grid's own
// default square.
TEST_F(TagColouringTest, SetTagColoursMarksEachColourOnItsGrid) {
    struct Case {
        const char* Situation;
        TColor Tag, Param, Comment;
        int TagSquare, ParamSquare, CommentSquare;
    };
    // Palette colours land on their own squares. A colour outside the palette lands on each grid's
    // own default square: 12 for tags, 9 for parameters and 0 for comments.
    const Case cases[] = {
        {"in the palette", clNavy, clTeal, clPurple, 4, 6, 5},
        {"outside the palette", 0x123456, 0x234567, 0x345678, 12, 9, 0},
    };
    Page("<B>t</B>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        TTagLooks looks = Form->TagColouring->Looks();
        looks.Tag.Colour = c.Tag;
        looks.Param.Colour = c.Param;
        looks.Comment.Colour = c.Comment;
        Form->TagColouring->UseLooks(looks);
        std::array<int, 3> squares{};
        TestHooks::AnswerModal([&squares](TForm& shown) {
            auto& dialog = static_cast<TTagColourForm&>(shown);
            squares = {dialog.TagColorGrid->ForegroundIndex(),
                       dialog.ParamColorGrid->ForegroundIndex(),
                       dialog.CommentColorGrid->ForegroundIndex()};
            // Cancelling leaves the looks alone, so each case sets its own colours afresh.
            dialog.CancelButton->Click();
        });
        Named<TMenuItem>(*Form, "SetTagColours1").Click();
        EXPECT_EQ(squares, (std::array<int, 3>{c.TagSquare, c.ParamSquare, c.CommentSquare}));
    }
}

// The style boxes stand in columns, each under the label that names its style.
TEST_F(TagColouringTest, SetTagColoursShowsEachStyleBoxUnderItsLabel) {
    Page("<B>t</B>");
    bool shown = false;
    TestHooks::AnswerModal([&shown](TForm& dialog) {
        shown = true;
        // Every style box must line up on the left edge of the label above its column.
        for (const char* row : {"Tag", "Param", "Comment"})
            for (const char* style : {"Bold", "Italic", "Underline"}) {
                EXPECT_EQ(Named<TCheckBox>(dialog, String(row) + style + "Check").Left(),
                          Named<TControl>(dialog, String(style) + "Label").Left())
                    << row << style;
            }
        dialog.SetModalResult(mrCancel);
    });
    Named<TMenuItem>(*Form, "SetTagColours1").Click();
    EXPECT_TRUE(shown);
}

TEST_F(TagColouringTest, SwitchingColouringOffGivesEveryPagePlainFormatting) {
    TRichEdit* other = Page("<B>other</B>");
    Form->TagColouring->ColourAllTags(true);
    other->SetSelStart(2);
    other->SetSelLength(3);
    other->SetModified(true);
    // The second page is filled after the first was coloured. Both pages carry colouring before it
    // is switched off.
    TRichEdit* active = Form->Memos[1];
    UsePage(*Form, 1, "/site/two.htm", "<I>two</I>");
    Form->TagColouring->ColourAllTags(true);
    Form->TagColouring->UseColouring(true);
    // The item is checked by hand, so the click below switches colouring off.
    Form->UseTagColouring1->SetChecked(true);

    Form->UseTagColouring1->Click();
    EXPECT_FALSE(Form->TagColouring->ColouringOn());
    EXPECT_FALSE(Form->UseTagColouring1->Checked());
    EXPECT_EQ(StoredInteger("Coloured Tags"), 0);
    EXPECT_EQ(Form->TagColouring->Looks().Text.Colour, clBlack);
    // Switching off gives both pages plain black text. The other page's selection and modified
    // flag stay as they were.
    for (TRichEdit* editor : {other, active})
        for (int k = 0; k < editor->GetTextLen(); ++k) {
            EXPECT_EQ(editor->ColorAt(k), clBlack) << k;
            EXPECT_EQ(editor->StyleAt(k), TFontStyles{}) << k;
        }
    EXPECT_EQ(other->SelStart(), 2);
    EXPECT_EQ(other->SelLength(), 3);
    EXPECT_TRUE(other->Modified());

    // Switching back on stores 1. It recolours only the active page, not the one behind it.
    Form->UseTagColouring1->Click();
    EXPECT_EQ(StoredInteger("Coloured Tags"), 1);
    EXPECT_EQ(active->ColorAt(0), clBlue) << "the active page is coloured again";
    EXPECT_EQ(other->ColorAt(0), clBlack) << "only the active page";
}

TEST_F(TagColouringTest, RemoveTextFormattingLeavesThePagePlainWithTheStoredLayout) {
    // Left Margin 4 and TabWidth 10 fit the tab stops checked below: stop k is at 4 + 10·(k + 1),
    // so stop 0 is at 14 and stop 19 at 204. Left Indent 20 becomes the paragraph's left indent.
    Store(ProductKey, {{"Left Margin", 4}, {"TabWidth", 10}, {"Left Indent", 20}});
    Store(ProductKey + "\\Font", {{"FontColour", static_cast<int>(clMaroon)}});
    TRichEdit* editor = Page("<B>x</B>");
    Form->TagColouring->UseColouring(true);
    Form->TagColouring->ColourAllTags(false);
    editor->SetModified(false);
    // Removing the formatting gives every byte the stored font colour, clMaroon, with no style.
    // The text look takes that colour too, and the page is not marked as modified.
    Named<TMenuItem>(*Form, "RemoveTextFormatting2").Click();
    for (int k = 0; k < editor->GetTextLen(); ++k) {
        EXPECT_EQ(editor->ColorAt(k), clMaroon) << k;
        EXPECT_EQ(editor->StyleAt(k), TFontStyles{}) << k;
    }
    EXPECT_EQ(Form->TagColouring->Looks().Text.Colour, clMaroon);
    EXPECT_EQ(editor->Paragraph().TabCount(), 20);
    EXPECT_EQ(editor->Paragraph().Tab(0), 14);
    EXPECT_EQ(editor->Paragraph().Tab(19), 204);
    EXPECT_EQ(editor->Paragraph().FirstIndent(), 4);
    EXPECT_EQ(editor->Paragraph().LeftIndent(), 20);
    EXPECT_EQ(editor->Paragraph().RightIndent(), 5);
    EXPECT_FALSE(editor->Modified());
}

TEST_F(TagColouringTest, MarksShowWithoutChangingThePageOrWhatIsSaved) {
    // A page of its own bullets, guillemets and pilcrows, and one without any blank.
    const String texts[] = {"a\x95 b\t\xbb\xb6\r\nc", "a\tb\r\nc"};
    for (const String& text : texts) {
        TRichEdit* editor = Page(text);
        editor->SetModified(false);
        // Showing marks changes only how the page is drawn. Its text and modified flag stay the
        // same.
        Form->ShowHideMarks1->Click();
        EXPECT_TRUE(editor->ShowMarks());
        EXPECT_EQ(editor->Text(), text);
        EXPECT_FALSE(editor->Modified());
        String path = TestSupport::Sandbox("marks.htm");
        // The page is saved under a sandbox path, so the bytes on disk can be compared with the
        // text, marks and all.
        Form->FileNames[0] = path;
        editor->SetModified(true);
        ASSERT_TRUE(Form->Documents->SaveDocument(0, false, false));
        EXPECT_EQ(ReadFileBytes(path), text);
        Form->ShowHideMarks1->Click();
        EXPECT_FALSE(editor->ShowMarks());
        EXPECT_EQ(editor->Text(), text);
    }
    // The toggle affected only page 0, so the second page still hides its marks.
    EXPECT_FALSE(Form->Memos[1]->ShowMarks()) << "each page has its own";
}

} // namespace
