// Where the online-sync requests go: the scripts at the root of the online
// service, whose scheme, host and port are settings of the build (https by
// default, so that an account's credentials and data never cross the network
// in the clear).
#pragma once

#include <string>

namespace OnlineSync {

// The script's address, e.g. "https://sync.custodex.example:443/getpwfile.php".
std::string onlineServiceScriptUrl(const std::string& script);
// The authorities (PEM) the requests trust beside the system's; empty unless
// replaced.
const std::string& onlineServiceAuthorities();
// Replaces the build's service with baseUrl ("https://127.0.0.1:4433") and
// the authorities it trusts; an empty baseUrl restores the build's. Tests
// point the requests at their own server with it.
void setOnlineService(const std::string& baseUrl, const std::string& authoritiesPem = "");

}  // namespace OnlineSync
