#pragma once
// The glossary of phrases: a dialog made at start-up that lives for the whole run. Each phrase is
// a file of its own; "glossary.ini" maps the phrases' titles to their files.

#include "platform/Forms.h"
#include "platform/IniFiles.h"
#include "platform/WriteGate.h"
#include "services/Settings.h"

#include <memory>
#include <optional>

class TButton;
class TComboBox;
class TLabel;
class TMenuItem;
class TQmDock;
class TQmToolbar;
class TQmToolbarButton;
class TRichEdit;
class TStringList;

class TGlossaryForm : public TForm {
public:
    explicit TGlossaryForm(TComponent* AOwner);
    ~TGlossaryForm() override;
    // The program's settings, which may still hold the index as an older version kept it.
    void SetSettings(const TSettingsKey& settings) { FSettings = settings; }

    TLabel* TitleLabel = nullptr;
    TComboBox* GlossaryCombo = nullptr;
    // The phrase being edited; the main window gives it the same tab stops as the pages.
    TRichEdit* GlossaryMemo = nullptr;
    TButton* OKButton = nullptr;
    TQmDock* QmDock1 = nullptr;
    TQmToolbar* QmToolbar1 = nullptr;
    TQmToolbarButton* NewButton = nullptr;
    TQmToolbarButton* SaveButton = nullptr;
    TQmToolbarButton* CutButton = nullptr;
    TQmToolbarButton* CopyButton = nullptr;
    TQmToolbarButton* PasteButton = nullptr;
    TQmToolbarButton* PasteToButton = nullptr;
    TQmToolbarButton* DeleteButton = nullptr;
    TMenuItem* New1 = nullptr;
    TMenuItem* Save1 = nullptr;
    TMenuItem* Exit1 = nullptr;
    TMenuItem* Cut1 = nullptr;
    TMenuItem* Copy1 = nullptr;
    TMenuItem* Paste1 = nullptr;
    TMenuItem* PasteSpecial1 = nullptr;
    TMenuItem* Delete1 = nullptr;

    // The page Paste to Document pastes into; nullptr while no page is open.
    TRichEdit* TargetEditor = nullptr;
    // The full path of "glossary.ini".
    String IniFileName;
    // Where phrase files are made and kept; the index file's folder when empty.
    String TemplateFolder;
    int TabWidth = 0;
    // The section's titles in file order, those with an empty entry too.
    std::unique_ptr<TStringList> Titles;
    // The list's item chosen when the dialog was last closed with OK.
    int LastItemIndex = 0;

    void FormShow(TObject* Sender);
    void LoadTitles();
    void ShowPhrase(const String& title);
    void GlossaryComboChange(TObject* Sender);
    void New1Click(TObject* Sender);
    void Save1Click(TObject* Sender);
    void Delete1Click(TObject* Sender);
    void Cut1Click(TObject* Sender);
    void Copy1Click(TObject* Sender);
    void Paste1Click(TObject* Sender);
    void PasteSpecial1Click(TObject* Sender);
    void OKButtonClick(TObject* Sender);

private:
    void BuildToolbar();
    void BuildMenu();
    // Reads the index and holds the glossary's folder, for as long as the dialog is shown.
    void ReadIndex();
    // A title's entry as the index held it when the titles were listed; "" when the entry is
    // missing or empty.
    String EntryOf(const String& title) const;
    // The glossary's own folder: new phrase files are made there, and only files there are read
    // or written.
    String PhraseFolder() const;
    // Where the glossary's folder is now: by its name while that still leads to the folder held,
    // else the path the folder held was moved to.
    String PhraseFolderNow() const;
    // The entry taken where the glossary's folder is now, where it names the folder by its name.
    String EntryNow(const String& entry) const;
    // The full path of the phrase file a title's entry names, "" when there is no entry. False,
    // once the user has been told, when the entry names a file outside the phrase folder: that
    // file is neither read nor written, and the entry stays as it is.
    bool FindPhraseFile(const String& title, String& fileName);
    // False when the index file is there but cannot be read: it has been reported, and nothing
    // may be written to it.
    bool IndexReadable();
    // Moves an older registry index into the index file, once; the key goes only when every
    // title reached the file.
    void MoveRegistryIndex();
    // A ".glos" name of the system's temporary form that no file or link in the phrase folder
    // holds yet; the phrase's file is then made at it exclusively, through the folder held.
    String NewPhraseName() const;
    // True when the phrase and its entry were written; a failure has been reported, and the memo
    // keeps the phrase.
    bool SavePhrase();
    // Writes the memo into a new phrase file and its title into the index; false when the user
    // chose not to, or a failure has been reported.
    bool SaveNewPhrase(const String& title);
    // Asks before the index is written where it is no longer the file read, or another program
    // changed it; true when it may be written.
    bool MayWriteIndex();
    // Loads the phrase file into the memo; false, with the memo as it was, when it cannot be read.
    bool LoadPhraseFile(const String& fileName);
    // Writes the memo over an existing phrase file; false when the user chose not to.
    bool RewritePhraseFile(const String& fileName);
    void EmptyMemo();
    void SetMemoTabStops();

    std::optional<TSettingsKey> FSettings;
    // The glossary's folder and its index, as read when the dialog was shown.
    THeldFolder FFolderHeld;
    std::unique_ptr<TIniFile> FIndex;
    // Each title's entry, "title=entry", as the index held them when the titles were listed.
    std::unique_ptr<TStringList> FEntries;
    // The phrase file last read or written.
    TFileRead FPhraseRead;
};

extern TGlossaryForm* GlossaryForm;
