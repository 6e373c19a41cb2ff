#pragma once
// What the element dialogs' tests share: the main window with a page open in the sandbox, the
// shared routines form, and a dialog answered through the modal-form hook.

#include "TestSupport.h"
#include "editor/MainWindowSupport.h"
#include "platform/FileUtils.h"
#include "platform/TestHooks.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using TestSupport::Named;

namespace ElementDialogSupport {

class ElementDialogTest : public testing::Test {
protected:
    void SetUp() override {
        GlobalForm = new TGlobalForm(nullptr);
        Main = MainWindowSupport::MakeMainWindow();
        Folder = IncludeTrailingPathDelimiter(TestSupport::CurrentSandbox);
    }
    void TearDown() override {
        Main.reset();
        delete GlobalForm;
        GlobalForm = nullptr;
    }

    // The page's text with a selection, as the user left it.
    void OpenPage(const String& text, int selStart, int selLength,
                  const String& fileName = "page.htm") {
        MainWindowSupport::UsePage(*Main, 0, Folder + fileName, text);
        Editor()->SetSelStart(selStart);
        Editor()->SetSelLength(selLength);
    }
    TRichEdit* Editor() const { return Main->Memos[0]; }
    String PageText() const { return Editor()->Text(); }
    int Caret() const { return Editor()->SelStart(); }

    // The dialog of type TDialog, when it shows, is filled and closed by answer.
    template <typename TDialog> static void Answer(std::function<void(TDialog&)> answer) {
        TestHooks::AnswerModal([answer](TForm& form) { answer(dynamic_cast<TDialog&>(form)); });
    }

    std::unique_ptr<THTMLEMainForm> Main;
    String Folder;
};

using TTagButton = const char*;

// The tests of the tag bar's dialog buttons, pressed as the user would.
class TagButtonDialogTest : public ElementDialogTest {
protected:
    void Press(TTagButton button) {
        TestHooks::ClickMouse(Named<TQmToolbarButton>(*Main, button), 3, 3, mbLeft, {});
    }
    // Under the help pointer each button asks for its own topic and leaves the page alone.
    void ExpectHelpTopics(const std::vector<std::pair<TTagButton, unsigned>>& buttons) {
        OpenPage("ab", 1, 0);
        for (const auto& [button, topic] : buttons) {
            SCOPED_TRACE(topic);
            Screen->SetCursor(crHelp);
            const size_t before = TestHooks::HelpRequests().size();
            Press(button);
            ASSERT_EQ(TestHooks::HelpRequests().size(), before + 1);
            EXPECT_EQ(TestHooks::HelpRequests().back().Data, topic);
        }
        Screen->SetCursor(crDefault);
        EXPECT_EQ(PageText(), "ab");
    }
};

} // namespace ElementDialogSupport
