#include "png_writer.h"

#include <QImageWriter>
#include <QString>

namespace pictures {

bool writePng(const QImage& picture, const std::string& path) {
    // Opaque RGB: white stays exactly 255, 255, 255 and there is no alpha.
    QImage opaque = picture.convertToFormat(QImage::Format_RGB888);
    opaque.setDotsPerMeterX(2835);
    opaque.setDotsPerMeterY(2835);
    QImageWriter writer(QString::fromStdString(path), "png");
    writer.setCompression(9);
    return writer.write(opaque);
}

}  // namespace pictures
