// State of the delivery of user names, passwords and text clips.
#pragma once

#include <string>
#include <vector>

namespace Delivery {

// The elements of a paced paste still to be typed, first first: exactly TAB,
// exactly CR, or another non-empty text.
extern std::vector<std::string> pacedPasteQueue;
// The text of the next timed paste, its fields separated by TAB; emptied
// when the queue is built from it.
extern std::string pasteSequence;
// While set, a paced paste ends without a final Return.
extern bool isControlKeyTimedPaste;

// Forgets the texts of the paste: the sequence and the elements still to be
// typed, overwritten before they are emptied.
void clearPasteTexts();

}  // namespace Delivery
