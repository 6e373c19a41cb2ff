#include "platform/ShellApi.h"

#include "platform/DateTime.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/HeldFolder.h"
#include "platform/Peer.h"
#include "platform/TestHooks.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What stops an operation: the system's error number, the reason shown and the item concerned.
struct TShellFailure {
    int Code;
    String Reason;
    String Name;
};

// The user cancelled or declined a question that the operation cannot go on without.
struct TShellCancel {};

TShellFailure SystemFailure(int errorNumber, const String& item) {
    return {errorNumber, std::error_code(errorNumber, std::generic_category()).message(), item};
}

struct TOperationTexts {
    const char* Verb;
    const char* Progress;
    const char* ErrorCaption;
};

const TOperationTexts* TextsOf(UINT operation) {
    static const TOperationTexts move{"move", "Moving...", "Error Moving File or Folder"};
    static const TOperationTexts copy{"copy", "Copying...", "Error Copying File or Folder"};
    static const TOperationTexts remove{"delete", "Deleting...", "Error Deleting File or Folder"};
    static const TOperationTexts rename{"rename", "Renaming...", "Error Renaming File or Folder"};
    switch (operation) {
    case FO_MOVE:
        return &move;
    case FO_COPY:
        return &copy;
    case FO_DELETE:
        return &remove;
    case FO_RENAME:
        return &rename;
    default:
        return nullptr;
    }
}

std::vector<String> SplitNameList(const char* list) {
    std::vector<String> names;
    if (!list)
        return names;
    while (*list) {
        names.emplace_back(list);
        list += names.back().size() + 1;
    }
    return names;
}

bool HasWildcard(const String& name) {
    return name.find_first_of("*?") != String::npos;
}

fs::path FullPath(const String& name) {
    fs::path path = fs::absolute(fs::path(name)).lexically_normal();
    if (!path.has_filename() && path != path.root_path())
        path = path.parent_path();
    return path;
}

// An entry of a folder held open: what the operation acts on, by the folder's handle and the
// entry's name, and the path it is shown by.
struct TItem {
    int Folder = -1;
    String Name;
    String Shown;

    bool Stat(struct stat& entry) const { return EntryIn(Folder, Name, entry); }
    bool Exists() const {
        struct stat entry {};
        return Stat(entry);
    }
    bool IsFolder() const {
        struct stat entry {};
        return Stat(entry) && S_ISDIR(entry.st_mode);
    }
    TItem In(int folder, const String& name) const {
        return {folder, name, (fs::path(Shown) / name).string()};
    }
};

// "Copy of page.htm", then "Copy (2) of page.htm"...: the first name not taken in the folder.
TItem FreeCopyName(const TItem& target) {
    const String shownFolder = fs::path(target.Shown).parent_path().string();
    for (int n = 1;; ++n) {
        String prefix = n == 1 ? String("Copy of ") : "Copy (" + IntToStr(n) + ") of ";
        TItem candidate{target.Folder, prefix + target.Name,
                        (fs::path(shownFolder) / (prefix + target.Name)).string()};
        if (!candidate.Exists())
            return candidate;
    }
}

void Check(int error, const String& item) {
    if (error)
        throw SystemFailure(error, item);
}

// Moves by renaming, or by copying and removing when the target lies on another file system.
void MoveItem(const TItem& source, const TItem& target, bool replace) {
    int error = RenameIn(source.Folder, source.Name, target.Folder, target.Name, replace);
    if (error == EXDEV) {
        error = CopyIn(source.Folder, source.Name, target.Folder, target.Name, replace);
        if (!error)
            error = RemoveIn(source.Folder, source.Name);
    }
    Check(error, source.Shown);
}

String EncodeTrashPath(const String& path) {
    static const char* hex = "0123456789ABCDEF";
    String encoded;
    for (unsigned char c : path) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     String("/-._~").find(static_cast<char>(c)) != String::npos;
        if (plain) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

fs::path TrashFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome)
        return fs::path(dataHome) / "Trash";
    return fs::path(HomeFolder()) / ".local" / "share" / "Trash";
}

TFolderHandle PrivateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw SystemFailure(errno, folder.string());
    TFolderHandle held = OpenFolder(folder.string());
    if (!held.Known())
        throw SystemFailure(errno, folder.string());
    return held;
}

// The desktop Trash: the items in files/, each with its restore information in info/.
class TTrash {
public:
    TTrash()
        : FRoot(TrashFolder()), FFolder(PrivateFolder(FRoot)),
          FFiles(PrivateFolder(FRoot / "files")), FInfo(PrivateFolder(FRoot / "info")) {}

