/*
 * Builds the dialog for an image link that changes its picture: a preset or custom set of images,
 * when the picture changes, ALT text, link URL and link text. The three image edits and their
 * browse buttons are enabled only while the fourth choice, Custom Images, is chosen. They start
 * disabled to match the default Preset 1, and the group's click handler is bound only after that
 * default is set. The include-text check is enabled only while there is link text. OK and Cancel
 * close the dialog by their modal results with no checks, and one open dialog serves every browse,
 * each setting its filter first.
 */
#include "generators/HTMLMouseOverForm.h"

#include "editor/HelpPointer.h"
#include "platform/Buttons.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/StdCtrls.h"
#include "widgets/DialogLayout.h"

TMouseOverForm* MouseOverForm = nullptr;

namespace {

const String ImageFilter = "Image files (*.gif;*.jpg)|*.gif;*.jpg|All files (*.*)|*.*";

// Places a 23 by 22 "..." speed button 2 pixels to the right of the given edit, on the same top
// line.
TSpeedButton* AddBrowse(TForm* form, const String& name, TEdit* edit) {
    auto* button = NewControl<TSpeedButton>(form, form, name, edit->Left() + edit->Width() + 2,
                                            edit->Top(), 23, 22);
    button->SetCaption("...");
    return button;
}

} // namespace

TMouseOverForm::TMouseOverForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::MouseOverButton1Click));
    BuildForm([this] {
        SetName("MouseOverForm");
        SetCaption("Quiltmarker - \"MouseOver\" Button");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(460);
        SetClientHeight(392);
        ImageGroup = NewControl<TRadioGroup>(this, this, "ImageGroup", 8, 4, 444, 40);
        ImageGroup->SetCaption(" &Images ");
        ImageGroup->SetColumns(4);
        // Four columns fit the three presets and the custom choice on one row, and item 0 starts
        // chosen.
        for (const char* item : {"Preset &1", "Preset &2", "Preset &3", "&Custom Images"})
            ImageGroup->Items().Add(item);
        ImageGroup->SetHint("Choose a set of predefined buttons or set your own");
        ImageGroup->SetShowHint(true);
        ImageGroup->SetItemIndex(0);
        ChangeGroup = NewControl<TRadioGroup>(this, this, "ChangeGroup", 8, 48, 444, 40);
        ChangeGroup->SetCaption(" &Change on ");
        ChangeGroup->SetColumns(3);
        for (const char* item : {"&Mouse over button", "&Click on button", "&Both"})
            ChangeGroup->Items().Add(item);
        ChangeGroup->SetHint("Choose when the button will change state");
        ChangeGroup->SetShowHint(true);
        // Item 2, Both, starts chosen.
        ChangeGroup->SetItemIndex(2);
        NormalImageEdit =
            AddImageBox("NormalImageEdit", "Normal Image", "Image which will be shown normally", 94,
                        NormalBrowseButton, "NormalBrowseButton");
        NormalBrowseButton->OnClick = Handler(this, &TMouseOverForm::NormalBrowseButtonClick);
        OverImageEdit = AddImageBox("OverImageEdit", "MouseOver Image",
                                    "Image which will be shown when the mouse is over it", 136,
                                    OverBrowseButton, "OverBrowseButton");
        OverBrowseButton->OnClick = Handler(this, &TMouseOverForm::OverBrowseButtonClick);
        OnImageEdit = AddImageBox("OnImageEdit", "Clicked Image",
                                  "Image which will be shown when link is clicked", 178,
                                  OnBrowseButton, "OnBrowseButton");
        OnBrowseButton->OnClick = Handler(this, &TMouseOverForm::OnBrowseButtonClick);
        AltTextEdit = AddLabelledBox<TEdit>(this, this, "AltTextEdit", "AltTextLabel", "ALT Text",
                                            8, 220, 416);
        URLEdit = AddLabelledBox<TEdit>(this, this, "URLEdit", "URLLabel", "Link URL", 8, 262, 416);
        URLBrowseButton = AddBrowse(this, "URLBrowseButton", URLEdit);
        URLBrowseButton->OnClick = Handler(this, &TMouseOverForm::URLBrowseButtonClick);
        LinkTextEdit = AddLabelledBox<TEdit>(this, this, "LinkTextEdit", "LinkTextLabel",
                                             "Link Text", 8, 304, 220);
        LinkTextEdit->OnChange = Handler(this, &TMouseOverForm::LinkTextEditChange);
        TextIsLinkCheck = NewControl<TCheckBox>(this, this, "TextIsLinkCheck", 240, 322, 200, 17);
        TextIsLinkCheck->SetCaption("Include &text in link");
        TextIsLinkCheck->SetChecked(true);
        // Called once by hand so that the check starts disabled under the empty link text; after
        // that the change handler keeps it in step.
        LinkTextEditChange(LinkTextEdit);
        OKButton = AddModalButton(this, this, "OKButton", mrOk, 292, 360);
        CancelButton = AddModalButton(this, this, "CancelButton", mrCancel, 376, 360);
        OpenDialog = NewComponent<TOpenDialog>(this, "OpenDialog");
        OpenDialog->SetFilter(ImageFilter);
        // Bound last, so that building the group's default does not run it.
        ImageGroup->OnClick = Handler(this, &TMouseOverForm::ImageGroupClick);
    });
}

