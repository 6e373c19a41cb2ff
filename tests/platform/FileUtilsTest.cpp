/*
 * Tests the file layer the program saves and reads through: path splitting and resolving,
 * whole-file writes that go through a temporary file and replace the target, reads of any length,
 * version stamps and byte digests that tell whether a file changed, mask matching and directory
 * listing, and the folders and temporary files the program keeps. Each test gets its own sandbox
 * folder, and TearDown sets back the four test hooks a test may have changed, so a test that stops
 * midway leaves none of them set for the next. Some tests fork a child so that files of a process
 * that has ended are left behind, then check which of those files a later call deletes.
 */
#include "platform/FileUtils.h"
#include "platform/WriteGate.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using TestSupport::EndedProcessId;
using TestSupport::MessageOf;
using TestSupport::ModeOf;
using TestSupport::PlantFile;
using TestSupport::ScopedEnv;
using TestSupport::ScopedUmask;

namespace {

// Every name FindFirst reports for a mask and attributes, in order.
std::vector<String> Found(const String& pathAndMask, int attr) {
    std::vector<String> names;
    TSearchRec rec;
    // FindFirst and FindNext return 0 while they find a match, and the first nonzero result ends
    // the loop, so a mask with no match gives an empty list.
    for (int result = FindFirst(pathAndMask, attr, rec); result == 0; result = FindNext(rec))
        names.push_back(rec.Name);
    // Reached whether or not FindFirst found anything.
    FindClose(rec);
    return names;
}

// Lists the plain entries of dir: the attribute mask is every kind except faDirectory, so ".",
// ".." and subfolders drop out. Tests use it to show that no temporary file was left beside the
// files they wrote.
std::vector<String> FolderContents(const String& dir) {
    return Found(IncludeTrailingPathDelimiter(dir) + "*", faAnyFile & ~faDirectory);
}

class FileUtilsTest : public testing::Test {
protected:
    void TearDown() override {
        // -1 turns the forced write failure off; the failure tests set 0 and above to make writes
        // fail.
        SetWriteFailureForTests(-1);
        SetTemporaryFileHookForTests(nullptr);
        SetShippedDataFolder("");
        SetFileStampFilterForTests(nullptr);
    }
    // A member initialiser runs when the fixture is constructed, before SetUp, so SetUp can create
    // the folder it names.
    String Dir = TestSupport::Sandbox("files");
    void SetUp() override { ASSERT_TRUE(ForceProgramFolders(Dir)); }
    String At(const String& name) const { return Dir + "/" + name; }
};

// One path and the four parts the Extract functions should give it. Path keeps the last delimiter;
// Dir drops it, except at the root ("/") or after another delimiter ("site//").
struct PathCase {
    String FileName, Path, Dir, Name, Ext;
};

// Only the last dot of the name part starts the extension. "archive.tar.gz" gives ".gz", the dot
// in "v1.2" is ignored for "README", and a name that starts with a dot is all extension
// (".htaccess").
TEST_F(FileUtilsTest, SplitsPathsAtTheLastDelimiter) {
    std::vector<PathCase> cases = {
        {"/site/v1.2/index.htm", "/site/v1.2/", "/site/v1.2", "index.htm", ".htm"},
        {"/site/v1.2/README", "/site/v1.2/", "/site/v1.2", "README", ""},
        {"archive.tar.gz", "", "", "archive.tar.gz", ".gz"},
        {"/index.htm", "/", "/", "index.htm", ".htm"},
        {"/site/pages/", "/site/pages/", "/site/pages", "", ""},
        {"site//a.b", "site//", "site//", "a.b", ".b"},
        {".htaccess", "", "", ".htaccess", ".htaccess"},
        {"", "", "", "", ""},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.FileName);
        EXPECT_EQ(ExtractFilePath(c.FileName), c.Path);
        EXPECT_EQ(ExtractFileDir(c.FileName), c.Dir);
        EXPECT_EQ(ExtractFileName(c.FileName), c.Name);
        EXPECT_EQ(ExtractFileExt(c.FileName), c.Ext);
    }
}

