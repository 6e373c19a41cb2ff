// The applet, multimedia and DIV/SPAN dialogs and the STYLE block: the exact text each puts into
// the page, the parameter grid, the coupled boxes, and the classes read from the page's style
// block.

#include "ElementDialogSupport.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/CommonDialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/StdCtrls.h"
#include "platform/Win32Draw.h"
#include "site/FilePane.h"
#include "tags/HTMLAppletForm.h"
#include "tags/HTMLDivForm.h"
#include "tags/HTMLSoundForm.h"
#include "tags/ObjectDialogs.h"
#include "widgets/QmFilSys.h"

#include <vector>

using TestSupport::Named;

using namespace ElementDialogSupport;

namespace {

// Fixture for the applet, sound and DIV dialogs, with helpers that read the parameter grid and act
// in a dialog the way a user does.
class AppletSoundDivTest : public ElementDialogTest {
protected:
    // Reads every grid row as "name=value", including the empty row the grid ends with, so a fresh
    // grid reads as {"="}.
    static std::vector<String> GridRows(const TAppletForm& form) {
        std::vector<String> rows;
        for (int row = 0; row < form.StringGrid->RowCount(); ++row)
            rows.push_back(form.StringGrid->Cells(0, row) + "=" + form.StringGrid->Cells(1, row));
        return rows;
    }
    // Fills both boxes and clicks Add, as a user would. With an empty name nothing is added and
    // the value box keeps its text, as the grid test checks.
    static void AddParameter(TAppletForm& form, const String& name, const String& value) {
        form.ParamNameEdit->SetText(name);
        form.ParamValueEdit->SetText(value);
        form.AddButton->Click();
    }
    // Double-clicks three pixels inside the row's first cell, so the click lands in that row
    // whatever the cell sizes are.
    static void DoubleClickRow(TAppletForm& form, int row) {
        const TRect cell = form.StringGrid->CellRect(0, row);
        TestHooks::DoubleClickMouse(*form.StringGrid, cell.Left + 3, cell.Top + 3);
    }
    // The user selects the box's text and deletes it.
    static void Empty(TEdit& box) {
        // The box takes the focus first, so that Select All and the Delete key act on it the way a
        // user's keystrokes would.
        box.SetFocus();
        box.SelectAll();
        TestHooks::PressKey(box, VK_DELETE);
        ASSERT_EQ(box.Text(), "");
    }
    static std::vector<String> Items(const TStrings& items) {
        std::vector<String> texts;
        for (int i = 0; i < items.Count(); ++i)
            texts.push_back(items[i]);
        return texts;
    }
    // The list is seeded with "left over" before GetStyleClasses fills it. An expectation of {}
    // for a page with no style block then shows that the list is cleared first, not only appended
    // to.
    std::vector<String> StyleClasses() const {
        TStringList classes;
        classes.Add("left over");
        Main->ObjectDialogs->GetStyleClasses(classes);
        return Items(classes);
    }
};

} // namespace

