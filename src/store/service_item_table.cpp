#include "store/service_item_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "framework/ascii_words.h"
#include "framework/text.h"
#include "store/store_state.h"

namespace Store {
namespace {

// The heads, A-Z lowered.
constexpr std::array<std::string_view, kFieldCount> kLoweredHeads = {"xservicename",
                                                                     "xservicecategoryarray",
                                                                     "xservicesubcategory",
                                                                     "xserviceusername",
                                                                     "xservicepassword",
                                                                     "xservicetypearray",
                                                                     "xservicewebaddressarray",
                                                                     "xserviceupdatetimearray",
                                                                     "xservicenotes",
                                                                     "xserviceusecount",
                                                                     "xservicelastusetime"};

bool hasHighBytes(std::string_view key) {
    for (unsigned char c : key)
        if (c >= 0x80) return true;
    return false;
}

// The heads differ in their letters 9, 10 and 12 (after "xservice", the
// first, second and fourth): those pick the one head a key can have from a
// table, with no jump that keys of eleven kinds in turn would mispredict.
// Letters are lowered by their case bit; what other bytes map to is checked
// against the head anyway.
constexpr unsigned headSlot(std::string_view key) {
    const auto low = [](char c) {
        return static_cast<unsigned>(static_cast<unsigned char>(c)) | 0x20u;
    };
    return ((low(key[8]) * 10u + low(key[9])) ^ low(key[11])) & 31u;
}

constexpr std::array<uint8_t, 32> kFieldBySlot = [] {
    std::array<uint8_t, 32> bySlot{};
    bySlot.fill(kFieldCount);
    for (size_t f = 0; f < kFieldCount; ++f)
        bySlot[headSlot(kLoweredHeads[f])] = static_cast<uint8_t>(f);
    return bySlot;
}();
static_assert(
    [] {
        for (size_t f = 0; f < kFieldCount; ++f)
            if (kFieldBySlot[headSlot(kLoweredHeads[f])] != f) return false;
        return true;
    }(),
    "every head has a slot of its own");

// Whether text begins with head (12 to 23 bytes, lowered), text's A-Z
// lowered: three words, the first, the one ending at the head's end and one
// between, which cover every head without a loop.
[[gnu::always_inline]] inline bool startsLowered(std::string_view text, std::string_view head) {
    using fw::ci_detail::loadWord;
    using fw::ci_detail::lowerWord;
    const size_t last = head.size() - 8;
    const size_t middle = std::min<size_t>(8, last);
    const uint64_t differ =
        (lowerWord(loadWord(text.data(), 8)) ^ loadWord(head.data(), 8)) |
        (lowerWord(loadWord(text.data() + middle, 8)) ^ loadWord(head.data() + middle, 8)) |
        (lowerWord(loadWord(text.data() + last, 8)) ^ loadWord(head.data() + last, 8));
    return differ == 0;
}

// serviceFieldOf for a key as it stands (a key with bytes from 0x80 never
// passes).
[[gnu::always_inline]] inline bool asciiFieldOf(std::string_view key, ServiceField& field,
                                                int64_t& number) {
    // The shortest key, "xServiceName1x".
    if (key.size() < kLoweredHeads[kFieldName].size() + 2) return false;
    const uint8_t f = kFieldBySlot[headSlot(key)];
    if (f == kFieldCount) return false;
    const std::string_view head = kLoweredHeads[f];
    const size_t digits = key.size() - head.size() - 1;
    // A digit or more, the first no "0", and the closing "x".
    if (key.size() < head.size() + 2 || digits > 18 || (key.back() | 0x20) != 'x' ||
        key[head.size()] == '0' || !startsLowered(key, head))
        return false;
    int64_t n = 0;
    for (size_t k = head.size(); k < key.size() - 1; ++k) {
        const auto digit = static_cast<unsigned char>(key[k] - '0');
        if (digit > 9) return false;
        n = n * 10 + digit;
    }
    field = static_cast<ServiceField>(f);
    number = n;
    return true;
}

// A key with other bytes is matched by its folded form, as the dictionary
// matches it ("\u017F" folds to "s"). Such a key never passes as it stands:
// every byte of a field's key is compared.
[[gnu::noinline]] bool foldedFieldOf(std::string_view key, ServiceField& field, int64_t& number) {
    if (!hasHighBytes(key)) return false;
    return asciiFieldOf(fw::foldCase(key), field, number);
}

// serviceFieldOf, inlined into the passes over a store.
[[gnu::always_inline]] inline bool fieldOf(std::string_view key, ServiceField& field,
                                           int64_t& number) {
    if (asciiFieldOf(key, field, number)) return true;
    return foldedFieldOf(key, field, number);
}

// The writer's order of an item's keys, and the fields' own.
constexpr ServiceField kWriterOrder[kFieldCount] = {
    kFieldName,       kFieldType,     kFieldUsername,    kFieldPassword,
    kFieldNotes,      kFieldCategory, kFieldSubCategory, kFieldWebAddress,
    kFieldUpdateTime, kFieldUseCount, kFieldLastUseTime};
constexpr ServiceField kFieldOrder[kFieldCount] = {
    kFieldName,     kFieldCategory, kFieldSubCategory, kFieldUsername,
    kFieldPassword, kFieldType,     kFieldWebAddress,  kFieldUpdateTime,
    kFieldNotes,    kFieldUseCount, kFieldLastUseTime};

size_t placeIn(const ServiceField* order, ServiceField field) {
    size_t k = 0;
    while (order[k] != field)
        ++k;
    return k;
}

// Whether the 14 to 32 bytes at a and b are the same: four words, the last
// one ending at the end, which cover every byte of such a length.
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, size_t length) {
    using fw::ci_detail::loadWord;
    const size_t last = length - 8;
    const size_t second = std::min<size_t>(8, last);
    const size_t third = std::min<size_t>(16, last);
    return ((loadWord(a, 8) ^ loadWord(b, 8)) |
            (loadWord(a + second, 8) ^ loadWord(b + second, 8)) |
            (loadWord(a + third, 8) ^ loadWord(b + third, 8)) |
            (loadWord(a + last, 8) ^ loadWord(b + last, 8))) == 0;
}

}  // namespace