    void Take(const TItem& item) {
        const String name = ReserveName(item);
        const TItem target{FFiles.Handle(), name, (FRoot / "files" / name).string()};
        try {
            MoveItem(item, target, false);
        } catch (const TShellFailure&) {
            // Restore information is kept only for what reached the Trash whole.
            if (!target.Exists())
                ::unlinkat(FInfo.Handle(), (name + ".trashinfo").c_str(), 0);
            throw;
        }
    }

private:
    // Writes the .trashinfo file under a name no other item has taken, so two items of one name
    // never share their restore information; returns that name.
    String ReserveName(const TItem& item) {
        const String contents = "[Trash Info]\nPath=" + EncodeTrashPath(item.Shown) +
                                "\nDeletionDate=" + FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", Now()) +
                                "\n";
        const fs::path shown(item.Name);
        const String stem = shown.stem().string();
        const String extension = shown.extension().string();
        for (int n = 1;; ++n) {
            const String name = n == 1 ? item.Name : stem + "." + IntToStr(n) + extension;
            if (TItem{FFiles.Handle(), name, ""}.Exists())
                continue;
            const int error = CreateFileIn(FInfo.Handle(), name + ".trashinfo", contents);
            if (error == EEXIST)
                continue;
            Check(error, (FRoot / "info" / (name + ".trashinfo")).string());
            return name;
        }
    }

    fs::path FRoot;
    TFolderHandle FFolder, FFiles, FInfo;
};

// How long an operation runs before its progress window shows, its questions aside; negative:
// the window is never made (the test hooks record its caption instead).
int ProgressDelayForTests = -1;

int ProgressShowsAfter() {
    return TestHooks::Active() ? ProgressDelayForTests : 4000;
}

QWidget*& ProgressOnScreen() {
    static QWidget* window = nullptr;
    return window;
}

// The progress window: shown once the operation has run long enough, never while a question is
// asked (Pause hides it and stops its time, so it can neither cover nor block the question).
class TShellProgress {
public:
    TShellProgress(bool shown, const String& caption, int total) {
        if (!shown)
            return;
        FCaption = caption;
        FShowAfter = ProgressShowsAfter();
        if (FShowAfter < 0) {
            ShellProgressShown().push_back(caption);
            return;
        }
        FWindow = std::make_unique<QDialog>();
        FWindow->setWindowTitle(DisplayText(caption));
        FWindow->setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(FWindow.get());
        FLabel = new QLabel(FWindow.get());
        FBar = new QProgressBar(FWindow.get());
        FBar->setRange(0, total);
        FBar->setValue(0);
        auto* cancel = new QPushButton(QObject::tr("Cancel"), FWindow.get());
        QObject::connect(cancel, &QPushButton::clicked, [this] { FCancelled = true; });
        layout->addWidget(FLabel);
        layout->addWidget(FBar);
        layout->addWidget(cancel);
        FClock.start();
    }
    ~TShellProgress() {
        if (ProgressOnScreen() == FWindow.get())
            ProgressOnScreen() = nullptr;
    }
    TShellProgress(const TShellProgress&) = delete;
    TShellProgress& operator=(const TShellProgress&) = delete;

    // Shows the item being worked on; true when the user has cancelled.
    bool Step(const String& item) {
        if (!FWindow)
            return false;
        FLabel->setText(DisplayText(fs::path(item).filename().string()));
        FBar->setValue(FBar->value() + 1);
        if (!FWindow->isVisible() && FClock.elapsed() - FPaused >= FShowAfter)
            Show();
        QCoreApplication::processEvents();
        return FCancelled;
    }

    // While a question is asked: the window stands aside, and the time stops.
    class TPause {
    public:
        explicit TPause(TShellProgress* progress)
            : FProgress(progress && progress->FWindow ? progress : nullptr) {
            if (!FProgress)
                return;
            FWasShown = FProgress->FWindow->isVisible();
            FProgress->FWindow->hide();
            FStart = FProgress->FClock.elapsed();
        }
        ~TPause() {
            if (!FProgress)
                return;
            FProgress->FPaused += FProgress->FClock.elapsed() - FStart;
            if (FWasShown)
                FProgress->Show();
        }
        TPause(const TPause&) = delete;
        TPause& operator=(const TPause&) = delete;

    private:
        TShellProgress* FProgress;
        bool FWasShown = false;
        qint64 FStart = 0;
    };

private:
    void Show() {
        if (TestHooks::Active() && !FShownOnce)
            ShellProgressShown().push_back(FCaption);
        FShownOnce = true;
        FWindow->show();
        ProgressOnScreen() = FWindow.get();
    }

