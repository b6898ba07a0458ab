#include "crypto/key_builders.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "crypto/salted_digest.h"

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
        for (int selector : {0, -1, 3})
            EXPECT_EQ(build(selector), key2) << selector;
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

// Fixed vectors, each the MD5 of the built-in digest salt followed by the
// text, computed once outside the program (openssl md5). A changed salt
// fails here, as it would make every signed news text and signature stale.
TEST(SaltedDigest, GivesTheFixedDigestsOfTheSaltedText) {
    struct Case {
        std::string text;
        const char* hex;
    };
    const Case cases[] = {
        {"", "73be1f40928d5e2f919275c05f30785d"},
        {"machine-id", "f904a853260044824c4bb006657b66ba"},  // bytes 04 and 00
        {"\xC3\xA9t\xC3\xA9", "ccf42c1e787857de1485e2d7d5e8358d"},
        {"News text 8.2.5", "fd52cb8a995c3f34ba41f83482f4f7ec"},
        {"line1\rline2", "cfbe0ff824368d8077313f72eb8ac7bd"},
        {std::string("a\0b", 3), "2b85717f5464a58da148592829207098"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saltedMD5Hex(c.text), c.hex) << c.text;
}

}  // namespace
