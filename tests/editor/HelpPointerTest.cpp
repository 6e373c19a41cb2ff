// Help-pointer mode: the next command shows its topic instead of running, then the mode ends;
// commands that do not take part run and leave the mode on. The Help menu's own commands, F1.

#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/ElementNavigation.h"
#include "editor/FindReplace.h"
#include "editor/FontCommand.h"
#include "platform/CommonDialogs.h"
#include "platform/FileListBox.h"
#include "platform/FileUtils.h"
#include "platform/TestHooks.h"
#include "platform/WinHelp.h"
#include "site/FilePane.h"
#include "tags/HTMLGlobal.h"
#include "tags/TagButtons.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <utility>

using TestSupport::Named;

using namespace MainWindowSupport;

namespace {

// The mode is the screen's cursor, which outlives a window: every test starts and ends without it.
class HelpPointer : public testing::Test {
protected:
    // Each test gets a window of its own, built here; the dialog test below replaces it many times
    // over, and each replacement destroys the window it held before.
    void SetUp() override { Form = MakeMainWindow(); }
    // The screen outlives every window, so both of its settings are put back here. Clearing the
    // crHelp slot matters because a later test checks that entering the mode installs this
    // window's help cursor in that slot. Without the clearing, a slot left from an earlier test
    // could satisfy that check.
    void TearDown() override {
        Screen->SetCursor(crDefault);
        Screen->SetCursors(crHelp, nullptr);
    }
    // Checks that exactly one help request was recorded since the last TestHooks::Reset, against
    // this window's help file, with the given command and data. An ASSERT failure here returns
    // only from this helper, so the calling test goes on to its later checks.
    void ExpectOneRequest(UINT command, uintptr_t data) {
        const auto& requests = TestHooks::HelpRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].HelpFile, Form->HelpFileName());
        EXPECT_EQ(requests[0].Command, command);
        EXPECT_EQ(requests[0].Data, data);
    }

    // Owns the window under test; assigning a new window destroys the old one.
    std::unique_ptr<THTMLEMainForm> Form;
};

} // namespace

// Each case opens a modified page 2, enters the mode with the help button and chooses one command.
// It then expects one topic request, the cursor back to normal, the forced flag off and the page
// untouched. Finally it proves the mode is over by letting Close run for real.
TEST_F(HelpPointer, InTheModeACommandShowsItsTopicAndDoesNotRun) {
    // Name labels the case in failure output, Choose performs the command on the window, and Topic
    // is the number the request must carry.
    struct Case {
        const char* Name;
        std::function<void(THTMLEMainForm&)> Choose;
        THelpContext Topic;
    };
    // Menu item and toolbar button for the same handler share a number, as do the two font items.
    // Choosing the help pointer again in the mode shows its own topic and ends the mode; it does
    // not enter the mode a second time.
    const Case cases[] = {
        {"Close", [](THTMLEMainForm& f) { Named<TMenuItem>(f, "Close1").Click(); }, 200},
        {"Close button",
         [](THTMLEMainForm& f) { Named<TQmToolbarButton>(f, "CloseButton").Click(); }, 200},
        {"Close All", [](THTMLEMainForm& f) { Named<TMenuItem>(f, "CloseAll1").Click(); }, 210},
        {"Editor font", [](THTMLEMainForm& f) { Named<TMenuItem>(f, "Editor1").Click(); }, 910},
        {"Printer font", [](THTMLEMainForm& f) { Named<TMenuItem>(f, "Printer1").Click(); }, 910},
        {"Contents", [](THTMLEMainForm& f) { f.Contents1->Click(); }, 1020},
        {"Using Help", [](THTMLEMainForm& f) { f.UsingHelp1->Click(); }, 1027},
        {"Help Pointer again", [](THTMLEMainForm& f) { f.PointerHelp1->Click(); }, 1025},
        {"help button again", [](THTMLEMainForm& f) { f.HelpButton->Click(); }, 1025},
    };
    // Page 2 is opened anew in each pass because the last step of the previous pass closed it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestHooks::Reset();
        // The final true marks the page modified, so a command that ran would have to ask about
        // saving; the test of every bound command checks that Modified stays true.
        UsePage(*Form, 2, "/site/page.htm", "<P>text", true);
        // The crHelp cursor asserted next is how the test sees that the mode is on.
        Form->HelpButton->Click();
        ASSERT_EQ(Screen->Cursor(), crHelp);
        // Entering the mode shows no topic by itself.
        EXPECT_TRUE(TestHooks::HelpRequests().empty());

        // A font dialog or a save question would be an unanswered prompt and fail the test.
        c.Choose(*Form);
        // All these topics lie below the popup threshold, so each goes out as HELP_CONTEXT.
        ExpectOneRequest(HELP_CONTEXT, c.Topic);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // The mode forced commands on; showing a topic must also drop that force.
        EXPECT_FALSE(Form->ForceCommandsEnabled);
        // Page still open and text unchanged is the evidence that the command's own handler did
        // not run.
        EXPECT_TRUE(Form->PageInUse(2));
        EXPECT_EQ(Form->Memos[2]->Text(), "<P>text");

        // The mode has ended: the same command now runs.
        TestHooks::Reset();
        // The page is modified, so Close asks whether to save; answering No lets the close finish
        // without opening a file dialog.
        TestHooks::AnswerMessageBox(IDNO);
        // Out of the mode, Close runs and closes page 2, with no topic request.
        Named<TMenuItem>(*Form, "Close1").Click();
        EXPECT_FALSE(Form->PageInUse(2));
        EXPECT_TRUE(TestHooks::HelpRequests().empty());
    }
}

// Numbers from HelpContexts::FirstPopup up go out as HELP_CONTEXTPOPUP and lower ones as
// HELP_CONTEXT. 29999 is the last number below that line, and the two constants are numbers above
// it.
TEST_F(HelpPointer, TopicsFrom30000OnAreShownAsPopups) {
    const std::pair<THelpContext, UINT> cases[] = {
        {29999, HELP_CONTEXT},
        {HelpContexts::IntBrowserBackButtonClick, HELP_CONTEXTPOPUP},
        {HelpContexts::RightScroll1Click, HELP_CONTEXTPOPUP},
    };
    // Each pair holds the topic number and the help command it must be sent with.
    for (auto [number, command] : cases) {
        SCOPED_TRACE(number);
        TestHooks::Reset();
        // The menu item enters the mode just as the help button does.
        Form->PointerHelp1->Click();
        // Commands call this gate first. True means the topic was shown and the caller must stop
        // without doing its work.
        EXPECT_TRUE(Form->HandleHelpPointer(number));
        ExpectOneRequest(command, number);
        // The first call ended the mode, so the gate now lets the command through.
        EXPECT_FALSE(Form->HandleHelpPointer(number)); // the mode has ended
    }
}

