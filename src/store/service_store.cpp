#include "store/service_store.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "framework/clock.h"
#include "framework/text.h"
#include "store/category_list.h"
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

// Item n of prefDict, by the per-service keys; its category through
// ensureCategory.
ServiceRecordClass readServiceItem(int64_t n, const std::string& loadTime) {
    const std::string number = std::to_string(n);
    // One key text for all the fields: no text is built per field.
    std::string itemKey;
    auto key = [&](const char* prefix) -> const std::string& {
        return itemKey.assign(prefix).append(number).append("x");
    };
    auto value = [&](const char* prefix) { return CommonModule::getPrefValue(key(prefix)); };
    auto present = [&](const char* prefix) { return CommonModule::hasPrefValue(key(prefix)); };
    // A field that may be absent, looked up once: its value, or none (an
    // absent optional field does not count as a missing key).
    auto optional = [&](const char* prefix) -> std::optional<std::string> {
        if (Store::readPrefsSequentially) {
            if (!present(prefix)) return std::nullopt;
            return value(prefix);
        }
        const std::string* found = Store::prefDict.find(key(prefix));
        if (!found) return std::nullopt;
        return Guarded("CommonModule.getPrefValue", [&] { return *found; });
    };

    ServiceRecordClass service;
    service.ServiceName = value("xServiceName");
    service.ServiceType = value("xServiceTypeArray");
    service.ServiceUsername = value("xServiceUsername");
    service.ServicePassword = value("xServicePassword");
    service.ServiceNotes = value("xServiceNotes");
    service.ServiceCategory = ensureCategory(value("xServiceCategoryArray"), false);
    if (auto subCategory = optional("xServiceSubCategory"))
        service.ServiceSubCategory = std::move(*subCategory);
    service.ServiceWebAddress = value("xServiceWebAddressArray");
    service.ServiceUpdateTime = value("xServiceUpdateTimeArray");
    const auto useCount = optional("xServiceUseCount");
    service.ServiceUseCount = useCount ? toUseCount(*useCount) : 0;
    auto lastUseTime = optional("xServiceLastUseTime");
    service.ServiceLastUseTime = lastUseTime ? std::move(*lastUseTime) : std::string("0");
    if (fw::val(service.ServiceUpdateTime) == 0) service.ServiceUpdateTime = loadTime;
    return service;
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
    const int64_t last = std::min(count, highestServiceNumber());

    clearServiceStore();
    // Name to the index of the service kept under it in this load.
    fw::CIDictionary<size_t> kept;
    for (int64_t n = 1; n <= last; ++n) {
        if (beforeItem) beforeItem(n, count);
        ServiceRecordClass service = readServiceItem(n, loadTime);
        if (service.ServiceName.empty() || service.ServiceUsername.empty() ||
            service.ServicePassword.empty())
            continue;
        const size_t* earlier = kept.find(service.ServiceName);
        if (!earlier) {
            kept.set(service.ServiceName, Store::serviceNames.size());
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
