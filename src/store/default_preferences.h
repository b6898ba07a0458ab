// The state of a brand-new, empty data file: an empty preferences dictionary,
// every preference at its default, default window places, no master password,
// no recovery clues, an empty service store with the built-in categories, and
// the windows that show preferences brought into line. Writes nothing to disk.
#pragma once

#include <string>

namespace CommonModule {

// accountName becomes currentUserName unchanged (the empty text included).
// Sets the vault flag, so the caller's next save stores the defaults. No
// error box: failures pass to the caller, with the steps done so far kept.
void setDefaultPreferences(const std::string& accountName);

}  // namespace CommonModule
