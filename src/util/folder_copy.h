// Copying a folder with everything in it, as start-up does to fill the
// user's preferences folder from an older copy of it.
#pragma once

#include "framework/folder_item.h"

namespace Module1 {

// Copies every entry of source into destination, sub-folders first in depth.
// Nothing happens when source is unset, missing or not a folder, or when
// destination is source itself or lies inside it. destination
// is created as a folder (an existing one receives the entries). Links are
// copied as links, never followed. A folder or file that cannot be made is
// passed over in silence; nothing is deleted and source is not changed. No
// error box: another failure passes to the caller.
void copyFolder(const fw::FolderItem& source, const fw::FolderItem& destination);

}  // namespace Module1
