// The shell file operation as the file commands use it: through TJCopy's properties, on real
// folders of the test's sandbox, with the shell's questions answered through the test hooks.

#include "services/JCopy.h"

#include "TestSupport.h"
#include "platform/DateTime.h"
#include "platform/FileUtils.h"
#include "platform/ShellApi.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class JCopyTest : public testing::Test {
protected:
    void SetUp() override {
        Source = TestSupport::Sandbox("site");
        Target = TestSupport::Sandbox("upload");
        fs::create_directories(Source);
        fs::create_directories(Target);
        // The record of progress captions is process-wide, so it is cleared for each test to show
        // only what that test caused.
        ShellProgressShown().clear();
    }

    static void Write(const String& path, const String& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static String Read(const String& path) {
        return FileExists(path) ? ReadFileBytes(path) : "<none>";
    }

    // All three properties are set on every call, so nothing left over from an earlier call
    // carries into the next one. Execute returns true when the operation failed or was stopped,
    // which is why successful runs are checked with EXPECT_FALSE.
    bool Run(TFileCmd command, const String& from, const String& to = String()) {
        Copy.SetFileCommand(command);
        Copy.SetFileMaskFrom(from);
        Copy.SetFileMaskTo(to);
        return Copy.Execute();
    }

    static TestHooks::TPrompt LastPrompt() {
        const auto& prompts = TestHooks::Prompts();
        // A placeholder stands in when no prompt was recorded, so tests can read Caption and Text
        // without checking for an empty list.
        return prompts.empty() ? TestHooks::TPrompt{"", "<no prompt>", "<no prompt>"}
                               : prompts.back();
    }

    String Source;
    String Target;
    // The TJCopy has no owner and is shared by every run within a test, so the properties a test
    // sets stay in effect for its later runs.
    TJCopy Copy{nullptr};
};

} // namespace

TEST_F(JCopyTest, CopyingAFileIntoAFolderKeepsTheSourceAndItsTime) {
    Write(Source + "/index.htm", "<html>");
    // The source is dated 48 hours back, so an equal time on the copy shows the time was carried
    // over rather than set by the copy itself.
    fs::last_write_time(Source + "/index.htm",
                        fs::last_write_time(Source + "/index.htm") - std::chrono::hours(48));

    EXPECT_FALSE(Run(cmCopy, Source + "/index.htm", Target));

    EXPECT_EQ(Read(Target + "/index.htm"), "<html>");
    EXPECT_EQ(Read(Source + "/index.htm"), "<html>");
    EXPECT_EQ(fs::last_write_time(Target + "/index.htm"),
              fs::last_write_time(Source + "/index.htm"));
    EXPECT_EQ(ShellProgressShown(), std::vector<String>{"Copying..."});
}

TEST_F(JCopyTest, AMaskMovesMatchingNamesWithoutRegardToCaseAndFoldersOnlyWhenRecursing) {
    for (bool recurse : {false, true}) {
        SCOPED_TRACE(recurse ? "recursing" : "files only");
        // The target is removed on each pass because the first pass leaves moved files there.
        fs::remove_all(Target);
        Write(Source + "/a.htm", "a");
        Write(Source + "/B.HTM", "b");
        Write(Source + "/c.gif", "c");
        // The folder's own name matches *.htm. It is moved only when recursing; otherwise it stays
        // in the source.
        Write(Source + "/old.htm/inner.txt", "inner");
        Copy.SetRecurseDirs(recurse);
        Copy.SetConfirmDirs(false);

        EXPECT_FALSE(Run(cmMove, Source + "/*.htm", Target));

        EXPECT_EQ(Read(Target + "/a.htm"), "a");
        EXPECT_EQ(Read(Target + "/B.HTM"), "b");
        EXPECT_FALSE(FileExists(Source + "/a.htm"));
        EXPECT_EQ(Read(Source + "/c.gif"), "c");
        EXPECT_EQ(Read(Target + "/old.htm/inner.txt"), recurse ? "inner" : "<none>");
        EXPECT_EQ(DirectoryExists(Source + "/old.htm"), !recurse);
    }
}

TEST_F(JCopyTest, AMissingDestinationFolderIsMadeAfterTheQuestionOrWithoutIt) {
    Write(Source + "/a.htm", "a");
    String folder = Target + "/new/deeper";

    TestHooks::AnswerMessageBox(IDNO);
    // Answering No to creating the folder makes the whole run count as failed, and no folder is
    // left behind.
    EXPECT_TRUE(Run(cmCopy, Source + "/*.htm", folder));
    EXPECT_EQ(LastPrompt().Caption, "Confirm Folder Create");
    EXPECT_NE(LastPrompt().Text.find(folder), String::npos);
    EXPECT_FALSE(DirectoryExists(folder));

    Copy.SetConfirmDirs(false);
    size_t prompts = TestHooks::Prompts().size();
    // With the question off, both missing levels are made and no prompt is added.
    EXPECT_FALSE(Run(cmCopy, Source + "/*.htm", folder));
    EXPECT_EQ(TestHooks::Prompts().size(), prompts);
    EXPECT_EQ(Read(folder + "/a.htm"), "a");
}

