/*
 * Looks up the user, host and network identity afresh on each call, with nothing cached. A failed
 * lookup comes back as an empty string. Both user lookups go through ownEntry, and the address
 * lookup tries the given host before a fixed probe address.
 */
#include "platform/system_identity.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <vector>

namespace platform {

namespace {

// An address of the documentation range: only the route the kernel would
// take there is looked up.
constexpr const char* kDefaultRouteProbe = "192.0.2.1";

// The entry's strings point into buffer, so the caller must keep both alive while reading them.
// Null means a failed lookup or a user without an entry.
const passwd* ownEntry(std::vector<char>& buffer, passwd& entry) {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit, hence the fallback size.
    buffer.resize(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0)
        return nullptr;
    return found;
}

std::string sourceAddressTowards(const std::string& host) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(9);
    // Only dotted IPv4 passes, so a host name gives "" and localAddressTowards moves on to the
    // probe.
    if (::inet_pton(AF_INET, host.c_str(), &target.sin_addr) != 1) return "";
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) return "";
    std::string address;
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // A datagram socket's connect only chooses the route and the source.
    if (::connect(s, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
        char text[INET_ADDRSTRLEN] = {};
        if (::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) != nullptr) address = text;
    }
    ::close(s);
    return address;
}

}  // namespace

std::string loginName() {
    std::vector<char> buffer;
    passwd entry{};
    const passwd* found = ownEntry(buffer, entry);
    return found != nullptr && found->pw_name != nullptr ? found->pw_name : "";
}

std::string userFullName() {
    std::vector<char> buffer;
    passwd entry{};
    const passwd* found = ownEntry(buffer, entry);
    if (found == nullptr) return "";
    std::string gecos = found->pw_gecos != nullptr ? found->pw_gecos : "";
    // "Full Name,Room 4" becomes "Full Name"; without a comma find gives npos and the whole field
    // stays.
    gecos = gecos.substr(0, gecos.find(','));
    if (!gecos.empty()) return gecos;
    return found->pw_name != nullptr ? found->pw_name : "";
}

std::string computerName() {
    char name[HOST_NAME_MAX + 1] = {};
    // The last byte of the zeroed array is never offered, so the name stays terminated even when
    // it fills the rest.
    if (::gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

std::string machineID() {
    std::ifstream file("/etc/machine-id");
    std::string id;
    if (!std::getline(file, id)) return "";
    while (!id.empty() && (id.back() == '\r' || id.back() == ' '))
        id.pop_back();
    return id;
}

std::string localAddressTowards(const std::string& host) {
    std::string address = host.empty() ? "" : sourceAddressTowards(host);
    if (address.empty()) address = sourceAddressTowards(kDefaultRouteProbe);
    return address;
}

}  // namespace platform
