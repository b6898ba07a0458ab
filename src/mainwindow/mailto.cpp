/*
 * Builds a mailto address, percent-encoding the subject byte by byte.
 */
#include "mainwindow/mailto.h"

namespace MainWindowLook {

std::string percentEncoded(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Unsigned, as a negative char from a non-ASCII byte would index outside kHex.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            // A blank, 0x20, becomes %20; a two-byte UTF-8 character becomes two such groups.
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

// The recipient goes in unencoded.
std::string mailtoAddress(const std::string& to, const std::string& subject) {
    return "mailto:" + to + "?Subject=" + percentEncoded(subject);
}

}  // namespace MainWindowLook
