/*
 * Builds the time-limited button script dialog in code and holds its OK until the first day reads
 * as a date. The constructor lays out several controls: a period box with an up-down running from
 * 0 to 700 and opening at 30, a first-day date box, an image path with a browse button that fills
 * it from an open dialog, the ALT text and additional text boxes, and OK and Cancel buttons with
 * modal results. Each close attempt runs FormCloseQuery, which refuses an OK close while the first
 * day is no date. The caller reads the public fields after the dialog returns.
 */
#include "generators/HTMLNewButtonScript.h"

#include "editor/HelpPointer.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"
#include "services/DateUtil.h"
#include "widgets/DialogLayout.h"
#include "widgets/QmToolbars.h"
#include "widgets/ToolEdit.h"

// Starts null, and the constructor does not set it.
TNewButtonScriptForm* NewButtonScriptForm = nullptr;

TNewButtonScriptForm::TNewButtonScriptForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::Newimage1Click));
    BuildForm([this] {
        SetName("NewButtonScriptForm");
        SetCaption("Quiltmarker - Time-limited Button Script");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(344);
        SetClientHeight(216);
        PeriodEdit = AddLabelledBox<TEdit>(this, this, "PeriodEdit", "PeriodLabel",
                                           "Days for image to be displayed", 8, 8, 50);
        PeriodUD = AddUpDown(this, this, "PeriodUD", PeriodEdit, 0, 700);
        // The period opens at 30 days, inside the 0 to 700 range given just above.
        PeriodUD->SetPosition(30);
        DateEdit =
            AddLabelledBox<TDateEdit>(this, this, "DateEdit", "DateLabel", "From", 200, 8, 120);
        DateEdit->SetWeekends({Sat, Sun});
        ImageEdit =
            AddLabelledBox<TEdit>(this, this, "ImageEdit", "ImageLabel", "Image", 8, 52, 296);
        ImageBrowseButton =
            NewControl<TQmToolbarButton>(this, this, "ImageBrowseButton", 308, 68, 23, 22);
        ImageBrowseButton->SetCaption("...");
        // The browse button only writes into ImageEdit, so the path can still be typed by hand.
        ImageBrowseButton->OnClick = Handler(this, &TNewButtonScriptForm::ImageBrowseButtonClick);
        AltTextEdit = AddLabelledBox<TEdit>(this, this, "AltTextEdit", "AltTextLabel", "ALT text",
                                            8, 96, 323);
        AdditionalTextEdit =
            AddLabelledBox<TEdit>(this, this, "AdditionalTextEdit", "AdditionalTextLabel",
                                  "Additional text", 8, 140, 323);
        OKButton = AddModalButton(this, this, "OKButton", mrOk, 176, 184);
        CancelButton = AddModalButton(this, this, "CancelButton", mrCancel, 256, 184);
        OpenDialog = NewComponent<TOpenDialog>(this, "OpenDialog");
        OpenDialog->SetFilter("Image files (*.gif;*.jpg)|*.gif;*.jpg|All files (*.*}|*.*");
        // Each close attempt runs the handler, whichever way the dialog is closed, and the handler
        // itself returns at once for anything but OK.
        OnCloseQuery = Handler(this, &TNewButtonScriptForm::FormCloseQuery);
    });
}

// OK with a first day that is no date would put the null date into the page: the day is read
// strictly, and a text that is none, an empty one too, keeps the dialog open on it with the
// conversion error's message.
void TNewButtonScriptForm::FormCloseQuery(TObject* /*Sender*/, bool& CanClose) {
    // Cancel and the system-menu close pass without any date check.
    if (ModalResult() != mrOk)
        return;
    try {
        if (DateEdit->HasDateText()) {
            DateEdit->CheckDateText();
        } else {
            // Focus moves first, so when the parse below throws and the close is refused, the
            // caret is already in the date box.
            DateEdit->SetFocus();
            // The result is not kept: this call is made only for the EConvertError that a text
            // which is no date raises.
            DateFromTextFmt(DateEdit->DateFormat(), DateEdit->Text());
        }
    } catch (const EConvertError& error) {
        Application->ShowException(error);
        // CanClose keeps its incoming value on success, so only a conversion error holds the
        // dialog open.
        CanClose = false;
    }
}

void TNewButtonScriptForm::ImageBrowseButtonClick(TObject* /*Sender*/) {
    // A cancelled open dialog leaves the image text as it was.
    if (OpenDialog->Execute())
        ImageEdit->SetText(OpenDialog->FileName());
}
