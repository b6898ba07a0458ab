// The quit timer and the single-instance lock. A handler that decides the
// run is over arms the quit timer instead of quitting at once, so that it
// returns first; the timer fires 100 ms later and runs the shutdown routine.
#pragma once

#include <memory>

#include "framework/named_mutex.h"
#include "framework/timer.h"
#include "platform/process_info.h"

class QuitTimerClass : public fw::Timer {
public:
    QuitTimerClass();
    // Sets isQuitting and quits through the shutdown routine.
    void Event_Action();
};

namespace App {

// Made by the start-up (100 ms, off); arming it means setting it to single.
extern std::unique_ptr<QuitTimerClass> quitTimer;
// The single-instance lock "Custodex", the same name in both editions.
extern std::unique_ptr<fw::NamedMutex> CXMutex;
// The background-activity token, held for the whole run.
extern std::shared_ptr<platform::NSProcessInfoToken> token;

// Releases the single-instance lock unless another copy held it.
void releaseSingleInstanceLock();

}  // namespace App
