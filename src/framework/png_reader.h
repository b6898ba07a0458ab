// PNG files only: the size a PNG's header states, read without decoding, and
// a reader that decodes a file only when that size is the one expected.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "framework/folder_item.h"
#include "framework/picture.h"

namespace fw {

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize& other) const = default;
};

// The width and height in the IHDR chunk that must follow a PNG's signature;
// nullopt for bytes that do not begin as a PNG file does.
std::optional<PictureSize> pngHeaderSize(std::string_view bytes);

class PngReader {
public:
    // Files of byteLimit bytes or more are refused unread.
    explicit PngReader(int64_t byteLimit) : byteLimit_(byteLimit) {}

    enum class Outcome {
        Picture,    // a PNG of the expected size, decoded
        WrongSize,  // a PNG whose header states another size; not decoded
        NoPicture,  // missing, not a regular file, too large, or no PNG
    };
    struct Result {
        Outcome outcome = Outcome::NoPicture;
        fw::Picture picture;  // set for Outcome::Picture only
    };

    // Reads file once: its header first, the rest decoded only when the
    // header states expected. Throws fw::FileError when a regular file there
    // cannot be opened or read.
    Result open(const FolderItem& file, PictureSize expected) const;

private:
    int64_t byteLimit_;
};

}  // namespace fw
