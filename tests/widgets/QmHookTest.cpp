/*
 * Tests TQmWindowHook, which adds BeforeMessage and AfterMessage events around a window's message
 * handling and keeps one record per watched window in a global hook list. Each test builds a form
 * holding a probe window. The probe window logs the probe message and WM_DESTROY and answers both
 * with 42, and the hooks from MakeHook log their own events. Probe clears the log, sends the probe
 * and returns the log, so each expectation is the order in which the hooks and the window saw one
 * message. Records given up while a message is being handled go away only when
 * Application->ProcessMessages runs, so several tests check the list before and after it. The last
 * two tests cover reading dropped file paths with DragQueryFile.
 */
#include "widgets/QmHook.h"

#include "platform/Forms.h"
#include "platform/ShellApi.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A message number past WM_USER, so only this test's window and hooks react to it.
constexpr UINT WM_PROBE = WM_USER + 1;

// A window that notes the messages that reach it and answers the probe with 42.
class TProbeWindow : public TWinControl {
public:
    TProbeWindow(TComponent* owner, std::vector<String>& log) : TWinControl(owner), FLog(log) {}
    // Every other message goes to the base procedure, so the window still gets its handle and
    // paints as usual.
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_PROBE || Message.Msg == WM_DESTROY) {
            FLog.push_back(Name() + " window");
            // The fixed result lets AfterMessage log it, which proves the after events see the
            // window's answer.
            Message.Result = 42;
            return;
        }
        TWinControl::WndProc(Message);
    }

private:
    // Refers to the fixture's Log; the window is owned by Form, which TearDown frees while the
    // fixture still exists.
    std::vector<String>& FLog;
};

class QmHookTest : public testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->SetName("Form");
        Window = MakeWindow("Box");
    }
    void TearDown() override {
        Form->Free();
        // Lets any record release queued while the form was freed run before the next test counts
        // the hook list.
        Application->ProcessMessages();
    }

    TProbeWindow* MakeWindow(const String& name) {
        auto* window = new TProbeWindow(Form, Log);
        window->SetName(name);
        window->SetParent(Form);
        return window;
    }

    // A hook that notes its events; handleBefore sets Handled in BeforeMessage.
    TQmWindowHook* MakeHook(const String& name, TWinControl* control, bool handleBefore = false) {
        auto* hook = new TQmWindowHook(Form);
        hook->SetName(name);
        // Once any hook has set handled it stays set, and only a hook made with handleBefore turns
        // it on.
        hook->BeforeMessage = [this, name, handleBefore](TObject*, TMessage& msg, bool& handled) {
            if (msg.Msg == WM_PROBE || msg.Msg == WM_DESTROY) {
                Log.push_back(name + " before");
                handled = handled || handleBefore;
            }
        };
        hook->AfterMessage = [this, name](TObject*, TMessage& msg, bool&) {
            if (msg.Msg == WM_PROBE || msg.Msg == WM_DESTROY)
                Log.push_back(name + " after " + IntToStr(msg.Result));
        };
        hook->SetWinControl(control);
        return hook;
    }

    // A hook that notes, for each drop, the window's name and every path, read as a program reads
    // them: the count, then each path into a buffer of the length asked for first.
    void NoteDrops(TWinControl* control) {
        auto* hook = new TQmWindowHook(Form);
        hook->AfterMessage = [this, control](TObject*, TMessage& msg, bool&) {
            if (msg.Msg != WM_DROPFILES)
                return;
            auto drop = reinterpret_cast<HDROP>(msg.WParam);
            Log.push_back(control->Name() + " drop");
            // Index 0xFFFFFFFF asks for the count of paths, and the count is asked again on every
            // pass.
            for (UINT i = 0; i < DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
                // A call with a null buffer gives the length without the terminator, so the string
                // is exactly that long and the read passes one more for the terminator. For
                // "/home/u/site/index.html" that is 23 and 24.
                String path(DragQueryFile(drop, i, nullptr, 0), '?');
                DragQueryFile(drop, i, path.data(), static_cast<UINT>(path.size()) + 1);
                EXPECT_EQ(path, DragQueryFileName(drop, i));
                Log.push_back(path);
            }
            // Each drop is read once and then released here.
            DragFinish(drop);
        };
        hook->SetWinControl(control);
    }

    std::vector<String> Probe(TWinControl* control) {
        Log.clear();
        // Perform delivers the message at once, so the log is complete when it returns.
        control->Perform(WM_PROBE, 0, 0);
        return Log;
    }

    std::vector<String> Log;
    TForm* Form = nullptr;
    TProbeWindow* Window = nullptr;
};

using Lines = std::vector<String>;

} // namespace

