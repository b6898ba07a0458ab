// The one reader of the text files that imports take in: the whole file read
// at once (up to a size limit), decoded to UTF-8 and split into lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/folder_item.h"
#include "framework/text_encodings.h"

namespace fw {

// Larger files are refused: no import needs more, and a file read from a
// shared folder must not fill the memory.
inline constexpr int64_t kTextFileLimit = int64_t{64} * 1024 * 1024;

struct TextFileRead {
    enum class Status { Read, CannotOpen, TooLarge };
    Status status = Status::CannotOpen;
    std::string text;  // the decoded text when Read
};

// Reads the regular file at file, at most kTextFileLimit bytes, decoded by
// decodeTextBytes. Anything but a regular file, or one that cannot be read,
// is CannotOpen.
TextFileRead readTextFile(const FolderItem& file, ByteFallback fallback);

// The lines of a text: each ends at CR, LF or CR LF, which it does not keep.
// A line end at the very end starts no further line; the empty text has no
// line.
std::vector<std::string_view> splitLines(std::string_view text);

}  // namespace fw
