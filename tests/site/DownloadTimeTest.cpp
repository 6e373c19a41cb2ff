// The download-time estimate: what a page weighs with the images it names, and the estimate's
// window at the seven speeds, for the file pane's file and for the active page.

#include "site/DownloadTime.h"
#include "SiteWindow.h"
#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/ExtCtrls.h"
#include "platform/FileListBox.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "site/DownloadEstimate.h"
#include "site/FilePane.h"
#include "site/HTMLDownload.h"
#include "widgets/QmFilSys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace MainWindowSupport;

namespace {

// The seven speed captions in the order the estimate window lays out its speed labels; each test
// compares the captions it collects with this whole array.
const std::array<const char*, 7> SpeedLabels = {"14.4K modem", "28.8K modem", "33.6K modem",
                                                "56.6K modem", "ISDN (64K)",  "ISDN (128K)",
                                                "T1 (1.554M)"};

// What the estimate's window showed.
struct TShown {
    // Captions copied from the estimate window while it is still open, since it is closed again
    // before the test checks anything.
    String FileName, Size, Total, Exclude;
    // Recorded on its own because the exclude caption is compared only when the label is visible.
    bool ExcludeVisible = false;
    // One entry per speed, appended in the window's panel order, so index i of each vector refers
    // to the same speed as SpeedLabels[i].
    std::vector<String> Labels, Seconds, Minutes;
    // Parallel to Minutes: entry i is the colour of the panel whose caption is Minutes[i].
    std::vector<TColor> MinutesColours;
};

class DownloadTimeTest : public testing::Test {
protected:
    void SetUp() override {
        // The trailing delimiter lets file names be appended directly; the img subfolder is needed
        // by the subfolder case and by the absolute-path test.
        Site = IncludeTrailingPathDelimiter(TestSupport::Sandbox("site"));
        std::filesystem::create_directories(Site + "img");
    }

    // Writes the bytes under the site folder and returns the full path, which the measuring calls
    // take.
    String Make(const String& name, const String& bytes) {
        WriteProgramFile(Site + name, bytes);
        return Site + name;
    }
    // Only the size matters for an image here, so the content is filler.
    String Make(const String& name, size_t size) { return Make(name, String(size, 'x')); }

    // A page of exactly size bytes that begins with the markup.
    String Page(const String& name, const String& markup, size_t size) {
        // Guards the subtraction below: the size_t difference would wrap if the markup were longer
        // than the size. Example: "<P>text</P>" is 11 bytes, so a 1000-byte page gets 989 trailing
        // blanks.
        EXPECT_LE(markup.size(), size);
        return Make(name, markup + String(size - markup.size(), ' '));
    }

    // The mask "*.*" makes both pages and images show in the file list, so SelectFile can find any
    // name.
    void MakeWindow() {
        Form = MakeSiteWindow({Feature(&THTMLEMainForm::DownloadEstimate)});
        TestSupport::Named<TQmDirectoryListBox>(*Form, "DirectoryListBox1").SetDirectory(Site);
        Form->WorkingFileList()->SetMask("*.*");
    }

    void SelectFile(const String& name) {
        // Update re-reads the folder, so a page written since the last listing can be found; if no
        // item matches, the item index is left as it was.
        Form->WorkingFileList()->Update();
        for (int i = 0; i < Form->WorkingFileList()->Items().Count(); ++i)
            if (Form->WorkingFileList()->Items()[i] == name)
                Form->WorkingFileList()->SetItemIndex(i);
    }

    // This must be queued before the menu click that opens the window. The handler appends to
    // Shown, so callers reset Shown first, and clicking OK is what ends the modal run.
    void AnswerEstimate() {
        TestHooks::AnswerModal([this](TForm& form) {
            auto& estimate = dynamic_cast<THTMLDownloadForm&>(form);
            Shown.FileName = estimate.FileNamePanel->Caption();
            Shown.Size = estimate.SizeEdit->Caption();
            Shown.Total = estimate.TotSizeLabel->Caption();
            Shown.Exclude = estimate.ExcludeLabel->Caption();
            Shown.ExcludeVisible = estimate.ExcludeLabel->Visible();
            for (TLabel* label : estimate.SpeedLabels)
                Shown.Labels.push_back(label->Caption());
            for (TPanel* panel : estimate.SecondsPanels())
                Shown.Seconds.push_back(panel->Caption());
            for (TPanel* panel : estimate.MinutesPanels()) {
                Shown.Minutes.push_back(panel->Caption());
                Shown.MinutesColours.push_back(panel->Color());
            }
            estimate.OKButton->Click();
        });
    }

