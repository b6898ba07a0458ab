// Scheme B, the distribution-jobs file, keyed by the master password.
#include "crypto/cipher_runs.h"
#include "crypto/compression_framing.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"
#include "util/guard.h"

namespace CommonModule {

// The text is framed, then padded, then enciphered, then put in Base64. decryptImportExportPrefs
// undoes the AES steps in reverse, so kAesPadding and the key derivation must match on both sides.
std::string encryptImportExportPrefs(const std::string& text, const std::string& masterPassword) {
    return Guarded("CommonModule.encryptImportExportPrefs", [&] {
        platform::AES_ECB cipher(jobFileKey(masterPassword));
        const std::string padded = withCRPadding(frameForEncryption(text), kAesPadding);
        return platform::Base64Encode(encryptRun(cipher, padded));
    });
}

std::string decryptImportExportPrefs(const std::string& text, const std::string& masterPassword) {
    return Guarded("CommonModule.decryptImportExportPrefs", [&] {
        const std::string bytes = platform::Base64Decode(text);
        // Bytes in the older double Blowfish form need no password and are tried first. A
        // non-empty result is the answer; an empty one sends the same bytes on to the AES form.
        std::string plain =
            readDoubleBlowfish(bytes, keyImportExportPrefs(1), keyImportExportPrefs(2));
        if (!plain.empty()) return plain;
        platform::AES_ECB cipher(jobFileKey(masterPassword));
        const std::string deciphered = decryptRun(cipher, bytes);
        return decompressText(withoutTailView(deciphered, kAesPadding));
    });
}

}  // namespace CommonModule
