// The main window's service list rebuilds held back: while one of these
// lives, a rebuild only takes the category it would list (the category
// popups' next refill selects it) and marks the list stale. The organiser,
// shown modally over the main window, which takes no input meanwhile, holds
// the rebuilds its refills of the category popups start and rebuilds the
// list once when it closes.
#pragma once

#include "mainwindow/main_window_state.h"

namespace MainWindowState {

class HeldServiceMenuRebuilds {
public:
    HeldServiceMenuRebuilds() { ++serviceMenuRebuildHolds; }
    ~HeldServiceMenuRebuilds() { --serviceMenuRebuildHolds; }
    HeldServiceMenuRebuilds(const HeldServiceMenuRebuilds&) = delete;
    HeldServiceMenuRebuilds& operator=(const HeldServiceMenuRebuilds&) = delete;
};

}  // namespace MainWindowState
