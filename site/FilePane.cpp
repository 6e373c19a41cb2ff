// The file pane: drive, folder, filter combo and file list, the masks that filter the list, the
// recent folders, the selection and pop-up menus, and files dropped on the list.

#include "site/FilePane.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/Documents.h"
#include "editor/HelpPointer.h"
#include "editor/MenuGroups.h"
#include "platform/DragManager.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/FileListBox.h"
#include "platform/Forms.h"
#include "platform/HeldFolder.h"
#include "platform/ShellApi.h"
#include "publish/MultiPublishing.h"
#include "services/GeneralRoutines.h"
#include "services/JCopy.h"
#include "services/MRULiss.h"
#include "services/ProgramSettings.h"
#include "site/HTMLMaskForm.h"
#include "tags/TagInsertion.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmHook.h"

namespace {

// The mask Include Images on the View menu applies; the pop-up's mask below lists the same
// patterns with *.bmp and *.png in the other order, so the text shown in the filter box depends on
// which item was used.
const char* const MainMenuImagesMask = "*.*htm*;*.cgi;*.pl;*.log;*.gif;*.jpg;*.png;*.bmp";
const char* const PopupImagesMask = "*.*htm*;*.cgi;*.pl;*.log;*.gif;*.jpg;*.bmp;*.png";
// The only built-in mask here that holds ".wav", which is what CheckFilterItemsAsListed looks for
// when it ticks the Include Multimedia items.
const char* const MultimediaMask =
    "*.*htm*;*.cgi;*.pl;*.log;*.gif;*.jpg;*.png;*.bmp;*.wav;*.mid;*.avi";
// Virtual-key codes compared with the Key of the key-down handlers below; 46 is the code of the
// Delete key.
const WORD KeyEnter = 13;
const WORD KeyLineFeed = 10;
const WORD KeyDelete = 46;
// The screen's cursor slot of the cursor shown while files are dragged from the list.
const int DragCursorSlot = -25;

} // namespace

// The pane's controls fill the window's left panel; its items take their places in the menus,
// Include Multimedia before Work Offline and the rest after the shell's own items.
void TFilePane::Build() {
    // The drive panel and the folder list take alTop, the filter combo alBottom and the file list
    // alClient, so the file list fills whatever height the other three leave in the left panel.
    TPanel* panel = Form.LeftPanel;
    DriveListPanel = NewControl<TPanel>(&Form, panel, "DriveListPanel");
    DriveListPanel->SetAlign(alTop);
    DriveListPanel->SetBevelOuter(bvNone);
    DriveListPanel->SetCaption("");
    DriveComboBox1 = NewControl<TQmDriveComboBox>(&Form, DriveListPanel, "DriveComboBox1");
    DriveComboBox1->SetAlign(alTop);
    // The panel is sized to the combo it holds, so hiding both through ShowDriveList leaves no
    // gap.
    DriveListPanel->SetHeight(DriveComboBox1->Height());
    DirectoryListBox1 = NewControl<TQmDirectoryListBox>(&Form, panel, "DirectoryListBox1");
    DirectoryListBox1->SetAlign(alTop);
    DirectoryListBox1->SetHeight(160);
    DirectoryListBox1->SetItemHeight(17);
    FilterCombo = NewControl<TComboBox>(&Form, panel, "FilterCombo");
    FilterCombo->SetAlign(alBottom);
    FilterCombo->SetHint("File mask");
    FilterCombo->SetShowHint(true);
    // The first mask, "*.*htm*", is what HTML only applies as Items()[0], and the filter box
    // starts on it; masks typed later go in at index 2, behind the first two of these.
    for (const char* mask : {"*.*htm*", "*.*htm;*.gif;*.jpg;*.png;*.bmp", "*.gif;*.jpg;*.png;*.bmp",
                             "*.gif", "*.jpg", "*.png", "*.txt", "*.*"})
        FilterCombo->Items().Add(mask);
    FilterCombo->SetText("*.*htm*");
    FileListBox1 = NewControl<TFileListBox>(&Form, panel, "FileListBox1");
    FileListBox1->SetAlign(alClient);
    FileListBox1->SetMultiSelect(true);
    FileListBox1->SetHelpContext(HelpContexts::FileListBox1Click);
    // The drag cursor is loaded into the screen's slot -25 and the list is given that slot, so
    // both must use the same number.
    Screen->SetCursors(DragCursorSlot, LoadCursor(HInstance, "DRAGCURSOR"));
    FileListBox1->SetDragCursor(DragCursorSlot);
    DirectoryListBox1->SetFileList(FileListBox1);
    BuildFilePaneMenus();
    BuildFileOpening();

    // Built after the menus, since it is handed MRU1, the hidden item that BuildFilePaneMenus puts
    // on the folder pop-up; at most 16 folders are kept, saved under the product key as "MRU
    // Folders".
    MRUFolderList = NewComponent<TMRUFileList>(&Form, "MRUFolderList");
    MRUFolderList->SetMaximum(16);
    MRUFolderList->SetSubmenuName("Change To");
    MRUFolderList->SetFileMenu(MRU1);
    MRUFolderList->SetAutoSaveName(ProductKey);
    MRUFolderList->SetAutoSaveKey("MRU Folders");
    // The hook watches the file list's messages; its AfterMessage, bound in Bind, takes the files
    // dropped on the list.
    WindowHook1 = NewComponent<TQmWindowHook>(&Form, "WindowHook1");
    WindowHook1->SetWinControl(FileListBox1);
    // One copier serves the file operations of both files; each handler sets the command and masks
    // it needs before Execute, and cmMove is only where it starts.
    JCopy1 = NewComponent<TJCopy>(&Form, "JCopy1");
    JCopy1->SetFileCommand(cmMove);
    GR = NewComponent<TGeneralRoutines>(&Form, "GR");
}

