// POSIX file calls shared by the folder item and the binary stream: whole
// writes that survive partial writes and signals, and error texts.
#pragma once

#include <string>
#include <string_view>

namespace fw::posix {

// Writes all of bytes to fd; false (errno set) on the first real error.
bool writeAll(int fd, std::string_view bytes);

// "Could not <action> <path>: <reason of errno value error>".
std::string failureText(std::string_view action, std::string_view path, int error);

}  // namespace fw::posix
