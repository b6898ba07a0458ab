// The application's event loop as the rest of the program sees it: ending it,
// and the termination signals that a desktop session's log-out (SIGTERM) or a
// terminal's Ctrl+C (SIGINT) sends.
#pragma once

#include <functional>

namespace fw {

// Ends the application's event loop; nothing happens without one (tests).
void quitEventLoop();

// Runs handler on the event loop, never inside the signal handler, when the
// process receives SIGTERM or SIGINT. Needs the application object to exist.
// An empty handler restores the default signal actions.
void onTerminationSignal(std::function<void()> handler);

}  // namespace fw
