/*
 * Creates a uniquely named folder on construction and deletes its whole tree on destruction; a
 * failed creation throws, a failed removal is ignored.
 */
#include "support/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string name = std::string(base && *base ? base : "/tmp") + "/cx-test-XXXXXX";
    // mkdtemp writes the final name into this string's own buffer, so the path is valid only after
    // the call.
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("Could not create a temporary folder: " +
                                 std::generic_category().message(errno));
    }
    path_ = name;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
