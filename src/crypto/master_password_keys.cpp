/*
 * Turns the master password into the data key and lets that key be masked and regained through the
 * recovery answers. recoveryValue XORs the key's hex digits with the hash of the answers, and
 * dataKeyFromRecoveryValue applies the same XOR again to get the key back. The hex helpers report
 * bad input through their return values, which lets the two recovery functions chain them without
 * checks in between.
 */
#include "crypto/master_password_keys.h"

#include "builtin_values.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "framework/text.h"
#include "platform/crypto_engine.h"

namespace Module1 {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// 0 to 15, or -1 for anything but "0"-"9", "A"-"F", "a"-"f".
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string toHexString(const std::string& bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The byte is taken as unsigned so that values above 127 give an index from 0 to 15: 0xAF
    // yields 10 and 15, hence "AF".
    for (unsigned char byte : bytes) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 15];
    }
    return hex;
}

std::string xorHexStrings(const std::string& a, const std::string& b) {
    if (a.empty() || fw::len(a) != fw::len(b)) return {};
    // Equal in characters but not in bytes: one of them holds a character
    // beyond ASCII, which is no hexadecimal digit.
    if (a.size() != b.size()) return "ConversionError";
    std::string result;
    result.reserve(a.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const int x = digitValue(a[i]);
        const int y = digitValue(b[i]);
        if (x < 0 || y < 0) return "ConversionError";
        // XOR with the same digit twice restores the first: A with 3 is 10 ^ 3 = 9, and 9 ^ 3 is
        // 10 again.
        result += kHexDigits[x ^ y];
    }
    return result;
}

std::string hashRecoveryAnswers(const std::vector<std::string>& answers) {
    if (answers.empty()) return {};
    std::string joined;
    // The answers are joined in the order given, so they must be supplied in the same order when
    // the hash is made again.
    for (const std::string& answer : answers)
        joined += fw::lowerCase(answer);
    platform::HMAC_SHA_256 mac(BuiltinValues::RecoveryAnswersKey);
    mac.Update(joined);
    return toHexString(mac.Final());
}

std::string hashMasterPassword(const std::string& password) {
    return CommonModule::vaultKey(password);
}

std::string hexToBytes(const std::string& hex) {
    // The even length guarantees that hex[i + 1] exists, and the digit test keeps -1 out of the
    // sum below. "4F" becomes 4 * 16 + 15 = 79.
    if (hex.size() % 2 != 0 || !isHexString(hex)) return {};
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        bytes += static_cast<char>(digitValue(hex[i]) * 16 + digitValue(hex[i + 1]));
    }
    return bytes;
}

bool isHexString(const std::string& text) {
    for (char c : text) {
        if (digitValue(c) < 0) return false;
    }
    return true;
}

bool isMasterPasswordCorrect(const std::string& vaultText, const std::string& password) {
    const std::string plain =
        CommonModule::decryptWithMasterKey(vaultText, hashMasterPassword(password));
    // The emptiness test must come first, since it guards the reading of plain[0].
    return !plain.empty() && (plain[0] == 'x' || plain[0] == 'X');
}

std::string recoveryValue(const std::string& password, const std::vector<std::string>& answers) {
    return xorHexStrings(toHexString(hashMasterPassword(password)), hashRecoveryAnswers(answers));
}

std::string dataKeyFromRecoveryValue(const std::string& value,
                                     const std::vector<std::string>& answers) {
    // Both failures of the XOR end as the empty key: "ConversionError" has 15 characters, an odd
    // length, so hexToBytes rejects it.
    return hexToBytes(xorHexStrings(value, hashRecoveryAnswers(answers)));
}

}  // namespace Module1
