/*
 * Builds and runs the set-up dialog of one application button: its command line, hint, button text
 * and a 16-pixel glyph taken from a program, library or icon file. A chosen picture is saved at
 * once to a temporary file in the program folder and held in FPendingGlyph. After OK, the owner
 * calls ApplyGlyphChanges to copy that picture over appbmpN.bmp; after Cancel, it calls
 * DiscardGlyphChanges. The Delete button instead marks the stored glyph file for removal on apply.
 * AppButtonNumber must be set before applying, because it names the glyph file.
 */
#include "publish/AppCmdForm.h"

#include "editor/DialogGuard.h"
#include "editor/HelpPointer.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Processes.h"
#include "platform/ShellApi.h"
#include "platform/StdCtrls.h"
#include "platform/WriteGate.h"
#include "widgets/DialogLayout.h"
#include "widgets/IconCtls.h"
#include "widgets/QmToolbars.h"

// The dialog's single instance; the dialog guard in TAppButtons is given it.
TAppCmdForm* AppCmdForm = nullptr;

namespace {

// The glyph's edge in pixels, used both when asking for an icon and for the saved bitmap.
constexpr int GlyphSize = 16;

const char* const PlaceholderHelp[] = {
    "'%1' - inserts current document path and name into command line",
    "'%s1' - as for %1 but inserts short file name/path (e.g. 8.3 format)",
    "'%2' - inserts current path and filename in HTML format (eg file:///c|\\page.htm)",
    "'%3' - inserts path and filename of selected files into command line",
};

// A program path with blanks is quoted, so that the command line still reads it as one.
String CommandLinePath(const String& path) {
    // For example, C:\Program Files\x.exe is quoted, while C:\x.exe stays as it is.
    return path.find_first_of(" \t") == String::npos ? path : "\"" + path + "\"";
}

// Asks for a file through a dialog of its own; "" when the user cancelled.
String ChooseFile(TComponent* owner, const String& filter, const String& initialDir) {
    // The dialog lives on the stack and is freed when the function returns.
    TOpenDialog dialog(owner);
    dialog.SetFilter(filter);
    dialog.SetInitialDir(initialDir);
    return dialog.Execute() ? dialog.FileName() : String();
}

} // namespace

TAppCmdForm::TAppCmdForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::AppButton1Click));
    BuildForm([this] {
        SetName("AppCmdForm");
        SetCaption("Quiltmarker - Application Command Line");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(430);
        SetClientHeight(330);
        BuildControls();
        BuildGlyphControls();
        BuildButtons();
        OnShow = Handler(this, &TAppCmdForm::FormShow);
    });
}

TAppCmdForm::~TAppCmdForm() {
    // Without this, a picture chosen but never applied would stay behind as a temporary file.
    DiscardPendingGlyph();
}

void TAppCmdForm::BuildControls() {
    AppNumLabel = AddLabel(this, this, "AppNumLabel", "Application", 8, 8, 200);
    CmdLineLabel = AddLabel(this, this, "CmdLineLabel", "Command Line", 8, 28, 200);
    CmdLineEdit = NewControl<TEdit>(this, this, "CmdLineEdit", 8, 44, 330, 21);
    BrowseButton = AddButton(this, this, "BrowseButton", "Browse", 346, 42, 75);
    BrowseButton->OnClick = Handler(this, &TAppCmdForm::BrowseButtonClick);
    DescLabel = AddLabel(this, this, "DescLabel", "Description (Hint)", 8, 72, 200);
    DescEdit = NewControl<TEdit>(this, this, "DescEdit", 8, 88, 330, 21);
    ButtonTextLabel = AddLabel(this, this, "ButtonTextLabel", "Button Text", 8, 116, 200);
    ButtonTextEdit = NewControl<TEdit>(this, this, "ButtonTextEdit", 8, 132, 80, 21);
    ButtonTextEdit->OnChange = Handler(this, &TAppCmdForm::ButtonTextEditChange);
    TextButton = NewControl<TQmToolbarButton>(this, this, "TextButton", 96, 130, 25, 25);
    TextButton->SetCaption("");
    ButtonTextNote = AddLabel(this, this, "ButtonTextNote",
                              "(Do not normally use more than 4 characters)", 130, 136, 200);
    Memo1 = NewControl<TMemo>(this, this, "Memo1", 8, 256, 414, 66);
    Memo1->SetReadOnly(true);
    // Each help line becomes one line of the read-only memo.
    for (const char* line : PlaceholderHelp)
        Memo1->Lines().Add(line);
}

