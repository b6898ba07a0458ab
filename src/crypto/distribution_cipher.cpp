// Scheme D, the password layer of distribution files: AES-128 over the raw
// data-file cipher text, nothing compressed.
#include "crypto/cipher_runs.h"
#include "crypto/compression_framing.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"
#include "util/guard.h"

namespace CommonModule {
namespace {

constexpr size_t kAesBlock = 16;

// The whole blocks at the start of data deciphered under key, without the
// fill: the end of a text that broke off is not needed for its start.
std::string leadingBlocksDeciphered(const std::string& key, std::string_view data) {
    platform::AES_ECB cipher(key);
    cipher.SetPadding(false);
    return decryptRun(cipher, std::string(data.substr(0, data.size() / kAesBlock * kAesBlock)));
}

}  // namespace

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

bool isDamagedForDistribution(std::string_view text, const std::string& password) {
    // Only the blocks of the frame's start are deciphered, from the Base64
    // that holds them: a large file costs no more than a small one.
    constexpr size_t kStartBlocksBytes =
        (3 + kFrameStartBytes + kAesBlock - 1) / kAesBlock * kAesBlock;
    constexpr size_t kStartBase64 = (kStartBlocksBytes + 2) / 3 * 4;
    std::string_view line = text.substr(0, kStartBase64);
    line = line.substr(0, line.find('\r'));
    const std::string bytes = platform::Base64Decode(line.substr(0, line.size() / 4 * 4));
    const std::string layer = leadingBlocksDeciphered(distributionKey(password), bytes);
    return startsAsFrame(leadingBlocksDeciphered(dataFileKey(), layer));
}

}  // namespace CommonModule