TEST_F(JCopyTest, AnExistingFileIsReplacedOnlyWhenTheQuestionIsAnsweredYes) {
    struct Case {
        int Answer;
        const char* Content;
        bool Failed;
    };
    const Case cases[] = {{IDYES, "new", false},
                          {IDNO, "old", false},
                          {IDCANCEL, "old", true},
                          {TestHooks::DefaultButton, "old", false}};
    Write(Source + "/page.htm", "new");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Answer);
        Write(Target + "/page.htm", "old");
        TestHooks::AnswerMessageBox(c.Answer);
        EXPECT_EQ(Run(cmCopy, Source + "/page.htm", Target + "/page.htm"), c.Failed);
        EXPECT_EQ(LastPrompt().Caption, "Confirm File Replace");
        EXPECT_EQ(Read(Target + "/page.htm"), c.Content);
    }

    Write(Target + "/page.htm", "old");
    Copy.SetConfirmFiles(false);
    // The target is a folder here, and with confirmation off the file inside it is replaced
    // without a question.
    EXPECT_FALSE(Run(cmCopy, Source + "/page.htm", Target));
    EXPECT_EQ(Read(Target + "/page.htm"), "new");
}

TEST_F(JCopyTest, WithoutOverwritingACopyTakesAFreeNameAndTheOldFileStays) {
    Write(Source + "/page.htm", "new");
    Write(Target + "/page.htm", "old");
    Copy.SetFileOverwrite(false);

    EXPECT_FALSE(Run(cmCopy, Source + "/page.htm", Target));
    // Running twice shows that numbering starts at 2 once "Copy of" is taken.
    EXPECT_FALSE(Run(cmCopy, Source + "/page.htm", Target));

    EXPECT_EQ(Read(Target + "/page.htm"), "old");
    EXPECT_EQ(Read(Target + "/Copy of page.htm"), "new");
    EXPECT_EQ(Read(Target + "/Copy (2) of page.htm"), "new");
}

TEST_F(JCopyTest, DeletingWithUndoPutsTheFileInTheTrashWithWhatRestoresIt) {
    String trash = TestSupport::Sandbox("xdg-data/Trash");
    // The clock is fixed so that the DeletionDate written in the info file can be compared
    // exactly.
    SetClockForTests([] { return EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0); });
    Copy.SetConfirmFiles(false);
    for (int i = 0; i < 2; ++i) {
        Write(Source + "/my page.htm", "page " + IntToStr(i));
        EXPECT_FALSE(Run(cmDelete, Source + "/my page.htm"));
        EXPECT_FALSE(FileExists(Source + "/my page.htm"));
    }
    SetClockForTests({});

    EXPECT_EQ(Read(trash + "/files/my page.htm"), "page 0");
    // The second file of the same name gets ".2" before its extension in the trash, with a
    // matching .trashinfo name.
    EXPECT_EQ(Read(trash + "/files/my page.2.htm"), "page 1");
    String info =
        "[Trash Info]\nPath=" + Source + "/my%20page.htm\nDeletionDate=2024-03-05T14:07:09\n";
    EXPECT_EQ(Read(trash + "/info/my page.htm.trashinfo"), info);
    EXPECT_EQ(Read(trash + "/info/my page.2.htm.trashinfo"), info);
}

TEST_F(JCopyTest, DeletingWithoutUndoRemovesForGoodAfterTheQuestion) {
    Write(Source + "/a.htm", "a");
    Write(Source + "/b.htm", "b");
    Copy.SetAllowUndo(false);

    TestHooks::AnswerMessageBox(IDNO);
    EXPECT_TRUE(Run(cmDelete, Source + "/*.htm"));
    EXPECT_EQ(LastPrompt().Caption, "Confirm Multiple File Delete");
    // Two files match the mask, so the multi-item question is asked once with the count, not once
    // per file.
    EXPECT_EQ(LastPrompt().Text, "Are you sure you want to delete these 2 items?");
    EXPECT_TRUE(FileExists(Source + "/a.htm"));

    TestHooks::AnswerMessageBox(IDYES);
    EXPECT_FALSE(Run(cmDelete, Source + "/*.htm"));
    EXPECT_FALSE(FileExists(Source + "/a.htm"));
    EXPECT_FALSE(FileExists(Source + "/b.htm"));
    // Deleting without undo never creates the trash's files folder.
    EXPECT_FALSE(DirectoryExists(TestSupport::Sandbox("xdg-data/Trash/files")));
}

TEST_F(JCopyTest, AnItemTheTrashCannotTakeIsReportedAndKept) {
    // A plain file sits where the trash folder should be, so moving an item into the trash cannot
    // succeed.
    Write(TestSupport::Sandbox("xdg-data/Trash"), "a file where the Trash folder should be");
    Write(Source + "/page.htm", "page");
    Copy.SetConfirmFiles(false);

    // IDOK answers the error box that reports the failure.
    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_TRUE(Run(cmDelete, Source + "/page.htm"));

    EXPECT_EQ(Read(Source + "/page.htm"), "page");
    EXPECT_EQ(LastPrompt().Caption, "Error Deleting File or Folder");
}

