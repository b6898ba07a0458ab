// Who and where this client runs, as the CX Server sees it, in its Linux
// forms: the system-information plug-in's login, user and computer names,
// serial number and machine identifier, and a socket's local address.
#pragma once

#include <string>

namespace platform {

// The login name of the process's user in the password database (empty when
// it has no entry).
std::string loginName();
// That entry's full name (the first comma-separated part of its GECOS
// field), or the login name when that is empty.
std::string userFullName();
// The host name.
std::string computerName();
// The machine's identifier, /etc/machine-id without its line end; empty when
// it cannot be read. It serves as the serial number too.
std::string machineID();
// The IPv4 address the kernel picks as the source of a connection to host
// (a dotted IPv4 address); nothing is sent. Without host, or when the kernel
// has no route there, the address towards the default route; empty when
// there is none.
std::string localAddressTowards(const std::string& host);

}  // namespace platform
