// The service list's filter and order, apart from any control: which live
// services the picker lists under its type, category, search and subcategory
// filters, in the order the rows take. Qt-free, so the benchmark and the
// tests run it bare.
#pragma once

#include <string>
#include <vector>

namespace Picker {

struct ServiceFilter {
    // "All", a category name, or one of the kind views "Bookmark"/"TextClip".
    std::string category;
    // As typed; a leading "%" searches anywhere (every "%" is then dropped).
    std::string searchText;
    // "" for every kind, else "Login", "Bookmark", "Textclip" or "Other".
    std::string typeFilter;
    // "", a first level, or first "/" second.
    std::string subcategory;
};

// A service's kind word: "Bookmark", "Textclip", "Login" or "Other".
std::string serviceKind(int index);

// Whether the live service at index passes every filter.
bool serviceIsListed(const ServiceFilter& filter, int index);

// The names of the listed services in row-text form ("&" doubled), sorted
// ascending without regard to letter case (ties broken by the exact bytes,
// so the order is total).
std::vector<std::string> listedServiceRows(const ServiceFilter& filter);

// The row order of the ascending sort: case-blind, then by bytes.
bool rowLess(const std::string& a, const std::string& b);

// "&" doubled, and back.
std::string rowTextOf(std::string name);
std::string nameOfRowText(const std::string& row);

}  // namespace Picker
