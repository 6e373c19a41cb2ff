// The site analyser on a small site in a temporary folder: what each pass puts in which list,
// the BODY background, the trace of local links, the report's exact lines, and the command in
// the window with its questions, its refusals while it runs and its closing.

#include "site/SiteAnalyser.h"
#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/FileListBox.h"
#include "platform/Forms.h"
#include "platform/RichEdit.h"
#include "platform/TestHooks.h"
#include "site/FilePane.h"
#include "site/ReportPane.h"
#include "site/SiteAnalysing.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace MainWindowSupport;

namespace {

// The window tests wrap each page in these two lines so that it reads as HTML; x.bin, which starts
// with control bytes and has no wrapper, is the file the window asks about.
const String Html = "<HTML>\r\n";
const String HtmlEnd = "</HTML>\r\n";

// Each test gets its own sandbox folder holding five files under the names the test pages refer
// to, plus anchors.htm, which declares only the anchor "part". A source or link counts as found or
// missing by whether its name is in this folder.
class SiteTest : public testing::Test {
protected:
    void SetUp() override {
        // The trailing delimiter lets Site + name form a path, and it makes expected report lines
        // such as Site + "c.htm" match the full paths the code reports.
        Site = IncludeTrailingPathDelimiter(TestSupport::Sandbox("site"));
        std::filesystem::create_directories(Site);
        // The content "x" does not matter here; only the name's presence in the folder does.
        for (const char* name : {"pic.gif", "my pic.gif", "bg.gif", "page.htm", "cut.gif"})
            WriteProgramFile(Site + name, "x");
        // With only "part" declared, anchors.htm#part resolves and anchors.htm#other does not.
        WriteProgramFile(Site + "anchors.htm", "<a name=\"part\">");
    }

    // Each value a pass gave, as "list:value".
    std::vector<String> Pass(const String& text, bool images) {
        // Each value the pass reports is recorded as its list number, a colon and the value, in
        // the order the pass reports them.
        std::vector<String> seen;
        TSiteFiles files(Site);
        // The last callback always returns true, so the pass is never told to stop and must report
        // that it finished.
        bool done = AnalysePageText(
            text, images, files,
            [&](TAnalyserList list, const String& value) {
                seen.push_back(IntToStr(list) + ":" + value);
            },
            [] { return true; });
        EXPECT_TRUE(done);
        return seen;
    }