TEST_F(QmHookTest, HooksOnOneWindowShareOneRecordAndTheLatestHearsFirst) {
    MakeHook("A", Window);
    MakeHook("B", Window);
    // Both hooks on one window share a single record.
    EXPECT_EQ(GetHookList().Count(), 1);
    // B was attached last and comes first, both before and after the window.
    EXPECT_EQ(Probe(Window),
              (Lines{"B before", "A before", "Box window", "B after 42", "A after 42"}));
}

TEST_F(QmHookTest, AMessageHandledBeforeNeverReachesTheWindowNorTheOtherHooks) {
    MakeHook("A", Window);
    MakeHook("B", Window, true);
    // B is asked first and handles the message, so A, the window and both after events are all
    // skipped.
    EXPECT_EQ(Probe(Window), (Lines{"B before"}));
}

TEST_F(QmHookTest, AHandledDestroyStillReachesTheWindowAndTheHookReturnsAfterTheQueue) {
    MakeHook("A", Window, true);
    Log.clear();
    // WM_DESTROY reaches the window and the after event even though A handled it before.
    Window->Perform(WM_DESTROY, 0, 0);
    EXPECT_EQ(Log, (Lines{"A before", "Box window", "A after 42"}));
    // The window is being made again: the hook waits for the queue before it watches it.
    EXPECT_EQ(Probe(Window), (Lines{"Box window"}));
    Application->ProcessMessages();
    EXPECT_EQ(Probe(Window), (Lines{"A before"}));
}

// A hook that moves during its own event keeps the old record until the queue runs, so the record
// is not freed while its procedure is on the stack.
TEST_F(QmHookTest, MovingToAnotherWindowInsideAnEventFreesTheOldRecordLater) {
    TProbeWindow* other = MakeWindow("Other");
    TQmWindowHook* hook = MakeHook("A", Window);
    hook->BeforeMessage = [&](TObject*, TMessage& msg, bool&) {
        if (msg.Msg == WM_PROBE)
            hook->SetWinControl(other);
    };
    hook->AfterMessage = nullptr;
    // AfterMessage is cleared, so only the window logs, and the move takes effect before the next
    // message.
    EXPECT_EQ(Probe(Window), (Lines{"Box window"}));
    EXPECT_EQ(hook->WinControl(), other);
    EXPECT_EQ(GetHookList().Count(), 2);
    Application->ProcessMessages();
    EXPECT_EQ(GetHookList().Count(), 1);
    hook->BeforeMessage = [&](TObject*, TMessage& msg, bool&) {
        if (msg.Msg == WM_PROBE)
            Log.push_back("A before");
    };
    EXPECT_EQ(Probe(other), (Lines{"A before", "Other window"}));
    EXPECT_EQ(Probe(Window), (Lines{"Box window"}));
}

TEST_F(QmHookTest, FreeingTheWatchedWindowLeavesTheHookActiveWatchingNothing) {
    TQmWindowHook* hook = MakeHook("A", Window);
    // Freeing the window clears the hook's control but leaves it switched on, and the record goes
    // with the next queue.
    Window->Free();
    EXPECT_EQ(hook->WinControl(), nullptr);
    EXPECT_TRUE(hook->Active());
    Application->ProcessMessages();
    EXPECT_EQ(GetHookList().Count(), 0);
}

TEST_F(QmHookTest, AnExceptionInOneHookIsShownAndTheNextHookIsStillCalled) {
    std::vector<String> shown;
    Application->OnException = [&](TObject*, const std::exception& e) {
        shown.push_back(e.what());
    };
    MakeHook("A", Window);
    TQmWindowHook* thrower = MakeHook("B", Window);
    thrower->BeforeMessage = [](TObject*, TMessage& msg, bool&) {
        if (msg.Msg == WM_PROBE)
            throw Exception("hook failed");
    };
    Lines log = Probe(Window);
    // shown is a local variable, so the handler is dropped before the test leaves its scope.
    Application->OnException = nullptr;
    EXPECT_EQ(shown, (Lines{"hook failed"}));
    // B is newest and throws first, and nothing is logged for it. A, the window and both after
    // events still run in their usual order.
    EXPECT_EQ(log, (Lines{"A before", "Box window", "B after 42", "A after 42"}));
}

TEST_F(QmHookTest, LeavingAWindowSomeoneElseSubclassedSinceKeepsTheirProcedure) {
    TQmWindowHook* hook = MakeHook("A", Window);
    TWndMethod hooked = Window->WindowProc();
    // A second subclass now sits on top of the hook's procedure and calls it.
    Window->SetWindowProc([&](TMessage& msg) {
        if (msg.Msg == WM_PROBE)
            Log.push_back("later subclass");
        hooked(msg);
    });
    hook->SetActive(false);
    // Switching the hook off keeps the later procedure in place and only takes the hook's own
    // events out.
    EXPECT_EQ(Probe(Window), (Lines{"later subclass", "Box window"}));
}