// With no page open the document commands and a disabled tag bar can be chosen in the mode, and
// are as they were once it ends.
TEST_F(HelpPointer, TheModeEnablesCommandsAndTheTagBarUntilItEnds) {
    // The tag bar is disabled first, so the test can see the mode turn it on and then turn it back
    // off.
    Named<TPageControl>(*Form, "ButtonsPage").SetEnabled(false);
    // With no page open, this refresh disables the document commands; the asserts below pin down
    // that starting state.
    Form->UpdateDocumentCommands();
    ASSERT_FALSE(Form->AnyDocumentOpen());
    ASSERT_FALSE(Named<TMenuItem>(*Form, "Close1").Enabled());
    ASSERT_FALSE(Named<TMenuItem>(*Form, "Save1").Enabled());

    // Entering the mode forces on the disabled document commands, the save button and the tag bar,
    // so each of them can be chosen for its topic. It also installs the window's help cursor in
    // the crHelp slot.
    Form->PointerHelp1->Click();
    EXPECT_TRUE(Named<TMenuItem>(*Form, "Close1").Enabled());
    EXPECT_TRUE(Named<TMenuItem>(*Form, "Save1").Enabled());
    EXPECT_TRUE(Named<TQmToolbarButton>(*Form, "FileSaveButton").Enabled());
    EXPECT_TRUE(Named<TPageControl>(*Form, "ButtonsPage").Enabled());
    EXPECT_EQ(Screen->Cursors(crHelp), Form->HelpCursor());

    // Close shows topic 200 and ends the mode. Everything the mode forced on is then disabled
    // again, because there is still no page.
    Named<TMenuItem>(*Form, "Close1").Click();
    ExpectOneRequest(HELP_CONTEXT, 200);
    EXPECT_FALSE(Named<TMenuItem>(*Form, "Close1").Enabled());
    EXPECT_FALSE(Named<TMenuItem>(*Form, "Save1").Enabled());
    EXPECT_FALSE(Named<TQmToolbarButton>(*Form, "FileSaveButton").Enabled());
    EXPECT_FALSE(Named<TPageControl>(*Form, "ButtonsPage").Enabled());

    // A tag bar that was enabled stays so.
    Named<TPageControl>(*Form, "ButtonsPage").SetEnabled(true);
    // The second click falls in the mode, shows the pointer's own topic and ends it. The bar must
    // stay enabled, because the mode restores only the state it changed.
    Form->PointerHelp1->Click();
    Form->PointerHelp1->Click();
    EXPECT_TRUE(Named<TPageControl>(*Form, "ButtonsPage").Enabled());
}

// The Edit menu's commands that need a page, which the mode forces on.
const char* const EditMenuCommands[] = {"Undo1",
                                        "Cut1",
                                        "Copy1",
                                        "Paste1",
                                        "SelectAll2",
                                        "GoTo1",
                                        "Extendhighlight1",
                                        "SelectTag2",
                                        "SetBookmark1",
                                        "GoToBookmark1",
                                        "Find1",
                                        "Replace1"};

// Without a page, a bookmark or a tag at the caret, the Edit menu offers every command in the mode.
TEST_F(HelpPointer, TheEditMenuOffersItsCommandsInTheMode) {
    // An empty clipboard keeps Paste from being enabled for its own reasons, so an enabled Paste
    // here can only come from the mode.
    TestHooks::SetClipboardText("");
    Form->PointerHelp1->Click();
    // Opening the Edit menu recomputes its items. In the mode they stay on even though there is no
    // page, bookmark or tag.
    Form->Edit1->Click();
    for (const char* name : EditMenuCommands)
        EXPECT_TRUE(Named<TMenuItem>(*Form, name).Enabled()) << name;
}

// A command that shows the hourglass takes the mode's cursor away but leaves the commands forced
// on; without a page, the Edit menu takes them back as it opens, the bookmark button with them.
TEST_F(HelpPointer, WithoutTheModeTheEditMenuTakesBackTheForcedCommands) {
    // The mode is entered, and then its cursor is taken away as an hourglass command would take
    // it; the forced commands stay on.
    Form->PointerHelp1->Click();
    Screen->SetCursor(crDefault);
    // Before the menu opens, the forced state is still in place.
    ASSERT_TRUE(Named<TQmToolbarButton>(*Form, "BookmarkButton").Enabled());
    // With the cursor no longer crHelp and no page open, the Edit menu's refresh treats the mode
    // as over and turns its items and the bookmark button off.
    Form->Edit1->Click();
    EXPECT_FALSE(Named<TQmToolbarButton>(*Form, "BookmarkButton").Enabled());
    for (const char* name : EditMenuCommands)
        EXPECT_FALSE(Named<TMenuItem>(*Form, name).Enabled()) << name;
}

// Out of the mode, the gate returns false so the command goes on. Its one side effect is clearing
// InsertToggleKnown. The Close, Contents and Using Help commands then do their normal work.
TEST_F(HelpPointer, OutOfTheModeCommandsRunAndTheGateOnlyForgetsTheInsertKey) {
    UsePage(*Form, 0, "/site/a.htm", "a");
    UsePage(*Form, 1, "/site/b.htm", "b");
    // The refresh enables the document commands for the two open pages, so Close can be clicked.
    Form->UpdateDocumentCommands();
    Form->InsertToggleKnown = true;
    // No mode is on, so the gate lets the command through.
    EXPECT_FALSE(Form->HandleHelpPointer(HelpContexts::BodyButtonClick));
    EXPECT_FALSE(Form->InsertToggleKnown);

    // Close acts on the page opened last; neither page is modified, so no question is asked.
    Named<TMenuItem>(*Form, "Close1").Click();
    EXPECT_FALSE(Form->PageInUse(1));
    EXPECT_TRUE(Form->PageInUse(0));
    // Out of the mode, the two Help menu commands open the help themselves, with HELP_FINDER and
    // HELP_HELPONHELP rather than a context number.
    Form->Contents1->Click();
    Form->UsingHelp1->Click();
    // Close made no request, so only the two help commands appear here, in the order they were
    // chosen.
    const auto& requests = TestHooks::HelpRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Command, static_cast<UINT>(HELP_FINDER));
    EXPECT_EQ(requests[1].Command, static_cast<UINT>(HELP_HELPONHELP));
    EXPECT_EQ(requests[1].HelpFile, Form->HelpFileName());
}

