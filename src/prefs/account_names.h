// Which names a new user account may have. Plain code: the window shows the
// refusals.
#pragma once

#include <string>
#include <string_view>

namespace Prefs {

enum class AccountNameRefusal {
    None,      // the name may be used
    Reserved,  // "Default" or "None", letter case aside
    Empty,
    Characters,  // a character the name field's key filter does not let in
};

// The refusal of name, typed or pasted; the reserved names come first.
AccountNameRefusal accountNameRefusal(std::string_view name);
// True for the characters the name field lets in: the letters a to z and A
// to Z, the digits and the blank.
bool isAccountNameCharacter(char c);

}  // namespace Prefs
