// The editor preferences: each command writes its value at once and changes the editors, the
// window or the window's setting it stands for.

#include "editor/EditorPreferences.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/HTMLLocationForm.h"
#include "editor/HTMLMarginForm.h"
#include "editor/MenuGroups.h"
#include "editor/PageLayout.h"
#include "editor/TabSetForm.h"
#include "platform/Events.h"
#include "platform/Spin.h"

TRichEdit* GlossaryEditor = nullptr;

namespace {

// An editor's selection and modified flag, given back as they were when the change to its
// formatting or wrapping is done, and the caret shown: the rows of a page change with its
// wrapping, and the view would stay at rows that now hold other text.
class TKeptEditorState {
public:
    explicit TKeptEditorState(TRichEdit* editor)
        : FEditor(editor), FSelStart(editor->SelStart()), FSelLength(editor->SelLength()),
          FModified(editor->Modified()) {}
    ~TKeptEditorState() {
        FEditor->SetSelStart(FSelStart);
        FEditor->SetSelLength(FSelLength);
        FEditor->Perform(EM_SCROLLCARET, 0, 0);
        FEditor->Repaint();
        FEditor->SetModified(FModified);
    }
    TKeptEditorState(const TKeptEditorState&) = delete;
    TKeptEditorState& operator=(const TKeptEditorState&) = delete;

private:
    TRichEdit* FEditor;
    int FSelStart;
    int FSelLength;
    bool FModified;
};

// The limit the editors take for a stored or typed maximum page size: its leading number, the
// editors' default for -1.
int TextLimitOf(const String& text) {
    const int DefaultLimit = 64000;
    int size = TLocationForm::LeadingNumber(text);
    return size == -1 ? DefaultLimit : size;
}

} // namespace

void TEditorPreferences::Build() {
    TMenuItem* preferences = Form.Preferences1;
    TabSetting1 = Form.AddMenuItem(preferences, MenuGroup::Margins, "TabSetting1", "&Tab Width...");
    Margins1 = Form.AddMenuItem(preferences, MenuGroup::Margins, "Margins1", "&Margins...");
    SplashScreen1 =
        Form.AddMenuItem(preferences, MenuGroup::Splash, "SplashScreen1", "&Splash Screen");
    ShowOnTop1 = AddItem(&Form, SplashScreen1, "ShowOnTop1", "&Show On Top");
    Show1 = AddItem(&Form, SplashScreen1, "Show1", "Sho&w");
    DontShow1 = AddItem(&Form, SplashScreen1, "DontShow1", "&Don't Show");
    DefaultExtension1 = Form.AddMenuItem(Form.Setup1, MenuGroup::Extension, "DefaultExtension1",
                                         "&Default Extension...");
    HideFileList1 =
        Form.AddMenuItem(Form.View1, MenuGroup::Pane, "HideFileList1", "Hi&de File List");
}

void TEditorPreferences::Bind() {
    struct TPreferenceCommand {
        TMenuItem* Item;
        void (TEditorPreferences::*Click)(TObject*);
        THelpContext Help;
    };
    const TPreferenceCommand handlers[] = {
        {Form.SmartTabsMenu, &TEditorPreferences::SmartTabsMenuClick,
         HelpContexts::SmartTabsMenuClick},
        {TabSetting1, &TEditorPreferences::TabSetting1Click, HelpContexts::TabSetting1Click},
        {HideFileList1, &TEditorPreferences::HideFileList1Click, HelpContexts::HideFileList1Click},
        {Margins1, &TEditorPreferences::Margins1Click, HelpContexts::Margins1Click},
        {Form.Office97Style1, &TEditorPreferences::Office97Style1Click,
         HelpContexts::Office97Style1Click},
        {Form.ParaPrefs, &TEditorPreferences::ParaPrefsClick, HelpContexts::ParaPrefsClick},
        {Form.ShowLineNumber2, &TEditorPreferences::ShowLineNumber2Click,
         HelpContexts::ShowLineNumber2Click},
        {Form.ShowSize2, &TEditorPreferences::ShowSize2Click, HelpContexts::ShowSize2Click},
        {Form.RequestALTtags1, &TEditorPreferences::RequestALTtags1Click,
         HelpContexts::RequestALTtags1Click},
        {Form.MaxPageSize1, &TEditorPreferences::MaxPageSize1Click,
         HelpContexts::MaxPageSize1Click},
        {DefaultExtension1, &TEditorPreferences::DefaultExtension1Click,
         HelpContexts::DefaultExtension1Click},
        {ShowOnTop1, &TEditorPreferences::ShowOnTop1Click, HelpContexts::ShowOnTop1Click},
        {Show1, &TEditorPreferences::Show1Click, HelpContexts::Show1Click},
        {DontShow1, &TEditorPreferences::DontShow1Click, HelpContexts::DontShow1Click},
        {Form.PermanentSaveonViewing1, &TEditorPreferences::PermanentSaveonViewing1Click,
         HelpContexts::PermanentSaveonViewing1Click},
        {Form.WordWrap1, &TEditorPreferences::WordWrap1Click, HelpContexts::WordWrap1Click},
        {Form.On2, &TEditorPreferences::On2Click, HelpContexts::On2Click},
        {Form.Off2, &TEditorPreferences::Off2Click, HelpContexts::Off2Click},
        {Form.AutoInsertTabs, &TEditorPreferences::AutoInsertTabsClick,
         HelpContexts::AutoInsertTabsClick},
    };
    for (auto [item, handler, help] : handlers)
        BindCommand(Form, item->OnClick, help, Handler(this, handler));
    SplashScreen1->OnClick = Handler(this, &TEditorPreferences::SplashScreen1Click);
}

