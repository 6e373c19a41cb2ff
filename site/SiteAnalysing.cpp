/*
 * Runs the site analyser, from the File menu's Analyse command and its toolbar button, on the
 * files selected in the file pane's working list. With one file the user may instead trace the
 * pages its local links reach: TraceLocalLinks does the tracing, and CheckLocalLinks writes the
 * result and can select those pages in the list. Otherwise each file gets an image pass and then a
 * link pass through AnalysePageText. Their values land in sorted, duplicate-free string lists,
 * from which report lines are appended to the report pane in their own styles. TAnalysisScope
 * marks the analysis as running for its whole length. TAnalysisPump, passed as the keep-going
 * test, lets window messages run every 30 ms, so the Abort button and a close request are handled
 * mid-pass and stop the pass at its next check.
 */
#include "site/SiteAnalysing.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/HelpPointer.h"
#include "editor/MenuGroups.h"
#include "editor/ToolbarGroups.h"
#include "platform/Events.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/RichEdit.h"
#include "site/FilePane.h"
#include "site/ReportPane.h"
#include "widgets/QmToolbars.h"

#include <chrono>

namespace {

// A larger selection is cut to its first 500 names after the user is told.
constexpr int MaxAnalysedFiles = 500;
// The window is kept answering while a pass runs, without spending the pass's time on redrawing
// after every tag.
constexpr std::chrono::milliseconds PumpInterval(30);

// Lets the window's messages run now and then; false once the analysis is to stop.
class TAnalysisPump {
public:
    explicit TAnalysisPump(TSiteAnalyser& analyser, THTMLEMainForm& form)
        : FAnalyser(analyser), FForm(form) {}

    // FLast starts at the clock's epoch, so the first call already lets messages run. Showing the
    // sink's last value and pumping happen at most once per interval, while the stop test runs on
    // every call.
    bool operator()() {
        auto now = std::chrono::steady_clock::now();
        if (now - FLast >= PumpInterval) {
            FLast = now;
            if (!FShown.empty())
                FForm.ReportPane->ShowProgressFile(FShown);
            // Here an Abort click or a close request is handled, setting what AnalysisStopped
            // reads straight after.
            Application->ProcessMessages();
        }
        return !FAnalyser.AnalysisStopped();
    }

    void Show(const String& value) { FShown = value; }

private:
    TSiteAnalyser& FAnalyser;
    THTMLEMainForm& FForm;
    std::chrono::steady_clock::time_point FLast{};
    String FShown;
};

using TAnalyserLists = TSiteAnalyser::TAnalyserLists;

// Copies each string list into a plain vector, in the same index order, for the line builders,
// which only read values.
TAnalyserListSet ListEntries(const TAnalyserLists& lists) {
    TAnalyserListSet entries;
    for (size_t i = 0; i < lists.size(); ++i)
        for (int j = 0; j < lists[i]->Count(); ++j)
            entries[i].push_back((*lists[i])[j]);
    return entries;
}

// Clears the lists from first to last, both included, in the enumeration's order.
void ClearLists(const TAnalyserLists& lists, int first, int last) {
    for (int i = first; i <= last; ++i)
        lists[i]->Clear();
}

// Each line at the end of the report in its own look.
void AppendReportLines(TRichEdit& report, const TReportLines& lines) {
    // The base size is read once, so each line's size step is relative to the pane's font, not to
    // the line before.
    int baseSize = report.Font().Size();
    report.Lines().BeginUpdate();
    for (const TReportLine& line : lines) {
        // With the caret at the end and the selection's attributes set first, the text inserted
        // next takes exactly those attributes; EM_SCROLLCARET then brings the end into view.
        report.SetSelStart(report.GetTextLen());
        report.SelAttributes().SetStyle(line.Style);
        report.SelAttributes().SetSize(baseSize + line.SizeStep);
        report.SelAttributes().SetColor(line.Colour);
        report.SetSelText(line.Text + "\r\n");
    }
    report.Lines().EndUpdate();
    report.Perform(EM_SCROLLCARET, 0, 0);
}

} // namespace

// While an analysis runs, what would empty its lists or print the pane under it is refused: the
// commands held back while a report is being written are off, and closing the window waits for
// the analysis to stop.
class TSiteAnalyser::TAnalysisScope {
public:
    TAnalysisScope(TSiteAnalyser& analyser, THTMLEMainForm& form)
        : FAnalyser(analyser), FForm(form) {
        // The depth is raised and any earlier stop request cleared first, so a stop left over from
        // a previous run does not end this one at once.
        ++FAnalyser.AnalysisDepth;
        FAnalyser.AnalysisStopRequested = false;
        FForm.SetViewOverPages(TViewOverPages::ReportInProgress, true);
    }