void TFilePane::BuildFilePaneMenus() {
    // Under File, the File Management submenu holds plain items, while the top-level items go in
    // through AddMenuItem with a MenuGroup that decides where they sit.
    TMenuItem* file = Form.File1;
    FileManagement1 =
        Form.AddMenuItem(file, MenuGroup::Files, "FileManagement1", "File &Management");
    Copy3 = AddItem(&Form, FileManagement1, "Copy3", "&Copy...");
    MakeSecondCopy2 = AddItem(&Form, FileManagement1, "MakeSecondCopy2", "Copy &As...");
    Move1 = AddItem(&Form, FileManagement1, "Move1", "&Move...");
    Rename2 = AddItem(&Form, FileManagement1, "Rename2", "&Rename...");
    Delete2 = AddItem(&Form, FileManagement1, "Delete2", "&Delete");
    ChangeFilenameCase2 =
        AddItem(&Form, FileManagement1, "ChangeFilenameCase2", "C&hange Filename Case");
    NewFolder2 = AddItem(&Form, FileManagement1, "NewFolder2", "&New Folder");
    DeleteFolder2 = AddItem(&Form, FileManagement1, "DeleteFolder2", "Delete &Folder");
    Details2 = Form.AddMenuItem(file, MenuGroup::Files, "Details2", "Pr&operties");

    TMenuItem* view = Form.View1;
    IncludeMultimedia1 =
        Form.AddMenuItem(view, MenuGroup::Multimedia, "IncludeMultimedia1", "Include &Multimedia");
    IncludeMultimedia1->SetHelpContext(HelpContexts::ShowMultimedia1Click);
    HTMLonly1 = Form.AddMenuItem(view, MenuGroup::Listing, "HTMLonly1", "&HTML  Files only");
    ShowImages1 = Form.AddMenuItem(view, MenuGroup::Listing, "ShowImages1", "&Include Images");
    ShowAllFiles1 = Form.AddMenuItem(view, MenuGroup::Listing, "ShowAllFiles1", "&Show All Files");
    UpdateListing =
        Form.AddMenuItem(view, MenuGroup::Listing, "UpdateListing", "&Refresh File List");
    SelectModified2 =
        Form.AddMenuItem(view, MenuGroup::Listing, "SelectModified2", "S&elect Modified Files");
    FileMasks1 =
        Form.AddMenuItem(Form.Preferences1, MenuGroup::Masks, "FileMasks1", "File Mas&ks...");

    // Most of the pop-up's items are twins of File and View items; Bind gives each pair one
    // handler and one help context.
    TMenuItem* files = Form.FileListBoxMenu->Items();
    Open2 = Form.AddMenuItem(files, MenuGroup::Files, "Open2", "&Open");
    Copy2 = Form.AddMenuItem(files, MenuGroup::Files, "Copy2", "&Copy...");
    MakeSecondCopy1 = Form.AddMenuItem(files, MenuGroup::Files, "MakeSecondCopy1", "Copy &As...");
    Move2 = Form.AddMenuItem(files, MenuGroup::Files, "Move2", "&Move...");
    Delete1 = Form.AddMenuItem(files, MenuGroup::Files, "Delete1", "&Delete");
    Rename1 = Form.AddMenuItem(files, MenuGroup::Files, "Rename1", "&Rename...");
    ChangeFilenameCase1 =
        Form.AddMenuItem(files, MenuGroup::Files, "ChangeFilenameCase1", "Change File&name Case");
    Details1 = Form.AddMenuItem(files, MenuGroup::Files, "Details1", "Pr&operties");
    ViewasBackground1 =
        Form.AddMenuItem(files, MenuGroup::Files, "ViewasBackground1", "View as &Background");
    MultiCopy2 = Form.AddMenuItem(files, MenuGroup::Files, "MultiCopy2", "&MultiCopy...");
    MultiPublish3 = Form.AddMenuItem(files, MenuGroup::Files, "MultiPublish3", "Multi&Publish");
    ShowHTMLonly1 = Form.AddMenuItem(files, MenuGroup::Listing, "ShowHTMLonly1", "List &HTML only");
    ShowImages2 = Form.AddMenuItem(files, MenuGroup::Listing, "ShowImages2", "Include &Images");
    ShowMultimedia1 =
        Form.AddMenuItem(files, MenuGroup::Listing, "ShowMultimedia1", "Include &Multimedia");
    ShowAllFiles2 = Form.AddMenuItem(files, MenuGroup::Listing, "ShowAllFiles2", "&Show All Files");
    Imagesonly1 = Form.AddMenuItem(files, MenuGroup::Listing, "Imagesonly1", "I&mages only");
    // Each caption is "&" and the first three letters of the name, e.g. "GIF1" gives "&GIF"; Bind
    // reaches these items by position 0 to 4, so this order decides which mask each one applies.
    for (const char* name : {"GIF1", "JPG1", "PNG1", "BMP1", "All1"})
        AddItem(&Form, Imagesonly1, name, String("&") + String(name).substr(0, 3));
    Updatelisting1 =
        Form.AddMenuItem(files, MenuGroup::Listing, "Updatelisting1", "Re&fresh listing");
    SelectAll3 = Form.AddMenuItem(files, MenuGroup::Listing, "SelectAll3", "Select &All");
    InvertSelection1 =
        Form.AddMenuItem(files, MenuGroup::Listing, "InvertSelection1", "In&vert Selection");
    SelectModified1 =
        Form.AddMenuItem(files, MenuGroup::Listing, "SelectModified1", "Select Modified Files");
    FileListBox1->SetPopupMenu(Form.FileListBoxMenu);

    DirectoryListBoxMenu = NewComponent<TPopupMenu>(&Form, "DirectoryListBoxMenu");
    TMenuItem* folders = DirectoryListBoxMenu->Items();
    NewFolder1 = AddItem(&Form, folders, "NewFolder1", "&New Folder");
    DeleteFolder1 = AddItem(&Form, folders, "DeleteFolder1", "&Delete Folder");
    // Never shown itself; it is the item MRUFolderList is given as its menu in Build.
    MRU1 = AddItem(&Form, folders, "MRU1", "");
    MRU1->SetVisible(false);
    DirectoryListBox1->SetPopupMenu(DirectoryListBoxMenu);
}

