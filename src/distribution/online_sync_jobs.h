// The online-sync and CX Server pseudo-jobs of the distribution engine.
#pragma once

#include <string>

namespace Distribution {

// The encryption PIN's eight numbers as the online file's password: 32 hex
// digits.
std::string numberListToHex(const std::string& numberList);

}  // namespace Distribution
