/*
 * Defines the account's three texts, empty until other code fills them.
 */
#include "store/online_sync_state.h"

namespace OnlineSync {

std::string onlineSyncUsername;
std::string onlineSyncPassword;
std::string onlineEncryptSyncPassword;

}  // namespace OnlineSync
