// Scheme E, the CX Server settings file: double Blowfish under the built-in
// server-settings keys.
#include "crypto/cipher_runs.h"
#include "crypto/compression_framing.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"
#include "util/guard.h"

namespace CommonModule {

// Frames the text first and pads it second, and the closing CR is added after Base64, so it is not
// part of the cipher text.
std::string encryptCXServerPrefs(const std::string& text) {
    return Guarded("CommonModule.encryptCXServerPrefs", [&] {
        const std::string padded = withCRPadding(frameForEncryption(text), kBlowfishPadding);
        const std::string cipherText =
            encryptDoubleBlowfish(padded, keyCXServerPrefs(1), keyCXServerPrefs(2));
        return platform::Base64Encode(cipherText) + "\r";
    });
}

// The key pair goes in the same order as in encryptCXServerPrefs; a change on one side alone
// breaks the round trip. The text from readDoubleBlowfish is returned as it comes.
std::string decryptCXServerPrefs(const std::string& text) {
    return Guarded("CommonModule.decryptCXServerPrefs", [&] {
        return readDoubleBlowfish(platform::Base64Decode(text), keyCXServerPrefs(1),
                                  keyCXServerPrefs(2));
    });
}

}  // namespace CommonModule
