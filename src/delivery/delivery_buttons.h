// The behaviour the delivery buttons of the main window and the floater
// share: the mouse-down that decides and may start a drag, the Action that
// copies, records a drag or arms a timed paste, and the help text. Both
// windows deliver the service selected in the main window.
#pragma once

#include <string>

#include "delivery/paste_sequence.h"

class CanvasButtonClass;
namespace fw::ui {
class Window;
}

namespace Delivery {

// Records one use of the service at index: use count + 1, last-use time now.
void recordServiceUse(int index);

// Puts a secret on the clipboard, marked so that clipboard managers keep it
// out of their history.
void putSecretOnClipboard(const std::string& text);

// The text a button drags (or copies) for the service at index.
std::string deliveredText(DeliveryButton button, int index);

// A delivery button's MouseDown in window: true when the press is taken
// (copy and timed paste), false after a drag or when nothing happens.
bool deliveryMouseDown(fw::ui::Window& window, CanvasButtonClass& button, DeliveryButton kind,
                       int x, int y);

// A delivery button's Action; zeroDelayMs is the timed-paste delay used
// when the preference's delay is 0.
void deliveryAction(DeliveryButton kind, int zeroDelayMs);

// The button's help line for the current mode and delay.
std::string deliveryHelpText(DeliveryButton kind);

}  // namespace Delivery
