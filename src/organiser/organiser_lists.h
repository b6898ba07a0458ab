// What the organiser's four lists show, apart from any control: the two
// levels of a subcategory value, the subcategories of a category gathered in
// one pass, and the services that pass the category, subcategory and search
// filters, sorted, with the kind that picks each row's picture. Names
// compare without regard to letter case.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/ci_dictionary.h"

namespace Organiser {

inline constexpr const char* kAllRow = "All";
inline constexpr const char* kAllSubcategoriesRow = "All Subcategories";
inline constexpr const char* kNoSubcategoryRow = "No Subcategory";

// The first level (before the first "/", the whole value without one) and
// the second (between the first and the second "/", empty without one).
std::pair<std::string, std::string> subcategoryLevels(const std::string& value);

// First-level name to its index in the second-level dictionaries; the
// empty level is held under "No Subcategory".
using FirstLevelDict = fw::CIDictionary<int>;
using SecondLevelDict = fw::CIDictionary<bool>;

// One pass over the store: every live service of the category adds its
// first level to firstLevels and its second level to that first level's
// dictionary in secondLevels.
void collectSubcategories(const std::string& category, FirstLevelDict& firstLevels,
                          std::vector<SecondLevelDict>& secondLevels);

// The names of a dictionary's keys, sorted, without "No Subcategory" and
// empty keys.
std::vector<std::string> sortedNames(const std::vector<std::string>& keys);

// The services list's filters, read from the lists once per rebuild.
struct ServiceListFilter {
    // Row 0 ("All") of the category list selected.
    bool allCategories = false;
    // The selected category's text ("" when none is selected).
    std::string category;
    // Rows of the first-level list: -1 none, 0 "All Subcategories", 1 "No
    // Subcategory", 2 and on a name.
    int firstLevelRow = -1;
    std::string firstLevel;
    // Rows of the second-level list: -1 none, 0 "No Subcategory", 1 and on.
    int secondLevelRow = -1;
    std::string secondLevel;
    // As typed: a prefix search, or anywhere when it starts with "%" (every
    // "%" then dropped).
    std::string searchText;

    bool operator==(const ServiceListFilter&) const = default;
};

enum class ServiceKind { Bookmark, Textclip, Other };
ServiceKind serviceKindOf(int index);

// A listed service: its store index (its name is the row's text) and the
// kind its row's picture shows.
struct ListedService {
    int index;
    ServiceKind kind;
};

struct ServiceListing {
    std::vector<ListedService> services;
    // The generation of the name order they were listed in: while it stays
    // the same, the names at those indices are the same.
    uint64_t namesGeneration = 0;
};

// Every live service that passes, sorted by name (ties in store order); rows
// of one name share the kind of the last of them in store order.
ServiceListing listServices(const ServiceListFilter& filter);

// "1 service found", else the count (zero as the empty text) and
// " services found".
std::string serviceCountText(int count);

}  // namespace Organiser
