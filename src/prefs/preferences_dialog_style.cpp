// The button-style menu of the preferences window.
#include "prefs/preferences_dialog.h"
#include "store/preferences_state.h"
#include "styles/button_styles.h"

void PreferencesDialog::ButtonStyleMenu_Change() {
    // The flag swallows one change only: it is cleared here, so the next change of the menu is
    // applied again.
    if (Styles::skipButtonStyleChange) {
        Styles::skipButtonStyleChange = false;
        return;
    }
    Store::buttonStyleName = ButtonStyleMenu.Text();
    Module1::applyButtonStyle();
}