TEST_F(FileUtilsTest, ChangesOnlyTheExtensionOfTheName) {
    struct Case {
        String FileName, Extension, Expected;
    };
    // The dot in the folder part "v1.2" is not taken as the extension, so ".htm" is appended to
    // "page". An empty extension cuts ".gz" from "a.tar.gz".
    std::vector<Case> cases = {
        {"/site/v1.2/page", ".htm", "/site/v1.2/page.htm"},
        {"/site/page.html", ".bak", "/site/page.bak"},
        {"a.tar.gz", "", "a.tar"},
        {"page.htm", ".htmtmp", "page.htmtmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeFileExt(c.FileName, c.Extension), c.Expected) << c.FileName;
}

TEST_F(FileUtilsTest, ExpandsRelativeNamesAndTrailingDelimiters) {
    String before = GetCurrentDir();
    ASSERT_TRUE(SetCurrentDir(Dir));
    // The expected prefix comes from GetCurrentDir after the change, not from Dir, so the check
    // holds in whatever form the system reports the folder.
    String current = GetCurrentDir();
    EXPECT_EQ(ExpandFileName("a/./b/../c.htm"), current + "/a/c.htm");
    EXPECT_EQ(ExpandFileName("sub/"), current + "/sub/");
    ASSERT_TRUE(SetCurrentDir(before));
    // ".." above the root stays at the root, and doubled delimiters collapse: "/x/../../y//z"
    // becomes "/y/z".
    EXPECT_EQ(ExpandFileName("/x/../../y//z"), "/y/z");
    EXPECT_EQ(ExpandFileName("/.."), "/");

    EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/"), "/");
}

// The name the system reaches: links followed wherever they stand, dangling ones too, and ".."
// taken after the link before it; parts that are not there are kept as written.
TEST_F(FileUtilsTest, ResolvedNamesFollowEveryLinkOnTheWay) {
    // The expected names are canonical, because Dir itself may be reached through a link.
    const String real = std::filesystem::canonical(Dir).string();
    ASSERT_TRUE(ForceProgramFolders(At("deep/inner")));
    // A link to a folder, a dangling relative link, and two links that point at each other.
    std::filesystem::create_directory_symlink(real + "/deep/inner", At("toinner"));
    std::filesystem::create_symlink("gone/file", At("dangling"));
    std::filesystem::create_symlink("loop2", At("loop1"));
    std::filesystem::create_symlink("loop1", At("loop2"));
    struct TCase {
        String Name;
        String Resolved;
    } cases[] = {
        {At("deep/inner/x"), real + "/deep/inner/x"},
        {At("toinner/x"), real + "/deep/inner/x"},
        {At("toinner/../x"), real + "/deep/x"},
        {At("toinner/./a//b/"), real + "/deep/inner/a/b"},
        {At("dangling"), real + "/gone/file"},
        {At("missing/../x"), real + "/x"},
        {"/..", "/"},
    };
    // "toinner/../x" gives deep/x, because ".." is applied after toinner has become deep/inner.
    // "missing/../x" gives x, because the missing part is kept as written and ".." then removes
    // it. "dangling" is resolved against the folder of the link.
    for (const TCase& c : cases)
        EXPECT_EQ(ResolvedFileName(c.Name), c.Resolved) << c.Name;
    // With a link as the current folder, a relative name still comes back with the link followed.
    const String before = GetCurrentDir();
    ASSERT_TRUE(SetCurrentDir(At("toinner")));
    EXPECT_EQ(ResolvedFileName("x"), real + "/deep/inner/x");
    ASSERT_TRUE(SetCurrentDir(before));
    // A loop of links ends where the system gives up, inside the folder it began in.
    EXPECT_EQ(ExtractFileDir(ResolvedFileName(At("loop1"))), real);
}

TEST_F(FileUtilsTest, AtomicWriteCreatesAndReplacesKeepingPermissionsAndLinks) {
    String page = At("page.htm");
    // The length constructor keeps the zero byte and the byte after it, which a C string would cut
    // at the zero; the round trip must keep them.
    WriteProgramFile(page, String("new\0\xFF", 5));
    EXPECT_EQ(ReadFileBytes(page), String("new\0\xFF", 5));

    // Replacing the file keeps the mode it had, 0640, rather than the mode a fresh file would get.
    ASSERT_EQ(::chmod(page.c_str(), 0640), 0);
    WriteProgramFile(page, "second");
    EXPECT_EQ(ReadFileBytes(page), "second");
    EXPECT_EQ(ModeOf(page), 0640u);

    // A write through a link changes the file the link points at. lstat then shows that the name
    // is still a link, not a plain file put in its place.
    String link = At("link.htm");
    ASSERT_EQ(::symlink("page.htm", link.c_str()), 0);
    WriteProgramFile(link, "through the link");
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFileBytes(page), "through the link");
    EXPECT_EQ(FolderContents(Dir), (std::vector<String>{"link.htm", "page.htm"}));
}

// A pipe tells no size, so the bytes must come however far they outgrow the first guess.
TEST_F(FileUtilsTest, ReadsEveryByteWhateverSizeTheFileTells) {
    // An empty file gives an empty string, not an error.
    const String empty = At("empty.htm");
    WriteProgramFile(empty, "");
    EXPECT_EQ(ReadFileBytes(empty), "");

    const String pipe = At("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    String bytes;
    // Numbers separated by zero bytes ("0\0", "1\0", ...) until there are at least 200 KiB, so
    // every byte counts and a zero byte can't end the read early.
    for (int i = 0; bytes.size() < 200 * 1024; ++i)
        bytes += IntToStr(i) + '\0';
    // Opening a FIFO for writing blocks until a reader opens it, so the writer has to run on
    // another thread while this one reads; the join comes after the read returns.
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << bytes; });
    const String read = ReadFileBytes(pipe);
    writer.join();
    EXPECT_EQ(read, bytes);
}

TEST_F(FileUtilsTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    String page = At("page.htm");
    WriteProgramFile(page, "old contents");
    // The message names the file, followed by the system's text for a full disk.
    String message = "Cannot write file \"" + page + "\". No space left on device";
    // Three failure settings. After each one the old contents are still there, and the folder
    // holds page.htm alone.
    for (int64_t after : {0, 3, 11}) {
        SCOPED_TRACE(after);
        SetWriteFailureForTests(after);
        EXPECT_EQ(MessageOf<EWriteError>([&] { WriteProgramFile(page, "new contents"); }), message);
        EXPECT_EQ(ReadFileBytes(page), "old contents");
        EXPECT_EQ(FolderContents(Dir), std::vector<String>{"page.htm"});
    }
    // The last failure setting is still on, so writing a new file also fails, and no file is left
    // at its name.
    String fresh = At("fresh.htm");
    EXPECT_THROW(WriteProgramFile(fresh, "x"), EWriteError);
    EXPECT_FALSE(FileExists(fresh));
    // With the failure turned off, the same write succeeds.
    SetWriteFailureForTests(-1);
    WriteProgramFile(page, "new contents");
    EXPECT_EQ(ReadFileBytes(page), "new contents");
}

// Deferring the flushes changes when the disk is flushed, not what the files hold: each file is
// in place at once and a failed write still leaves the old one.
TEST_F(FileUtilsTest, UnderADeferredFlushEachFileIsReplacedWholeAtOnce) {
    String a = At("a.htm");
    WriteProgramFile(a, "old a");
    {
        TDeferredFlush outer;
        {
            // Nested scopes: after the inner one ends, the outer one still defers, and a write
            // inside it must still be in place at once.
            TDeferredFlush inner;
            WriteProgramFile(a, "new a");
            EXPECT_EQ(ReadFileBytes(a), "new a");
        }
        WriteProgramFile(At("b.htm"), "b");
        // The failure comes inside the deferral; a keeps "new a", and no temporary file is left
        // once the outer scope ends.
        SetWriteFailureForTests(2);
        EXPECT_THROW(WriteProgramFile(a, "newer a"), EWriteError);
        SetWriteFailureForTests(-1);
    }
    EXPECT_EQ(ReadFileBytes(a), "new a");
    EXPECT_EQ(ReadFileBytes(At("b.htm")), "b");
    EXPECT_EQ(FolderContents(Dir), (std::vector<String>{"a.htm", "b.htm"}));
}

