// Help-pointer mode: the help button turns the pointer into the help cursor, and the next command
// chosen shows its help topic instead of running. The mode has no flag of its own: it is on while
// the screen's cursor is the help cursor. Also the Help menu's contents and help on help.

#include "editor/CorvaletForm.h"

#include "editor/CommandBinding.h"
#include "editor/MenuGroups.h"
#include "editor/ToolbarGroups.h"
#include "platform/Events.h"
#include "widgets/QmToolbars.h"

void THTMLEMainForm::BuildHelpCommands() {
    Contents1 = AddMenuItem(Help1, MenuGroup::Help, "Contents1", "&Contents");
    PointerHelp1 = AddMenuItem(Help1, MenuGroup::Help, "PointerHelp1", "Help &Pointer");
    UsingHelp1 = AddMenuItem(Help1, MenuGroup::Help, "UsingHelp1", "&Using Help");
    HelpButton = AddToolbarButton(StdToolbar, ToolbarGroup::Help, "HelpButton", "Help Pointer");

    // The numbers F1 shows for the items that carry one.
    Help1->SetHelpContext(HelpContexts::HelpMenu);
    Contents1->SetHelpContext(HelpContexts::Contents1Click);
    SmartTabsMenu->SetHelpContext(HelpContexts::SmartTabsMenuClick);
}

void THTMLEMainForm::BindHelpCommands() {
    BindCommand(*this, Contents1->OnClick, HelpContexts::Contents1Click,
                Handler(this, &THTMLEMainForm::Contents1Click));
    BindCommand(*this, PointerHelp1->OnClick, HelpContexts::PointerHelp1Click,
                Handler(this, &THTMLEMainForm::PointerHelp1Click));
    BindCommand(*this, UsingHelp1->OnClick, HelpContexts::UsingHelp1Click,
                Handler(this, &THTMLEMainForm::UsingHelp1Click));
    BindCommand(*this, HelpButton->OnClick, HelpContexts::PointerHelp1Click,
                Handler(this, &THTMLEMainForm::PointerHelp1Click));
}

bool THTMLEMainForm::HelpPointerMode() const {
    return Screen->Cursor() == crHelp;
}

bool THTMLEMainForm::EditorCommandsOffered() const {
    return EditorPageOpen() || HelpPointerMode();
}

bool THTMLEMainForm::PageCommandsOffered() const {
    return AnyDocumentOpen() || HelpPointerMode();
}

bool THTMLEMainForm::HandleHelpPointer(THelpContext number) {
    InsertToggleKnown = false;
    if (!HelpPointerMode())
        return false;
    ForceCommandsEnabled = false;
    UpdateDocumentCommands();
    WinHelp(Handle(), FHelpFileName,
            number < HelpContexts::FirstPopup ? HELP_CONTEXT : HELP_CONTEXTPOPUP, number);
    Screen->SetCursor(crDefault);
    return true;
}

void THTMLEMainForm::PointerHelp1Click(TObject* /*Sender*/) {
    EnableDocumentCommands();
    // The screen's help cursor is the window's own while the mode is on; every control shows it.
    Screen->SetCursors(crHelp, FHelpCursor);
    Screen->SetCursor(crHelp);
}

void THTMLEMainForm::Contents1Click(TObject* /*Sender*/) {
    WinHelp(Handle(), FHelpFileName, HELP_FINDER, 0);
}

void THTMLEMainForm::UsingHelp1Click(TObject* /*Sender*/) {
    WinHelp(Handle(), FHelpFileName, HELP_HELPONHELP, 0);
}
