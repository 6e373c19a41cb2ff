#include "platform/Spin.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A form holding a spin edit of the range -10 to 99, built as a form resource is read.
class SpinEditTest : public testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->BuildForm([this] {
            Edit = NewControl<TSpinEdit>(Form, Form, "SpinEdit", 10, 10, 60, 22);
            Edit->SetMinValue(-10);
            Edit->SetMaxValue(99);
            Edit->SetValue(12);
        });
    }
    void TearDown() override { Form->Free(); }

    TForm* Form = nullptr;
    TSpinEdit* Edit = nullptr;
};

} // namespace

TEST_F(SpinEditTest, TheTypedNumberIsReadWithinTheRangeAndOtherTextAsTheMinimum) {
    const std::pair<const char*, int> cases[] = {{"7", 7},     {" -4 ", -4}, {"150", 99},
                                                 {"-50", -10}, {"abc", -10}, {"", -10}};
    for (auto [typed, value] : cases) {
        SCOPED_TRACE(typed);
        Edit->SetText(typed);
        EXPECT_EQ(Edit->Value(), value);
        EXPECT_EQ(Edit->Text(), typed) << "reading never rewrites the text";
    }
    Edit->SetValue(500);
    EXPECT_EQ(Edit->Text(), "99");
}

TEST_F(SpinEditTest, TheArrowsAtItsRightEdgeStepTheNumber) {
    TUpDown* arrows = Edit->Button();
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->Left(), 70);
    EXPECT_EQ(Edit->Text(), "12");
    arrows->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 1));
    EXPECT_EQ(Edit->Value(), 13);
    Edit->SetText("99");
    arrows->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 1));
    EXPECT_EQ(Edit->Value(), 99);
}

// The box edits as any text box does; only characters that no number is written with are kept
// out, with a beep.
TEST_F(SpinEditTest, KeysEditTheNumberAsInATextBox) {
    struct Case {
        const char* Name;
        int Caret;
        std::function<void()> Keys;
        const char* Text;
        size_t Beeps;
    };
    auto press = [this](WORD key, TShiftState shift = {}) {
        return [this, key, shift] { TestHooks::PressKey(*Edit, key, shift); };
    };
    auto type = [this](const char* text) {
        return [this, text] { TestHooks::TypeText(*Edit, text); };
    };
    const Case cases[] = {
        {"digits go in at the caret", 1, type("3"), "132", 0},
        {"Backspace", 2, press(VK_BACK), "1", 0},
        {"Delete", 0, press(VK_DELETE), "2", 0},
        {"Ctrl+A, then typed over", 1,
         [&] {
             press('A', {ssCtrl})();
             type("7")();
         },
         "7", 0},
        {"a sign", 0, type("-"), "-12", 0},
        {"letters and blanks", 1, type("x ."), "12", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Edit->SetText("12");
        Edit->SetSelStart(c.Caret);
        TestHooks::Reset();
        c.Keys();
        EXPECT_EQ(Edit->Text(), c.Text);
        EXPECT_EQ(TestHooks::Beeps().size(), c.Beeps);
    }
}

// Given the focus by the program, as a dialog gives its first box, the box's number is selected,
// so the number typed replaces it; a click leaves the caret where it lands.
TEST_F(SpinEditTest, TheNumberTypedReplacesTheOneTheBoxHeldWhenItGetsTheFocus) {
    auto* other = NewControl<TEdit>(Form, Form, "Other", 10, 40, 60, 22);
    Form->Show();
    other->SetFocus();
    Edit->SetSelStart(2);
    Edit->SetFocus();
    TestHooks::TypeText(*Edit, "5");
    EXPECT_EQ(Edit->Text(), "5");
}
