#pragma once
// A recent-files list's entries, picked from the menu as the user picks them.

#include "platform/Menus.h"
#include "services/MRULiss.h"

namespace TestSupport {

// The menu item a recent-files list shows for path. Raises when the
// list holds no such entry.
inline TMenuItem& RecentEntry(const TMRUFileList& list, const String& path) {
    int number = 0; // the list's own IndexOf ignores case, as two entries may not
    for (int i = 0; i < list.Items().Count() && number == 0; ++i)
        if (list.Items()[i] == path)
            number = i + 1;
    // Entries go into the list's menu, or after it when it has no items of its own; the
    // submenu that may hold them is an item of the list's too.
    const TMenuItem* menu = list.FileMenu();
    if (menu && menu->Count() == 0)
        menu = menu->Parent();
    auto find = [number](const TMenuItem& items, auto& self) -> TMenuItem* {
        for (int i = 0; i < items.Count(); ++i) {
            auto* entry = dynamic_cast<TMRUMenuItem*>(items.Items(i));
            if (entry && entry->EntryNumber() == number)
                return entry;
            if (entry && entry->EntryNumber() == 0)
                if (TMenuItem* inner = self(*entry, self))
                    return inner;
        }
        return nullptr;
    };
    TMenuItem* found = number > 0 && menu ? find(*menu, find) : nullptr;
    if (!found)
        throw Exception("no recent entry for " + path + " in " + list.Name());
    return *found;
}

} // namespace TestSupport
