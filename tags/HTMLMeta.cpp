#include "tags/HTMLMeta.h"

#include "editor/HelpPointer.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/WriteGate.h"
#include "services/ProgramSettings.h"
#include "widgets/DialogLayout.h"

THTMLMetaForm* HTMLMetaForm = nullptr;

namespace {

// Appended to the date boxes' hints; ShowApplicationHint swaps $DATE for the pattern of the chosen
// date format.
const String DateHint = " If you enter the date as $DATE the RoveVovuri will convert it for you.";

TTabSheet* AddTab(TForm* form, TPageControl* pages, const String& name, const String& caption) {
    auto* sheet = NewComponent<TTabSheet>(form, name);
    sheet->SetPageControl(pages);
    sheet->SetCaption(caption);
    return sheet;
}

// Places the label at x 8 and the box at x 140 with the given height, which the memos set to 60.
// The label's focus control makes its & accelerator reach the box. A hint starting with * is one
// that ShowApplicationHint puts in the hint panel.
template <typename TBox>
TBox* AddField(TForm* form, TWinControl* parent, const String& name, const String& label, int top,
               const String& hint, int height = 21) {
    auto* caption = NewControl<TLabel>(form, parent, name + "Label", 8, top + 4, 130, 13);
    caption->SetCaption(label);
    auto* box = NewControl<TBox>(form, parent, name, 140, top, 300, height);
    caption->SetFocusControl(box);
    box->SetHint(hint);
    return box;
}

TCheckBox* AddHintedCheck(TForm* form, TWinControl* parent, const String& name,
                          const String& caption, int left, int top, const String& hint) {
    auto* box = AddCheck(form, parent, name, caption, left, top, 200);
    box->SetHint(hint);
    return box;
}

// A missing file gives an empty set. Otherwise each line goes in trimmed and lower-cased, so lines
// differing only in case or blanks collapse into one entry.
std::unordered_set<String> LoadExcludedWords() {
    std::unordered_set<String> words;
    if (!FileExists(ExcludedWordsFile()))
        return words;
    TStringList list;
    list.LoadFromFile(ExcludedWordsFile());
    for (int i = 0; i < list.Count(); ++i)
        words.insert(LowerCase(Trim(list[i])));
    return words;
}

// The number at the start of a piece of text, blanks before it skipped, a sign allowed.
int NumberAt(const String& text) {
    const String t = TrimLeft(text);
    size_t i = t.empty() || (t[0] != '-' && t[0] != '+') ? 0 : 1;
    int n = 0;
    // Reading ends at the first non-digit, or once the value reaches 100000, so at most six digits
    // count. " 12abc" gives 12, "-7/" gives -7, and text with no leading digit gives 0.
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9' && n < 100000; ++i)
        n = n * 10 + (t[i] - '0');
    return !t.empty() && t[0] == '-' ? -n : n;
}

// The first "/" of the text, else its first "-"; npos when it has neither.
size_t DateSeparator(const String& text) {
    const size_t slash = text.find('/');
    return slash != String::npos ? slash : text.find('-');
}

// The time part is always midnight GMT. EncodeDate rejects a day the month lacks, such as 31 for
// month 2, and that exception leaves NormaliseDate.
String LongDate(int year, int month, int day) {
    return FormatDateTime("ddd, d mmm, yyyy", EncodeDate(year, month, day)) + " 00:00:00 GMT";
}

} // namespace

String ExcludedWordsFile() {
    return ProgramFolder() + "exwords.txt";
}