    std::unique_ptr<QDialog> FWindow;
    QLabel* FLabel = nullptr;
    QProgressBar* FBar = nullptr;
    QElapsedTimer FClock;
    qint64 FPaused = 0;
    String FCaption;
    int FShowAfter = 0;
    bool FShownOnce = false;
    bool FCancelled = false;
};

class TShellOperation {
public:
    TShellOperation(SHFILEOPSTRUCT& operation, const TOperationTexts& texts)
        : FOp(operation), FTexts(texts) {}

    int Run() {
        try {
            std::vector<TItem> sources = ExpandSources();
            if (FOp.wFunc == FO_DELETE)
                Delete(sources);
            else if (FOp.wFunc == FO_RENAME)
                Rename(sources);
            else
                CopyOrMove(sources);
            return 0;
        } catch (const TShellCancel&) {
            FOp.fAnyOperationsAborted = 1;
            return ERROR_CANCELLED;
        } catch (const TShellFailure& failure) {
            Report(failure);
            return failure.Code;
        }
    }

private:
    bool Flag(FILEOP_FLAGS flag) const { return (FOp.fFlags & flag) != 0; }
    bool Copying() const { return FOp.wFunc == FO_COPY; }

    // The progress window, kept until the operation has ended: its failure is told with the
    // window still standing aside.
    TShellProgress& ShowProgress(int total) {
        return FProgress.emplace(!Flag(FOF_SILENT), FTexts.Progress, total);
    }

    // The folder held for a path: the caller's, else the one the path leads to now, opened once
    // for the whole operation.
    int FolderOf(const fs::path& folder, int given) {
        if (given >= 0)
            return given;
        auto found = FOpened.find(folder);
        if (found == FOpened.end()) {
            TFolderHandle held = OpenFolder(folder.string());
            if (!held.Known())
                throw SystemFailure(errno, folder.string());
            found = FOpened.emplace(folder, std::move(held)).first;
        }
        return found->second.Handle();
    }

    int HoldFolder(TFolderHandle held, const String& shown) {
        if (!held.Known())
            throw SystemFailure(errno, shown);
        FHeld.push_back(std::move(held));
        return FHeld.back().Handle();
    }

    std::vector<TItem> ExpandSources() {
        std::vector<String> names = SplitNameList(FOp.pFrom);
        if (names.empty())
            throw TShellFailure{EINVAL, "No file or folder was named", ""};
        std::vector<TItem> sources;
        for (const String& name : names) {
            const fs::path path = FullPath(name);
            const TItem item{FolderOf(path.parent_path(), FOp.hFromFolder),
                             path.filename().string(), path.string()};
            if (HasWildcard(item.Name))
                AddMatches(item, sources);
            else if (item.Exists())
                sources.push_back(item);
            else
                throw SystemFailure(ENOENT, item.Shown);
        }
        return sources;
    }

    void AddMatches(const TItem& pattern, std::vector<TItem>& sources) {
        FMasked = true;
        const String folder = fs::path(pattern.Shown).parent_path().string();
        std::vector<String> names;
        Check(NamesIn(pattern.Folder, names), folder);
        for (const String& name : names) {
            const TItem match{pattern.Folder, name, (fs::path(folder) / name).string()};
            if (MatchesMask(name, pattern.Name) && !(Flag(FOF_FILESONLY) && match.IsFolder()))
                sources.push_back(match);
        }
    }

    // The destination named: its name in the folder it lies in. For several items it is the
    // folder they go into, made whole after one question where the folder above it is missing.
    TItem Destination(bool severalItems) {
        std::vector<String> names = SplitNameList(FOp.pTo);
        if (names.empty())
            throw TShellFailure{EINVAL, "No destination was named", ""};
        const fs::path path = FullPath(names.front());
        if (FOp.hToFolder < 0 && !fs::is_directory(path.parent_path()))
            MakeFolders(severalItems ? path : path.parent_path());
        return {FolderOf(path.parent_path(), FOp.hToFolder), path.filename().string(),
                path.string()};
    }

    void CopyOrMove(const std::vector<TItem>& sources) {
        const TItem destination = Destination(FMasked || sources.size() > 1);
        if (sources.empty())
            return;
        const bool intoFolder = FMasked || sources.size() > 1 || destination.IsFolder();
        int folder = destination.Folder;
        if (intoFolder) {
            if (!destination.Exists())
                MakeFolder(destination);
            folder =
                HoldFolder(OpenFolderIn(destination.Folder, destination.Name), destination.Shown);
        }
        TShellProgress& progress = ShowProgress(int(sources.size()));
        for (const TItem& source : sources) {
            if (progress.Step(source.Shown))
                throw TShellCancel();
            Transfer(source, intoFolder
                                 ? TItem{folder, source.Name,
                                         (fs::path(destination.Shown) / source.Name).string()}
                                 : destination);
        }
    }

