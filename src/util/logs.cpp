/*
 * Writes entries to two log streams held in App and passes activity entries on to a monitor
 * reached through two replaceable callbacks. A log call does nothing while its stream is unset,
 * and a monitor call does nothing until its callback is connected. Entries for the file get
 * uniform line ends first; the monitor receives the caller's text as it came.
 */
#include "util/logs.h"

#include <memory>

#include "util/shell_state.h"

namespace Module1 {
namespace {

// Built on first use, so the setter works however early it is called.
MonitorWriter& monitorWriter() {
    static MonitorWriter writer;
    return writer;
}

MonitorOpener& monitorOpener() {
    static MonitorOpener opener;
    return opener;
}

// Every CR LF, CR or LF of text as the log's line end.
std::string withLogLineEnds(const std::string& text) {
    std::string written;
    written.reserve(text.size() + App::logLineEnd.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            written += c;
            continue;
        }
        // Steps over the LF of a CR LF pair, so "a\r\nb" gets one line end, while "a\n\rb" gets
        // two.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        written += App::logLineEnd;
    }
    return written;
}

void writeEntry(const std::shared_ptr<fw::BinaryStream>& stream, const std::string& text) {
    stream->write(withLogLineEnds(text) + App::logLineEnd);
    stream->flush();
}

}  // namespace

void setMonitorWriter(MonitorWriter writer) {
    monitorWriter() = std::move(writer);
}

void writeMonitorLine(const std::string& text) {
    if (monitorWriter()) monitorWriter()(true, text);
}

void writeMonitorMessage(bool show, const std::string& text) {
    if (monitorWriter()) monitorWriter()(show, text);
}

void setMonitorOpener(MonitorOpener opener) {
    monitorOpener() = std::move(opener);
}

bool showMonitor() {
    // Without an opener the answer is false, the same as for a monitor that still holds text.
    return monitorOpener() ? monitorOpener()(false) : false;
}

void showEmptiedMonitor() {
    if (monitorOpener()) monitorOpener()(true);
}

void logActivity(const std::string& text) {
    if (!App::distributionLogStream) return;
    writeEntry(App::distributionLogStream, text);
    // An empty text still puts a blank line in the log file, but the monitor is spared it.
    if (App::monitorEnabled && !text.empty() && monitorWriter()) {
        monitorWriter()(false, "----------");
        monitorWriter()(false, "Log entry:" + App::logLineEnd + text);
        monitorWriter()(false, "----------");
    }
}

void logData(const std::string& text) {
    if (!App::dataLogStream) return;
    writeEntry(App::dataLogStream, text);
}

}  // namespace Module1
