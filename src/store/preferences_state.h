// The preferences of the data file: one program-wide variable per preference
// record of the master store text (the account name, currentUserName, is in
// store_state.h). They start at the values of a new data file, so that a data
// file whose preference block is not applied leaves sound settings in force
// (passwords masked, for one).
#pragma once

#include <cstdint>
#include <string>

namespace Store {

// Window places (Left and Top, screen pixels) of the main, add/edit and login
// windows.
extern int32_t mainWindowHori;
extern int32_t mainWindowVert;
extern int32_t addWindowHori;
extern int32_t addWindowVert;
extern int32_t masterWindowHori;
extern int32_t masterWindowVert;

extern std::string skinName;
extern std::string lastSelectedCategory;
extern std::string lastSelectedService;
// Portable edition: merge with a desktop account at login.
extern bool autoSyncToDesktop;
extern bool maskPasswords;
// "Alphanumeric", "Hexadecimal" or "Numeric".
extern std::string passwordGeneratorType;
extern int32_t passwordSize;
// This installation's identity, made once ("seconds-random").
extern std::string installationID;
// "CopyToClipboard", "DragAndDrop" or "TimedPaste".
extern std::string usernamePasswordTransferType;
// The delay of a timed paste, in seconds (0 to 9).
extern int32_t timedPasteTime;
extern bool autoEnterKeyPress;
extern bool enableAutoDistribution;
extern bool getNewsOnLaunch;
extern std::string buttonStyleName;
// The floater window's transparency step (0 off Mac OS X).
extern int32_t windowTransparency;
extern bool onlineSyncEveryDay;
// The daily sync time as the sync-time popup shows it.
extern std::string onlineSyncTime;
// Seconds of the last online sync; written, never read back by a load.
extern double lastOnlineSyncTimeStamp;

}  // namespace Store
