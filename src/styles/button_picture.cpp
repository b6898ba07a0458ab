// The picture a picture button shows: the style's image on a white ground one
// pixel larger, so that a press can shift it by one pixel.
#include "styles/button_styles.h"

namespace Module1 {

fw::Picture makeButtonPicture(const fw::Picture& picture, bool shifted) {
    if (picture.isNull()) return {};
    const int width = picture.width() + 1;
    const int height = picture.height() + 1;
    fw::Picture made(width, height, 32);
    if (made.isNull()) return made;
    made.fillRect(0, 0, width, height, fw::kWhite);
    const int at = shifted ? 1 : 0;
    made.drawPicture(picture, at, at);
    made.setTransparent(true);
    return made;
}

}  // namespace Module1
