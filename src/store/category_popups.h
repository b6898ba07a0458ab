// The category controls of the add/edit, main and floater windows, and the
// picker's selection. The decisions are made here; every write into a control
// goes through Store::storeControls().
#pragma once

#include <string>

namespace Module1 {

// Refills the add/edit window's category combo box and popup (no "All") and
// the main and floater windows' category popups (with a separator after
// "CXDistribution") from categoryList, then selects lastSelectedCategory.
void rebuildCategoryPopups();

// The pickers once the login or the recovery opened the vault:
// rebuildCategoryPopups, then the service list rebuilt and the shown
// service's labels set, and the main window's popups copied into the
// floater window. The category popup's change rebuilds the list when the
// selected row moves; a second rebuild follows only where it would differ
// (none happened, or that one filtered by another category than the popup
// now shows), since each costs a filter and sort of every service.
void refillPickersAfterLoad();

// Selects the category row with that text (row 0, "All", when none has it):
// in both pickers while neither window is shown, else as a click in the one
// that is shown. Sets categoryRowSelected.
void selectCategoryRow(const std::string& name);

// Selects the ServiceMenu row with that text (row 0 when none has it) in the
// main and the floater window.
void selectCategoryByText(const std::string& text);

// Whether the picker's category rule lets the service at index in under the
// category filter: "All", its own category, or the kind views "Bookmark"
// (bookmarks filed anywhere) and "TextClip" (text clips filed anywhere).
bool categoryFilterLetsIn(const std::string& filter, int index);

// The store index of the service the main window's ServiceMenu shows
// selected: the first live service of that name that the selected category
// lets in. -1 for the empty-list row " " and when there is none; never a
// tombstone.
int findSelectedServiceIndex();

}  // namespace Module1
