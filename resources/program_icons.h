// The program icon for a desktop's icon theme: the vault with its key drawn
// on a transparent ground at each size a menu or file manager asks for.
#pragma once

#include <string>

namespace pictures {

// The sizes written, in pixels a side.
inline constexpr int kProgramIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Writes "<theme>/<n>x<n>/apps/<name>.png" for every size; false when a file
// cannot be written.
bool writeProgramIcons(const std::string& themeFolder, const std::string& name);

}  // namespace pictures
