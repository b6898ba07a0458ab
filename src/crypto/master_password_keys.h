// The master password's data key (the AES key of every vault block), the
// keyed hash of the recovery answers and the recovery value that combines
// them. Hex texts are upper case, two digits per byte. No state, no window,
// no message: unusable input gives the empty result.
#pragma once

#include <string>
#include <vector>

namespace Module1 {

// Two upper-case hexadecimal digits per byte.
std::string toHexString(const std::string& bytes);

// The digit-wise XOR of two hex texts of the same length, letter case aside:
// the empty text when a is empty or the lengths differ, "ConversionError"
// when either holds a character that is not a hexadecimal digit.
std::string xorHexStrings(const std::string& a, const std::string& b);

// The HMAC-SHA-256, under the built-in answers key, of all answers lower-cased
// and joined, as 64 hex digits; the empty text for no answers.
std::string hashRecoveryAnswers(const std::vector<std::string>& answers);

// The 32-byte data key of a password, exactly as typed.
std::string hashMasterPassword(const std::string& password);

// One byte per digit pair; empty for an odd length or a non-hex character.
std::string hexToBytes(const std::string& hex);

// Every character is a hexadecimal digit (true for the empty text).
bool isHexString(const std::string& text);

// Whether the password's data key opens the vault block: it decrypts to a
// text that begins with "x".
bool isMasterPasswordCorrect(const std::string& vaultText, const std::string& password);

// The recovery value of a store written under password: the hex of its data
// key masked by the hash of the answers; the empty text with no answers.
// The store writer passes the master password in force; a text written
// under another password carries no recovery value at all, since the value
// is that password's key, merely masked.
std::string recoveryValue(const std::string& password, const std::vector<std::string>& answers);

// The data key a recovery value gives back under the typed answers; right
// answers (letter case aside) give the key of the password it was made with,
// wrong ones another key, and an empty or damaged value the empty text.
std::string dataKeyFromRecoveryValue(const std::string& value,
                                     const std::vector<std::string>& answers);

}  // namespace Module1
