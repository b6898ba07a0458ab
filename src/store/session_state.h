// The login's values that the store reads and writes: the master password in
// force, the recovery clues, the auto-lock time and the login window's place,
// all held in memory for the length of the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Login {

// The master password of the current login, in plain text; empty when none
// is set. The jobs file, the vault and the data-file savers encipher under it.
extern std::string masterPassword;
// An earlier master password, held after a change, to retry imported data.
extern std::string masterPasswordLast;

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

// The recovery clues, one question and its answer at the same index. The
// questions are stored outside the vault, the answers inside it.
extern std::vector<std::string> recoveryQuestions;
extern std::vector<std::string> recoveryAnswers;

// Empties recoveryQuestions and recoveryAnswers; the set-up window's list is
// not touched.
void clearRecoveryClues();

// A file password field never shows the master password in force: left
// empty, it stands for that password. Otherwise what was typed.
std::string typedOrPasswordInForce(const std::string& typed);

}  // namespace Login
