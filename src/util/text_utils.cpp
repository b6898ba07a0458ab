#include "util/text_utils.h"

#include <cstring>

#include "framework/event_loop.h"
#include "util/guard.h"

namespace Module1 {
namespace {

constexpr const char* kDigits = "1234567890";

}  // namespace

std::string removeLeadingCRLF(const std::string& text) {
    return Guarded("Module1.removeLeadingCRLF", [&] {
        // CR and LF are one byte each in UTF-8 and never part of another
        // character, so counting bytes counts those characters.
        size_t n = 0;
        while (n < text.size() && (text[n] == '\r' || text[n] == '\n')) {
            ++n;
            fw::yieldToEventLoop();
        }
        return text.substr(n);
    });
}

bool isAllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        // Every byte of a character beyond ASCII is above 127: no digit.
        if (c == '\0' || std::strchr(kDigits, c) == nullptr) return false;
        fw::yieldToEventLoop();
    }
    return true;
}

std::string setToUTF8(const std::string& text) {
    return GuardedWithMsgbox("Module1.setToUTF8", [&] { return text; });
}

}  // namespace Module1
