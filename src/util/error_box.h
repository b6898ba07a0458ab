// The program's error box: a beep, then a modal message with the text alone.
#pragma once

#include <string>

namespace CommonModule {
// No handler of its own: a failure of the beep or the box passes to the caller.
void showMessage(const std::string& text);
}  // namespace CommonModule

namespace Module1 {
// The same box, guarding itself: when showing fails it reports that once more
// as "Module1.msgboxException", to a bounded depth.
void msgboxException(const std::string& text);
}  // namespace Module1