ServiceKeyReader::ServiceKeyReader() : order_(kWriterOrder) {
    std::memset(text_, 0, sizeof text_);
    for (size_t f = 0; f < kFieldCount; ++f)
        std::memcpy(text_ + f * kSlot, kServiceFieldHeads[f].data(), kServiceFieldHeads[f].size());
    build(1);
}

void ServiceKeyReader::build(int64_t number) {
    number_ = number;
    // The digits and "x", padded: up to seven digits go in with one store
    // of eight bytes a key (the slot has room after them).
    char digits[32] = {};
    const auto count = static_cast<size_t>(std::to_chars(digits, digits + 24, number).ptr - digits);
    digits[count] = 'x';
    for (size_t f = 0; f < kFieldCount; ++f) {
        char* const tail = text_ + f * kSlot + kServiceFieldHeads[f].size();
        if (count < 8)
            std::memcpy(tail, digits, 8);
        else
            std::memcpy(tail, digits, count + 1);
        length_[f] = static_cast<uint8_t>(kServiceFieldHeads[f].size() + count + 1);
    }
    // A number of more digits than a key may have is never expected.
    if (count > 18) length_.fill(0);
}

[[gnu::always_inline]] inline bool ServiceKeyReader::read(std::string_view key, ServiceField& field,
                                                          int64_t& number) {
    const ServiceField expected = order_[next_];
    const size_t length = length_[expected];
    if (pause_ == 0 && key.size() == length && length <= 32 &&
        sameBytes(key.data(), text_ + expected * kSlot, length)) {
        field = expected;
        number = number_;
        last_ = expected;
        misses_ = 0;
        if (++next_ == kFieldCount) {
            next_ = 0;
            build(number_ + 1);
        }
        return true;
    }
    return readAside(key, field, number);
}

