#pragma once
// The Global Find and Replace options: the texts, case, the line report and the kind of files,
// whose choice is stored the moment it is clicked.

#include "platform/Forms.h"
#include "services/Settings.h"

#include <optional>

class TLabel;
class TMemo;
class TButton;
class TCheckBox;
class TGroupBox;
class TRadioButton;

class TFindReplaceForm : public TForm {
public:
    explicit TFindReplaceForm(TComponent* AOwner);

    TLabel* Label1 = nullptr;
    TMemo* FindMemo = nullptr;
    TLabel* Label2 = nullptr;
    TMemo* ReplaceMemo = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button3 = nullptr;
    TButton* Button4 = nullptr;
    TCheckBox* CaseCheck = nullptr;
    TCheckBox* ShowLinesCheck = nullptr;
    TGroupBox* RadioGroup1 = nullptr;
    TRadioButton* HTMLCheck = nullptr;
    TRadioButton* TextCheck = nullptr;

    bool FindOnly = false;
    // 0 cancelled, 1 Find All, 2 Replace All.
    int Action = 0;

    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Button4Click(TObject* Sender);
    void HTMLCheckClick(TObject* Sender);
    // Where the choice of files is kept as it is clicked; a form handed none keeps it nowhere.
    void HandSettings(const TSettingsKey& settings) { FSettings = settings; }

private:
    std::optional<TSettingsKey> FSettings;
    void BuildControls();
    bool HasFindText();
};

extern TFindReplaceForm* FindReplaceForm;

// The stored kind of files ("FindType"): true for all text files, false for HTML only.
bool StoredFindTypeIsText(const TSettingsKey& settings);
