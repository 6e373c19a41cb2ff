#include "tags/FormDialogs.h"

#include "editor/CommandBinding.h"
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
    TInputKind Kind;
};

const TInputButton InputButtons[] = {
    {"TextButton", TInputKind::Text},       {"PasswordButton", TInputKind::Password},
    {"HiddenButton", TInputKind::Hidden},   {"FormFileButton", TInputKind::File},
    {"FormImageButton", TInputKind::Image},
};

struct TPressButton {
    const char* Button;
    const char* TypeWord;
};

const TPressButton PressButtons[] = {
    {"SubmitButton", "submit"},
    {"ResetButton", "reset"},
    {"ButtonButton", "button"},
};

// Each button with its own help topic, though several share a handler.
struct TDialogButton {
    const char* Button;
    void (TFormDialogs::*Click)(TObject*);
    THelpContext Help;
};

const TDialogButton DialogButtons[] = {
    {"FormButton", &F::FormButtonClick, HelpContexts::FormButtonClick},
    {"TextButton", &F::TextButtonClick, HelpContexts::TextButton},
    {"PasswordButton", &F::TextButtonClick, HelpContexts::PasswordButton},
    {"HiddenButton", &F::TextButtonClick, HelpContexts::HiddenButton},
    {"FormFileButton", &F::TextButtonClick, HelpContexts::FormFileButton},
    {"FormImageButton", &F::TextButtonClick, HelpContexts::FormImageButton},
    {"TextAreaButton", &F::TextAreaButtonClick, HelpContexts::TextAreaButtonClick},
    {"RadioButton", &F::RadioButtonClick, HelpContexts::RadioButtonClick},
    {"CheckBoxButton", &F::CheckBoxButtonClick, HelpContexts::CheckBoxButtonClick},
    {"SubmitButton", &F::SubmitButtonClick, HelpContexts::SubmitButton},
    {"ResetButton", &F::SubmitButtonClick, HelpContexts::ResetButton},
    {"ButtonButton", &F::SubmitButtonClick, HelpContexts::ButtonButton},
    {"SelectButton", &F::SelectButtonClick, HelpContexts::SelectButtonClick},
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
        BindCommand(Form, Form.TagButtons->Button(entry.Button).OnClick, entry.Help,
                    Handler(this, entry.Click));
}

void TFormDialogs::FormButtonClick(TObject* /*Sender*/) {
    TDialogGuard<TFormForm> dialog(FormForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->Prepare();
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->StartText(), dialog->EndText(), 0);
}

void TFormDialogs::TextButtonClick(TObject* Sender) {
    const TInputButton& pressed = EntryOf(InputButtons, *Form.TagButtons, Sender);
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
    TDialogGuard<TSizeForm> dialog(SizeForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->PrepareTextArea();
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->TextAreaTag(), "\r\n", 0);
}

void TFormDialogs::RadioButtonClick(TObject* /*Sender*/) {
    RunChoiceDialog("Type: Radio", "Radio", "radio");
}

void TFormDialogs::CheckBoxButtonClick(TObject* /*Sender*/) {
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
    TDialogGuard<TSizeForm> dialog(SizeForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->PrepareButton(pressed.TypeWord);
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->ButtonStartTag(), dialog->ButtonEndTag(), 0);
}

void TFormDialogs::SelectButtonClick(TObject* /*Sender*/) {
    TDialogGuard<TSelectForm> dialog(SelectForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->Prepare();
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->SelectTag(), "\r\n", 0);
}