// Where a file's stamp cannot tell a change (whole seconds, the same size, a reused number), its
// bytes do: the file stays the version written or read until a byte of it changes, however the
// bytes came in pieces (blocks of reading, a last piece of no whole word).
TEST_F(FileUtilsTest, WhereTheStampIsBlindTheBytesTell) {
    TestSupport::FrozenFileClock clock(TestSupport::FrozenFileClock::WholeSeconds, true);
    const String page = At("big.htm");
    // 3 MiB plus 13 bytes. The file is read in more than one block, and 13 is not a multiple of 8,
    // so the last piece is not a whole word.
    String bytes(3 * (1 << 20) + 13, 'a');
    const TFileVersion written = WriteProgramFile(page, bytes);
    TFileVersion read;
    EXPECT_EQ(ReadFileBytes(page, read), bytes);
    // Under the frozen clock the version is marked blind, and the read's digest must equal the one
    // the write took.
    EXPECT_TRUE(written.Blind);
    EXPECT_EQ(read.Digest, written.Digest);
    EXPECT_TRUE(FileIsAsVersion(page, written));
    // A single byte in the middle changes and the size stays the same, so only the digest can show
    // the change.
    bytes[2 * (1 << 20) + 5] = 'b';
    PlantFile(page, bytes);
    // The stamp is the same as before, yet both versions, the written one and the read one, are
    // found to differ from the file.
    EXPECT_EQ(FileStampOf(page), written.Stamp);
    EXPECT_FALSE(FileIsAsVersion(page, written));
    EXPECT_FALSE(FileIsAsVersion(page, read));
}

// The digest takes its words in lanes side by side: however the bytes come cut, into pieces that
// end inside a word or a run of lanes, the value is the one of the whole; any byte changed, two
// words swapped between lanes, or a byte of zero more gives another.
TEST(ByteDigestTest, TheSameBytesGiveTheSameValueHoweverCutAndOthersAnother) {
    String text;
    // 100 bytes of varied values: for example, at 7 gives 259 % 251 = 8. Because 251 is prime and
    // 37 is not a multiple of it, no two of the 100 bytes are equal, so no swap of words below
    // leaves the text unchanged.
    for (int at = 0; at < 100; ++at)
        text += static_cast<char>(at * 37 % 251);
    const auto digestOf = [](std::initializer_list<std::string_view> pieces) {
        TByteDigest digest;
        for (std::string_view piece : pieces)
            digest.Add(piece);
        return digest.Value();
    };
    const std::string_view whole = text;
    const uint64_t value = digestOf({whole});
    // Every pair of cut points with first <= second, 101·102/2 = 5151 splits in all, including
    // empty pieces and pieces at either end. ASSERT stops at the first mismatch rather than
    // reporting thousands.
    for (size_t first = 0; first <= whole.size(); ++first)
        for (size_t second = first; second <= whole.size(); ++second)
            ASSERT_EQ(digestOf({whole.substr(0, first), whole.substr(first, second - first),
                                whole.substr(second)}),
                      value)
                << first << " " << second;
    // Flipping the low bit of each byte in turn must change the value.
    for (size_t at = 0; at < text.size(); ++at) {
        String changed = text;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_NE(digestOf({changed}), value) << at;
    }
    // 100 / 8 gives 12 whole words, so words 0 to 10 are each swapped with the word after them, 11
    // swaps; the last 4 bytes are no whole word.
    for (size_t word = 0; word + 1 < text.size() / 8; ++word) {
        String swapped = text;
        std::swap_ranges(swapped.begin() + 8 * word, swapped.begin() + 8 * word + 8,
                         swapped.begin() + 8 * word + 8);
        EXPECT_NE(digestOf({swapped}), value) << word;
    }
    // One more byte, even a zero byte, must give another value.
    EXPECT_NE(digestOf({whole, std::string_view("\0", 1)}), value);
}

// On a file system with times to the nanosecond, a file last changed over a second ago has a
// stamp that shows any later change: it is read and written without a digest of its bytes. Its
// times must be taken to the nanosecond; cut to whole seconds, every stamp would be blind.
TEST_F(FileUtilsTest, AFileChangedOverASecondAgoHasAStampThatSeesChanges) {
    const String page = At("page.htm");
    PlantFile(page, "<p>old</p>");
    struct stat info {};
    ASSERT_EQ(::stat(page.c_str(), &info), 0);
    // Whole-second times would make this test's stamp blind, so the test is skipped.
    if (info.st_ctim.tv_nsec == 0)
        GTEST_SKIP() << "this file system keeps whole seconds";
    // Two seconds in nanoseconds.
    constexpr int64_t TwoSeconds = 2000000000;
    // The file's own times, moved back as though it had been changed two seconds ago.
    SetFileStampFilterForTests([](TFileStamp& stamp) {
        stamp.ModifiedNs -= TwoSeconds;
        stamp.ChangedNs -= TwoSeconds;
    });
    TFileVersion read;
    EXPECT_EQ(ReadFileBytes(page, read), "<p>old</p>");
    // The stamp's change time plus the two seconds taken off must equal stat's change time counted
    // to the nanosecond, seconds × 10^9 + nanoseconds, which proves the time was not cut to whole
    // seconds.
    EXPECT_EQ(read.Stamp.ChangedNs + TwoSeconds,
              int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec);
    EXPECT_FALSE(read.Blind);
    // A digest of 0 shows the bytes were not digested, because the stamp alone could tell a
    // change.
    EXPECT_EQ(read.Digest, 0u) << "the bytes were digested";
    EXPECT_FALSE(CurrentFileVersion(page).Blind);
}

TEST_F(FileUtilsTest, RefusedWritesNameTheFile) {
    String readOnly = At("locked.htm");
    WriteProgramFile(readOnly, "locked");
    // Mode 0444 makes the write refused with the system's "Permission denied"; a missing folder
    // and a name that is a folder give their own reasons. Each message names the file.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    String noFolder = At("none/page.htm");
    struct Case {
        String FileName, Reason;
    };
    for (const Case& c : std::vector<Case>{{readOnly, "Permission denied"},
                                           {noFolder, "No such file or directory"},
                                           {Dir, "Is a directory"}}) {
        EXPECT_EQ(MessageOf<EFCreateError>([&] { WriteProgramFile(c.FileName, "x"); }),
                  "Cannot create file \"" + c.FileName + "\". " + c.Reason);
    }
    EXPECT_EQ(ReadFileBytes(readOnly), "locked");
    EXPECT_TRUE(FileIsReadOnly(readOnly));
    // A failed read raises a different exception, with "open" instead of "create", and the same
    // form of message.
    EXPECT_EQ(MessageOf<EFOpenError>([&] { ReadFileBytes(noFolder); }),
              "Cannot open file \"" + noFolder + "\". No such file or directory");
}