THTMLMetaForm::THTMLMetaForm(TComponent* AOwner, const TSettingsKey& settings)
    : TForm(AOwner), FSettings(settings) {
    SetHelpContext(static_cast<int>(HelpContexts::MetaButtonClick));
    BuildForm([this] {
        SetName("HTMLMetaForm");
        SetCaption("Quiltmarker - Meta Tags");
        SetBorderStyle(bsDialog);
        SetClientWidth(470);
        SetClientHeight(420);
        // The page control is made first because each Build step attaches its tab sheet to it;
        // KeySheet, built fourth, becomes the last tab.
        PageControl1 = NewControl<TPageControl>(this, this, "PageControl1", 0, 0, 470, 310);
        BuildGeneralTab();
        BuildAdvancedTab();
        BuildRedirectionTab();
        BuildKeySheet();
        BuildHintAndButtons();
        BuildTabsMenu();
        OnCreate = Handler(this, &THTMLMetaForm::FormCreate);
    });
    // Hints of any control in the application now reach ShowApplicationHint through this hook.
    Application->OnHint = Handler(this, &THTMLMetaForm::ShowApplicationHint);
}

// The hint handler goes with the dialog, which lives to the end of the run.
THTMLMetaForm::~THTMLMetaForm() {
    Application->OnHint = nullptr;
}

void THTMLMetaForm::BuildGeneralTab() {
    GeneralTab = AddTab(this, PageControl1, "GeneralTab", "&General");
    KeywordMemo = AddField<TMemo>(this, GeneralTab, "KeywordMemo", "Keywords", 8,
                                  "*Keywords for search engines, separated by commas.", 60);
    DescriptionEdit =
        AddField<TMemo>(this, GeneralTab, "DescriptionEdit", "Description", 76,
                        "*A short description of the page that search engines show.", 60);
    DescriptionEdit->SetScrollBars(ssVertical);
    DescriptionEdit->OnChange = Handler(this, &THTMLMetaForm::DescriptionEditChange);
    NewControl<TLabel>(this, GeneralTab, "Label1", 140, 140, 130, 13)
        ->SetCaption("Number of characters:");
    NumCharLabel = NewControl<TLabel>(this, GeneralTab, "NumCharLabel", 280, 140, 40, 13);
    NumCharLabel->SetCaption("0");
    RatingEdit = AddField<TEdit>(this, GeneralTab, "RatingEdit", "Rating", 160,
                                 "*The audience the page suits, such as General.");
    RatingEdit->SetText("General");
    RevisitEdit = AddField<TEdit>(this, GeneralTab, "RevisitEdit", "Revisit after", 186,
                                  "*How often search engines should come back, such as 30 days.");
    RevisitEdit->SetText("30 days");
    ObjectTypeEdit = AddField<TEdit>(this, GeneralTab, "ObjectTypeEdit", "Object type", 212,
                                     "*The kind of page, such as Homepage.");
    ObjectTypeEdit->SetText("Homepage");
    KeywordButton = AddButton(this, GeneralTab, "KeywordButton", "Keywords...", 8, 30, 90);
    KeywordButton->SetHint("Count the words of the page to choose keywords from");
    KeywordButton->OnClick = Handler(this, &THTMLMetaForm::KeywordButtonClick);
    ClearAllButton1 = AddButton(this, GeneralTab, "ClearAllButton1", "&Clear All", 8, 236, 90);
    ClearAllButton1->OnClick = Handler(this, &THTMLMetaForm::ClearAllButton1Click);
}

