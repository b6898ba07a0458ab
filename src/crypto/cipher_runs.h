// The steps every file scheme shares: a whole encrypt or decrypt run of a
// cipher object, the fixed CR padding, and the double-Blowfish reading of the
// older file forms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/crypto_engine.h"

namespace CommonModule {

std::string encryptRun(platform::BlockCipher& cipher, const std::string& plain);
// The deciphered bytes; empty when the cipher refused the fill or the length.
std::string decryptRun(platform::BlockCipher& cipher, const std::string& data);

// text followed by count CR bytes.
std::string withCRPadding(const std::string& text, size_t count);
// text without its last count bytes (whatever they are); empty when shorter.
std::string withoutTail(const std::string& text, size_t count);
// The same as a view into text, for a deciphered text that is only passed
// on: no second copy of it is made (nor left in freed memory).
std::string_view withoutTailView(const std::string& text, size_t count);

// Reads the older double-Blowfish form: data deciphered under key 2, then
// under key 1, 7 bytes cut, then decompressed. Empty when the data is not of
// that form; most such data is refused from its last block alone, so an
// AES-form file costs almost nothing here.
std::string readDoubleBlowfish(const std::string& data, const std::string& key1,
                               const std::string& key2);

// The double-Blowfish layers of the CX Server settings file: key 1, then key 2.
std::string encryptDoubleBlowfish(const std::string& plain, const std::string& key1,
                                  const std::string& key2);
std::string decryptDoubleBlowfish(const std::string& data, const std::string& key1,
                                  const std::string& key2);

inline constexpr size_t kAesPadding = 31;
inline constexpr size_t kBlowfishPadding = 7;
inline constexpr size_t kDistributionPadding = 15;

}  // namespace CommonModule
