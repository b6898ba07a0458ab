// POSIX file calls shared inside the framework: whole writes that survive
// partial writes and signals, guarded whole reads, and error texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw::posix {

// Writes all of bytes to fd; false (errno set) on the first real error.
bool writeAll(int fd, std::string_view bytes);

// The whole content of the regular file at path (links followed), which must
// be shorter than limit bytes. nullopt when nothing is there, when it is
// anything but a regular file (a FIFO or device is never opened) or when it
// is not shorter than limit. Throws fw::FileError when it is there but cannot
// be opened or read.
std::optional<std::string> readRegularFile(const std::string& path, int64_t limit);

// "Could not <action> <path>: <reason of errno value error>".
std::string failureText(std::string_view action, std::string_view path, int error);

}  // namespace fw::posix
