/*
 * A small dialog that asks for a count of sessions, hours, days or weeks. The number is typed in
 * an edit paired with an up-down control whose maximum is the upper bound for the chosen unit: 999
 * for hours, days and weeks, and TotalSessions for sessions. Each radio button resets that bound
 * through SetMaxValue, which also pulls down a number above it. Value reads the edit's text rather
 * than the up-down's position, so typed text counts even when out of range.
 */
#include "site/HTMLCustomAmendedForm.h"

#include "editor/WindowTopics.h"
#include "platform/ComCtrls.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"

#include <algorithm>

TCustomAmendedForm* CustomAmendedForm = nullptr;

namespace {
// The bound for hours, days and weeks, and the up-down's maximum when the dialog is built.
const int MaxUnits = 999;
}

TCustomAmendedForm::TCustomAmendedForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::ModifiedFilesWindow));
    BuildForm([this] {
        SetName("CustomAmendedForm");
        SetCaption("Quiltmarker");
        SetBorderStyle(bsDialog);
        SetClientWidth(230);
        SetClientHeight(150);
        BuildControls();
    });
}

void TCustomAmendedForm::BuildControls() {
    Label1 = NewControl<TLabel>(this, this, "Label1", 8, 8, 150, 13);
    Label1->SetCaption("Select files amended in:");
    Label2 = NewControl<TLabel>(this, this, "Label2", 8, 36, 30, 13);
    Label2->SetCaption("Last");
    SpinEdit = NewControl<TEdit>(this, this, "SpinEdit", 40, 32, 50, 21);
    SpinButton = NewControl<TUpDown>(this, this, "SpinButton", 90, 32, 16, 21);
    SpinButton->SetMin(1);
    SpinButton->SetMax(MaxUnits);
    SpinButton->SetAssociate(SpinEdit);
    SpinButton->SetPosition(1);
    SpinEdit->SetText("1");
    SpinEdit->OnChange = Handler(this, &TCustomAmendedForm::SpinEditChange);
    int top = 8;
    // Each tuple names the member to fill, its control name and its caption; the buttons stack 22
    // pixels apart (tops 8, 30, 52, 74), and all share one click handler.
    for (auto [button, name, caption] : {std::tuple{&SessionButton, "SessionButton", "Sessions"},
                                         std::tuple{&HoursButton, "HoursButton", "Hours"},
                                         std::tuple{&DaysButton, "DaysButton", "Days"},
                                         std::tuple{&WeeksButton, "WeeksButton", "Weeks"}}) {
        *button = NewControl<TRadioButton>(this, this, name, 146, top, 80, 17);
        (*button)->SetCaption(caption);
        (*button)->OnClick = Handler(this, &TCustomAmendedForm::SessionButtonClick);
        top += 22;
    }
    SessionButton->SetChecked(true);
    OKButton = NewControl<TButton>(this, this, "OKButton", 30, 116, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    CancelButton = NewControl<TButton>(this, this, "CancelButton", 120, 116, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
}

// Empty or non-numeric text counts as 1, then the result is clamped into 1..MaxValue: with a
// maximum of 999, "1500" gives 999 and "0" gives 1.
int TCustomAmendedForm::Value() const {
    return std::clamp(StrToIntDef(Trim(SpinEdit->Text()), 1), 1, MaxValue());
}

void TCustomAmendedForm::SetValue(int value) {
    SpinEdit->SetText(IntToStr(value));
}

int TCustomAmendedForm::MaxValue() const {
    return SpinButton->Max();
}

// Never below the minimum of 1, even before the first session was counted.
void TCustomAmendedForm::SetMaxValue(int value) {
    // A bound of 0 or less becomes 1, so the up-down's range 1..Max never inverts.
    SpinButton->SetMax(std::max(value, 1));
    // Unreadable text counts as 1 and is left as typed; "40" after switching to Sessions with
    // TotalSessions 12 becomes "12".
    if (StrToIntDef(Trim(SpinEdit->Text()), 1) > MaxValue())
        SetValue(MaxValue());
}

void TCustomAmendedForm::SessionButtonClick(TObject* /*Sender*/) {
    // Sessions caps the count at TotalSessions; any other unit caps it at MaxUnits.
    SetMaxValue(SessionButton->Checked() ? TotalSessions : MaxUnits);
}

void TCustomAmendedForm::SpinEditChange(TObject* /*Sender*/) {
    // Typing above TotalSessions while Sessions is checked puts TotalSessions in its place, or 1
    // when TotalSessions is below 1.
    if (SessionButton->Checked() && StrToIntDef(Trim(SpinEdit->Text()), 1) > TotalSessions)
        SetValue(std::max(TotalSessions, 1));
}
