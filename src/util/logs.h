// The distribution log and the data log: each entry is the caller's text and
// one line end (App::logLineEnd, LF), written and flushed at once, nothing
// else added; line ends inside the text are written as that line end too, so
// that an editor shows every line.
#pragma once

#include <functional>
#include <string>

namespace Module1 {

// Appends to DistributionLog.txt; with the monitor enabled it also hands the
// entry to the activity monitor, marked not to be shown.
void logActivity(const std::string& text);
// Appends to DataLog.txt.
void logData(const std::string& text);

// How log entries reach the activity monitor's WriteMessage(show, text); the
// window layer connects it, so this layer stays free of windows.
using MonitorWriter = std::function<void(bool show, const std::string& text)>;
void setMonitorWriter(MonitorWriter writer);
// Hands one line to the activity monitor to be shown (when it is open).
void writeMonitorLine(const std::string& text);
// Hands one line to the activity monitor as WriteMessage(show, text) does: a
// line not to be shown is dropped there.
void writeMonitorMessage(bool show, const std::string& text);

// How the activity monitor is brought up: shown, its text emptied afterwards
// when emptied is set; answers whether its text is then empty. The window
// layer connects it with the writer.
using MonitorOpener = std::function<bool(bool emptied)>;
void setMonitorOpener(MonitorOpener opener);
// Shows the activity monitor, keeping its text; true when it holds none.
bool showMonitor();
// Shows the activity monitor with its text emptied.
void showEmptiedMonitor();

}  // namespace Module1
