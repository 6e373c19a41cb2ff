// The recent-items menus: the list's order and limit, the menu items they make, a click on one,
// and the list kept in the registry between runs.

#include "services/MRULiss.h"

#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/Registry.h"
#include "platform/Win32Draw.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the entries in index order, newest first, so a test can compare order and content with a
// single vector equality.
std::vector<String> Entries(const TMRUFileList& list) {
    std::vector<String> entries;
    for (int i = 0; i < list.Items().Count(); ++i)
        entries.push_back(list.Items()[i]);
    return entries;
}

// Lists only the direct children of the given item, so entries moved into a submenu have to be
// read from that submenu item.
std::vector<String> Captions(const TMenuItem* menu) {
    std::vector<String> captions;
    for (int i = 0; i < menu->Count(); ++i)
        captions.push_back(menu->Items(i)->Caption());
    return captions;
}

// The item gets owner as its owner and is appended after any children parent already has, so the
// call order sets the menu order.
TMenuItem* NewItem(TComponent* owner, TMenuItem* parent, const String& caption) {
    auto* item = new TMenuItem(owner);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
}

// The main window's recent-files list as its form gives it.
TMRUFileList* NewFileList(TComponent& owner, TMenuItem* fileMenu) {
    TMRUFileList* list = nullptr;
    // The properties are set inside LoadComponents, so the list reads its stored entries only once
    // the save name and key are both in place; the registry test below finds all five stored
    // values right after this returns.
    owner.LoadComponents([&] {
        list = new TMRUFileList(&owner);
        list->SetMaximum(12);
        list->SetFileMenu(fileMenu);
        // StoredKey further down is this name with the key below appended, and it is where the
        // registry test reads and writes.
        list->SetAutoSaveName("\\Software\\Olvane\\Quiltmarker\\LatestFiles");
        list->SetAutoSaveKey("MRU Items");
    });
    return list;
}

// A File menu holding only Exit, with a list that shows its entries there and keeps nothing in
// the registry.
struct FileMenuWithList {
    // The File menu ends up as Exit alone until entries are added, so the first entry's caption
    // sits at index 2, after Exit and the separator.
    FileMenuWithList() {
        auto* menu = new TMainMenu(&Owner);
        File = NewItem(&Owner, menu->Items(), "&File");
        NewItem(&Owner, File, "E&xit");
        List.SetAutoSave(false);
        List.SetFileMenu(File);
    }
    // Declared first, so it is built before List and destroyed after it; the menu and its items
    // are created with it as their owner.
    TComponent Owner{nullptr};
    TMenuItem* File = nullptr;
    // Has no owner and lives as a plain member, so each test gets a new, empty list.
    TMRUFileList List{nullptr};
};

// The save name and the key used by NewFileList, joined with a backslash.
const char* const StoredKey = "\\Software\\Olvane\\Quiltmarker\\LatestFiles\\MRU Items";

} // namespace