    void Rename(const std::vector<TItem>& sources) {
        if (FMasked || sources.size() != 1)
            throw TShellFailure{EINVAL, "Only one file or folder can be renamed at a time",
                                SplitNameList(FOp.pFrom).front()};
        const TItem destination = Destination(false);
        ShowProgress(1).Step(sources.front().Shown);
        Transfer(sources.front(), destination);
    }

    void Delete(const std::vector<TItem>& sources) {
        if (sources.empty())
            return;
        if (Ask(DeleteCaption(sources), DeleteQuestion(sources), MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
            throw TShellCancel();
        std::optional<TTrash> trash;
        TShellProgress& progress = ShowProgress(int(sources.size()));
        for (const TItem& source : sources) {
            if (progress.Step(source.Shown))
                throw TShellCancel();
            if (!Flag(FOF_ALLOWUNDO)) {
                Check(RemoveIn(source.Folder, source.Name), source.Shown);
                continue;
            }
            if (!trash)
                trash.emplace();
            trash->Take(source);
        }
    }

    static String DeleteCaption(const std::vector<TItem>& sources) {
        if (sources.size() > 1)
            return "Confirm Multiple File Delete";
        return sources.front().IsFolder() ? "Confirm Folder Delete" : "Confirm File Delete";
    }

    String DeleteQuestion(const std::vector<TItem>& sources) const {
        bool undo = Flag(FOF_ALLOWUNDO);
        if (sources.size() > 1)
            return "Are you sure you want to " + String(undo ? "send" : "delete") + " these " +
                   IntToStr(int64_t(sources.size())) + " items" + (undo ? " to the Trash?" : "?");
        String name = "\"" + sources.front().Name + "\"";
        if (sources.front().IsFolder())
            return "Are you sure you want to remove the folder " + name +
                   (undo ? " and move all its contents to the Trash?" : " and all its contents?");
        return undo ? "Are you sure you want to send " + name + " to the Trash?"
                    : "Are you sure you want to delete " + name + "?";
    }

    bool MayMakeFolder(const String& shown) {
        return Flag(FOF_NOCONFIRMMKDIR) ||
               Ask("Confirm Folder Create",
                   "The folder \"" + shown + "\" does not exist.\r\n\r\nDo you want to create it?",
                   MB_YESNO | MB_ICONQUESTION) == IDYES;
    }

    // A folder named by its path alone that is not there: made, with every folder above it.
    void MakeFolders(const fs::path& folder) {
        if (fs::exists(fs::symlink_status(folder)))
            throw SystemFailure(ENOTDIR, folder.string());
        if (!MayMakeFolder(folder.string()))
            throw TShellCancel();
        std::error_code error;
        fs::create_directories(folder, error);
        Check(error.value(), folder.string());
    }

    void MakeFolder(const TItem& folder) {
        if (!MayMakeFolder(folder.Shown))
            throw TShellCancel();
        if (::mkdirat(folder.Folder, folder.Name.c_str(), 0777) != 0)
            throw SystemFailure(errno, folder.Shown);
    }

    // Copies or moves one item to its target, settling a name that is taken first. A name found
    // free is taken only while it is still free; a file the user agreed to replace is replaced
    // only while it is still the file asked about.
    void Transfer(const TItem& source, TItem target) {
        struct stat from {
        }, taken{};
        if (!source.Stat(from))
            throw SystemFailure(errno, source.Shown);
        const bool sourceIsFolder = S_ISDIR(from.st_mode);
        bool exists = target.Stat(taken);
        if (exists && SameFile(from, taken)) {
            if (!Copying())
                throw TShellFailure{EINVAL, "The source and destination are the same",
                                    source.Shown};
            target = FreeCopyName(target);
            exists = false;
        }
        if (sourceIsFolder && FolderIsWithin(target.Folder, from))
            throw TShellFailure{EINVAL, "The destination folder is inside the source folder",
                                source.Shown};
        if (exists) {
            const bool takenIsFolder = S_ISDIR(taken.st_mode);
            if (Flag(FOF_RENAMEONCOLLISION)) {
                target = FreeCopyName(target);
                exists = false;
            } else if (sourceIsFolder && takenIsFolder) {
                Merge(source, target);
                return;
            } else if (sourceIsFolder || takenIsFolder) {
                throw SystemFailure(sourceIsFolder ? ENOTDIR : EISDIR, target.Shown);
            } else if (!Confirm("Confirm File Replace",
                                "This folder already contains a file named \"" + target.Name +
                                    "\".\r\n\r\nWould you like to replace the existing file?")) {
                return;
            } else {
                CheckStillAsAsked(target, taken);
            }
        }
        if (Copying())
            Check(CopyIn(source.Folder, source.Name, target.Folder, target.Name, exists),
                  source.Shown);
        else
            MoveItem(source, target, exists);
    }

    // The file the user agreed to replace is still there, as it was, and its name as the
    // question showed it still leads to it: a folder swapped for a link meanwhile is told, and
    // neither it nor the folder the link leads to loses the file.
    static void CheckStillAsAsked(const TItem& target, const struct stat& asked) {
        struct stat now {
        }, byName{};
        if (!target.Stat(now) || !SameFile(now, asked) || now.st_size != asked.st_size ||
            now.st_mtim.tv_sec != asked.st_mtim.tv_sec ||
            now.st_mtim.tv_nsec != asked.st_mtim.tv_nsec)
            throw TShellFailure{ESTALE, "Another program changed it while you were asked",
                                target.Shown};
        if (::lstat(target.Shown.c_str(), &byName) != 0 || !SameFile(byName, now))
            throw TShellFailure{ESTALE, "The folder now leads to another folder", target.Shown};
    }

    // A folder meeting a folder of its name: its items go in one by one, each asked about.
    void Merge(const TItem& source, const TItem& target) {
        if (!Confirm("Confirm Folder Replace",
                     "This folder already contains a folder named \"" + target.Name +
                         "\".\r\n\r\nIf the files in the existing folder have the same names as "
                         "files in the folder you are moving or copying, they will be replaced. "
                         "Do you still want to move or copy the folder?"))
            return;
        const int from = HoldFolder(OpenFolderIn(source.Folder, source.Name), source.Shown);
        const int into = HoldFolder(OpenFolderIn(target.Folder, target.Name), target.Shown);
        std::vector<String> names;
        Check(NamesIn(from, names), source.Shown);
        for (const String& name : names)
            Transfer(source.In(from, name), target.In(into, name));
        if (!Copying() && NamesIn(from, names) == 0 && names.empty())
            ::unlinkat(source.Folder, source.Name.c_str(), AT_REMOVEDIR); // what was skipped stays
    }

    // Yes: go on; No: leave this item; Cancel ends the operation. Enter keeps what is there.
    bool Confirm(const String& caption, const String& text) {
        int answer = Ask(caption, text, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
        if (answer == IDCANCEL)
            throw TShellCancel();
        return answer == IDYES;
    }

    int Ask(const String& caption, const String& text, UINT flags) {
        if (Flag(FOF_NOCONFIRMATION))
            return IDYES;
        TShellProgress::TPause aside(FProgress ? &*FProgress : nullptr);
        return MessageBox(FOp.hwnd, text, caption, flags);
    }

    void Report(const TShellFailure& failure) {
        if (Flag(FOF_NOERRORUI))
            return;
        TShellProgress::TPause aside(FProgress ? &*FProgress : nullptr);
        String item = failure.Name.empty() ? String() : " \"" + failure.Name + "\"";
        MessageBox(FOp.hwnd, "Cannot " + String(FTexts.Verb) + item + ": " + failure.Reason + ".",
                   FTexts.ErrorCaption, MB_OK | MB_ICONERROR);
    }

    SHFILEOPSTRUCT& FOp;
    const TOperationTexts& FTexts;
    bool FMasked = false;
    std::map<fs::path, TFolderHandle> FOpened;
    std::vector<TFolderHandle> FHeld;
    std::optional<TShellProgress> FProgress;
};

} // namespace

int SHFileOperation(SHFILEOPSTRUCT* operation) {
    const TOperationTexts* texts = operation ? TextsOf(operation->wFunc) : nullptr;
    if (!texts)
        return EINVAL;
    operation->fAnyOperationsAborted = 0;
    // Every item's flush comes at the end, once for each file system written.
    const TDeferredFlush flush;
    return TShellOperation(*operation, *texts).Run();
}

String ShellNameList(const String& name) {
    String list = name;
    list += '\0';
    list += '\0';
    return list;
}

std::vector<String>& ShellProgressShown() {
    static std::vector<String> captions;
    return captions;
}

void SetShellProgressWindowsForTests(int showAfter) {
    ProgressDelayForTests = showAfter;
}

bool ShellProgressOnScreen() {
    return ProgressOnScreen() && ProgressOnScreen()->isVisible();
}
