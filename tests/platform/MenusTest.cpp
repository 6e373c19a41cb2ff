/*
 * Tests the menu classes: shortcut texts converted both ways, and how a key pressed in a control
 * of a shown form reaches menu items through that form's menu, the control's popup menu or the
 * main form's menu. The MenuShortCutTest fixture builds a form with a File menu, a hidden menu
 * used only for its shortcuts and a focused edit. Every item's OnClick and the edit's OnKeyDown
 * append to Log, so each test checks the order of events by comparing Log. Separate tests cover
 * radio groups, popup display, F1 help topics and opening submenus through TestHooks.
 */
#include "platform/Menus.h"
#include "platform/Forms.h"
#include "platform/RichEdit.h"
#include "platform/StdCtrls.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ShortCutTest, TextsAreWrittenAndReadAsTheFrameworkWritesThem) {
    struct Case {
        TShortCut ShortCut;
        const char* Text;
    };
    // One case is a plain number instead of a ShortCut call, so a stored integer value must
    // convert the same way.
    const Case cases[] = {
        {ShortCut('O', {ssCtrl}), "Ctrl+O"},
        {ShortCut(VK_F4, {ssCtrl, ssShift}), "Shift+Ctrl+F4"},
        {49372, "Ctrl+Alt+\\"},
        {ShortCut(VK_TAB, {ssCtrl}), "Ctrl+Tab"},
        {ShortCut(VK_DELETE, {ssShift}), "Shift+Del"},
        {ShortCut(VK_OEM_COMMA, {ssCtrl}), "Ctrl+,"},
        {ShortCut('0', {ssAlt}), "Alt+0"},
        {ShortCut(VK_SPACE, {ssCtrl}), "Ctrl+Space"},
        {ShortCut(VK_RETURN, {ssShift}), "Shift+Enter"},
        {ShortCut(VK_NUMPAD0, {ssCtrl}), "Ctrl+Num 0"},
        {ShortCut(VK_NUMPAD9, {ssAlt}), "Alt+Num 9"},
    };
    // Each text must both come from its shortcut and parse back to it, so every pair is checked in
    // both directions.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ShortCutToText(c.ShortCut), c.Text);
        EXPECT_EQ(TextToShortCut(c.Text), c.ShortCut);
    }
    // Parsing ignores case and modifier order; an unknown key name or empty text gives 0.
    EXPECT_EQ(TextToShortCut("ctrl+SHIFT+tab"), ShortCut(VK_TAB, {ssCtrl, ssShift}));
    EXPECT_EQ(TextToShortCut("Ctrl+Nothing"), 0);
    EXPECT_EQ(TextToShortCut(""), 0);
}

namespace {

// A shown form with a File menu, a hidden menu of shortcuts only, and an edit with the focus,
// as the main window has them.
class MenuShortCutTest : public testing::Test {
protected:
    void SetUp() override {
        Form = new TForm(nullptr);
        Form->Show();
        Menu = new TMainMenu(Form);
        File = Item(Menu->Items(), "&File", 0, "File");
        Open = Item(File, "&Open...", ShortCut('O', {ssCtrl}), "Open");
        // Hidden is made invisible, and ShortCutsOfAHiddenMenuWork relies on its items' shortcuts
        // still firing.
        Hidden = Item(Menu->Items(), "Invisible", 0, "Hidden");
        Hidden->SetVisible(false);
        Next = Item(Hidden, "Next tab", ShortCut(VK_TAB, {ssCtrl}), "Next");
        Form->SetMenu(Menu);
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        // Logs each key that reaches the edit by its number, so a test can tell a key the menus
        // passed on from one they took.
        Edit->OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
            Log.push_back("Edit key " + IntToStr(key));
        };
        Edit->SetFocus();
    }
    void TearDown() override { Form->Free(); }

    // Creates an item owned by the form, so Form->Free frees it, and logs its name on click. A '?'
    // is added when the sender is not the component found by that name, which catches a wrong
    // Sender; the lookup works only because SetName follows.
    TMenuItem* Item(TMenuItem* parent, const char* caption, TShortCut shortCut, const char* name) {
        auto* item = new TMenuItem(Form);
        item->SetCaption(caption);
        item->SetShortCut(shortCut);
        item->OnClick = [this, name](TObject* Sender) {
            Log.push_back(String(name) + (Sender == Form->FindComponent(name) ? "" : "?"));
        };
        item->SetName(name);
        parent->Add(item);
        return item;
    }

