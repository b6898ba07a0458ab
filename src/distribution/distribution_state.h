// State of the distribution job being run.
#pragma once

#include <string>

namespace Distribution {

// The password of the distribution file being written or read; the job runner
// sets it before each export or import, and the distribution cipher reads it.
extern std::string DistributionPassword;

}  // namespace Distribution
