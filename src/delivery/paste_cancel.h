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

// Asked at the end of a timed paste's wait and before each element: while
// the keyboard focus is in one of the program's own windows, keys would type
// the secret into the program itself, in clear. Then the paste is cancelled
// as a lock cancels it, the program's copy taken off the clipboard and the
// main window's help line says why; answers whether it stopped the paste.
bool stopPasteIntoProgram();

}  // namespace Module1