    // Runs on every way out of Analyse1Click, early returns included; if CanClose turned down
    // closing the window during the run, the window is closed now that the analysis is over.
    ~TAnalysisScope() {
        FForm.SetViewOverPages(TViewOverPages::ReportInProgress, false);
        --FAnalyser.AnalysisDepth;
        if (FAnalyser.CloseAfterAnalysis) {
            FAnalyser.CloseAfterAnalysis = false;
            FForm.Close();
        }
    }

    TAnalysisScope(const TAnalysisScope&) = delete;
    TAnalysisScope& operator=(const TAnalysisScope&) = delete;

private:
    TSiteAnalyser& FAnalyser;
    THTMLEMainForm& FForm;
};

TSiteAnalyser::TSiteAnalyser(THTMLEMainForm& form) : TMainFormFeature(form) {
    CreateAnalyserLists();
}

TSiteAnalyser::~TSiteAnalyser() = default;

void TSiteAnalyser::CreateAnalyserLists() {
    for (std::unique_ptr<TStringList>& list : AnalyserLists) {
        // Sorted with duplicates ignored: each value is kept once and in order, and Count is the
        // number of distinct values that the counts show.
        list = std::make_unique<TStringList>();
        list->SetSorted(true);
        list->SetDuplicates(dupIgnore);
        // Names that differ only in case are different files here.
        list->SetCaseSensitive(true);
    }
}

void TSiteAnalyser::Build() {
    Analyse1 =
        Form.AddMenuItem(Form.File1, MenuGroup::Analyse, "Analyse1", "Anal&yse (selected files)");
    AnalyseButton = Form.AddToolbarButton(Form.StdToolbar, ToolbarGroup::Analyse, "AnalyseButton",
                                          "Analyse Selected File(s)");
    Form.AddViewSensitiveCommands(TViewOverPages::ReportInProgress, TGivingWay::Held, {Analyse1},
                                  {AnalyseButton});
}

void TSiteAnalyser::Bind() {
    BindCommand(Form, Analyse1->OnClick, HelpContexts::Analyse1Click,
                Handler(this, &TSiteAnalyser::Analyse1Click));
    BindCommand(Form, AnalyseButton->OnClick, HelpContexts::Analyse1Click,
                Handler(this, &TSiteAnalyser::Analyse1Click));
}

bool TSiteAnalyser::CanClose() {
    // Closing is refused while an analysis runs: the analysis is asked to stop, and
    // TAnalysisScope's destructor closes the window once it has ended.
    if (!AnalysisRunning())
        return true;
    StopAnalysis();
    CloseAfterAnalysis = true;
    return false;
}

void TSiteAnalyser::MenuOpening(TMenuItem& menu) {
    // Only the menu item is updated here, each time the File menu opens.
    if (&menu == Form.File1)
        Analyse1->SetEnabled(!AnalysisRunning() && Form.FilePane->CurrentFileCommandsOffered());
}

void TSiteAnalyser::AbortButtonClick(TObject* /*Sender*/) {
    // The form's abort request is one of the two things AnalysisStopped reads, so the pass ends at
    // its next check.
    Form.RequestAbort();
}

void TSiteAnalyser::StopAnalysis() {
    if (AnalysisRunning())
        AnalysisStopRequested = true;
}

namespace {

std::vector<String> SelectedFileNames(TFileListBox& list) {
    std::vector<String> names;
    for (int i = 0; i < list.Items().Count(); ++i)
        if (list.Selected(i))
            names.push_back(list.Items()[i]);
    return names;
}

} // namespace

void TSiteAnalyser::Analyse1Click(TObject* /*Sender*/) {
    // Messages run during an analysis, so a second click can arrive mid-run; it is ignored.
    if (AnalysisRunning())
        return;
    std::vector<String> names = SelectedFileNames(*Form.FilePane->WorkingFileList());
    // With no selection the user is told, and no analysis scope is opened.
    if (names.empty()) {
        MessageBox(Form.Handle(), "You must first select a file (or files) in the file list.",
                   "Analyse Files", MB_OK | MB_ICONERROR);
        return;
    }
    // From here until the function returns, the analysis counts as running.
    TAnalysisScope running(*this, Form);
    const String folder =
        IncludeTrailingPathDelimiter(Form.FilePane->WorkingFileList()->Directory());
    SetCurrentDir(folder);
    Form.ReportPane->ShowCounts(false);
    Form.ClearAbortRequest();
    Form.ReportPane->ShowAbortControls(true);
    Form.ReportPane->ShowProgressStage("");
    Form.ReportPane->ShowReportPane();
    Form.ReportPane->ResetProgress();
    Form.SetViewOverPages(TViewOverPages::Report, true);
    // A single file first asks about tracing: yes traces and ends here with the traced list in the
    // pane, and no goes on to the normal analysis of that file.
    if (names.size() == 1) {
        Form.ReportPane->ReportEditor().Clear();
        if (MessageBox(Form.Handle(), "Trace into local links?", "Quiltmarker Analyser",
                       MB_YESNO | MB_ICONQUESTION) == IDYES) {
            CheckLocalLinks(names.front());
            Form.ReportPane->ShowAbortControls(false);
            TRichEdit& report = Form.ReportPane->ReportEditor();
            report.Show();
            report.Repaint();
            if (report.CanFocus())
                report.SetFocus();
            return;
        }
    }
    AnalyseSelectedFiles(folder, names);
}

