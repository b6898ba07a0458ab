#pragma once

#include <string>

namespace CommonModule {
// The lower-case hexadecimal MD5 of the built-in digest salt followed by text:
// always 32 characters.
std::string saltedMD5Hex(const std::string& text);
}  // namespace CommonModule
