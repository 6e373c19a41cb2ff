/*
 * Tests a write gate: functions that check whether a file read earlier is still the same file at
 * the same place, and that refuse a write unless the caller accepts each problem flag found. The
 * fixture builds two sibling folders, "site" and "other", in a sandbox, each holding a page.htm
 * with known text, so a test can tell whether bytes landed in the folder read or went through a
 * link into "other". Tests interfere between a read and a write, by changing content, swapping a
 * folder for a symlink or putting a link at a name. They then check the flags reported, that the
 * write throws EWriteRefused unless those flags are passed, and where the bytes landed. A
 * temporary-file hook lets a test change files in the middle of a write; TearDown clears it so it
 * cannot reach the next test.
 */
#include "platform/WriteGate.h"

#include "platform/FileUtils.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <utility>

using TestSupport::PlantFile;

namespace {

namespace fs = std::filesystem;

class WriteGateTest : public testing::Test {
public:
    void SetUp() override {
        // SetUp is also called again inside the table-driven test after "site" and "moved" are
        // removed, so it must succeed when "other" already exists; each call plants both pages
        // again with their known text.
        ASSERT_TRUE(ForceProgramFolders(At("site")));
        ASSERT_TRUE(ForceProgramFolders(At("other")));
        PlantFile(At("site/page.htm"), "read");
        PlantFile(At("other/page.htm"), "other folder's");
    }
    void TearDown() override { SetTemporaryFileHookForTests(nullptr); }
    String Dir = TestSupport::Sandbox("gate");
    String At(const String& name) const { return Dir + "/" + name; }

