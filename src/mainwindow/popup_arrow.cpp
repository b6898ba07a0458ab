#include "mainwindow/popup_arrow.h"

#include <algorithm>

namespace MainWindowLook {

fw::Picture popupArrowPicture(int size) {
    fw::Picture picture(size, size);
    if (picture.isNull()) return picture;
    // Rows narrow by one pixel on each side, from the top third down.
    const int top = size / 3;
    for (int row = 0; top + row < size; ++row) {
        const int width = size - 2 * row;
        if (width <= 0) break;
        picture.fillRect(row, top + row, width, 1, fw::kBlack);
    }
    picture.setTransparent(true);
    return picture;
}

void drawPopupArrow(fw::ui::Canvas& arrow) {
    arrow.setBackdrop(popupArrowPicture(std::min(arrow.Width(), arrow.Height())));
}

}  // namespace MainWindowLook
