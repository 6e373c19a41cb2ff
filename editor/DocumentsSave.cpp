// Saving documents: Save and Save As of a page or of what a feature shows in the pages' place,
// and the routine every command writes a page through.
//
// A write goes through a temporary file and a rename, so a failed write leaves the old file
// whole; the failure is shown and the page keeps its name, caption and modified flag.

#include "editor/Documents.h"

#include "editor/CorvaletForm.h"
#include "editor/Templates.h"

#include "platform/CommonDialogs.h"
#include "platform/FileIdentity.h"
#include "platform/FileUtils.h"
#include "services/MRULiss.h"
#include "widgets/QmFilSys.h"

#include <optional>

void TDocuments::Save1Click(TObject* /*Sender*/) {
    SaveActiveDocument();
}

void TDocuments::FileSaveButtonClick(TObject* /*Sender*/) {
    SaveActiveDocument();
}

void TDocuments::SaveActiveDocument() {
    if (Form.RunOnShownView(TShownViewCommand::Save))
        return;
    SaveDocument(Form.ActivePageIndex(), false, false);
    if (Form.PageInUse(-1) && Form.GetMemo(-1)->CanFocus())
        Form.GetMemo(-1)->SetFocus();
}

void TDocuments::SaveAs1Click(TObject* /*Sender*/) {
    if (!Form.RunOnShownView(TShownViewCommand::SaveAs))
        SaveDocument(Form.ActivePageIndex(), true, false);
}

bool TDocuments::WriteEditorText(TRichEdit* editor, const String& path) {
    try {
        editor->Lines().SaveToFile(path);
    } catch (const Exception& error) {
        Application->ShowException(error);
        return false;
    }
    return true;
}

String TDocuments::WithDefaultExtension(const String& path) const {
    return Pos(".", ExtractFileName(path)) == 0 ? path + "." + Form.DefaultExtension() : path;
}

namespace {

// "[untitled3]" with "html" gives "untitled3.html"; a titled caption stays as it is.
String ProposedName(const String& caption, const String& extension) {
    String name = caption;
    if (!caption.empty() && caption[0] == '[') {
        name = Copy(caption, 2, static_cast<int>(caption.size()) - 2);
        if (int dot = Pos(".", name); dot > 0)
            name = Copy(name, 1, dot - 1);
        name += "." + extension;
    }
    if (!name.empty() && name.back() == ']')
        name.pop_back();
    return name;
}

String WithoutExtension(const String& name) {
    int dot = Pos(".", name);
    return dot > 0 ? Copy(name, 1, dot - 1) : name;
}

} // namespace

String TDocuments::AskSaveName(int page, bool asTemplate) {
    String proposed = ProposedName(Form.TabSheets[page]->Caption(), Form.DefaultExtension());
    SaveDialog->SetInitialDir(Form.WorkingFolder());
    SaveDialog->SetFilterIndex(1);
    SaveDialog->SetDefaultExt(Form.DefaultExtension());
    if (asTemplate) {
        SaveDialog->SetDefaultExt("htt");
        SaveDialog->SetFilterIndex(2);
        SaveDialog->SetInitialDir(Form.Templates->Folder());
        proposed = WithoutExtension(proposed) + ".htt";
    }
    SaveDialog->SetFileName(proposed);
    bool chosen = SaveDialog->Execute();
    SaveDialog->SetDefaultExt("");
    return chosen ? SaveDialog->FileName() : String();
}

// The dialog keeps what it was last set to, as it did when a report was saved through it.
String TDocuments::AskSaveNameForText(bool withDefaultExtension, int& filterIndex) {
    if (withDefaultExtension)
        SaveDialog->SetDefaultExt(Form.DefaultExtension());
    bool chosen = SaveDialog->Execute();
    SaveDialog->SetDefaultExt("");
    filterIndex = SaveDialog->FilterIndex();
    return chosen ? SaveDialog->FileName() : String();
}

void TDocuments::DeleteAutosaveCopy(int page) {
    if (!Form.AutosaveNames[page].empty() && FileExists(Form.AutosaveNames[page]))
        DeleteFile(Form.AutosaveNames[page]);
    Form.AutosaveNames[page].clear();
}

bool TDocuments::IsOwnFile(int page, const String& path) const {
    const String& own = PageFiles[page].Path;
    return own == path || (!own.empty() && !THTMLEMainForm::IsUntitled(own) &&
                           FileIdentityOf(own) == FileIdentityOf(path));
}

bool TDocuments::ChangedOnDisk(int page) const {
    const TPageFile& file = PageFiles[page];
    return FileStampOf(file.Path).Exists && !FileIsAsVersion(file.Path, file.Version);
}

bool TDocuments::LeadsElsewhere(int page) const {
    const TPageFile& file = PageFiles[page];
    const bool dangling =
        !SymbolicLinkTarget(file.Path).empty() && !FileIdentityOf(file.Path).Exists;
    return dangling || ResolvedFileName(file.Path) != file.OpenedFrom;
}

bool TDocuments::HoldsFileAsItIs(int page) const {
    const TPageFile& file = PageFiles[page];
    const TRichEdit* editor = Form.GetMemo(page);
    return !file.Recovered && file.Version.Stamp.Exists && file.Path == Form.FileNames[page] &&
           !editor->Modified() && editor->ChangeCount() == file.TextChanges &&
           FileIsAsVersion(file.Path, file.Version);
}

