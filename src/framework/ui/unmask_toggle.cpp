/*
 * Unmasks the field and starts the timer in Single mode when that timer is off; otherwise masks
 * the field and stops it.
 */
#include "framework/ui/unmask_toggle.h"

namespace fw::ui {

void maskAgain(TextField& field) {
    field.setPassword(true);
    field.Refresh();
}

void pressUnmask(TextField& field, fw::Timer& timer) {
    if (timer.enabled()) {
        maskAgain(field);
        timer.setMode(fw::Timer::Mode::Off);
        return;
    }
    field.setPassword(false);
    field.Refresh();
    timer.setMode(fw::Timer::Mode::Single);
}

}  // namespace fw::ui