// Tab stepping does not take part, and neither does a busy spell under the hourglass: both leave
// the mode on for the next command.
TEST_F(HelpPointer, WhatDoesNotTakePartLeavesTheModeOn) {
    // Two pages are open so tab stepping has somewhere to go.
    UsePage(*Form, 0, "/site/a.htm", "a");
    UsePage(*Form, 1, "/site/b.htm", "b");
    Form->PointerHelp1->Click();

    // Tab stepping runs as usual in the mode: the active tab moves, here to the first sheet, and
    // no topic is shown.
    Form->TabsRight1->Click();
    EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TabSheets[0]);
    {
        // The scope shows the hourglass for its lifetime and puts the previous cursor back when it
        // ends, so the mode's cursor returns afterwards.
        TScreenCursorScope busy(crHourGlass);
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
    }
    // The mode survived both the tab step and the busy spell.
    EXPECT_EQ(Screen->Cursor(), crHelp);
    EXPECT_TRUE(TestHooks::HelpRequests().empty());

    // Close All is the first command to take part, so it shows topic 210. Both pages stay open,
    // which proves the mode was still on.
    Named<TMenuItem>(*Form, "CloseAll1").Click();
    ExpectOneRequest(HELP_CONTEXT, 210);
    EXPECT_TRUE(Form->PageInUse(0));
    EXPECT_TRUE(Form->PageInUse(1));
}

// Closing the window in the mode still asks about a modified page; Cancel keeps it and the window.
TEST_F(HelpPointer, ClosingTheWindowInTheModeStillAsksAboutChangedPages) {
    // The true flag marks page 0 as changed, which is what makes closing the window ask about it.
    UsePage(*Form, 0, "/site/a.htm", "changed", true);
    Form->PointerHelp1->Click();
    // Cancel is queued as the answer to the save question.
    TestHooks::AnswerMessageBox(IDCANCEL);
    bool canClose = true;
    // canClose starts true, so only the handler can clear it; the close is called directly as the
    // window's close would call it.
    Form->FormCloseQuery(Form.get(), canClose);
    EXPECT_FALSE(canClose);
    EXPECT_TRUE(Form->PageInUse(0));
    ASSERT_EQ(TestHooks::Prompts().size(), 1u);
    // The question names the page by file name only, without its folder.
    EXPECT_EQ(TestHooks::Prompts()[0].Text, "a.htm has changed. Save it?");
}

// F1 on a control requests the number that control carries, here 20030. The checks that follow
// read the numbers set on named menu items and on a tag-bar sheet.
TEST_F(HelpPointer, F1ShowsTheNumbersTheWindowGivesItsItems) {
    // The key goes to the list control itself, so the number comes from that control.
    TestHooks::PressKey(*Form->WorkingFileList(), VK_F1);
    ExpectOneRequest(HELP_CONTEXT, 20030);
    const std::pair<const char*, int> items[] = {
        {"Help1", 1010},  {"Contents1", 1020},         {"RefLibHelp", 1030},
        {"IEHelp", 1040}, {"IncludeMultimedia1", 550}, {"SmartTabsMenu", 940},
    };
    for (auto [name, number] : items) {
        // Looking the item up by name and casting means a missing or mistyped item fails with its
        // name instead of crashing.
        auto* item = dynamic_cast<TMenuItem*>(Form->FindComponent(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(item->HelpContext(), number) << name;
    }
    // Tag-bar sheets carry numbers too; F1 on them reaches 25090 in the same way.
    EXPECT_EQ(Named<TTabSheet>(*Form, "ApplicationPage").HelpContext(), 25090);
}

namespace {

// Every number the commands pass to the help pointer is one of the HelpContexts constants, so the
// header that declares them is read as it stands: a number added there needs a topic at once.
std::map<String, THelpContext> DeclaredHelpNumbers() {
    // The header is read from the source tree next to the test data, not from the compiled
    // constants, so a newly declared number is checked without being listed here.
    String header = ReadFileBytes(String(QM_SOURCE_DATA) + "/../editor/HelpPointer.h");
    // Only declarations written exactly in this form are read: single spaces and a decimal number.
    // Compiling the pattern once as a static avoids rebuilding it on each call.
    static const std::regex declaration(R"(constexpr THelpContext (\w+) = (\d+);)");
    std::map<String, THelpContext> numbers;
    // Group 1 is the constant's name and group 2 its digits; a name declared twice keeps the value
    // found last.
    for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it)
        numbers[(*it)[1].str()] = static_cast<THelpContext>(std::stoul((*it)[2].str()));
    return numbers;
}

// The numbers the window's own items carry for F1: menu items, tag-bar pages, controls.
void CollectItemHelpNumbers(const TComponent& owner, std::map<String, THelpContext>& numbers) {
    // Walks every component the owner owns, depth first, and records each nonzero help number
    // under the component's name.
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* component = owner.Components(i);
        // Zero means the component carries no number, and such components are left out.
        int number = 0;
        // Menu items are not controls, so they need their own branch before the TControl cast.
        if (auto* item = dynamic_cast<TMenuItem*>(component))
            number = item->HelpContext();
        else if (auto* control = dynamic_cast<TControl*>(component))
            number = control->HelpContext();
        if (number != 0)
            numbers[component->Name()] = static_cast<THelpContext>(number);
        // Components owned by this one are visited as well, so items owned below the window are
        // not missed.
        CollectItemHelpNumbers(*component, numbers);
    }
}

} // namespace

// Every number declared in the header and every number carried by the window's items must lead to
// a topic page of its own in the shipped help file.
TEST_F(HelpPointer, EveryHelpNumberOfTheProgramLeadsToAShippedPage) {
    std::map<String, THelpContext> declared = DeclaredHelpNumbers();
    // The reading of the header must find the constants the commands use, with their values.
    EXPECT_EQ(declared["Close1Click"], HelpContexts::Close1Click);
    EXPECT_EQ(declared["FileListBox1Click"], HelpContexts::FileListBox1Click);
    EXPECT_EQ(declared["IntBrowserRefreshButtonClick"], HelpContexts::IntBrowserRefreshButtonClick);
    EXPECT_EQ(declared["ApplicationPage"], HelpContexts::ApplicationPage);
    // A small count would mean the header was found but mostly not matched by the pattern.
    EXPECT_GT(declared.size(), 200u);

    // The numbers the window's items carry for F1 are collected from the live window.
    std::map<String, THelpContext> carried;
    CollectItemHelpNumbers(*Form, carried);
    // Spot checks that the walk reached both a menu item and a tag-bar sheet.
    EXPECT_EQ(carried["Help1"], HelpContexts::HelpMenu);
    EXPECT_EQ(carried["CommonSheet"], HelpContexts::CommonSheet);

    // The help file shipped in the test data is the one searched.
    String helpFile = String(QM_SOURCE_DATA) + PathDelim + "help" + PathDelim + "Quiltmarker.hlp";
    // Both maps go through the same lookup; the name in the message tells which entry failed.
    for (const auto* numbers : {&declared, &carried}) {
        for (const auto& [name, number] : *numbers) {
            THelpTopic topic;
            // The popup rule is the same one the gate applies, so each number is looked up the way
            // the program will show it.
            UINT command = number < HelpContexts::FirstPopup ? HELP_CONTEXT : HELP_CONTEXTPOPUP;
            // A number the help file cannot resolve at all stops the test at the first such entry.
            ASSERT_TRUE(FindHelpTopic(helpFile, command, number, topic));
            // A number without a page of its own would show the index page instead.
            EXPECT_FALSE(topic.Page.empty()) << name << " " << number;
        }
    }
}

