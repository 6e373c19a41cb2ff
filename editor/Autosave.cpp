// Autosave: the modified pages copied into the private temporary folder at the chosen interval,
// with an index that ties each copy to its page, and the recovery of those copies at the first
// showing after a run that did not end normally.
//
// The index "htmtmp.idx" has one line per copy, in page order: the copy's path, "=", the page's
// tab caption and, for a page that has a file, a tab and the file's full path. Keeping the path
// lets a recovered page be saved where it came from; a caption alone would name a file in
// whatever folder the file pane shows at the next start.
//
// The copies and the index are this user's alone, whatever folder $TMPDIR names. The names of the
// placeholders and of the copies carry the id of the run that made them, so that the start after
// a run that was killed can tell its leftovers from those of a copy of the program that runs.

#include "editor/Autosave.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/Documents.h"
#include "editor/MenuGroups.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

const String IndexFileName = "htmtmp.idx";
const String CopyExtension = ".htmtmp";
const String PlaceholderPrefix = "ht~";

struct TIndexEntry {
    String Copy;
    String Caption;
    String FileName; // empty for an untitled page
};

// A caption is a file's name, which holds no "/", so the path begins at the first tab followed by
// one. A line without "=" names no copy.
std::optional<TIndexEntry> ParseIndexLine(const String& line) {
    size_t equals = line.find('=');
    if (equals == String::npos)
        return std::nullopt;
    TIndexEntry entry{line.substr(0, equals), line.substr(equals + 1), ""};
    size_t path = entry.Caption.find("\t/");
    if (path != String::npos) {
        entry.FileName = entry.Caption.substr(path + 1);
        entry.Caption.erase(path);
    }
    return entry;
}

// Whether the index line names a copy that is there.
bool NamesCopyThatExists(const String& line) {
    std::optional<TIndexEntry> entry = ParseIndexLine(line);
    return entry && FileExists(entry->Copy);
}

// The first line of the index that names the copy, by the copy's file name; -1 when none does.
int IndexLineOf(const TStrings& index, const String& copy) {
    for (int i = 0; i < index.Count(); ++i) {
        std::optional<TIndexEntry> entry = ParseIndexLine(index.Get(i));
        if (entry && ExtractFileName(entry->Copy) == ExtractFileName(copy))
            return i;
    }
    return -1;
}

// The copy of a new placeholder: its name with ".htmtmp" for ".tmp". A name whose copy exists
// already, an older copy that no placeholder holds any more, is passed over; its placeholder is
// kept with the others until the run ends, so it is not offered again.
String NewCopyName(const String& folder, TStrings& placeholders) {
    for (;;) {
        String placeholder = GetProcessTempFileName(folder, PlaceholderPrefix);
        placeholders.Add(placeholder);
        String copy = ChangeFileExt(placeholder, CopyExtension);
        if (!FileExists(copy))
            return copy;
    }
}

// Only the tests that start the real program set this: autosave every that many milliseconds,
// not minutes.
void TakeTestIntervalFromEnvironment(TTimer& autosaveTimer) {
    int interval = StrToIntDef(EnvironmentValue("QUILTMARKER_TEST_AUTOSAVE_MS"), 0);
    if (interval > 0)
        autosaveTimer.SetInterval(interval);
}

// The timer stays disabled for the length of one run, and runs on whatever the run met.
class TTimerPause {
public:
    explicit TTimerPause(TTimer& timer) : FTimer(timer) { FTimer.SetEnabled(false); }
    ~TTimerPause() { FTimer.SetEnabled(true); }
    TTimerPause(const TTimerPause&) = delete;
    TTimerPause& operator=(const TTimerPause&) = delete;

private:
    TTimer& FTimer;
};

} // namespace

// The items are a radio group of their own.
void TAutosave::Build() {
    Autosave1 = Form.AddMenuItem(Form.Preferences1, MenuGroup::Autosave, "Autosave1", "A&utosave");
    N2mins1 = AddRadioItem(&Form, Autosave1, "N2mins1", "&2 mins", 2);
    N5mins1 = AddRadioItem(&Form, Autosave1, "N5mins1", "&5 mins", 2);
    N10mins1 = AddRadioItem(&Form, Autosave1, "N10mins1", "&10 mins", 2);
    N15mins1 = AddRadioItem(&Form, Autosave1, "N15mins1", "15 &mins", 2);
    Off1 = AddRadioItem(&Form, Autosave1, "Off1", "&Off", 2);
    AutosaveTimer = NewComponent<TTimer>(&Form, "AutosaveTimer");
    AutosaveTimer->SetEnabled(false);
}

