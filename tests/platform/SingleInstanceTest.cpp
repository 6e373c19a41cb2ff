/*
 * Tests a named lock that marks a running copy of the program, and the calls a later copy makes to
 * find, query and steer that copy's windows. The lock tests create, close and probe "TestMutex"
 * and read GetLastError after each CreateMutex, so a first holder can be told from a later one.
 * The RunningCopyTest fixture turns this process into the running copy with a title, two forms and
 * the lock. AsLaterCopy then runs the later copy's calls on a second thread while the main thread
 * pumps messages, and that pumping is how those calls get their answers.
 */
#include "platform/SingleInstance.h"

#include "TestSupport.h"
#include "platform/FileUtils.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

TEST(SingleInstanceTest, LockIsHeldUntilItsHandleIsClosed) {
    HANDLE first = CreateMutex(nullptr, false, "TestMutex");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(ERROR_SUCCESS, GetLastError());

    HANDLE second = CreateMutex(nullptr, false, "TestMutex");
    EXPECT_NE(nullptr, second);
    EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());
    // The later copy letting go of its handle leaves the first one's lock in place.
    CloseHandle(second);
    // A handle created and closed at once still reports ERROR_ALREADY_EXISTS, which shows that
    // closing the second handle did not free the lock.
    CloseHandle(CreateMutex(nullptr, false, "TestMutex"));
    EXPECT_EQ(ERROR_ALREADY_EXISTS, GetLastError());

    CloseHandle(first);
    HANDLE third = CreateMutex(nullptr, false, "TestMutex");
    EXPECT_EQ(ERROR_SUCCESS, GetLastError());
    CloseHandle(third);
}

// Only a handle that took the lock holds it; looking at the lock leaves it free.
TEST(SingleInstanceTest, LockIsSeenHeldWhileAHandleThatTookItIsOpen) {
    // The lock is probed twice: if probing took the lock, the second probe would see it held.
    EXPECT_FALSE(MutexHeld("TestMutex"));
    EXPECT_FALSE(MutexHeld("TestMutex"));
    HANDLE first = CreateMutex(nullptr, false, "TestMutex");
    ASSERT_EQ(ERROR_SUCCESS, GetLastError());
    EXPECT_TRUE(MutexHeld("TestMutex"));
    HANDLE second = CreateMutex(nullptr, false, "TestMutex");
    ASSERT_EQ(ERROR_ALREADY_EXISTS, GetLastError());

    CloseHandle(first);
    // The lock is free even though the second handle is still open, because only the first handle
    // took it.
    EXPECT_FALSE(MutexHeld("TestMutex"));
    CloseHandle(second);
}

TEST(SingleInstanceTest, LockThatCannotBeTakenIsNotAnotherCopy) {
    // A folder is made where the lock's file would go, so the lock cannot be taken.
    ASSERT_TRUE(ForceProgramFolders(TempFolder() + "TestMutex.lock"));
    EXPECT_EQ(nullptr, CreateMutex(nullptr, false, "TestMutex"));
    EXPECT_NE(ERROR_SUCCESS, GetLastError());
    // The failure's error is neither success nor ERROR_ALREADY_EXISTS, so a caller cannot mistake
    // it for another copy holding the lock.
    EXPECT_NE(ERROR_ALREADY_EXISTS, GetLastError());
    EXPECT_FALSE(MutexHeld("TestMutex"));
}

TEST(SingleInstanceTest, NoRunningCopyAnswersNothing) {
    EXPECT_TRUE(RunningCopyWindows().empty());
    EXPECT_EQ(0, RunningCopyReady());
    EXPECT_EQ(0, ShowWindow(TRunningCopyWindow{1, "Quiltmarker", false, false, "TForm"}, SW_SHOW));
}

// A running copy in this process, and a later copy's calls made from another thread while this
// one handles the requests as the running copy's message loop would.
class RunningCopyTest : public testing::Test {
protected:
    // Temp is made first and reset last, so the lock is taken and released while that folder
    // exists.
    void SetUp() override {
        Temp.emplace();
        OldTitle = Application->Title();
        Application->SetTitle("Quiltmarker v.3.0d");
        Main = new TForm(Application);
        Main->SetCaption("Quiltmarker");
        Hidden = new TForm(Application);
        Hidden->SetCaption("Quiltmarker - Publisher");
        // Only Main is shown; Hidden stays hidden, which its false flags in the listing test
        // reflect.
        Main->Show();
        Lock = CreateMutex(nullptr, false, "TestMutex");
    }
    void TearDown() override {
        CloseHandle(Lock);
        Hidden->Free();
        Main->Free();
        Application->SetTitle(OldTitle);
        Temp.reset();
    }

