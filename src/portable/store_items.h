// One name/value store's services as a table of items, read in one pass over
// the store: a lookup per field of 10,000 services waits on memory some
// 110,000 times. Used by the portable merge (both stores) and by the merge of
// an imported data file (the portable store).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ci_dictionary.h"
#include "framework/text_dictionary.h"

namespace Portable {

// The positions of the eleven fields in kServiceFields (portable_store.h).
inline constexpr size_t kItemName = 0;
inline constexpr size_t kItemCategory = 1;
inline constexpr size_t kItemSubCategory = 2;
inline constexpr size_t kItemUsername = 3;
inline constexpr size_t kItemPassword = 4;
inline constexpr size_t kItemType = 5;
inline constexpr size_t kItemWebAddress = 6;
inline constexpr size_t kItemUpdateTime = 7;
inline constexpr size_t kItemNotes = 8;
inline constexpr size_t kItemUseCount = 9;
inline constexpr size_t kItemLastUseTime = 10;
inline constexpr size_t kItemFieldCount = 11;

// One item's eleven fields, copied out of its store: into the table's one
// text of all items, or, once a merge has changed the item, a text of its
// own.
class ItemRecord {
public:
    explicit ItemRecord(const std::string& shared) : shared_(&shared) {}

    std::string_view operator[](size_t field) const {
        const char* base = owned_ ? own_.data() : shared_->data();
        return std::string_view(base + starts_[field], starts_[field + 1] - starts_[field]);
    }
    // Appends the fields to the shared text (which has room for them).
    void placeIn(std::string& shared, const std::string_view (&fields)[kItemFieldCount]);
    // The fields replaced by a text of the record's own.
    void assign(const std::string_view (&fields)[kItemFieldCount]);

private:
    const std::string* shared_;
    std::string own_;
    bool owned_ = false;
    uint32_t starts_[kItemFieldCount + 1] = {};
};

// A store's items as they stood when read. Items are those numbered 1 to
// "xServiceCountx" that have a name key; the loops never run more often than
// the store has name keys, so a damaged count above them reads only the
// items that have one.
struct StoreItems {
    // By position: item number, name, fields; the fields of all items in
    // one text.
    std::vector<int64_t> numbers;
    std::vector<std::string_view> names;
    std::vector<ItemRecord> records;
    std::string fieldBytes;
    // A name to its last position, letter case aside.
    fw::CIDictionary<int64_t> index;
    // The item count: the stored one when every item up to it has a name
    // key, else the highest item number read, so that appends go after it.
    int64_t count = 0;

    // Reads store's items (values copied: views into a store hold only until
    // its next change). Yields once per item.
    void collect(const fw::TextDictionary& store);
};

// The number a text begins with ("Val"), 0 for none.
double numberOf(std::string_view text);

}  // namespace Portable
