// The three built-in looks of the button-style pictures: Aqua (glossy blue
// gradients), WinXP (flat saturated colours, dark outlines) and Sketch
// (pencil lines and hatching in greys).
#pragma once

#include <QImage>
#include <cstdint>

#include "symbol.h"

namespace pictures {

enum class Look { Aqua, WinXP, Sketch };

// Draws the symbol centred on the picture, which must already be white. The
// seed moves the pencil of the Sketch look.
void drawSymbol(QImage& picture, const Symbol& symbol, Look look, std::uint32_t seed);

}  // namespace pictures
