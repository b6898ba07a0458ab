/*
 * Keeps the service store's parallel arrays in step and answers questions about single entries.
 * One index means the same service in each array, so emptying, appending and reserving touch all
 * eleven together. Liveness rests on the update time alone, and the name index uses it to choose
 * between entries of one name. The two kind tests read marker texts instead and share one bounds
 * check.
 */
#include "store/service_store.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "framework/ci_dictionary.h"
#include "framework/text.h"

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

// Copies each text, so the caller's record stays intact. The new service's index is the length the
// arrays had before the call.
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

// Existing names are folded once into a set, then each candidate is folded and looked up. The
// number is put after the original name, not the last candidate: with "Mail" and "mail1" stored,
// "Mail" gives "Mail2".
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

// For one name held live at 0, as a tombstone at 1 and live at 2, the entry goes 0, stays 0, then
// becomes 2. The result holds plain positions, so an edit that shifts or empties the arrays makes
// it stale.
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

// The range test must come first, since it guards the array read.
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

// Cannot hold together with isEmptyService, which needs an empty web address. Under the category
// "Bookmark" the user name and password may be anything.
bool isBookmarkCandidate(int index) {
    if (!inStore(index)) return false;
    if (Store::serviceWebAddresses[index].empty()) return false;
    return fw::equalsCI(Store::serviceCategories[index], "Bookmark") ||
           (fw::equalsCI(Store::serviceUsernames[index], "NoUsername") &&
            Store::servicePasswords[index] == "NoPassword");
}

void reserveServiceRoom(size_t more) {
    using namespace Store;
    const size_t size = serviceNames.size() + more;
    // The ten text arrays share one type and fit one loop; the use counts are integers and are
    // reserved separately.
    for (auto* texts : {&serviceNames, &serviceTypes, &serviceUsernames, &servicePasswords,
                        &serviceNotes, &serviceCategories, &serviceSubCategories,
                        &serviceWebAddresses, &serviceUpdateTimes, &serviceLastUseTimes})
        texts->reserve(size);
    serviceUseCounts.reserve(size);
}

}  // namespace Module1
