// What the web-address and online-service imports share: the request they
// leave open on the main window's import socket.
#pragma once

#include <string>

class MainWindow;

namespace Distribution {

// The longest reply body the import socket and the CX Server socket take; a
// longer one ends the request as too large. The largest a peer can send
// whole is about 22.4 MB: a compression frame holds at most 16,777,215 bytes,
// which zlib makes at most 16,782,346, AES with its fill 16,782,384 and
// Base64 22,376,512; a .cxe adds one CR, a .cxd its 15-byte fill and its
// 18-byte head (22,376,555 in all), a CX Server reply its frame's AES fill
// and its tags. 32 MiB leaves half as much again, and bounds what an endless
// reply holds before it ends.
inline constexpr long long kMaxImportBodyBytes = 32LL * 1024 * 1024;

// The address a web-address importer's location asks for: "http://" and
// the location's rest, or the rest as it stands when it names http or https
// itself.
std::string webAddressUrl(const std::string& location);

// Marks the request as outstanding before it starts (a request refused at
// once reports its error through the same handlers): RequestPending set,
// the time-out started, once; the body capped.
void openImportRequest(MainWindow& main);

}  // namespace Distribution
