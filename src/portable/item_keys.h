// The eleven keys of one item number ("xServiceName12x" …) as the merge
// writes them, built into one reused buffer and prepared for the store:
// thousands of services are appended by a large merge, some 120,000 keys.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "framework/ascii_words.h"
#include "framework/ci_dictionary.h"
#include "framework/text_dictionary.h"
#include "store/service_item_table.h"

namespace Portable {

class ItemKeys {
public:
    static constexpr size_t kFields = Store::kFieldCount;

    ItemKeys() {
        for (size_t f = 0; f < kFields; ++f)
            std::memcpy(text_[f], head(f).data(), head(f).size());
    }
    ItemKeys(const ItemKeys&) = delete;
    ItemKeys& operator=(const ItemKeys&) = delete;

    // Each key has a slot of its own whose head is written once, so a
    // number's keys take only its digits and "x", copied in a fixed length.
    void build(int64_t n) {
        // A whole number has at most 19 digits; the rest of the tail is
        // copied but never part of a key.
        char tail[kTailBytes] = {};
        const auto length = static_cast<size_t>(std::to_chars(tail, tail + 20, n).ptr - tail);
        tail[length] = 'x';
        for (size_t f = 0; f < kFields; ++f) {
            std::memcpy(text_[f] + head(f).size(), tail, kTailBytes);
            keys_[f] = std::string_view(text_[f], head(f).size() + length + 1);
        }
    }
    std::string_view operator[](size_t field) const { return keys_[field]; }

    // fw::TextDictionary::prepare(keys[field]). The hash of a key's head's
    // whole words is the same for every number of one key length, so it is
    // kept per field and length, and only the rest of the key is hashed.
    // Each kept hash is checked against the dictionary's own hash of the key
    // when first made: should the two ever differ (a hash that no longer
    // goes word by word from the key's length), the dictionary's is used
    // from then on.
    fw::TextDictionary::PreparedKey prepared(size_t field) {
        const std::string_view key = keys_[field];
        if (!shortcut_) return fw::TextDictionary::prepare(key);
        HeadHash& kept = headHashes_[field];
        const size_t from = head(field).size() / 8 * 8;
        if (kept.length != key.size()) {
            kept.length = key.size();
            kept.state = kSeed ^ key.size();
            for (size_t i = 0; i < from; i += 8)
                kept.state = step(kept.state, fw::ci_detail::loadWord(key.data() + i, 8));
            const fw::TextDictionary::PreparedKey whole = fw::TextDictionary::prepare(key);
            shortcut_ = rest(kept.state, key, from) == whole.hash;
            return whole;
        }
        return {key, rest(kept.state, key, from)};
    }

private:
    static constexpr size_t kTailBytes = 24;
    static constexpr size_t kSlotBytes = [] {
        size_t longest = 0;
        for (std::string_view field : Store::kServiceFieldHeads)
            longest = std::max(longest, field.size());
        return longest + kTailBytes;
    }();
    // fw::ci_detail::hashLowered's steps, for keys of ASCII bytes only (as
    // item keys are).
    static constexpr uint64_t kSeed = 0x9e3779b97f4a7c15ull;
    static constexpr uint64_t kPrime = 0x100000001b3ull;
    static uint64_t step(uint64_t h, uint64_t word) {
        h = (h ^ fw::ci_detail::lowerWord(word)) * kPrime;
        return h ^ (h >> 29);
    }
    static uint64_t rest(uint64_t h, std::string_view key, size_t from) {
        size_t i = from;
        for (; i + 8 <= key.size(); i += 8)
            h = step(h, fw::ci_detail::loadWord(key.data() + i, 8));
        if (i < key.size())
            h = (h ^ fw::ci_detail::lowerWord(
                         fw::ci_detail::loadWord(key.data() + i, key.size() - i))) *
                kPrime;
        return fw::ci_detail::mix(h);
    }
    static std::string_view head(size_t field) { return Store::kServiceFieldHeads[field]; }

    struct HeadHash {
        size_t length = 0;
        uint64_t state = 0;
    };
    char text_[kFields][kSlotBytes];
    std::array<std::string_view, kFields> keys_{};
    std::array<HeadHash, kFields> headHashes_{};
    bool shortcut_ = true;
};

}  // namespace Portable
