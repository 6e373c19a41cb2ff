/*
 * Defines one user button: the texts to put before and after the selection, a hint, a short
 * caption and an optional 16-pixel picture taken from an icon. The owner fills the fields and
 * ButtonNumber, calls ShowGlyphFile, shows the dialog modally and, after OK, calls CommitGlyphFile
 * and reads the fields back. A chosen icon is drawn into FNewGlyph and becomes a file only when
 * CommitGlyphFile runs. Delete sets FDeleteGlyphFile, so the commit removes that file instead.
 * GlyphFileName carries the path that the owner stores.
 */
#include "tags/UserDefForm.h"

#include "editor/HelpPointer.h"
#include "platform/Buttons.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/Graphics.h"
#include "platform/ShellApi.h"
#include "platform/StdCtrls.h"
#include "platform/WriteGate.h"
#include "widgets/DialogLayout.h"
#include "widgets/IconCtls.h"

// Starts null; DefineButton in UserTexts hands it to TDialogGuard.
THTMLEUserDefForm* HTMLEUserDefForm = nullptr;

namespace {

// Width and height in pixels of both the icon asked of a file and the glyph bitmap made from it.
const int GlyphSize = 16;

} // namespace

THTMLEUserDefForm::THTMLEUserDefForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::User1ButtonClick));
    BuildForm([this] {
        SetName("HTMLEUserDefForm");
        SetCaption("Quiltmarker - User Definition");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(480);
        SetClientHeight(356);
        BuildControls();
    });
}

THTMLEUserDefForm::~THTMLEUserDefForm() = default;

void THTMLEUserDefForm::BuildControls() {
    BeforeEdit = NewControl<TMemo>(this, this, "BeforeEdit", 8, 24, 464, 70);
    AddLabel(this, this, "BeforeLabel", "Text before selection", 8, 8, 200)
        ->SetFocusControl(BeforeEdit);
    AfterEdit = NewControl<TMemo>(this, this, "AfterEdit", 8, 116, 464, 70);
    AddLabel(this, this, "AfterLabel", "Text after selection", 8, 100, 200)
        ->SetFocusControl(AfterEdit);
    HintEdit =
        AddLabelledBox<TEdit>(this, this, "HintEdit", "HintLabel", "Button Hint", 8, 192, 200);
    ButtonTextEdit = AddLabelledBox<TEdit>(this, this, "ButtonTextEdit", "ButtonTextLabel",
                                           "Button Text", 220, 192, 70);
    ButtonTextEdit->SetMaxLength(7);
    ButtonTextEdit->OnChange = Handler(this, &THTMLEUserDefForm::ButtonTextEditChange);
    // TextButton previews the caption as it is typed, in the same Small Fonts face that
    // DefineButton gives a user button that has a caption.
    TextButton = AddButton(this, this, "TextButton", "", 296, 206, 40);
    TextButton->Font().SetName("Small Fonts");
    AddLabel(this, this, "ButtonTextNote", "(Do not normally use more than 4 characters)", 220, 232,
             252);

    AddLabel(this, this, "GlyphLabel", "Glyph", 8, 252, 40);
    GlyphButton = NewControl<TSpeedButton>(this, this, "GlyphButton", 8, 268, 25, 25);
    GlyphEdit = NewControl<TEdit>(this, this, "GlyphEdit", 38, 270, 250, 21);
    // Only Delete icon clears the picture: a path typed here would not be a picture made.
    GlyphEdit->SetReadOnly(true);
    GlyphBrowseButton = AddButton(this, this, "GlyphBrowseButton", "...", 292, 268, 23);
    GlyphBrowseButton->OnClick = Handler(this, &THTMLEUserDefForm::GlyphBrowseButtonClick);
    // Hidden until a browsed file turns out to hold more than one icon; picking an entry replaces
    // the glyph with that icon.
    IconComboBox1 = NewControl<TIconComboBox>(this, this, "IconComboBox1");
    IconComboBox1->SetLeft(320);
    IconComboBox1->SetTop(262);
    IconComboBox1->SetVisible(false);
    IconComboBox1->OnClick = Handler(this, &THTMLEUserDefForm::IconComboBox1Click);
    DeleteIconButton = AddButton(this, this, "DeleteIconButton", "Delete icon", 386, 268, 86);
    DeleteIconButton->OnClick = Handler(this, &THTMLEUserDefForm::DeleteIconButtonClick);
    AddLabel(this, this, "GlyphNote",
             "Note: If a glyph is specified it will take precedence over the button text", 8, 304,
             464);
    OpenDialog = NewComponent<TOpenDialog>(this, "OpenDialog");

    DeleteButton = AddButton(this, this, "DeleteButton", "&Delete", 8, 324, 75);
    DeleteButton->OnClick = Handler(this, &THTMLEUserDefForm::DeleteButtonClick);
    // OK and Cancel close the dialog through their modal results; the owner stores nothing unless
    // the result is mrOk.
    OKButto = AddModalButton(this, this, "OKButto", mrOk, 316, 324);
    CancelButton = AddModalButton(this, this, "CancelButton", mrCancel, 397, 324);
}

void THTMLEUserDefForm::ButtonTextEditChange(TObject* /*Sender*/) {
    TextButton->SetCaption(ButtonTextEdit->Text());
}

