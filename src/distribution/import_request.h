// What the web-address and online-service imports share: the request they
// leave open on the main window's import socket.
#pragma once

#include <string>

class MainWindow;

namespace Distribution {

// No distribution file comes near this size: a longer reply body ends the
// request as an error.
inline constexpr long long kMaxImportBodyBytes = 64LL * 1024 * 1024;

// The address a web-address importer's location asks for: "http://" and
// the location's rest, or the rest as it stands when it names http or https
// itself.
std::string webAddressUrl(const std::string& location);

// Marks the request as outstanding before it starts (a request refused at
// once reports its error through the same handlers): RequestPending set,
// the time-out started, once; the body capped.
void openImportRequest(MainWindow& main);

}  // namespace Distribution
