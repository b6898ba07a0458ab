/*
 * Keeps the single installed set of window accessors for the button-style routine, and works out
 * from the current window state which of the expand button's alternative rows applies.
 */
#include "styles/button_style_rows.h"

#include "store/main_window_in_use.h"
#include "util/shell_state.h"

namespace Styles {
namespace {

using Use = ButtonStyleRow::Use;

ButtonStyleWindows installedWindows;

}  // namespace

void setButtonStyleWindows(const ButtonStyleWindows& windows) {
    installedWindows = windows;
}

const ButtonStyleWindows& buttonStyleWindows() {
    return installedWindows;
}

bool rowApplies(const ButtonStyleRow& row) {
    // Computed afresh on each call, so of the two conditional uses exactly one applies.
    const bool small = App::useFloaterWindow || !MainWindowState::mainWindowInUse;
    switch (row.use) {
        case Use::WhileMainWindowSmall:
            return small;
        case Use::WhileMainWindowLarge:
            return !small;
        case Use::Always:
            break;
    }
    return true;
}

}  // namespace Styles