    std::vector<String> Log;
    TForm* Form = nullptr;
    TMainMenu* Menu = nullptr;
    TMenuItem* File = nullptr;
    TMenuItem* Open = nullptr;
    TMenuItem* Hidden = nullptr;
    TMenuItem* Next = nullptr;
    TEdit* Edit = nullptr;
};

} // namespace

// A second Click on the now disabled item raises no OnClick, so Log is unchanged.
TEST_F(MenuShortCutTest, ClickRaisesOnClickWithTheItemAsSender) {
    Open->Click();
    EXPECT_EQ(Log, std::vector<String>{"Open"});
    Open->SetEnabled(false);
    Open->Click();
    EXPECT_EQ(Log, std::vector<String>{"Open"});
}

// Ctrl+O clicks File first, then Open, and the edit's OnKeyDown never logs it.
TEST_F(MenuShortCutTest, AShortCutKeyClicksTheMenuAboveThenTheItemAndNeverReachesTheControl) {
    TestHooks::PressKey(*Edit, 'O', {ssCtrl});
    EXPECT_EQ(Log, (std::vector<String>{"File", "Open"}));
}

TEST_F(MenuShortCutTest, ShortCutsOfAHiddenMenuWork) {
    TestHooks::PressKey(*Edit, VK_TAB, {ssCtrl});
    EXPECT_EQ(Log, (std::vector<String>{"Hidden", "Next"}));
}

// With Open disabled, File is still clicked, then the key goes on to the edit, logged as the key
// code of 'O'. When File's OnClick re-enables Open, the shortcut reaches Open; this replacement
// handler logs nothing, so only Open appears.
TEST_F(MenuShortCutTest, ADisabledItemLeavesTheKeyToTheControlUnlessTheMenuAboveEnablesIt) {
    Open->SetEnabled(false);
    TestHooks::PressKey(*Edit, 'O', {ssCtrl});
    EXPECT_EQ(Log, (std::vector<String>{"File", "Edit key 79"}));

    Log.clear();
    File->OnClick = [this](TObject*) { Open->SetEnabled(true); };
    TestHooks::PressKey(*Edit, 'O', {ssCtrl});
    EXPECT_EQ(Log, std::vector<String>{"Open"});
}

// The main form's menu is the main form's alone: a key typed in another form that has no such
// shortcut goes to the control it was typed in.
TEST_F(MenuShortCutTest, TheControlsPopupMenuComesFirstAndTheMainFormsMenuStaysInTheMainForm) {
    // The edit's own popup menu is searched before the form's menu, so LocalOpen fires instead of
    // File and Open.
    auto* popup = new TPopupMenu(Form);
    Item(popup->Items(), "Local open", ShortCut('O', {ssCtrl}), "LocalOpen");
    Edit->SetPopupMenu(popup);
    TestHooks::PressKey(*Edit, 'O', {ssCtrl});
    EXPECT_EQ(Log, std::vector<String>{"LocalOpen"});

    Log.clear();
    // CreateForm makes the new form the application's main form, as the assert checks. Log must
    // show Ctrl+S pressed in the first form reaching its edit, and only the press in the main
    // form's edit clicking Save.
    auto* mainForm = Application->CreateForm<TForm>();
    auto* mainMenu = new TMainMenu(mainForm);
    Item(mainMenu->Items(), "Save", ShortCut('S', {ssCtrl}), "Save");
    mainForm->SetMenu(mainMenu);
    ASSERT_EQ(Application->MainForm(), mainForm);
    TestHooks::PressKey(*Edit, 'S', {ssCtrl});
    auto* mainEdit = new TEdit(mainForm);
    mainEdit->SetParent(mainForm);
    TestHooks::PressKey(*mainEdit, 'S', {ssCtrl});
    mainForm->Free();
    EXPECT_EQ(Log, (std::vector<String>{"Edit key 83", "Save"}));
}

