// The Scripts menu as the user runs it: each wizard's dialog answered, the exact text it leaves in
// the page and where the caret ends, run twice on a page, on a page without HEAD, and on a page
// whose marker comments were edited by hand.

#include "generators/ScriptCommands.h"
#include "editor/HTMLLocationForm.h"
#include "editor/TagColouring.h"
#include "generators/HTMLDropLink.h"
#include "generators/HTMLMouseOverForm.h"
#include "generators/HTMLNewButtonScript.h"
#include "generators/ScriptBlocks.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/FileUtils.h"
#include "platform/Grids.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/WinHelp.h"
#include "site/FilePane.h"
#include "tags/ElementDialogSupport.h"
#include "tags/TagButtons.h"
#include "widgets/QmFilSys.h"
#include "widgets/QmToolbars.h"
#include "widgets/ToolEdit.h"

#include <cstdio>
#include <filesystem>

using TestSupport::Named;

using namespace ElementDialogSupport;

namespace {

// The '|' marks where the caret is put and Bar is its offset, so text inserted at the caret lands
// just before the bar, and AfterCaret checks that the caret ends on it.
const String Page = "<HTML><HEAD><TITLE>t</TITLE></HEAD>\r\n<BODY>\r\nhere|\r\n</BODY></HTML>";
const int Bar = static_cast<int>(Page.find('|'));

// A GIF header of the given size: all the size reader looks at.
String GifBytes(int width, int height) {
    // The signature is followed by width, then height, each as two bytes with the low byte first:
    // 30 gives 30 and 0, and 300 gives 44 and 1. Twenty zero bytes fill out the rest of the
    // header.
    String bytes = "GIF89a";
    for (int value : {width, height}) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    }
    return bytes + String(20, '\0');
}

template <typename TDialog> void AnswerForm(std::function<void(TDialog&)> answer) {
    // The answer runs on whichever modal form shows next. dynamic_cast to a reference throws
    // std::bad_cast if that form is not a TDialog, so a wrong dialog fails the test instead of
    // being answered.
    TestHooks::AnswerModal([answer](TForm& form) { answer(dynamic_cast<TDialog&>(form)); });
}

// The file with its folders.
void Plant(const String& path, const String& bytes) {
    // The folders are made first so that a path several levels deep can be written.
    ForceProgramFolders(ExtractFilePath(path));
    TestSupport::PlantFile(path, bytes);
}

class ScriptCommandsTest : public ElementDialogTest {
protected:
    TScriptCommands& Scripts() { return *Main->ScriptCommands; }
    TMenuItem& Item(const String& name) const { return TestSupport::Named<TMenuItem>(*Main, name); }
    // The item chosen in the menu that the Scripts button drops down.
    void Choose(TMenuItem* item) {
        // The item must hang directly from the drop-down menu of the Scripts toolbar button. The
        // ASSERTs return before the click, so an item reached any other way fails instead of
        // running.
        TPopupMenu* menu = Named<TQmToolbarButton>(*Main, "ScriptsMenuButton").DropdownMenu();
        ASSERT_TRUE(menu);
        ASSERT_EQ(item->Parent(), menu->Items()) << item->Name();
        item->Click();
    }
    // The text after the caret starts with the bar that marked it.
    String AfterCaret() const { return PageText().substr(static_cast<size_t>(Caret())); }
    // Answers the plain message that must show next and checks its text.
    void ExpectMessage(const String& text) {
        // The OK answer is queued before the command runs, and the text joins the list that
        // TearDown checks in order.
        TestHooks::AnswerMessageBox(IDOK);
        ExpectedMessages.push_back(text);
    }
    // Only MessageBox prompts are compared, in the order shown, with the queued texts. A message
    // shown without being expected, or one expected but never shown, fails the test before the
    // base fixture tears down.
    void TearDown() override {
        std::vector<String> shown;
        for (const auto& prompt : TestHooks::Prompts())
            if (prompt.Kind == "MessageBox")
                shown.push_back(prompt.Text);
        EXPECT_EQ(shown, ExpectedMessages);
        ElementDialogTest::TearDown();
    }
    std::vector<String> ExpectedMessages;
};

// ---- Drop-down links menu ----

void AddLink(TDropLinkForm& form, const String& text, const String& url) {
    // The add button takes the text and URL fields as one more row of the link list.
    form.LinkTextEdit->SetText(text);
    form.LinkURLEdit->SetText(url);
    form.AddButton->Click();
}

String MenuBlock(int n) {
    // The block the wizard writes for menu n with default choices and the single link A to a.htm.
    // FormList<n> and LinkList<n> share the number, and the button reaches the list through
    // this.form.LinkList<n>.
    const String m = "LinkList" + IntToStr(n);
    return "<!-- **DropDown Menu Start** -->\r\n<CENTER>\r\n<FORM NAME=\"FormList" + IntToStr(n) +
           "\">\r\n<SELECT NAME=\"" + m +
           "\">\r\n<OPTION Value=\"a.htm\">A\r\n</SELECT>\r\n\r\n"
           "<INPUT TYPE=\"Button\" VALUE=\"Go\" onClick=\"b=this.form." +
           m + ".selectedIndex;go_DropList(this.form." + m +
           ".options[b].value,'')\">\r\n</FORM></CENTER>\r\n<!-- **DropDown Menu End** -->\r\n";
}

void AnswerOneLinkMenu(int expectedNumber) {
    AnswerForm<TDropLinkForm>([expectedNumber](TDropLinkForm& form) {
        // The proposed name shows which number the wizard picked for this page, one past the menus
        // already on it.
        EXPECT_EQ(form.LinkNameEdit->Text(), "LinkList" + IntToStr(expectedNumber));
        AddLink(form, "A", "a.htm");
        form.OKButton->Click();
    });
}

TEST_F(ScriptCommandsTest, TwoMenusShareOneHeadPartAndAreNumbered) {
    // The head tags are lower case, and the caret at 15 sits on the '|' just after
    // "<head></head>\r\n". The head part still goes inside <head>.
    const String lowerHead = "<head></head>\r\n|";
    OpenPage(lowerHead, 15, 0);
    // The clipboard is filled beforehand and checked after both runs, so the insertions must not
    // pass through it.
    TestHooks::SetClipboardText("kept");
    AnswerOneLinkMenu(1);
    Choose(&Item("DropDownLinksMenu1"));
    EXPECT_EQ(PageText(), "<head>" + DropLinksHeadPart() + "</head>\r\n" + MenuBlock(1) + "|");
    EXPECT_EQ(AfterCaret(), "|");
    // The dialog is freed after the command, which leaves its global pointer null.
    EXPECT_EQ(DropLinkForm, nullptr);

    // The second run adds only the block numbered 2, because the head part is found whole and is
    // not written again.
    AnswerOneLinkMenu(2);
    Choose(&Item("DropDownLinksMenu1"));
    EXPECT_EQ(PageText(),
              "<head>" + DropLinksHeadPart() + "</head>\r\n" + MenuBlock(1) + MenuBlock(2) + "|");
    EXPECT_EQ(AfterCaret(), "|");
    EXPECT_EQ(TestHooks::ClipboardText(), "kept");
}

