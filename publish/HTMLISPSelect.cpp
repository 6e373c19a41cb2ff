#include "publish/HTMLISPSelect.h"

#include "editor/WindowTopics.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"

TISPSelectForm* ISPSelectForm = nullptr;

namespace {

const String NoDestination = "[none]";

// The number of the names stored without a gap from "1" on.
int StoredDestinationCount(const TSettingsKey& destinations) {
    int count = 0;
    while (count < TISPSelectForm::MaxDestinations && destinations.ValueExists(IntToStr(count + 1)))
        ++count;
    return count;
}

} // namespace

TISPSelectForm::TISPSelectForm(TComponent* AOwner, const TSettingsKey& settings)
    : TForm(AOwner), FDestinations(settings.Key(ISPFoldersKey)) {
    SetHelpContext(static_cast<int>(HelpContexts::ISPSelectWindow));
    BuildForm([this] {
        SetName("ISPSelectForm");
        SetCaption("Select ISP");
        SetBorderIcons({});
        SetBounds(Left(), Top(), 199, 311);
        BuildControls();
        OnCreate = Handler(this, &TISPSelectForm::FormCreate);
    });
}

void TISPSelectForm::BuildControls() {
    Panel1 = NewControl<TPanel>(this, this, "Panel1");
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(64);
    Button1 = NewControl<TButton>(this, Panel1, "Button1", 8, 34, 80, 25);
    Button1->SetCaption("Cancel");
    Button1->SetCancel(true);
    Button1->OnClick = Handler(this, &TISPSelectForm::Button1Click);
    OKButton = NewControl<TButton>(this, Panel1, "OKButton", 96, 34, 80, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    OKButton->OnClick = Handler(this, &TISPSelectForm::OKButtonClick);
    AddButton = NewControl<TButton>(this, Panel1, "AddButton", 8, 4, 80, 25);
    AddButton->SetCaption("&Add");
    AddButton->OnClick = Handler(this, &TISPSelectForm::AddButtonClick);
    Button2 = NewControl<TButton>(this, Panel1, "Button2", 96, 4, 80, 25);
    Button2->SetCaption("&Del");
    Button2->OnClick = Handler(this, &TISPSelectForm::Button2Click);

    Panel2 = NewControl<TPanel>(this, this, "Panel2");
    Panel2->SetAlign(alClient);
    Panel2->OnResize = Handler(this, &TISPSelectForm::Panel2Resize);
    ISPCombo = NewControl<TComboBox>(this, Panel2, "ISPCombo", 5, 5, 170, 200);
    ISPCombo->SetStyle(csSimple);
    ISPCombo->SetSorted(true);
    ISPCombo->SetText("Select ISP to Publish For");
    ISPCombo->OnKeyPress = Handler(this, &TISPSelectForm::ISPComboKeyPress);
}

void TISPSelectForm::FormCreate(TObject* /*Sender*/) {
    LoadDestinations();
    LoadWindowPosition();
    if (ISPCombo->Items().IndexOf(NoDestination) < 0)
        ISPCombo->Items().Add(NoDestination);
}

void TISPSelectForm::LoadDestinations() {
    ISPCombo->Items().Clear();
    const int count = StoredDestinationCount(FDestinations);
    for (int i = 1; i <= count; ++i)
        ISPCombo->Items().Add(LowerCase(FDestinations.ReadString(IntToStr(i))));
}

// Until the dialog has a place of its own, it opens in the middle of the work area, not at the
// screen's corner.
void TISPSelectForm::LoadWindowPosition() {
    auto stored = [this](const String& name, int current) {
        return FDestinations.ValueExists(name) ? FDestinations.ReadInteger(name) : current;
    };
    SetBounds(Left(), Top(), stored("Width", Width()), stored("Height", Height()));
    if (!FDestinations.ValueExists("LeftPos") || !FDestinations.ValueExists("TopPos"))
        CentreOnWorkArea();
    SetBounds(stored("LeftPos", Left()), stored("TopPos", Top()), Width(), Height());
}

void TISPSelectForm::SaveISPWindowPosition() {
    FDestinations.WriteInteger("LeftPos", Left());
    FDestinations.WriteInteger("TopPos", Top());
    FDestinations.WriteInteger("Height", Height());
    FDestinations.WriteInteger("Width", Width());
}

void TISPSelectForm::OKButtonClick(TObject* /*Sender*/) {
    SaveISPWindowPosition();
    SetModalResult(mrOk);
}

void TISPSelectForm::Button1Click(TObject* /*Sender*/) {
    SaveISPWindowPosition();
    SetModalResult(mrCancel);
}

// A new name goes after the last one stored: the list may hold "[none]" without it being stored,
// or stored, so its length says nothing of the next free number.
void TISPSelectForm::AddButtonClick(TObject* /*Sender*/) {
    const String name = ISPCombo->Text();
    if (name.empty() || ISPCombo->Items().IndexOf(name) >= 0)
        return;
    FDestinations.WriteString(IntToStr(StoredDestinationCount(FDestinations) + 1), name);
    ISPCombo->Items().Add(name);
}

void TISPSelectForm::Button2Click(TObject* /*Sender*/) {
    if (ISPCombo->ItemIndex() >= 0)
        DeleteDestination(ISPCombo->ItemIndex());
}

// Host names hold dots, so a typed "." deletes only when the edit shows the selected entry whole;
// the first entry of the list stays.
void TISPSelectForm::ISPComboKeyPress(TObject* /*Sender*/, char& Key) {
    const int index = ISPCombo->ItemIndex();
    if (Key != '.' || index <= 0 || ISPCombo->Text() != ISPCombo->Items()[index])
        return;
    Key = 0;
    DeleteDestination(index);
}

void TISPSelectForm::DeleteDestination(int index) {
    ISPCombo->Items().Delete(index);
    FDestinations.Delete();
    for (int i = 0; i < ISPCombo->Items().Count(); ++i)
        FDestinations.WriteString(IntToStr(i + 1), ISPCombo->Items()[i]);
    SaveISPWindowPosition();
}

void TISPSelectForm::Panel2Resize(TObject* /*Sender*/) {
    ISPCombo->SetBounds(5, 5, Panel2->Width() - 11, Panel2->Height() - 4);
}
