/*
 * Tests the INI file class against a sandboxed file: each test first writes the file's bytes with
 * Given, then builds a TIniFile on it and checks what reads return, which bytes writes leave on
 * disk and what exception a failed or refused write raises. Reads follow profile rules: section
 * and key names match case-insensitively and trimmed, one pair of matching quotes is stripped, and
 * only the first section of a repeated name counts. Writes rewrite only the line concerned and end
 * every line with CRLF. Before writing, they check that the name still leads to the file that was
 * read.
 */
#include "platform/IniFiles.h"

#include "platform/FileUtils.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Runs the action and returns the message of the EIniFileException it throws, or a fixed marker
// when nothing is thrown, so a test can search the message for the file name; any other exception
// type leaves the test.
String IniError(const std::function<void()>& action) {
    try {
        action();
    } catch (const EIniFileException& error) {
        return error.Message();
    }
    return "(nothing raised)";
}

class IniFileTest : public testing::Test {
protected:
    // The last test turns the injected failure off itself, but doing it here too means an ASSERT
    // that ends a test early still leaves later tests writing normally.
    void TearDown() override { SetWriteFailureForTests(-1); }
    // Replaces the whole file with text as given, LF endings included, so reads are tested on
    // bytes the class did not write itself.
    void Given(const String& text) { WriteProgramFile(FileName, text); }
    String Text() const { return ReadFileBytes(FileName); }
    // SeesWhatAnotherWriterPutInTheFile reads this path before any Given and expects the default,
    // so the sandbox path must not carry content over from other tests.
    String FileName = TestSupport::Sandbox("test.ini");
};

