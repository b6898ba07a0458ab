// Waiting for the tick counter to reach a value while the program goes on
// handling its events (timers, sockets, redraws). Under a test clock the wait
// moves that clock forward instead, so a test neither sleeps nor spins.
#pragma once

#include <cstdint>

namespace fw {

// Returns once fw::ticks() is at least targetTicks; at once when it is
// already.
void waitUntilTicks(int64_t targetTicks);

}  // namespace fw
