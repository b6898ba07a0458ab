// The programs' yield handler (see event_loop.h): it lets the windows repaint
// and the timers run during a long load or import, but takes no user input
// and no socket event meanwhile, so that no click, key, network reply or
// termination signal runs a handler in the middle of the work; those wait
// until it returns to the event loop. It processes events at most once every
// intervalTicks, however often it is called, and a yield inside an event it
// processes does nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace fw {

inline constexpr int64_t kYieldIntervalTicks = 6;

std::function<void()> throttledEventYield(int64_t intervalTicks = kYieldIntervalTicks);

}  // namespace fw