void THTMLMetaForm::BuildAdvancedTab() {
    AdvancedTab = AddTab(this, PageControl1, "AdvancedTab", "&Advanced");
    USDates = AddHintedCheck(this, AdvancedTab, "USDates", "&U.S. date format", 8, 4,
                             "Dates are typed month/day/year");
    USDates->OnClick = Handler(this, &THTMLMetaForm::USDatesClick);
    ISOCheckBox = AddHintedCheck(this, AdvancedTab, "ISOCheckBox", "Swedish/ISO date format", 220,
                                 4, "Dates are typed yyyymmdd");
    ISOCheckBox->OnClick = Handler(this, &THTMLMetaForm::ISOCheckBoxClick);
    CreationEdit = AddField<TEdit>(this, AdvancedTab, "CreationEdit", "Creation date", 26,
                                   "*The date the page was made, as Mon, 17 Jul, 1997 19:24:00 "
                                   "GMT." +
                                       DateHint);
    CreationEdit->OnChange = Handler(this, &THTMLMetaForm::CreationEditChange);
    ExpireEdit = AddField<TEdit>(this, AdvancedTab, "ExpireEdit", "Expiry date", 52,
                                 "*The date the page goes out of date, as Mon, 17 Jul, 1997 "
                                 "19:24:00 GMT." +
                                     DateHint);
    ExpireEdit->OnChange = Handler(this, &THTMLMetaForm::ExpireEditChange);
    DontIndexCheck = AddHintedCheck(this, AdvancedTab, "DontIndexCheck", "Don't inde&x this page",
                                    8, 80, "Search engines are asked not to list the page");
    DontFollowCheck =
        AddHintedCheck(this, AdvancedTab, "DontFollowCheck", "Don't &follow links", 220, 80,
                       "Search engines are asked not to follow the page's links");
    NoCacheCheck = AddHintedCheck(this, AdvancedTab, "NoCacheCheck", "Do &not cache", 8, 100,
                                  "Browsers are asked not to keep a copy of the page");
    ReplyToEdit = AddField<TEdit>(this, AdvancedTab, "ReplyToEdit", "E-mail", 122,
                                  "*The author's e-mail address.");
    TargetWindowEdit = AddField<TEdit>(this, AdvancedTab, "TargetWindowEdit", "Target window", 148,
                                       "The window the page is shown in");
    ResourceTypeCombo = AddField<TComboBox>(this, AdvancedTab, "ResourceTypeCombo", "Resource type",
                                            174, "*The kind of resource.");
    // The empty first item lets the field be chosen blank.
    for (const char* item : {"", "document", "catalog", "bibliography", "news release"})
        ResourceTypeCombo->Items().Add(item);
    DistributionCombo = AddField<TComboBox>(this, AdvancedTab, "DistributionCombo", "Distribution",
                                            200, "*How widely the page is meant.");
    for (const char* item : {"", "global", "domestic", "local", "private"})
        DistributionCombo->Items().Add(item);
    CopyrightEdit = AddField<TEdit>(this, AdvancedTab, "CopyrightEdit", "Copyright", 226,
                                    "*The copyright holder and year.");
    CopyrightLabel = NewControl<TLabel>(this, AdvancedTab, "CopyrightLabel", 140, 250, 200, 13);
    CopyrightLabel->SetCaption("Name - year");
    ClearAllButton2 = AddButton(this, AdvancedTab, "ClearAllButton2", "&Clear All ", 350, 250, 90);
    ClearAllButton2->OnClick = Handler(this, &THTMLMetaForm::ClearAllButton2Click);
    // These controls' hints have no leading *, which ShowApplicationHint would blank, so moving
    // the mouse over them writes their hint straight to the panel.
    for (TControl* control :
         std::initializer_list<TControl*>{DontIndexCheck, DontFollowCheck, USDates, ISOCheckBox,
                                          NoCacheCheck, TargetWindowEdit, KeywordButton})
        control->OnMouseMove = Handler(this, &THTMLMetaForm::ControlMouseMove);
}

void THTMLMetaForm::BuildRedirectionTab() {
    RedirectionTab = AddTab(this, PageControl1, "RedirectionTab", "&Redirection");
    RedirectURLEdit = AddField<TEdit>(this, RedirectionTab, "RedirectURLEdit", "Redirect to (&URL)",
                                      8, "*The page to go on to.");
    RedirectSecsEdit = AddField<TEdit>(this, RedirectionTab, "RedirectSecsEdit", "&After (secs)",
                                       34, "*The seconds to wait before going on.");
    RedirectSecsEdit->SetText("5");
    Button1 = AddButton(this, RedirectionTab, "Button1", "&Clear All ", 8, 64, 90);
}