    String Site;
};

TEST_F(SiteTest, ImagePassSortsEachSourceIntoItsList) {
    const String page = "<img src=\"pic.gif\"><IMG SRC=gone.gif>\r\n"
                        "<!-- <img src=\"cut.gif\"> -->\r\n"
                        "<img src=\"http://x.org/a.gif\"><img src=\"my%20pic.gif\">\r\n"
                        "<img src=\"Pic.gif\"><img src=\"pic.gif?v=2\"><img src=\"unclosed.gif";
    // Traced by entry: pic.gif exists; unquoted upper-case gone.gif does not; cut.gif sits inside
    // a comment; the http source is external; my%20pic.gif is decoded before lookup; Pic.gif
    // misses only by case; the query on pic.gif?v=2 does not stop the match, yet the value is
    // reported whole; the unterminated source is reported with "... ..." appended.
    EXPECT_EQ(Pass(page, true),
              (std::vector<String>{"0:pic.gif", "1:gone.gif", "2:cut.gif", "3:http://x.org/a.gif",
                                   "0:my pic.gif",
                                   // Linux names differ by case: another case is missing.
                                   "1:Pic.gif", "0:pic.gif?v=2", "1:unclosed.gif... ..."}));
}

TEST_F(SiteTest, LinkPassSortsEachTargetIntoItsList) {
    const String page =
        "<A NAME=\"top\"><a href=\"page.htm\"><a href=\"#top\"><a href=\"#nowhere\">"
        "<a href=\"anchors.htm#part\"><a href=\"anchors.htm#other\"><a href=\"gone.htm#part\">"
        "<a href=\"mailto:x\"><a href=\"//cdn/x\"><a href=\"PAGE.htm\">"
        "<a href=\"page.htm?q=1\"><!-- <a href=\"old.htm\"> --><a href=\"gone.htm\">";
    // "#top" matches the A NAME on the same page and "#nowhere" matches nothing. mailto and
    // "//cdn" land in the same list. PAGE.htm misses by case, the query on page.htm?q=1 still
    // matches, and old.htm is reported from inside its comment.
    EXPECT_EQ(
        Pass(page, false),
        (std::vector<String>{"4:page.htm", "4:#top", "5:#nowhere", "4:anchors.htm#part",
                             "5:anchors.htm#other", "5:gone.htm#part", "7:mailto:x", "7://cdn/x",
                             "5:PAGE.htm", "4:page.htm?q=1", "6:old.htm", "5:gone.htm"}));
}

// Only the BODY tag's own BACKGROUND counts, quoted or not, whole.
TEST_F(SiteTest, BackgroundComesFromTheBodyTagOnly) {
    // Each case pairs a page with the exact values the image pass must report for it; an empty
    // vector means the pass reports nothing.
    const struct {
        const char* Page;
        std::vector<String> Seen;
    } cases[] = {
        {"<body background=\"bg.gif\">", {"0:bg.gif [BACKGROUND]"}},
        {"<BODY BACKGROUND=bg.gif TEXT=red>", {"0:bg.gif [BACKGROUND]"}},
        {"<BODY BACKGROUND=bg.gif\nTEXT=red>", {"0:bg.gif [BACKGROUND]"}},
        {"<body background='none.gif'>", {"1:none.gif [BACKGROUND]"}},
        {"<body><td background=\"bg.gif\">", {}},
        {"<td background=\"bg.gif\">", {}},
        {"<body background=\"bg.gif", {"0:bg.gif [BACKGROUND]"}},
    };
    // The case's page is printed on failure so it shows which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(Pass(c.Page, true), c.Seen) << c.Page;
}

// Only the first 50 comments are recorded: an image in the 51st counts as used.
TEST_F(SiteTest, FiftyFirstCommentIsNotRecorded) {
    // Fifty comments with no content come first, so the comment holding the image is the 51st.
    String page;
    for (int i = 0; i < 50; ++i)
        page += "<!-- c -->";
    page += "<!-- <img src=\"pic.gif\"> -->";
    // pic.gif comes out in the same list as a plain, uncommented pic.gif, because the 51st comment
    // is not recorded.
    EXPECT_EQ(Pass(page, true), (std::vector<String>{"0:pic.gif"}));
}

TEST(SiteAnalyserText, EscapesAreDecoded) {
    // The three valid escapes decode to a space, a slash and a newline. "%zz" has no hex digits,
    // and the final "%4" has only one, so both stay as written.
    EXPECT_EQ(DecodeEscapes("a%20b%2Fc%0A%zz%4"), "a b/c\n%zz%4");
    // Tag case does not matter for the test, while control bytes make the text fail.
    EXPECT_TRUE(LooksLikeHtml("<html><body></Html>"));
    EXPECT_FALSE(LooksLikeHtml("<html>\x01\x02"));
}

// Pages that link to each other are reached once; the missing page reached by following is
// reported by its full path; no link leaves the folder.
TEST_F(SiteTest, TraceFollowsLocalLinksWithoutLoopingOrLeaving) {
    // a.htm links to b.htm with a fragment, to itself, to a mailto address, to the parent folder
    // and to an absolute path. Only the first two are local to Site.
    WriteProgramFile(Site + "a.htm", "<a href=\"b.htm#x\">b</a> <a href=\"a.htm\">\r\n"
                                     "<a href=\"mailto:me@x\"> <a href=\"../up.htm\">\r\n"
                                     "<a href=\"/etc/passwd\">");
    // b.htm reaches "f x.htm" through an escaped frame source and names two pages that do not
    // exist.
    WriteProgramFile(Site + "b.htm", "<a href=\"a.htm\"><a href=\"c.htm\">\r\n"
                                     "<frame src=\"f%20x.htm\"><a href=\"PAGE.htm\">");
    WriteProgramFile(Site + "f x.htm", "<a href=\"b.htm\">");
    // Tracing starts from a.htm; the continue callback always says yes.
    TLinkTrace trace = TraceLocalLinks(Site, "a.htm", [] { return true; });
    EXPECT_FALSE(trace.Aborted);
    // Each page is listed once even though a and b link to each other, and f x.htm appears
    // decoded. The two missing pages are given with full paths, PAGE.htm before c.htm. Neither
    // up.htm nor /etc/passwd appears in either list.
    EXPECT_EQ(TraceReportLines(trace),
              (std::vector<String>{"  3 INTERNAL LINKS FOUND:", "     a.htm", "     b.htm",
                                   "     f x.htm", "======================================",
                                   "  THE FOLLOWING 2 FILES WERE NOT FOUND:",
                                   "     " + Site + "PAGE.htm", "     " + Site + "c.htm"}));

    // A page linking to itself and to one missing page.
    WriteProgramFile(Site + "self.htm", "<a href=\"self.htm\"><a href=\"none.htm\">");
    // With one page found and one missing, both headings use the singular wording.
    EXPECT_EQ(
        TraceReportLines(TraceLocalLinks(Site, "self.htm", [] { return true; })),
        (std::vector<String>{"  1 INTERNAL LINK FOUND:", "     self.htm",
                             "======================================",
                             "  THE FOLLOWING FILE WAS NOT FOUND:", "     " + Site + "none.htm"}));
    // A continue callback that returns false stops the trace and marks it Aborted.
    EXPECT_TRUE(TraceLocalLinks(Site, "a.htm", [] { return false; }).Aborted);
}

// The styling is dropped so that reports can be compared by text alone.
std::vector<String> Texts(const TReportLines& lines) {
    std::vector<String> texts;
    for (const TReportLine& line : lines)
        texts.push_back(line.Text);
    return texts;
}

// Every list gets one entry, so every section of the combined report appears.
TEST(SiteAnalyserReport, CombinedReportLinesPerList) {
    TAnalyserListSet lists;
    lists[alImagesUsed] = {"a.gif"};
    lists[alImagesMissing] = {"b.gif"};
    lists[alImagesCommented] = {"c.gif"};
    lists[alImagesExternal] = {"http://x/d.gif"};
    lists[alLinksActive] = {"p.htm"};
    lists[alLinksMissing] = {"q.htm"};
    lists[alLinksCommented] = {"r.htm"};
    lists[alLinksExternal] = {"mailto:s"};
    TReportLines all;
    for (const TReportLines& part : CombinedReportParts(lists))
        all.insert(all.end(), part.begin(), part.end());
    // Images come first, in this order: used, external, missing, commented. A dashed rule follows,
    // then links in the same order, then the error banner, since missing lists are not empty.
    // Missing images are padded by four spaces inside the arrows, and missing links by five.
    EXPECT_EQ(Texts(all),
              (std::vector<String>{"",
                                   "The selected files use the following images:",
                                   "a.gif",
                                   "The following external links have not been checked:",
                                   "http://x/d.gif",
                                   "The following images CANNOT BE FOUND:",
                                   ">>>    b.gif     <<<",
                                   "The following images are commented out:",
                                   "c.gif",
                                   "---------------------------",
                                   "The selected files contain these active links:",
                                   "p.htm",
                                   "The following external links have not been checked:",
                                   "mailto:s",
                                   "The following links point to NON-EXISTENT pages:",
                                   ">>>     q.htm     <<<",
                                   "The following links are commented out:",
                                   "r.htm",
                                   "===========================",
                                   "=== ERRORS WERE REPORTED ===",
                                   "==========================="}));
    // Index 6 is the missing image, in red; 7 is the commented-images heading, in bold; 8 is
    // c.gif, in grey; 19 is the ERRORS line, one size step up.
    EXPECT_EQ(all[6].Colour, RGB(255, 0, 0));
    EXPECT_EQ(all[7].Style, (TFontStyles{fsBold}));
    EXPECT_EQ(all[8].Colour, RGB(128, 128, 128));
    EXPECT_EQ(all[19].SizeStep, 1);

    // With every list empty, only the two "use"/"contain" headings remain, each followed by NONE
    // (indented four and five spaces). The other sections are left out, and the banner says no
    // errors.
    TAnalyserListSet empty;
    TReportLines none;
    for (const TReportLines& part : CombinedReportParts(empty))
        none.insert(none.end(), part.begin(), part.end());
    EXPECT_EQ(Texts(none),
              (std::vector<String>{"", "The selected files use the following images:", "    NONE",
                                   "---------------------------",
                                   "The selected files contain these active links:", "     NONE",
                                   "===========================", "=== No errors were reported ===",
                                   "==========================="}));
    // Index 7 is "=== No errors were reported ===", drawn in blue.
    EXPECT_EQ(none[7].Colour, RGB(0, 0, 255));
}

TEST(SiteAnalyserReport, SeparateSectionLines) {
    TAnalyserListSet lists;
    lists[alImagesMissing] = {"b.gif"};
    lists[alImagesExternal] = {"http://x/d.gif"};
    lists[alLinksActive] = {"p.htm"};
    lists[alLinksMissing] = {"q.htm"};
    // The per-file image section begins with the path and no blank line. It shows NONE for the
    // empty used list, and the external image set in the lists does not appear in it.
    EXPECT_EQ(
        Texts(ImageSectionLines("/s/a.htm", lists)),
        (std::vector<String>{"/s/a.htm", "uses the following images:", "     NONE",
                             "The following images CANNOT BE FOUND:", ">>>    b.gif     <<<"}));
    // The link section starts with a blank line and shows the external heading with NONE even when
    // that list is empty. Here a missing link is padded by four spaces, not five as in the
    // combined report.
    EXPECT_EQ(Texts(LinkSectionLines("/s/a.htm", lists)),
              (std::vector<String>{
                  "", "/s/a.htm", "contains the following active links:", "p.htm",
                  "The following external links have not been checked:", "     NONE",
                  "The following links point to NON-EXISTENT pages:", ">>>    q.htm     <<<"}));
    // The path line is bold and italic, two size steps up, in green.
    EXPECT_EQ(PathLine("/s/a.htm"),
              (TReportLine{"/s/a.htm", {fsBold, fsItalic}, 2, RGB(0, 128, 0)}));
    // The declined files are listed under their heading and closed by a rule.
    EXPECT_EQ(Texts(NotAnalysedLines({"x.bin"})),
              (std::vector<String>{"The following files were not analysed:", "x.bin",
                                   "==========================="}));
}

// ---- The command in the window ----

class AnalyserWindowTest : public SiteTest {
protected:
    // one.htm uses pic.gif and links to two.htm and to the missing gone.htm; two.htm uses pic.gif
    // and the missing no.gif and links back to one.htm.
    void SetUp() override {
        SiteTest::SetUp();
        WriteProgramFile(Site + "one.htm", Html + "<img src=\"pic.gif\"><a href=\"two.htm\">" +
                                               "<a href=\"gone.htm\">\r\n" + HtmlEnd);
        WriteProgramFile(Site + "two.htm", Html + "<img src=\"pic.gif\"><img src=\"no.gif\">" +
                                               "<a href=\"one.htm\">\r\n" + HtmlEnd);
        // The explicit length of 22 (three control bytes plus the 19-character img tag) keeps the
        // leading NUL, which would otherwise end the string.
        WriteProgramFile(Site + "x.bin", String("\0\x01\x02<img src=\"pic.gif\">", 22));
        Form = MakeMainWindow();
        // The file list shows every file in Site and allows several to be selected at once.
        TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1").SetDirectory(Site);
        Form->WorkingFileList()->SetMask("*.*");
        Form->WorkingFileList()->SetMultiSelect(true);
    }

