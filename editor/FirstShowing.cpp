// The main window's showing: the first one ends the splash, offers back what a run that did not
// end normally left behind, and opens the file of the command line; every one lays the window out
// again.

#include "editor/CorvaletForm.h"

#include "editor/HTMLSplash.h"
#include "platform/Events.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/ShellApi.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"

namespace {

void FreeSplash() {
    if (!Splash)
        return;
    Splash->Hide();
    Splash->Free();
    Splash = nullptr;
}

} // namespace

void THTMLEMainForm::BindFirstShowing() {
    OnShow = Handler(this, &THTMLEMainForm::FormShow);
}

// What the features offer back comes before the command line's file, so that the recovered pages
// keep the first tabs; a failure is shown and the file still opens.
// Files dropped from the desktop are accepted from here on, on the window and on the working file
// list.
void THTMLEMainForm::FormShow(TObject* Sender) {
    FreeSplash();
    if (FirstShowPending) {
        FirstShowPending = false;
        DragAcceptFiles(Handle(), true);
        if (TFileListBox* list = WorkingFileList())
            DragAcceptFiles(list->Handle(), true);
        try {
            Events.FirstShowing.Notify();
        } catch (const Exception& error) {
            Application->ShowException(error);
        }
        OpenFileNamed(StartupCommandLine);
        OfferLeftoverFiles();
    }
    Events.Showing.Notify();
    Prepublishfiles1->SetVisible(true);
    FormResize(Sender);
}

int THTMLEMainForm::OpenFileNamed(const String& fileName) {
    return Events.FileNamed.Ask(-1, fileName);
}

// A "~~" file is a copy of a page that a run stopped part way left beside it: the download
// check's copy of the page's text, or an earlier version's copy of a previewed page's file. Only
// the first is offered, named by its full path, since the pane's folder need not be the folder of
// the page being opened. An "ht~" file is an autosaved copy kept beside its page. The
// file each stands for is its name without that prefix. Neither is ever deleted here.
void THTMLEMainForm::OfferLeftoverFiles() {
    String site = IncludeTrailingPathDelimiter(WorkingFolder());
    std::vector<String> temporary = FilesMatching(site + "~~*.*");
    if (!temporary.empty()) {
        const String& name = temporary.front();
        OfferLeftoverFile(site + name,
                          "A temporary file called " + site + name +
                              " exists.\r\nIt appears that Quiltmarker may have crashed during "
                              "the last session\r\nand left this file behind. You should replace "
                              "the existing file\r\n" +
                              site + name.substr(2) +
                              " with this file. Do you want to load the temporary file now?");
    }
    std::vector<String> autosaved = FilesMatching(site + "ht~*.*");
    for (size_t i = 0; i < autosaved.size(); ++i) {
        const String& name = autosaved[i];
        OfferLeftoverFile(site + name, i == 0
                                           ? "An autosaved file called " + name +
                                                 " exists.\r\nThis is an unsaved copy of " +
                                                 name.substr(3) + ". Do you want to recover it now?"
                                           : "Recover " + name.substr(3) + "?");
    }
}

void THTMLEMainForm::OfferLeftoverFile(const String& fileName, const String& question) {
    if (MessageBox(Handle(), question, "Quiltmarker", MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    int page = OpenFileNamed(fileName);
    if (page >= 0)
        MarkPageModified(page);
}

void THTMLEMainForm::MarkPageModified(int page) {
    GetMemo(page)->SetModified(true);
    UpdateStatusBar();
}

std::vector<String> THTMLEMainForm::FilesMatching(const String& pathAndMask) {
    std::vector<String> names;
    TSearchRec rec;
    for (int found = FindFirst(pathAndMask, faReadOnly | faHidden | faArchive, rec); found == 0;
         found = FindNext(rec))
        names.push_back(rec.Name);
    FindClose(rec);
    return names;
}
