/*
 * Records menu items against named groups and reorders them later. Add makes the item with AddItem
 * and notes its menu and group. Arrange first throws EMenuError for any item whose menu lacks that
 * group, then removes and reinserts each menu's grouped items from index 0 upward.
 */
#include "editor/MenuPlaces.h"

void TMenuPlaces::AddGroups(TMenuItem* menu, std::initializer_list<String> groups) {
    FPlaces.AddGroups(menu, groups);
}

TMenuItem* TMenuPlaces::Add(TComponent* owner, TMenuItem* menu, const String& group,
                            const String& name, const String& caption) {
    TMenuItem* item = AddItem(owner, menu, name, caption);
    FPlaces.Put(menu, group, item);
    return item;
}

void TMenuPlaces::Arrange() {
    if (const auto* placed = FPlaces.FirstWithoutGroup())
        throw EMenuError("The menu has no group \"" + placed->Group + "\" for " +
                         placed->Item->Name());
    for (TMenuItem* menu : FPlaces.Containers()) {
        int index = 0;
        for (TMenuItem* item : FPlaces.ItemsInGroupOrder(menu)) {
            menu->Remove(item);
            menu->Insert(index++, item);
        }
    }
}
