// A command's dialog: made when its pointer is empty (a failure is reported and the next use tries
// again), centred on the work area, given the flat-button preference, shown, and released with
// its pointer cleared.

#include "editor/DialogGuard.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/EditorPreferences.h"
#include "editor/ElementNavigation.h"
#include "editor/HTMLLocationForm.h"
#include "platform/ExtCtrls.h"
#include "platform/TestHooks.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <new>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// Counts TProbeForm objects made and not yet destroyed. The release tests run queued messages
// before expecting zero, so by then a released dialog has been destroyed.
int ProbesAlive = 0;

// A dialog with a toolbar button of its own and one that belongs to a panel.
class TProbeForm : public TForm {
public:
    explicit TProbeForm(TComponent* AOwner) : TForm(AOwner) {
        // The count rises only after BuildForm returns, so a probe whose construction throws is
        // never counted.
        BuildForm([this] {
            SetBounds(0, 0, 300, 200);
            OwnButton = new TQmToolbarButton(this);
            OwnButton->SetParent(this);
            Panel = new TPanel(this);
            Panel->SetParent(this);
            // This button's owner and parent is the panel, not the form, which lets the style test
            // tell the form's own buttons from those on a child control.
            PanelButton = new TQmToolbarButton(Panel);
            PanelButton->SetParent(Panel);
        });
        ++ProbesAlive;
    }
    ~TProbeForm() override { --ProbesAlive; }

    TQmToolbarButton* OwnButton = nullptr;
    TPanel* Panel = nullptr;
    TQmToolbarButton* PanelButton = nullptr;
};

// The dialog pointer each guard here shares. A guard finding it empty makes a dialog and stores it
// here, and clears it when it releases the dialog.
TProbeForm* ProbeForm = nullptr;

const char* const CreationFailure =
    "Not enough memory to show this form.\r\nClose some windows and try again";

} // namespace

TEST(DialogGuard, FailedCreationIsReportedKeepsTheCursorAndTheNextUseTriesAgain) {
    Screen->SetCursor(crHelp); // as help-pointer mode leaves it
    int attempts = 0;
    TCursor cursorWhileMaking = crDefault;
    // Queues one OK answer for the single failure report, so the message box returns without a
    // user and the prompts list holds just that report.
    TestHooks::AnswerMessageBox(IDOK);
    {
        // The maker throws std::bad_alloc and notes the screen cursor it saw while running.
        TDialogGuard<TProbeForm> dialog(ProbeForm, TButtonLook::FromSetting, [&]() -> TProbeForm* {
            ++attempts;
            cursorWhileMaking = Screen->Cursor();
            throw std::bad_alloc();
        });
        EXPECT_FALSE(dialog);
    }
    // The guard shows the hourglass only while making, then puts back the help cursor it found,
    // not the default one.
    EXPECT_EQ(cursorWhileMaking, crHourGlass);
    EXPECT_EQ(Screen->Cursor(), crHelp);
    // The pointer stays empty after the failure, which is why the second guard calls its maker
    // again and attempts ends at 2.
    EXPECT_EQ(ProbeForm, nullptr);
    const auto& prompts = TestHooks::Prompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].Text, CreationFailure);
    EXPECT_EQ(prompts[0].Caption, Application->Title());
    EXPECT_EQ(prompts[0].Buttons(), static_cast<UINT>(MB_OK));
    EXPECT_EQ(prompts[0].Icon(), 0u);

    {
        TDialogGuard<TProbeForm> dialog(ProbeForm, TButtonLook::Unchanged, [&] {
            ++attempts;
            return new TProbeForm(nullptr);
        });
        ASSERT_TRUE(dialog);
        EXPECT_EQ(ProbeForm, &*dialog);
    }
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(Screen->Cursor(), crHelp);
    Screen->SetCursor(crDefault);
}

TEST(DialogGuard, UseShowsTheDialogAndReleasesItWithItsPointerCleared) {
    // A 1024 by 738 work area centres the 300 by 200 probe at (1024 - 300) / 2 = 362 and (738 -
    // 200) / 2 = 269.
    TestHooks::SetWorkArea({0, 0, 1024, 738});
    TestHooks::AnswerModal([](TForm& form) { form.SetModalResult(mrOk); });
    {
        // No maker is passed here, yet the guard still holds a probe, so without one it makes the
        // dialog itself.
        TDialogGuard<TProbeForm> dialog(ProbeForm, TButtonLook::Unchanged);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->Left(), 362);
        EXPECT_EQ(dialog->Top(), 269);
        EXPECT_EQ(dialog.ShowModal(), mrOk);
    }
    // The pointer is cleared as the guard leaves scope; running queued messages then lets the
    // count show the dialog is gone too.
    EXPECT_EQ(ProbeForm, nullptr);
    Application->ProcessMessages();
    EXPECT_EQ(ProbesAlive, 0);
}

TEST(DialogGuard, KeptDialogIsUsedAgainWithoutBeingMade) {
    {
        TDialogGuard<TProbeForm> dialog(ProbeForm, TButtonLook::Unchanged);
        dialog.Keep();
    }
    TProbeForm* kept = ProbeForm;
    ASSERT_NE(kept, nullptr);
    int made = 0;
    {
        // This maker must not run: the kept dialog is used as it is, and this guard, not asked to
        // keep it, releases it at the end.
        TDialogGuard<TProbeForm> dialog(ProbeForm, TButtonLook::Unchanged, [&] {
            ++made;
            return new TProbeForm(nullptr);
        });
        EXPECT_EQ(&*dialog, kept);
    }
    EXPECT_EQ(made, 0);
    EXPECT_EQ(ProbeForm, nullptr);
    Application->ProcessMessages();
    EXPECT_EQ(ProbesAlive, 0);
}

