// The small arrow beside the picker's popups. The window layer has no popup
// arrow control yet: the main and floater windows draw theirs as a canvas
// showing this picture, a triangle pointing down.
#pragma once

#include "framework/picture.h"
#include "framework/ui/canvas.h"

namespace MainWindowLook {

// A size × size picture, white (transparent) around a black triangle.
fw::Picture popupArrowPicture(int size);
// Gives an arrow canvas its picture; the canvas keeps its place and size.
void drawPopupArrow(fw::ui::Canvas& arrow);

}  // namespace MainWindowLook
