/*
 * Holds the list of custom style names and answers, by a scan through it, whether a name is there.
 */
#include "store/button_style_names.h"

#include <algorithm>

#include "framework/text.h"

namespace Styles {

std::vector<std::string> buttonStyleNames;

bool isButtonStyleLoaded(const std::string& name) {
    return std::any_of(buttonStyleNames.begin(), buttonStyleNames.end(),
                       [&](const std::string& loaded) { return fw::equalsCI(loaded, name); });
}

}  // namespace Styles
