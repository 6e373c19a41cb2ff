// What the window offers while a view stands over the pages: every menu item's and toolbar
// button's enabled and checked state, walked as a user meets them (a page opened, the internal
// browser shown from the page or from the file list, the site analyser run, each menu dropped
// down) and compared with the states the window has always shown at each step.

#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/MenuGroups.h"
#include "editor/ToolbarGroups.h"
#include "platform/ExtCtrls.h"
#include "platform/FileListBox.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"
#include "publish/Ferrydock95Main.h"
#include "tags/HTMLGlobal.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

using namespace MainWindowSupport;

namespace {

// One command's state as the walk records it. The defaults matter: Compare measures a name missing
// from the earlier map against Enabled true and Checked false. So a command that first appears
// switched off counts as turned off, and one that first appears on and unchecked counts as no
// change.
struct TCommandState {
    bool Enabled = true;
    bool Checked = false;
    bool operator==(const TCommandState&) const = default;
};
using TCommandStates = std::map<String, TCommandState>;

// How a step changed the commands: the names of those turned off and on, checked and
// unchecked, each list with blanks between the names.
struct TChanges {
    // Each list defaults to an empty string. A step that sets only some of the four lists, or is
    // written as {}, therefore expects no change in the others. Sorted splits on blanks, so
    // neither the order of names nor extra spaces matter.
    const char* Off = "";
    const char* On = "";
    const char* Checked = "";
    const char* Unchecked = "";
};

// The changes seen: each list of names sorted.
struct TSeenChanges {
    // Compare fills these while walking a std::map in key order. Each list therefore comes out
    // sorted without a separate sort, and lines up with Sorted's output.
    std::vector<String> Off, On, Checked, Unchecked;
};

// Action is both what Act performs and the label that Look checks against. Expected holds the
// changes since the states seen at the previous step, not since the window was made.
struct TStep {
    const char* Action;
    TChanges Expected;
};

// Every menu item and toolbar button of the window, among all it owns.
void CollectCommands(const TComponent& owner, TCommandStates& states) {
    // Recurses into each component's own components, so items and buttons owned by nested
    // components are found too. Components without a name are skipped because they could not be
    // keys. A later component with the same name overwrites the earlier entry.
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        const TComponent* component = owner.Components(i);
        // A button is recorded as never checked, so for buttons only Enabled can show up as a
        // change.
        if (const auto* item = dynamic_cast<const TMenuItem*>(component)) {
            if (!item->Name().empty())
                states[item->Name()] = {item->Enabled(), item->Checked()};
        } else if (const auto* button = dynamic_cast<const TQmToolbarButton*>(component)) {
            if (!button->Name().empty())
                states[button->Name()] = {button->Enabled(), false};
        }
        CollectCommands(*component, states);
    }
}

// Only names present in after are examined, so a command that disappears between two looks is
// never reported. A name that is new in after is compared with the defaults. For example, a new
// item that is disabled and checked lands in both Off and Checked.
TSeenChanges Compare(const TCommandStates& before, const TCommandStates& after) {
    TSeenChanges changes;
    for (const auto& [name, state] : after) {
        auto old = before.find(name);
        const TCommandState was = old == before.end() ? TCommandState{} : old->second;
        // The enabled and checked tests are independent, so one name can appear in an Off or On
        // list and also in Checked or Unchecked.
        if (was.Enabled != state.Enabled)
            (state.Enabled ? changes.On : changes.Off).push_back(name);
        if (was.Checked != state.Checked)
            (state.Checked ? changes.Checked : changes.Unchecked).push_back(name);
    }
    return changes;
}

