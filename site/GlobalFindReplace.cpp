#include "site/GlobalFindReplace.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/Documents.h"
#include "editor/FindReplace.h"
#include "editor/FindReplaceForm.h"
#include "editor/GlobalProgressForm.h"
#include "editor/GlobalReplaceForm.h"
#include "editor/MenuGroups.h"
#include "editor/TextTransforms.h"
#include "editor/ToolbarGroups.h"
#include "platform/Events.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/Grids.h"
#include "services/TextScan.h"
#include "site/FilePane.h"
#include "site/ReportPane.h"
#include "widgets/QmToolbars.h"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

// The length of the line end at at (CR LF is one), 0 when none is there.
size_t LineEndLength(std::string_view text, size_t at) {
    if (at >= text.size() || !IsLineBreak(text[at]))
        return 0;
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// Files are searched as their bytes are, so that whatever is not replaced stays exactly as it was,
// line ends included. The find text is therefore cut at its line breaks: one typed in it stands
// for any line end of a file, as the file would read in the editor.
std::vector<std::string_view> FindPieces(std::string_view find) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = 0; at < find.size();) {
        size_t length = LineEndLength(find, at);
        if (length == 0) {
            ++at;
            continue;
        }
        pieces.push_back(find.substr(start, at - start));
        at += length;
        start = at;
    }
    pieces.push_back(find.substr(start));
    return pieces;
}

// Where an occurrence of the pieces that begins at at ends, npos when none begins there.
size_t OccurrenceEnd(std::string_view text, size_t at,
                     const std::vector<std::string_view>& pieces) {
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            size_t length = LineEndLength(text, at);
            if (length == 0)
                return std::string_view::npos;
            at += length;
        }
        if (text.substr(at, pieces[i].size()) != pieces[i])
            return std::string_view::npos;
        at += pieces[i].size();
    }
    return at;
}

// Where the next occurrence from from begins and ends; npos for both when there is none. Places
// are tried in order, so one that begins with a line break takes a CR LF whole, from its CR.
std::pair<size_t, size_t> NextOccurrence(std::string_view text, size_t from,
                                         const std::vector<std::string_view>& pieces) {
    for (size_t at = text.find(pieces.front(), from); at != std::string_view::npos;
         at = text.find(pieces.front(), at + 1)) {
        size_t end = OccurrenceEnd(text, at, pieces);
        if (end != std::string_view::npos)
            return {at, end};
    }
    return {std::string_view::npos, std::string_view::npos};
}

// The line holding the occurrence at found, from the nearest line break before it (not before
// from, where the search resumed after an earlier occurrence) to the nearest after it, without
// its line-break characters.
String OccurrenceLine(std::string_view text, size_t from, size_t found, size_t length) {
    size_t start = found;
    while (start > from && !IsLineBreak(text[start - 1]))
        --start;
    size_t end = found + length;
    while (end < text.size() && !IsLineBreak(text[end]))
        ++end;
    String line;
    for (char c : text.substr(start, end - start))
        if (!IsLineBreak(c))
            line += c;
    return line;
}

} // namespace

TGlobalFileResult SearchText(const String& text, const TGlobalSearch& search, String& output) {
    TGlobalFileResult result;
    output.clear();
    if (search.Find.empty())
        return result;
    String folded = search.MatchCase ? String() : LowerCase(text);
    std::string_view searched = search.MatchCase ? std::string_view(text) : folded;
    const std::vector<std::string_view> pieces = FindPieces(search.Find);
    size_t from = 0;
    for (auto [found, end] = NextOccurrence(searched, from, pieces);
         found != std::string_view::npos;
         std::tie(found, end) = NextOccurrence(searched, from, pieces)) {
        ++result.Count;
        if (!search.FindOnly) {
            output.append(text, from, found - from);
            output += search.Replace;
        }
        if (search.ShowLines)
            result.Lines.push_back(OccurrenceLine(text, from, found, end - found));
        from = end;
    }
    if (result.Count > 0 && !search.FindOnly)
        output.append(text, from, String::npos);
    return result;
}

namespace {

// A line break that the replacement puts in takes the kind most of the file's line ends have, so
// that a file of LF lines keeps LF lines.
String ReplacementFor(const String& text, const String& replace) {
    if (replace.find_first_of("\r\n") == String::npos)
        return replace;
    TLineBreaks lineBreaks;
    AdjustLineBreaks(text, false, lineBreaks);
    return AdjustLineBreaks(replace, lineBreaks.Style);
}

} // namespace