namespace {

// How a component is operated to reach its command: a click, a double click, a mouse press or the
// Delete key.
enum class TPress { Click, DoubleClick, MouseDown, DeleteKey };

// One way into a command: the component's name, the topic the help pointer must show, and how to
// operate it. A name may appear in several entries with different presses.
struct TBoundCommand {
    const char* Name;
    THelpContext Topic;
    // Defaults to a click, so most entries give only a name and a topic.
    TPress How = TPress::Click;
};

// Every item, button and control that carries a command, with the topic the help pointer shows
// for it; the same handler reached from several places is listed at each.
const TBoundCommand BoundCommands[] = {
    {"SelectButton", HelpContexts::SelectButtonClick},
    {"Contents1", HelpContexts::Contents1Click},
    {"PointerHelp1", HelpContexts::PointerHelp1Click},
    {"UsingHelp1", HelpContexts::UsingHelp1Click},
    {"HelpButton", HelpContexts::PointerHelp1Click},
    {"HTML40Help1", HelpContexts::HTML40Help1Click},
    {"RefLibHelp", HelpContexts::RefLibHelpClick},
    {"IEHelp", HelpContexts::IEHelpClick},
    {"SetupHelpFiles", HelpContexts::SetupHelpFilesClick},
    {"AboutHelp", HelpContexts::AboutHelpClick},
    {"Off1", HelpContexts::Off1Click},
    {"N2mins1", HelpContexts::N2mins1Click},
    {"N5mins1", HelpContexts::N5mins1Click},
    {"N10mins1", HelpContexts::N10mins1Click},
    {"N15mins1", HelpContexts::N15mins1Click},
    {"Exit1", HelpContexts::Exit1Click},
    {"Find1", HelpContexts::Find1Click},
    {"FindButton", HelpContexts::Find1Click},
    {"Replace1", HelpContexts::Replace1Click},
    {"ReplaceButton", HelpContexts::Replace1Click},
    {"ColourTags1", HelpContexts::ColourTags1Click},
    {"UseTagColouring1", HelpContexts::UseTagColouring1Click},
    {"SetTagColours1", HelpContexts::SetTagColours1Click},
    {"RemoveTextFormatting1", HelpContexts::RemoveTextFormatting1Click},
    {"RemoveTextFormatting2", HelpContexts::RemoveTextFormatting1Click},
    {"BlankDocument1", HelpContexts::FileNewButtonClick},
    {"FileNewButton", HelpContexts::FileNewButtonClick},
    {"OpenFile1", HelpContexts::FileOpenClick},
    {"FileOpenButton", HelpContexts::FileOpenClick},
    {"Save1", HelpContexts::Save1Click},
    {"FileSaveButton", HelpContexts::FileSaveButtonClick},
    {"SaveAs1", HelpContexts::SaveAs1Click},
    {"Close1", HelpContexts::Close1Click},
    {"CloseAll1", HelpContexts::CloseAll1Click},
    {"CloseButton", HelpContexts::Close1Click},
    {"CloseAllButton", HelpContexts::CloseAll1Click},
    {"TextFiles1", HelpContexts::TextFiles1Click},
    {"ChangeCase1", HelpContexts::ChangeCase1Click},
    {"ChangeCase2", HelpContexts::ChangeCase1Click},
    {"Uppercase1", HelpContexts::Uppercase1Click},
    {"Lowercase1", HelpContexts::Lowercase1Click},
    {"Indent1", HelpContexts::IndentButtonClick},
    {"IndentButton", HelpContexts::IndentButtonClick},
    {"Unindent1", HelpContexts::UnindentButtonClick},
    {"UnindentButton", HelpContexts::UnindentButtonClick},
    {"RemoveIndents1", HelpContexts::RemoveIndents1Click},
    {"RemoveLinespaces1", HelpContexts::RemoveLinespaces1Click},
    {"RemoveLinespaces2", HelpContexts::RemoveLinespaces1Click},
    {"RemoveComments1", HelpContexts::RemoveComments1Click},
    {"RemoveComments2", HelpContexts::RemoveComments1Click},
    {"Asformatted1", HelpContexts::Asformatted1Click},
    {"PrintSetup1", HelpContexts::PrintSetup1Click},
    {"Template1", HelpContexts::Template1Click},
    {"OpenTemplate", HelpContexts::OpenTemplateClick},
    {"SaveAsTemplate", HelpContexts::SaveAsTemplateClick},
    {"SaveAsFrameworkDocument1", HelpContexts::SaveAsFrameworkDocument1Click},
    {"TemplateFolder1", HelpContexts::TemplateFolder1Click},
    {"Copy1", HelpContexts::Copy1Click},
    {"Print1", HelpContexts::Print1Click},
    {"Copy2", HelpContexts::Copy2Click},
    {"Open2", HelpContexts::FileListBox1DblClick},
    {"ViewasBackground1", HelpContexts::FileListBox1DblClick},
    {"ViewasBackground2", HelpContexts::ViewasBackground2Click},
    {"CreateImageIndex1", HelpContexts::CreateImageIndex1Click},
    {"SaveButton", HelpContexts::Save1Click},
    {"ReportSave1", HelpContexts::Save1Click},
    {"PrintReportButton", HelpContexts::Print1Click},
    {"ReportPrint1", HelpContexts::Print1Click},
    {"ReportClose1", HelpContexts::Close1Click},
    {"TextOnly1", HelpContexts::TextOnly1Click},
    {"TextOnly2", HelpContexts::TextOnly1Click},
    {"GlobalReplace", HelpContexts::GlobalReplaceClick},
    {"GlobalReplaceButton", HelpContexts::GlobalReplaceClick},
    {"Analyse1", HelpContexts::Analyse1Click},
    {"AnalyseButton", HelpContexts::Analyse1Click},
    {"FilterCombo", HelpContexts::FilterComboClick},
    {"DirectoryListBox1", HelpContexts::DirectoryListBox1Click},
    {"DriveComboBox1", HelpContexts::DriveComboBox1Click},
    {"FileListBox1", HelpContexts::FileListBox1Click},
    {"SplitIt2", HelpContexts::SplitIt2Click},
    {"Toolbars1", HelpContexts::Toolbars1Click},
    {"FullScreen1", HelpContexts::FullScreen1Click},
    {"BodyButton", HelpContexts::BodyButtonClick},
    {"FrameSetButton", HelpContexts::FrameSetButtonClick},
    {"FrameButton", HelpContexts::FrameButtonClick},
    {"IFrameButton", HelpContexts::IFrameButtonClick},
    {"AppletButton", HelpContexts::AppletButtonClick},
    {"SoundButton", HelpContexts::SoundButtonClick},
    {"DivButton", HelpContexts::DivButtonClick},
    {"SpanButton", HelpContexts::SpanButtonClick},
    {"StyleButton", HelpContexts::StyleButtonClick},
    {"RepeatLastTag1", HelpContexts::RepeatLastTag1Click},
    {"RepeatLastTag2", HelpContexts::RepeatLastTag1Click},
    {"InsertAttribute1", HelpContexts::Attributes1Click},
    {"Attributes1", HelpContexts::Attributes1Click},
    {"GlossaryButton", HelpContexts::GlossaryButtonClick},
    {"OtherStyleDropList", HelpContexts::OtherStyleDropListClick},
    {"FrameworkDocument1", HelpContexts::BasicButtonClick},
    {"ImageMapButton", HelpContexts::ImageMapButtonClick},
    {"DropDownLinksMenu1", HelpContexts::DropLinkButtonClick},
    {"Newimagebodycode1", HelpContexts::Newimage1Click},
    {"MouseOverButton1", HelpContexts::MouseOverButton1Click},
    {"LastModifiedDate1", HelpContexts::LastModifiedDate1Click},
    {"MakeTableButton", HelpContexts::MakeTableButtonClick},
    {"TableFromTextButton", HelpContexts::TableFromTextButtonClick},
    {"ColgroupButton", HelpContexts::ColgroupButtonClick},
    {"Delete1", HelpContexts::Delete1Click},
    {"DateButton", HelpContexts::DateButtonClick},
    {"TimeButton", HelpContexts::TimeButtonClick},
    {"MiscButton", HelpContexts::MiscButtonClick},
    {"StyleWizardButton", HelpContexts::CSSButtonClick},
    {"IntBrowserStopButton", HelpContexts::IntBrowserStopButtonClick},
    {"IntBrowserRefreshButton", HelpContexts::IntBrowserRefreshButtonClick},
    {"Borders1", HelpContexts::Borders1Click},
    {"Background1", HelpContexts::Background1Click},
    {"Normal3", HelpContexts::Normal3Click},
    {"ShowBrowserFullSize1", HelpContexts::ShowBrowserFullSize1Click},
    {"WorkOffline1", HelpContexts::WorkOffline1Click},
    {"PublishButton", HelpContexts::PublishButtonClick},
    {"CurrentDocument1", HelpContexts::PublishButtonClick},
    {"MultipleDocuments1", HelpContexts::MultipleDocuments1Click},
    {"SetupPublisher", HelpContexts::SetupPublisherClick},
    {"Prepublishfiles1", HelpContexts::Prepublishfiles1Click},
    {"BookmarkButton", HelpContexts::BookmarkButtonClick},
    {"GotoButton", HelpContexts::GotoButtonClick},
    {"GoTo1", HelpContexts::GoTo1Click},
    {"ExtendButton", HelpContexts::ExtendButtonClick},
    {"SelectTag1", HelpContexts::SelectTag1Click},
    {"Undo1", HelpContexts::Undo1Click},
    {"Cut1", HelpContexts::Cut1Click},
    {"Paste1", HelpContexts::Paste1Click},
    {"SelectAll1", HelpContexts::SelectAll1Click},
    {"SmartTabsMenu", HelpContexts::SmartTabsMenuClick},
    {"ParaPrefs", HelpContexts::ParaPrefsClick},
    {"RequestALTtags1", HelpContexts::RequestALTtags1Click},
    {"PermanentSaveonViewing1", HelpContexts::PermanentSaveonViewing1Click},
    {"AutoInsertTabs", HelpContexts::AutoInsertTabsClick},
    {"Office97Style1", HelpContexts::Office97Style1Click},
    {"ShowLineNumber2", HelpContexts::ShowLineNumber2Click},
    {"ShowSize2", HelpContexts::ShowSize2Click},
    {"TabSetting1", HelpContexts::TabSetting1Click},
    {"Margins1", HelpContexts::Margins1Click},
    {"HideFileList1", HelpContexts::HideFileList1Click},
    {"MaxPageSize1", HelpContexts::MaxPageSize1Click},
    {"DefaultExtension1", HelpContexts::DefaultExtension1Click},
    {"ShowOnTop1", HelpContexts::ShowOnTop1Click},
    {"Show1", HelpContexts::Show1Click},
    {"DontShow1", HelpContexts::DontShow1Click},
    {"WordWrap1", HelpContexts::WordWrap1Click},
    {"On2", HelpContexts::On2Click},
    {"Off2", HelpContexts::Off2Click},
    {"Details1", HelpContexts::Details1Click},
    {"ShowHTMLonly1", HelpContexts::ShowHTMLonly1Click},
    {"ShowImages1", HelpContexts::ShowImages1Click},
    {"ShowMultimedia1", HelpContexts::ShowMultimedia1Click},
    {"ShowAllFiles1", HelpContexts::ShowAllFiles1Click},
    {"UpdateListing", HelpContexts::UpdateListingClick},
    {"FileMasks1", HelpContexts::FileMasks1Click},
    {"Move2", HelpContexts::Move2Click},
    {"Rename1", HelpContexts::Rename1Click},
    {"MakeSecondCopy1", HelpContexts::MakeSecondCopy1Click},
    {"ChangeFilenameCase1", HelpContexts::ChangeFilenameCase1Click},
    {"NewFolder1", HelpContexts::NewFolder1Click},
    {"DeleteFolder1", HelpContexts::DeleteFolder1Click},
    {"LinkButton", HelpContexts::LinkButtonClick},
    {"ImageButton", HelpContexts::ImageButtonClick},
    {"FaceButton", HelpContexts::FaceButtonClick},
    {"BaseFontButton", HelpContexts::BaseFontButtonClick},
    {"ListButton", HelpContexts::ListButtonClick},
    {"MailToButton", HelpContexts::MailToButtonClick},
    {"RuleButton", HelpContexts::RuleButtonClick},
    {"MetaButton", HelpContexts::MetaButtonClick},
    {"OtherCharButton", HelpContexts::OtherCharButtonClick},
    {"CharMapButton", HelpContexts::CharMapButtonClick},
    {"AmpButton", HelpContexts::AmpButtonClick},
    {"QuotButton", HelpContexts::QuotButtonClick},
    {"CopyRtButton", HelpContexts::CopyRtButtonClick},
    {"RegButton", HelpContexts::RegButtonClick},
    {"QuarterButton", HelpContexts::QuarterButtonClick},
    {"HalfButton", HelpContexts::HalfButtonClick},
    {"Quarter3Button", HelpContexts::Quarter3ButtonClick},
    {"nbspButton", HelpContexts::nbspButtonClick},
    {"FormButton", HelpContexts::FormButtonClick},
    {"TextAreaButton", HelpContexts::TextAreaButtonClick},
    {"RadioButton", HelpContexts::RadioButtonClick},
    {"CheckBoxButton", HelpContexts::CheckBoxButtonClick},
    {"DoctypeButton", HelpContexts::DoctypeButtonClick},
    {"OtherFontButton", HelpContexts::OtherFontButtonClick},
    {"ScriptButton", HelpContexts::ScriptButtonClick},
    {"SSIButton", HelpContexts::SSIButtonClick},
    {"ParaButton", HelpContexts::ParaButtonClick},
    {"HeadingsButton", HelpContexts::HeadingsButtonClick},
    {"CommentButton", HelpContexts::CommentButtonClick},
    {"ColourButton", HelpContexts::ColourButtonClick},
    {"FieldsetButton", HelpContexts::FieldsetButtonClick},
    {"Paragraph1", HelpContexts::ParaButtonClick},
    {"Break1", HelpContexts::BreakButtonClick},
    {"Bold1", HelpContexts::BoldButtonClick},
    {"Italic1", HelpContexts::ItalicButtonClick},
    {"Underline1", HelpContexts::UnderlineButtonClick},
    {"Centre1", HelpContexts::CentreAlignButtonClick},
    {"Right1", HelpContexts::RightAlignButtonClick},
    {"Comment", HelpContexts::CommentButtonClick},
    {"Undo3", HelpContexts::Undo1Click},
    {"nbsp1", HelpContexts::nbspButtonClick},
    {"Quot1", HelpContexts::QuotButtonClick},
    {"Pound", HelpContexts::PoundClick},
    {"Copyright1", HelpContexts::CopyRtButtonClick},
    {"Reg1", HelpContexts::RegButtonClick},
    {"Amp1", HelpContexts::AmpButtonClick},
    {"BoldButton", HelpContexts::BoldButtonClick},
    {"ItalicButton", HelpContexts::ItalicButtonClick},
    {"UnderlineButton", HelpContexts::UnderlineButtonClick},
    {"BreakButton", HelpContexts::BreakButtonClick},
    {"CentreAlignButton", HelpContexts::CentreAlignButtonClick},
    {"RightAlignButton", HelpContexts::RightAlignButtonClick},
    {"NOBRButton", HelpContexts::NOBRButtonClick},
    {"ASPButton", HelpContexts::ASPButtonClick},
    {"BasicButton", HelpContexts::BasicButtonClick},
    {"HTMLButton", HelpContexts::HTMLButtonClick},
    {"HeadButton", HelpContexts::HeadButtonClick},
    {"TitleButton", HelpContexts::TitleButtonClick},
    {"IncFontButton", HelpContexts::IncFontButtonClick},
    {"DecFontButton", HelpContexts::DecFontButtonClick},
    {"PreButton", HelpContexts::PreButtonClick},
    {"SubButton", HelpContexts::SubButtonClick},
    {"SupButton", HelpContexts::SupButtonClick},
    {"StrongButton", HelpContexts::StrongButtonClick},
    {"EmphButton", HelpContexts::EmphButtonClick},
    {"ULButton", HelpContexts::ULButtonClick},
    {"OLButton", HelpContexts::OLButtonClick},
    {"DLButton", HelpContexts::DLButtonClick},
    {"MenuButton", HelpContexts::MenuButtonClick},
    {"DirButton", HelpContexts::DirButtonClick},
    {"LIButton", HelpContexts::LIButtonClick},
    {"DTButton", HelpContexts::DTButtonClick},
    {"DDButton", HelpContexts::DDButtonClick},
    {"TableButton", HelpContexts::TableButtonClick},
    {"THButton", HelpContexts::THButtonClick},
    {"TRButton", HelpContexts::TRButtonClick},
    {"TDButton", HelpContexts::TDButtonClick},
    {"CaptionButton", HelpContexts::CaptionButtonClick},
    {"THeadButton", HelpContexts::THeadButtonClick},
    {"TBodyButton", HelpContexts::TBodyButtonClick},
    {"TFootButton", HelpContexts::TFootButtonClick},
    {"NoFramesButton", HelpContexts::NoFramesButtonClick},
    {"IntBrowserBackButton", HelpContexts::IntBrowserBackButtonClick},
    {"IntBrowserFwdButton", HelpContexts::IntBrowserFwdButtonClick},
    {"Browser1024", HelpContexts::Browser1024Click},
    {"Browser800", HelpContexts::Browser800Click},
    {"Browser640", HelpContexts::Browser640Click},
    {"WebTV1", HelpContexts::WebTV1Click},
    {"Normal1", HelpContexts::Normal1Click},
    {"IEButton", HelpContexts::IEButtonClick},
    {"NavigatorButton", HelpContexts::NavigatorButtonClick},
    {"TextButton", HelpContexts::TextButton},
    {"PasswordButton", HelpContexts::PasswordButton},
    {"HiddenButton", HelpContexts::HiddenButton},
    {"FormFileButton", HelpContexts::FormFileButton},
    {"FormImageButton", HelpContexts::FormImageButton},
    {"SubmitButton", HelpContexts::SubmitButton},
    {"ResetButton", HelpContexts::ResetButton},
    {"ButtonButton", HelpContexts::ButtonButton},
    {"HelponTAG1", HelpContexts::HelponTAG1Click},
    {"HelponTAG2", HelpContexts::HelponTAG1Click},
    {"Validatecurrentfile1", HelpContexts::Validate1Click},
    {"CheckTags1", HelpContexts::Validate1Click},
    {"TagButtonsNormalView1", HelpContexts::SplitIt1DblClick},
    {"NormalView1", HelpContexts::SplitIt1DblClick},
    {"ViewAllTagButtons1", HelpContexts::Enlarge1Click},
    {"ViewAllButtons1", HelpContexts::Enlarge1Click},
    {"LeftScroll1", HelpContexts::LeftScroll1Click},
    {"RightScroll1", HelpContexts::RightScroll1Click},
    {"MultiPublish1", HelpContexts::MultiPublish1Click},
    {"MultiPublish2", HelpContexts::MultiPublish1Click},
    {"MultiPublish3", HelpContexts::MultiPublish1Click},
    {"MultiCopy1", HelpContexts::MultiCopy1Click},
    {"MultiCopy2", HelpContexts::MultiCopy1Click},
    {"HTMLonly1", HelpContexts::ShowHTMLonly1Click},
    {"IncludeMultimedia1", HelpContexts::ShowMultimedia1Click},
    {"ShowAllFiles2", HelpContexts::ShowAllFiles1Click},
    {"Updatelisting1", HelpContexts::UpdateListingClick},
    {"Copy3", HelpContexts::Copy2Click},
    {"MakeSecondCopy2", HelpContexts::MakeSecondCopy1Click},
    {"Move1", HelpContexts::Move2Click},
    {"Rename2", HelpContexts::Rename1Click},
    {"Delete2", HelpContexts::Delete1Click},
    {"NewFolder2", HelpContexts::NewFolder1Click},
    {"DeleteFolder2", HelpContexts::DeleteFolder1Click},
    {"Details2", HelpContexts::Details1Click},
    {"DelwoBin1", HelpContexts::Delete1Click},
    {"Undo2", HelpContexts::Undo1Click},
    {"Cut2", HelpContexts::Cut1Click},
    {"CutButton", HelpContexts::Cut1Click},
    {"Copy4", HelpContexts::Copy1Click},
    {"CopyButton", HelpContexts::Copy1Click},
    {"Paste2", HelpContexts::Paste1Click},
    {"PasteButton", HelpContexts::Paste1Click},
    {"SelectAll2", HelpContexts::SelectAll1Click},
    {"Extendhighlight1", HelpContexts::ExtendButtonClick},
    {"SelectTag2", HelpContexts::SelectTag1Click},
    {"SetBookmark1", HelpContexts::BookmarkButtonClick},
    {"GoToBookmark1", HelpContexts::GotoButtonClick},
    {"GoToLine1", HelpContexts::GoTo1Click},
    {"Normal2", HelpContexts::Print1Click},
    {"PrintButton", HelpContexts::Print1Click},
    {"InternetExplorer1", HelpContexts::IEButtonClick},
    {"NetscapeNavigator31", HelpContexts::NavigatorButtonClick},
    {"SetupIE1", HelpContexts::SetupIEClick},
    {"SetupNetscapeNavigator1", HelpContexts::SetupNetscapeNavigatorClick},
    {"User11", HelpContexts::User1ButtonClick},
    {"User161", HelpContexts::User1ButtonClick},
    {"FileListBox1", HelpContexts::Delete1Click, TPress::DeleteKey},
    {"SplitIt1", HelpContexts::SplitIt1DblClick, TPress::DoubleClick},
    {"FileListBox1", HelpContexts::FileListBox1DblClick, TPress::DoubleClick},
    {"FileListBox1", HelpContexts::FileListBox1MouseDown, TPress::MouseDown},
    {"DirectoryListBox1", HelpContexts::DirectoryListBox1MouseDown, TPress::MouseDown},
};

// Menu items are always clicked, whatever `how` says. Everything else must be a control: the
// reference dynamic_cast throws std::bad_cast if it is not.
void Press(TComponent& component, TPress how) {
    if (auto* item = dynamic_cast<TMenuItem*>(&component)) {
        item->Click();
        return;
    }
    // Point (2, 2) lies inside any control of usable size, so the mouse events land on the control
    // itself.
    auto& control = dynamic_cast<TControl&>(component);
    if (how == TPress::DoubleClick)
        TestHooks::DoubleClickMouse(control, 2, 2);
    else if (how == TPress::MouseDown)
        TestHooks::ClickMouse(control, 2, 2);
    else if (how == TPress::DeleteKey)
        TestHooks::PressKey(control, VK_DELETE);
    else
        control.Click();
}

// Counts the editor pages in use, from 0 to PageCount - 1.
int OpenPages(const THTMLEMainForm& form) {
    int open = 0;
    for (int page = 0; page < THTMLEMainForm::PageCount; ++page)
        open += form.PageInUse(page) ? 1 : 0;
    return open;
}

} // namespace

