// The application buttons: their command lines, their definitions in the registry and their
// set-up dialog.

#include "publish/AppButtons.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "platform/Events.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/Processes.h"
#include "platform/StdCtrls.h"
#include "publish/AppCmdForm.h"
#include "site/FilePane.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

#include <array>
#include <string_view>

namespace {

// The settings key that holds every button's definition. Each value name is a field name followed
// by the zero-based button index, for example "AppCmdLine0".
const String AppsKey = "Apps";

// A placeholder, what it stands for, and whether its first occurrence has been met.
struct TPlaceholder {
    std::string_view Text;
    // A reference into the caller's TAppPlaceholders, so those values must outlive the array.
    const String& Value;
    // Once set, it stays set for every later argument of the same command line. Only the first
    // occurrence in the whole line is filled.
    bool PutIn = false;
};

// The placeholder not yet put in whose text begins at `at`.
TPlaceholder* PlaceholderAt(const String& argument, std::size_t at,
                            std::array<TPlaceholder, 4>& placeholders) {
    // A placeholder that has already been put in no longer matches, so its later text is copied
    // byte by byte.
    for (TPlaceholder& placeholder : placeholders)
        if (!placeholder.PutIn &&
            argument.compare(at, placeholder.Text.size(), placeholder.Text) == 0)
            return &placeholder;
    return nullptr;
}

// The scan goes on after a value it puts in: a page or file name that holds a placeholder's text
// reaches the program as it is, never as a path the user did not choose.
String PutInPlaceholders(const String& argument, std::array<TPlaceholder, 4>& placeholders) {
    String filled;
    // For example, "a%1b%1" with Path "x" gives "axb%1": the first %1 is replaced and flagged, and
    // the second is copied as written.
    for (std::size_t at = 0; at < argument.size();) {
        if (TPlaceholder* met = PlaceholderAt(argument, at, placeholders)) {
            filled += met->Value;
            // The scan moves past the placeholder's text, not into the value, so a value is never
            // scanned for placeholders.
            at += met->Text.size();
            met->PutIn = true;
        } else {
            filled += argument[at++];
        }
    }
    return filled;
}

void WriteAppDefinition(const TSettingsKey& apps, int index, const String& commandLine,
                        const String& hint, const String& glyph, const String& text) {
    // The number is the zero-based index, the same one ReadSettings reads back. The dialog shows
    // index + 1.
    String number = IntToStr(index);
    apps.WriteString("AppCmdLine" + number, commandLine);
    apps.WriteString("AppHint" + number, hint);
    apps.WriteString("ButtonGlyph" + number, glyph);
    apps.WriteString("ButtonText" + number, text);
}

} // namespace

std::vector<String> AppCommandArguments(const String& commandLine, const TAppPlaceholders& values) {
    std::vector<String> arguments = SplitCommandLine(commandLine);
    // Recorded before filling, so an argument that was already empty as written is kept, while one
    // that filling left empty is dropped.
    std::vector<bool> written;
    for (const String& argument : arguments)
        written.push_back(!argument.empty());
    // One set of flags serves all arguments, so a placeholder is filled only in the first argument
    // that holds it.
    std::array<TPlaceholder, 4> placeholders{{{"%s1", values.ShortPath},
                                              {"%1", values.Path},
                                              {"%2", values.Url},
                                              {"%3", values.SelectedFiles}}};
    for (String& argument : arguments)
        argument = PutInPlaceholders(argument, placeholders);
    // A placeholder that stood alone for nothing leaves no argument, as it leaves no word.
    std::vector<String> kept;
    // For example, "prog %3 %1" with no selected files gives {prog, path}: the "%3" argument
    // became empty and had not been empty, so it is left out.
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (!arguments[i].empty() || !written[i])
            kept.push_back(arguments[i]);
    return kept;
}

