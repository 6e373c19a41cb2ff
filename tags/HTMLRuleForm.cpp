/*
 * Builds and runs the horizontal-rule dialog and turns its entries into an HR tag. The constructor
 * lays out the size and width boxes with their up-down spinners, the percent and no-shade checks,
 * and the align list. Prepare resets them before each showing, and RuleTag reads them after the
 * dialog closes. A size or width is written only when its box holds text, and its number comes
 * from the spinner's position, not from the box text.
 */
#include "tags/HTMLRuleForm.h"

#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "platform/ComCtrls.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "widgets/DialogLayout.h"

TRuleForm* RuleForm = nullptr;

TRuleForm::TRuleForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::RuleButtonClick));
    BuildForm([this] {
        SetName("RuleForm");
        SetCaption("Quiltmarker - Horizontal Rule");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(260);
        SetClientHeight(150);
        Panel1 = NewControl<TPanel>(this, this, "Panel1", 4, 4, 252, 104);
        AddLabel(this, Panel1, "SizeLabel", "Size", 8, 12, 40);
        SizeEdit = NewControl<TEdit>(this, Panel1, "SizeEdit", 56, 8, 40, 21);
        SizeUpDown = AddUpDown(this, Panel1, "SizeUpDown", SizeEdit, 0, 20);
        AddLabel(this, Panel1, "WidthLabel", "Width", 8, 40, 40);
        WidthEdit = NewControl<TEdit>(this, Panel1, "WidthEdit", 56, 36, 40, 21);
        WidthUpDown = AddUpDown(this, Panel1, "WidthUpDown", WidthEdit, 0, 100);
        PercentCheck = NewControl<TCheckBox>(this, Panel1, "PercentCheck", 120, 38, 40, 17);
        PercentCheck->SetCaption("%");
        AddLabel(this, Panel1, "AlignLabel", "Align", 8, 68, 40);
        AlignCombo = NewControl<TComboBox>(this, Panel1, "AlignCombo", 56, 64, 80, 21);
        for (const char* item : {"LEFT", "CENTER", "RIGHT"})
            AlignCombo->Items().Add(item);
        AlignCombo->SetDropDownCount(3);
        NoShadeCheck = NewControl<TCheckBox>(this, Panel1, "NoShadeCheck", 150, 66, 90, 17);
        NoShadeCheck->SetCaption("No Shade");
        OKButton = NewControl<TButton>(this, this, "OKButton", 96, 118, 75, 25);
        OKButton->SetCaption("OK");
        OKButton->SetDefault(true);
        OKButton->SetModalResult(mrOk);
        OKButton->OnClick = Handler(this, &TRuleForm::OKButtonClick);
        CancelButton = NewControl<TButton>(this, this, "CancelButton", 178, 118, 75, 25);
        CancelButton->SetCaption("Cancel");
        CancelButton->SetCancel(true);
        CancelButton->SetModalResult(mrCancel);
        CancelButton->OnClick = Handler(this, &TRuleForm::CancelButtonClick);
    });
}

// Sets the same result the OK button carries, so the modal loop ends with mrOk.
void TRuleForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void TRuleForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}

// The positions are set first and the box texts cleared after. Both boxes then show empty, and
// RuleTag writes neither SIZE nor WIDTH until the user types or spins a value.
void TRuleForm::Prepare() {
    SizeUpDown->SetPosition(2);
    WidthUpDown->SetPosition(100);
    SizeEdit->SetText("");
    WidthEdit->SetText("");
    PercentCheck->SetChecked(false);
    NoShadeCheck->SetChecked(false);
    AlignCombo->SetText("");
}

// Example: with the size box at 3, width 80 and % ticked, the tag begins <HR SIZE="3" WIDTH="80%".
// The align and no-shade parts follow, then the closing bracket.
String TRuleForm::RuleTag() const {
    String rule = "<HR";
    if (!SizeEdit->Text().empty())
        rule += " SIZE=\"" + IntToStr(SizeUpDown->Position()) + "\"";
    if (!WidthEdit->Text().empty())
        rule += " WIDTH=\"" + IntToStr(WidthUpDown->Position()) +
                (PercentCheck->Checked() ? "%" : "") + "\"";
    return rule + PlainAttribute("ALIGN", AlignCombo->Text()) +
           CheckedOption(NoShadeCheck, "NOSHADE") + ">";
}
