// The mask edit: the text keeps its mask's shape whatever is typed, deleted or set, and the text
// its owner reads shows the empty places as blanks.

#include "platform/Mask.h"

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

namespace {

TEST(EditMaskTest, ATextTakesTheMasksShape) {
    struct Case {
        const char* Mask;
        const char* Value;
        const char* EditText;
        const char* Text;
    };
    const Case cases[] = {
        {"9.999;1;_", "0.500", "0.500", "0.500"},
        {"9.999;1;_", "1e9", "1.9__", "1.9  "},
        {"9.999;1;_", "-3", "_.___", " .   "},
        {"9.999;1;_", "inf", "_.___", " .   "},
        {"9.999;1;_", "", "_.___", " .   "},
        {"9.999;1;_", "2.5", "2.5__", "2.5  "},
        // Each character keeps its place: one that does not fit leaves its place empty.
        {"9.999;1;_", "12.3456", "1._34", "1. 34"},
        // Without saved literals the text holds only the places, filled in order.
        {"00/00;0;*", "1231", "12/31", "1231"},
        {"00/00;0;*", "1a", "1*/**", "1   "},
        {"#9\\9;1;_", "+19", "+19", "+19"},
        {"LlAaCc;1; ", "x1y!ab", "x y ab", "x y ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Mask) + " <- " + c.Value);
        TEditMask mask(c.Mask);
        const String editText = mask.EditTextOf(c.Value);
        EXPECT_EQ(editText, c.EditText);
        EXPECT_EQ(mask.TextOf(editText), c.Text);
    }
}

// An edit text shorter than its mask reads as far as it goes.
TEST(EditMaskTest, AShortEditTextReadsOnlyItsOwnPlaces) {
    struct Case {
        const char* Mask;
        const char* EditText;
        const char* Text;
    };
    const Case cases[] = {
        {"9.999;1;_", "1.", "1."},
        {"9.999;1;_", "", ""},
        {"00/00;0;*", "1*/", "1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Mask) + " <- " + c.EditText);
        EXPECT_EQ(TEditMask(c.Mask).TextOf(c.EditText), c.Text);
    }
}

class MaskEditTest : public testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 200, 100);
        Form->Show();
        Edit = new TMaskEdit(Form);
        Edit->SetParent(Form);
        Edit->SetEditMask("9.999;1;_");
        Edit->SetText("0.500");
        Edit->OnChange = [this](TObject*) { ++Changes; };
    }
    void TearDown() override { Form->Free(); }

    TForm* Form = nullptr;
    TMaskEdit* Edit = nullptr;
    int Changes = 0;
};