// A fresh window: the commands off and the items checked before anything is done.
const TChanges FreshWindow = {
    .Off = "BookmarkButton Close1 CloseAll1 CloseAllButton CloseButton ColourTags1 Copy1 "
           "CopyButton CurrentDocument1 Cut1 CutButton ExtendButton Extendhighlight1 "
           "FileSaveButton Find1 FindButton GoTo1 GoToBookmark1 GotoButton HelponTAG1 "
           "HelponTAG2 Indent1 IndentButton IntBrowserButton IntBrowserStopButton "
           "InternalBrowser1 MultiCopy1 MultiPublish1 MultiPublish2 MultiSave3 Paste1 "
           "PasteButton Print1 PrintButton PrintPreview1 RemoveComments1 Replace1 "
           "ReplaceButton Save1 SaveAs1 SaveAsFrameworkDocument1 SaveAsTemplate SelectAll2 "
           "SelectTag2 SetBookmark1 Undo1 Unindent1 UnindentButton Validate1 "
           "Validatecurrentfile1",
    .Checked = "Autosave1 N5mins1 Normal1 On2 Prepublishfiles1 RequestALTtags1 "
               "ShowBrowserFullSize1 ShowSize2 Toolbars1 WorkOffline1"};

// Each test describes a whole walk as a list of steps. Walk performs the steps in order and after
// each one checks how every menu item's and button's state moved since the previous look.
class ViewCommandStatesTest : public testing::Test {
protected:
    // Writes a small site into a folder: a page whose link points at a file that is not written, a
    // text file and an image. The file-list steps later look these up by name. The global form and
    // the publisher form are made before MakeMainWindow, and TearDown removes them after the
    // window.
    void SetUp() override {
        TestHooks::UseFakeBrowser();
        Site = Folder("site");
        WriteProgramFile(Site + "page.htm", "<html><a href=\"gone.htm\">x</a></html>");
        WriteProgramFile(Site + "notes.txt", "notes");
        WriteProgramFile(Site + "pic.gif", "GIF89a");
        GlobalForm = new TGlobalForm(nullptr);
        // The publisher, as the program's start makes it, pre-publishes the page for the browser.
        Ferrydock95Form = new TFerrydock95Form(nullptr);
        Form = MakeMainWindow();
        // The mask *.* keeps notes.txt and pic.gif in the list alongside the page, so
        // DoubleClickFile and OpenFromFileList can find them.
        Form->WorkingFileList()->SetDirectory(Site);
        Form->WorkingFileList()->SetMask("*.*");
    }

    // Teardown runs in the reverse order of SetUp: the window goes first, then the two global
    // forms. The globals are set back to null so a later test does not see deleted forms.
    void TearDown() override {
        Form.reset();
        delete Ferrydock95Form;
        Ferrydock95Form = nullptr;
        delete GlobalForm;
        GlobalForm = nullptr;
    }

    // Each step runs, then the commands' states are compared with the step before: those of a
    // fresh window with every command that exists on and unchecked.
    void Walk(std::initializer_list<TStep> steps) {
        // The steps are copied into a vector so Look can index them. Seen is cleared, so the first
        // look compares against an empty map and every command is measured against TCommandState's
        // defaults. That is why the first step must be "made" and why FreshWindow lists every
        // command that starts off or checked.
        Expected.assign(steps.begin(), steps.end());
        Next = 0;
        Seen.clear();
        Look("made");
        // Act performs Expected[Next].Action, and Look advances Next. Analyse calls Look three
        // times and consumes three steps: "analysing", "menus dropped while analysing" and
        // "analysed". Act therefore never receives the last two, and they must follow "analysing"
        // directly in the list.
        while (Next < Expected.size()) {
            const String action = Expected[Next].Action;
            Act(action);
            if (!Looked)
                Look(action);
        }
        // Every queued dialog and message box answer must have been taken. A leftover answer means
        // a prompt the steps relied on never appeared.
        EXPECT_EQ(TestHooks::QueuedAnswers(), 0) << TestHooks::DescribeQueuedAnswers();
    }

