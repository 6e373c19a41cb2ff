/*
 * Builds one of four link tags from a dialog: an A link, a named A anchor, a style-sheet LINK or a
 * BASE. The radio buttons share one handler that shows only the boxes the chosen kind uses. The
 * browse button fills the URL from a file chosen relative to PageFolder. StartText and EndText
 * give the opening and closing text for the chosen kind.
 */
#include "tags/HTMLLink.h"

#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "widgets/DialogLayout.h"
#include "widgets/QmToolbars.h"

TLinkForm* LinkForm = nullptr;

namespace {

// Radio buttons inside the link-kind group sit 10 from its left and are 130 wide; only top differs
// between them.
TRadioButton* AddRadio(TForm* form, TWinControl* parent, const String& name, const String& caption,
                       int top) {
    auto* button = NewControl<TRadioButton>(form, parent, name, 10, top, 130, 17);
    button->SetCaption(caption);
    return button;
}

} // namespace

TLinkForm::TLinkForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::LinkButtonClick));
    BuildForm([this] {
        SetName("LinkForm");
        SetCaption("Quiltmarker - Insert Hypertext Link");
        SetBorderStyle(bsDialog);
        SetClientWidth(430);
        SetClientHeight(180);
        BuildControls();
        OnShow = Handler(this, &TLinkForm::FormShow);
        OnActivate = Handler(this, &TLinkForm::FormActivate);
    });
}

void TLinkForm::BuildControls() {
    RadioGroup1 = NewControl<TGroupBox>(this, this, "RadioGroup1", 8, 8, 148, 120);
    LinkButton = AddRadio(this, RadioGroup1, "LinkButton", "&Hypertext Link", 20);
    TargetButton = AddRadio(this, RadioGroup1, "TargetButton", "&Anchor", 44);
    StyleButton = AddRadio(this, RadioGroup1, "StyleButton", "&Style sheet link", 68);
    BaseButton = AddRadio(this, RadioGroup1, "BaseButton", "&Base Link", 92);
    LinkButton->SetChecked(true);
    for (TRadioButton* button : {LinkButton, TargetButton, StyleButton, BaseButton})
        button->OnClick = Handler(this, &TLinkForm::StyleButtonClick);

    URLLabel = AddLabel(this, this, "URLLabel", "&URL", 164, 8, 200);
    URLEdit = NewControl<TEdit>(this, this, "URLEdit", 164, 24, 230, 21);
    URLEdit->SetText("http://");
    BrowseButton = NewControl<TQmToolbarButton>(this, this, "BrowseButton", 398, 23, 23, 22);
    BrowseButton->SetCaption("...");
    BrowseButton->OnClick = Handler(this, &TLinkForm::BrowseButtonClick);
    Label2 = AddLabel(this, this, "Label2", "&Target Window", 164, 52, 200);
    TargetEdit = NewControl<TEdit>(this, this, "TargetEdit", 164, 68, 230, 21);
    Label1 = AddLabel(this, this, "Label1", "Link &Text", 164, 96, 200);
    LinkEdit = NewControl<TEdit>(this, this, "LinkEdit", 164, 112, 257, 21);

    OKButton = NewControl<TButton>(this, this, "OKButton", 264, 148, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    OKButton->OnClick = Handler(this, &TLinkForm::OKButtonClick);
    CancelButton = NewControl<TButton>(this, this, "CancelButton", 346, 148, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
    CancelButton->OnClick = Handler(this, &TLinkForm::CancelButtonClick);
    OpenDialog = NewComponent<TOpenDialog>(this, "OpenDialog");
}

void TLinkForm::FormShow(TObject* /*Sender*/) {
    KeepFormOnScreen(this);
}

void TLinkForm::FormActivate(TObject* /*Sender*/) {
    URLEdit->SetText("http://");
}

// Style sheet hides the target and text boxes with their labels, Base hides only the text, and the
// link and anchor kinds show all of them. For each kind, StartText reads none of the boxes hidden
// for that kind.
void TLinkForm::StyleButtonClick(TObject* /*Sender*/) {
    const bool style = StyleButton->Checked();
    const bool base = BaseButton->Checked();
    TargetEdit->SetVisible(!style);
    Label2->SetVisible(!style);
    LinkEdit->SetVisible(!style && !base);
    Label1->SetVisible(!style && !base);
}

void TLinkForm::BrowseButtonClick(TObject* /*Sender*/) {
    BrowseFromPage(*OpenDialog, PageFolder, *URLEdit);
}

void TLinkForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void TLinkForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}

// The URL goes through QuotedValue and the TARGET part through QuotedAttribute for every kind,
// though a style-sheet LINK leaves the target out. Example: Hypertext Link with URL "page.htm" and
// text "Home" starts with <A HREF="page.htm", then the TARGET part, ">" and Home, so the link text
// sits inside the A element.
String TLinkForm::StartText() const {
    const String url = QuotedValue(URLEdit->Text());
    const String target = QuotedAttribute("TARGET", TargetEdit->Text());
    if (StyleButton->Checked())
        return "<LINK REL=\"stylesheet\" HREF=\"" + url + "\" TYPE=\"text/css\">";
    if (BaseButton->Checked())
        return "<BASE HREF=\"" + url + "\"" + target + ">";
    const String attribute = TargetButton->Checked() ? "NAME=" : "HREF=";
    return "<A " + attribute + "\"" + url + "\"" + target + ">" + LinkEdit->Text();
}

// Only the A kinds are closed; LINK and BASE tags have no end, so their end text is empty.
String TLinkForm::EndText() const {
    return StyleButton->Checked() || BaseButton->Checked() ? String() : String("</A>");
}
