/*
 * Hashes the salt and text together, then writes the digest as hex digits, high half first.
 */
#include "crypto/salted_digest.h"

#include "builtin_values.h"
#include "framework/event_loop.h"
#include "platform/crypto_engine.h"

namespace CommonModule {

std::string saltedMD5Hex(const std::string& text) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    platform::MD5Digest digest;
    digest.Update(BuiltinValues::DigestSalt + text);
    std::string hex;
    for (unsigned char byte : digest.Final()) {
        hex.push_back(kHexDigits[byte >> 4]);
        hex.push_back(kHexDigits[byte & 0x0F]);
        // Other events may run here, so shared state can change before the function returns.
        fw::yieldToEventLoop();
    }
    return hex;
}

}  // namespace CommonModule