TEST_F(ScriptCommandsTest, AMenuOnAPageWithoutHeadWarnsAndPutsTheFunctionFirst) {
    // Without </HEAD> the wizard warns, then puts the head part at the very start of the text. The
    // menu still goes at the caret, offset 2, between "ab" and '|'.
    OpenPage("ab|", 2, 0);
    AnswerOneLinkMenu(1);
    ExpectMessage("WARNING: Cannot find closing </HEAD> tag!");
    Choose(&Item("DropDownLinksMenu1"));
    EXPECT_EQ(PageText(), DropLinksHeadPart() + "ab" + MenuBlock(1) + "|");
    EXPECT_EQ(AfterCaret(), "|");
}

TEST_F(ScriptCommandsTest, AMenuReplacesTheSelectionWhenTheFunctionIsThere) {
    const String page = "<HEAD>" + DropLinksHeadPart() + "</HEAD>old|";
    // The three selected letters "old" are replaced by the menu block rather than kept beside it.
    OpenPage(page, static_cast<int>(page.find("old")), 3);
    AnswerOneLinkMenu(1);
    Choose(&Item("DropDownLinksMenu1"));
    EXPECT_EQ(PageText(), "<HEAD>" + DropLinksHeadPart() + "</HEAD>" + MenuBlock(1) + "|");
}

TEST_F(ScriptCommandsTest, AnImageOpensTheMenuAndAButtonTextIsNoFile) {
    // A header of width 30 and height 0 gives a tag with WIDTH=30 and no HEIGHT.
    Plant(Folder + "pics/b.gif", GifBytes(30, 0));
    const String page = "<HEAD>" + DropLinksHeadPart() + "</HEAD>";
    OpenPage(page, static_cast<int>(page.size()), 0);
    Answer<TDropLinkForm>([this](TDropLinkForm& form) {
        // Picking the image choice (index 2) opens a file dialog whose answer is queued first. The
        // chosen path fills the click-text field, and the label becomes "Image name".
        TestHooks::TDialogAnswer chosen;
        chosen.Accepted = true;
        chosen.FileName = Folder + "pics/b.gif";
        TestHooks::AnswerDialog(chosen);
        form.ButtonGroup->SetItemIndex(2);
        EXPECT_EQ(form.ClickTextEdit->Text(), Folder + "pics/b.gif");
        EXPECT_EQ(form.TextLabel->Caption(), "Image name");
        form.OKButton->Click();
    });
    Choose(&Item("DropDownLinksMenu1"));
    // The image is referred to from the page's folder as ./pics/b.gif and sits inside the
    // javascript: link.
    EXPECT_NE(PageText().find("options[b].value,'')\"><IMG SRC=\"./pics/b.gif\" ALT=\"\" "
                              "WIDTH=30 BORDER=0 ALIGN=ABSMIDDLE></A>\r\n\r\n</FORM>"),
              String::npos);

    // With the image choice not made, the text "missing.gif" is written as the button's VALUE and
    // is not looked up as a file.
    Answer<TDropLinkForm>([](TDropLinkForm& form) {
        form.ClickTextEdit->SetText("missing.gif");
        form.OKButton->Click();
    });
    Choose(&Item("DropDownLinksMenu1"));
    EXPECT_NE(PageText().find("VALUE=\"missing.gif\""), String::npos);
}

TEST_F(ScriptCommandsTest, DamagedDropLinkMarkersChangeNothing) {
    String page = "<HEAD>" + DropLinksHeadPart() + "</HEAD>|";
    // The 20 replaced characters are exactly "**DropLinks Script**", so the start marker is gone
    // while the function and end marker stay, which makes a damaged head part.
    page.replace(page.find("**DropLinks Script**"), 20, "DropLinks");
    OpenPage(page, static_cast<int>(page.size()) - 1, 0);
    // The damage message is the only prompt expected. The page text stays as it was and the editor
    // is not marked modified.
    ExpectMessage(DamagedScriptMessage);
    Choose(&Item("DropDownLinksMenu1"));
    EXPECT_EQ(PageText(), page);
    EXPECT_FALSE(Editor()->Modified());
}

TEST_F(ScriptCommandsTest, TheLinkDialogRefusesAnExistingOrEmptyMenuName) {
    // The page already holds a list named LinkList1, which is also the name the dialog proposes,
    // so OK is refused with the modal result left at mrNone. Clearing the name is refused with a
    // second message, and the two must show in this order.
    OpenPage("<SELECT NAME=\"LinkList1\">", 0, 0);
    Answer<TDropLinkForm>([](TDropLinkForm& form) {
        form.OKButton->Click();
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.LinkNameEdit->SetText("");
        form.OKButton->Click();
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.CancelButton->Click();
    });
    ExpectMessage("A menu named LinkList1 already exists.\r\nPlease enter a new name or delete the "
                  "existing menu.");
    ExpectMessage("Please enter a menu name.");
    Choose(&Item("DropDownLinksMenu1"));
    EXPECT_EQ(PageText(), "<SELECT NAME=\"LinkList1\">");
}

