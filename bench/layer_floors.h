// The floors of the data file's reading and saving: Base64, AES and zlib of
// each stored layer, with none of the store's own work.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "crypto/master_password_keys.h"
#include "platform/crypto_engine.h"
#include "store/master_store_text.h"
#include "store/store_state.h"

namespace bench {

// Undoes Base64, AES and zlib of one stored layer, the floor of a reading.
inline std::string decipherFloor(const std::string& base64, const std::string& key) {
    std::string cipherText = platform::Base64Decode(base64);
    platform::AES_ECB aes(key);
    std::string frame = aes.Decrypt(cipherText);
    frame += aes.FinishDecrypt();
    const size_t size = static_cast<unsigned char>(frame[0]) |
                        static_cast<unsigned char>(frame[1]) << 8 |
                        static_cast<unsigned char>(frame[2]) << 16;
    platform::ZCompression z;
    return z.DecompressBytes(std::string_view(frame).substr(3), size);
}

// zlib, AES and Base64 of one layer, the floor of a save's layer.
inline std::string encipherFloor(const std::string& text, const std::string& key) {
    platform::ZCompression z;
    platform::AES_ECB aes(key);
    std::string out = aes.Encrypt(z.CompressBytes(text));
    out += aes.FinishEncrypt();
    return platform::Base64Encode(out);
}

// A store save's primitives over its two layers, on the store as it stands.
struct SaveFloor {
    explicit SaveFloor(const std::string& password) {
        text = CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, password);
        vaultKey = Module1::hashMasterPassword(password);
        dataKey = CommonModule::dataFileKey();
        // The vault's inner text, as the builder enciphers it.
        inner = CommonModule::decryptWithMasterKey(Store::coreVaultBlock, vaultKey);
    }
    void run() const {
        benchmark::DoNotOptimize(encipherFloor(inner, vaultKey));
        benchmark::DoNotOptimize(encipherFloor(text, dataKey));
    }
    std::string text, vaultKey, dataKey, inner;
};

}  // namespace bench
