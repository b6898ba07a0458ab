#include "login/master_password_state.h"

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
