/*
 * Checks the chain that leads from a master password or a set of recovery answers to the key of
 * the vault. The password gives a 32-byte data key, the joined answers give a hash of the same
 * length, and the two combined by XOR form the recovery value. Combining that value with the same
 * answers again returns the data key, which opens the vault without the password. The hex helpers
 * come first because the later tests build their expected values with them.
 */
#include "crypto/master_password_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "builtin_values.h"
#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"
#include "store/session_state.h"

namespace {

using namespace Module1;
using Strings = std::vector<std::string>;

TEST(HexTexts, ToHexStringIsTwoUpperCaseDigitsPerByte) {
    // The length is passed because the bytes begin with a zero, at which a plain C string would
    // end.
    EXPECT_EQ(toHexString(std::string("\x00\x1F\xA0", 3)), "001FA0");
    EXPECT_EQ(toHexString(""), "");
}

// Lengths are compared first and in characters: unequal ones give an empty text, and only then
// does a bad digit give "ConversionError". So the two-byte "é" against "00" is one character
// against two and gives "". In the row before it the literal is split, since "\xA9" followed
// directly by 0 would be read as one longer escape.
TEST(HexTexts, XorHexStrings) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    } cases[] = {
        {"0f", "F0", "FF"},
        {"ab", "01", "AA"},
        {"", "", ""},
        {"", "12", ""},
        {"123", "12", ""},
        {"AG", "00", "ConversionError"},
        {"12", "1z", "ConversionError"},
        {"\xC3\xA9"
         "0",
         "00", "ConversionError"},  // same length in characters
        {"\xC3\xA9", "00", ""},     // one character against two
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xorHexStrings(c.a, c.b), c.expected) << c.a << " ^ " << c.b;
    }
}

TEST(HexTexts, HexToBytesAndIsHexString) {
    EXPECT_EQ(hexToBytes("41"), "A");
    EXPECT_EQ(hexToBytes("ff"), "\xFF");
    EXPECT_EQ(hexToBytes("FF"), "\xFF");
    EXPECT_EQ(hexToBytes("001FA0"), std::string("\x00\x1F\xA0", 3));
    // An odd length, a wrong digit and an empty text all give the same empty result, so a caller
    // can't tell them apart by it.
    for (const char* bad : {"414", "4G", "", "0x"})
        EXPECT_EQ(hexToBytes(bad), "") << bad;

    EXPECT_TRUE(isHexString(""));
    EXPECT_TRUE(isHexString("0a9F"));
    EXPECT_FALSE(isHexString("0x"));
    EXPECT_FALSE(isHexString("\xC3\xA9"));
}

TEST(RecoveryAnswers, OnlyTheJoinedLowerCaseTextCounts) {
    const std::string hash = hashRecoveryAnswers({"Rex", "Paris"});
    EXPECT_EQ(hash, hashRecoveryAnswers({"rex", "PARIS"}));
    // The answers are joined without a separator, so two answers and one run-together answer hash
    // alike.
    EXPECT_EQ(hash, hashRecoveryAnswers({"rexparis"}));
    EXPECT_NE(hash, hashRecoveryAnswers({"rex", "paris", "x"}));
    EXPECT_EQ(hashRecoveryAnswers({}), "");

    // The expected hash is worked out here independently: HMAC-SHA-256 over the joined lower-case
    // text, 32 bytes written as 64 hex digits.
    ASSERT_EQ(std::strlen(BuiltinValues::RecoveryAnswersKey), 16u);
    platform::HMAC_SHA_256 mac(BuiltinValues::RecoveryAnswersKey);
    mac.Update("rexparis");
    EXPECT_EQ(hash, toHexString(mac.Final()));
    EXPECT_EQ(hash.size(), 64u);
}

TEST(MasterPasswordHash, IsTheVaultKeyOfThePasswordExactlyAsTyped) {
    // Unlike the answers, a password is neither trimmed nor lower-cased, and an empty one still
    // gives a full 32-byte key.
    for (const char* password : {"", "abc", "ABC", " abc ", "p\xC3\xA4ss"}) {
        const std::string key = hashMasterPassword(password);
        EXPECT_EQ(key.size(), 32u);
        EXPECT_EQ(key, CommonModule::vaultKey(password));
    }
    EXPECT_NE(hashMasterPassword("abc"), hashMasterPassword("ABC"));
    EXPECT_NE(hashMasterPassword("abc"), hashMasterPassword(" abc"));
}