void TSiteAnalyser::AnalyseSelectedFiles(const String& folder, std::vector<String> names) {
    Form.ReportPane->ShowLinkCount(0);
    Form.ReportPane->ShowImageCount(0);
    Form.ReportPane->ShowCounts(true);
    // A combined report gathers every file's values, so all lists are emptied once, here.
    ClearLists(AnalyserLists, alImagesUsed, alLinksExternal);
    std::vector<String> notAnalysed;
    TScreenCursorScope hourglass(crHourGlass);
    Form.ReportPane->ClearReport();
    if (names.size() > MaxAnalysedFiles) {
        MessageBox(Form.Handle(),
                   "Cannot analyse more than 500 files at one time.\r\nOnly the first 500 will be "
                   "analysed.",
                   "Quiltmarker", MB_OK);
        names.resize(MaxAnalysedFiles);
    }
    const int count = static_cast<int>(names.size());
    // With one file the question is not asked, and the report is separate.
    const bool separate =
        count == 1 || MessageBox(Form.Handle(), "Do you want a separate report for each file?",
                                 "HTML Report", MB_YESNO | MB_ICONQUESTION) == IDYES;
    // Per file, each pass steps twice (after the HTML check and after the scan) and the loop three
    // more times; separate reports add one per pass. Example: 3 files in separate reports need 3 ×
    // 9 = 27 steps.
    Form.ReportPane->StartProgress(7 * count + (separate ? 2 * count : 0));
    for (const String& name : names) {
        Form.ReportPane->ShowProgressFile(name);
        const String path = folder + name;
        // In a combined report each file's path is written as it starts, so the report opens with
        // the list of files. Separate reports instead clear the image lists, so each file's
        // section and summary hold only its own values.
        if (!separate)
            AppendReportLines(Form.ReportPane->ReportEditor(), {PathLine(path)});
        else
            ClearLists(AnalyserLists, alImagesUsed, alImagesExternal);
        bool declined = false;
        // accepted is false when the file was unreadable, declined as not HTML or stopped. The
        // link pass runs only when it is true, and with the file already accepted, so the question
        // is not asked twice.
        bool accepted = AnalyseFileTags(path, true, false, separate, declined);
        if (!AnalysisStopped()) {
            if (declined)
                notAnalysed.push_back(name);
            Form.ReportPane->StepProgress();
            if (separate)
                ClearLists(AnalyserLists, alLinksActive, alLinksExternal);
            if (accepted)
                AnalyseFileTags(path, false, true, separate, declined);
        }
        // A stop at any point ends the whole run and closes the report pane, with no combined
        // report and no list of files not analysed.
        if (AnalysisStopped()) {
            EndAbortedAnalysis();
            return;
        }
        Form.ReportPane->StepProgress();
        if (separate) {
            AppendReportLines(Form.ReportPane->ReportEditor(),
                              SummaryLines(ListEntries(AnalyserLists), true));
            Form.ReportPane->ReportEditor().Repaint();
        }
        Form.ReportPane->StepProgress();
    }
    if (!separate)
        WriteCombinedReport();
    // The declined or unreadable files are named last, after the combined report when there is
    // one.
    AppendReportLines(Form.ReportPane->ReportEditor(), NotAnalysedLines(notAnalysed));
    Form.ReportPane->ShowAbortControls(false);
    Form.ReportPane->ResetProgress();
    Form.ReportPane->ShowProgressFile("");
    Form.ReportPane->ShowProgressStage("");
}

bool TSiteAnalyser::AnalysisStopped() const {
    return Form.AbortRequested() || AnalysisStopRequested;
}