// Each case selects the X in "aXb". When the element has parameters, it is written before the
// selection, which then follows its end tag. Without parameters, the element wraps the selection.
TEST_F(AppletSoundDivTest, AppletOrObjectIsWrittenInItsAttributeOrder) {
    struct Case {
        const char* Name;
        std::function<void(TAppletForm&)> Fill;
        String Page;
    };
    const Case cases[] = {
        {"applet with a parameter: the selection ends up after it",
         [](TAppletForm& f) {
             f.CodeEdit->SetText("Clock.class");
             f.WidthEdit->SetText("50");
             // The percent box affects the width only: WIDTH="50%" is quoted, while HEIGHT=100
             // stays bare.
             f.PercentCheck->SetChecked(true);
             f.HeightEdit->SetText("100");
             AddParameter(f, "speed", "5");
         },
         "a<APPLET CODE=\"Clock.class\" WIDTH=\"50%\" HEIGHT=100>\r\n"
         "<PARAM NAME=\"speed\" VALUE=\"5\">\r\n</APPLET>Xb"},
        {"applet without parameters wraps the selection",
         [](TAppletForm& f) { f.CodeEdit->SetText("a.class"); },
         "a<APPLET CODE=\"a.class\">\r\nX</APPLET>b"},
        {"every applet box",
         [](TAppletForm& f) {
             f.CodeEdit->SetText("c");
             f.CodeURLEdit->SetText("u/");
             f.AltTextEdit->SetText("alt");
             f.ArchiveEdit->SetText("z.jar");
             f.WidthEdit->SetText("40");
             f.HeightEdit->SetText("30");
             f.HSpaceEdit->SetText("2");
             f.VSpaceEdit->SetText("3");
             f.AlignCombo->SetText("MIDDLE");
         },
         "a<APPLET CODE=\"c\" CODEBASE=\"u/\" ARCHIVE=\"z.jar\" WIDTH=40 HEIGHT=30 HSPACE=2 "
         "VSPACE=3 ALT=\"alt\" ALIGN=MIDDLE>\r\nX</APPLET>b"},
        {"object: data as SRC, class ID as CLASSID, % kept though hidden",
         [](TAppletForm& f) {
             f.WidthEdit->SetText("80");
             f.PercentCheck->SetChecked(true);
             // Item 1 switches to object mode. The code box is then written as SRC, the alt box as
             // CLASSID and the archive box as STANDBY, and a percent already checked is still
             // written although the box is hidden.
             f.RadioGroup->SetItemIndex(1);
             f.CodeEdit->SetText("movie.swf");
             f.AltTextEdit->SetText("clsid:1");
             f.ArchiveEdit->SetText("Loading");
             f.AlignCombo->SetText("CENTER");
         },
         "a<OBJECT SRC=\"movie.swf\" CLASSID=\"clsid:1\" STANDBY=\"Loading\" WIDTH=\"80%\" "
         "ALIGN=CENTER>\r\nX</OBJECT>b"},
        {"quotes in a parameter stay inside its value",
         [](TAppletForm& f) {
             f.RadioGroup->SetItemIndex(1);
             // Quotes in a value become &quot;, and a parameter with an empty value is still
             // written, as VALUE="".
             AddParameter(f, "text", "say \"hi\"");
             AddParameter(f, "n", "");
         },
         "a<OBJECT>\r\n<PARAM NAME=\"text\" VALUE=\"say &quot;hi&quot;\">\r\n"
         "<PARAM NAME=\"n\" VALUE=\"\">\r\n</OBJECT>Xb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("aXb", 1, 1);
        // Answer sets up what happens when the dialog is shown, so it must come before the toolbar
        // click that shows it.
        Answer<TAppletForm>([&](TAppletForm& form) {
            // The dialog opens in applet mode with only the empty grid row, whatever the previous
            // case left behind.
            EXPECT_EQ(form.RadioGroup->ItemIndex(), 0);
            EXPECT_EQ(GridRows(form), std::vector<String>{"="});
            c.Fill(form);
            form.OKButton->Click();
        });
        TestSupport::Named<TQmToolbarButton>(*Main, "AppletButton").Click();
        EXPECT_EQ(PageText(), c.Page);
        // After OK the toolbar command has freed the dialog and cleared its pointer.
        EXPECT_EQ(AppletForm, nullptr);
    }
}

// The form is built directly, without the toolbar. ClearFields both fills the alignment list and
// brings an object-mode form back to applet captions, as the second half checks.
TEST_F(AppletSoundDivTest, TheModeChangesCaptionsAlignmentsAndThePercentBox) {
    TAppletForm form(nullptr);
    form.ClearFields();
    EXPECT_EQ(Items(form.AlignCombo->Items()),
              (std::vector<String>{"LEFT", "RIGHT", "TOP", "BOTTOM", "MIDDLE", ""}));
    form.RadioGroup->SetItemIndex(1);
    EXPECT_EQ(form.CodeLabel->Caption(), "Data");
    EXPECT_EQ(form.CodeURLLabel->Caption(), "URL of object (Codebase)");
    EXPECT_EQ(form.AltTextLabel->Caption(), "Class ID");
    EXPECT_EQ(form.ArchiveLabel->Caption(), "Standby Text");
    EXPECT_FALSE(form.PercentCheck->Visible());
    EXPECT_EQ(Items(form.AlignCombo->Items()),
              (std::vector<String>{"LEFT", "RIGHT", "CENTER", "BASELINE", "MIDDLE", "TEXTBOTTOM",
                                   "TEXTMIDDLE", ""}));
    form.ClearFields();
    EXPECT_EQ(form.CodeLabel->Caption(), "Applet filename (Code)");
    EXPECT_EQ(form.AltTextLabel->Caption(), "Alt. Text");
    EXPECT_TRUE(form.PercentCheck->Visible());
    EXPECT_EQ(Items(form.AlignCombo->Items()),
              (std::vector<String>{"LEFT", "RIGHT", "MIDDLE", "BOTTOM", ""}));
}

// Only the grid and the boxes are exercised here. The empty page has no selection to wrap, so the
// parameters alone end up inside the element.
TEST_F(AppletSoundDivTest, TheParameterGridKeepsOneEmptyLastRow) {
    OpenPage("", 0, 0);
    Answer<TAppletForm>([&](TAppletForm& form) {
        AddParameter(form, "a", "1");
        AddParameter(form, "", "ignored"); // no name: nothing added
        EXPECT_EQ(form.ParamValueEdit->Text(), "ignored");
        AddParameter(form, "b", "2");
        AddParameter(form, "c", "3");
        EXPECT_EQ(GridRows(form), (std::vector<String>{"a=1", "b=2", "c=3", "="}));

        // A double-click moves row 1 ("b=2") back into the boxes and takes it out of the grid.
        DoubleClickRow(form, 1);
        EXPECT_EQ(form.ParamNameEdit->Text(), "b");
        EXPECT_EQ(form.ParamValueEdit->Text(), "2");
        EXPECT_EQ(GridRows(form), (std::vector<String>{"a=1", "c=3", "="}));

        // Delete removes the selected row, here row 0 ("a=1").
        form.StringGrid->SetRow(0);
        form.DeleteButton->Click();
        EXPECT_EQ(GridRows(form), (std::vector<String>{"c=3", "="}));
        // The empty last row stays, whether deleted or double-clicked.
        form.StringGrid->SetRow(1);
        form.DeleteButton->Click();
        DoubleClickRow(form, 1);
        EXPECT_EQ(GridRows(form), (std::vector<String>{"c=3", "="}));
        EXPECT_EQ(form.ParamNameEdit->Text(), "b");

        // Add appends before the empty row, so "b=2" now follows "c=3", and the PARAM lines are
        // written in that order.
        form.AddButton->Click();
        EXPECT_EQ(GridRows(form), (std::vector<String>{"c=3", "b=2", "="}));
        form.OKButton->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "AppletButton").Click();
    EXPECT_EQ(PageText(), "<APPLET>\r\n<PARAM NAME=\"c\" VALUE=\"3\">\r\n"
                          "<PARAM NAME=\"b\" VALUE=\"2\">\r\n</APPLET>");
}

// The list has no header: the empty row it ends with is never drawn as the chosen one, so no
// bar stands above an empty list; a chosen parameter is drawn chosen.
TEST_F(AppletSoundDivTest, TheParameterListShowsOnlyAParameterAsChosen) {
    OpenPage("", 0, 0);
    Answer<TAppletForm>([](TAppletForm& form) {
        TStringGrid& grid = *form.StringGrid;
        // Paints the whole grid into a bitmap and samples a pixel three pixels inside the cell,
        // giving the colour the user sees there.
        auto colourAt = [&grid](int col, int row) {
            TBitmap picture;
            picture.SetSize(grid.Width(), grid.Height());
            PaintTo(grid, picture.Canvas(), 0, 0);
            const TRect cell = grid.CellRect(col, row);
            return picture.PixelAt(cell.Left + 3, cell.Top + 3);
        };
        const TColor window = ColorToRGB(grid.Color());
        // Before any parameter exists, neither cell of the only (empty) row is drawn in the
        // highlight colour.
        EXPECT_EQ(colourAt(0, 0), window);
        EXPECT_EQ(colourAt(1, 0), window);
        AddParameter(form, "speed", "5");
        EXPECT_EQ(grid.Row(), 0);
        // After Add, row 0 is selected and its value cell is drawn highlighted, while the empty
        // row below keeps the window colour.
        EXPECT_EQ(colourAt(1, 0), ColorToRGB(clHighlight));
        EXPECT_EQ(colourAt(0, 1), window);
        EXPECT_EQ(colourAt(1, 1), window);
        form.CancelButton->Click();
    });
    // Cancel leaves the empty page unchanged.
    TestHooks::ClickMouse(Named<TQmToolbarButton>(*Main, "AppletButton"), 3, 3);
    EXPECT_EQ(PageText(), "");
}

// A dialog left as it opens writes HIDDEN=FALSE AUTOSTART=FALSE WIDTH=200 HEIGHT=50 LOOP="-1". A
// counted loop is written bare, as LOOP=3.
TEST_F(AppletSoundDivTest, EmbedWritesEveryAttribute) {
    struct Case {
        const char* Name;
        std::function<void(TSoundForm&)> Fill;
        String Tag;
    };
    const Case cases[] = {
        {"as it opens", [](TSoundForm& f) { f.FileEdit->SetText("snd/a.mid"); },
         "<EMBED SRC=\"snd/a.mid\" HIDDEN=FALSE AUTOSTART=FALSE WIDTH=200 HEIGHT=50 LOOP=\"-1\">"},
        {"counted loops, hidden",
         [](TSoundForm& f) {
             f.FileEdit->SetText("a.wav");
             // The loop box starts disabled; the click on Continuous enables it so a count can be
             // typed. Hidden also switches AutoStart on, which gives AUTOSTART=TRUE.
             TestHooks::ClickMouse(*f.ContinuousCheck, 3, 3);
             f.LoopEdit->SetText("3");
             TestHooks::ClickMouse(*f.HiddenCheck, 3, 3);
             f.WidthEdit->SetText("0");
         },
         "<EMBED SRC=\"a.wav\" HIDDEN=TRUE AUTOSTART=TRUE WIDTH=0 HEIGHT=50 LOOP=3>"},
        {"an emptied width writes no WIDTH",
         [](TSoundForm& f) {
             f.FileEdit->SetText("a.wav");
             // Emptying a size box drops that attribute altogether, rather than writing it empty.
             Empty(*f.WidthEdit);
         },
         "<EMBED SRC=\"a.wav\" HIDDEN=FALSE AUTOSTART=FALSE HEIGHT=50 LOOP=\"-1\">"},
        {"emptied height and loop count write neither",
         [](TSoundForm& f) {
             f.FileEdit->SetText("a.wav");
             Empty(*f.HeightEdit);
             TestHooks::ClickMouse(*f.ContinuousCheck, 3, 3);
             Empty(*f.LoopEdit);
         },
         "<EMBED SRC=\"a.wav\" HIDDEN=FALSE AUTOSTART=FALSE WIDTH=200>"},
        {"a full path typed is made relative to the page",
         [this](TSoundForm& f) { f.FileEdit->SetText(Folder + "media/b.wav"); },
         "<EMBED SRC=\"./media/b.wav\" HIDDEN=FALSE AUTOSTART=FALSE WIDTH=200 HEIGHT=50 "
         "LOOP=\"-1\">"},
        {"a browsed file",
         [this](TSoundForm& f) {
             // The file dialog's answer is set before Browse is clicked, and the chosen file
             // appears in the box already made relative.
             TestHooks::TDialogAnswer chosen;
             chosen.Accepted = true;
             chosen.FileName = Folder + "media/c.mid";
             TestHooks::AnswerDialog(chosen);
             TestHooks::ClickMouse(*f.BrowseButton, 3, 3);
             EXPECT_EQ(f.FileEdit->Text(), "./media/c.mid");
         },
         "<EMBED SRC=\"./media/c.mid\" HIDDEN=FALSE AUTOSTART=FALSE WIDTH=200 HEIGHT=50 "
         "LOOP=\"-1\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("aXb", 1, 1);
        Answer<TSoundForm>([&](TSoundForm& form) {
            // The file dialog starts in the folder shown in the directory list, and the form is
            // given the open page's folder for making paths relative.
            EXPECT_EQ(
                form.OpenDialog->InitialDir(),
                TestSupport::Named<TQmDirectoryListBox>(*Main, "DirectoryListBox1").Directory());
            EXPECT_EQ(form.PageFolder, Folder);
            EXPECT_FALSE(form.LoopEdit->Enabled());
            c.Fill(form);
            form.OKButton->Click();
        });
        TestSupport::Named<TQmToolbarButton>(*Main, "SoundButton").Click();
        EXPECT_EQ(PageText(), "a" + c.Tag + "Xb");
        EXPECT_EQ(SoundForm, nullptr);
    }
}

// Checking Hidden checks AutoStart, and unchecking AutoStart unchecks Hidden. Each click on
// Continuous toggles both the loop box and its up-down control.
TEST_F(AppletSoundDivTest, HiddenAutostartAndContinuousAreCoupled) {
    OpenPage("", 0, 0);
    Answer<TSoundForm>([](TSoundForm& form) {
        TestHooks::ClickMouse(*form.HiddenCheck, 3, 3);
        EXPECT_TRUE(form.AutoStartCheck->Checked());
        TestHooks::ClickMouse(*form.AutoStartCheck, 3, 3);
        EXPECT_FALSE(form.HiddenCheck->Checked());
        TestHooks::ClickMouse(*form.ContinuousCheck, 3, 3);
        EXPECT_TRUE(form.LoopEdit->Enabled());
        EXPECT_TRUE(form.LoopUD->Enabled());
        TestHooks::ClickMouse(*form.ContinuousCheck, 3, 3);
        EXPECT_FALSE(form.LoopUD->Enabled());
        form.CancelButton->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "SoundButton").Click();
    EXPECT_EQ(PageText(), "");
}

// Typed braces are kept, missing braces are added, and empty braces drop STYLE altogether. SPAN
// writes no ALIGN even with text in the hidden box. The element's tags stand on lines of their own
// around the selection.
TEST_F(AppletSoundDivTest, DivAndSpanWrapTheSelection) {
    struct Case {
        const char* Name;
        bool Div;
        String Class, Style, Align;
        String Element;
    };
    const Case cases[] = {
        {"braces typed", true, "note", "{color: red}", "CENTER",
         "<DIV CLASS=\"note\" STYLE=\"{color: red}\" ALIGN=CENTER>\r\nX\r\n</DIV>"},
        {"no braces", true, "", "color: red", "", "<DIV STYLE=\"{color: red}\">\r\nX\r\n</DIV>"},
        {"empty braces", true, "", "{}", "", "<DIV>\r\nX\r\n</DIV>"},
        {"SPAN has no alignment", false, "x", "", "RIGHT", "<SPAN CLASS=\"x\">\r\nX\r\n</SPAN>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage("aXb", 1, 1);
        Answer<TDivForm>([&](TDivForm& form) {
            EXPECT_EQ(form.Caption(), c.Div ? "<DIV>" : "<SPAN>");
            EXPECT_EQ(form.AlignCombo->Visible(), c.Div);
            EXPECT_EQ(form.AlignLabel->Visible(), c.Div);
            form.ClassCombo->SetText(c.Class);
            form.StyleEdit->SetText(c.Style);
            form.AlignCombo->SetText(c.Align);
            form.OKButton->Click();
        });
        // The same form serves both buttons; the button clicked decides the caption and whether
        // alignment is shown.
        if (c.Div)
            TestSupport::Named<TQmToolbarButton>(*Main, "DivButton").Click();
        else
            TestSupport::Named<TQmToolbarButton>(*Main, "SpanButton").Click();
        EXPECT_EQ(PageText(), "a" + c.Element + "b");
        EXPECT_EQ(DivForm, nullptr);
    }
}

// At most one brace is taken from each end: "{{x}}" gives "{x}", and a lone "}" gives "".
TEST_F(AppletSoundDivTest, OneBraceIsTakenOffEachSideOfAStyle) {
    const std::pair<String, String> cases[] = {
        {"{}", ""},  {"{x}", "x"}, {"x", "x"},       {"{x", "x"},
        {"x}", "x"}, {"}", ""},    {"{{x}}", "{x}"}, {"", ""},
    };
    for (const auto& [style, declarations] : cases)
        EXPECT_EQ(StyleDeclarations(style), declarations) << style;
}

// Each dot inside the style block starts a name, so "1.5em" yields "5em". The class in the P tag
// lies outside the block and is not offered. CnacelButton is the form's own member name.
TEST_F(AppletSoundDivTest, TheDialogOffersTheClassesOfThePagesStyleBlock) {
    OpenPage("<style>P.intro {color: red} .note {margin: 1.5em}</STYLE><P class=x.y>", 0, 0);
    std::vector<String> offered;
    Answer<TDivForm>([&](TDivForm& form) {
        offered = Items(form.ClassCombo->Items());
        form.CnacelButton->Click();
    });
    TestSupport::Named<TQmToolbarButton>(*Main, "DivButton").Click();
    EXPECT_EQ(offered, (std::vector<String>{"intro", "note", "5em"}));
}

// Tag case does not matter ("<style>", "</Style>"). A name ends at a space or a brace, and a block
// with no end tag runs to the end of the page.
TEST_F(AppletSoundDivTest, StyleClassesAreReadFromTheFirstStyleBlock) {
    struct Case {
        const char* Name;
        String Page;
        std::vector<String> Classes;
    };
    const Case cases[] = {
        {"no style block", ".a {x}", {}},
        {"no end tag: to the end of the page", "<STYLE>.a {x} .b {y}", {"a", "b"}},
        {"a dot with no brace after it", "<STYLE>.a {x} .b </Style>.c {}", {"a", "b"}},
        {"duplicates and empty names kept", "<STYLE>.a{} .a{} .{}</STYLE>", {"a", "a", ""}},
        {"only the first block", "<STYLE>.a{}</STYLE><STYLE>.b{}</STYLE>", {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenPage(c.Page, 0, 0);
        EXPECT_EQ(StyleClasses(), c.Classes);
    }
    // Hiding the only tab leaves no document open, and then the list comes back empty, with the
    // seeded entry cleared too.
    Main->TabSheets[0]->SetTabVisible(false);
    ASSERT_FALSE(Main->AnyDocumentOpen());
    EXPECT_EQ(StyleClasses(), std::vector<String>{});
}

// No dialog is shown: the STYLE block is inserted at once, with the selection inside the HTML
// comment, followed by a blank line.
TEST_F(AppletSoundDivTest, TheStyleButtonPutsTheSelectionInsideTheComment) {
    OpenPage("aXb", 1, 1);
    TestSupport::Named<TQmToolbarButton>(*Main, "StyleButton").Click();
    EXPECT_EQ(PageText(), "a<STYLE TYPE=\"text/css\">\r\n<!--\r\nX\r\n\r\n-->\r\n</STYLE>b");
}

// Each command is called directly through a member pointer with a null sender. A Cancel result is
// set before every call, so each dialog closes at once.
TEST_F(AppletSoundDivTest, CancelInsertsNothing) {
    OpenPage("aXb", 1, 1);
    for (auto command : {&TObjectDialogs::AppletButtonClick, &TObjectDialogs::SoundButtonClick,
                         &TObjectDialogs::DivButtonClick, &TObjectDialogs::SpanButtonClick}) {
        TestHooks::AnswerModalResult(mrCancel);
        ((*Main->ObjectDialogs).*command)(nullptr);
    }
    // None of the four commands changes the page, and each one frees its dialog.
    EXPECT_EQ(PageText(), "aXb");
    EXPECT_EQ(AppletForm, nullptr);
    EXPECT_EQ(SoundForm, nullptr);
    EXPECT_EQ(DivForm, nullptr);
}