TEST_F(FileUtilsTest, CopyFileRefusesItselfAndHonoursFailIfExists) {
    String source = At("source.htm"), target = At("target.htm");
    WriteProgramFile(source, "source");
    // Access and modification times are both set to a fixed whole second, so the test can check
    // that the copy carries the modification time over.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), times, 0), 0);

    // A copy onto itself is refused, even when the target is spelt differently with "/./", and the
    // source is left untouched.
    EXPECT_FALSE(CopyProgramFile(source, source, false));
    EXPECT_FALSE(CopyProgramFile(source, Dir + "/./source.htm", false));
    EXPECT_EQ(ReadFileBytes(source), "source");

    EXPECT_TRUE(CopyProgramFile(source, target, true));
    EXPECT_EQ(ReadFileBytes(target), "source");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);

    // The boolean is fail-if-exists: true refuses an existing target and keeps its bytes, and
    // false overwrites it.
    WriteProgramFile(target, "mine");
    EXPECT_FALSE(CopyProgramFile(source, target, true));
    EXPECT_EQ(ReadFileBytes(target), "mine");
    EXPECT_TRUE(CopyProgramFile(source, target, false));
    EXPECT_EQ(ReadFileBytes(target), "source");
    // A missing source, or a target folder that doesn't exist, gives false instead of an
    // exception.
    EXPECT_FALSE(CopyProgramFile(At("missing.htm"), target, false));
    EXPECT_FALSE(CopyProgramFile(source, At("none/target.htm"), false));
}

TEST_F(FileUtilsTest, FilesAndFolders) {
    String nested = At("a/b/c");
    // CreateProgramFolder makes one level only, so it fails while a/b is missing.
    // ForceProgramFolders makes every level and accepts a trailing delimiter.
    EXPECT_FALSE(CreateProgramFolder(nested));
    EXPECT_TRUE(ForceProgramFolders(nested + "/"));
    EXPECT_TRUE(DirectoryExists(nested));
    EXPECT_FALSE(FileExists(nested));
    // A folder has no file size: -1.
    EXPECT_EQ(FileSizeOf(nested), -1);

    String file = nested + "/f.txt";
    WriteProgramFile(file, "12345");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(DirectoryExists(file));
    EXPECT_EQ(FileSizeOf(file), 5);
    // A path that runs through a file can't be forced into folders.
    EXPECT_FALSE(ForceProgramFolders(file + "/x"));

    String other = nested + "/g.txt";
    WriteProgramFile(other, "other");
    // Renaming onto an existing file is refused and leaves that file as it was.
    EXPECT_FALSE(RenameProgramFile(file, other));
    EXPECT_EQ(ReadFileBytes(other), "other");
    EXPECT_TRUE(RenameProgramFile(file, nested + "/h.txt"));
    EXPECT_FALSE(FileExists(file));

    // A folder that still holds files is not removed, and DeleteProgramFile refuses a folder;
    // removal only works once both files are gone.
    EXPECT_FALSE(RemoveProgramFolder(nested));
    EXPECT_FALSE(DeleteProgramFile(nested));
    EXPECT_TRUE(DeleteProgramFile(other));
    EXPECT_TRUE(DeleteProgramFile(nested + "/h.txt"));
    EXPECT_TRUE(RemoveProgramFolder(nested));
    EXPECT_FALSE(DirectoryExists(nested));
}

// One name, one mask, and whether MatchesMask should accept that name.
struct MaskCase {
    String Name, Mask;
    bool Matches;
};

class Masks : public testing::TestWithParam<MaskCase> {};

TEST_P(Masks, MatchLikeTheFrameworkWithoutRegardToCase) {
    EXPECT_EQ(MatchesMask(GetParam().Name, GetParam().Mask), GetParam().Matches);
}

// Case is ignored ("a.HTML" matches "*.htm*"). "*.*" matches a name with no dot, and "*." matches
// only such names. "notes.*" matches "notes" as well. "?" stands for exactly one character,
// "*an*na" requires the name to end in "na", and an empty mask matches nothing.
INSTANTIATE_TEST_SUITE_P(
    FileUtilsTest, Masks,
    testing::Values(MaskCase{"a.HTML", "*.htm*", true}, MaskCase{"a.htm", "*.htm*", true},
                    MaskCase{"a.txt", "*.htm*", false}, MaskCase{"readme", "*.*", true},
                    MaskCase{"abc.txt", "a?c.txt", true}, MaskCase{"ac.txt", "a?c.txt", false},
                    MaskCase{"abbc.txt", "a?c.txt", false}, MaskCase{"page.htm", "*.html", false},
                    MaskCase{"INDEX.Htm", "index.htm", true}, MaskCase{"a.b.c", "*.c", true},
                    MaskCase{"banana", "*an*na", true}, MaskCase{"bananas", "*an*na", false},
                    MaskCase{"notes", "notes.*", true}, MaskCase{"notes", "*.", true},
                    MaskCase{"notes.txt", "*.", false}, MaskCase{"x", "", false}));

TEST_F(FileUtilsTest, FindFirstListsSortedMatchesWithTheAttributesAskedFor) {
    for (const char* name : {"b.htm", "A.HTML", "c.txt", ".hidden.htm"})
        WriteProgramFile(At(name), "12345");
    ASSERT_TRUE(CreateProgramFolder(At("sub")));
    ASSERT_TRUE(CreateProgramFolder(At("pages.htm")));
    ASSERT_EQ(::mkfifo(At("pipe.htm").c_str(), 0600), 0);

    struct Case {
        String Mask;
        int Attr;
        std::vector<String> Names;
    };
    // Attribute 0 lists visible regular files only: no folders, no names that start with a dot,
    // and no FIFO. faDirectory adds folders and "." and "..", and faHidden adds the dot files.
    // faAnyFile also admits the FIFO, but "*.htm" does not match "A.HTML".
    std::vector<Case> cases = {
        {"*.htm*", 0, {"A.HTML", "b.htm"}},
        {"*.htm*", faReadOnly | faArchive, {"A.HTML", "b.htm"}},
        {"*.htm*", faDirectory, {"A.HTML", "b.htm", "pages.htm"}},
        {"*", faDirectory, {".", "..", "A.HTML", "b.htm", "c.txt", "pages.htm", "sub"}},
        {"*.*", faHidden, {".hidden.htm", "A.HTML", "b.htm", "c.txt"}},
        {"*.htm", faAnyFile, {".hidden.htm", "b.htm", "pages.htm", "pipe.htm"}},
        {"x*", faAnyFile, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mask + " " + std::to_string(c.Attr));
        EXPECT_EQ(Found(At(c.Mask), c.Attr), c.Names);
    }
    TSearchRec rec;
    EXPECT_NE(FindFirst(At("x*"), faAnyFile, rec), 0);
    EXPECT_NE(FindFirst(At("none/*.*"), faAnyFile, rec), 0);
    // FindNext on a record whose FindFirst failed also reports no match.
    EXPECT_NE(FindNext(rec), 0);
}