    // The states now, or as dropping the menus left them, against the next step's.
    void Look(const String& action, const TCommandStates* shown = nullptr) {
        // Looked is set before the assertions below. A failing assertion returns from Look, and
        // Walk must still not look a second time for the same action.
        Looked = true;
        TCommandStates now;
        if (shown)
            now = *shown;
        else
            CollectCommands(*Form, now);
        // Fires when Look is called more times than there are steps, for instance when an action
        // looks on its own more often than the list expects.
        ASSERT_LT(Next, Expected.size()) << "a step too many: " << action;
        // Next advances before the label check, so a mismatched step is still consumed and the
        // walk carries on to the next one.
        const TStep& step = Expected[Next++];
        SCOPED_TRACE(action);
        ASSERT_EQ(action, step.Action);
        // Changes are measured against the previous look, not against the fresh window. The same
        // name can therefore be listed as turned off at one step and turned on at a later one.
        const TSeenChanges changes = Compare(Seen, now);
        EXPECT_EQ(changes.Off, Sorted(step.Expected.Off)) << "turned off";
        EXPECT_EQ(changes.On, Sorted(step.Expected.On)) << "turned on";
        EXPECT_EQ(changes.Checked, Sorted(step.Expected.Checked)) << "checked";
        EXPECT_EQ(changes.Unchecked, Sorted(step.Expected.Unchecked)) << "unchecked";
        // The whole map replaces Seen. After a menu drop, it holds item states as they were at
        // drop time, and the next step is compared against those.
        Seen = now;
    }

    // Splits on whitespace with operator>>, so an empty list yields an empty vector. std::sort
    // uses the same < as the std::map that Compare walks, so both sides come out in the same order
    // name for name.
    static std::vector<String> Sorted(const char* list) {
        std::vector<String> names;
        std::istringstream words(list);
        for (String name; words >> name;)
            names.push_back(name);
        std::sort(names.begin(), names.end());
        return names;
    }

    // Looked is reset so that Walk knows to look afterwards unless the action looked itself.
    // "browser shown" and "browser left" both click the same button, which toggles the browser. An
    // unknown label fails the test.
    void Act(const String& action) {
        Looked = false;
        if (action == "menus dropped")
            DropMenus(action);
        else if (action == "page opened")
            OpenPage();
        else if (action == "browser shown" || action == "browser left")
            ClickButton("IntBrowserButton");
        else if (action == "image shown from the file list")
            DoubleClickFile("pic.gif");
        else if (action == "text file opened from the file list")
            OpenFromFileList("notes.txt");
        else if (action == "analysing")
            Analyse();
        else if (action == "report closed")
            TestSupport::Named<TButton>(*Form, "ReportCloseButton").Click();
        else
            FAIL() << "no such step: " << action;
        // Lets messages left pending by the action be handled before Walk collects the states.
        // DropMenus and Analyse have already looked by the time this runs.
        Application->ProcessMessages();
    }

    // Every menu of the bar dropped down in turn, each of its submenus opened, then the pages'
    // pop-up menu: each menu's items as they showed when it dropped down, the buttons as they
    // are at the end.
    void DropMenus(const String& action) {
        // Only visible, enabled menus on the bar are dropped, each in turn, and each one's items
        // are recorded at the moment it drops. The snapshots then overwrite a full collection
        // taken at the end. Buttons and items on no dropped menu keep their end state; where the
        // same name appears in several snapshots, the later snapshot wins.
        std::vector<TCommandStates> menus;
        TMenuItem* bar = Form->MainMenu1->Items();
        for (int i = 0; i < bar->Count(); ++i)
            if (bar->Items(i)->Visible() && bar->Items(i)->Enabled())
                menus.push_back(DropDown(*bar->Items(i)));
        // For the pop-up menu, only its direct items are recorded, with no submenus opened.
        Form->MainPopupMenu->Popup(0, 0);
        menus.push_back(Items(*Form->MainPopupMenu->Items()));
        TCommandStates shown;
        CollectCommands(*Form, shown);
        for (const TCommandStates& menu : menus)
            for (const auto& [name, state] : menu)
                shown[name] = state;
        Look(action, &shown);
    }

    // The menu is clicked first, so whatever its click does to its items has happened before they
    // are read. Qualifying submenus are then dropped recursively, and their snapshots overwrite
    // the parent's entries for the same names.
    TCommandStates DropDown(TMenuItem& menu) {
        menu.Click();
        TCommandStates states = Items(menu);
        for (int i = 0; i < menu.Count(); ++i) {
            TMenuItem& item = *menu.Items(i);
            // Only submenus that have items and that a user could open (visible and enabled) are
            // dropped.
            if (item.Count() > 0 && item.Visible() && item.Enabled())
                for (const auto& [name, state] : DropDown(item))
                    states[name] = state;
        }
        return states;
    }

