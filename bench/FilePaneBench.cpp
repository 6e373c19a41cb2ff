// How fast the file pane handles a large site folder: 10,000 files listed through a mask of
// several parts, and the files of the last 7 days selected among them; and the files of a folder
// a compare script names copied into another.

#include "BenchFilePane.h"
#include "BenchMainWindow.h"
#include "platform/DateTime.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/Menus.h"
#include "platform/TestHooks.h"
#include "site/FilePane.h"

#include "BenchMain.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iterator>

namespace {

const int FileCount = 10000;

// Pages, style sheets, scripts and images, written over the last 60 days.
String LargeSite() {
    static String folder;
    if (!folder.empty())
        return folder;
    folder = TempFolder() + "large-site/";
    std::filesystem::create_directories(folder);
    const char* const extensions[] = {".html", ".htm", ".gif", ".jpg", ".css", ".txt", ".pl"};
    TDateTime now = Now();
    for (int i = 0; i < FileCount; ++i) {
        String name = folder + "file" + IntToStr(i) + extensions[i % 7];
        WriteProgramFile(name, "<p>" + IntToStr(i) + "</p>");
        TDateTime written = now - (i % 60) - 0.25;
        FileSetTimes(name, written, written);
    }
    return folder;
}

void ListTenThousandFilesThroughAMask(benchmark::State& state) {
    auto window = MakeBenchMainWindow();
    THTMLEMainForm& form = *window;
    OpenFolderInPane(form, LargeSite());
    form.WorkingFileList()->SetMask("*.*htm*;*.cgi;*.pl;*.log;*.txt");
    for (auto _ : state)
        form.WorkingFileList()->Update();
    state.counters["listed"] = form.WorkingFileList()->Items().Count();
}
BENCHMARK(ListTenThousandFilesThroughAMask)->Unit(benchmark::kMillisecond);

void SelectTheLastSevenDaysAmongTenThousand(benchmark::State& state) {
    auto window = MakeBenchMainWindow();
    THTMLEMainForm& form = *window;
    OpenFolderInPane(form, LargeSite());
    form.WorkingFileList()->SetMask("*.*");
    for (auto _ : state) {
        state.PauseTiming();
        form.WorkingFileList()->Update(); // a folder just opened: nothing selected
        TestHooks::AnswerModalResult(mrOk);
        state.ResumeTiming();
        form.FilePane->N7days1Click(nullptr);
    }
    state.counters["selected"] = form.WorkingFileList()->SelCount();
}
BENCHMARK(SelectTheLastSevenDaysAmongTenThousand)->Unit(benchmark::kMillisecond);

// Every file of the folder QM_BENCH_SITE names copied into the empty folder QM_BENCH_COPY_TO
// names through the list's Copy, a lot of files at a time, until the last byte is on disk.
void CopyTheSiteFolder(benchmark::State& state) {
    const std::vector<String> folders =
        FoldersNamedBy(state, {"QM_BENCH_SITE", "QM_BENCH_COPY_TO"});
    if (folders.empty())
        return;
    const String& site = folders[0];
    const String& target = folders[1];
    auto window = MakeBenchMainWindow();
    ShowFolderAllSelected(*window, site);
    for (auto _ : state) {
        if (!InLotsOfSelected(*window, [&] {
                TestHooks::TDialogAnswer folder;
                folder.Accepted = true;
                folder.Folder = target;
                TestHooks::AnswerDialog(folder);
                TestSupport::Named<TMenuItem>(*window, "Copy2").Click();
            }))
            state.SkipWithError("Copy asked what it was not expected to ask");
        FlushToDisk();
    }
    const int files = window->WorkingFileList()->Items().Count();
    state.counters["files"] = files;
    if (static_cast<int>(std::distance(std::filesystem::directory_iterator(target),
                                       std::filesystem::directory_iterator())) != files)
        state.SkipWithError("files were left uncopied");
}
BENCHMARK(CopyTheSiteFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
