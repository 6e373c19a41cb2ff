#pragma once
// The Forms page of the tag bar: the FORM element and the form controls, each made through its
// dialog and put into the active page whole.

#include "editor/MainFormFeature.h"
#include "platform/SysUtils.h"

class TQmToolbarButton;

class TFormDialogs : public TMainFormFeature {
public:
    using TMainFormFeature::TMainFormFeature;
    void Build() override;
    void Bind() override;

    void FormButtonClick(TObject* Sender);
    // The text, password, hidden, file and image inputs, told apart by the button pressed.
    void TextButtonClick(TObject* Sender);
    void TextAreaButtonClick(TObject* Sender);
    void RadioButtonClick(TObject* Sender);
    void CheckBoxButtonClick(TObject* Sender);
    // Submit, reset and push buttons, told apart by the button pressed.
    void SubmitButtonClick(TObject* Sender);
    void SelectButtonClick(TObject* Sender);

private:
    TQmToolbarButton* FormButton = nullptr;
    TQmToolbarButton* TextButton = nullptr;
    TQmToolbarButton* PasswordButton = nullptr;
    TQmToolbarButton* HiddenButton = nullptr;
    TQmToolbarButton* FormFileButton = nullptr;
    TQmToolbarButton* FormImageButton = nullptr;
    TQmToolbarButton* TextAreaButton = nullptr;
    TQmToolbarButton* RadioButton = nullptr;
    TQmToolbarButton* CheckBoxButton = nullptr;
    TQmToolbarButton* SubmitButton = nullptr;
    TQmToolbarButton* ResetButton = nullptr;
    TQmToolbarButton* ButtonButton = nullptr;
    TQmToolbarButton* SelectButton = nullptr;
    struct Tables;
    // The entry of the table whose button sent the click; the first for any other sender.
    template <typename TEntry, size_t N>
    const TEntry& EntryOf(const TEntry (&table)[N], TObject* sender) const;
    // A radio button or check box, which differ only in their captions and type words.
    void RunChoiceDialog(const String& caption, const String& name, const String& typeWord);
};