TEST_F(IniFileTest, ReadsAsTheProfileRoutinesDo) {
    // Total=99 stands before any section and must not answer Sessions/Total. Only the first
    // [Sessions] counts: total=7 repeats Total inside it and loses to the first, and [ sessions ]
    // opens a second section of the same name whose S6 is never found. The CRLF lines check that
    // carriage returns are dropped.
    Given("Total=99\n"
          "[Sessions]\n"
          "  Total =  3  \n"
          "S1=\"quoted\"\n"
          "S2='single'\n"
          "S3=\"unbalanced\n"
          "S4=\"in\"side\"\n"
          "Empty=\n"
          "total=7\n"
          "; S5=comment\n"
          "no equals sign\n"
          "[ sessions ]\n"
          "S6=in the second section of that name\n"
          "[Other]\r\n"
          "Key=value with = sign\r\n");
    TIniFile ini(FileName);
    // Quotes come off only when the value starts and ends with the same quote, so S3 keeps its
    // lone opening quote and S4 its inner one. A line starting with ';' or lacking '=' is no key,
    // and ' Other '/' key ' shows that names are trimmed before matching.
    const struct {
        const char *Section, *Name, *Expected;
    } cases[] = {
        {"Sessions", "Total", "3"},
        {"SESSIONS", "total", "3"},
        {"Sessions", "S1", "quoted"},
        {"Sessions", "S2", "single"},
        {"Sessions", "S3", "\"unbalanced"},
        {"Sessions", "S4", "in\"side"},
        {"Sessions", "Empty", ""},
        {"Sessions", "S5", "(default)"},
        {"Sessions", "no equals sign", "(default)"},
        {"Sessions", "S6", "(default)"},
        {" Other ", " key ", "value with = sign"},
        {"Missing", "Key", "(default)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Expected, ini.ReadString(c.Section, c.Name, "(default)"))
            << c.Section << "/" << c.Name;

    TStringList list;
    // ReadSection lists the keys of the first matching section in file order, once per name
    // (total=7 is left out), skipping the comment and the line without '='; TStringList::Text puts
    // CRLF after every line, the last included.
    ini.ReadSection("sessions", &list);
    EXPECT_EQ("Total\r\nS1\r\nS2\r\nS3\r\nS4\r\nEmpty\r\n", list.Text());
    // Each section name is listed once, spelled as its first header; the second [ sessions ] adds
    // nothing.
    ini.ReadSections(&list);
    EXPECT_EQ("Sessions\r\nOther\r\n", list.Text());
    ini.ReadSectionValues("other", &list);
    EXPECT_EQ("Key=value with = sign\r\n", list.Text());
    // A key with an empty value still exists, while S6, found only in the second section of that
    // name, does not.
    EXPECT_TRUE(ini.ValueExists("sessions", "EMPTY"));
    EXPECT_FALSE(ini.ValueExists("Sessions", "S6"));
}

TEST_F(IniFileTest, NumbersBoolsAndFloatsFallBackToTheDefaultOnOtherText) {
    // ReadInteger takes decimal, a sign, and 0x or $ hex (0x1F gives 31, $10 gives 16); a word, an
    // empty value or a missing key gives the default 7. ReadBool is false only for Zero here, and
    // every value that is no number gives its default true.
    Given("[N]\nDec=42\nNeg=-5\nHex=0x1F\nDollar=$10\nZero=0\nWord=abc\nEmpty=\n"
          "Float=2.5\nComma=2,5\n");
    TIniFile ini(FileName);
    const struct {
        const char* Name;
        int Integer;
        bool Bool;
    } numbers[] = {{"Dec", 42, true},  {"Neg", -5, true}, {"Hex", 31, true},  {"Dollar", 16, true},
                   {"Zero", 0, false}, {"Word", 7, true}, {"Empty", 7, true}, {"Missing", 7, true}};
    for (const auto& n : numbers) {
        EXPECT_EQ(n.Integer, ini.ReadInteger("N", n.Name, 7)) << n.Name;
        EXPECT_EQ(n.Bool, ini.ReadBool("N", n.Name, true)) << n.Name;
    }
    // ReadFloat needs a full stop as decimal separator: '2,5' is no number and yields the default
    // 1.
    EXPECT_EQ(2.5, ini.ReadFloat("N", "Float", 1));
    EXPECT_EQ(1, ini.ReadFloat("N", "Comma", 1));
    EXPECT_EQ(1, ini.ReadFloat("N", "Missing", 1));
}

TEST_F(IniFileTest, AWriteChangesOnlyItsLineKeepsTheRestAndWritesCrLf) {
    // The first line is bytes ahead of any section that parse as neither a header nor a key; the
    // expected text shows a write keeps them, with only their LF turned into CRLF.
    Given("\xA7\x01 not understood\n"
          "[Sessions]\n"
          "Total=1\n"
          "S1=45000.5\n"
          "total=9\n"
          "\n"
          "[Other]\n"
          "odd line\n");
    TIniFile ini(FileName);
    // Writing TOTAL in sessions changes the first matching key of the first matching section in
    // place, keeping the spelling Total and leaving the duplicate total=9 alone.
    ini.WriteInteger("sessions", "TOTAL", 2);
    // A new key goes after the section's last non-blank line, before the blank line that follows
    // it, even after a line that is no key (Flag after odd line). A new section is appended after
    // an inserted blank line. The value is written untrimmed, and WriteBool writes true as 1.
    ini.WriteString("Sessions", "S2", "45001.250000");
    ini.WriteString("New", "Key", " spaced ");
    ini.WriteBool("Other", "Flag", true);
    EXPECT_EQ("\xA7\x01 not understood\r\n"
              "[Sessions]\r\n"
              "Total=2\r\n"
              "S1=45000.5\r\n"
              "total=9\r\n"
              "S2=45001.250000\r\n"
              "\r\n"
              "[Other]\r\n"
              "odd line\r\n"
              "Flag=1\r\n"
              "\r\n"
              "[New]\r\n"
              "Key= spaced \r\n",
              Text());
    // A fresh instance rereads the written bytes, and the value written as ' spaced ' reads back
    // trimmed.
    TIniFile again(FileName);
    EXPECT_EQ(2, again.ReadInteger("Sessions", "Total", 0));
    EXPECT_EQ("spaced", again.ReadString("New", "Key", ""));
}

TEST_F(IniFileTest, ErasingASectionOrDeletingAKeyRemovesEveryCopy) {
    Given("[A]\nk=1\nx=2\nK=3\n[b]\ny=1\n[a]\nk=4\n");
    TIniFile ini(FileName);
    ini.DeleteKey("a", "K");
    EXPECT_FALSE(ini.ValueExists("A", "k"));
    EXPECT_EQ("[A]\r\nx=2\r\n[b]\r\ny=1\r\n[a]\r\nk=4\r\n", Text());
    ini.EraseSection("A");
    EXPECT_EQ("[b]\r\ny=1\r\n", Text());
    EXPECT_FALSE(ini.SectionExists("a"));
    EXPECT_TRUE(ini.SectionExists("B"));

    ini.WriteString("Empty", "k", "v");
    ini.DeleteKey("Empty", "k");
    EXPECT_FALSE(ini.SectionExists("Empty")); // a section without keys counts as missing
}

TEST_F(IniFileTest, SeesWhatAnotherWriterPutInTheFile) {
    // The file does not exist yet, so the first read gives the default; the later reads show each
    // read takes in what Given or another TIniFile instance wrote instead of answering from the
    // first read.
    TIniFile ini(FileName);
    EXPECT_EQ(0, ini.ReadInteger("Sessions", "Total", 0));
    Given("[Sessions]\nTotal=5\n");
    EXPECT_EQ(5, ini.ReadInteger("Sessions", "Total", 0));
    TIniFile(FileName).WriteInteger("Sessions", "Total", 6);
    EXPECT_EQ(6, ini.ReadInteger("Sessions", "Total", 0));
}

// Another program acts between the read and the write. The write raises what stands in the way,
// as the check before it finds it, and leaves the file as it was; accepted, it lands in the file
// read (or, for a file that was not there, the folder it was to be made in), on what was read, and
// the other folder stays as it is.
TEST_F(IniFileTest, AWriteGoesOnlyIntoTheFileReadAndRaisesWhatStandsInTheWay) {
    namespace fs = std::filesystem;
    // Swaps the file at the read name for a symlink to the other folder's file, so the name now
    // leads elsewhere.
    const auto linkAtName = [](const String& root) {
        fs::remove(root + "site/test.ini");
        fs::create_symlink(root + "other/test.ini", root + "site/test.ini");
    };
    // Moves the folder that was read to a new name and puts a directory symlink to the other
    // folder in its place, so the file that was read is now reached as moved/test.ini.
    const auto swapFolder = [](const String& root) {
        fs::rename(root + "site", root + "moved");
        fs::create_directory_symlink(root + "other", root + "site");
    };
    // Writes new content at the name, as another program would.
    const auto change = [](const String& root) {
        TestSupport::PlantFile(root + "site/test.ini", "[S]\r\nK=theirs\r\n");
    };
    // Problems is what the first write must be refused for; WrittenAt is where the accepted write
    // must land, which for a swapped folder is the moved folder holding the file read, never the
    // link. A link put where no file was reports wpLinkAtName, not wpLeadsElsewhere.
    const struct {
        const char* Name;
        bool ThereWhenRead;
        std::function<void(const String& root)> Meddle;
        unsigned Problems;
        const char* WrittenAt; // under the root
    } cases[] = {
        {"nothing meanwhile", true, [](const String&) {}, wpNone, "site/test.ini"},
        {"a link put at the name", true, linkAtName, wpLeadsElsewhere, "site/test.ini"},
        {"the folder swapped for a link", true, swapFolder, wpLeadsElsewhere, "moved/test.ini"},
        {"changed by another program", true, change, wpChanged, "site/test.ini"},
        {"none there, then a link put at the name", false, linkAtName, wpLinkAtName,
         "site/test.ini"},
        {"none there, then the folder swapped", false, swapFolder, wpLeadsElsewhere,
         "moved/test.ini"},
        {"none there, then made by another program", false, change, wpChanged, "site/test.ini"},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own root, so links and moved folders from one case cannot affect the
        // next.
        const String root = TestSupport::Sandbox("run" + IntToStr(++run) + "/");
        ASSERT_TRUE(ForceProgramFolders(root + "site") && ForceProgramFolders(root + "other"));
        const String others = "[S]\r\nK=other's\r\n";
        TestSupport::PlantFile(root + "other/test.ini", others);
        if (c.ThereWhenRead)
            TestSupport::PlantFile(root + "site/test.ini", "[S]\r\nK=read\r\n");
        TIniFile ini(root + "site/test.ini");
        EXPECT_EQ(ini.ReadString("S", "K", "(none)"), c.ThereWhenRead ? "read" : "(none)");
        c.Meddle(root);
        const String place = root + c.WrittenAt;
        // The target's bytes are kept so the refusal can be shown to have left them unchanged.
        const String before = FileExists(place) ? ReadFileBytes(place) : "(no file)";

        // What a write is refused for, as the check before it finds it.
        const auto refused = [&](const String& name) {
            // CheckWrite runs with no write in between, so the refusal must carry exactly the
            // problems the check just reported.
            const unsigned found = ini.CheckWrite().Problems;
            try {
                ini.WriteString("S", name, "mine");
            } catch (const EWriteRefused& refusal) {
                EXPECT_EQ(refusal.Check().Problems, found);
                return refusal.Check();
            }
            // When the write throws no EWriteRefused, a default-constructed TWriteCheck is handed
            // back for the caller's comparison.
            return TWriteCheck();
        };
        if (c.Problems != wpNone) {
            const TWriteCheck refusal = refused("New");
            EXPECT_EQ(refusal.Problems, c.Problems);
            // The refusal names the path the instance was opened with, not the place a link leads
            // to.
            EXPECT_EQ(refusal.Name, root + "site/test.ini");
            EXPECT_EQ(FileExists(place) ? ReadFileBytes(place) : "(no file)", before);
        }

        // Accepting the problems just found lets this write through. The expected bytes show it
        // merges onto what was read, not onto what the other program put there; a file that was
        // absent when read gets only the header and the new key.
        ini.AcceptProblems(c.Problems);
        ini.WriteString("S", "New", "mine");
        EXPECT_EQ(ReadFileBytes(place),
                  (c.ThereWhenRead ? "[S]\r\nK=read\r\n" : "[S]\r\n") + String("New=mine\r\n"));
        // Even where a link stood at the name, the result is a plain file, and the other folder's
        // file is untouched.
        EXPECT_FALSE(fs::is_symlink(place));
        EXPECT_EQ(ReadFileBytes(root + "other/test.ini"), others);
        EXPECT_EQ(ini.ReadString("S", "New", "(none)"), "mine");

        // What was accepted held for that write only.
        TestSupport::PlantFile(place, "[S]\r\nK=theirs again\r\n");
        EXPECT_EQ(refused("Next").Problems, wpChanged);
    }
}

// Reading again takes in what another program put in the file, so that a write made after it
// keeps that, unasked; a name that leads elsewhere now is not read again, nor a link put at the
// name of a file that was not there.
TEST_F(IniFileTest, ReadingAgainFollowsTheFileOnlyWhileItsNameLeadsThere) {
    namespace fs = std::filesystem;
    const String site = TestSupport::Sandbox("site");
    const String other = TestSupport::Sandbox("other");
    ASSERT_TRUE(ForceProgramFolders(site) && ForceProgramFolders(other));
    TestSupport::PlantFile(site + "/test.ini", "[S]\r\nK=read\r\n");
    TestSupport::PlantFile(other + "/test.ini", "[S]\r\nK=other's\r\n");
    TIniFile ini(site + "/test.ini");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "read");
    // The name still leads to the same file here, so the next read takes the change in and
    // CheckWrite then finds nothing to refuse.
    TestSupport::PlantFile(site + "/test.ini", "[S]\r\nK=theirs\r\n");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "theirs");
    EXPECT_EQ(ini.CheckWrite().Problems, wpNone);
    ini.WriteString("S", "New", "mine");
    // K=theirs survives because the write merges onto the reread content.
    EXPECT_EQ(ReadFileBytes(site + "/test.ini"), "[S]\r\nK=theirs\r\nNew=mine\r\n");

    // Once the folder is swapped for a link, reads keep answering from the last content read, the
    // own write included, not from the other folder's file.
    fs::rename(site, TestSupport::Sandbox("moved"));
    fs::create_directory_symlink(other, site);
    EXPECT_EQ(ini.ReadString("S", "K", ""), "theirs");
    EXPECT_EQ(ini.ReadString("S", "New", ""), "mine");

    // A file missing when first read is not read through a link that appears later at its name:
    // the read still gives the default, and the write check reports the link.
    TIniFile missing(other + "/missing.ini");
    EXPECT_EQ(missing.ReadString("S", "K", "(none)"), "(none)");
    fs::create_symlink(other + "/test.ini", other + "/missing.ini");
    EXPECT_EQ(missing.ReadString("S", "K", "(none)"), "(none)");
    EXPECT_EQ(missing.CheckWrite().Problems, wpLinkAtName);
}

