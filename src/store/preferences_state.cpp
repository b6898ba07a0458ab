/*
 * Gives each preference its storage and starting value, which holds until other code assigns it.
 */
#include "store/preferences_state.h"

namespace Store {

// Each window starts 40 pixels right of and below the one before: 100,160, then 140,200, then
// 180,240.
int32_t mainWindowHori = 100;
int32_t mainWindowVert = 160;
int32_t addWindowHori = 140;
int32_t addWindowVert = 200;
int32_t masterWindowHori = 180;
int32_t masterWindowVert = 240;

// Strings without an initializer start empty.
std::string skinName;
std::string lastSelectedCategory = "All";
std::string lastSelectedService;
bool autoSyncToDesktop = false;
bool maskPasswords = true;
std::string passwordGeneratorType = "Alphanumeric";
int32_t passwordSize = 12;
std::string installationID;
std::string usernamePasswordTransferType = "TimedPaste";
int32_t timedPasteTime = 3;
bool autoEnterKeyPress = true;
bool enableAutoDistribution = false;
bool getNewsOnLaunch = true;
std::string buttonStyleName;
int32_t windowTransparency = 0;
bool onlineSyncEveryDay = false;
std::string onlineSyncTime;
double lastOnlineSyncTimeStamp = 0;

}  // namespace Store
