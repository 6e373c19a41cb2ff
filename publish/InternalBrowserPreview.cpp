// The preview of the active page in the internal browser. The page can be shown published, or
// with its tables made visible; either is written into a file of the preview's own beside the
// page (so that the page's relative links and pictures still resolve), shown from there and
// removed when the preview closes. The page's own file is never written: a modified page that is
// not to be saved for good is published from the editor's text.

#include "publish/InternalBrowser.h"

#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/Documents.h"
#include "platform/FileUtils.h"
#include "platform/SHDocVw.h"
#include "publish/Ferrydock95Main.h"
#include "publish/HTMLISPSelect.h"
#include "publish/PublishCommands.h"
#include "publish/PublishSteps.h"
#include "publish/TableView.h"
#include "site/FilePane.h"
#include "site/ReportPane.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

#include <optional>

namespace {

// Marks the preview's own file beside the page; the settings name the one that shows, and where
// it was made, so that the next start removes it when the program did not end normally, and
// nothing that has come to stand at its name since.
const String PreviewFileMark = ".qmpreview-";
const String PreviewFileValue = "PreviewFile";
const String PreviewPlaceValue = "PreviewFilePlace";

void RecordPreviewFile(const TSettingsKey& settings, const String& path, const String& place) {
    settings.Create();
    settings.WriteString(PreviewPlaceValue, place);
    settings.WriteString(PreviewFileValue, path);
}

void ForgetPreviewFile(const TSettingsKey& settings) {
    settings.DeleteValue(PreviewFileValue);
    settings.DeleteValue(PreviewPlaceValue);
}

void RecordMadePreviewFile(const TSettingsKey& settings, const TFileRead& made) {
    RecordPreviewFile(settings, made.Name(), ProcessFilePlace(made.Name(), made.Version()));
}

// The preview's run on the publisher: a preview copy written into a new file of the preview's
// own, without messages, for the page's folder as destination, from the editor's text when
// given; the file written is handed to written. The publisher is put back however the run ends,
// so the next real Publish is not a preview.
class TPreviewPublishing {
public:
    TPreviewPublishing(const String& folder, const THeldFolder& held, const String& previewName,
                       const std::optional<String>& pageText, TFileRead& written)
        : FDestinationKey(Ferrydock95Form->DestinationKey), FWritten(written) {
        Ferrydock95Form->NoPublishedMessage = true;
        Ferrydock95Form->BrowserPreview = true;
        Ferrydock95Form->PreviewFolder = held;
        Ferrydock95Form->PreviewFile = previewName;
        Ferrydock95Form->PreviewWritten = TFileRead();
        Ferrydock95Form->DestinationKey = folder;
        if (pageText)
            Ferrydock95Form->PageAsRead = [text = JoinAsCrLfLines(*pageText)](const String&) {
                return text;
            };
    }
    TPreviewPublishing(const TPreviewPublishing&) = delete;
    TPreviewPublishing& operator=(const TPreviewPublishing&) = delete;
    ~TPreviewPublishing() {
        Ferrydock95Form->NoPublishedMessage = false;
        Ferrydock95Form->BrowserPreview = false;
        Ferrydock95Form->PreviewFolder = THeldFolder();
        Ferrydock95Form->PreviewFile.clear();
        FWritten = std::exchange(Ferrydock95Form->PreviewWritten, TFileRead());
        Ferrydock95Form->PageAsRead = nullptr;
        Ferrydock95Form->DestinationKey = FDestinationKey;
    }

private:
    String FDestinationKey;
    TFileRead& FWritten;
};

} // namespace

void TInternalBrowser::RemoveLeftoverPreviewFile() {
    const String leftover = Settings().ReadString(PreviewFileValue);
    if (leftover.empty())
        return;
    DeleteProcessFileOfEndedRun(leftover, PreviewFileMark,
                                Settings().ReadString(PreviewPlaceValue));
    ForgetPreviewFile(Settings());
}

void TInternalBrowser::IntBrowserButtonClick(TObject* /*Sender*/) {
    RunPreviewCommand(String());
}

