/*
 * A modal dialog that builds the opening tag of an HTML column group or column from the user's
 * choices. The constructor lays out radio groups for type, horizontal and vertical alignment, plus
 * an edit for the align character with its offset, and edits for span and width. A caller runs
 * Prepare to reset the choices and pick the tag type, then shows the form. After OK it reads
 * ColumnTag, which writes only the attributes the user set.
 */
#include "generators/HTMLColumn.h"

#include "editor/HelpPointer.h"
#include "platform/ComCtrls.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "widgets/DialogLayout.h"

// The shared instance; null until a caller makes one.
THTMLColumnForm* HTMLColumnForm = nullptr;

namespace {

TRadioButton* AddRadio(THTMLColumnForm* form, TWinControl* parent, const String& name,
                       const String& caption, int left, int top) {
    // Every radio is 100 by 17 pixels, placed at left and top within its parent.
    auto* radio = NewControl<TRadioButton>(form, parent, name, left, top, 100, 17);
    radio->SetCaption(caption);
    return radio;
}

TUpDown* AddUpDown(THTMLColumnForm* form, const String& name, TEdit* edit, int min, int position) {
    // Placed flush against the right edge of its edit, at the same top, 15 by 21.
    auto* upDown =
        NewControl<TUpDown>(form, form, name, edit->Left() + edit->Width(), edit->Top(), 15, 21);
    upDown->SetMin(min);
    // The upper bound is 10000 for every spin box; only the lower bound and start position differ.
    upDown->SetMax(10000);
    upDown->SetAssociate(edit);
    upDown->SetPosition(position);
    return upDown;
}

} // namespace

THTMLColumnForm::THTMLColumnForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::ColgroupButtonClick));
    BuildForm([this] {
        SetName("HTMLColumnForm");
        SetCaption("Quiltmarker - Columns");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(380);
        SetClientHeight(250);
        TypeGroup = NewControl<TGroupBox>(this, this, "TypeGroup", 8, 8, 120, 64);
        TypeGroup->SetCaption("&Type");
        ColgroupCheck = AddRadio(this, TypeGroup, "ColgroupCheck", "<COL&GROUP>", 8, 18);
        ColCheck = AddRadio(this, TypeGroup, "ColCheck", "<&COL>", 8, 40);
        // Column group is the starting type; Prepare sets the type again on each use.
        ColgroupCheck->SetChecked(true);
        AlignmentGroup = NewControl<TGroupBox>(this, this, "AlignmentGroup", 136, 8, 116, 132);
        AlignmentGroup->SetCaption("&Alignment");
        AlignLeftCheck = AddRadio(this, AlignmentGroup, "AlignLeftCheck", "&Left", 8, 18);
        AlignCenterCheck = AddRadio(this, AlignmentGroup, "AlignCenterCheck", "&Center", 8, 40);
        AlignRightCheck = AddRadio(this, AlignmentGroup, "AlignRightCheck", "&Right", 8, 62);
        AlignJustifyCheck = AddRadio(this, AlignmentGroup, "AlignJustifyCheck", "&Justify", 8, 84);
        AlignCharCheck = AddRadio(this, AlignmentGroup, "AlignCharCheck", "C&har", 8, 106);
        AlignCharCheck->OnClick = Handler(this, &THTMLColumnForm::AlignCharCheckClick);
        CharEdit = NewControl<TEdit>(this, this, "CharEdit", 260, 110, 24, 21);
        // One character only, shown bold; "." is what CHAR gets unless the user changes it.
        CharEdit->SetMaxLength(1);
        CharEdit->Font().SetStyle({fsBold});
        CharEdit->SetText(".");
        // The char controls start disabled and only AlignCharCheckClick enables them.
        CharEdit->SetEnabled(false);
        CharoffLabel = AddLabel(this, this, "CharoffLabel", "Charoff", 260, 140, 50);
        CharoffLabel->SetEnabled(false);
        CharOffEdit = NewControl<TEdit>(this, this, "CharOffEdit", 310, 136, 40, 21);
        CharOffUpDown = AddUpDown(this, "CharOffUpDown", CharOffEdit, 0, 0);
        CharOffEdit->SetEnabled(false);
        CharOffUpDown->SetEnabled(false);
        VAlignGroup = NewControl<TGroupBox>(this, this, "VAlignGroup", 258, 8, 120, 100);
        VAlignGroup->SetCaption("&Vertical Alignment");
        AlignTopCheck = AddRadio(this, VAlignGroup, "AlignTopCheck", "&Top", 8, 18);
        AlignMiddleCheck = AddRadio(this, VAlignGroup, "AlignMiddleCheck", "&Middle", 8, 38);
        AlignBottomCheck = AddRadio(this, VAlignGroup, "AlignBottomCheck", "&Bottom", 8, 58);
        AlignBaselineCheck = AddRadio(this, VAlignGroup, "AlignBaselineCheck", "B&aseline", 8, 78);
        AddLabel(this, this, "SpanLabel", "&Span", 8, 88, 50);
        SpanEdit = NewControl<TEdit>(this, this, "SpanEdit", 60, 84, 40, 21);
        // Span starts at 1, which ColumnTag leaves out, since only values above 1 are written.
        SpanUpDown = AddUpDown(this, "SpanUpDown", SpanEdit, 0, 1);
        AddLabel(this, this, "WidthLabel", "&Width", 8, 120, 50);
        WidthEdit = NewControl<TEdit>(this, this, "WidthEdit", 60, 116, 40, 21);
        WidthUpDown = AddUpDown(this, "WidthUpDown", WidthEdit, 1, 1);
        // Cleared after the up-down is tied to it, so the dialog opens with no width and no WIDTH
        // attribute is written unless one is typed.
        WidthEdit->SetText("");
        PercentCheck = NewControl<TCheckBox>(this, this, "PercentCheck", 60, 144, 40, 17);
        PercentCheck->SetCaption("%");
        OKButton = NewControl<TButton>(this, this, "OKButton", 216, 216, 75, 25);
        OKButton->SetCaption("OK");
        OKButton->SetDefault(true);
        OKButton->OnClick = Handler(this, &THTMLColumnForm::OKButtonClick);
        CancelButton = NewControl<TButton>(this, this, "CancelButton", 298, 216, 75, 25);
        CancelButton->SetCaption("Cancel");
        CancelButton->SetCancel(true);
        CancelButton->OnClick = Handler(this, &THTMLColumnForm::CancelButtonClick);
    });
}