void TEditorPreferences::MenuOpening(TMenuItem& menu) {
    if (&menu == Form.View1)
        HideFileList1->SetChecked(!Form.LeftPanelVisible());
}

// ---- The toggles ----

// The window takes the setting turned over, its item checked to match, and the value is written.
void TEditorPreferences::ToggleSetting(bool current, const std::function<void(bool)>& set,
                                       const String& valueName) {
    const bool on = !current;
    set(on);
    Settings().WriteBool(valueName, on);
}

void TEditorPreferences::SmartTabsMenuClick(TObject* /*Sender*/) {
    ToggleSetting(
        Form.SmartTabs(), [this](bool on) { Form.SetSmartTabs(on); }, "SmartTabs");
}

void TEditorPreferences::ParaPrefsClick(TObject* /*Sender*/) {
    ToggleSetting(
        Form.DoubleParaTags(), [this](bool on) { Form.SetDoubleParaTags(on); }, "DoubleParaTags");
}

void TEditorPreferences::RequestALTtags1Click(TObject* /*Sender*/) {
    ToggleSetting(
        Form.AskForAltData(), [this](bool on) { Form.SetAskForAltData(on); }, "AskForAltData");
}

void TEditorPreferences::PermanentSaveonViewing1Click(TObject* /*Sender*/) {
    ToggleSetting(
        Form.PermSave(), [this](bool on) { Form.SetPermSave(on); }, "PermSave");
}

void TEditorPreferences::AutoInsertTabsClick(TObject* /*Sender*/) {
    Form.SetAutoInsertTab(!Form.AutoInsertTabs->Checked());
    Settings().WriteBool("AutoInsertTab", Form.AutoInsertTab() == "\t");
}

// Flat toolbar buttons on the window now, and on each dialog as it is next opened.
void TEditorPreferences::Office97Style1Click(TObject* /*Sender*/) {
    bool flat = !Form.Office97Style1->Checked();
    Form.Office97Style1->SetChecked(flat);
    Settings().WriteBool("Office97Style", flat);
    THTMLEMainForm::ApplyButtonStyle(&Form);
}

// ---- The status bar's position ----

void TEditorPreferences::ShowPositionAs(bool lineNumbers) {
    Form.SetShowLineNumbers(lineNumbers);
    Settings().WriteBool("ShowLineNumbers", lineNumbers);
}

void TEditorPreferences::ShowLineNumber2Click(TObject* /*Sender*/) {
    ShowPositionAs(true);
}

void TEditorPreferences::ShowSize2Click(TObject* /*Sender*/) {
    ShowPositionAs(false);
}

// ---- Tab width and margins ----

std::vector<TRichEdit*> TEditorPreferences::TabStopEditors() const {
    std::vector<TRichEdit*> editors(Form.Memos.begin(), Form.Memos.end());
    editors.push_back(Form.PrinterForm);
    if (GlossaryEditor)
        editors.push_back(GlossaryEditor);
    return editors;
}

