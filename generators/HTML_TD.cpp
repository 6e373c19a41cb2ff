/*
 * A dialog for a table cell's attributes: alignment with its CHAR and CHAROFF fields, vertical
 * alignment, a background colour from a grid or none, and the cell-only fields AXIS, COLSPAN,
 * ROWSPAN and NOWRAP. CellTag reads the controls into one tag. It skips the character fields while
 * they are disabled, and the cell-only fields once HideCellControls has hidden them. For a tag
 * that takes none of the cell-only fields, HideCellControls must run before CellTag.
 */
#include "generators/HTML_TD.h"

#include "editor/HelpPointer.h"
#include "generators/TableHTML.h"
#include "platform/ColorGrd.h"
#include "platform/ComCtrls.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "widgets/DialogLayout.h"

THTMLTDForm* HTMLTDForm = nullptr;

namespace {

// The items keep the order given; the empty first item in each list is how a combo offers no
// value.
TComboBox* AddCombo(THTMLTDForm* form, const String& name, int left, int top,
                    std::initializer_list<const char*> items) {
    auto* combo = NewControl<TComboBox>(form, form, name, left, top, 100, 21);
    for (const char* item : items)
        combo->Items().Add(item);
    return combo;
}

// The edit comes back through the reference and is named with Edit after the base name; the
// up-down drives it from 0 to 10000, starting at 0.
TUpDown* AddCount(THTMLTDForm* form, const String& name, int left, int top, TEdit*& edit) {
    edit = NewControl<TEdit>(form, form, name + "Edit", left, top, 40, 21);
    auto* upDown = NewControl<TUpDown>(form, form, name + "UpDown", left + 40, top, 15, 21);
    upDown->SetMin(0);
    upDown->SetMax(10000);
    upDown->SetAssociate(edit);
    upDown->SetPosition(0);
    return upDown;
}

} // namespace

THTMLTDForm::THTMLTDForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::TDButtonClick));
    BuildForm([this] {
        SetName("HTMLTDForm");
        SetCaption("Quiltmarker");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(360);
        SetClientHeight(260);
        AddLabel(this, this, "AlignLabel", "Alignment", 8, 8, 110);
        AlignCombo =
            AddCombo(this, "AlignCombo", 8, 24, {"", "LEFT", "CENTER", "RIGHT", "JUSTIFY", "CHAR"});
        AlignCombo->OnClick = Handler(this, &THTMLTDForm::AlignComboClick);
        CharLabel = AddLabel(this, this, "CharLabel", "Char", 120, 8, 110);
        CharEdit = NewControl<TEdit>(this, this, "CharEdit", 120, 24, 30, 21);
        CharOffLabel = AddLabel(this, this, "CharOffLabel", "Charoff", 160, 8, 110);
        CharOffUpDown = AddCount(this, "CharOff", 160, 24, CharOffEdit);
        // The character fields start disabled, and only AlignComboClick enables them, when CHAR is
        // picked.
        for (TControl* control : std::initializer_list<TControl*>{CharLabel, CharEdit, CharOffLabel,
                                                                  CharOffEdit, CharOffUpDown})
            control->SetEnabled(false);
        AddLabel(this, this, "VAlignLabel", "Vertical Alignment", 8, 52, 110);
        VAlignCombo =
            AddCombo(this, "VAlignCombo", 8, 68, {"", "TOP", "MIDDLE", "BOTTOM", "BASELINE"});
        AddLabel(this, this, "BGColourLabel", "Background Colour", 230, 8, 110);
        BGColourGrid = NewControl<TColorGrid>(this, this, "BGColourGrid", 230, 24, 120, 60);
        // An index of -1 means no colour has been chosen; CellTag writes BGCOLOR only for an index
        // of 0 or more.
        BGColourGrid->SetForegroundIndex(-1);
        BGColourGrid->SetBackgroundEnabled(false);
        BGColourGrid->OnClick = Handler(this, &THTMLTDForm::BGColourGridClick);
        NoneCheck = NewControl<TCheckBox>(this, this, "NoneCheck", 250, 90, 60, 17);
        NoneCheck->SetCaption("None");
        // While None is checked, no BGCOLOR is written, whatever the grid shows.
        NoneCheck->SetChecked(true);
        AxisLabel = AddLabel(this, this, "AxisLabel", "Axis", 8, 100, 110);
        AxisEdit = NewControl<TEdit>(this, this, "AxisEdit", 8, 116, 100, 21);
        ColspanLabel = AddLabel(this, this, "ColspanLabel", "Colspan", 120, 100, 110);
        ColspanUpDown = AddCount(this, "Colspan", 120, 116, ColspanEdit);
        RowspanLabel = AddLabel(this, this, "RowspanLabel", "Rowspan", 190, 100, 110);
        RowspanUpDown = AddCount(this, "Rowspan", 190, 116, RowspanEdit);
        NoWrapCheck = NewControl<TCheckBox>(this, this, "NoWrapCheck", 8, 150, 80, 17);
        NoWrapCheck->SetCaption("Nowrap");
        OKButton = NewControl<TButton>(this, this, "OKButton", 196, 226, 75, 25);
        OKButton->SetCaption("OK");
        OKButton->SetDefault(true);
        OKButton->OnClick = Handler(this, &THTMLTDForm::OKButtonClick);
        CancelButton = NewControl<TButton>(this, this, "CancelButton", 278, 226, 75, 25);
        CancelButton->SetCaption("Cancel");
        CancelButton->SetCancel(true);
        CancelButton->OnClick = Handler(this, &THTMLTDForm::CancelButtonClick);
    });
}

