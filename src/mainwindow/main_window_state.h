// State that the main window keeps for the rest of the program.
#pragma once

namespace MainWindowState {

// True while the main window is the window in use, false while the floater
// window stands in for it; saved inverted as "xMainWindowSmallx".
extern bool mainWindowInUse;

}  // namespace MainWindowState

// --- The clipboard the program filled ---
#include <string>

namespace MainWindowState {

// The text the program last put on the clipboard; a lock empties the
// clipboard only while it still holds this text.
extern std::string LastClipboardCopy;

}  // namespace MainWindowState
