// The running program's executable file, the anchor of the folders that are
// delivered beside it. Tests may point it elsewhere.
#pragma once

#include <string>

#include "framework/folder_item.h"

namespace fw {

// The executable as the kernel knows it (/proc/self/exe, links resolved);
// unset when it cannot be found.
FolderItem executableFile();

// With a path set, executableFile() gives that path instead; the empty text
// restores the real file.
void setExecutableFile(const std::string& path);

}  // namespace fw
