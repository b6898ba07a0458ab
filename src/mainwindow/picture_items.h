// The picker's state pictures by name ("statealphabet.png", ...). Until the
// button styles bring the picture files, each name stands for one blank
// picture of its own, made on first use and kept, so that a state canvas
// still tells which state it shows.
#pragma once

#include <string>

#include "framework/picture.h"

namespace MainWindowLook {

const fw::Picture& pictureItem(const std::string& name);
// The name of the picture item the picture is; "" for any other picture.
std::string pictureItemName(const fw::Picture& picture);

}  // namespace MainWindowLook
