// Where the news request goes: the news script at the root of the maker's
// news service, whose scheme, host and port are settings of the build
// (https by default).
#pragma once

#include <string>

namespace News {

// The script's address, e.g. "https://news.custodex.example:443/cxlitenews.php".
std::string newsRequestUrl();
// The authorities (PEM) the request trusts beside the system's; empty unless
// replaced.
const std::string& newsServiceAuthorities();
// Replaces the build's service with baseUrl ("https://127.0.0.1:4433") and
// the authorities it trusts; an empty baseUrl restores the build's. Tests
// point the request at their own server with it.
void setNewsService(const std::string& baseUrl, const std::string& authoritiesPem = "");

}  // namespace News
