#include "delivery/delivery_state.h"

namespace Delivery {

std::vector<std::string> pacedPasteQueue;
std::string pasteSequence;
bool isControlKeyTimedPaste = false;

}  // namespace Delivery
