// The body, frames and inline-frame dialogs: the page's own BODY tag taken out of service, the
// new BODY tag, FRAMESET and FRAME tags with Apply, and the IFRAME the dialog writes itself.

#include "ElementDialogSupport.h"
#include "editor/TagColouring.h"
#include "platform/ColorGrd.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "tags/HTMLBodyForm.h"
#include "tags/HTMLFrameWizForm1.h"
#include "tags/HTMLIFrame.h"
#include "tags/PageStructureDialogs.h"

#include <fstream>

using namespace ElementDialogSupport;

namespace {

// Drives the body, frameset, frame and inline-frame dialogs through their tag buttons. Answers are
// queued beforehand for each modal form, message box, and file or colour dialog that the press
// will open. Each test opens a page with a given caret or selection, presses a button, and checks
// the page text, the caret, the recorded prompts or the editor's colours afterwards. RunBody and
// ChooseColour wrap the two most used answers: the body dialog filled and closed with OK, and an
// accepted colour dialog for a custom-colour button to take. The checks for null form pointers
// hold each dialog to being gone once it closes.
class BodyFramesTest : public TagButtonDialogTest {
protected:
    // The page after the body dialog, filled so, closed with OK.
    void RunBody(const std::function<void(TBodyForm&)>& fill) {
        Answer<TBodyForm>([fill](TBodyForm& form) {
            fill(form);
            form.OKButton->Click();
        });
        Press("BodyButton");
    }
};

// Queues an accepted colour dialog set to colour. It must be called before the button that opens
// that dialog, as the custom-colour cases do.
void ChooseColour(TColor colour) {
    TestHooks::TDialogAnswer answer;
    answer.Accepted = true;
    answer.Fill = [colour](TComponent* dialog) {
        static_cast<TColorDialog*>(dialog)->SetColor(colour);
    };
    TestHooks::AnswerDialog(answer);
}

} // namespace

