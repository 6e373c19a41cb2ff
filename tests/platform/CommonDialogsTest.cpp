/*
 * Tests of the common dialogs, driven through the test hooks. Answers queued with AnswerDialog and
 * AnswerMessageBox are taken in turn by each dialog or message shown, and every one shown is
 * recorded in Prompts. The tests cover how a chosen name is made absolute and given the default
 * extension, and when the current folder moves. They check how a dialog's own checks refuse a name
 * and wait for the next answer, the font, colour and replace dialogs, how filters are listed, and
 * which help topic F1 opens. FileDialogTest gives each file-dialog test a folder holding one page
 * and restores the current folder afterwards.
 */
#include "platform/CommonDialogs.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"
#include "platform/ShlObj.h"
#include "platform/TestHooks.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A folder of the sandbox with one file in it; the current folder is put back afterwards.
class FileDialogTest : public testing::Test {
protected:
    // The folder must exist for names to be resolved in it; index.htm is the existing file that
    // the overwrite and must-exist checks run against.
    void SetUp() override {
        StartDir = GetCurrentDir();
        Folder = TestSupport::Sandbox("site");
        ForceProgramFolders(Folder);
        Existing = Folder + "/index.htm";
        WriteProgramFile(Existing, "<HTML>");
    }
    // Open dialogs move the current folder unless ofNoChangeDir is set, so it is put back to keep
    // later tests independent.
    void TearDown() override { SetCurrentDir(StartDir); }

    // An accepted answer naming one file and the filter chosen.
    static TestHooks::TDialogAnswer Choose(const String& fileName, int filterIndex = 0) {
        TestHooks::TDialogAnswer answer;
        answer.Accepted = true;
        answer.FileName = fileName;
        answer.FilterIndex = filterIndex;
        return answer;
    }

    String StartDir;
    String Folder;
    String Existing;
};

} // namespace

// The bare name "manual" is resolved against the initial folder and given the default extension
// "hlp".
TEST_F(FileDialogTest, AnAnsweredOpenDialogGivesTheFullNameAndMovesTheCurrentFolder) {
    TOpenDialog dialog(nullptr);
    dialog.SetTitle("Locate Help File");
    dialog.SetFilter("Help files|*.hlp|All files|*.*");
    dialog.SetDefaultExt("hlp");
    dialog.SetInitialDir(Folder);
    TestHooks::AnswerDialog(Choose("manual", 2));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), Folder + "/manual.hlp");
    EXPECT_EQ(dialog.FilterIndex(), 2);
    // Files holds the single chosen name as well, one line per file.
    EXPECT_EQ(dialog.Files().Text(), Folder + "/manual.hlp\r\n");
    EXPECT_EQ(GetCurrentDir(), Folder);
    const TestHooks::TPrompt& shown = TestHooks::Prompts().back();
    EXPECT_EQ(shown.Kind, "OpenDialog");
    EXPECT_EQ(shown.Caption, "Locate Help File");
}

// With multi-select the answer's Files list is taken whole, and FileName is its first entry;
// ofNoChangeDir leaves the current folder as it was.
TEST_F(FileDialogTest, SeveralFilesAndAFolderLeftAsItWas) {
    TOpenDialog dialog(nullptr);
    dialog.SetOptions({ofAllowMultiSelect, ofNoChangeDir});
    TestHooks::TDialogAnswer answer = Choose("");
    answer.Files = {Existing, Folder + "/b.htm"};
    TestHooks::AnswerDialog(answer);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Files().Count(), 2);
    EXPECT_EQ(dialog.Files()[1], Folder + "/b.htm");
    EXPECT_EQ(dialog.FileName(), Existing);
    EXPECT_EQ(GetCurrentDir(), StartDir);
}

TEST_F(FileDialogTest, CancelAndAnUnansweredDialogChooseNothing) {
    TOpenDialog dialog(nullptr);
    dialog.SetFileName("kept.htm");
    TestHooks::AnswerDialogCancel();
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "kept.htm");

    // With no answer queued, the dialog goes to the unanswered-prompt handler, replaced here to
    // record the prompt's kind and restored afterwards; Execute then returns false and FileName
    // stays.
    std::vector<String> unanswered;
    auto previous =
        TestHooks::SetUnansweredPromptHandler([&](const TestHooks::TPrompt& prompt, const String&) {
            unanswered.push_back(prompt.Kind);
        });
    bool chosen = dialog.Execute();
    TestHooks::SetUnansweredPromptHandler(previous);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(unanswered, std::vector<String>{"OpenDialog"});
    EXPECT_EQ(dialog.FileName(), "kept.htm");
}