// Besides its own controls, the pane serves the window's left panel, the hidden Del w/o Bin item
// and the recent files.
void TFilePane::Bind() {
    // The pane answers the window's FileSaved notice and hands out its file list to whoever asks
    // for WorkingFileList.
    Form.Events.FileSaved.Subscribe([this](const String& fileName) { FileSaved(fileName); });
    Form.Events.WorkingFileList.Subscribe([this] { return WorkingFileList(); });
    using Click = void (TFilePane::*)(TObject*);
    // A command bound through BindCommand carries a help context as well as its handler; a
    // menu-bar item and its pop-up twin share both.
    struct TPaneCommand {
        TMenuItem* Item;
        Click OnClick;
        THelpContext Help;
    };
    const TPaneCommand commands[] = {
        {HTMLonly1, &TFilePane::ShowHTMLonly1Click, HelpContexts::ShowHTMLonly1Click},
        {ShowHTMLonly1, &TFilePane::ShowHTMLonly1Click, HelpContexts::ShowHTMLonly1Click},
        {ShowImages1, &TFilePane::ShowImages1Click, HelpContexts::ShowImages1Click},
        {IncludeMultimedia1, &TFilePane::ShowMultimedia1Click, HelpContexts::ShowMultimedia1Click},
        {ShowMultimedia1, &TFilePane::ShowMultimedia1Click, HelpContexts::ShowMultimedia1Click},
        {ShowAllFiles1, &TFilePane::ShowAllFiles1Click, HelpContexts::ShowAllFiles1Click},
        {ShowAllFiles2, &TFilePane::ShowAllFiles1Click, HelpContexts::ShowAllFiles1Click},
        {UpdateListing, &TFilePane::UpdateListingClick, HelpContexts::UpdateListingClick},
        {Updatelisting1, &TFilePane::UpdateListingClick, HelpContexts::UpdateListingClick},
        {FileMasks1, &TFilePane::FileMasks1Click, HelpContexts::FileMasks1Click},
        {Copy3, &TFilePane::Copy2Click, HelpContexts::Copy2Click},
        {Copy2, &TFilePane::Copy2Click, HelpContexts::Copy2Click},
        {MakeSecondCopy2, &TFilePane::MakeSecondCopy1Click, HelpContexts::MakeSecondCopy1Click},
        {MakeSecondCopy1, &TFilePane::MakeSecondCopy1Click, HelpContexts::MakeSecondCopy1Click},
        {Move1, &TFilePane::Move2Click, HelpContexts::Move2Click},
        {Move2, &TFilePane::Move2Click, HelpContexts::Move2Click},
        {Rename2, &TFilePane::Rename1Click, HelpContexts::Rename1Click},
        {Rename1, &TFilePane::Rename1Click, HelpContexts::Rename1Click},
        {Delete2, &TFilePane::Delete1Click, HelpContexts::Delete1Click},
        {Delete1, &TFilePane::Delete1Click, HelpContexts::Delete1Click},
        {ChangeFilenameCase2, &TFilePane::ChangeFilenameCase1Click,
         HelpContexts::ChangeFilenameCase1Click},
        {ChangeFilenameCase1, &TFilePane::ChangeFilenameCase1Click,
         HelpContexts::ChangeFilenameCase1Click},
        {NewFolder2, &TFilePane::NewFolder1Click, HelpContexts::NewFolder1Click},
        {NewFolder1, &TFilePane::NewFolder1Click, HelpContexts::NewFolder1Click},
        {DeleteFolder2, &TFilePane::DeleteFolder1Click, HelpContexts::DeleteFolder1Click},
        {DeleteFolder1, &TFilePane::DeleteFolder1Click, HelpContexts::DeleteFolder1Click},
        {Details2, &TFilePane::Details1Click, HelpContexts::Details1Click},
        {Details1, &TFilePane::Details1Click, HelpContexts::Details1Click},
        {Form.TagInsertion->DeleteWithoutBinItem(), &TFilePane::Delete1Click,
         HelpContexts::Delete1Click},
    };
    // Each row becomes a BindCommand on the item's OnClick, so the table decides all of these
    // items' handlers and help.
    for (auto [item, click, help] : commands)
        BindCommand(Form, item->OnClick, help, Handler(this, click));
    // These items get their handler directly, with no help context; the Images only rows rely on
    // the order in which BuildFilePaneMenus created GIF1 to All1.
    const std::pair<TMenuItem*, Click> clicks[] = {
        {ShowImages2, &TFilePane::ShowImages2Click},
        {Imagesonly1->Items(0), &TFilePane::GIF1Click},
        {Imagesonly1->Items(1), &TFilePane::JPG1Click},
        {Imagesonly1->Items(2), &TFilePane::PNG1Click},
        {Imagesonly1->Items(3), &TFilePane::BMP1Click},
        {Imagesonly1->Items(4), &TFilePane::All1Click},
        {SelectAll3, &TFilePane::SelectAll3Click},
        {InvertSelection1, &TFilePane::InvertSelection1Click},
    };
    for (auto [item, click] : clicks)
        item->OnClick = Handler(this, click);
    // The file pop-up's item is named after its handler with "1", the View menu's with "2".
    struct Period {
        const char* Name;
        const char* ViewCaption;
        // The pop-up's caption carries no accelerator, the View menu's does.
        const char* PopupCaption;
        Click OnClick;
    };
    const Period periods[] = {
        {"ThisSession", "This &Session", "This Session", &TFilePane::ThisSession1Click},
        {"Today", "&Today", "Today", &TFilePane::Today1Click},
        {"Last24hours", "Last &24 hours", "Last 24 hours", &TFilePane::Last24hours1Click},
        {"N7days", "Last &7 days", "Last 7 days", &TFilePane::N7days1Click},
        {"L", "Last &30 days", "Last 30 days", &TFilePane::L1Click},
        {"Custom", "&Custom...", "Custom...", &TFilePane::Custom1Click},
    };
    // Each period makes two items with one handler, e.g. "Today" gives Today2 captioned "&Today"
    // under the View menu's Select Modified Files and Today1 captioned "Today" under the pop-up's.
    for (const Period& period : periods) {
        String name = period.Name;
        AddItem(&Form, SelectModified2, name + "2", period.ViewCaption)->OnClick =
            Handler(this, period.OnClick);
        AddItem(&Form, SelectModified1, name + "1", period.PopupCaption)->OnClick =
            Handler(this, period.OnClick);
    }

    BindCommand(Form, FilterCombo->OnClick, HelpContexts::FilterComboClick,
                Handler(this, &TFilePane::FilterComboClick));
    FilterCombo->OnKeyDown = Handler(this, &TFilePane::FilterComboKeyDown);
    FilterCombo->OnEnter = Handler(this, &TFilePane::FilterComboEnter);
    DirectoryListBox1->OnChange = Handler(this, &TFilePane::DirectoryListBox1Change);
    BindCommand(Form, DirectoryListBox1->OnMouseDown, HelpContexts::DirectoryListBox1MouseDown,
                Handler(this, &TFilePane::DirectoryListBox1MouseDown));
    // The folder list shares the file list's mouse-move handler, which works on whichever control
    // is the Sender.
    DirectoryListBox1->OnMouseMove = Handler(this, &TFilePane::FileListBox1MouseMove);
    DirectoryListBox1->OnClick = Handler(this, &TFilePane::DirectoryListBox1Click);
    BindCommand(Form, DriveComboBox1->OnChange, HelpContexts::DriveComboBox1Change,
                Handler(this, &TFilePane::DriveComboBox1Change));
    DriveComboBox1->OnClick = Handler(this, &TFilePane::DriveComboBox1Click);
    // Entering the drive box by keyboard also runs the click handler, so help-pointer mode shows
    // its topic either way.
    DriveComboBox1->OnEnter = Handler(this, &TFilePane::DriveComboBox1Click);
    MRUFolderList->OnMRUItemClick = Handler(this, &TFilePane::MRUFolderListMRUItemClick);
    BindCommand(Form, FileListBox1->OnMouseDown, HelpContexts::FileListBox1MouseDown,
                Handler(this, &TFilePane::FileListBox1MouseDown));
    FileListBox1->OnMouseMove = Handler(this, &TFilePane::FileListBox1MouseMove);
    FileListBox1->OnClick = Handler(this, &TFilePane::FileListBox1Click);
    FileListBox1->OnKeyDown = Handler(this, &TFilePane::FileListBox1KeyDown);
    Form.FileListBoxMenu->OnPopup = Handler(this, &TFilePane::FileListBoxMenuPopup);
    // The list's Multi-Publish and Multi-Copy run the Publish menu's commands.
    BindCommand(Form, MultiPublish3->OnClick, HelpContexts::MultiPublish1Click,
                Handler(Form.MultiPublishing, &TMultiPublishing::MultiPublish1Click));
    BindCommand(Form, MultiCopy2->OnClick, HelpContexts::MultiCopy1Click,
                Handler(Form.MultiPublishing, &TMultiPublishing::MultiCopy1Click));
    // Dropped files reach the pane through this hook rather than through the list's own events.
    WindowHook1->AfterMessage = Handler(this, &TFilePane::WindowHook1AfterMessage);
    Form.LeftPanel->OnResize = Handler(this, &TFilePane::LeftPanelResize);
    // Opening a recent file lists the folder again with the filter box's mask.
    Form.Documents->AfterRecentFileOpened([this] { ListAfterRecentFile(); });
    BindFileOpening();
}

