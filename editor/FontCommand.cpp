// The Font command: the editors' font or the printer's, chosen in the font dialog and kept in
// the registry.

#include "editor/FontCommand.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/FontSettings.h"
#include "editor/MenuGroups.h"
#include "editor/TagColouring.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"

// The one font dialog component is made here and reused by both the Editor and Printer items.
void TFontCommand::Build() {
    Font1 = Form.AddMenuItem(Form.Preferences1, MenuGroup::Font, "Font1", "&Font");
    Editor1 = AddItem(&Form, Font1, "Editor1", "&Editor...");
    Printer1 = AddItem(&Form, Font1, "Printer1", "&Printer...");
    FontDialog1 = NewComponent<TFontDialog>(&Form, "FontDialog1");
}

void TFontCommand::Bind() {
    // Both items share a single handler, which tells them apart by Sender.
    for (TMenuItem* item : {Editor1, Printer1})
        BindCommand(Form, item->OnClick, HelpContexts::ChangeFontButtonClick,
                    Handler(this, &TFontCommand::ChangeFontButtonClick));
}

// Reading starts from the default editor font, so any value missing under "Printer Font" keeps its
// default. The printer font's colour also becomes the tag colouring's text colour.
void TFontCommand::ReadSettings() {
    TFont font = DefaultEditorFont();
    ReadFontSettings(Settings().Key("Printer Font"), font);
    Form.PrinterForm->Font().Assign(font);
    Form.TagColouring->SetTextColour(font.Color());
}

void TFontCommand::MenuOpening(TMenuItem& menu) {
    if (&menu == Form.Preferences1)
        Editor1->SetEnabled(!Form.ShowsViewOverPages());
}

void TFontCommand::ChangeFontButtonClick(TObject* Sender) {
    bool printerFont = Sender == Printer1;
    TFont start;
    if (printerFont) {
        start.Assign(Form.PrinterForm->Font());
    } else {
        // The view-over-pages case is checked here as well as in MenuOpening.
        if (Form.ShowsViewOverPages())
            return;
        // When no editor is returned, the dialog opens with a default-constructed font.
        if (TRichEdit* editor = Form.GetMemo(-1))
            start.Assign(editor->Font());
    }
    FontDialog1->SetFont(start);
    // Apply is wired only for the editor font. It is reset on every run because the one dialog
    // serves both fonts.
    FontDialog1->OnApply = printerFont ? nullptr : Handler(this, &TFontCommand::FontDialog1Apply);
    if (!FontDialog1->Execute())
        return;
    const TFont& chosen = FontDialog1->Font();
    // Strike-out is not carried to the editors.
    TFontStyles style = TagStyleBits(chosen.Style());
    // The printer font keeps every style the dialog returns; only the editors and tag colouring
    // drop strike-out.
    if (printerFont) {
        TFont& font = Form.PrinterForm->Font();
        font.SetName(chosen.Name());
        font.SetSize(chosen.Size());
        font.SetColor(chosen.Color());
        font.SetStyle(chosen.Style());
        Form.Events.PrinterFontChosen.Notify(chosen);
    } else {
        GiveEditorsFont(chosen);
        Form.TagColouring->SetTextColour(chosen.Color());
        Form.TagColouring->SetTextStyle(style);
    }
    // WriteFontSettings stores only bold, italic and underline, so strike-out is never kept in the
    // registry.
    WriteFontSettings(Settings().Key(printerFont ? "Printer Font" : "Font"), chosen);
    // Focus goes back to the editor only for the editor font, and only when a page is in use and
    // its editor can take focus.
    if (!printerFont && Form.PageInUse(-1) && Form.GetMemo(-1)->CanFocus())
        Form.GetMemo(-1)->SetFocus();
}

void TFontCommand::FontDialog1Apply(TObject* /*Sender*/, HWND /*Wnd*/) {
    GiveEditorsFont(FontDialog1->Font());
}

void TFontCommand::GiveEditorsFont(const TFont& font) {
    for (TRichEdit* editor : Form.Memos) {
        editor->Font().SetName(font.Name());
        editor->Font().SetSize(font.Size());
        editor->Font().SetColor(font.Color());
        editor->Font().SetStyle(TagStyleBits(font.Style()));
    }
}
