// The report pane: the text-only view of a page as a table, ReplaceText, the pane's commands and
// selecting in the file pane the files that a report names.

#include "site/ReportPane.h"

#include "TestSupport.h"
#include "editor/FindReplaceForm.h"
#include "editor/FontCommand.h"
#include "editor/GlobalReplaceForm.h"
#include "editor/MainWindowSupport.h"
#include "platform/FileListBox.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "site/FilePane.h"
#include "widgets/QmFilSys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

TEST(ReportPaneText, TextOnlyView) {
    struct Case {
        const char* Page; // as the view copies it: lines each ended by CR LF
        const char* Shown;
    };
    const Case cases[] = {
        {"a&amp;b\r\n", "a&b"},
        // The first pass makes "&lt;", which the second decodes.
        {"x&amp;lt;y\r\n", "x<y"},
        {"&copy; &pound;&frac12;\r\n", "\xA9 \xA3\xBD"},
        {"<P>text\r\n", "\r\n\n text"},
        // Each tag that text follows leaves a blank.
        {"<a href=\"x.htm\">Go</a> on\r\n", "[link] Go  on"},
        {"<img src=\"a.gif\">\r\n", "[image]"},
        {"<h1>T</H1>x<br>y\r\n", " T\r\n x\r\n y"},
        {"{{filename}}\r\n", "[publisher function]"},
        {"a\r\n\r\n\r\nb\r\n", "a b"},
        {"a  \tb\r\n  c\r\n", "a \tb c"},
        {"a<!-- hidden <b> -->b\r\n", "a b"},
        // Unclosed comments and codes end the command with the rest of the text kept; a tag
        // without ">" drops what follows it.
        {"a {{x\r\n", "a {{x"},
        {"a<!-- c\r\n", "a"},
        // A lone LF is one line break and swallows nothing.
        {"a\nb\r\n", "a b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TReportPane::TextOnlyText(c.Page), c.Shown) << c.Page;
}

TEST(ReportPaneText, ReplaceTextNeitherOverlapsNorSearchesWhatItPutIn) {
    EXPECT_EQ(TReportPane::ReplaceText("aaa", "aa", "b"), "ba");
    EXPECT_EQ(TReportPane::ReplaceText("aXa", "a", "aa"), "aaXaa");
    EXPECT_EQ(TReportPane::ReplaceText("abc", "", "x"), "abc");
}

class ReportPaneTest : public testing::Test {
protected:
    void SetUp() override {
        Site = IncludeTrailingPathDelimiter(TestSupport::Sandbox("site"));
        std::filesystem::create_directories(Site);
        for (const char* name : {"a.htm", "B.htm", "bg.gif", "c.htm", "other.htm"})
            WriteProgramFile(Site + name, "x");
        Form = MakeMainWindow();
        TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1").SetDirectory(Site);
        Form->WorkingFileList()->SetMask("*.htm");
    }

    std::vector<String> Selected() const {
        std::vector<String> names;
        for (int i = 0; i < Form->WorkingFileList()->Items().Count(); ++i)
            if (Form->WorkingFileList()->Selected(i))
                names.push_back(Form->WorkingFileList()->Items()[i]);
        return names;
    }

    String Site;
    TRichEdit& Report() const { return TestSupport::Named<TRichEdit>(*Form, "ReportForm"); }
    TMenuItem& Item(const String& name) const { return TestSupport::Named<TMenuItem>(*Form, name); }

    std::unique_ptr<THTMLEMainForm> Form;
};

// The view takes the pages' place and Close gives it back; a second report keeps what the
// pages showed before the first, and closing twice changes nothing.
TEST_F(ReportPaneTest, TextOnlyViewCopyAndClose) {
    UsePage(*Form, 0, Site + "a.htm", "<b>Bold</b> text");
    Item("TextOnly1").SetVisible(true);
    Item("TextOnly1").Click();
    EXPECT_TRUE(Report().Visible());
    EXPECT_TRUE(TestSupport::Named<TPanel>(*Form, "ReportPanel").Visible());
    EXPECT_FALSE(Form->PageControl1->Visible());
    EXPECT_EQ(Report().Text(), " Bold  text");
    EXPECT_EQ(Report().SelStart(), 0);

    Item("TextOnly2").Click();
    Item("SelectAll4").Click();
    Item("Copy5").Click();
    EXPECT_EQ(TestHooks::ClipboardText(), " Bold  text");

    Item("TextOnly1").SetEnabled(false);
    TestSupport::Named<TButton>(*Form, "ReportCloseButton").Click();
    EXPECT_FALSE(Report().Visible());
    EXPECT_FALSE(TestSupport::Named<TPanel>(*Form, "ReportPanel").Visible());
    EXPECT_TRUE(Form->PageControl1->Visible());
    EXPECT_TRUE(Item("TextOnly1").Enabled());
    Form->PageControl1->Hide();
    Form->ReportPane->CloseReportView();
    EXPECT_FALSE(Form->PageControl1->Visible());
}

// "Select Files" on the report: names with leading blanks and " [BACKGROUND]" are found without
// regard to case in a list opened to every file; a name with a folder part selects nothing, and
// the items selected before stay selected.
TEST_F(ReportPaneTest, SelectFilesNamedOnTheReport) {
    Form->WorkingFileList()->SetMultiSelect(true);
    Form->WorkingFileList()->SetSelected(Form->WorkingFileList()->Items().IndexOf("other.htm"),
                                         true);
    Form->ReportPane->ShowReportPane();
    Report().SetText("Report\r\n    a.htm\r\n    bg.gif [BACKGROUND]\r\nsub/c.htm\r\n"
                     "\t b.HTM \r\n");
    Report().SelectAll();
    Item("SelectFiles2").Click();
    EXPECT_EQ(Form->WorkingFileList()->Mask(), "*.*");
    EXPECT_EQ(TestSupport::Named<TComboBox>(*Form, "FilterCombo").Text(), "*.*");
    EXPECT_EQ(Selected(), (std::vector<String>{"a.htm", "B.htm", "bg.gif"}));
    EXPECT_EQ(TestHooks::ClipboardText(), Report().Text());

    // From the page's shortcut menu, the page's selection names the files.
    UsePage(*Form, 0, Site + "p.htm", "c.htm\r\nrest");
    Form->Memos[0]->SetSelStart(0);
    Form->Memos[0]->SetSelLength(5);
    Item("SelectFiles1").Click();
    EXPECT_EQ(Selected(), (std::vector<String>{"a.htm", "B.htm", "bg.gif", "c.htm"}));
}

// While the pane shows, the window's Save writes the report under the name chosen (Save, unlike
// Save As, adds no extension), the editor font is not offered and Close gives the pages back;
// then Save is the page's again.
TEST_F(ReportPaneTest, WindowCommandsTakeTheReportWhileItShows) {
    TReportPane& pane = *Form->ReportPane;
    UsePage(*Form, 0, Site + "a.htm", "page", true);
    pane.ShowReportPane();
    Report().SetText("report\r\n");
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.FileName = Site + "saved";
    TestHooks::AnswerDialog(answer);
    Item("ReportSave1").Click();
    EXPECT_EQ(ReadFileBytes(Site + "saved"), "report\r\n");
    EXPECT_EQ(ReadFileBytes(Site + "a.htm"), "x");
    // An unanswered font dialog would fail the test.
    Named<TMenuItem>(*Form, "Editor1").Click();

    Item("ReportClose1").Click();
    EXPECT_FALSE(TestSupport::Named<TPanel>(*Form, "ReportPanel").Visible());
    EXPECT_TRUE(Form->PageControl1->Visible());
    EXPECT_TRUE(Form->PageInUse(0));
    Item("Save1").Click();
    EXPECT_EQ(ReadFileBytes(Site + "a.htm"), "page");
}

// The window's creation brings Text Only and Select Files out of hiding, in the View menu and in
// the pages' pop-up, and gives the pane the plain font. Each Select Files is offered, as the menu
// that holds it opens, only while the clipboard holds text; the page's menu still brings its own
// items up to date.
TEST_F(ReportPaneTest, SelectFilesIsOfferedWhileTheClipboardHoldsText) {
    const struct {
        TMenuItem* Item;
        TMenuItem* Menu;
        const char* Caption;
    } places[] = {
        {&Item("TextOnly1"), Form->View1, "Te&xt Only"},
        {&Item("TextOnly2"), Form->MainPopupMenu->Items(), "View Te&xt Only"},
        {&Item("SelectFiles1"), Form->MainPopupMenu->Items(), "Select &Files"},
        {&Item("SelectFiles2"), TestSupport::Named<TPopupMenu>(*Form, "ReportFormMenu").Items(),
         "Select &Files"},
    };
    for (const auto& place : places) {
        EXPECT_TRUE(place.Item->Visible()) << place.Item->Name();
        EXPECT_EQ(place.Item->Parent(), place.Menu) << place.Item->Name();
        EXPECT_EQ(place.Item->Caption(), place.Caption);
    }
    EXPECT_EQ(Report().Font().Size(), 10);
    UsePage(*Form, 0, Site + "a.htm", "page");
    for (bool text : {true, false}) {
        SCOPED_TRACE(text ? "text on the clipboard" : "empty clipboard");
        if (text)
            TestHooks::SetClipboardText("a.htm");
        else
            TestHooks::Reset();
        TestSupport::Named<TPopupMenu>(*Form, "ReportFormMenu").Popup(0, 0);
        Form->MainPopupMenu->Popup(0, 0);
        EXPECT_EQ(Item("SelectFiles2").Enabled(), text);
        EXPECT_EQ(Item("SelectFiles1").Enabled(), text);
        EXPECT_FALSE(Item("Cut2").Enabled()) << "nothing is selected";
    }
}

// Both reports the pane shows, the site analyser's and Global Replace's lines, hang their wrapped
// lines 30 points in with the first line 20 points in and keep 5 points clear of the right edge,
// whatever indents the pane had before.
TEST_F(ReportPaneTest, ReportsShowTheirIndents) {
    WriteProgramFile(Site + "a.htm", "<html><body><img src=\"bg.gif\"></body></html>\r\n");
    const struct {
        const char* Name;
        std::function<void()> Make;
    } reports[] = {
        {"Analyse",
         [this] {
             TestHooks::AnswerMessageBox(IDNO); // no trace
             Item("Analyse1").Click();
         }},
        {"Global Replace with Show Lines",
         [this] {
             TestHooks::AnswerModal([](TForm& form) {
                 auto& dialog = dynamic_cast<TFindReplaceForm&>(form);
                 dialog.FindMemo->SetText("body");
                 dialog.ShowLinesCheck->SetChecked(true);
                 dialog.Button1->Click();
             });
             TestHooks::AnswerModal(
                 [](TForm& form) { dynamic_cast<TGlobalReplaceForm&>(form).OKButton->Click(); });
             Item("GlobalReplace").Click();
         }},
    };
    Form->WorkingFileList()->SetSelected(Form->WorkingFileList()->Items().IndexOf("a.htm"), true);
    for (const auto& report : reports) {
        SCOPED_TRACE(report.Name);
        Report().Paragraph().SetFirstIndent(1);
        Report().Paragraph().SetLeftIndent(2);
        Report().Paragraph().SetRightIndent(3);
        report.Make();
        ASSERT_TRUE(Report().Visible());
        ASSERT_NE(Pos("a.htm", Report().Text()), 0);
        EXPECT_EQ(Report().Paragraph().FirstIndent(), 20);
        EXPECT_EQ(Report().Paragraph().LeftIndent(), 30);
        EXPECT_EQ(Report().Paragraph().RightIndent(), 5);
    }
}

// The pane's buttons stand side by side from 13 pixels into its top panel once it shows.
TEST_F(ReportPaneTest, ButtonsStandSideBySide) {
    Form->ReportPane->ShowReportPane();
    int left = TestSupport::Named<TPanel>(*Form, "ReportTopPanel").Left() + 13;
    for (const char* name : {"ReportCloseButton", "SaveButton", "PrintReportButton"}) {
        const TButton& button = TestSupport::Named<TButton>(*Form, name);
        EXPECT_EQ(button.Left(), left) << name;
        left += button.Width();
    }
}

} // namespace