void TEditorPreferences::TabSetting1Click(TObject* /*Sender*/) {
    TDialogGuard<TTabSetForm> dialog(TabSetForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    dialog->TabWidthUpDown->SetPosition(Form.TabWidth());
    if (dialog.ShowModal() != mrOk)
        return;
    Form.SetTabWidth(dialog->TabWidthUpDown->Position());
    const int leftMargin = StoredPageLayout(Settings()).LeftMargin;
    Settings().WriteInteger("TabWidth", Form.TabWidth());
    for (TRichEdit* editor : TabStopEditors()) {
        TKeptEditorState kept(editor);
        bool locked = LockWindowUpdate(Form.Handle());
        editor->SelectAll();
        Form.SetTabStops(editor, leftMargin, Form.TabWidth());
        if (locked)
            LockWindowUpdate(nullptr);
    }
}

void TEditorPreferences::Margins1Click(TObject* /*Sender*/) {
    TDialogGuard<THTMLMarginForm> dialog(HTMLMarginForm, TButtonLook::FromSetting);
    if (!dialog)
        return;
    const TPageLayout stored = StoredPageLayout(Settings());
    dialog->ShowSample(stored.LeftMargin, stored.LeftIndent, stored.RightMargin);
    if (dialog.ShowModal() != mrOk)
        return;
    MessageBeep(0);
    TPageLayout chosen;
    chosen.LeftMargin = dialog->LeftEdit->Value();
    chosen.LeftIndent = dialog->IndentEdit->Value();
    chosen.RightMargin = dialog->RightEdit->Value();
    for (TRichEdit* editor : Form.Memos) {
        TKeptEditorState kept(editor);
        editor->SelectAll();
        SetParagraphIndents(editor, chosen);
    }
    Settings().WriteInteger("Left Margin", chosen.LeftMargin);
    Settings().WriteInteger("Left Indent", chosen.LeftIndent);
    Settings().WriteInteger("Right Margin", chosen.RightMargin);
}

// ---- The file pane ----

void TEditorPreferences::HideFileList1Click(TObject* /*Sender*/) {
    Form.ShowLeftPanel(!Form.LeftPanel->Visible());
    Settings().Key("Form State").WriteBool("LeftPanelVisible", Form.LeftPanelVisible());
    Form.FormResize(&Form);
    if (Form.PageInUse(-1))
        Form.GetMemo(-1)->Repaint();
}

// ---- Maximum page size and default extension ----

void TEditorPreferences::MaxPageSize1Click(TObject* /*Sender*/) {
    TDialogGuard<TLocationForm> dialog(LocationForm, TButtonLook::Unchanged);
    // Neither Browse button: a size is typed, and the narrowed dialog has no room for them.
    if (!dialog || !Form.SetupLocationForm(Settings().ReadOr<String>("MaxEditSize", "-1"),
                                           "Max. edit size", "(-1 for default)", false, false))
        return;
    Form.SizeNumberInputDialog();
    if (dialog.ShowModal() != mrOk)
        return;
    const String typed = dialog->LocEdit->Text();
    Settings().WriteString("MaxEditSize", typed);
    Form.SetMaxEditSize(TextLimitOf(typed));
    for (TRichEdit* editor : Form.Memos)
        editor->Perform(EM_EXLIMITTEXT, 0, Form.MaxEditSize());
}

// A dot typed before the extension is dropped; an entry that leaves no extension keeps the one
// there is.
void TEditorPreferences::DefaultExtension1Click(TObject* /*Sender*/) {
    TDialogGuard<TLocationForm> dialog(LocationForm, TButtonLook::Unchanged);
    if (!dialog)
        return;
    Form.SetDefaultExtension(Settings().ReadOr("Default Extension", Form.DefaultExtension()));
    if (!Form.SetupLocationForm(Form.DefaultExtension(), "Default extension", "(e.g. html)", false,
                                false))
        return;
    Form.SizeNumberInputDialog();
    if (dialog.ShowModal() != mrOk)
        return;
    String extension = dialog->LocEdit->Text();
    if (!extension.empty() && extension[0] == '.')
        extension.erase(0, 1);
    if (extension.empty())
        return;
    Form.SetDefaultExtension(extension);
    Settings().WriteString("Default Extension", extension);
}

// ---- The splash screen at the next start ----

void TEditorPreferences::WriteSplashChoice(const String& choice) {
    Settings().WriteString("SplashScreen", choice);
}

void TEditorPreferences::ShowOnTop1Click(TObject* /*Sender*/) {
    WriteSplashChoice("2");
}

void TEditorPreferences::Show1Click(TObject* /*Sender*/) {
    WriteSplashChoice("1");
}

void TEditorPreferences::DontShow1Click(TObject* /*Sender*/) {
    WriteSplashChoice("0");
}

void TEditorPreferences::SplashScreen1Click(TObject* /*Sender*/) {
    const String choice = Settings().ReadOr<String>("SplashScreen", "2");
    ShowOnTop1->SetChecked(choice == "2");
    Show1->SetChecked(choice == "1");
    DontShow1->SetChecked(choice == "0");
}

// ---- Word wrap ----

void TEditorPreferences::WordWrap1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    TRichEdit* editor = Form.GetMemo(-1);
    // A page of megabytes on one line takes seconds to wrap, or to lay out without its rows.
    TScreenCursorScope hourglass(crHourGlass);
    Form.UpdateStatusBarAfter([editor] {
        TKeptEditorState kept(editor);
        SetPageWordWrap(editor, !editor->WordWrap());
    });
}

// Every page, open or not, so that a page opened later wraps as its editor was left.
void TEditorPreferences::WrapAllPages(bool wrap) {
    TScreenCursorScope hourglass(crHourGlass);
    Form.UpdateStatusBarAfter([this, wrap] {
        for (TRichEdit* editor : Form.Memos) {
            TKeptEditorState kept(editor);
            SetPageWordWrap(editor, wrap);
        }
    });
    Form.On2->SetChecked(wrap);
    Form.Off2->SetChecked(!wrap);
    Settings().WriteBool("WordWrap", Form.On2->Checked());
}

void TEditorPreferences::On2Click(TObject* /*Sender*/) {
    WrapAllPages(true);
}

void TEditorPreferences::Off2Click(TObject* /*Sender*/) {
    WrapAllPages(false);
}