[[gnu::noinline]] bool ServiceKeyReader::readAside(std::string_view key, ServiceField& field,
                                                   int64_t& number) {
    if (!fieldOf(key, field, number)) return false;
    if (pause_ != 0) {
        --pause_;
        return true;
    }
    if (++misses_ >= 8) {
        misses_ = 0;
        pause_ = 64;
        return true;
    }
    // Follow the order this key continues, from the key after it.
    if (number == number_ && last_ != kFieldCount) {
        if (placeIn(kFieldOrder, field) == placeIn(kFieldOrder, last_) + 1)
            order_ = kFieldOrder;
        else if (placeIn(kWriterOrder, field) == placeIn(kWriterOrder, last_) + 1)
            order_ = kWriterOrder;
    }
    last_ = field;
    next_ = placeIn(order_, field) + 1;
    if (number != number_) build(number);
    if (next_ == kFieldCount) {
        next_ = 0;
        build(number_ + 1);
    }
    return true;
}

bool serviceFieldOf(std::string_view key, ServiceField& field, int64_t& number) {
    return fieldOf(key, field, number);
}

void ItemKeys::build(int64_t n) {
    char digits[24];
    const auto length =
        static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    std::array<size_t, kFieldCount + 1> starts{};
    text_.clear();
    for (size_t f = 0; f < kFieldCount; ++f) {
        starts[f] = text_.size();
        text_.append(kServiceFieldHeads[f]).append(digits, length).append("x");
    }
    starts[kFieldCount] = text_.size();
    // The views are taken once the text is complete and cannot move.
    const std::string_view all(text_);
    for (size_t f = 0; f < kFieldCount; ++f)
        keys_[f] = fw::TextDictionary::prepare(all.substr(starts[f], starts[f + 1] - starts[f]));
}

ServiceItemTable ServiceItemTable::byNumber(const fw::TextDictionary& store, int64_t rows) {
    ServiceItemTable table;
    table.generation_ = store.generation();
    rows = std::clamp<int64_t>(rows, 0, static_cast<int64_t>(store.count()));
    Positions absent;
    absent.fill(kAbsent);
    table.rows_.assign(static_cast<size_t>(rows), absent);
    ServiceKeyReader reader;
    store.forEachPositioned([&](size_t position, std::string_view key, std::string_view) {
        ServiceField field;
        int64_t n = 0;
        if (reader.read(key, field, n) && n <= rows)
            table.rows_[static_cast<size_t>(n - 1)][field] = static_cast<uint32_t>(position);
    });
    return table;
}

void ServiceItemTable::keepNamed() {
    size_t kept = 0;
    bool numbered = false;
    for (size_t k = 0; k < rows_.size(); ++k) {
        if (rows_[k][kFieldName] == kAbsent) {
            numbered = true;
            continue;
        }
        if (numbered) {
            if (numbers_.empty())
                for (size_t before = 0; before < kept; ++before)
                    numbers_.push_back(static_cast<int64_t>(before) + 1);
            numbers_.push_back(static_cast<int64_t>(k) + 1);
            rows_[kept] = rows_[k];
        }
        ++kept;
    }
    rows_.resize(kept);
}

std::optional<ServiceItemTable> ServiceItemTable::namedFrom(ServiceItemTable&& byNumberTable,
                                                            int64_t limit) {
    limit = std::max<int64_t>(limit, 0);
    if (static_cast<int64_t>(byNumberTable.size()) < limit) return std::nullopt;
    ServiceItemTable table = std::move(byNumberTable);
    table.rows_.resize(static_cast<size_t>(limit));
    table.numbers_.clear();
    table.keepNamed();
    table.dense_ = static_cast<int64_t>(table.rows_.size()) == limit;
    if (table.dense_) table.numbers_.clear();
    return table;
}

