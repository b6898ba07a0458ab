/*
 * Defines the program-wide window flag, true until other code changes it.
 */
#include "store/main_window_in_use.h"

namespace MainWindowState {

bool mainWindowInUse = true;

}  // namespace MainWindowState