    // The bytes returned are discarded: the read only fills the version, and the TFileRead pairs
    // the name with that version for later checks to compare against.
    TFileRead Read(const String& name) {
        TFileVersion version;
        ReadFileBytes(name, version);
        return TFileRead(name, version);
    }
    // Afterwards the real folder holding the page read is at "moved", and the path "site" leads
    // into "other", so a write made by path alone would hit other/page.htm.
    void MoveSiteAwayAndLinkOther() {
        fs::rename(At("site"), At("moved"));
        fs::create_directory_symlink(At("other"), At("site"));
    }
};

// What another program does between the read and the write, and what the gate must then see.
struct TInterference {
    const char* What;
    std::function<void(WriteGateTest&)> Do;
    // The OR of wp flags CheckRewrite must report; the same value is passed as accepted to
    // RewriteFile to let the write through.
    unsigned Expected;
    const char* WrittenFile; // where the accepted write lands
};

TEST_F(WriteGateTest, EachInterferenceIsFoundAndAnAcceptedWriteLandsInTheFileRead) {
    // Each case sets out one interference together with the file that an accepted write must
    // change.
    const TInterference cases[] = {
        {"nothing", [](WriteGateTest&) {}, wpNone, "site/page.htm"},
        {"the file changed",
         [](WriteGateTest& t) { PlantFile(t.At("site/page.htm"), "another program's text"); },
         wpChanged, "site/page.htm"},
        {"the folder swapped for a link", [](WriteGateTest& t) { t.MoveSiteAwayAndLinkOther(); },
         wpLeadsElsewhere, "moved/page.htm"},
        {"the folder swapped and the file changed",
         [](WriteGateTest& t) {
             // Both flags are expected because the folder was swapped and the page inside the
             // folder read was changed as well.
             t.MoveSiteAwayAndLinkOther();
             PlantFile(t.At("moved/page.htm"), "another program's text");
         },
         wpLeadsElsewhere | wpChanged, "moved/page.htm"},
        {"a link put at the name",
         [](WriteGateTest& t) {
             // The accepted write for this case lands at site/page.htm while other/page.htm keeps
             // its text, so the link is replaced rather than written through.
             fs::remove(t.At("site/page.htm"));
             fs::create_symlink(t.At("other/page.htm"), t.At("site/page.htm"));
         },
         wpLeadsElsewhere, "site/page.htm"},
    };
    for (const TInterference& c : cases) {
        SCOPED_TRACE(c.What);
        // remove_all on a symlink removes the link itself, not the folder it leads to, so "other"
        // survives the reset after the swap cases.
        fs::remove_all(At("site"));
        fs::remove_all(At("moved"));
        SetUp();
        TFileRead file = Read(At("site/page.htm"));
        c.Do(*this);
        const TWriteCheck check = CheckRewrite(file);
        EXPECT_EQ(check.Problems, c.Expected);
        // With any problem present, accepting none must throw and leave the target's bytes as they
        // were.
        if (c.Expected != wpNone) {
            EXPECT_THROW(RewriteFile(file, "mine", wpNone), EWriteRefused);
            EXPECT_NE(ReadFileBytes(At(c.WrittenFile)), "mine");
        }
        // Passing exactly the expected flags as accepted lets the write go ahead.
        RewriteFile(file, "mine", c.Expected);
        EXPECT_EQ(ReadFileBytes(At(c.WrittenFile)), "mine");
        EXPECT_EQ(ReadFileBytes(At("other/page.htm")), "other folder's");
        // After a write, the TFileRead describes the new state, so checking it again reports no
        // problem.
        EXPECT_EQ(CheckRewrite(file).Problems, wpNone) << "the file written is the one read now";
    }
}

// A page read through a symlink is written at the link's target, and the link stays a link.
TEST_F(WriteGateTest, APageReadThroughALinkIsWrittenThroughItUntilTheLinkIsPointedElsewhere) {
    fs::create_symlink(At("site/page.htm"), At("link.htm"));
    TFileRead file = Read(At("link.htm"));
    EXPECT_EQ(CheckRewrite(file).Problems, wpNone);
    RewriteFile(file, "first", wpNone);
    EXPECT_EQ(ReadFileBytes(At("site/page.htm")), "first");
    EXPECT_TRUE(fs::is_symlink(At("link.htm")));

    // Pointing the link elsewhere and also changing the original page sets both flags at once.
    fs::remove(At("link.htm"));
    fs::create_symlink(At("other/page.htm"), At("link.htm"));
    PlantFile(At("site/page.htm"), "changed meanwhile");
    const TWriteCheck check = CheckRewrite(file);
    EXPECT_EQ(check.Problems, wpLeadsElsewhere | wpChanged);
    // LeadsTo is where the name leads now, while OpenedFrom is the file that was read; an accepted
    // write goes to OpenedFrom.
    EXPECT_EQ(check.LeadsTo, At("other/page.htm"));
    EXPECT_EQ(check.OpenedFrom, At("site/page.htm"));
    RewriteFile(file, "second", wpLeadsElsewhere | wpChanged);
    EXPECT_EQ(ReadFileBytes(At("site/page.htm")), "second");
    EXPECT_EQ(ReadFileBytes(At("other/page.htm")), "other folder's");
}

TEST_F(WriteGateTest, AProblemThatShowsOnlyJustBeforeTheRenameStillStopsTheWrite) {
    TFileRead file = Read(At("site/page.htm"));
    // The hook fires during RewriteFile, after the start of the write; planting "late" then makes
    // the file differ from the version read, so the write is refused.
    SetTemporaryFileHookForTests([&](const String&) { PlantFile(At("site/page.htm"), "late"); });
    EXPECT_THROW(RewriteFile(file, "mine", wpNone), EWriteRefused);
    SetTemporaryFileHookForTests(nullptr);
    EXPECT_EQ(ReadFileBytes(At("site/page.htm")), "late");
    // The refused write must also remove its temporary file, leaving only page.htm in the folder.
    for (const auto& entry : fs::directory_iterator(At("site")))
        EXPECT_EQ(entry.path().filename(), "page.htm") << "no temporary file is left";
}

// A new name with nothing at it gives no problem; a link at the name gives wpLinkAtName, and an
// accepted write replaces the link with a regular file.
TEST_F(WriteGateTest, AChosenNameIsWrittenInItsFolderAndALinkThereOnlyWhenAccepted) {
    EXPECT_EQ(CheckChosenName(At("site/new.htm")).Problems, wpNone);
    TFileRead written = WriteChosenFile(At("site/new.htm"), "new", wpNone);
    EXPECT_EQ(ReadFileBytes(At("site/new.htm")), "new");
    EXPECT_EQ(CheckRewrite(written).Problems, wpNone);

    fs::create_symlink(At("other/page.htm"), At("site/link.htm"));
    const TWriteCheck check = CheckChosenName(At("site/link.htm"));
    EXPECT_EQ(check.Problems, wpLinkAtName);
    EXPECT_EQ(check.LeadsTo, At("other/page.htm"));
    EXPECT_THROW(WriteChosenFile(At("site/link.htm"), "x", wpNone), EWriteRefused);
    WriteChosenFile(At("site/link.htm"), "in the link's place", wpLinkAtName);
    EXPECT_FALSE(fs::is_symlink(At("site/link.htm")));
    EXPECT_EQ(ReadFileBytes(At("site/link.htm")), "in the link's place");
    EXPECT_EQ(ReadFileBytes(At("other/page.htm")), "other folder's");
}

// WriteOwnFile skips every name already held by a file or a link: ~~temp.html is a file and
// ~~temp2.html is a link, so the number goes before the extension and ~~temp3.html is chosen.
TEST_F(WriteGateTest, TheProgramsOwnNameNeverTakesAFileOrLinkThatIsThere) {
    PlantFile(At("site/~~temp.html"), "the user's own");
    fs::create_symlink(At("other/page.htm"), At("site/~~temp2.html"));
    TFileRead own = WriteOwnFile(At("site/"), "~~temp.html", "copy");
    EXPECT_EQ(own.Name(), At("site/~~temp3.html"));
    EXPECT_EQ(ReadFileBytes(At("site/~~temp3.html")), "copy");
    EXPECT_EQ(ReadFileBytes(At("site/~~temp.html")), "the user's own");
    EXPECT_EQ(ReadFileBytes(At("other/page.htm")), "other folder's");
    // DeleteOwnFile removes the file it wrote and reports true.
    EXPECT_TRUE(DeleteOwnFile(own));
    EXPECT_FALSE(FileExists(At("site/~~temp3.html")));

    // A file put in its place since is not the program's to delete.
    TFileRead again = WriteOwnFile(At("site/"), "~~temp.html", "copy");
    // Replacing the file with a new one at the same name makes DeleteOwnFile refuse, because the
    // file there is no longer the one written.
    fs::remove(again.Name());
    PlantFile(again.Name(), "another program's");
    EXPECT_FALSE(DeleteOwnFile(again));
    EXPECT_EQ(ReadFileBytes(again.Name()), "another program's");
}

} // namespace

