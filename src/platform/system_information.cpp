/*
 * Builds the version text from uname's release field unless a replacement source is installed.
 */
#include "platform/system_information.h"

#include <sys/utsname.h>

namespace platform {
namespace {

std::string systemOsVersion() {
    struct utsname names;
    if (uname(&names) != 0) return "Linux ";
    return std::string("Linux ") + names.release;
}

OsVersionSource& installed() {
    static OsVersionSource source;
    return source;
}

}  // namespace

std::string osVersionString() {
    // Calling a copy keeps the callable alive even if it installs another source while it runs.
    const OsVersionSource source = installed();
    return source ? source() : systemOsVersion();
}

OsVersionSource setOsVersionSource(OsVersionSource source) {
    OsVersionSource previous = std::move(installed());
    installed() = std::move(source);
    return previous;
}

}  // namespace platform
