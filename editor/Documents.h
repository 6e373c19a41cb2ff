#pragma once
// The documents: the File menu's commands that open, save and close the pages' files, the recent
// files, files dropped on the window and the text-file types. Opening is in Documents.cpp, saving
// in DocumentsSave.cpp, closing in DocumentsClose.cpp.

#include "editor/MainFormFeature.h"
#include "platform/FileStamp.h"
#include "platform/WriteGate.h"

#include <functional>
#include <vector>

class TMRUFileList;
class TOpenDialog;
class TQmToolbarButton;
class TQmWindowHook;
class TRichEdit;
class TSaveDialog;
struct TMessage;

class TDocuments : public TMainFormFeature {
public:
    using TMainFormFeature::TMainFormFeature;
    // New and Open head the File menu, then the saving commands; the closing ones stand before
    // Exit. The toolbar's New, Open and Save lead it; Close and Close All follow Print.
    void Build() override;
    void Bind() override;
    // The text-file types.
    void ReadSettings() override;
    void MenuOpening(TMenuItem& menu) override;
    // Asks about every modified page before any closes.
    bool PrepareExit();
    // A page named on a command line is never dropped without a word.
    int OpenNamedFile(const String& fileName);

    // Loads a file into the first free page (keepName: under its own name, re-using a page that
    // holds it already; else untitled). The page it was loaded into, or -1 when none was.
    int OpenDocument(const String& fileName, bool chooseTemplate, bool keepName, bool anyExtension);
    // True when the file's lower-cased extension, with its dot, occurs in TextFileExtensions.
    bool IsTextFile(const String& fileName) const;
    // The extensions, each with its dot and a blank after it, of the files that open as text.
    const String& TextFileExtensionList() const { return TextFileExtensions; }
    // The number of the last "[untitled<n>]" page; 0 before the first.
    int LastUntitledNumber() const { return UntitledCounter; }
    // The listener runs each time a recent file chosen from the File menu has been opened.
    using TRecentFileListener = std::function<void()>;
    void AfterRecentFileOpened(TRecentFileListener listener);
    // The save dialog asks where to write a text that is not a page's (withDefaultExtension: its
    // question before replacing a file asks about the name with the default extension); the
    // name chosen, empty when cancelled. filterIndex receives the file type chosen.
    String AskSaveNameForText(bool withDefaultExtension, int& filterIndex);
    // True when the lower-cased name holds ".htm" or ".shtm" anywhere.
    static bool IsHTMLFile(const String& fileName);
    void Close1Click(TObject* Sender);
    void CloseAll1Click(TObject* Sender);
    // Writes a page to its file, or to one chosen in the save dialog; false when the dialog was
    // cancelled or the write failed (the error has been shown and the page is as it was).
    bool SaveDocument(int page, bool saveAs, bool asTemplate);
    // A name without a "." in its file-name part gets "." + DefaultExtension.
    String WithDefaultExtension(const String& path) const;
    // The name that reaches the page's file now: its own name, or, when that leads elsewhere
    // since the page read or wrote its file, where that file is now. Untitled pages keep theirs.
    String FileNow(int page) const;
    // The page's file as the page last read or wrote it.
    const TFileRead& PageFile(int page) const { return PageFiles[page].File; }
    // The page was filled from an autosave copy after a crash: its text is the user's newest,
    // so naming its file again brings it forward as it is. Its file is taken as it is now.
    void MarkRecovered(int page);
    // Whether the page's text is its file's as the file is now: unmodified, not brought back by
    // recovery, and the file as the page read or last wrote it.
    bool HoldsFileAsItIs(int page) const;
    // The page's file is what the page was read from or written to: the page's editor has just
    // read or written it, or (recovered) the page holds recovered text and the file is taken
    // as it is now.
    void TakeFileAsItIs(int page, bool recovered);
    // Reads the pages' files again; their changes are given up, as the user asked. A page whose
    // name leads elsewhere since reads the file it came from, and is named by where that is now.
    // Each page takes its file as it now is, so that saving it later raises no question. A file
    // that cannot be read is reported under the command's caption.
    void ReloadPages(const std::vector<int>& pages, const String& caption);
    // Writes an editor's text as a copy at a name the user chose, which the save dialog or the
    // command asked about: a link at the name is written through, as Save through a link writes
    // the file it leads to. False, with the error shown, when it was not written.
    bool WriteEditorText(TRichEdit* editor, const String& path);
    void FileNewButtonClick(TObject* Sender);
    // New run as a press of its button runs it, its help-pointer check and help number included,
    // for a feature that opens pages in the user's stead: the new page's dialogs answer F1 with
    // New's topic.
    void RunNewCommand();
    // An empty untitled page in the editor font, active and focused; the page, or -1 (the user
    // told) when all are in use.
    int NewBlankPage();
    void FileOpenClick(TObject* Sender);
    void Save1Click(TObject* Sender);
    void FileSaveButtonClick(TObject* Sender);
    void SaveAs1Click(TObject* Sender);
    void TextFiles1Click(TObject* Sender);
    // Files dropped on the window, in their order: each text file opens; the first other file is
    // refused with a message and ends the drop.
    void OpenDroppedFiles(const std::vector<String>& paths);
    // Files dropped on the window from the desktop (WM_DROPFILES).
    void WindowHook2AfterMessage(TObject* Sender, TMessage& Msg, bool& Handled);

private:
    void BuildFileMenu();
    void BuildToolbarButtons();
    void BuildDialogs();
    // The window closes: every page is closed, asking about each modified one; true when a
    // question was cancelled or a save failed.
    bool ClosingCalledOff();
    // A recent file chosen from the File menu.
    void MRUMRUItemClick(TObject* Sender, const String& FileName);
    // A copy that autosave made of a page, in the temporary folder.
    static bool IsAutosaveCopy(const String& fileName);
    // Says that a file the user asked to open was refused as not a text file.
    void ReportNotATextFile(const String& fileName);
    // Word wrap and scroll bars as the all-pages preference says.
    void ApplyWordWrapPreference(TRichEdit* editor);
    // The page control shown with the page active and unmodified.
    void ShowFreshPage(int page);
    // Brings a page that holds the file forward; the page to load it into again when the user
    // asks to revert its changes, else -1 (*found tells whether there was one).
    int ReusedPage(const String& fileName, bool* found);
    // The file chosen in the template dialog, or empty when cancelled.
    String ChooseTemplate();
    // The save dialog's answer for the page; empty when cancelled.
    String AskSaveName(int page, bool asTemplate);
    // Writes the page's text over the file it read or last wrote, in the folder it came from,
    // after one question naming whatever stands in the way (another program's change, a name
    // that leads elsewhere now); the page is then known by the file written. False, with the
    // error shown, when the file could not be written or the user does not want it written.
    bool RewriteOwnFile(int page);
    // Writes the page's text at a name the user chose, or one that is not the page's own (the
    // copy publishing makes); not Known when it was not written. A link at the name is written
    // through; the other pages open on the file learn that this program replaced it.
    TFileRead WriteChosenName(int page, const String& path);
    // Whether path reaches the page's own file, the one it read or last wrote, however spelt.
    bool IsOwnFile(int page, const String& path) const;
    // Written: the autosave copy is forgotten and the page shown unmodified.
    void AfterPageWritten(int page);
    // The replace question of Save As names the pages open on the file chosen.
    String OpenPagesNote(int page, const String& path) const;
    void DeleteAutosaveCopy(int page);
    // Save: what a feature shows in the pages' place, else the active page.
    void SaveActiveDocument();
    // caption + " has changed. Save it?": IDYES, IDNO or IDCANCEL.
    int AskToSaveChanges(int page);
    // Closes the active page as the close commands do, asking first when it was modified.
    void CloseActivePage();
    // Close All's work without its help-pointer gate: closing the window must ask about every
    // modified page even in help-pointer mode.
    void CloseAllDocuments();
    void ActivateAfterClose(int closed);

