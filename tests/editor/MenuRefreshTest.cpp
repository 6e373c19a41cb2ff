// The Edit menu and the pages' pop-up menu as they drop down, with the caret in a start tag, an
// end tag, a comment, outside tags, and without a page.

#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/ElementNavigation.h"
#include "editor/FindReplace.h"
#include "editor/TagColouring.h"
#include "editor/TextTransforms.h"
#include "publish/MultiPublishing.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <optional>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// The window with a page holding the text, "|" marking the caret; no page without a text.
std::unique_ptr<THTMLEMainForm> WindowWithCaret(const std::optional<String>& marked) {
    // Without a text the window has no page at all, which the "no page" cases rely on.
    auto form = MakeMainWindow();
    if (!marked)
        return form;
    // The text must hold one "|". Its index is also the caret's offset once the mark is erased:
    // "<p>te|xt</p>" gives caret 5, between "e" and "x" of "<p>text</p>".
    size_t caret = marked->find('|');
    String text = *marked;
    text.erase(caret, 1);
    UsePage(*form, 0, "/a.htm", text);
    form->UpdateDocumentCommands();
    // The caret is set after the page and its commands are in place, so each case starts with it
    // exactly at the mark.
    form->GetMemo(-1)->SetSelStart(static_cast<int>(caret));
    return form;
}

// The Edit menu's items that need a page, or help-pointer mode.
std::vector<TMenuItem*> PageItems(THTMLEMainForm& form) {
    // The order only changes which item a failure names. Each of these is expected to go on or off
    // together with BookmarkButton.
    return {&Named<TMenuItem>(form, "GoTo1"),
            &Named<TMenuItem>(form, "SelectAll2"),
            &Named<TMenuItem>(form, "Extendhighlight1"),
            form.ColourTags1,
            &Named<TMenuItem>(form, "ChangeCase1"),
            &Named<TMenuItem>(form, "RemoveTextFormatting2"),
            &Named<TMenuItem>(form, "RemoveLinespaces1"),
            &Named<TMenuItem>(form, "TagCase1"),
            &Named<TMenuItem>(form, "RemoveIndents1"),
            &Named<TMenuItem>(form, "Indent1"),
            &Named<TMenuItem>(form, "Unindent1"),
            &Named<TMenuItem>(form, "SetBookmark1"),
            &Named<TMenuItem>(form, "Find1"),
            &Named<TMenuItem>(form, "Replace1"),
            form.WordWrap1};
}

} // namespace

// The Edit menu's Insert Attribute and the pop-up's Attributes item both follow the tag at the
// caret, but not alike. In an end tag the Edit item is enabled, while the pop-up item stays
// disabled and its caption has no accelerator "&".
TEST(MenuRefresh, AttributesFollowTheTagAtTheCaret) {
    struct Case {
        const char* Situation;
        std::optional<String> Text;
        bool InsertAttribute;
        const char* PopupCaption;
        bool PopupAttributes;
    };
    // A start tag's name is shown upper-cased in the caption, so "td" gives "<TD>". A comment
    // counts as outside tags.
    const Case cases[] = {
        {"no page", std::nullopt, false, "Attrib&utes...", false},
        {"outside tags", "<p>te|xt</p>", false, "Attrib&utes...", false},
        {"in a start tag", "<td al|ign=left>x</td>", true, "Attrib&utes for <TD>...", true},
        {"in an end tag", "<td>x</t|d>", true, "Attributes...", false},
        {"in a comment", "<!-- a| -->", false, "Attrib&utes...", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        auto form = WindowWithCaret(c.Text);
        TMenuItem& editItem = TestSupport::Named<TMenuItem>(*form, "InsertAttribute1");
        TMenuItem& popupItem = TestSupport::Named<TMenuItem>(*form, "Attributes1");
        // Each item starts in the state opposite to the expected one, and the caption as "?", so
        // the checks pass only if the refresh writes them.
        editItem.SetEnabled(!c.InsertAttribute);
        popupItem.SetEnabled(!c.PopupAttributes);
        popupItem.SetCaption("?");
        // Clicking the Edit menu refreshes its items as a drop-down does. Popup(0, 0) does the
        // same for the pop-up menu.
        form->Edit1->Click();
        EXPECT_EQ(editItem.Enabled(), c.InsertAttribute);
        form->MainPopupMenu->Popup(0, 0);
        EXPECT_EQ(popupItem.Caption(), c.PopupCaption);
        EXPECT_EQ(popupItem.Enabled(), c.PopupAttributes);
    }
}

// Without a page only help-pointer mode offers them, so that the user can point at them.
TEST(MenuRefresh, EditMenuOffersThePageCommandsWithAPageOrInHelpMode) {
    struct Case {
        const char* Situation;
        std::optional<String> Text;
        bool Help;
        bool Enabled;
    };
    const Case cases[] = {
        {"no page", std::nullopt, false, false},
        {"no page, help-pointer mode", std::nullopt, true, true},
        {"a page, outside tags", "a|b", false, true},
        {"a page, in a tag", "<b|>", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        auto form = WindowWithCaret(c.Text);
        for (TMenuItem* item : PageItems(*form))
            item->SetEnabled(!c.Enabled);
        Named<TQmToolbarButton>(*form, "BookmarkButton").SetEnabled(true);
        Screen->SetCursor(c.Help ? crHelp : crDefault);
        form->Edit1->Click();
        Screen->SetCursor(crDefault);
        for (TMenuItem* item : PageItems(*form))
            EXPECT_EQ(item->Enabled(), c.Enabled) << item->Name();
        EXPECT_EQ(Named<TQmToolbarButton>(*form, "BookmarkButton").Enabled(), c.Enabled);
    }
}

TEST(MenuRefresh, ShowDatesPublishedNeedsAPageWithAMajorStamp) {
    struct Case {
        const char* Situation;
        std::optional<String> Text;
        bool Enabled;
    };
    const Case cases[] = {
        {"no page", std::nullopt, false},
        {"a page without stamps", "<p>|x</p>", false},
        {"a minor stamp only", "|x\r\n<!-- LR 45000 LR -->", false},
        {"a major stamp", "|x\r\n<!-- LR 45000 LR --><!-- LMR 45000 LMR -->", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        auto form = WindowWithCaret(c.Text);
        TestSupport::Named<TMenuItem>(*form, "ShowDatesPublished1").SetEnabled(!c.Enabled);
        form->MainPopupMenu->Popup(0, 0);
        EXPECT_EQ(TestSupport::Named<TMenuItem>(*form, "ShowDatesPublished1").Enabled(), c.Enabled);
    }
}
