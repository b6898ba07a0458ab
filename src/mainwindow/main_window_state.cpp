#include "mainwindow/main_window_state.h"

namespace MainWindowState {

bool mainWindowInUse = true;

}  // namespace MainWindowState

// --- The clipboard the program filled ---
namespace MainWindowState {

std::string LastClipboardCopy;

}  // namespace MainWindowState