void THTMLMetaForm::BuildKeySheet() {
    KeySheet = AddTab(this, PageControl1, "KeySheet", "Keywords");
    // Hidden until KeywordButtonClick fills the list and shows it; multi-select lets several words
    // be taken at once.
    KeySheet->SetTabVisible(false);
    KeyList = NewControl<TListBox>(this, KeySheet, "KeyList", 8, 8, 300, 240);
    KeyList->SetMultiSelect(true);
    AddKeyButton = AddButton(this, KeySheet, "AddKeyButton", "Add to Keywords", 320, 8, 130);
    AddKeyButton->OnClick = Handler(this, &THTMLMetaForm::AddKeyButtonClick);
    AddExButton = AddButton(this, KeySheet, "AddExButton", "Add toExclude List", 320, 40, 130);
    AddExButton->OnClick = Handler(this, &THTMLMetaForm::AddExButtonClick);
    Button2 = AddButton(this, KeySheet, "Button2", "&Unselect all", 320, 72, 130);
    Button2->OnClick = Handler(this, &THTMLMetaForm::Button2Click);
}

void THTMLMetaForm::BuildHintAndButtons() {
    HintPanel = NewControl<TPanel>(this, this, "HintPanel", 0, 310, 470, 70);
    NewControl<TLabel>(this, HintPanel, "HintsLabel", 8, 4, 40, 13)->SetCaption("Hints:");
    HintLabel = NewControl<TLabel>(this, HintPanel, "HintLabel", 56, 4, 400, 60);
    HintLabel->SetAutoSize(false);
    HintLabel->SetWordWrap(true);
    HintLabel->SetCaption("");
    ButtonPanel = NewControl<TPanel>(this, this, "ButtonPanel", 0, 380, 470, 40);
    OKButton = AddModalButton(this, ButtonPanel, "OKButton", mrOk, 300, 8);
    OKButton->OnClick = Handler(this, &THTMLMetaForm::OKButtonClick);
    CancelButton = AddModalButton(this, ButtonPanel, "CancelButton", mrCancel, 385, 8);
}

// A menu never shown, for its shortcuts to the pages.
void THTMLMetaForm::BuildTabsMenu() {
    auto* menu = NewComponent<TMainMenu>(this, "MainMenu1");
    TMenuItem* tabs = AddItem(this, menu->Items(), "Tabs1", "Tabs");
    tabs->SetVisible(false);
    struct TTabItem {
        const char* Name;
        const char* Caption;
        WORD Key;
        void (THTMLMetaForm::*Click)(TObject*);
    };
    const TTabItem items[] = {
        {"GeneralTab2", "General", 'G', &THTMLMetaForm::GeneralTab2Click},
        {"AdvancedTab1", "Advanced", 'T', &THTMLMetaForm::AdvancedTab1Click},
        {"RedirectionTab1", "Redirection", 'R', &THTMLMetaForm::RedirectionTab1Click},
    };
    // Gives Ctrl+G, Ctrl+T and Ctrl+R for the General, Advanced and Redirection pages.
    for (const TTabItem& entry : items) {
        TMenuItem* item = AddItem(this, tabs, entry.Name, entry.Caption);
        item->SetShortCut(ShortCut(entry.Key, TShiftState{ssCtrl}));
        item->OnClick = Handler(this, entry.Click);
    }
    SetMenu(menu);
}

// The 5000 ms hint pause applies to the whole application. Both format boxes are unchecked before
// ReadSettings, so only a stored true turns one on, and the dialog opens on the General page.
void THTMLMetaForm::FormCreate(TObject* /*Sender*/) {
    Application->SetHintHidePause(5000);
    USDates->SetChecked(false);
    ISOCheckBox->SetChecked(false);
    ReadSettings();
    PageControl1->SetActivePage(GeneralTab);
}

void THTMLMetaForm::ReadSettings() {
    const TSettingsKey& reg = FSettings;
    reg.Create();
    // A stored flag counts only when it is present and true; otherwise the box keeps the state
    // FormCreate gave it.
    if (reg.ValueExists("Meta USDateFormat") && reg.ReadBool("Meta USDateFormat"))
        USDates->SetChecked(true);
    if (reg.ValueExists("Meta ISODateFormat") && reg.ReadBool("Meta ISODateFormat"))
        ISOCheckBox->SetChecked(true);
    if (reg.ValueExists("Meta EMail"))
        ReplyToEdit->SetText(reg.ReadString("Meta EMail"));
    const String copyright =
        reg.ValueExists("Meta Copyright") ? reg.ReadString("Meta Copyright") : String();
    // Only the holder's name is stored. The current year is appended each time, so a stored holder
    // H shows as "H - year" in both the box and the label under it.
    if (!copyright.empty()) {
        int year = 0, month = 0, day = 0;
        DecodeDate(Date(), year, month, day);
        const String holder = copyright + " - " + IntToStr(year);
        CopyrightEdit->SetText(holder);
        CopyrightLabel->SetCaption(holder);
    }
}

