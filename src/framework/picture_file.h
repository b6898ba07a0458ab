// Opening a file as a picture.
#pragma once

#include "framework/folder_item.h"
#include "framework/picture.h"

namespace fw {

// The picture in file, in any format the framework reads (its transparency
// off). No picture, and no error, when the file is missing, is anything but
// a regular file (a FIFO or device is never opened), cannot be read or holds
// no readable picture.
Picture openPicture(const FolderItem& file);

}  // namespace fw
