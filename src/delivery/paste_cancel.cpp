#include "delivery/paste_cancel.h"

#include "delivery/delivery_state.h"
#include "mainwindow/main_window.h"

namespace Module1 {

void cancelPendingPaste() {
    MainWindow_ImplicitInstance().PasteTimer.setMode(fw::Timer::Mode::Off);
    MainWindow_ImplicitInstance().PacedPasteTimer.setMode(fw::Timer::Mode::Off);
    Delivery::pacedPasteQueue.clear();
}

void cancelPasteForLock() {
    cancelPendingPaste();
    Delivery::clearPasteTexts();
}

}  // namespace Module1
