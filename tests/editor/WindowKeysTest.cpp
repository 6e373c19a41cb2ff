// The main window's shortcuts work wherever in the main window the keys are typed: in the page,
// in the file pane's lists beside it, and while its toolbars float above it.

#include "MainWindowSupport.h"
#include "platform/TestHooks.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <functional>

using TestSupport::Named;

using namespace MainWindowSupport;

TEST(WindowKeys, TheMainWindowsShortcutsWorkInItsOwnParts) {
    struct TCase {
        const char* Name;
        // Each case builds its own window, so the part to focus is found from that window rather
        // than held from an earlier one.
        std::function<TWinControl&(THTMLEMainForm&)> Part;
        bool Floating;
    };
    const TCase cases[] = {
        {"the page", [](THTMLEMainForm& form) -> TWinControl& { return *form.Memos[0]; }, false},
        {"the page, toolbars floating",
         [](THTMLEMainForm& form) -> TWinControl& { return *form.Memos[0]; }, true},
        {"the file list",
         [](THTMLEMainForm& form) -> TWinControl& { return *form.WorkingFileList(); }, false},
        {"the folder list",
         [](THTMLEMainForm& form) -> TWinControl& {
             return Named<TWinControl>(form, "DirectoryListBox1");
         },
         true},
    };
    // Ctrl+A should select this whole text: 20 characters, with each \r\n counted as two, which is
    // the length the last check expects.
    const String text = "<p>\r\nsome text\r\n</p>";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new window for each case keeps focus and toolbar docking from one case out of the
        // next.
        auto form = MakeApplicationMainWindow();
        form->Show();
        UsePage(*form, 0, "/site/page.html", text);
        if (c.Floating) {
            // Docking to nullptr takes each toolbar out of its dock; the assert confirms one
            // really floats before the key is judged.
            form->StdToolbar->SetDockedTo(nullptr);
            form->EditToolbar->SetDockedTo(nullptr);
            ASSERT_TRUE(form->EditToolbar->Floating());
        }
        TWinControl& part = c.Part(*form);
        part.SetFocus();

        // The key goes to the focused part, yet the checks below always read the page's selection.
        TestHooks::PressKey(part, 'A', {ssCtrl});

        EXPECT_EQ(form->Memos[0]->SelStart(), 0);
        EXPECT_EQ(form->Memos[0]->SelLength(), static_cast<int>(text.size()));
    }
}
