/*
 * A small fixed dialog with a label and an OK button. The label is created without a caption. OK
 * is the default button and closes the dialog with mrOk.
 */
#include "site/HTMLMessageForm.h"

#include "editor/WindowTopics.h"
#include "platform/StdCtrls.h"

// Starts null, and nothing in this file assigns it.
TMessageForm* MessageForm = nullptr;

TMessageForm::TMessageForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::ModifiedFilesWindow));
    BuildForm([this] {
        SetName("MessageForm");
        SetCaption("Quiltmarker");
        SetBorderStyle(bsDialog);
        SetClientWidth(160);
        SetClientHeight(64);
        Label1 = NewControl<TLabel>(this, this, "Label1", 14, 8, 130, 13);
        Button1 = NewControl<TButton>(this, this, "Button1", 40, 30, 75, 25);
        Button1->SetCaption("OK");
        Button1->SetDefault(true);
        Button1->SetModalResult(mrOk);
    });
}
