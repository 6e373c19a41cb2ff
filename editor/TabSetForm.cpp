/*
 * Builds the modal tab-width dialog: a labelled edit driven by an up-down control, and OK and
 * Cancel buttons whose modal results close it.
 */
#include "editor/TabSetForm.h"

#include "editor/HelpPointer.h"
#include "platform/ComCtrls.h"
#include "platform/StdCtrls.h"

TTabSetForm* TabSetForm = nullptr;

TTabSetForm::TTabSetForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::TabSetting1Click));
    BuildForm([this] {
        SetName("TabSetForm");
        SetCaption("Quiltmarker - Tab Setting");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(190);
        SetClientHeight(80);
        Font().SetName("MS Sans Serif");
        BuildControls();
    });
}

void TTabSetForm::BuildControls() {
    Label1 = NewControl<TLabel>(this, this, "Label1", 12, 16, 60, 13);
    Label1->SetCaption("Tab width");
    TabWidthEdit = NewControl<TEdit>(this, this, "TabWidthEdit", 80, 12, 41, 21);
    TabWidthUpDown = NewControl<TUpDown>(this, this, "TabWidthUpDown", 121, 12, 15, 21);
    // The up-down keeps the edit between 4 and 100 in steps of 4, starting at 12, the same value
    // as TPageLayout's default TabWidth.
    TabWidthUpDown->SetMin(4);
    TabWidthUpDown->SetMax(100);
    TabWidthUpDown->SetIncrement(4);
    TabWidthUpDown->SetAssociate(TabWidthEdit);
    TabWidthUpDown->SetPosition(12);
    OKButton = NewControl<TButton>(this, this, "OKButton", 12, 46, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    // OK needs no click handler: its modal result alone closes the dialog with mrOk, as Cancel's
    // does with mrCancel.
    OKButton->SetModalResult(mrOk);
    CancelButton = NewControl<TButton>(this, this, "CancelButton", 100, 46, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
}
