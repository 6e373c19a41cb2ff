// How fast the file pane handles a large site folder: 10,000 files listed through a mask of
// several parts, and the files of the last 7 days selected among them.

#include "BenchFilePane.h"
#include "BenchMainWindow.h"
#include "platform/DateTime.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/TestHooks.h"
#include "site/FilePane.h"

#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <filesystem>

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

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
