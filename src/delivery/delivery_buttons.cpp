/*
 * Carries out what the username, password and textclip buttons do, as decided by the transfer type
 * and the modifier keys. The work is split over two events: deliveryMouseDown starts a drag at
 * once or shows the down picture, and deliveryAction then copies, or prepares a timed paste and
 * starts PasteTimer. Both find the selected service for themselves, and a negative index means
 * that none is selected.
 */
#include "delivery/delivery_buttons.h"

#include <cmath>

#include "delivery/delivery_state.h"
#include "framework/text_drag.h"
#include "framework/clipboard.h"
#include "framework/clock.h"
#include "framework/key_state.h"
#include "framework/text.h"
#include "login/auto_lock.h"
#include "mainwindow/main_window.h"
#include "platform/key_press.h"
#include "store/category_popups.h"
#include "store/preferences_state.h"
#include "store/store_state.h"
#include "util/error_box.h"
#include "delivery/paste_cancel.h"

namespace Delivery {

namespace {

// The keys are read at each call, so press and release can lead to different actions when a
// modifier changes in between.
DeliveryAction currentAction() {
    return decideDelivery(Store::usernamePasswordTransferType, fw::shiftKey(), fw::controlKey());
}

// Cuts the last character whatever it is: "Login:" becomes "Login". The lower bound of 0 keeps an
// empty title empty.
std::string titleWithoutColon(const std::string& title) {
    return fw::left(title, std::max<int64_t>(0, fw::len(title) - 1));
}

}  // namespace

// The index must be that of an existing service, so callers rule out a negative one first. The
// time is kept as text in whole seconds.
void recordServiceUse(int index) {
    Store::serviceUseCounts.at(index) += 1;
    Store::serviceLastUseTimes.at(index) = fw::formatHash(std::floor(fw::totalSeconds()));
}

// The second type travels beside the text and marks it as secret for clipboard managers that
// honour the hint.
void putSecretOnClipboard(const std::string& text) {
    fw::clipboard().setText(text, {{kPasswordManagerHintType, kPasswordManagerHintSecret}});
}

std::string deliveredText(DeliveryButton button, int index) {
    switch (button) {
        case DeliveryButton::Username:
            return getFirstUsernameField(Store::serviceUsernames.at(index));
        case DeliveryButton::Password:
            return Store::servicePasswords.at(index);
        case DeliveryButton::Textclip:
            return textclipText(Store::serviceNotes.at(index));
    }
    return "";
}

bool deliveryMouseDown(fw::ui::Window& window, CanvasButtonClass& button, DeliveryButton kind,
                       int x, int y) {
    switch (currentAction()) {
        case DeliveryAction::Copy:
        case DeliveryAction::TimedPaste:
            return button.setButtonDownPict(x, y);
        // A drag has to begin while the mouse is still held, so it starts on the press. The answer
        // is false and the down picture is not shown.
        case DeliveryAction::Drag: {
            const int i = Module1::findSelectedServiceIndex();
            if (i >= 0) {
                const std::string text = deliveredText(kind, i);
                // An empty field starts no drag, as there would be nothing to drop.
                if (!text.empty())
                    fw::textDrag().drag(window,
                                    {button.Left(), button.Top(), button.Width(), button.Height()},
                                    text);
            }
            return false;
        }
        case DeliveryAction::Nothing:
            break;
    }
    return false;
}

void deliveryAction(DeliveryButton kind, int zeroDelayMs) {
    MainWindow& main = MainWindow_ImplicitInstance();
    // Comes first so that a paste still waiting from an earlier click cannot fire while this one
    // is set up.
    Module1::cancelPendingPaste();
    const int i = Module1::findSelectedServiceIndex();
    switch (currentAction()) {
        case DeliveryAction::Copy:
            if (kind == DeliveryButton::Username) main.usernameClipBButtonAction();
            if (kind == DeliveryButton::Password) main.passwordClipBButtonAction();
            if (kind == DeliveryButton::Textclip) main.textclipClipBButtonAction();
            break;
        case DeliveryAction::Drag:
            if (i >= 0) recordServiceUse(i);
            break;
        case DeliveryAction::TimedPaste:
            // Where nothing can be typed, say so rather than wait and type
            // nothing.
            if (!Platform::keyPresser().available()) {
                CommonModule::showMessage(Platform::kTypingUnavailableMessage);
                break;
            }
            if (i >= 0) recordServiceUse(i);
            if (kind == DeliveryButton::Username) main.setupUsernameTimedPasteAction();
            if (kind == DeliveryButton::Password) main.setupPasswordTimedPasteAction();
            if (kind == DeliveryButton::Textclip) main.setupTextclipTimedPasteAction();
            // Remembers the key as it is now, because it may have been let go by the time the
            // timer fires. A password paste leaves the flag alone here.
            if (kind != DeliveryButton::Password) isControlKeyTimedPaste = fw::controlKey();
            // The setting is in seconds and the timer in milliseconds: 3 gives 3000, while 0 gives
            // the caller's zeroDelayMs.
            main.PasteTimer.setPeriod(Store::timedPasteTime == 0 ? zeroDelayMs
                                                                 : Store::timedPasteTime * 1000);
            // Started last, once the text and the period are in place; Single makes it fire once.
            main.PasteTimer.setMode(fw::Timer::Mode::Single);
            break;
        case DeliveryAction::Nothing:
            break;
    }
    // Each break above leaves only the switch, so the auto-lock deadline is reset even when
    // nothing was delivered.
    Module1::resetAutoLockDeadline();
}

// The username and password names come from the main window's titles, so the help follows their
// present wording; the textclip has a fixed name.
std::string deliveryHelpText(DeliveryButton kind) {
    MainWindow& main = MainWindow_ImplicitInstance();
    std::string label = "Textclip";
    if (kind == DeliveryButton::Username) label = titleWithoutColon(main.UsernameTitleText.Text());
    if (kind == DeliveryButton::Password) label = titleWithoutColon(main.PasswordTitleText.Text());
    return deliveryHelpLine(kind, Store::usernamePasswordTransferType, label,
                            Store::timedPasteTime);
}

}  // namespace Delivery
