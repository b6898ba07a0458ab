// Reading the custom style folders, without the windows: what the loader
// reports goes to a function of the caller's.
#pragma once

#include <functional>
#include <string>

#include "framework/folder_item.h"

namespace Styles {

// Each folder in buttonSets that holds all 18 required pictures, each a PNG
// under 50,000 bytes of the size its name states, is appended to
// buttonStyleNames and buttonStyleDicts under the folder's name. Every other
// folder is dropped with one line to report for each required name that got
// no picture. A folder that cannot be read is dropped the same way and the
// next one is read.
void readButtonStyles(const fw::FolderItem& buttonSets,
                      const std::function<void(const std::string&)>& report);

}  // namespace Styles
