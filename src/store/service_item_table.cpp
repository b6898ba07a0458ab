#include "store/service_item_table.h"

#include "framework/ascii_words.h"
#include "framework/text.h"
#include "store/store_state.h"

namespace Module1::service_items {
namespace {

// The field heads of the per-service keys, A-Z lowered.
constexpr std::array<std::string_view, kFieldCount> kLoweredHeads = {
    "xservicename",        "xservicetypearray",       "xserviceusername",
    "xservicepassword",    "xservicenotes",           "xservicecategoryarray",
    "xservicesubcategory", "xservicewebaddressarray", "xserviceupdatetimearray",
    "xserviceusecount",    "xservicelastusetime"};

// The heads differ in their letters 9, 10 and 12 (after "xservice", the
// first, second and fourth): those pick the one head a key can have from
// a table, with no jump that keys of eleven kinds in turn would
// mispredict. Letters are lowered by their case bit; what other bytes
// map to is checked against the head anyway.
constexpr unsigned headSlot(std::string_view key) {
    const auto low = [](char c) {
        return static_cast<unsigned>(static_cast<unsigned char>(c)) | 0x20u;
    };
    return ((low(key[8]) * 10u + low(key[9])) ^ low(key[11])) & 31u;
}

constexpr std::array<Field, 32> kHeadBySlot = [] {
    std::array<Field, 32> bySlot{};
    bySlot.fill(kFieldCount);
    for (size_t f = 0; f < kFieldCount; ++f)
        bySlot[headSlot(kLoweredHeads[f])] = static_cast<Field>(f);
    return bySlot;
}();
static_assert(
    [] {
        for (size_t f = 0; f < kFieldCount; ++f)
            if (kHeadBySlot[headSlot(kLoweredHeads[f])] != static_cast<Field>(f)) return false;
        return true;
    }(),
    "every head has a slot of its own");

// Keys differ in length from record to record, so a tail of varying
// size would cost a mispredicted branch per key: from eight bytes on,
// the last word is read ending at the end, overlapping the one before.
bool isAscii(std::string_view key) {
    using fw::ci_detail::loadWord;
    if (key.size() < 8) return (loadWord(key.data(), key.size()) & fw::ci_detail::kHighBits) == 0;
    uint64_t high = loadWord(key.data() + key.size() - 8, 8);
    for (size_t i = 0; i + 8 <= key.size(); i += 8)
        high |= loadWord(key.data() + i, 8);
    return (high & fw::ci_detail::kHighBits) == 0;
}

// Whether text begins with lowerHead (at least eight bytes), text's A-Z
// lowered; eight bytes at a time, as every key of a store passes through
// here.
bool sameLowered(std::string_view text, std::string_view lowerHead) {
    using fw::ci_detail::loadWord;
    using fw::ci_detail::lowerWord;
    const size_t last = lowerHead.size() - 8;
    uint64_t differ =
        lowerWord(loadWord(text.data() + last, 8)) ^ loadWord(lowerHead.data() + last, 8);
    for (size_t i = 0; i < last; i += 8)
        differ |= lowerWord(loadWord(text.data() + i, 8)) ^ loadWord(lowerHead.data() + i, 8);
    return differ == 0;
}

// Whether key (ASCII letters in any case) is a field's head, the item
// number as numberedKey writes it (no sign, no leading zero) and "x":
// exactly the keys the lookups of items 1 to rows would find.
bool itemOf(std::string_view key, Field& field, int64_t& n) {
    // The shortest head, a digit and "x".
    if (key.size() < kLoweredHeads[kName].size() + 2) return false;
    if (key.back() != 'x' && key.back() != 'X') return false;
    const Field f = kHeadBySlot[headSlot(key)];
    if (f == kFieldCount) return false;
    const std::string_view head = kLoweredHeads[f];
    if (key.size() < head.size() + 2) return false;
    const char first = key[head.size()];
    if (first < '1' || first > '9' || !sameLowered(key, head)) return false;
    const std::string_view digits = key.substr(head.size(), key.size() - head.size() - 1);
    if (digits.size() > 18) return false;
    int64_t number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    field = f;
    n = number;
    return true;
}

}  // namespace

ItemTable::ItemTable(int64_t rows)
    : rows_(rows),
      cells_(static_cast<size_t>(rows) * kFieldCount, nullptr),
      generation_(Store::prefDict.generation()) {
    std::string folded;
    Store::prefDict.forEachEntry([&](std::string_view key, const std::string_view& value) {
        // A key with other than ASCII letters is matched by its folded
        // form, as the dictionary matches it.
        if (!isAscii(key)) key = folded = fw::foldCase(key);
        Field field;
        int64_t n = 0;
        if (itemOf(key, field, n) && n <= rows_) cells_[cell(n, field)] = &value;
    });
}

}  // namespace Module1::service_items
