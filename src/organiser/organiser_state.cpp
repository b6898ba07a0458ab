/*
 * Holds the merge answer, which starts out as false.
 */
#include "organiser/organiser_state.h"

namespace Organiser {

bool mergeCategoriesConfirmed = false;

}  // namespace Organiser
