// Starts the platform for tests: offscreen windows, prompts answered from the test hooks, and a
// test failed for every prompt it left unanswered and every answer it queued but never used.

#include "TestSupport.h"

#include "platform/FileStamp.h"
#include "platform/Forms.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <linux/capability.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void FailUnansweredPrompt(const TestHooks::TPrompt& prompt, const String& reason) {
    ADD_FAILURE() << "Unanswered " << prompt.Kind << " \"" << prompt.Caption << "\": \""
                  << prompt.Text << "\" (" << reason << ")";
}

// The file dialogs change the current folder, as they do for the user: each test ends back in the
// folder it began in, so that no test's file lists show what the one before it left.
class PromptChecks : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        TestHooks::Reset();
        FStartFolder = std::filesystem::current_path();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        Application->ProcessMessages();
        if (TestHooks::QueuedAnswers() > 0)
            ADD_FAILURE() << "Answers queued by the test were never used:\n"
                          << TestHooks::DescribeQueuedAnswers();
        TestHooks::Reset();
        std::error_code ignored;
        std::filesystem::current_path(FStartFolder, ignored);
    }

    std::filesystem::path FStartFolder;
};

} // namespace

void TestSupport::StartPlatform(int& argc, char** argv) {
    Application->Initialize(argc, argv);
    TestHooks::Install();
    TestHooks::SetUnansweredPromptHandler(FailUnansweredPrompt);
    testing::UnitTest::GetInstance()->listeners().Append(new PromptChecks);
}

TestSupport::ShortTempFolder::ShortTempFolder() {
    char folder[] = "/tmp/qm-XXXXXX";
    if (!mkdtemp(folder))
        throw std::runtime_error("cannot make a temporary folder");
    FPath = folder;
    FEnv.emplace("TMPDIR", FPath);
}

TestSupport::ShortTempFolder::~ShortTempFolder() {
    FEnv.reset();
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
}

int TestSupport::EndedProcessId() {
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void TestSupport::PlantFile(const String& path, const String& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TestSupport::FrozenFileClock::FrozenFileClock(int64_t timeNs, bool reusedNumbers) {
    SetFileStampFilterForTests([timeNs, reusedNumbers](TFileStamp& stamp) {
        stamp.ModifiedNs = timeNs;
        stamp.ChangedNs = timeNs;
        if (reusedNumbers)
            stamp.Inode = 1;
    });
}

TestSupport::FrozenFileClock::~FrozenFileClock() {
    SetFileStampFilterForTests(nullptr);
}

int64_t TestSupport::FrozenFileClock::NowToTheNanosecond() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return int64_t{now.tv_sec} * 1000000000 + (now.tv_nsec == 0 ? 1 : now.tv_nsec);
}

mode_t TestSupport::ModeOf(const String& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

namespace {

// The thread's capability sets, through the system call: the library for them is not needed
// for two calls.
bool ThreadCapabilities(__user_cap_data_struct (&data)[2], bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

// Only the effective set changes: the permitted one keeps the capability to take back.
TestSupport::AsAnyUser::AsAnyUser() {
    __user_cap_data_struct data[2]{};
    if (!ThreadCapabilities(data, false))
        return;
    FEffective = data[0].effective;
    data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    ThreadCapabilities(data, true);
}

TestSupport::AsAnyUser::~AsAnyUser() {
    __user_cap_data_struct data[2]{};
    if (!ThreadCapabilities(data, false))
        return;
    data[0].effective = FEffective;
    ThreadCapabilities(data, true);
}
