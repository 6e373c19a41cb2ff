// The publisher window's settings: read from the registry when the window is made, written the
// moment a control changes, and the source file and folder choices.

#include "editor/DialogGuard.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/StdCtrls.h"
#include "publish/Ferrydock95Main.h"
#include "widgets/FBrowse.h"

#include <algorithm>

namespace {

// Loads the publisher window's controls from the settings store when the form is created, writes
// each setting back from the handler of the control that changed, and keeps the recent-file and
// publish-folder lists as numbered values. FormShow takes a snapshot of the controls and of the
// stored values of five keys. OK renews that snapshot after publishing, while Cancel and closing
// the window put it back. The file dialog and the folder browser both open in whatever the
// working-directory edit shows, and the multiple-file pick fills SourceFiles and SourceFileCount.
const String CopyToKey = PublishKey + "\\CopyTo";
const String RecentFilesKey = PublishKey + "\\RecentFiles";
const String PublishFoldersKey = PublishKey + "\\PublishFolders";

// The values "first" to "last" of a key that exist as texts, in number order.
void ReadNumberedValues(const TSettingsKey& key, int first, int last, TStrings& list) {
    // Numbers with no value are skipped, so the list has no gaps: with only values "1" and "3"
    // stored, reading 1 to 3 adds two items. Items already in the list are kept and new ones are
    // appended.
    for (int number = first; number <= last; ++number) {
        String value;
        if (key.Read(IntToStr(number), value))
            list.Add(value);
    }
}

// An absent value leaves the edit's text as it is, so the form's default stands.
void ReadString(const TSettingsKey& key, const String& name, TEdit* edit) {
    String value;
    if (key.Read(name, value))
        edit->SetText(value);
}

// Any stored number other than zero checks the box; an absent value leaves it unchanged.
void ReadBool(const TSettingsKey& key, const String& name, TCheckBox* check) {
    int value = 0;
    if (key.Read(name, value))
        check->SetChecked(value != 0);
}

// Each button of a group is read on its own, so an absent value leaves that one button as it is.
void ReadBool(const TSettingsKey& key, const String& name, TRadioButton* button) {
    int value = 0;
    if (key.Read(name, value))
        button->SetChecked(value != 0);
}

// Copies the list's items in order, for the snapshot taken when the window is shown.
std::vector<String> ListItems(const TStrings& list) {
    std::vector<String> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list[i]);
    return items;
}

// Replaces every item, so the list ends exactly as the snapshot held it.
void SetListItems(TStrings& list, const std::vector<String>& items) {
    list.Clear();
    for (const String& item : items)
        list.Add(item);
}

} // namespace

// Folders are numbered from 1, unlike the recent files, which start at 0.
void ReadPublishFolders(const TSettingsKey& settings, TStrings& list, int limit) {
    ReadNumberedValues(settings.Key(PublishFoldersKey), 1, limit, list);
}

// Adds a folder at the front and rewrites the stored list. A folder that is already listed changes
// nothing, neither its place nor the store.
void RememberPublishFolder(const TSettingsKey& settings, TStrings& list, const String& folder,
                           int limit) {
    if (list.IndexOf(folder) >= 0)
        return;
    // Only one item is dropped, the one at index limit. With a limit of 3 and items a, b, c, d,
    // the item d goes; the new folder x then gives x, a, b, c, of which x, a, b are written.
    if (list.Count() > limit)
        list.Delete(limit);
    list.Insert(0, folder);
    const TSettingsKey folders = settings.Key(PublishFoldersKey);
    // The key is emptied first so that numbers above those about to be written do not survive from
    // a longer list.
    folders.Delete();
    for (int i = 0; i < std::min(list.Count(), limit); ++i)
        folders.WriteString(IntToStr(i + 1), list[i]);
}

// Gives an empty text when no folder has been stored.
String StoredPublishFolder(const TSettingsKey& settings) {
    return settings.Key(PublishKey).ReadOr("PublishTo", String());
}

// This is the same value that LoadOptions reads back into the publish-to edit.
void StorePublishFolder(const TSettingsKey& settings, const String& folder) {
    settings.Key(PublishKey).WriteString("PublishTo", folder);
}