// ---- Shared steps ----

String TFilePane::FileListFolder() const {
    // The listed folder with its trailing slash, the form in which Copy compares it with the
    // chosen folder.
    return GR->AddDirSlash(FileListBox1->Directory());
}

// A folder that another program is moving at this very moment is looked for again, so that a
// move caught half-way is not taken for a folder gone.
String TFilePane::ListedFolderNow() const {
    String folder;
    LookAgainWhileMoving([&] {
        // PathNow is given the path the list shows and answers empty when the folder held cannot
        // be found; empty makes the look be made again.
        folder = FileListBox1->ListedFolder().PathNow(FileListFolder());
        return !folder.empty();
    });
    return folder;
}

// Empty means the listed folder is gone: the user is told and the list is read again, and every
// caller stops on an empty answer.
String TFilePane::FolderToWorkIn() {
    const String folder = ListedFolderNow();
    if (folder.empty()) {
        ShowMessage("The folder " + FileListBox1->Directory() + " is no longer there.");
        RereadFileList();
    }
    return folder;
}

// Indexes come in ascending order and stop once limit of them are found, so a limit of 1 gives
// only the first selected item.
std::vector<int> TFilePane::SelectedFileIndexes(size_t limit) const {
    std::vector<int> indexes;
    for (int i = 0; i < FileListBox1->Items().Count() && indexes.size() < limit; ++i)
        if (FileListBox1->Selected(i))
            indexes.push_back(i);
    return indexes;
}