TEST_F(ScriptCommandsTest, TheLinkListKeepsItsEmptyLastRow) {
    OpenPage("", 0, 0);
    Answer<TDropLinkForm>([](TDropLinkForm& form) {
        using TLinks = std::vector<std::pair<String, String>>;
        AddLink(form, "A", "a");
        AddLink(form, "B", "b");
        AddLink(form, "C", "c");
        // The grid always ends in an empty row that takes no moves or deletes. With A, B and C
        // added, the current row is 2. Up swaps C with B and follows it to row 1. On row 0, Up
        // does nothing and Down swaps with row 1. Down on row 2 stops above the empty row 3, and
        // Delete and Up on row 3 change nothing.
        EXPECT_EQ(form.Grid->Row(), 2);
        form.UpButton->Click();
        EXPECT_EQ(form.Links(), (TLinks{{"A", "a"}, {"C", "c"}, {"B", "b"}}));
        EXPECT_EQ(form.Grid->Row(), 1);
        form.Grid->SetRow(0);
        form.UpButton->Click(); // the first row stays
        form.DownButton->Click();
        EXPECT_EQ(form.Links(), (TLinks{{"C", "c"}, {"A", "a"}, {"B", "b"}}));
        form.Grid->SetRow(2);
        form.DownButton->Click(); // the last entry stays above the empty row
        form.Grid->SetRow(3);
        form.DeleteButton->Click(); // the empty row stays
        form.UpButton->Click();
        EXPECT_EQ(form.Links(), (TLinks{{"C", "c"}, {"A", "a"}, {"B", "b"}}));
        form.Grid->SetRow(1);
        // A double click moves the row's entry back into the edit fields and out of the list,
        // leaving two entries plus the empty row, three rows in all.
        form.GridDblClick(form.Grid);
        EXPECT_EQ(form.LinkTextEdit->Text(), "A");
        EXPECT_EQ(form.LinkURLEdit->Text(), "a");
        EXPECT_EQ(form.Links(), (TLinks{{"C", "c"}, {"B", "b"}}));
        EXPECT_EQ(form.Grid->RowCount(), 3);
        EXPECT_EQ(form.Grid->Cells(0, 2), "");
        form.CancelButton->Click();
    });
    Choose(&Item("DropDownLinksMenu1"));
}

TEST_F(ScriptCommandsTest, TheLinkDialogsSwitchesEnableTheirControls) {
    OpenPage("", 0, 0);
    Answer<TDropLinkForm>([](TDropLinkForm& form) {
        // The window name follows the new-window check, and border size and colour follow the
        // border check. Index 3 of the button choices hides the click-text field, and index 1
        // shows it labelled Text.
        EXPECT_FALSE(form.WindowNameEdit->Enabled());
        form.NewWindowCheck->SetChecked(true);
        EXPECT_TRUE(form.WindowNameEdit->Enabled());
        form.BorderCheck->SetChecked(true);
        EXPECT_TRUE(form.BorderSizeEdit->Enabled());
        EXPECT_TRUE(form.ColourPanel->Enabled());
        form.ButtonGroup->SetItemIndex(3);
        EXPECT_FALSE(form.ClickTextEdit->Visible());
        form.ButtonGroup->SetItemIndex(1);
        EXPECT_EQ(form.TextLabel->Caption(), "Text");
        EXPECT_TRUE(form.ClickTextEdit->Visible());
        form.CancelButton->Click();
    });
    Choose(&Item("DropDownLinksMenu1"));
}

// ---- Time-limited image ----

void AnswerTimeLimited(const String& image) {
    AnswerForm<TNewButtonScriptForm>([image](TNewButtonScriptForm& form) {
        // The answer fixes the first day to 7 March 2026 and the period to 14, so the calls below
        // start ntm(7,3,2026,14, with the day before the month.
        form.DateEdit->SetDateValue(EncodeDate(2026, 3, 7));
        form.PeriodEdit->SetText("14");
        form.ImageEdit->SetText(image);
        form.AltTextEdit->SetText("New!");
        form.AdditionalTextEdit->SetText("<B>new</B>");
        form.OKButton->Click();
    });
}

TEST_F(ScriptCommandsTest, TheTimeLimitedImageWritesItsFunctionOnce) {
    // The header's 40 by 12 becomes the width and height arguments after the image path, which is
    // written relative to the page.
    Plant(Folder + "img/new.gif", GifBytes(40, 12));
    OpenPage(Page, Bar, 0);
    AnswerTimeLimited(Folder + "img/new.gif");
    Choose(&Item("Newimagebodycode1"));
    const String body = "<SCRIPT LANGUAGE= \"JavaScript\" TYPE=\"text/javascript\"><!--\r\n"
                        "ntm(7,3,2026,14,\"./img/new.gif\",40,12,\"New!\",\"<B>new</B>\");"
                        "//--></SCRIPT>\r\n";
    String expected = Page;
    // The body goes in at the bar first. The bar lies after </HEAD>, so that insertion leaves the
    // offset found for </HEAD> unchanged for the head part.
    expected.insert(static_cast<size_t>(Bar), body);
    expected.insert(Page.find("</HEAD>"), TimeLimitedHeadPart());
    EXPECT_EQ(PageText(), expected);
    EXPECT_EQ(AfterCaret().substr(0, 1), "|");

    // Without an image the path is empty and the sizes are 0. The second call goes just before the
    // bar, after the first, and the head part is not repeated.
    AnswerTimeLimited("");
    Choose(&Item("Newimagebodycode1"));
    const String second = "<SCRIPT LANGUAGE= \"JavaScript\" TYPE=\"text/javascript\"><!--\r\n"
                          "ntm(7,3,2026,14,\"\",0,0,\"New!\",\"<B>new</B>\");//--></SCRIPT>\r\n";
    expected.insert(expected.find('|'), second);
    EXPECT_EQ(PageText(), expected);
    EXPECT_EQ(AfterCaret().substr(0, 1), "|");
    EXPECT_EQ(NewButtonScriptForm, nullptr);
}

TEST_F(ScriptCommandsTest, TheTimeLimitedImageRefusesAPageWithoutItsExactHeadTag) {
    // This wizard needs </HEAD> in capitals, so a lower-case head is refused like no head at all,
    // with the page unchanged and the editor not modified. Offset 5 lies inside both pages.
    for (const String& page : {String("<head></head>|"), String("no head|")}) {
        OpenPage(page, 5, 0);
        AnswerTimeLimited("");
        ExpectMessage("Cannot find </HEAD> tag.");
        Choose(&Item("Newimagebodycode1"));
        EXPECT_EQ(PageText(), page);
        EXPECT_FALSE(Editor()->Modified());
    }
}

TEST_F(ScriptCommandsTest, DamagedTimeLimitedMarkersChangeNothing) {
    String page = "<HEAD>" + TimeLimitedHeadPart() + "</HEAD>|";
    // Removing ten characters, "<!-- **End", breaks the end marker of the time-limited head part,
    // which is enough to refuse the insertion.
    page.erase(page.find("<!-- **End of time-limited"), 10);
    OpenPage(page, 0, 0);
    AnswerTimeLimited("");
    ExpectMessage(DamagedScriptMessage);
    Choose(&Item("Newimagebodycode1"));
    EXPECT_EQ(PageText(), page);
}

