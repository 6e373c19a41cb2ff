#include "tags/FormDialogs.h"

#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "platform/Events.h"
#include "tags/DialogAttributes.h"
#include "tags/HTMLFormForm.h"
#include "tags/HTMLSelectForm.h"
#include "tags/HTMLSizeForm.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

namespace {

using F = TFormDialogs;

struct TInputButton {
    const char* Button;
    THelpContext Help;
    TInputKind Kind;
};

const TInputButton InputButtons[] = {
    {"TextButton", HelpContexts::TextButton, TInputKind::Text},
    {"PasswordButton", HelpContexts::PasswordButton, TInputKind::Password},
    {"HiddenButton", HelpContexts::HiddenButton, TInputKind::Hidden},
    {"FormFileButton", HelpContexts::FormFileButton, TInputKind::File},
    {"FormImageButton", HelpContexts::FormImageButton, TInputKind::Image},
};

struct TPressButton {
    const char* Button;
    THelpContext Help;
    const char* TypeWord;
};

const TPressButton PressButtons[] = {
    {"SubmitButton", HelpContexts::SubmitButton, "submit"},
    {"ResetButton", HelpContexts::ResetButton, "reset"},
    {"ButtonButton", HelpContexts::ButtonButton, "button"},
};

struct TDialogButton {
    const char* Button;
    void (TFormDialogs::*Click)(TObject*);
};

const TDialogButton DialogButtons[] = {
    {"FormButton", &F::FormButtonClick},         {"TextButton", &F::TextButtonClick},
    {"PasswordButton", &F::TextButtonClick},     {"HiddenButton", &F::TextButtonClick},
    {"FormFileButton", &F::TextButtonClick},     {"FormImageButton", &F::TextButtonClick},
    {"TextAreaButton", &F::TextAreaButtonClick}, {"RadioButton", &F::RadioButtonClick},
    {"CheckBoxButton", &F::CheckBoxButtonClick}, {"SubmitButton", &F::SubmitButtonClick},
    {"ResetButton", &F::SubmitButtonClick},      {"ButtonButton", &F::SubmitButtonClick},
    {"SelectButton", &F::SelectButtonClick},
};

// The entry of the table whose button sent the click; the first for any other sender.
template <typename TEntry, size_t N>
const TEntry& EntryOf(const TEntry (&table)[N], const TTagButtons& buttons, TObject* sender) {
    for (const TEntry& entry : table)
        if (&buttons.Button(entry.Button) == sender)
            return entry;
    return table[0];
}

} // namespace

void TFormDialogs::Bind() {
    for (const TDialogButton& entry : DialogButtons)
        Form.TagButtons->Button(entry.Button).OnClick = Handler(this, entry.Click);
}

void TFormDialogs::FormButtonClick(TObject* /*Sender*/) {
    if (Form.HandleHelpPointer(HelpContexts::FormButtonClick))
        return;
    TDialogGuard<TFormForm> dialog(FormForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->Prepare();
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->StartText(), dialog->EndText(), 0);
}

void TFormDialogs::TextButtonClick(TObject* Sender) {
    const TInputButton& pressed = EntryOf(InputButtons, *Form.TagButtons, Sender);
    if (Form.HandleHelpPointer(pressed.Help))
        return;
    TDialogGuard<TSizeForm> dialog(SizeForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    if (pressed.Kind == TInputKind::Image)
        dialog->PageFolder = DialogPageFolder(Form);
    dialog->PrepareInput(pressed.Kind);
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->InputTag(), "\r\n", 0);
}

void TFormDialogs::TextAreaButtonClick(TObject* /*Sender*/) {
    if (Form.HandleHelpPointer(HelpContexts::TextAreaButtonClick))
        return;
    TDialogGuard<TSizeForm> dialog(SizeForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->PrepareTextArea();
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->TextAreaTag(), "\r\n", 0);
}

void TFormDialogs::RadioButtonClick(TObject* /*Sender*/) {
    if (!Form.HandleHelpPointer(HelpContexts::RadioButtonClick))
        RunChoiceDialog("Type: Radio", "Radio", "radio");
}

void TFormDialogs::CheckBoxButtonClick(TObject* /*Sender*/) {
    if (!Form.HandleHelpPointer(HelpContexts::CheckBoxButtonClick))
        RunChoiceDialog("Type: Checkbox", "Checkbox", "checkbox");
}

void TFormDialogs::RunChoiceDialog(const String& caption, const String& name,
                                   const String& typeWord) {
    TDialogGuard<TSizeForm> dialog(SizeForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->PrepareChoice(caption, name);
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->ChoiceTag(typeWord), "\r\n", 0);
}

void TFormDialogs::SubmitButtonClick(TObject* Sender) {
    const TPressButton& pressed = EntryOf(PressButtons, *Form.TagButtons, Sender);
    if (Form.HandleHelpPointer(pressed.Help))
        return;
    TDialogGuard<TSizeForm> dialog(SizeForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->PrepareButton(pressed.TypeWord);
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->ButtonStartTag(), dialog->ButtonEndTag(), 0);
}

void TFormDialogs::SelectButtonClick(TObject* /*Sender*/) {
    if (Form.HandleHelpPointer(HelpContexts::SelectButtonClick))
        return;
    TDialogGuard<TSelectForm> dialog(SelectForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->Prepare();
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->SelectTag(), "\r\n", 0);
}
