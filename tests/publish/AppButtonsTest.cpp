// The application buttons: the command line a click starts, and the set-up dialog with its
// stored values and glyph files.

#include "publish/AppButtons.h"

#include "IconFixture.h"
#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/Registry.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "publish/AppCmdForm.h"
#include "services/ProgramSettings.h"
#include "site/FilePane.h"
#include "site/SiteWindow.h"
#include "tags/TagButtons.h"
#include "tags/WindowLayout.h"
#include "widgets/IconCtls.h"
#include "widgets/QmToolbars.h"

#include "tags/HTMLGlobal.h"

#include <gtest/gtest.h>

#include <filesystem>

using TestSupport::Named;

using Arguments = std::vector<String>;

// Each row feeds AppCommandArguments a command line and the placeholder values, and gives the
// program and arguments it must yield. Blanks split the line except inside double quotes, which
// are dropped. Each placeholder is filled only at its first place, so in "edit %1 %1" the second
// %1 stays literal text. An argument that is only an empty placeholder disappears, while a quoted
// empty argument stays. Single quotes, semicolons and $( ) are not shell syntax here: they split
// only at blanks.
TEST(AppCommandArgumentsTest, EachPlaceholderIsFilledOnceAndStaysOneArgument) {
    // The page path holds a blank, so the rows also show that a filled value stays one argument
    // and is never split at its blank.
    const TAppPlaceholders page{"/w/my page.htm", "/w/my page.htm", "file:///w/my page.htm",
                                "/w/a.htm;/w/b c.htm"};
    // With every value empty, %1 and %3 fill to nothing, as the two rows that use this show.
    const TAppPlaceholders nothing{};
    struct Case {
        String CommandLine;
        TAppPlaceholders Values;
        Arguments Expected;
    };
    for (const Case& c : {
             Case{"edit %1 %1", page, {"edit", "/w/my page.htm", "%1"}},
             Case{"view %2", page, {"view", "file:///w/my page.htm"}},
             Case{"short %s1", page, {"short", "/w/my page.htm"}},
             Case{"\"/opt/My Tools/check\" -f %3",
                  page,
                  {"/opt/My Tools/check", "-f", "/w/a.htm;/w/b c.htm"}},
             Case{"check %3 -v", nothing, {"check", "-v"}},
             Case{"check \"\" %1", nothing, {"check", ""}},
             Case{"sh -c 'rm x';$(y) %1", page, {"sh", "-c", "'rm", "x';$(y)", "/w/my page.htm"}},
             Case{"   ", page, {}},
         }) {
        // The command line is streamed with a failure so that the failing row can be told apart.
        EXPECT_EQ(AppCommandArguments(c.CommandLine, c.Values), c.Expected) << c.CommandLine;
    }
    EXPECT_EQ(FileURL("/w/my page.htm"), "file:///w/my page.htm");
    EXPECT_EQ(FileURL("/w/50% #1?.htm"), "file:///w/50%25 %231%3F.htm");
    EXPECT_EQ(FileURL(""), "");
}

namespace {

// Each test gets a fresh site window with only the tag bar, the application buttons and the window
// layout, plus the sandbox folder that pages and files are written to.
class AppButtonsTest : public testing::Test {
protected:
    void SetUp() override {
        using namespace MainWindowSupport;
        // The application buttons sit on the tag bar's Apps page, laid out as the bar's pages
        // change, and run on the file pane's files.
        Main = MakeSiteWindow({Feature(&THTMLEMainForm::TagButtons),
                               Feature(&THTMLEMainForm::AppButtons),
                               Feature(&THTMLEMainForm::WindowLayout)});
        // The trailing delimiter lets tests append a bare file name, as in Folder + "a.htm".
        Folder = IncludeTrailingPathDelimiter(TestSupport::CurrentSandbox);
    }

    // The definition stored as the set-up dialog stores it, and read as the window's start
    // reads it.
    void Define(int index, const String& commandLine, const String& glyph = "",
                const String& hint = "") {
        // The stored value names use the zero-based index, while button names and the dialog count
        // from one. For example, Define(4) stores AppCmdLine4 and the button is AppButton5.
        const String number = IntToStr(index);
        MainWindowSupport::Store(ProductSubKey("Apps"), {{"AppCmdLine" + number, commandLine},
                                                         {"AppHint" + number, hint},
                                                         {"ButtonGlyph" + number, glyph}});
        // ReadSettings is called again after storing so that the buttons reflect the new values
        // before any click.
        Main->AppButtons->ReadSettings();
    }

