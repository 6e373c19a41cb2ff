// The main window's creation: the preferences it reads from the registry, in
// the order it reads them, and the editors' settings.

#include "editor/CorvaletForm.h"

#include "editor/FontSettings.h"
#include "editor/HTMLSplash.h"
#include "editor/PageLayout.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/IniFiles.h"
#include "widgets/QmToolbars.h"
#include "widgets/WebConnect.h"

#include <climits>
#include <cstdlib>
#include <span>

namespace {

// Builds the main window at creation by running a fixed list of steps in order. The steps read the
// version text, count the session in an ini file, prepare the splash, folders and layout, read
// preferences through FSettings, and apply fonts, indents and tab stops to every page editor and
// to PrinterForm. Boolean preferences come from tables of BoolSetting entries, each naming the
// stored value, the form member it fills, its default and an optional menu item to check. Later
// steps use what earlier ones set: LeftMargin and FTabWidth are read before SetPageIndentsAndTabs
// uses them, and PrepareSplash comes before the progress texts.
struct BoolSetting {
    const char* Name;
    // Member pointer to the form's bool that receives the stored value, so one table serves many
    // members.
    bool THTMLEMainForm::*Member;
    // Value the member holds whenever the key has nothing stored under Name.
    bool Default;
    TMenuItem* THTMLEMainForm::*CheckItem; // null: no menu item shows it
};

// Walks the table in order. Each member is first set to its default, then overwritten by the key
// if a value is stored. When the entry has a menu item, the final value is mirrored into that
// item's check mark.
void ReadBoolSettings(THTMLEMainForm& form, const TSettingsKey& key,
                      std::span<const BoolSetting> settings) {
    for (const BoolSetting& setting : settings) {
        bool& member = form.*setting.Member;
        // Assigned before Read so that a missing entry still leaves the member at the entry's
        // default rather than at whatever it held before.
        member = setting.Default;
        key.Read(setting.Name, member);
        if (setting.CheckItem)
            (form.*setting.CheckItem)->SetChecked(member);
    }
}

} // namespace

// ---- FormCreate ----

void THTMLEMainForm::BindMainSettings() {
    // Hooks FormCreate to the form's creation event; nothing in FormCreate runs until this binding
    // exists.
    OnCreate = Handler(this, &THTMLEMainForm::FormCreate);
}

void THTMLEMainForm::FormCreate(TObject* /*Sender*/) {
    using Step = void (THTMLEMainForm::*)();
    // The order is load-bearing. RecordSessionStart must precede CountSession, which writes
    // FSessionStart. TakeVersionFromLabel, ShowVersionLabel and PrepareSplash read VerLabelInvis.
    // ReadGeneralSettings and ReadTabWidth fill LeftMargin and FTabWidth before
    // SetPageIndentsAndTabs uses them. ReadFeatureSettings precedes RestoreWindowStateOnceMore.
    static constexpr Step Steps[] = {
        &THTMLEMainForm::TakeVersionFromLabel, &THTMLEMainForm::RecordSessionStart,
        &THTMLEMainForm::CountSession,         &THTMLEMainForm::ClearStateMembers,
        &THTMLEMainForm::ShowVersionLabel,     &THTMLEMainForm::LoadCursors,
        &THTMLEMainForm::PrepareSplash,        &THTMLEMainForm::SetProgramFolders,
        &THTMLEMainForm::PrepareLayout,        &THTMLEMainForm::ReadDisplaySettings,
        &THTMLEMainForm::ReadGeneralSettings,  &THTMLEMainForm::ApplyFixedFonts,
        &THTMLEMainForm::ReadTabWidth,         &THTMLEMainForm::SetPageIndentsAndTabs,
        &THTMLEMainForm::ShowHiddenCommands,   &THTMLEMainForm::SetIndentsOnceMore,
        &THTMLEMainForm::ReadFeatureSettings,  &THTMLEMainForm::RestoreWindowStateOnceMore,
        &THTMLEMainForm::FinishCreation,
    };
    for (Step step : Steps) {
        // A step that fails (a registry or file that cannot be written) is reported
        // and the others still run, so the window is always built whole.
        try {
            (this->*step)();
        } catch (const std::exception&) {
            Application->HandleException(this);
        }
        // Pending window messages are handled after every step, whether it succeeded or failed, so
        // the splash and window can repaint during the build.
        Application->ProcessMessages();
    }
}

