/*
 * Shows the dialog where the user picks a picture and names the map; OK runs the map editor
 * modally from inside this dialog. The result the dialog ends with is decided in FormClose from
 * whether the form is still visible. OKButtonClick hides the form only when the editor was left
 * with OK, so an empty box, a missing file or a cancelled editor all end as Cancel.
 */
#include "generators/ImageSelect.h"

#include "editor/HelpPointer.h"
#include "generators/IMGMap.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"

TImageSelectForm* ImageSelectForm = nullptr;

TImageSelectForm::TImageSelectForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::ImageMapButtonClick));
    BuildForm([this] {
        SetName("ImageSelectForm");
        SetCaption("Image Map");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(340);
        SetClientHeight(130);
        auto* imageLabel = NewControl<TLabel>(this, this, "ImageLabel", 8, 8, 200, 13);
        imageLabel->SetCaption("Select image for imagemap");
        ImageEdit = NewControl<TEdit>(this, this, "ImageEdit", 8, 24, 290, 21);
        BrowseButton = NewControl<TButton>(this, this, "BrowseButton", 304, 24, 28, 21);
        BrowseButton->SetCaption("...");
        BrowseButton->OnClick = Handler(this, &TImageSelectForm::BrowseButtonClick);
        auto* nameLabel = NewControl<TLabel>(this, this, "MapNameLabel", 8, 54, 200, 13);
        nameLabel->SetCaption("Map Name");
        MapNameEdit = NewControl<TEdit>(this, this, "MapNameEdit", 8, 70, 160, 21);
        // The name offered when no map is read from the page.
        MapNameEdit->SetText("imagemap");
        OKButton = NewControl<TButton>(this, this, "OKButton", 176, 98, 75, 25);
        OKButton->SetCaption("OK");
        OKButton->SetDefault(true);
        OKButton->OnClick = Handler(this, &TImageSelectForm::OKButtonClick);
        CancelButton = NewControl<TButton>(this, this, "CancelButton", 257, 98, 75, 25);
        CancelButton->SetCaption("Cancel");
        CancelButton->SetCancel(true);
        CancelButton->OnClick = Handler(this, &TImageSelectForm::CancelButtonClick);
        OpenDialog1 = NewComponent<TOpenDialog>(this, "OpenDialog1");
        // Pairs of description and pattern separated by "|"; the first pair is the one selected at
        // the start.
        OpenDialog1->SetFilter(
            "Image files (*.gif;*.jpg;*.png;*.bmp)|*.gif;*.jpg;*.png;*.bmp|GIF Files (*.gif)|*.gif|"
            "JPEG Files (*.jpg)|*.jpg|PNG Files (*.png)|*.png|Bitmap Files (*.bmp)|*.bmp|"
            "All files (*.*)|*.*");
        OnClose = Handler(this, &TImageSelectForm::FormClose);
    });
}

// The dialog hides itself once the editor has been left with OK: that is what it reports.
void TImageSelectForm::OKButtonClick(TObject* /*Sender*/) {
    const String image = ImageEdit->Text();
    // The file is looked for through PictureFile, relative to PageFolder, not as typed.
    if (!image.empty() && FileExists(PictureFile())) {
        // The editor gets the map name before it is shown.
        IMMainForm->MapName = MapNameEdit->Text();
        if (IMMainForm->ShowModal() == mrOk)
            Hide();
    }
    // Always asks to close; FormClose then turns this into Cancel unless the form was hidden
    // above.
    SetModalResult(mrOk);
}

void TImageSelectForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}

void TImageSelectForm::BrowseButtonClick(TObject* /*Sender*/) {
    // Works on the same pair, ImageEdit and PageFolder, that PictureFile reads.
    BrowseFromPage(*OpenDialog1, PageFolder, *ImageEdit);
}

String TImageSelectForm::PictureFile() const {
    return FileFromPage(ImageEdit->Text(), PageFolder);
}

void TImageSelectForm::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {
    // Hidden means the editor ended with OK, so the dialog reports OK; still visible means it
    // reports Cancel.
    SetModalResult(Visible() ? mrCancel : mrOk);
}
