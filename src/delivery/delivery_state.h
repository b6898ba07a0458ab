// State of the delivery of user names, passwords and text clips.
#pragma once

#include <string>
#include <vector>

namespace Delivery {

// The elements of a paced paste still to be typed, first first.
extern std::vector<std::string> pacedPasteQueue;

}  // namespace Delivery
