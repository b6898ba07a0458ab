/*
 * Passes the timer's action on to the main window's lock sequence.
 */
#include "login/auto_lock_timer.h"

#include "login/master_password_state.h"
#include "mainwindow/main_window.h"

AutoLockTimerClass::AutoLockTimerClass() {
    // The lambda holds this, so the object must stay at its address while the action is set.
    setAction([this] { Event_Action(); }, "AutoLockTimerClass.Event_Action");
}

void AutoLockTimerClass::Event_Action() {
    if (Login::isLoginPending || Login::importMergeRunning) return;
    MainWindow_ImplicitInstance().lockProgram();
}

namespace Login {

std::unique_ptr<AutoLockTimerClass> autoLockTimer;

}  // namespace Login
