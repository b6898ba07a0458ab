// The program-wide state of the preferences window's operations.
#pragma once

#include "framework/picture.h"

namespace Prefs {

// The confirmation window's answer: true only from a press of Yes until the
// deletion reads it.
extern bool deleteUserConfirmed;
// The picture of the custom skin in use, held while it is the backdrop.
extern fw::Picture customSkinPicture;

}  // namespace Prefs
