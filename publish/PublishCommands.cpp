// Publishing from the main window: the Publish button and menu, the publish folder, the
// publisher's set-up, the pre-publish preference and the validation copy.

#include "publish/PublishCommands.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/Documents.h"
#include "editor/HelpPointer.h"
#include "editor/MenuGroups.h"
#include "editor/ToolbarGroups.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/WriteGate.h"
#include "platform/WriteGateCopies.h"
#include "publish/Ferrydock95Main.h"
#include "publish/HTMLPublishTo.h"
#include "publish/MultiPublishing.h"
#include "site/ReportPane.h"
#include "tags/HTMLGlobal.h"
#include "widgets/QmToolbars.h"

namespace {

const String PublishHint = "Publish file (Ctrl to change folder)";
const String UploadMark = String(1, PathDelim) + "upload" + PathDelim;

// Puts the page's path and the run's folder back however the validation copy ends.
class TValidationSwap {
public:
    TValidationSwap(THTMLEMainForm& form, int page, String& runFolder)
        : FForm(form), FPage(page), FPath(form.FileNames[page]), FRunFolder(runFolder),
          FModified(form.GetMemo(page)->Modified()) {}
    TValidationSwap(const TValidationSwap&) = delete;
    TValidationSwap& operator=(const TValidationSwap&) = delete;
    ~TValidationSwap() {
        FForm.FileNames[FPage] = FPath;
        Ferrydock95Form->OverwrittenSource = TFileRead();
        FRunFolder.clear();
        // The page's own file was not written: its changes are still to be saved.
        FForm.GetMemo(FPage)->SetModified(FModified);
        FForm.TabSheets[FPage]->SetCaption(ExtractFileName(FPath));
        FForm.UpdateStatusBar();
    }

private:
    THTMLEMainForm& FForm;
    int FPage;
    String FPath;
    String& FRunFolder;
    bool FModified;
};

} // namespace

// The Publish menu, which the shell keeps in Tools, opens with the commands on the active page;
// the multi-publishing commands follow them. The publisher's item opens Set up.
void TPublishCommands::Build() {
    PublishButton = Form.AddToolbarButton(Form.StdToolbar, ToolbarGroup::Publish, "PublishButton",
                                          "Publish current document (Ctrl to change folder)");
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::Off, {}, {PublishButton});
    using MenuGroup::Current;
    CurrentDocument1 =
        Form.AddMenuItem(Form.Publish1, Current, "CurrentDocument1", "&Current Document");
    Form.AddPageCommands({CurrentDocument1});
    MultipleDocuments1 =
        Form.AddMenuItem(Form.Publish1, Current, "MultipleDocuments1", "&Multiple Documents...");
    ForValidation1 = Form.AddMenuItem(Form.Publish1, Current, "ForValidation1", "For &Validation");
    SetupPublisher =
        Form.AddMenuItem(Form.Setup1, MenuGroup::Publisher, "SetupPublisher", "&Publisher...");
}

// The pre-publish preference is the shell's item, since its setting is read with the general
// preferences.
void TPublishCommands::Bind() {
    BindCommand(Form, PublishButton->OnClick, HelpContexts::PublishButtonClick,
                Handler(this, &TPublishCommands::PublishButtonClick));
    PublishButton->OnMouseEnter = Handler(this, &TPublishCommands::PublishButtonMouseEnter);
    BindCommand(Form, CurrentDocument1->OnClick, HelpContexts::PublishButtonClick,
                Handler(this, &TPublishCommands::PublishButtonClick));
    Form.Publish1->OnClick = Handler(this, &TPublishCommands::Publish1Click);
    BindCommand(Form, MultipleDocuments1->OnClick, HelpContexts::MultipleDocuments1Click,
                Handler(this, &TPublishCommands::MultipleDocuments1Click));
    ForValidation1->OnClick = Handler(this, &TPublishCommands::ForValidation1Click);
    BindCommand(Form, SetupPublisher->OnClick, HelpContexts::SetupPublisherClick,
                Handler(this, &TPublishCommands::SetupPublisherClick));
    BindCommand(Form, Form.Prepublishfiles1->OnClick, HelpContexts::Prepublishfiles1Click,
                Handler(this, &TPublishCommands::Prepublishfiles1Click));
}

String TPublishCommands::ReadPublishFolder() const {
    return StoredPublishFolder(Settings());
}

void TPublishCommands::PublishForPreview(const String& source, const String& folder) {
    PreviewFileName = source;
    PreviewFolder = folder;
    PublishPreviewCopy = true;
    PublishButton->OnClick(&Form);
}

void TPublishCommands::EndPreviewPublishing() {
    PublishPreviewCopy = false;
}