void TAutosave::Bind() {
    Form.Events.FirstShowing.Subscribe([this] { FirstShowing(); });
    Form.Events.Closing.Subscribe([this] { WindowClosing(); });
    BindCommand(Form, Off1->OnClick, HelpContexts::Off1Click, Handler(this, &TAutosave::Off1Click));
    BindCommand(Form, N2mins1->OnClick, HelpContexts::N2mins1Click,
                Handler(this, &TAutosave::N2mins1Click));
    BindCommand(Form, N5mins1->OnClick, HelpContexts::N5mins1Click,
                Handler(this, &TAutosave::N5mins1Click));
    BindCommand(Form, N10mins1->OnClick, HelpContexts::N10mins1Click,
                Handler(this, &TAutosave::N10mins1Click));
    BindCommand(Form, N15mins1->OnClick, HelpContexts::N15mins1Click,
                Handler(this, &TAutosave::N15mins1Click));
    AutosaveTimer->OnTimer = Handler(this, &TAutosave::AutosaveTimerTimer);
}

// Any minutes but those of an item check Off, while the timer runs all the same.
void TAutosave::ReadSettings() {
    const int minutes = Settings().ReadOr("Autosave", 5);
    // An interval the timer cannot hold is kept at the longest it can; 0 or less
    // never fires.
    AutosaveTimer->SetInterval(
        static_cast<int>(std::clamp<int64_t>(int64_t{minutes} * 60000, 0, INT_MAX)));
    AutosaveTimer->SetEnabled(true);
    TMenuItem* checked = Off1;
    for (auto [value, item] : {std::pair{2, N2mins1}, {5, N5mins1}, {10, N10mins1}, {15, N15mins1}})
        if (value == minutes)
            checked = item;
    checked->SetChecked(true);
    Autosave1->SetChecked(true);
}

// Recovery comes before the command line's file, so that the recovered pages keep the first
// tabs.
void TAutosave::FirstShowing() {
    TakeTestIntervalFromEnvironment(*AutosaveTimer);
    RecoverAutosavedFiles();
}

// ---- The commands ----

void TAutosave::Off1Click(TObject*) {
    ChooseAutosaveInterval(Off1, 0);
}

void TAutosave::N2mins1Click(TObject*) {
    ChooseAutosaveInterval(N2mins1, 2);
}

void TAutosave::N5mins1Click(TObject*) {
    ChooseAutosaveInterval(N5mins1, 5);
}

void TAutosave::N10mins1Click(TObject*) {
    ChooseAutosaveInterval(N10mins1, 10);
}

void TAutosave::N15mins1Click(TObject*) {
    ChooseAutosaveInterval(N15mins1, 15);
}

// 0 minutes is Off.
void TAutosave::ChooseAutosaveInterval(TMenuItem* item, int minutes) {
    if (minutes > 0)
        AutosaveTimer->SetInterval(minutes * 60000);
    AutosaveTimer->SetEnabled(minutes > 0);
    Settings().WriteInteger("Autosave", minutes);
    item->SetChecked(true);
    Autosave1->SetChecked(minutes > 0);
}

// ---- The run ----

// The index is written before the copies it names, and a page keeps the name of its copy from run
// to run, each copy replaced whole: so a run killed at any point leaves an index that names each
// page's newest whole copy once, and no copy that no line names. A copy or the index that cannot
// be written is shown and the run goes on with the rest; the next run tries again.
void TAutosave::AutosaveTimerTimer(TObject*) {
    TTimerPause pause(*AutosaveTimer);
    TStatusPanel* panel = Form.StatusBar1->Panels().Items(THTMLEMainForm::FolderPanel);
    String panelText = panel->Text();
    TStringList placeholders;
    std::optional<Exception> failure;
    try {
        // A link found among the copies is replaced, never written through: the copies of the
        // pages never leave the private folder.
        TPrivateWrites privateWrites;
        TLinksReplaced ownFilesOnly;
        String folder = TempFolder();
        std::vector<TCopyPlan> plan = PlanAutosaveCopies(folder, placeholders);
        bool indexWritten = WriteAutosaveIndex(folder, plan, failure);
        for (const TCopyPlan& copy : plan)
            if (indexWritten || copy.Copy == Form.AutosaveNames[copy.Page])
                WriteAutosaveCopy(copy, failure);
        if (indexWritten)
            DeleteCopiesOfSafePages();
    } catch (const Exception& error) {
        failure = failure.value_or(error);
    }
    panel->SetText(panelText);
    for (int i = 0; i < placeholders.Count(); ++i)
        DeleteProgramFile(placeholders.Get(i));
    ReportAutosaveFailure(failure);
}

