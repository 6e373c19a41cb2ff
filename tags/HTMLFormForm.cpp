/*
 * A modal dialog that builds an HTML FORM start tag from three editable combo boxes, for action,
 * method and encoding type. The constructor lays out one panel holding the combos and, below it,
 * OK and Cancel buttons that only set the modal result. Prepare empties the combos' text before a
 * showing. StartText reads whatever text the combos hold when it is called, so typed values go in
 * just as listed ones do.
 */
#include "tags/HTMLFormForm.h"

#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "widgets/DialogLayout.h"

TFormForm* FormForm = nullptr;

namespace {

// Every combo shares left edge 8 and width 312 and only its top differs, so the rows sit 44 pixels
// apart (tops 4, 48, 92); the items are suggestions added below any typed text, and the label is
// named after the combo with "Label" appended.
TComboBox* AddCombo(TForm* form, TWinControl* parent, const String& name, const String& label,
                    int top, std::initializer_list<const char*> items) {
    auto* combo = AddLabelledBox<TComboBox>(form, parent, name, name + "Label", label, 8, top, 312);
    for (const char* item : items)
        combo->Items().Add(item);
    return combo;
}

} // namespace

TFormForm::TFormForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::FormButtonClick));
    BuildForm([this] {
        SetName("FormForm");
        SetCaption("Quiltmarker - Forms");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(336);
        SetClientHeight(186);
        Panel1 = NewControl<TPanel>(this, this, "Panel1", 4, 4, 328, 140);
        ActionCombo = AddCombo(this, Panel1, "ActionCombo", "&Action", 4,
                               {"http://.../cgi-bin/...", "http://", "mailto:"});
        MethodCombo = AddCombo(this, Panel1, "MethodCombo", "&Method", 48, {"POST", "GET"});
        EncTypeCombo = AddCombo(this, Panel1, "EncTypeCombo", "&Enctype", 92,
                                {"application/x-www-form-urlencoded"});
        OKButton = AddModalButton(this, this, "OKButton", mrOk, 176, 154);
        OKButton->OnClick = Handler(this, &TFormForm::OKButtonClick);
        CancelButton = AddModalButton(this, this, "CancelButton", mrCancel, 256, 154);
        CancelButton->OnClick = Handler(this, &TFormForm::CancelButtonClick);
        OnShow = Handler(this, &TFormForm::FormShow);
    });
}

void TFormForm::FormShow(TObject* /*Sender*/) {
    KeepFormOnScreen(this);
}

void TFormForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void TFormForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}

// Only the text is emptied and the listed items stay, so nothing typed at the last showing carries
// over into the next tag.
void TFormForm::Prepare() {
    for (TComboBox* combo : {ActionCombo, MethodCombo, EncTypeCombo})
        combo->SetText("");
}

// The attributes follow in the fixed order ACTION, METHOD, ENCTYPE, and the trailing CRLF puts
// whatever comes after the tag on a new line.
String TFormForm::StartText() const {
    return "<FORM" + QuotedAttribute("ACTION", ActionCombo->Text()) +
           QuotedAttribute("METHOD", MethodCombo->Text()) +
           QuotedAttribute("ENCTYPE", EncTypeCombo->Text()) + ">\r\n";
}
