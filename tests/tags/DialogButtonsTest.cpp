// Each dialog button of the tag bar opens its own dialog.

#include "ElementDialogSupport.h"
#include "tags/HTMLGlossary.h"

#include <typeinfo>

using namespace ElementDialogSupport;

class DialogButtonsTest : public TagButtonDialogTest {};

TEST_F(DialogButtonsTest, EachDialogButtonOpensItsDialog) {
    OpenPage("<HTML><HEAD></HEAD><BODY>text</BODY></HTML>", 26, 4);
    const std::pair<TTagButton, const char*> buttons[] = {
        {"LinkButton", "LinkForm"},        {"ImageButton", "ImageForm"},
        {"FaceButton", "HTMLFontTagForm"}, {"BaseFontButton", "HTMLFontTagForm"},
        {"MailToButton", "MailToForm"},    {"RuleButton", "RuleForm"},
        {"MetaButton", "HTMLMetaForm"},    {"AppletButton", "AppletForm"},
        {"SoundButton", "SoundForm"},      {"DivButton", "DivForm"},
        {"SpanButton", "DivForm"},         {"GlossaryButton", "GlossaryForm"},
    };
    for (const auto& [member, formName] : buttons) {
        SCOPED_TRACE(formName);
        String shown;
        TestHooks::AnswerModal([&shown](TForm& form) {
            shown = form.Name();
            form.SetModalResult(mrCancel);
        });
        Press(member);
        EXPECT_EQ(shown, formName);
    }
    EXPECT_EQ(PageText(), "<HTML><HEAD></HEAD><BODY>text</BODY></HTML>");
    delete GlossaryForm; // made at start-up in the program, by its button here
    GlossaryForm = nullptr;
}

// Each dialog keeps its own caption: the drop-down list dialog names its type in full, the
// form-control dialog gets its type alone from the button, and the phrase dialog is the
// program's name.
TEST_F(DialogButtonsTest, EachDialogShowsItsOwnCaption) {
    OpenPage("text", 0, 4);
    const std::pair<TTagButton, const char*> buttons[] = {
        {"FaceButton", "Quiltmarker - Font"},
        {"SelectButton", "Quiltmarker - Type: Select"},
        {"TextButton", "Type: Text"},
        {"GlossaryButton", "Quiltmarker"},
    };
    for (const auto& [member, caption] : buttons) {
        SCOPED_TRACE(caption);
        String shown;
        TestHooks::AnswerModal([&shown](TForm& form) {
            shown = form.Caption();
            form.SetModalResult(mrCancel);
        });
        Press(member);
        EXPECT_EQ(shown, caption);
    }
    EXPECT_EQ(PageText(), "text");
    delete GlossaryForm;
    GlossaryForm = nullptr;
}
