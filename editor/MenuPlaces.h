#pragma once
// Named places in the main window's menus. The shell makes each menu with its groups in their
// order; a feature puts an item into a group, found by its menu and the group's name. Once every
// feature has built, the items are arranged group by group, each group's in the order they were
// added, so an item's place never depends on another feature's items or on the order in which
// the features were made.

#include "platform/Menus.h"

#include <initializer_list>
#include <vector>

class TMenuPlaces {
public:
    // Groups at the end of the menu's groups.
    void AddGroups(TMenuItem* menu, std::initializer_list<String> groups);
    // Makes the item in the menu; it takes its place in the group when the menus are arranged.
    TMenuItem* Add(TComponent* owner, TMenuItem* menu, const String& group, const String& name,
                   const String& caption);
    // Puts each menu's grouped items first, in the order of their groups, and the menu's other
    // items after them in the order they have. An item in a group its menu does not have is an
    // error of the program's making, raised here.
    void Arrange();

private:
    struct TGroup {
        TMenuItem* Menu;
        String Name;
    };
    struct TPlacedItem {
        TMenuItem* Menu;
        String Group;
        TMenuItem* Item;
    };
    std::vector<TMenuItem*> ItemsInGroupOrder(TMenuItem* menu) const;
    void CheckGroupsKnown() const;

    std::vector<TGroup> FGroups;
    std::vector<TPlacedItem> FPlaced;
};