TEST_F(FileUtilsTest, FindFirstFillsSizeTimeAndAttributes) {
    String page = At("page.htm");
    WriteProgramFile(page, "12345");
    ASSERT_EQ(::chmod(page.c_str(), 0444), 0);
    tm local{};
    // tm counts years from 1900 and months from 0, so this is 3 February 2001 at 04:05:06 local
    // time. tm_isdst -1 lets mktime decide whether daylight saving applies.
    local.tm_year = 2001 - 1900;
    local.tm_mon = 1;
    local.tm_mday = 3;
    local.tm_hour = 4;
    local.tm_min = 5;
    local.tm_sec = 6;
    local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, page.c_str(), times, 0), 0);
    ASSERT_TRUE(CreateProgramFolder(At("sub")));

    TSearchRec rec;
    ASSERT_EQ(FindFirst(At("*"), faAnyFile, rec), 0);
    std::vector<std::pair<String, int>> seen;
    do {
        seen.emplace_back(rec.Name, rec.Attr);
        // The time is a local date-time counted in days, with the time of day as the fraction:
        // 14706 s / 86400 ≈ 0.1702. The tolerance, 10^-6 day, is under a tenth of a second.
        if (rec.Name == "page.htm") {
            EXPECT_EQ(rec.Size, 5);
            // 3 February 2001 is day 36925 of the framework's calendar.
            EXPECT_NEAR(rec.Time, 36925 + (4 * 3600 + 5 * 60 + 6) / 86400.0, 1e-6);
        }
    } while (FindNext(rec) == 0);
    FindClose(rec);
    // "." and ".." come first, folders carry faDirectory, and the 0444 file carries faReadOnly and
    // no other flag.
    EXPECT_EQ(seen, (std::vector<std::pair<String, int>>{{".", faDirectory},
                                                         {"..", faDirectory},
                                                         {"page.htm", faReadOnly},
                                                         {"sub", faDirectory}}));
}

TEST_F(FileUtilsTest, ProgramFolderFollowsTheEnvironment) {
    String home = TestSupport::Sandbox("home");
    // With the program's home variable set, ProgramFolder returns that folder with a trailing
    // delimiter.
    EXPECT_EQ(ProgramFolder(), home + "/");
    {
        // Without the home variable, the folder is a subfolder of XDG_DATA_HOME. Without that
        // variable too, it is under HOME/.local/share, and it is created there. The ScopedEnv
        // objects live only until the block closes.
        ScopedEnv unsetHome("QUILTMARKER_HOME", std::nullopt);
        EXPECT_EQ(ProgramFolder(), TestSupport::Sandbox("xdg-data/quiltmarker/"));
        ScopedEnv unsetData("XDG_DATA_HOME", std::nullopt);
        ScopedEnv userHome("HOME", TestSupport::Sandbox("user"));
        EXPECT_EQ(ProgramFolder(), TestSupport::Sandbox("user/.local/share/quiltmarker/"));
        EXPECT_TRUE(DirectoryExists(TestSupport::Sandbox("user/.local/share/quiltmarker")));
    }
    // The home variable now points below a regular file, so the folder can't be created.
    ScopedEnv blocked("QUILTMARKER_HOME", At("file/home"));
    WriteProgramFile(At("file"), "in the way");
    // rfind with position 0 checks that the message starts with the prefix, so the system's reason
    // after it may be any text.
    EXPECT_EQ(MessageOf<EInOutError>([] {
                  ProgramFolder();
              }).rfind("Cannot create folder \"" + At("file/home") + "\". ", 0),
              0u);
}

TEST_F(FileUtilsTest, ProgramFolderIsSeededWithoutOverwriting) {
    String shipped = TestSupport::Sandbox("shipped");
    ASSERT_TRUE(ForceProgramFolders(shipped + "/help"));
    WriteProgramFile(shipped + "/html40.att", "shipped attributes");
    WriteProgramFile(shipped + "/exwords.txt", "shipped words");
    WriteProgramFile(shipped + "/help/index.htm", "help");
    // Spelt with a trailing delimiter, so it compares directly with ProgramFolder's result.
    String home = TestSupport::Sandbox("home/");
    WriteProgramFile(home + "exwords.txt", "my words");

    SetShippedDataFolder(shipped);
    // Seeding copies the shipped files, including the help subfolder, but keeps the user's own
    // exwords.txt.
    EXPECT_EQ(ProgramFolder(), home);
    EXPECT_EQ(ReadFileBytes(home + "exwords.txt"), "my words");
    EXPECT_EQ(ReadFileBytes(home + "html40.att"), "shipped attributes");
    EXPECT_EQ(ReadFileBytes(home + "help/index.htm"), "help");
}

// The sandbox's tmp folder is used as it is, with no subfolder made in it, in contrast to the
// shared folder below.
TEST_F(FileUtilsTest, TempFolderIsTmpDirWhenPrivate) {
    EXPECT_EQ(TempFolder(), TestSupport::Sandbox("tmp/"));
}

TEST_F(FileUtilsTest, SharedTempFolderGetsAPrivateFolderOfItsOwn) {
    String shared = TestSupport::Sandbox("shared");
    ASSERT_TRUE(CreateProgramFolder(shared));
    // 01777 is writable by everyone with the sticky bit set, so TempFolder must not use the folder
    // itself.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ScopedEnv tmpdir("TMPDIR", shared);
    String own = shared + "/quiltmarker-" + std::to_string(getuid());

    EXPECT_EQ(TempFolder(), own + "/");
    // The subfolder, named for the program and this user's id, is made with mode 0700.
    EXPECT_EQ(ModeOf(own), 0700u);
    // Loosened to 0755, the subfolder is set back to 0700 at the next call rather than refused.
    ASSERT_EQ(::chmod(own.c_str(), 0755), 0);
    EXPECT_EQ(TempFolder(), own + "/");
    EXPECT_EQ(ModeOf(own), 0700u);
}

