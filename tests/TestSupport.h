#pragma once
// What every test executable shares: the per-test sandbox, the platform's start for tests and a
// few small helpers.

#include "platform/Component.h"
#include "platform/SysUtils.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace TestSupport {
// The folder of the running test; its registry file, program folder ("home") and temporary
// folder ("tmp") lie inside it.
extern String CurrentSandbox;
String Sandbox(const String& name);
// Starts the stand-in offscreen and makes any prompt that no test answered fail the test.
void StartPlatform(int& argc, char** argv);

// The message of the exception of type Error that the action raises, or "(nothing raised)".
template <typename Error, typename Action> String MessageOf(Action action) {
    try {
        action();
    } catch (const Error& error) {
        return error.Message();
    }
    return "(nothing raised)";
}

// A control, menu item or form part that the owner (the main window, a dialog) holds under its
// name, of its class: a test reaches a feature's commands as a user does, by what they are, not
// by which feature made them. Raises when there is none, naming it.
template <typename T> T& Named(const TComponent& owner, const String& name) {
    auto* found = dynamic_cast<T*>(owner.FindComponent(name));
    if (!found)
        throw Exception("no " + name + " of the wanted class in " + owner.Name());
    return *found;
}

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<String>& value) : FName(name) {
        if (const char* old = std::getenv(name))
            FOld = old;
        Set(value);
    }
    ~ScopedEnv() { Set(FOld); }

private:
    void Set(const std::optional<String>& value) {
        if (value)
            setenv(FName, value->c_str(), 1);
        else
            unsetenv(FName);
    }
    const char* FName;
    std::optional<String> FOld;
};

// A fresh temporary folder of a short path, made TMPDIR while the object lives and removed with
// it: the path of a local socket in the temporary folder must stay short, and the sandbox's own
// folder may be too deep for one.
class ShortTempFolder {
public:
    ShortTempFolder();
    ~ShortTempFolder();
    ShortTempFolder(const ShortTempFolder&) = delete;
    ShortTempFolder& operator=(const ShortTempFolder&) = delete;
    const String& Path() const { return FPath; }

private:
    String FPath;
    std::optional<ScopedEnv> FEnv;
};

// Sets the umask for one test and restores it afterwards.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : FOld(::umask(mask)) {}
    ~ScopedUmask() { ::umask(FOld); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t FOld;
};

// While one lives, the test's thread is held to the permission bits of files and folders as any
// user is, the superuser too: a folder without its write bit takes no new file.
class AsAnyUser {
public:
    AsAnyUser();
    ~AsAnyUser();
    AsAnyUser(const AsAnyUser&) = delete;
    AsAnyUser& operator=(const AsAnyUser&) = delete;

private:
    uint32_t FEffective = 0; // the capabilities the thread had
};

// The id of a process that has ended, as the names of a killed run's files carry it.
int EndedProcessId();
// Makes a file as another process would, without the program's own file routines, which look into
// the folder at their first use.
void PlantFile(const String& path, const String& bytes = "");
mode_t ModeOf(const String& path);

// While one lives, every file's stamp shows the one time given as its times, as a file system
// whose clock has not moved since would (one that keeps whole seconds when the time is a whole
// second); with reusedNumbers, every file also has the same number, as a file deleted and made
// again under the number it had.
class FrozenFileClock {
public:
    FrozenFileClock(int64_t timeNs, bool reusedNumbers);
    ~FrozenFileClock();
    FrozenFileClock(const FrozenFileClock&) = delete;
    FrozenFileClock& operator=(const FrozenFileClock&) = delete;
    // A time of whole seconds, long past.
    static constexpr int64_t WholeSeconds = int64_t{1700000000} * 1000000000;
    // Now, to the nanosecond, never a whole second.
    static int64_t NowToTheNanosecond();
};
} // namespace TestSupport
