// F1 in every window the program can show opens that window's own topic in the help, pressed as
// the user presses it: a key to the control with the focus. Every form of the program is one row
// (the list of every form is checked against the sources, so a new form must name its topic), and
// so is every window that no form of the program is, or whose topic comes from elsewhere: the
// system dialogs, the find and replace windows and the calendar, where F1 comes through the window
// system to the focused control, and the windows shown when no command runs or after another
// command ran.

#include "EveryForm.h"
#include "editor/CorvaletForm.h"
#include "platform/CommonDialogs.h"
#include "platform/Printers.h"
#include "platform/TestHooks.h"
#include "services/RichPreview.h"
#include "services/RichPrint.h"
#include "widgets/ToolEdit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace EveryForm;
using TestSupport::Named;

namespace {

// The one help request made: "topic N", "contents", or what else it was.
String AskedTopic() {
    const auto& requests = TestHooks::HelpRequests();
    if (requests.size() != 1)
        return IntToStr(static_cast<int>(requests.size())) + " help requests";
    if (requests[0].Command == HELP_FINDER)
        return "contents";
    if (requests[0].Command == HELP_CONTEXT)
        return "topic " + IntToStr(static_cast<int>(requests[0].Data));
    return "help command " + IntToStr(static_cast<int>(requests[0].Command));
}

String TopicOf(int topic) {
    return topic != 0 ? "topic " + IntToStr(topic) : String("contents");
}

// F1 as the user presses it: the key goes to the control that has the focus, else to the form.
void PressF1In(TForm& form) {
    TWinControl* focused = form.ActiveControl();
    TestHooks::PressKey(focused ? *focused : form, VK_F1);
}

class FormHelpTest : public ElementDialogTest, public testing::WithParamInterface<TFormRow> {};

TEST_P(FormHelpTest, F1OpensTheFormsOwnTopic) {
    std::unique_ptr<TForm> made = GetParam().MakeForm();
    TForm& form = made ? *made : *Main;
    ASSERT_EQ(form.ClassName(), GetParam().ClassName);
    PressF1In(form);
    EXPECT_EQ(AskedTopic(), TopicOf(GetParam().Topic));
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormHelpTest, testing::ValuesIn(Forms),
                         [](const testing::TestParamInfo<TFormRow>& info) {
                             return String(info.param.ClassName);
                         });

// As the user does: the item's menu opens, then the item is clicked.
void Choose(THTMLEMainForm& form, const char* item) {
    TMenuItem& chosen = Named<TMenuItem>(form, item);
    for (TMenuItem* menu = chosen.Parent(); menu; menu = menu->Parent())
        menu->Click();
    chosen.Click();
}

// The next form shown modally takes F1, then is cancelled.
void PressF1InNextForm() {
    TestHooks::AnswerModal([](TForm& form) {
        PressF1In(form);
        form.SetModalResult(mrCancel);
    });
}

// The next system dialog takes F1 as the user presses it, at its focused control, then is
// cancelled.
void PressF1InNextDialog() {
    TestHooks::TDialogAnswer answer;
    answer.PressHelp = true;
    TestHooks::AnswerDialog(answer);
}

void PressF1InFindWindow(THTMLEMainForm& form, const char* dialog) {
    ASSERT_TRUE(TestHooks::PressHelpInFindDialog(Named<TFindDialog>(form, dialog)));
}

// A window that no form of the program is, or one shown outside a command that names its topic:
// open does what the user does to bring it up, and presses F1 in it.
struct TWindowRow {
    const char* Window;
    std::function<void(THTMLEMainForm&)> Open;
    int Topic;
};

void PrintTo(const TWindowRow& row, std::ostream* os) {
    *os << row.Window;
}

int TopicNumber(THelpContext context) {
    return static_cast<int>(context);
}

// Undo, or any command, runs first: its topic is not the next window's.
const TWindowRow Windows[] = {
    {"EditFind",
     [](THTMLEMainForm& form) {
         Choose(form, "Undo1");
         Choose(form, "Find1");
         PressF1InFindWindow(form, "FindDialog1");
     },
     TopicNumber(HelpContexts::Find1Click)},
    {"EditReplace",
     [](THTMLEMainForm& form) {
         Choose(form, "Undo1");
         Choose(form, "Replace1");
         PressF1InFindWindow(form, "ReplaceDialog");
     },
     TopicNumber(HelpContexts::Replace1Click)},
    {"SelectTemplateFolder",
     [](THTMLEMainForm& form) {
         PressF1InNextDialog();
         Choose(form, "TemplateFolder1");
     },
     TopicNumber(HelpContexts::TemplateFolder1Click)},
    {"Publisher",
     [](THTMLEMainForm& form) {
         PressF1InNextForm();
         Choose(form, "SetupPublisher");
     },
     TopicNumber(HelpContexts::SetupPublisherClick)},
    {"DownloadTimeEstimate",
     [](THTMLEMainForm& form) {
         Choose(form, "Undo1");
         PressF1InNextForm();
         Choose(form, "CheckDownloadSpeed1");
     },
     TopicNumber(HelpContexts::DownloadTimeWindow)},
    {"PreviewsPrintDialog",
     [](THTMLEMainForm& form) {
         Choose(form, "Undo1");
         Choose(form, "PrintPreview1");
         ASSERT_NE(RichPreviewForm, nullptr);
         PressF1InNextDialog();
         RichPreviewForm->SpeedButton1->Click();
         delete RichPreviewForm;
     },
     PrintingHelpTopic},
    {"OpenFile",
     [](THTMLEMainForm& form) {
         PressF1InNextDialog();
         Choose(form, "OpenFile1");
     },
     TopicNumber(HelpContexts::FileOpenClick)},
    {"SaveAs",
     [](THTMLEMainForm& form) {
         PressF1InNextDialog();
         Choose(form, "SaveAs1");
     },
     TopicNumber(HelpContexts::SaveAs1Click)},
    {"EditorFont",
     [](THTMLEMainForm& form) {
         PressF1InNextDialog();
         Choose(form, "Editor1");
     },
     TopicNumber(HelpContexts::ChangeFontButtonClick)},
    {"SavePrintOutputAs",
     [](THTMLEMainForm& form) {
         Printer().SetOutputFileName("");
         PressF1InNextDialog();
         Choose(form, "Print1");
     },
     TopicNumber(HelpContexts::Print1Click)},
    {"PrintSetup",
     [](THTMLEMainForm& form) {
         PressF1InNextDialog();
         Choose(form, "PrintSetup1");
     },
     TopicNumber(HelpContexts::PrintSetup1Click)},
    {"PageSetup",
     [](THTMLEMainForm& form) {
         Choose(form, "Undo1");
         PressF1InNextDialog();
         Choose(form, "PageSetup1");
     },
     TopicNumber(HelpContexts::Print1Click)},
    {"CalendarOverTheTimeLimitedImageWizard",
     [](THTMLEMainForm& form) {
         TestHooks::AnswerModal([](TForm& wizard) {
             TestHooks::AnswerModal([](TForm& calendar) {
                 TestHooks::PressKeyInWindow(calendar, VK_F1);
                 calendar.SetModalResult(mrCancel);
             });
             // The date edit in the style that shows the calendar as a window of its own.
             auto& date = Named<TDateEdit>(wizard, "DateEdit");
             date.SetCalendarStyle(csDialog);
             TestHooks::ClickMouse(*date.Button(), 5, 5);
             wizard.SetModalResult(mrCancel);
         });
         Choose(form, "Newimagebodycode1");
     },
     TopicNumber(HelpContexts::Newimage1Click)},
    {"ColourValue",
     [](THTMLEMainForm& form) {
         PressF1InNextDialog();
         TestHooks::ClickMouse(Named<TQmToolbarButton>(form, "ColourButton"), 3, 3);
     },
     TopicNumber(HelpContexts::ColourButtonClick)},
};

class WindowHelpTest : public ElementDialogTest, public testing::WithParamInterface<TWindowRow> {
protected:
    void SetUp() override {
        ElementDialogTest::SetUp();
        Ferrydock95Form = new TFerrydock95Form(nullptr);
        OpenPage("<p>text</p>", 0, 0);
        TestHooks::SetPrintForReal(true);
        Printer().SetOutputFileName(Folder + "out.pdf");
    }
    void TearDown() override {
        delete Ferrydock95Form;
        Ferrydock95Form = nullptr;
        ElementDialogTest::TearDown();
    }
    std::unique_ptr<THTMLEMainForm> MakeWindow() override {
        return MainWindowSupport::MakeMainWindow();
    }
};

TEST_P(WindowHelpTest, F1OpensTheWindowsOwnTopic) {
    GetParam().Open(*Main);
    EXPECT_EQ(AskedTopic(), TopicOf(GetParam().Topic));
}

INSTANTIATE_TEST_SUITE_P(EveryOtherWindow, WindowHelpTest, testing::ValuesIn(Windows),
                         [](const testing::TestParamInfo<TWindowRow>& info) {
                             return String(info.param.Window);
                         });

} // namespace
