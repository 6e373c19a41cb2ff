// When a command says it is done, what it wrote is on the disk: a batch of files flushes each
// file system it wrote once, at its end, and a lone save flushes its file and its folder; and a
// page the program saved itself is not read over and over to tell whether it is still as saved.

#include "TestSupport.h"
#include "editor/FindReplaceForm.h"
#include "editor/GlobalReplaceForm.h"
#include "editor/MainWindowSupport.h"
#include "platform/FileUtils.h"
#include "platform/RichEdit.h"
#include "platform/TestHooks.h"
#include "publish/HTMLFolderSelect.h"
#include "publish/PublisherForms.h"
#include "services/ProgramSettings.h"
#include "tags/HTMLGlobal.h"
#include "widgets/QmFilSys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <thread>

using namespace MainWindowSupport;
using TestSupport::Named;

namespace {

const String Page = "<html>\r\n<body>\r\n<p>old words</p>\r\n</body>\r\n</html>\r\n";
const std::vector<String> PageNames = {"one.htm", "two.htm", "three.htm"};

// What the files under a folder hold, by their names below it.
std::map<String, String> BytesUnder(const String& folder) {
    std::map<String, String> bytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            bytes[std::filesystem::relative(entry.path(), folder).string()] =
                ReadFileBytes(entry.path().string());
    return bytes;
}

template <class TDialog> void AnswerForm(std::function<void(TDialog&)> fill) {
    TestHooks::AnswerModal([fill](TForm& shown) { fill(dynamic_cast<TDialog&>(shown)); });
}

void Click(const THTMLEMainForm& form, const String& item) {
    Named<TMenuItem>(form, item).Click();
}

// The site's three pages listed in the file pane, all selected.
std::unique_ptr<THTMLEMainForm> PagesListed(const String& site) {
    for (const String& name : PageNames)
        TestSupport::PlantFile(site + name, Page);
    auto form = MakeMainWindow();
    Named<TQmDirectoryListBox>(*form, "DirectoryListBox1").SetDirectory(site);
    form->WorkingFileList()->SetMask("*.*");
    SelectListedFiles(*form, {"one.htm", "two.htm", "three.htm"});
    return form;
}

// The command as the user gives it: the click, which the test watches.
using TCommand = std::function<void(const std::function<void()>& click)>;

void GlobalReplace(const String& site, const String&, const TCommand& command) {
    auto form = PagesListed(site);
    AnswerForm<TFindReplaceForm>([](TFindReplaceForm& dialog) {
        dialog.FindMemo->SetText("old");
        dialog.ReplaceMemo->SetText("new");
        dialog.Button3->Click(); // Replace All
    });
    TestHooks::AnswerMessageBox(IDYES, [] {
        AnswerForm<TGlobalReplaceForm>(
            [](TGlobalReplaceForm& result) { result.OKButton->Click(); });
    });
    command([&] { Click(*form, "GlobalReplace"); });
}

void MultiPublish(const String& site, const String& upload, const TCommand& command) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(MultiPublishKey, true));
        reg.WriteString("1-1", ExcludeTrailingPathDelimiter(upload));
    }
    auto form = PagesListed(site);
    AnswerForm<TFolderSelectForm>([](TFolderSelectForm& dialog) {
        dialog.PageControl1->SetActivePageIndex(0);
        dialog.MinorRevButton->SetChecked(true);
        dialog.FinishButton->Click();
    });
    TestHooks::AnswerMessageBox(IDOK); // "Publication completed"
    command([&] { Click(*form, "MultiPublish3"); });
}

void CopyToFolder(const String& site, const String& upload, const TCommand& command) {
    auto form = PagesListed(site);
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.Folder = ExcludeTrailingPathDelimiter(upload);
    TestHooks::AnswerDialog(answer);
    command([&] { Click(*form, "Copy2"); });
}

