/*
 * Adds the two Check Download Time commands to the page pop-up and the file pane's menu, then
 * measures either a saved copy of the active page or the selected file itself. Both routes meet in
 * MeasureDownloadSize, which reads the bytes through MeasureDownload and fills the download dialog
 * through ShowDownloadTimes before showing it modally. Bind dereferences the items Build creates,
 * so Build must run first.
 */
#include "site/DownloadEstimate.h"

#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/MenuGroups.h"
#include "platform/Events.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "site/DownloadTime.h"
#include "site/FilePane.h"
#include "site/HTMLDownload.h"

void TDownloadEstimate::Build() {
    CheckDownloadSpeed1 = Form.AddMenuItem(Form.MainPopupMenu->Items(), MenuGroup::Download,
                                           "CheckDownloadSpeed1", "Check &Download Time...");
    CheckDownloadTime1 = Form.AddMenuItem(Form.FileListBoxMenu->Items(), MenuGroup::Download,
                                          "CheckDownloadTime1", "Check &Download Time");
}

// Relies on Build having set both items; run before Build, it would dereference null pointers.
void TDownloadEstimate::Bind() {
    CheckDownloadSpeed1->OnClick = Handler(this, &TDownloadEstimate::CheckDownloadSpeed1Click);
    CheckDownloadTime1->OnClick = Handler(this, &TDownloadEstimate::CheckDownloadTime1Click);
}

// The page with its unsaved changes is measured through a copy in the program's own temporary
// folder, so nothing is written beside the page; its images are looked for where the page is.
void TDownloadEstimate::CheckDownloadSpeed1Click(TObject* /*Sender*/) {
    // Returns when PageInUse(-1) is false, so nothing is created, measured or shown.
    if (!Form.PageInUse(-1))
        return;
    const String pageName = Form.FileNames[Form.ActivePageIndex()];
    String folder = ExtractFilePath(pageName);
    // A page name without a folder has its images looked for in the current directory. The
    // trailing delimiter lets an image value be appended to the folder directly.
    if (folder.empty())
        folder = IncludeTrailingPathDelimiter(GetCurrentDir());
    String copyFolder, copy;
    // A failure creating the folder or saving the copy is reported, whatever was created is
    // removed, and nothing is measured.
    try {
        copyFolder = CreateTempFolder("download-");
        copy = copyFolder + "~~temp.html";
        Form.GetMemo(-1)->Lines().SaveToProgramFile(copy);
    } catch (const Exception& error) {
        MessageBox(Form.Handle(), error.Message(), "Quiltmarker", MB_OK | MB_ICONERROR);
        RemoveProgramFolder(copyFolder);
        return;
    }
    // The page's name gives the dialog's caption, the copy is the file read, and the page's own
    // folder is where relative image names resolve.
    MeasureDownloadSize(pageName, copy, folder);
    // Reached after MeasureDownloadSize returns, since it reports its own measuring errors rather
    // than raising them.
    DeleteProgramFile(copy);
    RemoveProgramFolder(copyFolder);
}

void TDownloadEstimate::CheckDownloadTime1Click(TObject* /*Sender*/) {
    const String file = Form.FilePane->WorkingFileList()->FileName();
    if (file.empty()) {
        MessageBox(Form.Handle(), "Please select a file first", "Quiltmarker",
                   MB_OK | MB_ICONERROR);
        return;
    }
    // The file is measured in place, with no copy, and its images are looked for beside it.
    MeasureDownloadSize(file, file, ExtractFilePath(file));
}

void TDownloadEstimate::MeasureDownloadSize(const String& pageName, const String& fileToMeasure,
                                            const String& pageFolder) {
    TDownloadSize size;
    try {
        // When reading fails, the dialog is never opened and size keeps its zeros unused.
        size = MeasureDownload(fileToMeasure, pageFolder);
    } catch (const Exception& error) {
        MessageBox(Form.Handle(), error.Message(), "Quiltmarker", MB_OK | MB_ICONERROR);
        return;
    }
    TDialogGuard<THTMLDownloadForm> dialog(HTMLDownloadForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    // Fills the dialog's controls through HTMLDownloadForm before ShowModal, so the first paint
    // already shows the figures.
    ShowDownloadTimes(size.Total, size.Missing, size.Found);
    dialog->FileNamePanel->SetCaption(ExtractFileName(pageName));
    dialog.ShowModal();
}

void TDownloadEstimate::ShowDownloadTimes(int64_t totalBytes, int missingImages, int foundImages) {
    THTMLDownloadForm& form = *HTMLDownloadForm;
    form.SizeEdit->SetCaption(IntToStr(totalBytes) + " bytes");
    // For example, 1 found image gives "Total size (incl. 1 image)", 3 give "(incl. 3 images)",
    // and 0 gives "(no images)".
    form.TotSizeLabel->SetCaption(foundImages > 0
                                      ? "Total size (incl. " + IntToStr(foundImages) + " image" +
                                            (foundImages > 1 ? "s" : "") + ")"
                                      : String("Total size (no images)"));
    // The label is hidden when no image is missing, so a caption left by an earlier count never
    // shows.
    form.ExcludeLabel->SetVisible(missingImages > 0);
    if (missingImages > 0)
        form.ExcludeLabel->SetCaption("(excludes " + IntToStr(missingImages) + " unknown image" +
                                      (missingImages > 1 ? "s" : "") + ")");
    const auto seconds = form.SecondsPanels();
    const auto minutes = form.MinutesPanels();
    // Panel i is paired with ConnectionSpeeds[i], so each panel list must hold at least one panel
    // per speed, in that order.
    for (size_t i = 0; i < ConnectionSpeeds.size(); ++i)
        ShowDownloadTime(seconds[i], minutes[i], ConnectionSpeeds[i].BytesPerSecond, totalBytes);
}

// The minutes come from the seconds as shown, so 7.96 seconds, shown as "8.0", make a quarter.
void TDownloadEstimate::ShowDownloadTime(TPanel* secondsPanel, TPanel* minutesPanel,
                                         int bytesPerSecond, int64_t totalBytes) {
    // For example, 10000 bytes at 1440 bytes a second is 6.94, shown as "6.9". Its whole seconds
    // are 6, (6 - 30) / 60 truncates to 0 minutes with a rest of 6, and a rest under 8 gives "0
    // mins.".
    const String secondsShown = DownloadSeconds(totalBytes, bytesPerSecond);
    secondsPanel->SetCaption(secondsShown + " secs.");
    const String minutesText = FormatMinutes(StrToFloat(secondsShown));
    minutesPanel->SetCaption(minutesText);
    // A time that rounds to no minutes is set off in the shadow colour.
    minutesPanel->SetColor(minutesText == "0 mins." ? clBtnShadow : clWindow);
}