// Paths keep their case throughout: a Linux file or folder is found only as it is written.
void TFerrydock95Form::FormCreate(TObject* /*Sender*/) {
    // The wrap controls are enabled only after LoadOptions has set the compact and wrap boxes, so
    // their enabling matches the stored states. One source file and no multiple run is the
    // starting state, the same one PutBackShownSettings returns to.
    MultipleRun = false;
    MessagesOff = false;
    NoPublishedMessage = false;
    LoadRecentFiles();
    LoadOptions();
    EnableWrapControls();
    SourceFileCount = 1;
}

// Every stored publish folder is read, so that the list written back when a folder is added
// keeps the ones the publish-folder dialog stored.
void TFerrydock95Form::LoadRecentFiles() {
    // Recent files are stored under the numbers 0 to MaxRecentFiles - 1, the same names
    // PubFileNameChange writes.
    ReadNumberedValues(FSettings.Key(RecentFilesKey), 0, MaxRecentFiles - 1, PubFileName->Items());
    ReadPublishFolders(FSettings, PublishTo->Items(), MaxPublishFolders);
}

void TFerrydock95Form::LoadOptions() {
    const TSettingsKey publish = FSettings.Key(PublishKey);
    ReadBool(publish, "Remove Comments", RemoveCommentsCheck);
    ReadBool(publish, "WrapText", WrapTextCheck);
    String folder;
    if (publish.Read("PublishTo", folder))
        PublishTo->SetText(folder);
    ReadBool(publish, "CompactFile", CompactCheck);
    // A line length that is no number would stop every wrapped run: the default stays.
    String lineLength;
    // StrToIntDef gives -1 for any text that is not a number, so "abc" and "-5" are both refused
    // while "0" and "72" are shown.
    if (publish.Read("LineLength", lineLength) && StrToIntDef(lineLength, -1) >= 0)
        LineLengthEdit->SetText(lineLength);
    ReadBool(publish, "RemoveBlankLines", BlankLinesCheck);
    const TSettingsKey tags = FSettings.Key(PublishTagsKey);
    // An absent value leaves that button as built, so a store that holds only some of the three
    // keys mixes stored and default states.
    ReadBool(tags, "UpperCase", UpperCaseButton);
    ReadBool(tags, "LowerCase", LowerCaseButton);
    ReadBool(tags, "NoChange", NoChangeButton);
    LoadCopyToFolders();
    ReadString(publish, "WorkingDir", WorkingDir);
}

void TFerrydock95Form::LoadCopyToFolders() {
    const TSettingsKey copyTo = FSettings.Key(CopyToKey);
    // Edit i + 1 reads the value named after its number, which is the name WriteCopyTo writes for
    // it.
    TEdit* const edits[] = {CopyTo1, CopyTo2, CopyTo3, CopyTo4};
    for (int i = 0; i < 4; ++i)
        ReadString(copyTo, IntToStr(i + 1), edits[i]);
}

// Wrapping needs compaction. With compact off, both the wrap box and the line-length controls are
// disabled, whatever the wrap box holds. With compact on and wrap off, only the wrap box is
// enabled. The wrap box keeps its checked state while disabled.
void TFerrydock95Form::EnableWrapControls() {
    const bool compact = CompactCheck->Checked();
    const bool wrap = compact && WrapTextCheck->Checked();
    WrapTextCheck->SetEnabled(compact);
    LineLengthEdit->SetEnabled(wrap);
    LineLengthButtons->SetEnabled(wrap);
}

void TFerrydock95Form::PubFileNameButtonClick(TObject* /*Sender*/) {
    FileOpenDialog->SetTitle("Select File to Publish");
    FileOpenDialog->SetInitialDir(WorkingDir->Text());
    if (!FileOpenDialog->Execute())
        return;
    const String path = FileOpenDialog->FileName();
    // A path that is already listed keeps its place; only a new one goes to the front.
    // PutRecentFileOnTop, by contrast, moves an existing entry.
    if (PubFileName->Items().IndexOf(path) < 0)
        PubFileName->Items().Insert(0, path);
    PubFileName->SetText(path);
    // Back to one source file, whatever an earlier multiple pick set.
    SourceFileCount = 1;
    // Called directly so that the recent-file list is stored at once.
    PubFileNameChange(PubFileName);
}

