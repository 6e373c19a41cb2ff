// Saving documents: Save and Save As of a page or of what a feature shows in the pages' place,
// and the routine every command writes a page through.
//
// A write goes through a temporary file and a rename, so a failed write leaves the old file
// whole; the failure is shown and the page keeps its name, caption and modified flag.

#include "editor/Documents.h"

#include "editor/CorvaletForm.h"
#include "editor/Templates.h"

#include "platform/CommonDialogs.h"
#include "platform/FileUtils.h"
#include "platform/WriteGate.h"
#include "services/MRULiss.h"
#include "services/WriteQuestions.h"
#include "widgets/QmFilSys.h"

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
        editor->Lines().SaveToChosenFile(path, wpLinkAtName);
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
    SaveDialog->SetReplaceNote(
        [this, page](const String& name) { return OpenPagesNote(page, name); });
    bool chosen = SaveDialog->Execute();
    SaveDialog->SetReplaceNote(nullptr);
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
        DeleteProgramFile(Form.AutosaveNames[page]);
    Form.AutosaveNames[page].clear();
}

bool TDocuments::IsOwnFile(int page, const String& path) const {
    const TFileRead& own = PageFiles[page].File;
    return own.Known() && (own.Name() == path || own.IsReachedBy(path));
}

String TDocuments::FileNow(int page) const {
    const String& name = Form.FileNames[page];
    const TFileRead& own = PageFiles[page].File;
    return own.Known() && own.Name() == name && !own.IsReachedBy(name) ? own.PlaceNow() : name;
}

bool TDocuments::HoldsFileAsItIs(int page) const {
    const TPageFile& file = PageFiles[page];
    const TRichEdit* editor = Form.GetMemo(page);
    return !file.Recovered && file.File.Version().Stamp.Exists &&
           file.File.IsReachedBy(Form.FileNames[page]) && !editor->Modified() &&
           editor->ChangeCount() == file.TextChanges &&
           CheckRewrite(file.File).Problems == wpNone &&
           FileIsAsVersion(file.File.PlaceNow(), file.File.Version());
}

void TDocuments::TakeFileAsItIs(int page, bool recovered) {
    const String& path = Form.FileNames[page];
    TRichEdit* editor = Form.GetMemo(page);
    PageFiles[page] =
        TPageFile{TFileRead(path, recovered ? CurrentFileVersion(path) : editor->FileVersion()),
                  recovered, editor->ChangeCount(), String(), TFileVersion()};
}

// The status bar tells the pages' state afterwards.
void TDocuments::ReloadPages(const std::vector<int>& pages, const String& caption) {
    for (int page : pages) {
        try {
            Form.GetMemo(page)->Lines().LoadFromFile(FileNow(page));
        } catch (const Exception& failure) {
            MessageBox(Form.Handle(), failure.Message(), caption, MB_OK | MB_ICONERROR);
            continue;
        }
        Form.GetMemo(page)->SetModified(false);
        Form.FileNames[page] = FileNow(page);
        Form.TabSheets[page]->SetCaption(ExtractFileName(Form.FileNames[page]));
        TakeFileAsItIs(page, false);
    }
    Form.UpdateStatusBar();
}

void TDocuments::MarkRecovered(int page) {
    TakeFileAsItIs(page, true);
}

void TDocuments::AfterPageWritten(int page) {
    DeleteAutosaveCopy(page);
    Form.GetMemo(page)->SetModified(false);
    Form.StatusBar1->Panels().Items(THTMLEMainForm::ModifiedPanel)->SetText("");
}

// The page's own file is written only where the page came from: a name that now leads elsewhere,
// or a link put in the file's place, is asked about, and Yes writes the file the page was opened
// from (or puts the page in the link's place), never what the name leads to now.
bool TDocuments::RewriteOwnFile(int page) {
    TPageFile& file = PageFiles[page];
    const TWriteCheck check = CheckRewrite(file.File);
    TChangedBy changedBy;
    if (!file.SavedAsFrom.empty() && FileIsAsVersion(file.File.PlaceNow(), file.SavedAsVersion))
        changedBy.SavedAsFrom = file.SavedAsFrom;
    if (!AskToWriteDespite(Form.Handle(), check, "the page", "Quiltmarker", changedBy))
        return false;
    TRichEdit* editor = Form.GetMemo(page);
    try {
        editor->Lines().SaveToReadFile(file.File, check.Problems);
    } catch (const Exception& error) {
        Application->ShowException(error);
        return false;
    }
    file.Recovered = false;
    file.TextChanges = editor->ChangeCount();
    file.SavedAsFrom.clear();
    AfterPageWritten(page);
    return true;
}

String TDocuments::OpenPagesNote(int page, const String& path) const {
    String note;
    for (int other : Form.PagesShowing({path}))
        if (other != page)
            note +=
                OpenOnPageNote(Form.TabSheets[other]->Caption(), Form.GetMemo(other)->Modified());
    return note;
}

TFileRead TDocuments::WriteChosenName(int page, const String& path) {
    const std::vector<int> others = Form.PagesShowing({path});
    TFileRead written;
    try {
        written = Form.GetMemo(page)->Lines().SaveToChosenFile(path, wpLinkAtName);
    } catch (const Exception& error) {
        Application->ShowException(error);
        return TFileRead();
    }
    for (int other : others) {
        if (other == page)
            continue;
        PageFiles[other].SavedAsFrom = Form.TabSheets[page]->Caption();
        PageFiles[other].SavedAsVersion = written.Version();
    }
    AfterPageWritten(page);
    return written;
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
        if (IsOwnFile(page, Form.FileNames[page])) {
            if (!RewriteOwnFile(page))
                return false;
            Form.FileNames[page] = PageFiles[page].File.Name();
        } else if (!WriteChosenName(page, Form.FileNames[page]).Known()) {
            return false;
        }
        sheet->SetCaption(ExtractFileName(Form.FileNames[page]));
        Form.UpdateStatusBar();
        return true;
    }
    String chosen = AskSaveName(page, asTemplate);
    if (chosen.empty())
        return false;
    const String path = WithDefaultExtension(chosen);
    if (IsOwnFile(page, path)) {
        if (!RewriteOwnFile(page))
            return false;
    } else {
        TFileRead written = WriteChosenName(page, path);
        if (!written.Known())
            return false;
        PageFiles[page] =
            TPageFile{written, false, Form.GetMemo(page)->ChangeCount(), String(), TFileVersion()};
    }
    sheet->SetCaption(ExtractFileName(path));
    Form.FileNames[page] = path;
    Form.Events.FileSaved.Notify(path);
    if (IsHTMLFile(path))
        MRU->AddToTop(path);
    Form.UpdateStatusBar();
    return true;
}
