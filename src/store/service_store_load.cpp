// Loading the service store from the preferences dictionary.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ci_dictionary.h"
#include "framework/clock.h"
#include "framework/text.h"
#include "framework/text_dictionary.h"
#include "store/category_list.h"
#include "store/name_value_text.h"
#include "store/pref_dict.h"
#include "store/service_item_table.h"
#include "store/service_store.h"
#include "util/guard.h"

namespace Module1 {
namespace {

using Store::ItemKeys;
using Field = Store::ServiceField;
constexpr Field kName = Store::kFieldName;
constexpr Field kType = Store::kFieldType;
constexpr Field kUsername = Store::kFieldUsername;
constexpr Field kPassword = Store::kFieldPassword;
constexpr Field kNotes = Store::kFieldNotes;
constexpr Field kCategory = Store::kFieldCategory;
constexpr Field kSubCategory = Store::kFieldSubCategory;
constexpr Field kWebAddress = Store::kFieldWebAddress;
constexpr Field kUpdateTime = Store::kFieldUpdateTime;
constexpr Field kUseCount = Store::kFieldUseCount;
constexpr Field kLastUseTime = Store::kFieldLastUseTime;

// prefDict's items 1 to rows, read in one pass: an item's cell is the value
// a lookup of its key would find, or none. The cells hold while prefDict's
// generation is the one they were read in.
class ItemTable {
public:
    explicit ItemTable(int64_t rows)
        : rows_(rows), table_(Store::ServiceItemTable::byNumber(Store::prefDict, rows)) {}

    // Whether item n is read from the table rather than by key.
    bool holds(int64_t n) const {
        return n <= rows_ && static_cast<size_t>(n) <= table_.size() &&
               Store::prefDict.generation() == table_.generation() && !Store::readPrefsSequentially;
    }
    const std::string_view* at(int64_t n, Field field) const {
        const uint32_t position = table_[static_cast<size_t>(n - 1)][field];
        return position == Store::ServiceItemTable::kAbsent ? nullptr
                                                            : &Store::prefDict.valueAt(position);
    }
    // A hint that item n's values are read soon.
    void prefetchValues(int64_t n) const {
        for (const uint32_t position : table_[static_cast<size_t>(n - 1)])
            if (position != Store::ServiceItemTable::kAbsent)
                __builtin_prefetch(Store::prefDict.valueAt(position).data());
    }

    // The table, for takeFilledItems once the fill is done.
    Store::ServiceItemTable release() && { return std::move(table_); }

private:
    int64_t rows_;
    Store::ServiceItemTable table_;
};

std::optional<Store::ServiceItemTable>& filledItems() {
    static std::optional<Store::ServiceItemTable> table;
    return table;
}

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

// Of a live service and a tombstone of one name, the one changed last
// stands (on equal times the live one): a deletion newer than the service
// must survive the load to reach the other installation, and an older one
// must not hide the service. Of two live services or two tombstones, the
// first stands.
bool replacesKept(const std::string& keptTime, const std::string& laterTime) {
    const bool keptLive = isLiveUpdateTime(keptTime);
    if (keptLive == isLiveUpdateTime(laterTime)) return false;
    const double kept = std::fabs(fw::val(keptTime));
    const double later = std::fabs(fw::val(laterTime));
    return keptLive ? later > kept : later >= kept;
}

}  // namespace

void loadServicesFromPairs() {
    fillServiceStoreFromPrefDict();
}

void fillServiceStoreFromPrefDict(const ServiceLoadStep& beforeItem) {
    const std::string loadTime = fw::formatHash(std::floor(fw::totalSeconds()));
    const double counted = std::trunc(fw::val(CommonModule::getPrefValue("xServiceCountx")));
    const int64_t count = counted >= 1 ? static_cast<int64_t>(std::min(counted, 1e15)) : 0;
    const int64_t last = lastServiceNumber(count);

    clearServiceStore();
    dropFilledItems();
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
    ItemTable table(Store::readPrefsSequentially ? 0 : static_cast<int64_t>(expected));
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
            // The texts two items on are fetched too: the loaded text is far
            // larger than the cache, and its reads are the load's main cost.
            if (table.holds(n + 2)) table.prefetchValues(n + 2);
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
        } else if (replacesKept(Store::serviceUpdateTimes[*earlier], service.ServiceUpdateTime)) {
            replaceService(*earlier, std::move(service));
        }
    }
    filledItems() = std::move(table).release();
}

std::optional<Store::ServiceItemTable> takeFilledItems(int64_t limit) {
    std::optional<Store::ServiceItemTable> kept = std::exchange(filledItems(), std::nullopt);
    if (!kept || kept->generation() != Store::prefDict.generation()) return std::nullopt;
    return Store::ServiceItemTable::namedFrom(std::move(*kept), limit);
}

void dropFilledItems() {
    filledItems().reset();
}

}  // namespace Module1