// The first day is typed into the date field's blanks; OK with a text that is no date says so
// and keeps the dialog open, so the page never gets a day the user did not give.
TEST_F(ScriptCommandsTest, TheTimeLimitedImageTakesATypedDayAndRefusesNoDate) {
    // For the typed day 3 March 2027, with no image and empty texts, the call carries the default
    // period 30 and zero sizes.
    const String call = "<SCRIPT LANGUAGE= \"JavaScript\" TYPE=\"text/javascript\"><!--\r\n"
                        "ntm(3,3,2027,30,\"\",0,0,\"\",\"\");//--></SCRIPT>\r\n";
    struct {
        const char* Typed;
        const char* Refusal; // empty when OK takes the day
    } const cases[] = {
        {"03032027", ""},
        {"99992027", "''99/99/2027'' is not a valid date."},
        {"1205", "''12/05/    '' is not a valid date."},
        {"", "''  /  /    '' is not a valid date."},
    };
    // The date field's blanks follow this dd/MM/yyyy format. "03032027" reads as day 3, month 3,
    // year 2027, "99992027" gives 99/99, "1205" leaves the year blank, and an empty entry leaves
    // every blank. The settings are reset after the loop.
    FormatSettings.ShortDateFormat = "dd/MM/yyyy";
    FormatSettings.DateSeparator = '/';
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        OpenPage(Page, Bar, 0);
        const bool refused = *c.Refusal != '\0';
        AnswerForm<TNewButtonScriptForm>([c](TNewButtonScriptForm& form) {
            form.DateEdit->SetFocus();
            form.DateEdit->SelectAll();
            // Selecting all and pressing Delete empties the field first, so the typed digits fill
            // the blanks from the first one.
            TestHooks::PressKey(*form.DateEdit, VK_DELETE);
            TestHooks::TypeText(*form.DateEdit, c.Typed);
            form.OKButton->Click();
        });
        // After a refusal the dialog is still open. A second answer checks that focus is back on
        // the day, then cancels, so the page stays as it was.
        if (refused) {
            ExpectMessage(c.Refusal);
            AnswerForm<TNewButtonScriptForm>([](TNewButtonScriptForm& form) {
                EXPECT_TRUE(form.DateEdit->Focused()) << "the dialog stays on the day";
                form.CancelButton->Click();
            });
        }
        Choose(&Item("Newimagebodycode1"));
        if (refused) {
            EXPECT_EQ(PageText(), Page);
            continue;
        }
        String expected = Page;
        expected.insert(static_cast<size_t>(Bar), call);
        expected.insert(Page.find("</HEAD>"), TimeLimitedHeadPart());
        EXPECT_EQ(PageText(), expected);
    }
    ResetFormatSettingsForTests();
}

TEST_F(ScriptCommandsTest, TheTimeLimitedDialogStartsToday) {
    // The clock is fixed to 11 December 2026 at ten, so the dialog's day reads 20261211 and the
    // period shows its default of 30. The clock is given back before checking that cancelling left
    // the page.
    SetClockForTests([] { return EncodeDate(2026, 12, 11) + EncodeTime(10, 0, 0, 0); });
    OpenPage(Page, 0, 0);
    Answer<TNewButtonScriptForm>([](TNewButtonScriptForm& form) {
        int year = 0, month = 0, day = 0;
        DecodeDate(form.DateEdit->GetDateValue(), year, month, day);
        EXPECT_EQ(year * 10000 + month * 100 + day, 20261211);
        EXPECT_EQ(form.PeriodEdit->Text(), "30");
        form.CancelButton->Click();
    });
    Choose(&Item("Newimagebodycode1"));
    SetClockForTests({});
    EXPECT_EQ(PageText(), Page);
}

// ---- Last-modified date and help ----

TEST_F(ScriptCommandsTest, TheLastModifiedBlockTakesTheTypedText) {
    OpenPage("ab", 1, 0);
    Answer<TLocationForm>([](TLocationForm& form) {
        EXPECT_EQ(form.LocEdit->Text(), "Page last modified on");
        EXPECT_EQ(form.LocLabel->Caption(), "Text to appear before date:");
        form.LocEdit->SetText("Changed");
        form.OKButton->Click();
    });
    Choose(&Item("LastModifiedDate1"));
    // The block was inserted at offset 1, between "a" and "b", so dropping the first and last
    // characters leaves just the block.
    const String block = PageText().substr(1, PageText().size() - 2);
    EXPECT_EQ(block, LastModifiedBlock("Changed"));
    EXPECT_NE(block.find("document.write(\"Changed \" + DayName"), String::npos);
    EXPECT_TRUE(block.starts_with("<!-- **Script - Date Last Modified** -->\r\n"));
    EXPECT_TRUE(block.ends_with("</SCRIPT>\r\n<!-- **End of Date Modified Script** -->\r\n"));

    // A cancelled dialog leaves the text exactly as before.
    TestHooks::AnswerModalResult(mrCancel);
    const String before = PageText();
    Choose(&Item("LastModifiedDate1"));
    EXPECT_EQ(PageText(), before);
}

