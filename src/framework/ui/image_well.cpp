/*
 * Shows a picture through a centred QLabel: the label gets a pixmap of the drawable image, while
 * image_ keeps the picture for Image().
 */
#include "framework/ui/image_well.h"

#include <QPixmap>

#include "framework/ui/picture_qt.h"

namespace fw::ui {

ImageWell::ImageWell(Container& parent) : Control(parent, new QLabel(parent.containerWidget())) {
    static_cast<QLabel*>(widget())->setAlignment(Qt::AlignCenter);
}

void ImageWell::setImage(const Picture& image) {
    image_ = image;
    static_cast<QLabel*>(widget())->setPixmap(QPixmap::fromImage(drawableImage(image)));
}

}  // namespace fw::ui
