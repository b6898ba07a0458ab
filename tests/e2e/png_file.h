// Writes an RGB picture as a PNG file: the screenshots a failing end-to-end
// step leaves behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct RgbImage {
    int width = 0;
    int height = 0;
    // Three bytes a pixel, rows top to bottom.
    std::vector<uint8_t> rgb;
};

// False when the file could not be written.
bool writePng(const RgbImage& image, const std::string& path);

}  // namespace e2e
