#pragma once
// The result of Global Find and Replace: a grid of the searched files and what was found in each,
// sorted by its headers, copied to the clipboard or marked in the file list, and the question
// whether the open documents that were rewritten are to be read again. The grid's columns and the
// window grow to show every name and result whole; the buttons keep their places as it grows.

#include "platform/Forms.h"
#include "platform/Types.h"

#include <vector>

class TStringGrid;
class TSortAStringGrid;
class TPanel;
class TLabel;
class TButton;
class TQmToolbarButton;
class TMemo;
class TFileListBox;

class TGlobalReplaceForm : public TForm {
public:
    // The Found cell of a file left as it was: one that could not be read, or not written, or
    // that another program wrote after it was read, or that a page shows with unsaved changes.
    static constexpr const char* NotReadText = "      Not read";
    static constexpr const char* NotWrittenText = "      Not written";
    static constexpr const char* ChangedText = "      Changed by another program";
    static constexpr const char* UnsavedText = "      Open with unsaved changes";

    explicit TGlobalReplaceForm(TComponent* AOwner);

    TStringGrid* StringGrid1 = nullptr;
    TSortAStringGrid* SortGrid1 = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* PagesLabel = nullptr;
    TButton* OKButton = nullptr;
    TButton* YesButton = nullptr;
    TButton* NoButton = nullptr;
    TQmToolbarButton* CopyButton = nullptr;
    TQmToolbarButton* SelectButton = nullptr;
    TMemo* TempMemo = nullptr;

    TFileListBox* FileList = nullptr;
    TPoint LastMousePoint;

    // Sorts the data rows by the column's text, without regard to case.
    void SortRows(int column, bool descending);
    // Shows OK alone (no names), or the reload question about the pages named, with Yes and No;
    // No is the default and has the focus, so that Return keeps the pages as they are.
    void AskReload(const std::vector<String>& pageNames);
    // Each column as wide as its widest text, and the window as wide as its columns, within the
    // desktop's work area; a window at its narrowest stays as it is.
    void FitColumnsToText();

    void YesButtonClick(TObject* Sender);
    void NoButtonClick(TObject* Sender);
    void OKButtonClick(TObject* Sender);
    void StringGrid1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X,
                              int Y);
    void StringGrid1DblClick(TObject* Sender);
    void CopyButtonClick(TObject* Sender);
    void SelectButtonClick(TObject* Sender);

private:
    void BuildControls();
    void BuildBottomPanel();
    // OK, or Yes and No, in the middle of the bottom panel, and the two glyph buttons at its right.
    void PlaceBottomButtons();
    void FormResize(TObject* Sender);
    void SortRange(int first, int last, int column, bool descending);
    // Orders each run of two or more rows with the same "Found" group by file name.
    void SortGroupsByName(bool noneOrOthers);
};

extern TGlobalReplaceForm* GlobalReplaceForm;
