/*
 * Builds the Global Find and Replace options dialog in code and records which action the user
 * chose before it closes. Find All and Replace All each refuse an empty "Find what", then set
 * FindOnly and Action and close; Cancel sets Action to 0 and closes. The caller reads Action and
 * FindOnly once the form has closed. Clicking either radio button stores the file kind under
 * "FindType", but only when the form was handed a settings key; StoredFindTypeIsText reads that
 * value back.
 */
#include "editor/FindReplaceForm.h"

#include "editor/HelpPointer.h"
#include "platform/Events.h"
#include "platform/StdCtrls.h"

TFindReplaceForm* FindReplaceForm = nullptr;

// A key with no "FindType" value, or with any string other than "text", means HTML only.
bool StoredFindTypeIsText(const TSettingsKey& settings) {
    return settings.ValueExists("FindType") && settings.ReadString("FindType") == "text";
}

TFindReplaceForm::TFindReplaceForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::GlobalReplaceClick));
    BuildForm([this] {
        SetName("FindReplaceForm");
        SetCaption("Quiltmarker - Global Find and Replace");
        SetBorderStyle(bsDialog);
        SetClientWidth(420);
        SetClientHeight(270);
        BuildControls();
    });
}

void TFindReplaceForm::BuildControls() {
    Label1 = NewControl<TLabel>(this, this, "Label1", 8, 8, 100, 13);
    Label1->SetCaption("Fi&nd what:");
    FindMemo = NewControl<TMemo>(this, this, "FindMemo", 8, 24, 300, 60);
    Label2 = NewControl<TLabel>(this, this, "Label2", 8, 92, 100, 13);
    Label2->SetCaption("Re&place with:");
    ReplaceMemo = NewControl<TMemo>(this, this, "ReplaceMemo", 8, 108, 300, 60);
    Button1 = NewControl<TButton>(this, this, "Button1", 320, 24, 90, 25);
    Button1->SetCaption("&Find All");
    Button1->OnClick = Handler(this, &TFindReplaceForm::Button1Click);
    Button3 = NewControl<TButton>(this, this, "Button3", 320, 56, 90, 25);
    Button3->SetCaption("&Replace All");
    Button3->OnClick = Handler(this, &TFindReplaceForm::Button3Click);
    Button4 = NewControl<TButton>(this, this, "Button4", 320, 88, 90, 25);
    Button4->SetCaption("Cancel");
    Button4->SetCancel(true);
    Button4->OnClick = Handler(this, &TFindReplaceForm::Button4Click);
    CaseCheck = NewControl<TCheckBox>(this, this, "CaseCheck", 8, 180, 140, 17);
    CaseCheck->SetCaption("&Case sensitive");
    ShowLinesCheck = NewControl<TCheckBox>(this, this, "ShowLinesCheck", 8, 204, 140, 17);
    ShowLinesCheck->SetCaption("&Show Lines");
    RadioGroup1 = NewControl<TGroupBox>(this, this, "RadioGroup1", 160, 176, 250, 80);
    RadioGroup1->SetCaption(" File Types ");
    HTMLCheck = NewControl<TRadioButton>(this, RadioGroup1, "HTMLCheck", 10, 20, 220, 17);
    HTMLCheck->SetCaption("&HTML only");
    HTMLCheck->SetHint("*.*htm*");
    TextCheck = NewControl<TRadioButton>(this, RadioGroup1, "TextCheck", 10, 44, 220, 17);
    TextCheck->SetCaption("&All text files");
    TextCheck->SetHint("See Preferences/Text Files in main menu");
    // Both radio buttons share one handler, which stores whichever button is now checked. The
    // choice is kept at the click, not when the dialog closes.
    for (TRadioButton* button : {HTMLCheck, TextCheck}) {
        button->SetShowHint(true);
        button->OnClick = Handler(this, &TFindReplaceForm::HTMLCheckClick);
    }
}

// An empty "Find what" would run over every selected file and find nothing in any of them, so
// the dialog says so and stays open for the text.
bool TFindReplaceForm::HasFindText() {
    if (!FindMemo->Text().empty())
        return true;
    ShowMessage("There is nothing to find: type the text to look for in \"Find what\".");
    // Focus moves only when the memo can take it. Otherwise only the message is shown.
    if (FindMemo->CanFocus())
        FindMemo->SetFocus();
    return false;
}

void TFindReplaceForm::Button1Click(TObject* /*Sender*/) {
    if (!HasFindText())
        return;
    // Action 1 with FindOnly true is what the caller sees after Find All.
    FindOnly = true;
    Action = 1;
    Close();
}

void TFindReplaceForm::Button3Click(TObject* /*Sender*/) {
    if (!HasFindText())
        return;
    FindOnly = false;
    Action = 2;
    Close();
}

void TFindReplaceForm::Button4Click(TObject* /*Sender*/) {
    // Button4 is the Cancel button, so Escape also comes here; Action 0 tells the caller to run
    // nothing.
    Action = 0;
    Close();
}

void TFindReplaceForm::HTMLCheckClick(TObject* /*Sender*/) {
    // With no key handed over, the click changes only the radio buttons.
    if (FSettings)
        FSettings->WriteString("FindType", TextCheck->Checked() ? "text" : "html");
}