// Runs on a click in the list, so text typed into the combo leaves the character fields as they
// were.
void THTMLTDForm::AlignComboClick(TObject* /*Sender*/) {
    bool isChar = AlignCombo->Text() == "CHAR";
    for (TControl* control : std::initializer_list<TControl*>{CharLabel, CharOffLabel, CharEdit,
                                                              CharOffEdit, CharOffUpDown})
        control->SetEnabled(isChar);
}

void THTMLTDForm::BGColourGridClick(TObject* /*Sender*/) {
    NoneCheck->SetChecked(false);
}

void THTMLTDForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void THTMLTDForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}

// CellTag checks visibility for these fields, so once they are hidden they write nothing, even if
// they hold values.
void THTMLTDForm::HideCellControls() {
    for (TControl* control : std::initializer_list<TControl*>{
             AxisLabel, AxisEdit, ColspanLabel, ColspanEdit, ColspanUpDown, RowspanLabel,
             RowspanEdit, RowspanUpDown, NoWrapCheck})
        control->SetVisible(false);
}

// The character controls count only while enabled: Char typed rather than chosen from the
// list writes no CHAR and no CHAROFF.
String THTMLTDForm::CellTag(const String& tagName) const {
    String tag = "<" + tagName;
    const String align = AlignCombo->Text();
    tag += PlainAttribute("ALIGN", align);
    if (align == "CHAR" && CharEdit->Enabled()) {
        tag += QuotedAttribute("CHAR", CharEdit->Text());
        // A zero offset writes no CHAROFF; an offset of 3 adds CHAROFF=3 unquoted.
        if (CharOffUpDown->Position() != 0)
            tag += " CHAROFF=" + IntToStr(CharOffUpDown->Position());
    }
    tag += PlainAttribute("VALIGN", VAlignCombo->Text());
    // The colour name from TableColourName for the grid's foreground index is written unquoted.
    if (!NoneCheck->Checked() && BGColourGrid->ForegroundIndex() >= 0)
        tag += " BGCOLOR=" + TableColourName(BGColourGrid->ForegroundIndex());
    if (AxisEdit->Visible())
        tag += QuotedAttribute("AXIS", AxisEdit->Text());
    // For example, Colspan 2 with Rowspan 0 adds only COLSPAN=2.
    if (ColspanUpDown->Visible() && ColspanUpDown->Position() != 0)
        tag += " COLSPAN=" + IntToStr(ColspanUpDown->Position());
    if (RowspanUpDown->Visible() && RowspanUpDown->Position() != 0)
        tag += " ROWSPAN=" + IntToStr(RowspanUpDown->Position());
    if (NoWrapCheck->Visible() && NoWrapCheck->Checked())
        tag += " NOWRAP";
    return tag + ">";
}
