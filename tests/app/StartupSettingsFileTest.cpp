// What the start leaves in the settings file before any window exists: the printing defaults that
// are missing, and nothing more for the splash screen's choice, read from an empty registry and
// from one that holds a part of them.

#include "app/Startup.h"
#include "platform/Registry.h"
#include "services/ProgramSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The user's part of the file: the machine's keys are the test's own set-up.
String RegistryFileText() {
    // Binary mode keeps the file's "\r\n" line ends byte for byte, so they can be compared with
    // the text Lines builds.
    std::ifstream file(getenv("QUILTMARKER_REGISTRY"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const String whole = text.str();
    // When there is no machine section, find gives npos, and substr then keeps the whole text.
    return whole.substr(0, whole.find("[HKEY_LOCAL_MACHINE"));
}

// Each line gets "\r\n", the last one included, so a closing "" entry yields the blank line that
// ends the file: {"A", ""} gives "A\r\n\r\n".
String Lines(std::initializer_list<const char*> lines) {
    String text;
    for (const char* line : lines)
        text += String(line) + "\r\n";
    return text;
}

} // namespace

TEST(StartupSettingsFile, FromAnEmptyRegistry) {
    // The seeding runs before the splash choice is read, as at start. The expected text ends with
    // an empty Quiltmarker key, so the default "2" is returned without being written.
    SeedPrintMarginDefaults();
    EXPECT_EQ(SplashSetting(), "2");
    EXPECT_EQ(RegistryFileText(),
              Lines({"REGEDIT4", "", "[HKEY_CURRENT_USER\\RichPrint.Settings]", "",
                     "[HKEY_CURRENT_USER\\RichPrint.Settings\\Marges]",
                     "\"MarginBottom\"=hex:00,00,00,00,00,00,39,40",
                     "\"MarginTop\"=hex:00,00,00,00,00,00,34,40",
                     "\"MarginLeft\"=hex:00,00,00,00,00,00,34,40",
                     "\"MarginRight\"=hex:00,00,00,00,00,00,34,40", "\"CodeDirection\"=\"1\"",
                     "\"CodeMeasurement\"=\"1\"", "\"CodePlainText\"=\"0\"", "",
                     "[HKEY_CURRENT_USER\\Software]", "", "[HKEY_CURRENT_USER\\Software\\Olvane]",
                     "", "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker]", ""}));
}

TEST(StartupSettingsFile, OverStoredChoices) {
    {
        TRegistry reg;
        // The leading backslash names the key from the root of the current user's hive.
        ASSERT_TRUE(reg.OpenKey("\\RichPrint.Settings\\Marges", true));
        reg.WriteString("CodeMeasurement", "0");
        const double top = 12.5;
        // The double's raw bytes are stored, the same binary form the seeded margins take.
        reg.WriteBinaryData("MarginTop", &top, sizeof top);
        ASSERT_TRUE(reg.OpenKey(ProductKey, true));
        reg.WriteString("SplashScreen", "1");
    }
    SeedPrintMarginDefaults();
    EXPECT_EQ(SplashSetting(), "1");
    // Stored values stay first with their own data: CodeMeasurement keeps "0" over the default
    // "1", and MarginTop keeps bytes unlike the empty-registry default. Only the missing values
    // follow, and SplashScreen stays as written.
    EXPECT_EQ(RegistryFileText(), Lines({"REGEDIT4",
                                         "",
                                         "[HKEY_CURRENT_USER\\RichPrint.Settings]",
                                         "",
                                         "[HKEY_CURRENT_USER\\RichPrint.Settings\\Marges]",
                                         "\"CodeMeasurement\"=\"0\"",
                                         "\"MarginTop\"=hex:00,00,00,00,00,00,29,40",
                                         "\"MarginBottom\"=hex:00,00,00,00,00,00,39,40",
                                         "\"MarginLeft\"=hex:00,00,00,00,00,00,34,40",
                                         "\"MarginRight\"=hex:00,00,00,00,00,00,34,40",
                                         "\"CodeDirection\"=\"1\"",
                                         "\"CodePlainText\"=\"0\"",
                                         "",
                                         "[HKEY_CURRENT_USER\\Software]",
                                         "",
                                         "[HKEY_CURRENT_USER\\Software\\Olvane]",
                                         "",
                                         "[HKEY_CURRENT_USER\\Software\\Olvane\\Quiltmarker]",
                                         "\"SplashScreen\"=\"1\"",
                                         ""}));
}
