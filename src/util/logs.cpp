#include "util/logs.h"

#include <memory>

#include "app/shell_state.h"

namespace Module1 {
namespace {

MonitorWriter& monitorWriter() {
    static MonitorWriter writer;
    return writer;
}

void writeEntry(const std::shared_ptr<fw::BinaryStream>& stream, const std::string& text) {
    stream->write(text + App::logLineEnd);
    stream->flush();
}

}  // namespace

void setMonitorWriter(MonitorWriter writer) { monitorWriter() = std::move(writer); }

void logActivity(const std::string& text) {
    if (!App::distributionLogStream) return;
    writeEntry(App::distributionLogStream, text);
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