// Keys that the rich edit would take for itself (undo, line breaks, deleting, typing) run the
// items first, and a shifted key is matched on the key itself, as a US keyboard reports it.
TEST_F(MenuShortCutTest, ShortCutsComeBeforeTheRichEditsOwnKeysAndMatchTheUnshiftedKey) {
    // The caret is set at the end and a character typed first, so the later checks that the text
    // stays 'abc' with the caret at 3 show that no case key reached the rich edit.
    auto* editor = new TRichEdit(Form);
    editor->SetParent(Form);
    editor->SetText("ab");
    editor->SetSelStart(2);
    editor->SetFocus();
    TestHooks::TypeText(*editor, "c");
    ASSERT_EQ(editor->Text(), "abc");
    struct Case {
        const char* Name;
        WORD Key;
        TShiftState Shift;
    };
    // Each key is one the rich edit would otherwise act on itself; LeftAngle2 and User10 are
    // shifted keys matched on their unshifted codes, VK_OEM_COMMA and '0'.
    const Case cases[] = {
        {"Undo", 'Z', {ssCtrl}},
        {"Paragraph", VK_RETURN, {ssCtrl}},
        {"Break", VK_RETURN, {ssShift}},
        {"DelwoBin", VK_DELETE, {ssShift}},
        {"LeftAngle2", VK_OEM_COMMA, {ssCtrl, ssShift}},
        {"User10", '0', {ssShift, ssAlt}},
        {"Bold", 'B', {ssCtrl}},
    };
    // All items join the hidden menu before any key is pressed, so each press must find its own
    // item among them.
    for (const Case& c : cases)
        Item(Hidden, c.Name, ShortCut(c.Key, c.Shift), c.Name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        TestHooks::PressKey(*editor, c.Key, c.Shift);
        EXPECT_EQ(Log, (std::vector<String>{"Hidden", c.Name}));
        EXPECT_EQ(editor->Text(), "abc");
        EXPECT_EQ(editor->SelStart(), 3);
    }
    Log.clear();
    // Ctrl+Tab still reaches Next after the new items were added to the same menu.
    TestHooks::PressKey(*editor, VK_TAB, {ssCtrl});
    EXPECT_EQ(Log, (std::vector<String>{"Hidden", "Next"}));
}

TEST_F(MenuShortCutTest, ADeletedItemIsKeptButItsShortCutIsGone) {
    // Delete takes Open out of File without freeing it: Open can be inserted elsewhere, and adding
    // it to File while Hidden holds it throws EMenuError.
    File->Delete(File->IndexOf(Open));
    EXPECT_EQ(File->Count(), 0);
    TestHooks::PressKey(*Edit, 'O', {ssCtrl});
    EXPECT_EQ(Log, std::vector<String>{"Edit key 79"});
    Hidden->Insert(0, Open);
    EXPECT_EQ(Hidden->Items(0), Open);
    EXPECT_EQ(Open->Parent(), Hidden);
    EXPECT_THROW(File->Add(Open), EMenuError);
}

TEST_F(MenuShortCutTest, FreeingAMenuTakesItsItemsAndTheFormsMenuBarWithIt) {
    // Counts removal notices for components it does not own; freeing the menu must send one for
    // each watched item, Open and Next, and leave the form with no menu.
    struct Watcher : TComponent {
        using TComponent::TComponent;
        int Freed = 0;
        void Notification(TComponent* component, TOperation operation) override {
            TComponent::Notification(component, operation);
            if (operation == opRemove && component->Owner() != this)
                ++Freed;
        }
    } watcher(nullptr);
    watcher.FreeNotification(Open);
    watcher.FreeNotification(Next);
    Menu->Free();
    EXPECT_EQ(watcher.Freed, 2);
    EXPECT_EQ(Form->Menu(), nullptr);
}

// Every item is checked while being added; checking items[1] leaves it the only checked radio item
// of group 1, while the group 2 radio item and the non-radio item of group 1 keep their checks.
TEST(MenuItemTest, CheckingARadioItemUnchecksTheOthersOfItsGroupOnly) {
    TPopupMenu menu(nullptr);
    std::vector<TMenuItem*> items;
    struct Spec {
        bool Radio;
        int Group;
    };
    for (Spec spec : {Spec{true, 1}, Spec{true, 1}, Spec{true, 1}, Spec{true, 2}, Spec{false, 1}}) {
        auto* item = new TMenuItem(&menu);
        item->SetRadioItem(spec.Radio);
        item->SetGroupIndex(spec.Group);
        item->SetChecked(true);
        menu.Items()->Add(item);
        items.push_back(item);
    }
    items[1]->SetChecked(true);
    std::vector<bool> checked;
    for (TMenuItem* item : items)
        checked.push_back(item->Checked());
    EXPECT_EQ(checked, (std::vector<bool>{false, true, false, true, true}));
}

