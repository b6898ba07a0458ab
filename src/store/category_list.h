// The category list (Store::categoryList): the reserved categories, their
// fixed order and the gate every loader, importer and merge passes a
// service's category through. Names compare without regard to letter case.
#pragma once

#include <string>

namespace Module1 {

// The longest category name that ensureCategory adds.
inline constexpr int kCategoryNameLimit = 30;

// Appends "All", "Bookmark", "Textclip", "Unsorted" and "CXDistribution".
void addBuiltInCategories();

// Sorts categoryList: the reserved categories present first, in the order
// above and in their own spelling, then the others in ascending order.
void sortCategories();

// One of the five reserved categories.
bool isReservedCategory(const std::string& name);

// The category to store for a service, always one that categoryList holds:
// "Deleted" (the tombstone category) unchanged and never listed; the empty
// name as "Unsorted"; a listed name in the caller's letter case; a longer
// name whose first 30 characters are listed as that entry; any other name cut
// to 30 characters, appended and sorted, with the popups refilled when
// refresh is set.
std::string ensureCategory(std::string name, bool refresh);

// While one is alive, the names ensureCategory adds go to the end of the
// list and are sorted in once, when the last one ends: a load meets hundreds
// of new categories, and a sort for each costs more than the rest of its
// categories. The load reads the list only through ensureCategory meanwhile.
class CategoryLoadBatch {
public:
    CategoryLoadBatch();
    ~CategoryLoadBatch();
    CategoryLoadBatch(const CategoryLoadBatch&) = delete;
    CategoryLoadBatch& operator=(const CategoryLoadBatch&) = delete;
};

}  // namespace Module1
