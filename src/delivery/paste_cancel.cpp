/*
 * Stops a paste in three widening steps: the timers and the queue, then the stored texts too, then
 * also the clipboard and a help line when the program itself has the focus. Each later step starts
 * by calling the one before.
 */
#include "delivery/paste_cancel.h"

#include "delivery/delivery_state.h"
#include "delivery/paste_sequence.h"
#include "framework/program_focus.h"
#include "mainwindow/main_window.h"
#include "util/shell_state.h"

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

bool stopPasteIntoProgram() {
    if (!fw::programHasFocus()) return false;
    cancelPasteForLock();
    Delivery::isControlKeyTimedPaste = false;
    MainWindow& main = MainWindow_ImplicitInstance();
    main.clearClipboard();
    main.showHelpLine(Delivery::programFocusHelpLine(App::programTitle()));
    return true;
}

}  // namespace Module1
