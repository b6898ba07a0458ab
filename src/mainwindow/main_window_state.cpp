#include "mainwindow/main_window_state.h"

namespace MainWindowState {

bool mainWindowInUse = true;

}  // namespace MainWindowState
