#include "framework/ci_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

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

namespace {

// Many keys set and removed in a mixed order, against a plain map of the
// folded keys: removals must leave every other key reachable.
TEST(CIDictionary, StaysConsistentThroughManySetsAndRemovals) {
    fw::CIDictionary<int> dictionary;
    std::map<std::string, int> expected;
    uint64_t seed = 88172645463325252ull;
    for (int step = 0; step < 20000; ++step) {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        const std::string key = (seed & 1 ? "xServiceName" : "XSERVICENAME") +
                                std::to_string(seed % 3000) + (seed & 2 ? "x" : "X");
        if (seed % 3 == 0) {
            EXPECT_EQ(dictionary.remove(key), expected.erase(fw::foldCase(key)) == 1);
        } else {
            dictionary.set(key, step);
            expected[fw::foldCase(key)] = step;
        }
    }
    ASSERT_EQ(dictionary.count(), expected.size());
    for (const auto& [folded, value] : expected) {
        const int* found = dictionary.find(fw::upperCase(folded));
        ASSERT_NE(found, nullptr) << folded;
        EXPECT_EQ(*found, value);
    }
    dictionary.clear();
    EXPECT_FALSE(dictionary.hasKey("xServiceName1x"));
}

}  // namespace
