/*
 * Builds a small fixed dialog, centred on the screen and without title-bar buttons, holding an
 * image, a "Checking:" caption and a centred file label. It has no handlers of its own. FileLabel
 * starts empty and Image1 has no picture until they are filled from outside.
 */
#include "editor/GlobalProgressForm.h"

#include "editor/HelpPointer.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

TGlobalProgressForm* GlobalProgressForm = nullptr;

TGlobalProgressForm::TGlobalProgressForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::GlobalReplaceClick));
    BuildForm([this] {
        SetName("GlobalProgressForm");
        SetBorderStyle(bsDialog);
        SetBorderIcons({});
        SetPosition(poScreenCenter);
        SetClientWidth(300);
        SetClientHeight(80);
        Image1 = NewControl<TImage>(this, this, "Image1", 8, 8, 32, 32);
        Label1 = NewControl<TLabel>(this, this, "Label1", 48, 8, 200, 13);
        Label1->SetCaption("Checking:");
        FileLabel = NewControl<TLabel>(this, this, "FileLabel", 8, 40, 284, 13);
        FileLabel->SetAlignment(taCenter);
        FileLabel->SetCaption("");
    });
}
