#include "framework/ci_dictionary.h"
#include "framework/text_dictionary.h"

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

namespace {

// A load's deferred sets leave what sets one after another would: the first
// spelling and place of a key, the last value, visible to every use.
TEST(CIDictionary, DeferredSetsEndAsSetsInTheirOrder) {
    fw::TextDictionary deferred;
    fw::TextDictionary direct;
    deferred.set("Kept", "before");
    direct.set("Kept", "before");
    const std::vector<std::pair<std::string, std::string>> records = {
        {"xNamex", "one"}, {"XNAMEX", "two"}, {"kept", "after"},
        {"Straße", "s"},   {"xOtherx", "o"},  {"xnamex", "three"}};
    for (const auto& [key, value] : records) {
        deferred.setDeferred(fw::TextDictionary::prepare(key), value);
        direct.set(key, value);
    }
    const auto entries = [](const fw::TextDictionary& dictionary) {
        std::vector<std::pair<std::string, std::string>> out;
        dictionary.forEachEntry([&](std::string_view key, std::string_view value) {
            out.emplace_back(std::string(key), std::string(value));
        });
        return out;
    };
    // A copy taken while entries wait is the settled dictionary.
    const fw::TextDictionary copy = deferred;
    EXPECT_EQ(entries(copy), entries(direct));
    EXPECT_EQ(entries(deferred), entries(direct));
    EXPECT_EQ(deferred.count(), 4u);
    EXPECT_EQ(deferred.value("XNameX"), "three");

    // A lookup between deferred sets sees the ones before it.
    deferred.setDeferred(fw::TextDictionary::prepare("xLatex"), "late");
    EXPECT_EQ(deferred.value("xlatex"), "late");
    deferred.setDeferred(fw::TextDictionary::prepare("xLATEx"), "later");
    EXPECT_TRUE(deferred.remove("xlatex"));
    EXPECT_FALSE(deferred.hasKey("xLatex"));
}

// Whether room was made ahead for the entries and their index or not.
TEST(CIDictionary, ManyDeferredSetsGrowTheIndexOnce) {
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "room made ahead" : "no room made");
        fw::CIDictionary<int> dictionary;
        dictionary.set("xFirstx", -1);
        if (reserved) dictionary.reserve(5001);
        EXPECT_EQ(dictionary.value("XFIRSTX"), -1);
        std::vector<std::string> keys;
        for (int i = 0; i < 5000; ++i)
            keys.push_back((i % 2 ? "xServiceName" : "XSERVICENAME") + std::to_string(i % 3000) +
                           "x");
        for (size_t i = 0; i < keys.size(); ++i)
            dictionary.setDeferred(fw::CIDictionary<int>::prepare(keys[i]), static_cast<int>(i));
        ASSERT_EQ(dictionary.count(), 3001u);
        EXPECT_EQ(dictionary.value("xfirstx"), -1);
        for (int n = 0; n < 3000; ++n) {
            const int last = n + 3000 < 5000 ? n + 3000 : n;
            EXPECT_EQ(dictionary.value("xservicename" + std::to_string(n) + "x"), last) << n;
        }
    }
}

TEST(CIDictionary, InsertAddsOnlyAnAbsentKey) {
    fw::CIDictionary<int> dictionary;
    const auto [first, added] = dictionary.insert(fw::CIDictionary<int>::prepare("Mail"), 1);
    EXPECT_TRUE(added);
    EXPECT_EQ(*first, 1);
    const auto [again, addedAgain] = dictionary.insert(fw::CIDictionary<int>::prepare("MAIL"), 2);
    EXPECT_FALSE(addedAgain);
    EXPECT_EQ(*again, 1);
    EXPECT_THAT(dictionary.keys(), UnorderedElementsAre("Mail"));
}

// Positions: forEachPositioned numbers the entries in forEachEntry's order;
// an entry keeps its number through sets of other keys, deferred sets and
// their placing, and setAt replaces its value alone (key spelling and place
// stay). A setAt after a deferred set of the same key wins.
TEST(CIDictionary, EntriesKeepTheirPositionsAndAreWrittenThere) {
    fw::CIDictionary<std::string> dictionary;
    dictionary.set("xAlphax", "a");
    dictionary.set("xBetax", "b");
    dictionary.set("xGammax", "g");
    std::vector<std::string> keys;
    dictionary.forEachPositioned([&](size_t position, std::string_view key, const std::string&) {
        EXPECT_EQ(position, keys.size());
        keys.emplace_back(key);
    });
    ASSERT_EQ(keys, (std::vector<std::string>{"xAlphax", "xBetax", "xGammax"}));

    dictionary.set("xDeltax", "d");
    dictionary.setDeferred(decltype(dictionary)::prepare("XALPHAX"), "deferred");
    dictionary.setDeferred(decltype(dictionary)::prepare("xEpsilonx"), "e");
    dictionary.setAt(0, "written");
    EXPECT_EQ(dictionary.value("xalphax"), "written") << "the deferred set came first";
    dictionary.setAt(2, "G");
    EXPECT_EQ(dictionary.valueAt(2), "G");
    EXPECT_EQ(dictionary.value("XGAMMAX"), "G");
    EXPECT_EQ(dictionary.valueAt(1), "b");
    EXPECT_EQ(dictionary.valueAt(4), "e");
    EXPECT_EQ(dictionary.count(), 5u);
    std::vector<std::string> after;
    dictionary.forEachEntry(
        [&](std::string_view key, const std::string&) { after.emplace_back(key); });
    EXPECT_EQ(after,
              (std::vector<std::string>{"xAlphax", "xBetax", "xGammax", "xDeltax", "xEpsilonx"}));

    // Room for more key bytes changes nothing that is there.
    dictionary.reserveKeyBytes(1000);
    EXPECT_EQ(dictionary.value("xDELTAx"), "d");
}

}  // namespace
