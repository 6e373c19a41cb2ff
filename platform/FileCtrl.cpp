/*
 * Lists drives, shortens paths to fit a width, and implements the directory list box and the drive
 * combo box. LogicalDrives reports the root file system as a single drive, unless tests have set a
 * list. The directory list shows each folder on the way from the root to its directory, then that
 * directory's subfolders. A change of directory rebuilds the list and passes the folder on to a
 * linked file list and label. Both controls paint their own items on FCanvas through the peer's
 * owner-draw hook.
 */
#include "platform/FileCtrl.h"
#include "platform/FileListBox.h"
#include "platform/Forms.h"
#include "platform/StdPeers.h"

#include <QStorageInfo>

#include <vector>

// ---- Drives

namespace {

// When set, LogicalDrives returns this list instead of asking the system; passing nullopt goes
// back to the system.
std::optional<std::vector<TLogicalDrive>> TestDrives;

bool IsNetworkFileSystem(const QByteArray& type) {
    // The file system type must match one of these exactly: "fuse.sshfs" counts as network, but
    // "fuse" does not.
    for (const char* network : {"nfs", "nfs4", "cifs", "smbfs", "smb3", "sshfs", "fuse.sshfs"})
        if (type == network)
            return true;
    return false;
}

// "//server/share" as the shell names a share: "\\server\share".
String RemoteNameOf(const QByteArray& device) {
    String name = device.toStdString();
    // Only a device whose name begins with "//" is rewritten; a local device such as /dev/sda1
    // stays as it is.
    if (name.rfind("//", 0) == 0)
        for (char& c : name)
            if (c == '/')
                c = '\\';
    return name;
}

} // namespace

std::vector<TLogicalDrive> LogicalDrives() {
    if (TestDrives)
        return *TestDrives;
    QStorageInfo root = QStorageInfo::root();
    // A single drive named by the path delimiter, fixed unless the root turns out to be a network
    // file system. The label and remote name are filled in only when the root's information is
    // valid.
    TLogicalDrive drive{String(1, PathDelim), String(1, PathDelim), DRIVE_FIXED, "", ""};
    if (root.isValid()) {
        drive.VolumeLabel = root.name().toStdString();
        if (IsNetworkFileSystem(root.fileSystemType())) {
            drive.Type = DRIVE_REMOTE;
            drive.RemoteName = RemoteNameOf(root.device());
        }
    }
    return {drive};
}

void SetLogicalDrivesForTests(std::optional<std::vector<TLogicalDrive>> drives) {
    TestDrives = std::move(drives);
}

// ---- Path shortening

String MinimizeName(const String& path, TCanvas& canvas, int width) {
    // A path that already fits comes back whole.
    if (canvas.TextWidth(path) <= width)
        return path;
    String name = ExtractFileName(ExcludeTrailingPathDelimiter(path));
    // For "/home/ann/docs/file", name is "file" and tail is "/home/ann/docs/".
    String tail = path.substr(0, path.size() - name.size());
    // Drop leading folders one at a time until "..." and what is left fits.
    size_t cut = tail.find(PathDelim, 1);
    // Searching from index 1 skips the root's delimiter, so the tries go "/.../ann/docs/file",
    // "/.../docs/file", "/.../file". If none fits, only "file" is returned.
    while (cut != String::npos) {
        String shortened = String(1, PathDelim) + "..." + tail.substr(cut) + name;
        if (canvas.TextWidth(shortened) <= width)
            return shortened;
        cut = tail.find(PathDelim, cut + 1);
    }
    return name;
}

