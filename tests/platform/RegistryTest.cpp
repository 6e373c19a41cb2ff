/*
 * Checks TRegistry and TRegIniFile, which keep keys and values in a text file in REGEDIT4 form at
 * the path named by QUILTMARKER_REGISTRY. StartNewRun copies that file and points the variable at
 * the copy, so a fresh TRegistry reads what a later run of the program would find. The tests cover
 * how typed values are stored and read back, the file's exact layout, names that ignore case, the
 * errors that are raised, and how key paths resolve. They also cover the two roots, the ini view
 * of a key, changes made by another copy of the program, damaged or unreadable files, writes that
 * fail partway and where the store lives by default. The fixture turns write failures off after
 * each test, so a test that stops early leaves none behind for the next.
 */
#include "platform/Registry.h"

#include "platform/FileUtils.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <vector>

using TestSupport::ScopedEnv;

namespace {

// The variable is read on every call because StartNewRun and ScopedEnv change it while a test
// runs.
String StoreFile() {
    return std::getenv("QUILTMARKER_REGISTRY");
}

// What a later run of the program finds: the same file, read afresh.
void StartNewRun() {
    // The counter gives each copy its own name (run1.reg, run2.reg, ...), so a test that starts
    // several runs never copies over an earlier one.
    static int run = 0;
    const String copy = TestSupport::Sandbox("run" + IntToStr(++run) + ".reg");
    ASSERT_TRUE(CopyProgramFile(StoreFile(), copy, false));
    // From here on, every load reads the copy, and the file written so far stays as it was.
    setenv("QUILTMARKER_REGISTRY", copy.c_str(), 1);
}

// Returns the message of an ERegistryException, or "(nothing raised)" if the action returns
// normally; any other exception passes through.
String RegistryError(const std::function<void()>& action) {
    try {
        action();
    } catch (const ERegistryException& error) {
        return error.Message();
    }
    return "(nothing raised)";
}

// Text() ends every entry with CR LF, which is why the expected name lists end in "\r\n".
String Names(TStrings& list) {
    return list.Text();
}

class RegistryTest : public testing::Test {
protected:
    void TearDown() override { SetWriteFailureForTests(-1); }
    // An ASSERT in a helper returns only from the helper, so a failed open still lets the test go
    // on and fail at its next check.
    void Open(const String& key) { ASSERT_TRUE(Reg.OpenKey(key, true)) << key; }
    TRegistry Reg;
};

TEST_F(RegistryTest, TypedValuesSurviveANewRunByteForByte) {
    // The loop writes 200 bytes of i*7 truncated to char, so the blob holds high bytes as well as
    // NUL.
    String blob;
    for (int i = 0; i < 200; ++i)
        blob += static_cast<char>(i * 7);
    // The strings carry quotes, backslashes, line ends, an embedded NUL (kept by the length-taking
    // constructor), an empty value and high bytes, each of which the file must store and give back
    // unchanged.
    const struct {
        String Name, Text;
    } strings[] = {
        {"Masks", "*.htm\xA7*.gif\xA7"},
        {"Path", "C:\\dir \"quoted\"\\"},
        {"Lines", "one\r\ntwo\n"},
        {"Zero", String("a\0b", 3)},
        {"Empty", ""},
        {"Utf8", "caf\xC3\xA9"},
    };
    Open("Software\\Olvane\\Quiltmarker");
    for (const auto& s : strings)
        Reg.WriteString(s.Name, s.Text);
    Reg.WriteInteger("Autosave", -7);
    Reg.WriteBool("PermSave", true);
    Reg.WriteFloat("MarginTop", 20.5);
    Reg.WriteBinaryData("Blob", blob.data(), static_cast<int>(blob.size()));
    // A zero-length binary value is still stored: after the new run it keeps type rdBinary and
    // size 0.
    Reg.WriteBinaryData("NoBytes", "", 0);

    StartNewRun();
    TRegistry again;
    // The leading backslash opens the path from the root.
    ASSERT_TRUE(again.OpenKeyReadOnly("\\Software\\Olvane\\Quiltmarker"));
    EXPECT_EQ("", RegistryLoadProblem());
    for (const auto& s : strings) {
        EXPECT_EQ(s.Text, again.ReadString(s.Name)) << s.Name;
        EXPECT_EQ(rdString, again.GetDataType(s.Name)) << s.Name;
        // A string's data size counts a closing NUL: "a\0b" gives 4, and "" gives 1.
        EXPECT_EQ(static_cast<int>(s.Text.size()) + 1, again.GetDataSize(s.Name)) << s.Name;
    }
    EXPECT_EQ(-7, again.ReadInteger("Autosave"));
    EXPECT_EQ(rdInteger, again.GetDataType("Autosave"));
    EXPECT_TRUE(again.ReadBool("PermSave"));
    EXPECT_EQ(20.5, again.ReadFloat("MarginTop"));
    // A float is stored as 8 bytes, the size of a double.
    EXPECT_EQ(8, again.GetDataSize("MarginTop"));
    String read(300, '\0');
    // The buffer holds more than was stored; the call returns the 200 bytes actually read.
    ASSERT_EQ(200, again.ReadBinaryData("Blob", read.data(), 300));
    EXPECT_EQ(blob, read.substr(0, 200));
    EXPECT_EQ(rdBinary, again.GetDataType("NoBytes"));
    EXPECT_EQ(0, again.GetDataSize("NoBytes"));
}

// Every key on the path gets its own section, so Software is written before Software\Olvane even
// though it holds no value.
TEST_F(RegistryTest, TheFileIsRegedit4AsRegeditWritesIt) {
    Open("Software\\Olvane");
    Reg.WriteString("Path", "C:\\dir \"q\"");
    Reg.WriteString("Masks", "a\xA7"
                             "b");
    Reg.WriteString("Lines", "a\r\n");
    Reg.WriteInteger("Autosave", -7);
    Reg.WriteFloat("Margin", 25.0);
    const String blob(40, '\x11');
    Reg.WriteBinaryData("Blob", blob.data(), 40);

    const String text = ReadFileBytes(StoreFile());
    EXPECT_EQ(0u, text.find("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                            "[HKEY_CURRENT_USER\\Software\\Olvane]\r\n"));
    // Backslashes and quotes in a string are escaped. A string with line ends is written as
    // hex(1), with its closing NUL byte. The integer -7 is written as the dword of its two's
    // complement. A float is written as plain hex of its 8 bytes.
    for (const String line : {"\"Path\"=\"C:\\\\dir \\\"q\\\"\"\r\n",
                              "\"Masks\"=\"a\xA7"
                              "b\"\r\n",
                              "\"Lines\"=hex(1):61,0d,0a,00\r\n", "\"Autosave\"=dword:fffffff9\r\n",
                              "\"Margin\"=hex:00,00,00,00,00,00,39,40\r\n"})
        EXPECT_NE(String::npos, text.find(line)) << line;
    // A long hex value goes on in further lines, as regedit wraps it.
    EXPECT_NE(String::npos, text.find("\"Blob\"=hex:11,11,"));
    // A wrapped hex value ends a line with ",\" and goes on after two blanks on the next line.
    EXPECT_NE(String::npos, text.find(",\\\r\n  11,"));
    // No line of the file is longer than 80 characters.
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != String::npos; start = end + 2)
        EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
}

// Writing under another spelling of a name replaces the value but keeps the first spelling and its
// place in the order; a value deleted and written again moves to the end.
TEST_F(RegistryTest, NamesIgnoreCaseKeepTheirFirstSpellingAndValuesTheirCreationOrder) {
    Open("Software\\Olvane\\Quiltmarker");
    Reg.WriteBool("ShowMultiMedia", true);
    Reg.WriteString("Zeta", "z");
    Reg.WriteString("Alpha", "a");
    Reg.WriteBool("SHOWMULTIMEDIA", false);
    EXPECT_FALSE(Reg.ReadBool("ShowMultimedia"));
    TStringList names;
    Reg.GetValueNames(&names);
    EXPECT_EQ("ShowMultiMedia\r\nZeta\r\nAlpha\r\n", Names(names));
    // The name matches in any case, and the second delete finds nothing and returns false.
    EXPECT_TRUE(Reg.DeleteValue("zeta"));
    EXPECT_FALSE(Reg.DeleteValue("zeta"));
    Reg.WriteString("Zeta", "again");
    // A path in other letters leads to the existing keys, so only Font is created, under the
    // spelling given here.
    Open("\\SOFTWARE\\olvane\\QUILTMARKER\\Font");

    StartNewRun();
    TRegistry again;
    ASSERT_TRUE(again.OpenKey("software\\OLVANE\\quiltmarker", false));
    again.GetValueNames(&names);
    // The new run reads the names in the order they were written, with Zeta now last.
    EXPECT_EQ("ShowMultiMedia\r\nAlpha\r\nZeta\r\n", Names(names));
    again.GetKeyNames(&names);
    EXPECT_EQ("Font\r\n", Names(names));
    ASSERT_TRUE(again.OpenKey("\\Software", false));
    again.GetKeyNames(&names);
    EXPECT_EQ("Olvane\r\n", Names(names));
}

// Type errors use the name as the caller spelled it ("autosave" stays lowercase).
TEST_F(RegistryTest, ReadingAMissingOrOtherTypedValueRaisesTheFrameworksError) {
    Open("Software\\Olvane\\Quiltmarker");
    Reg.WriteString("Autosave", "7");
    Reg.WriteInteger("Count", 3);
    const char four[4] = {1, 2, 3, 4};
    Reg.WriteBinaryData("Short", four, 4);
    char buffer[8];
    // A float needs exactly 8 binary bytes, so neither a 4-byte value nor an integer will do. A
    // binary value larger than the buffer raises the same invalid-type error.
    const struct {
        const char* What;
        std::function<void()> Read;
        String Message;
    } cases[] = {
        {"integer from a string", [&] { Reg.ReadInteger("Autosave"); },
         "Invalid data type for 'Autosave'"},
        {"bool from a string", [&] { Reg.ReadBool("autosave"); },
         "Invalid data type for 'autosave'"},
        {"string from an integer", [&] { Reg.ReadString("Count"); },
         "Invalid data type for 'Count'"},
        {"float from 4 bytes", [&] { Reg.ReadFloat("Short"); }, "Invalid data type for 'Short'"},
        {"float from an integer", [&] { Reg.ReadFloat("Count"); }, "Invalid data type for 'Count'"},
        {"binary from a string", [&] { Reg.ReadBinaryData("Autosave", buffer, 8); },
         "Invalid data type for 'Autosave'"},
        {"binary larger than the buffer", [&] { Reg.ReadBinaryData("Short", buffer, 3); },
         "Invalid data type for 'Short'"},
        {"missing integer", [&] { Reg.ReadInteger("Gone"); }, "Failed to get data for 'Gone'"},
        {"missing bool", [&] { Reg.ReadBool("Gone"); }, "Failed to get data for 'Gone'"},
        {"missing float", [&] { Reg.ReadFloat("Gone"); }, "Failed to get data for 'Gone'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Message, RegistryError(c.Read)) << c.What;

    // A missing string or binary value raises nothing: it reads as "" or 0 bytes, with type
    // rdUnknown and size -1.
    EXPECT_EQ("", Reg.ReadString("Gone"));
    EXPECT_EQ(0, Reg.ReadBinaryData("Gone", buffer, 8));
    EXPECT_EQ(rdUnknown, Reg.GetDataType("Gone"));
    EXPECT_EQ(-1, Reg.GetDataSize("Gone"));
}

TEST_F(RegistryTest, KeysOpenFromTheOpenKeyOrFromTheRootWithALeadingBackslash) {
    // Opening without create on an empty store fails and creates nothing, not even Software.
    EXPECT_FALSE(Reg.OpenKey("Software\\Olvane", false));
    EXPECT_FALSE(Reg.KeyExists("Software"));
    Open("Software\\Olvane");
    Open("Quiltmarker\\Font");
    EXPECT_EQ("Software\\Olvane\\Quiltmarker\\Font", Reg.CurrentPath());
    EXPECT_FALSE(Reg.OpenKey("Missing", false));
    EXPECT_EQ("Software\\Olvane\\Quiltmarker\\Font", Reg.CurrentPath());
    EXPECT_TRUE(Reg.CreateKey("Sub"));
    EXPECT_EQ("Software\\Olvane\\Quiltmarker\\Font", Reg.CurrentPath());
    EXPECT_TRUE(Reg.KeyExists("Sub"));
    EXPECT_TRUE(Reg.KeyExists("\\Software\\Olvane\\Quiltmarker"));
    // A path without a leading backslash is taken from the open key, and no Software lies below
    // Font.
    EXPECT_FALSE(Reg.KeyExists("Software"));
    Open("\\RichPrint.Settings\\Marges");
    // CurrentPath is given without the leading backslash; after CloseKey, paths are taken from the
    // root.
    EXPECT_EQ("RichPrint.Settings\\Marges", Reg.CurrentPath());
    Reg.CloseKey();
    EXPECT_EQ("", Reg.CurrentPath());
    EXPECT_TRUE(Reg.KeyExists("Software\\Olvane\\Quiltmarker\\Font\\Sub"));

    // Deleting a key takes its subkeys with it; deleting it again returns false.
    EXPECT_TRUE(Reg.DeleteKey("\\Software\\Olvane\\Quiltmarker"));
    EXPECT_FALSE(Reg.DeleteKey("Software\\Olvane\\Quiltmarker"));
    EXPECT_FALSE(Reg.KeyExists("Software\\Olvane\\Quiltmarker\\Font"));

    StartNewRun();
    TRegistry again;
    EXPECT_TRUE(again.KeyExists("Software\\Olvane"));
    EXPECT_FALSE(again.KeyExists("Software\\Olvane\\Quiltmarker"));
    // A key with no values is still written to the file, so it exists in the new run.
    EXPECT_TRUE(again.KeyExists("RichPrint.Settings\\Marges")); // empty, and still there
}

TEST_F(RegistryTest, TheTwoRootsAreApartAndAReadOnlyOrClosedKeyTakesNoWrite) {
    Reg.SetRootKey(HKEY_LOCAL_MACHINE);
    Open("Software\\Microsoft\\Internet Explorer\\Main");
    Reg.WriteString("Window Title", "Browser");
    // Changing the root closes the open key, and the other root's keys are not seen from here.
    Reg.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_EQ("", Reg.CurrentPath());
    EXPECT_FALSE(Reg.KeyExists("Software\\Microsoft"));

    StartNewRun();
    TRegistry reader;
    reader.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reader.OpenKeyReadOnly("Software\\Missing"));
    ASSERT_TRUE(reader.OpenKeyReadOnly("Software\\Microsoft\\Internet Explorer\\Main"));
    EXPECT_EQ("Browser", reader.ReadString("window title"));
    // A key opened read-only refuses writes with an error and deletes by returning false, and the
    // stored value stays.
    EXPECT_EQ("Failed to set data for 'Window Title'",
              RegistryError([&] { reader.WriteString("Window Title", "Mine"); }));
    EXPECT_FALSE(reader.DeleteValue("Window Title"));
    EXPECT_EQ("Browser", reader.ReadString("Window Title"));

    // A TRegistry with no key open raises on a write rather than writing anywhere.
    TRegistry closed;
    EXPECT_EQ("Failed to set data for 'X'", RegistryError([&] { closed.WriteInteger("X", 1); }));
}

// An ini file over a key opens that key when it is made. Each section is a subkey of it, and every
// value it writes is a string: -2 becomes "-2" and true becomes "1".
TEST_F(RegistryTest, AnIniFileOverAKeyKeepsSectionsAsSubkeysAndValuesAsStrings) {
    {
        TRegIniFile mru("\\Software\\Olvane\\Quiltmarker\\LatestFiles");
        EXPECT_EQ("Software\\Olvane\\Quiltmarker\\LatestFiles", mru.CurrentPath());
        mru.WriteString("MRU Items", "F0", "/home/u/b.html");
        mru.WriteString("MRU Items", "F1", "/home/u/a.html");
        // The block ends the ini file's life before a plain TRegistry reads the same keys.
        mru.WriteInteger("Toolbar", "DockRow", -2);
        mru.WriteBool("Toolbar", "Visible", true);
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Olvane\\Quiltmarker\\LatestFiles\\Toolbar", false));
    EXPECT_EQ(rdString, reg.GetDataType("DockRow"));
    EXPECT_EQ("-2", reg.ReadString("DockRow"));
    EXPECT_EQ("1", reg.ReadString("Visible"));
    reg.WriteInteger("Dword", 31);
    reg.WriteString("Hex", "0x1F");
    reg.WriteString("Word", "12px");
    reg.WriteBinaryData("Blob", "\1", 1);

    // Without a leading backslash the path still opens from the root, since a new object has no
    // open key.
    TRegIniFile ini("Software\\Olvane\\Quiltmarker\\LatestFiles");
    TStringList lines;
    // Section names match in any case.
    ini.ReadSectionValues("mru items", &lines);
    EXPECT_EQ("F0=/home/u/b.html\r\nF1=/home/u/a.html\r\n", Names(lines));
    ini.ReadSections(&lines);
    EXPECT_EQ("MRU Items\r\nToolbar\r\n", Names(lines));
    // ReadInteger accepts a decimal string, a "0x" hex string and a true integer value; text that
    // is no number, a binary value and a missing name all give the default.
    const struct {
        const char* Name;
        int Expected;
    } numbers[] = {{"DockRow", -2}, {"Dword", 31}, {"Hex", 31},
                   {"Word", 99},    {"Blob", 99},  {"Missing", 99}};
    for (const auto& n : numbers)
        EXPECT_EQ(n.Expected, ini.ReadInteger("Toolbar", n.Name, 99)) << n.Name;
    EXPECT_TRUE(ini.ReadBool("Toolbar", "Visible", false));
    // An integer value reads as its decimal text, and a binary value as the default.
    EXPECT_EQ("31", ini.ReadString("Toolbar", "Dword", ""));
    EXPECT_EQ("default", ini.ReadString("Toolbar", "Blob", "default"));
    EXPECT_EQ("default", ini.ReadString("No Section", "F0", "default"));

    // DeleteKey of the ini view removes a value, whatever the case of its name, and leaves the
    // order of the others.
    ini.DeleteKey("Toolbar", "word");
    ini.ReadSection("Toolbar", &lines);
    EXPECT_EQ("DockRow\r\nVisible\r\nDword\r\nHex\r\nBlob\r\n", Names(lines));
    // EraseSection removes the whole subkey, as the check on reg shows.
    ini.EraseSection("MRU Items");
    ini.ReadSectionValues("MRU Items", &lines);
    EXPECT_EQ(0, lines.Count());
    EXPECT_FALSE(reg.KeyExists("\\Software\\Olvane\\Quiltmarker\\LatestFiles\\MRU Items"));
}

TEST_F(RegistryTest, AChangeMadeByAnotherCopyOfTheProgramIsSeenAndKept) {
    Open("Software\\Olvane");
    Reg.WriteString("Mine", "1");
    // The file is rewritten behind the open registry, as another copy of the program would do.
    WriteProgramFile(StoreFile(), "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Olvane]\r\n"
                                  "\"Mine\"=\"1\"\r\n\"Theirs\"=\"2\"\r\n");
    // The changed file is read again before this read, so the value added outside is seen.
    EXPECT_EQ("2", Reg.ReadString("Theirs"));
    Reg.WriteString("Later", "3");

    StartNewRun();
    TRegistry again;
    ASSERT_TRUE(again.OpenKey("Software\\Olvane", false));
    TStringList names;
    again.GetValueNames(&names);
    // The write after it keeps the outside value, so the store writes from the file as it now is
    // and not from an older picture.
    EXPECT_EQ("Mine\r\nTheirs\r\nLater\r\n", Names(names));
}

// The reader takes LF line ends, comment lines starting with ';', @ for the default value, a dword
// without leading zeros, hex(2) and hex(7) values, continued hex lines, blanks around '=' and
// section names in other letters.
TEST_F(RegistryTest, ReadsWhatRegeditWritesWithLfLineEndsAndContinuedLines) {
    WriteProgramFile(StoreFile(), "REGEDIT4\n\n"
                                  "; written by hand\n"
                                  "[HKEY_CURRENT_USER\\Software\\Olvane]\n"
                                  "@=\"default\"\n"
                                  "\"Short\"=dword:1f\n"
                                  "\"Expand\"=hex(2):25,54,4d,50,25,00\n"
                                  "\"Multi\"=hex(7):61,00,00\n"
                                  "\"Long\"=hex:01,02,\\\n"
                                  "  03,04\n"
                                  "\"Spaced\" = \"x\"\n"
                                  "\n"
                                  "[hkey_current_user\\SOFTWARE\\olvane\\Sub]\n");
    ASSERT_TRUE(Reg.OpenKey("Software\\Olvane", false));
    EXPECT_EQ("", RegistryLoadProblem());
    // The default value is read under the empty name.
    EXPECT_EQ("default", Reg.ReadString(""));
    EXPECT_EQ(31, Reg.ReadInteger("Short"));
    EXPECT_EQ(rdExpandString, Reg.GetDataType("Expand"));
    EXPECT_EQ("%TMP%", Reg.ReadString("Expand"));
    // A hex(7) value keeps its 3 bytes but reads as rdUnknown; hex(2) reads as an expanded string
    // type with its text.
    EXPECT_EQ(rdUnknown, Reg.GetDataType("Multi"));
    EXPECT_EQ(3, Reg.GetDataSize("Multi"));
    char bytes[4];
    ASSERT_EQ(4, Reg.ReadBinaryData("Long", bytes, 4));
    EXPECT_EQ(String("\1\2\3\4", 4), String(bytes, 4));
    EXPECT_EQ("x", Reg.ReadString("Spaced"));
    TStringList keys;
    Reg.GetKeyNames(&keys);
    EXPECT_EQ("Sub\r\n", Names(keys));

    // Types the program never writes itself survive its rewriting of the file.
    Reg.WriteString("New", "n");
    // After a write, the file is written again with CR LF line ends. Values of types the program
    // does not write are kept as read, and a continued hex value is joined into one line.
    const String text = ReadFileBytes(StoreFile());
    for (const String line : {"@=\"default\"\r\n", "\"Expand\"=hex(2):25,54,4d,50,25,00\r\n",
                              "\"Multi\"=hex(7):61,00,00\r\n", "\"Long\"=hex:01,02,03,04\r\n"})
        EXPECT_NE(String::npos, text.find(line)) << line;
}

struct DamageCase {
    const char* What;
    String Text;
    bool AfterKept; // the value after the damage is read too
};

// A damaged line goes between Before and After. After opens the key's section again, so values
// past the damage land in the key even when the damage changed the current section.
const String Header = "REGEDIT4\r\n\r\n";
const String Before = "[HKEY_CURRENT_USER\\Software\\Olvane]\r\n\"Before\"=\"kept\"\r\n";
const String After = "\r\n[HKEY_CURRENT_USER\\Software\\Olvane]\r\n\"After\"=dword:00000002\r\n";

class DamagedRegistryTest : public RegistryTest, public testing::WithParamInterface<DamageCase> {
protected:
    // Lists the files named after the store plus ".damaged-*", as full paths made from the store's
    // folder and each found name.
    static std::vector<String> AsideFiles() {
        std::vector<String> names;
        TSearchRec rec;
        for (int found = FindFirst(StoreFile() + ".damaged-*", faAnyFile, rec); found == 0;
             found = FindNext(rec))
            names.push_back(ExtractFilePath(StoreFile()) + rec.Name);
        FindClose(rec);
        return names;
    }
};

TEST_P(DamagedRegistryTest, IsReportedOnceKeptAsideAndWhatCouldBeReadIsUsed) {
    const DamageCase& damage = GetParam();
    WriteProgramFile(StoreFile(), damage.Text);

    ASSERT_TRUE(Reg.OpenKey("Software\\Olvane", false));
    const String problem = RegistryLoadProblem();
    // The problem message names the store file and, checked below, the copy kept aside.
    EXPECT_NE(String::npos, problem.find(StoreFile())) << problem;
    EXPECT_EQ("kept", Reg.ReadString("Before"));
    if (damage.AfterKept) {
        EXPECT_EQ(2, Reg.ReadInteger("After"));
    }
    TStringList names; // the damaged line leaves no value behind
    Reg.GetValueNames(&names);
    EXPECT_EQ(damage.AfterKept ? "Before\r\nAfter\r\n" : "Before\r\n", Names(names));
    // Exactly one copy is kept aside, holding the damaged text byte for byte.
    const std::vector<String> aside = AsideFiles();
    ASSERT_EQ(1u, aside.size());
    EXPECT_NE(String::npos, problem.find(aside[0])) << problem;
    EXPECT_EQ(damage.Text, ReadFileBytes(aside[0]));

    // A later write neither makes another copy nor changes the reported problem.
    Reg.WriteString("Later", "x");
    EXPECT_EQ(problem, RegistryLoadProblem());
    EXPECT_EQ(aside, AsideFiles());
    EXPECT_EQ(damage.Text, ReadFileBytes(aside[0]));

    // The file written over the damage loads with no problem and holds Before and the later value.
    StartNewRun();
    TRegistry again;
    ASSERT_TRUE(again.OpenKey("Software\\Olvane", false));
    EXPECT_EQ("", RegistryLoadProblem());
    EXPECT_EQ("kept", again.ReadString("Before"));
    EXPECT_EQ("x", again.ReadString("Later"));
}

// "hex cut at the end" ends in a continuation with no line after it, so After is lost and
// AfterKept is false; the case without a header still loads Before and After but is reported.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedRegistryTest,
    testing::Values(
        DamageCase{"garbage line", Header + Before + "this is no registry line" + After, true},
        DamageCase{"binary bytes", Header + Before + String("\x7f\0\xff\xfe", 4) + After, true},
        DamageCase{"unknown value type", Header + Before + "\"Odd\"=float:1.5" + After, true},
        DamageCase{"unclosed string", Header + Before + "\"Open\"=\"abc" + After, true},
        DamageCase{"dword not hex", Header + Before + "\"Num\"=dword:12g4" + After, true},
        DamageCase{"unknown root key", Header + Before + "[HKEY_NOWHERE\\x]" + After, true},
        DamageCase{"hex cut after a comma", Header + Before + "\"Cut\"=hex:01,02," + After, true},
        DamageCase{"hex cut at the end", Header + Before + "\"Cut\"=hex:01,02,\\\r\n", false},
        DamageCase{"no REGEDIT4 header", Before + After, true}),
    [](const testing::TestParamInfo<DamageCase>& info) {
        // The test name is What with everything but letters and digits dropped, as parameter names
        // allow only those.
        String name;
        for (char c : String(info.param.What))
            if (isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

// The store's path is made a folder, so loading fails and is reported.
TEST_F(RegistryTest, AStoreThatCannotBeReadIsReportedAndNeverWrittenOver) {
    ASSERT_TRUE(ForceProgramFolders(StoreFile())); // a folder where the file should be
    EXPECT_FALSE(Reg.KeyExists("Software"));
    EXPECT_NE(String::npos, RegistryLoadProblem().find(StoreFile()));
    // Creating a key raises an error that names the file, and the folder is left in place.
    const String message = RegistryError([&] { Reg.OpenKey("Software", true); });
    EXPECT_NE(String::npos, message.find(StoreFile())) << message;
    EXPECT_TRUE(DirectoryExists(StoreFile()));
}

// After each failed write the file keeps its old bytes, and the value in memory goes back to "old"
// as well.
TEST_F(RegistryTest, AnInterruptedWriteLeavesTheOldFileAndTheOldValues) {
    Open("Software\\Olvane");
    Reg.WriteString("Value", "old");
    const String before = ReadFileBytes(StoreFile());
    const String longer(300, 'n');
    // failAfter goes 0, 37, 74, ... up to the length of the old file plus the new value, so the
    // failure falls at many points of writing the new file.
    for (size_t failAfter = 0; failAfter < before.size() + longer.size(); failAfter += 37) {
        SetWriteFailureForTests(static_cast<int64_t>(failAfter));
        const String message = RegistryError([&] { Reg.WriteString("Value", longer); });
        EXPECT_EQ(0u, message.find("Failed to set data for 'Value'")) << message;
        EXPECT_NE(String::npos, message.find(StoreFile())) << message;
        EXPECT_EQ(before, ReadFileBytes(StoreFile())) << failAfter;
        EXPECT_EQ("old", Reg.ReadString("Value")) << failAfter;
    }
    // A new key is also refused while writes fail, and it does not exist afterwards.
    EXPECT_NE("(nothing raised)", RegistryError([&] { Reg.CreateKey("Fresh"); }));
    SetWriteFailureForTests(-1);
    EXPECT_FALSE(Reg.KeyExists("Fresh"));
    Reg.WriteString("Value", longer);

    StartNewRun();
    TRegistry again;
    ASSERT_TRUE(again.OpenKey("Software\\Olvane", false));
    EXPECT_EQ(longer, again.ReadString("Value"));
    EXPECT_EQ("", RegistryLoadProblem());
}

// While every write fails, a value written as it is stored raises nothing: only a change is
// written.
TEST_F(RegistryTest, AValueWrittenAsItIsStoredLeavesTheFileAlone) {
    // SetWriteFailureForTests(0) makes any write fail at once, so a case raises only if it tries
    // to change the file.
    Open("Software\\Olvane");
    Reg.WriteString("Text", "same");
    Reg.WriteInteger("Number", 7);
    Reg.WriteBinaryData("Bytes", "same", 4);
    const String before = ReadFileBytes(StoreFile());
    struct TCase {
        const char* What;
        std::function<void()> Write;
        bool Changes;
    };
    // The same name in other letters is no change, but the same bytes written as a text are, since
    // the type differs; a new value is a change even when empty.
    const TCase cases[] = {
        {"the same text", [&] { Reg.WriteString("Text", "same"); }, false},
        {"the same number", [&] { Reg.WriteInteger("Number", 7); }, false},
        {"the same bytes", [&] { Reg.WriteBinaryData("Bytes", "same", 4); }, false},
        {"the same name in other letters", [&] { Reg.WriteString("TEXT", "same"); }, false},
        {"another text", [&] { Reg.WriteString("Text", "other"); }, true},
        {"a longer text", [&] { Reg.WriteString("Text", "same "); }, true},
        {"another number", [&] { Reg.WriteInteger("Number", 8); }, true},
        {"the same bytes as a text", [&] { Reg.WriteString("Bytes", "same"); }, true},
        {"a new value", [&] { Reg.WriteString("New", ""); }, true},
    };
    SetWriteFailureForTests(0);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.What);
        // The file stays as it was in every case, raising or not.
        EXPECT_EQ(test.Changes, RegistryError(test.Write) != "(nothing raised)");
        EXPECT_EQ(before, ReadFileBytes(StoreFile()));
    }
}

// Without QUILTMARKER_REGISTRY the store is quiltmarker/registry.reg under XDG_CONFIG_HOME, and
// without that under HOME/.config.
TEST_F(RegistryTest, WithoutItsOwnVariableTheStoreLivesInTheUsersConfigFolder) {
    const String config = TestSupport::Sandbox("config");
    const String home = TestSupport::Sandbox("home-folder");
    // nullopt unsets the variable while the ScopedEnv lives.
    ScopedEnv noStore("QUILTMARKER_REGISTRY", std::nullopt);
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", config);
        Open("\\Software\\Olvane");
        Reg.WriteString("Where", "xdg");
        EXPECT_TRUE(FileExists(config + "/quiltmarker/registry.reg"));
    }
    ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv homeEnv("HOME", home);
    // The path is worked out again from the environment, so the folder under HOME holds a new,
    // empty store.
    EXPECT_FALSE(Reg.KeyExists("\\Software\\Olvane"));
    Open("\\Software\\Olvane");
    Reg.WriteString("Where", "home");
    EXPECT_TRUE(FileExists(home + "/.config/quiltmarker/registry.reg"));
}

} // namespace

namespace {

// The three cases are a read-only file, a folder path that passes through a plain file, and a
// folder where the file should be.
TEST_F(RegistryTest, AStoreThatCannotBeWrittenSaysWhyAndCanKeepItsChangesInMemory) {
    struct TCase {
        const char* What;
        std::function<String()> Prepare; // returns the store's file
    };
    const String stored =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Olvane]\r\n\"Read\"=\"yes\"\r\n";
    const TCase cases[] = {
        {"a read-only file",
         [&] {
             const String file = TestSupport::Sandbox("read-only.reg");
             WriteProgramFile(file, stored);
             EXPECT_EQ(0, chmod(file.c_str(), 0444));
             return file;
         }},
        {"a folder that is a file",
         [&] {
             const String file = TestSupport::Sandbox("plain-file");
             WriteProgramFile(file, "");
             return file + "/registry.reg";
         }},
        {"a folder where the file should be",
         [&] {
             const String folder = TestSupport::Sandbox("folder.reg");
             EXPECT_TRUE(ForceProgramFolders(folder));
             return folder;
         }},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.What);
        const String file = test.Prepare();
        ScopedEnv store("QUILTMARKER_REGISTRY", file);
        // Only the read-only case has a file there; the other two paths cannot be created.
        const bool existed = FileExists(file);
        const String problem = RegistryWriteProblem();
        EXPECT_NE(String::npos, problem.find(file)) << problem;
        EXPECT_NE(String::npos, problem.find("Settings will not be saved")) << problem;

        // Once changes are kept in memory, writes succeed and read back. What the file already
        // held can still be read, while the file stays unchanged or, if there was none, is never
        // created.
        KeepRegistryChangesInMemory();
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("Software\\Olvane", true));
        reg.WriteString("Changed", "in memory");
        EXPECT_EQ("in memory", reg.ReadString("Changed"));
        EXPECT_EQ(existed ? "yes" : "", reg.ReadString("Read"));
        if (existed)
            EXPECT_EQ(stored, ReadFileBytes(file));
        else
            EXPECT_FALSE(FileExists(file));
    }
    // Another file is saved as usual.
    EXPECT_EQ("", RegistryWriteProblem());
    // Back on the fixture's store, a write reaches the file as usual.
    Open("Software\\Olvane");
    Reg.WriteString("Saved", "yes");
    EXPECT_NE(String::npos, ReadFileBytes(StoreFile()).find("\"Saved\"=\"yes\""));
}

} // namespace
