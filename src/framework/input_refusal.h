// Refusing the user's input while the program waits for something else (a
// page fetch) in a nested event loop. Timers, sockets and redraws go on, but
// no click, key, shortcut, drop or close box reaches a window, so no handler
// of the program starts inside the wait. A modal window opened during the
// wait (a message box of a timer) still takes its answer; without that it
// could never close and the wait would never end.
#pragma once

#include <memory>

namespace fw {

class InputRefusal {
public:
    // Refuses from here on; nothing is refused without a QApplication.
    InputRefusal();
    // Input is taken again from here on; what came meanwhile is gone.
    ~InputRefusal();
    InputRefusal(const InputRefusal&) = delete;
    InputRefusal& operator=(const InputRefusal&) = delete;

private:
    struct Filter;
    std::unique_ptr<Filter> filter_;
};

}  // namespace fw
