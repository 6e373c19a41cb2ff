/*
 * Each time it is shown, the dialog fills its combo with the stored recent publish folders and
 * shows the stored publish folder. The folder browser can add a folder to the top of that list. OK
 * stores the chosen folder and remembers it among at most MaxFolders recent ones. Advanced Setup
 * passes the page path and the folder to the publisher window, shows it modally and takes its
 * folder back. The handlers are bound after BuildForm, once BuildControls has made the controls
 * they are attached to.
 */
#include "publish/HTMLPublishTo.h"

#include "editor/DialogGuard.h"
#include "editor/WindowTopics.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"
#include "publish/Ferrydock95Main.h"
#include "widgets/FBrowse.h"
#include "widgets/QmToolbars.h"

THTMLPublishToForm* HTMLPublishToForm = nullptr;

THTMLPublishToForm::THTMLPublishToForm(TComponent* AOwner, const TSettingsKey& settings)
    : TForm(AOwner), FSettings(settings) {
    SetHelpContext(static_cast<int>(HelpContexts::PublishFolderWindow));
    BuildForm([this] {
        SetName("HTMLPublishToForm");
        SetCaption("Quiltmarker - Publishing Folder");
        SetBorderStyle(bsDialog);
        SetClientWidth(330);
        SetClientHeight(105);
        BuildControls();
    });
    OnShow = Handler(this, &THTMLPublishToForm::FormShow);
    PubFileNameButton->OnClick = Handler(this, &THTMLPublishToForm::PubFileNameButtonClick);
    SetupButton->OnClick = Handler(this, &THTMLPublishToForm::SetupButtonClick);
    OKButton->OnClick = Handler(this, &THTMLPublishToForm::OKButtonClick);
}

void THTMLPublishToForm::BuildControls() {
    FolderLabel = NewControl<TLabel>(this, this, "FolderLabel", 8, 8, 120, 13);
    FolderLabel->SetCaption("Folder to publish to");
    PublishTo = NewControl<TComboBox>(this, this, "PublishTo", 8, 26, 285, 21);
    PublishTo->SetDropDownCount(20);
    PubFileNameButton =
        NewControl<TQmToolbarButton>(this, this, "PubFileNameButton", 298, 25, 23, 22);
    // It carries no picture of its own: a caption keeps it in sight.
    PubFileNameButton->SetCaption("...");
    SetupButton = NewControl<TButton>(this, this, "SetupButton", 8, 68, 105, 25);
    SetupButton->SetCaption("&Advanced Setup");
    OKButton = NewControl<TButton>(this, this, "OKButton", 164, 68, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    CancelButton = NewControl<TButton>(this, this, "CancelButton", 246, 68, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
    FolderBrowse1 = NewComponent<TFolderBrowse>(this, "FolderBrowse1");
}

void THTMLPublishToForm::FormShow(TObject* /*Sender*/) {
    // Clearing first keeps the list from doubling each time the dialog is shown again.
    PublishTo->Items().Clear();
    ReadPublishFolders(FSettings, PublishTo->Items(), MaxFolders);
    // The stored folder is shown as text, so it appears even when it is not among the listed
    // recent folders.
    PublishTo->SetText(StoredPublishFolder(FSettings));
}

void THTMLPublishToForm::PubFileNameButtonClick(TObject* /*Sender*/) {
    FolderBrowse1->SetTitle("Publish to");
    FolderBrowse1->SetDirectory(PublishTo->Text());
    // A cancelled browse leaves the typed folder as it was.
    if (!FolderBrowse1->Execute(FolderBrowserOwner))
        return;
    const String folder = FolderBrowse1->Directory();
    // A folder already listed is not added a second time; a new one goes first, where the most
    // recent folders stand.
    if (PublishTo->Items().IndexOf(folder) < 0)
        PublishTo->Items().Insert(0, folder);
    PublishTo->SetText(folder);
}

// The publisher's OK keeps the folder it ran with, and this dialog closes as chosen; its Cancel
// stores nothing, and this dialog closes as cancelled.
void THTMLPublishToForm::SetupButtonClick(TObject* /*Sender*/) {
    TFerrydock95Form* publisher = Ferrydock95Form;
    publisher->NoPublishedMessage = false;
    // With no page open, the publisher gets an empty file name rather than a stale path.
    publisher->PubFileName->SetText(PageInUse ? PagePath : String());
    publisher->PublishTo->SetText(PublishTo->Text());
    publisher->CloseAfterRun = false;
    const bool ran = publisher->ShowSettingsModal() == mrOk;
    // The publisher's folder is taken back even when it was cancelled, but it is stored only when
    // it ran.
    PublishTo->SetText(publisher->PublishTo->Text());
    if (ran)
        StorePublishFolder(FSettings, PublishTo->Text());
    // Setting the modal result closes this dialog as well, so Advanced Setup ends the folder
    // choice either way.
    SetModalResult(ran ? mrOk : mrCancel);
}

void THTMLPublishToForm::OKButtonClick(TObject* /*Sender*/) {
    const String folder = PublishTo->Text();
    // The button's mrOk closes the dialog after this handler, so the folder is stored and moved
    // into the recent list before the caller reads the result.
    StorePublishFolder(FSettings, folder);
    RememberPublishFolder(FSettings, PublishTo->Items(), folder, MaxFolders);
}
