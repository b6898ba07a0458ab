// The master store text: the whole name/value text of a data file, rebuilt
// from the program-wide state at every save. Three sections in this order:
// the head (version, window places, the recovery questions and the recovery
// value), the vault record "xCoreVaultx" (credentials, recovery answers, the
// online-sync account and the services, enciphered with scheme C) and the
// preference records. The same builder makes the encrypted export, export
// jobs, the online-sync upload and the CX Server payload.
#pragma once

#include <string>
#include <vector>

namespace CommonModule {

// categoryFilter: empty writes every service; otherwise only services whose
// category equals one of its entries (letter case aside). Tombstones go into
// a filtered text only when "Deleted" is an entry.
// password: the key material of the vault block. Only when it is exactly the
// master password in force does the text carry the recovery questions and
// answers, the previous master password and the recovery value; under any
// other password the vault's "xMasterPasswordx" holds that password.
// The online-sync account goes only into a text under the master password.
// Sets binarySettings (own password only), coreVaultBlock (own password and
// every service only: the account's own block) and writtenServiceCount. No
// error box: failures pass to the caller.
std::string buildMasterNameValuePairs(const std::vector<std::string>& categoryFilter,
                                      const std::string& password);

// The text of a distribution file for others: the version and the vault
// block under password, which holds "xMasterPasswordx" (that password),
// "xServiceCountx" and the services categoryFilter passes (as above). No
// window places, recovery questions, answers or value, no earlier master
// password, online-sync account or preferences, whatever the password. Sets
// writtenServiceCount only. No error box: failures pass to the caller.
std::string buildDistributionNameValuePairs(const std::vector<std::string>& categoryFilter,
                                            const std::string& password);

// Once the store is loaded: copies the places of the main, add/edit and login
// windows and the main window's selected category and service into the
// variables the builder writes, and sets windowStatesChanged. Before that it
// does nothing. No error box: failures pass to the caller.
void saveWindowStates();

}  // namespace CommonModule
