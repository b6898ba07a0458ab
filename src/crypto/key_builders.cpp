/*
 * Supplies the key strings for the ciphers by two routes: pairs of built-in code arrays, of which
 * a selector picks one, and keys derived by HMAC-SHA-256 or MD5 from built-in values and, except
 * for the data-file key, a password. No state is kept, so equal arguments give equal keys.
 * Changing a built-in value or a derivation therefore cuts off data enciphered under the former
 * key.
 */
#include "crypto/key_builders.h"

#include <cstddef>

#include "builtin_values.h"
#include "platform/crypto_engine.h"
#include "util/guard.h"

namespace CommonModule {
namespace {

// N is taken from the array's type, so a zero code is copied like any other and does not end the
// key early.
template <size_t N>
std::string fromCodes(const unsigned char (&codes)[N]) {
    std::string key;
    key.reserve(N);
    for (unsigned char code : codes)
        key.push_back(static_cast<char>(code));
    return key;
}

template <size_t N1, size_t N2>
std::string pick(int selector, const unsigned char (&key1)[N1], const unsigned char (&key2)[N2]) {
    return selector == 1 ? fromCodes(key1) : fromCodes(key2);
}

std::string hmac(const std::string& key, const std::string& message) {
    platform::HMAC_SHA_256 mac(key);
    mac.Update(message);
    return mac.Final();
}

}  // namespace

std::string keyPreferences(int selector) {
    return pick(selector, BuiltinValues::LegacyDataFileKey1, BuiltinValues::LegacyDataFileKey2);
}

std::string keyImportExportPrefs(int selector) {
    return pick(selector, BuiltinValues::LegacyJobFileKey1, BuiltinValues::LegacyJobFileKey2);
}

std::string keyCXServerPrefs(int selector) {
    return pick(selector, BuiltinValues::ServerSettingsKey1, BuiltinValues::ServerSettingsKey2);
}

std::string keyNews(int selector) {
    return Guarded("CommonModule.keyNews", [&] {
        return pick(selector, BuiltinValues::NewsKey1, BuiltinValues::NewsKey2);
    });
}

std::string dataFileKey() {
    return hmac(BuiltinValues::DataFileDerivationKey, BuiltinValues::DataFileDerivationMessage);
}

std::string vaultKey(const std::string& password) {
    return hmac(BuiltinValues::VaultDerivationKey, password);
}

std::string jobFileKey(const std::string& password) {
    return hmac(BuiltinValues::JobFileDerivationKey, password);
}

// The password comes first and the salt second; the order is part of the derivation.
std::string distributionKey(const std::string& password) {
    return platform::MD5(password + BuiltinValues::DistributionSalt);
}

}  // namespace CommonModule
