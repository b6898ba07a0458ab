/*
 * Tells from a file's name and size alone whether it is a custom skin, and converts between file
 * names and skin names.
 */
#include "prefs/skin_files.h"

#include "framework/text.h"

namespace Prefs {
namespace {

constexpr const char kSkinExtension[] = ".pct";
constexpr int64_t kLongestName = 49;

}  // namespace

std::optional<std::string> skinOfFile(std::string_view fileName, int64_t bytes) {
    if (bytes >= kSkinFileByteLimit || fw::len(fileName) > kLongestName) return std::nullopt;
    // "Oak.PCT" gives 7 - 4 = 3, the length of "Oak"; a negative result means the name is shorter
    // than the ending.
    const int64_t stem = fw::len(fileName) - fw::len(kSkinExtension);
    if (stem < 0 || !fw::equalsCI(fw::right(fileName, fw::len(kSkinExtension)), kSkinExtension))
        return std::nullopt;
    std::string name = fw::left(fileName, stem);
    if (name.empty()) return std::nullopt;
    return name;
}

std::string skinFileName(const std::string& skin) {
    return skin + kSkinExtension;
}

}  // namespace Prefs
