/*
 * Builds an IMG tag from a dialog whose width and height are read from the image file chosen. The
 * file buttons browse from PageFolder into the image and LOWSRC boxes and keep the full paths
 * chosen in ImagePath and LowSrcPath. Choosing an image, or leaving its box, reads the file's size
 * into the Height and Width boxes. ImageTag turns the controls into the tag and uses the full
 * paths only where their check box is on and a path was chosen. OK and Cancel only set the modal
 * result.
 */
#include "tags/HTMLImage.h"

#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "widgets/DialogLayout.h"
#include "widgets/QmToolbars.h"

TImageForm* ImageForm = nullptr;

namespace {

// A control of the given kind with its label above it.
TCheckBox* AddImageCheck(TForm* form, TWinControl* parent, const String& name,
                         const String& caption, int left, int top) {
    // Every check box on this dialog is 110 wide; the caption and place pass straight to AddCheck.
    return AddCheck(form, parent, name, caption, left, top, 110);
}

// A number for an attribute: "0" or nothing leaves the attribute out.
String SizeAttribute(const String& name, const TEdit* edit) {
    // Sizes left at their starting "0" are dropped, so WIDTH, HEIGHT, HSPACE and VSPACE appear
    // only when set. Any other text, an empty box too, goes to PlainAttribute.
    return edit->Text() == "0" ? String() : PlainAttribute(name, edit->Text());
}

} // namespace

TImageForm::TImageForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::ImageButtonClick));
    BuildForm([this] {
        SetName("ImageForm");
        SetCaption("Quiltmarker - Insert Image");
        SetBorderStyle(bsDialog);
        SetClientWidth(440);
        SetClientHeight(290);
        BuildControls();
        OnShow = Handler(this, &TImageForm::FormShow);
    });
}

// Each box starts at "0", sits 8 from the panel's left and is 50 wide, so the up-down at 58 lies
// right against it. max bounds the up-down: 100 for the sizes and spaces, 35 for the border.
TEdit* TImageForm::AddNumberBox(const String& name, const String& label, const String& labelName,
                                int top, int max, TUpDown*& upDown, const String& upDownName) {
    TEdit* edit = AddLabelledBox<TEdit>(this, Panel2, name, labelName, label, 8, top, 50);
    edit->SetText("0");
    upDown = NewControl<TUpDown>(this, Panel2, upDownName, 58, top + 16, 15, 21);
    upDown->SetMax(max);
    upDown->SetAssociate(edit);
    return edit;
}