    // The main thread pumps messages until the worker finishes; calls that wait on the running
    // copy would otherwise get no answer. done is atomic because two threads touch it, and the
    // join comes before returning because the calls capture locals by reference.
    template <typename Calls> void AsLaterCopy(Calls calls) {
        std::atomic<bool> done = false;
        std::thread later([&] {
            calls();
            done = true;
        });
        while (!done) {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        later.join();
    }

    // The handle is turned into an integer because that is how a TRunningCopyWindow stores it.
    static uintptr_t HandleOf(TForm* form) { return reinterpret_cast<uintptr_t>(form->Handle()); }

    std::optional<TestSupport::ShortTempFolder> Temp;
    String OldTitle;
    TForm* Main = nullptr;
    TForm* Hidden = nullptr;
    HANDLE Lock = nullptr;
};

TEST_F(RunningCopyTest, SaysItIsReadyOnlyOnceTheProgramHasSaidSo) {
    // Each value starts at the opposite of what is expected, so a call that never writes it fails
    // the test.
    BOOL before = 1;
    BOOL after = 0;
    AsLaterCopy([&] { before = RunningCopyReady(); });
    SetRunningCopyReady();
    AsLaterCopy([&] { after = RunningCopyReady(); });

    EXPECT_EQ(0, before);
    EXPECT_EQ(1, after);
}

TEST_F(RunningCopyTest, ListsItsWindowsInWindowOrderWithTheApplicationWindowLast) {
    Main->SetWindowState(wsMinimized);
    std::vector<TRunningCopyWindow> windows;
    AsLaterCopy([&] { windows = RunningCopyWindows(); });

    std::vector<TRunningCopyWindow> expected = {
        {HandleOf(Main), "Quiltmarker", true, true, "TForm"},
        {HandleOf(Hidden), "Quiltmarker - Publisher", false, false, "TForm"},
        {0, "Quiltmarker v.3.0d", false, false, "TApplication"},
    };
    // Forms of other tests may still be alive: only ours are compared, in their order.
    std::erase_if(windows, [&](const TRunningCopyWindow& window) {
        // Only entries equal to an expected one are kept, using TRunningCopyWindow's ==.
        return std::find(expected.begin(), expected.end(), window) == expected.end();
    });
    EXPECT_EQ(expected, windows);
}

TEST_F(RunningCopyTest, RestoresRaisesAndSendsMessagesToTheWindowAsked) {
    std::vector<TMessage> received;
    TWndMethod passOn = Main->WindowProc();
    // Only message WM_USER + 244 is caught, recorded and answered with 42. Every other message
    // goes to the saved procedure, so restoring and raising the form still work.
    Main->SetWindowProc([&](TMessage& message) {
        if (message.Msg != WM_USER + 244)
            return passOn(message);
        received.push_back(message);
        message.Result = 42;
    });
    Main->SetWindowState(wsMinimized);
    TRunningCopyWindow window{HandleOf(Main), "Quiltmarker", true, true, "TForm"};
    TRunningCopyWindow popup;
    LRESULT result = 0;
    AsLaterCopy([&] {
        ShowWindow(window, SW_SHOWDEFAULT);
        SetForegroundWindow(window);
        // No popup is open, so the window's own entry comes back.
        popup = GetLastActivePopup(window);
        result = SendMessage(window, WM_USER + 244, 7, 0);
    });

    EXPECT_EQ(wsNormal, Main->WindowState());
    EXPECT_EQ(window, popup);
    EXPECT_EQ(42, result);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ(7u, received[0].WParam);
    EXPECT_EQ(0, received[0].LParam);
    // The procedure is cleared here because it holds received and passOn by reference, and both
    // are about to go out of scope.
    Main->SetWindowProc(nullptr);
}

// A later copy's command is carried out and answered with 1; one the window does not know
// changes nothing and is answered with 0.
TEST_F(RunningCopyTest, ShowsTheWindowAsAskedAndRefusesACommandItDoesNotKnow) {
    struct Case {
        int Command;
        BOOL Result;
        bool Visible;
    };
    // Visibility carries over from one case to the next. Command 3 answers 0 and leaves the form
    // as it was: shown after SW_SHOW, hidden after SW_HIDE.
    const Case cases[] = {
        {SW_HIDE, 1, false},
        {SW_SHOW, 1, true},
        {3, 0, true}, // maximise: the window keeps its state
        {SW_HIDE, 1, false},
        {3, 0, false},
        {SW_SHOWNORMAL, 1, true},
    };
    const TRunningCopyWindow window{HandleOf(Main), "Quiltmarker", true, false, "TForm"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        BOOL result = -1;
        AsLaterCopy([&] { result = ShowWindow(window, c.Command); });
        EXPECT_EQ(c.Result, result);
        EXPECT_EQ(c.Visible, Main->Visible());
    }
}