    // Reads direct items only and skips unnamed ones, matching CollectCommands.
    static TCommandStates Items(const TMenuItem& menu) {
        TCommandStates states;
        for (int i = 0; i < menu.Count(); ++i)
            if (!menu.Items(i)->Name().empty())
                states[menu.Items(i)->Name()] = {menu.Items(i)->Enabled(),
                                                 menu.Items(i)->Checked()};
        return states;
    }

    // The answer is queued before the click because the click's open dialog takes it. If the
    // dialog never shows, Walk's final check on queued answers fails.
    void OpenPage() {
        TestHooks::TDialogAnswer answer;
        answer.Accepted = true;
        answer.FileName = Site + "page.htm";
        TestHooks::AnswerDialog(answer);
        TestSupport::Named<TMenuItem>(*Form, "OpenFile1").Click();
    }

    // The browser's lock passes first, as a user takes longer than it to click again.
    void ClickButton(const String& name) {
        // Used for every button click in the walk, including AnalyseButton.
        TestHooks::FireTimer(TestSupport::Named<TTimer>(*Form, "BrowserLockTimer"));
        TestSupport::Named<TQmToolbarButton>(*Form, name).Click();
    }

    // Refreshes the listing before measuring, then double-clicks 2 pixels inside the top-left
    // corner of the file's line so the click lands on that line.
    void DoubleClickFile(const String& name) {
        TFileListBox& list = *Form->WorkingFileList();
        list.Update();
        TRect line = list.ItemRect(list.Items().IndexOf(name));
        TestHooks::DoubleClickMouse(list, line.Left + 2, line.Top + 2);
    }

    // Exactly one file ends up selected, because every other line is deselected, so Open2 opens
    // that file alone.
    void OpenFromFileList(const String& name) {
        TFileListBox& list = *Form->WorkingFileList();
        list.Update();
        for (int i = 0; i < list.Items().Count(); ++i)
            list.SetSelected(i, list.Items()[i] == name);
        TestSupport::Named<TMenuItem>(*Form, "Open2").Click();
    }

    // The page alone analysed from its toolbar button; while the question shows, the analysis
    // runs, and the user drops the menus down then too.
    void Analyse() {
        // The answer No is queued with a callback that runs while the question shows. The callback
        // looks at the states mid-analysis and drops every menu, consuming two steps. The look
        // after the click returns consumes the third step.
        TFileListBox& list = *Form->WorkingFileList();
        list.Update();
        for (int i = 0; i < list.Items().Count(); ++i)
            list.SetSelected(i, list.Items()[i] == "page.htm");
        TestHooks::AnswerMessageBox(IDNO, [this] {
            Look("analysing");
            DropMenus("menus dropped while analysing");
        });
        ClickButton("AnalyseButton");
        Look("analysed");
    }

    // Names are appended directly to this folder path, as in Site + "page.htm".
    String Site;
    std::unique_ptr<THTMLEMainForm> Form;
    // The current walk's steps. Next is the index of the step the next Look will check.
    std::vector<TStep> Expected;
    size_t Next = 0;
    // True once the current action's states have been looked at, whether by Walk or by the action
    // itself.
    bool Looked = false;
    // The states at the last look, which the next look is compared against.
    TCommandStates Seen;
};