    // Each name is selected by its index in the list; files already selected stay selected.
    void Select(std::initializer_list<const char*> names) {
        for (const char* name : names)
            Form->WorkingFileList()->SetSelected(Form->WorkingFileList()->Items().IndexOf(name),
                                                 true);
    }

    // The report pane's text is returned line by line, so the tests check exact lines.
    std::vector<String> ReportLines() {
        std::vector<String> lines;
        TStrings& report = TestSupport::Named<TRichEdit>(*Form, "ReportForm").Lines();
        for (int i = 0; i < report.Count(); ++i)
            lines.push_back(report[i]);
        return lines;
    }

    std::unique_ptr<THTMLEMainForm> Form;
};

TEST_F(AnalyserWindowTest, NothingSelectedIsAnError) {
    // Only one answer is queued: the error box's OK. No other question may come before it.
    TestHooks::AnswerMessageBox(IDOK);
    TestSupport::Named<TMenuItem>(*Form, "Analyse1").Click();
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text,
              "You must first select a file (or files) in the file list.");
    EXPECT_EQ(TestHooks::Prompts()[0].Caption, "Analyse Files");
    EXPECT_FALSE(TestSupport::Named<TRichEdit>(*Form, "ReportForm").Visible());
}

// Two pages and a binary file together: the same image once, the declined file named at the end;
// each section that has lines is announced by its number as it is written.
TEST_F(AnalyserWindowTest, CombinedReportOfSeveralFiles) {
    Select({"one.htm", "two.htm", "x.bin"});
    TRichEdit& report = TestSupport::Named<TRichEdit>(*Form, "ReportForm");
    std::vector<String> stages;
    // The pane's previous OnChange is captured by value and still called. On each change, the
    // FileLabel caption is recorded when it starts with "CREATING REPORT" and differs from the
    // last one recorded, so a stage seen over many changes counts once.
    report.OnChange = [&, change = report.OnChange](TObject* sender) {
        String stage = TestSupport::Named<TLabel>(*Form, "FileLabel").Caption();
        if (Pos("CREATING REPORT", stage) == 1 && (stages.empty() || stages.back() != stage))
            stages.push_back(stage);
        if (change)
            change(sender);
    };
    // Answers are used in the order the questions come: first whether to make separate reports,
    // then whether to analyse x.bin.
    TestHooks::AnswerMessageBox(IDNO); // no separate reports
    TestHooks::AnswerMessageBox(IDNO); // x.bin is not analysed
    TestSupport::Named<TQmToolbarButton>(*Form, "AnalyseButton").Click();
    EXPECT_EQ(TestHooks::Prompts().back().Text,
              "'x.bin' does not appear to be an HTML file. Do you still want to analyse it?");
    // All three paths head the report, x.bin included. pic.gif appears once though both pages use
    // it, and the not-analysed block comes after the error banner.
    EXPECT_EQ(ReportLines(),
              (std::vector<String>{Site + "one.htm",
                                   Site + "two.htm",
                                   Site + "x.bin",
                                   "",
                                   "The selected files use the following images:",
                                   "pic.gif",
                                   "The following images CANNOT BE FOUND:",
                                   ">>>    no.gif     <<<",
                                   "---------------------------",
                                   "The selected files contain these active links:",
                                   "one.htm",
                                   "two.htm",
                                   "The following links point to NON-EXISTENT pages:",
                                   ">>>     gone.htm     <<<",
                                   "===========================",
                                   "=== ERRORS WERE REPORTED ===",
                                   "===========================",
                                   "The following files were not analysed:",
                                   "x.bin",
                                   "==========================="}));
    EXPECT_EQ(stages, (std::vector<String>{"CREATING REPORT... 1", "CREATING REPORT... 3",
                                           "CREATING REPORT... 5", "CREATING REPORT... 7",
                                           "CREATING REPORT... 9"}));
    // The first ">>>" character in the pane is drawn in red.
    EXPECT_EQ(TestSupport::Named<TRichEdit>(*Form, "ReportForm")
                  .ColorAt(TestSupport::Named<TRichEdit>(*Form, "ReportForm").Text().find(">>>")),
              RGB(255, 0, 0));
    // These counts match the one used image and the two active links in the report above.
    EXPECT_EQ(TestSupport::Named<TLabel>(*Form, "ImagesLabel").Caption(), "Images: 1");
    EXPECT_EQ(TestSupport::Named<TLabel>(*Form, "LinksLabel").Caption(), "Links: 2");
    // Once the run has ended, Abort is hidden and the command is enabled again. GetCurrentDir has
    // no trailing delimiter, so one is added to compare with Site.
    EXPECT_FALSE(TestSupport::Named<TButton>(*Form, "AbortButton").Visible());
    EXPECT_TRUE(TestSupport::Named<TMenuItem>(*Form, "Analyse1").Enabled());
    EXPECT_EQ(GetCurrentDir() + "/", Site);
}

