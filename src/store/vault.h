// Opening the vault block of a data file: the test of the key and the load of
// what the block holds (credentials, recovery answers, the online-sync
// account, every service).
#pragma once

#include <string>

namespace CommonModule {

// vaultText: the vault block (coreVaultBlock); key: the 32-byte vault key
// (hashMasterPassword of a password, or the key the recovery answers give).
// Resets categoryList to the five built-in words on every call. A key that
// does not open the block gives false and changes nothing else: the vault
// flag is clear, and credentials, answers, clue list and services stay. A key
// that opens it adds the inner text's records to prefDict (in place of any
// vault records found there before) and loads everything from them, giving
// true. Nothing is applied unless the whole vault was read. No error box:
// failures pass to the caller.
bool openCoreVault(const std::string& vaultText, const std::string& key);

}  // namespace CommonModule
