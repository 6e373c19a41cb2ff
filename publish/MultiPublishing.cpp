// Multi-publish, multi-copy and Show Dates Published: the selected files of the file list
// published into, or copied to, every folder of a folder group, with revision stamps and a log.

#include "publish/MultiPublishing.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/Documents.h"
#include "editor/HelpPointer.h"
#include "editor/MenuGroups.h"
#include "editor/TagColouring.h"
#include "platform/Events.h"
#include "platform/FileCtrl.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "publish/HTMLFolderSelect.h"
#include "publish/MultiPublishRun.h"
#include "publish/RevisionStamps.h"
#include "services/GeneralRoutines.h"
#include "site/FilePane.h"
#include "widgets/QmFilSys.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace {

// Caption of the yes-or-no questions that Ask puts to the user.
const String ProgramCaption = "Quiltmarker";
// Limit on the selected entries that Multi-Copy collects: with 700 files selected, only the first
// 500 in list order are copied.
const int MaxCopiedFiles = 500;

// Runs the end of a command however the command ends.
class TCommandEnd {
public:
    // The end runs once, when the object leaves its scope, whether by a return or by an exception
    // unwinding past it; copying is deleted so that no second object can run it again.
    explicit TCommandEnd(std::function<void()> end) : FEnd(std::move(end)) {}
    ~TCommandEnd() { FEnd(); }
    TCommandEnd(const TCommandEnd&) = delete;
    TCommandEnd& operator=(const TCommandEnd&) = delete;

private:
    std::function<void()> FEnd;
};

// True only when the user answers Yes.
bool Ask(const String& question) {
    return Application->MessageBox(question, ProgramCaption, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Major is checked before Minor, so it wins if both are checked; with neither checked the run
// stamps no revision.
TRevisionKind ChosenRevision(const TFolderSelectForm& dialog) {
    if (dialog.MajorRevButton->Checked())
        return TRevisionKind::Major;
    if (dialog.MinorRevButton->Checked())
        return TRevisionKind::Minor;
    return TRevisionKind::None;
}

// Copies the items in their order, duplicates included; an empty list gives an empty vector, which
// both commands take as nothing to do.
std::vector<String> ListItems(TStrings& items) {
    std::vector<String> list;
    for (int i = 0; i < items.Count(); ++i)
        list.push_back(items[i]);
    return list;
}

} // namespace

// Multi-Save has no command of its own, so it never shows.
void TMultiPublishing::Build() {
    TMenuItem* publish = Form.Publish1;
    using MenuGroup::Multiple;
    MultiPublish1 = Form.AddMenuItem(publish, Multiple, "MultiPublish1", "M&ultiPublish");
    // Hidden here; ReadSettings shows it once the settings are read.
    MultiPublish1->SetVisible(false);
    MultiPublish2 = Form.AddMenuItem(publish, Multiple, "MultiPublish2", "Multi-&Publish...");
    MultiCopy1 = Form.AddMenuItem(publish, Multiple, "MultiCopy1", "Mult&iCopy");
    MultiSave3 = Form.AddMenuItem(publish, Multiple, "MultiSave3", "Multi-&Save...");
    MultiSave3->SetVisible(false);
    Form.AddPageCommands({MultiPublish1, MultiPublish2, MultiCopy1, MultiSave3});
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::Off,
                                  {MultiPublish1, MultiPublish2, MultiCopy1});
    // Lives on the pages' pop-up menu; MenuOpening enables it.
    ShowDatesPublished1 = Form.AddMenuItem(Form.MainPopupMenu->Items(), MenuGroup::Published,
                                           "ShowDatesPublished1", "Show Dates Published...");
}

void TMultiPublishing::Bind() {
    // Both Multi-Publish items share one handler and one help topic.
    for (TMenuItem* item : {MultiPublish1, MultiPublish2})
        BindCommand(Form, item->OnClick, HelpContexts::MultiPublish1Click,
                    Handler(this, &TMultiPublishing::MultiPublish1Click));
    BindCommand(Form, MultiCopy1->OnClick, HelpContexts::MultiCopy1Click,
                Handler(this, &TMultiPublishing::MultiCopy1Click));
    // Assigned directly rather than through BindCommand, so no help context is bound to it.
    ShowDatesPublished1->OnClick = Handler(this, &TMultiPublishing::ShowDatesPublished1Click);
}