void SaveTypedPage(const String& site, const String&, const TCommand& command) {
    TestSupport::PlantFile(site + "one.htm", Page);
    auto form = MakeMainWindow();
    AnswerFiles({site + "one.htm"});
    Click(*form, "OpenFile1");
    TestHooks::TypeText(*form->GetMemo(-1), "mine ");
    command([&] { Click(*form, "Save1"); });
}

struct TFlushCase {
    const char* Command;
    std::function<void(const String& site, const String& upload, const TCommand& command)> Run;
    int FileSystemFlushes; // of the one file system the test's folders are on
    int FileFlushes;       // of single files and folders
};

class FlushTest : public testing::TestWithParam<TFlushCase> {
protected:
    void SetUp() override {
        GlobalForm = new TGlobalForm(nullptr);
        PublisherForms::Make();
    }
    void TearDown() override {
        SetFlushHookForTests(nullptr);
        PublisherForms::Free();
        delete GlobalForm;
        GlobalForm = nullptr;
    }
};

const TFlushCase FlushCases[] = {
    {"GlobalReplace", GlobalReplace, 1, 0},
    {"MultiPublish", MultiPublish, 1, 0},
    {"CopyToFolder", CopyToFolder, 1, 0},
    {"Save", SaveTypedPage, 0, 2},
};

} // namespace

// Every file the command wrote holds its last bytes when the disk is flushed: nothing is
// written after the flush, so the command's end finds it all on the disk.
TEST_P(FlushTest, WhatACommandWroteIsFlushedOnceBeforeItIsDone) {
    const TFlushCase& c = GetParam();
    const String root = TestSupport::Sandbox(String("flush-") + c.Command);
    const String site = root + "/site/", upload = root + "/upload/";
    std::filesystem::create_directories(site);
    std::filesystem::create_directories(upload);
    int fileSystemFlushes = 0, fileFlushes = 0;
    std::map<String, String> atLastFlush;
    // The program's own files (its settings) aside.
    const String watched = std::filesystem::canonical(root).string() + "/";
    c.Run(site, upload, [&](const std::function<void()>& click) {
        SetFlushHookForTests([&](int handle, bool fileSystem) {
            const String flushed =
                std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(handle)).string();
            if (fileSystem)
                atLastFlush = BytesUnder(root);
            if (fileSystem || (flushed + "/").starts_with(watched))
                ++(fileSystem ? fileSystemFlushes : fileFlushes);
        });
        click();
        SetFlushHookForTests(nullptr);
    });
    EXPECT_EQ(fileSystemFlushes, c.FileSystemFlushes);
    EXPECT_EQ(fileFlushes, c.FileFlushes);
    const std::map<String, String> after = BytesUnder(root);
    EXPECT_TRUE(std::any_of(after.begin(), after.end(), [](const auto& file) {
        return !file.first.starts_with("site/") || file.second != Page;
    })) << "nothing was written";
    if (c.FileSystemFlushes > 0) {
        EXPECT_EQ(atLastFlush, after) << "written after the flush";
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, FlushTest, testing::ValuesIn(FlushCases),
                         [](const testing::TestParamInfo<TFlushCase>& info) {
                             return String(info.param.Command);
                         });

namespace {

// The bytes this process has read so far, from any file.
int64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    String key;
    int64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}

} // namespace