// As with the window's own steps, a feature whose settings fail is reported and the others still
// read theirs.
void THTMLEMainForm::ReadFeatureSettings() {
    for (const auto& feature : FFeatures) {
        try {
            feature->ReadSettings();
        } catch (const std::exception&) {
            Application->HandleException(this);
        }
    }
}

// The features' settings change the tag bar and its buttons, so the window's state is brought
// back once more after every feature has read them.
void THTMLEMainForm::RestoreWindowStateOnceMore() {
    Events.RestoringWindowState.Notify();
}

// Keeps the caption's text after its first blank. Pos is 1-based, so for "Version 3.0d" the blank
// is at 8 and copying from 9 yields "3.0d". A caption without a blank leaves ProgramVersionText
// unchanged.
void THTMLEMainForm::TakeVersionFromLabel() {
    String caption = VerLabelInvis->Caption();
    int blank = Pos(" ", caption);
    if (blank > 0)
        ProgramVersionText = Copy(caption, blank + 1, INT_MAX);
}

void THTMLEMainForm::RecordSessionStart() {
    FSessionStart = Now();
}

// Reads Total (0 when absent), adds one, writes it back and stores the session start under S
// followed by the new count. For example, Total 4 becomes 5 and the start time is written as S5. A
// failing write throws, and FormCreate reports it.
void THTMLEMainForm::CountSession() {
    TIniFile sessions(::ProgramFolder() + "sessions.ini");
    int run = sessions.ReadInteger("Sessions", "Total", 0) + 1;
    sessions.WriteInteger("Sessions", "Total", run);
    // FSessionStart is formatted with %f, so the entry holds the start time as a plain
    // floating-point number.
    sessions.WriteString("Sessions", "S" + IntToStr(run), Format("%f", FSessionStart));
}

void THTMLEMainForm::ClearStateMembers() {
    LastInsertToggle = true;
    InsertToggleKnown = false;
    FLeftPanelVisible = true;
    FAbortRequested = false;
    // Makes the page control fill whatever client area the panels around it leave.
    PageControl1->SetAlign(alClient);
}

void THTMLEMainForm::ShowVersionLabel() {
    VersionLabel->SetCaption(VerLabelInvis->Caption());
}

void THTMLEMainForm::LoadCursors() {
    // Loads the cursor resource named "MYHELP" from the program's own module.
    FHelpCursor = LoadCursor(HInstance, "MYHELP");
    WebConnect1->LoadWebCursor();
}

// A no-op when there is no splash, so any step can report progress without checking.
void THTMLEMainForm::ShowSplashProgress(const String& text) {
    if (Splash)
        Splash->ShowProgress(text);
}

void THTMLEMainForm::PrepareSplash() {
    // Without a splash, the rest is skipped, including the application title.
    if (!Splash)
        return;
    String version = VerLabelInvis->Caption();
    Splash->VersionLabel->SetCaption(version);
    // The splash is shown unless the stored value is exactly "0"; with nothing stored, the default
    // "2" shows it.
    if (FSettings.ReadOr<String>("SplashScreen", "2") != "0")
        Splash->Show();
    // For example, "Version 3.0d" gives the title "Quiltmarker v.3.0d".
    Application->SetTitle("Quiltmarker " + StringReplace(version, "Version ", "v.", 0));
    ShowSplashProgress("Reading registry entries...");
}

void THTMLEMainForm::SetProgramFolders() {
    // Tab is the initial insert string; ReadGeneralSettings replaces it with the stored choice.
    FAutoInsertTab = "\t";
    FProgramFolder = IncludeTrailingPathDelimiter(::ProgramFolder());
    // The help file is looked up at <program folder>help<delimiter>Quiltmarker.hlp; the trailing
    // delimiter added above keeps the parts from running together.
    FHelpFileName = FProgramFolder + "help" + PathDelim + "Quiltmarker.hlp";
    Application->SetHelpFile(FHelpFileName);
}

