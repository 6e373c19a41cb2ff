// The clipboard, undo and select all, and the refresh of their items in the Edit menu and in the
// pages' pop-up menu as they open.

#include "editor/EditCommands.h"

#include "editor/CommandBinding.h"
#include "editor/CorvaletForm.h"
#include "editor/MenuGroups.h"
#include "editor/ToolbarGroups.h"
#include "platform/Clipbrd.h"
#include "platform/Events.h"
#include "widgets/QmToolbars.h"

namespace {

// True only when the clipboard's text is non-empty, so Paste stays off both for an empty clipboard
// and for one whose text is an empty string.
bool ClipboardHoldsText() {
    return !Clipboard()->AsText().empty();
}

} // namespace

// The menu items and buttons are made first, because AddPageCommands and AddViewSensitiveCommands
// take the pointers that the three Build steps fill in. Undo and Select All have no toolbar
// button.
void TEditCommands::Build() {
    BuildEditMenu();
    BuildPopupMenu();
    BuildToolbarButtons();
    Form.AddPageCommands({Undo1, Cut1, Copy1, Paste1, SelectAll2},
                         {CutButton, CopyButton, PasteButton});
    // Only the three buttons depend on the view: the Preview view switches them off until the next
    // refresh, while the menu items keep the state their menu gives them as it opens.
    Form.AddViewSensitiveCommands(TViewOverPages::Preview, TGivingWay::OffUntilRefresh, {},
                                  {CutButton, CopyButton, PasteButton});
}

void TEditCommands::BuildEditMenu() {
    TMenuItem* edit = Form.Edit1;
    const String& group = MenuGroup::Clipboard;
    Undo1 = Form.AddMenuItem(edit, group, "Undo1", "&Undo");
    Undo1->SetShortCut(ShortCut(VK_BACK, ssAlt));
    Cut1 = Form.AddMenuItem(edit, group, "Cut1", "Cu&t");
    Cut1->SetShortCut(ShortCut('X', ssCtrl));
    Copy1 = Form.AddMenuItem(edit, group, "Copy1", "&Copy");
    Copy1->SetShortCut(ShortCut('C', ssCtrl));
    Paste1 = Form.AddMenuItem(edit, group, "Paste1", "&Paste");
    Paste1->SetShortCut(ShortCut('V', ssCtrl));
    SelectAll2 = Form.AddMenuItem(edit, group, "SelectAll2", "&Select All");
    SelectAll2->SetShortCut(ShortCut('A', ssCtrl));
}

// These items carry no shortcuts, so each key combination is bound once, through the Edit menu's
// item.
void TEditCommands::BuildPopupMenu() {
    TMenuItem* popup = Form.MainPopupMenu->Items();
    const String& group = MenuGroup::Clipboard;
    Undo2 = Form.AddMenuItem(popup, group, "Undo2", "&Undo");
    Cut2 = Form.AddMenuItem(popup, group, "Cut2", "Cu&t");
    Copy4 = Form.AddMenuItem(popup, group, "Copy4", "&Copy");
    Paste2 = Form.AddMenuItem(popup, group, "Paste2", "&Paste");
    SelectAll1 = Form.AddMenuItem(popup, group, "SelectAll1", "Select A&ll");
}

void TEditCommands::BuildToolbarButtons() {
    TQmToolbar* toolbar = Form.EditToolbar;
    using ToolbarGroup::Clipboard;
    CutButton = Form.AddToolbarButton(toolbar, Clipboard, "CutButton", "Cut");
    CopyButton = Form.AddToolbarButton(toolbar, Clipboard, "CopyButton", "Copy");
    PasteButton = Form.AddToolbarButton(toolbar, Clipboard, "PasteButton", "Paste");
}

void TEditCommands::Bind() {
    // Binds one handler and help context to each listed menu item and, if a button is given, to
    // that button as well. Undo and Select All pass nullptr because they have no button.
    auto bind = [this](void (TEditCommands::*handler)(TObject*), THelpContext help,
                       std::initializer_list<TMenuItem*> items, TQmToolbarButton* button) {
        for (TMenuItem* item : items)
            BindCommand(Form, item->OnClick, help, Handler(this, handler));
        if (button)
            BindCommand(Form, button->OnClick, help, Handler(this, handler));
    };
    bind(&TEditCommands::Undo1Click, HelpContexts::Undo1Click, {Undo1, Undo2}, nullptr);
    bind(&TEditCommands::Cut1Click, HelpContexts::Cut1Click, {Cut1, Cut2}, CutButton);
    bind(&TEditCommands::Copy1Click, HelpContexts::Copy1Click, {Copy1, Copy4}, CopyButton);
    bind(&TEditCommands::Paste1Click, HelpContexts::Paste1Click, {Paste1, Paste2}, PasteButton);
    bind(&TEditCommands::SelectAll1Click, HelpContexts::SelectAll1Click, {SelectAll2, SelectAll1},
         nullptr);
}

void TEditCommands::MenuOpening(TMenuItem& menu) {
    // The menu is identified by its address, and any other menu is ignored.
    if (&menu == Form.Edit1)
        EditMenuOpening();
    else if (&menu == Form.MainPopupMenu->Items())
        PopupMenuOpening();
}

void TEditCommands::EditMenuOpening() {
    // In help-pointer mode every item is enabled so that its help topic can be reached. For
    // example, with a page open, no selection, an empty clipboard and help off, only Select All is
    // enabled, plus Undo if the editor can undo.
    bool help = Form.HelpPointerMode();
    TRichEdit* editor = Form.GetMemo(-1);
    bool pageOpen = Form.EditorPageOpen();
    bool offered = pageOpen || help;
    // SelLength is read only when a page is open, because the && stops first.
    bool selected = pageOpen && editor->SelLength() > 0;
    SelectAll2->SetEnabled(offered);
    Cut1->SetEnabled(selected || help);
    Copy1->SetEnabled(selected || help);
    Paste1->SetEnabled(offered && (ClipboardHoldsText() || help));
    Undo1->SetEnabled((editor && editor->Perform(EM_CANUNDO, 0, 0) != 0) || help);
}

void TEditCommands::PopupMenuOpening() {
    // The pop-up menu ignores help-pointer mode, and its Paste depends on the clipboard alone.
    TRichEdit* editor = Form.GetMemo(-1);
    bool selected = editor && editor->SelLength() != 0;
    Cut2->SetEnabled(selected);
    Copy4->SetEnabled(selected);
    Paste2->SetEnabled(ClipboardHoldsText());
    Undo2->SetEnabled(editor && editor->Perform(EM_CANUNDO, 0, 0) != 0);
}

void TEditCommands::Undo1Click(TObject* /*Sender*/) {
    // Each click handler returns when no page is in use, so a shortcut or a button left enabled
    // does nothing then.
    if (!Form.PageInUse(-1))
        return;
    Form.GetMemo(-1)->Perform(EM_UNDO, 0, 0);
}

void TEditCommands::Cut1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    Form.GetMemo(-1)->CutToClipboard();
    // The editor is repainted after text is cut, and again after Select All below.
    Form.GetMemo(-1)->Repaint();
}

void TEditCommands::Copy1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    Form.GetMemo(-1)->CopyToClipboard();
}

void TEditCommands::Paste1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    Form.GetMemo(-1)->PasteFromClipboard();
}

void TEditCommands::SelectAll1Click(TObject* /*Sender*/) {
    if (!Form.PageInUse(-1))
        return;
    Form.GetMemo(-1)->SelectAll();
    Form.GetMemo(-1)->Repaint();
}
