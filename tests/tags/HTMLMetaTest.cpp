// The META dialog: the reading pass over the page's META tags, the block written back after the
// HEAD start tag, Cancel, dates typed in short forms, the settings it keeps, and keyword
// extraction with its exclusion list.

#include "tags/HTMLMeta.h"
#include "ElementDialogSupport.h"
#include "editor/TagColouring.h"
#include "platform/ComCtrls.h"
#include "platform/Registry.h"
#include "platform/StdCtrls.h"
#include "tags/ElementDialogs.h"

#include <random>

using TestSupport::Named;

using namespace ElementDialogSupport;

namespace {

// Fixture for the dialog's own tests; the helpers used unqualified below (Main, OpenPage,
// PageText, Caret, Editor, Answer) are not declared in this file.
class MetaDialogTest : public ElementDialogTest {
protected:
    // Shows the dialog for the open page and answers it.
    void RunMeta(std::function<void(THTMLMetaForm&)> answer) {
        // The answer is queued before the click, so that it is waiting when the toolbar button
        // shows the dialog and runs inside that showing.
        Answer<THTMLMetaForm>(answer);
        TestSupport::Named<TQmToolbarButton>(*Main, "MetaButton").Click();
    }
    // The Generator line that ends every expected block; its content carries the caption of the
    // main window's VerLabelInvis label.
    String Generator() const {
        return "<META NAME=\"Generator\" CONTENT=\"Quiltmarker " + Main->VerLabelInvis->Caption() +
               "\">\r\n";
    }
};

} // namespace

