/*
 * Takes apart HTTP heads and form bodies held as plain strings, and keeps no state between calls.
 * formFields splits the body first and decodes the pieces afterwards, so an encoded "&" or "="
 * stays inside its name or value.
 */
#include "support/http_wire.h"

#include <cctype>
#include <cstdlib>

namespace testsupport {
namespace {

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            // "%2B" becomes "+", and the two digits are then skipped. A "%" without two characters
            // after it is kept as it stands.
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

size_t contentLength(const std::string& head) {
    std::string lower;
    for (char c : head)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Starting the pattern with the line break ties the name to the start of a header line. The
    // pattern is 17 characters long, hence the offset below; strtoul skips the blanks after the
    // colon and stops at the line's end.
    const size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    return static_cast<size_t>(std::strtoul(lower.c_str() + at + 17, nullptr, 10));
}

std::string reasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

std::map<std::string, std::string> formFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    size_t from = 0;
    // With "a=1&b=2", from goes 0, 4, 8 and the loop ends as 8 passes the size 7. A piece without
    // "=" is dropped, and a repeated name keeps its last value.
    while (from <= body.size() && !body.empty()) {
        size_t end = body.find('&', from);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(from, end - from);
        const size_t eq = pair.find('=');
        if (eq != std::string::npos)
            fields[percentDecoded(pair.substr(0, eq))] = percentDecoded(pair.substr(eq + 1));
        from = end + 1;
    }
    return fields;
}

}  // namespace testsupport
