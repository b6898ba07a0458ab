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
