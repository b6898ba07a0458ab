/*
 * Compares the front of the system's version text with a fixed prefix, letter case aside.
 */
#include "util/os_check.h"

#include "framework/text.h"
#include "platform/system_information.h"

namespace Module1 {

bool isMacOSX() {
    static const std::string kPrefix = "Mac OS X";
    return fw::equalsCI(fw::left(platform::osVersionString(), fw::len(kPrefix)), kPrefix);
}

}  // namespace Module1
