#pragma once
// The program itself, started by a test as a user starts it, with the test's environment.

#include "platform/Registry.h"
#include "platform/SingleInstance.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

// A copy of the program run with the environment of the test. Waits are bounded only so that a
// broken program fails the test instead of hanging it.
class TProgramRun {
public:
    explicit TProgramRun(const std::vector<String>& arguments)
        : TProgramRun(QM_TEST_EXECUTABLE, arguments) {}
    // Another build of the program, such as an installed one.
    TProgramRun(const String& program, const std::vector<String>& arguments) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const String& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&FPid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            FPid = 0;
    }
    ~TProgramRun() {
        if (Running()) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
    }
    bool Started() const { return FPid != 0; }
    pid_t Pid() const { return FPid; }
    bool Running() {
        if (FPid && !FStatus) {
            int status = 0;
            if (waitpid(FPid, &status, WNOHANG) == FPid)
                FStatus = status;
        }
        return FPid && !FStatus;
    }
    // The exit code, or nothing when the program has not ended normally.
    std::optional<int> ExitCode() {
        for (int i = 0; i < 3000 && Running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (Running() || !WIFEXITED(*FStatus))
            return std::nullopt;
        return WEXITSTATUS(*FStatus);
    }
    void Kill() {
        kill(FPid, SIGKILL);
        ExitCode();
    }

private:
    pid_t FPid = 0;
    std::optional<int> FStatus;
};

// The running copy's windows once one of them satisfies ready, or none when it never does.
inline std::vector<TRunningCopyWindow>
WaitForWindows(TProgramRun& program,
               const std::function<bool(const std::vector<TRunningCopyWindow>&)>& ready) {
    for (int i = 0; i < 600 && program.Running(); ++i) {
        std::vector<TRunningCopyWindow> windows = RunningCopyWindows();
        if (ready(windows))
            return windows;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

// The main window is shown and the message loop runs: the window in front is the shown main
// window, the only window shown (the splash, captioned alike, shows alone while the main window
// is made), and the application carries its full title.
inline bool MainWindowInFront(const std::vector<TRunningCopyWindow>& windows) {
    const auto shown =
        std::count_if(windows.begin(), windows.end(),
                      [](const TRunningCopyWindow& w) { return IsWindowVisible(w); });
    return windows.size() > 1 && shown == 1 && IsWindowVisible(windows.front()) &&
           windows.front().ClassName == "THTMLEMainForm" &&
           windows.front().Title == "Quiltmarker" &&
           Pos("Quiltmarker v.", windows.back().Title) == 1;
}

inline const char* const RecentFilesKey = "Software\\Olvane\\Quiltmarker\\LatestFiles";

// Every page the main window opens goes into its recent files, which it writes at its close.
inline std::set<String> RecentFiles() {
    TStringList lines;
    TRegIniFile(RecentFilesKey).ReadSectionValues("MRU Items", &lines);
    std::set<String> files;
    for (int i = 0; i < lines.Count(); ++i)
        files.insert(lines[i].substr(lines[i].find('=') + 1));
    return files;
}
