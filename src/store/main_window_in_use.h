// Which of the main window and the floater window is in use; the data file
// stores it.
#pragma once

namespace MainWindowState {

// True while the main window is the window in use, false while the floater
// window stands in for it; saved inverted as "xMainWindowSmallx".
extern bool mainWindowInUse;

}  // namespace MainWindowState
