// Holding the splash window on screen for its minimum time.
#pragma once

namespace Module1 {

// Returns once 180 ticks (three seconds) have passed since splashStartTicks,
// at once when they have already; the program goes on handling its events
// meanwhile. It does not look at the splash window: its callers do. No error
// box: a failure passes to the caller.
void waitTicksAfter();

}  // namespace Module1
