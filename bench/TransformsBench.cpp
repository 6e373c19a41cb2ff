// The page-rewriting commands on a page of 10 MB: each over the whole page, and Indent over a
// selection of a few lines in the same page, which must cost only those lines. Every round is
// undone outside the timing, so each starts from the same page.

#include "BenchMainWindow.h"
#include "editor/TextTransforms.h"
#include "platform/Forms.h"
#include "platform/TestHooks.h"
#include "widgets/QmToolbars.h"

#include "BenchMain.h"
#include "TestSupport.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using TestSupport::Named;

namespace {

// Sets up one shared main window before any benchmark runs, puts a 10 MB page into its first
// editor tab, and releases the window once all benchmarks are done. Each benchmark passes Run a
// command that clicks a named menu item, toolbar button or list. Run sets the selection, times
// only the command, then undoes any change outside the timing. MakeWindow must fill the global
// Form before Run reads Memos[0]. The repeated section holds tabs, blank and blank-looking lines,
// a comment, an entity and lower-case tags, giving each command text to act on.
const String Section = "<div class=\"box\">\r\n\t<p align=left>Some text, a <a href=\"page.html\">"
                       "link</a> &amp; more.</p>\r\n<!-- a note -->\r\n\r\n\r\n  \t<br>\r\n"
                       "</div>\r\n";

std::unique_ptr<THTMLEMainForm> Form;

void MakeWindow() {
    Form = MakeBenchMainWindow();
    TRichEdit* editor = Form->Memos[0];
    // 10 << 20 is 10,485,760 bytes. The text goes straight into the editor, so no file is written.
    editor->SetText(RepeatedPage("<html>\r\n", Section, "</html>\r\n", 10 << 20));
    // The file name, visible tab and active page set up tab 0 as an open document before
    // UpdateDocumentCommands refreshes the commands.
    Form->FileNames[0] = "/big.html";
    Form->TabSheets[0]->SetTabVisible(true);
    Form->PageControl1->SetActivePage(Form->TabSheets[0]);
    Form->PageControl1->SetVisible(true);
    Form->UpdateDocumentCommands();
}

// selLength -1: the whole page selected.
void Run(benchmark::State& state, const std::function<void()>& command, int selStart = 0,
         int selLength = 0) {
    TRichEdit* editor = Form->Memos[0];
    // The length is read once, before any command runs, so every round is compared with the
    // untouched page.
    const int length = editor->GetTextLen();
    for (auto _ : state) {
        state.PauseTiming();
        editor->SetSelStart(selStart);
        editor->SetSelLength(selLength < 0 ? length : selLength);
        state.ResumeTiming();
        command();
        state.PauseTiming();
        // A length check alone would miss a command that keeps the length, such as a case change.
        // CanUndo also catches that case.
        if (editor->GetTextLen() != length || editor->CanUndo())
            editor->Undo();
        state.ResumeTiming();
    }
    state.counters["bytes"] = length;
}

void TagCaseUpper(benchmark::State& state) {
    Run(state, [] { Named<TMenuItem>(*Form, "Uppercase1").Click(); });
}
void RemoveIndents(benchmark::State& state) {
    Run(state, [] { Named<TMenuItem>(*Form, "RemoveIndents1").Click(); });
}
void RemoveBlankLines(benchmark::State& state) {
    Run(state, [] { Named<TMenuItem>(*Form, "RemoveLinespaces1").Click(); });
}
void RemoveComments(benchmark::State& state) {
    Run(state, [] { Named<TMenuItem>(*Form, "RemoveComments1").Click(); });
}
void IndentWholePage(benchmark::State& state) {
    Run(
        state, [] { Named<TMenuItem>(*Form, "Indent1").Click(); }, 0, -1);
}
void UnindentWholePage(benchmark::State& state) {
    Run(
        state, [] { Named<TMenuItem>(*Form, "Unindent1").Click(); }, 0, -1);
}
void PerlCommentWholePage(benchmark::State& state) {
    Run(
        state, [] { Named<TQmToolbarButton>(*Form, "PerlCommentButton").Click(); }, 0, -1);
}
void ChangeCaseWholePage(benchmark::State& state) {
    // Shift stays held for the whole run and is released only afterwards, so every timed click
    // sees it down.
    TestHooks::SetKeyDown(VK_SHIFT, true);
    Run(
        state, [] { Named<TMenuItem>(*Form, "ChangeCase1").Click(); }, 0, -1);
    TestHooks::SetKeyDown(VK_SHIFT, false);
}
void AnglesToCodesWholePage(benchmark::State& state) {
    Run(
        state,
        [] {
            // Item 1 is chosen, then the list's OnClick handler is called directly, in place of a
            // user's click.
            auto& list = dynamic_cast<TListBox&>(*Form->FindComponent("ReplaceAnglesList"));
            list.SetItemIndex(1);
            list.OnClick(&list);
        },
        0, -1);
}
// A few lines in the middle of the page.
void IndentSelectionInTheMiddle(benchmark::State& state) {
    // 5 << 20 is 5,242,880, the middle of the page. Only 400 characters are selected from there.
    Run(
        state, [] { Named<TMenuItem>(*Form, "Indent1").Click(); }, 5 << 20, 400);
}

} // namespace

BENCHMARK(TagCaseUpper)->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveIndents)->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveBlankLines)->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveComments)->Unit(benchmark::kMillisecond);
BENCHMARK(IndentWholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(UnindentWholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(PerlCommentWholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeCaseWholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(AnglesToCodesWholePage)->Unit(benchmark::kMillisecond);
BENCHMARK(IndentSelectionInTheMiddle)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    int result = RunBenchmarks(argc, argv, MakeWindow);
    // The window is released here, before main returns, instead of being left to the global's
    // destructor.
    Form.reset();
    return result;
}
