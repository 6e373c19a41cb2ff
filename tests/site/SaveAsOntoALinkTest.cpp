// Every command that saves text under a name the user chose, with a symbolic link standing at
// that name: the page's Save As, the report pane's Save and Save As, the framework document (from
// its own command and from the report pane) and the tag checker's Save As.

#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/Menus.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "site/ReportPane.h"
#include "site/TagCheckForm.h"
#include "tags/HTMLGlobal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

using namespace MainWindowSupport;
using TestSupport::Named;

namespace {

namespace fs = std::filesystem;

// The message boxes shown, the file dialogs aside.
std::vector<TestHooks::TPrompt> Questions() {
    std::vector<TestHooks::TPrompt> asked;
    std::copy_if(TestHooks::Prompts().begin(), TestHooks::Prompts().end(),
                 std::back_inserter(asked), [](const auto& p) { return p.Kind == "MessageBox"; });
    return asked;
}

const String PageText = "<HTML>\r\n<BODY>page</BODY>\r\n</HTML>\r\n";

class SaveAsOntoALinkTest : public testing::Test {
protected:
    void SetUp() override {
        GlobalForm = new TGlobalForm(nullptr);
        Site = Folder("site");
        Elsewhere = Folder("elsewhere");
        WriteProgramFile(Site + "page.htm", PageText);
    }
    void TearDown() override {
        delete GlobalForm;
        GlobalForm = nullptr;
    }

    // The window with the page open, unchanged, and the report pane's text ready.
    std::unique_ptr<THTMLEMainForm> Window() const {
        auto form = MakeMainWindow();
        UsePage(*form, 0, Site + "page.htm", PageText);
        form->UpdateDocumentCommands();
        Named<TRichEdit>(*form, "ReportForm").SetText("report\r\n");
        return form;
    }

    String Site;
    String Elsewhere;
};

void Click(const THTMLEMainForm& form, const String& item) {
    Named<TMenuItem>(form, item).Click();
}

// The report pane shows; the dialog chooses the name given, as the kind given.
void SaveReport(THTMLEMainForm& form, const String& item, const std::function<void()>& answer,
                const String& name, int kind = 0) {
    form.ReportPane->ShowReportPane();
    AnswerName(name, kind);
    answer();
    Click(form, item);
}

} // namespace

// The one question, the dialog's before it replaces what stands at the name (or the framework
// document's own), names where the link leads; Yes writes the file it leads to, made when there
// is none, and the link stays as it is. Enter writes nothing.
TEST_F(SaveAsOntoALinkTest, TheOneQuestionNamesWhereItLeadsAndYesWritesThatFile) {
    struct Case {
        const char* Command;
        bool Framework; // the link stands at the framework document's name
        // answer: queues the answers to the questions, once the command's file dialog is answered.
        std::function<void(THTMLEMainForm& form, const String& link,
                           const std::function<void()>& answer)>
            Save;
        String Written;
        // The question before the note, for a command that asks its own.
        String Asked;
    };
    const Case cases[] = {
        {"the page's Save As", false,
         [](THTMLEMainForm& form, const String& link, const std::function<void()>& answer) {
             AnswerName(link);
             answer();
             Click(form, "SaveAs1");
         },
         PageText, ""},
        {"the report pane's Save As", false,
         [](THTMLEMainForm& form, const String& link, const std::function<void()>& answer) {
             SaveReport(form, "SaveAs1", answer, link);
         },
         "report\r\n", ""},
        {"the report pane's Save", false,
         [](THTMLEMainForm& form, const String& link, const std::function<void()>& answer) {
             SaveReport(form, "Save1", answer, link);
         },
         "report\r\n", ""},
        {"the tag checker's Save As", false,
         [](THTMLEMainForm& form, const String& link, const std::function<void()>& answer) {
             TestHooks::AnswerModal([link, answer](TForm& shown) {
                 auto& checker = dynamic_cast<TTagCheckForm&>(shown);
                 checker.REFile->SetText("checked\r\n");
                 AnswerName(link);
                 answer();
                 checker.Button1->Click();
                 checker.REFile->SetModified(false);
                 checker.ExitButton->Click();
             });
             Click(form, "CheckTags1");
         },
         "checked\r\n", ""},
        {"Save As Framework Document", true,
         [](THTMLEMainForm& form, const String&, const std::function<void()>& answer) {
             answer();
             Click(form, "SaveAsFrameworkDocument1");
         },
         PageText, "Save this file as your new 'framework' document,\r\n     '"},
        {"the report as the framework document", true,
         [this](THTMLEMainForm& form, const String&, const std::function<void()>& answer) {
             SaveReport(form, "SaveAs1", answer, Site + "anything.htm", 3);
         },
         "report\r\n", "Save this as your new 'framework' document?"},
    };
    int run = 0;
    for (const Case& c : cases) {
        for (bool there : {true, false}) {
            for (int answer :
                 {static_cast<int>(IDYES), static_cast<int>(TestHooks::DefaultButton)}) {
                SCOPED_TRACE(String(c.Command) + (there ? ", to a file" : ", to no file") +
                             (answer == IDYES ? ", Yes" : ", Enter"));
                TestHooks::Reset();
                auto form = Window();
                const String target = Elsewhere + "target" + IntToStr(++run) + ".htm";
                if (there)
                    WriteProgramFile(target, "theirs");
                const String link =
                    c.Framework ? form->ProgramFolder() + "framewk.htm" : Site + "copy.htm";
                fs::remove(link);
                fs::create_symlink(target, link);
                c.Save(*form, link, [&] {
                    TestHooks::AnswerMessageBox(answer);
                    if (answer != IDYES && !c.Framework)
                        TestHooks::AnswerDialogCancel(); // the dialog again, for another name
                });

                const std::vector<TestHooks::TPrompt> asked = Questions();
                ASSERT_EQ(asked.size(), 1u);
                const String note = "It is a link to " + fs::weakly_canonical(target).string() +
                                    (there ? "" : " (a file that does not exist)") + ".\r\n";
                const String& text = asked[0].Text;
                EXPECT_EQ(text.find(c.Framework ? c.Asked : link + " already exists.\r\n"), 0u)
                    << text;
                EXPECT_NE(text.find(note), String::npos) << text;
                EXPECT_EQ(fs::read_symlink(link).string(), target);
                if (answer == IDYES)
                    EXPECT_EQ(ReadFileBytes(target), c.Written);
                else if (there)
                    EXPECT_EQ(ReadFileBytes(target), "theirs");
                else
                    EXPECT_FALSE(fs::exists(target));
            }
        }
    }
}

// A page saved as a link keeps the name chosen, and its next Save goes through the link again,
// asking nothing.
TEST_F(SaveAsOntoALinkTest, APageSavedOntoALinkGoesOnSavingThroughIt) {
    auto form = Window();
    const String target = Elsewhere + "target.htm";
    WriteProgramFile(target, "theirs");
    const String link = Site + "copy.htm";
    fs::create_symlink(target, link);
    AnswerName(link);
    TestHooks::AnswerMessageBox(IDYES);
    Click(*form, "SaveAs1");
    ASSERT_EQ(form->FileNames[0], link);

    TestHooks::Reset();
    TestHooks::TypeText(*form->Memos[0], "more ");
    Click(*form, "Save1");

    EXPECT_TRUE(Questions().empty());
    EXPECT_EQ(ReadFileBytes(target), "more " + PageText);
    EXPECT_EQ(fs::read_symlink(link).string(), target);
    EXPECT_EQ(ReadFileBytes(Site + "page.htm"), PageText);
}
