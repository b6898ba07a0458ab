/*
 * Defines the shared paste state and clears it in one call: the sequence first, then each queued
 * element before the queue drops them, then the flag.
 */
#include "delivery/delivery_state.h"

#include <algorithm>

namespace Delivery {

std::vector<std::string> pacedPasteQueue;
std::string pasteSequence;
bool isControlKeyTimedPaste = false;

namespace {
void wipe(std::string& text) {
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}
}  // namespace

void clearPasteTexts() {
    wipe(pasteSequence);
    for (std::string& element : pacedPasteQueue)
        wipe(element);
    pacedPasteQueue.clear();
    isControlKeyTimedPaste = false;
}

}  // namespace Delivery
