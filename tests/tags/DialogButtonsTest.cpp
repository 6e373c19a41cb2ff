// Each dialog button of the tag bar opens its own dialog.

#include "ElementDialogSupport.h"
#include "tags/HTMLGlossary.h"

#include <typeinfo>

using namespace ElementDialogSupport;

class DialogButtonsTest : public TagButtonDialogTest {};

TEST_F(DialogButtonsTest, EachDialogButtonOpensItsDialog) {
    OpenPage("<HTML><HEAD></HEAD><BODY>text</BODY></HTML>", 26, 4);
    const std::pair<TTagButton, const char*> buttons[] = {
        {&TTagButtons::LinkButton, "LinkForm"},
        {&TTagButtons::ImageButton, "ImageForm"},
        {&TTagButtons::FaceButton, "HTMLFontTagForm"},
        {&TTagButtons::BaseFontButton, "HTMLFontTagForm"},
        {&TTagButtons::MailToButton, "MailToForm"},
        {&TTagButtons::RuleButton, "RuleForm"},
        {&TTagButtons::MetaButton, "HTMLMetaForm"},
        {&TTagButtons::AppletButton, "AppletForm"},
        {&TTagButtons::SoundButton, "SoundForm"},
        {&TTagButtons::DivButton, "DivForm"},
        {&TTagButtons::SpanButton, "DivForm"},
        {&TTagButtons::GlossaryButton, "GlossaryForm"},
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
        {&TTagButtons::FaceButton, "Quiltmarker - Font"},
        {&TTagButtons::SelectButton, "Quiltmarker - Type: Select"},
        {&TTagButtons::TextButton, "Type: Text"},
        {&TTagButtons::GlossaryButton, "Quiltmarker"},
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
