// Applying a loaded data file to the program: loadMasterData decides the
// store's version, takes the recovery questions, the recovery value and the
// still-enciphered vault block of a version-2.0 store (or reads a version-1.0
// store whole), places the main, add/edit, login and floater windows, and
// sets every preference together with the control that shows it.
#pragma once

#include <string>

namespace CommonModule {

// text: the decrypted data file, just parsed into prefDict. Values come from
// prefDict, or, while readPrefsSequentially is set, one record after another
// from the front of a copy of text (the first product generation's version-
// 1.0 files). A text without a version gets the defaults of a new data file
// for the account "Default". The preferences are applied only when every
// record read before them was present. The sequential mode ends with the
// load. No error box: failures pass to the caller.
void loadMasterData(const std::string& text);

}  // namespace CommonModule
