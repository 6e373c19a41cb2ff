// The registry file that the tag bar's, the date dialog's, the file pane's and the tag checker's
// settings leave after a session of use: every key, value name, type and order byte for byte,
// from an empty registry and from one that an earlier run filled with other values.

#include "ElementDialogSupport.h"
#include "generators/HTMLDate.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/Registry.h"
#include "platform/StdCtrls.h"
#include "publish/CodeExpansion.h"
#include "site/TagCheckForm.h"
#include "tags/HTMLGlossary.h"
#include "tags/HTMLMeta.h"
#include "tags/UserDefForm.h"
#include "widgets/QmFilSys.h"
#include "widgets/Splitters.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using MainWindowSupport::Store;
using TestSupport::Named;

namespace {

// Read in binary so that CR LF and every other byte are compared as the file holds them.
String RegistryFileText() {
    std::ifstream file(getenv("QUILTMARKER_REGISTRY"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The file an earlier build of these features wrote after the same session, kept beside the test.
String Golden(const char* name) {
    // A missing golden file throws with its name instead of being compared as an empty text.
    std::ifstream file(String(QM_SOURCE_DATA) + "/../tests/tags/data/" + name, std::ios::binary);
    if (!file)
        throw std::runtime_error(String("no golden file ") + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The sandbox's path differs from run to run: it is shown as "<sandbox>".
String WithoutSandbox(String text) {
    const String sandbox = TestSupport::CurrentSandbox;
    // Each search resumes where the replacement starts, so every occurrence of the sandbox's path
    // is replaced.
    for (size_t at = text.find(sandbox); at != String::npos; at = text.find(sandbox, at))
        text.replace(at, sandbox.size(), "<sandbox>");
    return text;
}

template <typename TDialog> void Answer(std::function<void(TDialog&)> answer) {
    // The cast on a reference throws std::bad_cast if another kind of dialog is the one shown.
    TestHooks::AnswerModal([answer](TForm& form) { answer(dynamic_cast<TDialog&>(form)); });
}

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override {
        // Dialogs kept from an earlier test would have read their settings then, so they are
        // deleted before this test's window is made.
        ForgetKeptDialogs();
        GlobalForm = new TGlobalForm(nullptr);
        // With the trailing delimiter, file names such as "a.glos" can be appended directly.
        Folder = IncludeTrailingPathDelimiter(TestSupport::CurrentSandbox);
        Site = MainWindowSupport::Folder("site");
    }
    void TearDown() override {
        // The window goes first, then the kept dialogs and GlobalForm.
        Main.reset();
        ForgetKeptDialogs();
        delete GlobalForm;
        GlobalForm = nullptr;
    }

    // Both dialogs stay made for a whole run once made, reading their settings only then: each
    // test has them made again by its own window.
    static void ForgetKeptDialogs() {
        delete HTMLMetaForm;
        HTMLMetaForm = nullptr;
        delete GlossaryForm;
        GlossaryForm = nullptr;
    }

    // What an earlier run left: every setting of these features with a value of its own.
    void SeedEarlierRun() {
        // Every value here differs from what a first session writes, so the later golden file
        // shows which values the session keeps and which it replaces.
        Store(ProductSubKey("Form State"), {{"Left", 30},
                                            {"Top", 20},
                                            {"Width", 900},
                                            {"Height", 700},
                                            {"Panel2 Width", 180},
                                            {"Panel11 Width", 300},
                                            {"LeftPanelVisible", 1}});
        Store(ProductKey, {{"ShowImages", 1},
                           {"ShowMultimedia", 1},
                           {"LastDir", Site},
                           {"Meta USDateFormat", 0},
                           {"Meta ISODateFormat", 1},
                           {"Meta EMail", String("old@example.org")},
                           {"Meta Copyright", String("Old Holder")},
                           {"MaxEditSize", String("90000")}});
        Store(ProductSubKey("LatestFiles"),
              {{"Masks", String("*.htm\xA7*.css\xA7*.txt")}, {"LastMask", String("*.css")}});
        Store(ProductSubKey("UserDef"), {{"Buttons", 3},
                                         {"UserDef1Text", String("B1")},
                                         {"UserDef1Hint", String("First")},
                                         {"UserDef1Before", String("<b1>")},
                                         {"UserDef1After", String("</b1>")}});
        // "old" is the code that UseReplaceCodes deletes.
        Store(ReplaceCodesKey(), {{"sig", String("Jo")}, {"old", String("gone")}});
        Store(ProductSubKey(TagCheckKey), {{"Top", 15},
                                           {"Left", 25},
                                           {"Width", 640},
                                           {"Height", 480},
                                           {"Pane1Size", 120},
                                           {"Pane2Size", 90},
                                           {"IsMaximized", 0}});
        Store(ProductSubKey(PrinterFontKey),
              {{"FontName", String("Courier New")}, {"FontSize", 9}});
        // The glossary entry points to a real file in the sandbox, so its path is shown as
        // "<sandbox>" in the compared text.
        const String phrase = Folder + "a.glos";
        WriteProgramFile(phrase, "alpha");
        Store(ProductSubKey("Glossary"), {{"alpha", phrase}});
    }

    // A session: the window made, every command whose settings these features keep used once
    // as the user uses it, and the window closed.
    void UseEverySetting() {
        Main = MainWindowSupport::MakeMainWindow();
        MainWindowSupport::UseTemplateFolder(*Main, Folder);
        const String page = Site + "page.htm";
        const String text = "<HTML>\r\n<HEAD>\r\n<TITLE>T</TITLE>\r\n</HEAD>\r\n<BODY>\r\n</BODY>"
                            "\r\n</HTML>\r\n";
        WriteProgramFile(page, text);
        MainWindowSupport::UsePage(*Main, 0, page, text);

        UseFilePane();
        UseMeta();
        UseUserButton();
        UseReplaceCodes();
        UseTagChecker();
        UseGlossary();

        // Exit asks whether to save the page; the No answer is queued first.
        TestHooks::AnswerMessageBox(IDNO); // the page's changes are not saved
        Named<TMenuItem>(*Main, "Exit1").Click();
        TestHooks::Reset();
        Main.reset();
    }

    void UseFilePane() {
        Named<TQmDirectoryListBox>(*Main, "DirectoryListBox1").SetDirectory(Site);
        // ShowImages1 is clicked twice, so it ends where it started, while the other two are each
        // clicked once.
        for (const char* item : {"ShowImages1", "ShowMultimedia1", "ShowHTMLonly1", "ShowImages1"})
            Named<TMenuItem>(*Main, item).Click();
        auto& filter = Named<TComboBox>(*Main, "FilterCombo");
        filter.SetText("*.gif;*.htm");
        // Enter, code 13, sent to the combo's key handler takes the typed filter as if the user
        // had pressed it.
        WORD enter = 13;
        filter.OnKeyDown(&filter, enter, {});
    }

    void UseMeta() {
        Answer<THTMLMetaForm>([](THTMLMetaForm& form) {
            // A mouse click at (3,3) turns the box over as a user's click does.
            TestHooks::ClickMouse(*form.USDates, 3, 3);
            form.CopyrightEdit->SetText("New Holder - 2026");
            form.ReplyToEdit->SetText("me@example.org");
            form.OKButton->Click();
        });
        Named<TQmToolbarButton>(*Main, "MetaButton").Click();
    }

    void UseUserButton() {
        Answer<THTMLEUserDefForm>([](THTMLEUserDefForm& form) {
            form.ButtonTextEdit->SetText("B2");
            form.BeforeEdit->SetText("<two>");
            form.AfterEdit->SetText("</two>");
            form.HintEdit->SetText("Second");
            form.OKButto->Click();
        });
        // Ctrl is held down over the click that opens the first user button's edit dialog, and
        // released after it, so that later clicks are plain.
        TestHooks::SetKeyDown(VK_CONTROL, true);
        TestHooks::ClickMouse(Main->TagButtons->UserButton(1), 3, 3, mbLeft, {ssCtrl});
        TestHooks::SetKeyDown(VK_CONTROL, false);
    }

    void UseReplaceCodes() {
        Answer<TDateForm>([](TDateForm& form) {
            Press(form, "NewButton");
            form.PubEdit->SetText("{{team}}");
            form.ActualEdit->SetText("Quilters");
            Press(form, "SaveButton");
            // "{{old}}" is listed only after SeedEarlierRun. The selection change is sent as
            // CBN_SELCHANGE so that the form's handler takes up the entry before it is deleted.
            const int old = form.PubEdit->Items().IndexOf("{{old}}");
            if (old >= 0) {
                form.PubEdit->SetItemIndex(old);
                form.PubEdit->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), 0);
                Press(form, "DelButton");
            }
            form.CancelButton->Click();
        });
        Named<TQmToolbarButton>(*Main, "MiscButton").Click();
    }

    void UseTagChecker() {
        Answer<TTagCheckForm>([](TTagCheckForm& checker) {
            // New bounds and a new pane size give the checker values of its own to leave at Exit.
            checker.SetBounds(40, 30, 600, 500);
            checker.Pane1->SetPaneSize(200);
            checker.ExitButton->Click();
        });
        Named<TMenuItem>(*Main, "CheckTags1").Click();
    }

    void UseGlossary() {
        Answer<TGlossaryForm>([](TGlossaryForm& form) { form.OKButton->Click(); });
        TestHooks::ClickMouse(Named<TQmToolbarButton>(*Main, "GlossaryButton"), 3, 3);
    }

    static void Press(TForm& form, const String& name) {
        auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
        // On failure ASSERT_NE returns from Press, so the click is skipped.
        ASSERT_NE(control, nullptr) << name;
        control->Click();
    }

    std::unique_ptr<THTMLEMainForm> Main;
    String Folder;
    String Site;
};

} // namespace

TEST_F(SettingsFileTest, AFirstSessionWritesTheseSettings) {
    UseEverySetting();
    // The whole file is compared with the golden one byte for byte, the sandbox's path aside.
    EXPECT_EQ(WithoutSandbox(RegistryFileText()), Golden("first-session.reg"));
}

TEST_F(SettingsFileTest, ASessionAfterAnEarlierOneWritesTheseSettings) {
    SeedEarlierRun();
    UseEverySetting();
    EXPECT_EQ(WithoutSandbox(RegistryFileText()), Golden("later-session.reg"));
}

namespace {

// The window handed settings held in memory: what its features read comes from there, and what
// they write goes there and nowhere else.
class HandedSettingsTest : public SettingsFileTest {
protected:
    void SetUp() override {
        SettingsFileTest::SetUp();
        // The memory store is handed over before any window is made, so every feature reads from
        // it from the start.
        THTMLEMainForm::SetSettingsStore(Store);
    }
    void TearDown() override {
        // The base TearDown closes the window first, so its closing writes reach the memory store
        // before the store is taken away.
        SettingsFileTest::TearDown();
        THTMLEMainForm::SetSettingsStore(nullptr);
    }
    TSettingsKey Key(const String& subKey = "") const {
        // The program's key within the memory store, or the named key below it.
        const TSettingsKey program = ProgramSettingsKey(Store);
        return subKey.empty() ? program : program.Key(subKey);
    }
    // Nothing of these features' settings reached the registry's file.
    static void ExpectNoneInTheFile(std::initializer_list<const char*> names) {
        // The registry's file is read raw, so a name anywhere in it, key or value, fails the
        // check.
        const String file = RegistryFileText();
        for (const char* name : names)
            EXPECT_EQ(file.find(name), String::npos) << name;
    }
    std::shared_ptr<TMemorySettingsStore> Store = std::make_shared<TMemorySettingsStore>();
};

} // namespace

TEST_F(HandedSettingsTest, TheWindowsFeaturesStartFromTheSettingsAndLeaveTheirStateInThem) {
    Key("Form State").WriteInteger("Panel2 Width", 222);
    Key("LatestFiles").WriteString("Masks", "*.one\xA7*.two");
    Key("LatestFiles").WriteString("LastMask", "*.two");
    Key("UserDef").WriteString("UserDef1Text", "Mine");
    Key("UserDef").WriteString("UserDef1Hint", "My button");
    Key().WriteBool("ShowImages", true);

    Main = MainWindowSupport::MakeMainWindow();
    // The left panel's width comes from the stored "Panel2 Width".
    EXPECT_EQ(Main->LeftPanel->Width(), 222);
    auto& filter = Named<TComboBox>(*Main, "FilterCombo");
    EXPECT_EQ(filter.Text(), "*.two");
    // Two masks were stored, so the filter lists two items and shows the last mask.
    EXPECT_EQ(filter.Items().Count(), 2);
    EXPECT_EQ(Main->TagButtons->UserButton(0).Caption(), "Mine");
    EXPECT_EQ(Main->TagButtons->UserButton(0).Hint(), "My button");

    // The stored filter state is the one the command turns over.
    Named<TMenuItem>(*Main, "ShowImages1").Click();
    filter.SetText("*.three");
    Main->Exit1->Click();
    Main.reset();

    // ShowImages started true and was clicked once, so false was written.
    EXPECT_FALSE(Key().ReadBool("ShowImages"));
    EXPECT_EQ(Key("LatestFiles").ReadString("LastMask"), "*.three");
    EXPECT_EQ(Key("Form State").ReadInteger("Panel2 Width"), 222);
    // The window's own size, never stored here, is written at close.
    EXPECT_TRUE(Key("Form State").ValueExists("Width"));
    ExpectNoneInTheFile({"ShowImages", "LastMask", "Form State", "UserDef"});
}

TEST_F(HandedSettingsTest, ADialogReadsAndWritesTheSettingsOfTheCommandThatShowsIt) {
    Key().WriteString("Meta EMail", "old@example.org");
    Key().WriteString("Meta Copyright", "Old Holder");
    Key("TagCheck").WriteInteger("Width", 555);
    Main = MainWindowSupport::MakeMainWindow();
    const String page = Site + "page.htm";
    WriteProgramFile(page, "<p>text</p>\r\n");
    MainWindowSupport::UsePage(*Main, 0, page, "<p>text</p>\r\n");

    String shownMail;
    Answer<THTMLMetaForm>([&](THTMLMetaForm& form) {
        shownMail = form.ReplyToEdit->Text();
        // The stored value was never set here, so one click leaves the US order read back as true.
        TestHooks::ClickMouse(*form.USDates, 3, 3);
        form.CopyrightEdit->SetText("New Holder");
        form.OKButton->Click();
    });
    Named<TQmToolbarButton>(*Main, "MetaButton").Click();
    EXPECT_EQ(shownMail, "old@example.org");
    EXPECT_TRUE(Key().ReadBool("Meta USDateFormat"));
    EXPECT_EQ(Key().ReadString("Meta Copyright"), "New Holder");

    // Written before the dialog is shown, so the list can only hold it if the dialog reads the
    // store.
    Key("Replace Codes").WriteString("sig", "Jo");
    bool listsStoredCode = false;
    Answer<TDateForm>([&](TDateForm& form) {
        listsStoredCode = form.NameList->Items().IndexOf("sig") >= 0;
        Press(form, "NewButton");
        form.PubEdit->SetText("{{team}}");
        form.ActualEdit->SetText("Quilters");
        Press(form, "SaveButton");
        form.CancelButton->Click();
    });
    Named<TQmToolbarButton>(*Main, "MiscButton").Click();
    EXPECT_TRUE(listsStoredCode);
    EXPECT_EQ(Key("Replace Codes").ReadString("team"), "Quilters");

    int checkerWidth = 0;
    Answer<TTagCheckForm>([&](TTagCheckForm& checker) {
        checkerWidth = checker.Width();
        checker.SetTop(33);
        checker.ExitButton->Click();
    });
    Named<TMenuItem>(*Main, "CheckTags1").Click();
    // The checker's width comes from the "TagCheck" key written before the window was made.
    EXPECT_EQ(checkerWidth, 555);
    EXPECT_EQ(Key("TagCheck").ReadInteger("Top"), 33);

    ExpectNoneInTheFile({"Meta", "team", "TagCheck"});
}