TEST_F(AnalyserWindowTest, OneFileWithoutTracingGetsItsOwnSection) {
    Select({"two.htm"});
    // With a single file, only the trace question is answered; No gives the file's image and link
    // sections instead.
    TestHooks::AnswerMessageBox(IDNO); // no trace
    TestSupport::Named<TMenuItem>(*Form, "Analyse1").Click();
    EXPECT_EQ(
        ReportLines(),
        (std::vector<String>{Site + "two.htm", "uses the following images:", "pic.gif",
                             "The following images CANNOT BE FOUND:", ">>>    no.gif     <<<", "",
                             Site + "two.htm", "contains the following active links:", "one.htm",
                             "The following external links have not been checked:", "     NONE",
                             "===========================", "=== ERRORS WERE REPORTED ===",
                             "===========================", ""}));
    // The progress bar's maximum for one file analysed without tracing.
    EXPECT_EQ(TestSupport::Named<TProgressBar>(*Form, "ProgressBar").Max(), 9);
}

TEST_F(AnalyserWindowTest, TraceReportsReachedPagesAndSelectsThem) {
    Select({"one.htm"});
    // Yes to the trace, then Yes to selecting the pages it reached.
    TestHooks::AnswerMessageBox(IDYES); // trace
    TestHooks::AnswerMessageBox(IDYES); // select the links
    TestSupport::Named<TMenuItem>(*Form, "Analyse1").Click();
    // The trace replaces the image and link sections in the report; the missing gone.htm is given
    // by its full path.
    EXPECT_EQ(
        ReportLines(),
        (std::vector<String>{"  2 INTERNAL LINKS FOUND:", "     one.htm", "     two.htm",
                             "======================================",
                             "  THE FOLLOWING FILE WAS NOT FOUND:", "     " + Site + "gone.htm"}));
    std::vector<String> selected;
    for (int i = 0; i < Form->WorkingFileList()->Items().Count(); ++i)
        if (Form->WorkingFileList()->Selected(i))
            selected.push_back(Form->WorkingFileList()->Items()[i]);
    // The reached pages become the selection.
    EXPECT_EQ(selected, (std::vector<String>{"one.htm", "two.htm"}));
    EXPECT_FALSE(TestSupport::Named<TButton>(*Form, "AbortButton").Visible());
}

