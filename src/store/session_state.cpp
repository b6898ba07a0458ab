/*
 * Defines the login's shared values, which start empty, zero or false.
 */
#include "store/session_state.h"

namespace Login {

std::string masterPassword;
std::string masterPasswordLast;

double autoLockTime = 0;
bool masterWindowMoved = false;
int32_t masterMoveStartLeft = 0;
int32_t masterMoveEndLeft = 0;
int32_t masterMoveStepLeft = 0;
int32_t masterMoveStartTop = 0;
int32_t masterMoveEndTop = 0;
int32_t masterMoveStepTop = 0;
int32_t masterMoveCount = 0;

std::vector<std::string> recoveryQuestions;
std::vector<std::string> recoveryAnswers;

// Both lists go together, because a question and its answer are paired by index.
void clearRecoveryClues() {
    recoveryQuestions.clear();
    recoveryAnswers.clear();
}

// Only empty text falls back; a single space counts as typed.
std::string typedOrPasswordInForce(const std::string& typed) {
    return typed.empty() ? masterPassword : typed;
}

}  // namespace Login
