// The settings keys handed to the program's parts: the registry's store and the one a test holds
// in memory answer alike, so a part tested on the one behaves the same on the other.

#include "services/Settings.h"

#include "platform/Classes.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Copies the list into a vector so EXPECT_EQ can compare whole lists.
std::vector<String> Names(const TStringList& list) {
    std::vector<String> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list[i]);
    return names;
}

std::vector<String> ValueNames(const TSettingsKey& key) {
    TStringList names;
    key.GetValueNames(&names);
    return Names(names);
}

std::vector<String> KeyNames(const TSettingsKey& key) {
    TStringList names;
    key.GetKeyNames(&names);
    return Names(names);
}

String RegistryFileText() {
    // Reads the whole registry file named by the QUILTMARKER_REGISTRY variable, byte for byte, so
    // two snapshots can be compared.
    std::ifstream file(getenv("QUILTMARKER_REGISTRY"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Typed fixture: every test runs once against each store, and each run gets the program's key on a
// fresh store.
template <typename TStore> class SettingsKeyTest : public testing::Test {
protected:
    TSettingsKey Program = ProgramSettingsKey(std::make_shared<TStore>());
};

using Stores = testing::Types<TRegistrySettingsStore, TMemorySettingsStore>;
TYPED_TEST_SUITE(SettingsKeyTest, Stores);

TYPED_TEST(SettingsKeyTest, ValuesReadBackWithTheirTypesAndTheirOrder) {
    const TSettingsKey font = this->Program.Key("Font");
    font.WriteString("Name", "Courier New");
    font.WriteInteger("Size", -12);
    font.WriteBool("Bold", true);
    const unsigned char bytes[] = {0, 0x80, 0xff};
    font.WriteBinaryData("Colours", bytes, sizeof bytes);

    // Value names are matched regardless of case.
    EXPECT_EQ(font.ReadString("name"), "Courier New");
    EXPECT_EQ(font.ReadInteger("SIZE"), -12);
    EXPECT_TRUE(font.ReadBool("Bold"));
    font.WriteInteger("Two", 2);
    // An integer read as a boolean is true when nonzero.
    EXPECT_TRUE(font.ReadBool("Two"));
    unsigned char read[3] = {};
    // A buffer shorter than the stored bytes is refused with an exception. A large enough one gets
    // the byte count back.
    EXPECT_THROW(font.ReadBinaryData("Colours", read, 2), ERegistryException);
    EXPECT_EQ(font.ReadBinaryData("Colours", read, sizeof read), 3);
    // Built with an explicit length, because the data begins with a zero byte.
    EXPECT_EQ(String(reinterpret_cast<char*>(read), 3), String("\x00\x80\xff", 3));
    EXPECT_EQ(font.GetDataType("Size"), rdInteger);
    EXPECT_EQ(font.GetDataType("Name"), rdString);
    EXPECT_EQ(font.GetDataType("Colours"), rdBinary);
    EXPECT_EQ(font.GetDataType("Missing"), rdUnknown);

    // A value written again keeps its place and the case it was first written in.
    font.WriteString("NAME", "Arial");
    // Names are listed in the order they were first written, not sorted.
    EXPECT_EQ(ValueNames(font), (std::vector<String>{"Name", "Size", "Bold", "Colours", "Two"}));
    EXPECT_EQ(font.ReadString("Name"), "Arial");
}

TYPED_TEST(SettingsKeyTest, AMissingOrMistypedValueReadsAsTheRegistryReadsIt) {
    const TSettingsKey key = this->Program;
    key.WriteString("Text", "12");
    key.WriteInteger("Number", 7);
    // A missing string reads as empty, but a missing integer throws, as do reads whose type does
    // not match what is stored.
    EXPECT_EQ(key.ReadString("Missing"), "");
    EXPECT_THROW(key.ReadInteger("Missing"), ERegistryException);
    EXPECT_THROW(key.ReadInteger("Text"), ERegistryException);
    EXPECT_THROW(key.ReadString("Number"), ERegistryException);
    char small[1];
    EXPECT_THROW(key.ReadBinaryData("Text", small, 1), ERegistryException);
    // Reading bytes from a key that does not exist gives a count of 0 rather than an exception.
    EXPECT_EQ(key.Key("Nowhere").ReadBinaryData("Bytes", small, 1), 0);

    // ReadSetting keeps the default where the stored value does not fit.
    int number = 3;
    EXPECT_FALSE(key.Read("Text", number));
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(key.Read("Number", number));
    EXPECT_EQ(number, 7);
    // ReadOr gives the stored value when its type matches, and the default when the value is
    // missing.
    EXPECT_EQ(key.ReadOr("Text", String("x")), "12");
    EXPECT_FALSE(key.ReadOr("Number2", false));
}

TYPED_TEST(SettingsKeyTest, KeysAreMadeByWritingOrCreatingAndGoWithTheirSubkeys) {
    const TSettingsKey publish = this->Program.Key("Publish");
    // The root key with an empty path always exists; the Publish key has not been made yet.
    EXPECT_TRUE(this->Program.InRoot(HKEY_CURRENT_USER, "").Exists());
    EXPECT_FALSE(publish.Exists());
    // Reading makes nothing.
    EXPECT_EQ(publish.ReadString("PublishTo"), "");
    EXPECT_FALSE(publish.ValueExists("PublishTo"));
    EXPECT_FALSE(publish.Exists());

    // Writing into a nested path makes every key along it, and Create makes an empty key.
    publish.Key("Tags\\Deep").WriteString("A", "1");
    this->Program.Key("Copy").Create();
    EXPECT_TRUE(publish.Exists());
    // Copy is listed before Publish although Publish was made first; only direct subkeys are
    // listed.
    EXPECT_EQ(KeyNames(this->Program), (std::vector<String>{"Copy", "Publish"}));
    EXPECT_EQ(KeyNames(publish), (std::vector<String>{"Tags"}));

    // A name from the root reaches the same key.
    EXPECT_EQ(
        this->Program.Key("\\Software\\Olvane\\Quiltmarker\\Publish\\Tags\\Deep\\").ReadString("a"),
        "1");

    // Delete removes the key together with its subkeys and returns false when there is nothing
    // left to delete.
    EXPECT_TRUE(publish.Delete());
    EXPECT_FALSE(publish.Delete());
    EXPECT_FALSE(publish.Key("Tags\\Deep").Exists());
    EXPECT_EQ(KeyNames(this->Program), (std::vector<String>{"Copy"}));

    this->Program.WriteString("Gone", "x");
    // DeleteValue also ignores case, and returns false once the value is gone.
    EXPECT_TRUE(this->Program.DeleteValue("GONE"));
    EXPECT_FALSE(this->Program.DeleteValue("Gone"));
    EXPECT_FALSE(this->Program.ValueExists("Gone"));
}

TYPED_TEST(SettingsKeyTest, AnotherRootIsAnotherTree) {
    // The same store under another root and path: values written there are not seen from the
    // program key.
    const TSettingsKey machine = this->Program.InRoot(HKEY_LOCAL_MACHINE, ProductKey);
    machine.WriteString("Installed", "yes");
    EXPECT_EQ(machine.ReadString("Installed"), "yes");
    EXPECT_FALSE(this->Program.ValueExists("Installed"));
}

// The registry's keys are the program's: what a key writes is what the registry holds, and
// reading leaves the file as it was.
TEST(RegistrySettingsKeyTest, WritesReachTheRegistryAndReadsLeaveItAlone) {
    // With no store given, the program key uses the real registry store, so an independent
    // TRegistry opened read-only sees the value.
    const TSettingsKey program = ProgramSettingsKey();
    program.Key("Form State").WriteInteger("Left", 40);
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(ProductSubKey("Form State")));
    EXPECT_EQ(reg.ReadInteger("Left"), 40);

    const String written = RegistryFileText();
    // Reads, existence checks and type queries on a key that was never made must leave the
    // registry file byte for byte as it was.
    program.Key("Never").ReadString("Value");
    program.Key("Never").Exists();
    program.Key("Never").GetDataType("Value");
    EXPECT_EQ(RegistryFileText(), written);
}

} // namespace