// The record of a window whose last hook is switched off goes once the queue is handled, so it
// never outlives its window; switched on again before that, the hook keeps it.
TEST_F(QmHookTest, AWindowWhoseLastHookIsSwitchedOffKeepsNoRecord) {
    TQmWindowHook* hook = MakeHook("A", Window);
    // Off and then on again before the queue runs keeps the same record watching.
    hook->SetActive(false);
    hook->SetActive(true);
    Application->ProcessMessages();
    EXPECT_EQ(Probe(Window), (Lines{"A before", "Box window", "A after 42"}));
    hook->SetActive(false);
    Application->ProcessMessages();
    EXPECT_EQ(GetHookList().FindControlHook(Window), nullptr);
    EXPECT_EQ(Probe(Window), (Lines{"Box window"}));
}

TEST_F(QmHookTest, IsFormWatchesTheOwnerForm) {
    TQmWindowHook* hook = nullptr;
    // The hook is made inside LoadComponents, and SetIsForm(true) points it at its owner form.
    Form->LoadComponents([&] {
        hook = new TQmWindowHook(Form);
        hook->AfterMessage = [this](TObject*, TMessage& msg, bool&) {
            if (msg.Msg == WM_PROBE)
                Log.push_back("form hook");
        };
        hook->SetIsForm(true);
    });
    EXPECT_EQ(hook->WinControl(), Form);
    EXPECT_TRUE(hook->IsForm());
    // The form is not a probe window, so only the hook logs.
    EXPECT_EQ(Probe(Form), (Lines{"form hook"}));
    hook->SetWinControl(Window);
    // Choosing a control directly ends the form link.
    EXPECT_FALSE(hook->IsForm());
}

TEST_F(QmHookTest, FreeingTheHookListAtTheEndFreesEachRecordOnceAndGivesWindowsBack) {
    MakeHook("A", Window);
    TQmWindowHook* leaving = MakeHook("B", MakeWindow("Other"));
    leaving->SetWinControl(nullptr); // its record waits for a release that never comes
    ASSERT_EQ(GetHookList().Count(), 2);
    // Deleting the list frees both records once, including the one still waiting for its release.
    // The probe shows the window has its own procedure back.
    delete ExistingHookList();
    EXPECT_EQ(ExistingHookList(), nullptr);
    EXPECT_EQ(Probe(Window), (Lines{"Box window"}));
}

TEST_F(QmHookTest, DroppedFilesReachTheHooksOfTheNearestWindowThatTakesThemWithEveryPathWhole) {
    // The long path is 8 + 300 + 1 + 4000 + 5 = 4314 characters long, so it is cut if any step
    // reads it into a fixed-size buffer.
    const String longPath = "/home/u/" + String(300, 'a') + "/" + String(4000, 'b') + ".html";
    const Lines paths{"/home/u/site/index.html", "/home/u/My Site/Two Words.HTM", longPath};
    struct TCase {
        const char* What;
        bool FormTakes, BoxTakes, BoxRefuses;
        Lines Expected; // the first line names the window that got the drop
    };
    const TCase cases[] = {
        {"the window takes files", false, true, false, {"Box drop"}},
        {"the form around it does", true, false, false, {"Form drop"}},
        {"both do", true, true, false, {"Box drop"}},
        {"none does", false, false, false, {}},
        {"the window no longer does", false, true, true, {}},
    };
    Form->Show();
    NoteDrops(Form);
    NoteDrops(Window);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.What);
        // Both windows' acceptance is set again in every case, so no case inherits the one before
        // it.
        DragAcceptFiles(Form->Handle(), test.FormTakes);
        DragAcceptFiles(Window->Handle(), test.BoxTakes);
        // Acceptance that was turned on and then off again must count as none.
        if (test.BoxRefuses)
            DragAcceptFiles(Window->Handle(), false);
        Log.clear();

        // DropFiles reports whether any window took the drop; only the cases with an expected log
        // do.
        EXPECT_EQ(!test.Expected.empty(), TestHooks::DropFiles(*Window, paths));

        Lines expected = test.Expected;
        // After the line naming the window, each path follows in order, read back whole.
        if (!expected.empty())
            expected.insert(expected.end(), paths.begin(), paths.end());
        EXPECT_EQ(Log, expected);
    }
}

TEST_F(QmHookTest, ADroppedPathIsCutToTheBufferAndAFinishedDropHoldsNothing) {
    HDROP drop = MakeDrop({"/home/u/index.html"});
    char buffer[8] = "xxxxxxx";
    // A buffer of 6 holds 5 characters and the terminator, and the returned count is 5.
    EXPECT_EQ(DragQueryFile(drop, 0, buffer, 6), 5u);
    EXPECT_STREQ(buffer, "/home");
    // An index past the last path gives 0.
    EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 0u);
    DragFinish(drop);
    // After DragFinish the count is 0 and the name helper gives an empty string.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u);
    EXPECT_EQ(DragQueryFileName(drop, 0), "");
}
