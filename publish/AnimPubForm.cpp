/*
 * Builds the small, always-on-top "Publishing" dialog: centred on screen, with no border icons,
 * holding one centred, word-wrapping label.
 */
#include "publish/AnimPubForm.h"

#include "editor/HelpPointer.h"
#include "platform/StdCtrls.h"

// The form's single instance; it stays null until the form is created.
TAnimPub* AnimPub = nullptr;

TAnimPub::TAnimPub(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::PublishButtonClick));
    BuildForm([this] {
        SetName("AnimPub");
        SetCaption("Publishing");
        SetBorderStyle(bsDialog);
        // With an empty set, the dialog has no system menu or close box.
        SetBorderIcons({});
        SetFormStyle(fsStayOnTop);
        SetPosition(poScreenCenter);
        SetClientWidth(282);
        SetClientHeight(119);
        Label = NewControl<TLabel>(this, this, "Label");
        Label->SetAutoSize(false);
        Label->SetBounds(6, 52, 269, 61);
        Label->SetAlignment(taCenter);
        Label->SetWordWrap(true);
    });
}
