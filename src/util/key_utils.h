// The common part of the key filters of text fields: the control keys that
// every filtered field lets through (Backspace, Delete, left and right arrow).
// A filter lets a key through when it passes the filter's own test or this
// one, and reports every other key as handled so that it never reaches the
// field. Tab, Return, Escape and the up and down arrows are not control keys
// here: each filter decides about them itself.
#pragma once

#include <string>

namespace Module1 {

// True when key (the key text of KeyDown) is backspaceChar, deleteChar,
// leftArrowChar or rightArrowChar. On a failure: the error box
// "Module1.itsAControlKey" (through msgboxException) and false.
bool itsAControlKey(const std::string& key);

}  // namespace Module1
