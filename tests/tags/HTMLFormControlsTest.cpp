// The Forms page's dialogs: the FORM element, the controls made through the shared control
// dialog with its name check, and the drop-down list; the exact text each puts into the page.

#include "ElementDialogSupport.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "tags/FormDialogs.h"
#include "tags/HTMLFormForm.h"
#include "tags/HTMLSelectForm.h"
#include "tags/HTMLSizeForm.h"

using namespace ElementDialogSupport;

namespace {

// Uses TagButtonDialogTest's Press helper, which clicks a named button on the tag toolbar.
class FormControlsTest : public TagButtonDialogTest {};

} // namespace

TEST_F(FormControlsTest, AFormGoesAroundTheSelectedLines) {
    struct Case {
        const char* Name;
        String Action;
        String Method;
        String Encoding;
        String Start;
    };
    // Empty boxes leave their attributes out, and the attributes follow a fixed ACTION, METHOD,
    // ENCTYPE order. In the third case & and " in the action become &amp; and &quot;.
    const Case cases[] = {
        {"action and method", "mail.cgi", "POST", "",
         "<FORM ACTION=\"mail.cgi\" METHOD=\"POST\">\r\n"},
        {"nothing given", "", "", "", "<FORM>\r\n"},
        {"all three", "a.cgi?x=1&y=\"2\"", "GET", "text/plain",
         "<FORM ACTION=\"a.cgi?x=1&amp;y=&quot;2&quot;\" METHOD=\"GET\" "
         "ENCTYPE=\"text/plain\">\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The whole 11-character line is selected, so the start and end FORM tags go on lines of
        // their own around it.
        OpenPage("<P>line</P>", 0, 11);
        Answer<TFormForm>([&](TFormForm& form) {
            // The action box must be empty each time, even though the case before filled it.
            EXPECT_EQ(form.ActionCombo->Text(), "");
            form.ActionCombo->SetText(c.Action);
            form.MethodCombo->SetText(c.Method);
            form.EncTypeCombo->SetText(c.Encoding);
            form.OKButton->Click();
        });
        Press("FormButton");
        EXPECT_EQ(PageText(), c.Start + "<P>line</P>\r\n</FORM>");
        EXPECT_EQ(FormForm, nullptr);
    }
}

TEST_F(FormControlsTest, EachInputButtonLaysTheDialogOutForItsInput) {
    struct Case {
        const char* Button;
        String Caption;
        // Which boxes show: size, max length, value, check, file name.
        String Shown;
        std::function<void(TSizeForm&)> Fill;
        String Tag;
    };
    // Shown gets one character for each box in the loop below, in the order S, M, V, C, F, I. A
    // letter means the box is visible and '-' means it is hidden, so "SMV-F-" hides the check and
    // the image box.
    const Case cases[] = {
        {"TextButton", "Type: Text", "SMVCF-", [](TSizeForm&) {},
         "<INPUT TYPE=\"text\" NAME=\"Text\"><BR>"},
        {"TextButton", "Type: Text", "SMVCF-",
         [](TSizeForm& f) {
             f.SizeEdit->SetText("20");
             f.MaxLengthEdit->SetText("10");
         },
         "<INPUT TYPE=\"text\" NAME=\"Text\" SIZE=\"20\" MAXLENGTH=\"10\"><BR>"},
        {"PasswordButton", "Type: Password", "SMV-F-",
         [](TSizeForm& f) { f.ValueEdit->SetText("a\"b&c"); },
         "<INPUT TYPE=\"password\" NAME=\"Password\" VALUE=\"a&quot;b&amp;c\"><BR>"},
        {"HiddenButton", "Type: Hidden", "--V-F-", [](TSizeForm& f) { f.ValueEdit->SetText("x"); },
         "<INPUT TYPE=\"hidden\" NAME=\"Hidden\" VALUE=\"x\"><BR>"},
        {"FormFileButton", "Type: File", "S--CF-",
         [](TSizeForm& f) {
             f.SizeEdit->SetText("40");
             f.Check->SetChecked(true);
         },
         "<INPUT TYPE=\"file\" NAME=\"File\" SIZE=\"40\" DISABLED><BR>"},
        {"FormImageButton", "Type: Image", "---CFI",
         [this](TSizeForm& f) {
             TestHooks::TDialogAnswer chosen;
             chosen.Accepted = true;
             // The chosen file lies under the test Folder, and the tag is expected to give it as a
             // relative path, ./img/go.gif.
             chosen.FileName = Folder + "img/go.gif";
             TestHooks::AnswerDialog(chosen);
             f.InputBrowseButton->Click();
         },
         "<INPUT TYPE=\"image\" NAME=\"Image\" SRC=\"./img/go.gif\"><BR>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tag);
        // The caret sits between "a" and "b" with nothing selected, and each tag is followed by
        // CRLF.
        OpenPage("ab", 1, 0);
        String shown;
        Answer<TSizeForm>([&](TSizeForm& form) {
            EXPECT_EQ(form.Caption(), c.Caption);
            // For every input type the align and rows boxes stay hidden, and the check box is
            // labelled Disabled.
            EXPECT_FALSE(form.AlignCombo->Visible());
            EXPECT_FALSE(form.RowsEdit->Visible());
            EXPECT_EQ(form.Check->Caption(), "Disabled");
            // Visibility is read before Fill runs, so it reflects the layout the button chose and
            // not any change Fill makes.
            for (auto [letter, box] : {std::pair<char, TControl*>{'S', form.SizeEdit},
                                       {'M', form.MaxLengthEdit},
                                       {'V', form.ValueEdit},
                                       {'C', form.Check},
                                       {'F', form.NameEdit},
                                       {'I', form.InputEdit}})
                shown += box->Visible() ? letter : '-';
            c.Fill(form);
            form.OKButton->Click();
        });
        Press(c.Button);
        EXPECT_EQ(shown, c.Shown);
        EXPECT_EQ(PageText(), "a" + c.Tag + "\r\nb");
        EXPECT_EQ(SizeForm, nullptr);
    }
}

// Each case clicks OK once with a bad name or value and must see the dialog stay open. It then
// fills both boxes and clicks OK again, so the control still gets inserted.
TEST_F(FormControlsTest, AControlWithoutItsNameOrRadioValueKeepsTheDialogOpen) {
    struct Case {
        const char* Button;
        String Name;
        String Value;
        String Message;
    };
    const Case cases[] = {
        {"TextButton", "", "v", "You must give a NAME for the form item."},
        {"RadioButton", "", "", "You must give a VALUE for a radio button."},
        {"RadioButton", "r", "", "You must give a VALUE for a radio button."},
        {"CheckBoxButton", "", "", "You must give a NAME for the form item."},
        {"SubmitButton", "", "", "You must give a NAME for the form item."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        OpenPage("ab", 1, 0);
        // Prompts keeps every message box shown so far, so the count is taken first and only this
        // case's boxes are counted.
        const size_t promptsBefore = TestHooks::Prompts().size();
        bool stayed = false;
        Answer<TSizeForm>([&](TSizeForm& form) {
            form.NameEdit->SetText(c.Name);
            form.ValueEdit->SetText(c.Value);
            // Queues the answer for the error box that the first OK click should raise.
            TestHooks::AnswerMessageBox(IDOK);
            form.OKButton->Click();
            // ModalResult still mrNone after OK means the check refused to close the dialog.
            stayed = form.ModalResult() == mrNone;
            form.NameEdit->SetText("n");
            form.ValueEdit->SetText("v");
            form.OKButton->Click();
        });
        Press(c.Button);
        EXPECT_TRUE(stayed);
        // Each case must add exactly two prompts; the message checked is the later one.
        ASSERT_EQ(TestHooks::Prompts().size(), promptsBefore + 2);
        const TestHooks::TPrompt& box = TestHooks::Prompts()[promptsBefore + 1];
        EXPECT_EQ(box.Text, c.Message);
        EXPECT_EQ(box.Caption, "Quiltmarker");
        EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONERROR));
        // Only the second, valid answer reaches the page.
        EXPECT_NE(PageText().find("NAME=\"n\" VALUE=\"v\""), String::npos);
    }
}

TEST_F(FormControlsTest, TextAreasChoicesAndButtons) {
    struct Case {
        const char* Button;
        std::function<void(TSizeForm&)> Fill;
        String Start;
        String End;
    };
    // With no changes the text area gets COLS 25, ROWS 1 and WRAP=SOFT. In the second case,
    // blanking the size drops COLS, align index 0 drops WRAP, and the value becomes the area's
    // content. A radio button's value is repeated as a label after the input, or before it when
    // the alignment is LEFT. A checkbox ignores CENTER.
    const Case cases[] = {
        {"TextAreaButton", [](TSizeForm&) {},
         "<TEXTAREA NAME=\"Textarea\" COLS=\"25\" ROWS=\"1\" WRAP=SOFT></TEXTAREA><BR>", "\r\n"},
        {"TextAreaButton",
         [](TSizeForm& f) {
             f.SizeEdit->SetText("");
             f.AlignCombo->SetItemIndex(0);
             f.ValueEdit->SetText("Hello");
             f.Check->SetChecked(true);
         },
         "<TEXTAREA NAME=\"Textarea\" ROWS=\"1\" DISABLED>Hello</TEXTAREA><BR>", "\r\n"},
        {"RadioButton",
         [](TSizeForm& f) {
             f.ValueEdit->SetText("Yes");
             f.Check->SetChecked(true);
         },
         "<INPUT TYPE=\"radio\" NAME=\"Radio\" VALUE=\"Yes\" CHECKED>Yes<BR>", "\r\n"},
        {"RadioButton",
         [](TSizeForm& f) {
             f.ValueEdit->SetText("Yes");
             f.AlignCombo->SetText("LEFT");
         },
         "Yes<INPUT TYPE=\"radio\" NAME=\"Radio\" VALUE=\"Yes\"><BR>", "\r\n"},
        {"CheckBoxButton", [](TSizeForm& f) { f.AlignCombo->SetText("CENTER"); },
         "<INPUT TYPE=\"checkbox\" NAME=\"Checkbox\"><BR>", "\r\n"},
        {"SubmitButton", [](TSizeForm& f) { f.ValueEdit->SetText("Send"); },
         "<INPUT TYPE=\"submit\" NAME=\"submit\" VALUE=\"Send\"><BR>", "\r\n"},
        {"ResetButton", [](TSizeForm& f) { f.Check->SetChecked(true); },
         "<INPUT TYPE=\"reset\" NAME=\"reset\" DISABLED><BR>", "\r\n"},
        {"ButtonButton", [](TSizeForm&) {}, "<BUTTON TYPE=\"button\" NAME=\"button\">",
         "\r\n</BUTTON>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Start);
        OpenPage("ab", 1, 0);
        Answer<TSizeForm>([&](TSizeForm& form) {
            c.Fill(form);
            form.OKButton->Click();
        });
        Press(c.Button);
        EXPECT_EQ(PageText(), "a" + c.Start + c.End + "b");
        // The caret lands right after Start, so for BUTTON it sits between the start and end tags.
        EXPECT_EQ(Caret(), 1 + static_cast<int>(c.Start.size()));
    }
}

TEST_F(FormControlsTest, ADropDownListHasAnOptionPerLine) {
    struct Case {
        String Name;
        String Size;
        String Values;
        String Tag;
    };
    // Each memo line gives one OPTION. The empty middle line gives an empty OPTION and the
    // trailing CRLF adds none. An empty name drops NAME, but an empty size is still written as
    // SIZE="".
    const Case cases[] = {
        {"c", "3", "red\r\nblue",
         "<SELECT NAME=\"c\" SIZE=\"3\">\r\n<OPTION>red\r\n<OPTION>blue\r\n</SELECT><BR>"},
        {"", "", "a\r\n\r\nb\r\n",
         "<SELECT SIZE=\"\">\r\n<OPTION>a\r\n<OPTION>\r\n<OPTION>b\r\n</SELECT><BR>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tag);
        OpenPage("ab", 1, 0);
        Answer<TSelectForm>([&](TSelectForm& form) {
            // The size box starts at 1 on each showing.
            EXPECT_EQ(form.SizeEdit->Text(), "1");
            form.NameEdit->SetText(c.Name);
            form.SizeEdit->SetText(c.Size);
            form.ValueMemo->SetText(c.Values);
            form.OKButton->Click();
        });
        Press("SelectButton");
        EXPECT_EQ(PageText(), "a" + c.Tag + "\r\nb");
        EXPECT_EQ(SelectForm, nullptr);
    }
}

TEST_F(FormControlsTest, CancelInsertsNothing) {
    OpenPage("ab", 1, 1);
    // A cancel is queued before each press, so every dialog closes with mrCancel and the selected
    // "b" is left as it is.
    for (auto button : {"FormButton", "TextButton", "TextAreaButton", "SelectButton"}) {
        TestHooks::AnswerModalResult(mrCancel);
        Press(button);
    }
    EXPECT_EQ(PageText(), "ab");
    EXPECT_EQ(SizeForm, nullptr);
}

TEST_F(FormControlsTest, UnderTheHelpPointerEachButtonShowsItsTopic) {
    // Each pair names a toolbar button and the help topic number it must show under the help
    // pointer.
    ExpectHelpTopics({
        {"FormButton", 10800},
        {"TextButton", 10810},
        {"PasswordButton", 10825},
        {"HiddenButton", 10890},
        {"FormFileButton", 10893},
        {"FormImageButton", 10894},
        {"TextAreaButton", 10820},
        {"RadioButton", 10850},
        {"CheckBoxButton", 10840},
        {"SubmitButton", 10860},
        {"ResetButton", 10870},
        {"ButtonButton", 10859},
        {"SelectButton", 10880},
    });
}
