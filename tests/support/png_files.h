// Real picture files for tests: PNGs (and other formats) written with Qt,
// padded to an exact length, and whole custom button style folders.
#pragma once

#include <string>
#include <vector>

#include "framework/folder_item.h"
#include "framework/picture.h"

namespace testsupport {

// The bytes of a PNG of that size filled with fill; with a marker colour the
// top-left pixel has it, so that a picture can be told where it was drawn.
std::string pngBytes(int width, int height, fw::Color fill = {40, 90, 160});
std::string pngBytes(int width, int height, fw::Color fill, fw::Color topLeft);
// The same picture in another format ("JPG", "BMP", "GIF" ...).
std::string pictureBytes(int width, int height, const char* format);
// png with a private ancillary chunk before its end, so that it is exactly
// length bytes and still reads as the same picture. length must leave room
// for the chunk's 12 bytes of framing.
std::string paddedPng(const std::string& png, size_t length);

void writeBytes(const fw::FolderItem& file, const std::string& bytes);

// The 18 file names of a custom style with their width and height.
struct StyleFile {
    std::string name;
    int width;
    int height;
};
const std::vector<StyleFile>& styleFiles();

// A complete custom style: folder (made when missing) with the 18 PNGs, each
// of the size its name states.
void writeButtonStyle(const fw::FolderItem& folder, fw::Color fill = {40, 90, 160});

}  // namespace testsupport
