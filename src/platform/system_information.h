// System information, as the system-information plug-in reported it.
#pragma once

#include <functional>
#include <string>

namespace platform {

// The operating system's version text: "Linux " and the kernel release
// ("Linux 6.1.0-18-amd64").
std::string osVersionString();

// Replaces where osVersionString() reads from (empty restores the system);
// returns the previous source.
using OsVersionSource = std::function<std::string()>;
OsVersionSource setOsVersionSource(OsVersionSource source);

}  // namespace platform
