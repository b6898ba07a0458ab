/*
 * Keeps the lock deadline as an absolute time in seconds and tests it against the same clock.
 */
#include "login/auto_lock.h"

#include "framework/clock.h"
#include "login/master_password_state.h"
#include "store/session_state.h"

namespace Module1 {

void resetAutoLockDeadline() {
    // Milliseconds to seconds: 90500 gives 90.5, and 0 gives a deadline of now, hence the zero
    // test in autoLockIsDue.
    Login::autoLockDeadline = fw::totalSeconds() + Login::autoLockTime / 1000.0;
    Login::isLoginPending = false;
}

}  // namespace Module1

namespace Login {

bool autoLockIsDue() {
    if (isLoginPending || importMergeRunning || autoLockTime == 0 || autoLockDeadline == 0)
        return false;
    return autoLockDeadline < fw::totalSeconds();
}

}  // namespace Login
