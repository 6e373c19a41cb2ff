/*
 * Builds and runs the font dialog: up to three typeface lists, a colour grid with a custom-colour
 * button, and a size from 1 to 7 that counts only while its check box is ticked. A custom colour
 * from the colour dialog is kept as hex text in CustomColour. It takes the place of the grid
 * square until a square is picked, or until the Cancel in the colour box clears both. FormShow
 * resets colour and size on every showing, while the typefaces keep their text between showings.
 */
#include "tags/HTMLFontTag.h"

#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "platform/ColorGrd.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "tags/HTMLGlobal.h"
#include "widgets/DialogLayout.h"

THTMLFontTagForm* HTMLFontTagForm = nullptr;

namespace {

// The caption "&1" and the like make Alt with that digit the key that focuses the combo.
TComboBox* AddFace(TForm* form, TWinControl* parent, int number, int top) {
    const String digit = IntToStr(number);
    auto* label = NewControl<TLabel>(form, parent, "Label" + digit, 8, top + 4, 12, 13);
    label->SetCaption("&" + digit);
    auto* combo = NewControl<TComboBox>(form, parent, "Face" + digit + "Combo", 24, top, 180, 21);
    label->SetFocusControl(combo);
    return combo;
}

} // namespace

THTMLFontTagForm::THTMLFontTagForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::FaceButtonClick));
    BuildForm([this] {
        SetName("HTMLFontTagForm");
        SetCaption("Quiltmarker - Font");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(400);
        SetClientHeight(220);
        BuildControls();
        OnCreate = Handler(this, &THTMLFontTagForm::FormCreate);
        OnShow = Handler(this, &THTMLFontTagForm::FormShow);
    });
}

void THTMLFontTagForm::BuildControls() {
    GroupBox1 = NewControl<TGroupBox>(this, this, "GroupBox1", 8, 8, 216, 112);
    GroupBox1->SetCaption(" Face ");
    Face1Combo = AddFace(this, GroupBox1, 1, 20);
    Face1Combo->SetDropDownCount(12);
    Face2Combo = AddFace(this, GroupBox1, 2, 50);
    Face3Combo = AddFace(this, GroupBox1, 3, 80);

    ColourBox = NewControl<TGroupBox>(this, this, "ColourBox", 232, 8, 160, 176);
    ColourBox->SetCaption(" &Colour ");
    auto* colourLabel = NewControl<TLabel>(this, ColourBox, "Label5", 8, 16, 60, 13);
    colourLabel->SetCaption("&Colour");
    ColorGrid1 = NewControl<TColorGrid>(this, ColourBox, "ColorGrid1", 8, 32, 96, 96);
    ColorGrid1->SetBackgroundEnabled(false);
    ColorGrid1->OnChange = Handler(this, &THTMLFontTagForm::ColorGrid1Change);
    MoreButton = AddButton(this, ColourBox, "MoreButton", "More...", 8, 136);
    MoreButton->OnClick = Handler(this, &THTMLFontTagForm::MoreButtonClick);
    ColorCancelButton = AddButton(this, ColourBox, "ColorCancelButton", "Cancel", 84, 136);
    ColorCancelButton->OnClick = Handler(this, &THTMLFontTagForm::ColorCancelButtonClick);

    SizeBox = NewControl<TGroupBox>(this, this, "SizeBox", 8, 128, 216, 56);
    SizeBox->SetCaption(" Size ");
    auto* sizeLabel = NewControl<TLabel>(this, SizeBox, "Label4", 8, 24, 30, 13);
    sizeLabel->SetCaption("&Size");
    SizeEdit = NewControl<TEdit>(this, SizeBox, "SizeEdit", 44, 20, 40, 21);
    // The box is read-only, so the size changes only through the up-down, whose OnChanging ticks
    // the size check.
    SizeEdit->SetReadOnly(true);
    sizeLabel->SetFocusControl(SizeEdit);
    SizeUpDown = NewControl<TUpDown>(this, SizeBox, "SizeUpDown", 84, 20, 15, 21);
    SizeUpDown->SetMin(1);
    SizeUpDown->SetMax(7);
    SizeUpDown->SetAssociate(SizeEdit);
    // 2 is the starting size; FormCreate and FormShow set it again.
    SizeUpDown->SetPosition(2);
    SizeUpDown->OnChanging = Handler(this, &THTMLFontTagForm::SizeUpDownChanging);
    SizeCheck = NewControl<TCheckBox>(this, SizeBox, "SizeCheck", 110, 22, 17, 17);

    OKButton = AddModalButton(this, this, "OKButton", mrOk, 236, 190);
    OKButton->OnClick = Handler(this, &THTMLFontTagForm::OKButtonClick);
    Cancel = AddModalButton(this, this, "Cancel", mrCancel, 316, 190);
    Cancel->OnClick = Handler(this, &THTMLFontTagForm::CancelClick);

    ColorDialog1 = NewComponent<TColorDialog>(this, "ColorDialog1");
    ColorDialog1->SetOptions({cdFullOpen, cdAnyColor});
}