namespace {

// "/home/ann" as "/", "home", "ann".
std::vector<String> PathComponents(const String& folder) {
    // The root always comes first, even for "/" alone; empty pieces from doubled delimiters are
    // skipped.
    std::vector<String> parts{String(1, PathDelim)};
    size_t start = 1;
    while (start < folder.size()) {
        size_t end = folder.find(PathDelim, start);
        if (end == String::npos)
            end = folder.size();
        if (end > start)
            parts.push_back(folder.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The visible subfolders, in the order of the folder search.
std::vector<String> Subfolders(const String& folder) {
    std::vector<String> names;
    TSearchRec rec;
    // FindFirst and FindNext return 0 while they find entries. Only directories other than "." and
    // ".." are kept, and FindClose runs even when the first search finds nothing.
    for (int found = FindFirst(IncludeTrailingPathDelimiter(folder) + "*", faDirectory, rec);
         found == 0; found = FindNext(rec))
        if ((rec.Attr & faDirectory) && rec.Name != "." && rec.Name != "..")
            names.push_back(rec.Name);
    FindClose(rec);
    return names;
}

} // namespace

// ---- TDirectoryListBox

TDirectoryListBox::TDirectoryListBox(TComponent* AOwner)
    : TListBox(AOwner), FDirectory(GetCurrentDir()) {
    // The peer calls DrawItem for each item, painting on FCanvas at FItemHeight.
    TypedPeer().SetOwnerDraw(
        *this, FCanvas, [this](int index, const TRect& rect) { DrawItem(index, rect); },
        FItemHeight);
    FOpenedBitmap.LoadFromResourceName(HInstance, "QM_OPENFOLDER");
    FCurrentBitmap.LoadFromResourceName(HInstance, "QM_CURRENTFOLDER");
    FClosedBitmap.LoadFromResourceName(HInstance, "QM_CLOSEDFOLDER");
    // At construction the list shows the process's current directory.
    BuildList();
}

TDirectoryListBox::~TDirectoryListBox() = default;

void TDirectoryListBox::SetDirectory(const String& value) {
    if (value.empty())
        return;
    // A relative value is resolved against the current directory. The process's current directory
    // then moves to it, and failure throws EInOutError.
    String folder = ExpandFileName(value);
    if (!DirectoryExists(folder) || !SetCurrentDir(folder))
        throw EInOutError("Cannot open folder \"" + folder + "\"");
    // The folder is read back from the system, so a value naming the directory already shown
    // rebuilds nothing and raises no Change.
    String current = GetCurrentDir();
    if (current == FDirectory)
        return;
    FDirectory = current;
    BuildList();
    Change();
}

void TDirectoryListBox::BuildList() {
    FListed = THeldFolder(FDirectory);
    Items().Clear();
    std::vector<String> path = PathComponents(FDirectory);
    // The path items come first and the subfolders follow them. The last path item gets the
    // current-folder bitmap and is selected; the path items above it get the opened one.
    FPathItemCount = static_cast<int>(path.size());
    for (int i = 0; i < FPathItemCount; ++i)
        Items().AddObject(path[i], i + 1 < FPathItemCount ? &FOpenedBitmap : &FCurrentBitmap);
    for (const String& name : Subfolders(FDirectory))
        Items().AddObject(name, &FClosedBitmap);
    SetItemIndex(FPathItemCount - 1);
}

String TDirectoryListBox::GetItemPath(int index) const {
    if (index < 0 || index >= Items().Count())
        throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    // A subfolder item is the directory joined with its name. A path item is items 1 to index
    // joined, with item 0 as the root: for "/", "home", "ann", index 2 gives "/home/ann" and index
    // 0 gives "/".
    if (index >= FPathItemCount)
        return IncludeTrailingPathDelimiter(FDirectory) + Items()[index];
    String path;
    for (int i = 1; i <= index; ++i)
        path += PathDelim + Items()[i];
    return path.empty() ? String(1, PathDelim) : path;
}

void TDirectoryListBox::SetItemHeight(int value) {
    if (value > 0 && ::Change(FItemHeight, value))
        TypedPeer().SetItemHeight(value);
}

void TDirectoryListBox::SetFileList(TFileListBox* value) {
    if (!::Change(FFileList, value))
        return;
    if (value) {
        // FreeNotification lets Notification forget the control when it is destroyed. A new file
        // list is shown the current directory at once.
        FreeNotification(value);
        value->SetDirectory(FDirectory);
    }
}

void TDirectoryListBox::SetDirLabel(TLabel* value) {
    if (!::Change(FDirLabel, value))
        return;
    if (value) {
        FreeNotification(value);
        ShowDirectoryOnLabel();
    }
}

void TDirectoryListBox::ShowDirectoryOnLabel() {
    if (!FDirLabel)
        return;
    TCanvas& canvas = FDirLabel->Canvas();
    // The label's canvas takes the label's font, so the path is measured in the font the caption
    // will be drawn in.
    canvas.Font().Assign(FDirLabel->Font());
    FDirLabel->SetCaption(MinimizeName(FDirectory, canvas, FDirLabel->Width()));
}

void TDirectoryListBox::Notification(TComponent* AComponent, TOperation Operation) {
    TListBox::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Only removals count: a removed file list or label is no longer updated.
    if (AComponent == FFileList)
        FFileList = nullptr;
    if (AComponent == FDirLabel)
        FDirLabel = nullptr;
}

void TDirectoryListBox::ReadDirectoryNames() {
    // Rereads the subfolders of the same directory, without raising Change.
    BuildList();
}

void TDirectoryListBox::Change() {
    // The file list and label are brought up to date before OnChange runs.
    if (FFileList)
        FFileList->SetDirectory(FDirectory);
    ShowDirectoryOnLabel();
    if (OnChange)
        OnChange(this);
}

void TDirectoryListBox::DrawItem(int index, const TRect& rect) {
    FCanvas.FillRect(rect);
    FCanvas.TextOut(rect.Left + 2, rect.Top, Items()[index]);
}

// The list box raises no double click of its own; the first click has chosen the item.
void TDirectoryListBox::WndProc(TMessage& Message) {
    TListBox::WndProc(Message);
    // DblClick runs first, then the list moves into the chosen folder; a path item moves up to
    // that folder.
    if (Message.Msg == WM_LBUTTONDBLCLK && ItemIndex() >= 0) {
        DblClick();
        SetDirectory(GetItemPath(ItemIndex()));
    }
}

// ---- TDriveComboBox

TDriveComboBox::TDriveComboBox(TComponent* AOwner) : TComboBox(AOwner) {
    // The drop-down list style lets the user pick a drive but not type one.
    SetStyle(csDropDownList);
    TypedPeer().SetOwnerDraw(
        *this, FCanvas, [this](int index, const TRect& rect) { DrawItem(index, rect); },
        FItemHeight);
    FFloppyBitmap.LoadFromResourceName(HInstance, "QM_FLOPPY");
    FFixedBitmap.LoadFromResourceName(HInstance, "QM_FIXEDDISK");
    FCDROMBitmap.LoadFromResourceName(HInstance, "QM_CDROM");
    FNetworkBitmap.LoadFromResourceName(HInstance, "QM_NETDRIVE");
    FRAMBitmap.LoadFromResourceName(HInstance, "QM_RAM");
    BuildList();
}

TDriveComboBox::~TDriveComboBox() = default;

void TDriveComboBox::SetTextCase(TTextCase value) {
    if (::Change(FTextCase, value))
        RecreateWnd();
}

void TDriveComboBox::SetItemHeight(int value) {
    if (value > 0 && ::Change(FItemHeight, value))
        TypedPeer().SetItemHeight(value);
}

void TDriveComboBox::RecreateWnd() {
    // Recreating only fills the list again.
    BuildList();
}

void TDriveComboBox::BuildList() {
    Items().Clear();
    for (const TLogicalDrive& drive : LogicalDrives())
        Items().AddObject(drive.Name, &FFixedBitmap);
    SetItemIndex(Items().Count() > 0 ? 0 : -1);
}

// Each drive as its glyph followed by its text.
void TDriveComboBox::DrawItem(int index, const TRect& rect) {
    FCanvas.FillRect(rect);
    if (index < 0 || index >= Items().Count())
        return;
    // TextRect fills the whole rectangle, so the glyph goes on after the text.
    int textTop = rect.Top + (rect.Height() - FCanvas.TextHeight("Pp")) / 2;
    FCanvas.TextRect(rect, rect.Left + 22, textTop, Items()[index]);
    if (auto* glyph = dynamic_cast<TBitmap*>(Items().GetObject(index)); glyph && !glyph->Empty()) {
        glyph->SetTransparent(true);
        FCanvas.Draw(rect.Left + 2, (rect.Top + rect.Bottom - glyph->Height()) / 2, *glyph);
    }
}
