// The master password set-up: the master password and clue editor shown
// modally for the first password of a new data file, and whenever a login
// finds the account still using its own name as its password.
#pragma once

namespace Module1 {

// Focuses and selects the password field, places the editor 20 points right
// of and below the main window, marks a modal window pending, puts the
// master password in force into the field and shows the editor modally;
// returns when Save or Cancel hid it.
void showMasterPasswordSetup();

}  // namespace Module1