// Only one window can be locked at a time; when the lock fails the list is updated unlocked and
// nothing is unlocked afterwards.
void TFilePane::RereadFileList() {
    bool locked = LockWindowUpdate(Form.Handle());
    FileListBox1->Update();
    if (locked)
        LockWindowUpdate(nullptr);
}

// The filter box and the list are given the same mask, so the box always shows what is listed.
void TFilePane::ApplyMask(const String& mask) {
    FilterCombo->SetText(mask);
    FileListBox1->SetMask(mask);
}

TFileListBox* TFilePane::WorkingFileList() const {
    return FileListBox1;
}

String TFilePane::FolderShown() const {
    return DirectoryListBox1->Directory();
}

void TFilePane::ListAllFiles() {
    ApplyMask("*.*");
}

void TFilePane::ShowDriveList(bool show) {
    DriveListPanel->SetVisible(show);
    DriveComboBox1->SetVisible(show);
}

TJCopy& TFilePane::FileCopier() const {
    return *JCopy1;
}

TGeneralRoutines& TFilePane::Routines() const {
    return *GR;
}

// Help-pointer mode offers the commands even with no current file, so that clicking them can show
// their help.
bool TFilePane::CurrentFileCommandsOffered() const {
    return FileListBox1->ItemIndex() != -1 || Form.HelpPointerMode();
}

