/*
 * Turns a file dragged from the file pane's working list onto a page editor into HTML at the drop
 * point. A page becomes a link around the selection, an image becomes an IMG tag with optional ALT
 * text and its read size, sound or video becomes EMBED, and anything else becomes the bare URL.
 * Bind registers both drag handlers on every editor. The drop first clicks the editor at the drop
 * point so the text lands there, then hands the start and end texts to TagInsertion.
 */
#include "tags/DroppedFiles.h"

#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/HTMLLocationForm.h"
#include "platform/Events.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "site/FilePane.h"
#include "tags/DialogAttributes.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagInsertion.h"

namespace {

// The name holds any of the extensions, anywhere.
bool NameHolds(const String& name, std::initializer_list<const char*> extensions) {
    // A case-sensitive substring search, so callers pass a lower-cased name; ".htm" also matches
    // ".html".
    for (const char* extension : extensions)
        if (name.find(extension) != String::npos)
            return true;
    return false;
}

} // namespace

// Every page's editor takes the drops.
void TDroppedFiles::Bind() {
    for (TRichEdit* editor : Form.Memos)
        DragManager::SetDropTarget(*editor, Handler(this, &TDroppedFiles::Memo1DragOver),
                                   Handler(this, &TDroppedFiles::Memo1DragDrop));
}

void TDroppedFiles::Memo1DragOver(TObject* /*Sender*/, TObject* /*Source*/, int /*X*/, int /*Y*/,
                                  TDragState /*State*/, bool& Accept) {
    // Any source is accepted while over the editor; the drop handler decides whether anything goes
    // in.
    Accept = true;
    if (TRichEdit* editor = Form.GetMemo(-1); editor && editor->CanFocus())
        editor->SetFocus();
    Screen->SetCursor(crDrag);
}

void TDroppedFiles::Memo1DragDrop(TObject* /*Sender*/, TObject* Source, int X, int Y) {
    // Only a drop from the working file list, onto a page in use, with a file chosen, inserts
    // text; the cursor is reset in every case.
    if (Source == Form.FilePane->WorkingFileList() && Form.PageInUse(-1) &&
        !Form.FilePane->WorkingFileList()->FileName().empty()) {
        ClickEditorAt(Form.GetMemo(-1), X, Y);
        auto [start, end] = DroppedFileTexts(Form.FilePane->WorkingFileList()->FileName());
        Form.TagInsertion->InsertTag(start, end, 0);
    }
    Screen->SetCursor(crDefault);
}

// The release goes through the editor's own handlers, so the last press's state is the drop's:
// the left button, and Alt when it is held.
void TDroppedFiles::ClickEditorAt(TRichEdit* editor, int x, int y) {
    if (editor->CanFocus())
        editor->SetFocus();
    LPARAM point = MAKELPARAM(x, y);
    // EM_CHARFROMPOS turns the client point into a character index, so the caret is already there
    // before the simulated press and release.
    editor->SetSelStart(static_cast<int>(editor->Perform(EM_CHARFROMPOS, 0, point)));
    editor->Perform(WM_LBUTTONDOWN, MK_LBUTTON, point);
    editor->Perform(WM_LBUTTONUP, MK_LBUTTON, point);
}

std::pair<String, String> TDroppedFiles::DroppedFileTexts(const String& path) {
    // The URL is relative to the active file's folder, and the name is lower-cased for the
    // extension tests below, where the first match wins.
    String url = GlobalForm->RelativeURL(path, ExtractFilePath(Form.ActiveFileName()));
    String name = LowerCase(ExtractFileName(path));
    if (NameHolds(name, {".htm", ".shtml"}))
        return {"<A HREF=\"" + QuotedValue(url) + "\">", "</A>"};
    if (ImageSizeReaderFor(name))
        return {DroppedImageTag(path, url, name), ""};
    if (NameHolds(name, {".wav", ".mid", ".avi", ".rm"}))
        return {"<EMBED SRC=\"" + QuotedValue(url) + "\">", ""};
    return {url, ""};
}

String TDroppedFiles::DroppedImageTag(const String& path, const String& url, const String& name) {
    String tag = "<IMG SRC=\"" + QuotedValue(url) + "\" ALT=\"";
    // ALT stays empty unless asking is on and the dialog ends with OK.
    if (Form.AskForAltData()) {
        TDialogGuard<TLocationForm> dialog(LocationForm, TButtonLook::Unchanged);
        if (dialog && Form.SetupLocationForm("", "", "Alternative text for image", false, false) &&
            dialog.ShowModal() == mrOk)
            tag += QuotedValue(dialog->LocEdit->Text());
    }
    tag += "\"";
    // A size that cannot be read is left out, and the reader's message shown once.
    TImageSizeReader reader = ImageSizeReaderFor(name);
    String width = (GlobalForm->*reader)(path, 'W');
    String height = width == "0" ? String("0") : (GlobalForm->*reader)(path, 'H');
    // WIDTH and HEIGHT go in only as a pair, never just one; BORDER=0 is written either way.
    if (width != "0" && height != "0")
        tag += " WIDTH=" + width + " HEIGHT=" + height;
    return tag + " BORDER=0>";
}
