#include "crypto/key_builders.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "builtin_values.h"
#include "crypto/salted_digest.h"
#include "platform/crypto_engine.h"

namespace {

using namespace CommonModule;

TEST(KeyBuilders, SelectorOneGivesKeyOneAndAnyOtherKeyTwo) {
    const std::function<std::string(int)> builders[] = {keyPreferences, keyImportExportPrefs,
                                                        keyCXServerPrefs, keyNews};
    for (const auto& build : builders) {
        const std::string key1 = build(1);
        const std::string key2 = build(2);
        EXPECT_EQ(key1.size(), 56u);
        EXPECT_EQ(key2.size(), 56u);
        EXPECT_NE(key1, key2);
        for (int selector : {0, -1, 3}) EXPECT_EQ(build(selector), key2) << selector;
    }
    EXPECT_NE(keyPreferences(1), keyCXServerPrefs(1));
}

TEST(KeyBuilders, DerivedKeysHaveTheCipherSizes) {
    EXPECT_EQ(dataFileKey().size(), 32u);
    EXPECT_EQ(vaultKey("pw").size(), 32u);
    EXPECT_NE(vaultKey("pw"), vaultKey("PW"));
    EXPECT_NE(vaultKey("pw"), jobFileKey("pw"));
    EXPECT_EQ(distributionKey("pw").size(), 16u);
}

TEST(SaltedDigest, IsTheLowerCaseHexOfTheSaltedMD5) {
    for (const std::string text : {"", "machine-id", "\xC3\xA9t\xC3\xA9"}) {
        const std::string hex = saltedMD5Hex(text);
        ASSERT_EQ(hex.size(), 32u);
        std::string expected;
        for (unsigned char byte : platform::MD5(BuiltinValues::DigestSalt + text)) {
            static const char digits[] = "0123456789abcdef";
            expected += digits[byte >> 4];
            expected += digits[byte & 15];
        }
        EXPECT_EQ(hex, expected);
    }
}

}  // namespace
