// Every form of the program lays its controls out so that each can be seen and read, in the fonts
// of this machine: each control lies within its parent's client area, no two visible controls
// of one parent cover each other, and every caption fits its control. A dialog that a Cancel
// button closes is closed by Escape wherever the focus is.
//
// The forms are those of the list of every form (EveryForm.h), which is checked against the form
// classes declared in the sources, so a new form cannot go unchecked.

#include "ElementDialogSupport.h"
#include "EveryForm.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "platform/Win32Draw.h"
#include "widgets/JLLabel.h"
#include "widgets/QmToolbars.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

using namespace ElementDialogSupport;
using namespace EveryForm;

namespace {

// A control that passes its parent's area on purpose.
struct TDeliberateCut {
    const char* Form;
    const char* Control;
    const char* Reason;
};

const TDeliberateCut DeliberateCuts[] = {
    {"TSplash", "Image1", "the product picture is 201 pixels high in a window 198 high"},
    {"TFerrydock95Form", "WorkingDirGroup", "kept below the client area, out of view"},
    {"THTMLEMainForm", "NOBRButton", "a tag bar page scrolls its buttons into view"},
    {"THTMLEMainForm", "ASPButton", "a tag bar page scrolls its buttons into view"},
    {"THTMLEMainForm", "GlossaryButton", "a tag bar page scrolls its buttons into view"},
    {"THTMLEMainForm", "AppletButton", "a tag bar page scrolls its buttons into view"},
    {"THTMLEMainForm", "SoundButton", "a tag bar page scrolls its buttons into view"},
    {"TDateForm", "ActualMemo", "it shows only when Expand makes the dialog tall enough"},
};

// Two controls of one parent that share space on purpose.
struct TDeliberateOverlap {
    const char* Form;
    const char* First;
    const char* Second;
    const char* Reason;
};

const TDeliberateOverlap DeliberateOverlaps[] = {
    {"TSplash", "Image1", "Bevel2", "the bevel frames the picture"},
    {"TSplash", "Image1", "VersionLabel", "the version is written on the picture"},
    {"TSplash", "Image1", "StateLabel", "the progress is written on the picture"},
    {"TSplash", "Bevel2", "VersionLabel", "the bevel frames the picture"},
    {"TSplash", "Bevel2", "StateLabel", "the bevel frames the picture"},
    {"TGlobalReplaceForm", "OKButton", "YesButton", "OK shows alone, Yes and No when asking"},
    {"TGlobalReplaceForm", "OKButton", "NoButton", "OK shows alone, Yes and No when asking"},
    {"TIMMainForm", "Image1", "Bevel1", "the bevel frames the picture"},
    {"TIMMainForm", "Image1", "PaintBox1", "the areas are drawn over the picture"},
    {"TIMMainForm", "Bevel1", "PaintBox1", "the bevel frames the drawing surface"},
    {"TRichPrntProgDlg", "Bevel", "lblStatus", "the bevel frames the labels"},
    {"TRichPrntProgDlg", "Bevel", "lblTitle", "the bevel frames the labels"},
    {"TRichPrntProgDlg", "Bevel", "lblPageNumDesc", "the bevel frames the labels"},
    {"TRichPrntProgDlg", "Bevel", "lblPageNumber", "the bevel frames the labels"},
};

// The controls the form itself made, as its resource would list them.
std::vector<TControl*> OwnControls(const TForm& form) {
    std::vector<TControl*> controls;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(form.Components(i));
            control && control->Parent())
            controls.push_back(control);
    return controls;
}

// A control as a failure names it: its name and bounds.
String Described(const TControl& control) {
    return Format("%s(%d,%d %dx%d) ", control.Name().c_str(), control.Left(), control.Top(),
                  control.Width(), control.Height());
}

bool DeliberatelyCut(const TForm& form, const TControl& control) {
    return std::any_of(std::begin(DeliberateCuts), std::end(DeliberateCuts),
                       [&](const TDeliberateCut& cut) {
                           return form.ClassName() == cut.Form && control.Name() == cut.Control;
                       });
}

// On an aligned pane that is hidden: the pane takes its size from the window, and lays out its
// controls, only as it shows.
bool OnHiddenPane(const TControl& control) {
    for (const TWinControl* pane = control.Parent(); pane; pane = pane->Parent())
        if (!pane->Visible() && pane->Align() != alNone)
            return true;
    return false;
}

