#include "store/category_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/ci_dictionary.h"
#include "framework/text.h"
#include "store/category_popups.h"
#include "store/store_state.h"

namespace Module1 {
namespace {

// In their display order.
constexpr std::array<const char*, 5> kReserved = {"All", "Bookmark", "Textclip", "Unsorted",
                                                  "CXDistribution"};

// Spellings that differ only in letter case still get one fixed order.
bool categoryLess(const std::string& a, const std::string& b) {
    const int order = fw::compareCI(a, b);
    return order != 0 ? order < 0 : a < b;
}

// A load passes every service's category through ensureCategory: with a few
// hundred categories a scan of the list per service, and a sort per new one,
// cost more than the rest of the load. This index finds a name's position
// without a scan. The list is a plain vector that other code changes too, so
// the index only speeds the list up and never decides alone: it is rebuilt
// when the list's size moved, a position it gives is checked against the
// list, and a name it does not know is looked for in the list itself.
class CategoryIndex {
public:
    // The position of the first entry equal to name (letter case aside).
    std::optional<size_t> find(const std::string& name) {
        const auto& list = Store::categoryList;
        if (list.size() != builtSize_) rebuild();
        const uint32_t* position = positions_.find(name);
        // Nothing else changes the list during a batch: the index holds.
        if (batches_ > 0) return position ? std::optional<size_t>(*position) : std::nullopt;
        if (position && *position < list.size() && fw::equalsCI(list[*position], name))
            return *position;
        const auto found = std::find_if(list.begin(), list.end(), [&](const std::string& entry) {
            return fw::equalsCI(entry, name);
        });
        if (found == list.end()) return std::nullopt;
        // The list changed behind the index.
        rebuild();
        return static_cast<size_t>(found - list.begin());
    }

    // Adds name, listed in no spelling, where sortCategories would put it;
    // in a batch, at the end until the batch ends.
    void insert(const std::string& name) {
        auto& list = Store::categoryList;
        if (list.size() != builtSize_) rebuild();
        if (batches_ > 0) {
            list.push_back(name);
            positions_.set(list.back(), static_cast<uint32_t>(list.size() - 1));
            builtSize_ = list.size();
            unsortedInBatch_ = true;
            return;
        }
        const std::optional<size_t> tail = sortedTailStart();
        if (!tail || isReservedCategory(name)) {
            list.push_back(name);
            sortCategories();
        } else {
            const auto at = std::lower_bound(list.begin() + static_cast<std::ptrdiff_t>(*tail),
                                             list.end(), name, categoryLess);
            const auto from = static_cast<size_t>(list.insert(at, name) - list.begin());
            // Only the entries from the new one on moved.
            for (size_t i = from; i < list.size(); ++i)
                positions_.set(list[i], static_cast<uint32_t>(i));
            builtSize_ = list.size();
            return;
        }
        rebuild();
    }

    // The index is built afresh: the list may have changed behind it.
    void beginBatch() {
        if (batches_++ == 0) rebuild();
    }
    void endBatch() {
        if (--batches_ > 0 || !unsortedInBatch_) return;
        unsortedInBatch_ = false;
        sortCategories();
        rebuild();
    }

private:
    void rebuild() {
        const auto& list = Store::categoryList;
        positions_.clear();
        positions_.reserve(list.size());
        duplicates_ = false;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto key = fw::CIDictionary<uint32_t>::prepare(list[i]);
            if (positions_.find(key)) {
                duplicates_ = true;
                continue;
            }
            positions_.set(key, static_cast<uint32_t>(i));
        }
        builtSize_ = list.size();
    }

    // Where the non-reserved entries begin when the list is as sortCategories
    // leaves it (the reserved ones present first, in their order and own
    // spelling, then the rest in order, each name once); none when it is not.
    std::optional<size_t> sortedTailStart() const {
        const auto& list = Store::categoryList;
        if (duplicates_) return std::nullopt;
        size_t head = 0;
        for (const char* reserved : kReserved) {
            const uint32_t* position = positions_.find(reserved);
            if (!position) continue;
            if (*position != head || list[head] != reserved) return std::nullopt;
            ++head;
        }
        if (!std::is_sorted(list.begin() + static_cast<std::ptrdiff_t>(head), list.end(),
                            categoryLess))
            return std::nullopt;
        return head;
    }

    fw::CIDictionary<uint32_t> positions_;
    size_t builtSize_ = static_cast<size_t>(-1);
    bool duplicates_ = false;
    int batches_ = 0;
    bool unsortedInBatch_ = false;
};

CategoryIndex& categoryIndex() {
    static CategoryIndex index;
    return index;
}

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
    std::sort(list.begin(), list.end(), categoryLess);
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

std::string ensureCategory(std::string name, bool refresh) {
    if (fw::equalsCI(name, "Deleted")) return name;
    if (name.empty()) return "Unsorted";
    CategoryIndex& index = categoryIndex();
    // A name the list holds whole (the add/edit window and the organiser list
    // names longer than 30 characters) stays as it is.
    if (index.find(name)) return name;
    std::string cut = fw::left(name, kCategoryNameLimit);
    if (cut != name) {
        if (const auto found = index.find(cut)) return Store::categoryList[*found];
    }
    index.insert(cut);
    if (refresh) rebuildCategoryPopups();
    return cut;
}

CategoryLoadBatch::CategoryLoadBatch() {
    categoryIndex().beginBatch();
}

CategoryLoadBatch::~CategoryLoadBatch() {
    categoryIndex().endBatch();
}

}  // namespace Module1