TEST_F(FileUtilsTest, PlantedTempFolderIsRefused) {
    String shared = TestSupport::Sandbox("shared");
    ASSERT_TRUE(CreateProgramFolder(shared));
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ScopedEnv tmpdir("TMPDIR", shared);
    String own = shared + "/quiltmarker-" + std::to_string(getuid());

    // Three planted subfolders are each refused with their own reason, and each is removed before
    // the next is planted. First comes one that others may write to.
    ASSERT_TRUE(CreateProgramFolder(own));
    ASSERT_EQ(::chmod(own.c_str(), 0777), 0);
    EXPECT_EQ(MessageOf<EInOutError>([] { TempFolder(); }),
              "Cannot use the temporary folder \"" + own + "\": other users may write to it.");
    ASSERT_TRUE(RemoveProgramFolder(own));

    // A link at the subfolder's name is refused even though its target, Dir, is a folder.
    ASSERT_EQ(::symlink(Dir.c_str(), own.c_str()), 0);
    EXPECT_EQ(MessageOf<EInOutError>([] { TempFolder(); }),
              "Cannot use the temporary folder \"" + own + "\": it is not a folder.");
    ASSERT_TRUE(DeleteProgramFile(own));

    ASSERT_TRUE(CreateProgramFolder(own));
    // Giving the folder to another user id needs privilege, so without it this last case is
    // skipped.
    if (::chown(own.c_str(), getuid() + 4321, getgid()) != 0)
        GTEST_SKIP() << "only the superuser can hand the folder to another user";
    EXPECT_EQ(MessageOf<EInOutError>([] { TempFolder(); }),
              "Cannot use the temporary folder \"" + own + "\": it belongs to another user.");
}

TEST_F(FileUtilsTest, TempFileNamesAreNewPrivateFilesOfThePrefix) {
    String folder = IncludeTrailingPathDelimiter(Dir);
    std::vector<String> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(GetTempFileName(folder, "ht~"));

    // Three calls give three distinct files.
    EXPECT_EQ(FolderContents(Dir).size(), 3u);
    for (const String& name : names) {
        EXPECT_EQ(ExtractFilePath(name), folder);
        EXPECT_TRUE(MatchesMask(ExtractFileName(name), "ht~????.tmp")) << name;
        EXPECT_EQ(FileSizeOf(name), 0);
        EXPECT_EQ(ModeOf(name), 0600u);
    }
    // For a missing folder, the message shows the name pattern, with "*" in the place of the
    // generated part.
    String missing = folder + "gone/";
    EXPECT_EQ(MessageOf<EFCreateError>([&] { GetTempFileName(missing, "ht~"); }),
              "Cannot create file \"" + missing + "ht~*.tmp\". No such file or directory");
}

TEST_F(FileUtilsTest, TempFolderWithoutTmpDirIsPrivateInTmp) {
    ScopedEnv tmpdir("TMPDIR", std::nullopt);
    String expected = "/tmp/quiltmarker-" + std::to_string(getuid());
    EXPECT_EQ(TempFolder(), expected + "/");
    struct stat info {};
    // lstat, so a link at the name would show as a link instead of passing as the folder; the
    // owner and the exact mode, set-id and sticky bits included, are checked.
    ASSERT_EQ(::lstat(expected.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, geteuid());
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

// A process killed during a save, right after it made its temporary file beside fileName: the
// file it leaves and its id.
std::pair<String, pid_t> KilledSaveLeftover(const String& fileName) {
    // Returns an empty name and id 0 when the pipe can't be made; the caller's checks on the name
    // then fail.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    // The child forks off. Its hook sends the temporary file's name up the pipe and ends the
    // process with _exit the moment the file exists, so no destructor or later step of the save
    // runs, as when a process is killed.
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        SetTemporaryFileHookForTests([&](const String& tempName) {
            [[maybe_unused]] ssize_t sent = ::write(pipeEnds[1], tempName.data(), tempName.size());
            ::_exit(0);
        });
        // Reached only if the hook never ran; exit status 1 then marks that run.
        WriteProgramFile(fileName, "never written whole");
        ::_exit(1);
    }
    ::close(pipeEnds[1]);
    // The parent closes its write end first, so read returns 0 instead of blocking if the child
    // ends without sending a name.
    char name[4096];
    // waitpid reaps the child, so the id returned belongs to a process that has ended.
    ssize_t got = ::read(pipeEnds[0], name, sizeof name);
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return {got > 0 ? String(name, static_cast<size_t>(got)) : String(), child};
}

// The hidden name a save's temporary file takes: for "page.htm" and id 123,
// ".page.htm.qmsave-123-7.tmp".
String SaveTemporaryName(const String& name, pid_t pid) {
    return "." + name + ".qmsave-" + std::to_string(pid) + "-7.tmp";
}

// A name, used both for the trace and as the folder, and an action on the page that should clean
// that folder.
struct LeftoverTrigger {
    const char* Name;
    std::function<void(const String& page)> Act;
};

} // namespace

