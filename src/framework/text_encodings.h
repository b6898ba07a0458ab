// The byte encodings a text file from another program may use, turned into
// the program's UTF-8 texts. Plain code over bytes; no file is touched here.
#pragma once

#include <string>
#include <string_view>

namespace fw {

// What bytes that are not UTF-8 are taken as: Windows-1252 or Mac Roman,
// or, for the formats that programs on both systems write, whichever the
// file shows it was written in (see fallbackOfFile).
enum class ByteFallback { Windows1252, MacRoman, MacRomanUnlessWindows };

// True when the bytes are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The fallback a file's bytes are read in. MacRomanUnlessWindows becomes
// Mac Roman for a file whose lines end in CR alone (a CR and no LF), else
// Windows-1252: lines ending in CR LF or LF, or a single line with no end.
// The other two stand as they are.
ByteFallback fallbackOfFile(std::string_view bytes, ByteFallback fallback);

// The text of a file's bytes: UTF-16 (either order) when it starts with its
// byte-order mark; else a UTF-8 byte-order mark is dropped, and the rest is
// UTF-8 when it is well-formed, else every byte by the table of
// fallbackOfFile. Unpaired surrogates of UTF-16 become U+FFFD.
std::string decodeTextBytes(std::string_view bytes, ByteFallback fallback);

// One byte of the fallback encoding as UTF-8 (MacRomanUnlessWindows as Mac
// Roman).
std::string singleByteCharacter(unsigned char byte, ByteFallback fallback);

}  // namespace fw
