// Files opened from the file pane: pages, images shown in the browser, other files offered as text.

#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/FileListBox.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/SHDocVw.h"
#include "platform/TestHooks.h"
#include "publish/InternalBrowser.h"
#include "site/FilePane.h"
#include "tags/HTMLGlobal.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <filesystem>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// The exact wording is compared with the last prompt, along with its flags.
const String NotTextQuestion = "May not be able to display this file. Treat it as a text file?";

// Width and height each take one byte followed by a zero high byte, so only values below 256 come
// out as given; the trailing ';' ends the data.
String Gif(int width, int height) {
    return "GIF89a" + String{char(width), 0, char(height), 0, char(0xF7), 0, 0} + String(24, '\0') +
           ";";
}

class FileOpeningTest : public testing::Test {
protected:
    void SetUp() override {
        // The fake browser is installed before any window exists, so navigations are recorded in
        // TestHooks rather than shown.
        TestHooks::UseFakeBrowser();
        // The blank in the folder name makes every path the tests build contain a blank.
        Site = IncludeTrailingPathDelimiter(TestSupport::Sandbox("my site"));
        std::filesystem::create_directories(Site);
        GlobalForm = new TGlobalForm(nullptr);
    }
    void TearDown() override {
        // The window is destroyed before GlobalForm is deleted, the reverse of the order in which
        // they were made.
        Form.reset();
        delete GlobalForm;
        GlobalForm = nullptr;
    }

    // This default content is what the last test checks is left untouched on disk.
    String Make(const String& name, const String& bytes = "<p>x</p>") {
        WriteProgramFile(Site + name, bytes);
        return Site + name;
    }

    void MakeWindowSelecting(std::initializer_list<String> names) {
        Form = MakeMainWindow();
        TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1").SetDirectory(Site);
        Form->WorkingFileList()->SetMask("*.*");
        SelectListedFiles(*Form, names);
    }

    // As the user opens a file: its line double-clicked, which selects it alone.
    void DoubleClickFile(const String& name) {
        TFileListBox& list = *Form->WorkingFileList();
        // The item's rectangle is found by its name; the click lands 2 pixels inside its corner so
        // it hits that line.
        TRect line = list.ItemRect(list.Items().IndexOf(name));
        TestHooks::DoubleClickMouse(list, line.Left + 2, line.Top + 2);
    }

    // Names of the editor pages in use, in page order, without their folders.
    std::vector<String> OpenPages() const {
        std::vector<String> names;
        for (int page = 0; page < THTMLEMainForm::PageCount; ++page)
            if (Form->PageInUse(page))
                names.push_back(ExtractFileName(Form->FileNames[page]));
        return names;
    }

    // The generated page the browser is sent to is written here, and rewritten for each image
    // shown.
    String ShownPageFile() const { return TempFolder() + "htmltmp.htm"; }

    String Site;
    std::unique_ptr<THTMLEMainForm> Form;
};

TEST_F(FileOpeningTest, GeneratedPagesForAnImageAndForABackground) {
    const String gif = Make("Pic.gif", Gif(32, 16));
    // The true argument adds WIDTH and HEIGHT, read from the header that Gif wrote as 32 and 16.
    EXPECT_EQ(TFilePane::ImagePageText(gif, true),
              "<HTML>\r\n<HEAD>\r\n<TITLE>" + gif + "</TITLE>\r\n</HEAD>\r\n\n" +
                  "<BODY><TABLE><TR><TD ALIGN=CENTER><IMG SRC=\"file://" + gif +
                  "\" WIDTH=32 HEIGHT=16></TD></TR><TR><TD ALIGN=CENTER>Pic.gif<BR><I>Click "
                  "Internal Browser button<BR>to return to Editor</I></TD></TR></TABLE></BODY>"
                  "</HTML>");
    const String odd = Make("50% #1.dat", "data");
    // With false there are no size attributes; '%' becomes %25 and '#' becomes %23, while the
    // blank is kept as it is.
    EXPECT_NE(TFilePane::ImagePageText(odd, false)
                  .find("<IMG SRC=\"file://" + Site + "50%25 %231.dat\"></TD>"),
              String::npos)
        << "no size, and the characters that would cut the address are escaped";

    EXPECT_EQ(TFilePane::BackgroundPageText(gif),
              "<HTML>\r\n<HEAD>\r\n<TITLE>" + gif + "</TITLE>\r\n</HEAD>\r\n\n" +
                  "<BODY BACKGROUND=\"file://" + gif + "\">\r\n<P>\r\n<CENTER><H1>" + gif +
                  "</H1></CENTER><BR>\r\n<BR>\r\nBlack text<BR>\r\n"
                  "<FONT COLOR=white>White text</FONT><BR>\r\n"
                  "<FONT COLOR=yellow>Yellow text</FONT><BR>\r\n"
                  "<FONT COLOR=blue>Blue text</FONT><BR>\r\n"
                  "<FONT COLOR=green>Green text</FONT><BR>\r\n<BR>\r\n"
                  "<FONT SIZE=1>Font size 1</FONT><BR>\r\n<FONT SIZE=2>Font size 2</FONT><BR>\r\n"
                  "<FONT SIZE=3>Font size 3</FONT><BR>\r\n<FONT SIZE=4>Font size 4</FONT><BR>\r\n"
                  "<FONT SIZE=5>Font size 5</FONT><BR>\r\n<FONT SIZE=6>Font size 6</FONT><BR>\r\n"
                  "<FONT SIZE=7>Font size 7</FONT><BR>\r\n<BR>\r\n<B>Bold text</B><BR>\r\n"
                  "<I>Italic text</I>\r\n</BODY>\r\n</HTML>");
}