// The temporary file of a save is the program's own, stamped with its process: a later save or
// read in the folder deletes it once that process has ended, and nothing else. A save at a
// chosen name reaches its folder by a handle whose number the next folder held takes again:
// that folder is cleaned too.
TEST_F(FileUtilsTest, LeftoversOfKilledSavesGoAtTheNextSaveOrOpenInTheirFolder) {
    auto saveAtChosenName = [](const String& page) { WriteChosenFile(page, "new", wpNone); };
    // The chosen-name save appears twice, so that a second such save, in a folder of its own, is
    // shown to clean that folder as well.
    const std::vector<LeftoverTrigger> triggers = {
        {"save", [](const String& page) { WriteProgramFile(page, "new"); }},
        {"open", [](const String& page) { ReadFileBytes(page); }},
        {"chosen name", saveAtChosenName},
        {"chosen name again", saveAtChosenName},
    };
    for (const LeftoverTrigger& trigger : triggers) {
        SCOPED_TRACE(trigger.Name);
        // A fresh folder for each trigger, so each action is the first scan of its folder in this
        // run.
        const String folder = At(trigger.Name);
        ASSERT_TRUE(CreateProgramFolder(folder));
        const String page = folder + "/page.htm";
        PlantFile(page, "old");
        auto [killedLeftover, ended] = KilledSaveLeftover(page);
        ASSERT_EQ(ExtractFilePath(killedLeftover), folder + "/");
        ASSERT_TRUE(FileExists(killedLeftover));
        const String stamp = "qmsave-" + std::to_string(ended) + "-";
        struct Planted {
            String Name;
            bool Stays;
        };
        // Only the ended process's leftover for another file goes. Leftovers of this process, of
        // the parent and of id 1 stay because those processes run. Every name that differs from
        // the form stays: not hidden, no "qmsave-", another suffix, a number that starts with 0,
        // no file's name, or a placeholder of another prefix.
        const std::vector<Planted> planted = {
            {SaveTemporaryName("other.htm", ended), false},
            {SaveTemporaryName("page.htm", getpid()), true},  // this copy, still writing
            {SaveTemporaryName("page.htm", getppid()), true}, // another copy that runs
            {SaveTemporaryName("page.htm", 1), true},         // one of another user
            {"page.htm." + stamp + "7.tmp", true},            // not hidden
            {".page.htm." + std::to_string(ended) + "-7.tmp", true},
            {".page.htm." + stamp + "7.tmp.bak", true},
            {".page.htm." + stamp + "7x.tmp", true},
            {".page.htm.qmsave-" + std::to_string(ended) + ".tmp", true},
            {".page.htm.qmsave-0" + std::to_string(ended) + "-7.tmp", true},
            {"." + stamp + "7.tmp", true}, // no file's name
            {"ht~" + std::to_string(ended) + "-0001.tmp", true},
        };
        for (const Planted& file : planted)
            PlantFile(folder + "/" + file.Name);

        // One action must clean both the killed save's leftover and the planted one.
        trigger.Act(page);

        EXPECT_FALSE(FileExists(killedLeftover)) << killedLeftover;
        for (const Planted& file : planted)
            EXPECT_EQ(FileExists(folder + "/" + file.Name), file.Stays) << file.Name;
        // One scan of a folder a run: a later leftover waits for the next run.
        const String later = folder + "/" + SaveTemporaryName("later.htm", ended);
        PlantFile(later);
        trigger.Act(page);
        EXPECT_TRUE(FileExists(later));
    }
}

// The temporary file never allows more than the file it replaces, from its creation on, whatever
// the umask took; the new file ends with the old one's mode exactly. Under TPrivateWrites it is
// this user's alone, and the next write after the scope follows the umask again.
TEST_F(FileUtilsTest, TemporaryFileHasTheFinalModeFromItsCreation) {
    // Umask, the old file's mode (none means there is no old file), whether TPrivateWrites is
    // active, and the mode the file must end with.
    struct Case {
        mode_t Umask;
        std::optional<mode_t> Old;
        bool Private;
        mode_t Final;
    };
    // Without an old file, the mode follows the umask: 0666 & ~027 gives 0640. With an old file,
    // the old mode wins whatever the umask is: umask 077 still ends at 0644, and the setgid bit of
    // 02775 is kept. A private write ends at 0600 either way.
    const std::vector<Case> cases = {
        {0277, std::nullopt, true, 0600}, {022, 0644, true, 0600},
        {0, 0600, false, 0600},           {022, 0664, false, 0664},
        {077, 0644, false, 0644},         {022, 02775, false, 02775},
        {0, 0640, false, 0640},           {027, std::nullopt, false, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("umask %.3o, old %.4o", static_cast<unsigned>(c.Umask),
                            static_cast<unsigned>(c.Old.value_or(0))) +
                     (c.Private ? ", private" : ""));
        // Removed so that only the cases with an old mode start with a file; an unlink that finds
        // nothing is harmless.
        const String page = At("page.htm");
        ::unlink(page.c_str());
        if (c.Old) {
            PlantFile(page, "old");
            ASSERT_EQ(::chmod(page.c_str(), *c.Old), 0);
        }
        ScopedUmask umask(c.Umask);
        std::optional<mode_t> created;
        // The hook records the temporary file's mode at the moment it is created, before any later
        // chmod.
        SetTemporaryFileHookForTests([&](const String& tempName) { created = ModeOf(tempName); });
        {
            // Held in an optional, so the scope exists only in the private cases and ends before
            // the checks run.
            std::optional<TPrivateWrites> privateWrites;
            if (c.Private)
                privateWrites.emplace();
            WriteProgramFile(page, "new");
        }
        ASSERT_TRUE(created.has_value());
        // The created mode may be tighter than the final one but must set no bit outside it: 0600
        // passes for a final 0640, and 0644 would fail.
        EXPECT_EQ(*created & ~c.Final, 0u) << Format("%.4o", static_cast<unsigned>(*created));
        EXPECT_EQ(ModeOf(page), c.Final);
    }
}