// Reads the 14 text boxes and 3 check boxes. SetFields writes the same set back, and neither
// touches the date format boxes.
TMetaFields THTMLMetaForm::Fields() const {
    TMetaFields f;
    f.Keywords = KeywordMemo->Text();
    f.Description = DescriptionEdit->Text();
    f.Rating = RatingEdit->Text();
    f.Revisit = RevisitEdit->Text();
    f.ObjectType = ObjectTypeEdit->Text();
    f.RedirectURL = RedirectURLEdit->Text();
    f.RedirectSecs = RedirectSecsEdit->Text();
    f.Creation = CreationEdit->Text();
    f.Expire = ExpireEdit->Text();
    f.ReplyTo = ReplyToEdit->Text();
    f.ResourceType = ResourceTypeCombo->Text();
    f.Distribution = DistributionCombo->Text();
    f.Copyright = CopyrightEdit->Text();
    f.TargetWindow = TargetWindowEdit->Text();
    f.DontIndex = DontIndexCheck->Checked();
    f.DontFollow = DontFollowCheck->Checked();
    f.NoCache = NoCacheCheck->Checked();
    return f;
}

void THTMLMetaForm::SetFields(const TMetaFields& f) {
    KeywordMemo->SetText(f.Keywords);
    DescriptionEdit->SetText(f.Description);
    RatingEdit->SetText(f.Rating);
    RevisitEdit->SetText(f.Revisit);
    ObjectTypeEdit->SetText(f.ObjectType);
    RedirectURLEdit->SetText(f.RedirectURL);
    RedirectSecsEdit->SetText(f.RedirectSecs);
    CreationEdit->SetText(f.Creation);
    ExpireEdit->SetText(f.Expire);
    ReplyToEdit->SetText(f.ReplyTo);
    ResourceTypeCombo->SetText(f.ResourceType);
    DistributionCombo->SetText(f.Distribution);
    CopyrightEdit->SetText(f.Copyright);
    TargetWindowEdit->SetText(f.TargetWindow);
    DontIndexCheck->SetChecked(f.DontIndex);
    DontFollowCheck->SetChecked(f.DontFollow);
    NoCacheCheck->SetChecked(f.NoCache);
}

void THTMLMetaForm::ShowApplicationHint(TObject* /*Sender*/) {
    const String& hint = Application->Hint();
    // Only hints starting with * are shown, without the *; any other hint, including an empty one,
    // clears the panel.
    if (hint.empty() || hint[0] != '*') {
        HintLabel->SetCaption("");
        return;
    }
    String text = hint.substr(1);
    const size_t date = text.find("$DATE");
    // The first $DATE becomes the chosen format's pattern: m/d/yy when U.S. is checked, else
    // yyyymmdd when ISO is, else d/m/yy. The 5 is the length of $DATE.
    if (date != String::npos) {
        const char* pattern = USDates->Checked()       ? "m/d/yy"
                              : ISOCheckBox->Checked() ? "yyyymmdd"
                                                       : "d/m/yy";
        text.replace(date, 5, pattern);
    }
    HintLabel->SetCaption(text);
}

void THTMLMetaForm::ControlMouseMove(TObject* Sender, TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
    // Sender is always one of the controls wired in BuildAdvancedTab, so the cast to TControl
    // holds.
    HintLabel->SetCaption(static_cast<TControl*>(Sender)->Hint());
}

void THTMLMetaForm::WriteDateFormats() {
    FSettings.WriteBool("Meta USDateFormat", USDates->Checked());
    FSettings.WriteBool("Meta ISODateFormat", ISOCheckBox->Checked());
}