ServiceItemTable ServiceItemTable::named(const fw::TextDictionary& store, int64_t limit) {
    ServiceItemGatherer gatherer(limit);
    // A count within reach of the keys there are gets its table at once.
    if (limit <= static_cast<int64_t>(store.count())) gatherer.reserveToLimit();
    store.forEachPositioned([&](size_t position, std::string_view key, std::string_view) {
        gatherer.add(static_cast<uint32_t>(position), key);
    });
    return gatherer.take(limit, store.generation());
}

ServiceItemGatherer::ServiceItemGatherer(int64_t limit) : limit_(std::max<int64_t>(limit, 0)) {}

void ServiceItemGatherer::reserveToLimit() {
    Positions absent;
    absent.fill(ServiceItemTable::kAbsent);
    rows_.assign(static_cast<size_t>(limit_), absent);
}

ServiceField ServiceItemGatherer::add(uint32_t position, std::string_view key) {
    ServiceField field;
    int64_t n = 0;
    if (!reader_.read(key, field, n)) return kFieldCount;
    if (n > limit_) return field;
    ++added_;
    const auto row = static_cast<size_t>(n - 1);
    if (row >= rows_.size()) {
        // Rows for numbers up to twice the keys noted: a store's items come
        // with eleven keys each, a damaged number far beyond goes aside.
        if (static_cast<uint64_t>(n) > 2 * added_ + 16) {
            far_.push_back({n, position, static_cast<uint8_t>(field)});
            return field;
        }
        Positions absent;
        absent.fill(ServiceItemTable::kAbsent);
        rows_.resize(row + 1, absent);
    }
    rows_[row][field] = position;
    return field;
}

ServiceItemTable ServiceItemGatherer::take(int64_t limit, uint64_t generation) {
    constexpr uint32_t kAbsent = ServiceItemTable::kAbsent;
    ServiceItemTable table;
    table.generation_ = generation;
    limit = std::clamp<int64_t>(limit, 0, limit_);
    std::vector<Positions>& rows = table.rows_;
    rows = std::move(rows_);
    if (static_cast<int64_t>(rows.size()) > limit) rows.resize(static_cast<size_t>(limit));
    // Keys set aside before the rows reached them go in their rows; the
    // rest follow the rows, by number.
    std::vector<Far> beyond;
    for (const Far& key : far_) {
        if (key.number > limit) continue;
        if (static_cast<uint64_t>(key.number) <= rows.size())
            rows[static_cast<size_t>(key.number - 1)][key.field] = key.position;
        else
            beyond.push_back(key);
    }
    far_.clear();
    std::sort(beyond.begin(), beyond.end(),
              [](const Far& a, const Far& b) { return a.number < b.number; });

    table.keepNamed();
    for (size_t c = 0; c < beyond.size();) {
        Positions item;
        item.fill(kAbsent);
        const int64_t n = beyond[c].number;
        for (; c < beyond.size() && beyond[c].number == n; ++c)
            item[beyond[c].field] = beyond[c].position;
        if (item[kFieldName] == kAbsent) continue;
        if (table.numbers_.empty())
            for (size_t before = 0; before < rows.size(); ++before)
                table.numbers_.push_back(static_cast<int64_t>(before) + 1);
        rows.push_back(item);
        table.numbers_.push_back(n);
    }
    table.dense_ = static_cast<int64_t>(rows.size()) == limit;
    // Items 1, 2, 3 … after all.
    if (table.dense_) table.numbers_.clear();
    return table;
}

int64_t announcedItemCount(const fw::TextDictionary& store) {
    const std::string_view* text = store.find("xServiceCountx");
    if (!text) prefKeyMissing = true;
    const double value = std::trunc(text ? fw::val(*text) : 0);
    return value >= 1 ? static_cast<int64_t>(std::min(value, 1e15)) : 0;
}

}  // namespace Store
