/*
 * Packs a text behind its length and unpacks it again. The prefix compressText writes is what
 * announcedLength decodes, and both decompressText and startsAsFrame give that number to the
 * inflater. frameForEncryption turns compressText's empty result into an exception, so its callers
 * get a frame or a FramingError.
 */
#include "crypto/compression_framing.h"

#include <memory>

#include "platform/crypto_engine.h"

namespace CommonModule {
namespace {

size_t announcedLength(std::string_view frame) {
    const auto byte = [&](size_t i) {
        return static_cast<size_t>(static_cast<unsigned char>(frame[i]));
    };
    // The bytes 0x70, 0x11, 0x01 give 112 + 256 * 17 + 65536 = 70000.
    return byte(0) + 256 * byte(1) + 65536 * byte(2);
}

}  // namespace

std::string compressText(const std::string& text) {
    const size_t length = text.size();
    // One byte more and the three prefix bytes would all be written as 0.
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
    // Three prefix bytes and at least one of the stream; announcedLength indexes the first three
    // unchecked.
    if (frame.size() < 4) return {};
    const size_t size = announcedLength(frame);
    platform::ZCompression z;
    std::string text = z.DecompressBytes(frame.substr(3), size);
    if (z.ErrorValue() != 0) return {};
    return text;
}

bool startsAsFrame(std::string_view start) {
    if (start.size() < 3 + kFrameStartBytes) return false;
    // The header's own check, the stream's codes and distances and the
    // announced length all have to hold over the first bytes.
    platform::ZInflateStream stream(kFrameStartBytes, announcedLength(start));
    // The inflated bytes are thrown away; only the error state answers the question.
    const std::unique_ptr<char[]> out(new char[stream.Room()]);
    stream.Inflate(start.substr(3, kFrameStartBytes), out.get());
    return stream.ErrorValue() == 0;
}

std::string frameForEncryption(const std::string& text) {
    std::string frame = compressText(text);
    // Even an empty text yields its three prefix bytes, so an empty frame can only mean that the
    // compressor failed.
    if (frame.empty())
        throw FramingError("The data could not be compressed, so it was not stored.");
    return frame;
}

}  // namespace CommonModule
