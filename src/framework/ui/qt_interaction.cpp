/*
 * Passes beeps to Qt and message texts to whatever dialogs() currently returns, keeping no state.
 */
#include "framework/ui/qt_interaction.h"

#include <QApplication>

#include "framework/dialogs.h"

namespace fw::ui {

void QtInteraction::beep() {
    QApplication::beep();
}
void QtInteraction::messageBox(const std::string& text) {
    dialogs().messageBox(text);
}

}  // namespace fw::ui
