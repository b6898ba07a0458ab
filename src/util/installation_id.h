// The identity of one installation: the current whole seconds and a random
// number, joined by "-" ("3786825600-482913"). Each call makes a new one; the
// caller keeps it in installationID.
#pragma once

#include <string>

namespace Module1 {

// On a failure: the error box "Module1.getInstallationID" and "".
std::string getInstallationID();

}  // namespace Module1
