// The answer Enter gives to each question the program asks, the question reached as a user
// reaches it. A question whose Yes throws away typing, replaces a file, drops part of the page or
// changes a page or what it publishes unasked is answered No by Enter; a question whose No throws
// away typing is answered Yes.

#include "../publish/PublisherForms.h"
#include "TestSupport.h"
#include "editor/FindReplace.h"
#include "editor/FindReplaceForm.h"
#include "editor/GlobalReplaceForm.h"
#include "editor/HTMLLocationForm.h"
#include "generators/HTMLDate.h"
#include "generators/IMGMap.h"
#include "generators/ImageSelect.h"
#include "platform/CommonDialogs.h"
#include "platform/Graphics.h"
#include "platform/MessageBoxAnswers.h"
#include "platform/Registry.h"
#include "publish/CodeExpansion.h"
#include "services/ProgramSettings.h"
#include "site/ReportPane.h"
#include "site/TagCheckForm.h"
#include "tags/ElementDialogSupport.h"
#include "widgets/QmFilSys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace ElementDialogSupport;

namespace {

// The whole window, as the program makes it.
class QuestionDefaultsTest : public ElementDialogTest {
public:
    using ElementDialogTest::Folder;
    using ElementDialogTest::Main;
    using ElementDialogTest::OpenPage;

    // With the publisher's window, which start-up makes first.
    std::unique_ptr<THTMLEMainForm> MakeWindow() override {
        PublisherForms::Make();
        return MainWindowSupport::MakeMainWindow();
    }
    void TearDown() override {
        Main.reset();
        PublisherForms::Free();
        ElementDialogTest::TearDown();
    }

    // A page whose file is on disk, with the text typed into it since it was opened.
    void OpenTypedPage(const String& saved, const String& typed) {
        TestSupport::PlantFile(Folder + "page.htm", saved);
        OpenPage(saved, 0, 0);
        Main->UpdateDocumentCommands();
        TestHooks::TypeText(*Editor(), typed);
    }
    // The file at path (a link, perhaps) opened with File > Open, the text typed into its page.
    void OpenFileAndType(const String& path, const String& typed) {
        MainWindowSupport::AnswerFiles({path});
        Click("OpenFile1");
        TestHooks::TypeText(*Main->GetMemo(-1), typed);
    }
    // The name in the folder made a symbolic link to the target, as another program would.
    void LinkTo(const String& name, const String& target) const {
        std::filesystem::remove(Folder + name);
        std::filesystem::create_symlink(Folder + target, Folder + name);
    }
    void ShowFolderInFileList() const {
        TestSupport::Named<TQmDirectoryListBox>(*Main, "DirectoryListBox1").SetDirectory(Folder);
    }
    // The picture a page's image map is drawn over, beside the page.
    void MakePicture() const {
        TBitmap bitmap;
        bitmap.SetSize(100, 50);
        bitmap.SaveToProgramFile(Folder + "pic.bmp");
    }

    void Click(const String& name) const { Named<TMenuItem>(*Main, name).Click(); }
    void Press(const String& button) const {
        TestHooks::ClickMouse(Named<TQmToolbarButton>(*Main, button), 3, 3);
    }

