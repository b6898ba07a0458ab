// The portable edition's write-back at close: the desktop account's data
// file becomes a copy of the portable data file just written.
#pragma once

#include <string>

#include "framework/folder_item.h"

namespace Store {

// Whether the two name one file (the same path, or links to one file).
bool sameFile(const fw::FolderItem& a, const fw::FolderItem& b);

// Replaces accountFile by a copy of portableFile in one atomic step. Does
// nothing (false) when either is unset, the portable file is missing, or
// both name the same file. A failed copy is told (writeBackFailedMessage),
// answers false and leaves the account file as it was.
bool replaceAccountFileWithPortable(const fw::FolderItem& portableFile,
                                    const fw::FolderItem& accountFile);
// The box of a failed copy: which file was not replaced, and why.
std::string writeBackFailedMessage(const fw::FolderItem& accountFile, const std::string& reason);

}  // namespace Store
