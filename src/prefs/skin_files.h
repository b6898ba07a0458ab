// Which files of the "Skins" folder are custom skins: a ".pct" file below
// 800,000 bytes whose name is shorter than 50 characters. Plain code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Prefs {

// The rows of the skin menu that are always there, first.
inline constexpr const char* kBrushedPlatinum = "Brushed Platinum";
inline constexpr const char* kWhiteMarble = "White Marble";
inline constexpr int kBuiltInSkinRows = 2;
// Skin files are read whole; a picture they hold is decoded only up to this
// many pixels (the file's own header tells its size before decoding).
inline constexpr int64_t kSkinFileByteLimit = 800000;
inline constexpr int64_t kSkinPixelLimit = 4096 * 4096;

// The skin a file of that name and size gives, named by its file name
// without ".pct" (letter case aside); none for any other file, or for a file
// named ".pct" alone.
std::optional<std::string> skinOfFile(std::string_view fileName, int64_t bytes);
// The file name of a custom skin.
std::string skinFileName(const std::string& skin);

}  // namespace Prefs
