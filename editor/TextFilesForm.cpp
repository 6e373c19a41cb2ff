/*
 * Keeps the list of extensions that open as text in the settings and edits it in a dialog.
 * StoredTextFileTypes reads the entries numbered "1", "2"... under the "Text Files" key,
 * ReadTextFileTypes falls back to the defaults when none is stored, and WriteTextFileTypes writes
 * a list back numbered from 1. The dialog is filled by ShowExtensions and read back by Extensions,
 * so the caller decides whether the edited list is stored. Add is enabled only while the edit box
 * holds text, and Delete only after a click in the list.
 */
#include "editor/TextFilesForm.h"

#include "editor/HelpPointer.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"

TTextFilesForm* TextFilesForm = nullptr;

// Five extensions, each with its dot, parted by blanks; ReadTextFileTypes splits them into
// separate entries.
const char* const DefaultTextFileExtensions = ".htm .html .shtml .txt .htt";

std::vector<String> StoredTextFileTypes(const TSettingsKey& settings) {
    std::vector<String> extensions;
    const TSettingsKey textFiles = settings.Key("Text Files");
    String extension;
    // The loop ends at the first number that cannot be read, so entries "1", "2" and "4" give only
    // the first two.
    for (int number = 1; textFiles.Read(IntToStr(number), extension); ++number)
        extensions.push_back(extension);
    return extensions;
}

std::vector<String> ReadTextFileTypes(const TSettingsKey& settings) {
    std::vector<String> extensions = StoredTextFileTypes(settings);
    // An empty stored list cannot be kept: writing no extensions stores no numbers, and the next
    // read gives the defaults again.
    if (extensions.empty()) {
        TStringList defaults;
        defaults.SetCommaText(DefaultTextFileExtensions);
        for (int i = 0; i < defaults.Count(); ++i)
            extensions.push_back(defaults[i]);
    }
    return extensions;
}

String WriteTextFileTypes(const TSettingsKey& settings, const std::vector<String>& extensions) {
    const TSettingsKey textFiles = settings.Key("Text Files");
    // Emptying the key first drops numbers the new list no longer uses; writing three entries over
    // five without it would leave "4" and "5" for StoredTextFileTypes to read on.
    textFiles.Delete();
    textFiles.Create();
    String joined;
    for (size_t i = 0; i < extensions.size(); ++i) {
        textFiles.WriteString(IntToStr(static_cast<int>(i) + 1), extensions[i]);
        // Each extension is followed by a blank, so {".htm", ".txt"} gives ".htm .txt ".
        joined += extensions[i] + " ";
    }
    return joined;
}

TTextFilesForm::TTextFilesForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::TextFiles1Click));
    BuildForm([this] {
        SetName("TextFilesForm");
        SetCaption("Quiltmarker - Text Files");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(250);
        SetClientHeight(220);
        Font().SetName("MS Sans Serif");
        BuildControls();
    });
}

void TTextFilesForm::BuildControls() {
    Label1 = NewControl<TLabel>(this, this, "Label1", 8, 8, 150, 13);
    Label1->SetCaption("Treat following as text files:");
    ListBox1 = NewControl<TListBox>(this, this, "ListBox1", 8, 26, 140, 150);
    ListBox1->OnClick = Handler(this, &TTextFilesForm::ListBox1Click);
    ListBox1->OnKeyPress = Handler(this, &TTextFilesForm::ListBox1KeyPress);
    AddEdit = NewControl<TEdit>(this, this, "AddEdit", 8, 186, 140, 21);
    AddEdit->SetText("");
    AddEdit->OnChange = Handler(this, &TTextFilesForm::AddEditChange);
    AddButton = NewControl<TButton>(this, this, "AddButton", 160, 184, 80, 25);
    AddButton->SetCaption("&Add");
    AddButton->SetEnabled(false);
    AddButton->OnClick = Handler(this, &TTextFilesForm::AddButtonClick);
    DeleteButton = NewControl<TButton>(this, this, "DeleteButton", 160, 88, 80, 25);
    DeleteButton->SetCaption("&Delete");
    DeleteButton->SetEnabled(false);
    DeleteButton->OnClick = Handler(this, &TTextFilesForm::DeleteButtonClick);
    OKButton = NewControl<TButton>(this, this, "OKButton", 160, 26, 80, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    CancelButton = NewControl<TButton>(this, this, "CancelButton", 160, 56, 80, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
}

void TTextFilesForm::ShowExtensions(const std::vector<String>& extensions) {
    ListBox1->Clear();
    for (const String& extension : extensions)
        ListBox1->Items().Add(extension);
}

std::vector<String> TTextFilesForm::Extensions() const {
    std::vector<String> extensions;
    for (int i = 0; i < ListBox1->Items().Count(); ++i)
        extensions.push_back(ListBox1->Items()[i]);
    return extensions;
}

void TTextFilesForm::AddEditChange(TObject* /*Sender*/) {
    // Add is enabled only while there is something to add.
    AddButton->SetEnabled(!AddEdit->Text().empty());
}

// Taken as typed: no dot is added and a repeated entry is kept.
void TTextFilesForm::AddButtonClick(TObject* /*Sender*/) {
    ListBox1->Items().Add(AddEdit->Text());
    AddEdit->SetText("");
}

void TTextFilesForm::ListBox1Click(TObject* /*Sender*/) {
    // Delete is enabled on any click, so DeleteButtonClick checks the chosen index before
    // deleting.
    DeleteButton->SetEnabled(true);
}

void TTextFilesForm::DeleteButtonClick(TObject* /*Sender*/) {
    if (ListBox1->ItemIndex() >= 0)
        ListBox1->Items().Delete(ListBox1->ItemIndex());
    // Delete stays off after each deletion until the list is clicked again.
    DeleteButton->SetEnabled(false);
}

// A full stop typed in the list deletes the chosen entry, as the Delete button does.
void TTextFilesForm::ListBox1KeyPress(TObject* Sender, char& Key) {
    if (Key == '.')
        DeleteButtonClick(Sender);
}
