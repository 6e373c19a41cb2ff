/*
 * Builds in code a dialog whose tabbed lists hold groups of publish folders, with the publisher's
 * clean-up options beside them. FormCreate reads the last tab, the log flag, the group names and
 * the shared options, and only then binds the option handlers, each of which writes its value at
 * once. FormShow takes the stored values of four keys. Finish writes every stored group's folders
 * as numbered entries and sets mrOk, and FormClose puts the snapshot back whenever the result is
 * not mrOk, undoing option clicks and tab renames.
 */
#include "publish/HTMLFolderSelect.h"

#include "editor/HelpPointer.h"
#include "platform/Classes.h"
#include "platform/ComCtrls.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "publish/PublishSettings.h"
#include "widgets/QmFilSys.h"

#include <cctype>

TFolderSelectForm* FolderSelectForm = nullptr;

namespace {

// This is the width of each tab. It also sets the rename box's width, which is 4 less.
const int TabWidth = 67;

// Group numbers shown in captions start at 1.
String GroupCaption(int group) {
    return "Group " + IntToStr(group);
}

// "3-12": entry 12 of group 3.
bool IsGroupEntryName(const String& name) {
    // Only the first dash counts as the separator, and every other character must be a digit.
    // "3-12" passes, while "-5", "3-", "3-1-2" and "LastTab" fail, so WriteStoredGroups deletes
    // group entries and keeps the dialog's other values.
    const size_t dash = name.find('-');
    if (dash == String::npos || dash == 0 || dash + 1 == name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

bool ListHolds(TStrings& items, const String& folder) {
    // Compares the items for equality, so a folder is added to a group only once.
    for (int i = 0; i < items.Count(); ++i)
        if (items[i] == folder)
            return true;
    return false;
}

// An absent value keeps current, so the form's built-in default stands when nothing is stored.
bool ReadBoolValue(const TSettingsKey& key, const String& name, bool current) {
    return key.ValueExists(name) ? key.ReadBool(name) : current;
}

} // namespace

TFolderSelectForm::TFolderSelectForm(TComponent* AOwner, const TSettingsKey& settings)
    : TForm(AOwner), FSettings(settings) {
    SetHelpContext(static_cast<int>(HelpContexts::MultiPublish1Click));
    BuildForm([this] {
        SetName("FolderSelectForm");
        SetCaption("Quiltmarker - Select Folders");
        SetBorderStyle(bsDialog);
        SetClientWidth(702);
        SetClientHeight(283);
        BuildControls();
        OnCreate = Handler(this, &TFolderSelectForm::FormCreate);
    });
    OnShow = Handler(this, &TFolderSelectForm::FormShow);
    OnClose = Handler(this, &TFolderSelectForm::FormClose);
}

void TFolderSelectForm::BuildControls() {
    BuildFolderChoice();
    BuildGroupTabs();
    BuildOptions();
    // The rename box is made last and hidden; TabNameButtonClick moves it over the active tab when
    // renaming starts.
    Edit1 = NewControl<TEdit>(this, this, "Edit1", 0, 21, TabWidth - 4, 17);
    Edit1->SetColor(clBtnFace);
    Edit1->SetVisible(false);
    Edit1->OnKeyDown = Handler(this, &TFolderSelectForm::Edit1KeyDown);
}

void TFolderSelectForm::BuildFolderChoice() {
    DriveCombo = NewControl<TQmDriveComboBox>(this, this, "DriveCombo", 8, 8, 185, 22);
    DirListBox = NewControl<TQmDirectoryListBox>(this, this, "DirListBox", 8, 34, 185, 134);
    PubCheck = NewControl<TLabel>(this, this, "PubCheck", 8, 172, 185, 13);
    PubCheck->SetAutoSize(false);
    PubCheck->SetAlignment(taCenter);
    FinishButton = NewControl<TButton>(this, this, "FinishButton", 8, 190, 88, 25);
    FinishButton->SetCaption("&Finish");
    FinishButton->OnClick = Handler(this, &TFolderSelectForm::FinishButtonClick);
    CancelButton = NewControl<TButton>(this, this, "CancelButton", 105, 190, 88, 25);
    CancelButton->SetCaption("&Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
    CancelButton->OnClick = Handler(this, &TFolderSelectForm::CancelButtonClick);

    RevisionGroupBox = NewControl<TGroupBox>(this, this, "RevisionGroupBox", 8, 222, 185, 53);
    RevisionGroupBox->SetCaption("Revision");
    // The revision box is built hidden, with None checked.
    RevisionGroupBox->SetVisible(false);
    MajorRevButton =
        NewControl<TRadioButton>(this, RevisionGroupBox, "MajorRevButton", 8, 22, 55, 17);
    MajorRevButton->SetCaption("Major");
    MinorRevButton =
        NewControl<TRadioButton>(this, RevisionGroupBox, "MinorRevButton", 66, 22, 55, 17);
    MinorRevButton->SetCaption("Minor");
    NoRevCheck = NewControl<TRadioButton>(this, RevisionGroupBox, "NoRevCheck", 124, 22, 55, 17);
    NoRevCheck->SetCaption("None");
    NoRevCheck->SetChecked(true);
}

void TFolderSelectForm::BuildGroupTabs() {
    PageControl1 = NewControl<TPageControl>(this, this, "PageControl1", 200, 8, 354, 268);
    PageControl1->SetMultiLine(true);
    PageControl1->SetTabWidth(TabWidth);
    // Tabs past StoredGroupCount are captioned "Temp", and their lists are never written to the
    // store. The arrays are indexed from 0, while tab numbers elsewhere start at 1.
    for (int i = 0; i < GroupCount; ++i) {
        const size_t at = static_cast<size_t>(i);
        TTabSheet* sheet = NewComponent<TTabSheet>(this, "TabSheet" + IntToStr(i + 1));
        sheet->SetPageControl(PageControl1);
        sheet->SetCaption(i < StoredGroupCount ? GroupCaption(i + 1) : String("Temp"));
        TLabel* header = NewControl<TLabel>(this, sheet, "Label" + IntToStr(i + 1), 8, 4, 200, 13);
        header->SetCaption("Publish files to...");
        GroupLists[at] =
            NewControl<TListBox>(this, sheet, "ListBox" + IntToStr(i + 1) + "Pub", 8, 20, 330, 190);
        TabSheets[at] = sheet;
    }
    PageControl1->SetActivePageIndex(0);
}

// The options' captions need a wider column than their first design gave them: the group tabs
// give up the room. The panel ends above the two check boxes below it, which stay in view when
// it is hidden.
void TFolderSelectForm::BuildOptions() {
    PubAddButton = NewControl<TButton>(this, this, "PubAddButton", 560, 8, 136, 25);
    PubAddButton->SetCaption("< Add");
    PubAddButton->OnClick = Handler(this, &TFolderSelectForm::PubAddButtonClick);
    PubDeleteButton = NewControl<TButton>(this, this, "PubDeleteButton", 560, 38, 136, 25);
    PubDeleteButton->SetCaption("> Delete");
    PubDeleteButton->OnClick = Handler(this, &TFolderSelectForm::PubDeleteButtonClick);
    TabNameButton = NewControl<TButton>(this, this, "TabNameButton", 560, 68, 136, 25);
    TabNameButton->SetCaption("<-- Edit Tab Name");
    TabNameButton->OnClick = Handler(this, &TFolderSelectForm::TabNameButtonClick);

    Panel2 = NewControl<TPanel>(this, this, "Panel2", 560, 96, 136, 150);
    Panel2->SetVisible(false);
    TLabel* length = NewControl<TLabel>(this, Panel2, "Label13", 4, 4, 128, 13);
    length->SetCaption("Text length");
    CompactCheck = NewControl<TCheckBox>(this, Panel2, "CompactCheck", 4, 18, 128, 17);
    CompactCheck->SetCaption("&Compact File");
    LineLengthEdit = NewControl<TEdit>(this, Panel2, "LineLengthEdit", 4, 36, 40, 21);
    // The line length starts at 80, and the up-down keeps it within 25 to 200. Both line-length
    // controls start disabled.
    LineLengthEdit->SetText("80");
    LineLengthEdit->SetEnabled(false);
    LineLengthButtons = NewControl<TUpDown>(this, Panel2, "LineLengthButtons", 44, 36, 15, 21);
    LineLengthButtons->SetMin(25);
    LineLengthButtons->SetMax(200);
    LineLengthButtons->SetAssociate(LineLengthEdit);
    LineLengthButtons->SetPosition(80);
    LineLengthButtons->SetEnabled(false);
    WrapTextCheck = NewControl<TCheckBox>(this, Panel2, "WrapTextCheck", 4, 58, 128, 17);
    WrapTextCheck->SetCaption("&Wrap Text");
    UpperCaseButton = NewControl<TRadioButton>(this, Panel2, "UpperCaseButton", 4, 76, 128, 17);
    UpperCaseButton->SetCaption("Upper case tags");
    // Upper case is the tag default until LoadOptions reads a stored choice.
    UpperCaseButton->SetChecked(true);
    LowerCaseButton = NewControl<TRadioButton>(this, Panel2, "LowerCaseButton", 4, 94, 128, 17);
    LowerCaseButton->SetCaption("Lower case tags");
    NoChangeButton = NewControl<TRadioButton>(this, Panel2, "NoChangeButton", 4, 112, 128, 17);
    NoChangeButton->SetCaption("No change to tags");
    BlankLinesCheck = NewControl<TCheckBox>(this, Panel2, "BlankLinesCheck", 4, 130, 128, 17);
    BlankLinesCheck->SetCaption("&Remove blank lines");
    RemoveCommentsCheck =
        NewControl<TCheckBox>(this, this, "RemoveCommentsCheck", 560, 248, 136, 17);
    RemoveCommentsCheck->SetCaption("Remove C&omments");
    LogCheck = NewControl<TCheckBox>(this, this, "LogCheck", 560, 265, 136, 17);
    LogCheck->SetCaption("Log this operation");
}

void TFolderSelectForm::FormCreate(TObject* /*Sender*/) {
    // Unchecked first, so a missing key leaves logging off.
    LogCheck->SetChecked(false);
    const TSettingsKey multiPublish = FSettings.Key(MultiPublishKey);
    if (multiPublish.Exists()) {
        LogCheck->SetChecked(ReadBoolValue(multiPublish, "Log", false));
        // LastTab is 1-based and defaults to 1. A value outside 1 to GroupCount is ignored, and
        // the first page stays active. A stored 3 opens page index 2.
        const int tab =
            multiPublish.ValueExists("LastTab") ? multiPublish.ReadInteger("LastTab") : 1;
        if (tab >= 1 && tab <= GroupCount)
            PageControl1->SetActivePageIndex(tab - 1);
    }
    const TSettingsKey groupNames = FSettings.Key(MultiFoldersKey);
    // Names are stored under the tab's 0-based index, the same name RenameActiveTab writes; Temp
    // tabs have no stored name.
    for (int i = 0; i < StoredGroupCount; ++i)
        if (groupNames.ValueExists(IntToStr(i)))
            TabSheets[static_cast<size_t>(i)]->SetCaption(groupNames.ReadString(IntToStr(i)));
    LoadOptions();
    BindOptions();
}

// The shared clean-up options; the enabling of the wrap and line-length controls stays as the
// form has it until one of the two boxes is clicked.
void TFolderSelectForm::LoadOptions() {
    const TSettingsKey publish = FSettings.Key(PublishKey);
    RemoveCommentsCheck->SetChecked(
        ReadBoolValue(publish, "Remove Comments", RemoveCommentsCheck->Checked()));
    WrapTextCheck->SetChecked(ReadBoolValue(publish, "WrapText", WrapTextCheck->Checked()));
    // CompactFile is read as a number, and any non-zero value checks the box, while the other
    // boxes are read through ReadBoolValue.
    if (publish.ValueExists("CompactFile"))
        CompactCheck->SetChecked(publish.ReadInteger("CompactFile") != 0);
    if (publish.ValueExists("LineLength"))
        LineLengthEdit->SetText(publish.ReadString("LineLength"));
    BlankLinesCheck->SetChecked(
        ReadBoolValue(publish, "RemoveBlankLines", BlankLinesCheck->Checked()));
    const TSettingsKey tags = FSettings.Key(PublishTagsKey);
    UpperCaseButton->SetChecked(ReadBoolValue(tags, "UpperCase", UpperCaseButton->Checked()));
    LowerCaseButton->SetChecked(ReadBoolValue(tags, "LowerCase", LowerCaseButton->Checked()));
    NoChangeButton->SetChecked(ReadBoolValue(tags, "NoChange", NoChangeButton->Checked()));
}

// Bound once the stored options are shown, so that showing them writes nothing back.
void TFolderSelectForm::BindOptions() {
    CompactCheck->OnClick = Handler(this, &TFolderSelectForm::CompactCheckClick);
    WrapTextCheck->OnClick = Handler(this, &TFolderSelectForm::WrapTextCheckClick);
    BlankLinesCheck->OnClick = Handler(this, &TFolderSelectForm::BlankLinesCheckClick);
    RemoveCommentsCheck->OnClick = Handler(this, &TFolderSelectForm::RemoveCommentsCheckClick);
    LogCheck->OnClick = Handler(this, &TFolderSelectForm::LogCheckClick);
    // All three buttons share one handler, which stores all three states.
    for (TRadioButton* button : {UpperCaseButton, LowerCaseButton, NoChangeButton})
        button->OnClick = Handler(this, &TFolderSelectForm::UpperCaseButtonClick);
}

// Any mode other than 1 gives null. Tab -1 means the active page, turned into its 1-based number,
// and a tab outside 1 to GroupCount gives null. Active page index 2 gives tab 3 and GroupLists[2].
TListBox* TFolderSelectForm::GroupFolderList(int tab, int mode) {
    if (mode != 1)
        return nullptr;
    if (tab == -1)
        tab = PageControl1->ActivePageIndex() + 1;
    if (tab < 1 || tab > GroupCount)
        return nullptr;
    return GroupLists[static_cast<size_t>(tab - 1)];
}

void TFolderSelectForm::PubAddButtonClick(TObject* /*Sender*/) {
    TListBox* group = GroupFolderList(-1, 1);
    const String folder = DirListBox->Directory();
    // A null list means nothing is added, and a folder already in the group is skipped.
    if (group && !ListHolds(group->Items(), folder))
        group->Items().Add(folder);
}

void TFolderSelectForm::PubDeleteButtonClick(TObject* /*Sender*/) {
    TListBox* group = GroupFolderList(-1, 1);
    // ItemIndex is -1 when nothing is selected, and then nothing is deleted.
    if (group && group->ItemIndex() >= 0)
        group->Items().Delete(group->ItemIndex());
}

void TFolderSelectForm::TabNameButtonClick(TObject* /*Sender*/) {
    // The button toggles: a second press while the box is shown commits the name, as Enter does.
    if (Edit1->Visible()) {
        RenameActiveTab();
        return;
    }
    PlaceEditOverActiveTab();
    // The box starts with the current caption, so committing without typing keeps that caption.
    Edit1->SetText(PageControl1->ActivePage()->Caption());
    Edit1->SetVisible(true);
    Edit1->BringToFront();
    if (Edit1->CanFocus())
        Edit1->SetFocus();
}

// The tabs run in one row that scrolls, so the box goes where the active tab stands now, over
// its caption, rather than where a fixed grid of tabs would put it.
void TFolderSelectForm::PlaceEditOverActiveTab() {
    // TabRect is relative to the page control, so the control's Left and Top are added to reach
    // form coordinates.
    const TRect tab = PageControl1->TabRect(PageControl1->ActivePage()->TabIndex());
    const int inset = 2;
    // The box is narrowed by the inset on each side and centred vertically. A 20-pixel tab and the
    // 17-pixel box give an offset of 1, since integer division drops the half.
    Edit1->SetBounds(PageControl1->Left() + tab.Left + inset,
                     PageControl1->Top() + tab.Top + (tab.Height() - Edit1->Height()) / 2,
                     tab.Width() - 2 * inset, Edit1->Height());
}

void TFolderSelectForm::Edit1KeyDown(TObject* /*Sender*/, WORD& Key, TShiftState /*Shift*/) {
    // 13 is the Return key; no other key is handled here.
    if (Key == 13)
        RenameActiveTab();
}

// The "Temp" tab's name lasts only while the dialog is open.
void TFolderSelectForm::RenameActiveTab() {
    const int index = PageControl1->ActivePageIndex();
    PageControl1->ActivePage()->SetCaption(Edit1->Text());
    Edit1->SetVisible(false);
    // Tabs from StoredGroupCount onward are Temp tabs, renamed on screen only.
    if (index >= StoredGroupCount)
        return;
    // Written at once; FormClose puts the old name back unless the dialog ends with Finish.
    FSettings.Key(MultiFoldersKey).WriteString(IntToStr(index), Edit1->Text());
}

void TFolderSelectForm::FinishButtonClick(TObject* /*Sender*/) {
    // Written before the modal result is set, so that FormClose sees mrOk and keeps the store as
    // written.
    WriteStoredGroups();
    SetModalResult(mrOk);
}

void TFolderSelectForm::WriteStoredGroups() {
    const TSettingsKey multiPublish = FSettings.Key(MultiPublishKey);
    TStringList names;
    multiPublish.GetValueNames(&names);
    // Every old group entry goes first, so folders removed from a list and groups left empty leave
    // nothing behind.
    for (int i = 0; i < names.Count(); ++i)
        if (IsGroupEntryName(names[i]))
            multiPublish.DeleteValue(names[i]);
    multiPublish.WriteString("LastMultiDir", DirListBox->Directory());
    multiPublish.WriteInteger("LastTab", PageControl1->ActivePageIndex() + 1);
    // Entries are renumbered from 1 in each group: group 2 holding A and B gives "2-1" = A and
    // "2-2" = B. Temp tabs are not written.
    for (int group = 1; group <= StoredGroupCount; ++group) {
        TStrings& folders = GroupFolderList(group, 1)->Items();
        for (int entry = 0; entry < folders.Count(); ++entry)
            multiPublish.WriteString(IntToStr(group) + "-" + IntToStr(entry + 1), folders[entry]);
    }
}

void TFolderSelectForm::CancelButtonClick(TObject* /*Sender*/) {
    // Any result other than mrOk makes FormClose put the snapshot back.
    SetModalResult(mrCancel);
}

void TFolderSelectForm::FormShow(TObject* /*Sender*/) {
    FShownValues.Clear();
    // MultiFoldersKey is taken too, so tab names written while the dialog is open are undone along
    // with the options.
    for (const String& key : {PublishKey, PublishTagsKey, MultiPublishKey, MultiFoldersKey})
        FShownValues.Take(FSettings.Key(key));
}

// Cancel, Escape and the close box store nothing; only Finish keeps what was changed.
void TFolderSelectForm::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {
    if (ModalResult() != mrOk)
        FShownValues.PutBack();
}

// Wrapping and its line length follow compaction, as in the publisher window.
void TFolderSelectForm::CompactCheckClick(TObject* /*Sender*/) {
    const bool compact = CompactCheck->Checked();
    StorePublishOption(FSettings, "CompactFile", compact);
    // The wrap box follows compaction, and the line-length controls need both boxes.
    WrapTextCheck->SetEnabled(compact);
    LineLengthEdit->SetEnabled(compact && WrapTextCheck->Checked());
    LineLengthButtons->SetEnabled(compact && WrapTextCheck->Checked());
}

void TFolderSelectForm::WrapTextCheckClick(TObject* /*Sender*/) {
    const bool wrap = WrapTextCheck->Checked();
    StorePublishOption(FSettings, "WrapText", wrap);
    // Here the line length follows the wrap box alone.
    LineLengthEdit->SetEnabled(wrap);
    LineLengthButtons->SetEnabled(wrap);
}

void TFolderSelectForm::UpperCaseButtonClick(TObject* /*Sender*/) {
    StoreTagCase(FSettings, UpperCaseButton->Checked(), LowerCaseButton->Checked(),
                 NoChangeButton->Checked());
}

void TFolderSelectForm::BlankLinesCheckClick(TObject* /*Sender*/) {
    StorePublishOption(FSettings, "RemoveBlankLines", BlankLinesCheck->Checked());
}

void TFolderSelectForm::RemoveCommentsCheckClick(TObject* /*Sender*/) {
    StorePublishOption(FSettings, "Remove Comments", RemoveCommentsCheck->Checked());
}

void TFolderSelectForm::LogCheckClick(TObject* /*Sender*/) {
    // Stored with WriteBool and read back in FormCreate through ReadBoolValue.
    FSettings.Key(MultiPublishKey).WriteBool("Log", LogCheck->Checked());
}
