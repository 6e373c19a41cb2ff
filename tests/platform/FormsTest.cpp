/*
 * Tests a form and control layer headlessly, driven through TestHooks: queued answers close modal
 * forms and message boxes, every prompt, help request and beep is recorded, and mouse clicks,
 * desktop closes and thumb drags are simulated. FormsTest builds a dialog with an OK button that
 * ends ShowModal with mrOk. Tests queue answers before the call that shows a prompt, and each
 * prompt takes the next queued answer in order. UnansweredPrompts swaps in a handler that collects
 * prompts left without an answer, and restores the previous handler when it goes out of scope.
 * FormsScrollBoxTest puts a scroll box with one button on a shown form.
 */
#include "platform/Forms.h"
#include "platform/ExtCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

// A dialog with an OK button, freed with the test.
class FormsTest : public testing::Test {
protected:
    // Dialog is owned by Application, and OkButton is owned by and parented to Dialog. Because
    // OkButton's modal result is mrOk, clicking it ends ShowModal with mrOk; several tests depend
    // on that.
    void SetUp() override {
        Dialog = new TForm(Application);
        Dialog->SetCaption("Insert Link");
        Dialog->SetName("LinkForm");
        OkButton = new TButton(Dialog);
        OkButton->SetParent(Dialog);
        OkButton->SetBounds(10, 10, 75, 25);
        OkButton->SetModalResult(mrOk);
    }
    // Only Dialog is freed here. Controls that tests create with Dialog as their owner are not
    // freed separately.
    void TearDown() override {
        if (Dialog)
            Dialog->Free();
    }
    // Each of the five events appends "<name> <event>" to Log so that a test can compare the order
    // of events. The close handlers leave canClose and the action as they are given, so closing
    // goes ahead as it would by default.
    void LogEvents(TForm& form, const String& name) {
        form.OnShow = [this, name](TObject*) { Log.push_back(name + " show"); };
        form.OnActivate = [this, name](TObject*) { Log.push_back(name + " activate"); };
        form.OnDeactivate = [this, name](TObject*) { Log.push_back(name + " deactivate"); };
        form.OnCloseQuery = [this, name](TObject*, bool&) { Log.push_back(name + " close query"); };
        form.OnClose = [this, name](TObject*, TCloseAction&) { Log.push_back(name + " close"); };
    }

    // Log is shared by the handlers, which capture this, and by the test expectations.
    std::vector<String> Log;
    TForm* Dialog = nullptr;
    TButton* OkButton = nullptr;
};

// Collects the prompts that no test answered, in place of failing the test.
class UnansweredPrompts {
public:
    // The handler appends one entry to Seen and one to Reasons for each unanswered prompt, so the
    // two vectors stay aligned by index. Seen entries have the form "Kind Caption: Text".
    UnansweredPrompts() {
        FPrevious = TestHooks::SetUnansweredPromptHandler(
            [this](const TestHooks::TPrompt& prompt, const String& reason) {
                Seen.push_back(prompt.Kind + " " + prompt.Caption + ": " + prompt.Text);
                Reasons.push_back(reason);
            });
    }
    // The object must live on the stack across the prompts it is meant to catch. Restoring
    // FPrevious here means later tests get the earlier handling back.
    ~UnansweredPrompts() { TestHooks::SetUnansweredPromptHandler(FPrevious); }
    std::vector<String> Seen;
    std::vector<String> Reasons;

private:
    TestHooks::TUnansweredHandler FPrevious;
};

} // namespace

// The answer runs only once the form is both visible and active. It clicks inside OkButton at (5,
// 5), which ends the modal loop through close query, close and then deactivate. Prompts gets a
// single entry, recorded under the dialog's caption.
TEST_F(FormsTest, ModalFormIsAnsweredAfterOnShowAndOnActivate) {
    LogEvents(*Dialog, "dialog");
    TestHooks::AnswerModal([this](TForm& form) {
        Log.push_back(String("answer ") +
                      (form.Visible() && form.Active() ? "on shown form" : "?"));
        TestHooks::ClickMouse(*OkButton, 5, 5);
    });
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_EQ(Log,
              (std::vector<String>{"dialog show", "dialog activate", "answer on shown form",
                                   "dialog close query", "dialog close", "dialog deactivate"}));
    EXPECT_FALSE(Dialog->Visible());
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    EXPECT_EQ(TestHooks::Prompts()[0].Caption, "Insert Link");
}

