/*
 * Runs the dialog that adds one attribute to a tag. ListAttributes fills the list from name=code
 * lines and remembers the catalogue section. A click on a name then reads that name's code from
 * the catalogue file and shows the editor the code calls for. Codes are "0" for a bare name, "!"
 * for a colour, "#" for a number, "%" for a number or percentage, "$" for free text, and otherwise
 * a bar-separated list of choices. OKButtonClick turns the chosen name and editor contents into
 * the finished text, left in AttributeText.
 */
#include "tags/HTMLAttForm.h"

#include "editor/HelpPointer.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/IniFiles.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "tags/HTMLGlobal.h"

TAttForm* AttForm = nullptr;

String AttributeCatalogueFile() {
    // An ini-style file in the program folder, opened afresh on each click in the list.
    return ProgramFolder() + "html40.att";
}

namespace {

// Shown, and given the focus when the dialog can take it.
void ShowEditor(TWinControl* editor) {
    editor->SetVisible(true);
    if (editor->CanFocus())
        editor->SetFocus();
}

// The pieces of a list code between its vertical bars, in order.
void SplitListCode(const String& code, TStrings& items) {
    // For "a|b|c" this yields a, b and c. A code with no bar gives itself as the one item, and a
    // trailing bar gives an empty last item.
    size_t start = 0;
    for (size_t bar = code.find('|'); bar != String::npos; bar = code.find('|', start)) {
        items.Add(code.substr(start, bar - start));
        start = bar + 1;
    }
    items.Add(code.substr(start));
}

} // namespace

TAttForm::TAttForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::Attributes1Click));
    BuildForm([this] {
        SetName("AttForm");
        SetCaption("AttForm");
        SetBorderStyle(bsDialog);
        SetBorderIcons({});
        SetClientWidth(240);
        SetClientHeight(210);
        // Edit, ComboBox and NumEdit share top 150; ListBoxClick shows at most one of them at a
        // time.
        ListBox = NewControl<TListBox>(this, this, "ListBox", 4, 4, 232, 140);
        ListBox->OnClick = Handler(this, &TAttForm::ListBoxClick);
        Edit = NewControl<TEdit>(this, this, "Edit", 4, 150, 232, 21);
        ComboBox = NewControl<TComboBox>(this, this, "ComboBox", 4, 150, 232, 21);
        NumEdit = NewControl<TEdit>(this, this, "NumEdit", 4, 150, 60, 21);
        PCCheck = NewControl<TCheckBox>(this, this, "PCCheck", 72, 152, 40, 17);
        PCCheck->SetCaption("%");
        OKButton = NewControl<TButton>(this, this, "OKButton", 80, 180, 75, 25);
        OKButton->SetCaption("OK");
        OKButton->SetDefault(true);
        OKButton->OnClick = Handler(this, &TAttForm::OKButtonClick);
        Button1 = NewControl<TButton>(this, this, "Button1", 161, 180, 75, 25);
        Button1->SetCaption("Cancel");
        Button1->SetCancel(true);
        Button1->SetModalResult(mrCancel);
        ColorDialog = NewComponent<TColorDialog>(this, "ColorDialog");
        ColorDialog->SetOptions({cdAnyColor});
        // Every editor starts hidden until a name with a code is clicked.
        HideEditors();
    });
}

void TAttForm::ListAttributes(const String& tagSection, TStrings& nameValues) {
    ListBox->Items().BeginUpdate();
    ListBox->Items().Clear();
    for (int i = 0; i < nameValues.Count(); ++i) {
        const String line = nameValues.Get(i);
        const size_t equals = line.find('=');
        // Names are lower-cased so that keys differing only in case count as duplicates.
        const String name = LowerCase(line.substr(0, equals));
        // An attribute without a code offers nothing to write; a key given twice is listed once.
        if (equals == String::npos || equals + 1 == line.size() ||
            ListBox->Items().IndexOf(name) >= 0)
            continue;
        ListBox->Items().Add(name);
    }
    ListBox->Items().EndUpdate();
    // Resetting the editors, section and texts keeps an earlier tag's choice from being written
    // for this one.
    HideEditors();
    TagSection = tagSection;
    AttributeText.clear();
    ValueCode.clear();
}

void TAttForm::HideEditors() {
    ComboBox->SetVisible(false);
    Edit->SetVisible(false);
    NumEdit->SetVisible(false);
    PCCheck->SetVisible(false);
}

void TAttForm::ListBoxClick(TObject* /*Sender*/) {
    const int index = ListBox->ItemIndex();
    if (index < 0)
        return;
    const String name = ListBox->Items().Get(index);
    TIniFile catalogue(AttributeCatalogueFile());
    // The section given to ListAttributes picks the tag. A name with no code there returns before
    // the editors are touched.
    ValueCode = catalogue.ReadString(TagSection, name, "");
    if (ValueCode.empty())
        return;
    AttributeText = name;
    NumEdit->SetVisible(false);
    NumEdit->SetText("");
    Edit->SetVisible(false);
    Edit->SetText("");
    ComboBox->SetVisible(false);
    ComboBox->Items().Clear();
    ComboBox->SetText("");
    PCCheck->SetVisible(false);
    PCCheck->SetChecked(false);
    // A bare-name attribute needs no editor.
    if (ValueCode == "0")
        return;
    if (ValueCode == "!") {
        // A colour attribute without a colour is not written.
        if (!ChooseColour())
            AttributeText.clear();
    } else if (ValueCode == "#") {
        ShowEditor(NumEdit);
    } else if (ValueCode == "%") {
        PCCheck->SetVisible(true);
        ShowEditor(NumEdit);
    } else if (ValueCode == "$") {
        ShowEditor(Edit);
    } else {
        SplitListCode(ValueCode, ComboBox->Items());
        // The first choice is preselected, so a list attribute always has a value when OK is
        // pressed.
        ComboBox->SetText(ComboBox->Items().Get(0));
        ShowEditor(ComboBox);
    }
}

bool TAttForm::ChooseColour() {
    if (!ColorDialog->Execute())
        return false;
    // Only the low 24 colour bits are passed on. The text goes into Edit and Edit is shown, so
    // OKButtonClick quotes it as free text.
    Edit->SetText(GlobalForm->HTMLColourText(ColorDialog->Color() & 0xFFFFFF));
    Edit->SetVisible(true);
    return true;
}

String TAttForm::InTagCase(const String& text) const {
    return LowerCaseTag ? LowerCase(text) : UpperCase(text);
}

// For code "%" with 50 typed and % ticked, under upper-case tags, the name "width" becomes
// WIDTH="50%"; unticked, it becomes WIDTH= followed by PlainValue of "50".
void TAttForm::OKButtonClick(TObject* /*Sender*/) {
    // Nothing chosen (or a colour not given): OK writes nothing rather than a bare "=".
    if (!AttributeText.empty()) {
        String text = InTagCase(AttributeText);
        if (ValueCode != "0") {
            text += "=";
            if (ValueCode == "#" || ValueCode == "%")
                text += PCCheck->Checked() ? "\"" + QuotedValue(NumEdit->Text() + "%") + "\""
                                           : PlainValue(NumEdit->Text());
            else if (Edit->Visible())
                text += "\"" + QuotedValue(Edit->Text()) + "\"";
            else
                text += PlainValue(InTagCase(ComboBox->Text()));
        }
        AttributeText = text;
    }
    // The result is mrOk even when nothing was chosen; AttributeText is then empty.
    SetModalResult(mrOk);
}
