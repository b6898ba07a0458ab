// State that the main window keeps for the rest of the program.
// Which of the two windows is in use lives with the store
// (store/main_window_in_use.h), which saves it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MainWindowState {

// --- The clipboard the program filled ---

// The text the program last put on the clipboard; a lock empties the
// clipboard only while it still holds this text.
extern std::string LastClipboardCopy;

// --- The service picker and the housekeeping ---

// The type filter of the service list: "" for every kind, or "Login",
// "Bookmark", "Textclip", "Other". Kept in memory only.
extern std::string serviceTypeFilter;
// The rows of the last rebuild, in its order (names with "&" doubled).
extern std::vector<std::string> displayedServiceNames;
// Set while the service list is rebuilt; its change handler then does nothing.
extern bool isRebuildingServiceMenu;
// The rebuilds of the service list that reached the shown service's labels,
// so that a caller learns whether one it would start is already done.
extern uint64_t serviceMenuRebuilds;
// Set at the first edit of the search text; from then on every rebuild gives
// the focus back to the search field of the window that shows.
extern bool isSearchFieldEdit;
// Ticks of the last mouse-down in either window's search field.
extern int64_t lastSearchClickTicks;
// The clock's second modulo 15 at the previous quarter-minute timer run; -1
// until its first run, so that a first run on a quarter ticks.
extern int64_t lastQuarterRemainder;
// Set by the first run of the main window's close handling.
extern bool mainWindowCloseDone;
// How many HeldServiceMenuRebuilds (held_service_menu_rebuilds.h) live;
// while any does, a rebuild of the service list only marks it stale.
extern int serviceMenuRebuildHolds;
// Set by a rebuild held back, cleared by every rebuild done.
extern bool isServiceMenuStale;

// --- The page-title fetch of an add ---

// Set while an add waits for a page's title; an activation of the main
// window meanwhile leaves the auto-lock suspended.
extern bool pageTitleFetchWaiting;

}  // namespace MainWindowState