void TAppCmdForm::BuildGlyphControls() {
    GlyphLabel = AddLabel(this, this, "GlyphLabel", "Glyph (Icon)", 8, 160, 200);
    GlyphEdit = NewControl<TEdit>(this, this, "GlyphEdit", 8, 176, 250, 21);
    GlyphBrowseButton = AddButton(this, this, "GlyphBrowseButton", "Browse", 266, 174, 75);
    GlyphBrowseButton->OnClick = Handler(this, &TAppCmdForm::GlyphBrowseButtonClick);
    GlyphButton = NewControl<TQmToolbarButton>(this, this, "GlyphButton", 346, 174, 25, 25);
    GlyphNote =
        AddLabel(this, this, "GlyphNote",
                 "(If an icon is specified, this will be used in preference to the  Button Text)",
                 8, 202, 200);
    // Shown only when the chosen file holds more than one icon, so the user can pick among them.
    IconComboBox1 = NewControl<TIconComboBox>(this, this, "IconComboBox1");
    IconComboBox1->SetLeft(372);
    IconComboBox1->SetTop(160);
    IconComboBox1->SetVisible(false);
    IconComboBox1->OnClick = Handler(this, &TAppCmdForm::IconComboBox1Click);
    // Hidden. Its bitmap is where SaveGlyph draws the picture and what the glyph preview shows.
    Image1 = NewControl<TImage>(this, this, "Image1", 0, 0, GlyphSize, GlyphSize);
    Image1->SetVisible(false);
    // Hidden. Its glyph serves as the blank picture for a button that has no glyph.
    InvisButton = NewControl<TQmToolbarButton>(this, this, "InvisButton", 0, 0, 25, 25);
    InvisButton->SetVisible(false);
}

void TAppCmdForm::BuildButtons() {
    DeleteIconButton = AddButton(this, this, "DeleteIconButton", "Delete Icon", 8, 222, 80);
    DeleteIconButton->OnClick = Handler(this, &TAppCmdForm::DeleteIconButtonClick);
    DeleteButton = AddButton(this, this, "DeleteButton", "&Delete", 96, 222, 75);
    DeleteButton->OnClick = Handler(this, &TAppCmdForm::DeleteButtonClick);
    // The OK and Cancel buttons also set the modal result in their own click handlers.
    OKButton = AddModalButton(this, this, "OKButton", mrOk, 266, 222);
    OKButton->OnClick = Handler(this, &TAppCmdForm::OKButtonClick);
    CancelButton = AddModalButton(this, this, "CancelButton", mrCancel, 346, 222);
    CancelButton->OnClick = Handler(this, &TAppCmdForm::CancelButtonClick);
}

void TAppCmdForm::FormShow(TObject* /*Sender*/) {
    // Brings the dialog back within the screen each time it is shown.
    KeepFormOnScreen(this);
}

void TAppCmdForm::OKButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrOk);
}

void TAppCmdForm::CancelButtonClick(TObject* /*Sender*/) {
    SetModalResult(mrCancel);
}

void TAppCmdForm::ButtonTextEditChange(TObject* /*Sender*/) {
    // Previews the button text as it is typed.
    TextButton->SetCaption(ButtonTextEdit->Text());
}

void TAppCmdForm::BrowseButtonClick(TObject* /*Sender*/) {
    String fileName =
        ChooseFile(this, "Executable files (*.exe)|*.exe|All files (*.*)|*.*", String());
    if (fileName.empty())
        return;
    // Choosing a program fills in the command line and also takes the program's own icon as the
    // glyph.
    CmdLineEdit->SetText(CommandLinePath(fileName));
    GlyphEdit->SetText(fileName);
    SetGlyphFromFile(fileName);
}

void TAppCmdForm::GlyphBrowseButtonClick(TObject* /*Sender*/) {
    String initialDir;
    // The icon browser opens in the folder of the program currently on the command line, if there
    // is one.
    std::vector<String> command = SplitCommandLine(CmdLineEdit->Text());
    if (!command.empty())
        initialDir = ExtractFilePath(command.front());
    String fileName = ChooseFile(
        this, "Icon files (*.exe;*.dll;*.ico)|*.exe;*.dll;*.ico|All files (*.*)|*.*", initialDir);
    if (fileName.empty())
        return;
    GlyphEdit->SetText(fileName);
    IconComboBox1->SetFileName(fileName);
    IconComboBox1->SetVisible(IconComboBox1->NumberOfIcons() > 1);
    SetGlyphFromFile(fileName);
}

