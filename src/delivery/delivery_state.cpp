#include "delivery/delivery_state.h"

namespace Delivery {

std::vector<std::string> pacedPasteQueue;

}  // namespace Delivery
