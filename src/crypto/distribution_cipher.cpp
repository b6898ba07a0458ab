// Scheme D, the password layer of distribution files: AES-128 over the raw
// data-file cipher text, nothing compressed.
#include "crypto/cipher_runs.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"
#include "util/guard.h"

namespace CommonModule {

std::string encryptForDistribution(const std::string& bytes, const std::string& password) {
    return GuardedWithMsgbox("CommonModule.encryptForDistribution", [&] {
        platform::AES_ECB cipher(distributionKey(password));
        const std::string padded = withCRPadding(bytes, kDistributionPadding);
        return platform::Base64Encode(encryptRun(cipher, padded)) + "\r";
    });
}

std::string decryptForDistribution(std::string_view text, const std::string& password) {
    return Guarded("CommonModule.decryptForDistribution", [&] {
        platform::AES_ECB cipher(distributionKey(password));
        // A wrong password is noticed by the next layer, which cannot read
        // what comes out; a refused fill gives nothing at all.
        return withoutTail(decryptRun(cipher, platform::Base64Decode(text)), kDistributionPadding);
    });
}

}  // namespace CommonModule