void THTMLFontTagForm::FormCreate(TObject* /*Sender*/) {
    for (TComboBox* face : {Face1Combo, Face2Combo, Face3Combo}) {
        // Each list offers the screen fonts but starts blank, meaning no face.
        face->Items().Assign(Screen->Fonts());
        face->SetText("");
    }
    ColorGrid1->SetForegroundIndex(0);
    SizeUpDown->SetPosition(2);
    SizeCheck->SetChecked(false);
}

void THTMLFontTagForm::FormShow(TObject* /*Sender*/) {
    KeepFormOnScreen(this);
    // -1 marks no square, so no colour is written unless one is picked.
    ColorGrid1->SetForegroundIndex(-1);
    SizeUpDown->SetPosition(2);
    SizeCheck->SetChecked(false);
    CustomColour.clear();
}

void THTMLFontTagForm::SizeUpDownChanging(TObject* /*Sender*/, bool& AllowChange) {
    SizeCheck->SetChecked(true);
    // Every step is allowed; the handler is there only to tick SizeCheck.
    AllowChange = true;
}

void THTMLFontTagForm::ColorGrid1Change(TObject* /*Sender*/) {
    // A pick in the grid replaces any custom colour.
    CustomColour.clear();
}

void THTMLFontTagForm::MoreButtonClick(TObject* /*Sender*/) {
    // Leaves the grid square as it is; ColourAttribute prefers the custom colour.
    if (ColorDialog1->Execute())
        CustomColour = GlobalForm->ColourToHex(ColorDialog1->Color());
}

void THTMLFontTagForm::ColorCancelButtonClick(TObject* /*Sender*/) {
    CustomColour.clear();
    ColorGrid1->SetForegroundIndex(-1);
}

void THTMLFontTagForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void THTMLFontTagForm::CancelClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
    Close();
}

String THTMLFontTagForm::ColourAttribute() const {
    // A custom colour wins, and its hex text is given a '#' prefix here.
    if (!CustomColour.empty())
        return " COLOR=\"#" + CustomColour + "\"";
    const int index = ColorGrid1->ForegroundIndex();
    // -1 means no colour was chosen.
    if (index < 0)
        return "";
    return " COLOR=\"" + GlobalForm->HTMLColourText(GlobalForm->ColourFromIndex(index)) + "\"";
}

// The second and third faces come only after a first.
String THTMLFontTagForm::FaceAttribute() const {
    // With "Arial", an empty box and "Verdana", the faces read "Arial, Verdana".
    if (Face1Combo->Text().empty())
        return "";
    String faces = Face1Combo->Text();
    for (const TComboBox* face : {Face2Combo, Face3Combo})
        if (!face->Text().empty())
            faces += ", " + face->Text();
    return QuotedAttribute("FACE", faces);
}

String THTMLFontTagForm::StartTag(const String& name) const {
    // With no size ticked, no colour and no first face, the result is an empty string rather than
    // a bare start tag. With size 3 ticked and the face Arial, the tag holds the given name, then
    // " SIZE=3", then the FACE attribute.
    if (!SizeCheck->Checked() && ColorGrid1->ForegroundIndex() < 0 && Face1Combo->Text().empty() &&
        CustomColour.empty())
        return "";
    const String size = SizeCheck->Checked() ? " SIZE=" + IntToStr(SizeUpDown->Position()) : "";
    return "<" + name + size + ColourAttribute() + FaceAttribute() + ">";
}
