// The lock deadline: user actions push it on by the auto-lock time, and the
// main window's one-second timer locks the program once it has passed.
#pragma once

namespace Module1 {

// autoLockDeadline := now (seconds of the date clock) + autoLockTime / 1000;
// clears isLoginPending. Runs whether or not the auto-lock is on.
void resetAutoLockDeadline();

}  // namespace Module1

namespace Login {

// The auto-lock test of one timer run: no login or modal window pending, no
// import merge running, the auto-lock on, a deadline set, and the deadline
// strictly before now.
bool autoLockIsDue();

}  // namespace Login
