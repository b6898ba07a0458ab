// Small helpers shared by the crypto engine's OpenSSL units (private to
// src/platform): OpenSSL failures as CryptoError, byte views of strings and
// wiping of secrets.
#pragma once

#include <openssl/crypto.h>
#include <openssl/err.h>

#include <string>

#include "platform/crypto_engine.h"

namespace platform::openssl_support {

// Throws CryptoError naming what failed and OpenSSL's first queued error, and
// empties OpenSSL's error queue.
[[noreturn]] inline void throwError(const char* what) {
    std::string message = std::string("crypto engine: ") + what;
    const unsigned long code = ERR_get_error();
    if (code != 0) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        message += ": ";
        message += text;
    }
    ERR_clear_error();
    throw CryptoError(message);
}

inline const unsigned char* bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

inline unsigned char* bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// Overwrites the string's bytes with zeros (in a way the optimiser keeps) and
// empties it.
inline void cleanse(std::string& s) {
    if (!s.empty()) {
        OPENSSL_cleanse(s.data(), s.size());
    }
    s.clear();
}

}  // namespace platform::openssl_support
