// The CX Server address (dotted IPv4, optionally ":" and a port) and the key
// filters of the connection window's text fields.
#pragma once

#include <string>

namespace CXServer {

// Four dot-separated fields of digits, each at most 255, leading zeros
// allowed; an optional ":" followed by a non-empty all-digit port of any
// value. Host names are not taken.
bool isValidAddress(const std::string& address);
// The text before the colon, and the text after it or "11400".
std::string addressHost(const std::string& address);
std::string addressPort(const std::string& address);
// "https://" + host + ":" + port + "/cxs.cmd".
std::string requestURL(const std::string& address);

// Each is true for the empty text.
// Every character is one of "1234567890.:".
bool isAddressCharacter(const std::string& key);
// Every character is an ASCII letter, a digit or one of "@._-+".
bool isUserNameCharacter(const std::string& key);
// No character is one of < > ' " ! # $ % ^ & * \ ?
bool isForbiddenCharacter(const std::string& key);

}  // namespace CXServer
