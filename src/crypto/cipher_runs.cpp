/*
 * Runs a block cipher over a whole text in one call and stacks two Blowfish passes on top of that.
 * Encrypting goes under key 1 and then key 2, so decrypting has to peel key 2 off first. The older
 * file form is read on from there: its tail is cut and the rest is decompressed. A failed decipher
 * comes out as an empty string, which the later steps pass on as empty.
 */
#include "crypto/cipher_runs.h"

#include "crypto/compression_framing.h"

namespace CommonModule {
namespace {

constexpr size_t kBlowfishBlock = 8;

// Whether the last block of data, deciphered under key, ends in a valid
// PKCS#7 fill: a whole run could not succeed otherwise.
bool lastBlockHasValidFill(const std::string& data, const std::string& key) {
    if (data.empty() || data.size() % kBlowfishBlock != 0) return false;
    platform::BlowfishECB cipher(key);
    // With padding off the fill bytes come out as data and can be checked here. ECB deciphers each
    // block independently, so the last one needs nothing before it.
    cipher.SetPadding(false);
    const std::string last = decryptRun(cipher, data.substr(data.size() - kBlowfishBlock));
    if (last.size() != kBlowfishBlock) return false;
    const auto fill = static_cast<unsigned char>(last.back());
    if (fill < 1 || fill > kBlowfishBlock) return false;
    // A fill of 3 checks bytes 5, 6 and 7 for the value 3; a fill of 8 checks the whole block.
    for (size_t i = kBlowfishBlock - fill; i < kBlowfishBlock; ++i) {
        if (static_cast<unsigned char>(last[i]) != fill) return false;
    }
    return true;
}

}  // namespace

std::string encryptRun(platform::BlockCipher& cipher, const std::string& plain) {
    std::string out = cipher.Encrypt(plain);
    out += cipher.FinishEncrypt();
    return out;
}

std::string decryptRun(platform::BlockCipher& cipher, const std::string& data) {
    std::string out = cipher.Decrypt(data);
    out += cipher.FinishDecrypt();
    // Bytes already deciphered are dropped too, so no caller sees part of a text.
    if (cipher.Failed()) return {};
    return out;
}

std::string withCRPadding(const std::string& text, size_t count) {
    std::string padded;
    padded.reserve(text.size() + count);
    padded += text;
    padded.append(count, '\r');
    return padded;
}

std::string withoutTail(const std::string& text, size_t count) {
    return std::string(withoutTailView(text, count));
}

std::string_view withoutTailView(const std::string& text, size_t count) {
    // Without this test the unsigned subtraction below would wrap for a short text.
    if (text.size() <= count) return {};
    return std::string_view(text).substr(0, text.size() - count);
}

std::string encryptDoubleBlowfish(const std::string& plain, const std::string& key1,
                                  const std::string& key2) {
    platform::BlowfishECB first(key1);
    platform::BlowfishECB second(key2);
    return encryptRun(second, encryptRun(first, plain));
}

std::string decryptDoubleBlowfish(const std::string& data, const std::string& key1,
                                  const std::string& key2) {
    if (!lastBlockHasValidFill(data, key2)) return {};
    platform::BlowfishECB outer(key2);
    const std::string inner = decryptRun(outer, data);
    if (inner.empty()) return {};
    platform::BlowfishECB first(key1);
    return decryptRun(first, inner);
}

std::string readDoubleBlowfish(const std::string& data, const std::string& key1,
                               const std::string& key2) {
    const std::string plain = decryptDoubleBlowfish(data, key1, key2);
    // The view borrows plain's bytes, so plain must live until decompressText returns.
    return decompressText(withoutTailView(plain, kBlowfishPadding));
}

}  // namespace CommonModule