// Each time the form stays open, ShowModal takes the next queued answer, so three answers are
// queued for the three attempts.
TEST_F(FormsTest, ModalFormStaysOpenWhileAHandlerTakesItsResultBack) {
    String field;
    int answers = 0;
    // OnClick runs after the button has set mrOk, so resetting the result to mrNone keeps the
    // modal loop running.
    OkButton->OnClick = [&](TObject*) {
        if (field.empty())
            Dialog->SetModalResult(mrNone); // refused: the field is required
    };
    bool refuseClose = true;
    // Trace: the first click is refused by OnClick, so OnCloseQuery is not reached. With the
    // second answer the field is set, OnCloseQuery runs for the first time and refuses, and
    // refuseClose becomes false. The third click is allowed.
    Dialog->OnCloseQuery = [&](TObject*, bool& canClose) {
        canClose = !refuseClose;
        refuseClose = false;
    };
    auto clickOk = [&](TForm& form) {
        ++answers;
        EXPECT_TRUE(form.Visible());
        OkButton->Click();
    };
    TestHooks::AnswerModal(clickOk);
    TestHooks::AnswerModal([&](TForm& form) {
        field = "index.htm";
        clickOk(form);
    });
    TestHooks::AnswerModal(clickOk);
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_EQ(answers, 3); // refused by the handler, then by OnCloseQuery, then closed
}

// A message box shown from inside a modal answer takes the next answer in the queue. Prompts lists
// the form first, at index 0, and the box second, at index 1.
TEST_F(FormsTest, PromptsInsideAnAnswerTakeTheNextAnswers) {
    int replace = 0;
    TestHooks::AnswerModal([&](TForm& form) {
        replace = Application->MessageBox("Replace the link?", "Quiltmarker", MB_YESNO);
        form.SetModalResult(mrOk);
    });
    // This answer is queued after the form's answer, yet it still reaches the box, because the
    // form has already taken its own answer by then.
    TestHooks::AnswerMessageBox(IDYES);
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_EQ(replace, IDYES);
    ASSERT_EQ(TestHooks::Prompts().size(), 2u);
    EXPECT_EQ(TestHooks::Prompts()[1].Text, "Replace the link?");
}

// With nothing queued, the prompt goes to the handler, ShowModal returns mrCancel, and the form
// ends up hidden. For a form, the recorded Text is its Name, "LinkForm".
TEST_F(FormsTest, UnansweredModalFormFailsTheTestAndIsCancelled) {
    UnansweredPrompts unanswered;
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_EQ(unanswered.Seen, (std::vector<String>{"Form Insert Link: LinkForm"}));
}

// ADD_FAILURE reports the case where ShowModal returns instead of throwing EInvalidOperation.
TEST_F(FormsTest, OnlyAHiddenFormCanBeShownModally) {
    Dialog->Show();
    try {
        Dialog->ShowModal();
        ADD_FAILURE() << "a visible form was shown modally";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Cannot make a visible window modal");
    }
}

// Log is cleared after the owner is shown, so only the modal dialog's effect is checked. The owner
// is deactivated while the dialog shows and activated again once AnswerModalResult closes the
// dialog with mrCancel.
TEST_F(FormsTest, ClosingModalFormGivesActivationBackToTheFormBelow) {
    auto* owner = new TForm(Application);
    LogEvents(*owner, "owner");
    owner->Show();
    Log.clear();
    TestHooks::AnswerModalResult(mrCancel);
    Dialog->ShowModal();
    EXPECT_EQ(Log, (std::vector<String>{"owner deactivate", "owner activate"}));
    EXPECT_EQ(Screen->ActiveForm(), owner);

    // A system message box is not one of the program's forms: activation stays as it was.
    Log.clear();
    // Application->MessageBox counts as a system box here, so the owner's activation events do not
    // fire.
    TestHooks::AnswerMessageBox(IDOK);
    Application->MessageBox("Done", "Quiltmarker", MB_OK);
    EXPECT_TRUE(Log.empty());
    // The plain message is: the form is activated again once it closes.
    TestHooks::AnswerMessageBox(IDOK);
    ShowMessage("Saved");
    EXPECT_EQ(Log, (std::vector<String>{"owner deactivate", "owner activate"}));
    owner->Free();
}

