// The merge's item keys: their texts, and the hashes it prepares them with
// from a kept state of each key's head, which must be the dictionary's own.
#include "portable/item_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/ci_dictionary.h"
#include "store/service_item_table.h"

namespace {

TEST(ItemKeysTest, PreparesEachKeyAsTheDictionaryDoes) {
    std::vector<int64_t> numbers;
    for (int64_t n = 1; n <= 1200; ++n)
        numbers.push_back(n);
    // Lengths change up and down, as a merge's numbers may.
    for (const int64_t n : std::vector<int64_t>{9999, 10000, 10001, 7, 99999999, 100000000, 12,
                                                1000000000000000, INT64_MAX, 5})
        numbers.push_back(n);
    Portable::ItemKeys keys;
    for (const int64_t n : numbers) {
        keys.build(n);
        for (size_t f = 0; f < Store::kFieldCount; ++f) {
            const std::string expected =
                std::string(Store::kServiceFieldHeads[f]) + std::to_string(n) + "x";
            ASSERT_EQ(keys[f], expected);
            const auto prepared = keys.prepared(f);
            ASSERT_EQ(prepared.text, expected);
            ASSERT_EQ(prepared.hash, fw::ci_detail::hashKey(expected)) << expected;
        }
    }
}

}  // namespace
