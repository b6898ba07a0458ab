/*
 * Checks the encryption of the stored files scheme by scheme: a text is framed by compression,
 * padded with carriage returns, enciphered and, for most forms, written as Base64. Round trips
 * show that writer and reader agree, and comparison with forms built by cipher_test pins the
 * layout itself. Readers also have to accept older double-Blowfish forms and answer a wrong key
 * with the empty text, without a message. Writers refuse a text too large to frame, some by
 * throwing and others by a message and an empty result.
 */
#include "crypto/file_ciphers.h"

#include <gtest/gtest.h>

#include <string>

#include "builtin_values.h"
#include "cipher_test_support.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"
#include "support/recording_interaction.h"

namespace {

using namespace CommonModule;
using cipher_test::aesForm;
using cipher_test::doubleBlowfishForm;

// Holds CR-ended records and a two-byte UTF-8 character, so a reading that altered line ends or
// non-ASCII bytes would show.
const std::string kText = "xVersionx 2.0\rxServiceCountx 1\rxServiceName1x Bank \xC3\xA9\r";
const std::string kMasterPassword = "Correct Horse";
const std::string kDistributionPassword = "shared secret";

// Every reader here must stay silent on data it cannot read.
class FileCiphers : public ::testing::Test {
protected:
    // Runs after each test of this fixture, so a reader that reports unreadable data fails even if
    // its return value is right.
    void TearDown() override { EXPECT_EQ(boxes.messages(), std::vector<std::string>{}); }
    testsupport::RecordingInteraction boxes;
    testsupport::ScopedInteraction installed{boxes};
};

TEST_F(FileCiphers, SchemeABase64FormEndsWithOneCRAndReadsBack) {
    const std::string stored = encryptPreferences(kText, true);
    ASSERT_GE(stored.size(), 2u);
    EXPECT_EQ(stored.back(), '\r');
    EXPECT_NE(stored[stored.size() - 2], '\r');
    // The first line break is the last character, so the Base64 is not wrapped into lines.
    EXPECT_EQ(stored.find_first_of("\r\n"), stored.size() - 1);
    EXPECT_EQ(decryptPreferences(stored, true), kText);
    EXPECT_EQ(stored, encryptPreferences(kText, true)) << "fixed key, ECB: same bytes";
}

TEST_F(FileCiphers, SchemeARawFormHasNoBase64) {
    const std::string raw = encryptPreferences(kText, false);
    EXPECT_EQ(raw, platform::Base64Decode(encryptPreferences(kText, true)));
    EXPECT_EQ(raw.size() % 16, 0u);
    // Equality with the independently built form fixes key, frame and padding; a round trip alone
    // would miss a change made to writer and reader alike.
    EXPECT_EQ(raw, aesForm(kText, dataFileKey()));
    EXPECT_EQ(decryptPreferences(raw, false), kText);
}

// The stored form is well made but enciphered under another key, so the empty result comes from
// the key and not from broken Base64.
TEST_F(FileCiphers, SchemeAUnderOtherDerivationValuesReadsAsEmpty) {
    const std::string otherKey = cipher_test::hmac("0123456789abcdef", "fedcba9876543210");
    const std::string stored = platform::Base64Encode(aesForm(kText, otherKey)) + "\r";
    EXPECT_EQ(decryptPreferences(stored, true), "");
}

// The caller does not say which form it has: the same call reads both AES and double Blowfish,
// with or without Base64.
TEST_F(FileCiphers, SchemeAReadsTheLegacyDoubleBlowfishForm) {
    const std::string legacy = doubleBlowfishForm(kText, keyPreferences(1), keyPreferences(2));
    EXPECT_EQ(decryptPreferences(platform::Base64Encode(legacy) + "\r", true), kText);
    EXPECT_EQ(decryptPreferences(legacy, false), kText);
}

TEST_F(FileCiphers, SchemeCIsKeyedByThePassword) {
    const std::string block = encryptWithMasterKey(kText, "vault password");
    EXPECT_EQ(block.find('\r'), std::string::npos);
    // Writing takes the password, but reading takes the key that vaultKey derives from it; passing
    // the password here would not decipher the block.
    EXPECT_EQ(decryptWithMasterKey(block, vaultKey("vault password")), kText);
    EXPECT_EQ(decryptWithMasterKey(block, vaultKey("Vault password")), "");
    EXPECT_EQ(block, platform::Base64Encode(aesForm(kText, vaultKey("vault password"))));
}

TEST_F(FileCiphers, SchemeBFollowsTheMasterPassword) {
    const std::string jobs = encryptImportExportPrefs(kText, kMasterPassword);
    EXPECT_EQ(jobs.find('\r'), std::string::npos);
    EXPECT_EQ(decryptImportExportPrefs(jobs, kMasterPassword), kText);
    EXPECT_EQ(decryptImportExportPrefs(jobs, "another password"), "");
}

TEST_F(FileCiphers, SchemeBReadsTheOlderDoubleBlowfishForm) {
    const std::string older =
        doubleBlowfishForm(kText, keyImportExportPrefs(1), keyImportExportPrefs(2));
    // The older form is enciphered under keys that do not depend on the master password, so an
    // arbitrary password reads it.
    EXPECT_EQ(decryptImportExportPrefs(platform::Base64Encode(older), "whatever is in force"),
              kText);
}

// The distribution layer encloses the bytes of scheme A without their Base64, so reading takes two
// steps: the outer layer with the shared password, then the inner form with the data file's own
// key.
TEST_F(FileCiphers, SchemeDWrapsTheRawSchemeA) {
    const std::string raw = encryptPreferences(kText, false);
    const std::string layer = encryptForDistribution(raw, kDistributionPassword);
    EXPECT_EQ(layer.back(), '\r');
    EXPECT_EQ(layer.find('\r'), layer.size() - 1);
    const std::string inner = decryptForDistribution(layer, "shared secret");
    EXPECT_EQ(inner, raw);
    EXPECT_EQ(decryptPreferences(inner, false), kText);
    // The key is MD5 of the password and the salt, AES-128.
    const std::string key = platform::MD5("shared secret" + std::string(BuiltinValues::DistributionSalt));
    // The padding here is 15 carriage returns, not the 31 of aesForm, and the bytes are not framed
    // again. Reading has to drop that padding, since `inner` equals `raw` exactly.
    EXPECT_EQ(platform::Base64Decode(layer), cipher_test::run(platform::AES_ECB(key), raw + std::string(15, '\r')));
}

TEST_F(FileCiphers, SchemeDUnderAWrongPasswordLetsNoDataThrough) {
    const std::string layer =
        encryptForDistribution(encryptPreferences(kText, false), kDistributionPassword);
    // What the outer step returns under a wrong password is left open; the promise is that no text
    // comes out of both steps together.
    EXPECT_EQ(decryptPreferences(decryptForDistribution(layer, "wrong"), false), "");
    EXPECT_EQ(decryptForDistribution("", "shared secret"), "");
}

TEST_F(FileCiphers, SchemeERoundTrips) {
    const std::string stored = encryptCXServerPrefs(kText);
    EXPECT_EQ(stored.back(), '\r');
    EXPECT_EQ(stored.find('\r'), stored.size() - 1);
    EXPECT_EQ(decryptCXServerPrefs(stored), kText);
    const std::string independent =
        doubleBlowfishForm(kText, keyCXServerPrefs(1), keyCXServerPrefs(2));
    EXPECT_EQ(platform::Base64Decode(stored), independent);
}

TEST_F(FileCiphers, EmptyTextsRoundTrip) {
    EXPECT_EQ(decryptPreferences(encryptPreferences("", true), true), "");
    EXPECT_EQ(decryptCXServerPrefs(encryptCXServerPrefs("")), "");
    // An empty text still yields a stored form, so a stored empty text differs from having nothing
    // stored.
    EXPECT_FALSE(encryptPreferences("", true).empty());
}

// Stands outside the FileCiphers fixture because messages are expected here, and that fixture's
// TearDown fails on any.
TEST(FileCipherRefusals, ATextTooLargeToFrameIsReportedAndNotEncrypted) {
    testsupport::RecordingInteraction boxes;
    testsupport::ScopedInteraction installed{boxes};
    // 2^24 characters, one more than the frame's three-byte length can hold.
    const std::string huge(16'777'216, 'x');
    // The two ways of refusing: the first two calls throw and leave the report to their caller;
    // the next two catch the failure, show a message with a beep and return the empty text. Hence
    // two messages, not four.
    EXPECT_THROW(encryptPreferences(huge, true), FramingError);
    EXPECT_THROW(encryptWithMasterKey(huge, "pw"), FramingError);
    EXPECT_EQ(encryptImportExportPrefs(huge, kMasterPassword), "");
    EXPECT_EQ(encryptCXServerPrefs(huge), "");
    ASSERT_EQ(boxes.messages().size(), 2u);
    // rfind with position 0 tests for a prefix: the message starts with the name of the method
    // that failed.
    EXPECT_EQ(boxes.messages()[0].rfind("CommonModule.encryptImportExportPrefs", 0), 0u);
    EXPECT_NE(boxes.messages()[0].find("too large"), std::string::npos);
    EXPECT_EQ(boxes.beepCount(), 2);
}

}  // namespace
