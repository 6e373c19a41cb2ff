// The program installed under a prefix of its own, as a user installs it, and started there on a
// page as the desktop's entry starts it: it finds the page, its help and its data, and writes
// nothing into the home folder outside the desktop's folders for settings, data and caches.

#include "ProgramRun.h"
#include "TestSupport.h"
#include "platform/FileUtils.h"
#include "platform/IniFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

using TestSupport::ScopedEnv;

String ShellQuoted(const String& text) {
    String quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? String("'\\''") : String(1, c);
    return quoted + "'";
}

struct TCommandResult {
    int Status = -1;
    String Output;
};

// The command's exit status and everything it printed.
TCommandResult RunCommand(const std::vector<String>& words) {
    String line;
    for (const String& word : words)
        line += ShellQuoted(word) + " ";
    TCommandResult result;
    FILE* pipe = popen((line + "2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.Output.append(buffer, read);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Width and height from a PNG file's header; zero when it is no PNG.
std::pair<int, int> PngSize(const String& fileName) {
    const String bytes = FileExists(fileName) ? ReadFileBytes(fileName) : String();
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0)
        return {0, 0};
    auto number = [&](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {number(16), number(20)};
}

// What a file holds, or a mark of its absence: the user's own manifest must come out of a test
// run exactly as it went in.
String ContentOrAbsence(const String& fileName) {
    return FileExists(fileName) ? "[" + ReadFileBytes(fileName) + "]" : String("absent");
}

// The shell lines the README gives under its paragraph that begins with `start`.
String ReadmeCommandsAfter(const String& start) {
    const String readme = ReadFileBytes(String(QM_SOURCE_DIR) + "/README.md");
    size_t at = readme.find("\n" + start);
    String commands;
    if (at == String::npos)
        return commands;
    at = readme.find("\n\n", at);
    for (size_t end; at != String::npos && at + 1 < readme.size(); at = end) {
        end = readme.find('\n', at + 1);
        const String line = readme.substr(at + 1, end == String::npos ? end : end - at - 1);
        if (line.rfind("    ", 0) == 0)
            commands += line.substr(4) + "\n";
        else if (!line.empty())
            break;
    }
    return commands;
}

String LineStarting(const String& text, const String& start) {
    const size_t at = text.find("\n" + start);
    if (at == String::npos)
        return "";
    return text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// The top folders of home under which the run wrote files.
std::set<String> FoldersWrittenIn(const String& home) {
    std::set<String> folders;
    for (const auto& entry : fs::recursive_directory_iterator(home))
        if (!entry.is_directory())
            folders.insert(fs::relative(entry.path(), home).begin()->string());
    return folders;
}

} // namespace

class InstallTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ForceProgramFolders(Home));
        ASSERT_TRUE(ForceProgramFolders(Site));
        // As the user's own install, but under a component name: cmake then lists the files in
        // a manifest of that name, and build/install_manifest.txt, which the README's uninstall
        // reads, keeps naming the files of the user's install.
        const TCommandResult install =
            RunCommand({QM_CMAKE_COMMAND, "--install", QM_BUILD_DIR, "--prefix", Prefix,
                        "--component", "Unspecified"});
        ASSERT_EQ(install.Status, 0) << install.Output;
    }

    const String UsersManifest = String(QM_BUILD_DIR) + "/install_manifest.txt";
    const String UsersManifestBefore = ContentOrAbsence(UsersManifest);

    // A space in the prefix, as in many a home folder's name, must survive the desktop entry.
    const String Prefix = TestSupport::Sandbox("installed here");
    const String Home = TestSupport::Sandbox("user");
    const String Site = TestSupport::Sandbox("site/");
};

TEST_F(InstallTest, ThePartsGoWhereTheDesktopAndTheProgramLookForThem) {
    EXPECT_TRUE(FileExists(Prefix + "/bin/quiltmarker"));
    EXPECT_TRUE(FileExists(Prefix + "/lib/quiltmarker/quiltmarker-browser.so"));
    EXPECT_FALSE(FileExists(Prefix + "/bin/quiltmarker-browser.so")) << "a library in bin/";
    EXPECT_TRUE(FileExists(Prefix + "/share/quiltmarker/help/Quiltmarker.hlp"));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const String name = IntToStr(size) + "x" + IntToStr(size);
        EXPECT_EQ(PngSize(Prefix + "/share/icons/hicolor/" + name + "/apps/quiltmarker.png"),
                  std::make_pair(size, size))
            << name;
    }
    EXPECT_TRUE(FileExists(Prefix + "/share/icons/hicolor/scalable/apps/quiltmarker.svg"));

    const String entry = Prefix + "/share/applications/quiltmarker.desktop";
    ASSERT_TRUE(FileExists(entry));
    const TCommandResult check = RunCommand({"desktop-file-validate", entry});
    EXPECT_EQ(check.Status, 0) << check.Output;
    EXPECT_EQ(check.Output, "");
    const String text = ReadFileBytes(entry);
    EXPECT_EQ(LineStarting(text, "Exec="), "Exec=\"" + Prefix + "/bin/quiltmarker\" %f");
    EXPECT_EQ(LineStarting(text, "Icon="), "Icon=quiltmarker");
    EXPECT_EQ(LineStarting(text, "MimeType="),
              "MimeType=text/html;application/xhtml+xml;text/plain;");
    EXPECT_EQ(LineStarting(text, "Categories="), "Categories=Development;WebDevelopment;");
}