TEST(MasterPasswordCheck, OnlyThePasswordThatOpensTheVault) {
    // The vault text is a run of entries, each a key name between two x letters, a space, the
    // value and a carriage return.
    const std::string vault =
        CommonModule::encryptWithMasterKey("xMasterPasswordx Secret\rxServiceCountx 0\r", "Secret");
    EXPECT_TRUE(isMasterPasswordCorrect(vault, "Secret"));
    for (const char* wrong : {"secret", "SECRET", "Secret ", ""}) {
        EXPECT_FALSE(isMasterPasswordCorrect(vault, wrong)) << wrong;
    }
    EXPECT_FALSE(isMasterPasswordCorrect("", "Secret"));
    EXPECT_FALSE(isMasterPasswordCorrect("not a vault", "Secret"));

    // A block that opens but does not hold a name/value text is refused; an
    // upper-case first key letter passes.
    EXPECT_FALSE(isMasterPasswordCorrect(CommonModule::encryptWithMasterKey("hello", "pw"), "pw"));
    EXPECT_TRUE(
        isMasterPasswordCorrect(CommonModule::encryptWithMasterKey("XKeyx 1\r", "pw"), "pw"));
}

TEST(RecoveryValue, TheRightAnswersGiveTheDataKeyBack) {
    for (const char* password : {"Secret", "", "p\xC3\xA4ss word"}) {
        const Strings answers = {"Rex", "Paris"};
        const std::string value = recoveryValue(password, answers);
        ASSERT_EQ(value.size(), 64u);
        EXPECT_TRUE(isHexString(value));
        // XOR undoes itself: the value is key ^ answer hash, so applying the hash once more leaves
        // the key.
        EXPECT_EQ(xorHexStrings(value, hashRecoveryAnswers(answers)),
                  toHexString(hashMasterPassword(password)));
        EXPECT_EQ(dataKeyFromRecoveryValue(value, {"REX", "paris"}), hashMasterPassword(password));

        // Wrong answers still give 32 bytes, just not the right ones. The value alone can't show
        // the mistake; only trying the key on the vault does.
        const std::string wrong = dataKeyFromRecoveryValue(value, {"Rex", "London"});
        EXPECT_EQ(wrong.size(), 32u);
        EXPECT_NE(wrong, hashMasterPassword(password));
    }
}

TEST(RecoveryValue, NoAnswersOrADamagedValueGiveNothing) {
    EXPECT_EQ(recoveryValue("Secret", {}), "");
    EXPECT_EQ(dataKeyFromRecoveryValue("", {"Rex"}), "");
    std::string damaged = recoveryValue("Secret", {"Rex"});
    // "Q" is no hex digit, so the value can't be converted; the result is empty and not a broken
    // key.
    damaged[5] = 'Q';
    EXPECT_EQ(dataKeyFromRecoveryValue(damaged, {"Rex"}), "");
}

TEST(RecoveryValue, OpensTheVaultThroughTheAnswers) {
    const std::string vault = CommonModule::encryptWithMasterKey("xServiceCountx 0\r", "Secret");
    const std::string value = recoveryValue("Secret", {"Rex"});
    const std::string key = dataKeyFromRecoveryValue(value, {"rex"});
    EXPECT_EQ(CommonModule::decryptWithMasterKey(vault, key), "xServiceCountx 0\r");
    // The key made from a wrong answer doesn't open the vault, and the failure comes back as an
    // empty text.
    EXPECT_EQ(CommonModule::decryptWithMasterKey(vault, dataKeyFromRecoveryValue(value, {"max"})),
              "");
}

TEST(RecoveryClues, ClearEmptiesQuestionsAndAnswers) {
    Login::recoveryQuestions = {"Pet?", "City?"};
    Login::recoveryAnswers = {"Rex", "Paris"};
    Login::clearRecoveryClues();
    EXPECT_TRUE(Login::recoveryQuestions.empty());
    EXPECT_TRUE(Login::recoveryAnswers.empty());
}

}  // namespace
