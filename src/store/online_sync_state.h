// The online-sync account, held in memory; stored only inside the vault block.
#pragma once

#include <string>

namespace OnlineSync {

extern std::string onlineSyncUsername;
extern std::string onlineSyncPassword;
// The encryption PIN text of the synced data.
extern std::string onlineEncryptSyncPassword;

}  // namespace OnlineSync