// An empty change list, as after "browser shown", asserts that dropping every menu leaves every
// state exactly as the previous step left it.
TEST_F(ViewCommandStatesTest, TheBrowserOverAPage) {
    Walk({
        {"made", FreshWindow},
        {"menus dropped",
         {.Off = "Analyse1 Attributes1 ChangeCase1 Copy4 Cut2 Details2 InsertAttribute1 "
                 "Paste2 PrintExtra PrintPreviewExtra RemoveIndents1 RemoveLinespaces1 "
                 "RemoveTextFormatting2 RepeatLastTag1 RepeatLastTag2 SelectFiles1 "
                 "ShowDatesPublished1 TagCase1 Undo2 WordWrap1",
          .Checked = "Normal3 ShowOnTop1 WordWrap1",
          .Unchecked = "WorkOffline1"}},
        {"page opened",
         {.On = "BookmarkButton Close1 CloseAll1 CloseAllButton CloseButton Copy1 CopyButton "
                "CurrentDocument1 Cut1 CutButton ExtendButton Extendhighlight1 "
                "FileSaveButton Find1 FindButton GoTo1 GoToBookmark1 GotoButton Indent1 "
                "IndentButton IntBrowserButton InternalBrowser1 MultiCopy1 MultiPublish1 "
                "MultiPublish2 MultiSave3 Paste1 PasteButton Print1 PrintButton "
                "PrintPreview1 RemoveComments1 Replace1 ReplaceButton Save1 SaveAs1 "
                "SaveAsFrameworkDocument1 SaveAsTemplate SelectAll2 SelectTag2 SetBookmark1 "
                "Undo1 Unindent1 UnindentButton Validate1 Validatecurrentfile1"}},
        {"menus dropped",
         {.Off = "Copy1 Cut1 GoToBookmark1 MultiCopy1 MultiPublish1 MultiPublish2 Paste1 "
                 "SelectTag2 Undo1",
          .On = "ChangeCase1 ColourTags1 PrintExtra PrintPreviewExtra RemoveIndents1 "
                "RemoveLinespaces1 RemoveTextFormatting2 TagCase1 WordWrap1"}},
        {"browser shown",
         {.Off = "BasicButton BookmarkButton CloseAllButton CloseButton CopyButton CutButton "
                 "Edit1 ExtendButton File1 FileNewButton FileOpenButton FileSaveButton "
                 "FindButton GlobalReplaceButton GotoButton IndentButton PasteButton Print1 "
                 "PrintButton PrintPreview1 Publish1 PublishButton ReplaceButton SelectTag1 "
                 "UnindentButton Validatecurrentfile1",
          .Checked = "InternalBrowser1"}},
        {"menus dropped", {}},
        {"browser left",
         {.On = "BasicButton BookmarkButton CloseAllButton CloseButton Copy1 CopyButton Cut1 "
                "CutButton Edit1 ExtendButton File1 FileNewButton FileOpenButton "
                "FileSaveButton FindButton GlobalReplaceButton GoToBookmark1 GotoButton "
                "IndentButton MultiCopy1 MultiPublish1 MultiPublish2 Paste1 PasteButton "
                "Print1 PrintButton PrintPreview1 Publish1 PublishButton ReplaceButton "
                "SelectTag1 SelectTag2 Undo1 UnindentButton Validatecurrentfile1",
          .Unchecked = "InternalBrowser1"}},
        {"menus dropped",
         {.Off = "Copy1 Cut1 GoToBookmark1 MultiCopy1 MultiPublish1 MultiPublish2 Paste1 "
                 "SelectTag2 Undo1"}},
    });
}

