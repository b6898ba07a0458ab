// The word of the maker's logo, drawn with our own stroke letters: no font
// is used, so the picture is the same on every machine.
#pragma once

#include <QPainterPath>
#include <string_view>

namespace pictures {

// The outline of the word in letters of the given size (the height of a
// capital), its baseline at y = size, starting at x = 0. Knows the letters of
// "Custodex"; throws std::invalid_argument for others.
QPainterPath lettering(std::string_view word, double size, double weight);

}  // namespace pictures