void TMultiPublishing::ReadSettings() {
    MultiPublish1->SetVisible(true);
}

void TMultiPublishing::PublishMenuOpening() {
    // With no selection in the file list, all three commands are disabled.
    EnableMultiCommands(Form.FilePane->WorkingFileList()->SelCount() > 0);
}

void TMultiPublishing::EnableMultiCommands(bool enabled) {
    for (TMenuItem* item : {MultiPublish1, MultiPublish2, MultiCopy1})
        item->SetEnabled(enabled);
}

void TMultiPublishing::MenuOpening(TMenuItem& menu) {
    // Menus other than the main pop-up menu are left alone.
    if (&menu != Form.MainPopupMenu->Items())
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    // Enabled only when there is an editor, its page is in use and its text holds a major stamp.
    ShowDatesPublished1->SetEnabled(editor && Form.PageInUse(-1) &&
                                    HoldsMajorStamp(editor->TextView()));
}

std::function<TFolderSelectForm*()> TMultiPublishing::MakeFolderSelectForm() const {
    // Each call makes a new dialog on the feature's settings, with no owner.
    return [this] { return new TFolderSelectForm(nullptr, Settings()); };
}

void TMultiPublishing::LoadMultiPublishFolders() {
    if (!EnsureDialog(FolderSelectForm, MakeFolderSelectForm()))
        return;
    const TSettingsKey stored = Settings().Key(MultiPublishKey);
    // With no stored key, the groups keep whatever they already hold.
    if (!stored.Exists())
        return;
    // Each group is cleared and refilled from values named group-entry, counted from 1 (for
    // example "2-1", then "2-2"), stopping at the first missing name; with "2-1" and "2-3" stored,
    // only "2-1" is loaded.
    for (int group = 1; group <= TFolderSelectForm::GroupCount; ++group) {
        TStrings& folders = FolderSelectForm->GroupFolderList(group, 1)->Items();
        folders.Clear();
        for (int entry = 1;; ++entry) {
            const String name = IntToStr(group) + "-" + IntToStr(entry);
            if (!stored.ValueExists(name))
                break;
            folders.Add(stored.ReadString(name));
        }
    }
}

void TMultiPublishing::MultiPublish1Click(TObject* Sender) {
    // Multi-Publish runs the Multi-Save command's code.
    MultiSave1Click(Sender);
}