    void Click(int index, TShiftState shift = {}) {
        // The point (5, 5) lies inside the button. The shift state lets a test Ctrl-click to open
        // set-up instead of running.
        TestHooks::ClickMouse(Main->TagButtons->AppButton(index), 5, 5, mbLeft, shift);
    }

    static void AnswerFileDialog(const String& fileName) {
        // The answer is queued before the click that opens the file dialog, so that the dialog
        // returns at once with this file accepted.
        TestHooks::TDialogAnswer answer;
        answer.Accepted = true;
        answer.FileName = fileName;
        TestHooks::AnswerDialog(answer);
    }

    static void Answer(std::function<void(TAppCmdForm&)> answer) {
        // The dynamic_cast on a reference throws if any other form comes up modally, so an
        // unexpected dialog fails the test.
        TestHooks::AnswerModal([answer](TForm& form) { answer(dynamic_cast<TAppCmdForm&>(form)); });
    }

    // A 16 x 16 glyph file of one colour.
    static String GlyphFile(const String& path, TColor colour) {
        // One colour over all 16 x 16 pixels lets a single pixel at (8, 8) identify whose picture
        // is shown.
        TBitmap bitmap;
        bitmap.SetSize(16, 16);
        bitmap.Canvas().Brush().SetColor(colour);
        bitmap.Canvas().FillRect(Rect(0, 0, 16, 16));
        bitmap.SaveToProgramFile(path);
        return path;
    }

    static std::vector<std::pair<String, String>> StoredApps() {
        TRegistry reg;
        std::vector<std::pair<String, String>> values;
        // The key is opened without creating it, so a key nobody has written gives an empty list.
        if (!reg.OpenKey("\\Software\\Olvane\\Quiltmarker\\Apps", false))
            return values;
        TStringList names;
        reg.GetValueNames(&names);
        // Pairs keep the order GetValueNames returns, which the ordered comparisons of stored
        // values rely on.
        for (int i = 0; i < names.Count(); ++i)
            values.emplace_back(names[i], reg.ReadString(names[i]));
        return values;
    }

    std::unique_ptr<THTMLEMainForm> Main;
    String Folder;
};

} // namespace

TEST_F(AppButtonsTest, AClickStartsTheProgramWithThePageAndSelectedFilesAsWholeArguments) {
    WriteProgramFile(Folder + "a.htm", "");
    WriteProgramFile(Folder + "b c.htm", "");
    // The working file list supplies the selected files that %3 joins with semicolons.
    Main->WorkingFileList()->SetDirectory(TestSupport::CurrentSandbox);
    for (int i = 0; i < Main->WorkingFileList()->Items().Count(); ++i)
        Main->WorkingFileList()->SetSelected(i, true);
    MainWindowSupport::UsePage(*Main, 0, Folder + "my page.htm", "<P>");
    // This command line puts %1 twice: the first %1 takes the page, %2 is filled inside "--url=",
    // and the last %1 reaches the program literally.
    Define(0, "\"/opt/My Tools/check\" %1 --url=%2 %3 %1");

    Click(0);

    // Launches are recorded by the test hooks rather than run, so the program path and the
    // argument list can be compared exactly.
    ASSERT_EQ(TestHooks::Launches().size(), 1u);
    EXPECT_EQ(TestHooks::Launches()[0].Program, "/opt/My Tools/check");
    EXPECT_EQ(TestHooks::Launches()[0].Arguments,
              (Arguments{Folder + "my page.htm", "--url=file://" + Folder + "my page.htm",
                         Folder + "a.htm;" + Folder + "b c.htm", "%1"}));
}

