/*
 * Judges a proposed account name by testing for reserved words, then emptiness, then each
 * character.
 */
#include "prefs/account_names.h"

#include <algorithm>

#include "framework/text.h"

namespace Prefs {

bool isAccountNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

AccountNameRefusal accountNameRefusal(std::string_view name) {
    if (fw::equalsCI(name, "Default") || fw::equalsCI(name, "None"))
        return AccountNameRefusal::Reserved;
    // Must precede the character test: all_of is true for an empty range and would accept the
    // name.
    if (name.empty()) return AccountNameRefusal::Empty;
    if (!std::all_of(name.begin(), name.end(), isAccountNameCharacter))
        return AccountNameRefusal::Characters;
    return AccountNameRefusal::None;
}

}  // namespace Prefs