// A placeholder carries its process: a later run deletes those of a process that ended, with the
// save leftovers beside them, and leaves the rest. The run is of a user other than the superuser,
// whose processes refuse it the signal that asks whether they run.
TEST_F(FileUtilsTest, TempFilesOfEndedRunsAreDeletedByTheirPrefixAndProcess) {
    // The name carries this process's id: the prefix, the id, "-", four characters, ".tmp". The
    // file gets mode 0600.
    const String folder = IncludeTrailingPathDelimiter(Dir);
    const String own = GetProcessTempFileName(folder, "ht~");
    EXPECT_TRUE(MatchesMask(ExtractFileName(own), "ht~" + std::to_string(getpid()) + "-????.tmp"))
        << own;
    EXPECT_EQ(ModeOf(own), 0600u);
    const pid_t ended = EndedProcessId();
    const String endedId = std::to_string(ended);
    struct Planted {
        String Name;
        bool Stays;
    };
    // Only the ended process's placeholder in the exact form, four characters with capital
    // letters, goes, and that placeholder's save leftover goes with it. Running processes (the
    // parent and id 1) keep theirs, and lower case, three or five characters, another extension,
    // another prefix or anything before the id keep theirs as well.
    const std::vector<Planted> planted = {
        {"ht~" + endedId + "-00A1.tmp", false},
        {SaveTemporaryName("ht~" + endedId + "-00A1.htmtmp", ended), false},
        {"ht~" + std::to_string(getppid()) + "-00A2.tmp", true},
        {"ht~1-00A9.tmp", true},
        {"ht~" + endedId + "-00a3.tmp", true},
        {"ht~" + endedId + "-0A4.tmp", true},
        {"ht~" + endedId + "-000A5.tmp", true},
        {"ht~" + endedId + "-00A6.htmtmp", true},
        {"xx~" + endedId + "-00A7.tmp", true},
        {"ht~x" + endedId + "-00A8.tmp", true},
    };
    for (const Planted& file : planted)
        PlantFile(folder + file.Name);

    // Opened to every user so the child can still delete in Dir once it no longer runs as the
    // superuser.
    ASSERT_EQ(::chmod(Dir.c_str(), 0777), 0);
    pid_t child = ::fork();
    if (child == 0) {
        // The child works in Dir and passes an empty folder name. Under the superuser it first
        // drops to another user id, as the test's comment requires; the exit status reports
        // whether both steps succeeded.
        bool ready = ::chdir(Dir.c_str()) == 0 && (geteuid() != 0 || ::setuid(65534) == 0);
        if (ready)
            DeleteTempFilesOfEndedRuns("", "ht~");
        ::_exit(ready ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child's exit status is 0 only if it got into Dir and, where needed, dropped to another
    // user id; otherwise the checks below would be meaningless.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // This process is still running, so its own placeholder stays.
    EXPECT_TRUE(FileExists(own));
    for (const Planted& file : planted)
        EXPECT_EQ(FileExists(folder + file.Name), file.Stays) << file.Name;
}

// A file a run made for itself beside the user's files is deleted by a later run only where its
// recorded place says it was made: in that folder, and that file when the place names it; never
// a file or link that has come to stand at the name since, nor another folder's file once the
// folder was moved away and a link put in its place. A place not in the form given deletes
// nothing.
TEST_F(FileUtilsTest, AProcessFileOfAnEndedRunIsDeletedOnlyWhereItWasMade) {
    const String mark = ".qmkind-";
    const String folder = IncludeTrailingPathDelimiter(Dir) + "site/";
    const String moved = IncludeTrailingPathDelimiter(Dir) + "moved/";
    const String other = IncludeTrailingPathDelimiter(Dir) + "other/";
    // The file is named beside page.htm with the mark; only its name is used across cases, and
    // each case plants it again.
    const String own = ProcessFileBeside(folder + "page.htm", mark);
    const String name = ExtractFileName(own);
    struct Case {
        const char* Name;
        // Gives the place recorded, given the file made; then acts as another program would.
        std::function<String()> Place;
        bool Deleted;
    };
    // A place recorded with the file's version once it exists, as opposed to the place recorded
    // from the name alone.
    auto made = [&] { return ProcessFilePlace(own, CurrentFileVersion(own)); };
    // Only the first two places delete. A different file or a link at the name, the folder moved
    // away with a link in its place, another folder's place, and every malformed place (empty,
    // extra numbers, a sign, another separator, an empty number) leave everything.
    const Case cases[] = {
        {"recorded once made", made, true},
        {"recorded before it was made", [&] { return ProcessFilePlace(own); }, true},
        {"another file put at its name",
         [&] {
             const String place = made();
             WriteProgramFile(own, "another program's");
             return place;
         },
         false},
        {"a link put at its name",
         [&] {
             const String place = ProcessFilePlace(own);
             DeleteProgramFile(own);
             std::filesystem::create_symlink(other + name, own);
             return place;
         },
         false},
        {"the folder swapped for a link",
         [&] {
             const String place = made();
             std::filesystem::rename(folder, moved);
             std::filesystem::create_directory_symlink(other, ExcludeTrailingPathDelimiter(folder));
             return place;
         },
         false},
        {"another folder's place", [&] { return ProcessFilePlace(other + name); }, false},
        {"no place", [] { return String(); }, false},
        {"more than three numbers", [&] { return ProcessFilePlace(own) + ":0:1"; }, false},
        {"a sign", [&] { return "+" + made(); }, false},
        {"another separator",
         [&] {
             String place = made();
             place[place.find(':')] = ';';
             return place;
         },
         false},
        {"an empty number", [&] { return ProcessFilePlace(own) + ":"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(ForceProgramFolders(folder));
        ASSERT_TRUE(ForceProgramFolders(other));
        PlantFile(other + name, "another folder's");
        PlantFile(own, "made");
        const String place = c.Place();
        // Kept to show that a file left in place was not rewritten either.
        const String held = ReadFileBytes(own);

        EXPECT_EQ(DeleteProcessFileOfEndedRun(own, mark, place), c.Deleted);

        EXPECT_EQ(FileExists(own), !c.Deleted);
        if (!c.Deleted) {
            EXPECT_EQ(ReadFileBytes(own), held);
        }
        EXPECT_EQ(ReadFileBytes(other + name), "another folder's");
        // In the swap case the made file now sits in moved, out of reach of the name. The link is
        // removed, and then both folders are cleared, so the next case starts afresh.
        if (std::filesystem::is_symlink(ExcludeTrailingPathDelimiter(folder))) {
            EXPECT_EQ(ReadFileBytes(moved + name), "made") << "beyond the name's reach";
            std::filesystem::remove(ExcludeTrailingPathDelimiter(folder));
        }
        std::filesystem::remove_all(moved);
        std::filesystem::remove_all(folder);
    }
}

// Times set as local date-times come back from the directory entry to the millisecond, with
// read-only and hidden as the permissions and the name give them; a missing file gives nothing.
TEST_F(FileUtilsTest, FileEntryGivesTheTimesThatWereSet) {
    String file = Dir + "/.notes.txt";
    WriteProgramFile(file, "12345");
    // Days with the time of day as the fraction: .5 is noon, and a whole number is midnight.
    double modified = 45000 + 0.5; // noon
    double accessed = 45001;       // midnight
    ASSERT_TRUE(FileSetTimes(file, modified, accessed));
    TFileEntry entry = FileEntryOf(file);
    EXPECT_TRUE(entry.Exists);
    EXPECT_EQ(entry.Size, 5);
    EXPECT_NEAR(entry.Modified, modified, 1e-8);
    EXPECT_NEAR(entry.Accessed, accessed, 1e-8);
    EXPECT_NEAR(FileModifiedTime(file), modified, 1e-8);
    // The leading dot makes the file hidden, and it carries neither faArchive nor faSysFile. A
    // tolerance of 10^-8 day is under a millisecond.
    EXPECT_EQ(entry.Attr & (faHidden | faArchive | faSysFile), faHidden);
    EXPECT_FALSE(FileEntryOf(Dir + "/gone").Exists);
    EXPECT_EQ(FileModifiedTime(Dir + "/gone"), -1);
    // A readable folder reports no problem, and a file reports the system's reason.
    EXPECT_EQ(FolderReadProblem(Dir), "");
    EXPECT_EQ(FolderReadProblem(file), "Not a directory");
}
