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