// A page's version from the program's own save is blind for a second (a change by another
// program within the clock's step would keep its stamp): the next save reads it once to be sure,
// and from then on its stamp tells, so that a later save reads nothing.
TEST_F(FlushTest, ASaveAfterTheProgramsOwnSaveReadsThePageAtMostOnce) {
    using namespace std::chrono;
    const String site = TestSupport::Sandbox("flush-reads") + "/";
    const String page = site + "page.htm";
    std::filesystem::create_directories(site);
    String text;
    for (int line = 0; line < 16384; ++line)
        text += "<p>" + String(57, 'x') + "</p>\r\n";
    TestSupport::PlantFile(page, text);
    // Every stamp shows a time almost a second ahead: blind from now until a second after it,
    // long enough for the page to be opened and saved by the program while its stamp is blind,
    // then told apart.
    const int64_t shown = TestSupport::FrozenFileClock::NowToTheNanosecond() + 950'000'000;
    const TestSupport::FrozenFileClock clock(shown, false);
    auto form = MakeMainWindow();
    AnswerFiles({page});
    Click(*form, "OpenFile1");
    const auto typedAndSaved = [&] {
        TestHooks::TypeText(*form->GetMemo(-1), "a");
        const int64_t before = BytesReadSoFar();
        Click(*form, "Save1");
        return BytesReadSoFar() - before;
    };
    typedAndSaved();
    if (TestSupport::FrozenFileClock::NowToTheNanosecond() > shown + 900'000'000)
        GTEST_SKIP() << "the machine took too long to open and save the page while it was blind";
    while (TestSupport::FrozenFileClock::NowToTheNanosecond() < shown + 1'050'000'000)
        std::this_thread::sleep_for(milliseconds(20));
    const int64_t size = FileStampOf(page).Size;
    const int64_t confirming = typedAndSaved();
    EXPECT_GT(confirming, size / 2) << "the program's own blind save was not read to confirm it";
    EXPECT_LT(confirming, size + size / 2) << "the page was read more than once";
    EXPECT_LT(typedAndSaved(), size / 2) << "the page was read though its stamp tells";
    EXPECT_EQ(ReadFileBytes(page).substr(0, 6), "aaa<p>");
}

namespace {

// How many of this process's open files are the page's old file, deleted by the rename that put
// the new one in its place.
int OldFilesOfPageOpen(const String& page) {
    int open = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error).string() == page + " (deleted)")
            ++open;
    }
    return open;
}

bool OnLocalDisk(const String& path) {
    struct statfs system {};
    return ::statfs(path.c_str(), &system) == 0 &&
           (system.f_type == 0xEF53 || system.f_type == 0x58465342 ||
            system.f_type == static_cast<decltype(system.f_type)>(0x9123683E) ||
            system.f_type == 0x01021994);
}

} // namespace

// The old file of a large page is held open across the rename that replaces it, so that its
// pages and blocks are freed when it is closed, away from the save; and it is closed: the save
// leaves no file open.
TEST_F(FlushTest, ALargePagesOldFileIsLetGoAfterTheSave) {
    using namespace std::chrono;
    const String sandbox = TestSupport::Sandbox("flush-held");
    std::filesystem::create_directories(sandbox);
    const String site = std::filesystem::canonical(sandbox).string() + "/";
    if (!OnLocalDisk(site))
        GTEST_SKIP() << "the test's folder is not on a local disk";
    const String page = site + "page.htm";
    String text;
    for (int line = 0; line < 80000; ++line)
        text += "<p>" + IntToStr(line) + " words</p>\r\n";
    TestSupport::PlantFile(page, text);
    auto form = MakeMainWindow();
    AnswerFiles({page});
    Click(*form, "OpenFile1");
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        TestHooks::TypeText(*form->GetMemo(-1), "a");
        int heldAtFlush = -1;
        SetFlushHookForTests([&](int handle, bool) {
            struct stat flushed {};
            if (::fstat(handle, &flushed) == 0 && S_ISDIR(flushed.st_mode))
                heldAtFlush = OldFilesOfPageOpen(page);
        });
        Click(*form, "Save1");
        SetFlushHookForTests(nullptr);
        EXPECT_EQ(heldAtFlush, 1);
        const auto until = steady_clock::now() + seconds(10);
        while (OldFilesOfPageOpen(page) > 0 && steady_clock::now() < until)
            std::this_thread::sleep_for(milliseconds(5));
        EXPECT_EQ(OldFilesOfPageOpen(page), 0);
    }
    EXPECT_EQ(ReadFileBytes(page), "aa" + text);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(site), {}), 1);
}