// Read as the window is created: the splash screen says so.
void TAppButtons::ReadSettings() {
    Form.ShowSplashProgress("Setting up application buttons...");
    const TSettingsKey apps = Settings().Key(AppsKey);
    for (int i = 0; i < Form.AppButtonCount; ++i) {
        // Each field is emptied before it is read, so a button starts from nothing rather than
        // from its previous definition.
        AppCmdLines[i].clear();
        AppHints[i].clear();
        AppButtonGlyphs[i].clear();
        AppButtonTexts[i].clear();
        apps.Read("AppCmdLine" + IntToStr(i), AppCmdLines[i]);
        apps.Read("AppHint" + IntToStr(i), AppHints[i]);
        apps.Read("ButtonGlyph" + IntToStr(i), AppButtonGlyphs[i]);
        apps.Read("ButtonText" + IntToStr(i), AppButtonTexts[i]);
        Form.TagButtons->AppButton(i).SetHint(AppHints[i]);
    }
    // A second pass, run after every hint is set, gives each button its glyph or caption.
    for (int i = 0; i < Form.AppButtonCount; ++i)
        SetUpAppButton(i);
}

void TAppButtons::SetUpAppButton(int index) {
    TQmToolbarButton* button = &Form.TagButtons->AppButton(index);
    // A glyph file that no longer exists is forgotten in memory only, not in the settings. The
    // button then falls back to its text.
    if (!AppButtonGlyphs[index].empty() && !FileExists(AppButtonGlyphs[index]))
        AppButtonGlyphs[index].clear();
    // A glyph takes precedence over the text: the caption is emptied once the glyph loads.
    if (!AppButtonGlyphs[index].empty()) {
        Form.LoadButtonGlyph(button, AppButtonGlyphs[index]);
        button->SetCaption("");
    } else if (!AppButtonTexts[index].empty()) {
        button->SetCaption(AppButtonTexts[index]);
        button->Font().SetName("Small Fonts");
        button->Font().SetStyle({});
    }
}

void TAppButtons::Bind() {
    // Every button shares the same two handlers. The click handler tells the buttons apart by
    // their Tag.
    for (int i = 0; i < THTMLEMainForm::AppButtonCount; ++i) {
        TQmToolbarButton& button = Form.TagButtons->AppButton(i);
        BindCommand(Form, button.OnClick, HelpContexts::AppButton1Click,
                    Handler(this, &TAppButtons::AppButton1Click));
        button.OnMouseDown = Handler(this, &TAppButtons::AppButton1MouseDown);
    }
}

void TAppButtons::AppButton1MouseDown(TObject* /*Sender*/, TMouseButton /*Button*/,
                                      TShiftState Shift, int /*X*/, int /*Y*/) {
    // Kept for the click that follows, because the click handler receives no shift state.
    PressShift = Shift;
}

void TAppButtons::AppButton1Click(TObject* Sender) {
    // The Tag serves as the zero-based index into the definition arrays.
    int index = static_cast<TComponent*>(Sender)->Tag();
    if (!PressShift.Contains(ssCtrl) && !AppCmdLines[index].empty())
        RunAppCommand(index);
    else
        SetUpAppCommand(index);
}

// The program gets each argument whole and no shell reads the line, so a page path with blanks
// or shell characters reaches it as it is. On this system a path has no short form.
void TAppButtons::RunAppCommand(int index) {
    const String path = Form.ActiveFileName();
    std::vector<String> arguments = AppCommandArguments(
        AppCmdLines[index], {path, path, FileURL(path), SelectedFilesWithFolder()});
    // A blank command line gives no arguments, so nothing is started.
    if (arguments.empty())
        return;
    // The first argument is the program; the rest are passed to it as they are.
    String program = arguments.front();
    arguments.erase(arguments.begin());
    StartProgram(program, arguments);
}

