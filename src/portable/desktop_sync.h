// The login's part of the portable edition's synchronisation with a desktop
// account: the main window loads the account's data file into its portable
// store and merges it (the two calls below run its methods); the desktop file
// that a completed merge read is the one the close writes back.
#pragma once

#include <string>

#include "framework/folder_item.h"
#include "portable/portable_store.h"

namespace Portable {

// MainWindow.loadPortableNameValuePairs on the main window.
LoadResult loadDesktopStore(const std::string& text, const std::string& password);
// MainWindow.syncMasterAndPortableServices: true when the merge ran to its
// end.
bool mergeWithDesktopStore();

// The desktop account's data file that this run's completed merge read, the
// only file the close may replace; unset until then.
extern fw::FolderItem syncedDesktopFile;

}  // namespace Portable