    String Site;
    std::unique_ptr<THTMLEMainForm> Form;
    // Filled by AnswerEstimate's handler; reset with Shown = {} before each use.
    TShown Shown;
};

// Each row: the page's markup and size, the images on disk, and the bytes, images found and
// images missing that the page adds up to.
struct TMeasureCase {
    // Each Total is the page's 1000 bytes plus the bytes of every reference that was found. Found
    // and Missing count references, not distinct files.
    const char* Name;
    String Markup;
    std::vector<std::pair<String, size_t>> Images;
    int64_t Total;
    int Found;
    int Missing;
};

TEST_F(DownloadTimeTest, MeasuresThePageWithTheImagesItNames) {
    // The "same image twice" row gives 1000 + 200 + 200 = 1400, so each reference is added again.
    // An http address counts as missing even though a.gif is on disk. "A.GIF" does not match
    // a.gif, and an empty value counts as missing, while a tag without the attribute counts as
    // neither.
    const TMeasureCase cases[] = {
        {"no images", "<P>text</P>", {}, 1000, 0, 0},
        {"quoted value with blanks",
         "<IMG SRC=\"my pic.gif\" ALT=x>",
         {{"my pic.gif", 300}},
         1300,
         1,
         0},
        {"unquoted value ends at >", "<img src=a.gif>", {{"a.gif", 200}}, 1200, 1, 0},
        {"unquoted value ends at a blank",
         "<IMG SRC=a.gif ALT=\"a\">",
         {{"a.gif", 200}},
         1200,
         1,
         0},
        {"unquoted value ends at a line break",
         "<IMG SRC=a.gif\r\nALT=x>",
         {{"a.gif", 200}},
         1200,
         1,
         0},
        {"blanks and = before the value", "<IMG SRC = \"a.gif\">", {{"a.gif", 200}}, 1200, 1, 0},
        {"same image twice",
         "<IMG SRC=\"a.gif\"><IMG SRC=\"a.gif\">",
         {{"a.gif", 200}},
         1400,
         2,
         0},
        {"body background",
         "<BODY BACKGROUND=\"bg.png\"><IMG SRC=\"a.gif\">",
         {{"bg.png", 50}, {"a.gif", 200}},
         1250,
         2,
         0},
        {"unquoted background",
         "<body bgcolor=red background=bg.png>",
         {{"bg.png", 50}},
         1050,
         1,
         0},
        {"%20 twice", "<IMG SRC=\"a%20b%20c.gif\">", {{"a b c.gif", 70}}, 1070, 1, 0},
        {"a file really named with %20",
         "<IMG SRC=\"a%20b.gif\">",
         {{"a%20b.gif", 80}},
         1080,
         1,
         0},
        {"in a subfolder", "<IMG SRC=\"img/a.gif\">", {{"img/a.gif", 90}}, 1090, 1, 0},
        {"missing image",
         "<IMG SRC=\"gone.gif\"><IMG SRC=\"a.gif\">",
         {{"a.gif", 200}},
         1200,
         1,
         1},
        {"URL", "<IMG SRC=\"http://example.com/a.gif\">", {{"a.gif", 200}}, 1000, 0, 1},
        {"empty value", "<IMG SRC=\"\">", {}, 1000, 0, 1},
        {"name in another case", "<IMG SRC=\"A.GIF\">", {{"a.gif", 200}}, 1000, 0, 1},
        {"tag without the attribute", "<IMG ALT=x>", {}, 1000, 0, 0},
    };
    for (const TMeasureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from an empty folder, so images from earlier rows cannot be found by
        // later ones.
        std::filesystem::remove_all(Site);
        std::filesystem::create_directories(Site + "img");
        for (const auto& [name, size] : c.Images)
            Make(name, size);
        // The page is always padded to 1000 bytes, so Total minus 1000 is exactly the bytes of the
        // images that were found.
        TDownloadSize size = MeasureDownload(Page("page.htm", c.Markup, 1000), Site);
        EXPECT_EQ(size.Total, c.Total);
        EXPECT_EQ(size.Found, c.Found);
        EXPECT_EQ(size.Missing, c.Missing);
    }
}

// An absolute path is taken as it stands; the value at the very end of the page keeps its first
// character only, as the search for its end stops before the text's last one.
TEST_F(DownloadTimeTest, AbsolutePathsAndValuesCutByTheEndOfThePage) {
    const String image = Make("img/abs.gif", 123);
    // The page holds the path plus 12 bytes: 10 for <IMG SRC=" and 2 for ">. Its size therefore
    // depends on the sandbox path, and the image adds its 123 bytes.
    EXPECT_EQ(MeasureDownload(Make("abs.htm", "<IMG SRC=\"" + image + "\">"), Site).Total,
              int64_t(image.size() + 12 + 123));
    // The page is 15 bytes: 10 for <IMG SRC=" and 5 for a.gif, with no closing quote.
    const String cut = Make("cut.htm", "<IMG SRC=\"a.gif");
    // The file the cut value resolves to is a.gi, the value without its last character; a.gif
    // itself is never made.
    Make("a.gi", 5);
    TDownloadSize size = MeasureDownload(cut, Site);
    // 15 bytes of page plus the 5 bytes of a.gi.
    EXPECT_EQ(size.Total, 15 + 5);
    EXPECT_EQ(size.Found, 1);
    // With nothing after the equals sign, the reference still counts, as one missing image.
    size = MeasureDownload(Make("end.htm", "<IMG SRC="), Site);
    EXPECT_EQ(size.Missing, 1);
}

TEST(FormatMinutesTest, RoundsToTheNearestQuarterMinute) {
    // The rows pin where the fraction changes: 7.9 seconds is still 0 but 8 gives the first
    // quarter, then 23, 38 and 53 seconds move it on. At 3610 seconds the text is 60 whole minutes
    // plus the first fraction.
    const std::pair<double, const char*> cases[] = {
        {0, "0 mins."},     {7, "0 mins."},       {7.9, "0 mins."},      {8, "\xBC mins."},
        {10, "\xBC mins."}, {22, "\xBC mins."},   {23, "\xBD mins."},    {29, "\xBD mins."},
        {30, "\xBD mins."}, {37.9, "\xBD mins."}, {38, "\xBE mins."},    {52, "\xBE mins."},
        {53, "1 mins."},    {67, "1 mins."},      {68, "1\xBC mins."},   {90, "1\xBD mins."},
        {120, "2 mins."},   {3600, "60 mins."},   {3610, "60\xBC mins."}};
    for (auto [seconds, text] : cases)
        EXPECT_EQ(FormatMinutes(seconds), text) << seconds;
}

// Each row: a page and its images' sizes on disk, and the window's texts at every speed, worked
// out by hand from bytes / bytes per second, "%.1f", and the minutes from the seconds shown.
struct TEstimateCase {
    // The row's name, passed to SCOPED_TRACE so a failure shows which case it came from.
    const char* Name;
    // The page's bytes on disk, which include the markup for both the found and the missing
    // images.
    size_t PageSize;
    std::vector<size_t> ImageSizes;
    int MissingImages;
    // The size caption: page plus found images. Example: 2000 + 30000 + 40000 = 72000; the missing
    // image adds nothing beyond its markup.
    const char* Size;
    const char* Total;
    const char* Exclude; // "" when hidden
    // Seconds at each speed. The first row shows the rates: 14400 bytes give 10.0 at 14.4K, so
    // 1440 bytes per second, and 5.0 at 28.8K, so 2880 bytes per second.
    std::array<const char*, 7> Seconds;
    // Minutes are taken from the seconds as shown. In the last row, 11458 / 1440 = 7.957 is shown
    // as "8.0", which gives the first quarter, whereas 7.957 itself would round to 0.
    std::array<const char*, 7> Minutes;
};

TEST_F(DownloadTimeTest, EstimateWindowForTheSelectedFile) {
    const TEstimateCase cases[] = {
        {"no images",
         14400,
         {},
         0,
         "14400 bytes",
         "Total size (no images)",
         "",
         {"10.0 secs.", "5.0 secs.", "4.3 secs.", "2.5 secs.", "2.2 secs.", "1.1 secs.",
          "0.1 secs."},
         {"\xBC mins.", "0 mins.", "0 mins.", "0 mins.", "0 mins.", "0 mins.", "0 mins."}},
        {"two images, one missing",
         2000,
         {30000, 40000},
         1,
         "72000 bytes",
         "Total size (incl. 2 images)",
         "(excludes 1 unknown image)",
         {"50.0 secs.", "25.0 secs.", "21.4 secs.", "12.7 secs.", "11.2 secs.", "5.6 secs.",
          "0.5 secs."},
         {"\xBE mins.", "\xBD mins.", "\xBC mins.", "\xBC mins.", "\xBC mins.", "0 mins.",
          "0 mins."}},
        {"one image, two missing",
         1000,
         {399000},
         2,
         "400000 bytes",
         "Total size (incl. 1 image)",
         "(excludes 2 unknown images)",
         {"277.8 secs.", "138.9 secs.", "119.0 secs.", "70.7 secs.", "62.5 secs.", "31.2 secs.",
          "2.6 secs."},
         {"4\xBD mins.", "2\xBC mins.", "2 mins.", "1\xBC mins.", "1 mins.", "\xBD mins.",
          "0 mins."}},
        {"7.96 seconds shown as 8.0",
         11458,
         {},
         0,
         "11458 bytes",
         "Total size (no images)",
         "",
         {"8.0 secs.", "4.0 secs.", "3.4 secs.", "2.0 secs.", "1.8 secs.", "0.9 secs.",
          "0.1 secs."},
         {"\xBC mins.", "0 mins.", "0 mins.", "0 mins.", "0 mins.", "0 mins.", "0 mins."}},
    };
    MakeWindow();
    for (const TEstimateCase& c : cases) {
        SCOPED_TRACE(c.Name);
        String markup;
        for (size_t i = 0; i < c.ImageSizes.size(); ++i) {
            // Images are named i0.png, i1.png and so on; each reference's markup counts toward
            // PageSize.
            const String name = "i" + IntToStr(int(i)) + ".png";
            Make(name, c.ImageSizes[i]);
            markup += "<IMG SRC=\"" + name + "\">";
        }
        // The missing images are only referenced and never written, so they add markup bytes but
        // no image bytes.
        for (int i = 0; i < c.MissingImages; ++i)
            markup += "<IMG SRC=\"missing" + IntToStr(i) + ".gif\">";
        // The page is rewritten for every case with the same name, so the file selected is always
        // this case's page.
        Page("page.htm", markup, c.PageSize);
        SelectFile("page.htm");
        Shown = {};
        AnswerEstimate();
        TestSupport::Named<TMenuItem>(*Form, "CheckDownloadTime1").Click();
        // No answer left in the queue proves the estimate window was actually opened and its
        // handler ran.
        ASSERT_EQ(TestHooks::QueuedAnswers(), 0);
        EXPECT_EQ(Shown.FileName, "page.htm");
        EXPECT_EQ(Shown.Size, c.Size);
        EXPECT_EQ(Shown.Total, c.Total);
        // An empty Exclude in the row means the label must be hidden; its caption is then not
        // compared.
        EXPECT_EQ(Shown.ExcludeVisible, *c.Exclude != '\0');
        if (*c.Exclude) {
            EXPECT_EQ(Shown.Exclude, c.Exclude);
        }
        EXPECT_EQ(Shown.Labels, std::vector<String>(SpeedLabels.begin(), SpeedLabels.end()));
        EXPECT_EQ(Shown.Seconds, std::vector<String>(c.Seconds.begin(), c.Seconds.end()));
        EXPECT_EQ(Shown.Minutes, std::vector<String>(c.Minutes.begin(), c.Minutes.end()));
        // A minutes panel showing "0 mins." is drawn in clBtnShadow, and every other one in
        // clWindow.
        for (size_t i = 0; i < Shown.Minutes.size(); ++i)
            EXPECT_EQ(Shown.MinutesColours[i],
                      Shown.Minutes[i] == "0 mins." ? clBtnShadow : clWindow);
        // Removes this case's images so a later case's folder holds only what that case writes.
        for (size_t i = 0; i < c.ImageSizes.size(); ++i)
            DeleteProgramFile(Site + "i" + IntToStr(int(i)) + ".png");
    }
    // After OK, no estimate window object is left in the global.
    EXPECT_EQ(HTMLDownloadForm, nullptr);
}

// The active page counts with its unsaved changes, through a copy in the program's own temporary
// folder that is gone afterwards; its images are found beside the page, and nothing beside the
// page is written or deleted: neither a file of the user's named "~~temp.html" nor a link of that
// name, nor the file the link leads to.
TEST_F(DownloadTimeTest, ActivePageCountsUnsavedChangesAndWritesNothingBesideIt) {
    // The page on disk says only "old"; the sizes checked below come from the editor's text
    // instead.
    Make("pic.gif", 600);
    const String saved = Make("page.htm", "old");
    std::filesystem::create_directories(Site + "elsewhere");
    const String linked = Make("elsewhere/linked.html", "the linked file");
    const std::pair<const char*, std::function<void()>> besides[] = {
        {"nothing there", [] {}},
        {"the user's own file", [&] { Make("~~temp.html", "the user's own"); }},
        {"a link of that name",
         [&] { std::filesystem::create_symlink(linked, Site + "~~temp.html"); }},
    };
    MakeWindow();
    // 19 bytes of markup plus 1421 give 1440 bytes of text; adding the 600-byte image gives the
    // 2040 expected.
    const String text = "<IMG SRC=\"pic.gif\">" + String(1421, 'y');
    UsePage(*Form, 0, saved, text, true);
    for (const auto& [what, plant] : besides) {
        SCOPED_TRACE(what);
        // Clears what the previous round planted, so each round's plant starts from nothing.
        std::filesystem::remove(Site + "~~temp.html");
        plant();
        // The state before the command is recorded so the checks after it can require that nothing
        // beside the page changed.
        const bool linkBefore = std::filesystem::is_symlink(Site + "~~temp.html");
        const bool fileBefore = FileExists(Site + "~~temp.html");
        Shown = {};
        AnswerEstimate();
        TestSupport::Named<TMenuItem>(*Form, "CheckDownloadSpeed1").Click();
        EXPECT_EQ(Shown.FileName, "page.htm");
        EXPECT_EQ(Shown.Size, "2040 bytes");
        EXPECT_EQ(Shown.Total, "Total size (incl. 1 image)");
        EXPECT_EQ(ReadFileBytes(saved), "old");
        EXPECT_EQ(ReadFileBytes(linked), "the linked file");
        // The link, if one was planted, must still be a link, and the file it leads to keeps its
        // text (checked above).
        EXPECT_EQ(std::filesystem::is_symlink(Site + "~~temp.html"), linkBefore);
        EXPECT_EQ(FileExists(Site + "~~temp.html"), fileBefore);
        if (fileBefore && !linkBefore) {
            EXPECT_EQ(ReadFileBytes(Site + "~~temp.html"), "the user's own");
        }
        // The copy of the unsaved text is written in the program's temporary folder, and that
        // folder must be empty again afterwards.
        EXPECT_TRUE(std::filesystem::is_empty(TempFolder())) << "the copy is gone";
    }
}

// An untitled page has no folder: its images are looked for in the current folder.
TEST_F(DownloadTimeTest, UntitledPageIsMeasuredInTheCurrentFolder) {
    Make("pic.gif", 600);
    MakeWindow();
    // An untitled page has no folder of its own, so the current folder decides where pic.gif is
    // looked for.
    ASSERT_TRUE(SetCurrentDir(Site));
    // "<IMG SRC=pic.gif>x" is 18 bytes, and with the 600-byte image that makes the 618 expected.
    UsePage(*Form, 0, "[untitled1]", "<IMG SRC=pic.gif>x", true);
    AnswerEstimate();
    TestSupport::Named<TMenuItem>(*Form, "CheckDownloadSpeed1").Click();
    EXPECT_EQ(Shown.FileName, "[untitled1]");
    EXPECT_EQ(Shown.Size, "618 bytes");
    EXPECT_FALSE(FileExists(Site + "~~temp.html"));
}

TEST_F(DownloadTimeTest, NothingToMeasureIsSaidPlainly) {
    MakeWindow();
    // With no current file there is nothing to measure, so the command shows a message instead of
    // the window.
    Form->WorkingFileList()->SetItemIndex(-1);
    TestHooks::AnswerMessageBox(IDOK);
    TestSupport::Named<TMenuItem>(*Form, "CheckDownloadTime1").Click();
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "Please select a file first");

    // A page whose folder is gone is still measured; its images are missing.
    UsePage(*Form, 0, Site + "gone/page.htm", "<IMG SRC=pic.gif>", true);
    AnswerEstimate();
    TestSupport::Named<TMenuItem>(*Form, "CheckDownloadSpeed1").Click();
    // The markup alone is 17 bytes; the image cannot be found beside a page whose folder is gone,
    // so it adds nothing.
    EXPECT_EQ(Shown.Size, "17 bytes");
    EXPECT_EQ(Shown.Exclude, "(excludes 1 unknown image)");
    // Measuring the page must not create the missing folder.
    EXPECT_FALSE(DirectoryExists(Site + "gone"));
}

} // namespace