// Closing the window while the analysis runs stops it first: the pane closes, the lists are
// left alone, nothing of the stopped page is reported, and the window closes once the analysis
// has ended.
TEST_F(AnalyserWindowTest, ClosingTheWindowStopsTheAnalysis) {
    Select({"one.htm", "two.htm"});
    TestHooks::AnswerMessageBox(IDYES); // separate reports
    bool closeAsked = false;
    bool closedAfter = false;
    // The handler runs while the analysis is still going, because the close message is posted
    // before the command starts.
    Form->OnCloseQuery = [&](TObject* sender, bool& canClose) {
        closeAsked = true;
        EXPECT_TRUE(Form->SiteAnalyser->AnalysisRunning());
        // Not even the File menu's refresh offers Analyse for the list's current file.
        Form->File1->Click();
        EXPECT_FALSE(TestSupport::Named<TMenuItem>(*Form, "Analyse1").Enabled());
        EXPECT_FALSE(TestSupport::Named<TButton>(*Form, "PrintReportButton").Enabled());
        // The form's own close query is called directly; while the analysis runs it must refuse.
        Form->FormCloseQuery(sender, canClose);
        EXPECT_FALSE(canClose);
        // The second asking comes once the analysis has ended and is granted; the test keeps
        // its window.
        Form->OnCloseQuery = [&](TObject* asker, bool& again) {
            Form->FormCloseQuery(asker, again);
            closedAfter = again && !Form->SiteAnalyser->AnalysisRunning();
            again = false;
        };
    };
    // The message is posted, not sent, so it waits in the queue until the analysis processes
    // messages.
    PostMessage(Form->Handle(), WM_CLOSE, 0, 0);
    TestSupport::Named<TMenuItem>(*Form, "Analyse1").Click();
    EXPECT_TRUE(closeAsked);
    EXPECT_TRUE(closedAfter);
    EXPECT_FALSE(Form->SiteAnalyser->AnalysisRunning());
    EXPECT_FALSE(TestSupport::Named<TRichEdit>(*Form, "ReportForm").Visible());
    // The pane is closed and holds nothing from the stopped page.
    EXPECT_EQ(ReportLines(), std::vector<String>{});
}