TEST_F(ScriptCommandsTest, TheScriptsButtonCarriesTheMenu) {
    TQmToolbarButton* button = &Named<TQmToolbarButton>(*Main, "ScriptsMenuButton");
    EXPECT_EQ(button->Caption(), "Scripts");
    EXPECT_EQ(button->Hint(), "Menu of JavaScripts");
    ASSERT_EQ(button->DropdownMenu(), &TestSupport::Named<TPopupMenu>(*Main, "ScriptsMenu"));
    std::vector<String> captions;
    for (int i = 0; i < TestSupport::Named<TPopupMenu>(*Main, "ScriptsMenu").Items()->Count(); ++i)
        captions.push_back(
            TestSupport::Named<TPopupMenu>(*Main, "ScriptsMenu").Items()->Items(i)->Caption());
    EXPECT_EQ(captions, (std::vector<String>{"DropDown Links Menu", "Time-limited Image",
                                             "\"MouseOver\" Button", "\"Last Modified\" Date", "-",
                                             "&Help on Scripts"}));
    // One click of the help item makes one HELP_CONTEXT request for context 12000.
    Item("Help2").Click();
    ASSERT_EQ(TestHooks::HelpRequests().size(), 1u);
    EXPECT_EQ(TestHooks::HelpRequests()[0].Command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(TestHooks::HelpRequests()[0].Data, 12000u);
}

// ---- Image tags ----

TEST_F(ScriptCommandsTest, ImageTagsReferToTheImageFromThePage) {
    Plant(Folder + "pics/b.gif", GifBytes(30, 0));
    Plant(Folder + "c.bmp", "BM");
    OpenPage("", 0, 0);
    // With the last argument true, the tag is whole from "<IMG" to ">", with WIDTH from the GIF
    // header and no HEIGHT for height 0. The call for c.bmp, a two-byte file, with false gives
    // only the part after "<IMG" and no size.
    EXPECT_EQ(Scripts().MakeImageTag(Folder + "pics/b.gif", "alt", true),
              "<IMG SRC=\"./pics/b.gif\" ALT=\"alt\" WIDTH=30 BORDER=0>");
    EXPECT_EQ(Scripts().MakeImageTag(Folder + "c.bmp", "", false),
              " SRC=\"c.bmp\" ALT=\"\" BORDER=0>");
    OpenPage("", 0, 0, "sub/page.htm");
    // From a page in sub/, a file in the site folder is reached as ../c.bmp. The untitled page
    // with no folder then gets the bare file name.
    EXPECT_EQ(Scripts().PathRelativeToPage(Folder + "c.bmp", ""), "../c.bmp");
    MainWindowSupport::UsePage(*Main, 0, "[untitled1]", "");
    EXPECT_EQ(Scripts().MakeImageTag(Folder + "pics/b.gif", "", true),
              "<IMG SRC=\"b.gif\" ALT=\"\" WIDTH=30 BORDER=0>");
}

// ---- Mouse-over buttons ----

class MouseOverTest : public ScriptCommandsTest {
protected:
    void SetUp() override {
        // Every preset set 1 to 3 has an up, dn and on image in the program folder, each 60 + set
        // wide and 20 high, so set 1 gives WIDTH=61.
        ScriptCommandsTest::SetUp();
        for (int set = 1; set <= 3; ++set)
            for (const char* kind : {"up", "dn", "on"})
                Plant(Main->ProgramFolder() + Preset(set, kind), GifBytes(60 + set, 20));
    }
    static String Preset(int set, const String& kind) {
        // Preset names read psbtn<set><kind>.gif; for example, set 2 with kind on is psbtn2on.gif.
        return "psbtn" + IntToStr(set) + kind + ".gif";
    }
    static void AnswerButton(int imageSet, int changeOn, const String& linkText = "") {
        // The image index picks the preset set: 0 for psbtn1, 1 for psbtn2, 2 for psbtn3, while 3
        // takes custom files. A change index of 0 gives mouse-over and 1 gives click, as the
        // expected tags show.
        Answer<TMouseOverForm>([=](TMouseOverForm& form) {
            form.ImageGroup->SetItemIndex(imageSet);
            form.ChangeGroup->SetItemIndex(changeOn);
            form.AltTextEdit->SetText("Home");
            form.LinkTextEdit->SetText(linkText);
            form.OKButton->Click();
        });
    }
    // The copy question, answered Yes, naming the folder the images go to.
    void ExpectQuestion(const String& folder) {
        TestHooks::AnswerMessageBox(IDYES);
        ExpectedMessages.push_back(QuestionFor(folder));
    }
    // The copy question ends with a blank line followed by the target folder.
    String QuestionFor(const String& folder) const { return Question + "\r\n\r\n" + folder; }
    const String Question = "You will need to have the preset images in the same folder\r\nas "
                            "the HTML file. If you decide not to copy the files you will\r\nnot "
                            "be able to install the JavaScript. Do you want to copy the\r\npreset "
                            "image files?";
};

TEST_F(MouseOverTest, TwoButtonsShareOneScriptNumberedPerPage) {
    // Tag colouring is on, yet the exact expected text below still holds, so colouring leaves the
    // inserted text unchanged.
    Main->TagColouring->UseColouring(true);
    OpenPage(Page, Bar, 0);
    AnswerButton(0, 1);
    // The first button asks to copy the presets into the page's folder, copies all three, puts the
    // script before </HEAD> and puts the button at the bar.
    ExpectQuestion(Folder);
    Choose(&Item("MouseOverButton1"));
    for (const char* kind : {"up", "dn", "on"})
        EXPECT_TRUE(FileExists(Folder + Preset(1, kind))) << kind;
    const String script = MouseOverScript({"psbtn1up.gif", "psbtn1dn.gif", "psbtn1on.gif"});
    const String body1 = "<A HREF=\"#abut1\" onClick = \"butn_down('abut1',1)\"><IMG "
                         "SRC=\"psbtn1up.gif\" ALT=\"Home\" WIDTH=61 HEIGHT=20 BORDER=0 "
                         "NAME=\"abut1\" ALIGN=MIDDLE></A>";
    String expected = Page;
    // As with the time-limited image, the body goes in first because it lies after </HEAD>, which
    // keeps that offset valid.
    expected.insert(static_cast<size_t>(Bar), body1);
    expected.insert(Page.find("</HEAD>"), script);
    EXPECT_EQ(PageText(), expected);
    EXPECT_EQ(AfterCaret().substr(0, 1), "|");
    EXPECT_EQ(MouseOverForm, nullptr);

    // The images are there now: nothing is asked.
    AnswerButton(0, 0, "Go");
    Choose(&Item("MouseOverButton1"));
    const String text = PageText();
    // The second button reuses the one script and raises its count to 2. Its link text "Go"
    // repeats the anchor after a non-breaking space, just ahead of the bar.
    EXPECT_EQ(CountOccurrences(text, "<!-- **MouseOver Button Script** -->"), 1);
    EXPECT_NE(text.find("abut2up=new Image();abut2up.src=\"psbtn1up.gif\";\r\n"
                        "//2 **End of Up buttons**"),
              String::npos);
    const String start2 = "<A HREF=\"#abut2\" onMouseover = \"butn_down('abut2',0)\" "
                          "onMouseout = \"butn_up('abut2')\">";
    EXPECT_NE(text.find(body1 + start2 +
                        "<IMG SRC=\"psbtn1up.gif\" ALT=\"Home\" WIDTH=61 "
                        "HEIGHT=20 BORDER=0 NAME=\"abut2\" ALIGN=MIDDLE></A>&nbsp;" +
                        start2 + "Go</A>\r\n|"),
              String::npos);
    EXPECT_EQ(AfterCaret().substr(0, 1), "|");
}

TEST_F(MouseOverTest, ACustomButtonOnAPageWithoutHeadPutsTheScriptFirst) {
    Plant(Folder + "img/u.gif", GifBytes(5, 6));
    OpenPage("ab|", 2, 0);
    Answer<TMouseOverForm>([this](TMouseOverForm& form) {
        // The custom image fields stay disabled until the custom choice, index 3, and the link
        // check stays disabled until some link text is typed.
        EXPECT_FALSE(form.NormalImageEdit->Enabled());
        EXPECT_FALSE(form.TextIsLinkCheck->Enabled());
        form.LinkTextEdit->SetText("x");
        EXPECT_TRUE(form.TextIsLinkCheck->Enabled());
        form.LinkTextEdit->SetText("");
        form.ImageGroup->SetItemIndex(3);
        EXPECT_TRUE(form.NormalImageEdit->Enabled());
        EXPECT_TRUE(form.OnBrowseButton->Enabled());
        form.NormalImageEdit->SetText(Folder + "img/u.gif");
        form.OverImageEdit->SetText(Folder + "img/d.gif");
        form.URLEdit->SetText("next.htm");
        form.OKButton->Click();
    });
    Choose(&Item("MouseOverButton1"));
    // With no head, the script goes first. No on image was given, so the over image serves for it
    // too. The sizes 5 by 6 come from u.gif, and no preset is copied for a custom button.
    EXPECT_EQ(PageText(),
              MouseOverScript({"./img/u.gif", "./img/d.gif", "./img/d.gif"}) + "ab" +
                  "<A HREF=\"next.htm\" onMouseover = \"butn_down('abut1',0)\" onMouseout = "
                  "\"butn_up('abut1')\" onClick = \"butn_down('abut1',1)\"><IMG "
                  "SRC=\"./img/u.gif\" ALT=\"\" WIDTH=5 HEIGHT=6 BORDER=0 NAME=\"abut1\" "
                  "ALIGN=MIDDLE></A>|");
    EXPECT_EQ(AfterCaret(), "|");
    EXPECT_FALSE(FileExists(Folder + Preset(1, "up")));
}

TEST_F(MouseOverTest, AnUntitledPageTakesTheFilePanesFolder) {
    // An untitled page has no folder of its own, so the images go to the folder the file pane
    // shows, named with a trailing slash in the question.
    const String pane = Folder + "pane";
    ForceProgramFolders(pane);
    TestSupport::Named<TQmDirectoryListBox>(*Main, "DirectoryListBox1").SetDirectory(pane);
    MainWindowSupport::UsePage(*Main, 0, "[untitled1]", "");
    AnswerButton(1, 1);
    ExpectQuestion(pane + "/");
    Choose(&Item("MouseOverButton1"));
    EXPECT_TRUE(FileExists(pane + "/" + Preset(2, "on")));
    EXPECT_NE(PageText().find("abut1up.src=\"psbtn2up.gif\""), String::npos);
    EXPECT_NE(PageText().find("<IMG SRC=\"psbtn2up.gif\""), String::npos);
}

// A folder on the way to the page's moved away, and a link to another put at its path, since the
// page was read (or, for an untitled page, the file pane listed its folder): the page's folder by
// its name is another's now, and the images are copied into neither, which the user is told.
TEST_F(MouseOverTest, NoPresetImageIsCopiedOnceThePagesFolderIsAnothers) {
    // Each run opens the page, read from disk or untitled with the pane on its folder. It then
    // moves the top folder away and puts a symbolic link to another tree at its old path, so the
    // same path now names a different folder. The wizard must notice this, say so, copy into
    // neither folder and leave the page unchanged.
    for (const bool untitled : {false, true}) {
        SCOPED_TRACE(untitled ? "untitled" : "read");
        const String run = Folder + (untitled ? "untitled-" : "read-");
        const String top = run + "top", moved = run + "moved", other = run + "other";
        Plant(top + "/site/page.htm", Page);
        ForceProgramFolders(other + "/site");
        if (untitled) {
            TestSupport::Named<TQmDirectoryListBox>(*Main, "DirectoryListBox1")
                .SetDirectory(top + "/site");
            MainWindowSupport::UsePage(*Main, 0, "[untitled1]", Page);
        } else {
            MainWindowSupport::AnswerFiles({top + "/site/page.htm"});
            Item("OpenFile1").Click();
        }
        std::filesystem::rename(top, moved);
        std::filesystem::create_directory_symlink(other, top);
        AnswerButton(0, 1);
        ExpectMessage("The folder " + top +
                      "/site/ is no longer the one it was: another program has moved or replaced "
                      "it. The preset images were not copied.");
        Choose(&Item("MouseOverButton1"));
        for (const char* kind : {"up", "dn", "on"}) {
            EXPECT_FALSE(FileExists(other + "/site/" + Preset(1, kind))) << kind;
            EXPECT_FALSE(FileExists(moved + "/site/" + Preset(1, kind))) << kind;
        }
        EXPECT_EQ(PageText(), Page);
    }
}

TEST_F(MouseOverTest, MarkersEditedByHandChangeNothingAndCopyNothing) {
    String page = "<HEAD>" + MouseOverScript({"a", "b", "c"}) + "</HEAD>|";
    // Replacing "//1" with "//" drops the count from the Up marker. The insertion fails with its
    // own message before any copy question, so no preset is copied.
    page.replace(page.find("//1 **End"), 3, "//");
    OpenPage(page, static_cast<int>(page.size()) - 1, 0);
    AnswerButton(0, 2);
    ExpectedMessages.push_back("Cannot insert the new code. Can't find position in script");
    TestHooks::AnswerMessageBox(IDOK);
    Choose(&Item("MouseOverButton1"));
    EXPECT_EQ(PageText(), page);
    EXPECT_FALSE(FileExists(Folder + Preset(1, "up")));
}

TEST_F(MouseOverTest, DecliningTheCopyLeavesThePageAlone) {
    OpenPage(Page, Bar, 0);
    AnswerButton(1, 2);
    // Answering No to the copy question abandons the insertion and copies nothing.
    TestHooks::AnswerMessageBox(IDNO);
    ExpectedMessages.push_back(QuestionFor(Folder));
    Choose(&Item("MouseOverButton1"));
    EXPECT_EQ(PageText(), Page);
    EXPECT_FALSE(FileExists(Folder + Preset(2, "up")));
}

TEST_F(MouseOverTest, APresetImageThatCannotBeCopiedIsToldAndThePageKept) {
    struct TCase {
        String Missing;
        String Message;
    } cases[] = {
        {"up", "Error copying first image file - aborting JavaScript insertion"},
        {"dn", "Error copying second image file - aborting JavaScript insertion"},
        {"on", "Error copying third file - aborting JavaScript insertion"},
    };
    // The three images of set 3 are copied in the order up, dn, on, and a failure on any one of
    // them gives its own message.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Missing);
        const String folder = Folder + c.Missing + "/";
        // The shell tells what failed, then the wizard that it gives up.
        const String shellMessage = "Cannot copy \"" + Main->ProgramFolder() +
                                    Preset(3, c.Missing) + "\": No such file or directory.";
        ForceProgramFolders(folder);
        // The missing preset is removed from the program folder. The copy asks first, then shows
        // the shell's error, then the wizard's, and returns false; the command then does the same
        // for a page in its own folder.
        std::remove((Main->ProgramFolder() + Preset(3, c.Missing)).c_str());
        ExpectQuestion(folder);
        ExpectMessage(shellMessage);
        ExpectMessage(c.Message);
        EXPECT_FALSE(Scripts().CopyPresetButtonImages(folder, 2));
        // The command, on a page in a folder of its own.
        OpenPage(Page, Bar, 0, c.Missing + "-page/page.htm");
        ForceProgramFolders(Folder + c.Missing + "-page");
        AnswerButton(2, 2);
        ExpectQuestion(Folder + c.Missing + "-page/");
        ExpectMessage(shellMessage);
        ExpectMessage(c.Message);
        Choose(&Item("MouseOverButton1"));
        EXPECT_EQ(PageText(), Page);
        // The removed image is planted again, so the next case misses only its own file.
        Plant(Main->ProgramFolder() + Preset(3, c.Missing), GifBytes(1, 1));
    }
}

