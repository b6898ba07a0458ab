#include "portable/store_items.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/ascii_words.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "portable/portable_store.h"

namespace Portable {
namespace {

constexpr std::string_view kCountKey = "xServiceCountx";

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// Whether text (at least as long as lowerHead, which is at least eight
// bytes) begins with lowerHead, text's A-Z lowered; eight bytes at a time,
// the last word ending at the head's end.
bool startsLowered(std::string_view text, std::string_view lowerHead) {
    using fw::ci_detail::loadWord;
    using fw::ci_detail::lowerWord;
    const size_t last = lowerHead.size() - 8;
    uint64_t differ =
        lowerWord(loadWord(text.data() + last, 8)) ^ loadWord(lowerHead.data() + last, 8);
    for (size_t i = 0; i < last; i += 8)
        differ |= lowerWord(loadWord(text.data() + i, 8)) ^ loadWord(lowerHead.data() + i, 8);
    return differ == 0;
}

// The per-service field and item number of key ("xServiceNotes12x"), letter
// case aside and the number as the writer puts it (no sign, no leading zero):
// exactly the keys a lookup of that item's field finds. False for any other
// key.
bool itemFieldOf(std::string_view key, size_t& field, int64_t& n) {
    static constexpr std::string_view kLowered[kItemFieldCount] = {"xservicename",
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
    static constexpr std::string_view kCommon = "xservice";
    if (key.size() < kCommon.size() + 3 || lowerAscii(key.back()) != 'x') return false;
    if (!startsLowered(key, kCommon)) return false;
    // The letter after the common start leaves one to three heads.
    size_t candidates[3] = {kItemFieldCount, kItemFieldCount, kItemFieldCount};
    switch (lowerAscii(key[kCommon.size()])) {
        case 'n':
            candidates[0] = 0, candidates[1] = 8;
            break;
        case 'c':
            candidates[0] = 1;
            break;
        case 's':
            candidates[0] = 2;
            break;
        case 'u':
            candidates[0] = 3, candidates[1] = 7, candidates[2] = 9;
            break;
        case 'p':
            candidates[0] = 4;
            break;
        case 't':
            candidates[0] = 5;
            break;
        case 'w':
            candidates[0] = 6;
            break;
        case 'l':
            candidates[0] = 10;
            break;
        default:
            return false;
    }
    for (const size_t f : candidates) {
        if (f == kItemFieldCount) break;
        const std::string_view head = kLowered[f];
        if (key.size() < head.size() + 2 || key.size() > head.size() + 19) continue;
        if (!startsLowered(key, head)) continue;
        const std::string_view digits = key.substr(head.size(), key.size() - head.size() - 1);
        if (digits.front() < '1' || digits.front() > '9') continue;
        int64_t number = 0;
        bool allDigits = true;
        for (char c : digits) {
            if (c < '0' || c > '9') {
                allDigits = false;
                break;
            }
            number = number * 10 + (c - '0');
        }
        if (!allDigits) continue;
        field = f;
        n = number;
        return true;
    }
    return false;
}

// Eight bytes at a time: every key of both stores passes through here.
bool isAscii(std::string_view key) {
    using fw::ci_detail::loadWord;
    uint64_t high = 0;
    size_t i = 0;
    for (; i + 8 <= key.size(); i += 8)
        high |= loadWord(key.data() + i, 8);
    if (i < key.size()) high |= loadWord(key.data() + i, key.size() - i);
    return (high & fw::ci_detail::kHighBits) == 0;
}

}  // namespace

double numberOf(std::string_view text) {
    const double value = fw::val(text);
    return std::isnan(value) ? 0 : value;
}

void ItemRecord::placeIn(std::string& shared, const std::string_view (&fields)[kItemFieldCount]) {
    for (size_t f = 0; f < kItemFieldCount; ++f) {
        starts_[f] = static_cast<uint32_t>(shared.size());
        shared.append(fields[f]);
    }
    starts_[kItemFieldCount] = static_cast<uint32_t>(shared.size());
}

void ItemRecord::assign(const std::string_view (&fields)[kItemFieldCount]) {
    std::string bytes;
    for (size_t f = 0; f < kItemFieldCount; ++f) {
        starts_[f] = static_cast<uint32_t>(bytes.size());
        bytes.append(fields[f]);
    }
    starts_[kItemFieldCount] = static_cast<uint32_t>(bytes.size());
    own_ = std::move(bytes);
    owned_ = true;
}

void StoreItems::collect(const fw::TextDictionary& dict) {
    const double stored = std::trunc(numberOf(valueOf(dict, kCountKey)));
    const int64_t limit = stored >= 1 ? static_cast<int64_t>(std::min(stored, 1e15)) : 0;
    // The views of each item's fields, by item number: into a table of
    // the numbers when the count is within reach of the keys there are,
    // else gathered and sorted.
    using Fields = std::string_view[kItemFieldCount];
    struct Cell {
        int64_t n;
        size_t field;
        std::string_view value;
    };
    const bool direct = limit <= static_cast<int64_t>(dict.count());
    std::vector<std::array<std::string_view, kItemFieldCount>> byNumber(
        direct ? static_cast<size_t>(limit) : 0);
    std::vector<bool> named(direct ? static_cast<size_t>(limit) : 0);
    std::vector<Cell> cells;
    size_t nameKeys = 0;
    std::string folded;
    dict.forEachEntry([&](std::string_view key, std::string_view value) {
        // A key with other than ASCII letters is matched by its folded
        // form, as the dictionary matches it.
        if (!isAscii(key)) key = folded = fw::foldCase(key);
        size_t field = 0;
        int64_t n = 0;
        if (!itemFieldOf(key, field, n) || n > limit) return;
        if (field == kItemName) ++nameKeys;
        if (direct) {
            byNumber[static_cast<size_t>(n - 1)][field] = value;
            if (field == kItemName) named[static_cast<size_t>(n - 1)] = true;
        } else {
            cells.push_back({n, field, value});
        }
    });
    // The values are copied before anything else runs: views into the
    // store hold only until its next change.
    numbers.reserve(nameKeys);
    records.reserve(nameKeys);
    // The shared text is sized first, so that it never moves.
    size_t bytes = 0;
    if (direct) {
        for (size_t k = 0; k < byNumber.size(); ++k)
            if (named[k])
                for (std::string_view value : byNumber[k])
                    bytes += value.size();
    } else {
        for (const Cell& cell : cells)
            bytes += cell.value.size();
    }
    fieldBytes.reserve(bytes);
    if (direct) {
        for (size_t k = 0; k < byNumber.size(); ++k) {
            if (!named[k]) continue;
            numbers.push_back(static_cast<int64_t>(k) + 1);
            Fields fields;
            std::copy(byNumber[k].begin(), byNumber[k].end(), fields);
            records.emplace_back(fieldBytes).placeIn(fieldBytes, fields);
        }
    } else {
        std::sort(cells.begin(), cells.end(),
                  [](const Cell& a, const Cell& b) { return a.n < b.n; });
        for (size_t c = 0; c < cells.size();) {
            size_t end = c;
            Fields fields = {};
            bool hasName = false;
            while (end < cells.size() && cells[end].n == cells[c].n) {
                hasName |= cells[end].field == kItemName;
                fields[cells[end].field] = cells[end].value;
                ++end;
            }
            if (hasName) {
                numbers.push_back(cells[c].n);
                records.emplace_back(fieldBytes).placeIn(fieldBytes, fields);
            }
            c = end;
        }
    }
    const bool dense = static_cast<int64_t>(nameKeys) == limit;
    names.reserve(records.size());
    index.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        names.push_back(records[i][kItemName]);
        index.set(names.back(), static_cast<int64_t>(i));
        fw::yieldToEventLoop();
    }
    count = dense ? limit : (numbers.empty() ? 0 : numbers.back());
}

}  // namespace Portable
