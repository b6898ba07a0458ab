#include "editing/password_generator.h"

#include <string_view>

#include "framework/random.h"
#include "framework/text.h"

namespace Editing {
namespace {

constexpr std::string_view kDigits = "1234567890";
constexpr std::string_view kAlphanumeric =
    "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kHexadecimal = "1234567890ABCDEF";
constexpr std::string_view kMarks = "!@#$%^&*()-+";
constexpr std::string_view kSpecialMix =
    "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*()-+";

// Every set is plain ASCII, so a byte is a character.
char drawFrom(std::string_view set) {
    return set[fw::randomBelow(set.size())];
}

// The password field holds at most this many characters; a larger size
// typed into the preferences would only stall the window.
constexpr int32_t kLongestPassword = 1000;

std::string draw(int32_t length, std::string_view body, std::string_view last) {
    std::string password;
    if (length < 1) return password;
    if (length > kLongestPassword) length = kLongestPassword;
    password.reserve(static_cast<size_t>(length));
    for (int32_t i = 1; i <= length; ++i)
        password += drawFrom(i == length ? last : body);
    return password;
}

}  // namespace

std::string generatePassword(const std::string& type, int32_t length) {
    if (fw::equalsCI(type, "Alphanumeric")) return draw(length, kAlphanumeric, kDigits);
    if (fw::equalsCI(type, "Numeric")) return draw(length, kDigits, kDigits);
    if (fw::equalsCI(type, "Special")) return draw(length, kSpecialMix, kMarks);
    return draw(length, kHexadecimal, kHexadecimal);
}

std::string generateButtonPassword(const std::string& preferenceType, int32_t size) {
    if (fw::equalsCI(preferenceType, "Special")) return draw(size, kHexadecimal, kHexadecimal);
    return generatePassword(preferenceType, size);
}

}  // namespace Editing