TEST_F(MouseOverTest, PresentImagesAreNotAskedForAndOnlyAMissingClickedImageIsCopied) {
    Plant(Folder + Preset(1, "up"), "mine");
    Plant(Folder + Preset(1, "dn"), "mine too");
    // With up and dn already present, only on is copied, without a question, and the files already
    // there keep their own bytes.
    EXPECT_TRUE(Scripts().CopyPresetButtonImages(Folder, 0));
    EXPECT_TRUE(FileExists(Folder + Preset(1, "on")));
    EXPECT_EQ(ReadFileBytes(Folder + Preset(1, "up")), "mine");

    // One of the two missing is enough to ask.
    const String other = Folder + "other/";
    Plant(other + Preset(1, "up"), "mine");
    TestHooks::AnswerMessageBox(IDNO);
    ExpectedMessages.push_back(QuestionFor(other));
    // Declining returns false and copies none of the missing files.
    EXPECT_FALSE(Scripts().CopyPresetButtonImages(other, 0));
    EXPECT_FALSE(FileExists(other + Preset(1, "dn")));
}

} // namespace

// ---- Typed values ----

// A typed value and how it must stand where each wizard puts it.
struct TTypedValue {
    String Typed;
    String InAttribute;       // between an attribute's double quotes
    String InScriptAttribute; // in a script's '...' string inside an attribute
    String WrittenAttribute;  // in a "..." string that the script writes between apostrophes
    String InScript;          // in a "..." string of a SCRIPT element
};

