// The symbols of the button-style pictures and of the small row icons.
#pragma once

#include <string_view>

#include "symbol.h"

namespace pictures {

// The symbol of a button-style base name ("upaddservice", "target", ...);
// throws std::invalid_argument for another name.
Symbol styleSymbol(std::string_view base);

// The organiser's row icons and the import warning.
Symbol folderSymbol(bool highlighted);
Symbol bookmarkSymbol();
Symbol keySymbol();
Symbol warningSymbol();

}  // namespace pictures
