// The calls the main window's housekeeping makes into subsystems built
// later: the CX Server socket's poll. Until its subsystem sets it, it does
// nothing.
#pragma once

#include <functional>

namespace MainWindowHooks {

// Lets a pending CX Server request make progress.
extern std::function<void()> pollCXServerSocket;

}  // namespace MainWindowHooks
