// The lock state, the login's run flags and the clue prompt's answer, held in
// memory for the length of the run. The master password, the recovery clues
// and the login window's place live with the store (store/session_state.h).
#pragma once

#include <cstdint>
#include <string>

#include "framework/ci_dictionary.h"

namespace Login {

// The program is unlocked: a login, a recovery or the first set-up succeeded.
extern bool isUnlocked;
// A login, set-up, recovery or other modal window is up; the auto-lock waits.
// Only resetAutoLockDeadline clears it.
extern bool isLoginPending;
// Seconds of the date clock after which the auto-lock fires; 0 until the
// first reset.
extern double autoLockDeadline;
// Set while a modal window of the program is open; the distribution
// scheduler runs no queued job meanwhile.
extern bool DialogOpen;
// Set while the portable edition's import of a data file runs, its summary
// included: its merge yields, and the main window's activation clears
// DialogOpen and isLoginPending meanwhile, so the auto-lock and the
// scheduler's queue step test this too.
extern bool importMergeRunning;
// Portable edition: the merge with a desktop account ran in this run.
extern bool portableSyncDone;
// Seconds since the login last fetched the news; 0: not in this run.
extern int64_t secondsSinceNewsFetch;
// The last online-sync time of each account seen in this run.
extern fw::CIDictionary<double> accountSyncTimeStamps;
// The clue prompt's question ("Add" or "Update") and its answer (Yes).
extern std::string addUpdateClueMode;
extern bool addUpdateClueConfirmed;

}  // namespace Login
