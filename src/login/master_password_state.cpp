#include "login/master_password_state.h"

namespace Login {

std::string masterPassword;
std::string masterPasswordLast;

}  // namespace Login

namespace Login {

double autoLockTime = 0;
bool masterWindowMoved = false;
int32_t masterMoveStartLeft = 0;
int32_t masterMoveEndLeft = 0;
int32_t masterMoveStepLeft = 0;
int32_t masterMoveStartTop = 0;
int32_t masterMoveEndTop = 0;
int32_t masterMoveStepTop = 0;
int32_t masterMoveCount = 0;

}  // namespace Login

// --- Recovery clues ---
namespace Login {

std::vector<std::string> recoveryQuestions;
std::vector<std::string> recoveryAnswers;

void clearRecoveryClues() {
    recoveryQuestions.clear();
    recoveryAnswers.clear();
}

}  // namespace Login

// --- The lock state, the login's run flags and the clue prompt's answer ---
namespace Login {

bool isUnlocked = false;
bool isLoginPending = false;
double autoLockDeadline = 0;
bool DialogOpen = false;
bool importMergeRunning = false;
bool portableSyncDone = false;
int64_t secondsSinceNewsFetch = 0;
// The start-up's entry for the account every installation has.
fw::CIDictionary<double> accountSyncTimeStamps = [] {
    fw::CIDictionary<double> stamps;
    stamps.set("Default", 0);
    return stamps;
}();
std::string addUpdateClueMode;
bool addUpdateClueConfirmed = false;

}  // namespace Login