TEST_F(BodyFramesTest, ThePagesBodyTagMakesWayForTheNewOne) {
    struct Case {
        const char* Name;
        String Page;
        int Caret;
        String Result;
        int ResultCaret;
    };
    // Each case expects the old tag to be taken out or commented, and the new pair inserted at the
    // caret, or just the start tag when an upper-case </BODY> is already there. The caret ends
    // after the new "<BODY>". In "a<body>bc" with the caret at 8, removing the six-character tag
    // moves the caret to 2, and the insertion there leaves it at 2 + 6 = 8.
    const Case cases[] = {
        {"a bare tag in lower case goes, the caret moving back with the text", "a<body>bc", 8,
         "ab<BODY>\r\n</BODY>c", 8},
        {"the caret inside the bare tag goes to its place", "a<BODY>bc", 3, "a<BODY>\r\n</BODY>bc",
         7},
        {"a tag with attributes is commented out; the end tag is there already",
         "<BODY BGCOLOR=white>t</BODY>", 0, "<BODY><!-- <BODY BGCOLOR=white> -->t</BODY>", 6},
        {"the caret after a commented tag moves on by the comment marks", "<BODY X>t</BODY>", 9,
         "<!-- <BODY X> -->t<BODY></BODY>", 24},
        {"only the upper-case end tag counts", "<body x>t</body>", 0,
         "<BODY>\r\n</BODY><!-- <body x> -->t</body>", 6},
        {"a tag commented out before stays as it is; the next one is taken",
         "<!-- <BODY X> -->\r\n<BODY TEXT=red>t", 19,
         "<!-- <BODY X> -->\r\n<BODY>\r\n</BODY><!-- <BODY TEXT=red> -->t", 25},
        {"a tag without its end: nothing of it is lost", "ab<BODY", 7,
         "ab<!--  --><BODY<BODY>\r\n</BODY>", 22},
        {"no BODY tag at all", "text", 4, "text<BODY>\r\n</BODY>", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage(c.Page, c.Caret, 0);
        RunBody([](TBodyForm&) {});
        // When the tag is commented out, the marks "<!-- " and " -->" add 9 characters. With the
        // caret at 9 in "<BODY X>t</BODY>", that gives 18 before the new "<BODY>" and 24 after it.
        EXPECT_EQ(PageText(), c.Result);
        EXPECT_EQ(Caret(), c.ResultCaret);
        EXPECT_EQ(BodyForm, nullptr);
    }
}

// A selection stays between the tags, so it gets its own end tag.
TEST_F(BodyFramesTest, ASelectionGetsItsEndTagEvenWhenThePageHasOne) {
    OpenPage("ab</BODY>", 0, 1);
    RunBody([](TBodyForm&) {});
    EXPECT_EQ(PageText(), "<BODY>a\r\n</BODY>b</BODY>");
}

TEST_F(BodyFramesTest, TheBodyTagCarriesTheImageAndTheTickedColoursInOrder) {
    struct Case {
        const char* Name;
        std::function<void(TBodyForm&)> Fill;
        String Tag;
    };
    // The attributes come out in a fixed order, whatever order the boxes were ticked in: the
    // second case ticks VLINK's box first, yet VLINK comes last.
    const Case cases[] = {
        {"image, fixed and the text colour",
         [](TBodyForm& f) {
             f.BgImageEdit->SetText("back.gif");
             f.FixedCheckBox->SetChecked(true);
             f.TextColourCheck->SetChecked(true);
         },
         "<BODY BACKGROUND=\"back.gif\" BGPROPERTIES=\"FIXED\" TEXT=\"Black\">"},
        {"every colour from its grid",
         [](TBodyForm& f) {
             for (TCheckBox* box : {f.VisitedColourCheck, f.BgColourCheck, f.LinkColourCheck,
                                    f.ActiveColourCheck, f.TextColourCheck})
                 box->SetChecked(true);
             // Only the link grid is clicked; the other four colours are whatever their grids hold
             // at the start.
             TestHooks::ClickMouse(*f.LinkColourGrid, 20 * 9 + 5, 5);
         },
         "<BODY BGCOLOR=\"White\" TEXT=\"Black\" LINK=\"Red\" ALINK=\"Olive\" VLINK=\"Teal\">"},
        {"a custom colour that no square shows",
         [](TBodyForm& f) {
             // 0x030201 holds red 01 in its low byte, so it is written red first as #010203.
             // ForegroundIndex -1 means no square of the grid is selected.
             ChooseColour(0x030201);
             f.CustomBGColourButton->Click();
             EXPECT_EQ(f.BgColourGrid->ForegroundIndex(), -1);
         },
         "<BODY BGCOLOR=\"#010203\">"},
        {"a custom colour that a square shows",
         [](TBodyForm& f) {
             // 0xFF0000 puts FF in the blue byte; a square shows that colour, so the grid selects
             // it and the name Blue is written.
             ChooseColour(0xFF0000);
             f.TextColourCustomButton->Click();
             EXPECT_EQ(f.TextColourGrid->ForegroundIndex(), 12);
         },
         "<BODY TEXT=\"Blue\">"},
        {"a quote and an ampersand in the image's name",
         [](TBodyForm& f) { f.BgImageEdit->SetText("a\"b&c.gif"); },
         "<BODY BACKGROUND=\"a&quot;b&amp;c.gif\">"},
        {"an image browsed for, relative to the page",
         [this](TBodyForm& f) {
             TestHooks::TDialogAnswer chosen;
             chosen.Accepted = true;
             // The chosen file lies in an img folder under Folder, and the tag carries its path
             // relative to the page.
             chosen.FileName = Folder + "img/back.gif";
             ForceProgramFolders(Folder + "img");
             // The file is written so that the browsed path names a real file.
             std::ofstream(chosen.FileName) << "GIF89a";
             TestHooks::AnswerDialog(chosen);
             f.BgImageButton->Click();
         },
         "<BODY BACKGROUND=\"./img/back.gif\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("", 0, 0);
        RunBody(c.Fill);
        // The page starts empty, so each run leaves the start tag followed by the end tag on its
        // own line.
        EXPECT_EQ(PageText(), c.Tag + "\r\n</BODY>");
    }
}

TEST_F(BodyFramesTest, FixedIsOnlyForABackgroundImage) {
    OpenPage("", 0, 0);
    bool enabledAtFirst = true;
    bool enabledWithImage = false;
    bool tickedAfterEmptying = true;
    bool enabledAfterEmptying = true;
    Answer<TBodyForm>([&](TBodyForm& form) {
        enabledAtFirst = form.FixedCheckBox->Enabled();
        form.BgImageEdit->SetText("back.gif");
        enabledWithImage = form.FixedCheckBox->Enabled();
        form.FixedCheckBox->SetChecked(true);
        // Emptying the image name both unticks Fixed and disables it.
        form.BgImageEdit->SetText("");
        tickedAfterEmptying = form.FixedCheckBox->Checked();
        enabledAfterEmptying = form.FixedCheckBox->Enabled();
        form.CancelButton->Click();
    });
    Press("BodyButton");
    EXPECT_FALSE(enabledAtFirst);
    EXPECT_TRUE(enabledWithImage);
    EXPECT_FALSE(tickedAfterEmptying);
    EXPECT_FALSE(enabledAfterEmptying);
    // Cancel leaves the empty page as it was.
    EXPECT_EQ(PageText(), "");
}

TEST_F(BodyFramesTest, WithNoPageOpenTheBodyAndInlineFrameChangeNothing) {
    OpenPage("<BODY X>old", 11, 0);
    // With the only tab hidden no document is open, so the body button shows no prompt at all.
    Main->TabSheets[0]->SetTabVisible(false);
    ASSERT_FALSE(Main->AnyDocumentOpen());
    const size_t promptsBefore = TestHooks::Prompts().size();
    Press("BodyButton");
    EXPECT_EQ(TestHooks::Prompts().size(), promptsBefore);
    // Answers are queued for the inline-frame and frameset buttons as well, yet the page text must
    // still come through untouched.
    Answer<TIFrameForm>([](TIFrameForm& form) {
        form.URLEdit->SetText("a.htm");
        form.OKButton->Click();
    });
    Press("IFrameButton");
    Answer<TFrameWizForm>([](TFrameWizForm& form) { form.OKButton->Click(); });
    Press("FrameSetButton");
    EXPECT_EQ(PageText(), "<BODY X>old");
}

TEST_F(BodyFramesTest, AFramesetSharesItsRowsAndColumnsOut) {
    struct Case {
        String Rows;
        String Cols;
        String Start;
    };
    // Each count shares 100% out in whole percents, with * for the last share. Three rows give 100
    // / 3 = 33 twice and then *, seven columns give 14 six times, one gives 100%, and an empty
    // count leaves its attribute out.
    const Case cases[] = {
        {"3", "1", "<FRAMESET ROWS=\"33%,33%,*\" COLS=\"100%\">\r\n"},
        {"", "", "<FRAMESET>\r\n"},
        {"2", "", "<FRAMESET ROWS=\"50%,*\">\r\n"},
        {"", "7", "<FRAMESET COLS=\"14%,14%,14%,14%,14%,14%,*\">\r\n"},
        {"10", "12", "<FRAMESET ROWS=\"10%,10%,10%,10%,10%,10%,10%,10%,10%,*\" COLS=\"100%\">\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Start);
        // The selected "b" ends up between the new FRAMESET tags.
        OpenPage("abc", 1, 1);
        Answer<TFrameWizForm>([&](TFrameWizForm& form) {
            EXPECT_EQ(form.PageControl->ActivePage(), form.FramesetSheet);
            form.RowsEdit->SetText(c.Rows);
            form.ColsEdit->SetText(c.Cols);
            form.OKButton->Click();
        });
        Press("FrameSetButton");
        EXPECT_EQ(PageText(), "a" + c.Start + "b</FRAMESET>c");
        EXPECT_EQ(FrameWizForm, nullptr);
    }
}

TEST_F(BodyFramesTest, AFramesetOffersToTakeTheBodyTagsOut) {
    struct Case {
        const char* Name;
        int Answer;
        String Page;
        int SelStart;
        int SelLength;
        String Result;
    };
    // In the first case "<body bgcolor=red>" is 18 characters, so the selected "b" at 21 sits at 3
    // once the tag goes. The lower-case start tag is removed along with the upper-case end tag.
    const Case cases[] = {
        {"yes: the tags go, the text between them and the selection stay", IDYES,
         "<body bgcolor=red>\r\nab</BODY>", 21, 1, "\r\na<FRAMESET>\r\nb</FRAMESET>"},
        {"yes, the caret inside the start tag", IDYES, "x<BODY>y</BODY>", 3, 0,
         "x<FRAMESET>\r\n</FRAMESET>y"},
        {"no: the tags stay", IDNO, "<BODY>ab</BODY>", 7, 1,
         "<BODY>a<FRAMESET>\r\nb</FRAMESET></BODY>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage(c.Page, c.SelStart, c.SelLength);
        const size_t promptsBefore = TestHooks::Prompts().size();
        Answer<TFrameWizForm>([&](TFrameWizForm& form) {
            form.RowsEdit->SetText("");
            form.ColsEdit->SetText("");
            // The message box answer is queued inside the form's answer, just before OK, because
            // OK is what asks the question.
            TestHooks::AnswerMessageBox(c.Answer);
            form.OKButton->Click();
        });
        Press("FrameSetButton");
        EXPECT_EQ(PageText(), c.Result);
        // Two prompts are expected, the wizard form and then the question, which is why the
        // question is read at promptsBefore + 1.
        ASSERT_EQ(TestHooks::Prompts().size(), promptsBefore + 2);
        const TestHooks::TPrompt& question = TestHooks::Prompts()[promptsBefore + 1];
        EXPECT_EQ(question.Text, "You cannot have <BODY>...</BODY> tags in a\r\npage containing "
                                 "<FRAMESET> tags.\r\nDo you want to remove the <BODY> tags?");
        EXPECT_EQ(question.Buttons(), static_cast<UINT>(MB_YESNO));
    }
}

TEST_F(BodyFramesTest, FramesGoInWithApplyAndStayAfterCancel) {
    struct Case {
        std::function<void(TFrameWizForm&)> Fill;
        String Frame;
    };
    // Each frame line starts with a tab and ends with a line break. The defaults give
    // SCROLLING="AUTO" and FRAMEBORDER=1, NORESIZE is a bare name, and a quote in the URL becomes
    // &quot;.
    const Case cases[] = {
        {[](TFrameWizForm& f) {
             f.NameEdit->SetText("main");
             f.URLEdit->SetText("a.htm");
         },
         "\t<FRAME NAME=\"main\" SRC=\"a.htm\" SCROLLING=\"AUTO\" FRAMEBORDER=1>\r\n"},
        {[](TFrameWizForm& f) {
             f.URLEdit->SetText("b.htm?x=\"1\"");
             f.NoResizeCheck->SetChecked(true);
             f.FrameBorderCheck->SetChecked(false);
             f.HeightEdit->SetText("5");
             f.WidthEdit->SetText("500");
             f.ScrollingCombo->SetText("NO");
         },
         "\t<FRAME SRC=\"b.htm?x=&quot;1&quot;\" SCROLLING=\"NO\" MARGINHEIGHT=5 MARGINWIDTH=1 "
         "NORESIZE FRAMEBORDER=0>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Frame);
        OpenPage("ab", 1, 0);
        Answer<TFrameWizForm>([&](TFrameWizForm& form) {
            EXPECT_EQ(form.PageControl->ActivePage(), form.FrameSheet);
            c.Fill(form);
            form.ApplyButton->Click();
            form.ApplyButton->Click();
            // Each Apply writes one frame at the caret, and the Cancel that follows removes
            // neither, so the frame appears twice.
            form.CancelButton->Click();
        });
        Press("FrameButton");
        EXPECT_EQ(PageText(), "a" + c.Frame + c.Frame + "b");
    }
}

TEST_F(BodyFramesTest, TheWizardInsertsWhatItsShownPageDescribes) {
    OpenPage("ab", 1, 0);
    Answer<TFrameWizForm>([](TFrameWizForm& form) {
        // Clicking the tab strip at (120, 8) switches sheets and sets Mode to 2. OK then writes a
        // FRAME, not a FRAMESET, even though the frameset button opened the wizard.
        TestHooks::ClickMouse(*form.PageControl, 120, 8);
        EXPECT_EQ(form.Mode, 2);
        form.URLEdit->SetText("a.htm");
        form.OKButton->Click();
    });
    Press("FrameSetButton");
    EXPECT_EQ(PageText(), "a\t<FRAME SRC=\"a.htm\" SCROLLING=\"AUTO\" FRAMEBORDER=1>\r\nb");
}

TEST_F(BodyFramesTest, AnInlineFrameGoesAroundTheSelection) {
    struct Case {
        std::function<void(TIFrameForm&)> Fill;
        String Start;
    };
    // With only a URL, the editors' starting values give SCROLLING="", zero margins and sizes, and
    // FRAMEBORDER=1. The second case shows HeightEdit and WidthEdit writing MARGINHEIGHT and
    // MARGINWIDTH, which are left out once emptied, while the frame size editors write HEIGHT and
    // WIDTH.
    const Case cases[] = {
        {[](TIFrameForm& f) { f.URLEdit->SetText("a.htm"); },
         "\t<IFRAME SRC=\"a.htm\" SCROLLING=\"\" MARGINHEIGHT=0 MARGINWIDTH=0 HEIGHT=0 WIDTH=0 "
         "FRAMEBORDER=1>\r\n"},
        {[](TIFrameForm& f) {
             f.NameEdit->SetText("n&m");
             f.URLEdit->SetText("a.htm");
             f.HeightEdit->SetText("");
             f.WidthEdit->SetText("");
             f.FrameHeightEdit->SetText("200");
             f.FrameWidthEdit->SetText("300");
             f.ScrollingCombo->SetText("YES");
             f.FrameBorderCheck->SetChecked(false);
             f.AlignmentCombo->SetText("LEFT");
         },
         "\t<IFRAME NAME=\"n&amp;m\" SRC=\"a.htm\" SCROLLING=\"YES\" HEIGHT=200 WIDTH=300 "
         "FRAMEBORDER=0 ALIGN=LEFT>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Start);
        OpenPage("abc", 1, 1);
        Answer<TIFrameForm>([&](TIFrameForm& form) {
            c.Fill(form);
            form.OKButton->Click();
        });
        Press("IFrameButton");
        EXPECT_EQ(PageText(), "a" + c.Start + "b</IFRAME>c");
        // The caret ends after the selected "b": 1 for "a", then the start tag's length, then 1
        // for "b".
        EXPECT_EQ(Caret(), static_cast<int>(1 + c.Start.size() + 1));
        EXPECT_EQ(IFrameForm, nullptr);
    }
}

TEST_F(BodyFramesTest, CancelInsertsNothing) {
    OpenPage("<BODY X>ab", 9, 1);
    for (auto button : {"BodyButton", "FrameSetButton", "FrameButton", "IFrameButton"}) {
        // Each press takes the queued Cancel result for the modal form it opens, so the page, with
        // its BODY tag and selection, must come through untouched.
        TestHooks::AnswerModalResult(mrCancel);
        Press(button);
    }
    EXPECT_EQ(PageText(), "<BODY X>ab");
}

// With the flat-button preference as it comes, every browse button of these dialogs is raised,
// the inline frame's among them, though the preference is never applied to its dialog.
TEST_F(BodyFramesTest, TheBrowseButtonsAreRaisedInEveryDialog) {
    struct Case {
        TTagButton Button;
        const char* BrowseButton;
    };
    const Case cases[] = {
        {"BodyButton", "BgImageButton"},
        {"FrameButton", "BrowseButton"},
        {"IFrameButton", "BrowseButton"},
        {"ImageButton", "ImageFileButton"},
    };
    OpenPage("ab", 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.BrowseButton);
        bool flat = true;
        TestHooks::AnswerModal([&](TForm& form) {
            // FindComponent looks the browse button up by name. If it is missing or of another
            // type, the cast yields null and the assertion ends only this callback.
            auto* browse = dynamic_cast<TQmToolbarButton*>(form.FindComponent(c.BrowseButton));
            ASSERT_NE(browse, nullptr);
            flat = browse->Flat();
            // Cancel closes each form without writing anything.
            form.SetModalResult(mrCancel);
        });
        Press(c.Button);
        EXPECT_FALSE(flat);
    }
}

TEST_F(BodyFramesTest, UnderTheHelpPointerEachButtonShowsItsTopic) {
    // Each tag button pressed under the help pointer must ask for the topic paired with it here.
    ExpectHelpTopics({
        {"BodyButton", 10240},
        {"FrameSetButton", 11000},
        {"FrameButton", 11010},
        {"IFrameButton", 11022},
    });
}

// The page's text is written anew when its BODY tag is retired, so the tags are coloured anew:
// the retired tag shows as the comment it now is.
TEST_F(BodyFramesTest, ARetiredBodyTagShowsAsAComment) {
    // Colouring is turned on and the looks are set before the page opens, so that comment and tag
    // looks differ and a tag left uncommented would show blue and bold.
    Main->TagColouring->UseColouring(true);
    TTagLooks looks = Main->TagColouring->Looks();
    looks.Comment = {clGreen, {fsUnderline}};
    looks.Tag = {clBlue, {fsBold}};
    Main->TagColouring->UseLooks(looks);
    OpenPage("<BODY X>t", 9, 0);
    RunBody([](TBodyForm&) {});
    const String retired = "<!-- <BODY X> -->";
    // The retired tag must stand at the page's start, followed by the old text, before its colours
    // are read by index.
    ASSERT_EQ(PageText().substr(0, retired.size() + 1), retired + "t");
    // The comment's closing ">" takes the text's look, as in every comment.
    for (int k = 0; k < static_cast<int>(retired.size()) - 1; ++k) {
        EXPECT_EQ(Editor()->ColorAt(k), clGreen) << k;
        EXPECT_EQ(Editor()->StyleAt(k), TFontStyles{fsUnderline}) << k;
    }
}