String TAppButtons::SelectedFilesWithFolder() const {
    // Indexes from the file pane refer to the working list's items. For example, folder "C:\web"
    // with a.htm and b.htm selected gives "C:\web\a.htm;C:\web\b.htm".
    const TFileListBox& list = *Form.FilePane->WorkingFileList();
    String folder = IncludeTrailingPathDelimiter(list.Directory());
    String files;
    for (int i : Form.FilePane->SelectedFileIndexes())
        files += (files.empty() ? "" : ";") + folder + list.Items()[i];
    return files;
}

void TAppButtons::SetUpAppCommand(int index) {
    TDialogGuard<TAppCmdForm> dialog(AppCmdForm, TButtonLook::FromSetting);
    // If the guard yields no dialog, the button keeps its definition.
    if (!dialog)
        return;
    const int number = index + 1;
    dialog->AppNumLabel->SetCaption("Application " + IntToStr(number));
    // The dialog counts buttons from 1. This number also names the glyph file, appbmpN.bmp.
    dialog->AppButtonNumber = number;
    dialog->CmdLineEdit->SetText(AppCmdLines[index]);
    dialog->DescEdit->SetText(AppHints[index]);
    dialog->ButtonTextEdit->SetText(AppButtonTexts[index]);
    // The glyph field starts empty and is filled only through NameStoredGlyph, and only when the
    // stored file still exists.
    dialog->GlyphEdit->SetText("");
    dialog->GlyphFileName.clear();
    if (!AppButtonGlyphs[index].empty() && FileExists(AppButtonGlyphs[index])) {
        Form.LoadButtonGlyph(dialog->GlyphButton, AppButtonGlyphs[index]);
        dialog->NameStoredGlyph(AppButtonGlyphs[index]);
    } else
        dialog->GlyphButton->SetGlyph(&dialog->InvisButton->Glyph());
    // On Cancel, any picture chosen in the dialog is deleted and a pending glyph delete is
    // dropped; the stored values stay.
    if (dialog.ShowModal() != mrOk) {
        dialog->DiscardGlyphChanges();
        return;
    }
    // The pending picture is moved into the glyph file first, because ShowAppButtonDefinition
    // loads the glyph from that file.
    dialog->ApplyGlyphChanges();
    AppCmdLines[index] = dialog->CmdLineEdit->Text();
    AppHints[index] = dialog->DescEdit->Text();
    AppButtonTexts[index] = dialog->ButtonTextEdit->Text();
    // An empty glyph field stores no glyph, whatever GlyphFileName holds. After Delete Icon, for
    // example, no glyph name is stored.
    AppButtonGlyphs[index] = dialog->GlyphEdit->Text().empty() ? String() : dialog->GlyphFileName;
    ShowAppButtonDefinition(index);
    // Written only after the button shows the definition, so the settings and the button agree
    // after OK.
    WriteAppDefinition(Settings().Key(AppsKey), index, AppCmdLines[index], AppHints[index],
                       AppButtonGlyphs[index], AppButtonTexts[index]);
}

void TAppButtons::ShowAppButtonDefinition(int index) {
    TQmToolbarButton* button = &Form.TagButtons->AppButton(index);
    button->SetHint(AppHints[index]);
    button->SetCaption(AppButtonTexts[index]);
    // Without an existing glyph file, the glyph is removed and the button text shows instead.
    if (!AppButtonGlyphs[index].empty() && FileExists(AppButtonGlyphs[index])) {
        Form.LoadButtonGlyph(button, AppButtonGlyphs[index]);
        button->SetCaption("");
    } else {
        button->SetGlyph(nullptr);
    }
    // A button without a command line shows its number in bold whatever text or glyph it was
    // given. For example, index 2 shows "3".
    if (AppCmdLines[index].empty()) {
        button->Font().SetName("MS Sans Serif");
        button->Font().SetStyle(fsBold);
        button->SetCaption(IntToStr(index + 1));
        button->SetGlyph(nullptr);
    } else {
        button->Font().SetName("Small Fonts");
        button->Font().SetStyle({});
    }
}