// Here the browser comes from the image first, with no page open. The text file is then opened
// under it, and that step turns on the page commands while the browser still stands.
TEST_F(ViewCommandStatesTest, TheBrowserFromTheFileListWithAPageOpenedUnderIt) {
    Walk({
        {"made", FreshWindow},
        {"image shown from the file list",
         {.Off = "BasicButton FileNewButton FileOpenButton GlobalReplaceButton PublishButton "
                 "SelectTag1",
          .On = "IntBrowserButton",
          .Checked = "InternalBrowser1"}},
        {"menus dropped",
         {.Off = "Attributes1 ChangeCase1 Copy4 Cut2 InsertAttribute1 IntBrowserButton "
                 "Paste2 PrintExtra PrintPreviewExtra RemoveIndents1 RemoveLinespaces1 "
                 "RemoveTextFormatting2 RepeatLastTag1 RepeatLastTag2 SelectFiles1 "
                 "ShowDatesPublished1 TagCase1 Undo2 WordWrap1",
          .On = "MultiCopy1 MultiPublish1 MultiPublish2",
          .Checked = "Normal3 ShowOnTop1 WordWrap1",
          .Unchecked = "WorkOffline1"}},
        {"text file opened from the file list",
         {.Off = "MultiCopy1 MultiPublish1 MultiPublish2",
          .On = "Close1 CloseAll1 Copy1 CurrentDocument1 Cut1 Extendhighlight1 Find1 GoTo1 "
                "GoToBookmark1 Indent1 IntBrowserButton InternalBrowser1 MultiSave3 Paste1 "
                "RemoveComments1 Replace1 Save1 SaveAs1 SaveAsFrameworkDocument1 "
                "SaveAsTemplate SelectAll2 SelectTag2 SetBookmark1 Undo1 Unindent1 Validate1"}},
        {"menus dropped",
         {.Off = "Analyse1 Close1 CloseAll1 Copy1 Cut1 Details2 GoToBookmark1 Paste1 Save1 "
                 "SaveAs1 SaveAsTemplate SelectTag2 Undo1",
          .On = "ChangeCase1 ColourTags1 MultiCopy1 MultiPublish1 MultiPublish2 "
                "RemoveIndents1 RemoveLinespaces1 RemoveTextFormatting2 TagCase1 WordWrap1"}},
        {"browser left",
         {.On = "BasicButton BookmarkButton Close1 CloseAll1 CloseAllButton CloseButton "
                "Copy1 CopyButton Cut1 CutButton ExtendButton FileNewButton FileOpenButton "
                "FileSaveButton FindButton GlobalReplaceButton GoToBookmark1 GotoButton "
                "IndentButton Paste1 PasteButton Print1 PrintButton PrintPreview1 "
                "PublishButton ReplaceButton Save1 SaveAs1 SaveAsTemplate SelectTag1 "
                "SelectTag2 Undo1 UnindentButton Validatecurrentfile1",
          .Unchecked = "InternalBrowser1"}},
        {"menus dropped",
         {.Off = "Copy1 Cut1 GoToBookmark1 Paste1 SelectTag2 Undo1",
          .On = "PrintExtra PrintPreviewExtra"}},
    });
}

// With no page to return to, leaving the browser turns IntBrowserButton off again instead of on.
TEST_F(ViewCommandStatesTest, TheBrowserFromTheFileListWithoutAPage) {
    Walk({
        {"made", FreshWindow},
        {"image shown from the file list",
         {.Off = "BasicButton FileNewButton FileOpenButton GlobalReplaceButton PublishButton "
                 "SelectTag1",
          .On = "IntBrowserButton",
          .Checked = "InternalBrowser1"}},
        {"browser left",
         {.Off = "IntBrowserButton",
          .On = "BasicButton FileNewButton FileOpenButton GlobalReplaceButton MultiCopy1 "
                "MultiPublish1 MultiPublish2 PublishButton SelectTag1",
          .Unchecked = "InternalBrowser1"}},
        {"menus dropped",
         {.Off = "Attributes1 ChangeCase1 Copy4 Cut2 InsertAttribute1 Paste2 PrintExtra "
                 "PrintPreviewExtra RemoveIndents1 RemoveLinespaces1 RemoveTextFormatting2 "
                 "RepeatLastTag1 RepeatLastTag2 SelectFiles1 ShowDatesPublished1 TagCase1 "
                 "Undo2 WordWrap1",
          .Checked = "Normal3 ShowOnTop1 WordWrap1",
          .Unchecked = "WorkOffline1"}},
    });
}

// The single Act for "analysing" produces the three steps that follow it here, including the menus
// dropped while the question shows.
TEST_F(ViewCommandStatesTest, TheAnalyserWithoutAPage) {
    Walk({
        {"made", FreshWindow},
        {"analysing", {.Off = "Analyse1 AnalyseButton GlobalReplaceButton ReportPrint1"}},
        {"menus dropped while analysing",
         {.Off = "Attributes1 ChangeCase1 Copy4 Cut2 Details2 Editor1 InsertAttribute1 "
                 "Paste2 PrintExtra PrintPreviewExtra RemoveIndents1 RemoveLinespaces1 "
                 "RemoveTextFormatting2 RepeatLastTag1 RepeatLastTag2 SelectFiles1 "
                 "ShowDatesPublished1 TagCase1 Undo2 WordWrap1",
          .On = "MultiCopy1 MultiPublish1 MultiPublish2",
          .Checked = "Normal3 ShowOnTop1 WordWrap1",
          .Unchecked = "WorkOffline1"}},
        {"analysed", {.On = "Analyse1 AnalyseButton ReportPrint1"}},
        {"menus dropped", {.Off = "Analyse1"}},
        {"report closed",
         {.Off = "MultiCopy1 MultiPublish1 MultiPublish2", .On = "GlobalReplaceButton"}},
        {"menus dropped", {.On = "Editor1 MultiCopy1 MultiPublish1 MultiPublish2"}},
    });
}

