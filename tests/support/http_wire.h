// What the test servers share of HTTP's wire form: the status line's reason
// and the form bodies the programs post.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace testsupport {

// "OK", "Not Found", "Internal Server Error", else "Status".
std::string reasonPhrase(int status);

// The Content-Length a request's or reply's head declares (letter case
// aside); 0 when it declares none.
size_t contentLength(const std::string& head);

// The application/x-www-form-urlencoded body's fields, decoded.
std::map<std::string, std::string> formFields(const std::string& body);

}  // namespace testsupport
