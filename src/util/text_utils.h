// Small text routines shared by windows all over the program. Lengths and
// positions count characters.
#pragma once

#include <string>

namespace Module1 {

// text without the CR and LF characters at its front (any mix, any number).
// On a failure: the error box "Module1.removeLeadingCRLF" and "".
std::string removeLeadingCRLF(const std::string& text);

// True for a non-empty text made only of the digits 0 to 9. No error box: a
// failure passes to the caller.
bool isAllDigits(const std::string& text);

// A received web page marked as UTF-8: the same bytes, nothing converted or
// checked. On a failure: the error box "Module1.setToUTF8" (through
// msgboxException) and "".
std::string setToUTF8(const std::string& text);

}  // namespace Module1