// A window that shows over another and hides again hands activation back to that one; when that
// one has gone meanwhile, to the main form (none here, so none).
TEST_F(FormsTest, HidingAFormGivesActivationBackToTheFormItTookItFrom) {
    auto* below = new TForm(Application);
    below->Show();
    Dialog->Show();
    EXPECT_EQ(Screen->ActiveForm(), Dialog);
    Dialog->Hide();
    EXPECT_EQ(Screen->ActiveForm(), below);
    EXPECT_TRUE(Application->Active());

    Dialog->Show();
    // Freeing below while Dialog is shown over it removes the form that activation would otherwise
    // go back to.
    below->Free();
    Dialog->Hide();
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
    EXPECT_FALSE(Application->Active()) << "the program is active while one of its forms is";
}

// The text, with its mix of CR and LF, is recorded unchanged. Buttons() and Icon() each pick their
// own group out of Flags. ShowMessage records the application title set above as its caption.
TEST_F(FormsTest, MessageBoxIsRecordedAndAnswered) {
    Application->SetTitle("Quiltmarker");
    TestHooks::AnswerMessageBox(IDNO);
    String text = "File has been modified.\r\n\n\rSave changes?";
    EXPECT_EQ(Application->MessageBox(text, "Close", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    TestHooks::AnswerMessageBox(IDOK);
    ShowMessage("Plain");
    ASSERT_EQ(TestHooks::Prompts().size(), 2u);
    const TestHooks::TPrompt& box = TestHooks::Prompts()[0];
    EXPECT_EQ(box.Kind, "MessageBox");
    EXPECT_EQ(box.Caption, "Close");
    EXPECT_EQ(box.Text, text);
    EXPECT_EQ(box.Buttons(), static_cast<UINT>(MB_YESNOCANCEL));
    EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(TestHooks::Prompts()[1].Caption, "Quiltmarker");
    EXPECT_EQ(TestHooks::Prompts()[1].Flags, static_cast<UINT>(MB_OK));
}

// MB_DEFBUTTONn selects the nth button. MB_YESNO has no third button, so MB_DEFBUTTON3 falls back
// to the first button, IDYES. A fresh DefaultButton answer is queued for each box, because each
// box takes one answer.
TEST_F(FormsTest, EnterPressesTheDefaultButtonTheFlagsName) {
    const std::pair<UINT, int> cases[] = {{MB_OK, IDOK},
                                          {MB_YESNO, IDYES},
                                          {MB_YESNO | MB_DEFBUTTON2, IDNO},
                                          {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                                          {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                                          {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                                          {MB_YESNO | MB_DEFBUTTON3, IDYES}};
    for (const auto& [flags, answer] : cases) {
        TestHooks::AnswerMessageBox(TestHooks::DefaultButton);
        EXPECT_EQ(MessageBox(nullptr, "Revert?", "Quiltmarker", flags), answer) << flags;
    }
}

// According to the table, the safe answer is Cancel when the box has a Cancel button, No for
// Yes/No, Abort for Abort/Retry/Ignore, and OK for OK alone. Each box is recorded once, so Seen
// holds one entry per case.
TEST_F(FormsTest, UnansweredMessageBoxFailsTheTestAndGetsTheSafeAnswer) {
    const std::pair<UINT, int> cases[] = {{MB_OK, IDOK},
                                          {MB_OKCANCEL, IDCANCEL},
                                          {MB_YESNO, IDNO},
                                          {MB_YESNOCANCEL, IDCANCEL},
                                          {MB_RETRYCANCEL, IDCANCEL},
                                          {MB_ABORTRETRYIGNORE, IDABORT}};
    UnansweredPrompts unanswered;
    for (const auto& [flags, answer] : cases)
        EXPECT_EQ(MessageBox(nullptr, "Delete?", "Confirm", flags), answer) << flags;
    ASSERT_EQ(unanswered.Seen.size(), std::size(cases));
    EXPECT_EQ(unanswered.Seen[0], "MessageBox Confirm: Delete?");
}

// The next queued answer is for a form, so the box does not take it. The box gets its safe answer,
// IDNO, and the mismatch is recorded as the reason. The answer stays queued, and the ShowModal
// below takes it.
TEST_F(FormsTest, AnswerForAnotherKindOfPromptIsNotTaken) {
    UnansweredPrompts unanswered;
    TestHooks::AnswerModalResult(mrOk);
    EXPECT_EQ(MessageBox(nullptr, "Overwrite?", "Save", MB_YESNO), IDNO);
    ASSERT_EQ(unanswered.Reasons.size(), 1u);
    EXPECT_EQ(unanswered.Reasons[0], "the next queued answer is for a Form, not a MessageBox");
    EXPECT_EQ(Dialog->ShowModal(), mrOk); // the answer is still there for the form
}

TEST_F(FormsTest, CloseAsksOnCloseQueryThenDoesWhatOnCloseSays) {
    struct Case {
        bool CanClose;
        TCloseAction Action;
        bool VisibleAfter;
        bool FreedAfter;
    };
    // Cases traced: a refusal skips OnClose and keeps the form visible; caNone runs OnClose but
    // keeps the form visible; caHide hides it; caFree leaves it visible until ProcessMessages
    // destroys it.
    const Case cases[] = {{false, caHide, true, false},
                          {true, caNone, true, false},
                          {true, caHide, false, false},
                          {true, caFree, true, true}}; // a released form goes at the next message
    for (const Case& c : cases) {
        auto* form = new TForm(Application);
        bool closeCalled = false;
        bool destroyed = false;
        // These handlers capture the loop's c and flags by reference, and they are only called
        // within the same iteration.
        form->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = c.CanClose; };
        form->OnClose = [&](TObject*, TCloseAction& action) {
            closeCalled = true;
            action = c.Action;
        };
        form->OnDestroy = [&](TObject*) { destroyed = true; };
        form->Show();
        form->Close();
        EXPECT_EQ(closeCalled, c.CanClose);
        EXPECT_EQ(form->Visible(), c.VisibleAfter) << c.CanClose << c.Action;
        EXPECT_FALSE(destroyed); // a released form lives until its messages are done
        Application->ProcessMessages();
        EXPECT_EQ(destroyed, c.FreedAfter) << c.Action;
        // Forms that caFree did not release are freed here, so each iteration leaves no form
        // behind.
        if (!destroyed)
            form->Free();
    }
}

// The title bar's close button: the window goes only when the form lets it, as with Close.
TEST_F(FormsTest, CloseFromTheDesktopAsksTheFormFirst) {
    struct Case {
        bool CanClose;
        TCloseAction Action;
        bool Closed;
    };
    // caNone keeps the window open even though OnClose ran, so CloseByDesktop returns false for
    // that case.
    const Case cases[] = {{false, caHide, false}, {true, caNone, false}, {true, caHide, true}};
    for (const Case& c : cases) {
        Log.clear();
        Dialog->OnCloseQuery = [&](TObject*, bool& canClose) {
            Log.push_back("link close query");
            canClose = c.CanClose;
        };
        Dialog->OnClose = [&](TObject*, TCloseAction& action) {
            Log.push_back("link close");
            action = c.Action;
        };
        // Dialog is shown again at the start of each case, since an earlier case may have hidden
        // it.
        Dialog->Show();
        EXPECT_EQ(TestHooks::CloseByDesktop(*Dialog), c.Closed) << c.CanClose << c.Action;
        EXPECT_EQ(Dialog->Visible(), !c.Closed) << c.CanClose << c.Action;
        std::vector<String> expected{"link close query"};
        if (c.CanClose)
            expected.push_back("link close");
        EXPECT_EQ(Log, expected) << c.CanClose << c.Action;
    }
}

// The global Application is pointed at a local TApplication, so terminating it does not affect the
// fixture's application. The first form that CreateForm makes becomes MainForm. Closing the second
// form does not terminate the program, but closing the main form does.
TEST_F(FormsTest, ClosingTheMainFormEndsTheProgram) {
    TApplication* running = Application;
    {
        TApplication program;
        Application = &program;
        auto* first = program.CreateForm<TForm>();
        auto* second = program.CreateForm<TForm>();
        EXPECT_EQ(program.MainForm(), first);
        second->Show();
        second->Close();
        EXPECT_FALSE(program.Terminated());
        first->Show();
        first->Close();
        EXPECT_TRUE(program.Terminated());
        // The global is restored inside the block, before program is destroyed, so Application
        // never points at a destroyed object.
        Application = running;
    }
    // After program is destroyed, only the fixture's Dialog remains in Screen's form count.
    EXPECT_EQ(Screen->FormCount(), 1); // the program's forms went with it; the fixture's stays
}

// BuildForm runs the builder, then Loaded for each component, then OnCreate. Because the panel is
// client-aligned, it reports a width of 300 in Loaded, even though SetClientWidth comes after it
// in the builder. OnCreate is assigned inside the builder but still runs last.
TEST_F(FormsTest, BuildingAFormCallsOnCreateAfterEveryComponentIsLoaded) {
    class LoggingControl : public TWinControl {
    public:
        // FLog refers to the test's Log, so the control must be freed before Log goes; freeing the
        // form at the end of the test does that.
        LoggingControl(TComponent* owner, std::vector<String>& log)
            : TWinControl(owner), FLog(log) {}

    protected:
        void Loaded() override {
            TWinControl::Loaded();
            FLog.push_back("loaded with width " + IntToStr(Width()));
        }

    private:
        std::vector<String>& FLog;
    };
    auto* form = new TForm(Application);
    form->BuildForm([&] {
        auto* panel = new LoggingControl(form, Log);
        panel->SetParent(form);
        panel->SetAlign(alClient);
        form->OnCreate = [&](TObject*) { Log.push_back("create"); };
        form->SetClientWidth(300);
    });
    EXPECT_EQ(Log, (std::vector<String>{"loaded with width 300", "create"}));
    form->Free();
}

// The centre is based on the full screen size, not the work area: (800 - 200) / 2 = 300 and (600 -
// 100) / 2 = 250. Using the 570-high work area would give a top of 235 instead.
TEST_F(FormsTest, ScreenCentredFormUsesTheScreenSizeTheTestSets) {
    TestHooks::SetScreenSize(800, 600);
    TestHooks::SetWorkArea(Rect(0, 0, 800, 570));
    EXPECT_EQ(Screen->Width(), 800);
    EXPECT_EQ(Screen->WorkAreaHeight(), 570);
    Dialog->SetBounds(0, 0, 200, 100);
    Dialog->SetPosition(poScreenCenter);
    Dialog->Show();
    EXPECT_EQ(Dialog->BoundsRect(), Bounds(300, 250, 200, 100));
}

// A busy program's progress window: shown and repainted at once, step after step, it is painted
// each time before the call returns, while a timer that is due meanwhile waits its turn.
TEST_F(FormsTest, AFormJustShownIsPaintedAtOnceWhileTimersWait) {
    // The timer has no owner and lives on the stack. With a 1 ms interval and a 20 ms sleep, it is
    // already due before Show. It still fires zero times, because neither Show nor Repaint lets it
    // run, while each Repaint raises the paint count before it returns.
    TTimer timer(nullptr);
    int fired = 0;
    timer.OnTimer = [&fired](TObject*) { ++fired; };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int painted = 0;
    Dialog->OnPaint = [&painted](TObject*) { ++painted; };
    Dialog->Show();
    for (int step = 1; step <= 3; ++step) {
        int before = painted;
        Dialog->Repaint();
        EXPECT_GT(painted, before) << step;
    }
    EXPECT_EQ(fired, 0);
}

// HelpContext uses the help file set on Application and is recorded with HELP_CONTEXT and data
// 110. The direct WinHelp call becomes the second request. MessageBeep is recorded in Beeps rather
// than played.
TEST_F(FormsTest, HelpRequestsAndBeepsAreRecordedInTests) {
    Application->SetHelpFile("help/Quiltmarker.hlp");
    EXPECT_TRUE(Application->HelpContext(110));
    WinHelp(nullptr, "help/htmlref.hlp", HELP_FINDER, 0);
    MessageBeep(MB_ICONWARNING);
    ASSERT_EQ(TestHooks::HelpRequests().size(), 2u);
    EXPECT_EQ(TestHooks::HelpRequests()[0].HelpFile, "help/Quiltmarker.hlp");
    EXPECT_EQ(TestHooks::HelpRequests()[0].Command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(TestHooks::HelpRequests()[0].Data, 110u);
    EXPECT_EQ(TestHooks::HelpRequests()[1].Command, static_cast<UINT>(HELP_FINDER));
    EXPECT_EQ(TestHooks::Beeps(), (std::vector<UINT>{MB_ICONWARNING}));
}

// The edit is first in the tab order, so it gets focus when the modal form shows, before the
// answer runs. Clicking OK moves focus to the button, so the edit's OnExit runs before OnClick.
TEST_F(FormsTest, FocusLeavesAnEditBeforeTheButtonClickedRuns) {
    auto* edit = new TEdit(Dialog);
    edit->SetParent(Dialog);
    edit->SetBounds(10, 50, 100, 20);
    edit->OnEnter = [this](TObject*) { Log.push_back("edit enter"); };
    edit->OnExit = [this](TObject*) { Log.push_back("edit exit"); };
    OkButton->SetTabOrder(1); // the edit comes first in the tab order
    OkButton->OnClick = [this](TObject*) { Log.push_back("ok click"); };
    TestHooks::AnswerModal([this](TForm&) {
        Log.push_back("answer");
        TestHooks::ClickMouse(*OkButton, 5, 5);
    });
    Dialog->ShowModal();
    EXPECT_EQ(Log, (std::vector<String>{"edit enter", "answer", "edit exit", "ok click"}));
}

// This test has no fixture; the form lives on the stack and has no owner. Taking the panel off the
// form takes its child edit off too, so ActiveControl is cleared. The panel is freed here, before
// the form goes out of scope.
TEST(FormTest, AControlThatLeavesTheFormWithItsParentIsNoLongerItsActiveControl) {
    TForm form(nullptr);
    form.Show();
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    auto* edit = new TEdit(&form);
    edit->SetParent(panel);
    edit->SetFocus();
    ASSERT_EQ(form.ActiveControl(), edit);
    panel->SetParent(nullptr);
    EXPECT_EQ(form.ActiveControl(), nullptr);
    panel->Free();
}

// The client height is measured before the menu is added. After the menu is set and messages are
// processed, it must be unchanged, and the bottom-aligned button must end exactly at the client
// bottom.
TEST_F(FormsTest, AMenuBarTakesItsOwnHeightAndTheClientAreaKeepsTheRest) {
    Dialog->SetBounds(0, 0, 400, 300);
    int clientHeight = Dialog->ClientHeight();
    auto* menu = new TMainMenu(Dialog);
    auto* file = new TMenuItem(Dialog);
    file->SetCaption("&File");
    menu->Items()->Add(file);
    Dialog->SetMenu(menu);
    auto* bottom = new TButton(Dialog);
    bottom->SetParent(Dialog);
    bottom->SetAlign(alBottom);
    Dialog->Show();
    Application->ProcessMessages();
    EXPECT_EQ(Dialog->ClientHeight(), clientHeight);
    EXPECT_EQ(bottom->Top() + bottom->Height(), clientHeight);
}

namespace {

// A 200 x 100 scroll box on a form, with a button at (10, 10).
class FormsScrollBoxTest : public testing::Test {
protected:
    // The form is shown in SetUp, so every test starts with the scroll box on a visible form.
    void SetUp() override {
        Form = new TForm(Application);
        Box = NewControl<TScrollBox>(Form, Form, "Box", 0, 0, 200, 100);
        Button = NewControl<TButton>(Form, Box, "Button", 10, 10, 50, 20);
        Form->Show();
    }
    void TearDown() override { Form->Free(); }

    TForm* Form = nullptr;
    TScrollBox* Box = nullptr;
    TButton* Button = nullptr;
};

} // namespace

// A bar shows while its range is larger than the box, narrowing the client area; its position
// stays within the range less the client area, and the children move with it.
TEST_F(FormsScrollBoxTest, ARangeBeyondTheBoxShowsItsBarAndScrollsTheChildren) {
    // Trace: a range of 200 fits the 200-wide box, so there is no bar and the maximum position is
    // 200 - 200 = 0. A range of 500 shows the bar, which takes height from the client area. The
    // maximum becomes 500 - 200 = 300, so 1000 is clamped to 300 and the button's Left becomes 10
    // - 300 = -290. A position of -5 is clamped to 0.
    TControlScrollBar& horz = Box->HorzScrollBar();
    horz.SetRange(200);
    EXPECT_FALSE(horz.IsScrollBarVisible()) << "a range the box holds";
    EXPECT_EQ(Box->ClientRect(), Rect(0, 0, 200, 100));
    horz.SetPosition(50);
    EXPECT_EQ(horz.Position(), 0);

    horz.SetRange(500);
    EXPECT_TRUE(horz.IsScrollBarVisible());
    EXPECT_EQ(Box->ClientWidth(), 200);
    EXPECT_LT(Box->ClientHeight(), 100);
    horz.SetPosition(1000);
    EXPECT_EQ(horz.Position(), 300);
    EXPECT_EQ(Button->Left(), 10 - 300);
    horz.SetPosition(-5);
    EXPECT_EQ(horz.Position(), 0);
    EXPECT_EQ(Button->Left(), 10);

    // The vertical bar narrows ClientWidth, so the horizontal maximum becomes 500 less the
    // narrower width.
    Box->VertScrollBar().SetRange(300);
    EXPECT_TRUE(Box->VertScrollBar().IsScrollBarVisible());
    EXPECT_LT(Box->ClientWidth(), 200) << "the vertical bar takes room too";
    horz.SetPosition(1000);
    EXPECT_EQ(horz.Position(), 500 - Box->ClientWidth());
    Box->VertScrollBar().SetPosition(40);
    EXPECT_EQ(Button->BoundsRect(), Bounds(10 - horz.Position(), 10 - 40, 50, 20));

    // Shrinking the range clamps the current position to the new maximum. Clearing both ranges
    // hides both bars and puts the button back at (10, 10).
    horz.SetRange(250);
    EXPECT_EQ(horz.Position(), 250 - Box->ClientWidth()) << "a shorter range pulls it back";
    EXPECT_EQ(Button->Left(), 10 - horz.Position());
    horz.SetRange(0);
    Box->VertScrollBar().SetRange(0);
    EXPECT_FALSE(horz.IsScrollBarVisible());
    EXPECT_EQ(Box->ClientRect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(Button->BoundsRect(), Bounds(10, 10, 50, 20));
}

// An aligned child lays out over the whole range, from where the box is scrolled to.
TEST_F(FormsScrollBoxTest, AClientAlignedChildSpansTheRange) {
    // Before scrolling, the client-aligned panel fills the 200 x 100 box. With ranges of 400 x
    // 300, it spans the full range and is offset by the positions, giving (-30, -60). Once the box
    // grows to 500 x 400, the 400 range fits, so the bar hides, the position resets to 0, and the
    // panel fills the box.
    auto* panel = NewControl<TPanel>(Form, Box, "Panel");
    panel->SetAlign(alClient);
    EXPECT_EQ(panel->BoundsRect(), Rect(0, 0, 200, 100));
    Box->HorzScrollBar().SetRange(400);
    Box->VertScrollBar().SetRange(300);
    Box->HorzScrollBar().SetPosition(30);
    Box->VertScrollBar().SetPosition(60);
    EXPECT_EQ(panel->BoundsRect(), Bounds(-30, -60, 400, 300));
    Box->SetBounds(0, 0, 500, 400);
    EXPECT_FALSE(Box->HorzScrollBar().IsScrollBarVisible()) << "the box grew past its range";
    EXPECT_EQ(Box->HorzScrollBar().Position(), 0);
    EXPECT_EQ(panel->BoundsRect(), Rect(0, 0, 500, 400));
}

// The arrows move a bar by its increment, the page areas by the client area, and the ends to
// the ends; none goes beyond them.
TEST_F(FormsScrollBoxTest, TheBarsArrowsPagesAndEndsMoveItsPosition) {
    // Trace with an increment of 7: SB_LINEUP from 3 would reach -4 and is clamped to 0. A page is
    // the client height, so SB_PAGEUP from page + 1 lands on 1, and SB_PAGEDOWN from last - 1 is
    // clamped to last. In every case the button's Top shows that the children moved by the
    // position.
    TControlScrollBar& vert = Box->VertScrollBar();
    vert.SetRange(1000);
    vert.SetIncrement(7);
    int page = Box->ClientHeight();
    int last = 1000 - page;
    struct Case {
        WORD Code;
        int From;
        int To;
    };
    const Case cases[] = {
        {SB_LINEDOWN, 0, 7},           {SB_LINEUP, 10, 3},         {SB_LINEUP, 3, 0},
        {SB_LINEDOWN, last, last},     {SB_PAGEDOWN, 5, 5 + page}, {SB_PAGEUP, page + 1, 1},
        {SB_PAGEDOWN, last - 1, last}, {SB_BOTTOM, 0, last},       {SB_TOP, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IntToStr(c.Code) + " from " + IntToStr(c.From));
        vert.SetPosition(c.From);
        Box->Perform(WM_VSCROLL, c.Code, 0);
        EXPECT_EQ(vert.Position(), c.To);
        EXPECT_EQ(Button->Top(), 10 - c.To);
    }
}

// Dragging the thumb scrolls the box as it moves when the bar tracks it, else once it is let go;
// the thumb follows a position set otherwise.
TEST_F(FormsScrollBoxTest, DraggingTheThumbScrollsAsItMovesOnlyWhenTracking) {
    Box->HorzScrollBar().SetRange(2000);
    for (bool tracking : {false, true}) {
        SCOPED_TRACE(tracking ? "tracking" : "not tracking");
        Box->HorzScrollBar().SetPosition(0);
        Box->HorzScrollBar().SetTracking(tracking);
        std::vector<std::pair<WORD, int>> seen;
        TWndMethod boxProc = Box->WindowProc();
        // The wrapper calls the box's own window procedure first, then records each WM_HSCROLL
        // code together with the position after handling. Setting the procedure back to nullptr
        // after the drag removes the wrapper before seen and boxProc go out of scope.
        Box->SetWindowProc([&](TMessage& message) {
            boxProc(message);
            if (message.Msg == WM_HSCROLL)
                seen.emplace_back(LOWORD(message.WParam), Box->HorzScrollBar().Position());
        });
        ASSERT_TRUE(TestHooks::DragScrollBarThumb(*Box, true, 40));
        Box->SetWindowProc(nullptr);
        int moved = Box->HorzScrollBar().Position();
        EXPECT_GT(moved, 0);
        EXPECT_EQ(Button->Left(), 10 - moved);
        // Without tracking, the position is still 0 at SB_THUMBTRACK and jumps only at
        // SB_THUMBPOSITION. With tracking, it has already moved by SB_THUMBTRACK.
        EXPECT_EQ(seen, (std::vector<std::pair<WORD, int>>{{SB_THUMBTRACK, tracking ? moved : 0},
                                                           {SB_THUMBPOSITION, moved}}));
    }
    Box->HorzScrollBar().SetPosition(120);
    // After the position is set to 120 in code, a drag of 0 drops the thumb where it already
    // stands, so the position stays near 120.
    ASSERT_TRUE(TestHooks::DragScrollBarThumb(*Box, true, 0));
    // A pixel of the bar stands for about a dozen positions of this range.
    EXPECT_NEAR(Box->HorzScrollBar().Position(), 120, 20)
        << "the thumb stands where the box is scrolled";
    EXPECT_FALSE(TestHooks::DragScrollBarThumb(*Box, false, 40)) << "no vertical bar is shown";
}