TEST_F(FileDialogTest, TheDialogsOwnChecksKeepItOpenForTheNextAnswer) {
    struct Case {
        const char* What;
        bool Saving;
        TOpenOptions Options;
        String First;
        int Answer;    // to the dialog's question about the first name
        String Second; // the next name chosen, when the first is refused
    };
    // Prompts()[0] is the dialog and [1] is its question about the first name, captioned with the
    // dialog's own title. A refusal (IDNO, or OK on a must-exist error) sends the dialog back for
    // the second queued name, which then becomes FileName.
    const Case cases[] = {
        {"replacing refused", true, {ofOverwritePrompt}, "index.htm", IDNO, "new.htm"},
        {"replacing agreed", true, {ofOverwritePrompt}, "index.htm", IDYES, ""},
        {"missing file", false, {ofFileMustExist}, "missing.htm", IDOK, "index.htm"},
        {"missing folder", true, {ofPathMustExist}, "nowhere/new.htm", IDOK, "new.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TSaveDialog save(nullptr);
        TOpenDialog open(nullptr);
        TOpenDialog& dialog = c.Saving ? save : open;
        dialog.SetInitialDir(Folder);
        dialog.SetOptions(c.Options);
        TestHooks::AnswerDialog(Choose(c.First));
        TestHooks::AnswerMessageBox(c.Answer);
        if (!c.Second.empty())
            TestHooks::AnswerDialog(Choose(c.Second));
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName(), Folder + "/" + (c.Second.empty() ? c.First : c.Second));
        EXPECT_EQ(TestHooks::Prompts()[1].Caption, c.Saving ? "Save As" : "Open");
        // Clears queued answers and recorded prompts, so the next case's indexes into Prompts
        // start again from 0.
        TestHooks::Reset();
    }
}

TEST(ChoiceDialogTest, FontAndColourComeFromTheAnswer) {
    TFontDialog fontDialog(nullptr);
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    // Fill runs on the dialog while it is shown, so the test can set what the user would have
    // chosen.
    answer.Fill = [](TComponent* dialog) {
        TFont& font = static_cast<TFontDialog*>(dialog)->Font();
        font.SetName("Courier New");
        font.SetSize(12);
        font.SetStyle({fsBold});
    };
    TestHooks::AnswerDialog(answer);
    ASSERT_TRUE(fontDialog.Execute());
    EXPECT_EQ(fontDialog.Font().Name(), "Courier New");
    EXPECT_EQ(fontDialog.Font().Size(), 12);

    TColorDialog colorDialog(nullptr);
    colorDialog.SetColor(clRed);
    answer.Fill = [](TComponent* dialog) { static_cast<TColorDialog*>(dialog)->SetColor(clNavy); };
    // Two answers are queued: the first accepts navy, and the second cancels, after which the
    // colour is still the last accepted one.
    TestHooks::AnswerDialog(answer);
    TestHooks::AnswerDialogCancel();
    ASSERT_TRUE(colorDialog.Execute());
    EXPECT_EQ(colorDialog.Color(), clNavy);
    EXPECT_FALSE(colorDialog.Execute());
    EXPECT_EQ(colorDialog.Color(), clNavy);
    EXPECT_EQ(TestHooks::Prompts().back().Kind, "ColorDialog");
}

// The dialog opens on the font's own style, never on an oblique one for an upright font, so that
// OK without a change keeps the font as it was.
TEST(ChoiceDialogTest, FontDialogStartsOnTheStyleOfTheFont) {
    struct TCase {
        TFontStyles Style;
        bool Bold, Slanted;
    };
    const TCase cases[] = {
        {{}, false, false},
        {{fsBold}, true, false},
        {{fsItalic}, false, true},
        {{fsBold, fsItalic}, true, true},
    };
    // Each font and style is shown in a dialog that is then cancelled. The prompt's text carries
    // the style after ", ", and it must name Bold and an Italic or Oblique face exactly when the
    // font has them; Pos > 0 means the word is present.
    for (const char* name : {"Courier New", "Arial", "Times New Roman", "MS Sans Serif"}) {
        for (const TCase& test : cases) {
            TFontDialog dialog(nullptr);
            dialog.Font().SetName(name);
            dialog.Font().SetSize(10);
            dialog.Font().SetStyle(test.Style);
            TestHooks::AnswerDialogCancel();
            EXPECT_FALSE(dialog.Execute());

            const String shown = TestHooks::Prompts().back().Text;
            const String style = shown.substr(shown.find(", ") + 2);
            SCOPED_TRACE(String(name) + ": " + shown);
            EXPECT_EQ(test.Bold, Pos("Bold", style) > 0);
            EXPECT_EQ(test.Slanted, Pos("Italic", style) > 0 || Pos("Oblique", style) > 0);
            TestHooks::Reset();
        }
    }
}