TEST(PopupMenuTest, RightClickRaisesOnPopupThenShowsTheMenuForTheControl) {
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    form->Show();
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetBounds(10, 10, 100, 20);
    auto* menu = new TPopupMenu(form);
    edit->SetPopupMenu(menu);
    size_t shownBefore = 1;
    // OnPopup records how many popups were shown before it ran, which must be zero, and checks
    // that PopupComponent is already the edit.
    menu->OnPopup = [&](TObject*) {
        shownBefore = TestHooks::Popups().size();
        EXPECT_EQ(menu->PopupComponent(), edit);
    };
    // A position of (-1,-1) is how WM_CONTEXTMENU reports a keyboard request; the menu then shows
    // at the centre of the edit's 100 by 20 client area, (50,10).
    edit->Perform(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    EXPECT_EQ(shownBefore, 0u);
    ASSERT_EQ(TestHooks::Popups().size(), 1u);
    EXPECT_EQ(TestHooks::Popups()[0].Point, edit->ClientToScreen(Point(50, 10)));

    // With AutoPopup off, a right click shows no further menu.
    menu->SetAutoPopup(false);
    edit->Perform(WM_CONTEXTMENU, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(TestHooks::Popups().size(), 1u);
    form->Free();
}

TEST(MenuItemTest, F1OnAHighlightedItemAsksForTheNearestHelpTopicOutwards) {
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    auto make = [&](TMenuItem* parent, const char* caption, int helpContext) {
        auto* item = new TMenuItem(&form);
        item->SetCaption(caption);
        item->SetHelpContext(helpContext);
        parent->Add(item);
        return item;
    };
    TMenuItem* help = make(menu->Items(), "&Help", 1010);
    TMenuItem* contents = make(help, "&Contents", 1020);
    TMenuItem* about = make(help, "&About", 0);
    form.SetMenu(menu);

    struct Case {
        TMenuItem* Item;
        uintptr_t Topic;
    };
    // F1 asks for the item's own help context, or for that of the nearest parent when the item's
    // is 0: About, with 0, gives Help's 1010.
    for (Case c : {Case{contents, 1020}, Case{about, 1010}, Case{help, 1010}}) {
        SCOPED_TRACE(c.Item->Caption());
        size_t before = TestHooks::HelpRequests().size();
        TestHooks::PressKeyInMenu(*c.Item, VK_F1);
        ASSERT_EQ(TestHooks::HelpRequests().size(), before + 1);
        EXPECT_EQ(TestHooks::HelpRequests().back().Command, static_cast<UINT>(HELP_CONTEXT));
        EXPECT_EQ(TestHooks::HelpRequests().back().Data, c.Topic);
    }
}

// A submenu opened from the menu bar as the user opens it offers the items that can be chosen, the
// menus on the way having refreshed their items as they dropped down; a submenu whose item is off
// does not open.
TEST(MenuItemTest, ASubmenuOpenedFromTheMenuBarOffersItsShownEnabledItems) {
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    auto make = [&](TMenuItem* parent, const char* caption) {
        auto* item = new TMenuItem(&form);
        item->SetCaption(caption);
        parent->Add(item);
        return item;
    };
    TMenuItem* preferences = make(menu->Items(), "&Preferences");
    make(preferences, "&Font");
    TMenuItem* setup = make(preferences, "&Set up");
    TMenuItem* publisher = make(setup, "&Publisher...");
    TMenuItem* browser = make(setup, "&Browser...");
    TMenuItem* folder = make(setup, "&Folder...");
    TMenuItem* help = make(setup, "&Help Files...");
    form.SetMenu(menu);
    std::vector<String> opened;
    preferences->OnClick = [&](TObject*) {
        opened.push_back("Preferences");
        folder->SetEnabled(false);
    };
    setup->OnClick = [&](TObject*) {
        opened.push_back("Set up");
        browser->SetVisible(false);
    };

    // OpenSubmenu runs each parent's OnClick on the way down: Preferences disables Folder and Set
    // up hides Browser before Set up's items are listed, so only Publisher and Help are offered.
    EXPECT_EQ(TestHooks::OpenSubmenu(*setup), (std::vector<TMenuItem*>{publisher, help}));
    EXPECT_EQ(opened, (std::vector<String>{"Preferences", "Set up"}));
    // Opening Preferences again offers Font and Set up, so the earlier path was closed again.
    EXPECT_EQ(TestHooks::OpenSubmenu(*preferences).size(), 2u) << "the menus were closed again";

    // A disabled Set up does not open, so nothing is offered.
    setup->SetEnabled(false);
    EXPECT_TRUE(TestHooks::OpenSubmenu(*setup).empty());
}