// Each modified page with the copy it keeps, or a new one when it has none yet.
std::vector<TAutosave::TCopyPlan> TAutosave::PlanAutosaveCopies(const String& folder,
                                                                TStrings& placeholders) {
    std::vector<TCopyPlan> plan;
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page) {
        if (!Form.PageInUse(page) || !Form.GetMemo(page)->Modified())
            continue;
        String copy = Form.AutosaveNames[page];
        if (copy.empty())
            copy = NewCopyName(folder, placeholders);
        plan.push_back(TCopyPlan{page, copy});
    }
    return plan;
}

// The index lists the planned copies in page order, followed by the copies that recovery kept for
// the next start.
bool TAutosave::WriteAutosaveIndex(const String& folder, const std::vector<TCopyPlan>& plan,
                                   std::optional<Exception>& failure) {
    TStringList index;
    for (const TCopyPlan& copy : plan)
        index.Add(AutosaveIndexLine(copy));
    for (const String& line : KeptAutosaveLines)
        if (NamesCopyThatExists(line))
            index.Add(line);
    try {
        index.SaveToProgramFile(folder + IndexFileName);
    } catch (const Exception& error) {
        failure = failure.value_or(error);
        return false;
    }
    return true;
}

// The copy replaces the page's last one whole, so that a failure or a crash while it is written
// leaves the old one.
void TAutosave::WriteAutosaveCopy(const TCopyPlan& copy, std::optional<Exception>& failure) {
    Form.StatusBar1->Panels()
        .Items(THTMLEMainForm::FolderPanel)
        ->SetText("Autosaving " + copy.Copy + " *****************");
    try {
        Form.GetMemo(copy.Page)->Lines().SaveToProgramFile(copy.Copy);
        Form.AutosaveNames[copy.Page] = copy.Copy;
    } catch (const Exception& error) {
        failure = failure.value_or(error);
    }
}

// A page no longer modified was saved, reverted or undone to its file: its copy goes, now that the
// index no longer names it.
void TAutosave::DeleteCopiesOfSafePages() {
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page) {
        String& copy = Form.AutosaveNames[page];
        if (copy.empty() || (Form.PageInUse(page) && Form.GetMemo(page)->Modified()))
            continue;
        DeleteProgramFile(copy);
        copy.clear();
    }
}

String TAutosave::AutosaveIndexLine(const TCopyPlan& copy) const {
    String line = copy.Copy + "=" + Form.TabSheets[copy.Page]->Caption();
    if (!THTMLEMainForm::IsUntitled(Form.FileNames[copy.Page]))
        line += "\t" + ExpandFileName(Form.FileNames[copy.Page]);
    return line;
}

// A failure that goes on from run to run is shown once; after a run that wrote everything, a new
// failure is shown again.
void TAutosave::ReportAutosaveFailure(const std::optional<Exception>& failure) {
    if (failure && !AutosaveFailureShown)
        Application->ShowException(*failure);
    AutosaveFailureShown = failure.has_value();
}

// ---- Recovery ----

namespace {

// No index, or none that can be read: the copies come back as untitled pages.
TStringList ReadIndex(const String& folder) {
    TStringList index;
    try {
        index.LoadFromFile(folder + IndexFileName);
    } catch (const EStreamError&) {
    }
    return index;
}

// The copies in the order they come back: those the index names, each once and in its order,
// which is the pages' order; then those it does not name (an index lost or unreadable), in name
// order, as untitled pages.
std::vector<String> CopiesInRecoveryOrder(const String& folder, const std::vector<String>& names,
                                          const TStrings& index) {
    std::vector<String> ordered;
    auto listed = [&](const String& name) {
        return std::find(ordered.begin(), ordered.end(), folder + name) != ordered.end();
    };
    for (int i = 0; i < index.Count(); ++i) {
        std::optional<TIndexEntry> entry = ParseIndexLine(index.Get(i));
        if (!entry)
            continue;
        String name = ExtractFileName(entry->Copy);
        if (std::find(names.begin(), names.end(), name) != names.end() && !listed(name))
            ordered.push_back(folder + name);
    }
    for (const String& name : names)
        if (!listed(name))
            ordered.push_back(folder + name);
    return ordered;
}

} // namespace

