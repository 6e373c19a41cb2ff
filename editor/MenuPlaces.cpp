#include "editor/MenuPlaces.h"

#include <algorithm>

void TMenuPlaces::AddGroups(TMenuItem* menu, std::initializer_list<String> groups) {
    for (const String& group : groups)
        FGroups.push_back({menu, group});
}

TMenuItem* TMenuPlaces::Add(TComponent* owner, TMenuItem* menu, const String& group,
                            const String& name, const String& caption) {
    TMenuItem* item = AddItem(owner, menu, name, caption);
    FPlaced.push_back({menu, group, item});
    return item;
}

void TMenuPlaces::Arrange() {
    CheckGroupsKnown();
    std::vector<TMenuItem*> menus;
    for (const TGroup& group : FGroups)
        if (std::find(menus.begin(), menus.end(), group.Menu) == menus.end())
            menus.push_back(group.Menu);
    for (TMenuItem* menu : menus) {
        int index = 0;
        for (TMenuItem* item : ItemsInGroupOrder(menu)) {
            menu->Remove(item);
            menu->Insert(index++, item);
        }
    }
}

std::vector<TMenuItem*> TMenuPlaces::ItemsInGroupOrder(TMenuItem* menu) const {
    std::vector<TMenuItem*> items;
    for (const TGroup& group : FGroups)
        if (group.Menu == menu)
            for (const TPlacedItem& placed : FPlaced)
                if (placed.Menu == menu && placed.Group == group.Name)
                    items.push_back(placed.Item);
    return items;
}

void TMenuPlaces::CheckGroupsKnown() const {
    for (const TPlacedItem& placed : FPlaced) {
        bool known = std::any_of(FGroups.begin(), FGroups.end(), [&placed](const TGroup& group) {
            return group.Menu == placed.Menu && group.Name == placed.Group;
        });
        if (!known)
            throw EMenuError("The menu has no group \"" + placed.Group + "\" for " +
                             placed.Item->Name());
    }
}