TEST_F(FileOpeningTest, TextFilesOpenAsPagesAndImagesAmongThemAreSkipped) {
    Make("a.htm");
    Make("b.gif", Gif(1, 1));
    Make("c.gif", Gif(1, 1));
    // Of a page and an image, only the page is opened in the editor and the browser stays hidden.
    MakeWindowSelecting({"a.htm", "b.gif"});
    TestSupport::Named<TMenuItem>(*Form, "Open2").Click();
    EXPECT_EQ(OpenPages(), std::vector<String>{"a.htm"});
    EXPECT_FALSE(TestSupport::Named<TWebBrowser>(*Form, "IntBrowser").Visible());

    // With images only, nothing is opened and no navigation happens.
    MakeWindowSelecting({"b.gif", "c.gif"});
    TestSupport::Named<TMenuItem>(*Form, "Open2").Click();
    EXPECT_TRUE(OpenPages().empty());
    EXPECT_FALSE(TestSupport::Named<TWebBrowser>(*Form, "IntBrowser").Visible());
    EXPECT_TRUE(TestHooks::BrowserNavigations().empty());
}

TEST_F(FileOpeningTest, OnlyTheFirstTwentySelectedFilesAreHandled) {
    std::vector<String> names;
    // The 25 names run from pa.htm to py.htm, which the list shows in that order.
    for (int i = 0; i < 25; ++i)
        names.push_back(Make("p" + String(1, char('a' + i)) + ".htm"));
    Form = MakeMainWindow();
    TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1").SetDirectory(Site);
    Form->WorkingFileList()->SetMask("*.*");
    for (int i = 0; i < 25; ++i)
        Form->WorkingFileList()->SetSelected(i, true);
    TestSupport::Named<TMenuItem>(*Form, "Open2").Click();
    const std::vector<String> open = OpenPages();
    ASSERT_EQ(open.size(), 20u);
    // The twentieth file is 'a' + 19, giving pt.htm; the five after it are not opened.
    EXPECT_EQ(open.back(), "pt.htm");
    EXPECT_TRUE(TestHooks::Prompts().empty()) << "no page was missing";
}

TEST_F(FileOpeningTest, WithEveryPageInUseTheFirstRefusalEndsTheCommand) {
    Make("a.htm");
    Make("b.htm");
    MakeWindowSelecting({"a.htm", "b.htm"});
    // Every page is filled first, so opening a.htm is refused.
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page)
        UsePage(*Form, page, Site + "open" + IntToStr(page) + ".htm", "x");
    TestHooks::AnswerMessageBox(IDOK);

    TestSupport::Named<TMenuItem>(*Form, "Open2").Click();

    ASSERT_EQ(TestHooks::Prompts().size(), 1u) << "b.htm is not tried";
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Sorry, can't open more than 20 files at a time.");
    // The refusal ends the command without setting the abort flag.
    EXPECT_FALSE(Form->AbortRequested());
}

TEST_F(FileOpeningTest, ALoneImageIsShownOnItsPageFillingTheBrowser) {
    const String gif = Make("Pic.gif", Gif(32, 16));
    MakeWindowSelecting({"Pic.gif"});
    DoubleClickFile("Pic.gif");
    // Lets the work queued by the double-click run before the browser is checked.
    Application->ProcessMessages();

    EXPECT_TRUE(TestSupport::Named<TWebBrowser>(*Form, "IntBrowser").Visible());
    EXPECT_EQ(TestHooks::BrowserNavigations(), std::vector<String>{ShownPageFile()});
    EXPECT_EQ(ReadFileBytes(ShownPageFile()), TFilePane::ImagePageText(gif, true));
    // Item 1 of the address combo is the image's path.
    EXPECT_EQ(TestSupport::Named<TComboBox>(*Form, "IntBrowserCombo").Items()[1], gif)
        << "the image, then the page shown";
    // The browser fills its panel's width.
    EXPECT_EQ(TestSupport::Named<TWebBrowser>(*Form, "IntBrowser").Width(),
              TestSupport::Named<TPanel>(*Form, "BrowserPanel").Width());

    // The browser button closes it again at once: no lock, no page to restore.
    TestSupport::Named<TQmToolbarButton>(*Form, "IntBrowserButton").Click();
    EXPECT_FALSE(TestSupport::Named<TWebBrowser>(*Form, "IntBrowser").Visible());
}

