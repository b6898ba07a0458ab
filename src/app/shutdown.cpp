// The one way the program ends: every window's close handling runs (the
// hidden main window's too, which writes the data file a last time), the
// logs are closed, the single-instance lock is released and the event loop
// ends. The Quit commands, the quit timer and the termination signals all
// come here.
#include "app/quit_timer.h"
#include "app/shell_hooks.h"
#include "framework/application.h"
#include "framework/ui/window.h"
#include "util/shell_state.h"

namespace App {

namespace {
bool shutdownDone = false;
int status = 0;
}  // namespace

int exitStatus() {
    return status;
}

void setExitStatus(int value) {
    status = value;
}

void shutdownProgram() {
    if (shutdownDone) return;
    shutdownDone = true;
    isQuitting = true;
    if (quitTimer) quitTimer->setMode(fw::Timer::Mode::Off);
    // While quitting no window may keep the program alive: a close that a
    // window cancels is not waited for.
    fw::ui::closeAllWindows();
    if (distributionLogStream) distributionLogStream->close();
    if (dataLogStream) dataLogStream->close();
    releaseSingleInstanceLock();
    fw::quitEventLoop();
}

// For the tests that run more than one start in a process.
void resetShutdownForTests() {
    shutdownDone = false;
    status = 0;
}

}  // namespace App
