/*
 * Defines the shared editing state, starting with no service chosen.
 */
#include "editing/editing_state.h"

namespace Editing {

bool isAddFromDropBox = false;
bool isAddFromFloater = false;
int32_t editServiceIndex = -1;

}  // namespace Editing