    // Each page's file as it was last read or written here, and whether the page holds text
    // that recovery brought back and that has not been saved since; one for each page. The
    // editor's count of changes then tells whether its text is still the file's. A Save As of
    // another page that replaced the file leaves its page's caption and the version it wrote,
    // so that the next save says who changed the file.
    struct TPageFile {
        TFileRead File;
        bool Recovered = false;
        unsigned TextChanges = 0;
        String SavedAsFrom;
        TFileVersion SavedAsVersion;
    };
    std::vector<TPageFile> PageFiles;

    TMenuItem* BlankDocument1 = nullptr;
    TMenuItem* OpenFile1 = nullptr;
    TMenuItem* Save1 = nullptr;
    TMenuItem* SaveAs1 = nullptr;
    TMenuItem* Close1 = nullptr;
    TMenuItem* CloseAll1 = nullptr;
    TMenuItem* TextFiles1 = nullptr;
    TQmToolbarButton* FileNewButton = nullptr;
    TQmToolbarButton* FileOpenButton = nullptr;
    TQmToolbarButton* FileSaveButton = nullptr;
    TQmToolbarButton* CloseButton = nullptr;
    TQmToolbarButton* CloseAllButton = nullptr;
    TMRUFileList* MRU = nullptr;
    TOpenDialog* OpenDialog = nullptr;
    TSaveDialog* SaveDialog = nullptr;
    TQmWindowHook* WindowHook2 = nullptr;
    String TextFileExtensions;
    int UntitledCounter = 0;
    std::vector<TRecentFileListener> RecentFileListeners;
};
