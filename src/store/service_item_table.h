// The per-service records of a name/value store ("xServiceName12x" and the
// ten other fields of item 12), read in one pass over the store into a table
// of where each item's fields stand: a lookup per field of 10,000 services
// waits on memory some 110,000 times, a pass reads the store in its order.
// The one reader of them: the data-file load (prefDict), the portable merge
// (both stores) and the merge of an imported data set.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/text_dictionary.h"

namespace Store {

// The eleven per-service fields, in the order of the store's writer.
enum ServiceField : size_t {
    kFieldName,
    kFieldCategory,
    kFieldSubCategory,
    kFieldUsername,
    kFieldPassword,
    kFieldType,
    kFieldWebAddress,
    kFieldUpdateTime,
    kFieldNotes,
    kFieldUseCount,
    kFieldLastUseTime,
    kFieldCount
};
// Their keys' heads: item n's key is the head, n and "x".
inline constexpr std::array<std::string_view, kFieldCount> kServiceFieldHeads = {
    "xServiceName",
    "xServiceCategoryArray",
    "xServiceSubCategory",
    "xServiceUsername",
    "xServicePassword",
    "xServiceTypeArray",
    "xServiceWebAddressArray",
    "xServiceUpdateTimeArray",
    "xServiceNotes",
    "xServiceUseCount",
    "xServiceLastUseTime"};

// The field and item number of key, letter case aside and the number as the
// writer puts it (no sign, no leading zero): exactly the keys a lookup of
// that item's field finds. False for any other key.
bool serviceFieldOf(std::string_view key, ServiceField& field, int64_t& number);

// The keys of one item, built into one text and prepared for lookup.
class ItemKeys {
public:
    ItemKeys() { text_.reserve(256); }
    ItemKeys(const ItemKeys&) = delete;
    ItemKeys& operator=(const ItemKeys&) = delete;

    void build(int64_t n);
    const fw::TextDictionary::PreparedKey& operator[](ServiceField field) const {
        return keys_[field];
    }

private:
    std::string text_;
    std::array<fw::TextDictionary::PreparedKey, kFieldCount> keys_;
};

// serviceFieldOf for keys met in the order a store keeps them: each key is
// first compared with the one that order puts next (the writer's order, item
// by item, or the fields' order, as a merge appends them), a few words with
// no search and no number to read; any other key is read in full. Gives
// exactly what serviceFieldOf gives.
class ServiceKeyReader {
public:
    ServiceKeyReader();
    // Defined inline beside the passes that use it, in the table's file.
    bool read(std::string_view key, ServiceField& field, int64_t& number);

private:
    // The eleven keys of item number: each field's key in a slot of its
    // own, whose head stays; only the digits and the closing "x" change.
    void build(int64_t number);
    bool readAside(std::string_view key, ServiceField& field, int64_t& number);

    static constexpr size_t kSlot = 48;
    char text_[kFieldCount * kSlot];
    std::array<uint8_t, kFieldCount> length_{};
    int64_t number_ = 1;
    // The order keys are expected in, and the place in it of the next one.
    const ServiceField* order_;
    size_t next_ = 0;
    ServiceField last_ = kFieldCount;
    // Keys in no order: after several misses in a row, only every so many
    // keys is compared.
    unsigned misses_ = 0;
    unsigned pause_ = 0;
};

// Where the fields of a store's items stand in it (fw::TextDictionary
// positions), read in one pass. Positions hold until a removal, clear or
// assignment of the store; its values may be read through them only while
// its generation() is the one the table was read at, or after changes that
// keep positions (setAt, deferred sets).
class ServiceItemTable {
public:
    static constexpr uint32_t kAbsent = 0xFFFFFFFFu;
    using Positions = std::array<uint32_t, kFieldCount>;

    // A row for every item 1 to rows (rows at most the store's count; more
    // items than keys could have no key of their own): row n - 1 is item n.
    static ServiceItemTable byNumber(const fw::TextDictionary& store, int64_t rows);
    // The items 1 to limit that have a name key, in their numbers' order;
    // limit may be any count, a damaged one too: the rows are never more
    // than the store's name keys.
    static ServiceItemTable named(const fw::TextDictionary& store, int64_t limit);
    // named(store, limit) from a byNumber table of the same store, when its
    // rows reach the limit (none otherwise): the rows 1 to limit that have
    // a name key, without another pass over the store.
    static std::optional<ServiceItemTable> namedFrom(ServiceItemTable&& byNumberTable,
                                                     int64_t limit);

    size_t size() const { return rows_.size(); }
    int64_t number(size_t row) const {
        return numbers_.empty() ? static_cast<int64_t>(row) + 1 : numbers_[row];
    }
    const Positions& operator[](size_t row) const { return rows_[row]; }
    Positions& operator[](size_t row) { return rows_[row]; }
    // The store's generation when the table was read.
    uint64_t generation() const { return generation_; }
    // Whether every item from 1 to the last row's number has a name key.
    bool dense() const { return dense_; }

private:
    friend class ServiceItemGatherer;

    // Drops the rows without a name key, the others moving down in their
    // order; numbers_ is filled when the rows are no longer items 1, 2, 3 …
    void keepNamed();

    std::vector<Positions> rows_;
    // By row, when the rows are not items 1, 2, 3 …
    std::vector<int64_t> numbers_;
    uint64_t generation_ = 0;
    bool dense_ = true;
};

// A store's per-service keys gathered from a pass that meets them anyway, in
// any order: the portable store's load notes each key as it sets it, so that
// the merge that follows finds the table read. named() above gathers the
// same way from a pass of its own.
class ServiceItemGatherer {
public:
    // Keys of items above limit are left out as they come.
    explicit ServiceItemGatherer(int64_t limit = INT64_MAX);
    // Room for the items 1 to the limit, for a caller that knows the limit
    // is within reach of the store's keys.
    void reserveToLimit();

    // Notes key, which stands at position, if it is a per-service key: its
    // field (whatever its number), or kFieldCount for any other key.
    ServiceField add(uint32_t position, std::string_view key);

    // The table of the named items 1 to limit (at most the limit given
    // above), for the store whose keys these were at generation; the
    // gathered keys are used up.
    ServiceItemTable take(int64_t limit, uint64_t generation);

private:
    struct Far {
        int64_t number;
        uint32_t position;
        uint8_t field;
    };
    using Positions = ServiceItemTable::Positions;

    int64_t limit_;
    ServiceKeyReader reader_;
    // Item n at n - 1, grown while the numbers stay within reach of the
    // keys noted: a key with a huge number costs no huge table.
    std::vector<Positions> rows_;
    // The keys of items beyond rows_ when they came.
    std::vector<Far> far_;
    size_t added_ = 0;
};

// The item count a store announces: its "xServiceCountx" as a whole number,
// 0 for none or below 1, at most 1e15.
int64_t announcedItemCount(const fw::TextDictionary& store);

}  // namespace Store