namespace {

// The bool decides whether a held name may be replaced: false returns an unknown TFileRead and
// leaves the link, and true with wpLinkAtName accepted replaces the link.
TEST_F(WriteGateTest, ACopyToAChosenNameReplacesALinkThereOnlyWhenAcceptedAndNeverWritesThroughIt) {
    fs::create_symlink(At("other/page.htm"), At("site/copy.htm"));
    EXPECT_THROW(CopyToChosenFile(At("site/page.htm"), At("site/copy.htm"), true, wpNone),
                 EWriteRefused);
    EXPECT_FALSE(
        CopyToChosenFile(At("site/page.htm"), At("site/copy.htm"), false, wpLinkAtName).Known())
        << "a name that is held is not to be replaced";
    EXPECT_TRUE(fs::is_symlink(At("site/copy.htm")));

    const TFileRead copy =
        CopyToChosenFile(At("site/page.htm"), At("site/copy.htm"), true, wpLinkAtName);
    EXPECT_TRUE(copy.Known());
    EXPECT_FALSE(fs::is_symlink(At("site/copy.htm")));
    EXPECT_EQ(ReadFileBytes(At("site/copy.htm")), "read");
    EXPECT_EQ(ReadFileBytes(At("other/page.htm")), "other folder's");
    // The copy keeps the source's modification time.
    EXPECT_EQ(fs::last_write_time(At("site/copy.htm")), fs::last_write_time(At("site/page.htm")));
    // A source equal to the target yields an unknown result instead of a copy.
    EXPECT_FALSE(CopyToChosenFile(At("site/page.htm"), At("site/page.htm"), true, wpNone).Known())
        << "a file is not copied over itself";
}

// RenameToOwnName returns the name it chose: ~00HTML~.TMP and ~00HTML~2.TMP are held, so it takes
// ~00HTML~3.TMP.
TEST_F(WriteGateTest, RenamesNeverTakeANameThatAFileOrLinkHolds) {
    PlantFile(At("site/~00HTML~.TMP"), "the user's own");
    fs::create_symlink(At("other/page.htm"), At("site/~00HTML~2.TMP"));
    EXPECT_EQ(RenameToOwnName(THeldFolder(At("site/")), "page.htm", "~00HTML~.TMP"),
              "~00HTML~3.TMP");
    EXPECT_EQ(ReadFileBytes(At("site/~00HTML~3.TMP")), "read");
    EXPECT_EQ(ReadFileBytes(At("site/~00HTML~.TMP")), "the user's own");
    EXPECT_TRUE(fs::is_symlink(At("site/~00HTML~2.TMP")));

    // RenameInFolder returns false when the target name is held by a file or by a link, and
    // nothing is written through the link.
    EXPECT_FALSE(RenameInFolder(THeldFolder(At("site/")), "~00HTML~3.TMP", "~00HTML~.TMP"));
    EXPECT_FALSE(RenameInFolder(THeldFolder(At("site/")), "~00HTML~3.TMP", "~00HTML~2.TMP"));
    EXPECT_EQ(ReadFileBytes(At("other/page.htm")), "other folder's");
    EXPECT_TRUE(RenameInFolder(THeldFolder(At("site/")), "~00HTML~3.TMP", "PAGE.htm"));
    EXPECT_EQ(ReadFileBytes(At("site/PAGE.htm")), "read");
    // A missing source gives an empty name.
    EXPECT_EQ(RenameToOwnName(THeldFolder(At("site/")), "gone.htm", "~00HTML~.TMP"), "");
}

// What is written or renamed through a folder held lands in it after it was moved away and a
// link to another folder put at its path, for a folder held by its name and for the folder of a
// file read.
TEST_F(WriteGateTest, WritesThroughAHeldFolderLandInItAfterItIsSwappedForALink) {
    // One folder is held by its path and one is taken from a file read, and both must follow the
    // real folder after the swap.
    const THeldFolder byName(At("site/"));
    const THeldFolder ofFileRead = Read(At("site/page.htm")).Folder();
    for (const THeldFolder* held : {&byName, &ofFileRead}) {
        SCOPED_TRACE(held == &byName ? "held by name" : "of a file read");
        ASSERT_TRUE(held->Known());
        EXPECT_TRUE(held->IsReachedBy(At("site")));
    }
    MoveSiteAwayAndLinkOther();
    PlantFile(At("other/mine.htm"), "other folder's own");
    int round = 0;
    for (const THeldFolder* held : {&byName, &ofFileRead}) {
        SCOPED_TRACE(held == &byName ? "held by name" : "of a file read");
        // A different name for each round (own1.htm, then own2.htm) keeps the second write from
        // giving way to the first.
        const String own = "own" + std::to_string(++round) + ".htm";
        EXPECT_FALSE(held->IsReachedBy(At("site")));
        EXPECT_TRUE(held->IsReachedBy(At("moved")));
        // PathNow with no hint gives where the held folder is reached now, which is "moved/" after
        // the swap.
        EXPECT_EQ(held->PathNow(), At("moved/"));
        EXPECT_EQ(WriteOwnFile(*held, own, "copy").Name(), At("moved/") + own);
        EXPECT_EQ(ReadFileBytes(At("moved/") + own), "copy");
        EXPECT_FALSE(fs::exists(At("other/") + own));
    }
    EXPECT_TRUE(RenameInFolder(byName, "own1.htm", "mine.htm"));
    EXPECT_EQ(ReadFileBytes(At("moved/mine.htm")), "copy");
    // own2.htm is held, so the chosen name is "own2" plus "2" plus ".htm", giving own22.htm.
    EXPECT_EQ(RenameToOwnName(ofFileRead, "mine.htm", "own2.htm"), "own22.htm");
    EXPECT_EQ(ReadFileBytes(At("moved/own22.htm")), "copy");
    EXPECT_EQ(ReadFileBytes(At("other/mine.htm")), "other folder's own");
    EXPECT_EQ(ReadFileBytes(At("other/page.htm")), "other folder's");
    // A held folder that does not exist makes WriteOwnFile throw EFCreateError, and a default
    // THeldFolder makes a rename fail.
    EXPECT_THROW(WriteOwnFile(THeldFolder(At("gone/")), "own.htm", "copy"), EFCreateError);
    EXPECT_FALSE(RenameInFolder(THeldFolder(), "own2.htm", "x.htm"));
}

// A held folder is named by the path the user knows while that leads to it, by where it was
// moved once another folder stands at that path, and by nothing once it is gone.
TEST_F(WriteGateTest, AHeldFolderIsNamedWhereItIsReachedNow) {
    ASSERT_TRUE(ForceProgramFolders(At("gone")));
    const THeldFolder site(At("site/"));
    const THeldFolder gone(At("gone/"));
    // A hint path is returned as it is while it still leads to the held folder, and an empty hint
    // acts like no hint.
    EXPECT_EQ(site.PathNow(At("site/")), At("site/"));
    EXPECT_EQ(site.PathNow(""), site.PathNow());
    fs::create_directory_symlink(At("site"), At("alias"));
    const THeldFolder byAlias(At("alias/"));
    EXPECT_EQ(byAlias.PathNow(At("alias/")), At("alias/"));
    // Without a hint, a folder held through an alias link is named by its real path.
    EXPECT_EQ(byAlias.PathNow(), At("site/"));
    MoveSiteAwayAndLinkOther();
    EXPECT_EQ(site.PathNow(At("site/")), At("moved/"));
    // A folder removed and made again at the same path is a different folder, so the held one is
    // reported as gone with an empty path.
    ASSERT_TRUE(RemoveProgramFolder(At("gone")));
    ASSERT_TRUE(ForceProgramFolders(At("gone")));
    EXPECT_EQ(gone.PathNow(), "");
    EXPECT_EQ(gone.PathNow(At("gone/")), "");
}

// Folders are made and removed in the folder held, after it was swapped for a link: never in
// the other folder, never over a name taken, never through a link at the name.
TEST_F(WriteGateTest, FoldersAreMadeAndRemovedInTheHeldFolderOnly) {
    ASSERT_TRUE(ForceProgramFolders(At("site/empty")));
    ASSERT_TRUE(ForceProgramFolders(At("other/empty")));
    fs::create_directory_symlink(At("other/empty"), At("site/link"));
    const THeldFolder held(At("site/"));
    MoveSiteAwayAndLinkOther();
    EXPECT_TRUE(MakeFolderIn(held, "made"));
    // A leading slash is still taken inside the held folder, and intermediate folders are made.
    EXPECT_TRUE(MakeFolderIn(held, "/made/below"));
    EXPECT_TRUE(DirectoryExists(At("moved/made/below")));
    EXPECT_FALSE(fs::exists(At("other/made")));
    // A name held by a file fails with errno EEXIST, and the file keeps its bytes.
    EXPECT_FALSE(MakeFolderIn(held, "page.htm"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadFileBytes(At("moved/page.htm")), "read");

    EXPECT_TRUE(RemoveFolderIn(held, "empty"));
    EXPECT_FALSE(fs::exists(At("moved/empty")));
    EXPECT_TRUE(DirectoryExists(At("other/empty")));
    // A link at the name is not followed and fails with ENOTDIR, so the folder in "other" it leads
    // to survives.
    EXPECT_FALSE(RemoveFolderIn(held, "link"));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_TRUE(fs::is_symlink(At("moved/link")));
    // A folder that is not empty fails with ENOTEMPTY until its content is removed.
    EXPECT_FALSE(RemoveFolderIn(held, "made"));
    EXPECT_EQ(errno, ENOTEMPTY);
    EXPECT_TRUE(RemoveFolderIn(held, "made/below"));
    // A default THeldFolder reaches nothing, even when it is given an absolute path.
    EXPECT_FALSE(MakeFolderIn(THeldFolder(), At("moved/none")));
    EXPECT_FALSE(RemoveFolderIn(THeldFolder(), At("moved/made")));
    EXPECT_FALSE(fs::exists(At("moved/none")));
    EXPECT_TRUE(DirectoryExists(At("moved/made")));
}

TEST_F(WriteGateTest, AFileReadIsDeletedOnlyWhileItsNameLeadsToItUnchanged) {
    fs::create_symlink(At("other/page.htm"), At("site/link.htm"));
    // Deleting a file read through a link removes the link only.
    EXPECT_TRUE(DeleteReadFile(Read(At("site/link.htm"))));
    EXPECT_FALSE(fs::exists(fs::symlink_status(At("site/link.htm")))) << "the link goes";
    EXPECT_EQ(ReadFileBytes(At("other/page.htm")), "other folder's") << "not what it leads to";

    const TFileRead changed = Read(At("site/page.htm"));
    PlantFile(At("site/page.htm"), "another program's");
    // A file changed since it was read, or reached through a swapped folder, is not deleted.
    EXPECT_FALSE(DeleteReadFile(changed));
    const TFileRead moved = Read(At("site/page.htm"));
    MoveSiteAwayAndLinkOther();
    EXPECT_FALSE(DeleteReadFile(moved));
    EXPECT_EQ(ReadFileBytes(At("moved/page.htm")), "another program's");
    EXPECT_EQ(ReadFileBytes(At("other/page.htm")), "other folder's");
}

TEST_F(WriteGateTest, AFileAddedToKeepsWhatWasThereAndIsMadeOnlyWhereNothingIs) {
    // UpdateFile passes the current bytes to the function and writes what it returns, making the
    // file when it is missing: two calls give two lines.
    const auto addLine = [](String bytes) { return bytes + "line\n"; };
    UpdateFile(At("site/log.txt"), addLine);
    UpdateFile(At("site/log.txt"), addLine);
    EXPECT_EQ(ReadFileBytes(At("site/log.txt")), "line\nline\n");

    fs::create_symlink(At("other/gone.txt"), At("site/dangling.txt"));
    // A link that leads nowhere is refused, and the file it names is not made.
    EXPECT_THROW(UpdateFile(At("site/dangling.txt"), addLine), EWriteRefused);
    EXPECT_FALSE(FileExists(At("other/gone.txt")));

    // Another program's change between the read and the write is not written over.
    SetTemporaryFileHookForTests(
        [&](const String&) { PlantFile(At("site/log.txt"), "another program's\n"); });
    EXPECT_THROW(UpdateFile(At("site/log.txt"), addLine), EWriteRefused);
    SetTemporaryFileHookForTests(nullptr);
    EXPECT_EQ(ReadFileBytes(At("site/log.txt")), "another program's\n");
}

// Commit writes each entry that still checks clean and returns a (name, message) pair for each one
// left as it is, in the order they were added.
TEST_F(WriteGateTest, ABatchWritesEachFileReadAndNamesEachItLeavesAsItIs) {
    PlantFile(At("site/a.htm"), "a");
    PlantFile(At("site/b.htm"), "b");
    PlantFile(At("other/c.htm"), "c");
    TRewriteBatch batch;
    batch.Add(Read(At("site/a.htm")), "new a");
    batch.Add(Read(At("site/b.htm")), "new b");
    batch.Add(Read(At("other/c.htm")), "new c");
    // b changes, and "other" is swapped for a link to "site", so other/c.htm now leads to site's
    // own c.htm.
    PlantFile(At("site/b.htm"), "another program's");
    fs::rename(At("other"), At("other-moved"));
    fs::create_directory_symlink(At("site"), At("other"));
    PlantFile(At("site/c.htm"), "site's c");

    const auto failures = batch.Commit();

    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].first, At("site/b.htm"));
    EXPECT_EQ(failures[0].second, FileChangedMessage(At("site/b.htm")));
    EXPECT_EQ(failures[1].first, At("other/c.htm"));
    // Only the presence of the name in c's message is checked, while b's message must equal
    // FileChangedMessage.
    EXPECT_NE(failures[1].second.find(At("other/c.htm")), String::npos);
    EXPECT_EQ(ReadFileBytes(At("site/a.htm")), "new a");
    EXPECT_EQ(ReadFileBytes(At("site/b.htm")), "another program's");
    EXPECT_EQ(ReadFileBytes(At("site/c.htm")), "site's c");
    EXPECT_EQ(ReadFileBytes(At("other-moved/c.htm")), "c");
}

} // namespace

