/*
 * Encodes an RGB picture as a PNG in memory, then writes it out in one go. The rows, each with its
 * filter byte, are deflated by zlib into a single IDAT chunk, framed by the signature, IHDR and
 * IEND. The path is not opened until the size checks and the compression have succeeded, so a
 * refused picture leaves an existing file as it was.
 */
#include "e2e/png_file.h"

#include <zlib.h>

#include <fstream>

namespace e2e {

namespace {

void putBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, while the CRC covers type and data, hence the joined string.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    putBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                                  static_cast<uInt>(typed.size()))));
}

}  // namespace

bool writePng(const RgbImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return false;
    const size_t rowBytes = static_cast<size_t>(image.width) * 3;
    // Keeps the row copies below inside the buffer: a 2 by 2 picture needs exactly 12 bytes, and
    // gives 14 in raw.
    if (image.rgb.size() != rowBytes * static_cast<size_t>(image.height)) return false;

    // Every row starts with filter type 0 (none).
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(image.rgb.data()) + rowBytes * y, rowBytes);
    }
    // Goes in as the worst-case capacity; compress2 replaces it with the real length, to which
    // packed is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_SPEED) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::string header;
    putBigEndian(header, static_cast<uint32_t>(image.width));
    putBigEndian(header, static_cast<uint32_t>(image.height));
    // The explicit length is needed because the literal contains zero bytes, at which the string
    // would otherwise end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace

    std::string file = "\x89PNG\r\n\x1a\n";
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", "");
    std::ofstream out(path, std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // Flushing first brings buffered write errors into the result; a failed open also ends up as
    // false here.
    return static_cast<bool>(out.flush());
}

}  // namespace e2e
