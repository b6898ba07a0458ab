// Yielding to the event loop inside long loops. The programs install a
// handler that processes pending events at most every few ticks; with none
// installed (tests) the call does nothing.
#pragma once

#include <functional>

namespace fw {

void yieldToEventLoop();
// Installs handler (empty to remove) and returns the previous one.
std::function<void()> setYieldHandler(std::function<void()> handler);

}  // namespace fw