TEST(FindDialogs, ButtonsSayWhichWasPressedAndRaiseTheirEvents) {
    TReplaceDialog dialog(nullptr);
    dialog.SetOptions({frDown, frWholeWord});
    // Find text is cut to 255 characters.
    dialog.SetFindText(String(300, 'x'));
    EXPECT_EQ(dialog.FindText().size(), 255u);
    std::vector<String> events;
    // Makes a handler that records the event's name and the button flags it finds in Options at
    // that moment, plus "kept" when the options set beforehand survive.
    auto record = [&](const char* name) {
        return [&events, &dialog, name](TObject* sender) {
            EXPECT_EQ(sender, &dialog);
            TFindOptions o = dialog.Options();
            events.push_back(String(name) + (o.Contains(frFindNext) ? " next" : "") +
                             (o.Contains(frReplace) ? " one" : "") +
                             (o.Contains(frReplaceAll) ? " all" : "") +
                             (o.Contains(frWholeWord) && o.Contains(frDown) ? " kept" : ""));
        };
    };
    dialog.OnFind = record("find");
    dialog.OnReplace = record("replace");
    // Pressing a button before Execute does nothing and returns false.
    EXPECT_FALSE(TestHooks::PressFindDialogButton(dialog, TFindButton::FindNext));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_TRUE(dialog.Showing());
    EXPECT_EQ(TestHooks::Prompts().back().Kind, "ReplaceDialog");
    EXPECT_EQ(TestHooks::Prompts().back().Caption, "Replace");
    EXPECT_EQ(TestHooks::Prompts().back().Text, String(255, 'x'));
    for (TFindButton button : {TFindButton::FindNext, TFindButton::Replace, TFindButton::ReplaceAll,
                               TFindButton::FindNext})
        EXPECT_TRUE(TestHooks::PressFindDialogButton(dialog, button));
    // Each press sets only its own flag among frFindNext, frReplace and frReplaceAll, and FindNext
    // reaches OnFind while both replace buttons reach OnReplace. Cancel hides the dialog and
    // raises no event.
    EXPECT_EQ(events, (std::vector<String>{"find next kept", "replace one kept", "replace all kept",
                                           "find next kept"}));
    EXPECT_TRUE(TestHooks::PressFindDialogButton(dialog, TFindButton::Cancel));
    EXPECT_FALSE(dialog.Showing());
    EXPECT_EQ(events.size(), 4u);
}

// Each description and mask pair becomes one entry, with its masks split at ';', joined by blanks
// and appended in brackets even when the description already lists them. "*.*" is shown as "*",
// and an empty filter shows nothing.
TEST(FileDialogFilters, EachPairIsListedOnceWithItsMasks) {
    const struct {
        const char* Filter;
        std::vector<String> Shown;
    } cases[] = {
        {"Help files|*.hlp|All files|*.*", {"Help files (*.hlp)", "All files (*)"}},
        {"Web Images (*.gif;*.jpg;*.png)|*.gif;*.jpg;*.png", {"Web Images (*.gif *.jpg *.png)"}},
        {"Pages (HTML)|*.htm;*.html", {"Pages (HTML) (*.htm *.html)"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        TOpenDialog dialog(nullptr);
        dialog.SetFilter(c.Filter);
        EXPECT_EQ(dialog.ShownFilters(), c.Shown) << c.Filter;
    }
}

// F1 in a system dialog opens its own topic, else that of the command that runs now, else that of
// the form that owns it, else the help's contents; the folder browser, which has no topic of its
// own, takes the command's, else that of the window that owns it.
TEST(DialogHelpTest, F1InASystemDialogOpensTheNearestTopic) {
    struct Case {
        const char* Name;
        int Own;
        int Command;
        int Owner;
        UINT Asked;
        uintptr_t Topic;
    };
    const Case cases[] = {
        {"its own", 600, 700, 500, HELP_CONTEXT, 600},
        {"the command's", 0, 700, 500, HELP_CONTEXT, 700},
        {"the owner's", 0, 0, 500, HELP_CONTEXT, 500},
        {"the contents", 0, 0, 0, HELP_FINDER, 0},
    };
    // The folder browser runs only in cases with no topic of its own, since it has none to set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (bool browser : {false, true}) {
            if (browser && c.Own != 0)
                continue;
            SCOPED_TRACE(browser ? "folder browser" : "open dialog");
            TestHooks::Reset();
            TForm owner(nullptr);
            owner.SetHelpContext(c.Owner);
            // The command's topic lives on Application, so it is put back to 0 after each run.
            Application->SetCommandHelpContext(c.Command);
            TestHooks::TDialogAnswer answer;
            answer.PressHelp = true;
            TestHooks::AnswerDialog(answer);
            if (browser) {
                String folder;
                EXPECT_FALSE(SHBrowseForFolder(owner.Handle(), "Location", "", folder));
            } else {
                TOpenDialog dialog(&owner);
                dialog.SetHelpContext(c.Own);
                EXPECT_FALSE(dialog.Execute());
            }
            Application->SetCommandHelpContext(0);
            const auto& requests = TestHooks::HelpRequests();
            // One F1 press gives exactly one request: HELP_CONTEXT with the nearest topic, or
            // HELP_FINDER with 0 when none is set.
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].Command, c.Asked);
            EXPECT_EQ(requests[0].Data, c.Topic);
        }
    }
}

