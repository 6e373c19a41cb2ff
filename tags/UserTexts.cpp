/*
 * Handles the glossary button and the user-defined tag buttons. A press on a user button, or on
 * its hidden shortcut item, reads that button's definition from the UserDef settings key by the
 * button's Tag number. A defined button wraps the selection through TTagInsertion::InsertTag; an
 * undefined one, or a press with Ctrl down, opens THTMLEUserDefForm to edit it. On OK,
 * DefineButton writes the texts back, commits the picture and redraws the button's caption, glyph
 * and hint.
 */
#include "tags/UserTexts.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/FontSettings.h"
#include "editor/Templates.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/StdCtrls.h"
#include "services/ProgramSettings.h"
#include "tags/HTMLGlobal.h"
#include "tags/HTMLGlossary.h"
#include "tags/TagBarGroups.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "tags/UserDefForm.h"
#include "widgets/QmToolbars.h"

namespace {

const char* const UserDefKey = "UserDef";

// For button 3 the values are UserDef3Before, UserDef3After, UserDef3Text, UserDef3Glyph and
// UserDef3Hint.
String ValueName(int number, const char* part) {
    return "UserDef" + IntToStr(number) + part;
}

} // namespace

void TUserTexts::Build() {
    GlossaryButton = Form.TagButtons->AddButton(TagBarGroup::Glossary, "GlossaryButton", "Phr",
                                                "Insert Phrase", TPressKind::ClearsShift);
}

void TUserTexts::Bind() {
    TTagButtons& bar = *Form.TagButtons;
    BindCommand(Form, GlossaryButton->OnClick, HelpContexts::GlossaryButtonClick,
                Handler(this, &TUserTexts::GlossaryButtonClick));
    // The button and its hidden shortcut item share one handler. The item's lambda passes the
    // button as sender, so its Tag still picks the definition.
    for (int i = 0; i < THTMLEMainForm::UserButtonCount; ++i) {
        TQmToolbarButton* button = &bar.UserButton(i);
        BindCommand(Form, button->OnClick, HelpContexts::User1ButtonClick,
                    Handler(this, &TUserTexts::User1ButtonClick));
        BindCommand(Form, Form.TagInsertion->UserItem(i)->OnClick, HelpContexts::User1ButtonClick,
                    [this, button](TObject*) { User1ButtonClick(button); });
    }
}

// ---- The glossary ----

String TUserTexts::GlossaryFolder() const {
    const String& templates = Form.Templates->Folder();
    return IncludeTrailingPathDelimiter(templates.empty() ? Form.ProgramFolder() : templates);
}

// The dialog lives for the whole run; should it not be there, it is made now.
void TUserTexts::GlossaryButtonClick(TObject* /*Sender*/) {
    if (!EnsureDialog(GlossaryForm))
        return;
    ApplyButtonLook(GlossaryForm, TButtonLook::FromSetting);
    GlossaryForm->SetSettings(Settings());
    GlossaryForm->IniFileName = GlossaryFolder() + GlossaryIndexName;
    // With no page open, the dialog gets no editor to insert into.
    GlossaryForm->TargetEditor = Form.AnyDocumentOpen() ? Form.GetMemo(-1) : nullptr;
    GlossaryForm->TemplateFolder = Form.Templates->Folder();
    GlossaryForm->TabWidth = Form.TabWidth();
    GlossaryForm->ShowModal();
}

// ---- The user buttons ----

TUserTexts::TDefinition TUserTexts::ReadDefinition(int number) const {
    TDefinition definition;
    const TSettingsKey reg = Settings().Key(UserDefKey);
    ReadSetting(reg, ValueName(number, "Before"), definition.Before);
    ReadSetting(reg, ValueName(number, "After"), definition.After);
    ReadSetting(reg, ValueName(number, "Text"), definition.Text);
    ReadSetting(reg, ValueName(number, "Glyph"), definition.Glyph);
    return definition;
}

String TUserTexts::ButtonHint(int number, const String& hint) {
    if (hint.empty())
        return "Undefined";
    // Buttons up to 9 use Alt alone. From 10 on, Shift is added and 10 is subtracted, so button 10
    // gives "(Alt+Shift+0)".
    return hint + " (Alt+" + (number <= 9 ? IntToStr(number) : "Shift+" + IntToStr(number - 10)) +
           ")";
}

void TUserTexts::User1ButtonClick(TObject* Sender) {
    auto* button = static_cast<TQmToolbarButton*>(Sender);
    const TDefinition definition = ReadDefinition(button->Tag());
    // A button counts as defined when either text is set; Text or Glyph alone does not count. Ctrl
    // held at the click opens the editor even for a defined button. The insertion passes 0, so no
    // line breaks are added.
    const bool defined = !definition.Before.empty() || !definition.After.empty();
    if (defined && !GlobalForm->IsKeyDown(VK_CONTROL))
        Form.TagInsertion->InsertTag(definition.Before, definition.After, 0);
    else
        DefineButton(button, definition);
}

void TUserTexts::DefineButton(TQmToolbarButton* button, const TDefinition& definition) {
    TDialogGuard<THTMLEUserDefForm> dialog(HTMLEUserDefForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    const int number = button->Tag();
    const TSettingsKey reg = Settings().Key(UserDefKey);
    String hint;
    // The hint is not part of TDefinition, so it is read here.
    ReadSetting(reg, ValueName(number, "Hint"), hint);
    dialog->ButtonNumber = number;
    dialog->ButtonTextEdit->SetText(definition.Text);
    // Preset so that OK without touching the picture keeps the stored path.
    dialog->GlyphFileName = definition.Glyph;
    dialog->BeforeEdit->SetText(definition.Before);
    dialog->AfterEdit->SetText(definition.After);
    dialog->HintEdit->SetText(hint);
    dialog->ShowGlyphFile(definition.Glyph);
    if (dialog.ShowModal() != mrOk)
        return;

    // Delete icon and Delete empty this field, and an unreadable stored path never filled it.
    if (dialog->GlyphEdit->Text().empty())
        dialog->GlyphFileName = "";
    // The result is not checked. On failure the function has already restored the old path, which
    // is what gets written below.
    dialog->CommitGlyphFile(definition.Glyph);
    const String text = dialog->ButtonTextEdit->Text();
    reg.WriteString(ValueName(number, "Text"), text);
    // An empty caption falls back to the button's number in the default font. A caption removes
    // the glyph, but the step below puts a picture back whenever its file exists, so a picture
    // takes precedence over the caption.
    if (text.empty()) {
        button->SetCaption(IntToStr(number));
        button->Font().SetName(DefaultFontName);
    } else {
        button->SetCaption(text);
        button->SetGlyph(nullptr);
        button->Font().SetName("Small Fonts");
    }
    reg.WriteString(ValueName(number, "Before"), dialog->BeforeEdit->Text());
    reg.WriteString(ValueName(number, "After"), dialog->AfterEdit->Text());
    reg.WriteString(ValueName(number, "Glyph"), dialog->GlyphFileName);
    if (!dialog->GlyphFileName.empty() && FileExists(dialog->GlyphFileName)) {
        THTMLEMainForm::LoadButtonGlyph(button, dialog->GlyphFileName);
        button->SetCaption("");
    } else {
        button->SetGlyph(nullptr);
    }
    reg.WriteString(ValueName(number, "Hint"), dialog->HintEdit->Text());
    // Written and shown even when empty; in that case the hint reads "Undefined".
    button->SetHint(ButtonHint(number, dialog->HintEdit->Text()));
}
