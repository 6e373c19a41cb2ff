// The link dialog: the four kinds of link, the boxes each kind shows, the URL reset at each
// showing and the browse button's relative URL.

#include "tags/HTMLLink.h"
#include "ElementDialogSupport.h"
#include "platform/StdCtrls.h"
#include "tags/ElementDialogs.h"
#include "tags/TagInsertion.h"
#include "widgets/QmToolbars.h"

using namespace ElementDialogSupport;

namespace {

// No members of its own: the shared fixture is enough for these tests.
class LinkDialogTest : public ElementDialogTest {};

// Any letter not listed, 'H' included, selects the hypertext link button.
TRadioButton* KindButton(TLinkForm& form, char kind) {
    switch (kind) {
    case 'A':
        return form.TargetButton;
    case 'S':
        return form.StyleButton;
    case 'B':
        return form.BaseButton;
    default:
        return form.LinkButton;
    }
}

} // namespace

TEST_F(LinkDialogTest, EachKindOfLinkReplacesTheSelection) {
    struct Case {
        const char* Name;
        char Kind; // H hypertext, A anchor, S style sheet, B base
        String URL;
        String Target;
        String Expected;
        String CaretBefore;
    };
    // CaretBefore names the text the caret must end just before. Hypertext and anchor links keep
    // the selected text inside the tag with the caret before "</A>", while style sheet and base
    // links drop it and leave the caret after the tag.
    const Case cases[] = {
        {"hypertext link", 'H', "a.htm", "", "say <A HREF=\"a.htm\">foo</A> now", "</A> now"},
        {"anchor with a target", 'A', "top", "main",
         "say <A NAME=\"top\" TARGET=\"main\">foo</A> now", "</A> now"},
        {"style sheet drops the text", 'S', "s.css", "main",
         "say <LINK REL=\"stylesheet\" HREF=\"s.css\" TYPE=\"text/css\"> now", " now"},
        {"base link", 'B', "b/", "main", "say <BASE HREF=\"b/\" TARGET=\"main\"> now", " now"},
        {"nothing typed", 'H', "http://", "", "say <A HREF=\"http://\">foo</A> now", "</A> now"},
        {"quote and ampersand stay in the value", 'H', "a\"b.cgi?x=1&y=&amp;", "t\"",
         "say <A HREF=\"a&quot;b.cgi?x=1&amp;y=&amp;\" TARGET=\"t&quot;\">foo</A> now", "</A> now"},
        {"an ampersand right before a semicolon starts no reference", 'H', "a&;b", "",
         "say <A HREF=\"a&amp;;b\">foo</A> now", "</A> now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The selection is "foo", four characters in and three long.
        OpenPage("say foo now", 4, 3);
        String shownLinkText;
        Answer<TLinkForm>([&](TLinkForm& form) {
            shownLinkText = form.LinkEdit->Text();
            KindButton(form, c.Kind)->SetChecked(true);
            form.URLEdit->SetText(c.URL);
            form.TargetEdit->SetText(c.Target);
            form.OKButton->Click();
        });
        // Alt is reported as held at the press; the expected texts show it leaves the link
        // unchanged.
        Main->Events.Pressed.Notify({ssAlt});
        TestSupport::Named<TQmToolbarButton>(*Main, "LinkButton").Click();
        EXPECT_EQ(shownLinkText, "foo");
        EXPECT_EQ(PageText(), c.Expected);
        EXPECT_EQ(Caret(), static_cast<int>(c.Expected.find(c.CaretBefore)));
        EXPECT_EQ(LinkForm, nullptr);
    }
}

TEST_F(LinkDialogTest, CancelAndNoPageInsertNothing) {
    OpenPage("say foo now", 4, 3);
    // The dialog is answered with Cancel, without filling any box.
    TestHooks::AnswerModalResult(mrCancel);
    TestSupport::Named<TQmToolbarButton>(*Main, "LinkButton").Click();
    EXPECT_EQ(PageText(), "say foo now");
    EXPECT_EQ(LinkForm, nullptr);

    // Hiding the only tab leaves no page open.
    Main->TabSheets[0]->SetTabVisible(false);
    // No dialog is shown: an unanswered prompt would fail.
    TestSupport::Named<TQmToolbarButton>(*Main, "LinkButton").Click();
    // The single prompt is the Cancel answer above, so the second click showed nothing.
    EXPECT_EQ(TestHooks::Prompts().size(), 1u);
}

// The form is made directly, with no owner and no page, to check that ticking a kind updates the
// boxes at once.
TEST_F(LinkDialogTest, KindsShowTheirBoxesAndTheURLStartsAfreshAtEachShowing) {
    TLinkForm form(nullptr);
    struct Shown {
        char Kind;
        bool Target;
        bool LinkText;
    };
    // A style sheet hides both the target and the link text, a base link shows only the target,
    // and anchor and hypertext links show both.
    for (const Shown& s : {Shown{'S', false, false}, Shown{'B', true, false},
                           Shown{'A', true, true}, Shown{'H', true, true}}) {
        SCOPED_TRACE(s.Kind);
        KindButton(form, s.Kind)->SetChecked(true);
        EXPECT_EQ(form.TargetEdit->Visible(), s.Target);
        EXPECT_EQ(form.Label2->Visible(), s.Target);
        EXPECT_EQ(form.LinkEdit->Visible(), s.LinkText);
        EXPECT_EQ(form.Label1->Visible(), s.LinkText);
    }

    // The page lies in a subfolder, so a file in the folder's pics folder becomes "../pics/a.htm".
    OpenPage("x", 0, 0, "sub/page.htm");
    String urlAtShowing;
    Answer<TLinkForm>([&](TLinkForm& dialog) {
        urlAtShowing = dialog.URLEdit->Text();
        TestHooks::TDialogAnswer chosen;
        chosen.Accepted = true;
        chosen.FileName = Folder + "pics/a.htm";
        TestHooks::AnswerDialog(chosen);
        dialog.BrowseButton->Click();
        dialog.OKButton->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "LinkButton").Click();
    EXPECT_EQ(urlAtShowing, "http://");
    EXPECT_EQ(TestHooks::Prompts().back().Kind, "OpenDialog");
    // With nothing selected the link text is empty, and the link goes before "x" at caret 0.
    EXPECT_EQ(PageText(), "<A HREF=\"../pics/a.htm\"></A>x");
}