namespace {

TEST_F(WriteGateTest, AFolderAtTheProgramsOwnNameGivesWayToo) {
    // A folder at the program's own name is skipped like a file and is left in place.
    ASSERT_TRUE(ForceProgramFolders(At("site/~~temp.html")));
    const TFileRead own = WriteOwnFile(At("site/"), "~~temp.html", "copy");
    EXPECT_EQ(own.Name(), At("site/~~temp2.html"));
    EXPECT_TRUE(DirectoryExists(At("site/~~temp.html")));
}

} // namespace

namespace {

// Another program may take the name between the look and the rename: the new file gives way then
// too, and what that program put there stays.
TEST_F(WriteGateTest, AnOwnNameTakenWhileTheFileIsWrittenGivesWay) {
    bool planted = false;
    SetTemporaryFileHookForTests([&](const String&) {
        // std::exchange lets the hook plant only on its first call, so the write under the next
        // name is not disturbed.
        if (!std::exchange(planted, true))
            PlantFile(At("site/~~temp.html"), "another program's");
    });
    const TFileRead own = WriteOwnFile(At("site/"), "~~temp.html", "copy");
    EXPECT_EQ(own.Name(), At("site/~~temp2.html"));
    EXPECT_EQ(ReadFileBytes(At("site/~~temp2.html")), "copy");
    EXPECT_EQ(ReadFileBytes(At("site/~~temp.html")), "another program's");
}

} // namespace

// A blind stamp cannot show a change made within its clock step: a check that began within the
// step leaves the version blind, so the next check reads the file again and finds the change.
TEST_F(WriteGateTest, ABlindFileIsReadAgainAtEachCheckWithinItsClockStep) {
    // The clock is frozen at the current nanosecond, so the stamps taken for the read and for the
    // checks fall within one clock step.
    const TestSupport::FrozenFileClock clock(TestSupport::FrozenFileClock::NowToTheNanosecond(),
                                             false);
    const TFileRead read = Read(At("site/page.htm"));
    EXPECT_EQ(CheckRewrite(read).Problems, wpNone);
    const int file = ::open(At("site/page.htm").c_str(), O_WRONLY);
    ASSERT_GE(file, 0);
    // "READ" overwrites "read" with the same length, so the size stays 4 bytes and only reading
    // the content again shows the change.
    ASSERT_EQ(::pwrite(file, "READ", 4, 0), 4);
    ::close(file);
    EXPECT_EQ(CheckRewrite(read).Problems, wpChanged) << "a change within the step was missed";
}
