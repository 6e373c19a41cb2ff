#pragma once
// The publisher window: made hidden at start-up, it holds the publishing settings and runs the
// publishing engine for every way of publishing.

#include "platform/Forms.h"
#include "platform/WriteGate.h"
#include "publish/PublishSettings.h"
#include "publish/PublishSteps.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

class TComboBox;
class TEdit;
class TCheckBox;
class TRadioButton;
class TGroupBox;
class TLabel;
class TUpDown;
class TButton;
class TOpenDialog;
class TFolderBrowse;
class TQmToolbarButton;
class TStrings;
class TControl;

// Each reads or writes under the program's key given.
// The publish folders stored under PublishKey's subkey "PublishFolders", in their order: "1" up to
// "limit", missing numbers skipped.
void ReadPublishFolders(const TSettingsKey& settings, TStrings& list, int limit);
// A folder not yet in the list goes to its top, the oldest beyond limit drop off, and the stored
// list is written again as "1" to "n"; a folder already listed changes nothing.
void RememberPublishFolder(const TSettingsKey& settings, TStrings& list, const String& folder,
                           int limit);
// The stored publish folder ("PublishTo"), empty when none is stored.
String StoredPublishFolder(const TSettingsKey& settings);
void StorePublishFolder(const TSettingsKey& settings, const String& folder);

class TFerrydock95Form : public TForm {
public:
    // Made at start-up, it reads and writes the program's settings; a test may hand it others.
    explicit TFerrydock95Form(TComponent* AOwner,
                              const TSettingsKey& settings = ProgramSettingsKey());

    static constexpr int MaxSourceFiles = 100;
    static constexpr int MaxRecentFiles = 25;
    static constexpr int MaxPublishFolders = 100;

    // Publishes every source file of the run into the folder given, then offers the copy-to
    // folders. The folder is the run's alone: the window's folder box keeps what the user chose
    // there, and nothing is stored. Callers set the run state first; every way the run ends leaves
    // SourceFileCount 1, MultipleRun false and the normal cursor. A framework error (an unreadable
    // page, a folder that cannot be written, a line length that is not a number) ends the run and
    // is raised on to the caller, so the application shows it. Gives how many copies were written.
    int PublishFiles(const String& folder);
    // The same into the folder the window's box shows: the window's own OK button, where the user
    // chose it. Every other caller hands its folder over.
    int PublishFiles();
    // The folder box shows the stored publish folder, whatever the user left typed in it.
    void ShowStoredPublishFolder();
    // Shows the window modally, as the set-up commands do. A window that a run left open for the
    // file and folder to be set is taken into the modal showing, not refused as shown already.
    TModalResult ShowSettingsModal();
    // Asks, then copies the page named by PubFileName into the folder; in a run of several files,
    // every source of the run.
    void CopySourceTo(const String& folder);

    TGroupBox* FileGroup = nullptr;
    TComboBox* PubFileName = nullptr;
    TGroupBox* PublishToGroup = nullptr;
    TComboBox* PublishTo = nullptr;
    TGroupBox* CopyToGroup = nullptr;
    TEdit* CopyTo1 = nullptr;
    TEdit* CopyTo2 = nullptr;
    TEdit* CopyTo3 = nullptr;
    TEdit* CopyTo4 = nullptr;
    TCheckBox* CompactCheck = nullptr;
    TCheckBox* WrapTextCheck = nullptr;
    TLabel* LineLengthLabel = nullptr;
    TEdit* LineLengthEdit = nullptr;
    TUpDown* LineLengthButtons = nullptr;
    TCheckBox* BlankLinesCheck = nullptr;
    TCheckBox* RemoveCommentsCheck = nullptr;
    TGroupBox* TagsCaseGroup = nullptr;
    TRadioButton* UpperCaseButton = nullptr;
    TRadioButton* LowerCaseButton = nullptr;
    TRadioButton* NoChangeButton = nullptr;
    TQmToolbarButton* PubFileNameButton = nullptr;
    TLabel* MultipleLabel1 = nullptr;
    TLabel* MultipleLabel2 = nullptr;
    TButton* MultipleButton = nullptr;
    TQmToolbarButton* SpeedButton2 = nullptr;
    TQmToolbarButton* SpeedButton3 = nullptr;
    TQmToolbarButton* SpeedButton4 = nullptr;
    TQmToolbarButton* SpeedButton5 = nullptr;
    TQmToolbarButton* SpeedButton6 = nullptr;
    TCheckBox* AlwaysShowCheck = nullptr;
    TButton* OKButton = nullptr;
    TButton* CancelButton = nullptr;
    TGroupBox* WorkingDirGroup = nullptr;
    TEdit* WorkingDir = nullptr;
    TQmToolbarButton* SpeedButton7 = nullptr;
    TOpenDialog* FileOpenDialog = nullptr;
    TFolderBrowse* FolderBrowse1 = nullptr;

