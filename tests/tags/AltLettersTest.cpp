// Alt with a letter is a command, never typing: a letter that no menu and no control of the
// window takes types nothing into any editor of the program, with or without Shift; the system
// only beeps.

#include "ElementDialogSupport.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "tags/HTMLGlossary.h"
#include "widgets/QmToolbars.h"

#include <functional>

using TestSupport::Named;

using namespace ElementDialogSupport;

namespace {

// The letters that open none of the form's menus.
std::vector<char> LettersNoMenuUses(const TForm& form) {
    std::vector<char> letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        bool used = false;
        for (int i = 0; form.Menu() && i < form.Menu()->Items()->Count(); ++i)
            used = used ||
                   IsAccel(static_cast<WORD>(letter), form.Menu()->Items()->Items(i)->Caption());
        if (!used)
            letters.push_back(letter);
    }
    return letters;
}

// Each such letter pressed with Alt, and with Shift and Alt, in the editor that has the focus.
void PressAltLetters(TForm& form, TWinControl& editor) {
    editor.SetFocus();
    const String before = editor.Text();
    const std::vector<char> letters = LettersNoMenuUses(form);
    ASSERT_FALSE(letters.empty());
    for (const TShiftState shift : {TShiftState{ssAlt}, TShiftState{ssAlt, ssShift}})
        for (char letter : letters) {
            SCOPED_TRACE(String(shift.Contains(ssShift) ? "Shift+Alt+" : "Alt+") + letter);
            const size_t beeps = TestHooks::Beeps().size();
            TestHooks::PressKeyInWindow(form, static_cast<WORD>(letter), shift);
            EXPECT_EQ(editor.Text(), before);
            EXPECT_EQ(TestHooks::Beeps().size(), beeps + 1) << "the system beeps";
        }
}

class AltLettersTest : public ElementDialogTest {};

// A dialog's box of one line or of many, with a text in it.
template <typename TBox> void PressAltLettersInBox() {
    TForm dialog(nullptr);
    auto* box = new TBox(&dialog);
    box->SetParent(&dialog);
    box->SetText("text");
    dialog.Show();
    PressAltLetters(dialog, *box);
}

TEST_F(AltLettersTest, AnAltLetterThatNothingTakesTypesNothing) {
    struct Case {
        const char* What;
        std::function<void()> Press;
    };
    const Case cases[] = {
        {"the page",
         [this] {
             OpenPage("<p>text</p>", 3, 0);
             Main->Show();
             PressAltLetters(*Main, *Editor());
         }},
        {"the glossary's phrase",
         [this] {
             Answer<TGlossaryForm>([](TGlossaryForm& form) {
                 form.GlossaryMemo->SetText("a phrase");
                 PressAltLetters(form, *form.GlossaryMemo);
                 TestHooks::AnswerMessageBox(IDNO); // the phrase typed is not kept
                 form.OKButton->Click();
             });
             TestHooks::ClickMouse(Named<TQmToolbarButton>(*Main, "GlossaryButton"), 3, 3);
         }},
        {"a dialog's box of one line", PressAltLettersInBox<TEdit>},
        {"a dialog's box of lines", PressAltLettersInBox<TMemo>},
        {"a dialog's rich edit", PressAltLettersInBox<TRichEdit>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Press();
    }
}

} // namespace