TGlobalFileResult SearchFile(const String& path, const TGlobalSearch& search,
                             TRewriteBatch& batch) {
    TFileVersion whenRead;
    String text;
    try {
        text = ReadFileBytes(path, whenRead);
    } catch (const Exception& failure) {
        TGlobalFileResult result;
        result.Problem = failure.Message();
        return result;
    }
    TGlobalSearch own = search;
    own.Replace = ReplacementFor(text, search.Replace);
    String output;
    TGlobalFileResult result = SearchText(text, own, output);
    if (result.Count == 0 || search.FindOnly)
        return result;
    batch.Add(TFileRead(path, whenRead), std::move(output));
    result.Rewritten = true;
    return result;
}

String FoundText(int count, bool findOnly) {
    String blanks = count < 10 ? "    " : count < 100 ? "  " : "";
    return blanks + IntToStr(count) + (findOnly ? " occurrence" : " replacement") +
           (count > 1 ? "s" : "");
}

// ---- The main window's command ----

namespace {

// The files of one run, the first of those selected.
const size_t MaxFiles = 500;

// What a run gathers over the files for the result dialog and the report.
struct TGlobalRun {
    std::vector<String> ReportLines;
    std::vector<std::pair<String, int>> Rewritten; // the path and its grid row
    std::vector<String> Problems;
};

void AddReportLines(TGlobalRun& run, const String& name, const std::vector<String>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        run.ReportLines.push_back(i == 0 ? "==================== " + name + " ===================="
                                         : String("--------------------"));
        run.ReportLines.push_back(lines[i]);
    }
}

// A file left as it was gets its reason in the grid ("Not read", "Not written").
String ProblemText(const TGlobalFileResult& result) {
    return result.Count == 0 ? TGlobalReplaceForm::NotReadText : TGlobalReplaceForm::NotWrittenText;
}

// What the warning says of a file left out because a page shows it with unsaved changes.
String UnsavedMessage(const String& path) {
    return "\"" + path +
           "\" is open with unsaved changes. Save or close its page and replace again.";
}

// A file that could not be put in place is no longer among the rewritten ones, and its row says
// why.
void LeaveOut(TGlobalRun& run, TStringGrid& grid, const String& path, const String& message) {
    auto rewritten = std::find_if(run.Rewritten.begin(), run.Rewritten.end(),
                                  [&path](const auto& file) { return file.first == path; });
    grid.SetCells(1, rewritten->second,
                  message == FileChangedMessage(path) ? TGlobalReplaceForm::ChangedText
                                                      : TGlobalReplaceForm::NotWrittenText);
    run.Rewritten.erase(rewritten);
    run.Problems.push_back(message);
}

std::vector<String> RewrittenPaths(const TGlobalRun& run) {
    std::vector<String> paths;
    for (const auto& file : run.Rewritten)
        paths.push_back(file.first);
    return paths;
}

// Each line followed by CR LF.
String LinesText(const std::vector<String>& lines) {
    String text;
    for (const String& line : lines)
        text += line + "\r\n";
    return text;
}

void ResetGrid(TStringGrid& grid) {
    grid.SetColWidths(0, 120);
    grid.SetColWidths(1, 120);
    grid.Cols(0).Clear();
    grid.Cols(1).Clear();
    grid.SetRowCount(2);
    grid.SetCells(0, 0, "File");
    grid.SetCells(1, 0, "Found");
}

} // namespace

void TGlobalFindReplace::Build() {
    GlobalReplace =
        Form.AddMenuItem(Form.Edit1, MenuGroup::Global, "GlobalReplace", "&Global Replace...");
    GlobalReplace->SetHint("Replace a word or phrase in all listed documents");
    GlobalReplaceButton = Form.AddToolbarButton(Form.EditToolbar, ToolbarGroup::Global,
                                                "GlobalReplaceButton", "Global Replace");
    // Off under the preview, and from an analysis on until its report closes.
    for (TViewOverPages view : {TViewOverPages::Preview, TViewOverPages::Report})
        Form.AddViewSensitiveCommands(view, TGivingWay::Off, {}, {GlobalReplaceButton});
}

