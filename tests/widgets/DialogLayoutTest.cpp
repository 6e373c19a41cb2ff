// The forms build their labels, buttons and captioned boxes in one way: each control lands where
// the form asks, in the dialogs' sizes unless the form names others, and the closing buttons
// answer Return and Esc.

#include "widgets/DialogLayout.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

namespace {

// A one-line label takes the width of its text in this machine's font, whatever it was given.
String WidthOf(const TControl& control) {
    // Reporting "text" instead of a pixel width keeps the expected strings free of font metrics;
    // word-wrapped or fixed-size labels and all other controls report their numeric Width.
    const auto* label = dynamic_cast<const TLabel*>(&control);
    return label && label->AutoSize() && !label->WordWrap() ? "text" : IntToStr(control.Width());
}

// A control as a user meets it: its kind, where it sits and what it says.
String Placed(const TControl& control) {
    // Builds a line such as "URLLabel TLabel in Panel at 8,30 text x 13 "&URL""; Parent() is
    // dereferenced, so callers must pass only parented controls.
    String placed = Format("%s %s in %s at %d,%d %s x %d \"%s\"", control.Name().c_str(),
                           control.ClassName().c_str(), control.Parent()->Name().c_str(),
                           control.Left(), control.Top(), WidthOf(control).c_str(),
                           control.Height(), control.Caption().c_str());
    // Only buttons get the suffix: " default" and/or " cancel", as in the OK and Cancel lines of
    // the expected list.
    if (const auto* button = dynamic_cast<const TButton*>(&control))
        placed +=
            Format("%s%s", button->Default() ? " default" : "", button->Cancel() ? " cancel" : "");
    return placed;
}

// Walks the form's components in the form's own order, skipping components that are not controls
// and controls without a parent; the expected list below follows that order.
std::vector<String> PlacedControls(const TForm& form) {
    std::vector<String> placed;
    for (int i = 0; i < form.ComponentCount(); ++i)
        if (const auto* control = dynamic_cast<const TControl*>(form.Components(i));
            control && control->Parent())
            placed.push_back(Placed(*control));
    return placed;
}

// Each test gets a fresh parentless form named "Dialog" holding a 400 x 200 panel at the origin;
// controls go either on Panel or straight on the form, and TearDown frees the form.
class DialogLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetName("Dialog");
        Panel = NewControl<TPanel>(Form, Form, "Panel", 0, 0, 400, 200);
        // Cleared so the panel's entry in the expected list shows an empty caption.
        Panel->SetCaption("");
    }
    void TearDown() override { Form->Free(); }

    TForm* Form = nullptr;
    TPanel* Panel = nullptr;
};

TEST_F(DialogLayoutTest, EachControlLandsWhereTheFormAsksInTheDialogsSizes) {
    TLabel* urlLabel = nullptr;
    Form->BuildForm([&] {
        // A word-wrapped label keeps the width it was given, so WidthOf reports 120 rather than
        // "text".
        AddLabel(Form, Panel, "NoteLabel", "A note", 8, 4, 120)->SetWordWrap(true);
        // With auto-size off the given width 50 is kept.
        AddLabel(Form, Panel, "FixedLabel", "Fixed", 140, 4, 50)->SetAutoSize(false);
        // The label goes at the given point and the box 16 below it (8,30 and 8,46); the width 200
        // is the box's, and the last argument receives the label, checked at the end of the test.
        TEdit* urlEdit = AddLabelledBox<TEdit>(Form, Panel, "URLEdit", "URLLabel", "&URL", 8, 30,
                                               200, &urlLabel);
        AddLabelledBox<TComboBox>(Form, Panel, "AlignCombo", "AlignLabel", "Align", 220, 30, 90);
        // The expected list puts the up-down at the edit's right edge, 8 + 200 = 208, with the
        // edit's height 21, and the edit then reads "0", the range's minimum.
        AddUpDown(Form, Panel, "SizeUpDown", urlEdit, 0, 100);
        // With no size given a button is 75 x 25; the Browse button below names its own 23 x 22
        // and sits on the form, not the panel.
        AddButton(Form, Panel, "MoreButton", "More...", 8, 80);
        AddButton(Form, Form, "BrowseButton", "...", 300, 80, 23, 22);
        // The caption comes from the modal result ("OK", "Cancel"), and mrOk makes the Default
        // button while mrCancel makes the Cancel button.
        AddModalButton(Form, Form, "OKButton", mrOk, 236, 170);
        AddModalButton(Form, Form, "CancelButton", mrCancel, 316, 170);
    });

    // URLLabel is listed before URLEdit although the call names the edit first.
    const std::vector<String> expected = {
        "Panel TPanel in Dialog at 0,0 400 x 200 \"\"",
        "NoteLabel TLabel in Panel at 8,4 120 x 13 \"A note\"",
        "FixedLabel TLabel in Panel at 140,4 50 x 13 \"Fixed\"",
        "URLLabel TLabel in Panel at 8,30 text x 13 \"&URL\"",
        "URLEdit TEdit in Panel at 8,46 200 x 21 \"0\"",
        "AlignLabel TLabel in Panel at 220,30 text x 13 \"Align\"",
        "AlignCombo TComboBox in Panel at 220,46 90 x 21 \"\"",
        "SizeUpDown TUpDown in Panel at 208,46 15 x 21 \"\"",
        "MoreButton TButton in Panel at 8,80 75 x 25 \"More...\"",
        "BrowseButton TButton in Dialog at 300,80 23 x 22 \"...\"",
        "OKButton TButton in Dialog at 236,170 75 x 25 \"OK\" default",
        "CancelButton TButton in Dialog at 316,170 75 x 25 \"Cancel\" cancel",
    };
    EXPECT_EQ(PlacedControls(*Form), expected);
    // The out-pointer must hold the very label the form finds under the given name.
    EXPECT_EQ(urlLabel, Form->FindComponent("URLLabel"));
}

TEST_F(DialogLayoutTest, ReturnAndEscapeInABoxCloseTheDialogThroughItsModalButtons) {
    const struct {
        WORD Key;
        TModalResult Result;
    } cases[] = {{VK_RETURN, mrOk}, {VK_ESCAPE, mrCancel}};
    // Built without BuildForm; the box and buttons are added directly to the fixture's form.
    TEdit* edit = AddLabelledBox<TEdit>(Form, Panel, "NameEdit", "NameLabel", "&Name", 8, 8, 200);
    AddModalButton(Form, Form, "OKButton", mrOk, 236, 170);
    AddModalButton(Form, Form, "CancelButton", mrCancel, 316, 170);
    for (const auto& c : cases) {
        // Tags any failure with the key code being tried.
        SCOPED_TRACE(c.Key);
        // The hook runs while ShowModal shows the form and presses the key inside the edit, so the
        // key has to reach the dialog's Default or Cancel button from a focused box.
        TestHooks::AnswerModal([&](TForm&) { TestHooks::PressKey(*edit, c.Key); });
        EXPECT_EQ(Form->ShowModal(), c.Result);
    }
}

} // namespace
