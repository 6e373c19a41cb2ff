/*
 * Puts the Forms page's buttons on the tag bar and turns each press into a form element. A dialog
 * is prepared for the pressed kind and shown, and on OK its tag text goes into the page through
 * TagInsertion. Three static tables drive this: DialogButtons creates and binds every button,
 * while InputButtons and PressButtons let one handler serve several buttons by mapping the sender
 * back to an input kind or a type word. Build must run before Bind, since Bind reads the button
 * members that Build fills in.
 */
#include "tags/FormDialogs.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "platform/Events.h"
#include "tags/DialogAttributes.h"
#include "tags/HTMLFormForm.h"
#include "tags/HTMLSelectForm.h"
#include "tags/HTMLSizeForm.h"
#include "tags/TagBarGroups.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

namespace {

using F = TFormDialogs;

// Ties an input button member to the kind of input its dialog is prepared for.
struct TInputButton {
    TQmToolbarButton* TFormDialogs::*Button;
    TInputKind Kind;
};

// Ties a push-button member to the type word its dialog is prepared with.
struct TPressButton {
    TQmToolbarButton* TFormDialogs::*Button;
    const char* TypeWord;
};

// Each button with its own help topic, though several share a handler; in the order the buttons
// stand on the Forms page.
struct TDialogButton {
    // Pointer to the member that Build fills and that Bind and EntryOf read.
    TQmToolbarButton* TFormDialogs::*Button;
    const char* Name;
    const char* Caption;
    const char* Hint;
    void (TFormDialogs::*Click)(TObject*);
    THelpContext Help;
};

} // namespace

// Members of the class, so that they may name its buttons.
struct TFormDialogs::Tables {
    static const TInputButton InputButtons[];
    static const TPressButton PressButtons[];
    static const TDialogButton DialogButtons[];
};

// Five buttons share TextButtonClick; this maps each of them to its kind.
const TInputButton TFormDialogs::Tables::InputButtons[] = {
    {&F::TextButton, TInputKind::Text},       {&F::PasswordButton, TInputKind::Password},
    {&F::HiddenButton, TInputKind::Hidden},   {&F::FormFileButton, TInputKind::File},
    {&F::FormImageButton, TInputKind::Image},
};

// Submit, Reset and Push button share SubmitButtonClick; the word found here goes to
// PrepareButton.
const TPressButton TFormDialogs::Tables::PressButtons[] = {
    {&F::SubmitButton, "submit"},
    {&F::ResetButton, "reset"},
    {&F::ButtonButton, "button"},
};

// Thirteen entries, one per button; Build adds them to the group in this order.
const TDialogButton TFormDialogs::Tables::DialogButtons[] = {
    {&F::FormButton, "FormButton", "FORM", "Form <FORM>", &F::FormButtonClick,
     HelpContexts::FormButtonClick},
    {&F::TextButton, "TextButton", "Text", "Text box", &F::TextButtonClick,
     HelpContexts::TextButton},
    {&F::PasswordButton, "PasswordButton", "***", "Password box", &F::TextButtonClick,
     HelpContexts::PasswordButton},
    {&F::HiddenButton, "HiddenButton", "Hid", "Hidden field", &F::TextButtonClick,
     HelpContexts::HiddenButton},
    {&F::FormFileButton, "FormFileButton", "File", "File field", &F::TextButtonClick,
     HelpContexts::FormFileButton},
    {&F::FormImageButton, "FormImageButton", "Img", "Image button", &F::TextButtonClick,
     HelpContexts::FormImageButton},
    {&F::TextAreaButton, "TextAreaButton", "Area", "Text area <TEXTAREA>", &F::TextAreaButtonClick,
     HelpContexts::TextAreaButtonClick},
    {&F::RadioButton, "RadioButton", "(o)", "Radio button", &F::RadioButtonClick,
     HelpContexts::RadioButtonClick},
    {&F::CheckBoxButton, "CheckBoxButton", "[x]", "Check box", &F::CheckBoxButtonClick,
     HelpContexts::CheckBoxButtonClick},
    {&F::SubmitButton, "SubmitButton", "Sub", "Submit button", &F::SubmitButtonClick,
     HelpContexts::SubmitButton},
    {&F::ResetButton, "ResetButton", "Rst", "Reset button", &F::SubmitButtonClick,
     HelpContexts::ResetButton},
    {&F::ButtonButton, "ButtonButton", "Btn", "Push button", &F::SubmitButtonClick,
     HelpContexts::ButtonButton},
    {&F::SelectButton, "SelectButton", "Sel", "Selection list <SELECT>", &F::SelectButtonClick,
     HelpContexts::SelectButtonClick},
};

// The entry of the table whose button sent the click; the first for any other sender.
template <typename TEntry, size_t N>
const TEntry& TFormDialogs::EntryOf(const TEntry (&table)[N], TObject* sender) const {
    // Buttons are compared with the sender by address; a sender that matches none falls back to
    // the first entry, so TextButtonClick treats it as Text and SubmitButtonClick as "submit".
    for (const TEntry& entry : table)
        if (this->*entry.Button == sender)
            return entry;
    return table[0];
}

void TFormDialogs::Build() {
    // Every button goes into the FormFields group and keeps the shift state on press; the new
    // button is stored through the member pointer.
    for (const TDialogButton& entry : Tables::DialogButtons)
        this->*entry.Button = Form.TagButtons->AddButton(
            TagBarGroup::FormFields, entry.Name, entry.Caption, entry.Hint, TPressKind::KeepsShift);
}

void TFormDialogs::Bind() {
    // Dereferences the stored buttons, so Build must have run; entries that share a handler still
    // bind their own help context.
    for (const TDialogButton& entry : Tables::DialogButtons)
        BindCommand(Form, (this->*entry.Button)->OnClick, entry.Help, Handler(this, entry.Click));
}

void TFormDialogs::FormButtonClick(TObject* /*Sender*/) {
    TDialogGuard<TFormForm> dialog(FormForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->Prepare();
    // The form dialog supplies both a start and an end text for the insertion.
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->StartText(), dialog->EndText(), 0);
}

void TFormDialogs::TextButtonClick(TObject* Sender) {
    const TInputButton& pressed = EntryOf(Tables::InputButtons, Sender);
    TDialogGuard<TSizeForm> dialog(SizeForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    // Only the image kind gets the page folder before the dialog is prepared.
    if (pressed.Kind == TInputKind::Image)
        dialog->PageFolder = DialogPageFolder(Form);
    dialog->PrepareInput(pressed.Kind);
    // The input tag is followed by a line break.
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
    // Radio and check box share one dialog path and differ only in caption, name and the type word
    // the tag carries.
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
    // The sender picks the type word: "submit", "reset" or "button".
    const TPressButton& pressed = EntryOf(Tables::PressButtons, Sender);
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
    // The SELECT text is followed by a line break.
    if (dialog.ShowModal() == mrOk)
        Form.TagInsertion->InsertWhole(dialog->SelectTag(), "\r\n", 0);
}
