#include "organiser/organiser_lists.h"

#include <algorithm>

#include "framework/text.h"
#include "store/service_name_order.h"
#include "store/service_store.h"
#include "store/store_state.h"

namespace Organiser {

std::pair<std::string, std::string> subcategoryLevels(const std::string& value) {
    const size_t first = value.find('/');
    if (first == std::string::npos) return {value, ""};
    const size_t second = value.find('/', first + 1);
    return {value.substr(0, first),
            value.substr(first + 1,
                         second == std::string::npos ? std::string::npos : second - first - 1)};
}

void collectSubcategories(const std::string& category, FirstLevelDict& firstLevels,
                          std::vector<SecondLevelDict>& secondLevels) {
    const size_t count = Store::serviceNames.size();
    // Most services of a category share a value (most often none); adding
    // the value just added again changes neither dictionary.
    const std::string* previous = nullptr;
    for (size_t i = 0; i < count; ++i) {
        if (!fw::equalsCI(Store::serviceCategories[i], category)) continue;
        if (!Module1::isLiveService(static_cast<int>(i))) continue;
        const std::string& value = Store::serviceSubCategories[i];
        if (previous != nullptr && *previous == value) continue;
        previous = &value;
        auto [first, second] = subcategoryLevels(value);
        if (first.empty()) first = kNoSubcategoryRow;
        if (second.empty()) second = kNoSubcategoryRow;
        const auto [at, added] = firstLevels.insert(FirstLevelDict::prepare(first),
                                                    static_cast<int>(secondLevels.size()));
        if (added) secondLevels.emplace_back();
        secondLevels[static_cast<size_t>(*at)].set(second, true);
    }
}

std::vector<std::string> sortedNames(const std::vector<std::string>& keys) {
    std::vector<std::string> names;
    for (const std::string& key : keys)
        if (!key.empty() && !fw::equalsCI(key, kNoSubcategoryRow)) names.push_back(key);
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return fw::compareCI(a, b) < 0;
    });
    return names;
}

ServiceKind serviceKindOf(int index) {
    // A bookmark has a web address and a text clip none: each service needs
    // one of the two tests.
    const auto i = static_cast<size_t>(index);
    if (i < Store::serviceWebAddresses.size() && !Store::serviceWebAddresses[i].empty())
        return Module1::isBookmarkCandidate(index) ? ServiceKind::Bookmark : ServiceKind::Other;
    return Module1::isEmptyService(index) ? ServiceKind::Textclip : ServiceKind::Other;
}

namespace {

bool passesSubcategory(const ServiceListFilter& filter, const std::string& value) {
    if (filter.allCategories || filter.firstLevelRow == 0) return true;
    if (filter.firstLevelRow == 1 && value.empty()) return true;
    const auto [first, second] = subcategoryLevels(value);
    if (!fw::equalsCI(first, filter.firstLevel)) return false;
    if (filter.secondLevelRow < 0) return true;
    if (filter.secondLevelRow == 0) return second.empty();
    return fw::equalsCI(second, filter.secondLevel);
}

}  // namespace

ServiceListing listServices(const ServiceListFilter& filter) {
    const bool anywhere = !filter.searchText.empty() && filter.searchText.front() == '%';
    const std::string search = fw::foldCase(
        anywhere ? fw::replaceAllExact(filter.searchText, "%", "") : filter.searchText);

    // The names are folded and sorted once for as long as they stay as they
    // are, so a walk of their order gives the listed ones sorted.
    const Store::ServiceNameOrder& names = Store::serviceNameOrder();
    // Each service is tested in store order, where its fields are read
    // front to back; the walk in name order, which visits the store at
    // random, then reads only the results. A store left uneven by a failed
    // edit is not read past an array's end.
    const size_t count = std::min({names.order.size(), Store::serviceCategories.size(),
                                   Store::serviceUpdateTimes.size(),
                                   Store::serviceSubCategories.size()});
    std::vector<char> passes(names.order.size(), 0);
    for (size_t i = 0; i < count; ++i) {
        // The category first: of one category it turns most services away
        // before any other of their fields is read.
        if (!filter.allCategories && !fw::equalsCI(Store::serviceCategories[i], filter.category))
            continue;
        if (!Module1::isLiveUpdateTime(Store::serviceUpdateTimes[i])) continue;
        const std::string& folded = names.folded[i];
        // Simple case folding keeps the number of characters, so the first n
        // characters match exactly when the folded prefix does.
        if (!search.empty() && (anywhere ? folded.find(search) == std::string::npos
                                         : folded.compare(0, search.size(), search) != 0))
            continue;
        passes[i] = passesSubcategory(filter, Store::serviceSubCategories[i]);
    }
    std::vector<int> listed;
    listed.reserve(names.order.size());
    for (const int index : names.order)
        if (passes[static_cast<size_t>(index)]) listed.push_back(index);

    // Rows of one name take the kind of the last of them in store order;
    // the kinds are worked out for just those, in store order too.
    const auto keyOf = [&](size_t k) { return names.nameStart[static_cast<size_t>(listed[k])]; };
    std::vector<int> lastOfName;
    for (size_t k = 0; k < listed.size();) {
        int last = listed[k];
        size_t end = k + 1;
        while (end < listed.size() && keyOf(end) == keyOf(k))
            last = std::max(last, listed[end++]);
        lastOfName.push_back(last);
        k = end;
    }
    std::vector<char> wanted(names.order.size(), 0);
    for (const int last : lastOfName)
        wanted[static_cast<size_t>(last)] = 1;
    std::vector<ServiceKind> kinds(names.order.size(), ServiceKind::Other);
    for (size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i]) kinds[i] = serviceKindOf(static_cast<int>(i));

    ServiceListing listing;
    listing.namesGeneration = names.generation;
    std::vector<ListedService>& rows = listing.services;
    rows.reserve(listed.size());
    size_t k = 0;
    for (const int last : lastOfName) {
        const ServiceKind kind = kinds[static_cast<size_t>(last)];
        const int run = keyOf(k);
        for (; k < listed.size() && keyOf(k) == run; ++k)
            rows.push_back({listed[k], kind});
    }
    return listing;
}

std::string serviceCountText(int count) {
    if (count == 1) return "1 service found";
    return fw::formatCount(count) + " services found";
}

}  // namespace Organiser
