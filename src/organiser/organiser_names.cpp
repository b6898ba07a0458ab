/*
 * Checks a name for a category or subcategory, first as a whole, then byte by byte, and last for
 * length in categories only, and gives the message for a refusal.
 */
#include "organiser/organiser_names.h"

#include "framework/text.h"
#include "organiser/organiser_lists.h"
#include "store/category_list.h"

namespace Organiser {
namespace {

bool isReservedName(const std::string& name) {
    for (const char* reserved : {kAllRow, "Deleted", kAllSubcategoriesRow, kNoSubcategoryRow})
        if (fw::equalsCI(name, reserved)) return true;
    return false;
}

}  // namespace

bool isValidName(const std::string& name, NameLevel level) {
    if (name.empty() || isReservedName(name)) return false;
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and be refused as
        // below 32.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte == 127) return false;
        if (c == '/' && level == NameLevel::Subcategory) return false;
    }
    return level == NameLevel::Subcategory || fw::len(name) <= Module1::kCategoryNameLimit;
}

const char* invalidNameMessage(NameLevel level) {
    return level == NameLevel::Category ? kInvalidCategoryName : kInvalidSubcategoryName;
}

}  // namespace Organiser