// A page or file name may hold a placeholder's text: the program gets the names as they are and
// the user's own placeholders filled, never a path put together from the two.
TEST_F(AppButtonsTest, NamesHoldingPlaceholdersReachTheProgramAsTheyAre) {
    // Expected is a function because each row runs in its own folder, which is known only once the
    // row starts.
    struct Case {
        String Page;
        std::vector<String> Selected;
        String CommandLine;
        std::function<Arguments(const String& folder)> Expected;
    };
    // The rows show that filled text is never searched again. In "x%3.htm" with "p %1 %3", the
    // page's own "%3" survives and %3 still takes the selection. "%1%3" joins both values in one
    // argument. "%%1" is no escape: it yields "%" plus the page, which uses up %1, so the later %1
    // stays. Unknown forms such as %x, %s and a trailing % pass through unchanged.
    const Case cases[] = {
        {"x%3.htm",
         {"passwd"},
         "p %1 %3",
         [](const String& f) {
             return Arguments{f + "x%3.htm", f + "passwd"};
         }},
        {"x%3.htm",
         {"passwd"},
         "p %1%3",
         [](const String& f) { return Arguments{f + "x%3.htm" + f + "passwd"}; }},
        {"a%1.htm",
         {},
         "p %s1 %1",
         [](const String& f) {
             return Arguments{f + "a%1.htm", f + "a%1.htm"};
         }},
        {"b%2%s1.htm",
         {},
         "p %1 %2 %s1",
         [](const String& f) {
             return Arguments{f + "b%2%s1.htm", FileURL(f + "b%2%s1.htm"), f + "b%2%s1.htm"};
         }},
        {"page.htm",
         {"s%1.htm", "t%3%2.htm"},
         "p %3 %1 %2",
         [](const String& f) {
             return Arguments{f + "s%1.htm;" + f + "t%3%2.htm", f + "page.htm",
                              FileURL(f + "page.htm")};
         }},
        {"d%1%1.htm",
         {"e.htm"},
         "p %1 %1 %3 -%3",
         [](const String& f) {
             return Arguments{f + "d%1%1.htm", "%1", f + "e.htm", "-%3"};
         }},
        {"page.htm",
         {},
         "p %x %%1 %s %1 50%",
         [](const String& f) {
             return Arguments{"%x", "%" + f + "page.htm", "%s", "%1", "50%"};
         }},
        {"page.htm", {}, "p %", [](const String&) { return Arguments{"%"}; }},
    };
    // Launches accumulate across rows, so row n expects n launches in all and checks the newest.
    int row = 0;
    for (const Case& c : cases) {
        // Each row gets a new folder so that the selected files are only that row's.
        const String folder = MainWindowSupport::Folder("row" + IntToStr(++row));
        for (const String& name : c.Selected)
            WriteProgramFile(folder + name, "");
        // The "*.*" mask lists every file, so names such as "passwd" with no extension are
        // selected too.
        Main->WorkingFileList()->SetMask("*.*");
        Main->WorkingFileList()->SetDirectory(folder);
        for (int i = 0; i < Main->WorkingFileList()->Items().Count(); ++i)
            Main->WorkingFileList()->SetSelected(i, true);
        MainWindowSupport::UsePage(*Main, 0, folder + c.Page, "<P>");
        Define(0, c.CommandLine);

        Click(0);

        ASSERT_EQ(TestHooks::Launches().size(), static_cast<size_t>(row)) << c.CommandLine;
        EXPECT_EQ(TestHooks::Launches().back().Program, "p");
        EXPECT_EQ(TestHooks::Launches().back().Arguments, c.Expected(folder))
            << c.Page << " | " << c.CommandLine;
    }
}

// A Ctrl-click on a defined button and a plain click on an undefined one both open the dialog.
// Cancel must then launch nothing, free the dialog (AppCmdForm returns to null) and leave the
// stored values as they were.
TEST_F(AppButtonsTest, CtrlClickOrAnEmptyButtonOpensTheSetUpDialogInsteadOfRunning) {
    Define(1, "tidy %1", "", "Tidy the page");
    // This snapshot is compared after both cancellations to prove that nothing was written.
    const auto defined = StoredApps();
    String shown;
    Answer([&](TAppCmdForm& form) {
        shown = form.AppNumLabel->Caption() + "|" + form.CmdLineEdit->Text() + "|" +
                form.DescEdit->Text();
        form.CancelButton->Click();
    });
    Click(1, {ssCtrl});
    EXPECT_EQ(shown, "Application 2|tidy %1|Tidy the page");

    Answer([&](TAppCmdForm& form) {
        shown = form.AppNumLabel->Caption() + "|" + form.CmdLineEdit->Text();
        form.CancelButton->Click();
    });
    // Button 6 has no stored command line, so even a plain click opens set-up, labelled with the
    // one-based number 7.
    Click(6);
    EXPECT_EQ(shown, "Application 7|");
    EXPECT_TRUE(TestHooks::Launches().empty());
    EXPECT_EQ(AppCmdForm, nullptr);
    EXPECT_EQ(StoredApps(), defined);
}