// A picture that cannot be read shows nothing, but its path stays, so that OK keeps it.
void THTMLEUserDefForm::ShowGlyphFile(const String& fileName) {
    // An empty or missing path leaves the glyph field blank, and DefineButton reads a blank field
    // on OK as no picture, so a stale stored path is dropped then.
    if (fileName.empty() || !FileExists(fileName))
        return;
    GlyphEdit->SetText(fileName);
    try {
        GlyphButton->Glyph().LoadFromFile(fileName);
    } catch (const Exception&) {
        ClearGlyph();
    }
}

String THTMLEUserDefForm::ButtonGlyphPath() const {
    // For button 3 this is ProgramFolder() followed by "userbmp3.bmp", the name that
    // CommitGlyphFile writes or deletes.
    return ProgramFolder() + "userbmp" + IntToStr(ButtonNumber) + ".bmp";
}

void THTMLEUserDefForm::GlyphBrowseButtonClick(TObject* /*Sender*/) {
    OpenDialog->SetFilter("Icon files (*.exe;*.dll;*.ico)|*.exe;*.dll;*.ico|All files (*.*)|*.*");
    if (!OpenDialog->Execute())
        return;
    const String fileName = OpenDialog->FileName();
    GlyphEdit->SetText(fileName);
    IconComboBox1->SetFileName(fileName);
    // The list shows only when there are icons to choose between; with one or none it stays
    // hidden.
    IconComboBox1->SetVisible(IconComboBox1->NumberOfIcons() > 1);
    MakeGlyphFromFile(fileName);
}

void THTMLEUserDefForm::MakeGlyphFromFile(const String& fileName) {
    TBitmap icon;
    // On failure an error box shows and the picture, FNewGlyph and GlyphFileName stay as they
    // were, though the field keeps the browsed path.
    if (!SHGetFileIcon(fileName, GlyphSize, icon)) {
        MessageBox(Handle(), "There is no icon to be had from \"" + fileName + "\".", "Quiltmarker",
                   MB_OK | MB_ICONERROR);
        return;
    }
    UseIconAsGlyph(icon);
}

void THTMLEUserDefForm::IconComboBox1Click(TObject* /*Sender*/) {
    TBitmap icon;
    if (ExtractIcon(IconComboBox1->FileName(), IconComboBox1->ItemIndex(), GlyphSize, icon))
        UseIconAsGlyph(icon);
}

void THTMLEUserDefForm::UseIconAsGlyph(TBitmap& icon) {
    FNewGlyph = std::make_unique<TBitmap>();
    FNewGlyph->SetSize(GlyphSize, GlyphSize);
    TCanvas& canvas = FNewGlyph->Canvas();
    // The bitmap is filled with the button face colour first, so that pixels the icon leaves
    // undrawn match the button around it.
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(Rect(0, 0, GlyphSize, GlyphSize));
    canvas.Draw(0, 0, icon);
    // A new picture cancels an earlier Delete, and the field shows the file the picture will be
    // saved to rather than the icon's source.
    FDeleteGlyphFile = false;
    GlyphFileName = ButtonGlyphPath();
    GlyphEdit->SetText(GlyphFileName);
    GlyphButton->Glyph().Assign(*FNewGlyph);
    GlyphButton->Invalidate();
}

void THTMLEUserDefForm::ClearGlyph() {
    TBitmap none;
    GlyphButton->Glyph().Assign(none);
    GlyphButton->Invalidate();
}

// The file stays: only the button lets go of it.
void THTMLEUserDefForm::DeleteIconButtonClick(TObject* /*Sender*/) {
    ClearGlyph();
    // With FNewGlyph gone and FDeleteGlyphFile untouched, CommitGlyphFile writes nothing, and the
    // emptied field makes DefineButton store no path.
    FNewGlyph.reset();
    GlyphEdit->SetText("");
    GlyphFileName = "";
}

void THTMLEUserDefForm::DeleteButtonClick(TObject* /*Sender*/) {
    for (TWinControl* edit : std::initializer_list<TWinControl*>{BeforeEdit, AfterEdit, HintEdit,
                                                                 GlyphEdit, ButtonTextEdit})
        edit->SetText("");
    ClearGlyph();
    IconComboBox1->SetVisible(false);
    FNewGlyph.reset();
    // Unlike Delete icon, this makes CommitGlyphFile remove the stored picture file on OK.
    FDeleteGlyphFile = true;
    GlyphFileName = "";
}

// storedGlyph is the path held before the dialog opened. On any failure it goes back into
// GlyphFileName, so the owner writes the old path again, and false is returned.
bool THTMLEUserDefForm::CommitGlyphFile(const String& storedGlyph) {
    try {
        const String target = ButtonGlyphPath();
        // A new picture wins over a pending delete; UseIconAsGlyph clears that flag in any case.
        if (FNewGlyph) {
            // Put in the old picture's place whole; a link standing there is replaced, never
            // written through.
            TMemoryStream picture;
            FNewGlyph->SaveToStream(picture);
            WriteChosenFile(target,
                            String(static_cast<const char*>(picture.Memory()),
                                   static_cast<size_t>(picture.Size())),
                            wpLinkAtName);
        } else if (FDeleteGlyphFile && FileExists(target) && !DeleteProgramFile(target)) {
            // Thrown so that the message box below reports the file's name.
            throw EFCreateError("Cannot delete file \"" + target + "\".");
        }
    } catch (const Exception& e) {
        MessageBox(Handle(), "The button's picture could not be changed:\r\n" + e.Message(),
                   "Quiltmarker", MB_OK | MB_ICONERROR);
        GlyphFileName = storedGlyph;
        return false;
    }
    return true;
}