void TFerrydock95Form::MultipleButtonClick(TObject* /*Sender*/) {
    ChooseMultipleFiles();
}

// Returns false when the dialog is cancelled, leaving the sources and the recent files as they
// were.
bool TFerrydock95Form::ChooseMultipleFiles() {
    TOpenOptions options = FileOpenDialog->Options();
    options << ofAllowMultiSelect;
    FileOpenDialog->SetOptions(options);
    FileOpenDialog->SetTitle("Select Multiple Files to Publish");
    if (!FileOpenDialog->Execute())
        return false;
    PubFileName->SetText("[multiple]");
    MultipleRun = true;
    const TStrings& files = FileOpenDialog->Files();
    // Selecting more files than MaxSourceFiles brings one warning, then the selection is cut: the
    // first MaxSourceFiles in the dialog's order are taken and the rest are ignored.
    if (files.Count() > MaxSourceFiles)
        Application->MessageBox("No more than " + IntToStr(MaxSourceFiles) +
                                    " files can be published at one time.\r\n" +
                                    "The extra files you have selected will be ignored.",
                                "Publishing Multiple Files", MB_OK | MB_ICONERROR);
    const int taken = std::min(files.Count(), MaxSourceFiles);
    // Each taken file goes to the top of the recent list in turn, so the last one ends up first:
    // a, b, c give c, b, a.
    for (int i = 0; i < taken; ++i) {
        SourceFiles[static_cast<size_t>(i)] = files[i];
        PutRecentFileOnTop(files[i]);
    }
    SourceFileCount = taken;
    // The combo finally shows the first chosen file rather than the "[multiple]" marker set above.
    PubFileName->SetText(files[0]);
    PubFileNameChange(PubFileName);
    return true;
}

// Removing an existing entry first keeps the list free of duplicates. The list is not cut here;
// only PubFileNameChange limits what is stored.
void TFerrydock95Form::PutRecentFileOnTop(const String& path) {
    TStrings& items = PubFileName->Items();
    const int listed = items.IndexOf(path);
    if (listed >= 0)
        items.Delete(listed);
    items.Insert(0, path);
}

// On cancel, folder is left untouched and false is returned, so callers change their edit only on
// success.
bool TFerrydock95Form::BrowseFolder(const String& title, String& folder) {
    FolderBrowse1->SetTitle(title);
    FolderBrowse1->SetDirectory(WorkingDir->Text());
    if (!FolderBrowse1->Execute(FolderBrowserOwner))
        return false;
    folder = FolderBrowse1->Directory();
    return true;
}

void TFerrydock95Form::SpeedButton2Click(TObject* /*Sender*/) {
    String folder;
    if (BrowseFolder("Publish to:", folder))
        PublishTo->SetText(folder);
}

void TFerrydock95Form::SpeedButton3Click(TObject* /*Sender*/) {
    String folder;
    if (BrowseFolder("Copy to:", folder))
        CopyTo1->SetText(folder);
}

void TFerrydock95Form::SpeedButton4Click(TObject* /*Sender*/) {
    String folder;
    if (BrowseFolder("Copy to:", folder))
        CopyTo2->SetText(folder);
}

void TFerrydock95Form::SpeedButton5Click(TObject* /*Sender*/) {
    String folder;
    if (BrowseFolder("Copy to:", folder))
        CopyTo3->SetText(folder);
}

void TFerrydock95Form::SpeedButton6Click(TObject* /*Sender*/) {
    String folder;
    if (BrowseFolder("Copy to:", folder))
        CopyTo4->SetText(folder);
}

void TFerrydock95Form::SpeedButton7Click(TObject* /*Sender*/) {
    String folder;
    if (BrowseFolder("Working directory:", folder))
        WorkingDir->SetText(folder);
}

void TFerrydock95Form::WriteCopyTo(int number, const TEdit* edit) {
    // An empty edit is written as an empty value, not removed.
    FSettings.Key(CopyToKey).WriteString(IntToStr(number), edit->Text());
}

void TFerrydock95Form::CopyTo1Change(TObject* /*Sender*/) {
    WriteCopyTo(1, CopyTo1);
}

