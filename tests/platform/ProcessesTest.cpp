/*
 * Checks how the platform layer starts other programs. SplitCommandLine cuts a command line into
 * arguments. StartProgram and OpenWithDesktop are checked through the launches they leave in
 * TestHooks. WinExec sends a WinHelp command to the help viewer and starts any other command as a
 * program. TestHooks keeps its launches and help requests from one call to the next, so each test
 * that reads them calls Reset first.
 */
#include "platform/Processes.h"
#include "TestSupport.h"
#include "platform/FileUtils.h"
#include "platform/SingleInstance.h"
#include "platform/TestHooks.h"
#include "platform/WinHelp.h"

#include <gtest/gtest.h>

// A quote only groups: "a\"b c\"d" loses its quotes and becomes the one argument "ab cd", an empty
// pair gives an empty argument, and an unclosed quote runs to the end of the line.
TEST(ProcessesTest, SplitsCommandLinesKeepingQuotedBlanks) {
    struct Case {
        String Line;
        std::vector<String> Arguments;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"   ", {}},
        {"gimp page.htm", {"gimp", "page.htm"}},
        {"  gimp \t page.htm  ", {"gimp", "page.htm"}},
        {"\"/opt/My Tools/edit\" \"/home/a b/page.htm\" -x",
         {"/opt/My Tools/edit", "/home/a b/page.htm", "-x"}},
        {"a\"b c\"d", {"ab cd"}},
        {"prog \"\"", {"prog", ""}},
        {"C:\\tools\\x.exe \"unclosed arg", {"C:\\tools\\x.exe", "unclosed arg"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitCommandLine(c.Line), c.Arguments) << c.Line;
}

TEST(ProcessesTest, StartsAreRecordedWithEveryArgumentWhole) {
    TestHooks::Reset();
    EXPECT_TRUE(StartProgram("/usr/bin/firefox", {"/home/a b/page one.htm"}));
    EXPECT_TRUE(OpenWithDesktop("mailto:someone@example.org?subject=Hi"));
    const auto& launches = TestHooks::Launches();
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[0].Program, "/usr/bin/firefox");
    EXPECT_EQ(launches[0].Arguments, std::vector<String>{"/home/a b/page one.htm"});
    // Opening with the desktop shows up as a launch of xdg-open, with the target as its only
    // argument.
    EXPECT_EQ(launches[1].Program, "xdg-open");
    EXPECT_EQ(launches[1].Arguments, std::vector<String>{"mailto:someone@example.org?subject=Hi"});
    TestHooks::Reset();
    EXPECT_TRUE(TestHooks::Launches().empty());
}

// The help program is the viewer of WinHelp.h; anything else is started as a program.
TEST(ProcessesTest, WinExecOpensTheHelpViewerOrStartsTheProgram) {
    TestHooks::Reset();
    const String dir = TestSupport::CurrentSandbox + PathDelim + "help files";
    // The folder name has a blank and the help file is passed unquoted, yet the request gets the
    // whole path: the rest of the line after the viewer's name is taken as one file name.
    ForceProgramFolders(dir);
    const String helpFile = dir + PathDelim + "ref.hlp";
    WriteProgramFile(helpFile, "[Options]\r\nTitle=Reference\r\n");

    // As with Win32 WinExec, a result above 31 means success and 2 means the file was not found;
    // the viewer's name matches in any case, with or without ".EXE".
    EXPECT_GT(WinExec("WinHelp " + helpFile, SW_SHOWNORMAL), 31u);
    EXPECT_GT(WinExec("WINHELP.EXE ", SW_SHOWNORMAL), 31u);
    EXPECT_EQ(WinExec("WinHelp " + dir + PathDelim + "missing.hlp", SW_SHOWNORMAL), 2u);
    EXPECT_EQ(WinExec("   ", SW_SHOWNORMAL), 2u);
    // Only the two successful calls leave a request: a missing help file or a blank line records
    // nothing.
    const auto& requests = TestHooks::HelpRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].HelpFile, helpFile);
    EXPECT_EQ(requests[0].Command, static_cast<UINT>(HELP_FINDER));
    EXPECT_EQ(requests[1].HelpFile, "");

    // Any other program is split as SplitCommandLine splits, so the quoted path stays one
    // argument.
    EXPECT_GT(WinExec("gimp \"/home/a b/x.png\" -n", SW_SHOWNORMAL), 31u);
    ASSERT_EQ(TestHooks::Launches().size(), 1u);
    EXPECT_EQ(TestHooks::Launches()[0].Program, "gimp");
    EXPECT_EQ(TestHooks::Launches()[0].Arguments, (std::vector<String>{"/home/a b/x.png", "-n"}));
}
