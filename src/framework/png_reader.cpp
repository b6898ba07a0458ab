/*
 * Reads a file's bytes once, takes the dimensions from fixed positions at the start of a PNG, and
 * decodes those same bytes only if the dimensions match what the caller expects. Checking and
 * decoding one copy in memory means a change to the file in between cannot matter.
 */
#include "framework/png_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <array>
#include <limits>

#include "framework/posix_file.h"
#include "framework/ui/picture_qt.h"

namespace fw {
namespace {

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The signature, then the first chunk: its length (13), "IHDR", width, height.
constexpr size_t kHeaderBytes = 24;

// Most significant byte first: 00 00 01 2C gives 300. The cast stops bytes from 0x80 up being
// sign-extended into the result. The caller must ensure that four bytes exist from at on.
uint32_t bigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<PictureSize> pngHeaderSize(std::string_view bytes) {
    if (bytes.size() < kHeaderBytes) return std::nullopt;
    for (size_t i = 0; i < kSignature.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) != kSignature[i]) return std::nullopt;
    // Offsets count from the start of the file: chunk length at 8, type at 12, width at 16, height
    // at 20.
    if (bigEndian32(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const uint32_t width = bigEndian32(bytes, 16);
    const uint32_t height = bigEndian32(bytes, 20);
    // The format allows 1 to 2^31 - 1 either way.
    constexpr uint32_t kLargest = static_cast<uint32_t>(std::numeric_limits<int>::max());
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

PngReader::Result PngReader::open(const FolderItem& file, PictureSize expected) const {
    if (!file.isSet()) return {};
    const std::optional<std::string> bytes = posix::readRegularFile(file.path(), byteLimit_);
    if (!bytes) return {};
    const std::optional<PictureSize> size = pngHeaderSize(*bytes);
    if (!size) return {};
    if (*size != expected) return {Outcome::WrongSize, {}};

    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);  // PNG or nothing
    const QImage image = reader.read();
    // The decoded image is measured too, so Outcome::Picture always carries the expected size.
    if (image.isNull() || image.width() != expected.width || image.height() != expected.height)
        return {};
    return {Outcome::Picture, ui::pictureFromImage(image)};
}

}  // namespace fw
