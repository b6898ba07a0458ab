#include "framework/ci_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::UnorderedElementsAre;

TEST(CIDictionary, KeysIgnoreCaseAndKeepTheirFirstSpelling) {
    fw::TextDictionary dictionary;
    dictionary.set("Email", "first");
    dictionary.set("EMAIL", "second");
    dictionary.set("Straße", "street");
    dictionary.set("ÄRGER", "trouble");

    EXPECT_EQ(dictionary.count(), 3u);
    EXPECT_EQ(dictionary.value("email"), "second");
    EXPECT_TRUE(dictionary.hasKey("äRgEr"));
    EXPECT_FALSE(dictionary.hasKey("STRASSE"));
    EXPECT_THAT(dictionary.keys(), UnorderedElementsAre("Email", "Straße", "ÄRGER"));
}

TEST(CIDictionary, FindValueAndRemove) {
    fw::CIDictionary<int> dictionary;
    dictionary.set("Count", 3);
    ASSERT_NE(dictionary.find("COUNT"), nullptr);
    EXPECT_EQ(*dictionary.find("COUNT"), 3);
    EXPECT_EQ(dictionary.find("missing"), nullptr);
    EXPECT_EQ(dictionary.value("missing", -1), -1);

    EXPECT_TRUE(dictionary.remove("count"));
    EXPECT_FALSE(dictionary.remove("count"));
    EXPECT_EQ(dictionary.count(), 0u);
    // Removed keys start afresh with the new spelling.
    dictionary.set("COUNT", 4);
    EXPECT_THAT(dictionary.keys(), UnorderedElementsAre("COUNT"));
}

}  // namespace