// A prompt or a dialog the command would open is unanswered and fails the test; a command that
// ran would change the page, open another, or turn its item's tick.
TEST_F(HelpPointer, EveryBoundCommandShowsItsOwnTopicInTheModeAndDoesNotRun) {
    // One pass per entry of the table; each pass sets up the same modified page 2 and enters the
    // mode afresh.
    for (const TBoundCommand& command : BoundCommands) {
        SCOPED_TRACE(String(command.Name) + " " + std::to_string(command.Topic));
        // A name the window does not have is recorded as a failure, and the remaining entries are
        // still tried.
        TComponent* component = Form->FindComponent(command.Name);
        if (!component) {
            ADD_FAILURE() << "no such item";
            continue;
        }
        TestHooks::Reset();
        // The page is modified, so a command that ran and saved or closed it would show up in the
        // checks below.
        UsePage(*Form, 2, "/site/page.htm", "<P>text", true);
        auto* item = dynamic_cast<TMenuItem*>(component);
        // The tick is noted before the click; toggle items that ran would flip it.
        const bool checked = item && item->Checked();
        // Items that wait for a tag at the caret or for colouring are made available: what is
        // asked here is what a click does, not when the item may be clicked.
        if (item)
            item->SetEnabled(true);
        // The mode is entered only after the item is enabled, so enabling it does not count as a
        // command.
        Form->HelpButton->Click();

        Press(*component, command.How);
        // The request type follows the popup rule, so topics from FirstPopup up must arrive as
        // popups.
        ExpectOneRequest(command.Topic < HelpContexts::FirstPopup ? HELP_CONTEXT
                                                                  : HELP_CONTEXTPOPUP,
                         command.Topic);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        // Exactly one page: the command neither closed page 2 nor opened another.
        EXPECT_EQ(OpenPages(*Form), 1);
        EXPECT_EQ(Form->Memos[2]->Text(), "<P>text");
        // A save that ran would clear the Modified flag.
        EXPECT_TRUE(Form->Memos[2]->Modified());
        if (item) {
            EXPECT_EQ(item->Checked(), checked);
        }
        // If the mode failed to end, the next pass's help-button click would be taken as a command
        // in the mode; resetting the cursor makes each pass start outside it.
        Screen->SetCursor(crDefault);
    }
}

