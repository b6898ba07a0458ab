/*
 * Reads a whole regular file into memory and has Qt decode it into a Picture; a refused file, a
 * read error or a failed decode all end in an empty Picture. One function accepts whatever QImage
 * can decode, the other first checks the format and the stated dimensions against its limits.
 */
#include "framework/picture_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <limits>

#include "framework/posix_file.h"
#include "framework/ui/picture_qt.h"

namespace fw {

Picture openPicture(const FolderItem& file) {
    if (!file.isSet()) return {};
    std::optional<std::string> bytes;
    try {
        bytes = posix::readRegularFile(file.path(), std::numeric_limits<int64_t>::max());
    } catch (const FileError&) {
        return {};  // unreadable counts as no picture
    }
    // Refused here because the size is narrowed to int for loadFromData below.
    if (!bytes || bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                            static_cast<int>(bytes->size())))
        return {};
    return ui::pictureFromImage(image);
}

Picture openPictureWithin(const FolderItem& file, int64_t byteLimit, int64_t pixelLimit) {
    if (!file.isSet()) return {};
    std::optional<std::string> bytes;
    try {
        bytes = posix::readRegularFile(file.path(), byteLimit);
    } catch (const FileError&) {
        return {};
    }
    if (!bytes || bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
    // fromRawData does not copy, so bytes must stay alive and unchanged until the reader is done.
    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "bmp") return {};
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return {};
    // Widened before multiplying: 50000 x 50000 is 2500000000, more than a 32-bit int holds.
    if (static_cast<int64_t>(size.width()) * size.height() > pixelLimit) return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return ui::pictureFromImage(image);
}

}  // namespace fw