// Checking one format box unchecks the other. Both states are written to the settings on every
// click, checked or not.
void THTMLMetaForm::USDatesClick(TObject* /*Sender*/) {
    if (USDates->Checked())
        ISOCheckBox->SetChecked(false);
    WriteDateFormats();
}

void THTMLMetaForm::ISOCheckBoxClick(TObject* /*Sender*/) {
    if (ISOCheckBox->Checked())
        USDates->SetChecked(false);
    WriteDateFormats();
}

String THTMLMetaForm::NormaliseDate(const String& text) const {
    // In ISO mode the first eight characters are read as yyyy, mm and dd, so 19970717 gives
    // LongDate(1997, 7, 17). Shorter text, a year outside 1900 to 2050, a month outside 1 to 12 or
    // a day outside 1 to 31 is left as typed. A long form starts with the weekday's letters, reads
    // as year 0 and so passes through unchanged.
    if (ISOCheckBox->Checked()) {
        if (text.size() < 8)
            return text;
        const int year = NumberAt(text.substr(0, 4));
        const int month = NumberAt(text.substr(4, 2));
        const int day = NumberAt(text.substr(6, 2));
        if (year < 1900 || year > 2050 || month < 1 || month > 12 || day < 1 || day > 31)
            return text;
        return LongDate(year, month, day);
    }
    // Short forms use / or -. For 17/7/97 the first separator is at 2 and rest is 7/97, whose
    // separator is at 1 with two characters after it. Year 97 becomes 1997, a is 17 and b is 7,
    // giving LongDate(1997, 7, 17); with U.S. checked it gives LongDate(1997, 17, 7), which
    // raises.
    const size_t first = DateSeparator(text);
    if (first == String::npos)
        return text;
    const String rest = text.substr(first + 1);
    const size_t second = DateSeparator(rest);
    // Until at least two characters follow the second separator, the text is returned as typed, so
    // a date being typed is not converted at its first year digit. The long form has neither
    // separator and is also returned unchanged.
    if (second == String::npos || rest.size() - second - 1 < 2)
        return text;
    int year = NumberAt(rest.substr(second + 1));
    // Two-digit years 81 to 99 fall in the 1900s and all others in the 2000s: 05 gives 2005 and 80
    // gives 2080.
    year += year >= 81 && year <= 99 ? 1900 : 2000;
    const int a = NumberAt(text);
    const int b = NumberAt(rest);
    return USDates->Checked() ? LongDate(year, a, b) : LongDate(year, b, a);
}

// A date that does not exist is reported as every other failure of a command is; the box keeps
// what was typed.
void THTMLMetaForm::NormaliseDateIn(TEdit* edit) {
    try {
        const String normal = NormaliseDate(edit->Text());
        // A converted box gets the long form, which normalising again leaves unchanged, so a
        // change event fired by SetText stops there.
        if (normal != edit->Text())
            edit->SetText(normal);
    } catch (const Exception& error) {
        Application->ShowException(error);
    }
}

void THTMLMetaForm::CreationEditChange(TObject* /*Sender*/) {
    NormaliseDateIn(CreationEdit);
}

void THTMLMetaForm::ExpireEditChange(TObject* /*Sender*/) {
    NormaliseDateIn(ExpireEdit);
}

void THTMLMetaForm::DescriptionEditChange(TObject* /*Sender*/) {
    // The count is the size of the description's String, redone on every change.
    NumCharLabel->SetCaption(IntToStr(static_cast<int64_t>(DescriptionEdit->Text().size())));
}

void THTMLMetaForm::ClearAllButton1Click(TObject* /*Sender*/) {
    // Clears the General page's boxes together with both Redirection boxes. Rating, revisit and
    // object type are left empty, not set back to their starting texts.
    for (TWinControl* box :
         std::initializer_list<TWinControl*>{KeywordMemo, DescriptionEdit, RatingEdit, RevisitEdit,
                                             ObjectTypeEdit, RedirectURLEdit, RedirectSecsEdit})
        box->SetText("");
}

