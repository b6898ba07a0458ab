#include "crypto/compression_framing.h"

#include "platform/crypto_engine.h"

namespace CommonModule {

std::string compressText(const std::string& text) {
    const size_t length = text.size();
    if (length > kMaxFramedTextBytes) {
        throw FramingError("The data is too large to be stored: 16 MB is the most one file holds.");
    }
    platform::ZCompression z;
    const std::string compressed = z.CompressBytes(text);
    if (z.ErrorValue() != 0) return {};
    std::string frame;
    frame.reserve(3 + compressed.size());
    frame.push_back(static_cast<char>(length & 0xFF));
    frame.push_back(static_cast<char>((length >> 8) & 0xFF));
    frame.push_back(static_cast<char>((length >> 16) & 0xFF));
    frame += compressed;
    return frame;
}

std::string decompressText(std::string_view frame) {
    if (frame.size() < 4) return {};
    const auto byte = [&](size_t i) {
        return static_cast<size_t>(static_cast<unsigned char>(frame[i]));
    };
    const size_t size = byte(0) + 256 * byte(1) + 65536 * byte(2);
    platform::ZCompression z;
    std::string text = z.DecompressBytes(frame.substr(3), size);
    if (z.ErrorValue() != 0) return {};
    return text;
}

std::string frameForEncryption(const std::string& text) {
    std::string frame = compressText(text);
    if (frame.empty())
        throw FramingError("The data could not be compressed, so it was not stored.");
    return frame;
}

}  // namespace CommonModule
