// The main window's delivery: copying the selected service's fields to the
// clipboard, opening its web address, the timed and paced paste, and the
// delivery buttons.
#include <cmath>
#include <optional>

#include "delivery/delivery_buttons.h"
#include "delivery/delivery_state.h"
#include "delivery/paste_cancel.h"
#include "framework/clipboard.h"
#include "framework/clock.h"
#include "framework/key_state.h"
#include "framework/text.h"
#include "login/auto_lock.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "platform/key_press.h"
#include "store/category_popups.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "util/error_box.h"
#include "util/guard.h"
#include "util/open_address.h"

using Delivery::DeliveryButton;

namespace {

// The delays, in milliseconds, that the buttons hand to deliveryAction: the username and text-clip
// buttons pass this one, the password button the shorter one.
constexpr int kMainZeroDelayMs = 50;
constexpr int kPasswordZeroDelayMs = 10;

// Copy of one field of the selected service: records the use, and puts a
// non-empty text on the clipboard as the program's own.
void copyField(DeliveryButton button) {
    const int i = Module1::findSelectedServiceIndex();
    // A negative index means that no service is selected; it must not reach the store's arrays.
    if (i < 0) return;
    const std::string t = Delivery::deliveredText(button, i);
    // Recorded before the text is tested, so asking for an empty field still counts as a use,
    // while the clipboard keeps what it held.
    Delivery::recordServiceUse(i);
    if (t.empty()) return;
    // Remembers which text the program itself put on the clipboard. Every path here that calls
    // putSecretOnClipboard keeps this field in step with it.
    MainWindowState::LastClipboardCopy = t;
    Delivery::putSecretOnClipboard(t);
}

}  // namespace

void MainWindow::bindDeliveryHandlers() {
    CX_HANDLE(UsernameClipBButton, MouseDown);
    CX_HANDLE(UsernameClipBButton, MouseUp);
    CX_HANDLE(UsernameClipBButton, Action);
    CX_HANDLE(UsernameClipBButton, MouseEnter);
    CX_HANDLE(UsernameClipBButton, MouseExit);
    CX_HANDLE(PasswordClipBButton, MouseDown);
    CX_HANDLE(PasswordClipBButton, MouseUp);
    CX_HANDLE(PasswordClipBButton, Action);
    CX_HANDLE(PasswordClipBButton, MouseEnter);
    CX_HANDLE(PasswordClipBButton, MouseExit);
    CX_HANDLE(TextclipButton, MouseDown);
    CX_HANDLE(TextclipButton, MouseUp);
    CX_HANDLE(TextclipButton, Action);
    CX_HANDLE(TextclipButton, MouseEnter);
    CX_HANDLE(TextclipButton, MouseExit);
    CX_HANDLE(WebButton, MouseDown);
    CX_HANDLE(WebButton, MouseUp);
    CX_HANDLE(WebButton, Action);
    CX_HANDLE(WebButton, MouseEnter);
    CX_HANDLE(WebButton, MouseExit);
    CX_HANDLE_TIMER(PasteTimer);
    CX_HANDLE_TIMER(PacedPasteTimer);
}

// --- Copies ---

void MainWindow::usernameClipBButtonAction() {
    Guarded("MainWindow.usernameClipBButtonAction", [] { copyField(DeliveryButton::Username); });
}

void MainWindow::passwordClipBButtonAction() {
    Guarded("MainWindow.passwordClipBButtonAction", [] { copyField(DeliveryButton::Password); });
}

void MainWindow::textclipClipBButtonAction() {
    Guarded("MainWindow.textclipClipBButtonAction", [] { copyField(DeliveryButton::Textclip); });
}

