/*
 * Builds picture bytes in memory with Qt and writes them to disk. A filled image goes through one
 * encoder, and PNG bytes can be stretched to an exact length by splicing in an extra chunk whose
 * length and checksum are computed here. The style folder writer walks a fixed table of names and
 * sizes and sends a fresh PNG for each entry through the shared byte writer. Failed encoding and
 * too little room for padding surface as exceptions.
 */
#include "support/png_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <stdexcept>

namespace testsupport {
namespace {

QImage filledImage(int width, int height, fw::Color fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(fill.red, fill.green, fill.blue));
    return image;
}

std::string encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format))
        throw std::runtime_error(std::string("cannot write ") + format);
    return bytes.toStdString();
}

// Works one bit at a time: 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise,
// so the polynomial is mixed in without a branch.
uint32_t crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores integers with the most significant byte first, so the string is filled from its end:
// 258 gives the bytes 0, 0, 1, 2.
std::string bigEndian(uint32_t value) {
    std::string out(4, '\0');
    for (int i = 3; i >= 0; --i) {
        out[static_cast<size_t>(i)] = static_cast<char>(value & 0xff);
        value >>= 8;
    }
    return out;
}

}  // namespace

std::string pngBytes(int width, int height, fw::Color fill) {
    return encoded(filledImage(width, height, fill), "PNG");
}

std::string pngBytes(int width, int height, fw::Color fill, fw::Color topLeft) {
    QImage image = filledImage(width, height, fill);
    image.setPixelColor(0, 0, QColor(topLeft.red, topLeft.green, topLeft.blue));
    return encoded(image, "PNG");
}

std::string pictureBytes(int width, int height, const char* format) {
    return encoded(filledImage(width, height, {40, 90, 160}), format);
}

std::string paddedPng(const std::string& png, size_t length) {
    constexpr size_t kIendBytes = 12;  // the last chunk: length, "IEND", CRC
    constexpr size_t kFraming = 12;
    if (png.size() < kIendBytes || length < png.size() + kFraming)
        throw std::invalid_argument("no room for the padding chunk");
    // "prVt": ancillary (lower-case first letter) and private (second), so
    // every reader skips it.
    const std::string body = "prVt" + std::string(length - png.size() - kFraming, 'x');
    // The length field counts the data alone, while the checksum covers type and data. Growing 100
    // bytes to 120 gives 8 bytes of data, a 12-byte body and a 20-byte chunk.
    const std::string chunk =
        bigEndian(static_cast<uint32_t>(body.size() - 4)) + body + bigEndian(crc32(body));
    // The new chunk goes in front of IEND, which must stay the last chunk of a PNG.
    const size_t end = png.size() - kIendBytes;
    return png.substr(0, end) + chunk + png.substr(end);
}

void writeBytes(const fw::FolderItem& file, const std::string& bytes) {
    file.parent().createAsFolder();
    fw::writeFileAtomically(file, bytes);
}

const std::vector<StyleFile>& styleFiles() {
    static const std::vector<StyleFile> files{
        {"addservice31x31.png", 31, 31}, {"editservice31x31.png", 31, 31},
        {"export16x16.png", 16, 16},     {"generatepassword25x25.png", 25, 25},
        {"goweb25x25.png", 25, 25},      {"help25x25.png", 25, 25},
        {"import16x16.png", 16, 16},     {"key31x31.png", 31, 31},
        {"lock25x25.png", 25, 25},       {"maximize25x25.png", 25, 25},
        {"minimize25x25.png", 25, 25},   {"organizeservices31x31.png", 31, 31},
        {"password25x25.png", 25, 25},   {"removeservice31x31.png", 31, 31},
        {"target26x27.png", 26, 27},     {"textclip25x25.png", 25, 25},
        {"unmask25x25.png", 25, 25},     {"user25x25.png", 25, 25},
    };
    return files;
}

void writeButtonStyle(const fw::FolderItem& folder, fw::Color fill) {
    folder.createAsFolder();
    for (const StyleFile& file : styleFiles())
        writeBytes(folder.child(file.name), pngBytes(file.width, file.height, fill));
}

}  // namespace testsupport