// A loaded copy stays until its page is saved or closed, so that a crash before then offers it
// again; the copies go only when the user declines them. A copy that could not be loaded stays,
// with its index line, for the next start, and the user is told. Then the placeholders and
// unfinished copies of runs that were killed go; recovery never reads them.
void TAutosave::RecoverAutosavedFiles() {
    String folder = TempFolder();
    std::vector<String> names = THTMLEMainForm::FilesMatching(folder + "*" + CopyExtension);
    if (!names.empty()) {
        TStringList index = ReadIndex(folder);
        bool load = MessageBox(Form.Handle(),
                               "Autosaved file(s) exist from a previous session.\r\nLoad them?",
                               "Quiltmarker", MB_YESNO | MB_ICONINFORMATION) == IDYES;
        if (load)
            LoadAutosavedCopies(folder, CopiesInRecoveryOrder(folder, names, index), index);
        else
            DeclineAutosavedCopies(folder, names);
    }
    DeleteTempFilesOfEndedRuns(folder, PlaceholderPrefix);
}

void TAutosave::DeclineAutosavedCopies(const String& folder, const std::vector<String>& names) {
    for (const String& name : names)
        DeleteProgramFile(folder + name);
    DeleteProgramFile(folder + IndexFileName);
}

// The index is written anew at once, naming the recovered pages' copies and those kept for the
// next start.
void TAutosave::LoadAutosavedCopies(const String& folder, const std::vector<String>& copies,
                                    const TStrings& index) {
    int kept = 0;
    for (const String& copy : copies) {
        if (LoadAutosavedCopy(copy, index))
            continue;
        ++kept;
        int line = IndexLineOf(index, copy);
        if (line >= 0)
            KeptAutosaveLines.push_back(index.Get(line));
    }
    TStringList none;
    std::optional<Exception> failure;
    {
        TPrivateWrites privateWrites;
        TLinksReplaced ownFilesOnly;
        WriteAutosaveIndex(folder, PlanAutosaveCopies(folder, none), failure);
    }
    ReportAutosaveFailure(failure);
    if (kept > 0)
        MessageBox(Form.Handle(),
                   IntToStr(kept) + " autosaved file(s) could not be loaded now.\r\nThey stay in " +
                       folder + " and will be offered again at the next start.",
                   "Quiltmarker", MB_OK | MB_ICONWARNING);
}

// The recovered page takes the caption the index gives its copy and the path of the file it was
// a copy of; without a path it stays untitled, so that its first Save asks where to write. The
// copy stays the page's own until the page is saved.
bool TAutosave::LoadAutosavedCopy(const String& copy, const TStrings& index) {
    if (Form.FirstFreePage() < 0)
        return false;
    int page = Form.Documents->OpenDocument(copy, false, false, false);
    if (page < 0)
        return false;
    int line = IndexLineOf(index, copy);
    std::optional<TIndexEntry> entry =
        line >= 0 ? ParseIndexLine(index.Get(line)) : std::optional<TIndexEntry>();
    if (entry && !entry->Caption.empty()) {
        Form.TabSheets[page]->SetCaption(entry->Caption);
        Form.FileNames[page] = entry->FileName.empty() ? "[untitled]" : entry->FileName;
    }
    Form.AutosaveNames[page] = copy;
    Form.Documents->MarkRecovered(page);
    Form.MarkPageModified(page);
    return true;
}

// ---- The end of a run ----

// Closing the pages deleted their copies. The lines of the copies that are still there stay: those
// that recovery kept for the next start, and those of another copy of the program that runs.
// Recovery passes over a line whose copy is gone, so an index that cannot be written now costs
// nothing, and the window closes all the same.
void TAutosave::WindowClosing() {
    try {
        const String folder = TempFolder();
        TStringList index = ReadIndex(folder);
        TStringList kept;
        for (int i = 0; i < index.Count(); ++i)
            if (NamesCopyThatExists(index.Get(i)))
                kept.Add(index.Get(i));
        if (kept.Count() == index.Count())
            return;
        TPrivateWrites privateWrites;
        TLinksReplaced ownFilesOnly;
        kept.SaveToProgramFile(folder + IndexFileName);
    } catch (const Exception&) {
    }
}