void TSiteAnalyser::EndAbortedAnalysis() {
    // Blanks the progress controls before the report pane is closed.
    Form.ReportPane->ResetProgress();
    Form.ReportPane->ShowProgressFile("");
    Form.ReportPane->ShowProgressStage("");
    Form.ReportPane->ShowAbortControls(false);
    Form.ReportPane->CloseReportView();
}

void TSiteAnalyser::WriteCombinedReport() {
    std::vector<TReportLines> parts = CombinedReportParts(ListEntries(AnalyserLists));
    // The stage shows the number of each of the nine parts, from 1 to 9, as it is appended and
    // repainted.
    for (size_t i = 0; i < parts.size(); ++i) {
        Form.ReportPane->ShowProgressStage("CREATING REPORT... " +
                                           IntToStr(static_cast<int>(i) + 1));
        AppendReportLines(Form.ReportPane->ReportEditor(), parts[i]);
        Form.ReportPane->ReportEditor().Repaint();
    }
}

// A file that cannot be read is declined like one that is not HTML, so the report names it
// among the files not analysed and the analysis goes on.
bool TSiteAnalyser::AnalyseFileTags(const String& path, bool imagePass, bool alreadyAccepted,
                                    bool separateReports, bool& declined) {
    const String name = ExtractFileName(path);
    String text;
    try {
        text = ReadFileBytes(path);
    } catch (const Exception&) {
        declined = true;
        return false;
    }
    Form.ReportPane->ShowProgressStage(name);
    // The HTML question is asked only on a file's first pass; any answer but yes marks it
    // declined.
    if (!alreadyAccepted && !LooksLikeHtml(text) &&
        MessageBox(Form.Handle(),
                   "'" + name +
                       "' does not appear to be an HTML file. Do you still want to "
                       "analyse it?",
                   "Quiltmarker", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        declined = true;
        return false;
    }
    Form.ReportPane->StepProgress();
    // A fresh pump and TSiteFiles for each pass, so the anchor texts read in one pass are not kept
    // for the next. std::ref hands the scan this pump, whose Show the sink calls, rather than a
    // copy.
    TAnalysisPump pump(*this, Form);
    TSiteFiles files(ExtractFilePath(path));
    // Each value goes to the list the scan chose, and one already there is ignored, so the counts
    // shown are of distinct used images and active links.
    auto sink = [&](TAnalyserList list, const String& value) {
        pump.Show(value);
        AnalyserLists[list]->Add(value);
        if (list == alImagesUsed)
            Form.ReportPane->ShowImageCount(AnalyserLists[list]->Count());
        else if (list == alLinksActive)
            Form.ReportPane->ShowLinkCount(AnalyserLists[list]->Count());
    };
    // A stopped scan returns at once and writes no section.
    if (!AnalysePageText(text, imagePass, files, sink, std::ref(pump)))
        return false;
    Form.ReportPane->StepProgress();
    // Separate reports get this pass's section straight away, built from the lists as they now
    // stand.
    if (separateReports) {
        Form.ReportPane->StepProgress();
        TAnalyserListSet lists = ListEntries(AnalyserLists);
        AppendReportLines(Form.ReportPane->ReportEditor(), imagePass
                                                               ? ImageSectionLines(path, lists)
                                                               : LinkSectionLines(path, lists));
    }
    // Messages run once more at the end of the pass, so a stop requested in its last stretch shows
    // in the result.
    Application->ProcessMessages();
    return !AnalysisStopped();
}

void TSiteAnalyser::CheckLocalLinks(const String& name) {
    Form.ReportPane->ReportEditor().Clear();
    TLinkTrace trace;
    {
        TScreenCursorScope hourglass(crHourGlass);
        TAnalysisPump pump(*this, Form);
        trace = TraceLocalLinks(
            IncludeTrailingPathDelimiter(Form.FilePane->WorkingFileList()->Directory()), name,
            std::ref(pump));
        // An aborted trace leaves the pane empty and the selection untouched.
        if (trace.Aborted)
            return;
        // The trace lines go in as plain text, without the styles AppendReportLines gives.
        TStrings& lines = Form.ReportPane->ReportEditor().Lines();
        lines.BeginUpdate();
        for (const String& line : TraceReportLines(trace))
            lines.Add(line);
        lines.EndUpdate();
    }
    if (MessageBox(Form.Handle(), "Select the links in the file list?", "Quiltmarker",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    TFileListBox& files = *Form.FilePane->WorkingFileList();
    TStrings& items = files.Items();
    // Every item is set: selected when its name is among the pages found, the start page included,
    // and deselected otherwise. binary_search relies on TraceLocalLinks having sorted Found.
    for (int i = 0; i < items.Count(); ++i)
        files.SetSelected(i, std::binary_search(trace.Found.begin(), trace.Found.end(), items[i]));
}