// The analyser runs twice: once over the page, and again while the browser stands. The second run
// changes only AnalyseButton, ReportPrint1 and Editor1.
TEST_F(ViewCommandStatesTest, TheAnalyserAndTheBrowserOverAPage) {
    Walk({
        {"made", FreshWindow},
        {"page opened",
         {.On = "BookmarkButton Close1 CloseAll1 CloseAllButton CloseButton Copy1 CopyButton "
                "CurrentDocument1 Cut1 CutButton ExtendButton Extendhighlight1 "
                "FileSaveButton Find1 FindButton GoTo1 GoToBookmark1 GotoButton Indent1 "
                "IndentButton IntBrowserButton InternalBrowser1 MultiCopy1 MultiPublish1 "
                "MultiPublish2 MultiSave3 Paste1 PasteButton Print1 PrintButton "
                "PrintPreview1 RemoveComments1 Replace1 ReplaceButton Save1 SaveAs1 "
                "SaveAsFrameworkDocument1 SaveAsTemplate SelectAll2 SelectTag2 SetBookmark1 "
                "Undo1 Unindent1 UnindentButton Validate1 Validatecurrentfile1"}},
        {"analysing",
         {.Off = "Analyse1 AnalyseButton BookmarkButton ExtendButton FindButton "
                 "GlobalReplaceButton GotoButton IndentButton Print1 PrintButton "
                 "ReplaceButton ReportPrint1 UnindentButton"}},
        {"menus dropped while analysing",
         {.Off = "Attributes1 Copy1 Copy4 Cut1 Cut2 Details2 Editor1 GoToBookmark1 "
                 "InsertAttribute1 Paste1 Paste2 RepeatLastTag1 RepeatLastTag2 SelectFiles1 "
                 "SelectTag2 ShowDatesPublished1 Undo1 Undo2",
          .On = "BookmarkButton ColourTags1 ExtendButton FindButton GotoButton IndentButton "
                "Print1 PrintButton ReplaceButton UnindentButton",
          .Checked = "Normal3 ShowOnTop1 WordWrap1",
          .Unchecked = "WorkOffline1"}},
        {"analysed", {.On = "Analyse1 AnalyseButton ReportPrint1"}},
        {"menus dropped", {.Off = "Analyse1"}},
        {"browser shown",
         {.Off = "BasicButton BookmarkButton CloseAllButton CloseButton CopyButton CutButton "
                 "Edit1 ExtendButton File1 FileNewButton FileOpenButton FileSaveButton "
                 "FindButton GotoButton IndentButton MultiCopy1 MultiPublish1 MultiPublish2 "
                 "PasteButton Print1 PrintButton PrintPreview1 Publish1 PublishButton "
                 "ReplaceButton SelectTag1 UnindentButton Validatecurrentfile1",
          .On = "Copy1 Cut1 GoToBookmark1 Paste1 SelectTag2 Undo1",
          .Checked = "InternalBrowser1"}},
        {"menus dropped", {.On = "Editor1"}},
        {"analysing", {.Off = "AnalyseButton ReportPrint1"}},
        {"menus dropped while analysing", {.Off = "Editor1"}},
        {"analysed", {.On = "AnalyseButton ReportPrint1"}},
        {"menus dropped", {}},
        {"report closed", {.On = "GlobalReplaceButton"}},
        {"menus dropped", {.On = "Editor1"}},
        {"browser left",
         {.On = "BasicButton BookmarkButton CloseAllButton CloseButton CopyButton CutButton "
                "Edit1 ExtendButton File1 FileNewButton FileOpenButton FileSaveButton "
                "FindButton GotoButton IndentButton MultiCopy1 MultiPublish1 MultiPublish2 "
                "PasteButton Print1 PrintButton PrintPreview1 Publish1 PublishButton "
                "ReplaceButton SelectTag1 UnindentButton Validatecurrentfile1",
          .Unchecked = "InternalBrowser1"}},
        {"menus dropped", {.Off = "Copy1 Cut1 GoToBookmark1 Paste1 SelectTag2 Undo1"}},
    });
}