// F1 in a dialog, wherever the focus stands in it, opens the topic of the command that opened the
// dialog: every command of the window is chosen, and each dialog it shows gets F1. What a command
// asks on its way (a message box, a file to open) goes unanswered, as a Cancel.
TEST_F(HelpPointer, F1InEveryDialogOpensItsCommandsTopic) {
    // Exit would close the window the test runs in; the publisher is a window of its own, not a
    // dialog, and its own tests cover its help.
    const std::set<String> Skipped = {"Exit1", "PublishButton", "CurrentDocument1",
                                      "MultipleDocuments1", "SetupPublisher"};
    // Prompts with no queued answer now pass quietly, as a Cancel, instead of failing the test;
    // the earlier handler is kept so it can be put back at the end.
    const TestHooks::TUnansweredHandler previous =
        TestHooks::SetUnansweredPromptHandler([](const TestHooks::TPrompt&, const String&) {});
    std::set<String> dialogsSeen;
    // The start-up makes the form of shared colours that dialogs such as Body read as they open.
    GlobalForm = new TGlobalForm(nullptr);
    // Each command is tried once, with F1 pressed in any dialog it shows.
    for (const TBoundCommand& command : BoundCommands) {
        if (Skipped.count(command.Name))
            continue;
        SCOPED_TRACE(String(command.Name) + " " + std::to_string(command.Topic));
        // A fresh window, cleared hooks and the fake browser are set up for each command, because
        // a command that ran may have changed the previous window.
        TestHooks::Reset();
        TestHooks::UseFakeBrowser();
        Form = MakeMainWindow();
        // This page is not marked modified, and the refresh below enables the commands that need
        // it.
        UsePage(*Form, 2, "/site/page.htm", "<P>text");
        Form->UpdateDocumentCommands();
        TComponent* component = Form->FindComponent(command.Name);
        ASSERT_NE(component, nullptr);
        // Items that wait for some condition are enabled, as in the previous test, so the click
        // reaches the handler.
        if (auto* item = dynamic_cast<TMenuItem*>(component))
            item->SetEnabled(true);
        String dialogName;
        std::vector<TestHooks::THelpRequest> asked;
        // Runs when a modal dialog is shown. It records the dialog's class, presses F1 on the
        // focused control or on the dialog itself, and keeps only the requests made after that
        // key. Then it cancels the dialog.
        TestHooks::AnswerModal([&](TForm& dialog) {
            dialogName = dialog.ClassName();
            // Requests made before the dialog opened are counted so they can be left out.
            const size_t before = TestHooks::HelpRequests().size();
            TWinControl* focused = dialog.ActiveControl();
            TestHooks::PressKey(focused ? static_cast<TControl&>(*focused) : dialog, VK_F1);
            // The count is turned into an iterator offset, so `asked` holds just what the F1
            // produced.
            asked.assign(TestHooks::HelpRequests().begin() + static_cast<long>(before),
                         TestHooks::HelpRequests().end());
            dialog.SetModalResult(mrCancel);
        });
        // Press returns once the command has finished, with any dialog already answered by the
        // callback.
        Press(*component, command.How);
        // A command that showed no dialog leaves its answer unused.
        TestHooks::Reset();
        // Commands that showed no dialog have nothing to check.
        if (dialogName.empty())
            continue;
        dialogsSeen.insert(dialogName);
        SCOPED_TRACE(dialogName);
        // The single F1 must produce exactly one request.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Command, static_cast<UINT>(HELP_CONTEXT));
        // The request carries the topic of the command that opened the dialog, not one of the
        // dialog's own.
        EXPECT_EQ(asked[0].Data, static_cast<uintptr_t>(command.Topic));
    }
    TestHooks::SetUnansweredPromptHandler(previous);
    // The window is destroyed while the shared colours form still exists. That form is then
    // deleted, and the exchange leaves GlobalForm null for later tests.
    Form.reset();
    delete std::exchange(GlobalForm, nullptr);
    // These two dialogs must have been reached, which shows the loop did open dialogs rather than
    // skipping every command.
    EXPECT_TRUE(dialogsSeen.count("TDateForm"));
    EXPECT_TRUE(dialogsSeen.count("TLinkForm"));
}

