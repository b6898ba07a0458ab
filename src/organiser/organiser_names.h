// The names the organiser takes for a category or a subcategory, added or
// given in a rename or merge. Refused: the empty name, "All" and "Deleted"
// (services would vanish into the tombstone category or an unlisted one),
// "All Subcategories" and "No Subcategory" (services would merge into the
// built-in rows of those texts, no longer told apart from the others),
// control characters (a TAB would split the jobs' category lists), "/" in a
// subcategory (it joins the two levels), and a category name longer than
// the 30 characters the loader keeps, which would change at the next start.
#pragma once

#include <string>

namespace Organiser {

enum class NameLevel { Category, Subcategory };

bool isValidName(const std::string& name, NameLevel level);

// The message of a refused name.
const char* invalidNameMessage(NameLevel level);

inline constexpr const char* kInvalidCategoryName = "Please enter a valid category name.";
inline constexpr const char* kInvalidSubcategoryName = "Please enter a valid subcategory name.";

}  // namespace Organiser