TEdit* TMouseOverForm::AddImageBox(const String& name, const String& caption, const String& hint,
                                   int top, TSpeedButton*& browse, const String& browseName) {
    // The label is named after the edit with "Label" added. Edit and browse button start disabled
    // because Preset 1 is the default, and the button is handed back through browse so the caller
    // can bind its click.
    auto* edit = AddLabelledBox<TEdit>(this, this, name, name + "Label", caption, 8, top, 416);
    edit->SetHint(hint);
    edit->SetShowHint(true);
    edit->SetEnabled(false);
    browse = AddBrowse(this, browseName, edit);
    browse->SetEnabled(false);
    return edit;
}

void TMouseOverForm::BrowseImage(TEdit* edit) {
    // The filter is reset every time because the URL browse leaves the shared dialog on HTML
    // files, and the chosen image keeps its full path.
    OpenDialog->SetFilter(ImageFilter);
    if (OpenDialog->Execute())
        edit->SetText(OpenDialog->FileName());
}

void TMouseOverForm::NormalBrowseButtonClick(TObject* /*Sender*/) {
    BrowseImage(NormalImageEdit);
}

void TMouseOverForm::OverBrowseButtonClick(TObject* /*Sender*/) {
    BrowseImage(OverImageEdit);
}

void TMouseOverForm::OnBrowseButtonClick(TObject* /*Sender*/) {
    BrowseImage(OnImageEdit);
}

void TMouseOverForm::URLBrowseButtonClick(TObject* /*Sender*/) {
    OpenDialog->SetFilter("HTML files (*.*htm*)|*.*htm*|All files (*.*)|*.*");
    // Only the file name goes into the URL, without its folder.
    if (OpenDialog->Execute())
        URLEdit->SetText(ExtractFileName(OpenDialog->FileName()));
}

void TMouseOverForm::ImageGroupClick(TObject* /*Sender*/) {
    const bool custom = ImageGroup->ItemIndex() == 3;
    // The casts give the braced list a single element type, TWinControl*, so the three edits can
    // be walked in one loop.
    for (TWinControl* control :
         {static_cast<TWinControl*>(NormalImageEdit), static_cast<TWinControl*>(OverImageEdit),
          static_cast<TWinControl*>(OnImageEdit)})
        control->SetEnabled(custom);
    for (TSpeedButton* button : {NormalBrowseButton, OverBrowseButton, OnBrowseButton})
        button->SetEnabled(custom);
    // Focus goes to the first image edit for custom images, and otherwise on to the ALT text.
    if (custom)
        NormalImageEdit->SetFocus();
    else
        AltTextEdit->SetFocus();
}

void TMouseOverForm::LinkTextEditChange(TObject* /*Sender*/) {
    TextIsLinkCheck->SetEnabled(!LinkTextEdit->Text().empty());
}
