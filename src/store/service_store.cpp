#include "store/service_store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/ci_dictionary.h"
#include "framework/clock.h"
#include "framework/text.h"
#include "framework/text_dictionary.h"
#include "store/category_list.h"
#include "store/name_value_text.h"
#include "store/pref_dict.h"
#include "util/guard.h"

namespace Module1 {
namespace {

bool inStore(int index) {
    // Every array is checked, so that a store left uneven by a failed edit
    // cannot be read past its end.
    const size_t smallest =
        std::min({Store::serviceUsernames.size(), Store::servicePasswords.size(),
                  Store::serviceWebAddresses.size(), Store::serviceNotes.size(),
                  Store::serviceCategories.size()});
    return index >= 0 && static_cast<size_t>(index) < smallest;
}

int32_t toUseCount(const std::string& text) {
    const double value = std::trunc(fw::val(text));
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp<double>(value, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// The number of key when it is head, a number and "x" (letter case aside),
// else 0. Keys are compared as ASCII: a key whose head holds other letters
// spans more bytes than head, so what follows could not be all digits anyway.
int64_t itemNumberOf(std::string_view key, std::string_view head) {
    if (key.size() <= head.size() + 1) return 0;
    if (key.back() != 'x' && key.back() != 'X') return 0;
    for (size_t i = 0; i < head.size(); ++i) {
        const char c = key[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        const char h = head[i];
        const char headLower = (h >= 'A' && h <= 'Z') ? static_cast<char>(h + 32) : h;
        if (lower != headLower) return 0;
    }
    const std::string_view digits = key.substr(head.size(), key.size() - head.size() - 1);
    if (digits.size() > 18) return 0;
    int64_t number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The highest item number of prefDict that can change anything: beyond it an
// item has neither a name nor a category, so it loads nothing and its
// "Unsorted" changes no list. Bounds the loop against a damaged count.
int64_t highestServiceNumber() {
    int64_t highest = 0;
    Store::prefDict.forEachKey([&](std::string_view key) {
        // Every head begins "xService": most keys are told apart there.
        if (key.size() < 9 || (key[8] != 'N' && key[8] != 'n' && key[8] != 'C' && key[8] != 'c'))
            return;
        highest = std::max(highest, itemNumberOf(key, "xServiceName"));
        highest = std::max(highest, itemNumberOf(key, "xServiceCategoryArray"));
    });
    return highest;
}

void appendMovedService(ServiceRecordClass&& service) {
    Store::serviceNames.push_back(std::move(service.ServiceName));
    Store::serviceTypes.push_back(std::move(service.ServiceType));
    Store::serviceUsernames.push_back(std::move(service.ServiceUsername));
    Store::servicePasswords.push_back(std::move(service.ServicePassword));
    Store::serviceNotes.push_back(std::move(service.ServiceNotes));
    Store::serviceCategories.push_back(std::move(service.ServiceCategory));
    Store::serviceSubCategories.push_back(std::move(service.ServiceSubCategory));
    Store::serviceWebAddresses.push_back(std::move(service.ServiceWebAddress));
    Store::serviceUpdateTimes.push_back(std::move(service.ServiceUpdateTime));
    Store::serviceUseCounts.push_back(service.ServiceUseCount);
    Store::serviceLastUseTimes.push_back(std::move(service.ServiceLastUseTime));
}

void replaceService(size_t index, ServiceRecordClass&& service) {
    Store::serviceNames[index] = std::move(service.ServiceName);
    Store::serviceTypes[index] = std::move(service.ServiceType);
    Store::serviceUsernames[index] = std::move(service.ServiceUsername);
    Store::servicePasswords[index] = std::move(service.ServicePassword);
    Store::serviceNotes[index] = std::move(service.ServiceNotes);
    Store::serviceCategories[index] = std::move(service.ServiceCategory);
    Store::serviceSubCategories[index] = std::move(service.ServiceSubCategory);
    Store::serviceWebAddresses[index] = std::move(service.ServiceWebAddress);
    Store::serviceUpdateTimes[index] = std::move(service.ServiceUpdateTime);
    Store::serviceUseCounts[index] = service.ServiceUseCount;
    Store::serviceLastUseTimes[index] = std::move(service.ServiceLastUseTime);
}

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

// An item's fields read by key from prefDict, as getPrefValue reads them.
struct LookedUpItem {
    const ItemKeys& keys;

    std::string value(Field field) const { return CommonModule::getPrefValue(keys[field]); }
    // A field that may be absent: its value, or none.
    std::optional<std::string> optional(Field field) const {
        const std::string_view* found = Store::prefDict.find(keys[field]);
        if (!found) return std::nullopt;
        if (Store::readPrefsSequentially) return value(field);
        return Guarded("CommonModule.getPrefValue", [&] { return std::string(*found); });
    }
};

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

// The per-service records of prefDict by item and field, gathered in one pass
// over the dictionary: a store of many services is read without a lookup per
// field, each of which would be a cache miss. A cell holds the value a lookup
// of that item's key would find, or nullptr where it would find none; the
// cells hold while prefDict's generation is the one they were gathered in.
class ItemTable {
public:
    // Items 1 to rows.
    explicit ItemTable(int64_t rows)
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

    // Whether item n is read from the table rather than by key.
    bool holds(int64_t n) const {
        return n <= rows_ && Store::prefDict.generation() == generation_ &&
               !Store::readPrefsSequentially;
    }

    const std::string_view* at(int64_t n, Field field) const { return cells_[cell(n, field)]; }

private:
    static size_t cell(int64_t n, Field field) {
        return static_cast<size_t>(n - 1) * kFieldCount + field;
    }

    // Keys differ in length from record to record, so a tail of varying
    // size would cost a mispredicted branch per key: from eight bytes on,
    // the last word is read ending at the end, overlapping the one before.
    static bool isAscii(std::string_view key) {
        using fw::ci_detail::loadWord;
        if (key.size() < 8)
            return (loadWord(key.data(), key.size()) & fw::ci_detail::kHighBits) == 0;
        uint64_t high = loadWord(key.data() + key.size() - 8, 8);
        for (size_t i = 0; i + 8 <= key.size(); i += 8)
            high |= loadWord(key.data() + i, 8);
        return (high & fw::ci_detail::kHighBits) == 0;
    }

    // Whether text begins with lowerHead (at least eight bytes), text's A-Z
    // lowered; eight bytes at a time, as every key of a store passes through
    // here.
    static bool sameLowered(std::string_view text, std::string_view lowerHead) {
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
    static bool itemOf(std::string_view key, Field& field, int64_t& n) {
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

    int64_t rows_;
    std::vector<const std::string_view*> cells_;
    uint64_t generation_;
};

// An item's fields from the table, read as LookedUpItem reads them.
struct TabledItem {
    const ItemTable& table;
    int64_t n;

    std::string value(Field field) const {
        const std::string_view* found = table.at(n, field);
        return Guarded("CommonModule.getPrefValue", [&] {
            if (found) return std::string(*found);
            Store::prefKeyMissing = true;
            return std::string();
        });
    }
    std::optional<std::string> optional(Field field) const {
        const std::string_view* found = table.at(n, field);
        if (!found) return std::nullopt;
        return Guarded("CommonModule.getPrefValue", [&] { return std::string(*found); });
    }
};

// One item of prefDict, by the per-service keys; its category through
// ensureCategory.
template <class Item>
ServiceRecordClass readServiceItem(const Item& item, const std::string& loadTime) {
    // Each text is built where it stays, in the record's own order: the
    // fields' reads have no order of their own to keep.
    std::optional<std::string> useCount;
    ServiceRecordClass service{
        .ServiceName = item.value(kName),
        .ServiceCategory = ensureCategory(item.value(kCategory), false),
        .ServiceLastUseTime = item.optional(kLastUseTime).value_or("0"),
        .ServiceNotes = item.value(kNotes),
        .ServicePassword = item.value(kPassword),
        .ServiceSubCategory = item.optional(kSubCategory).value_or(std::string()),
        .ServiceType = item.value(kType),
        .ServiceUpdateTime = item.value(kUpdateTime),
        .ServiceUseCount = (useCount = item.optional(kUseCount)) ? toUseCount(*useCount) : 0,
        .ServiceUsername = item.value(kUsername),
        .ServiceWebAddress = item.value(kWebAddress)};
    if (fw::val(service.ServiceUpdateTime) == 0) service.ServiceUpdateTime = loadTime;
    return service;
}

ServiceRecordClass readLookedUpItem(ItemKeys& keys, int64_t n, const std::string& loadTime) {
    keys.build(n);
    return readServiceItem(LookedUpItem{keys}, loadTime);
}

// The last item to read for a stored count: the count itself when its item
// has a name or a category (the usual case, told without going through every
// key), else the highest such item below it.
int64_t lastServiceNumber(int64_t count) {
    if (count < 1) return 0;
    if (Store::prefDict.hasKey(Store::numberedKey("xServiceName", count)) ||
        Store::prefDict.hasKey(Store::numberedKey("xServiceCategoryArray", count)))
        return count;
    return std::min(count, highestServiceNumber());
}

void reserveServiceStore(size_t count) {
    Store::serviceNames.reserve(count);
    Store::serviceTypes.reserve(count);
    Store::serviceUsernames.reserve(count);
    Store::servicePasswords.reserve(count);
    Store::serviceNotes.reserve(count);
    Store::serviceCategories.reserve(count);
    Store::serviceSubCategories.reserve(count);
    Store::serviceWebAddresses.reserve(count);
    Store::serviceUpdateTimes.reserve(count);
    Store::serviceUseCounts.reserve(count);
    Store::serviceLastUseTimes.reserve(count);
}

}  // namespace

void clearServiceStore() {
    Store::serviceNames.clear();
    Store::serviceTypes.clear();
    Store::serviceUsernames.clear();
    Store::servicePasswords.clear();
    Store::serviceNotes.clear();
    Store::serviceCategories.clear();
    Store::serviceSubCategories.clear();
    Store::serviceWebAddresses.clear();
    Store::serviceUpdateTimes.clear();
    Store::serviceUseCounts.clear();
    Store::serviceLastUseTimes.clear();
}

void appendService(const ServiceRecordClass& service) {
    Store::serviceNames.push_back(service.ServiceName);
    Store::serviceTypes.push_back(service.ServiceType);
    Store::serviceUsernames.push_back(service.ServiceUsername);
    Store::servicePasswords.push_back(service.ServicePassword);
    Store::serviceNotes.push_back(service.ServiceNotes);
    Store::serviceCategories.push_back(service.ServiceCategory);
    Store::serviceSubCategories.push_back(service.ServiceSubCategory);
    Store::serviceWebAddresses.push_back(service.ServiceWebAddress);
    Store::serviceUpdateTimes.push_back(service.ServiceUpdateTime);
    Store::serviceUseCounts.push_back(service.ServiceUseCount);
    Store::serviceLastUseTimes.push_back(service.ServiceLastUseTime);
}

void loadServicesFromPairs() {
    fillServiceStoreFromPrefDict();
}

void fillServiceStoreFromPrefDict(const ServiceLoadStep& beforeItem) {
    const std::string loadTime = fw::formatHash(std::floor(fw::totalSeconds()));
    const double counted = std::trunc(fw::val(CommonModule::getPrefValue("xServiceCountx")));
    const int64_t count = counted >= 1 ? static_cast<int64_t>(std::min(counted, 1e15)) : 0;
    const int64_t last = lastServiceNumber(count);

    clearServiceStore();
    // Every item has records of its own, so the dictionary's size bounds the
    // room worth reserving.
    const size_t expected = std::min<size_t>(last, Store::prefDict.count());
    reserveServiceStore(expected);
    // Name to the index of the service kept under it in this load.
    fw::CIDictionary<size_t> kept;
    kept.reserve(expected);
    // Items are read from one pass over the dictionary; an item beyond its
    // size (a sparse numbering) or one read after a change to the dictionary
    // by key.
    const ItemTable table(Store::readPrefsSequentially ? 0 : static_cast<int64_t>(expected));
    ItemKeys keys;
    const CategoryLoadBatch newCategoriesSortedOnce;
    // The next item's name, prepared while this item is read (see below).
    std::optional<fw::CIDictionary<size_t>::PreparedKey> nextName;
    for (int64_t n = 1; n <= last; ++n) {
        // The name index's place for the next item's name is fetched while
        // this item is read: an index of thousands of names is not in the
        // cache. The key prepared for it then serves this item's insert: it
        // shows the bytes the name is copied from, which hold while the
        // table does.
        std::optional<fw::CIDictionary<size_t>::PreparedKey> name = std::exchange(nextName, {});
        if (table.holds(n + 1)) {
            if (const std::string_view* next = table.at(n + 1, kName)) {
                nextName = fw::CIDictionary<size_t>::prepare(*next);
                kept.prefetch(*nextName);
            }
        }
        if (beforeItem) beforeItem(n, count);
        // Built in place: a moved-in record would move each of its texts once more.
        ServiceRecordClass service = table.holds(n)
                                         ? readServiceItem(TabledItem{table, n}, loadTime)
                                         : readLookedUpItem(keys, n, loadTime);
        if (service.ServiceName.empty() || service.ServiceUsername.empty() ||
            service.ServicePassword.empty())
            continue;
        if (!name || !table.holds(n)) name = fw::CIDictionary<size_t>::prepare(service.ServiceName);
        const auto [earlier, added] = kept.insert(*name, Store::serviceNames.size());
        if (added) {
            appendMovedService(std::move(service));
        } else if (!isLiveUpdateTime(Store::serviceUpdateTimes[*earlier]) &&
                   isLiveUpdateTime(service.ServiceUpdateTime)) {
            // A repeated name must not hide a live service behind a tombstone.
            replaceService(*earlier, std::move(service));
        }
    }
}

std::string uniqueServiceName(const std::string& name) {
    std::unordered_set<std::string> taken;
    for (const std::string& existing : Store::serviceNames)
        taken.insert(fw::foldCase(existing));
    std::string candidate = name;
    for (int64_t suffix = 1; taken.count(fw::foldCase(candidate)) != 0; ++suffix) {
        candidate = name + std::to_string(suffix);
    }
    return candidate;
}

fw::CIDictionary<int> buildServiceNameIndex() {
    fw::CIDictionary<int> index;
    for (size_t i = 0; i < Store::serviceNames.size(); ++i) {
        const int position = static_cast<int>(i);
        const int* earlier = index.find(Store::serviceNames[i]);
        // A later tombstone does not take a name from a live service.
        if (earlier && isLiveService(*earlier) && !isLiveService(position)) continue;
        index.set(Store::serviceNames[i], position);
    }
    return index;
}

bool isLiveUpdateTime(const std::string& updateTime) {
    return fw::val(updateTime) > 0;
}

bool isLiveService(int index) {
    return index >= 0 && static_cast<size_t>(index) < Store::serviceUpdateTimes.size() &&
           isLiveUpdateTime(Store::serviceUpdateTimes[index]);
}

bool isEmptyService(int index) {
    if (!inStore(index)) return false;
    // The password marker is matched exactly: "nopassword" is a password.
    return fw::equalsCI(Store::serviceUsernames[index], "NoUsername") &&
           Store::servicePasswords[index] == "NoPassword" &&
           Store::serviceWebAddresses[index].empty() && !Store::serviceNotes[index].empty();
}

bool isBookmarkCandidate(int index) {
    if (!inStore(index)) return false;
    if (Store::serviceWebAddresses[index].empty()) return false;
    return fw::equalsCI(Store::serviceCategories[index], "Bookmark") ||
           (fw::equalsCI(Store::serviceUsernames[index], "NoUsername") &&
            Store::servicePasswords[index] == "NoPassword");
}

}  // namespace Module1
