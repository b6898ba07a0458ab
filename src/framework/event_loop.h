// Yielding to the event loop inside long loops. The programs install a
// handler that processes pending events at most every few ticks; with none
// installed (tests) the call does nothing.
#pragma once

#include <functional>

namespace fw {

namespace yield_detail {
// Calls to pass over before the handler runs again (see skipYields).
inline int skippedYields = 0;
void callHandler();
}  // namespace yield_detail

// Loads yield once per record, hundreds of thousands of times: a call the
// handler asked to pass over costs no more than a counter.
inline void yieldToEventLoop() {
    if (yield_detail::skippedYields > 0) {
        --yield_detail::skippedYields;
        return;
    }
    yield_detail::callHandler();
}

// Installs handler (empty to remove) and returns the previous one. Any
// count of calls to pass over is dropped.
std::function<void()> setYieldHandler(std::function<void()> handler);

// For a handler that throttles itself: the next count calls of
// yieldToEventLoop return at once, without calling it.
void skipYields(int count);

}  // namespace fw
