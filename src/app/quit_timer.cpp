/*
 * Defers quitting to a one-shot timer whose action runs the shutdown routine, which in turn
 * releases the lock kept here.
 */
#include "app/quit_timer.h"

#include "app/shell_hooks.h"
#include "util/shell_state.h"

namespace {
constexpr int kQuitDelayMs = 100;
}

QuitTimerClass::QuitTimerClass() : fw::Timer(kQuitDelayMs) {
    setAction([this] { Event_Action(); });
}

void QuitTimerClass::Event_Action() {
    App::isQuitting = true;
    App::shutdownProgram();
}

namespace App {

std::unique_ptr<QuitTimerClass> quitTimer;
std::unique_ptr<fw::NamedMutex> CXMutex;
std::shared_ptr<platform::NSProcessInfoToken> token;

void quitProgram() {
    if (!quitTimer) quitTimer = std::make_unique<QuitTimerClass>();
    quitTimer->setMode(fw::Timer::Mode::Single);
}

void releaseSingleInstanceLock() {
    // A refused copy has a CXMutex object too but never entered it, so the flag decides.
    if (CXMutex && !isOtherInstanceRunning) CXMutex->Leave();
}

}  // namespace App