// A feature that knows nothing of views: it turns its File menu item on as the menu drops down and
// its button on at every refresh, and says how they give way to a preview.
class TEagerCommands : public TMainFormFeature {
public:
    using TMainFormFeature::TMainFormFeature;
    // Registers the item as giving way only in menus and the button as off until the next refresh,
    // both for the Preview view. The test below checks the outcome. While the view stands, the
    // item turns off only once its File menu drops, even though MenuOpening turns it on. The
    // button turns off at once and stays off through the File menu's refresh, despite
    // UpdateCommands.
    void Build() override {
        Item = Form.AddMenuItem(Form.File1, MenuGroup::Print, "EagerItem", "Eager");
        Button =
            Form.AddToolbarButton(Form.StdToolbar, ToolbarGroup::Print, "EagerButton", "Eager");
        Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::OffInMenus, {Item});
        Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::OffUntilRefresh, {},
                                      {Button});
    }
    // Always turns the button on, so the view has to win over this for the button to stay off.
    void UpdateCommands() override { Button->SetEnabled(true); }
    // Reacts to the File menu only, which is why dropping Help leaves the item untouched.
    void MenuOpening(TMenuItem& menu) override {
        if (&menu == Form.File1)
            Item->SetEnabled(true);
    }
    TMenuItem* Item = nullptr;
    TQmToolbarButton* Button = nullptr;
};

// A feature whose button shows its view over the pages and takes it away again.
class TViewShowing : public TMainFormFeature {
public:
    using TMainFormFeature::TMainFormFeature;
    void Build() override {
        Button =
            Form.AddToolbarButton(Form.StdToolbar, ToolbarGroup::Internal, "ViewButton", "View");
    }
    // Each click toggles the Preview view, so the test's first click shows it and its second click
    // takes it away.
    void Bind() override {
        Button->OnClick = [this](TObject*) {
            Form.SetViewOverPages(TViewOverPages::Preview,
                                  !Form.ViewOverPages(TViewOverPages::Preview));
        };
    }
    TQmToolbarButton* Button = nullptr;
};

// Whichever of the two is made first, the view has the last word while it stands, and the
// commands are the feature's own again once it goes.
TEST(ViewsOverPages, TheOrderInWhichTheFeaturesAreMadeDecidesNothing) {
    // Runs the same checks with the view's feature added before and after the eager one.
    for (bool viewFirst : {false, true}) {
        SCOPED_TRACE(viewFirst ? "the view's feature made first" : "made last");
        TEagerCommands* eager = nullptr;
        TViewShowing* view = nullptr;
        // The maker runs while the form below is being constructed, and it is what fills in view
        // and eager. Both pointers are null until then.
        THTMLEMainForm::SetFeatureMaker([&](THTMLEMainForm& form) {
            if (viewFirst)
                view = form.AddFeature(std::make_unique<TViewShowing>(form));
            eager = form.AddFeature(std::make_unique<TEagerCommands>(form));
            if (!viewFirst)
                view = form.AddFeature(std::make_unique<TViewShowing>(form));
        });
        THTMLEMainForm form(nullptr);
        view->Button->Click();
        EXPECT_FALSE(eager->Button->Enabled()) << "off as the view comes";
        EXPECT_TRUE(eager->Item->Enabled()) << "until its menu drops down";
        // Dropping a different menu must leave the eager item as it is.
        form.Help1->Click();
        EXPECT_TRUE(eager->Item->Enabled()) << "another menu leaves it";
        // Dropping File runs the eager feature's MenuOpening, yet the item ends up off because the
        // view still stands.
        form.File1->Click();
        EXPECT_FALSE(eager->Item->Enabled());
        EXPECT_FALSE(eager->Button->Enabled()) << "the File menu's refresh keeps it off";
        // The second click takes the view away, and the refresh that follows gives the button back
        // to the feature.
        view->Button->Click();
        EXPECT_TRUE(eager->Button->Enabled()) << "refreshed as the view goes";
        form.File1->Click();
        EXPECT_TRUE(eager->Item->Enabled());
    }
}

} // namespace
