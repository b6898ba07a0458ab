// Pictures at the widget boundary.
#pragma once

#include <QImage>

#include "framework/picture.h"

namespace fw::ui {

// A picture holding image (shared, not copied).
Picture pictureFromImage(const QImage& image);
// The picture's bitmap as it is stored.
QImage imageOf(const Picture& picture);
// The picture as it is drawn: white made see-through when it is transparent.
QImage drawableImage(const Picture& picture);

}  // namespace fw::ui