void TImageForm::BuildControls() {
    Panel1 = NewControl<TPanel>(this, this, "Panel1", 0, 0, 340, 290);
    Panel2 = NewControl<TPanel>(this, this, "Panel2", 340, 0, 100, 290);

    ImageEdit = AddLabelledBox<TEdit>(this, Panel1, "ImageEdit", "Label1", "&Image", 8, 8, 290);
    ImageEdit->OnExit = Handler(this, &TImageForm::ImageEditExit);
    ImageFileButton =
        NewControl<TQmToolbarButton>(this, Panel1, "ImageFileButton", 304, 23, 23, 22);
    ImageFileButton->SetCaption("...");
    ImageFileButton->OnClick = Handler(this, &TImageForm::ImageFileButtonClick);
    ImagePathCheck = AddImageCheck(this, Panel1, "ImagePathCheck", "&Use full path", 8, 50);
    AltTextEdit =
        AddLabelledBox<TEdit>(this, Panel1, "AltTextEdit", "Label2", "&Alt. Text", 8, 72, 319);
    LowSrcEdit =
        AddLabelledBox<TEdit>(this, Panel1, "LowSrcEdit", "Label10", "&LOWSRC", 8, 116, 290);
    LowSrcFileButton =
        NewControl<TQmToolbarButton>(this, Panel1, "LowSrcFileButton", 304, 131, 23, 22);
    LowSrcFileButton->SetCaption("...");
    LowSrcFileButton->OnClick = Handler(this, &TImageForm::LowSrcFileButtonClick);
    LowSrcPathCheck = AddImageCheck(this, Panel1, "LowSrcPathCheck", "Use &full path", 8, 158);
    UseMapEdit =
        AddLabelledBox<TEdit>(this, Panel1, "UseMapEdit", "Label3", "Use &Map", 8, 180, 200);
    IsMapCheck = AddImageCheck(this, Panel1, "IsMapCheck", "&ISMAP", 220, 196);
    IsMapCheck->SetAlignment(taLeftJustify);
    AlignCombo =
        AddLabelledBox<TComboBox>(this, Panel1, "AlignCombo", "Label9", "&Alignment", 8, 224, 150);
    for (const char* item : {"", "TOP", "MIDDLE", "BOTTOM", "RIGHT", "LEFT", "TEXTTOP", "BASELINE",
                             "ABSMIDDLE", "ABSBOTTOM"})
        AlignCombo->Items().Add(item);
    AlignCombo->SetText("");

    WidthEdit = AddNumberBox("WidthEdit", "&Width", "Label4", 8, 100, WidthUD, "WidthUD");
    HeightEdit = AddNumberBox("HeightEdit", "&Height", "Label5", 52, 100, HeightUD, "HeightUD");
    BorderEdit =
        AddNumberBox("BorderEdit", "&Border", "Label6", 96, 35, BorderUpDown, "BorderUpDown");
    HSpaceEdit = AddNumberBox("HSpaceEdit", "H&Space", "Label7", 140, 100, HSpaceUD, "HSpaceUD");
    VSpaceEdit = AddNumberBox("VSpaceEdit", "&VSpace", "Label8", 184, 100, VSpaceUD, "VSpaceUD");

    OKButton = NewControl<TButton>(this, Panel2, "OKButton", 12, 228, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    OKButton->OnClick = Handler(this, &TImageForm::OKButtonClick);
    CancelButton = NewControl<TButton>(this, Panel2, "CancelButton", 12, 258, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
    CancelButton->OnClick = Handler(this, &TImageForm::CancelButtonClick);

    OpenDialog = NewComponent<TOpenDialog>(this, "OpenDialog");
    OpenDialog->SetTitle("Choose Image File");
    OpenDialog->SetDefaultExt("*.gif");
    OpenDialog->SetFilter("Web Images (*.gif;*.jpg;*.png)|*.gif;*.jpg;*.png|Bitmap images "
                          "(*.bmp)|*.bmp|All files (*.*)|*.*");
    // Filter index 1 selects the first filter, so the browser opens on web images.
    OpenDialog->SetFilterIndex(1);
}

void TImageForm::FormShow(TObject* /*Sender*/) {
    KeepFormOnScreen(this);
}

// A cancelled browse leaves the box, the path and the sizes alone. ImagePath must be set before
// the size is read, because ImageEditExit reads the file at ImagePath, not the box's text.
void TImageForm::ImageFileButtonClick(TObject* /*Sender*/) {
    if (!BrowseFromPage(*OpenDialog, PageFolder, *ImageEdit))
        return;
    ImagePath = OpenDialog->FileName();
    ImageEditExit(ImageEdit);
}

void TImageForm::LowSrcFileButtonClick(TObject* /*Sender*/) {
    // Only the path is kept here; no size is read for the low-resolution image.
    if (BrowseFromPage(*OpenDialog, PageFolder, *LowSrcEdit))
        LowSrcPath = OpenDialog->FileName();
}

// The height decides: a height the readers could not find leaves both boxes as they were.
void TImageForm::ImageEditExit(TObject* /*Sender*/) {
    if (ImageEdit->Text().empty())
        return;
    // An empty image box skips this read. Example: a file 120 high and 80 wide sets the boxes to
    // 120 and 80, while one whose width reads as "0" sets only the height.
    const String height = ImageSizeOf(ImagePath, 'H');
    if (height == "0")
        return;
    HeightEdit->SetText(height);
    const String width = ImageSizeOf(ImagePath, 'W');
    if (width != "0")
        WidthEdit->SetText(width);
}

void TImageForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void TImageForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}

// "Use full path" without a file chosen through the button writes what the box holds: there is
// no full path to write, and an empty SRC would lose the image.
String TImageForm::ImageTag() const {
    // With "Use full path" off, or no file chosen, SRC is the box's text, and LOWSRC follows the
    // same rule. Example: a LOWSRC box holding "low.gif" with its check on but nothing browsed
    // gives "low.gif". An empty LOWSRC box stays empty even when a path was browsed.
    const bool fullImagePath = ImagePathCheck->Checked() && !ImagePath.empty();
    const String source = fullImagePath ? ImagePath : ImageEdit->Text();
    String lowSource = LowSrcEdit->Text();
    if (!lowSource.empty() && LowSrcPathCheck->Checked() && !LowSrcPath.empty())
        lowSource = LowSrcPath;
    // BORDER goes to PlainAttribute as typed, so a "0" border is not dropped here as the sizes
    // are. ISMAP comes from its check box through CheckedOption.
    return "<IMG SRC=\"" + QuotedValue(source) + "\"" +
           QuotedAttribute("ALT", AltTextEdit->Text()) + QuotedAttribute("LOWSRC", lowSource) +
           QuotedAttribute("USEMAP", UseMapEdit->Text()) + CheckedOption(IsMapCheck, "ISMAP") +
           PlainAttribute("BORDER", BorderEdit->Text()) + SizeAttribute("WIDTH", WidthEdit) +
           SizeAttribute("HEIGHT", HeightEdit) + SizeAttribute("HSPACE", HSpaceEdit) +
           SizeAttribute("VSPACE", VSpaceEdit) + PlainAttribute("ALIGN", AlignCombo->Text()) + ">";
}