void TFilePane::MenuOpening(TMenuItem& menu) {
    if (&menu == Form.File1) {
        Details2->SetEnabled(CurrentFileCommandsOffered());
        // Shown in help-pointer mode or when the current file is an image.
        ViewasBackground2->SetVisible(Form.HelpPointerMode() ||
                                      IsImageFile(FileListBox1->FileName()));
    } else if (&menu == Form.View1)
        CheckFilterItemsAsListed(ShowImages1, ShowAllFiles1, IncludeMultimedia1);
}

// Opening a recent file leaves the list in the window colour with the filter box's mask applied
// again.
void TFilePane::ListAfterRecentFile() {
    FileListBox1->SetColor(clWindow);
    FileListBox1->SetMask(FilterCombo->Text());
}

// Both menus' Images and Multimedia items are ticked together, so the View menu and the pop-up
// always agree.
void TFilePane::CheckFilterItems(bool images, bool multimedia) {
    ShowImages1->SetChecked(images);
    ShowImages2->SetChecked(images);
    IncludeMultimedia1->SetChecked(multimedia);
    ShowMultimedia1->SetChecked(multimedia);
}

// Images follows the ShowImages flag, not the mask; All Files is ticked only for exactly "*.*",
// and Multimedia for any mask that holds ".wav".
void TFilePane::CheckFilterItemsAsListed(TMenuItem* images, TMenuItem* allFiles,
                                         TMenuItem* multimedia) {
    images->SetChecked(ShowImages);
    allFiles->SetChecked(FilterCombo->Text() == "*.*");
    multimedia->SetChecked(FilterCombo->Text().find(".wav") != String::npos);
}

// ---- Filters and masks ----

void TFilePane::ShowHTMLonly1Click(TObject* /*Sender*/) {
    // The first mask in the filter box is applied, "*.*htm*" unless the mask dialog changed the
    // order; with no masks at all the empty string is applied.
    ShowImages = false;
    ApplyMask(FilterCombo->Items().Count() > 0 ? FilterCombo->Items()[0] : String());
    CheckFilterItems(false, false);
    Settings().WriteBool("ShowImages", false);
    Settings().WriteBool("ShowMultiMedia", false);
}

void TFilePane::ShowImages1Click(TObject* /*Sender*/) {
    // This item toggles, while the pop-up's Include Images only ever turns images on.
    ShowImages = !ShowImages;
    if (ShowImages) {
        ApplyMask(MainMenuImagesMask);
        CheckFilterItems(true, false);
    } else {
        ApplyMask(FilterCombo->Items().Count() > 0 ? FilterCombo->Items()[0] : String());
        CheckFilterItems(false, false);
    }
    Settings().WriteBool("ShowImages", ShowImages);
}

void TFilePane::ShowImages2Click(TObject* /*Sender*/) {
    ShowImages = true;
    ApplyMask(PopupImagesMask);
    CheckFilterItems(true, false);
    Settings().WriteBool("ShowImages", true);
}

// Multimedia includes images too, so ShowImages is set, but only the ShowMultiMedia setting is
// written.
void TFilePane::ShowMultimedia1Click(TObject* /*Sender*/) {
    ShowImages = true;
    ApplyMask(MultimediaMask);
    CheckFilterItems(true, true);
    Settings().WriteBool("ShowMultiMedia", true);
}

// Unlike the other filter items, listing all files writes no setting.
void TFilePane::ShowAllFiles1Click(TObject* /*Sender*/) {
    ShowImages = true;
    ApplyMask("*.*");
    CheckFilterItems(true, true);
}

void TFilePane::GIF1Click(TObject* /*Sender*/) {
    ApplyMask("*.gif");
}

void TFilePane::JPG1Click(TObject* /*Sender*/) {
    ApplyMask("*.jpg");
}

void TFilePane::PNG1Click(TObject* /*Sender*/) {
    ApplyMask("*.png");
}

void TFilePane::BMP1Click(TObject* /*Sender*/) {
    ApplyMask("*.bmp");
}

// Every image type at once, the same patterns as the third built-in mask.
void TFilePane::All1Click(TObject* /*Sender*/) {
    ApplyMask("*.gif;*.jpg;*.png;*.bmp");
}