void TAppCmdForm::SetGlyphFromFile(const String& fileName) {
    TBitmap icon;
    // If no icon is found, SaveGlyph still saves a blank, face-coloured square.
    bool found = SHGetFileIcon(fileName, GlyphSize, icon);
    String upper = UpperCase(fileName);
    // Only programs and libraries can hold several icons to choose from. The upper-case comparison
    // makes ".Exe" count as well.
    if (Pos(".EXE", upper) > 0 || Pos(".DLL", upper) > 0) {
        IconComboBox1->SetFileName(fileName);
        IconComboBox1->SetVisible(IconComboBox1->NumberOfIcons() > 1);
    }
    SaveGlyph(found ? &icon : nullptr);
}

void TAppCmdForm::IconComboBox1Click(TObject* /*Sender*/) {
    TBitmap icon;
    bool found =
        ExtractIcon(IconComboBox1->FileName(), IconComboBox1->ItemIndex(), GlyphSize, icon);
    SaveGlyph(found ? &icon : nullptr);
}

void TAppCmdForm::DeleteIconButtonClick(TObject* /*Sender*/) {
    // The stored glyph file is not marked for deletion here. The empty glyph field alone makes the
    // owner store no glyph.
    ClearGlyphPreview();
    GlyphEdit->SetText("");
    GlyphFileName.clear();
    DiscardPendingGlyph();
}

void TAppCmdForm::DeleteButtonClick(TObject* /*Sender*/) {
    // Delete empties every field and marks the stored glyph file for deletion when the changes are
    // applied.
    for (TEdit* edit : {CmdLineEdit, DescEdit, ButtonTextEdit, GlyphEdit})
        edit->SetText("");
    TextButton->SetCaption("");
    GlyphButton->SetGlyph(nullptr);
    IconComboBox1->SetVisible(false);
    DiscardPendingGlyph();
    FDeleteGlyphOnOK = true;
    GlyphFileName.clear();
}

void TAppCmdForm::NameStoredGlyph(const String& fileName) {
    GlyphEdit->SetText(fileName);
    // The owner stores this name as long as the glyph field is not empty.
    GlyphFileName = fileName;
}

void TAppCmdForm::ApplyGlyphChanges() {
    // A pending picture takes precedence over a pending delete. SaveGlyph also clears the delete
    // flag.
    if (!FPendingGlyph.empty()) {
        // A link standing at the picture's name is replaced, never written through.
        WriteChosenFile(ButtonGlyphPath(), ReadFileBytes(FPendingGlyph), wpLinkAtName);
        DiscardPendingGlyph();
    } else if (FDeleteGlyphOnOK) {
        DeleteProgramFile(ButtonGlyphPath());
    }
    // Reset so that the next use of the dialog starts with no delete pending.
    FDeleteGlyphOnOK = false;
}

String TAppCmdForm::ButtonGlyphPath() const {
    // For example, AppButtonNumber 3 gives the program folder followed by "appbmp3.bmp".
    return ProgramFolder() + "appbmp" + IntToStr(AppButtonNumber) + ".bmp";
}

// The picture waits in a temporary file of the program folder until OK puts it in the glyph
// file's place.
void TAppCmdForm::SaveGlyph(TBitmap* icon) {
    TBitmap& glyph = Image1->Picture().Bitmap();
    glyph.SetSize(GlyphSize, GlyphSize);
    glyph.Canvas().Brush().SetColor(clBtnFace);
    // The bitmap is filled with the button-face colour first. With a null icon, it stays a blank
    // square.
    glyph.Canvas().FillRect(Rect(0, 0, GlyphSize, GlyphSize));
    if (icon)
        glyph.Canvas().Draw(0, 0, *icon);
    // Any earlier temporary file is deleted before a new one is made, so at most one picture is
    // pending.
    DiscardPendingGlyph();
    FPendingGlyph = GetTempFileName(ProgramFolder(), "appbmp");
    glyph.SaveToProgramFile(FPendingGlyph);
    // A new picture cancels an earlier Delete.
    FDeleteGlyphOnOK = false;
    // Names the final glyph file rather than the temporary one, because that is where the picture
    // will be once applied.
    GlyphFileName = ButtonGlyphPath();
    GlyphButton->SetGlyph(&glyph);
}

void TAppCmdForm::DiscardGlyphChanges() {
    DiscardPendingGlyph();
    FDeleteGlyphOnOK = false;
}

void TAppCmdForm::DiscardPendingGlyph() {
    // The temporary file is deleted only when one exists; the name is cleared in every case.
    if (!FPendingGlyph.empty())
        DeleteProgramFile(FPendingGlyph);
    FPendingGlyph.clear();
}

void TAppCmdForm::ClearGlyphPreview() {
    // Shows the invisible button's glyph as a blank picture.
    GlyphButton->SetGlyph(&InvisButton->Glyph());
}
