#include "transfer/import/imported_set_merge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/ci_dictionary.h"
#include "framework/event_loop.h"
#include "portable/portable_merge.h"
#include "portable/portable_store.h"
#include "portable/store_items.h"
#include "store/category_list.h"
#include "store/category_popups.h"
#include "store/preferences_state.h"
#include "store/service_change_list.h"
#include "store/store_state.h"

namespace Transfer {
namespace {

using namespace Portable;

int32_t toInt32(double value) {
    value = std::trunc(value);
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp<double>(value, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// The loader drops a service whose user name or password is empty.
std::string orMarker(std::string_view value, const char* marker) {
    return value.empty() ? std::string(marker) : std::string(value);
}

void reserveRoom(size_t more) {
    using namespace Store;
    const size_t size = serviceNames.size() + more;
    for (auto* texts : {&serviceNames, &serviceTypes, &serviceUsernames, &servicePasswords,
                        &serviceNotes, &serviceCategories, &serviceSubCategories,
                        &serviceWebAddresses, &serviceUpdateTimes, &serviceLastUseTimes})
        texts->reserve(size);
    serviceUseCounts.reserve(size);
}

std::string changeLine(const char* label, std::string_view category, std::string_view name,
                       double updateTime) {
    std::string line(label);
    line.append(category).append(" / ").append(name).append(" (");
    line.append(changeTimeText(updateTime)).append(")");
    return line;
}

// Every field but the name, from the record into the service at j. Handlers
// that ran during a yield cannot make it write past an array's end.
void overwrite(size_t j, const ItemRecord& record) {
    using namespace Store;
    serviceTypes.at(j) = record[kItemType];
    serviceUsernames.at(j) = orMarker(record[kItemUsername], "NoUsername");
    servicePasswords.at(j) = orMarker(record[kItemPassword], "NoPassword");
    serviceNotes.at(j) = record[kItemNotes];
    serviceCategories.at(j) = Module1::ensureCategory(std::string(record[kItemCategory]), false);
    serviceSubCategories.at(j) = record[kItemSubCategory];
    serviceWebAddresses.at(j) = record[kItemWebAddress];
    serviceUpdateTimes.at(j) = record[kItemUpdateTime];
    serviceUseCounts.at(j) = toInt32(numberOf(record[kItemUseCount]));
    serviceLastUseTimes.at(j) = record[kItemLastUseTime];
}

void append(const ItemRecord& record) {
    using namespace Store;
    serviceNames.emplace_back(record[kItemName]);
    serviceTypes.emplace_back(record[kItemType]);
    serviceUsernames.push_back(orMarker(record[kItemUsername], "NoUsername"));
    servicePasswords.push_back(orMarker(record[kItemPassword], "NoPassword"));
    serviceNotes.emplace_back(record[kItemNotes]);
    serviceCategories.push_back(Module1::ensureCategory(std::string(record[kItemCategory]), false));
    serviceSubCategories.emplace_back(record[kItemSubCategory]);
    serviceWebAddresses.emplace_back(record[kItemWebAddress]);
    serviceUpdateTimes.emplace_back(record[kItemUpdateTime]);
    serviceUseCounts.push_back(toInt32(numberOf(record[kItemUseCount])));
    serviceLastUseTimes.emplace_back(record[kItemLastUseTime]);
}

}  // namespace

void mergeImportedSet(const fw::TextDictionary& set, ImportedSetCounts& counts,
                      const MergeTrace& trace, MergeOptions options) {
    counts.added = 0;
    counts.updated = 0;
    Store::ServiceChangeList.clear();

    const int32_t announced = toInt32(numberOf(valueOf(set, "xServiceCountx")));
    StoreItems imported;
    imported.collect(set);
    counts.recordsChecked = announced;

    // Each name is hashed once and looked up in both indexes with that hash:
    // the update pass builds the index of the local names as it goes (the
    // pass changes no name).
    using ImportedKey = fw::CIDictionary<int64_t>::PreparedKey;
    using LocalKey = fw::CIDictionary<int32_t>::PreparedKey;
    fw::CIDictionary<int32_t> local;
    local.reserve(Store::serviceNames.size());
    for (size_t j = 0; j < Store::serviceNames.size(); ++j) {
        const std::string& name = Store::serviceNames[j];
        const uint64_t hash = fw::ci_detail::hashKey(name);
        local.set(LocalKey{name, hash}, 0);
        const int64_t* found =
            name.empty() ? nullptr : imported.index.find(ImportedKey{name, hash});
        if (found) {
            const ItemRecord& record = imported.records[static_cast<size_t>(*found)];
            const double mine = std::fabs(numberOf(Store::serviceUpdateTimes.at(j)));
            const double theirs = std::fabs(numberOf(record[kItemUpdateTime]));
            if (mine < theirs) {
                overwrite(j, record);
                if (trace) trace("Update Service Name: ", name);
                Store::ServiceChangeList.push_back(
                    changeLine("Service updated: ", Store::serviceCategories[j], name, theirs));
                ++counts.updated;
            }
        }
        if (options.yields) fw::yieldToEventLoop();
    }

    reserveRoom(imported.names.size());
    for (size_t p = 0; p < imported.names.size(); ++p) {
        const std::string_view name = imported.names[p];
        const uint64_t hash = fw::ci_detail::hashKey(name);
        // A record takes part when it has a name and no later record has it.
        const bool last = !name.empty() &&
                          *imported.index.find(ImportedKey{name, hash}) == static_cast<int64_t>(p);
        if (last && !local.find(LocalKey{name, hash})) {
            const ItemRecord& record = imported.records[p];
            append(record);
            if (trace) trace("New Service Name: ", name);
            Store::ServiceChangeList.push_back(
                changeLine("Service added: ", Store::serviceCategories.back(), name,
                           numberOf(record[kItemUpdateTime])));
            ++counts.added;
        }
        if (options.yields) fw::yieldToEventLoop();
    }

    Module1::rebuildCategoryPopups();
    Module1::selectCategoryByText(Store::lastSelectedService);
}

}  // namespace Transfer