// A folder that went away while it was listed gives way to the nearest folder above it that is
// still there, so the pane never shows a folder that cannot be entered.
void TFilePane::UpdateListingClick(TObject* /*Sender*/) {
    // A folder gone away is replaced by its nearest existing parent, e.g. with C:\a\b gone and
    // C:\a there, C:\a is listed; the loop also ends at the root, whose parent is itself, even
    // when the root is missing.
    String folder = DirectoryListBox1->Directory();
    if (!DirectoryExists(folder)) {
        ShowMessage("The folder " + folder + " is no longer there.");
        String parent = folder;
        while (!DirectoryExists(parent) && parent != ExtractFileDir(parent))
            parent = ExtractFileDir(parent);
        DirectoryListBox1->SetDirectory(parent);
    }
    DirectoryListBox1->ReadDirectoryNames();
    RereadFileList();
}

void TFilePane::SelectAll3Click(TObject* /*Sender*/) {
    for (int i = 0; i < FileListBox1->Items().Count(); ++i)
        FileListBox1->SetSelected(i, true);
}

void TFilePane::InvertSelection1Click(TObject* /*Sender*/) {
    for (int i = 0; i < FileListBox1->Items().Count(); ++i)
        FileListBox1->SetSelected(i, !FileListBox1->Selected(i));
}

// An empty box leaves the list's mask as it was.
void TFilePane::FilterComboClick(TObject* /*Sender*/) {
    if (!FilterCombo->Text().empty())
        FileListBox1->SetMask(FilterCombo->Text());
}

// Only Enter or line feed with text in the box applies the mask; a mask the box does not have yet
// is kept and stored.
void TFilePane::FilterComboKeyDown(TObject* /*Sender*/, WORD& Key, TShiftState /*Shift*/) {
    String text = FilterCombo->Text();
    if ((Key != KeyEnter && Key != KeyLineFeed) || text.empty())
        return;
    FileListBox1->SetMask(text);
    TStrings& masks = FilterCombo->Items();
    if (masks.IndexOf(text) >= 0)
        return;
    // New masks go in at index 2, or at the end of a list shorter than that, so the first two
    // built-in masks stay on top; e.g. with eight masks the new one becomes the third.
    masks.Insert(std::min(2, masks.Count()), text);
    FilterCombo->SetText(text);
    StoreMasks();
}

void TFilePane::FileMasks1Click(TObject* /*Sender*/) {
    // An empty guard means the dialog could not be had, and nothing is changed.
    TDialogGuard<TMaskForm> dialog(MaskForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    // The dialog's list starts as the filter box's masks with duplicates dropped, and on OK
    // replaces them, its first mask applied.
    TStrings& list = dialog->ListBox->Items();
    list.Clear();
    const TStrings& masks = FilterCombo->Items();
    for (int i = 0; i < masks.Count(); ++i)
        if (list.IndexOf(masks[i]) < 0)
            list.Add(masks[i]);
    if (dialog.ShowModal() != mrOk)
        return;
    FilterCombo->Items().Assign(list);
    ApplyMask(list.Count() > 0 ? list[0] : String());
    StoreMasks();
}

// ---- Folder and drive ----

void TFilePane::DirectoryListBox1Change(TObject* /*Sender*/) {
    // A new folder is remembered for the next start and put on top of the recent folders, and the
    // program's current directory follows it.
    String folder = DirectoryListBox1->Directory();
    Settings().WriteString("LastDir", folder);
    MRUFolderList->AddToTop(folder);
    FileListBox1->SetMask(FilterCombo->Text());
    SetCurrentDir(folder);
    ReportUnreadableFolder(folder);
}

// A folder that can be entered but not read lists no file; the user is told why.
void TFilePane::ReportUnreadableFolder(const String& folder) {
    // An empty answer means the folder could be read, and nothing is said.
    String problem = FolderReadProblem(folder);
    if (!problem.empty())
        ShowMessage("The files of " + folder + " cannot be listed: " + problem);
}

void TFilePane::DriveComboBox1Change(TObject* /*Sender*/) {
    FileListBox1->SetMask(FilterCombo->Text());
}

// A recent folder that cannot be entered is reported and the folder list stays where it was.
void TFilePane::MRUFolderListMRUItemClick(TObject* /*Sender*/, const String& FileName) {
    if (!SetCurrentDir(FileName)) {
        ShowMessage("Error changing to " + FileName);
        return;
    }
    DirectoryListBox1->SetDirectory(FileName);
}

// ---- Mouse, keys and the pop-up menu ----

void TFilePane::FileListBox1MouseDown(TObject* /*Sender*/, TMouseButton Button, TShiftState Shift,
                                      int X, int Y) {
    Form.Events.Pressed.Notify(Shift);
    Screen->SetCursor(crDefault);
    // The list drags its files as soon as it is pressed; a release over no page drops nothing.
    if (Button == mbLeft)
        DragManager::BeginDrag(*FileListBox1);
    if (Button != mbRight)
        return;
    // Kept so that FileListBoxMenuPopup can find the item under the right-click.
    FileListMenuPoint = TPoint{X, Y};
    int index = FileListBox1->ItemAtPos(FileListMenuPoint, true);
    if (index < 0)
        return;
    // Right-clicking an unselected item clears the selection and selects only that item;
    // right-clicking one already selected keeps a selection of several for the pop-up's commands.
    if (!FileListBox1->Selected(index))
        for (int i = 0; i < FileListBox1->Items().Count(); ++i)
            FileListBox1->SetSelected(i, false);
    if (FileListBox1->SelCount() == 0)
        FileListBox1->SetSelected(index, true);
}

void TFilePane::DirectoryListBox1MouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                           TShiftState Shift, int /*X*/, int /*Y*/) {
    Form.Events.Pressed.Notify(Shift);
    Screen->SetCursor(crDefault);
}

