// The master password set-up: the master password and clue editor shown
// modally for the first password of a new data file, and whenever a login
// finds the account still using its own name as its password. Either way no
// master password of the user's is in force yet.
#pragma once

namespace Module1 {

// Focuses the empty password field, places the editor 20 points right of and
// below the main window, marks a modal window pending and shows the editor
// modally, where Save takes only a typed password; returns when Save, Cancel
// or the close box ended it, true when Save set a master password. False
// leaves none of the user's in force: the caller ends the program.
bool showMasterPasswordSetup();

}  // namespace Module1
