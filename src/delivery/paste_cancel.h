// Stopping a timed or paced paste that is waiting or under way.
#pragma once

namespace Module1 {

// Switches off the main window's paste timers (making the window when there
// is none) and empties pacedPasteQueue. Elements typed already stay typed;
// the text of the paste and the clipboard are left as they are. No error
// box: a failure passes to the caller.
void cancelPendingPaste();

// A lock's cancel: as cancelPendingPaste, and the paste's texts forgotten, so
// that nothing of the password waits in memory to be typed.
void cancelPasteForLock();

}  // namespace Module1