void THTMLEMainForm::PrepareLayout() {
    // Cleared here so that only the stored PrePublish value, read later in ReadGeneralSettings,
    // can turn it on.
    FPrePublish = false;
    // Places the logo panel once before any settings are read.
    FormResize(this);
    Events.RestoringWindowState.Notify();
}

// The key is made for the settings to come; a value not stored keeps its default.
void THTMLEMainForm::ReadDisplaySettings() {
    static const BoolSetting settings[] = {
        {"PermSave", &THTMLEMainForm::FPermSave, false, &THTMLEMainForm::PermanentSaveonViewing1},
        {"ShowLineNumbers", &THTMLEMainForm::FShowLineNumbers, false,
         &THTMLEMainForm::ShowLineNumber2},
    };
    FSettings.Create();
    ReadBoolSettings(*this, FSettings, settings);
    // The character-position item is checked exactly when the line-number item is not.
    ShowSize2->SetChecked(!FShowLineNumbers);
    // Stored as text. With nothing stored, it becomes -1, which ApplyEditorSettings treats as no
    // limit. Text that is not a number becomes 0.
    FMaxEditSize = StrToIntDef(FSettings.ReadOr<String>("MaxEditSize", "-1"), 0);
    MaxPageSize1->SetVisible(true);
}

void THTMLEMainForm::ReadGeneralSettings() {
    static const BoolSetting settings[] = {
        {"AskForAltData", &THTMLEMainForm::FAskForAltData, true, &THTMLEMainForm::RequestALTtags1},
        {"DoubleParaTags", &THTMLEMainForm::FDoubleParaTags, false, &THTMLEMainForm::ParaPrefs},
        {"SmartTabs", &THTMLEMainForm::FSmartTabs, false, &THTMLEMainForm::SmartTabsMenu},
        {"PrePublish", &THTMLEMainForm::FPrePublish, true, &THTMLEMainForm::Prepublishfiles1},
    };
    FSettings.Create();
    ReadBoolSettings(*this, FSettings, settings);
    // Off unless stored. The flag goes to every toolbar button and to the menu check alike.
    const bool flat = FSettings.ReadOr("Office97Style", false);
    ApplyFlatButtons(flat);
    Office97Style1->SetChecked(flat);
    // No default is given for the margins and indent here, so each Read only changes them when a
    // value is stored.
    FSettings.Read("Left Margin", LeftMargin);
    FSettings.Read("Left Indent", LeftIndent);
    FSettings.Read("Right Margin", RightMargin);
    FDefaultExtension = FSettings.ReadOr<String>("Default Extension", "html");
    const bool autoInsertTab = FSettings.ReadOr("AutoInsertTab", false);
    // FAutoInsertTab holds the text to insert, either a tab or nothing, rather than a flag.
    FAutoInsertTab = autoInsertTab ? "\t" : "";
    AutoInsertTabs->SetChecked(autoInsertTab);
}

// Scans every component the form owns; only toolbar buttons are changed, and other components are
// skipped by the cast.
void THTMLEMainForm::ApplyFlatButtons(bool flat) {
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TQmToolbarButton*>(Components(i)))
            button->SetFlat(flat);
}

void THTMLEMainForm::ApplyFixedFonts() {
    // A null editor makes ApplyEditorSettings cover every page.
    ApplyEditorSettings(nullptr);
    GiveDefaultPlainFont(TempMemo->Font());
}

void THTMLEMainForm::ReadTabWidth() {
    FSettings.Create();
    // The width is 12 when nothing is stored.
    FTabWidth = FSettings.ReadOr("TabWidth", 12);
}

// Sets the paragraph format of the editor's current selection, so callers choose the extent by
// selecting first.
void THTMLEMainForm::SetIndents(TRichEdit* editor) {
    editor->Paragraph().SetFirstIndent(LeftMargin);
    editor->Paragraph().SetLeftIndent(LeftIndent);
}