bool TDocuments::AskToSaveOverChangedFile(const String& path) {
    return MessageBox(Form.Handle(),
                      path + "\r\nhas been changed by another program since Quiltmarker opened or "
                             "last saved it.\r\nSave over it and lose those changes?",
                      "Quiltmarker", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool TDocuments::AskToSaveWhereOpened(const String& path, const String& openedFrom) {
    const String now = ResolvedFileName(path);
    const String missing = FileIdentityOf(path).Exists ? "" : " (a file that does not exist)";
    return MessageBox(Form.Handle(),
                      path + "\r\nnow leads to\r\n" + now + missing +
                          "\r\nbut the page was opened from\r\n" + openedFrom +
                          "\r\nSave the page in the file it was opened from? The file the name "
                          "leads to now stays as it is.",
                      "Quiltmarker", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool TDocuments::AskToReplaceLink(const String& path, const String& linkTarget) {
    return MessageBox(Form.Handle(),
                      path + "\r\nhas been replaced by another program with a link to\r\n" +
                          linkTarget +
                          "\r\nSave the page in the link's place? The file it links to stays as "
                          "it is.",
                      "Quiltmarker", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void TDocuments::TakeFileAsItIs(int page, bool recovered) {
    const String& path = Form.FileNames[page];
    TRichEdit* editor = Form.GetMemo(page);
    PageFiles[page] = TPageFile{path, ResolvedFileName(path),
                                recovered ? CurrentFileVersion(path) : editor->FileVersion(),
                                recovered, editor->ChangeCount()};
}

// The status bar tells the pages' state afterwards.
void TDocuments::ReloadPages(const std::vector<int>& pages, const String& caption) {
    for (int page : pages) {
        try {
            Form.GetMemo(page)->Lines().LoadFromFile(Form.FileNames[page]);
        } catch (const Exception& failure) {
            MessageBox(Form.Handle(), failure.Message(), caption, MB_OK | MB_ICONERROR);
            continue;
        }
        Form.GetMemo(page)->SetModified(false);
        TakeFileAsItIs(page, false);
    }
    Form.UpdateStatusBar();
}

void TDocuments::MarkRecovered(int page) {
    TakeFileAsItIs(page, true);
}

// The page's own file is written only where the page came from: a link that was not there when
// the page read or wrote its file leads to a file the user never opened, so the page takes the
// link's place instead of being written into it; a name that now leads elsewhere, or nowhere,
// is written where the page was opened from, never into what it leads to now.
String TDocuments::WriteDocument(int page, const String& path) {
    TRichEdit* editor = Form.GetMemo(page);
    String target = path;
    std::optional<TLinksReplaced> replaceLink;
    if (IsOwnFile(page, path)) {
        const TPageFile& file = PageFiles[page];
        const String swappedLink =
            file.Version.Stamp.Link ? String() : SymbolicLinkTarget(file.Path);
        if (!swappedLink.empty()) {
            if (!AskToReplaceLink(file.Path, ResolvedFileName(file.Path)))
                return String();
            replaceLink.emplace();
        } else if (LeadsElsewhere(page)) {
            if (!AskToSaveWhereOpened(file.Path, file.OpenedFrom))
                return String();
            target = file.OpenedFrom;
        } else if (ChangedOnDisk(page) && !AskToSaveOverChangedFile(file.Path)) {
            return String();
        }
    }
    if (!WriteEditorText(editor, target))
        return String();
    DeleteAutosaveCopy(page);
    editor->SetModified(false);
    Form.StatusBar1->Panels().Items(THTMLEMainForm::ModifiedPanel)->SetText("");
    return target;
}

// The page's name as chosen in the dialog is kept as typed, with the default extension when its
// file name has no "." (a dot in a folder's name does not count).
bool TDocuments::SaveDocument(int page, bool saveAs, bool asTemplate) {
    if (page < 0)
        page = Form.ActivePageIndex();
    if (page < 0 || page >= THTMLEMainForm::PageCount || !Form.PageInUse(page))
        return true;
    TTabSheet* sheet = Form.TabSheets[page];
    // A recovered page whose own file is not known has a caption but no file: it is named in the
    // dialog, never written to a file made up from its caption.
    bool hasFile = !THTMLEMainForm::IsUntitled(sheet->Caption()) &&
                   !THTMLEMainForm::IsUntitled(Form.FileNames[page]);
    if (hasFile && !saveAs) {
        const String written = WriteDocument(page, Form.FileNames[page]);
        if (written.empty())
            return false;
        if (written != Form.FileNames[page] || PageFiles[page].Path == Form.FileNames[page]) {
            Form.FileNames[page] = written;
            TakeFileAsItIs(page, false);
        }
        sheet->SetCaption(ExtractFileName(Form.FileNames[page]));
        Form.UpdateStatusBar();
        return true;
    }
    String chosen = AskSaveName(page, asTemplate);
    if (chosen.empty())
        return false;
    const String path = WriteDocument(page, WithDefaultExtension(chosen));
    if (path.empty())
        return false;
    sheet->SetCaption(ExtractFileName(path));
    Form.FileNames[page] = path;
    TakeFileAsItIs(page, false);
    Form.Events.FileSaved.Notify(path);
    if (IsHTMLFile(path))
        MRU->AddToTop(path);
    Form.UpdateStatusBar();
    return true;
}