TEST_F(JCopyTest, AFailureIsReportedNamingTheFileUnlessErrorsAreHidden) {
    String missing = Source + "/missing.htm";

    TestHooks::AnswerMessageBox(IDOK);
    EXPECT_TRUE(Run(cmCopy, missing, Target));
    EXPECT_EQ(LastPrompt().Caption, "Error Copying File or Folder");
    // The message quotes the full path and adds the system's reason.
    EXPECT_EQ(LastPrompt().Text, "Cannot copy \"" + missing + "\": No such file or directory.");

    Copy.SetShowErrors(false);
    size_t prompts = TestHooks::Prompts().size();
    // With errors hidden, the run still reports failure, but no box is shown.
    EXPECT_TRUE(Run(cmMove, missing, Target));
    EXPECT_EQ(TestHooks::Prompts().size(), prompts);
}

TEST_F(JCopyTest, AFolderCannotGoIntoItself) {
    Write(Source + "/inner/a.htm", "a");
    Copy.SetShowErrors(false);
    // Moving a folder into its own subfolder fails and leaves the contents where they were.
    EXPECT_TRUE(Run(cmMove, Source, Source + "/inner"));
    EXPECT_EQ(Read(Source + "/inner/a.htm"), "a");
}

TEST_F(JCopyTest, RenamingTakesTheNewPathAndReplacesAsAgreed) {
    Write(Source + "/Page.HTM", "page");
    Write(Source + "/other.htm", "other");
    Copy.SetShowProgress(false);

    // A rename that changes only letter case is expected to work, leaving the old spelling gone.
    EXPECT_FALSE(Run(cmRename, Source + "/Page.HTM", Source + "/page.htm"));
    EXPECT_EQ(Read(Source + "/page.htm"), "page");
    EXPECT_FALSE(FileExists(Source + "/Page.HTM"));

    Copy.SetConfirmFiles(false);
    EXPECT_FALSE(Run(cmRename, Source + "/page.htm", Source + "/other.htm"));
    EXPECT_EQ(Read(Source + "/other.htm"), "page");
    // With progress turned off, neither rename records a progress caption.
    EXPECT_TRUE(ShellProgressShown().empty());
}

TEST_F(JCopyTest, PathsOfAnyLengthWork) {
    // With the folder name of 140 characters, the separator and the 154-character file name, the
    // relative part alone is 295 characters, before the sandbox path is added.
    String folder = Source + "/" + String(140, 'd');
    Write(folder + "/" + String(150, 'f') + ".htm", "long");
    EXPECT_FALSE(Run(cmCopy, folder + "/*.htm", Target));
    EXPECT_EQ(Read(Target + "/" + String(150, 'f') + ".htm"), "long");
}

// An item is taken only from the folder it was found in: when another program moves that folder
// away and puts a link to another folder in its place while the shell's question is asked,
// nothing is moved or deleted from the other folder, and the user is told why.
TEST_F(JCopyTest, AnItemIsTakenOnlyFromTheFolderItWasFoundIn) {
    struct Case {
        TFileCmd Command;
        const char* Verb;
        const char* TargetAfter;
    };
    // For a move, the target is replaced by the file from the folder it was found in. For a
    // delete, the target is not involved and keeps "old".
    const Case cases[] = {{cmMove, "move", "listed"}, {cmDelete, "delete", "old"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Verb);
        const String listed = TestSupport::Sandbox(String(c.Verb) + "-listed");
        const String moved = TestSupport::Sandbox(String(c.Verb) + "-moved");
        const String other = TestSupport::Sandbox(String(c.Verb) + "-other");
        Write(listed + "/page.htm", "listed");
        Write(other + "/page.htm", "other's");
        Write(Target + "/page.htm", "old");
        // The folder moved away and a link to another put at its path while the question is
        // asked: the item goes from the folder it was found in, wherever that is now.
        TestHooks::AnswerMessageBox(IDYES, [&] {
            fs::rename(listed, moved);
            fs::create_directory_symlink(other, listed);
        });
        // The question asked is the replace question for a move and the delete question for a
        // delete, and the hook runs while it is open.
        EXPECT_FALSE(Run(c.Command, listed + "/page.htm", Target + "/page.htm"));
        EXPECT_EQ(Read(other + "/page.htm"), "other's");
        // The file was taken from the moved folder, so that folder no longer has it.
        EXPECT_EQ(Read(moved + "/page.htm"), "<none>");
        EXPECT_EQ(Read(Target + "/page.htm"), c.TargetAfter);
    }
    // Every queued answer was used, so each command asked exactly one question.
    EXPECT_EQ(TestHooks::QueuedAnswers(), 0);
}