TEST(MRUFileList, AddToTopKeepsNewestFirstWithoutDuplicatesAndCutsAtMaximum) {
    struct Case {
        const char* Name;
        int Maximum;
        std::vector<String> Before;
        String Added;
        std::vector<String> After;
    };
    // Newest first, as the list itself orders its entries.
    const std::vector<String> twelve = {"/p12", "/p11", "/p10", "/p9", "/p8", "/p7",
                                        "/p6",  "/p5",  "/p4",  "/p3", "/p2", "/p1"};
    std::vector<String> thirteen = {"/p13"};
    // Ending at twelve.end() - 1 leaves out "/p1", the oldest entry, which a maximum of 12 pushes
    // out when "/p13" is added as the thirteenth path.
    thirteen.insert(thirteen.end(), twelve.begin(), twelve.end() - 1);
    const Case cases[] = {
        {"new path", 5, {"/a", "/b"}, "/c", {"/c", "/a", "/b"}},
        {"path in the list", 5, {"/a", "/b", "/c"}, "/c", {"/c", "/a", "/b"}},
        {"a name that differs only in case is another file",
         5,
         {"/site/index.html", "/a"},
         "/site/Index.html",
         {"/site/Index.html", "/site/index.html", "/a"}},
        {"same name in another case does not move the entry",
         5,
         {"/a", "/Site/Page.htm"},
         "/site/page.HTM",
         {"/site/page.HTM", "/a", "/Site/Page.htm"}},
        {"thirteenth path", 12, twelve, "/p13", thirteen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMRUFileList list(nullptr);
        list.SetAutoSave(false);
        list.SetMaximum(c.Maximum);
        // Before is written newest first, so it is added from the back: for {"/a", "/b"} the list
        // gets "/b" and then "/a", which leaves "/a" on top.
        for (auto it = c.Before.rbegin(); it != c.Before.rend(); ++it)
            list.AddToTop(*it);
        list.AddToTop(c.Added);
        EXPECT_EQ(Entries(list), c.After);
    }
}

TEST(MRUFileList, ASmallerMaximumDropsTheOldestEntries) {
    FileMenuWithList menu;
    TMRUFileList& list = menu.List;
    TMenuItem* file = menu.File;
    for (const char* path : {"/a", "/b", "/c"})
        list.AddToTop(path);

    // With three entries "/c", "/b", "/a" and a new limit of 2, "/a" goes, and the menu is rebuilt
    // from what is left.
    list.SetMaximum(2);

    EXPECT_EQ(Entries(list), (std::vector<String>{"/c", "/b"}));
    EXPECT_EQ(Captions(file), (std::vector<String>{"E&xit", "-", "&1 /c", "&2 /b"}));
}

TEST(MRUFileList, EntriesAreAppendedToAMenuWithItemsOrStandAboveAChildlessItem) {
    TComponent owner(nullptr);
    auto* mainMenu = new TMainMenu(&owner);
    TMenuItem* file = NewItem(&owner, mainMenu->Items(), "&File");
    NewItem(&owner, file, "&Open...");
    NewItem(&owner, file, "E&xit");
    auto* popup = new TPopupMenu(&owner);
    NewItem(&owner, popup->Items(), "&Refresh");
    TMenuItem* mru1 = NewItem(&owner, popup->Items(), "");
    NewItem(&owner, popup->Items(), "&Properties");

    // One list shows its entries in a menu that already has items, the other through a childless
    // popup item, mru1.
    TMRUFileList files(nullptr), folders(nullptr);
    for (TMRUFileList* list : {&files, &folders})
        list->SetAutoSave(false);
    files.SetFileMenu(file);
    folders.SetFileMenu(mru1);
    folders.SetMaximum(16);
    // Adding a list to a menu before it has entries leaves the menu as it was.
    EXPECT_EQ(file->Count(), 2) << "an empty list adds no separator";
    EXPECT_EQ(popup->Items()->Count(), 3);

    for (const char* path : {"/web/a.htm", "/web/b.htm"})
        files.AddToTop(path);
    // The second "/web" moves the existing entry back to the top rather than adding another one,
    // so the list ends with two entries.
    for (const char* folder : {"/web", "/web/images", "/web"})
        folders.AddToTop(folder);

    EXPECT_EQ(Captions(file),
              (std::vector<String>{"&Open...", "E&xit", "-", "&1 /web/b.htm", "&2 /web/a.htm"}));
    // Against a childless item, the separator and the entries go into the parent menu just above
    // it, and the item itself stays in place with its empty caption.
    EXPECT_EQ(Captions(popup->Items()), (std::vector<String>{"&Refresh", "-", "&1 /web",
                                                             "&2 /web/images", "", "&Properties"}));

    // The entries move into a single submenu item, "Reopen", which follows the separator.
    files.SetUseSubmenu(true);
    ASSERT_EQ(Captions(file), (std::vector<String>{"&Open...", "E&xit", "-", "Reopen"}));
    EXPECT_EQ(Captions(file->Items(3)), (std::vector<String>{"&1 /web/b.htm", "&2 /web/a.htm"}));
}

// A name with "&" shows in the menu as it is, the entry's number staying its one access key, and
// a click on it reports the name as it was added.
TEST(MRUFileList, AnAmpersandInANameShowsAsItIs) {
    FileMenuWithList menu;
    TMRUFileList& list = menu.List;
    struct {
        const char* Path;
        const char* Shown;
    } const cases[] = {
        {"/web/R&D notes.htm", "1 /web/R&D notes.htm"},
        {"/web/Q&&A/&", "1 /web/Q&&A/&"},
        {"/web/plain.htm", "1 /web/plain.htm"},
    };
    // Each path is added at the top, so it is always the entry at index 2 and always carries the
    // number 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        list.AddToTop(c.Path);
        TMenuItem* entry = menu.File->Items(2);
        EXPECT_EQ(WithoutAccelerator(entry->Caption()), c.Shown);
        EXPECT_TRUE(IsAccel('1', entry->Caption()));
        String reported;
        // The handler is set again on each pass, and a click must hand back the name as it was
        // added, with its ampersands unchanged.
        list.OnMRUItemClick = [&](TObject*, const String& path) { reported = path; };
        entry->Click();
        EXPECT_EQ(reported, c.Path);
    }
}