    // A question a form of the program's own asks, and the answer Return gave in it.
    String FormQuestion;
    int FormAnswer = 0;
};

struct TQuestion {
    const char* Text; // a part of the question that tells it apart
    int EnterAnswer;
    // Reaches the question as a user does; Enter answers it (TestHooks::DefaultButton queued).
    std::function<void(QuestionDefaultsTest&)> Ask;
};

const TestHooks::TPrompt* FindQuestion(const String& part) {
    for (const TestHooks::TPrompt& prompt : TestHooks::Prompts())
        if (prompt.Kind == "MessageBox" && prompt.Text.find(part) != String::npos)
            return &prompt;
    return nullptr;
}

void Enter() {
    TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
}

void StoreReplaceCode(const String& name, const String& text) {
    TRegistry registry;
    registry.OpenKey(ReplaceCodesKey(), true);
    registry.WriteString(name, text);
}

// The date dialog's Misc page, a new code typed over a stored one and saved.
void SaveCodeOverStoredOne(QuestionDefaultsTest& test) {
    StoreReplaceCode("sig", "old");
    TestHooks::AnswerModal([](TForm& shown) {
        auto& form = dynamic_cast<TDateForm&>(shown);
        Enter();
        form.NewButton->Click();
        form.PubEdit->SetText("sig");
        form.ActualEdit->SetText("new");
        form.SaveButton->Click();
        form.CancelButton->Click();
    });
    test.Press("MiscButton");
}

// The date dialog's Date page, its leading-zero day put in under a name a stored code has.
void PutInDateNamedLikeACode(QuestionDefaultsTest& test) {
    StoreReplaceCode("dd", "09");
    TestHooks::AnswerModal([](TForm& shown) {
        auto& form = dynamic_cast<TDateForm&>(shown);
        form.SpeedButton3->Click(); // {{dd }}
        Enter();
        form.OKButton->Click();
        form.CancelButton->Click();
    });
    test.Press("DateButton");
}

// The image map editor on a new map, its popup's Delete All chosen.
void DeleteAllAreas(QuestionDefaultsTest& test) {
    test.MakePicture();
    const String picture = test.Folder + "pic.bmp";
    TestHooks::AnswerModal([picture](TForm& shown) {
        auto& form = dynamic_cast<TImageSelectForm&>(shown);
        form.ImageEdit->SetText(picture);
        form.OKButton->Click();
    });
    TestHooks::AnswerModal([](TForm& shown) {
        Enter();
        Named<TMenuItem>(shown, "DeleteAll1").Click();
        shown.SetModalResult(mrCancel);
    });
    test.Press("ImageMapButton");
}

// The page's own file chosen again in File > Open.
void OpenTheOpenPageAgain(QuestionDefaultsTest& test, const String& path) {
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.Files = {path};
    TestHooks::AnswerDialog(answer);
    Enter();
    test.Click("OpenFile1");
}

// The tag checker run from the page's pop-up menu, its text changed and saved.
void CheckTagsAndSave(QuestionDefaultsTest& test, int atSave, int atReload) {
    TestHooks::AnswerModal([](TForm& shown) {
        auto& checker = dynamic_cast<TTagCheckForm&>(shown);
        TestHooks::TypeText(*checker.REFile, "CHECKER ");
        checker.ExitButton->Click();
    });
    TestHooks::AnswerMessageBox(atSave);
    if (atReload >= 0)
        TestHooks::AnswerMessageBox(atReload);
    test.Click("CheckTags1");
}

// Edit > Global Replace over the page's folder, Replace All pressed in its options, the question
// whether to replace answered.
void ChooseReplaceInAllFiles(QuestionDefaultsTest& test, int atReplace) {
    test.ShowFolderInFileList();
    MainWindowSupport::SelectListedFiles(*test.Main, {"page.htm"});
    TestHooks::AnswerModal([](TForm& shown) {
        auto& dialog = dynamic_cast<TFindReplaceForm&>(shown);
        dialog.FindMemo->SetText("old");
        dialog.ReplaceMemo->SetText("new");
        dialog.Button3->Click();
    });
    TestHooks::AnswerMessageBox(atReplace);
}

// Global Replace run over the page's file, Return pressed at its result.
void ReplaceInThePagesFile(QuestionDefaultsTest& test) {
    ChooseReplaceInAllFiles(test, IDYES);
    TestHooks::AnswerModal([&test](TForm& shown) {
        auto& result = dynamic_cast<TGlobalReplaceForm&>(shown);
        if (result.Label1->Visible())
            test.FormQuestion = result.Label1->Caption();
        TestHooks::PressKey(*shown.ActiveControl(), VK_RETURN);
        test.FormAnswer = shown.ModalResult();
    });
    test.Click("GlobalReplace");
}

// The file list's Copy, into a folder that holds a file of the name.
void CopyOntoAnotherFile(QuestionDefaultsTest& test) {
    const String upload = test.Folder + "upload/";
    ForceProgramFolders(upload);
    TestSupport::PlantFile(upload + "a.htm", "old");
    TestSupport::PlantFile(test.Folder + "a.htm", "new");
    test.ShowFolderInFileList();
    MainWindowSupport::SelectListedFiles(*test.Main, {"a.htm"});
    TestHooks::TDialogAnswer folder;
    folder.Accepted = true;
    folder.Folder = upload;
    TestHooks::AnswerDialog(folder);
    Enter();
    test.Click("Copy2");
}

// The page published with the publisher's folder set to the page's own.
void PublishIntoThePagesFolder(QuestionDefaultsTest& test) {
    MainWindowSupport::Store(ProductSubKey("Publish"), {{"PublishTo", test.Folder}});
    TestHooks::AnswerMessageBox(IDYES); // not the upload folder
    Enter();
    test.Press("PublishButton");
}

// Save pressed on a page typed into after another program changed what its name is.
void SaveAfterAnotherProgram(QuestionDefaultsTest& test, const String& opened,
                             const std::function<void()>& change) {
    test.OpenFileAndType(test.Folder + opened, "PAGEEDIT ");
    change();
    Enter();
    test.Click("Save1");
}

// The file list's Rename, to the name of another file.
void RenameOntoAnotherFile(QuestionDefaultsTest& test) {
    TestSupport::PlantFile(test.Folder + "a.htm", "a");
    TestSupport::PlantFile(test.Folder + "b.htm", "b");
    TestSupport::Named<TQmDirectoryListBox>(*test.Main, "DirectoryListBox1")
        .SetDirectory(test.Folder);
    MainWindowSupport::SelectListedFiles(*test.Main, {"a.htm"});
    TestHooks::AnswerModal([](TForm& form) {
        dynamic_cast<TLocationForm&>(form).LocEdit->SetText("b.htm");
        form.SetModalResult(mrOk);
    });
    Enter();
    test.Click("Rename1");
}

const TQuestion Questions[] = {
    // Yes throws away the page's typing.
    {"The tag checker saved the file, but this page has changes", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenTypedPage("<P>saved", "PAGEEDIT ");
         CheckTagsAndSave(test, IDYES, TestHooks::DefaultButton);
     }},
    {"Revert to saved version?", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenTypedPage("<P>saved", "PAGEEDIT ");
         OpenTheOpenPageAgain(test, test.Folder + "page.htm");
     }},
    // Yes replaces a file.
    {"Save this file as your new 'framework' document", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenTypedPage("<P>saved", "");
         Enter();
         test.Click("SaveAsFrameworkDocument1");
     }},
    {"An entry already exists for \"sig\".", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenPage("", 0, 0);
         SaveCodeOverStoredOne(test);
     }},
    {"Replace text in all the selected documents?", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenTypedPage("old", "");
         test.Main->FindReplace->SetGlobalReplaceMode(true);
         auto& dialog = Named<TReplaceDialog>(*test.Main, "ReplaceDialog");
         dialog.SetFindText("old");
         dialog.SetReplaceText("new");
         dialog.SetOptions(dialog.Options() << frReplaceAll);
         TestSupport::Named<TQmDirectoryListBox>(*test.Main, "DirectoryListBox1")
             .SetDirectory(test.Folder);
         MainWindowSupport::SelectListedFiles(*test.Main, {"page.htm"});
         Enter();
         test.Main->FindReplace->ReplaceDialogReplace(nullptr);
     }},
    {"The requested text will be replaced", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenTypedPage("old", "");
         ChooseReplaceInAllFiles(test, TestHooks::DefaultButton);
         test.Click("GlobalReplace");
     }},
    {"b.htm\" already exists. Overwrite it?", IDNO,
     [](QuestionDefaultsTest& test) { RenameOntoAnotherFile(test); }},
    {"already exists.\r\nDo you want to replace it?", IDNO,
     [](QuestionDefaultsTest& test) {
         TestSupport::PlantFile(test.Folder + "old.htm", "keep me");
         MainWindowSupport::UsePage(*test.Main, 0, "[untitled1]", "new", true);
         test.Main->UpdateDocumentCommands();
         MainWindowSupport::AnswerName(test.Folder + "old.htm");
         Enter();
         TestHooks::AnswerDialogCancel();
         test.Click("SaveAs1");
     }},
    {"Save this as your new 'framework' document?", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenTypedPage("<P>saved", "");
         test.Main->ReportPane->ShowReport("the report");
         MainWindowSupport::AnswerName(test.Folder + "report.htm", 3);
         Enter();
         test.Click("SaveAs1");
     }},
    {"has been changed by another program since Quiltmarker opened or last saved it", IDNO,
     [](QuestionDefaultsTest& test) {
         TestSupport::PlantFile(test.Folder + "page.htm", "<P>saved");
         SaveAfterAnotherProgram(test, "page.htm", [&test] {
             TestSupport::PlantFile(test.Folder + "page.htm", "<P>theirs, longer");
         });
     }},
    {"has been replaced by another program with a link to", IDNO,
     [](QuestionDefaultsTest& test) {
         TestSupport::PlantFile(test.Folder + "page.htm", "<P>saved");
         TestSupport::PlantFile(test.Folder + "other.htm", "not yours");
         SaveAfterAnotherProgram(test, "page.htm",
                                 [&test] { test.LinkTo("page.htm", "other.htm"); });
     }},
    {"now leads to", IDNO,
     [](QuestionDefaultsTest& test) {
         TestSupport::PlantFile(test.Folder + "real.htm", "<P>saved");
         TestSupport::PlantFile(test.Folder + "other.htm", "not yours");
         test.LinkTo("page.htm", "real.htm");
         SaveAfterAnotherProgram(test, "page.htm",
                                 [&test] { test.LinkTo("page.htm", "other.htm"); });
     }},
    {"Would you like to replace the existing file?", IDNO,
     [](QuestionDefaultsTest& test) { CopyOntoAnotherFile(test); }},
    {"is the page being published. Publishing it here replaces the page", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenTypedPage("<P>saved", "");
         PublishIntoThePagesFolder(test);
     }},
    // Yes drops part of the page.
    {"The image map editor cannot keep everything in this map:", IDNO,
     [](QuestionDefaultsTest& test) {
         const String map = "<MAP NAME=\"nav\"><AREA SHAPE=\"circle\" COORDS=\"5,5,4\" "
                            "HREF=\"c\"></MAP>";
         test.MakePicture();
         const String page = "<IMG SRC=\"pic.bmp\" USEMAP=\"#nav\">" + map;
         test.OpenPage(page, static_cast<int>(page.size() - map.size()),
                       static_cast<int>(map.size()));
         Enter();
         test.Press("ImageMapButton");
     }},
    {"The table designer cannot keep everything in this table:", IDNO,
     [](QuestionDefaultsTest& test) {
         const String page = "<table><tr><td rowspan=2>a</td></tr><tr></tr></table>";
         test.OpenPage(page, 0, static_cast<int>(page.size()));
         Enter();
         test.Press("MakeTableButton");
     }},
    {"This will clear all the selected areas", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenPage("", 0, 0);
         DeleteAllAreas(test);
     }},
    // Yes changes a page or what is published without the user's typing asking for it.
    {"Reload open documents?", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenTypedPage("old", "");
         ReplaceInThePagesFile(test);
     }},
    {"A replace code is stored under the name \"dd\".", IDNO,
     [](QuestionDefaultsTest& test) {
         test.OpenPage("", 0, 0);
         PutInDateNamedLikeACode(test);
     }},
    // No throws away typing: Yes keeps it.
    {"page.htm has changed. Save it?", IDYES,
     [](QuestionDefaultsTest& test) {
         test.OpenTypedPage("<P>saved", "PAGEEDIT ");
         Enter();
         test.Click("Close1");
     }},
    {"The file has been changed. Save it?", IDYES,
     [](QuestionDefaultsTest& test) {
         test.OpenTypedPage("<P>saved", "");
         CheckTagsAndSave(test, TestHooks::DefaultButton, -1);
     }},
    // Nothing is lost either way: the question's own default stands.
    {"Include <LEGEND>?", IDYES,
     [](QuestionDefaultsTest& test) {
         test.OpenPage("word", 0, 4);
         Enter();
         test.Press("FieldsetButton");
     }},
};

void PrintTo(const TQuestion& question, std::ostream* os) {
    *os << question.Text;
}

class EveryQuestion : public QuestionDefaultsTest, public testing::WithParamInterface<TQuestion> {};

TEST_P(EveryQuestion, EnterGivesTheSafeAnswer) {
    GetParam().Ask(*this);
    if (const TestHooks::TPrompt* question = FindQuestion(GetParam().Text)) {
        EXPECT_EQ(MessageBoxDefaultAnswer(question->Flags), GetParam().EnterAnswer)
            << question->Text;
    } else {
        ASSERT_NE(FormQuestion.find(GetParam().Text), String::npos) << "the question was not asked";
        EXPECT_EQ(FormAnswer, GetParam().EnterAnswer) << FormQuestion;
    }
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0) << TestHooks::DescribeQueuedAnswers();
}

INSTANTIATE_TEST_SUITE_P(Questions, EveryQuestion, testing::ValuesIn(Questions));

} // namespace
