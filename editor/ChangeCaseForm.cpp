/*
 * Builds a dialog of five case choices with OK and Cancel, and reports the checked choice as a
 * case mode. The constructor sets the help context and the form's properties, then creates the
 * controls inside BuildForm. Mode() reads whichever radio button is checked at the moment it is
 * called.
 */
#include "editor/ChangeCaseForm.h"

#include "editor/HelpPointer.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

TChangeCaseForm* ChangeCaseForm = nullptr;

TChangeCaseForm::TChangeCaseForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::ChangeCase1Click));
    BuildForm([this] {
        SetName("ChangeCaseForm");
        SetCaption("Quiltmarker - Change Case");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(250);
        SetClientHeight(140);
        Font().SetName("MS Sans Serif");
        BuildControls();
    });
}

// Creates the radio buttons from a table of member pointers and stores each one in its field. The
// buttons sit 24 pixels apart, at tops 10, 34, 58, 82 and 106.
void TChangeCaseForm::BuildControls() {
    struct Choice {
        TRadioButton* TChangeCaseForm::*Member;
        const char* Name;
        const char* Caption;
    };
    static const Choice choices[] = {
        {&TChangeCaseForm::UCButton, "UCButton", "&UPPER CASE"},
        {&TChangeCaseForm::LCButton, "LCButton", "&lower case"},
        {&TChangeCaseForm::SCButton, "SCButton", "&Sentence case"},
        {&TChangeCaseForm::ICButton, "ICButton", "&Initial Caps"},
        {&TChangeCaseForm::TCButton, "TCButton", "&Toggle case"},
    };
    int top = 10;
    for (const Choice& choice : choices) {
        auto* button = NewControl<TRadioButton>(this, this, choice.Name, 12, top, 140, 17);
        button->SetCaption(choice.Caption);
        this->*choice.Member = button;
        top += 24;
    }
    // Upper case starts checked, which matches the fallback of Mode().
    UCButton->SetChecked(true);
    // The panel is docked to the right edge at a width of 90, and the buttons' coordinates are
    // relative to it.
    RightPanel = NewControl<TPanel>(this, this, "RightPanel");
    RightPanel->SetAlign(alRight);
    RightPanel->SetWidth(90);
    RightPanel->SetBevelOuter(bvNone);
    RightPanel->SetCaption("");
    OKButton = NewControl<TButton>(this, RightPanel, "OKButton", 6, 10, 75, 25);
    OKButton->SetCaption("OK");
    // OK is the default button and Cancel the cancel button; each one closes with its own modal
    // result.
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    CancelButton = NewControl<TButton>(this, RightPanel, "CancelButton", 6, 42, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
}

// Tests the buttons in a fixed order and returns Upper when none of the other four is checked.
// That covers both the upper-case button and the case where no button is checked.
TextTransforms::TCaseMode TChangeCaseForm::Mode() const {
    using TextTransforms::TCaseMode;
    if (LCButton->Checked())
        return TCaseMode::Lower;
    if (SCButton->Checked())
        return TCaseMode::Sentence;
    if (ICButton->Checked())
        return TCaseMode::InitialCaps;
    if (TCButton->Checked())
        return TCaseMode::Toggle;
    return TCaseMode::Upper;
}