void TGlobalFindReplace::Bind() {
    Form.Events.GlobalReplace.Subscribe([this](const String& findText, const String& replaceText) {
        RunGlobalReplace(findText, replaceText);
    });
    BindCommand(Form, GlobalReplace->OnClick, HelpContexts::GlobalReplaceClick,
                Handler(this, &TGlobalFindReplace::GlobalReplaceClick));
    BindCommand(Form, GlobalReplaceButton->OnClick, HelpContexts::GlobalReplaceClick,
                Handler(this, &TGlobalFindReplace::GlobalReplaceClick));
    GlobalReplaceButton->OnMouseDown =
        Handler(this, &TGlobalFindReplace::GlobalReplaceButtonMouseDown);
}

// The files of the folder listed, where it is now: another program may have moved it and put
// another at its path since. None when it is gone.
std::vector<String> TGlobalFindReplace::SelectedFiles() const {
    const TFileListBox& list = *Form.FilePane->WorkingFileList();
    const String folder = Form.FilePane->ListedFolderNow();
    std::vector<String> paths;
    if (folder.empty())
        return paths;
    for (int index : Form.FilePane->SelectedFileIndexes(MaxFiles))
        paths.push_back(folder + list.Items()[index]);
    return paths;
}

bool TGlobalFindReplace::OfTheChosenKind(const String& path) const {
    return GlobalAllTextFiles ? Form.Documents->IsTextFile(path) : TDocuments::IsHTMLFile(path);
}

bool TGlobalFindReplace::AnyFileToSearch() {
    const std::vector<String> paths = SelectedFiles();
    if (std::any_of(paths.begin(), paths.end(),
                    [this](const String& path) { return OfTheChosenKind(path); }))
        return true;
    String reason = paths.empty()        ? "select the files to search in the file list."
                    : GlobalAllTextFiles ? "none of the selected files is a text file."
                                         : "none of the selected files is an HTML file.";
    Form.FindReplace->SetGlobalReplaceMode(false);
    MessageBox(Form.Handle(), "No file was searched: " + reason, "Quiltmarker",
               MB_OK | MB_ICONINFORMATION);
    return false;
}

void TGlobalFindReplace::KeepTexts(const TFindReplaceForm& dialog) {
    LastGlobalFindText = dialog.FindMemo->Text();
    LastGlobalReplaceText = dialog.ReplaceMemo->Text();
}

void TGlobalFindReplace::GlobalReplaceButtonMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                                      TShiftState Shift, int /*X*/, int /*Y*/) {
    PressShift = Shift;
}

