// The main window's menus: every item in its place, whatever the order in which the features
// were made; the named groups that the places come from.

#include "editor/MenuPlaces.h"
#include "MainWindowSupport.h"
#include "TestSupport.h"
#include "editor/ReferenceHelp.h"
#include "publish/ExternalBrowsers.h"
#include "publish/PublishCommands.h"
#include "site/FilePane.h"

#include <gtest/gtest.h>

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

// A window of the features that share the Set up menu and the Help menu, made in the order given.
std::unique_ptr<THTMLEMainForm> WindowMadeInOrder(bool reversed) {
    THTMLEMainForm::SetFeatureMaker([reversed](THTMLEMainForm& form) {
        std::vector<std::function<void()>> makers = {
            [&form] {
                form.PublishCommands = form.AddFeature(std::make_unique<TPublishCommands>(form));
            },
            [&form] {
                form.ExternalBrowsers = form.AddFeature(std::make_unique<TExternalBrowsers>(form));
            },
            [&form] {
                form.ReferenceHelp = form.AddFeature(std::make_unique<TReferenceHelp>(form));
            },
        };
        if (reversed)
            std::reverse(makers.begin(), makers.end());
        for (const auto& make : makers)
            make();
    });
    return std::make_unique<THTMLEMainForm>(nullptr);
}

// Every menu of the bar and their submenus, each as its captions, in order.
std::vector<std::vector<String>> AllCaptions(const TMenuItem& menu) {
    std::vector<std::vector<String>> all = {Captions(menu)};
    for (int i = 0; i < menu.Count(); ++i) {
        std::vector<std::vector<String>> below = AllCaptions(*menu.Items(i));
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

} // namespace

TEST(MenuPlaces, TheOrderInWhichTheFeaturesAreMadeMovesNoItem) {
    auto forward = WindowMadeInOrder(false);
    auto reversed = WindowMadeInOrder(true);
    const std::vector<String> setup = {"&Publisher...", "&Internet Explorer...",
                                       "&Netscape Navigator...", "&Help Files..."};
    EXPECT_EQ(Captions(*Submenu(forward->MainMenu1->Items(), {"&Preferences", "&Set up"})), setup);
    EXPECT_EQ(Captions(*Submenu(reversed->MainMenu1->Items(), {"&Preferences", "&Set up"})), setup);
    EXPECT_EQ(AllCaptions(*forward->MainMenu1->Items()),
              AllCaptions(*reversed->MainMenu1->Items()));
    EXPECT_EQ(Captions(*forward->MainPopupMenu->Items()),
              Captions(*reversed->MainPopupMenu->Items()));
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
