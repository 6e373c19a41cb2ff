/*
 * A modal dialog that sets three paragraph margins with spin edits and previews them on a
 * read-only sample. The caller fills it with ShowSample, which writes the sample text and sets the
 * three spin values. Any later change to a spin edit re-applies all three values to the whole
 * sample through ApplyMarginsToSample. OK and Cancel close it with mrOk or mrCancel, and the
 * caller reads the spin values afterwards.
 */
#include "editor/HTMLMarginForm.h"

#include "editor/HelpPointer.h"
#include "platform/Events.h"
#include "platform/RichEdit.h"
#include "platform/Spin.h"
#include "platform/StdCtrls.h"

// Starts null; nothing in this file creates the form or sets the pointer.
THTMLMarginForm* HTMLMarginForm = nullptr;

THTMLMarginForm::THTMLMarginForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::Margins1Click));
    BuildForm([this] {
        SetName("HTMLMarginForm");
        SetCaption("Quiltmarker - Set Margins");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(400);
        SetClientHeight(230);
        Font().SetName("MS Sans Serif");
        BuildControls();
    });
}

void THTMLMarginForm::BuildControls() {
    struct Margin {
        // Member pointers let one loop build each label and spin edit and store them in the form's
        // own fields.
        TLabel* THTMLMarginForm::*Label;
        TSpinEdit* THTMLMarginForm::*Edit;
        const char* LabelName;
        const char* Caption;
        const char* EditName;
        int MinValue;
    };
    static const Margin margins[] = {
        {&THTMLMarginForm::LeftLabel, &THTMLMarginForm::LeftEdit, "LeftLabel", "Left &Margin",
         "LeftEdit", 0},
        {&THTMLMarginForm::IndentLabel, &THTMLMarginForm::IndentEdit, "IndentLabel", "Left &Indent",
         "IndentEdit", -10},
        {&THTMLMarginForm::RightLabel, &THTMLMarginForm::RightEdit, "RightLabel", "&Right Margin",
         "RightEdit", 0},
    };
    int left = 12;
    for (const Margin& margin : margins) {
        auto* label = NewControl<TLabel>(this, this, margin.LabelName, left, 8, 80, 13);
        label->SetCaption(margin.Caption);
        auto* edit = NewControl<TSpinEdit>(this, this, margin.EditName, left, 24, 60, 22);
        // Only the indent may be negative, down to -10, which puts the later lines left of the
        // first; every edit tops out at 99.
        edit->SetMinValue(margin.MinValue);
        edit->SetMaxValue(99);
        // All three edits share this handler, because it reads every value afresh.
        edit->OnChange = Handler(this, &THTMLMarginForm::LeftEditChange);
        label->SetFocusControl(edit);
        this->*margin.Label = label;
        this->*margin.Edit = edit;
        // Columns step by 96 pixels, so the three pairs stand at x = 12, 108 and 204.
        left += 96;
    }
    SampleLabel = NewControl<TLabel>(this, this, "SampleLabel", 12, 56, 60, 13);
    SampleLabel->SetCaption("Sample");
    SampleEdit = NewControl<TRichEdit>(this, this, "SampleEdit", 12, 72, 376, 110);
    SampleEdit->SetPlainText(true);
    SampleEdit->SetReadOnly(true);
    OKButton = NewControl<TButton>(this, this, "OKButton", 232, 194, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    CancelButton = NewControl<TButton>(this, this, "CancelButton", 313, 194, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
}

void THTMLMarginForm::ApplyMarginsToSample(int leftMargin, int leftIndent, int rightMargin) {
    SampleEdit->SelectAll();
    // The left margin becomes the first line's indent, and the indent becomes the offset of the
    // lines after it, as the sample text itself explains.
    SampleEdit->Paragraph().SetFirstIndent(leftMargin);
    SampleEdit->Paragraph().SetLeftIndent(leftIndent);
    SampleEdit->Paragraph().SetRightIndent(rightMargin);
}

void THTMLMarginForm::ShowSample(int leftMargin, int leftIndent, int rightMargin) {
    SampleEdit->Clear();
    ApplyMarginsToSample(leftMargin, leftIndent, rightMargin);
    SampleEdit->Lines().Add("This is an example of how the current settings will look.");
    SampleEdit->Lines().Add(
        "The LEFT INDENT setting determines how much the second and subsequent "
        "lines of a paragraph will be indented in relation to the left margin.");
    LeftEdit->SetValue(leftMargin);
    IndentEdit->SetValue(leftIndent);
    RightEdit->SetValue(rightMargin);
}

void THTMLMarginForm::LeftEditChange(TObject* /*Sender*/) {
    // The sample is hidden while SelectAll highlights everything, and the selection is collapsed
    // to the start before it shows again, so the highlight never appears on screen.
    SampleEdit->SetVisible(false);
    ApplyMarginsToSample(LeftEdit->Value(), IndentEdit->Value(), RightEdit->Value());
    SampleEdit->SetSelStart(0);
    SampleEdit->SetVisible(true);
    SampleEdit->Repaint();
}
