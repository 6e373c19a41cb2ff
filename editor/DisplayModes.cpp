// How the pages are shown: switching tag colouring on and off, plain formatting, and marks for
// blanks, tabs and line ends.

#include "editor/TagColouring.h"

#include "editor/CorvaletForm.h"
#include "editor/FontSettings.h"
#include "editor/PageLayout.h"

void TTagColouring::UseTagColouring1Click(TObject* /*Sender*/) {
    // Turning tag colouring on recolours through ColourTags1Click. Turning it off gives every page
    // and TempMemo the plain font, so no colours stay behind.
    ColouredTags = !ColouredTags;
    Form.UseTagColouring1->SetChecked(ColouredTags);
    if (ColouredTags)
        ColourTags1Click(&Form);
    Settings().WriteBool("Coloured Tags", ColouredTags);
    if (!ColouredTags) {
        TFont font = ReadPlainFont(false);
        for (TRichEdit* editor : Form.Memos)
            GivePlainFormatting(editor, font);
        // TempMemo is given the plain font with the pages, so it matches them.
        GivePlainFormatting(Form.TempMemo, font);
    }
    Form.UpdateStatusBar();
}

void TTagColouring::RemoveTextFormatting1Click(TObject* /*Sender*/) {
    TRichEdit* editor = Form.GetMemo(-1);
    if (!editor)
        return;
    TScreenCursorScope hourglass(crHourGlass);
    // The window is unlocked afterwards only if this call took the lock.
    bool locked = LockWindowUpdate(Form.Handle());
    // Change events raised by the reformatting skip the status bar; it is refreshed once, when the
    // work is done.
    Form.UpdateStatusBarAfter([&] {
        TFont font = ReadPlainFont(true);
        const TPageLayout layout = StoredPageLayout(Settings());
        Form.SetTabStops(editor, layout.LeftMargin, layout.TabWidth);
        SetParagraphIndents(editor, layout);
        editor->Paragraph().SetAlignment(taLeftJustify);
        GivePlainFormatting(editor, font);
        Form.SetTabStops(editor, layout.LeftMargin, layout.TabWidth);
        if (editor->CanFocus())
            editor->SetFocus();
        if (locked)
            LockWindowUpdate(nullptr);
    });
}

// Marks are drawn by the editor, never written into the page: the page's own characters stay
// as they are, and a page saved while they show is saved as it is.
void TTagColouring::ShowHideMarks1Click(TObject* /*Sender*/) {
    if (TRichEdit* editor = Form.GetMemo(-1))
        editor->SetShowMarks(!editor->ShowMarks());
}

TFont TTagColouring::ReadPlainFont(bool blackFirst) {
    TFont font = DefaultEditorFont();
    // The first page's editor carries the reference font: its size is forced to 10, and its colour
    // to black when blackFirst is set.
    TRichEdit* first = Form.Memos[0];
    first->Font().SetSize(10);
    if (blackFirst)
        first->Font().SetColor(clBlack);
    // Without a stored Font key the text colour is black; with one, it is the colour read from it.
    FLooks.Text.Colour = clBlack;
    const TSettingsKey fontKey = Settings().Key("Font");
    if (fontKey.Exists()) {
        // Seeded with the first editor's colour before the stored settings are read over it.
        font.SetColor(first->Font().Color());
        ReadFontSettings(fontKey, font);
        first->Font().SetColor(font.Color());
        FLooks.Text.Colour = font.Color();
    }
    first->Font().SetStyle(font.Style());
    // The font name is cut to its first 31 characters.
    font.SetName(Copy(font.Name(), 1, 31));
    font.SetColor(FLooks.Text.Colour);
    return font;
}

void TTagColouring::GivePlainFormatting(TRichEdit* editor, const TFont& font) {
    bool locked = LockWindowUpdate(editor->Handle());
    // Modified, selection and first visible line are saved because select-all moves them.
    // Restoring the modified flag keeps a pure reformat from marking the page as edited.
    bool modified = editor->Modified();
    int selStart = editor->SelStart();
    int selLength = editor->SelLength();
    int firstVisible = Form.FirstVisibleLine(editor);
    editor->SelectAll();
    editor->SelAttributes().Assign(font);
    editor->SetSelStart(selStart);
    editor->SetSelLength(selLength);
    Form.ScrollToLine(editor, firstVisible);
    editor->SetModified(modified);
    if (locked)
        LockWindowUpdate(nullptr);
    // Painted after the unlock, so the new formatting shows at once.
    editor->Repaint();
}

void TTagColouring::EditorFontApplied(const TFont& font) {
    FLooks.Text.Style = TagStyleBits(font.Style());
}