    void FormCreate(TObject* Sender);
    void PubFileNameButtonClick(TObject* Sender);
    void MultipleButtonClick(TObject* Sender);
    // The several-files choice itself; false when it was cancelled and nothing changed.
    bool ChooseMultipleFiles();
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void SpeedButton7Click(TObject* Sender);
    void CopyTo1Change(TObject* Sender);
    void CopyTo2Change(TObject* Sender);
    void CopyTo3Change(TObject* Sender);
    void CopyTo4Change(TObject* Sender);
    void WorkingDirChange(TObject* Sender);
    void UpperCaseButtonClick(TObject* Sender);
    void LowerCaseButtonClick(TObject* Sender);
    void NoChangeButtonClick(TObject* Sender);
    void CompactCheckClick(TObject* Sender);
    void WrapTextCheckClick(TObject* Sender);
    void LineLengthEditChange(TObject* Sender);
    void AlwaysShowCheckClick(TObject* Sender);
    void BlankLinesCheckClick(TObject* Sender);
    void RemoveCommentsCheckClick(TObject* Sender);
    void PubFileNameChange(TObject* Sender);
    void PublishToExit(TObject* Sender);
    void OKButtonClick(TObject* Sender);
    void CancelButtonClick(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    // The run state.
    std::array<String, MaxSourceFiles> SourceFiles;
    int SourceFileCount = 1;
    bool MultipleRun = false;
    bool MessagesOff = false;
    bool ShowMessages = true;
    bool NoPublishedMessage = false;
    bool CloseAfterRun = false;
    String DestinationKey;
    bool BrowserPreview = false;
    // Where a preview's copy is written, in place of the publish folder: a new file of the
    // preview's own of this name in the page's folder as held, or of another where a file or link
    // holds it, so that no page is ever written over; PreviewWritten is the file written.
    THeldFolder PreviewFolder;
    String PreviewFile;
    TFileRead PreviewWritten;
    // Set by a caller that publishes a page over its own file on purpose (the validation copy):
    // the file as the caller wrote it, which the published copy is written over, in the folder
    // it was written in, whatever the run's folder and the file's name lead to by then. Any other
    // run asks first before publishing over its page. Cleared at the end of every run.
    TFileRead OverwrittenSource;
    // The file the last run published over as it left it, for the caller that set
    // OverwrittenSource to know its copy again.
    TFileRead PublishedOverSource;
    // Set by a caller that publishes each page as it is about to leave it on disk, not as its file
    // holds it: multi-publishing stamps a page only once its copy is written, yet the copy's
    // revision codes read the new stamps. Gets the page as read, in CR LF form. Cleared at the end
    // of every run.
    std::function<String(String page)> PageAsRead;
    // Set by a caller that publishes into one folder in several runs (multi-publishing, for each
    // of its folders): the folder held for them all. Any other run holds the folder it is given
    // once, at its start. Cleared at the end of every run.
    THeldFolder HeldPublishFolder;

    // Holds the folder the path names for a run of writes into it. A folder swapped for a link
    // for a moment is not taken for it: the path is held again until the folder held is the one
    // the path itself names. A path that leads elsewhere through a link at its end is asked
    // about, No being the default, once a session while it leads to the same place. False when
    // the user declined; held is not Known when there is no such folder.
    bool HoldChosenFolder(const String& folder, THeldFolder& held);

private:
    TSettingsKey FSettings;
    // What the window showed and had stored when it was shown or last run: Cancel, Escape and the
    // close box put it back, so only OK keeps what was changed meanwhile.
    struct TShownControls {
        std::vector<String> Texts;
        std::vector<bool> Checks;
        std::vector<bool> TagCase;
        std::vector<String> RecentFiles;
        std::vector<String> PublishFolders;
    };
    TShownControls FShownControls;
    TStoredValues FShownValues;
    // Folders the user agreed to publish into through a link at their path, with where it led.
    std::map<String, String> FLinkedFoldersAgreed;

    void BuildControls();
    void BuildChoosers();
    void BuildButtons();
    void BindControls();
    void LoadRecentFiles();
    void LoadOptions();
    void LoadCopyToFolders();
    void EnableWrapControls();
    std::vector<TControl*> TextControls() const;
    std::vector<TCheckBox*> CheckBoxes() const;
    std::vector<TRadioButton*> TagCaseButtons() const;
    void RememberShownSettings();
    void PutBackShownSettings();
    void WriteCopyTo(int number, const TEdit* edit);
    void StoreTagCaseButtons();
    bool BrowseFolder(const String& title, String& folder);
    void PutRecentFileOnTop(const String& path);
    bool CheckRunCanStart(const String& folder);
    void OfferSettings();
    void TakeSingleSourceFile();
    TPublishSettings CurrentSettings() const;
    // False when no copy was written.
    bool PublishFile(const String& sourcePath, const String& folder, const TReplaceCodes& codes);
    void WritePublishedCopy(const String& name, const String& outputPath, const String& bytes);
    void ShowProgress(const String& sourcePath);
    bool MayWrite(const String& sourcePath, const String& name, const String& outputPath);
    void KeepConfirmedSettings();
    void ReportPublished(const String& sourcePath, const String& outputPath);
    void OfferCopies();
    void EndRun();
};

extern TFerrydock95Form* Ferrydock95Form;
