/*
 * Implements pictures as handles on a shared Impl, which holds a QImage and the
 * white-is-transparent flag. Drawing or setting the flag through one handle therefore shows in its
 * copies. White stays white in the stored pixels; drawableImage turns it transparent in a separate
 * image when the picture is drawn, so the flag can be switched at will.
 */
#include "framework/picture.h"

#include <QPainter>

#include "framework/ui/picture_qt.h"

namespace fw {

struct Picture::Impl {
    QImage image;
    bool transparent = false;
};

namespace {

// 16 bits keep only 5, 6 and 5 bits per colour, so a colour read back can differ slightly from the
// one set. An unlisted depth becomes 32.
QImage::Format formatForDepth(int depth) {
    switch (depth) {
        case 16:
            return QImage::Format_RGB16;
        case 24:
            return QImage::Format_RGB888;
        case 0:
            return QImage::Format_ARGB32;
        default:
            return QImage::Format_RGB32;
    }
}

}  // namespace

Picture::Picture() = default;

Picture::Picture(int width, int height, int depth) : impl_(std::make_shared<Impl>()) {
    // Impl exists even here, with a null image, so isNull() must test both.
    if (width <= 0 || height <= 0) return;
    impl_->image = QImage(width, height, formatForDepth(depth));
    if (!impl_->image.isNull()) {
        // A new QImage holds uninitialised pixels until filled.
        impl_->image.fill(depth == 0 ? QColor(Qt::transparent) : QColor(Qt::white));
    }
}

bool Picture::isNull() const {
    return !impl_ || impl_->image.isNull();
}
int Picture::width() const {
    return isNull() ? 0 : impl_->image.width();
}
int Picture::height() const {
    return isNull() ? 0 : impl_->image.height();
}
int Picture::depth() const {
    if (isNull()) return 0;
    // Alpha answers 0, not its 32 bits, matching the constructor's argument.
    return impl_->image.hasAlphaChannel() ? 0 : impl_->image.depth();
}

bool Picture::transparent() const {
    return impl_ && impl_->transparent;
}
void Picture::setTransparent(bool whiteIsTransparent) {
    if (impl_) impl_->transparent = whiteIsTransparent;
}

Color Picture::pixel(int x, int y) const {
    if (isNull() || !impl_->image.valid(x, y)) return kWhite;
    const QColor c = impl_->image.pixelColor(x, y);
    // A fully transparent pixel is stored as black with zero alpha; it must read as blank paper.
    if (c.alpha() == 0) return kWhite;
    return {static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
            static_cast<uint8_t>(c.blue())};
}

void Picture::setPixel(int x, int y, Color color) {
    if (isNull() || !impl_->image.valid(x, y)) return;
    impl_->image.setPixelColor(x, y, QColor(color.red, color.green, color.blue));
}

void Picture::fillRect(int x, int y, int width, int height, Color color) {
    if (isNull()) return;
    QPainter painter(&impl_->image);
    painter.fillRect(x, y, width, height, QColor(color.red, color.green, color.blue));
}

void Picture::drawPicture(const Picture& source, int x, int y) {
    if (isNull() || source.isNull()) return;
    QPainter painter(&impl_->image);
    painter.drawImage(x, y, ui::drawableImage(source));
}

Picture Picture::copy() const {
    if (!impl_) return Picture();
    auto impl = std::make_shared<Impl>(*impl_);
    // Copying Impl takes the flag along; this gives the pixels their own memory at once.
    impl->image = impl_->image.copy();
    return Picture(std::move(impl));
}

namespace ui {

Picture pictureFromImage(const QImage& image) {
    auto impl = std::make_shared<Picture::Impl>();
    impl->image = image;
    return Picture(std::move(impl));
}

QImage imageOf(const Picture& picture) {
    // QImage copies on write, so later drawing into the picture leaves the returned image
    // unchanged.
    return picture.isNull() ? QImage() : picture.impl()->image;
}

QImage drawableImage(const Picture& picture) {
    if (picture.isNull()) return QImage();
    if (!picture.transparent()) return picture.impl()->image;
    // The loop needs 32-bit pixels with alpha, whatever the picture's depth.
    QImage image = picture.impl()->image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask ignores alpha: 0xffffffff becomes 0, while 0xfffffffe, one step off white,
            // is still drawn.
            if ((line[x] & 0x00ffffff) == 0x00ffffff) line[x] = 0;
        }
    }
    return image;
}

}  // namespace ui
}  // namespace fw