void THTMLMetaForm::ClearAllButton2Click(TObject* /*Sender*/) {
    // Clears the Advanced page's boxes and its three other check boxes; the date format boxes keep
    // their state.
    for (TWinControl* box : std::initializer_list<TWinControl*>{
             CreationEdit, ExpireEdit, ReplyToEdit, ResourceTypeCombo, DistributionCombo,
             CopyrightEdit, TargetWindowEdit})
        box->SetText("");
    for (TCheckBox* box : {DontIndexCheck, DontFollowCheck, NoCacheCheck})
        box->SetChecked(false);
}

void THTMLMetaForm::KeywordButtonClick(TObject* /*Sender*/) {
    // With no SourceEditor, an empty text is counted. When no words are found the old list stays,
    // and the keyword page is still shown.
    const std::vector<TKeywordCount> counts =
        CountKeywords(SourceEditor ? SourceEditor->Text() : String(), LoadExcludedWords());
    if (counts.empty())
        ShowMessage("No words found");
    else {
        KeyList->Clear();
        for (const TKeywordCount& keyword : counts)
            KeyList->Items().Add(KeywordItem(keyword));
    }
    KeySheet->SetTabVisible(true);
    PageControl1->SetActivePage(KeySheet);
}

std::vector<String> THTMLMetaForm::SelectedWords() const {
    std::vector<String> words;
    // Items hold KeywordItem text, so WordOfItem takes the word back out of each.
    for (int i = 0; i < KeyList->Items().Count(); ++i)
        if (KeyList->Selected(i))
            words.push_back(WordOfItem(KeyList->Items()[i]));
    return words;
}

void THTMLMetaForm::AddKeyButtonClick(TObject* /*Sender*/) {
    String joined;
    // Selected words are joined with commas and appended after a comma: keywords a,b plus selected
    // c and d give a,b,c,d. With nothing selected, the memo and the page stay as they are.
    for (const String& word : SelectedWords())
        joined += (joined.empty() ? "" : ",") + word;
    if (joined.empty())
        return;
    const String old = KeywordMemo->Text();
    KeywordMemo->SetText(old.empty() ? joined : old + "," + joined);
    PageControl1->SetActivePage(GeneralTab);
}

// The words are added to the list as it is on disk when written: what another program added
// to it meanwhile stays.
void THTMLMetaForm::AddExButtonClick(TObject* /*Sender*/) {
    try {
        // UpdateFile passes the file's current contents and writes back what the lambda returns. A
        // word already in the list is not added again.
        UpdateFile(ExcludedWordsFile(), [this](String bytes) {
            TStringList list;
            list.SetText(bytes);
            for (const String& word : SelectedWords())
                if (list.IndexOf(word) < 0)
                    list.Add(word);
            return list.Text();
        });
    } catch (const Exception& error) {
        MessageBox(Handle(), error.Message(), "Quiltmarker", MB_OK | MB_ICONERROR);
        return;
    }
    ShowMessage("Words successfully saved to exclude list");
}

void THTMLMetaForm::Button2Click(TObject* /*Sender*/) {
    for (int i = 0; i < KeyList->Items().Count(); ++i)
        KeyList->SetSelected(i, false);
}

void THTMLMetaForm::GeneralTab2Click(TObject* /*Sender*/) {
    PageControl1->SetActivePage(GeneralTab);
}

void THTMLMetaForm::AdvancedTab1Click(TObject* /*Sender*/) {
    PageControl1->SetActivePage(AdvancedTab);
}

void THTMLMetaForm::RedirectionTab1Click(TObject* /*Sender*/) {
    PageControl1->SetActivePage(RedirectionTab);
}

void THTMLMetaForm::OKButtonClick(TObject* /*Sender*/) {
    const String copyright = CopyrightEdit->Text();
    if (!copyright.empty()) {
        FSettings.WriteString("Meta Copyright", copyright.substr(0, copyright.find(" - ")));
        FSettings.WriteString("Meta EMail", ReplyToEdit->Text());
    }
    SetModalResult(mrOk);
}
