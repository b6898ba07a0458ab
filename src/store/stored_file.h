// How the store puts its files on disk and reads them back: every file is
// replaced whole and atomically (written beside the old one, flushed, renamed
// over it, owner-only but for distribution files), so a crash, a full disk or a failed write leaves
// the old file as it was; and a failed write is told to the user, never passed off as saved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/folder_item.h"

namespace Store {

// No file the store writes comes near this size; a larger one is not read,
// so that a wrong or hostile file cannot exhaust memory.
inline constexpr int64_t kMaxStoredFileBytes = 64 * 1024 * 1024;

// The whole content of file; none when it is unset, missing, not a regular
// file, larger than kMaxStoredFileBytes or unreadable. Shows nothing.
std::optional<std::string> readStoredFile(const fw::FolderItem& file);

// Replaces file with bytes. On failure shows the error box (label, then the
// reason and that nothing was saved) and answers false; the old file stays
// whole. Other exceptions pass to the caller. Owner-only unless sharing says
// the file is made to be shared.
bool replaceStoredFile(const fw::FolderItem& file, const std::string& bytes, const char* label,
                       fw::FileSharing sharing = fw::FileSharing::OwnerOnly);

// Replaces target with an exact copy of source, reporting a source that
// cannot be read or a target that cannot be written as replaceStoredFile
// does; answers whether the copy was made.
bool copyStoredFile(const fw::FolderItem& source, const fw::FolderItem& target, const char* label);

}  // namespace Store