// The system's dialogs (printing, fonts, files) serve many commands: F1 in one opens the topic of
// the command that showed it, Page Setup's among them, which runs even in help-pointer mode. The
// hooks stand in for the system dialog; F1 there runs what the key runs in the real one.
TEST_F(HelpPointer, F1InASystemDialogOpensItsCommandsTopic) {
    // Item is the menu item to choose, and Topic is the number F1 in the dialog it shows must
    // request.
    struct TCase {
        const char* Item;
        THelpContext Topic;
    };
    // Page Setup answers with the printing topic; each of the other two items has its own topic.
    const TCase cases[] = {
        {"PageSetup1", HelpContexts::Print1Click},
        {"PrintSetup1", HelpContexts::PrintSetup1Click},
        {"Editor1", HelpContexts::ChangeFontButtonClick},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        TestHooks::Reset();
        // A page is opened so the document commands used below have something to act on.
        UsePage(*Form, 2, "/site/page.htm", "<P>text");
        // A command chosen before leaves its topic behind; it must not be the one shown.
        Named<TMenuItem>(*Form, "SelectAll1").Click();
        // The request made by Select All is cleared, so the one request checked below comes from
        // the dialog alone.
        TestHooks::Reset();
        TestHooks::TDialogAnswer answer;
        // The dialog is accepted, and Fill calls ShowHelp on it, which is what F1 does in the real
        // dialog.
        answer.Accepted = true;
        answer.Fill = [](TComponent* dialog) { static_cast<TCommonDialog*>(dialog)->ShowHelp(); };
        TestHooks::AnswerDialog(answer);
        // The dialog opens and receives F1 while this item's command is running.
        Named<TMenuItem>(*Form, c.Item).Click();
        // The request must carry the topic of the item that opened the dialog.
        ExpectOneRequest(HELP_CONTEXT, c.Topic);
    }
}