void TPublishCommands::PublishButtonClick(TObject* /*Sender*/) {
    Form.ReportPane->CloseReportView();
    if (PublishPreviewCopy) {
        RunPublisher(PreviewFileName, PreviewFolder);
        return;
    }
    const int page = Form.ActivePageIndex();
    const bool inUse = Form.PageInUse(page);
    if (GlobalForm->IsKeyDown(VK_CONTROL)) {
        ChoosePublishFolder(page, inUse);
        return;
    }
    if (!inUse)
        return;
    TRichEdit* editor = Form.GetMemo(page);
    if (editor->Modified()) {
        if (Form.IsUntitled(Form.FileNames[page]) &&
            MessageBox(Form.Handle(), "File needs to be saved before publishing.\r\nSave it now?",
                       "Quiltmarker", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // A page still modified after the save was not written: its old file is not published.
        if (!Form.Documents->SaveDocument(page, false, false) || editor->Modified())
            return;
    }
    const String source = Form.FileNames[page];
    if (source.empty())
        return;
    String folder;
    if (!FolderToPublishTo(page, inUse, folder))
        return;
    if (LowerCase(folder).find("upload") == String::npos && !Ferrydock95Form->NoPublishedMessage &&
        MessageBox(Form.Handle(),
                   "THIS IS NOT BEING PUBLISHED TO THE UPLOAD FOLDER\n\rIS THIS CORRECT?",
                   "Quiltmarker", MB_YESNO | MB_ICONERROR) != IDYES)
        return;
    RunPublisher(source, folder);
}

bool TPublishCommands::StoredOrChosenFolder(int page, bool inUse, String& folder) {
    folder = ReadPublishFolder();
    if (!folder.empty())
        return true;
    const bool chosen = ChoosePublishFolder(page, inUse);
    folder = ReadPublishFolder();
    return chosen;
}

// A cancelled folder choice ends the command without a word: the user chose not to publish. An
// empty folder confirmed is left to the publisher, which says that none was chosen and opens for
// one to be set.
bool TPublishCommands::FolderToPublishTo(int page, bool inUse, String& folder) {
    if (!RunFolder.empty()) {
        folder = RunFolder;
        return true;
    }
    return StoredOrChosenFolder(page, inUse, folder);
}

void TPublishCommands::RunPublisher(const String& source, const String& folder) {
    TFerrydock95Form* publisher = Ferrydock95Form;
    publisher->PubFileName->SetText(source);
    publisher->CloseAfterRun = true;
    publisher->SourceFileCount = 1;
    Form.SetCursor(crHourGlass);
    try {
        publisher->PublishFiles(folder);
    } catch (...) {
        Form.SetCursor(crDefault);
        throw;
    }
    Form.SetCursor(crDefault);
}

bool TPublishCommands::SaveBeforePublishing(int page) {
    TRichEdit* editor = Form.GetMemo(page);
    if (!editor->Visible() || !editor->Modified())
        return true;
    return Form.Documents->SaveDocument(page, false, false) && !editor->Modified();
}

// The dialog is shown even when the save was refused: only the folder is chosen there. The
// dialog stores what it chose (with OK, or through the publisher's window), and a cancelled one
// leaves the folder stored before.
bool TPublishCommands::ChoosePublishFolder(int page, bool inUse) {
    TDialogGuard<THTMLPublishToForm> dialog(HTMLPublishToForm, TButtonLook::FromSetting, [this] {
        return new THTMLPublishToForm(nullptr, Settings());
    });
    if (!dialog)
        return false;
    if (inUse)
        SaveBeforePublishing(page);
    dialog->PageInUse = inUse;
    dialog->PagePath = inUse ? Form.FileNames[page] : String();
    return dialog.ShowModal() == mrOk;
}

void TPublishCommands::PublishButtonMouseEnter(TObject* /*Sender*/) {
    String hint = PublishHint;
    String folder = ReadPublishFolder();
    if (!folder.empty()) {
        const size_t upload = folder.find(UploadMark);
        if (upload != String::npos)
            folder = "..." + String(1, PathDelim) + folder.substr(upload + UploadMark.size());
        hint += "\r\n" + folder;
    }
    PublishButton->SetHint(hint);
}

void TPublishCommands::Publish1Click(TObject* /*Sender*/) {
    CurrentDocument1->SetEnabled(Form.AnyDocumentOpen());
    Form.MultiPublishing->PublishMenuOpening();
}

// The files go where Publish puts a page: into the stored folder, or the one chosen when none is
// stored, asked before the files so that the dialog's set-up cannot change the files chosen. The
// run stores no folder: what the publisher's window shows was never chosen for this run. A
// cancelled choice, of the folder or of the files, ends the command: the files of an earlier
// choice are not published again.
void TPublishCommands::MultipleDocuments1Click(TObject* /*Sender*/) {
    TFerrydock95Form* publisher = Ferrydock95Form;
    Form.ApplyButtonStyle(publisher);
    publisher->NoPublishedMessage = false;
    String folder;
    if (!StoredOrChosenFolder(Form.ActivePageIndex(), false, folder) ||
        !publisher->ChooseMultipleFiles())
        return;
    publisher->PublishFiles(folder);
    publisher->DestinationKey.clear();
}

// The window shows the stored publish folder, whatever the user left typed in it: leaving the
// window keeps the folder it shows.
void TPublishCommands::SetupPublisherClick(TObject* /*Sender*/) {
    TFerrydock95Form* publisher = Ferrydock95Form;
    publisher->ShowStoredPublishFolder();
    Form.ApplyButtonStyle(publisher);
    publisher->CloseAfterRun = false;
    publisher->NoPublishedMessage = false;
    publisher->ShowSettingsModal();
}

void TPublishCommands::Prepublishfiles1Click(TObject* /*Sender*/) {
    Form.SetPrePublish(!Form.PrePublish());
    Settings().WriteBool("PrePublish", Form.PrePublish());
}

void TPublishCommands::ForValidation1Click(TObject* /*Sender*/) {
    const int page = Form.ActivePageIndex();
    if (!Form.PageInUse(page))
        return;
    // An untitled page has no folder for its copy to go into.
    if (Form.IsUntitled(Form.FileNames[page])) {
        ShowMessage("You must save the file before publishing it for validation.");
        return;
    }
    PublishValidationCopy(page);
}

// Where the user sees the page: the folder its file was read from, held since, unless the page
// was opened through a link to a file elsewhere (its name is a link that leads to that file): then
// the folder of the link. A page whose folder could not be held has only its name's folder.
THeldFolder TPublishCommands::CopysFolder(int page) const {
    const String& name = Form.FileNames[page];
    const TFileRead& read = Form.Documents->PageFile(page);
    const bool throughLink = FileStampOf(name).Link && read.IsReachedBy(name);
    return read.Known() && !throughLink ? read.Folder() : THeldFolder(ExtractFilePath(name));
}

// The copy is a file of the program's own beside the page as the user sees it: in the folder the
// page was read from (or, for a page opened through a link, the folder that holds the link) even
// when another folder has been put at that folder's path since. The copy an earlier validation
// published there is replaced while it is still as published; a file or link of the user's named
// "zvalid~.html" stays as it is, and the copy takes the next free name ("zvalid~2.html"). It
// holds the editor's text already, so publishing it saves nothing and publishes it over itself,
// through the file written, so that nothing lands where its name may lead by then; a run that
// ends before publishing it leaves no copy behind.
void TPublishCommands::PublishValidationCopy(int page) {
    const String folder = IncludeTrailingPathDelimiter(ExtractFilePath(Form.FileNames[page]));
    TFileRead copy;
    try {
        const String text = Form.GetMemo(page)->Text();
        copy = RenewOwnFile(ValidationCopies, CopysFolder(page), "zvalid~.html", text);
    } catch (const Exception& error) {
        MessageBox(Form.Handle(), error.Message(), "Quiltmarker", MB_OK | MB_ICONERROR);
        return;
    }
    std::erase_if(ValidationCopies, [](const TFileRead& own) { return !IsOwnFileAsWritten(own); });
    TValidationSwap swap(Form, page, RunFolder);
    // Named as the page's folder is while that still leads to the copy's, else where it is.
    Form.FileNames[page] =
        copy.Folder().IsReachedBy(folder) ? folder + ExtractFileName(copy.Name()) : copy.Name();
    Form.GetMemo(page)->SetModified(false);
    // For this run only: the stored publish folder is the user's choice.
    RunFolder = folder;
    // The copy is meant to be replaced by what is published from it.
    Ferrydock95Form->OverwrittenSource = copy;
    Ferrydock95Form->PublishedOverSource = TFileRead();
    // Through the button's binding, so that publishing's dialogs answer F1 with its topic.
    try {
        PublishButton->OnClick(ForValidation1);
    } catch (...) {
        DeleteOwnFile(copy);
        throw;
    }
    DeleteOwnFile(copy);
    // The publisher leaves there the copy as published.
    if (IsOwnFileAsWritten(Ferrydock95Form->PublishedOverSource))
        ValidationCopies.push_back(Ferrydock95Form->PublishedOverSource);
}
