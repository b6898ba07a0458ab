// The built-in Blowfish key pairs, assembled from character codes at each
// call, and the derivations of the AES keys.
#pragma once

#include <string>

namespace CommonModule {

// Key 1 for the selector 1; key 2 for any other selector.
std::string keyPreferences(int selector);        // legacy data files
std::string keyImportExportPrefs(int selector);  // legacy distribution-jobs files
std::string keyCXServerPrefs(int selector);      // CX Server settings file
// Guarded: "CommonModule.keyNews", the empty text on failure.
std::string keyNews(int selector);

// Scheme A: HMAC-SHA-256 of the built-in message under the built-in key.
std::string dataFileKey();
// Scheme C: HMAC-SHA-256 of the password under the built-in vault key.
std::string vaultKey(const std::string& password);
// Scheme B: HMAC-SHA-256 of the password under the built-in job-file key.
std::string jobFileKey(const std::string& password);
// Scheme D: MD5 of the password followed by the built-in salt (AES-128).
std::string distributionKey(const std::string& password);

}  // namespace CommonModule
