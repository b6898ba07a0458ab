// The master password in force, held in memory for the length of the run.
#pragma once

#include <string>

namespace Login {

// The master password of the current login, in plain text; empty when none
// is set. The job-file and vault ciphers and the data-file savers read it.
extern std::string masterPassword;
// An earlier master password, held after a change, to retry imported data.
extern std::string masterPasswordLast;

}  // namespace Login

// --- Auto-lock and the login window's slide (set by the data-file loader) ---
#include <cstdint>

namespace Login {

// The idle time in milliseconds after which the program locks; 0: never.
extern double autoLockTime;
// Set when the user moved the login window; the loader then leaves it there.
extern bool masterWindowMoved;
// The login window's slide to its stored place: start, end and step per
// axis, and the steps done; the move timer reads and counts them.
extern int32_t masterMoveStartLeft;
extern int32_t masterMoveEndLeft;
extern int32_t masterMoveStepLeft;
extern int32_t masterMoveStartTop;
extern int32_t masterMoveEndTop;
extern int32_t masterMoveStepTop;
extern int32_t masterMoveCount;

}  // namespace Login

// --- Recovery clues (master-password keys and recovery value) ---
#include <vector>

namespace Login {

// The recovery clues, one question and its answer at the same index. The
// questions are stored outside the vault, the answers inside it.
extern std::vector<std::string> recoveryQuestions;
extern std::vector<std::string> recoveryAnswers;

// Empties recoveryQuestions and recoveryAnswers; the set-up window's list is
// not touched.
void clearRecoveryClues();

}  // namespace Login

// --- The lock state, the login's run flags and the clue prompt's answer ---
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
