// The auto-lock timer object: a timer whose action locks the program without
// looking at the deadline. The start-up makes the one instance (60 seconds,
// off) and nothing switches it on: the main window's one-second timer does
// the auto-lock, against the deadline.
#pragma once

#include <memory>

#include "framework/timer.h"

class AutoLockTimerClass : public fw::Timer {
public:
    AutoLockTimerClass();
    // Runs the main window's lock sequence unless a login or another modal
    // window is up (or an import's merge runs, which clears that flag while
    // it yields).
    void Event_Action();
};

namespace Login {

// The one instance; made by the start-up, none before it.
extern std::unique_ptr<AutoLockTimerClass> autoLockTimer;

}  // namespace Login
