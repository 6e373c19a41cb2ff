/*
 * Builds the multimedia dialog and turns its entries into an EMBED tag. BuildControls lays out the
 * file row with a browse button, three checks, and three number boxes with spinners. The check
 * handlers keep the options consistent with each other, and EmbedTag reads everything once the
 * dialog closes. PageFolder is the base against which a full path is made relative.
 */
#include "tags/HTMLSoundForm.h"

#include "editor/HelpPointer.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/Events.h"
#include "platform/FileUtils.h"
#include "platform/StdCtrls.h"
#include "tags/DialogAttributes.h"
#include "widgets/DialogLayout.h"

TSoundForm* SoundForm = nullptr;

namespace {

const char* const MediaFilter =
    "Midi files (*.mid*,*.rmi)|*.mid*;*.rmi|Wave files (*.wav)|*.wav|MPEG Audio files "
    "(*.mp2;*.mp3;*.abs;*.mpega)|*.mp2;*.mp3;*.abs;*.mpega|Real Audio files "
    "(*.ra;*.ram;*.rmm)|*.ra;*.ram;*.rmm|Audio files (*.au, .*aif*;*.asf;*.asx)|*.au;*.aif*;*.asf;"
    "*.asx|Video files (*.avi;*.ivf;*.mov;*.vdo)|*.avi;*.ivf;*.mov;*.vdo|MPEG Video files "
    "(*.mpv*;*.mp2v)|*.mpv*;*.mp2v|Real Video files(*.rm;*.rv;*.ram)|*.rm;*.rv;*.ram|All files "
    "(*.*)|*.*";

// HIDDEN and AUTOSTART are written unquoted, as TRUE or FALSE.
String TrueOrFalse(const TCheckBox* box) {
    return box->Checked() ? "TRUE" : "FALSE";
}

// A typed or browsed name that is already relative (or a bare file name) is the URL as it
// stands; only a full path is made relative to the page, so a relative URL is never taken for a
// path a second time.
String SourceURL(const String& text, const String& pageFolder) {
    return !text.empty() && text[0] == PathDelim ? URLFromPage(text, pageFolder) : text;
}

} // namespace

TSoundForm::TSoundForm(TComponent* AOwner) : TForm(AOwner) {
    SetHelpContext(static_cast<int>(HelpContexts::SoundButtonClick));
    BuildForm([this] {
        SetName("SoundForm");
        SetCaption("Quiltmarker - Insert Multimedia File");
        SetBorderStyle(bsDialog);
        SetBorderIcons({biSystemMenu});
        SetClientWidth(360);
        SetClientHeight(196);
        BuildControls();
    });
}

// Each number box is labelled at row 84, with its spinner 50 pixels to the right at row 100. The
// spinner is associated with the box, so spinning rewrites the box text. Example: the width box
// starts at 200 and runs to 1200 in steps of 5.
TEdit* TSoundForm::AddNumberBox(const String& name, const String& caption, int left,
                                TUpDown*& upDown, const String& upDownName, int max, int step,
                                int position) {
    TEdit* edit = AddLabelledBox<TEdit>(this, this, name, name + "Label", caption, left, 84, 50);
    upDown = NewControl<TUpDown>(this, this, upDownName, left + 50, 100, 15, 21);
    upDown->SetMax(max);
    upDown->SetIncrement(step);
    upDown->SetAssociate(edit);
    upDown->SetPosition(position);
    return edit;
}

// All checks sit on row 56 and differ only in left edge, caption and starting state.
TCheckBox* TSoundForm::AddCheck(const String& name, const String& caption, int left, bool checked) {
    auto* box = NewControl<TCheckBox>(this, this, name, left, 56, 100, 17);
    box->SetCaption(caption);
    box->SetChecked(checked);
    return box;
}