// Each row holds one kind of special character. A double quote becomes &quot; in attributes and \"
// in script strings. & becomes &amp; except in a SCRIPT element's string. An entity already
// written, &amp;, is not escaped again, and < stays. A backslash doubles in script strings, an
// apostrophe becomes \' or &#39; as its string needs, and "</" becomes "<\/" in every script
// string.
const TTypedValue TypedValues[] = {
    {"next.htm\" onclick=\"evil()", "next.htm&quot; onclick=&quot;evil()",
     "next.htm&quot; onclick=&quot;evil()", "next.htm\\\" onclick=\\\"evil()",
     "next.htm\\\" onclick=\\\"evil()"},
    {"Our \"home\" & more", "Our &quot;home&quot; &amp; more", "Our &quot;home&quot; &amp; more",
     "Our \\\"home\\\" &amp; more", "Our \\\"home\\\" & more"},
    {"a<b", "a<b", "a<b", "a<b", "a<b"},
    {"Tom &amp; Jerry", "Tom &amp; Jerry", "Tom &amp; Jerry", "Tom &amp; Jerry", "Tom &amp; Jerry"},
    {"it's \\ here", "it's \\ here", "it\\'s \\\\ here", "it&#39;s \\\\ here", "it's \\\\ here"},
    {"</Script>", "</Script>", "<\\/Script>", "<\\/Script>", "<\\/Script>"},
    {"plain.htm", "plain.htm", "plain.htm", "plain.htm", "plain.htm"},
};

TEST_F(ScriptCommandsTest, TypedValuesStayInsideTheMenusAttributesAndStrings) {
    // The link URL, click text and window name all take the same value. The URL and the button
    // label land in attributes, and the window name lands in the '...' argument inside onClick.
    for (const TTypedValue& value : TypedValues) {
        SCOPED_TRACE(value.Typed);
        OpenPage(Page, Bar, 0);
        AnswerForm<TDropLinkForm>([&value](TDropLinkForm& form) {
            AddLink(form, "T", value.Typed);
            form.ClickTextEdit->SetText(value.Typed);
            form.NewWindowCheck->SetChecked(true);
            form.WindowNameEdit->SetText(value.Typed);
            form.OKButton->Click();
        });
        Choose(&Item("DropDownLinksMenu1"));
        EXPECT_NE(PageText().find("\r\n<OPTION Value=\"" + value.InAttribute + "\">T\r\n"),
                  String::npos);
        EXPECT_NE(PageText().find("\r\n<INPUT TYPE=\"Button\" VALUE=\"" + value.InAttribute +
                                  "\" onClick=\"b=this.form.LinkList1.selectedIndex;go_DropList("
                                  "this.form.LinkList1.options[b].value,'" +
                                  value.InScriptAttribute + "')\">\r\n"),
                  String::npos);
    }
}

