// The 9 x 9 state icons of the service picker's popup canvases, set pixel by
// pixel: at that size a drawn outline would only blur.
#pragma once

#include <QImage>
#include <string_view>

namespace pictures {

// The icon of that name ("stateall", ...); throws std::invalid_argument for
// another name.
QImage stateIcon(std::string_view name);

}  // namespace pictures
