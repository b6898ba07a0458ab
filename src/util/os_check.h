// Whether the program runs on Mac OS X, which decides whether window
// transparency is offered. Always false on Linux.
#pragma once

namespace Module1 {

// True when the operating system's version text begins with "Mac OS X". No
// error box: a failure passes to the caller.
bool isMacOSX();

}  // namespace Module1
