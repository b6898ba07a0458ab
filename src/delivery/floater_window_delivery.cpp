// The floater's delivery buttons: the main window's, acting on the service
// selected in the main window, with a zero-delay period of 10 ms for all
// three and tooltips in place of the help line.
#include "delivery/delivery_buttons.h"
#include "delivery/floater_window.h"
#include "login/auto_lock.h"
#include "mainwindow/main_window.h"

using Delivery::DeliveryButton;

namespace {

constexpr int kFloaterZeroDelayMs = 10;

// A tooltip changes only when its text does.
void updateTooltip(CanvasButtonClass& button, std::string& current, DeliveryButton kind) {
    // The text follows the current mode and delay, so it is worked out again at each hover.
    const std::string text = Delivery::deliveryHelpText(kind);
    if (text == current) return;
    // This refers to the floater's own field for the button. Each button needs a separate one:
    // with a shared field, one button's text could make another's new text look already set.
    current = text;
    button.setHelpTag(text);
}

}  // namespace

bool FloaterWindow::UsernameClipBButton_MouseDown(int x, int y) {
    // The service comes from the main window, but the press belongs to this one, so the floater
    // and its own button are passed.
    return Delivery::deliveryMouseDown(*this, UsernameClipBButton, DeliveryButton::Username, x, y);
}
void FloaterWindow::UsernameClipBButton_MouseUp(int x, int y) {
    UsernameClipBButton.setButtonUpPict(x, y);
}
void FloaterWindow::UsernameClipBButton_Action() {
    Delivery::deliveryAction(DeliveryButton::Username, kFloaterZeroDelayMs);
}
void FloaterWindow::UsernameClipBButton_MouseEnter() {
    updateTooltip(UsernameClipBButton, usernameTooltip_, DeliveryButton::Username);
}

bool FloaterWindow::PasswordClipBButton_MouseDown(int x, int y) {
    return Delivery::deliveryMouseDown(*this, PasswordClipBButton, DeliveryButton::Password, x, y);
}
void FloaterWindow::PasswordClipBButton_MouseUp(int x, int y) {
    PasswordClipBButton.setButtonUpPict(x, y);
}
void FloaterWindow::PasswordClipBButton_Action() {
    Delivery::deliveryAction(DeliveryButton::Password, kFloaterZeroDelayMs);
}
void FloaterWindow::PasswordClipBButton_MouseEnter() {
    updateTooltip(PasswordClipBButton, passwordTooltip_, DeliveryButton::Password);
}

bool FloaterWindow::TextclipButton_MouseDown(int x, int y) {
    // Once the window is open this button lies on the user-name button's place, so the kind passed
    // here, not the position, tells a text clip from a user name.
    return Delivery::deliveryMouseDown(*this, TextclipButton, DeliveryButton::Textclip, x, y);
}
void FloaterWindow::TextclipButton_MouseUp(int x, int y) {
    TextclipButton.setButtonUpPict(x, y);
}
void FloaterWindow::TextclipButton_Action() {
    Delivery::deliveryAction(DeliveryButton::Textclip, kFloaterZeroDelayMs);
}
void FloaterWindow::TextclipButton_MouseEnter() {
    updateTooltip(TextclipButton, textclipTooltip_, DeliveryButton::Textclip);
}

bool FloaterWindow::WebButton_MouseDown(int x, int y) {
    // The web button does not go through deliveryMouseDown, so the answer of setButtonDownPict
    // alone decides whether the press is taken.
    return WebButton.setButtonDownPict(x, y);
}
void FloaterWindow::WebButton_MouseUp(int x, int y) {
    WebButton.setButtonUpPict(x, y);
}
void FloaterWindow::WebButton_Action() {
    // The main window acts on its own selection, so no service is passed.
    MainWindow_ImplicitInstance().webButtonAction();
    Module1::resetAutoLockDeadline();
}
