// How long one multi-publish takes: a thousand pages of 20 KB selected in the file list, or the
// pages of a folder a compare script names, stamped with a minor revision, published into one
// upload folder and logged, as the command runs them.

#include "BenchFilePane.h"
#include "BenchMainWindow.h"
#include "platform/FileCtrl.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "publish/HTMLFolderSelect.h"
#include "publish/MultiPublishing.h"

#include "BenchMain.h"
#include "PublisherForms.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

namespace {

// About a kilobyte of a page: a comment, quoted values, blanks, a code and a paragraph.
const String Section = "<!-- section comment -->\r\n"
                       "<div class=\"Item\">\r\n"
                       "<p>Some   text with\tblanks and a <a href=\"Page.html\">link</a>.</p>\r\n"
                       "\r\n"
                       "<IMG SRC=\"Pictures/Pic.GIF\" ALT=\"A  B\" WIDTH=100 HEIGHT=50>\r\n"
                       "<table border=\"0\"><tr><td>Cell one</td><td>Cell two</td></tr></table>\r\n"
                       "<p>{{filename}}</p>\r\n"
                       "<ul><li>First item</li><li>Second item</li><li>Third item</li></ul>\r\n"
                       "<P ALIGN=\"Center\">Lorem ipsum dolor sit amet, consectetur adipiscing "
                       "elit, sed do eiusmod tempor incididunt ut labore et dolore magna.</P>\r\n"
                       "</div>\r\n\r\n";

// The files the folder holds, not counting its folders.
int FilesIn(const String& folder) {
    return static_cast<int>(std::count_if(
        std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator(),
        [](const auto& entry) { return entry.is_regular_file(); }));
}

String Folder(const String& name) {
    String folder = IncludeTrailingPathDelimiter(TempFolder() + name);
    ForceProgramFolders(folder);
    return folder;
}

// File > Multi-Publish over the pages selected in the file list, into the upload folder, the
// pages stamped with a minor revision, compacted, their blank lines and comments removed, and
// logged; the publisher's message at the end answered.
void MultiPublishSelected(THTMLEMainForm& form, const String& upload) {
    TestHooks::AnswerModal([&upload](TForm& shown) {
        auto& dialog = dynamic_cast<TFolderSelectForm&>(shown);
        dialog.GroupFolderList(1, 1)->Items().Clear();
        dialog.GroupFolderList(1, 1)->Items().Add(upload);
        dialog.MinorRevButton->SetChecked(true);
        dialog.CompactCheck->SetChecked(true);
        dialog.BlankLinesCheck->SetChecked(true);
        dialog.RemoveCommentsCheck->SetChecked(true);
        dialog.LogCheck->SetChecked(true);
        dialog.FinishButtonClick(nullptr);
    });
    TestHooks::AnswerMessageBox(IDOK); // "Publication completed"
    if (!FileExists(ProgramFolder() + "Published.txt"))
        TestHooks::AnswerMessageBox(IDYES); // create the log
    form.MultiPublishing->MultiPublish1Click(nullptr);
    TestHooks::Reset();
}

void ThousandPagesOneMultiPublish(benchmark::State& state) {
    const String site = Folder("site");
    const String page =
        RepeatedPage("<HTML>\r\n<BODY>\r\n", Section, "</BODY>\r\n</HTML>\r\n", 20 * 1024);
    for (int i = 0; i < 1000; ++i)
        WriteProgramFile(site + "page" + IntToStr(i) + ".html", page);
    const String upload = Folder("upload");
    PublisherForms::Make();
    {
        auto window = MakeBenchMainWindow();
        ShowFolderAllSelected(*window, site);
        for (auto _ : state)
            MultiPublishSelected(*window, upload);
        state.counters["pages"] = window->WorkingFileList()->SelCount();
    }
    PublisherForms::Free();
}
BENCHMARK(ThousandPagesOneMultiPublish)->Unit(benchmark::kMillisecond);

// One multi-publish of every page of the folder that QM_BENCH_SITE names (a compare script's,
// such as 2,000 pages of real documentation) into the empty folder that QM_BENCH_UPLOAD names,
// until the last byte is on disk: once, as a user runs it once.
void SiteFolderOneMultiPublish(benchmark::State& state) {
    const std::vector<String> folders = FoldersNamedBy(state, {"QM_BENCH_SITE", "QM_BENCH_UPLOAD"});
    if (folders.empty())
        return;
    const String& site = folders[0];
    const String& upload = folders[1];
    PublisherForms::Make();
    {
        auto window = MakeBenchMainWindow();
        ShowFolderAllSelected(*window, site);
        for (auto _ : state) {
            MultiPublishSelected(*window, upload);
            FlushToDisk();
        }
        const int pages = window->WorkingFileList()->SelCount();
        state.counters["pages"] = pages;
        if (FilesIn(upload) < pages)
            state.SkipWithError("pages were left unpublished");
    }
    PublisherForms::Free();
}
BENCHMARK(SiteFolderOneMultiPublish)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