void TSoundForm::BuildControls() {
    FileEdit =
        AddLabelledBox<TEdit>(this, this, "FileEdit", "FileLabel", "Multimedia file", 8, 8, 300);
    BrowseButton = NewControl<TSpeedButton>(this, this, "BrowseButton", 312, 23, 23, 22);
    BrowseButton->SetCaption("...");
    BrowseButton->OnClick = Handler(this, &TSoundForm::BrowseButtonClick);
    OpenDialog = NewComponent<TOpenDialog>(this, "OpenDialog");
    OpenDialog->SetFilter(MediaFilter);

    HiddenCheck = AddCheck("HiddenCheck", "Hidden", 8, false);
    HiddenCheck->OnClick = Handler(this, &TSoundForm::HiddenCheckClick);
    AutoStartCheck = AddCheck("AutoStartCheck", "Autostart", 120, false);
    AutoStartCheck->OnClick = Handler(this, &TSoundForm::AutoStartCheckClick);
    ContinuousCheck = AddCheck("ContinuousCheck", "Continuous", 232, true);
    ContinuousCheck->OnClick = Handler(this, &TSoundForm::ContinuousCheckClick);

    WidthEdit = AddNumberBox("WidthEdit", "Width", 8, WidthUD, "WidthUD", 1200, 5, 200);
    HeightEdit = AddNumberBox("HeightEdit", "Height", 100, HeightUD, "HeightUD", 1200, 5, 50);
    LoopEdit = AddNumberBox("LoopEdit", "Loop", 192, LoopUD, "LoopUD", 100, 1, 1);
    // Called once by hand so the loop box starts disabled, matching the ticked Continuous check;
    // after that the handler runs only on clicks.
    ContinuousCheckClick(ContinuousCheck);

    OKButton = NewControl<TButton>(this, this, "OKButton", 190, 160, 75, 25);
    OKButton->SetCaption("OK");
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    CancelButton = NewControl<TButton>(this, this, "CancelButton", 274, 160, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
}

void TSoundForm::BrowseButtonClick(TObject* /*Sender*/) {
    BrowseFromPage(*OpenDialog, PageFolder, *FileEdit);
}

// A loop count applies only when the sound is not continuous.
void TSoundForm::ContinuousCheckClick(TObject* /*Sender*/) {
    const bool counted = !ContinuousCheck->Checked();
    LoopEdit->SetEnabled(counted);
    LoopUD->SetEnabled(counted);
}

// Hidden and AutoStart are tied: ticking Hidden ticks AutoStart, and clearing AutoStart clears
// Hidden. Through these clicks, a hidden clip is never left without autostart.
void TSoundForm::HiddenCheckClick(TObject* /*Sender*/) {
    if (HiddenCheck->Checked())
        AutoStartCheck->SetChecked(true);
}

void TSoundForm::AutoStartCheckClick(TObject* /*Sender*/) {
    if (!AutoStartCheck->Checked())
        HiddenCheck->SetChecked(false);
}

// The typed sizes and count stay one attribute each; an emptied box writes none, since
// " WIDTH= HEIGHT=50" would make the next attribute its value.
String TSoundForm::EmbedTag() const {
    // Continuous overrides the loop box with LOOP="-1"; otherwise the typed count is written, or
    // nothing when the box is empty.
    const String loop = ContinuousCheck->Checked() ? String(" LOOP=\"-1\"")
                                                   : PlainAttribute("LOOP", LoopEdit->Text());
    // Example: with Hidden and AutoStart ticked, width 200, height 50 and Continuous ticked, the
    // quoted SRC is followed by HIDDEN=TRUE AUTOSTART=TRUE, the WIDTH and HEIGHT attributes, and
    // LOOP="-1".
    return "<EMBED SRC=\"" + QuotedValue(SourceURL(FileEdit->Text(), PageFolder)) +
           "\" HIDDEN=" + TrueOrFalse(HiddenCheck) + " AUTOSTART=" + TrueOrFalse(AutoStartCheck) +
           PlainAttribute("WIDTH", WidthEdit->Text()) +
           PlainAttribute("HEIGHT", HeightEdit->Text()) + loop + ">";
}
