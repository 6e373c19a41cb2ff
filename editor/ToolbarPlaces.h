#pragma once
// Named places on the main window's toolbars (editor/NamedPlaces.h). The shell makes each toolbar
// with its groups in their order; a feature puts a button into a group, found by its toolbar and
// the group's name.

#include "editor/NamedPlaces.h"

#include <initializer_list>

class TQmToolbar;
class TQmToolbarButton;

class TToolbarPlaces {
public:
    // Groups at the end of the toolbar's groups.
    void AddGroups(TQmToolbar* toolbar, std::initializer_list<String> groups);
    // The button takes its place in the group when the toolbars are arranged.
    void Put(TQmToolbar* toolbar, const String& group, TQmToolbarButton* button);
    // Lines each toolbar's buttons up in the order of their groups, before the toolbar takes its
    // order from their places as the window finishes loading. A button in a group its toolbar does
    // not have is an error of the program's making, raised here.
    void Arrange();

private:
    TNamedPlaces<TQmToolbar, TQmToolbarButton> FPlaces;
};
