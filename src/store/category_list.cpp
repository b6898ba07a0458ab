#include "store/category_list.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/text.h"
#include "store/category_popups.h"
#include "store/store_state.h"

namespace Module1 {
namespace {

// In their display order.
constexpr std::array<const char*, 5> kReserved = {"All", "Bookmark", "Textclip", "Unsorted",
                                                  "CXDistribution"};

std::vector<std::string>::iterator findCategory(const std::string& name) {
    auto& list = Store::categoryList;
    return std::find_if(list.begin(), list.end(),
                        [&](const std::string& entry) { return fw::equalsCI(entry, name); });
}

}  // namespace

void addBuiltInCategories() {
    for (const char* name : kReserved)
        Store::categoryList.emplace_back(name);
}

void sortCategories() {
    auto& list = Store::categoryList;
    // Spellings that differ only in letter case still get one fixed order.
    std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        const int order = fw::compareCI(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    for (auto reserved = kReserved.rbegin(); reserved != kReserved.rend(); ++reserved) {
        auto found = findCategory(*reserved);
        if (found == list.end()) continue;
        list.erase(found);
        list.insert(list.begin(), *reserved);
    }
}

bool isReservedCategory(const std::string& name) {
    return std::any_of(kReserved.begin(), kReserved.end(),
                       [&](const char* reserved) { return fw::equalsCI(name, reserved); });
}

std::string ensureCategory(const std::string& name, bool refresh) {
    if (fw::equalsCI(name, "Deleted")) return name;
    if (name.empty()) return "Unsorted";
    // A name the list holds whole (the add/edit window and the organiser list
    // names longer than 30 characters) stays as it is.
    if (findCategory(name) != Store::categoryList.end()) return name;
    const std::string cut = fw::left(name, kCategoryNameLimit);
    if (auto found = findCategory(cut); found != Store::categoryList.end()) return *found;
    Store::categoryList.push_back(cut);
    sortCategories();
    if (refresh) rebuildCategoryPopups();
    return cut;
}

}  // namespace Module1