// Typed over the whole field: a character a place does not take is refused with a beep and
// changes nothing; the first one taken empties the selection; the full stop steps over itself.
TEST_F(MaskEditTest, TypingKeepsTheFieldADecimalNumber) {
    struct Case {
        const char* Typed;
        const char* EditText;
        size_t Beeps;
    };
    const Case cases[] = {
        {"1e9", "1.9__", 1},    {"inf", "0.500", 3},  {"nan", "0.500", 3},
        {"-3", "3.___", 1},     {"1.25", "1.25_", 0}, {"9.9999", "9.999", 1},
        {"1e+308", "1.308", 2}, {"0.5", "0.5__", 0},  {".5", "_.5__", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Edit->SetText("0.500");
        Edit->SelectAll();
        TestHooks::Reset();
        TestHooks::TypeText(*Edit, c.Typed);
        EXPECT_EQ(Edit->EditText(), c.EditText);
        EXPECT_EQ(TestHooks::Beeps().size(), c.Beeps);
    }
}

TEST_F(MaskEditTest, DeletingEmptiesPlacesAndMovesNothing) {
    struct Case {
        WORD Key;
        int Caret;
        const char* EditText;
        int CaretAfter;
    };
    const Case cases[] = {
        {VK_BACK, 5, "1.25_", 4},   {VK_BACK, 2, "_.250", 0},   {VK_BACK, 0, "1.250", 0},
        {VK_DELETE, 0, "_.250", 0}, {VK_DELETE, 1, "1._50", 1}, {VK_DELETE, 5, "1.250", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IntToStr(c.Key) + " at " + IntToStr(c.Caret));
        Edit->SetText("1.250");
        Edit->SetSelStart(c.Caret);
        TestHooks::PressKey(*Edit, c.Key);
        EXPECT_EQ(Edit->EditText(), c.EditText);
        EXPECT_EQ(Edit->SelStart(), c.CaretAfter);
    }
    Edit->SetText("1.250");
    Edit->SetSelStart(1);
    Edit->SetSelLength(3);
    TestHooks::PressKey(*Edit, VK_BACK);
    EXPECT_EQ(Edit->EditText(), "1.__0") << "a selection is emptied, its literal kept";
}

// Each change the user makes is one change of the text, which reads with blanks for the empty
// places; a character sent to the edit in code goes through the mask as well.
TEST_F(MaskEditTest, TheTextReadsBlanksAndEachChangeIsReported) {
    Edit->SetSelStart(0);
    TestHooks::TypeText(*Edit, "2");
    EXPECT_EQ(Changes, 1);
    TestHooks::PressKey(*Edit, VK_DELETE);
    EXPECT_EQ(Edit->Text(), "2. 00");
    EXPECT_EQ(Changes, 2);
    Edit->Perform(WM_CHAR, 'x', 0);
    Edit->Perform(WM_CHAR, '7', 0);
    EXPECT_EQ(Edit->Text(), "2.700");
    Edit->SetReadOnly(true);
    Edit->SetSelStart(0);
    TestHooks::TypeText(*Edit, "9");
    EXPECT_EQ(Edit->Text(), "2.700") << "read-only";
}

// The clipboard keys cut and paste through the mask: a cut copies the selection and empties its
// places, a paste goes in as if typed, and neither moves a character or shortens the field.
TEST_F(MaskEditTest, ClipboardKeysCutAndPasteThroughTheMask) {
    Edit->SetFocus();
    TestHooks::PressKey(*Edit, 'A', {ssCtrl});
    TestHooks::PressKey(*Edit, 'X', {ssCtrl});
    EXPECT_EQ(TestHooks::ClipboardText(), "0.500");
    EXPECT_EQ(Edit->EditText(), "_.___");
    TestHooks::PressKey(*Edit, 'V', {ssCtrl});
    EXPECT_EQ(Edit->EditText(), "0.500");

    Edit->SetText("1.250");
    Edit->SetSelStart(2);
    Edit->SetSelLength(2);
    TestHooks::PressKey(*Edit, VK_DELETE, {ssShift});
    EXPECT_EQ(TestHooks::ClipboardText(), "25");
    EXPECT_EQ(Edit->EditText(), "1.__0");
    TestHooks::PressKey(*Edit, VK_INSERT, {ssShift});
    EXPECT_EQ(Edit->EditText(), "1.250");
}

// A right click on the field offers the edit's own menu; its commands work through the mask too.
TEST_F(MaskEditTest, TheOwnMenuCutsCopiesPastesAndDeletesThroughTheMask) {
    auto chooseInMenu = [this](const char* caption) {
        const size_t shown = TestHooks::Popups().size();
        TPoint at = Edit->ClientToScreen(TPoint{5, 5});
        Edit->Perform(WM_CONTEXTMENU, 0, MAKELPARAM(at.x, at.y));
        ASSERT_EQ(TestHooks::Popups().size(), shown + 1) << caption;
        auto* menu = dynamic_cast<TPopupMenu*>(TestHooks::Popups().back().Menu);
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < menu->Items()->Count(); ++i)
            if (menu->Items()->Items(i)->Caption() == caption) {
                ASSERT_TRUE(menu->Items()->Items(i)->Enabled()) << caption;
                menu->Items()->Items(i)->Click();
                return;
            }
        ADD_FAILURE() << "no item " << caption;
    };
    struct Case {
        const char* Before;
        int SelStart;
        int SelLength;
        const char* Clipboard;
        const char* Command;
        const char* After;
        const char* ClipboardAfter;
    };
    const Case cases[] = {
        {"_.___", 0, 0, "1e9", "&Paste", "1.9__", "1e9"},
        {"0.500", 0, 0, "0.25", "&Paste", "0.250", "0.25"},
        {"1.250", 2, 2, "x", "Cu&t", "1.__0", "25"},
        {"1.250", 0, 5, "x", "&Copy", "1.250", "1.250"},
        {"1.250", 0, 3, "x", "&Delete", "_._50", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.Command) + " on " + c.Before);
        Edit->SetText(c.Before);
        Edit->SetSelStart(c.SelStart);
        Edit->SetSelLength(c.SelLength);
        TestHooks::SetClipboardText(c.Clipboard);
        chooseInMenu(c.Command);
        EXPECT_EQ(Edit->EditText(), c.After);
        EXPECT_EQ(TestHooks::ClipboardText(), c.ClipboardAfter);
    }
    Edit->SetText("1.250");
    chooseInMenu("Select &All");
    EXPECT_EQ(Edit->SelLength(), 5);
}

} // namespace