void TFerrydock95Form::CopyTo2Change(TObject* /*Sender*/) {
    WriteCopyTo(2, CopyTo2);
}

void TFerrydock95Form::CopyTo3Change(TObject* /*Sender*/) {
    WriteCopyTo(3, CopyTo3);
}

void TFerrydock95Form::CopyTo4Change(TObject* /*Sender*/) {
    WriteCopyTo(4, CopyTo4);
}

void TFerrydock95Form::WorkingDirChange(TObject* /*Sender*/) {
    FSettings.Key(PublishKey).WriteString("WorkingDir", WorkingDir->Text());
}

// All three states are written together, whichever button was clicked; the three click handlers
// below share this.
void TFerrydock95Form::StoreTagCaseButtons() {
    StoreTagCase(FSettings, UpperCaseButton->Checked(), LowerCaseButton->Checked(),
                 NoChangeButton->Checked());
}

void TFerrydock95Form::UpperCaseButtonClick(TObject* /*Sender*/) {
    StoreTagCaseButtons();
}

void TFerrydock95Form::LowerCaseButtonClick(TObject* /*Sender*/) {
    StoreTagCaseButtons();
}

void TFerrydock95Form::NoChangeButtonClick(TObject* /*Sender*/) {
    StoreTagCaseButtons();
}

void TFerrydock95Form::CompactCheckClick(TObject* /*Sender*/) {
    StorePublishOption(FSettings, "CompactFile", CompactCheck->Checked());
    EnableWrapControls();
}

void TFerrydock95Form::WrapTextCheckClick(TObject* /*Sender*/) {
    StorePublishOption(FSettings, "WrapText", WrapTextCheck->Checked());
    EnableWrapControls();
}

void TFerrydock95Form::LineLengthEditChange(TObject* /*Sender*/) {
    // The text is stored as typed, whether or not it is a number; LoadOptions refuses a non-number
    // when it reads the value back.
    FSettings.Key(PublishKey).WriteString("LineLength", LineLengthEdit->Text());
}

void TFerrydock95Form::AlwaysShowCheckClick(TObject* /*Sender*/) {
    StorePublishOption(FSettings, "AlwaysShow", AlwaysShowCheck->Checked());
}

void TFerrydock95Form::BlankLinesCheckClick(TObject* /*Sender*/) {
    StorePublishOption(FSettings, "RemoveBlankLines", BlankLinesCheck->Checked());
}

void TFerrydock95Form::RemoveCommentsCheckClick(TObject* /*Sender*/) {
    StorePublishOption(FSettings, "Remove Comments", RemoveCommentsCheck->Checked());
}

// Older values beyond the list's length stay: the list is read back only as far as it goes. The
// key is made even for an empty list.
void TFerrydock95Form::PubFileNameChange(TObject* /*Sender*/) {
    const TSettingsKey recentFiles = FSettings.Key(RecentFilesKey);
    recentFiles.Create();
    const TStrings& items = PubFileName->Items();
    // Names run from "0", matching LoadRecentFiles. At most MaxRecentFiles items are written,
    // however long the list is.
    for (int i = 0; i < std::min(items.Count(), MaxRecentFiles); ++i)
        recentFiles.WriteString(IntToStr(i), items[i]);
}

// Runs when the publish-to edit is left and also from KeepConfirmedSettings. The text becomes
// DestinationKey and the stored PublishTo value, and it joins the front of the folder list if it
// is new.
void TFerrydock95Form::PublishToExit(TObject* /*Sender*/) {
    const String folder = PublishTo->Text();
    DestinationKey = folder;
    StorePublishFolder(FSettings, folder);
    RememberPublishFolder(FSettings, PublishTo->Items(), folder, MaxPublishFolders);
}

// A run keeps the folder it was given and every setting it ran with, however it ends: what the
// user confirmed with OK stays even when publishing fails.
void TFerrydock95Form::OKButtonClick(TObject* /*Sender*/) {
    try {
        PublishFiles();
    } catch (...) {
        // The settings are kept even on failure, and the exception is rethrown so the caller still
        // sees it.
        KeepConfirmedSettings();
        throw;
    }
    KeepConfirmedSettings();
    // Without CloseAfterRun the window stays open with the renewed snapshot, and DestinationKey
    // keeps the folder.
    if (!CloseAfterRun)
        return;
    DestinationKey.clear();
    Close();
}

