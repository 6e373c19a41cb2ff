#pragma once
// Named places in what the shell makes for the features to fill, a menu or a toolbar: the shell
// names its groups once, in their order, and a feature puts an item into a group by the group's
// name. Once every feature has built, the items are taken group by group, each group's in the
// order they were put, so an item's place never depends on another feature's items or on the
// order in which the features were made. Menus and toolbars each arrange their own kind of item
// in that order (editor/MenuPlaces.h, editor/ToolbarPlaces.h).

#include "platform/SysUtils.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

template <typename TContainer, typename TItem> class TNamedPlaces {
public:
    struct TPlaced {
        TContainer* Container;
        String Group;
        TItem* Item;
    };

    // Groups at the end of the container's groups.
    void AddGroups(TContainer* container, std::initializer_list<String> groups) {
        for (const String& group : groups)
            FGroups.push_back({container, group});
    }
    void Put(TContainer* container, const String& group, TItem* item) {
        FPlaced.push_back({container, group, item});
    }
    // The container of the group of this name; null when no container has it.
    TContainer* ContainerOf(const String& group) const {
        auto found = std::find_if(FGroups.begin(), FGroups.end(),
                                  [&group](const TGroup& named) { return named.Name == group; });
        return found == FGroups.end() ? nullptr : found->Container;
    }
    // The containers that have groups, in the order their first groups were named.
    std::vector<TContainer*> Containers() const {
        std::vector<TContainer*> containers;
        for (const TGroup& group : FGroups)
            if (std::find(containers.begin(), containers.end(), group.Container) ==
                containers.end())
                containers.push_back(group.Container);
        return containers;
    }
    // The container's items in the order of their groups.
    std::vector<TItem*> ItemsInGroupOrder(const TContainer* container) const {
        std::vector<TItem*> items;
        for (const TGroup& group : FGroups)
            if (group.Container == container)
                for (TItem* item : ItemsIn(container, group.Name))
                    items.push_back(item);
        return items;
    }
    // The group's items in the order they were put.
    std::vector<TItem*> ItemsIn(const TContainer* container, const String& group) const {
        std::vector<TItem*> items;
        for (const TPlaced& placed : FPlaced)
            if (placed.Container == container && placed.Group == group)
                items.push_back(placed.Item);
        return items;
    }
    // The first item put into a group that its container does not have, an error of the
    // program's making; null when every item has its place.
    const TPlaced* FirstWithoutGroup() const {
        auto found = std::find_if(FPlaced.begin(), FPlaced.end(), [this](const TPlaced& placed) {
            return std::none_of(FGroups.begin(), FGroups.end(), [&placed](const TGroup& group) {
                return group.Container == placed.Container && group.Name == placed.Group;
            });
        });
        return found == FPlaced.end() ? nullptr : &*found;
    }

private:
    struct TGroup {
        TContainer* Container;
        String Name;
    };
    std::vector<TGroup> FGroups;
    std::vector<TPlaced> FPlaced;
};