// Opens the selected service's address in the browser, or copies it when Ctrl or Shift is held.
// The use is recorded first, so a copied or refused address counts as well.
void MainWindow::webButtonAction() {
    Guarded("19", [] {
        const int i = Module1::findSelectedServiceIndex();
        if (i < 0) return;
        const std::string address = Store::serviceWebAddresses.at(i);
        // The counter rises just for bookmark candidates and empty services; the last-use time
        // below is set for every service.
        if (Module1::isBookmarkCandidate(i) || Module1::isEmptyService(i))
            Store::serviceUseCounts.at(i) += 1;
        // Kept as text in whole seconds: the fraction is cut off before formatting.
        Store::serviceLastUseTimes.at(i) = fw::formatHash(std::floor(fw::totalSeconds()));
        // The copy takes the stored address as it stands; browserAddress is consulted only on the
        // way to the browser.
        if (fw::controlKey() || fw::shiftKey()) {
            // An address is no secret, and it is not the program's own text:
            // a later clearing leaves it on the clipboard.
            fw::clipboard().setText(address);
            return;
        }
        // Gives no value for an address it refuses. What is opened is its result, not the stored
        // text, so a new way of opening addresses has to go through it too.
        const std::optional<std::string> url = Delivery::browserAddress(address);
        if (!url) {
            CommonModule::showMessage(Delivery::kWebAddressRefusedMessage);
            return;
        }
        Module1::openAddress(*url);
    });
}

// --- Timed and paced paste ---

void MainWindow::setupUsernameTimedPasteAction() {
    // Prepares, but does not start, a paste: it replaces pasteSequence, which setupPacedArray
    // later splits. The username sequence is built from the password and the auto-enter setting as
    // well. With nothing selected the earlier sequence stays.
    Guarded("MainWindow.setupUsernameTimedPasteAction", [] {
        const int i = Module1::findSelectedServiceIndex();
        if (i < 0) return;
        Delivery::pasteSequence = Delivery::usernamePasteSequence(
            Store::serviceUsernames.at(i), Store::servicePasswords.at(i), Store::autoEnterKeyPress);
    });
}

void MainWindow::setupPasswordTimedPasteAction() {
    Guarded("MainWindow.setupPasswordTimedPasteAction", [] {
        const int i = Module1::findSelectedServiceIndex();
        if (i < 0) return;
        Delivery::pasteSequence = Delivery::passwordPasteSequence(Store::servicePasswords.at(i));
    });
}

void MainWindow::setupTextclipTimedPasteAction() {
    Guarded("MainWindow.setupTextclipTimedPasteAction", [] {
        const int i = Module1::findSelectedServiceIndex();
        if (i < 0) return;
        Delivery::pasteSequence = Delivery::textclipText(Store::serviceNotes.at(i));
    });
}

// Turns the prepared sequence into the queue that PacedPasteTimer_Action empties one element at a
// time. The timer starts only if there is something to send, so an empty result sends no key and
// does not reach the clipboard clean-up.
void MainWindow::setupPacedArray() {
    Delivery::pacedPasteQueue.clear();
    Delivery::pacedPasteQueue = Delivery::pacedElements(
        Delivery::pasteSequence, Store::autoEnterKeyPress, Delivery::isControlKeyTimedPaste);
    // Cleared only after the split has read it; from here on the text to paste is held in the
    // queue alone.
    Delivery::pasteSequence.clear();
    if (!Delivery::pacedPasteQueue.empty()) PacedPasteTimer.setMode(fw::Timer::Mode::Single);
}

void MainWindow::PasteTimer_Action() {
    // When the paste is to stop, the sequence is not split and the paced timer is not started.
    if (Module1::stopPasteIntoProgram()) return;
    setupPacedArray();
}