void TFilePane::FileListBox1MouseMove(TObject* Sender, TShiftState /*Shift*/, int /*X*/,
                                      int /*Y*/) {
    // Sender is the file list or the folder list, both of which use this handler.
    if (auto* list = dynamic_cast<TControl*>(Sender))
        list->SetCursor(Form.HelpPointerMode() ? crHelp : crDefault);
}

void TFilePane::FileListBox1Click(TObject* /*Sender*/) {
    Form.HandleHelpPointer(HelpContexts::FileListBox1Click);
}

void TFilePane::DirectoryListBox1Click(TObject* /*Sender*/) {
    Form.HandleHelpPointer(HelpContexts::DirectoryListBox1Click);
}

void TFilePane::DriveComboBox1Click(TObject* /*Sender*/) {
    Form.HandleHelpPointer(HelpContexts::DriveComboBox1Click);
}

void TFilePane::FilterComboEnter(TObject* /*Sender*/) {
    Form.HandleHelpPointer(HelpContexts::FilterComboEnter);
}

// Sender here is the list, not the DelwoBin1 item, so Delete sends the files to the Recycle Bin
// unless Shift is held.
void TFilePane::FileListBox1KeyDown(TObject* Sender, WORD& Key, TShiftState /*Shift*/) {
    // Through the item's binding, so that in help-pointer mode the key shows Delete's topic too.
    if (Key == KeyDelete)
        Delete1->OnClick(Sender);
}

// The item under the stored right-click point becomes the current one before the menu is shown.
void TFilePane::FileListBoxMenuPopup(TObject* /*Sender*/) {
    int current = FileListBox1->ItemAtPos(FileListMenuPoint, true);
    if (current >= 0)
        FileListBox1->SetItemIndex(current);
    // File commands are enabled only while at least one file is selected.
    bool selected = FileListBox1->SelCount() > 0;
    for (TMenuItem* item :
         {Open2, Copy2, Move2, Delete1, Rename1, ChangeFilenameCase1, Details1, ViewasBackground1})
        item->SetEnabled(selected);
    CheckFilterItemsAsListed(ShowImages2, ShowAllFiles2, ShowMultimedia1);
    int index = FileListBox1->ItemIndex();
    ViewasBackground1->SetVisible(index >= 0 && IsImageFile(FileListBox1->Items()[index]));
}

// Every dropped file is tried; one that cannot be copied is reported by the copy itself. The
// names are read whole, whatever their length. The files go into the folder listed, the one the
// user dropped them on.
void TFilePane::WindowHook1AfterMessage(TObject* /*Sender*/, TMessage& Msg, bool& Handled) {
    Handled = true;
    if (Msg.Msg != WM_DROPFILES)
        return;
    auto drop = reinterpret_cast<HDROP>(Msg.WParam);
    // Index 0xFFFFFFFF asks DragQueryFile for the number of files dropped rather than for a name.
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    // The folder is looked up once and only when something was dropped; if it is gone, the loop
    // copies nothing.
    const String folder = count > 0 ? FolderToWorkIn() : String();
    for (UINT file = 0; file < count && !folder.empty(); ++file) {
        String path = DragQueryFileName(drop, file);
        JCopy1->SetFileCommand(cmCopy);
        JCopy1->SetFileMaskFrom(path);
        JCopy1->SetFileMaskTo(folder + ExtractFileName(path));
        // The source has no held folder, as it comes from another program; the target is the
        // folder listed as held by the list.
        JCopy1->SetHeldFolders(THeldFolder(), FileListBox1->ListedFolder());
        JCopy1->Execute();
    }
    // Called after the loop in every case, as the drop handle must be freed even when nothing was
    // copied.
    DragFinish(drop);
    RereadFileList();
}

void TFilePane::LeftPanelResize(TObject* Sender) {
    // Four pixels narrower than the panel, for the three controls the panel holds.
    int width = Form.LeftPanel->Width() - 4;
    FilterCombo->SetWidth(width);
    FileListBox1->SetWidth(width);
    DriveComboBox1->SetWidth(width);
    Form.FormResize(Sender);
    // GetMemo(-1) can give no editor, and then nothing is repainted.
    if (TRichEdit* editor = Form.GetMemo(-1))
        editor->Invalidate();
}
