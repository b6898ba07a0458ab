// The names of the custom button styles read at start-up, in the order they
// were read. A new data file's defaults ask whether one is there; the styles
// keep their pictures at the same index (styles/button_styles.h).
#pragma once

#include <string>
#include <vector>

namespace Styles {

extern std::vector<std::string> buttonStyleNames;

// Whether a custom style of this name, letter case aside, was read.
bool isButtonStyleLoaded(const std::string& name);

}  // namespace Styles
