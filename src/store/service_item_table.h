// The per-service records of the preferences dictionary by item and field:
// the keys of an item ("xServiceName" and so on, the item's number and "x"),
// built for lookups, and a table of every item's values gathered in one pass
// over the dictionary. Used by the service store's loader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/text_dictionary.h"
#include "store/store_state.h"

namespace Module1::service_items {

// The per-service keys, in the order an item's fields are read.
enum Field : size_t {
    kName,
    kType,
    kUsername,
    kPassword,
    kNotes,
    kCategory,
    kSubCategory,
    kWebAddress,
    kUpdateTime,
    kUseCount,
    kLastUseTime,
    kFieldCount
};
constexpr std::array<std::string_view, kFieldCount> kFieldHeads = {
    "xServiceName",        "xServiceTypeArray",       "xServiceUsername",
    "xServicePassword",    "xServiceNotes",           "xServiceCategoryArray",
    "xServiceSubCategory", "xServiceWebAddressArray", "xServiceUpdateTimeArray",
    "xServiceUseCount",    "xServiceLastUseTime"};

// The keys of one item, built into one text and prepared for lookup.
class ItemKeys {
public:
    ItemKeys() { text_.reserve(256); }
    ItemKeys(const ItemKeys&) = delete;
    ItemKeys& operator=(const ItemKeys&) = delete;

    void build(int64_t n) {
        const std::string number = std::to_string(n);
        std::array<size_t, kFieldCount + 1> starts{};
        text_.clear();
        for (size_t f = 0; f < kFieldCount; ++f) {
            starts[f] = text_.size();
            text_.append(kFieldHeads[f]).append(number).append("x");
        }
        starts[kFieldCount] = text_.size();
        // The views are taken once the text is complete and cannot move.
        const std::string_view all(text_);
        for (size_t f = 0; f < kFieldCount; ++f) {
            keys_[f] =
                fw::TextDictionary::prepare(all.substr(starts[f], starts[f + 1] - starts[f]));
        }
    }

    const fw::TextDictionary::PreparedKey& operator[](Field field) const { return keys_[field]; }

private:
    std::string text_;
    std::array<fw::TextDictionary::PreparedKey, kFieldCount> keys_;
};

// The per-service records of prefDict by item and field, gathered in one pass
// over the dictionary: a store of many services is read without a lookup per
// field, each of which would be a cache miss. A cell holds the value a lookup
// of that item's key would find, or nullptr where it would find none; the
// cells hold while prefDict's generation is the one they were gathered in.
class ItemTable {
public:
    // Items 1 to rows.
    explicit ItemTable(int64_t rows);

    // Whether item n is read from the table rather than by key.
    bool holds(int64_t n) const {
        return n <= rows_ && Store::prefDict.generation() == generation_ &&
               !Store::readPrefsSequentially;
    }

    const std::string_view* at(int64_t n, Field field) const { return cells_[cell(n, field)]; }

    // A hint that item n's values are read soon.
    void prefetchValues(int64_t n) const {
        for (size_t f = 0; f < kFieldCount; ++f) {
            if (const std::string_view* value = cells_[cell(n, static_cast<Field>(f))])
                __builtin_prefetch(value->data());
        }
    }

private:
    static size_t cell(int64_t n, Field field) {
        return static_cast<size_t>(n - 1) * kFieldCount + field;
    }

    int64_t rows_;
    std::vector<const std::string_view*> cells_;
    uint64_t generation_;
};

}  // namespace Module1::service_items