TEST(DialogGuard, CentreOnWorkArea) {
    struct TCentreCase {
        const char* Name;
        TRect Area;
        int Width, Height;
        int Left, Top;
    };
    // Each position is the area's left or top plus half the room left over, truncated, never less
    // than the area's edge. For example, 100 + (924 - 300) / 2 = 412, and (1024 - 301) / 2 = 361;
    // a 900-high form in a 30..768 area sits at 30.
    const TCentreCase cases[] = {
        {"panel at the bottom", {0, 0, 1024, 738}, 300, 200, 362, 269},
        {"panel on the left", {100, 0, 1024, 768}, 300, 200, 412, 284},
        {"odd differences truncate", {0, 30, 1024, 768}, 301, 201, 361, 298},
        {"taller than the work area", {0, 30, 1024, 768}, 300, 900, 362, 30},
        {"wider than the work area", {100, 0, 1024, 768}, 1000, 200, 100, 284},
    };
    auto form = std::make_unique<TForm>(nullptr);
    for (const TCentreCase& c : cases) {
        TestHooks::SetWorkArea(c.Area);
        form->SetBounds(5, 5, c.Width, c.Height);
        THTMLEMainForm::CentreOnWorkArea(form.get());
        EXPECT_EQ(form->Left(), c.Left) << c.Name;
        EXPECT_EQ(form->Top(), c.Top) << c.Name;
        EXPECT_EQ(form->Width(), c.Width) << c.Name;
    }
}

TEST(DialogGuard, ApplyButtonStyleFollowsOffice97StyleOnOwnButtonsOnly) {
    struct TStyleCase {
        const char* Name;
        std::optional<TStoredValue> Stored;
        bool Flat;
    };
    // Only an integer Office97Style of 1 makes buttons flat; 0, no value at all, or the text "1"
    // give plain buttons.
    const TStyleCase cases[] = {
        {"on", TStoredValue{"Office97Style", 1}, true},
        {"off", TStoredValue{"Office97Style", 0}, false},
        {"missing", std::nullopt, false},
        {"of another type", TStoredValue{"Office97Style", String("1")}, false},
    };
    auto form = std::make_unique<TProbeForm>(nullptr);
    for (const TStyleCase& c : cases) {
        {
            TRegistry reg;
            reg.OpenKey(ProductKey, true);
            reg.DeleteValue("Office97Style");
        }
        if (c.Stored)
            Store(ProductKey, {*c.Stored});
        for (bool panelFlat : {false, true}) {
            // The form's own button starts opposite to the expected look, so each check shows a
            // change made by ApplyButtonStyle, while the panel's button keeps whichever state it
            // had.
            form->OwnButton->SetFlat(!c.Flat);
            form->PanelButton->SetFlat(panelFlat);
            THTMLEMainForm::ApplyButtonStyle(form.get());
            EXPECT_EQ(form->OwnButton->Flat(), c.Flat) << c.Name;
            EXPECT_EQ(form->PanelButton->Flat(), panelFlat) << c.Name;
        }
    }
}

TEST(DialogGuard, ButtonLookIsGivenOnlyWhenAsked) {
    Store(ProductKey, {{"Office97Style", 0}});
    for (TButtonLook look : {TButtonLook::Unchanged, TButtonLook::FromSetting}) {
        TDialogGuard<TProbeForm> dialog(ProbeForm, look);
        ASSERT_TRUE(dialog);
        // A new probe's own button is flat as made; it stays so under Unchanged and turns plain
        // only when FromSetting applies the stored 0.
        EXPECT_EQ(dialog->OwnButton->Flat(), look == TButtonLook::Unchanged);
    }
}

// F1 anywhere in a command's dialog opens the topic of the command that opened it; one dialog
// shown by two commands opens each command's topic.
TEST(DialogGuard, F1InACommandsDialogOpensThatCommandsTopic) {
    struct Case {
        const char* Command;
        std::function<TMenuItem*(THTMLEMainForm&)> Item;
        std::function<TWinControl*()> Focused;
        unsigned Topic;
    };
    const Case cases[] = {
        {"Go To, in the edit box",
         [](THTMLEMainForm& form) { return &Named<TMenuItem>(form, "GoTo1"); },
         [] { return LocationForm->LocEdit; }, HelpContexts::GoTo1Click},
        {"Go To, on the OK button",
         [](THTMLEMainForm& form) { return &Named<TMenuItem>(form, "GoTo1"); },
         [] { return LocationForm->OKButton; }, HelpContexts::GoTo1Click},
        {"Default Extension",
         [](THTMLEMainForm& form) { return &Named<TMenuItem>(form, "DefaultExtension1"); },
         [] { return LocationForm->LocEdit; }, HelpContexts::DefaultExtension1Click},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        TestHooks::Reset();
        auto form = MakeMainWindow();
        UsePage(*form, 0, "/a.htm", "text");
        form->UpdateDocumentCommands();
        // Inside the modal dialog F1 goes to the chosen control, then Cancel closes it; one
        // location dialog serves both commands, yet each must report its own topic.
        TestHooks::AnswerModal([&](TForm&) {
            TestHooks::PressKey(*c.Focused(), VK_F1);
            LocationForm->CancelButton->Click();
        });
        c.Item(*form)->Click();
        const auto& requests = TestHooks::HelpRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].Command, static_cast<UINT>(HELP_CONTEXT));
        EXPECT_EQ(requests[0].Data, c.Topic);
    }
}
