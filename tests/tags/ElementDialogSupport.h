#pragma once
// What the element dialogs' tests share: a main window of the tag bar and the features that build
// on it, with a page open in the sandbox, the shared routines form, and a dialog answered through
// the modal-form hook.

#include "TestSupport.h"
#include "editor/Documents.h"
#include "editor/EditCommands.h"
#include "editor/EditorKeys.h"
#include "editor/ElementNavigation.h"
#include "editor/FeatureWindow.h"
#include "editor/MainWindowSupport.h"
#include "editor/TagColouring.h"
#include "editor/Templates.h"
#include "editor/TextTransforms.h"
#include "generators/DateCommands.h"
#include "generators/ImageMapCommand.h"
#include "generators/ScriptCommands.h"
#include "generators/StyleWizard.h"
#include "generators/TableCommands.h"
#include "platform/FileUtils.h"
#include "platform/TestHooks.h"
#include "site/FilePane.h"
#include "tags/DroppedFiles.h"
#include "tags/ElementDialogs.h"
#include "tags/FormDialogs.h"
#include "tags/HTMLGlobal.h"
#include "tags/HTMLListForm.h"
#include "tags/HTMLMeta.h"
#include "tags/ObjectDialogs.h"
#include "tags/PageStructureDialogs.h"
#include "tags/SpecialCharacters.h"
#include "tags/TagAttributes.h"
#include "tags/TagButtons.h"
#include "tags/TagInsertion.h"
#include "tags/UserTexts.h"
#include "tags/WindowLayout.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

using TestSupport::Named;

namespace ElementDialogSupport {

// The tag bar with tag insertion, which it serves, and every feature whose buttons or dialogs
// build on it; the edit commands, text transforms, element navigation and tag colouring that tag
// insertion and the bar reach, and the file pane whose folder the script commands link from (it
// binds to the documents' recent files), the templates whose folder holds the glossary, and the
// editor keys whose last press places the attribute dialog; the window layout that lays out the
// bar's pages as they change.
inline std::unique_ptr<THTMLEMainForm> MakeTagBarWindow() {
    using namespace MainWindowSupport;
    return MakeWindowWith({Feature(&THTMLEMainForm::Documents),
                           Feature(&THTMLEMainForm::Templates),
                           Feature(&THTMLEMainForm::EditCommands),
                           Feature(&THTMLEMainForm::TextTransforms),
                           Feature(&THTMLEMainForm::EditorKeys),
                           Feature(&THTMLEMainForm::ElementNavigation),
                           Feature(&THTMLEMainForm::TagColouring),
                           Feature(&THTMLEMainForm::TagInsertion),
                           Feature(&THTMLEMainForm::TagButtons),
                           Feature(&THTMLEMainForm::WindowLayout),
                           Feature(&THTMLEMainForm::TableCommands),
                           Feature<TImageMapCommand>(),
                           Feature(&THTMLEMainForm::DateCommands),
                           Feature(&THTMLEMainForm::ScriptCommands),
                           Feature<TStyleWizard>(),
                           Feature(&THTMLEMainForm::ElementDialogs),
                           Feature(&THTMLEMainForm::ObjectDialogs),
                           Feature(&THTMLEMainForm::UserTexts),
                           Feature(&THTMLEMainForm::FormDialogs),
                           Feature(&THTMLEMainForm::PageStructureDialogs),
                           Feature(&THTMLEMainForm::SpecialCharacters),
                           Feature(&THTMLEMainForm::DroppedFiles),
                           Feature(&THTMLEMainForm::FilePane),
                           Feature(&THTMLEMainForm::TagAttributes)});
}

class ElementDialogTest : public testing::Test {
protected:
    void SetUp() override {
        GlobalForm = new TGlobalForm(nullptr);
        Main = MakeWindow();
        Folder = IncludeTrailingPathDelimiter(TestSupport::CurrentSandbox);
    }
    // The dialogs that the program keeps from one use to the next go too, so that what one test
    // typed into them never shows in another.
    void TearDown() override {
        delete HTMLMetaForm;
        HTMLMetaForm = nullptr;
        delete ListForm;
        ListForm = nullptr;
        Main.reset();
        delete GlobalForm;
        GlobalForm = nullptr;
    }
    // A test of what a feature outside the tag bar does with the dialogs takes the whole window.
    virtual std::unique_ptr<THTMLEMainForm> MakeWindow() { return MakeTagBarWindow(); }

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
