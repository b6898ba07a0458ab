// Scheme A, the data-file cipher, and scheme C, the vault cipher.
#include "crypto/cipher_runs.h"
#include "crypto/compression_framing.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"
#include "util/guard.h"

namespace CommonModule {
namespace {

std::string aesFrameCipherText(const std::string& text, const std::string& key) {
    platform::AES_ECB cipher(key);
    // The order is frame, CR tail, cipher, and readAesFrame undoes it backwards. Both sides must
    // use the same count: cutting more than was added would take bytes off the end of the zlib
    // stream.
    return encryptRun(cipher, withCRPadding(frameForEncryption(text), kAesPadding));
}

std::string readAesFrame(const std::string& data, const std::string& key) {
    platform::AES_ECB cipher(key);
    // A refused fill leaves plain empty; the cut view is then empty as well, and decompressText
    // returns the empty text for it.
    const std::string plain = decryptRun(cipher, data);
    return decompressText(withoutTailView(plain, kAesPadding));
}

}  // namespace

std::string encryptPreferences(const std::string& text, bool base64) {
    const std::string cipherText = aesFrameCipherText(text, dataFileKey());
    return base64 ? platform::Base64Encode(cipherText) + "\r" : cipherText;
}

std::string decryptPreferences(const std::string& data, bool base64) {
    return Guarded("CommonModule.decryptPreferences", [&] {
        const std::string bytes = base64 ? platform::Base64Decode(data) : data;
        // Older files are double Blowfish; that reading is tried first.
        std::string text = readDoubleBlowfish(bytes, keyPreferences(1), keyPreferences(2));
        // Empty here means that the older form did not yield a text, so the same bytes are read
        // again as AES.
        if (!text.empty()) return text;
        return readAesFrame(bytes, dataFileKey());
    });
}

std::string encryptWithMasterKey(const std::string& text, const std::string& password) {
    // The key is derived from the password here, while decryptWithMasterKey takes a key already
    // derived and uses it as it is.
    return platform::Base64Encode(aesFrameCipherText(text, vaultKey(password)));
}

std::string decryptWithMasterKey(std::string_view block, const std::string& key) {
    return readAesFrame(platform::Base64Decode(block), key);
}

}  // namespace CommonModule
