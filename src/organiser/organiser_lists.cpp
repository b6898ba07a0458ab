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

// How many services ahead listServices fetches the fields it reads.
constexpr size_t kAhead = 8;

// A hint that the field at index is read soon; a store left uneven by a
// failed edit is not touched past an array's end.
template <class T>
void fetchAhead(const std::vector<T>& field, size_t index) {
    if (index < field.size()) __builtin_prefetch(field.data() + index);
}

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

std::vector<ListedService> listServices(const ServiceListFilter& filter) {
    const bool anywhere = !filter.searchText.empty() && filter.searchText.front() == '%';
    const std::string search = fw::foldCase(
        anywhere ? fw::replaceAllExact(filter.searchText, "%", "") : filter.searchText);

    // One pass in name order: the names are folded and sorted once for as
    // long as they stay as they are, so the listed ones come out sorted.
    const Store::ServiceNameOrder& names = Store::serviceNameOrder();
    // The order visits the store at random, so the fields a service is
    // tested by are fetched some services ahead of their test: their reads
    // then overlap instead of waiting one after the other.
    const std::vector<int>& order = names.order;
    std::vector<int> listed;
    listed.reserve(order.size());
    for (size_t place = 0; place < order.size(); ++place) {
        if (place + kAhead < order.size()) {
            const auto ahead = static_cast<size_t>(order[place + kAhead]);
            if (!filter.allCategories) fetchAhead(Store::serviceCategories, ahead);
            fetchAhead(Store::serviceUpdateTimes, ahead);
            fetchAhead(names.nameStart, ahead);
        }
        const int index = order[place];
        const auto i = static_cast<size_t>(index);
        // The category first: of one category it turns most services away
        // before any other of their fields is read.
        if (!filter.allCategories && !fw::equalsCI(Store::serviceCategories[i], filter.category))
            continue;
        if (!Module1::isLiveService(index)) continue;
        const std::string& folded = names.folded[i];
        // Simple case folding keeps the number of characters, so the first n
        // characters match exactly when the folded prefix does.
        if (!search.empty() && (anywhere ? folded.find(search) == std::string::npos
                                         : folded.compare(0, search.size(), search) != 0))
            continue;
        if (!passesSubcategory(filter, Store::serviceSubCategories[i])) continue;
        listed.push_back(index);
    }

    // Rows of one name share where that name starts in the order.
    const auto keyOf = [&](size_t k) { return names.nameStart[static_cast<size_t>(listed[k])]; };
    std::vector<ListedService> rows;
    rows.reserve(listed.size());
    for (size_t k = 0; k < listed.size();) {
        // A name's characters live apart from the name: its string is
        // fetched twice as far ahead as them, so that it is there to be read
        // when they are fetched.
        if (k + 2 * kAhead < listed.size())
            fetchAhead(Store::serviceNames, static_cast<size_t>(listed[k + 2 * kAhead]));
        if (k + kAhead < listed.size()) {
            const auto ahead = static_cast<size_t>(listed[k + kAhead]);
            fetchAhead(Store::serviceWebAddresses, ahead);
            fetchAhead(Store::serviceCategories, ahead);
            fetchAhead(Store::serviceUsernames, ahead);
            if (ahead < Store::serviceNames.size())
                __builtin_prefetch(Store::serviceNames[ahead].data());
        }
        // Rows of one name take the kind of the last of them in store order.
        size_t end = k + 1;
        int last = listed[k];
        while (end < listed.size() && keyOf(end) == keyOf(k))
            last = std::max(last, listed[end++]);
        const ServiceKind kind = serviceKindOf(last);
        for (; k < end; ++k)
            rows.push_back({Store::serviceNames[static_cast<size_t>(listed[k])], kind});
    }
    return rows;
}

std::string serviceCountText(int count) {
    if (count == 1) return "1 service found";
    return fw::formatHash(count) + " services found";
}

}  // namespace Organiser