// Sends one queue element per firing, then arms the single-shot timer again. A queue of a name, a
// tab and a password takes four firings: paste, Tab key, paste, and a last one that finds the
// queue empty and cleans up.
void MainWindow::PacedPasteTimer_Action() {
    Platform::PresskeyMBS key;
    if (Delivery::pacedPasteQueue.empty()) {
        // Runs one timer interval after the last key press, not straight after it, which leaves
        // the target program time to read the clipboard. LastClipboardCopy still holds the last
        // pasted text during this call and is emptied afterwards.
        clearClipboard();
        // The paste is over: nothing on the clipboard is the program's now.
        MainWindowState::LastClipboardCopy.clear();
        Delivery::isControlKeyTimedPaste = false;
        return;
    }
    // The focus may have come back to the program since the wait ended.
    if (Module1::stopPasteIntoProgram()) return;
    // A copy, not a reference: the erase on the next line destroys the front element.
    const std::string e = Delivery::pacedPasteQueue.front();
    Delivery::pacedPasteQueue.erase(Delivery::pacedPasteQueue.begin());
    // Only an element that is exactly one tab or one carriage return becomes a key press. A longer
    // text with a tab inside it goes through the clipboard whole.
    if (e == fw::TAB || e == fw::CR) {
        key.Control = false;
        key.Command = false;
        key.Charcode = e == fw::TAB ? 9 : 13;
        key.Keycode = e == fw::TAB ? 48 : 36;
        key.VirtualCode = -1;
    } else {
        // The clipboard must hold the element before the key is pressed, because the receiving
        // program reads it when it handles the paste shortcut.
        Delivery::putSecretOnClipboard(e);
        MainWindowState::LastClipboardCopy = e;
        // Command with character 118, a lower-case "v", is the paste shortcut.
        key.Command = true;
        key.Control = false;
        key.Charcode = 118;
        key.Keycode = 9;
        key.VirtualCode = -1;
    }
    key.Press();
    // Armed after the last element too; that extra firing does the clean-up above.
    PacedPasteTimer.setMode(fw::Timer::Mode::Single);
}

// --- The delivery buttons ---

bool MainWindow::UsernameClipBButton_MouseDown(int x, int y) {
    return Delivery::deliveryMouseDown(*this, UsernameClipBButton, DeliveryButton::Username, x, y);
}
void MainWindow::UsernameClipBButton_MouseUp(int x, int y) {
    UsernameClipBButton.setButtonUpPict(x, y);
}
void MainWindow::UsernameClipBButton_Action() {
    Delivery::deliveryAction(DeliveryButton::Username, kMainZeroDelayMs);
}
void MainWindow::UsernameClipBButton_MouseEnter() {
    helpEnterText(Delivery::deliveryHelpText(DeliveryButton::Username),
                  UsernameClipBButton.Enabled());
}
void MainWindow::UsernameClipBButton_MouseExit() {
    helpExitText();
}

bool MainWindow::PasswordClipBButton_MouseDown(int x, int y) {
    return Delivery::deliveryMouseDown(*this, PasswordClipBButton, DeliveryButton::Password, x, y);
}
void MainWindow::PasswordClipBButton_MouseUp(int x, int y) {
    PasswordClipBButton.setButtonUpPict(x, y);
}
void MainWindow::PasswordClipBButton_Action() {
    Delivery::deliveryAction(DeliveryButton::Password, kPasswordZeroDelayMs);
}
void MainWindow::PasswordClipBButton_MouseEnter() {
    helpEnterText(Delivery::deliveryHelpText(DeliveryButton::Password),
                  PasswordClipBButton.Enabled());
}
void MainWindow::PasswordClipBButton_MouseExit() {
    helpExitText();
}

bool MainWindow::TextclipButton_MouseDown(int x, int y) {
    return Delivery::deliveryMouseDown(*this, TextclipButton, DeliveryButton::Textclip, x, y);
}
void MainWindow::TextclipButton_MouseUp(int x, int y) {
    TextclipButton.setButtonUpPict(x, y);
}
void MainWindow::TextclipButton_Action() {
    Delivery::deliveryAction(DeliveryButton::Textclip, kMainZeroDelayMs);
}
void MainWindow::TextclipButton_MouseEnter() {
    helpEnterText(Delivery::deliveryHelpText(DeliveryButton::Textclip), TextclipButton.Enabled());
}
void MainWindow::TextclipButton_MouseExit() {
    helpExitText();
}

// Only changes the button's picture, whereas the three clipboard buttons hand their mouse-down to
// deliveryMouseDown.
bool MainWindow::WebButton_MouseDown(int x, int y) {
    return WebButton.setButtonDownPict(x, y);
}
void MainWindow::WebButton_MouseUp(int x, int y) {
    WebButton.setButtonUpPict(x, y);
}
void MainWindow::WebButton_Action() {
    webButtonAction();
    // The deadline moves even when no service was selected or the address was refused: the click
    // itself counts as activity.
    Module1::resetAutoLockDeadline();
}
void MainWindow::WebButton_MouseEnter() {
    helpEnterText(Delivery::kWebButtonHelpLine, WebButton.Enabled());
}
void MainWindow::WebButton_MouseExit() {
    helpExitText();
}
