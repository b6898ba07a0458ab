/*
 * Lends the shared style name a default for the length of one styling pass, then puts the original
 * back.
 */
#include "support/picture_buttons.h"

#include <string>

#include "store/preferences_state.h"
#include "styles/button_styles.h"

namespace testsupport {

void dressPictureButtons() {
    const std::string chosen = Store::buttonStyleName;
    if (chosen.empty()) Store::buttonStyleName = "WinXP";
    Module1::applyButtonStyle();
    Store::buttonStyleName = chosen;
}

}  // namespace testsupport
