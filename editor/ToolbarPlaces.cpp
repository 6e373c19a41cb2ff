/*
 * Forwards groups and buttons to the named-places store; Arrange first raises an Exception naming
 * any button whose group its toolbar lacks, then sets each button's left edge to the summed widths
 * of the buttons before it in group order, so widths 23, 23 and 30 give lefts 0, 23 and 46.
 */
#include "editor/ToolbarPlaces.h"

#include "widgets/QmToolbars.h"

void TToolbarPlaces::AddGroups(TQmToolbar* toolbar, std::initializer_list<String> groups) {
    FPlaces.AddGroups(toolbar, groups);
}

void TToolbarPlaces::Put(TQmToolbar* toolbar, const String& group, TQmToolbarButton* button) {
    FPlaces.Put(toolbar, group, button);
}

void TToolbarPlaces::Arrange() {
    if (const auto* placed = FPlaces.FirstWithoutGroup())
        throw Exception("The toolbar has no group \"" + placed->Group + "\" for " +
                        placed->Item->Name());
    for (TQmToolbar* toolbar : FPlaces.Containers()) {
        int left = 0;
        for (TQmToolbarButton* button : FPlaces.ItemsInGroupOrder(toolbar)) {
            button->SetLeft(left);
            left += button->Width();
        }
    }
}
