/*
 * Turns a file into decoded text with a status, and cuts a text into lines. A result starts as
 * CannotOpen, so an early return reports that unless the length check has made it TooLarge. The
 * views from splitLines point into the caller's text, which must outlive them.
 */
#include "framework/text_file_reader.h"

#include <optional>

#include "framework/posix_file.h"

namespace fw {

TextFileRead readTextFile(const FolderItem& file, ByteFallback fallback) {
    TextFileRead result;
    if (!file.isSet()) return result;
    std::optional<std::string> bytes;
    try {
        // One byte over the limit is still read, to tell a file of exactly
        // the limit from a larger one.
        bytes = posix::readRegularFile(file.path(), kTextFileLimit + 1);
    } catch (const FileError&) {
        return result;
    }
    if (!bytes) {
        if (file.exists() && !file.isDirectory() && file.length() > kTextFileLimit)
            result.status = TextFileRead::Status::TooLarge;
        return result;
    }
    result.status = TextFileRead::Status::Read;
    result.text = decodeTextBytes(*bytes, fallback);
    return result;
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF: "a\r\nb" gives "a" and "b", where otherwise an empty line
        // would stand between them.
        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace fw