TEST_F(AppButtonsTest, OkStoresTheDefinitionInOrderAndTheButtonShowsIt) {
    // The text button's caption follows the text box as it is typed, before OK.
    Answer([](TAppCmdForm& form) {
        form.CmdLineEdit->SetText("gimp %1");
        form.DescEdit->SetText("Paint");
        form.ButtonTextEdit->SetText("GIMP");
        EXPECT_EQ(form.TextButton->Caption(), "GIMP");
        form.OKButton->Click();
    });
    Click(4);

    using Value = std::pair<String, String>;
    // OK writes all four values for the number, including an empty glyph, in the order listed.
    EXPECT_EQ(StoredApps(), (std::vector<Value>{{"AppCmdLine4", "gimp %1"},
                                                {"AppHint4", "Paint"},
                                                {"ButtonGlyph4", ""},
                                                {"ButtonText4", "GIMP"}}));
    TQmToolbarButton* button = &Named<TQmToolbarButton>(*Main, "AppButton5");
    EXPECT_EQ(button->Caption(), "GIMP");
    EXPECT_EQ(button->Hint(), "Paint");
    EXPECT_EQ(button->Font().Name(), "Small Fonts");
    EXPECT_TRUE(button->Font().Style().Empty());
    // The button is now defined, so a plain click runs it instead of opening set-up.
    Click(4);
    ASSERT_EQ(TestHooks::Launches().size(), 1u);
    EXPECT_EQ(TestHooks::Launches()[0].Program, "gimp");
}

TEST_F(AppButtonsTest, DeleteAndOkRemovesTheGlyphFileAndLeavesTheNumberInBold) {
    // Glyph files are named appbmp plus the one-based number, so index 2 uses appbmp3.bmp.
    String glyph = GlyphFile(ProgramFolder() + "appbmp3.bmp", clRed);
    Define(2, "view %2", glyph);
    // A button with a glyph shows no caption.
    EXPECT_EQ(Named<TQmToolbarButton>(*Main, "AppButton3").Caption(), "");
    Answer([](TAppCmdForm& form) {
        EXPECT_EQ(form.GlyphEdit->Text(), form.GlyphFileName);
        form.DeleteButton->Click();
        form.OKButton->Click();
    });
    Click(2, {ssCtrl});

    // Delete only takes effect with OK, which removes the file from disk.
    EXPECT_FALSE(FileExists(glyph));
    using Value = std::pair<String, String>;
    EXPECT_EQ(
        StoredApps(),
        (std::vector<Value>{
            {"AppCmdLine2", ""}, {"AppHint2", ""}, {"ButtonGlyph2", ""}, {"ButtonText2", ""}}));
    TQmToolbarButton* button = &Named<TQmToolbarButton>(*Main, "AppButton3");
    // With neither glyph nor text, the button falls back to its one-based number in bold.
    EXPECT_EQ(button->Caption(), "3");
    EXPECT_EQ(button->Font().Name(), "MS Sans Serif");
    EXPECT_TRUE(button->Font().Style().Contains(fsBold));
    EXPECT_TRUE(button->Glyph().Empty());
}

// The set-up dialog opens on the button's stored picture and names its file.
TEST_F(AppButtonsTest, TheSetUpDialogShowsTheStoredPicture) {
    String glyph = GlyphFile(ProgramFolder() + "appbmp3.bmp", clRed);
    Define(2, "view %2", glyph);
    TBitmap stored;
    stored.LoadFromFile(glyph);
    bool shown = false;
    Answer([&](TAppCmdForm& form) {
        shown = true;
        EXPECT_EQ(form.GlyphEdit->Text(), glyph);
        EXPECT_EQ(form.GlyphFileName, glyph);
        // The width is asserted first, so a missing picture stops the test before its pixel is
        // read.
        ASSERT_EQ(form.GlyphButton->Glyph().Width(), 16);
        EXPECT_EQ(form.GlyphButton->Glyph().PixelAt(8, 8), stored.PixelAt(8, 8));
        form.CancelButton->Click();
    });
    Click(2, {ssCtrl});
    EXPECT_TRUE(shown);
}

