#pragma once
// Named places in the main window's menus (editor/NamedPlaces.h). The shell makes each menu with
// its groups in their order; a feature puts an item into a group, found by its menu and the
// group's name.

#include "editor/NamedPlaces.h"
#include "platform/Menus.h"

#include <initializer_list>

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
    TNamedPlaces<TMenuItem, TMenuItem> FPlaces;
};