TEST_F(FileOpeningTest, ViewAsBackgroundShowsTheSampleTextsPage) {
    const String gif = Make("Pic.gif", Gif(32, 16));
    MakeWindowSelecting({"Pic.gif"});
    TestSupport::Named<TMenuItem>(*Form, "ViewasBackground1").Click();
    EXPECT_EQ(ReadFileBytes(ShownPageFile()), TFilePane::BackgroundPageText(gif));
    EXPECT_FALSE(Form->LeftPanel->Visible());

    Form->File1->Click();
    EXPECT_TRUE(TestSupport::Named<TMenuItem>(*Form, "ViewasBackground2").Visible());
    TestSupport::Named<TMenuItem>(*Form, "ViewasBackground2").Click();
    EXPECT_EQ(TestHooks::BrowserNavigations().back(), ShownPageFile());
    EXPECT_EQ(ReadFileBytes(ShownPageFile()), TFilePane::BackgroundPageText(gif));
    EXPECT_FALSE(Named<TQmToolbarButton>(*Form, "FileSaveButton").Enabled())
        << "the browser keeps its commands off";
}

// The File menu offers View as Background for an image only, and for anything in help-pointer
// mode, where the item shows its help.
TEST_F(FileOpeningTest, TheFileMenuOffersTheBackgroundForAnImage) {
    Make("Pic.gif", Gif(32, 16));
    Make("page.htm");
    MakeWindowSelecting({"page.htm"});
    Form->File1->Click();
    EXPECT_FALSE(TestSupport::Named<TMenuItem>(*Form, "ViewasBackground2").Visible());
    Form->PointerHelp1->Click();
    Form->File1->Click();
    EXPECT_TRUE(TestSupport::Named<TMenuItem>(*Form, "ViewasBackground2").Visible());
    // Leaves help-pointer mode, so the next drop-down reflects the selected file alone.
    Screen->SetCursor(crDefault);
    TFileListBox& list = *Form->WorkingFileList();
    // Makes the image the current file, which is what keeps the item visible without help mode.
    list.SetItemIndex(list.Items().IndexOf("Pic.gif"));
    Form->File1->Click();
    EXPECT_TRUE(TestSupport::Named<TMenuItem>(*Form, "ViewasBackground2").Visible());
}

TEST_F(FileOpeningTest, AnotherKindOfFileIsOfferedAsText) {
    Make("notes.dat", "plain");
    struct Case {
        int Answer;
        std::vector<String> Pages;
        bool Shown;
    };
    // Yes opens the file as a page, Cancel does nothing, and No shows it in the browser.
    const Case cases[] = {{IDYES, {"notes.dat"}, false}, {IDCANCEL, {}, false}, {IDNO, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answer);
        MakeWindowSelecting({"notes.dat"});
        TestHooks::AnswerMessageBox(c.Answer);
        DoubleClickFile("notes.dat");
        EXPECT_EQ(OpenPages(), c.Pages);
        EXPECT_EQ(TestSupport::Named<TWebBrowser>(*Form, "IntBrowser").Visible(), c.Shown);
        ASSERT_FALSE(TestHooks::Prompts().empty());
        EXPECT_EQ(TestHooks::Prompts().back().Text, NotTextQuestion);
        EXPECT_EQ(TestHooks::Prompts().back().Flags, UINT(MB_YESNOCANCEL | MB_ICONSTOP));
    }
    // The last case answered No, so the shown page is the one generated for the data file, without
    // size attributes.
    EXPECT_EQ(ReadFileBytes(ShownPageFile()), TFilePane::ImagePageText(Site + "notes.dat", false));
}

TEST_F(FileOpeningTest, WithTheBrowserShownPagesAreShownThereButTextFilesOpen) {
    Make("page.htm");
    Make("read me.txt");
    Make("Pic.gif", Gif(2, 2));
    MakeWindowSelecting({"Pic.gif"});
    // Double-clicking the image brings the browser up first, so the later Open runs with the
    // browser shown.
    DoubleClickFile("Pic.gif");
    // The image is deselected so that only the page and the text file take part in the Open.
    Form->WorkingFileList()->SetSelected(Form->WorkingFileList()->Items().IndexOf("Pic.gif"),
                                         false);
    for (const String name : {"page.htm", "read me.txt"})
        Form->WorkingFileList()->SetSelected(Form->WorkingFileList()->Items().IndexOf(name), true);

    TestSupport::Named<TMenuItem>(*Form, "Open2").Click();
    Application->ProcessMessages();

    // The page is sent to the browser by its own path, with no generated copy.
    EXPECT_EQ(TestHooks::BrowserNavigations().back(), Site + "page.htm");
    // The text file is the only one opened in the editor.
    EXPECT_EQ(OpenPages(), std::vector<String>{"read me.txt"});
    EXPECT_TRUE(TestSupport::Named<TWebBrowser>(*Form, "IntBrowser").Visible());
    EXPECT_FALSE(Named<TQmToolbarButton>(*Form, "CloseAllButton").Enabled())
        << "what the browser's closing would undo";
    EXPECT_FALSE(Named<TQmToolbarButton>(*Form, "FileSaveButton").Enabled());
    EXPECT_EQ(ReadFileBytes(Site + "page.htm"), "<p>x</p>") << "no copy, no rewrite";
}

} // namespace
