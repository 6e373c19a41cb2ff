/*
 * A fixed-size dialog for one image-map area: a lowered panel shows the area's coordinates, and
 * three labelled edits take its URL, target and alternative text. The buttons only set the modal
 * result, so the code that shows the dialog modally fills the controls before and reads them
 * afterwards.
 */
#include "generators/IMURLForm.h"

#include "editor/HelpPointer.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

TIMURLForm* IMURLForm = nullptr;

namespace {

// Puts the label at x 8, four pixels below the edit's top so its text sits level with the edit's
// text. Puts the edit at x 72, in the same column as the coordinates panel. Only the edit is
// returned; the form owns both.
TEdit* AddEdit(TIMURLForm* form, const String& name, const String& caption, int top) {
    auto* label = NewControl<TLabel>(form, form, name + "Label", 8, top + 4, 60, 13);
    label->SetCaption(caption);
    return NewControl<TEdit>(form, form, name, 72, top, 280, 21);
}

} // namespace

TIMURLForm::TIMURLForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::ImageMapButtonClick));
    BuildForm([this] {
        SetName("IMURLForm");
        SetCaption("Image Map");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(360);
        SetClientHeight(150);
        auto* coordsLabel = NewControl<TLabel>(this, this, "CoordsLabel", 8, 12, 60, 13);
        coordsLabel->SetCaption("Coords");
        // A panel rather than an edit, so the coordinates can be shown but not typed.
        CoordsPanel = NewControl<TPanel>(this, this, "CoordsPanel", 72, 8, 280, 21);
        CoordsPanel->SetBevelOuter(bvLowered);
        URLEdit = AddEdit(this, "URLEdit", "URL", 34);
        TargetEdit = AddEdit(this, "TargetEdit", "Target", 60);
        AltEdit = AddEdit(this, "AltEdit", "Alt. Text", 86);
        OKButton = NewControl<TButton>(this, this, "OKButton", 196, 118, 75, 25);
        OKButton->SetCaption("OK");
        // As default button, OK is pressed by Enter; Cancel, as cancel button, is pressed by
        // Escape.
        OKButton->SetDefault(true);
        OKButton->OnClick = Handler(this, &TIMURLForm::OKButtonClick);
        CancelButton = NewControl<TButton>(this, this, "CancelButton", 278, 118, 75, 25);
        CancelButton->SetCaption("Cancel");
        CancelButton->SetCancel(true);
        CancelButton->OnClick = Handler(this, &TIMURLForm::CancelButtonClick);
    });
}

// Only ends the modal loop; the edits' texts are left for the caller to read.
void TIMURLForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void TIMURLForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}
