// Builders of stored forms from the facilities alone, so the schemes are
// checked against an independent reading of their layout.
#pragma once

#include <string>

#include "crypto/compression_framing.h"
#include "platform/crypto_engine.h"

namespace cipher_test {

inline std::string run(platform::BlockCipher&& cipher, const std::string& plain) {
    std::string out = cipher.Encrypt(plain);
    return out + cipher.FinishEncrypt();
}

inline std::string hmac(const std::string& key, const std::string& message) {
    platform::HMAC_SHA_256 mac(key);
    mac.Update(message);
    return mac.Final();
}

// Blowfish under key 1, then key 2, of the frame and 7 CR: the older forms.
inline std::string doubleBlowfishForm(const std::string& text, const std::string& key1,
                                      const std::string& key2) {
    const std::string inner =
        run(platform::BlowfishECB(key1), CommonModule::compressText(text) + std::string(7, '\r'));
    return run(platform::BlowfishECB(key2), inner);
}

inline std::string aesForm(const std::string& text, const std::string& key) {
    return run(platform::AES_ECB(key), CommonModule::compressText(text) + std::string(31, '\r'));
}

}  // namespace cipher_test
