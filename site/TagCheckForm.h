#pragma once
// The tag checker's window: the page's saved text in an editor the user may change, check again
// and save, the report (or the tag map) beside it, copy and print of both, and the window's
// placement kept in the registry under TagCheck.

#include "platform/Forms.h"
#include "platform/WriteGate.h"
#include "services/Settings.h"
#include "site/TagChecker.h"

#include <vector>

class TButton;
class TEdit;
class TLabel;
class TListBox;
class TMenuItem;
class TPane;
class TPanel;
class TPopupMenu;
class TRichEdit;
class TSaveDialog;
class TSplitterWnd;
class TStatusBar;
class TUpDown;

// The registry key of the window's placement, and the printer font it reads.
inline constexpr const char* TagCheckKey = "TagCheck";
inline constexpr const char* PrinterFontKey = "Printer Font";

class TTagCheckForm : public TForm {
public:
    // Loads the file named by the global form's ResultText and checks it. A file that cannot be
    // loaded is reported; FileLoaded then tells the command not to show the window. A page
    // whose editor holds that file's text as it is on disk (pageFile: the file as the page read
    // it) is shown instead, without a second copy, until the window's editor changes it. Save
    // writes that file again, in the folder it was read from. The settings hold the placement
    // and the printer font, under the keys named above.
    TTagCheckForm(TComponent* AOwner, const TSettingsKey& settings, const TRichEdit* page = nullptr,
                  const TFileRead& pageFile = TFileRead());

    bool FileSaved() const { return FFileSaved; }
    // The file shown, as it was read or last saved here.
    const TFileRead& FileRead() const { return FFile; }
    bool FileLoaded() const { return FFileLoaded; }
    bool MapShown() const { return FMapShown; }
    const String& FileName() const { return FFileName; }
    const std::vector<int>& PositionList() const { return FPositionList; }

    TPanel* Panel1 = nullptr;
    TSplitterWnd* SplitterWnd1 = nullptr;
    TPane* Pane1 = nullptr;
    TPane* Pane2 = nullptr;
    TRichEdit* REFile = nullptr;
    TStatusBar* FileStatusBar = nullptr;
    TListBox* ListReport = nullptr;
    TRichEdit* InvisMemo = nullptr;
    TPanel* Panel2 = nullptr;
    TButton* SaveButton = nullptr;
    TButton* Button1 = nullptr;
    TButton* CheckButton = nullptr;
    TButton* MapButton = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* LevelEdit = nullptr;
    TUpDown* LevelUpDown = nullptr;
    TButton* ExitButton = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Copy1 = nullptr;
    TMenuItem* Print1 = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;
    TMenuItem* Copy2 = nullptr;
    TMenuItem* Print2 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;

    void FormCreate(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Pane1Resize(TObject* Sender);
    void REFileChange(TObject* Sender);
    void REFileKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void REFileKeyPress(TObject* Sender, char& Key);
    void REFileMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ListReportDblClick(TObject* Sender);
    void ListReportData(TWinControl* Control, int Index, String& Data);
    void SaveButtonClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void CheckButtonClick(TObject* Sender);
    void MapButtonClick(TObject* Sender);
    void ExitButtonClick(TObject* Sender);
    void Copy1Click(TObject* Sender);
    void Print1Click(TObject* Sender);
    void Copy2Click(TObject* Sender);
    void Print2Click(TObject* Sender);
    void UpdateLinePosition();

private:
    void BuildControls();
    void BindControls();
    void ReadPlacement();
    void ApplyPrinterFont();
    void LoadFile();
    // Save's work: true when the file was written; the user was asked about what stood in the
    // way, or told why it could not be written.
    bool SaveFile();
    void WritePlacement();
    void WriteClosingPlacement();
    void FillInvisMemo();
    void GoToMapLine(int index);
    void GoToReportLine(const String& line);
    // Scrolls the selection into view and gives the editor the focus.
    void ShowSelection();
    // Selects from start up to and including the next ">" (or blank, when asked), or to the end.
    void SelectTagFrom(int start, bool blankEnds);

    bool FReady = false;
    bool FFileSaved = false;
    bool FFileLoaded = false;
    bool FMapShown = false;
    const TRichEdit* FPage = nullptr;
    TSettingsKey FPlacement;
    TSettingsKey FPrinterFont;
    String FFileName;
    TFileRead FFile;
    // The columns of the tags left open, or where each map line's tag starts in the text.
    std::vector<int> FPositionList;
    TTagNames FContainerTags;
    // What the report list shows: the check's report, or the tag map's lines. The list holds
    // neither and asks for a line's text only when it shows the line.
    TTagReport FReport;
    std::vector<String> FMapLines;
};

extern TTagCheckForm* TagCheckForm;
