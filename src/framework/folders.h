// Every folder the program uses, derived from one place so that a test can
// point them all at a temporary folder.
// - program folder: the folder of the executable;
// - the user's Preferences folder: $XDG_CONFIG_HOME, default ~/.config (only
//   the migration of old data looks there);
// - the user's Application Support: $XDG_DATA_HOME, default ~/.local/share;
// - the machine-wide Application Support: /usr/local/share.
#pragma once

#include <string>
#include <vector>

#include "framework/folder_item.h"

namespace fw {

FolderItem programFolder();
FolderItem preferencesFolder();
FolderItem applicationSupportFolder();
FolderItem machineApplicationSupportFolder();
// The system's shared-data folders ($XDG_DATA_DIRS, default /usr/local/share
// and /usr/share; under a root its "machine-share"), first first.
std::vector<FolderItem> systemDataFolders();

// The user's home folder ($HOME, else the account's entry); under a root
// its "home".
FolderItem userHomeFolder();

// With a root set, the four folders are "program", "config", "share" and
// "machine-share" inside it (not created here). The empty text restores the
// real folders.
void setFolderRoot(const std::string& root);
const std::string& folderRoot();

}  // namespace fw