// The controls that pass their parent's client area.
String ControlsCutOff(const TForm& form) {
    String cut;
    for (const TControl* control : OwnControls(form)) {
        const TWinControl* parent = control->Parent();
        if (DeliberatelyCut(form, *control) || OnHiddenPane(*control))
            continue;
        if (control->Left() < 0 || control->Top() < 0 ||
            control->Left() + control->Width() > parent->ClientWidth() ||
            control->Top() + control->Height() > parent->ClientHeight())
            cut += Described(*control) +
                   Format("in %dx%d ", parent->ClientWidth(), parent->ClientHeight());
    }
    return cut;
}

bool Deliberate(const TForm& form, const TControl& a, const TControl& b) {
    return std::any_of(std::begin(DeliberateOverlaps), std::end(DeliberateOverlaps),
                       [&](const TDeliberateOverlap& overlap) {
                           return form.ClassName() == overlap.Form &&
                                  ((a.Name() == overlap.First && b.Name() == overlap.Second) ||
                                   (a.Name() == overlap.Second && b.Name() == overlap.First));
                       });
}

bool Overlap(const TControl& a, const TControl& b) {
    return std::max(a.Left(), b.Left()) < std::min(a.Left() + a.Width(), b.Left() + b.Width()) &&
           std::max(a.Top(), b.Top()) < std::min(a.Top() + a.Height(), b.Top() + b.Height());
}

// The pairs of visible controls of one parent that cover each other. The pages of a page
// control share its area by design: only one shows at a time.
String OverlappingControls(const TForm& form) {
    std::vector<TControl*> controls = OwnControls(form);
    String overlapping;
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            const TControl& a = *controls[i];
            const TControl& b = *controls[j];
            if (a.Parent() != b.Parent() || !a.Visible() || !b.Visible() || OnHiddenPane(a) ||
                dynamic_cast<const TTabSheet*>(&a) || !Overlap(a, b) || Deliberate(form, a, b))
                continue;
            overlapping += Described(a) + "/ " + Described(b);
        }
    return overlapping;
}

// The room a control leaves beside its caption: the box of a check box or radio button, a
// button's edges, the indents of a group box's title, a panel's bevels. Negative: the control
// draws no caption that must fit on one line.
int CaptionMargin(const TControl& control) {
    if (dynamic_cast<const TCheckBox*>(&control) || dynamic_cast<const TRadioButton*>(&control))
        return 20;
    if (dynamic_cast<const TButton*>(&control))
        return 8;
    // A flat button draws its caption straight on its face.
    if (dynamic_cast<const TSpeedButton*>(&control) ||
        dynamic_cast<const TQmToolbarButton*>(&control))
        return 2;
    if (dynamic_cast<const TGroupBox*>(&control))
        return 16;
    if (const auto* panel = dynamic_cast<const TPanel*>(&control)) {
        const int bevels = (panel->BevelOuter() != bvNone) + (panel->BevelInner() != bvNone);
        return 2 * (bevels * panel->BevelWidth() + panel->BorderWidth());
    }
    if (const auto* label = dynamic_cast<const TLabel*>(&control))
        return label->WordWrap() ? -1 : 0;
    return -1;
}

// A label turned upright reads along its height.
int CaptionRoom(const TControl& control) {
    const auto* rotated = dynamic_cast<const TRotateLabel*>(&control);
    return rotated && rotated->Escapement() % 180 != 0 ? control.Height() : control.Width();
}

int WidestLine(TCanvas& canvas, const String& text) {
    int widest = 0;
    std::istringstream lines(text);
    for (String line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        widest = std::max(widest, canvas.TextWidth(line));
    }
    return widest;
}

// The controls whose caption, in the control's font, is wider than the room it has.
String CaptionsCutOff(const TForm& form) {
    String cut;
    for (const TControl* control : OwnControls(form)) {
        const int margin = CaptionMargin(*control);
        if (margin < 0 || control->Caption().empty())
            continue;
        TCanvas canvas;
        canvas.Font().Assign(control->Font());
        const int needed = WidestLine(canvas, WithoutAccelerator(control->Caption())) + margin;
        if (needed > CaptionRoom(*control))
            cut += Described(*control) + Format("needs %d ", needed);
    }
    return cut;
}

class DialogLayoutTest : public ElementDialogTest, public testing::WithParamInterface<TFormRow> {};

