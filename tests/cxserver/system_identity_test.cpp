/*
 * Checks the platform's identity lookups against the same sources read directly: the password
 * database, the host name, /etc/machine-id and the kernel's choice of a local address.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>

#include "platform/system_identity.h"

namespace {

TEST(SystemIdentity, NamesComeFromThePasswordDatabaseAndTheHost) {
    const passwd* entry = ::getpwuid(::geteuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(platform::loginName(), entry->pw_name);
    std::string gecos = entry->pw_gecos != nullptr ? entry->pw_gecos : "";
    // The first comma-separated GECOS field is the full name; without a comma find returns npos
    // and the whole string stays.
    gecos = gecos.substr(0, gecos.find(','));
    EXPECT_EQ(platform::userFullName(), gecos.empty() ? std::string(entry->pw_name) : gecos);
    char host[HOST_NAME_MAX + 1] = {};
    // The zeroed buffer is one byte longer than the length passed, so even a name that fills it
    // stays terminated.
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(platform::computerName(), host);
}

TEST(SystemIdentity, TheMachineIDIsTheSystemsWithoutItsLineEnd) {
    std::ifstream file("/etc/machine-id");
    std::string id;
    std::getline(file, id);
    EXPECT_EQ(platform::machineID(), id);
    EXPECT_EQ(platform::machineID().find('\n'), std::string::npos);
}

TEST(SystemIdentity, TheLocalAddressIsTheOneTheKernelPicksTowardsTheServer) {
    EXPECT_EQ(platform::localAddressTowards("127.0.0.1"), "127.0.0.1");
    // Any 127.x.x.x address is loopback, and the kernel's source address for it is 127.0.0.1.
    EXPECT_EQ(platform::localAddressTowards("127.3.2.1"), "127.0.0.1");
    // A name or nothing: the address towards the default route, if any.
    const std::string fallback = platform::localAddressTowards("");
    EXPECT_EQ(platform::localAddressTowards("not-an-address"), fallback);
}

}  // namespace
