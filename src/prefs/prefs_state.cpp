/*
 * Defines the two program-wide values that the preferences window's operations share.
 */
#include "prefs/prefs_state.h"

namespace Prefs {

bool deleteUserConfirmed = false;
fw::Picture customSkinPicture;

}  // namespace Prefs