// Every way out of the command, a cancel or an empty group included, ends it the same way.
void TMultiPublishing::MultiSave1Click(TObject* /*Sender*/) {
    // Declared first, so it is destroyed last, after the dialog guard and everything else in the
    // method.
    TCommandEnd end(EndMultiplePublishing);
    TDialogGuard<TFolderSelectForm> dialog(FolderSelectForm, TButtonLook::Unchanged,
                                           MakeFolderSelectForm());
    if (!dialog)
        return;
    const TSettingsKey stored = Settings().Key(MultiPublishKey);
    if (stored.ValueExists("LastMultiDir")) {
        const String last = stored.ReadString("LastMultiDir");
        // The last folder is restored only while it still exists.
        if (DirectoryExists(last))
            dialog->DirListBox->SetDirectory(last);
    }
    dialog->RevisionGroupBox->SetVisible(true);
    dialog->Panel2->SetVisible(true);
    // Every showing starts with no revision chosen.
    dialog->NoRevCheck->SetChecked(true);
    // The groups are reloaded from the settings on every showing.
    LoadMultiPublishFolders();
    dialog->PubCheck->SetCaption("Publish selected files");
    if (dialog.ShowModal() != mrOk)
        return;

    TScreenCursorScope hourglass(crHourGlass);
    const TRevisionKind revision = ChosenRevision(*dialog);
    // An empty folder list ends the command before the publisher is prepared.
    const std::vector<String> folders = ListItems(dialog->GroupFolderList(-1, 1)->Items());
    if (folders.empty())
        return;
    PrepareMultiplePublishing(*dialog);

    std::vector<String> files;
    const String listFolder = Form.FilePane->Routines().AddDirSlash(Form.FilePane->FolderShown());
    const TFileListBox& list = *Form.FilePane->WorkingFileList();
    for (int i = 0; i < list.Items().Count(); ++i) {
        if (!list.Selected(i))
            continue;
        // Keeps the window responsive while the selection is walked.
        Application->ProcessMessages();
        const String path = listFolder + list.Items()[i];
        files.push_back(path);
        for (int page : Form.PagesShowing({path})) {
            if (Form.Memos[page]->Modified() &&
                Ask(Form.FileNames[page] + " has been modified.\r\nSave before publishing?"))
                Form.Documents->SaveDocument(page, false, false);
            // The question is put only for the first page showing the file; answering No leaves
            // the file on disk as it was, and that is what gets published.
            break; // only the first page that shows the file
        }
    }
    // A page is stamped once its copy is written, also when the user cancels later in the run.
    const TRevisionStamping stamping{revision, Now()};
    TPublishedLists lists;
    bool finished = false;
    {
        // The copies can be made again from their pages: the disk is flushed once for the run,
        // before it says it is done.
        const TDeferredFlush flush;
        finished = PublishIntoFolders(files, folders, Form.FilePane->Routines(), stamping, lists);
        // Runs even after a cancel, so the copies already written get their stamps.
        StampPublishedFiles(stamping, lists);
    }
    // A cancel skips the message, the reload and the log.
    if (!finished)
        return;

    // What failed is said even when open pages are offered for reloading. A page whose edits were
    // kept unsaved keeps them: only pages without changes are read again.
    const std::vector<int> shown = Form.PagesShowing(lists.Published);
    // With no failures and some open pages, the message is skipped and only the reload question is
    // asked.
    if (shown.empty() || !lists.Failures.empty())
        ShowMessage(PublicationCompletedText(files.size(), lists));
    if (!shown.empty() && Ask("Reload displayed files?")) {
        std::vector<int> unchanged;
        std::copy_if(shown.begin(), shown.end(), std::back_inserter(unchanged),
                     [this](int page) { return !Form.Memos[page]->Modified(); });
        Form.Documents->ReloadPages(unchanged, "Quiltmarker");
        // Each reloaded page is made active in turn so that its tags are coloured; afterwards the
        // page active before is restored.
        TTabSheet* active = Form.PageControl1->ActivePage();
        for (int page : unchanged) {
            Form.PageControl1->SetActivePage(Form.TabSheets[page]);
            Form.TagColouring->ColourAllTags(false);
        }
        Form.PageControl1->SetActivePage(active);
    }
    // Only when the dialog's log box is checked; a run that published nothing logs nothing.
    if (dialog->LogCheck->Checked())
        LogPublishedFiles(lists);
}

// Unlike Multi-Publish, there is no end guard, no publisher preparation and no revision stamp:
// files are only copied.
void TMultiPublishing::MultiCopy1Click(TObject* /*Sender*/) {
    TDialogGuard<TFolderSelectForm> dialog(FolderSelectForm, TButtonLook::Unchanged,
                                           MakeFolderSelectForm());
    if (!dialog)
        return;
    LoadMultiPublishFolders();
    dialog->PubCheck->SetCaption("Copy to publish folders");
    std::vector<String> entries;
    const TFileListBox& list = *Form.FilePane->WorkingFileList();
    // The selection is read before the dialog opens, so the dialog cannot change which files are
    // copied.
    for (int i = 0; i < list.Items().Count() && static_cast<int>(entries.size()) < MaxCopiedFiles;
         ++i)
        if (list.Selected(i))
            entries.push_back(list.Items()[i]);
    if (dialog.ShowModal() != mrOk)
        return;
    const std::vector<String> folders = ListItems(dialog->GroupFolderList(-1, 1)->Items());
    if (folders.empty())
        return;
    const String listFolder = Form.FilePane->Routines().AddDirSlash(Form.FilePane->FolderShown());
    // Each folder is held once for the whole command; a folder the user declined to copy into
    // through a link is absent, so nothing is copied there.
    const std::vector<THeldFolder> held = HoldCopyFolders(folders);
    for (const String& entry : entries) {
        Application->ProcessMessages();
        for (const THeldFolder& folder : held)
            CopyPublishedFile(listFolder + entry, folder);
    }
}

void TMultiPublishing::ShowDatesPublished1Click(TObject* /*Sender*/) {
    TRichEdit* editor = Form.GetMemo(-1);
    // With no editor, nothing is shown.
    if (editor == nullptr)
        return;
    // The dates are read from the editor's whole text.
    ShowMessage(DatesPublishedText(editor->Text()));
}
