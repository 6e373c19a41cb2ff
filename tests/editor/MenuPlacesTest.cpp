// The main window's menus and toolbars: every item and button in its place, whatever the order in
// which the features were made; the named groups that the places come from.

#include "editor/MenuPlaces.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/ToolbarPlaces.h"
#include "platform/ComCtrls.h"
#include "widgets/QmToolbars.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace MainWindowSupport;

namespace {

std::vector<String> Captions(const TMenuItem& menu) {
    std::vector<String> captions;
    for (int i = 0; i < menu.Count(); ++i)
        captions.push_back(menu.Items(i)->Caption());
    return captions;
}

// The menu reached from the item by the captions, one level each.
TMenuItem* Submenu(TMenuItem* item, std::initializer_list<const char*> path) {
    for (const char* caption : path) {
        TMenuItem* found = nullptr;
        for (int i = 0; i < item->Count() && !found; ++i)
            if (item->Items(i)->Caption() == caption)
                found = item->Items(i);
        if (!found)
            throw std::runtime_error(String("no menu ") + caption);
        item = found;
    }
    return item;
}

} // namespace

TEST(MenuPlaces, ItemsTakeTheirGroupsOrderWhateverOrderTheyWereAddedIn) {
    struct TAdd {
        int Menu;
        const char* Group;
        const char* Caption;
    };
    struct Case {
        const char* Situation;
        std::vector<TAdd> Adds;
        std::vector<String> First;
        std::vector<String> Second;
    };
    const Case cases[] = {
        {"in the groups' order",
         {{0, "a", "1"}, {0, "b", "2"}, {0, "c", "3"}},
         {"1", "2", "3", "own"},
         {}},
        {"in the other order",
         {{0, "c", "3"}, {0, "b", "2"}, {0, "a", "1"}},
         {"1", "2", "3", "own"},
         {}},
        {"a group keeps its items in the order added",
         {{0, "b", "2"}, {0, "a", "1"}, {0, "b", "2b"}},
         {"1", "2", "2b", "own"},
         {}},
        {"a group of the same name in another menu is another place",
         {{1, "a", "x"}, {0, "c", "3"}, {0, "a", "1"}},
         {"1", "3", "own"},
         {"x"}},
        {"an empty group takes no room", {{0, "c", "3"}}, {"3", "own"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Situation);
        TMainMenu owner(nullptr);
        TMenuItem* menus[] = {AddItem(&owner, owner.Items(), "First", "First"),
                              AddItem(&owner, owner.Items(), "Second", "Second")};
        TMenuPlaces places;
        places.AddGroups(menus[0], {"a", "b", "c"});
        places.AddGroups(menus[1], {"a"});
        // An item of the menu's own, as the recent files are, stays after the groups' items.
        AddItem(&owner, menus[0], "Own", "own");
        int number = 0;
        for (const TAdd& add : c.Adds)
            places.Add(&owner, menus[add.Menu], add.Group, "Item" + IntToStr(++number),
                       add.Caption);
        places.Arrange();
        EXPECT_EQ(Captions(*menus[0]), c.First);
        EXPECT_EQ(Captions(*menus[1]), c.Second);
    }
}

TEST(MenuPlaces, AnItemForAGroupTheMenuDoesNotHaveIsRefusedWithItsName) {
    TMainMenu owner(nullptr);
    TMenuItem* menu = AddItem(&owner, owner.Items(), "Menu", "Menu");
    TMenuPlaces places;
    places.AddGroups(menu, {"open"});
    places.Add(&owner, menu, "save", "Save1", "&Save");
    EXPECT_EQ(TestSupport::MessageOf<EMenuError>([&] { places.Arrange(); }),
              "The menu has no group \"save\" for Save1");
}

namespace {

template <typename T> std::vector<T*> ComponentsByName(const TComponent& owner) {
    std::vector<T*> found;
    for (int i = 0; i < owner.ComponentCount(); ++i)
        if (auto* component = dynamic_cast<T*>(owner.Components(i)))
            found.push_back(component);
    std::sort(found.begin(), found.end(), [](T* a, T* b) { return a->Name() < b->Name(); });
    return found;
}

// The controls as the user sees them, left to right.
std::vector<TControl*> ControlsLeftToRight(const TWinControl& parent) {
    std::vector<TControl*> controls;
    for (int i = 0; i < parent.ControlCount(); ++i)
        controls.push_back(parent.Controls(i));
    std::stable_sort(controls.begin(), controls.end(),
                     [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
    return controls;
}

std::vector<String> Names(const std::vector<TControl*>& controls) {
    std::vector<String> names;
    for (TControl* control : controls)
        names.push_back(control->Name());
    return names;
}

String StateOf(const TControl& control) {
    return control.Name() + " \"" + control.Hint() + "\" at " + IntToStr(control.Left()) +
           (control.Visible() ? "" : " hidden") + (control.Enabled() ? "" : " disabled");
}

void DescribeItems(const TMenuItem& menu, const String& path, std::vector<String>& lines) {
    for (int i = 0; i < menu.Count(); ++i) {
        const TMenuItem& item = *menu.Items(i);
        lines.push_back(path + " > " + item.Name() + " \"" + item.Caption() + "\" " +
                        ShortCutToText(item.ShortCut()) + (item.Visible() ? "" : " hidden") +
                        (item.Enabled() ? "" : " disabled") + (item.Checked() ? " checked" : ""));
        DescribeItems(item, path + " > " + item.Name(), lines);
    }
}

// What the user finds in the window's menus, toolbars and tag bar: every menu and pop-up menu
// with its items in order, every toolbar with its buttons left to right and every page of the tag
// bar with its controls left to right, each with its state.
std::vector<String> MenusAndButtons(const THTMLEMainForm& form) {
    std::vector<String> lines;
    for (TMenu* menu : ComponentsByName<TMenu>(form))
        DescribeItems(*menu->Items(), menu->Name(), lines);
    for (TQmToolbar* toolbar : ComponentsByName<TQmToolbar>(form))
        for (TControl* button : ControlsLeftToRight(*toolbar))
            lines.push_back(toolbar->Name() + ": " + StateOf(*button));
    const auto& tagBar = TestSupport::Named<TPageControl>(form, "ButtonsPage");
    for (int i = 0; i < tagBar.PageCount(); ++i)
        for (TControl* control : ControlsLeftToRight(*tagBar.Pages(i)))
            lines.push_back(tagBar.Pages(i)->Name() + ": " + StateOf(*control));
    return lines;
}

} // namespace

// Buttons line up on their toolbar in the order of their groups, each group's in the order put,
// whatever order they were put in, once the toolbar has loaded; a group is its own toolbar's, and
// a group that the toolbar does not have is refused with the button's name.
TEST(MenuPlaces, ToolbarButtonsLineUpInTheirGroupsOrder) {
    TForm form(nullptr);
    TToolbarPlaces places;
    TQmToolbar* toolbars[2] = {};
    auto put = [&](int toolbar, const String& group, const String& name) {
        auto* button = NewControl<TQmToolbarButton>(&form, toolbars[toolbar], name);
        places.Put(toolbars[toolbar], group, button);
    };
    form.BuildForm([&] {
        auto* dock = NewControl<TQmDock>(&form, &form, "Dock");
        toolbars[0] = NewComponent<TQmToolbar>(&form, "First");
        toolbars[1] = NewComponent<TQmToolbar>(&form, "Second");
        for (TQmToolbar* toolbar : toolbars)
            toolbar->SetDockedTo(dock);
        places.AddGroups(toolbars[0], {"a", "b", "c"});
        places.AddGroups(toolbars[1], {"a"});
        put(0, "c", "C");
        put(1, "a", "X");
        put(0, "a", "A1");
        put(0, "b", "B");
        put(0, "a", "A2");
        places.Arrange();
    });
    EXPECT_EQ(Names(ControlsLeftToRight(*toolbars[0])),
              (std::vector<String>{"A1", "A2", "B", "C"}));
    EXPECT_EQ(Names(ControlsLeftToRight(*toolbars[1])), std::vector<String>{"X"});

    put(1, "b", "Y");
    EXPECT_EQ(TestSupport::MessageOf<Exception>([&] { places.Arrange(); }),
              "The toolbar has no group \"b\" for Y");
}

// Made in reverse and in shuffled orders, the window holds every menu item, toolbar button and
// tag-bar control in the place and state it has when made in the program's order.
TEST(MenuPlaces, TheOrderInWhichTheFeaturesAreMadeMovesNoItemNorButton) {
    const std::vector<TMakingOrder> orders = MakingOrders();
    const std::vector<String> expected =
        MenusAndButtons(*MakeMainWindowInOrder(orders.front().Makers));
    ASSERT_GT(expected.size(), 400u);
    for (auto order = orders.begin() + 1; order != orders.end(); ++order) {
        SCOPED_TRACE(order->Name);
        EXPECT_EQ(MenusAndButtons(*MakeMainWindowInOrder(order->Makers)), expected);
    }
}

// The toolbars' buttons in their places, left to right, with their hints.
TEST(MenuPlaces, EveryToolbarHoldsItsButtonsInTheirPlaces) {
    auto form = MakeMainWindow();
    auto buttons = [](const TQmToolbar& toolbar) {
        std::vector<String> found;
        for (TControl* button : ControlsLeftToRight(toolbar))
            found.push_back(button->Name() + ": " + button->Hint());
        return found;
    };
    EXPECT_EQ(buttons(*form->StdToolbar),
              (std::vector<String>{
                  "FileNewButton: New", "FileOpenButton: Open", "FileSaveButton: Save",
                  "PrintButton: Print", "CloseButton: Close", "CloseAllButton: Close All",
                  "IntBrowserButton: Internal Browser", "HelpButton: Help Pointer",
                  "AnalyseButton: Analyse Selected File(s)",
                  "PublishButton: Publish current document (Ctrl to change folder)",
                  "IEButton: Internet Explorer", "NavigatorButton: Netscape Navigator"}));
    EXPECT_EQ(
        buttons(*form->EditToolbar),
        (std::vector<String>{"CutButton: Cut", "CopyButton: Copy", "PasteButton: Paste",
                             "BookmarkButton: Set Bookmark", "GotoButton: Go To Bookmark",
                             "FindButton: Find", "ReplaceButton: Replace",
                             "ExtendButton: Extend selection", "IndentButton: Indent",
                             "UnindentButton: Unindent", "GlobalReplaceButton: Global Replace"}));
}

TEST(MenuPlaces, EveryMenuHoldsItsItemsInTheirPlaces) {
    struct Case {
        std::vector<const char*> Path;
        std::vector<String> Captions;
    };
    const Case cases[] = {
        {{"&File"},
         {"&New",
          "&Open",
          "&Save",
          "Save &As...",
          "Save As &Template...",
          "Save As &Framework Document",
          "&Print",
          "&Print...",
          "Print Pre&view",
          "Print Pre&view...",
          "Page Set&up",
          "P&rint Setup...",
          "Chec&k Tags (current file)",
          "Anal&yse (selected files)",
          "Create &Image Index",
          "&Close",
          "Close A&ll",
          "E&xit",
          "File &Management",
          "Pr&operties",
          "View as &Background"}},
        {{"&File", "&New"}, {"&Blank Document", "From &Template...", "&Framework Document"}},
        {{"&File", "&Open"}, {"&File...", "&Template..."}},
        {{"&Edit"},
         {"&Undo",
          "Cu&t",
          "&Copy",
          "&Paste",
          "&Select All",
          "&Extend selection",
          "Se&lect Tag",
          "&Find...",
          "R&eplace...",
          "C&hange Case",
          "&Global Replace...",
          "G&o To Line...",
          "&Indent",
          "U&nindent",
          "Set &Bookmark",
          "Go &To Bookmark",
          "Tag &Case",
          "Remove In&dents",
          "R&emove Linespaces",
          "Remove C&omments",
          "Replace<>",
          "Colo&ur Tags",
          "&Remove Text Formatting",
          "Repeat &Last Tag",
          "Insert &Attribute"}},
        {{"&Tools"}, {"&Validate", "&Publish"}},
        {{"&Tools", "&Publish"},
         {"&Current Document", "&Multiple Documents...", "For &Validation", "M&ultiPublish",
          "Multi-&Publish...", "Mult&iCopy", "Multi-&Save..."}},
        {{"&View"}, {"Internal &Browser",      "&Internet Explorer",
                     "&Netscape Navigator",    "&Set Browser Size",
                     "View &Tables",           "Include &Multimedia",
                     "Work &Offline",          "&Display Images",
                     "Sho&w/Hide Marks",       "&Tag Buttons Normal View",
                     "&View All Tag Buttons",  "&Toolbars",
                     "&Full Screen",           "Hi&de File List",
                     "&HTML  Files only",      "&Include Images",
                     "&Show All Files",        "&Refresh File List",
                     "S&elect Modified Files", "Te&xt Only"}},
        {{"&Preferences"},
         {"&Font",
          "Permanent Save on &Viewing",
          "Show &Browser Full Size",
          "&Use Tag Colouring",
          "Set Ta&g Colours...",
          "Status Ba&r",
          "Re&quest ALT tags",
          "A&utosave",
          "&Use <P>...</P>",
          "&Office 97 Style Buttons",
          "Auto &Insert Tabs",
          "S&mart Tabs",
          "&Tab Width...",
          "&Margins...",
          "&Pre-publish Files",
          "&Word Wrap - current page",
          "Wor&d Wrap - all pages",
          "&Max. Page Size",
          "&Splash Screen",
          "&Set up",
          "Te&xt Files...",
          "File Mas&ks..."}},
        {{"&Preferences", "&Set up"},
         {"&Publisher...", "&Internet Explorer...", "&Netscape Navigator...", "&Template Folder...",
          "&Help Files...", "&Default Extension..."}},
        {{"&Help"},
         {"&Contents", "Help &Pointer", "&Using Help", "Help on <TAG>", "HTML &4.0 Help", "-",
          "&IE HTML", "HTML &Ref. Library", "-", "&About Quiltmarker..."}},
        {{"Invis"},
         {"Paragraph",   "Break",   "Bold",      "Italic",         "Underline",  "Centre",
          "Right",       "nbsp",    "LeftAngle", "LeftAngle2",     "RightAngle", "RightAngle2",
          "Comment",     "Quot",    "Pound",     "Copyright",      "Reg",        "Mult x",
          "Amp",         "Quarter", "Half",      "Three-quarters", "User1",      "User2",
          "User3",       "User4",   "User5",     "User6",          "User7",      "User8",
          "User9",       "User10",  "User11",    "User12",         "User13",     "User14",
          "User15",      "User16",  "Tag Right", "Tag Left",       "HLTagRight", "HLTagLeft",
          "Del w/o Bin", "Undo",    "TabsRight", "TabsLeft"}},
    };
    auto form = MakeMainWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path.back());
        TMenuItem* menu = form->MainMenu1->Items();
        for (const char* caption : c.Path)
            menu = Submenu(menu, {caption});
        EXPECT_EQ(Captions(*menu), c.Captions);
    }
    EXPECT_EQ(
        Captions(*form->MainPopupMenu->Items()),
        (std::vector<String>{
            "Remove Text &Formatting", "&Repeat Last Tag", "&Undo", "Cu&t", "&Copy", "&Paste",
            "Select A&ll", "Select &Tag", "&Go To Line...", "Chec&k Tags...", "C&hange Case",
            "R&emove Linespaces", "Remove C&omments", "Show Dates Published...", "View Te&xt Only",
            "Select &Files", "Help on &<TAG>...", "Attributes...", "Check &Download Time..."}));
    EXPECT_EQ(Captions(*TestSupport::Named<TPopupMenu>(*form, "FileListBoxMenu").Items()),
              (std::vector<String>{"&Open",
                                   "&Copy...",
                                   "Copy &As...",
                                   "&Move...",
                                   "&Delete",
                                   "&Rename...",
                                   "Change File&name Case",
                                   "Pr&operties",
                                   "View as &Background",
                                   "&MultiCopy...",
                                   "Multi&Publish",
                                   "Check &Download Time",
                                   "List &HTML only",
                                   "Include &Images",
                                   "Include &Multimedia",
                                   "&Show All Files",
                                   "I&mages only",
                                   "Re&fresh listing",
                                   "Select &All",
                                   "In&vert Selection",
                                   "Select Modified Files"}));
}
