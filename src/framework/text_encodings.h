// The byte encodings a text file from another program may use, turned into
// the program's UTF-8 texts. Plain code over bytes; no file is touched here.
#pragma once

#include <string>
#include <string_view>

namespace fw {

// What bytes that are not UTF-8 are taken as: the Mac programs' files are
// Mac Roman, the others Windows-1252.
enum class ByteFallback { Windows1252, MacRoman };

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The text of a file's bytes: UTF-16 (either order) when it starts with its
// byte-order mark, UTF-8 (its mark dropped) when the bytes are UTF-8, else
// every byte by the fallback's table. Unpaired surrogates of UTF-16 become
// U+FFFD.
std::string decodeTextBytes(std::string_view bytes, ByteFallback fallback);

// One byte of the fallback encoding as UTF-8.
std::string singleByteCharacter(unsigned char byte, ByteFallback fallback);

}  // namespace fw