// Each case gives a page, the text expected once the known META tags are taken out, and a check on
// the fields those tags filled.
TEST(MetaTags, TheReadingPassTakesTheKnownTagsAndKeepsEverythingElse) {
    struct Case {
        const char* Name;
        String Page;
        String Rest;
        std::function<void(const TMetaFields&)> Check;
    };
    // The "old" presets set in the loop let a case tell a field the pass never touched from one it
    // set, even to an empty string.
    const Case cases[] = {
        {"keywords in lower case, an author tag kept with its line break",
         "<head>\r\n<meta name=\"keywords\" content=\"a,B\">\r\n<META NAME=\"author\" "
         "CONTENT=\"me\">\r\n\r\n<title>t</title>",
         "<head>\r\n<META NAME=\"author\" CONTENT=\"me\">\r\n\r\n<title>t</title>",
         [](const TMetaFields& f) { EXPECT_EQ(f.Keywords, "a,B"); }},
        {"attributes in any order and case", "<Meta Content=\"x y\"   nAme=\"Description\">rest",
         "rest", [](const TMetaFields& f) { EXPECT_EQ(f.Description, "x y"); }},
        {"a lone line feed or carriage return ends a known tag's line",
         "<META NAME=\"keywords\" CONTENT=\"k\">\n<META NAME=\"rating\" CONTENT=\"R\">\rrest",
         "rest",
         [](const TMetaFields& f) {
             EXPECT_EQ(f.Keywords, "k");
             EXPECT_EQ(f.Rating, "R");
         }},
        {"blanks around = make an unknown tag", "<META NAME = \"rating\" CONTENT=\"R\">\nx",
         "<META NAME = \"rating\" CONTENT=\"R\">\nx",
         [](const TMetaFields& f) { EXPECT_EQ(f.Rating, "old"); }},
        {"an empty value, and none at all",
         "<META NAME=\"rating\" CONTENT=\"\"><META "
         "NAME=\"objecttype\" CONTENT=\">",
         "",
         [](const TMetaFields& f) {
             // The empty CONTENT sets Rating to "", while the second tag's CONTENT has no closing
             // quote, so ObjectType keeps "old"; both tags still leave the page, since the rest is
             // empty.
             EXPECT_EQ(f.Rating, "");
             EXPECT_EQ(f.ObjectType, "old");
         }},
        {"a target without its closing quote", "<META HTTP-EQUIV=\"Window-target\" CONTENT=\"_top>",
         "", [](const TMetaFields& f) { EXPECT_EQ(f.TargetWindow, "old"); }},
        {"robots and no-cache",
         "<META NAME=\"robots\" CONTENT=\"NOINDEX,FOLLOW\"><META HTTP-EQUIV=\"Pragma\" "
         "CONTENT=\"no-cache\">",
         "",
         [](const TMetaFields& f) {
             EXPECT_TRUE(f.DontIndex);
             EXPECT_FALSE(f.DontFollow);
             EXPECT_TRUE(f.NoCache);
         }},
        {"refresh with a URL", "<META HTTP-EQUIV=\"Refresh\" CONTENT=\"10; url=Next.html\">", "",
         [](const TMetaFields& f) {
             // The number before the semicolon becomes RedirectSecs and the text after "url="
             // becomes RedirectURL.
             EXPECT_EQ(f.RedirectSecs, "10");
             EXPECT_EQ(f.RedirectURL, "Next.html");
         }},
        {"refresh without one", "<META HTTP-EQUIV=\"REFRESH\" CONTENT=\"10\">", "",
         [](const TMetaFields& f) { EXPECT_EQ(f.RedirectURL, "old"); }},
        {"a META that never closes", "a<META NAME=\"keywords\" CONTENT=\"k\"",
         "a<META NAME=\"keywords\" CONTENT=\"k\"",
         [](const TMetaFields& f) { EXPECT_EQ(f.Keywords, "old"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMetaFields fields;
        // Every field a case checks for being left alone starts at "old".
        fields.Keywords = fields.Rating = fields.ObjectType = fields.TargetWindow = "old";
        fields.RedirectURL = "old";
        // TakeMetaTags returns the page without the tags it read and fills the fields passed to
        // it.
        EXPECT_EQ(TakeMetaTags(c.Page, fields), c.Rest);
        c.Check(fields);
    }
}

TEST_F(MetaDialogTest, OKWritesOneBlockAfterTheHeadAndReadsItBackTheSame) {
    struct Case {
        const char* Name;
        String Page;
        String Before; // the page up to the block
        String After;
    };
    // The block goes right after the HEAD start tag, matched in any case and with attributes
    // ("<HEADER>" is not a head); with no head it goes at the very start, so Before is empty.
    const Case cases[] = {
        {"a head in lower case", "<html><head>\r\n<meta name=KEYWORDS>\r\n<title>t</title>",
         "<html><head>", "\r\n<meta name=KEYWORDS>\r\n<title>t</title>"},
        {"a head with attributes", "<HEADER><HEAD profile=\"p\"><TITLE>",
         "<HEADER><HEAD profile=\"p\">", "<TITLE>"},
        {"no head", "<P>text", "", "<P>text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage(c.Page, 0, 0);
        // The memo's quotes and ampersand test escaping; the revisit and object-type fields are
        // emptied, so they add no line; a redirect URL is given; and DontFollow makes the robots
        // line INDEX,NOFOLLOW.
        RunMeta([](THTMLMetaForm& form) {
            form.KeywordMemo->SetText("cats, \"dogs\" & mice");
            form.RevisitEdit->SetText("");
            form.ObjectTypeEdit->SetText("");
            form.RedirectURLEdit->SetText("next.htm");
            form.DontFollowCheck->SetChecked(true);
            form.OKButton->Click();
        });
        // Expected block: a leading line break, one tag per line, quotes and ampersands written as
        // &quot; and &amp;, a refresh of 5 seconds and a rating of General that this answer never
        // sets, then the Generator line.
        String block = "\r\n<META NAME=\"keywords\" CONTENT=\"cats, &quot;dogs&quot; &amp; "
                       "mice\">\r\n<META NAME=\"rating\" CONTENT=\"General\">\r\n"
                       "<META HTTP-EQUIV=\"refresh\" content=\"5; url=next.htm\">\r\n"
                       "<META NAME=\"robots\" CONTENT=\"INDEX,NOFOLLOW\">\r\n" +
                       Generator();
        // The first case's rest starts with "\r\n", so the Generator line's own "\r\n" is dropped
        // and only one line break separates the block from the rest.
        if (c.After.starts_with("\r\n")) // one line break between the block and the rest
            block.resize(block.size() - 2);
        EXPECT_EQ(PageText(), c.Before + block + c.After);
        // The caret is left just past the block.
        EXPECT_EQ(Caret(), static_cast<int>((c.Before + block).size()));

        // Shown again and confirmed unchanged, the page stays as it is.
        const String written = PageText();
        // Shown again, the dialog reads the block back into its fields, and OK writes the same
        // block in the same place.
        RunMeta([](THTMLMetaForm& form) { form.OKButton->Click(); });
        EXPECT_EQ(PageText(), written);
    }
}

TEST_F(MetaDialogTest, CancelLeavesThePageAsItWas) {
    const String page = "<HEAD>\r\n<META NAME=\"keywords\" CONTENT=\"k\">\r\n</HEAD>";
    // The caret is at 5, just past "<HEAD>", and must come back there after Cancel.
    OpenPage(page, 5, 0);
    // Cleared so that the check below shows that Cancel leaves the page unmodified.
    Editor()->SetModified(false);
    String pageWhileShown;
    RunMeta([&](THTMLMetaForm& form) {
        // While the dialog shows, the known META tag is gone from the page together with its line
        // break, since its content sits in the dialog's fields.
        pageWhileShown = PageText();
        EXPECT_EQ(form.KeywordMemo->Text(), "k");
        form.CancelButton->Click();
    });
    EXPECT_EQ(pageWhileShown, "<HEAD>\r\n</HEAD>");
    EXPECT_EQ(PageText(), page);
    EXPECT_FALSE(Editor()->Modified());
    EXPECT_EQ(Caret(), 5);
    EXPECT_NE(HTMLMetaForm, nullptr); // kept, with its fields, for the next use
}

// The page is set whole while the dialog shows and again at Cancel: with colouring on it stays
// coloured throughout, and Cancel gives back the selection, the view and the status bar's line.
TEST_F(MetaDialogTest, AColouredPageKeepsItsColoursAndItsPlaceThroughTheDialog) {
    // Tags are blue and text black, so the colour at a position tells a tag from text.
    Main->TagColouring->UseColouring(true);
    TTagLooks looks = Main->TagColouring->Looks();
    looks.Tag.Colour = clBlue;
    looks.Text.Colour = clBlack;
    Main->TagColouring->UseLooks(looks);
    String page = "<HEAD>\r\n<META NAME=\"keywords\" CONTENT=\"k\">\r\n</HEAD>\r\n";
    // 200 lines make the page long enough to scroll.
    for (int line = 0; line < 200; ++line)
        page += "<P>words " + IntToStr(line) + "\r\n";
    // The selection starts 3 characters into "<P>words 150", just after "<P>", and is 5 long,
    // covering "words".
    const int selStart = static_cast<int>(page.find("<P>words 150"));
    OpenPage(page, selStart + 3, 5);
    Main->ScrollToLine(Editor(), 140);
    const int firstVisible = Main->FirstVisibleLine(Editor());
    // Guards that the scroll happened, so a first visible line unchanged after Cancel proves the
    // view was given back.
    ASSERT_GT(firstVisible, 0);
    // Colours the page, and brings the status bar's caret panel up to date before its text is
    // kept.
    Main->ColourTags1->Click();
    Main->UpdateStatusBar();
    const String line = MainWindowSupport::PanelText(*Main, THTMLEMainForm::CaretPanel);
    TColor colourWhileShown = clBlack;
    Answer<THTMLMetaForm>([&](THTMLMetaForm& form) {
        // Read while the dialog shows, after the page has been set whole without its META tags.
        colourWhileShown = Editor()->ColorAt(0);
        // The keyword button reads the page before Cancel, so Cancel must restore it after that
        // pass too.
        form.KeywordButton->Click();
        form.CancelButton->Click();
    });
    // Clicked directly, because the answer is already queued by Answer above.
    Named<TQmToolbarButton>(*Main, "MetaButton").Click();
    EXPECT_EQ(colourWhileShown, clBlue);
    ASSERT_EQ(PageText(), page);
    // The HEAD tag at 0, the P tag at selStart and the closing HEAD tag are all tags, so each must
    // be blue again after Cancel.
    for (int at : {0, selStart, static_cast<int>(page.find("</HEAD>"))})
        EXPECT_EQ(Editor()->ColorAt(at), clBlue) << at;
    EXPECT_EQ(Editor()->ColorAt(selStart + 3), clBlack);
    EXPECT_EQ(Caret(), selStart + 3);
    EXPECT_EQ(Editor()->SelLength(), 5);
    EXPECT_EQ(Main->FirstVisibleLine(Editor()), firstVisible);
    EXPECT_EQ(MainWindowSupport::PanelText(*Main, THTMLEMainForm::CaretPanel), line);

    RunMeta([](THTMLMetaForm& form) { form.OKButton->Click(); });
    // The last "<P>" lies after the inserted block, so its colour shows that colouring reaches
    // past the new text.
    const int last = static_cast<int>(PageText().rfind("<P>"));
    EXPECT_EQ(Editor()->ColorAt(last), clBlue) << "the page after the new block";
}

TEST_F(MetaDialogTest, DatesTypedShortAreWrittenLong) {
    struct Case {
        const char* Typed;
        bool US;
        bool ISO;
        const char* Result;
    };
    // Without US order "1/2/03" is day 1 of month 2, and with it month 1, day 2. The two-digit
    // years 03 and 97 become 2003 and 1997. A one-digit year, an ISO date before 1900, an ISO
    // month of 13 and a word are all left as typed.
    const Case cases[] = {
        {"1/2/03", false, false, "Sat, 1 Feb, 2003 00:00:00 GMT"},
        {"1/2/03", true, false, "Thu, 2 Jan, 2003 00:00:00 GMT"},
        {"17-7-97", false, false, "Thu, 17 Jul, 1997 00:00:00 GMT"},
        {"1/2/8", false, false, "1/2/8"},
        {"20010315", false, true, "Thu, 15 Mar, 2001 00:00:00 GMT"},
        {"18991231", false, true, "18991231"},
        {"20011315", false, true, "20011315"},
        {"tomorrow", false, false, "tomorrow"},
    };
    // Made directly and never shown; setting an edit's text converts it at once, so the text can
    // be read back in the next statement.
    THTMLMetaForm form(nullptr, Main->Settings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        form.USDates->SetChecked(c.US);
        form.ISOCheckBox->SetChecked(c.ISO);
        form.CreationEdit->SetText(c.Typed);
        EXPECT_EQ(form.CreationEdit->Text(), c.Result);
    }
    form.ISOCheckBox->SetChecked(false);
    // February has no 31st, so a message box is shown; its answer is queued first, and the text
    // stays as typed.
    TestHooks::AnswerMessageBox(IDOK);
    form.ExpireEdit->SetText("31/2/03");
    EXPECT_EQ(form.ExpireEdit->Text(), "31/2/03");
    EXPECT_EQ(TestHooks::Prompts().back().Kind, "MessageBox");
}

TEST_F(MetaDialogTest, SettingsAndHints) {
    {
        THTMLMetaForm form(nullptr, Main->Settings());
        form.USDates->SetChecked(true);
        form.ISOCheckBox->SetChecked(true);
        // The ISO box clears the US box: the two orders exclude each other.
        EXPECT_FALSE(form.USDates->Checked());
        // A hint starting with "*" is shown without the star and with $DATE written as yyyymmdd,
        // since ISO is on; a hint without a star empties the label.
        Application->SetHint("*Type it as $DATE now");
        EXPECT_EQ(form.HintLabel->Caption(), "Type it as yyyymmdd now");
        Application->SetHint("no star");
        EXPECT_EQ(form.HintLabel->Caption(), "");
        form.CopyrightEdit->SetText("Ann Smith - 1999");
        form.ReplyToEdit->SetText("ann@x.org");
        form.OKButton->Click();
        // The hint pause is set to 5000 milliseconds once OK has been clicked.
        EXPECT_EQ(Application->HintHidePause(), 5000);
    }
    THTMLMetaForm again(nullptr, Main->Settings());
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    EXPECT_EQ(again.CopyrightEdit->Text(), "Ann Smith - " + IntToStr(year));
    EXPECT_EQ(again.ReplyToEdit->Text(), "ann@x.org");
    EXPECT_TRUE(again.ISOCheckBox->Checked());
    EXPECT_FALSE(again.USDates->Checked());
}

// Words are counted without regard to case and shown in their first spelling ("The" 3 in the first
// case). Ties are ordered by character order, so "A09z" comes before "andor". Words of fewer than
// three letters ("ab", "a", "b") are dropped, "e-mail" and "E.mail" count as one "email",
// attribute text inside tags is not counted, and an excluded word drops in any case.
TEST(MetaTags, KeywordsAreCountedOutsideTagsWithoutPunctuation) {
    struct Case {
        const char* Name;
        String Page;
        std::unordered_set<String> Excluded;
        std::vector<String> Items;
    };
    const Case cases[] = {
        {"the example paragraph",
         "<P>The cat, the CAT and the dog.</P> x",
         {},
         {"      3    The", "      2    cat", "      1    and", "      1    dog"}},
        {"punctuation, short words, excluded words in any case",
         "<b>e-mail</b> don't ab THE it's <i class=\"x\">E.mail</i> a > b",
         {"the"},
         {"      2    email", "      1    dont", "      1    its"}},
        {"a < with no > after it is text", "word <word", {}, {"      2    word"}},
        {"each end of every punctuation range goes, letters and digits beside them stay",
         "and/or !ho:me@ [fo`o] {ba~r} A09z",
         {},
         {"      1    A09z", "      1    andor", "      1    bar", "      1    foo",
          "      1    home"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<String> items;
        for (const TKeywordCount& k : CountKeywords(c.Page, c.Excluded))
            items.push_back(KeywordItem(k));
        EXPECT_EQ(items, c.Items);
    }
    // A four-digit count fills the count's place, leaving four blanks before the word.
    EXPECT_EQ(KeywordItem({"many", 1234}), "1234    many");
    // WordOfItem takes a shown item back to its word, whatever the blanks before it.
    EXPECT_EQ(WordOfItem("     12    word"), "word");
}

namespace plain {

// Every tag, from a "<" to the next ">", as one blank; a "<" that no ">" follows stays.
String WithoutTags(const String& page) {
    String text;
    for (size_t i = 0; i < page.size(); ++i) {
        // A ">" is looked for only from a "<"; e.g. "a<b>c" gives "a c", and "<<b>" is one tag
        // from its first "<".
        const size_t close = page[i] == '<' ? page.find('>', i + 1) : String::npos;
        if (close == String::npos) {
            text += page[i];
        } else {
            text += ' ';
            // Setting i to the ">" lets the loop's ++i step past it.
            i = close;
        }
    }
    return text;
}

// The block's place read plainly: just past the first "<HEAD>" in any case; failing that, past the
// ">" after the first "<HEAD" that a blank or control character follows and a ">" comes after;
// failing both, 0. "<HEADER>" fails because an "E" follows "<HEAD".
int MetaBlockPosition(const String& page) {
    const String upper = UpperCase(page);
    if (upper.find("<HEAD>") != String::npos)
        return static_cast<int>(upper.find("<HEAD>") + 6);
    // Checking at + 5 < size keeps the index inside the page when "<HEAD" is its last text.
    for (size_t at = upper.find("<HEAD"); at != String::npos; at = upper.find("<HEAD", at + 1))
        if (at + 5 < page.size() && static_cast<unsigned char>(page[at + 5]) <= ' ' &&
            page.find('>', at) != String::npos)
            return static_cast<int>(page.find('>', at) + 1);
    return 0;
}

} // namespace plain

// Pages of tags left open and heads of every shape, read once however many "<" no ">" follows.
TEST(MetaTags, KeywordsAndTheBlockPlaceGiveThePlainReadingOnAnyPage) {
    // Lone "<" and ">", "<<", heads with and without ">", and a tab and CRLF after "<Head", so
    // that every branch of both readings comes up.
    static const char* const Pieces[] = {"<",   ">",   "Cat", " ",  "<head", "<HEAD>",   "\t",
                                         "<b>", "cat", ".",   "<<", "dog",   "<Head\r\n"};
    // A fixed seed gives the same 2000 pages on every run, and each failure prints its page.
    std::mt19937 random(3307);
    std::uniform_int_distribution<size_t> pick(0, std::size(Pieces) - 1);
    auto items = [](const String& page) {
        std::vector<String> found;
        for (const TKeywordCount& k : CountKeywords(page, {"dog"}))
            found.push_back(KeywordItem(k));
        return found;
    };
    for (int round = 0; round < 2000; ++round) {
        String page;
        for (int i = 0; i < 25; ++i)
            page += Pieces[pick(random)];
        // "dog" is excluded on both sides, so the exclusion list is used on pages of every shape.
        ASSERT_EQ(items(page), items(plain::WithoutTags(page))) << page;
        ASSERT_EQ(MetaBlockPosition(page), plain::MetaBlockPosition(page)) << page;
    }
}

TEST_F(MetaDialogTest, KeywordsPickedFromThePageAndTheExclusionList) {
    // The exclusion list starts with "and" alone.
    WriteProgramFile(ExcludedWordsFile(), "and\r\n");
    OpenPage("<HEAD><META NAME=\"keywords\" CONTENT=\"old\"></HEAD><BODY>Big cats and big "
             "dogs, cats</BODY>",
             0, 0);
    RunMeta([](THTMLMetaForm& form) {
        form.KeywordButton->Click();
        // "Big cats and big dogs, cats" gives Big 2, cats 2 and dogs 1 once "and" is excluded; the
        // META's "old" does not count, as the reading pass took that tag off the page.
        ASSERT_EQ(form.KeyList->Items().Count(), 3);
        EXPECT_EQ(form.PageControl1->ActivePage(), form.KeySheet);
        EXPECT_EQ(form.KeyList->Items()[0], "      2    Big");
        // Items 0 and 2 are "Big" and "dogs"; Add Key appends each to the memo after a comma.
        form.KeyList->SetSelected(0, true);
        form.KeyList->SetSelected(2, true);
        form.AddKeyButton->Click();
        EXPECT_EQ(form.KeywordMemo->Text(), "old,Big,dogs");
        // Adding to the exclusion list shows a message box, answered first; counting again then
        // leaves only "cats".
        TestHooks::AnswerMessageBox(IDOK);
        form.AddExButton->Click();
        form.KeywordButton->Click();
        ASSERT_EQ(form.KeyList->Items().Count(), 1);
        EXPECT_EQ(form.KeyList->Items()[0], "      2    cats");
        form.CancelButton->Click();
    });
    TStringList saved;
    saved.LoadFromFile(ExcludedWordsFile());
    // The saved list holds the earlier word and then the new ones, one per CRLF line.
    EXPECT_EQ(saved.Text(), "and\r\nBig\r\ndogs\r\n");
}

// The exclusion list is added to as it is on disk when it is written: words another program
// put in it just before are never written over; the user is told the words were not added.
TEST_F(MetaDialogTest, TheExclusionListKeepsAnotherProgramsChange) {
    WriteProgramFile(ExcludedWordsFile(), "and\r\n");
    OpenPage("<BODY>Big cats</BODY>", 0, 0);
    // The hook sees each temporary file's name; Pos returning 1 means the name starts with
    // ".exwords.txt", and the list on disk is then replaced just before it is written.
    SetTemporaryFileHookForTests([](const String& tempName) {
        if (Pos(".exwords.txt", ExtractFileName(tempName)) == 1)
            TestSupport::PlantFile(ExcludedWordsFile(), "theirs\r\n");
    });
    RunMeta([](THTMLMetaForm& form) {
        form.KeywordButton->Click();
        form.KeyList->SetSelected(0, true);
        TestHooks::AnswerMessageBox(IDOK);
        form.AddExButton->Click();
        form.CancelButton->Click();
    });
    SetTemporaryFileHookForTests(nullptr);
    // The planted list is left as it is: "Big" was not added, and "theirs" was not written over.
    EXPECT_EQ(ReadFileBytes(ExcludedWordsFile()), "theirs\r\n");
    ASSERT_FALSE(TestHooks::Prompts().empty());
    // The last prompt names the list's file, and does not report the words as added.
    EXPECT_NE(Pos(ExcludedWordsFile(), TestHooks::Prompts().back().Text), 0);
    EXPECT_EQ(Pos("successfully", TestHooks::Prompts().back().Text), 0);
}