TEST_F(IniFileTest, AWriteThatCannotBeMadeNamesTheFileAndLosesNothing) {
    Given("[Sessions]\nTotal=5\n");
    const String before = Text();
    TIniFile ini(FileName);
    // The injected failure stops the write at three different points. Each time the message names
    // the file, the disk keeps the earlier bytes and the instance still reads the old value.
    for (int64_t failAfter : {0, 5, 20}) {
        SetWriteFailureForTests(failAfter);
        const String message = IniError([&] { ini.WriteInteger("Sessions", "Total", 6); });
        EXPECT_NE(String::npos, message.find(FileName)) << message;
        EXPECT_EQ(before, Text());
        EXPECT_EQ(5, ini.ReadInteger("Sessions", "Total", 0));
    }
    SetWriteFailureForTests(-1);

    // Names and values that would read back as something else, or break the file.
    const struct {
        const char *Name, *Value;
    } refused[] = {{"a=b", "1"}, {"k", "two\r\nlines"}, {"[k", "1"}, {";k", "1"}, {" ", "1"}};
    for (const auto& r : refused)
        EXPECT_NE(String::npos,
                  IniError([&] { ini.WriteString("Sessions", r.Name, r.Value); }).find(FileName))
            << r.Name;
    EXPECT_EQ(before, Text());

    // A folder standing at the ini file's name reads as empty, and a write to it raises an error
    // naming it while the folder stays in place.
    const String folder = TestSupport::Sandbox("folder.ini");
    ASSERT_TRUE(ForceProgramFolders(folder));
    TIniFile unreadable(folder);
    EXPECT_EQ("default", unreadable.ReadString("S", "K", "default"));
    EXPECT_NE(String::npos, IniError([&] { unreadable.WriteString("S", "K", "v"); }).find(folder));
    EXPECT_TRUE(DirectoryExists(folder));

    // Writing into a folder that does not exist fails with a message naming the path.
    const String nowhere = TestSupport::Sandbox("missing/x.ini");
    EXPECT_NE(String::npos,
              IniError([&] { TIniFile(nowhere).WriteString("S", "K", "v"); }).find(nowhere));
}

} // namespace