// The options dialog is gone by now, so the kind of files is the stored choice; case follows the
// last Global Replace.
void TGlobalFindReplace::RunGlobalReplace(const String& findText, const String& replaceText) {
    GlobalAllTextFiles = StoredFindTypeIsText(Form.Settings());
    if (!AnyFileToSearch())
        return;
    if (PressShift.Contains(ssShift) || PressShift.Contains(ssCtrl)) {
        MessageBox(Form.Handle(),
                   "Quiltmarker will check all the selected files - no actual replacements will "
                   "be made",
                   "Quiltmarker", MB_OK | MB_ICONINFORMATION);
        GlobalFindOnly = true;
    } else {
        // Enter rewrites no file.
        if (MessageBox(Form.Handle(), "Replace text in all the selected documents?", "Quiltmarker",
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        GlobalFindOnly = false;
    }
    GlobalFindReplace(findText, replaceText, false);
}

void TGlobalFindReplace::GlobalReplaceClick(TObject* /*Sender*/) {
    TDialogGuard<TFindReplaceForm> dialog(FindReplaceForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    bool selected = editor && Form.PageInUse(-1) && editor->SelLength() > 0;
    dialog->FindMemo->SetText(selected ? editor->SelText() : LastGlobalFindText);
    dialog->ReplaceMemo->SetText(LastGlobalReplaceText);
    dialog->HandSettings(Form.Settings());
    (StoredFindTypeIsText(Form.Settings()) ? dialog->TextCheck : dialog->HTMLCheck)
        ->SetChecked(true);
    Form.FindReplace->SetGlobalReplaceMode(true);
    dialog.ShowModal();
    if (dialog->Action == 0)
        return;
    GlobalFindOnly = dialog->FindOnly;
    GlobalAllTextFiles = dialog->TextCheck->Checked();
    if (!AnyFileToSearch()) {
        // Offered again once the files are chosen.
        KeepTexts(*dialog);
        return;
    }
    // Enter rewrites no file.
    if (!GlobalFindOnly &&
        MessageBox(Form.Handle(),
                   "The requested text will be replaced\r\nin all the selected documents. "
                   "Continue?",
                   "Global Replace", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    KeepTexts(*dialog);
    GlobalMatchCase = dialog->CaseCheck->Checked();
    // The pages show again after the report only when a page is open as the run starts.
    Form.ReportPane->ShowPagesAfterReport(Form.AnyDocumentOpen());
    GlobalFindReplace(LastGlobalFindText, LastGlobalReplaceText, dialog->ShowLinesCheck->Checked());
}

void TGlobalFindReplace::GlobalFindReplace(const String& findText, const String& replaceText,
                                           bool showLines) {
    TGlobalSearch search{GlobalMatchCase ? findText : LowerCase(findText), replaceText,
                         GlobalMatchCase, GlobalFindOnly, showLines};
    Form.FindReplace->SetGlobalReplaceMode(false);
    TDialogGuard<TGlobalReplaceForm> result(GlobalReplaceForm, TButtonLook::FromSetting);
    TDialogGuard<TGlobalProgressForm> progress(GlobalProgressForm, TButtonLook::Unchanged);
    if (!result || !progress)
        return;
    result->FileList = Form.FilePane->WorkingFileList();
    TStringGrid& grid = *result->StringGrid1;
    ResetGrid(grid);
    TScreenCursorScope hourglass(crHourGlass);
    progress->SetCaption(GlobalFindOnly ? "Global Find" : "Global Replace");
    progress->Show();
    TGlobalRun run;
    TRewriteBatch batch;
    for (const String& path : SelectedFiles()) {
        String name = ExtractFileName(path);
        progress->FileLabel->SetCaption(name);
        progress->Repaint();
        if (!OfTheChosenKind(path))
            continue;
        int row = grid.RowCount() - 1;
        grid.SetCells(0, row, name);
        grid.SetRowCount(grid.RowCount() + 1);
        // Writing the file would leave the page's text behind it, and reading it again would
        // throw away what the user typed.
        if (!GlobalFindOnly && ShownWithUnsavedChanges(path)) {
            grid.SetCells(1, row, TGlobalReplaceForm::UnsavedText);
            run.Problems.push_back(UnsavedMessage(path));
            continue;
        }
        TGlobalFileResult found = SearchFile(path, search, batch);
        if (!found.Problem.empty()) {
            grid.SetCells(1, row, ProblemText(found));
            run.Problems.push_back(found.Problem);
        } else {
            grid.SetCells(1, row,
                          found.Count == 0 ? String("      None found")
                                           : FoundText(found.Count, GlobalFindOnly));
        }
        if (found.Rewritten)
            run.Rewritten.emplace_back(path, row);
        AddReportLines(run, name, found.Lines);
    }
    for (const auto& [path, message] : batch.Commit())
        LeaveOut(run, grid, path, message);
    progress->Hide();
    if (showLines)
        ShowGlobalReport(run.ReportLines);
    if (grid.RowCount() > 2)
        grid.SetRowCount(grid.RowCount() - 1);
    result->SortRows(1, true);
    if (!run.Problems.empty())
        MessageBox(Form.Handle(),
                   "These files were left as they were:\r\n\r\n" + LinesText(run.Problems),
                   "Global Replace", MB_OK | MB_ICONWARNING);
    // Only the pages of files this run rewrote are offered for reloading: the others hold nothing
    // new. None of them has unsaved changes, as their files were left out.
    const std::vector<int> pages = Form.PagesShowing(RewrittenPaths(run));
    std::vector<String> names;
    for (int page : pages)
        names.push_back(Form.TabSheets[page]->Caption());
    result->AskReload(names);
    // Grown to show the names whole, it is centred again.
    result->FitColumnsToText();
    THTMLEMainForm::CentreOnWorkArea(&*result);
    if (result.ShowModal() == mrYes)
        Form.Documents->ReloadPages(pages, "Global Replace");
}

bool TGlobalFindReplace::ShownWithUnsavedChanges(const String& path) const {
    const std::vector<int> pages = Form.PagesShowing({path});
    return std::any_of(pages.begin(), pages.end(),
                       [this](int page) { return Form.GetMemo(page)->Modified(); });
}

void TGlobalFindReplace::ShowGlobalReport(const std::vector<String>& lines) {
    Form.ReportPane->ShowReport(LinesText(lines));
}