void TFerrydock95Form::KeepConfirmedSettings() {
    // DestinationKey is cleared, then PublishToExit sets it again to the shown folder. The
    // snapshot is renewed last, so a later Cancel or close puts back this point rather than the
    // state when the window was shown.
    DestinationKey.clear();
    PublishToExit(PublishTo);
    RememberShownSettings();
}

void TFerrydock95Form::CancelButtonClick(TObject* /*Sender*/) {
    // The snapshot is put back before Close; FormClose then puts it back once more.
    PutBackShownSettings();
    DestinationKey.clear();
    Close();
}

void TFerrydock95Form::FormShow(TObject* /*Sender*/) {
    // Each showing takes a new snapshot, so Cancel undoes only what changed since then.
    RememberShownSettings();
}

// However the window is left, what OK did not keep goes back: after Cancel or OK this changes
// nothing more.
void TFerrydock95Form::FormClose(TObject* /*Sender*/, TCloseAction& /*Action*/) {
    PutBackShownSettings();
}

// The order of these three lists fixes each control's place in the snapshot. RememberShownSettings
// and PutBackShownSettings pair the entries by index, so a control added here is both saved and
// put back.
std::vector<TControl*> TFerrydock95Form::TextControls() const {
    return {PubFileName, PublishTo, CopyTo1, CopyTo2, CopyTo3, CopyTo4, LineLengthEdit, WorkingDir};
}

std::vector<TCheckBox*> TFerrydock95Form::CheckBoxes() const {
    return {CompactCheck, WrapTextCheck, BlankLinesCheck, RemoveCommentsCheck, AlwaysShowCheck};
}

std::vector<TRadioButton*> TFerrydock95Form::TagCaseButtons() const {
    return {UpperCaseButton, LowerCaseButton, NoChangeButton};
}

// Records texts, checks, tag case and both lists in the order the accessors give, then hands
// FShownValues each of the five keys that this window writes.
void TFerrydock95Form::RememberShownSettings() {
    TShownControls shown;
    for (const TControl* control : TextControls())
        shown.Texts.push_back(control->Text());
    for (const TCheckBox* check : CheckBoxes())
        shown.Checks.push_back(check->Checked());
    for (const TRadioButton* button : TagCaseButtons())
        shown.TagCase.push_back(button->Checked());
    shown.RecentFiles = ListItems(PubFileName->Items());
    shown.PublishFolders = ListItems(PublishTo->Items());
    FShownControls = std::move(shown);
    FShownValues.Clear();
    for (const String& key :
         {PublishKey, PublishTagsKey, CopyToKey, RecentFilesKey, PublishFoldersKey})
        FShownValues.Take(FSettings.Key(key));
}

// The controls first: their handlers write what they show, which the stored values then replace,
// so the store ends as it was even for values that were not stored when the window was shown.
void TFerrydock95Form::PutBackShownSettings() {
    const TShownControls& shown = FShownControls;
    // No snapshot exists before the first FormShow; once one is taken, it always has one text per
    // text control.
    if (shown.Texts.empty())
        return;
    SetListItems(PubFileName->Items(), shown.RecentFiles);
    SetListItems(PublishTo->Items(), shown.PublishFolders);
    const std::vector<TControl*> texts = TextControls();
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i]->SetText(shown.Texts[i]);
    const std::vector<TCheckBox*> checks = CheckBoxes();
    for (size_t i = 0; i < checks.size(); ++i)
        checks[i]->SetChecked(shown.Checks[i]);
    const std::vector<TRadioButton*> tagCase = TagCaseButtons();
    // Only the buttons that were checked are set; none is unchecked here.
    for (size_t i = 0; i < tagCase.size(); ++i)
        if (shown.TagCase[i])
            tagCase[i]->SetChecked(true);
    // The enabling is worked out again from the restored boxes.
    EnableWrapControls();
    FShownValues.PutBack();
    // Back to the single-file state that FormCreate starts with.
    SourceFileCount = 1;
    MultipleRun = false;
}
