// The password generator of the add/edit window. Every character is drawn
// from the operating system's cryptographic source without bias.
#pragma once

#include <cstdint>
#include <string>

namespace Editing {

// A password of length characters (none below 1) of the type word, compared
// without regard to letter case: "Alphanumeric" (a digit last), "Numeric",
// "Special" (one of "!@#$%^&*()-+" last); any other word is hexadecimal.
std::string generatePassword(const std::string& type, int32_t length);

// The generator button's password for the preference type: alphanumeric
// (a digit last), numeric, or hexadecimal for every other word; it knows no
// special mix.
std::string generateButtonPassword(const std::string& preferenceType, int32_t size);

}  // namespace Editing
