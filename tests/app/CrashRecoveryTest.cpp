// The program itself killed after an autosave: its next start offers the unsaved text back, and
// then deletes what the killed run left unfinished in the temporary folder.
//
// The program's message boxes are answered through QUILTMARKER_TEST_ANSWERS and its autosave
// runs every QUILTMARKER_TEST_AUTOSAVE_MS milliseconds: the settings of the tests that start the
// real program, since a user's interval is whole minutes.

#include "ProgramRun.h"
#include "TestSupport.h"
#include "platform/FileStamp.h"
#include "platform/FileUtils.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

using TestSupport::ScopedEnv;

// Waits are bounded only so that a broken program fails the test instead of hanging it.
bool WaitFor(TProgramRun& program, const std::function<bool()>& done) {
    for (int i = 0; i < 600 && program.Running(); ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::vector<String> AutosaveCopies() {
    std::vector<String> copies;
    TSearchRec rec;
    for (int found = FindFirst(TempFolder() + "*.htmtmp", faAnyFile & ~faDirectory, rec);
         found == 0; found = FindNext(rec))
        copies.push_back(TempFolder() + rec.Name);
    FindClose(rec);
    return copies;
}

String IndexText() {
    String index = TempFolder() + "htmtmp.idx";
    return FileExists(index) ? ReadFileBytes(index) : String();
}

} // namespace

class CrashRecoveryTest : public testing::Test {
protected:
    void SetUp() override {
        Temp.emplace();
        ASSERT_TRUE(ForceProgramFolders(Site));
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Olvane\\Quiltmarker", true));
        reg.WriteString("SplashScreen", "0");
        reg.WriteString("LastDir", Site);
    }
    void TearDown() override { Temp.reset(); }

    std::optional<TestSupport::ShortTempFolder> Temp;
    String Site = TestSupport::Sandbox("site/");
};

TEST_F(CrashRecoveryTest, CopyOfAKilledRunIsOfferedAndLoadedAtTheNextStart) {
    const String text = "<p>typed, never saved</p>\r\n";
    String page = Site + "page.html";
    String leftover = Site + "~~page.html";
    WriteProgramFile(page, "<p>saved</p>\r\n");
    // The leftover of a save that did not finish, loaded at the first showing as a modified page.
    WriteProgramFile(leftover, text);
    String indexLine = "=~~page.html\t" + leftover + "\r\n";
    ScopedEnv answers("QUILTMARKER_TEST_ANSWERS", String("yes"));
    String killedRun;
    {
        // Killed before its second run can begin.
        ScopedEnv interval("QUILTMARKER_TEST_AUTOSAVE_MS", String("1000"));
        TProgramRun first({page});
        ASSERT_TRUE(first.Started());
        killedRun = std::to_string(first.Pid());
        // The index is written before the copies: killed between the two, the run leaves none.
        ASSERT_TRUE(WaitFor(first, [&] {
            const std::vector<String> written = AutosaveCopies();
            return Pos(indexLine, IndexText()) > 0 && written.size() == 1 &&
                   ReadFileBytes(written[0]) == text;
        })) << "the first run wrote no autosave copy";
        first.Kill();
    }
    std::vector<String> copies = AutosaveCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(MatchesMask(ExtractFileName(copies[0]), "ht~" + killedRun + "-????.htmtmp"))
        << copies[0];
    EXPECT_EQ(IndexText(), copies[0] + indexLine);
    EXPECT_EQ(ReadFileBytes(copies[0]), text);
    EXPECT_EQ(TestSupport::ModeOf(copies[0]), 0600u);
    EXPECT_EQ(TestSupport::ModeOf(TempFolder() + "htmtmp.idx"), 0600u);
    // From here only the autosave copy holds the text.
    ASSERT_TRUE(DeleteProgramFile(leftover));
    // Had it been killed during its next run: that run's placeholder and unfinished copy. Beside
    // them, the same of a copy that runs on, and a file of another program.
    const String running = std::to_string(getpid());
    const std::vector<String> killedLeftovers = {ChangeFileExt(copies[0], ".tmp"),
                                                 TempFolder() + "." + ExtractFileName(copies[0]) +
                                                     ".qmsave-" + killedRun + "-9.tmp"};
    const std::vector<String> kept = {TempFolder() + "ht~" + running + "-0001.tmp",
                                      TempFolder() + ".ht~" + running + "-0001.htmtmp.qmsave-" +
                                          running + "-9.tmp",
                                      TempFolder() + "ht~" + killedRun + ".tmp"};
    for (const String& file : killedLeftovers)
        TestSupport::PlantFile(file);
    for (const String& file : kept)
        TestSupport::PlantFile(file);

    ScopedEnv interval("QUILTMARKER_TEST_AUTOSAVE_MS", String("200"));
    TProgramRun second({});
    ASSERT_TRUE(second.Started());
    // The offer was taken: the page the copy filled is modified, under its own name and path,
    // and keeps the copy, which the next autosave writes again.
    const TFileStamp loaded = FileStampOf(copies[0]);
    auto recovered = [&] {
        std::vector<String> now = AutosaveCopies();
        return now == copies && FileStampOf(copies[0]) != loaded &&
               IndexText() == copies[0] + indexLine && ReadFileBytes(copies[0]) == text;
    };
    EXPECT_TRUE(WaitFor(second, recovered))
        << "copies: " << AutosaveCopies().size() << ", index: " << IndexText();
    EXPECT_EQ(ReadFileBytes(page), "<p>saved</p>\r\n");
    for (const String& file : killedLeftovers)
        EXPECT_FALSE(FileExists(file)) << file;
    for (const String& file : kept)
        EXPECT_TRUE(FileExists(file)) << file;
}

// A file manager opens the page again after a crash: the user who presses Enter at every question
// gets the typed text back and keeps it; autosave goes on copying it.
TEST_F(CrashRecoveryTest, ThePageNamedOnTheCommandLineKeepsTheRecoveredTextThroughEnter) {
    const String typed = "<p>typed, never saved</p>\r\n";
    const String page = Site + "page.html";
    WriteProgramFile(page, "<p>saved</p>\r\n");
    const String copy = TempFolder() + "ht~1-0001.htmtmp";
    WriteProgramFile(copy, typed);
    WriteProgramFile(TempFolder() + "htmtmp.idx", copy + "=page.html\t" + page + "\r\n");
    const TFileStamp planted = FileStampOf(copy);
    ScopedEnv answers("QUILTMARKER_TEST_ANSWERS", String("enter,enter,enter"));
    ScopedEnv interval("QUILTMARKER_TEST_AUTOSAVE_MS", String("200"));

    TProgramRun program({page});
    ASSERT_TRUE(program.Started());

    EXPECT_TRUE(WaitFor(program, [&] { return FileStampOf(copy) != planted && FileExists(copy); }))
        << "no autosave run copied the recovered page again";
    EXPECT_EQ(ReadFileBytes(copy), typed);
    EXPECT_EQ(IndexText(), copy + "=page.html\t" + page + "\r\n");
    EXPECT_EQ(ReadFileBytes(page), "<p>saved</p>\r\n");
}

// Killed while its preview of a pre-published page shows: the page's file is as it was, byte for
// byte and stamp for stamp, and the next start removes the preview's own file without a question
// (one would show as a window of its own beside the main window).
TEST_F(CrashRecoveryTest, APreviewKilledLeavesThePageAsItWasAndTheNextStartRemovesItsFile) {
    const String saved = "<html>\r\n<!-- note -->\r\n<p>{{filename}}</p>\r\n</html>\r\nafter\r\n";
    const String page = Site + "index.html";
    WriteProgramFile(page, saved);
    const TFileStamp before = FileStampOf(page);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Olvane\\Quiltmarker", true));
    reg.WriteBool("PrePublish", true);
    auto others = [&] {
        std::vector<String> names;
        for (const auto& entry : std::filesystem::directory_iterator(Site))
            if (entry.path().filename().string() != "index.html")
                names.push_back(entry.path().filename().string());
        return names;
    };
    // The preview's file written whole: the copy being written goes by another name first.
    auto previewShown = [&] {
        const std::vector<String> names = others();
        return names.size() == 1 && Pos(".qmpreview-", names[0]) > 0 &&
               ExtractFileExt(names[0]) == ".html";
    };
    {
        ScopedEnv click("QUILTMARKER_TEST_CLICK", String("IntBrowserButton"));
        TProgramRun first({page});
        ASSERT_TRUE(first.Started());
        // Looked at once more should the program end by itself meanwhile: the page engine may
        // stop a sanitizer build's run, which leaves the same as a kill.
        ASSERT_TRUE(WaitFor(first, previewShown) || previewShown())
            << "the preview never showed a file of its own; the page's file "
            << (FileStampOf(page) == before ? "is as it was" : "was written");
        EXPECT_EQ(FileStampOf(page), before) << "written while the preview showed";
        first.Kill();
    }
    ASSERT_TRUE(previewShown());
    EXPECT_EQ(ReadFileBytes(page), saved);
    EXPECT_EQ(FileStampOf(page), before);

    ScopedEnv noAnswers("QUILTMARKER_TEST_ANSWERS", std::nullopt);
    TProgramRun second({});
    ASSERT_TRUE(second.Started());
    EXPECT_TRUE(WaitFor(second, [&] { return others().empty(); }))
        << "left: " << (others().empty() ? String() : others()[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<TRunningCopyWindow> windows = WaitForWindows(second, MainWindowInFront);
    ASSERT_FALSE(windows.empty()) << "the next start asked something";
    SendMessage(windows.front(), WM_CLOSE, 0, 0);
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_EQ(ReadFileBytes(page), saved);
}
