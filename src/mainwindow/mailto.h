// A mailto address with its subject, the subject percent-encoded so that
// blanks, "&", "#" and "?" reach the mail program as text.
#pragma once

#include <string>

namespace MainWindowLook {

std::string percentEncoded(const std::string& text);
std::string mailtoAddress(const std::string& to, const std::string& subject);

}  // namespace MainWindowLook