// A name typed into the dialog's own file-name field is one name, exactly as typed, however
// many double quotes, blanks, "&", "<" or ">" it holds; a leading "~/" is the home folder, as in
// the toolkit's own dialog. One the dialog cannot take is refused with a message that says why,
// and the dialog stays open for the next answer.
TEST_F(FileDialogTest, ATypedNameIsTakenWholeOrRefusedWithTheReason) {
    struct Case {
        const char* What;
        bool Saving;
        String Typed;
        String Chosen;  // the name given; empty when refused
        String Refusal; // the message's text after the name
    };
    // A name holding quotes, blanks, '&', '<' and '>' that must come through unsplit and
    // unchanged.
    const String quoted = "x\" onclick=\"y a&b<c>.pdf";
    const String Home = TestSupport::Sandbox("user");
    ForceProgramFolders(Home);
    // HOME points at a sandbox folder for "~/" to expand into, and is restored when the test ends.
    const TestSupport::ScopedEnv home("HOME", Home);
    // A name that already has an extension keeps it, while one without gets ".pdf". Only a leading
    // "~/" expands, so "~tilde" stays a plain name in the folder. Open dialogs need the file to
    // exist, so a quoted "index.htm" is not found; save dialogs still refuse a folder that does
    // not exist.
    const Case cases[] = {
        {"quotes saved", true, quoted, Folder + "/" + quoted, ""},
        {"quotes with a folder", true, Folder + "/" + quoted, Folder + "/" + quoted, ""},
        {"the default extension", true, "a \"b\"", Folder + "/a \"b\".pdf", ""},
        {"quotes opened", false, "\"index.htm\"", "", "\r\nFile not found."},
        {"into a missing folder", true, "nowhere/x.pdf", "",
         "\r\nPath does not exist.\r\nPlease verify the correct path was given."},
        {"into the home folder", true, "~/tilde.html", Home + "/tilde.html", ""},
        {"from the home folder", false, "~/there.htm", Home + "/there.htm", ""},
        {"a tilde that starts a name", true, "~tilde", Folder + "/~tilde.pdf", ""},
    };
    WriteProgramFile(Home + "/there.htm", "<HTML>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TestHooks::Reset();
        TSaveDialog save(nullptr);
        TOpenDialog open(nullptr);
        TOpenDialog& dialog = c.Saving ? save : open;
        dialog.SetInitialDir(Folder);
        dialog.SetDefaultExt("pdf");
        dialog.SetOptions(c.Saving ? TOpenOptions{} : TOpenOptions{ofFileMustExist});
        TestHooks::TDialogAnswer typed = Choose("");
        typed.Typed = c.Typed;
        TestHooks::AnswerDialog(typed);
        // An accepted name ends the dialog with one file. A refused one gets OK for the message
        // and Cancel for the reopened dialog, recording three prompts: the dialog, the message,
        // and the dialog again. The message starts with the full typed path, followed by the
        // reason.
        if (!c.Chosen.empty()) {
            ASSERT_TRUE(dialog.Execute());
            EXPECT_EQ(dialog.FileName(), c.Chosen);
            EXPECT_EQ(dialog.Files().Count(), 1);
            continue;
        }
        TestHooks::AnswerMessageBox(IDOK);
        TestHooks::AnswerDialogCancel();
        EXPECT_FALSE(dialog.Execute()) << dialog.FileName();
        ASSERT_EQ(TestHooks::Prompts().size(), 3u);
        EXPECT_EQ(TestHooks::Prompts()[1].Text.find(Folder + "/" + c.Typed + c.Refusal), 0u)
            << TestHooks::Prompts()[1].Text;
    }
}
