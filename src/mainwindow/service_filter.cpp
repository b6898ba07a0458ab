#include "mainwindow/service_filter.h"

#include <algorithm>

#include "framework/text.h"
#include "store/category_popups.h"
#include "store/service_name_order.h"
#include "store/service_store.h"
#include "store/store_state.h"

namespace Picker {
namespace {

bool typeLetsIn(const std::string& typeFilter, int index) {
    if (typeFilter.empty()) return true;
    // Any word but the four kind words lets nothing in.
    return fw::equalsCI(typeFilter, serviceKind(index));
}

}  // namespace

std::string serviceKind(int index) {
    if (Module1::isBookmarkCandidate(index)) return "Bookmark";
    if (Module1::isEmptyService(index)) return "Textclip";
    return Store::serviceWebAddresses[index].empty() ? "Other" : "Login";
}

bool serviceIsListed(const ServiceFilter& filter, int index) {
    if (!Module1::isLiveService(index)) return false;
    if (!typeLetsIn(filter.typeFilter, index)) return false;
    if (!Module1::categoryFilterLetsIn(filter.category, index)) return false;

    const std::string& name = Store::serviceNames[index];
    if (!filter.searchText.empty()) {
        if (filter.searchText.front() == '%') {
            const std::string needle = fw::replaceAll(filter.searchText, "%", "");
            if (!needle.empty() && fw::inStr(1, name, needle) == 0) return false;
        } else {
            const int64_t n = fw::len(filter.searchText);
            if (!fw::equalsCI(fw::left(name, n), filter.searchText)) return false;
        }
    }

    const std::string first = fw::nthField(filter.subcategory, "/", 1);
    if (!first.empty()) {
        const std::string& sub = Store::serviceSubCategories[index];
        if (!fw::equalsCI(fw::nthField(sub, "/", 1), first)) return false;
        const std::string second = fw::nthField(filter.subcategory, "/", 2);
        if (!second.empty() && !fw::equalsCI(fw::nthField(sub, "/", 2), second)) return false;
    }
    return true;
}

bool rowLess(const std::string& a, const std::string& b) {
    // The same order as the rebuild's keyed sort.
    const std::string foldedA = fw::foldCase(a);
    const std::string foldedB = fw::foldCase(b);
    if (foldedA != foldedB) return foldedA < foldedB;
    return a < b;
}

std::vector<std::string> listedServiceRows(const ServiceFilter& filter) {
    // The same tests as serviceIsListed, with everything that does not
    // depend on the service worked out once, and each name folded once for
    // both the search and the sort key: this runs on every keystroke.
    const bool everyCategory = fw::equalsCI(filter.category, "All");
    const bool bookmarkView = fw::equalsCI(filter.category, "Bookmark");
    const bool textClipView = fw::equalsCI(filter.category, "TextClip");
    const std::string category = fw::foldCase(filter.category);

    const bool anywhere = !filter.searchText.empty() && filter.searchText.front() == '%';
    const std::string search =
        fw::foldCase(anywhere ? fw::replaceAll(filter.searchText, "%", "") : filter.searchText);

    const std::string first = fw::foldCase(fw::nthField(filter.subcategory, "/", 1));
    const std::string second = fw::foldCase(fw::nthField(filter.subcategory, "/", 2));

    // One pass in name order (the names are folded and sorted once for as
    // long as they stay as they are); doubling "&" keeps that order.
    const Store::ServiceNameOrder& names = Store::serviceNameOrder();
    std::vector<size_t> listed;
    for (const int index : names.order) {
        const auto i = static_cast<size_t>(index);
        if (!Module1::isLiveService(index)) continue;
        if (!typeLetsIn(filter.typeFilter, index)) continue;
        if (!everyCategory && fw::foldCase(Store::serviceCategories[i]) != category &&
            !(textClipView && Module1::isEmptyService(index)) &&
            !(bookmarkView && Module1::isBookmarkCandidate(index)))
            continue;

        const std::string& folded = names.folded[i];
        if (!search.empty()) {
            // Simple case folding keeps the number of characters, so the
            // first n characters match exactly when the folded prefix does.
            if (anywhere ? folded.find(search) == std::string::npos
                         : folded.compare(0, search.size(), search) != 0)
                continue;
        }
        if (!first.empty()) {
            const std::string sub = fw::foldCase(Store::serviceSubCategories[i]);
            if (fw::nthField(sub, "/", 1) != first) continue;
            if (!second.empty() && fw::nthField(sub, "/", 2) != second) continue;
        }
        listed.push_back(i);
    }
    // Names alike but for letter case go by their exact text: a total order.
    for (size_t k = 0; k < listed.size();) {
        size_t end = k + 1;
        while (end < listed.size() && names.folded[listed[end]] == names.folded[listed[k]])
            ++end;
        if (end - k > 1)
            std::sort(listed.begin() + static_cast<std::ptrdiff_t>(k),
                      listed.begin() + static_cast<std::ptrdiff_t>(end), [](size_t a, size_t b) {
                          return Store::serviceNames[a] < Store::serviceNames[b];
                      });
        k = end;
    }
    std::vector<std::string> rows;
    rows.reserve(listed.size());
    for (size_t i : listed)
        rows.push_back(rowTextOf(Store::serviceNames[i]));
    return rows;
}

std::string rowTextOf(std::string name) {
    if (name.find('&') == std::string::npos) return name;
    return fw::replaceAllExact(name, "&", "&&");
}

std::string nameOfRowText(const std::string& row) {
    return fw::replaceAllExact(row, "&&", "&");
}

}  // namespace Picker