// Until OK nothing on disk changes: neither Delete nor a newly chosen icon touches the button's
// glyph file, and no temporary picture is left behind.
TEST_F(AppButtonsTest, CancelKeepsTheGlyphFileAfterDeleteOrANewIcon) {
    String glyph = GlyphFile(ProgramFolder() + "appbmp4.bmp", clRed);
    const String before = ReadFileBytes(glyph);
    Define(3, "view %2", glyph);
    String icon = Folder + "green.ico";
    WriteProgramFile(icon, IconFixture::SolidIcon(0xFF00FF00));
    // The same glyph file is checked after each way of cancelling: Delete first, then a browsed
    // icon.
    for (bool deleting : {true, false}) {
        SCOPED_TRACE(deleting ? "Delete" : "a new icon");
        Answer([&](TAppCmdForm& form) {
            if (deleting) {
                form.DeleteButton->Click();
            } else {
                AnswerFileDialog(icon);
                form.GlyphBrowseButton->Click();
                EXPECT_FALSE(form.GlyphButton->Glyph().Empty());
            }
            form.CancelButton->Click();
        });
        Click(3, {ssCtrl});
        EXPECT_EQ(ReadFileBytes(glyph), before);
        EXPECT_EQ(AppCmdForm, nullptr);
    }
    std::vector<String> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
        if (Pos("appbmp", entry.path().filename().string()) == 1)
            pictures.push_back(entry.path().filename().string());
    // Only the button's own glyph file may remain, which shows that the browsed icon left no
    // temporary picture.
    EXPECT_EQ(pictures, std::vector<String>{"appbmp4.bmp"});
}

TEST_F(AppButtonsTest, AChosenIconReplacesTheButtonsGlyphFileOnOk) {
    String glyph = GlyphFile(ProgramFolder() + "appbmp2.bmp", clRed);
    Define(1, "viewer %1", glyph);
    String icon = Folder + "blue icon.ico";
    WriteProgramFile(icon, IconFixture::SolidIcon(0xFF0000FF));
    Answer([&](TAppCmdForm& form) {
        AnswerFileDialog(icon);
        form.GlyphBrowseButton->Click();
        EXPECT_EQ(form.GlyphEdit->Text(), icon);
        // After browsing to the icon, the icon choice box is expected to be hidden.
        EXPECT_FALSE(form.IconComboBox1->Visible());
        form.OKButton->Click();
    });
    Click(1, {ssCtrl});

    ASSERT_TRUE(FileExists(glyph));
    TBitmap saved;
    saved.LoadFromFile(glyph);
    EXPECT_EQ(saved.Width(), 16);
    // The icon was written with 0xFF0000FF and the pixel is expected as TColor(0xFF0000), showing
    // that the file now holds the icon's picture and not the red one it started with.
    EXPECT_EQ(saved.PixelAt(8, 8), TColor(0xFF0000));
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductSubKey("Apps")));
    EXPECT_EQ(reg.ReadString("ButtonGlyph1"), glyph);
    EXPECT_EQ(Named<TQmToolbarButton>(*Main, "AppButton2").Caption(), "");
    EXPECT_EQ(Named<TQmToolbarButton>(*Main, "AppButton2").Glyph().PixelAt(8, 8), TColor(0xFF0000));
}

// A program path with blanks goes into the command line quoted, so that it still starts the
// program it names; the program's own picture becomes the glyph waiting for OK.
TEST_F(AppButtonsTest, BrowsingToAProgramQuotesAPathWithBlanks) {
    String program = Folder + "my tool.sh";
    WriteProgramFile(program, "#!/bin/sh\n");
    Answer([&](TAppCmdForm& form) {
        AnswerFileDialog(program);
        form.BrowseButton->Click();
        EXPECT_EQ(form.CmdLineEdit->Text(), "\"" + program + "\"");
        EXPECT_EQ(form.GlyphEdit->Text(), program);
        // Index 5 gives the glyph file appbmp6.bmp, even though no glyph existed before.
        EXPECT_EQ(form.GlyphFileName, ProgramFolder() + "appbmp6.bmp");
        EXPECT_EQ(form.GlyphButton->Glyph().Width(), 16);
        form.OKButton->Click();
    });
    // The first click on the undefined button opens set-up, where OK defines it. The second click
    // runs it.
    Click(5);
    Click(5);
    ASSERT_EQ(TestHooks::Launches().size(), 1u);
    // The quotes only group the path: the launched program is the bare path, with no arguments.
    EXPECT_EQ(TestHooks::Launches()[0].Program, program);
    EXPECT_TRUE(TestHooks::Launches()[0].Arguments.empty());
}
