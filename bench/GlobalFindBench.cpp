// Find and replace across files: 2,000 pages of 50 KB, each searched without regard to case, then
// each rewritten through a temporary file and a rename; and Edit > Global Replace over the pages
// of a folder a compare script names.

#include "BenchFilePane.h"
#include "BenchMainWindow.h"
#include "editor/FindReplaceForm.h"
#include "editor/GlobalReplaceForm.h"
#include "platform/FileUtils.h"
#include "platform/Grids.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "platform/WriteGate.h"
#include "site/GlobalFindReplace.h"

#include "BenchMain.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

const int FileCount = 2000;
const String Line = "<p>Some text with a <a href=\"page.html\">link</a> and more words.</p>\r\n";

std::vector<String> Files;

void MakeSite() {
    String folder = TempFolder() + "site" + PathDelim;
    ForceProgramFolders(folder);
    String page = RepeatedPage("<html>\r\n<p>Needle</p>\r\n", Line, "<p>needle</p>\r\n", 50 << 10);
    for (int i = 0; i < FileCount; ++i) {
        Files.push_back(folder + "page" + IntToStr(i) + ".htm");
        WriteProgramFile(Files.back(), page);
    }
}

void Run(benchmark::State& state, bool findOnly) {
    if (Files.empty())
        MakeSite();
    TGlobalSearch search{"needle", "needle", false, findOnly, false};
    for (auto _ : state) {
        int found = 0;
        TRewriteBatch batch;
        for (const String& file : Files)
            found += SearchFile(file, search, batch).Count;
        if (!batch.Commit().empty())
            state.SkipWithError("a file was not written");
        if (found != 2 * FileCount)
            state.SkipWithError("wrong count");
    }
}

void FindAcrossFiles(benchmark::State& state) {
    Run(state, true);
}

void ReplaceAcrossFiles(benchmark::State& state) {
    Run(state, false);
}

BENCHMARK(FindAcrossFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(ReplaceAcrossFiles)->Unit(benchmark::kMillisecond);

// Edit > Global Replace with Replace All, ignoring case, past its notice; gives the replacements
// its result grid counts.
int ReplaceAllInSelectedFiles(THTMLEMainForm& form, const String& find, const String& replace) {
    TestHooks::AnswerModal([&](TForm& shown) {
        auto& dialog = dynamic_cast<TFindReplaceForm&>(shown);
        dialog.FindMemo->SetText(find);
        dialog.ReplaceMemo->SetText(replace);
        dialog.CaseCheck->SetChecked(false);
        dialog.Button3->Click();
    });
    TestHooks::AnswerMessageBox(IDYES); // "The requested text will be replaced ... Continue?"
    int replaced = 0;
    TestHooks::AnswerModal([&replaced](TForm& shown) {
        auto& dialog = dynamic_cast<TGlobalReplaceForm&>(shown);
        for (int row = 1; row < dialog.StringGrid1->RowCount(); ++row)
            replaced += static_cast<int>(
                std::strtol(dialog.StringGrid1->Cells(1, row).c_str(), nullptr, 10));
        dialog.OKButton->Click();
    });
    TestSupport::Named<TMenuItem>(form, "GlobalReplace").Click();
    return replaced;
}

// Every page of the folder QM_BENCH_SITE names rewritten with QM_BENCH_FIND replaced by
// QM_BENCH_REPLACE, until the last byte is on disk: the user selects the files a lot at a time
// in the file list and runs Global Replace over each lot.
void ReplaceAcrossTheSiteFolder(benchmark::State& state) {
    const char* find = std::getenv("QM_BENCH_FIND");
    const char* replace = std::getenv("QM_BENCH_REPLACE");
    if (!find || !replace) {
        state.SkipWithError("QM_BENCH_FIND and QM_BENCH_REPLACE are not both set");
        return;
    }
    const std::vector<String> folders = FoldersNamedBy(state, {"QM_BENCH_SITE"});
    if (folders.empty())
        return;
    auto window = MakeBenchMainWindow();
    ShowFolderAllSelected(*window, folders[0]);
    int replaced = 0;
    for (auto _ : state) {
        if (!InLotsOfSelected(
                *window, [&] { replaced += ReplaceAllInSelectedFiles(*window, find, replace); }))
            state.SkipWithError("Global Replace asked what it was not expected to ask");
        FlushToDisk();
    }
    state.counters["files"] = window->WorkingFileList()->Items().Count();
    state.counters["replaced"] = replaced;
}
BENCHMARK(ReplaceAcrossTheSiteFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