void TInternalBrowser::RunPreviewCommand(const String& paneFile) {
    const TShiftState shift = Form.TagInsertion->LastPress();
    Form.Events.Pressed.Notify({});
    if (BrowserLocked)
        return;
    Form.ReportPane->CloseReportView();
    ImagePreviewShown = false;
    const bool fromFileList = !paneFile.empty();
    if (!IntBrowser->Visible() && !fromFileList && !SaveForPreview())
        return;
    if (IntBrowser->Visible() && !fromFileList)
        ClosePreview();
    else
        OpenPreview(fromFileList ? paneFile : Form.FileNames[Form.ActivePageIndex()], fromFileList,
                    shift);
}

// A modified, titled page that is not to be saved for good is shown without saving: its file
// stays as it is.
bool TInternalBrowser::SaveForPreview() {
    const int page = Form.ActivePageIndex();
    if (!Form.PageInUse(page))
        return false;
    TRichEdit* editor = Form.GetMemo(page);
    const String fileName = Form.FileNames[page];
    if (!editor->Modified() || (!Form.PermSave() && !Form.IsUntitled(fileName)))
        return true;
    if (Form.IsUntitled(fileName) &&
        MessageBox(Form.Handle(), "File needs to be saved before viewing.\r\nSave it now?",
                   "Quiltmarker", MB_YESNO | MB_ICONQUESTION) == IDNO)
        return false;
    return Form.Documents->SaveDocument(page, false, false) && !editor->Modified();
}

void TInternalBrowser::OpenPreview(const String& path, bool fromFileList, TShiftState shift) {
    IntBrowserButton->SetEnabled(false);
    String shown = path;
    if (!fromFileList) {
        bool prepared = false;
        try {
            prepared = PrepareShownFile(path, shift, shown);
        } catch (...) {
            IntBrowserButton->SetEnabled(true);
            throw;
        }
        if (!prepared) {
            IntBrowserButton->SetEnabled(true);
            return;
        }
        // Pages shown from the file pane do not lock the browser: they come while it shows.
        BrowserLocked = true;
        BrowserLockTimer->SetEnabled(false);
        BrowserLockTimer->SetEnabled(true);
        for (TMenuItem* item : {Form.File1, Form.Edit1, Form.Publish1})
            item->SetEnabled(false);
        SetStatusPanelWidths({500, 0, 0, 0});
    }
    if (BrowserFullSize)
        Form.LeftPanel->SetVisible(false);
    ShowInternalBrowser();
    AddURLToHistory(shown);
    IntBrowser->Navigate(shown);
    BrowserPanel->SetColor(clBlack);
}

// The folder the active page was read from, held since, so that the preview's file goes beside
// the page even after another program swapped that folder for a link; a page never read, where
// its name leads now.
THeldFolder TInternalBrowser::PageFolder(const String& path) const {
    const TFileRead& page = Form.Documents->PageFile(Form.ActivePageIndex());
    return page.Known() ? page.Folder() : THeldFolder(ExtractFilePath(path));
}

// However opening fails, the preview's file goes at once: no later closing of the preview is to
// remove it. The file is the preview's own, made under a name that no file or link holds: one
// left by an earlier run, or anything else found there, is never written over.
bool TInternalBrowser::PrepareShownFile(const String& path, TShiftState shift, String& shown) {
    if (!Form.PrePublish() && !ShowTableBorders && !ShowTableBackgrounds)
        return true;
    const THeldFolder folder = PageFolder(path);
    const String pageNow = folder.PathNow(ExtractFilePath(path)) + ExtractFileName(path);
    const String previewName = ProcessFileBeside(pageNow, PreviewFileMark);
    // Recorded before the file is made, with the folder it goes into, so that a run killed while
    // making it leaves the name for the next start to remove; the file made, under the name
    // taken, is recorded once written.
    RecordPreviewFile(Settings(), previewName, ProcessFilePlace(previewName));
    try {
        if (Form.PrePublish() && !PrePublishIntoPreviewFile(pageNow, folder, previewName, shift)) {
            RemovePreviewFile();
            return false;
        }
        if (ShowTableBorders || ShowTableBackgrounds)
            WriteTableView(pageNow, folder, previewName);
    } catch (...) {
        RemovePreviewFile();
        throw;
    }
    // A run that published nothing (a code left open) shows the page as it is.
    if (ShownPreviewFile.Known())
        shown = ShownPreviewFile.Name();
    return true;
}