TEST(MRUFileList, AClickReportsThePathAndTakesTheEntryOutUnlessTold) {
    for (bool removeOnClick : {true, false}) {
        SCOPED_TRACE(removeOnClick ? "removed on click" : "kept on click");
        FileMenuWithList menu;
        TMRUFileList& list = menu.List;
        TMenuItem* file = menu.File;
        list.SetRemoveOnClick(removeOnClick);
        for (const char* path : {"/d.htm", "/c.htm", "/b.htm", "/a.htm"})
            list.AddToTop(path);
        // After /d, /c, /b and /a are added, the menu reads Exit, separator, &1 /a, &2 /b, &3 /c,
        // so index 4 holds /c.htm.
        TMenuItem* third = file->Items(4);
        ASSERT_EQ(third->Caption(), "&3 /c.htm");
        std::vector<String> reported;
        // Opening the clicked file puts it at the top again, which rebuilds the menu while the
        // click is still being handled.
        list.OnMRUItemClick = [&](TObject* sender, const String& path) {
            EXPECT_EQ(sender, third);
            reported.push_back(path);
            // Re-adding the path inside the handler rebuilds the menu. The next check shows that
            // the clicked item is still alive and still has its old caption while the handler
            // runs.
            list.AddToTop(path);
            EXPECT_EQ(static_cast<TMenuItem*>(sender)->Caption(), "&3 /c.htm");
        };

        third->Click();

        EXPECT_EQ(reported, std::vector<String>{"/c.htm"});
        // The handler puts /c.htm back at the top, so the menu is the same whether or not the
        // click removed the entry.
        EXPECT_EQ(Captions(file), (std::vector<String>{"E&xit", "-", "&1 /c.htm", "&2 /a.htm",
                                                       "&3 /b.htm", "&4 /d.htm"}));
        // This handler does not re-add anything, so the click on "&3 /b.htm" shows the
        // RemoveOnClick setting: it leaves either 3 or 4 entries, and 5 or 6 menu items once Exit
        // and the separator are counted.
        list.OnMRUItemClick = [&](TObject*, const String& path) { reported.push_back(path); };
        file->Items(4)->Click();
        EXPECT_EQ(reported, (std::vector<String>{"/c.htm", "/b.htm"}));
        EXPECT_EQ(list.Items().Count(), removeOnClick ? 3 : 4);
        EXPECT_EQ(file->Count(), removeOnClick ? 5 : 6);
    }
}

TEST(MRUFileList, TheListIsSavedWholeUnderItsKeyAndLoadedWhenTheFormIsLoaded) {
    {
        TRegistry reg;
        // Five values F0 to F4 are written before the list is created, so loading has something to
        // read.
        reg.OpenKey(StoredKey, true);
        for (int i = 0; i < 5; ++i)
            reg.WriteString("F" + IntToStr(i), "/old" + IntToStr(i));
    }
    {
        TComponent owner(nullptr);
        TMRUFileList* list = NewFileList(owner, nullptr);
        EXPECT_EQ(list->Items().Count(), 5);
        // Lowering the limit trims the five loaded entries before the three new paths push the
        // rest out.
        list->SetMaximum(3);
        for (const char* path : {"/web/c.htm", "/web/b.htm", "/web/a.htm"})
            list->AddToTop(path);
    }

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(StoredKey, false));
    TStringList names;
    reg.GetValueNames(&names);
    // Only three values remain, so F3 and F4 from the earlier write are gone: the key holds the
    // saved list and nothing else.
    ASSERT_EQ(names.Count(), 3);
    const char* expected[] = {"/web/a.htm", "/web/b.htm", "/web/c.htm"};
    // Values are named F followed by the entry's index, newest first, each written as a string.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(names[i], "F" + IntToStr(i));
        EXPECT_EQ(reg.GetDataType(names[i]), rdString);
        EXPECT_EQ(reg.ReadString(names[i]), expected[i]);
    }

    // Values that hold no path are left out; the others come in the order they stand.
    reg.WriteString("F3", "");
    // F4 becomes binary data, which holds no path, just as the empty F3 does.
    unsigned char bytes[] = {1, 2};
    reg.WriteBinaryData("F4", bytes, sizeof bytes);
    reg.WriteString("Extra", "/web/d.htm");
    TComponent owner(nullptr);
    auto* menu = new TMainMenu(&owner);
    TMenuItem* file = NewItem(&owner, menu->Items(), "&File");
    NewItem(&owner, file, "E&xit");
    TMRUFileList* list = NewFileList(owner, file);
    // The empty F3 and the binary F4 are skipped. "Extra" is read even though its name does not
    // follow the F pattern, and with a limit of 12 all four paths fit.
    EXPECT_EQ(Captions(file), (std::vector<String>{"E&xit", "-", "&1 /web/a.htm", "&2 /web/b.htm",
                                                   "&3 /web/c.htm", "&4 /web/d.htm"}));
    list->SetAutoSave(false);
}
