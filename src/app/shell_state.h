// Program-wide state that the application shell sets at start-up and the rest
// of the program reads.
#pragma once

#include <memory>
#include <string>

#include "framework/binary_stream.h"

namespace App {

// The line end appended to log entries and monitor lines: one CR.
extern std::string logLineEnd;
// The two logs, open for appending for the whole run; unset (null) when their
// folder is unknown. Closed when the main window closes, but left set.
extern std::shared_ptr<fw::BinaryStream> distributionLogStream;
extern std::shared_ptr<fw::BinaryStream> dataLogStream;
// Set when the activity monitor was asked for (Control and Shift at launch).
extern bool monitorEnabled;

}  // namespace App

// The control-key characters of the key filters, set at start-up: Backspace
// (8), Delete (127) and the left and right arrows (28, 29). They hold their
// values from the start, so a filter works before start-up has run too.
#include <cstdint>

namespace App {

extern std::string backspaceChar;
extern std::string deleteChar;
extern std::string leftArrowChar;
extern std::string rightArrowChar;
// The tick count right after the splash window was shown.
extern int64_t splashStartTicks;
// The operating system's version text, read at start-up.
extern std::string osName;

}  // namespace App

// --- Start-up flags the store reads ---
namespace App {

// Set at the end of the first new-document or open-document run, after the
// login; never cleared. The window-state saver waits for it.
extern bool isStoreLoaded;
// True when osName contains "Vista".
extern bool isVista;
// The auto-sync choice of the portable edition's first-run copy window;
// false until that window is confirmed.
extern bool copyPrefsAutoSync;

}  // namespace App