// At most 500 files are analysed: with 501 selected the user is told, and the first 500 in list
// order make the report; exactly 500 are analysed without a word.
TEST_F(AnalyserWindowTest, NoMoreThanFiveHundredFilesAreAnalysed) {
    // Writes f000.htm through f500.htm, 501 pages; %03d keeps list order equal to number order.
    for (int i = 0; i <= 500; ++i)
        WriteProgramFile(Site + Format("f%03d.htm", i), Html + HtmlEnd);
    TFileListBox& list = *Form->WorkingFileList();
    // The mask leaves only these pages in the list, so the count is exactly 501.
    list.SetMask("f*.htm");
    ASSERT_EQ(list.Items().Count(), 501);
    const String limit =
        "Cannot analyse more than 500 files at one time.\r\nOnly the first 500 will be analysed.";
    for (int selected : {500, 501}) {
        SCOPED_TRACE(selected);
        TestHooks::Reset();
        // The first `selected` entries are selected and every other entry is cleared, since the
        // same list is reused across both rounds.
        for (int i = 0; i < list.Items().Count(); ++i)
            list.SetSelected(i, i < selected);
        // The limit notice is shown only when more than 500 are selected, so its OK is queued only
        // then.
        if (selected > 500)
            TestHooks::AnswerMessageBox(IDOK);
        TestHooks::AnswerMessageBox(IDNO); // one combined report
        TestSupport::Named<TMenuItem>(*Form, "Analyse1").Click();
        const std::vector<TestHooks::TPrompt>& prompts = TestHooks::Prompts();
        ASSERT_EQ(prompts.size(), selected > 500 ? 2u : 1u);
        if (selected > 500) {
            EXPECT_EQ(prompts[0].Text, limit);
            EXPECT_EQ(prompts[0].Caption, "Quiltmarker");
            EXPECT_EQ(prompts[0].Flags, static_cast<UINT>(MB_OK));
        }
        EXPECT_EQ(prompts.back().Text, "Do you want a separate report for each file?");
        const std::vector<String> lines = ReportLines();
        // f499 is the last page analysed and f500 is left out; the report starts with f000.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), Site + "f499.htm"), 1);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), Site + "f500.htm"), 0);
        EXPECT_EQ(lines.front(), Site + "f000.htm");
        // The progress maximum is the same for both rounds because only 500 files are analysed in
        // each.
        EXPECT_EQ(TestSupport::Named<TProgressBar>(*Form, "ProgressBar").Max(), 7 * 500);
    }
}

} // namespace
