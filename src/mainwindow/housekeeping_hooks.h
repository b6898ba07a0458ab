// The calls the main window's housekeeping makes into subsystems built
// later: the distribution scheduler's quarter-minute tick and the CX Server
// socket's poll. Until their subsystems set them, each does nothing.
#pragma once

#include <functional>

namespace MainWindowHooks {

// The scheduler's tick (queued jobs, the per-minute schedule, the daily
// online-sync check).
extern std::function<void()> quarterMinuteTimerAction;
// Lets a pending CX Server request make progress.
extern std::function<void()> pollCXServerSocket;

}  // namespace MainWindowHooks
