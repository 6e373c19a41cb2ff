// Closing documents: Close, Close All, and the questions of the window's closing and of Exit. A
// page whose question is cancelled, or whose save fails, stays open; Close All goes on with the
// others.

#include "editor/Documents.h"

#include "editor/CorvaletForm.h"

#include "platform/FileUtils.h"

// Close works only on the active page; Close All reaches each page by making it active first.
void TDocuments::Close1Click(TObject* /*Sender*/) {
    CloseActivePage();
}

void TDocuments::CloseAll1Click(TObject* /*Sender*/) {
    CloseAllDocuments();
}

// CloseActivePage calls Form.CancelClosing when a question is cancelled or a save fails, and the
// form's ClosingCancelled answer is returned as the result.
bool TDocuments::ClosingCalledOff() {
    CloseAllDocuments();
    return Form.ClosingCancelled();
}

// The pages answered No lose their modified flags only once Exit goes ahead: after a Cancel they
// are still marked, and a later close asks about them again.
bool TDocuments::PrepareExit() {
    std::vector<int> notSaved;
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page) {
        // A closed page has its caption cleared in CloseActivePage, so pages that are not in use,
        // unmodified or captionless are skipped.
        if (!Form.PageInUse(page) || !Form.GetMemo(page)->Modified() ||
            Form.TabSheets[page]->Caption().empty())
            continue;
        int answer = AskToSaveChanges(page);
        // A Cancel, or a Yes whose save fails, stops Exit at once; pages saved earlier in the loop
        // stay saved.
        if (answer == IDCANCEL || (answer == IDYES && !SaveDocument(page, false, false)))
            return false;
        if (answer != IDYES)
            notSaved.push_back(page);
    }
    for (int page : notSaved)
        Form.GetMemo(page)->SetModified(false);
    // Autosave copies go only after every question was answered without Cancel.
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page)
        DeleteAutosaveCopy(page);
    return true;
}

void TDocuments::CloseAllDocuments() {
    // The views are left first; otherwise CloseActivePage would only leave a view for the first
    // page and close nothing.
    Form.LeaveViewsOverPages();
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page) {
        if (!Form.PageInUse(page))
            continue;
        // A Cancel on this page leaves it open, and the loop goes on with the rest.
        Form.PageControl1->SetActivePage(Form.TabSheets[page]);
        CloseActivePage();
    }
    Form.UpdateStatusBar();
    Form.UpdateDocumentCommands();
}

int TDocuments::AskToSaveChanges(int page) {
    return MessageBox(Form.Handle(), Form.TabSheets[page]->Caption() + " has changed. Save it?",
                      "Quiltmarker", MB_YESNOCANCEL | MB_ICONQUESTION);
}

void TDocuments::CloseActivePage() {
    Form.PrinterForm->Hide();
    Form.TempMemo->Hide();
    if (Form.ShowsViewOverPages()) {
        Form.LeaveViewsOverPages();
        return;
    }
    if (!Form.PageInUse(-1))
        return;
    int page = Form.ActivePageIndex();
    TRichEdit* editor = Form.GetMemo(page);
    TTabSheet* sheet = Form.TabSheets[page];
    // Only a modified, captioned page with a visible editor is asked about; any other page is
    // closed without a word.
    if (editor->Modified() && !sheet->Caption().empty() && editor->Visible()) {
        int answer = AskToSaveChanges(page);
        if (answer == IDCANCEL || (answer == IDYES && !SaveDocument(page, false, false))) {
            Form.CancelClosing();
            return;
        }
    }
    editor->Clear();
    editor->SetModified(false);
    DeleteAutosaveCopy(page);
    // The page's file record is reset, so a file loaded here later starts with no recovered flag
    // or Save As note.
    PageFiles[page] = TPageFile{};
    sheet->SetTabVisible(false);
    sheet->SetCaption("");
    ActivateAfterClose(page);
    Form.PageControl1Change(Form.PageControl1);
    Form.UpdateStatusBar();
    Form.UpdateDocumentCommands();
}

// The nearest page in use to the left wins, then to the right: closing page 3 with pages 1 and 5
// in use picks 1.
void TDocuments::ActivateAfterClose(int closed) {
    int next = -1;
    for (int page = closed - 1; page >= 0 && next < 0; --page)
        if (Form.PageInUse(page))
            next = page;
    for (int page = closed + 1; page < THTMLEMainForm::PageCount && next < 0; ++page)
        if (Form.PageInUse(page))
            next = page;
    if (next >= 0 && Form.GetMemo(next)->Visible()) {
        Form.PageControl1->SetActivePage(Form.TabSheets[next]);
        return;
    }
    // The first page in use is the fallback when the neighbour's editor is hidden; with none in
    // use, nothing is activated.
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page) {
        if (Form.PageInUse(page)) {
            Form.PageControl1->SetActivePage(Form.TabSheets[page]);
            return;
        }
    }
}