TEST_P(DialogLayoutTest, ControlsLieInsideTheirParentsApartAndCaptionsFit) {
    std::unique_ptr<TForm> made = GetParam().MakeForm();
    const TForm& form = made ? *made : *Main;
    ASSERT_EQ(form.ClassName(), GetParam().ClassName);
    EXPECT_EQ(ControlsCutOff(form), "") << "controls passing their parent's client area";
    EXPECT_EQ(OverlappingControls(form), "") << "visible controls covering each other";
    EXPECT_EQ(CaptionsCutOff(form), "") << "captions wider than their controls";
}

INSTANTIATE_TEST_SUITE_P(EveryForm, DialogLayoutTest, testing::ValuesIn(Forms),
                         [](const testing::TestParamInfo<TFormRow>& info) {
                             return String(info.param.ClassName);
                         });

bool HasCancelButton(const TForm& form) {
    const std::vector<TControl*> controls = OwnControls(form);
    return std::any_of(controls.begin(), controls.end(), [](const TControl* control) {
        const auto* button = dynamic_cast<const TButton*>(control);
        return button && button->Cancel() && button->Visible();
    });
}

// A Cancel button on the view the dialog shows now (the image map editor shows its buttons only
// with its code).
bool CancelButtonShown(const TForm& form) {
    const std::vector<TControl*> controls = OwnControls(form);
    return std::any_of(controls.begin(), controls.end(), [](TControl* control) {
        auto* button = dynamic_cast<TButton*>(control);
        return button && button->Cancel() && button->CanFocus();
    });
}

// The controls a user can reach with Tab and type into, for which Escape did not cancel the
// dialog.
String ControlsKeepingEscape(TForm& form) {
    String kept;
    for (TControl* control : OwnControls(form)) {
        auto* focusable = dynamic_cast<TWinControl*>(control);
        if (!focusable || !focusable->TabStop() || !focusable->CanFocus() ||
            !CancelButtonShown(form))
            continue;
        focusable->SetFocus();
        form.SetModalResult(mrNone);
        TestHooks::PressKey(*focusable, VK_ESCAPE);
        if (form.ModalResult() != mrCancel)
            kept += focusable->Name() + " ";
    }
    form.SetModalResult(mrCancel);
    return kept;
}

// The image map editor shows the picture that the picture dialog names, as its command leaves it.
class TChosenPicture {
public:
    TChosenPicture() {
        const String path = TestSupport::Sandbox("map.bmp");
        TBitmap bitmap;
        bitmap.SetSize(100, 50);
        bitmap.SaveToProgramFile(path);
        ImageSelectForm = new TImageSelectForm(nullptr);
        ImageSelectForm->ImageEdit->SetText(path);
    }
    ~TChosenPicture() {
        delete ImageSelectForm;
        ImageSelectForm = nullptr;
    }
    TChosenPicture(const TChosenPicture&) = delete;
    TChosenPicture& operator=(const TChosenPicture&) = delete;
};

class DialogEscapeTest : public ElementDialogTest, public testing::WithParamInterface<TFormRow> {};

TEST_P(DialogEscapeTest, EscapeCancelsWhereverTheFocusIs) {
    std::unique_ptr<TForm> made = GetParam().MakeForm();
    if (!made || !HasCancelButton(*made))
        GTEST_SKIP() << "no Cancel button";
    std::optional<TChosenPicture> picture;
    if (made->ClassName() == "TIMMainForm")
        picture.emplace();
    String kept = "(not shown)";
    TestHooks::AnswerModal([&kept](TForm& shown) { kept = ControlsKeepingEscape(shown); });
    EXPECT_EQ(made->ShowModal(), mrCancel);
    EXPECT_EQ(kept, "") << "controls in which Escape does not cancel the dialog";
}

INSTANTIATE_TEST_SUITE_P(EveryForm, DialogEscapeTest, testing::ValuesIn(Forms),
                         [](const testing::TestParamInfo<TFormRow>& info) {
                             return String(info.param.ClassName);
                         });

TEST(FormListTest, EveryFormClassOfTheSourcesIsChecked) {
    std::set<String> listed;
    for (const TFormRow& row : Forms)
        listed.insert(row.ClassName);
    const std::set<String> declared = DeclaredFormClasses();
    ASSERT_FALSE(declared.empty());
    std::vector<String> unlisted;
    std::set_difference(declared.begin(), declared.end(), listed.begin(), listed.end(),
                        std::back_inserter(unlisted));
    EXPECT_EQ(unlisted, std::vector<String>{}) << "form classes missing from the layout list";
}

} // namespace