// The character controls stay enabled once Char has been chosen.
void THTMLColumnForm::AlignCharCheckClick(TObject* /*Sender*/) {
    if (!AlignCharCheck->Checked())
        return;
    for (TControl* control :
         std::initializer_list<TControl*>{CharEdit, CharOffEdit, CharOffUpDown, CharoffLabel})
        control->SetEnabled(true);
}

void THTMLColumnForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void THTMLColumnForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}

void THTMLColumnForm::Prepare(bool colgroup) {
    // Unchecks every radio among the form's components: type, alignment and vertical alignment
    // alike. That is why the type is checked only after the loop.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* radio = dynamic_cast<TRadioButton*>(Components(i)))
            radio->SetChecked(false);
    // Span, char and offset are not reset here; they keep their values from the last use.
    WidthEdit->SetText("");
    PercentCheck->SetChecked(false);
    (colgroup ? ColgroupCheck : ColCheck)->SetChecked(true);
}

String THTMLColumnForm::ColumnTag() const {
    // The alignment and vertical-alignment chains are else-if, so each writes one attribute at
    // most, and none when nothing in that group is checked, as after Prepare.
    String tag = ColgroupCheck->Checked() ? "<COLGROUP" : "<COL";
    // ALIGN=CHAR also carries the edit's character, passed through QuotedValue, and the offset
    // from the up-down.
    if (AlignLeftCheck->Checked())
        tag += " ALIGN=LEFT";
    else if (AlignCenterCheck->Checked())
        tag += " ALIGN=CENTER";
    else if (AlignRightCheck->Checked())
        tag += " ALIGN=RIGHT";
    else if (AlignJustifyCheck->Checked())
        tag += " ALIGN=JUSTIFY";
    else if (AlignCharCheck->Checked())
        tag += " ALIGN=CHAR CHAR=\"" + QuotedValue(CharEdit->Text()) +
               "\" CHAROFF=" + IntToStr(CharOffUpDown->Position());
    if (AlignTopCheck->Checked())
        tag += " VALIGN=TOP";
    else if (AlignMiddleCheck->Checked())
        tag += " VALIGN=MIDDLE";
    else if (AlignBottomCheck->Checked())
        tag += " VALIGN=BOTTOM";
    else if (AlignBaselineCheck->Checked())
        tag += " VALIGN=BASELINE";
    // Example: COL, Center, Middle and span 3 give "<COL ALIGN=CENTER VALIGN=MIDDLE SPAN=3",
    // followed by any width and the closing ">".
    if (SpanUpDown->Position() > 1)
        tag += " SPAN=" + IntToStr(SpanUpDown->Position());
    // When Percent is checked, a "%" is put after the typed width before QuotedAttribute writes
    // the pair.
    if (!WidthEdit->Text().empty())
        tag += QuotedAttribute("WIDTH", WidthEdit->Text() + (PercentCheck->Checked() ? "%" : ""));
    return tag + ">";
}