// Sets exactly 20 stops at leftMargin + k * tabWidth for k from 1 to 20. For example, margin 10
// and width 12 give stops at 22, 34 and so on up to 250.
void THTMLEMainForm::SetTabStops(TRichEdit* editor, int leftMargin, int tabWidth) {
    const int TabStops = 20;
    editor->Paragraph().SetTabCount(TabStops);
    for (int k = 1; k <= TabStops; ++k)
        editor->Paragraph().SetTab(k - 1, leftMargin + k * tabWidth);
}

void THTMLEMainForm::SetPageIndentsAndTabs() {
    // The page editors plus the hidden PrinterForm, so printed text gets the same indents and
    // tabs.
    std::vector<TRichEdit*> editors(Memos.begin(), Memos.end());
    editors.push_back(PrinterForm);
    for (TRichEdit* editor : editors) {
        // Selecting all makes the paragraph settings reach every paragraph rather than only the
        // caret's.
        editor->SelectAll();
        SetIndents(editor);
        SetTabStops(editor, LeftMargin, FTabWidth);
        // Formatting alone must not mark a page as changed.
        editor->SetModified(false);
    }
}

void THTMLEMainForm::ShowHiddenCommands() {
    ShowHideMarks1->SetVisible(true);
}

// Unlike SetPageIndentsAndTabs, it does not select all first, so indents apply to each editor's
// current selection. PrinterForm alone also gets the right margin.
void THTMLEMainForm::SetIndentsOnceMore() {
    ShowSplashProgress("Setting up preferences...");
    for (TRichEdit* editor : Memos)
        SetIndents(editor);
    SetIndents(PrinterForm);
    PrinterForm->Paragraph().SetRightIndent(RightMargin);
}

void THTMLEMainForm::FinishCreation() {
    ShowSplashProgress("Thanks for using Quiltmarker");
    // Every autosave name is emptied in place; the container keeps its size.
    for (String& name : AutosaveNames)
        name.clear();
    FirstShowPending = true;
}

// ---- The editors' settings ----

void THTMLEMainForm::ApplyEditorSettings(TRichEdit* editor) {
    // Starts from the default font, a default layout and word wrap on. Values from the stored
    // "Font" key and the main key then override these.
    TFont font = DefaultEditorFont();
    TPageLayout layout;
    bool wordWrap = true;
    ReadFontSettings(FSettings.Key("Font"), font);
    // Layout, size limit and word wrap are only taken from storage when the settings key exists.
    // Otherwise the defaults above are used.
    if (FSettings.Exists()) {
        layout = StoredPageLayout(FSettings);
        String maxEditSize;
        // Only a stored value replaces FMaxEditSize; otherwise the value from ReadDisplaySettings
        // stays.
        if (FSettings.Read("MaxEditSize", maxEditSize))
            FMaxEditSize = StrToIntDef(maxEditSize, 0);
        FSettings.Read("WordWrap", wordWrap);
        On2->SetChecked(wordWrap);
        Off2->SetChecked(!wordWrap);
    }
    // Listeners get the font before any editor is changed.
    Events.EditorFontApplied.Notify(font);
    // Redrawing of the window is suspended while editors are restyled. It is resumed only if the
    // lock was actually taken.
    bool locked = LockWindowUpdate(Handle());
    auto apply = [&](TRichEdit* target) {
        target->SelectAll();
        target->Font().SetName(font.Name());
        target->Font().SetSize(font.Size());
        target->Font().SetStyle(font.Style());
        // A negative limit, such as the default -1, leaves the control's text limit untouched.
        if (FMaxEditSize >= 0)
            target->Perform(EM_EXLIMITTEXT, 0, FMaxEditSize);
        SetParagraphIndents(target, layout);
        SetTabStops(target, layout.LeftMargin, layout.TabWidth);
        // Moves the caret back to the start after the SelectAll above.
        target->SetSelStart(0);
    };
    // A single editor gets font, limit, indents and tabs, but not the font colour or word wrap.
    // The all-pages path adds both.
    if (editor) {
        apply(editor);
    } else {
        for (int page = 0; page < PageControl1->PageCount(); ++page) {
            TRichEdit* target = GetMemo(page);
            apply(target);
            target->Font().SetColor(font.Color());
            SetPageWordWrap(target, wordWrap);
        }
    }
    if (locked)
        LockWindowUpdate(nullptr);
}