TEST_F(ScriptCommandsTest, AMenuNameThatIsNoScriptNameIsQuotedAndFoundAgain) {
    OpenPage(Page, Bar, 0);
    Answer<TDropLinkForm>([](TDropLinkForm& form) {
        // A name with quotes, an ampersand and apostrophes is HTML-escaped in NAME and reached as
        // document.FormList1['...'] with its apostrophes also backslashed. The border size, which
        // is no number, is quoted and escaped the same way.
        form.LinkNameEdit->SetText("my \"list\" & 'more'");
        form.ButtonGroup->SetItemIndex(1);
        form.ClickTextEdit->SetText("Go");
        form.BorderCheck->SetChecked(true);
        form.BorderSizeEdit->SetText("3\" x");
        form.AlignGroup->SetItemIndex(0);
        form.OKButton->Click();
    });
    Choose(&Item("DropDownLinksMenu1"));
    const String name = "my &quot;list&quot; &amp; 'more'";
    const String list = "document.FormList1['my &quot;list&quot; &amp; \\'more\\'']";
    EXPECT_NE(PageText().find("\r\n<TABLE CELLSPACING=0 BORDER=\"3&quot; x\" BGCOLOR="),
              String::npos);
    EXPECT_NE(PageText().find("\r\n<SELECT NAME=\"" + name + "\">\r\n</SELECT>"), String::npos);
    EXPECT_NE(PageText().find("<A HREF=\"javascript:b=" + list + ".selectedIndex;go_DropList(" +
                              list + ".options[b].value,'')\">Go</A>"),
              String::npos);

    Answer<TDropLinkForm>([](TDropLinkForm& form) {
        // The same typed name is found on the page again despite its escaping and is refused as
        // existing, so the page stays as it was.
        form.LinkNameEdit->SetText("my \"list\" & 'more'");
        form.OKButton->Click();
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.CancelButton->Click();
    });
    ExpectMessage("A menu named my \"list\" & 'more' already exists.\r\nPlease enter a new name or "
                  "delete the existing menu.");
    const String before = PageText();
    Choose(&Item("DropDownLinksMenu1"));
    EXPECT_EQ(PageText(), before);
}

TEST_F(ScriptCommandsTest, TheButtonReachesItsMenuWhateverItsName) {
    // A name that is a script identifier, even with _ and $, is reached with a dot. One that
    // starts with a digit or holds a space or hyphen is reached with ['...'].
    const std::pair<String, String> cases[] = {
        {"_menu$2", "this.form._menu$2"},
        {"2nd", "this.form['2nd']"},
        {"my list", "this.form['my list']"},
        {"a-b", "this.form['a-b']"},
    };
    for (const auto& [name, reference] : cases) {
        SCOPED_TRACE(name);
        OpenPage(Page, Bar, 0);
        Answer<TDropLinkForm>([name = name](TDropLinkForm& form) {
            form.LinkNameEdit->SetText(name);
            form.OKButton->Click();
        });
        Choose(&Item("DropDownLinksMenu1"));
        EXPECT_NE(PageText().find("\r\n<SELECT NAME=\"" + name + "\">\r\n"), String::npos);
        EXPECT_NE(PageText().find(" onClick=\"b=" + reference + ".selectedIndex;go_DropList(" +
                                  reference + ".options[b].value,'')\">"),
                  String::npos);
    }
}

TEST_F(ScriptCommandsTest, TypedValuesStayInsideTheTimeLimitedImagesStrings) {
    // The image path's & and apostrophe become &amp; and &#39; inside the ntm call's path string.
    // The alt text takes the WrittenAttribute form and the additional text the InScript form.
    Plant(Folder + "img/a&b's.gif", GifBytes(4, 5));
    for (const TTypedValue& value : TypedValues) {
        SCOPED_TRACE(value.Typed);
        OpenPage(Page, Bar, 0);
        AnswerForm<TNewButtonScriptForm>([&](TNewButtonScriptForm& form) {
            form.DateEdit->SetDateValue(EncodeDate(2026, 3, 7));
            form.PeriodEdit->SetText("14");
            form.ImageEdit->SetText(Folder + "img/a&b's.gif");
            form.AltTextEdit->SetText(value.Typed);
            form.AdditionalTextEdit->SetText(value.Typed);
            form.OKButton->Click();
        });
        Choose(&Item("Newimagebodycode1"));
        EXPECT_NE(PageText().find("\r\nntm(7,3,2026,14,\"./img/a&amp;b&#39;s.gif\",4,5,\"" +
                                  value.WrittenAttribute + "\",\"" + value.InScript +
                                  "\");//--></SCRIPT>\r\n|"),
                  String::npos);
    }
}

TEST_F(ScriptCommandsTest, TheTypedTextBeforeTheDateStaysInsideItsString) {
    for (const TTypedValue& value : TypedValues) {
        SCOPED_TRACE(value.Typed);
        OpenPage("ab", 1, 0);
        Answer<TLocationForm>([&value](TLocationForm& form) {
            form.LocEdit->SetText(value.Typed);
            form.OKButton->Click();
        });
        Choose(&Item("LastModifiedDate1"));
        // The text before the date goes into a document.write string, so it takes the InScript
        // form followed by one space.
        EXPECT_NE(PageText().find("\r\ndocument.write(\"" + value.InScript + " \" + DayName["),
                  String::npos);
    }
}

TEST_F(MouseOverTest, TypedValuesStayInsideTheButtonsAttributesAndStrings) {
    // The image path holds a quote and an ampersand. In the script's src string only the quote is
    // backslashed, while the IMG SRC attribute escapes both. The URL and alt text take the
    // InAttribute form.
    Plant(Folder + "img/a\"b&c.gif", GifBytes(5, 6));
    for (const TTypedValue& value : TypedValues) {
        SCOPED_TRACE(value.Typed);
        OpenPage(Page, Bar, 0);
        Answer<TMouseOverForm>([&](TMouseOverForm& form) {
            form.ImageGroup->SetItemIndex(3);
            form.NormalImageEdit->SetText(Folder + "img/a\"b&c.gif");
            form.OverImageEdit->SetText(Folder + "img/d.gif");
            form.ChangeGroup->SetItemIndex(1);
            form.URLEdit->SetText(value.Typed);
            form.AltTextEdit->SetText(value.Typed);
            form.OKButton->Click();
        });
        Choose(&Item("MouseOverButton1"));
        EXPECT_NE(PageText().find("abut1up.src=\"./img/a\\\"b&c.gif\";\r\n"), String::npos);
        EXPECT_NE(PageText().find("<A HREF=\"" + value.InAttribute +
                                  "\" onClick = \"butn_down('abut1',1)\"><IMG "
                                  "SRC=\"./img/a&quot;b&amp;c.gif\" ALT=\"" +
                                  value.InAttribute +
                                  "\" WIDTH=5 HEIGHT=6 BORDER=0 NAME=\"abut1\" ALIGN=MIDDLE></A>|"),
                  String::npos);
    }
}
