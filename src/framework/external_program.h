// Running a helper program of the system (found on PATH), with its arguments
// handed over as they are: no shell sees them.
#pragma once

#include <string>
#include <vector>

namespace fw {

// Runs name with arguments and waits at most timeoutMs for it to end. False
// when it is not installed, does not start, runs too long or ends with a
// status other than 0.
bool runInstalledProgram(const std::string& name, const std::vector<std::string>& arguments,
                         int timeoutMs = 30000);

}  // namespace fw
