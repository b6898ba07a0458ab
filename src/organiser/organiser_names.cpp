#include "organiser/organiser_names.h"

#include "framework/text.h"
#include "store/category_list.h"

namespace Organiser {

bool isValidName(const std::string& name, NameLevel level) {
    if (name.empty() || fw::equalsCI(name, "All") || fw::equalsCI(name, "Deleted")) return false;
    for (const char c : name) {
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
