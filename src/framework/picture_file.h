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

// The picture in file when it is shorter than byteLimit bytes, its bytes are
// a PNG, JPEG or BMP picture whatever its name says, and it holds at most
// pixelLimit pixels, read from its header before anything is decoded (a
// small file can state a picture of gigabytes). No picture otherwise, and
// no error.
Picture openPictureWithin(const FolderItem& file, int64_t byteLimit, int64_t pixelLimit);

}  // namespace fw