// Over the pre-published copy when there is one, else into a new file of the preview's own;
// either way a file made anew, recorded as the one to remove.
void TInternalBrowser::WriteTableView(const String& path, const THeldFolder& folder,
                                      const String& previewName) {
    if (ShownPreviewFile.Known()) {
        const String tables = TableViewText(ReadFileBytes(ShownPreviewFile.PlaceNow()),
                                            ShowTableBorders, ShowTableBackgrounds);
        RewriteFile(ShownPreviewFile, tables, wpNone);
    } else {
        const String tables =
            TableViewText(ReadFileBytes(path), ShowTableBorders, ShowTableBackgrounds);
        ShownPreviewFile = WriteOwnFile(folder, ExtractFileName(previewName), tables);
    }
    RecordMadePreviewFile(Settings(), ShownPreviewFile);
}

bool TInternalBrowser::PrePublishIntoPreviewFile(const String& path, const THeldFolder& held,
                                                 const String& previewName, TShiftState shift) {
    TRichEdit* editor = Form.GetMemo(Form.ActivePageIndex());
    const String folder = ExcludeTrailingPathDelimiter(ExtractFilePath(path));
    TPreviewPublishing publishing(folder, held, previewName,
                                  editor->Modified() ? std::optional<String>(editor->Text())
                                                     : std::nullopt,
                                  ShownPreviewFile);
    if (shift.Contains(ssCtrl)) {
        TDialogGuard<TISPSelectForm> dialog(ISPSelectForm, TButtonLook::Unchanged, [this] {
            return new TISPSelectForm(nullptr, Settings());
        });
        if (!dialog)
            return false;
        if (dialog->ISPCombo->ItemIndex() < 0 && dialog->ISPCombo->Items().Count() > 0)
            dialog->ISPCombo->SetItemIndex(0);
        if (dialog.ShowModal() != mrOk)
            return false;
        Ferrydock95Form->DestinationKey = dialog->ISPCombo->Text();
    }
    Form.PublishCommands->PublishForPreview(path, folder);
    if (Ferrydock95Form->PreviewWritten.Known())
        RecordMadePreviewFile(Settings(), Ferrydock95Form->PreviewWritten);
    return true;
}

void TInternalBrowser::ClosePreview() {
    Form.PublishCommands->EndPreviewPublishing();
    SetStatusPanelWidths({300, 150, 25, 50});
    for (TMenuItem* item : {Form.File1, Form.Edit1, Form.Publish1})
        item->SetEnabled(true);
    RemovePreviewFile();
    IntBrowser->SetVisible(false);
    IntBrowserPanel->SetVisible(false);
    BrowserPanel->SetVisible(false);
    Form.TagButtons->ShowBar(true);
    IntBrowserButton->SetGlyph(&IntBrowserOpen->Glyph());
    IntBrowserButton->SetHint("Internal Browser");
    InternalBrowser1->SetChecked(false);
    // Save and Print come back with the pages' own commands, as pages are open or not; the
    // commands that need no page come back on.
    Form.SetViewOverPages(TViewOverPages::Preview, false);
    Form.LeftPanel->SetVisible(Form.LeftPanelVisible());
    Form.UpdateStatusBar();
}

// Whatever the settings were switched to meanwhile, the preview's own file goes; the settings
// stop naming it once it is gone.
void TInternalBrowser::RemovePreviewFile() {
    if (!ShownPreviewFile.Known())
        return;
    DeleteOwnFile(ShownPreviewFile);
    if (!FileExists(ShownPreviewFile.PlaceNow()))
        ForgetPreviewFile(Settings());
    ShownPreviewFile = TFileRead();
}

void TInternalBrowser::SetStatusPanelWidths(std::initializer_list<int> widths) {
    int panel = Form.FolderPanel;
    for (int width : widths)
        Form.StatusBar1->Panels().Items(panel++)->SetWidth(width);
}