TEST_F(InstallTest, TheReadmesUninstallRemovesEveryFileAndFolderOfTheInstallAndNoOther) {
    // Compared whole: a failure would print the entire manifest.
    EXPECT_TRUE(ContentOrAbsence(UsersManifest) == UsersManifestBefore)
        << "the test's install overwrote the manifest of the user's own install";

    // Everything in the fresh prefix came from the install, listed as cmake lists it.
    const String clone = TestSupport::Sandbox("clone/");
    ASSERT_TRUE(ForceProgramFolders(clone + "build"));
    String manifest;
    for (const auto& entry : fs::recursive_directory_iterator(Prefix))
        if (!entry.is_directory())
            manifest += entry.path().string() + "\n";
    WriteProgramFile(clone + "build/install_manifest.txt", manifest);
    // A file of the user's that shares a folder with the installed ones stays, and so does its
    // folder.
    WriteProgramFile(Prefix + "/share/applications/mine.desktop", "[Desktop Entry]\n");

    const String commands = ReadmeCommandsAfter("To uninstall");
    ASSERT_NE(commands.find("install_manifest.txt"), String::npos) << commands;
    const TCommandResult uninstall =
        RunCommand({"sh", "-eu", "-c", "cd " + ShellQuoted(clone) + " && " + commands});
    EXPECT_EQ(uninstall.Status, 0) << uninstall.Output;
    EXPECT_EQ(uninstall.Output, "");

    std::vector<String> left;
    for (const auto& entry : fs::recursive_directory_iterator(Prefix))
        left.push_back(fs::relative(entry.path(), Prefix).string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<String>{"share", "share/applications",
                                         "share/applications/mine.desktop"}));
    EXPECT_TRUE(DirectoryExists(Site)) << "an uninstall climbed out of the prefix";
}

TEST_F(InstallTest, TheInstalledProgramOpensAPageWithItsHelpAndDataFromItsOwnPrefix) {
    // Found only in the installed data: the program took its data from its own prefix.
    const String marker = "installed-only.txt";
    WriteProgramFile(Prefix + "/share/quiltmarker/" + marker, "installed\r\n");
    const String page = Site + "page one.html";
    WriteProgramFile(page, "<html>\r\n</html>\r\n");
    // The desktop's defaults, all below this home folder.
    ScopedEnv home("HOME", Home);
    ScopedEnv programHome("QUILTMARKER_HOME", std::nullopt);
    ScopedEnv registry("QUILTMARKER_REGISTRY", std::nullopt);
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv cache("XDG_CACHE_HOME", std::nullopt);
    TestSupport::ShortTempFolder temp;

    TProgramRun program(Prefix + "/bin/quiltmarker", {page});
    ASSERT_TRUE(program.Started());
    std::vector<TRunningCopyWindow> windows = WaitForWindows(program, MainWindowInFront);
    ASSERT_FALSE(windows.empty()) << "the installed program never showed its main window";
    SendMessage(windows.front(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.ExitCode(), 0) << [] {
        String shown;
        for (const TRunningCopyWindow& window : RunningCopyWindows())
            shown += "[" + window.Title + "] ";
        return shown;
    }();

    EXPECT_EQ(RecentFiles(), std::set<String>{page});
    const String programFolder = Home + "/.local/share/quiltmarker/";
    EXPECT_TRUE(FileExists(programFolder + marker));
    EXPECT_TRUE(DirectoryExists(programFolder + "templates"));
    // The help index and every page it names.
    const String help = programFolder + "help/";
    ASSERT_TRUE(FileExists(help + "Quiltmarker.hlp"));
    TIniFile index(help + "Quiltmarker.hlp");
    TStringList topics;
    index.ReadSectionValues("Contents", &topics);
    ASSERT_GT(topics.Count(), 0);
    for (int i = 0; i < topics.Count(); ++i) {
        const String pageName = topics[i].substr(topics[i].find('=') + 1);
        EXPECT_TRUE(FileExists(help + pageName)) << pageName;
    }
    const std::set<String> desktopFolders{".cache", ".config", ".local"};
    for (const String& folder : FoldersWrittenIn(Home))
        EXPECT_TRUE(desktopFolders.count(folder)) << "written into the home folder: " << folder;
}
