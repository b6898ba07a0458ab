// The minute step's two parts: the jobs that fall due, and the daily online
// synchronisation.
#include "util/logs.h"
#include "distribution/distribution_state.h"
#include "distribution/job_table.h"
#include "distribution/pseudo_jobs.h"
#include "distribution/scheduler.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/distribution_job_table.h"
#include "store/online_sync_state.h"
#include "store/preferences_state.h"
#include "store/store_state.h"
#include "util/date_texts.h"

namespace Distribution {
namespace {

void writeLine(const std::string& text) {
    Module1::writeMonitorLine(text);
}

// Compares the whole entry, type and name, so an importer and an exporter of the same name can be
// queued side by side.
bool isQueued(const std::string& item) {
    for (const std::string& entry : ImportExportQueue) {
        if (fw::equalsCI(entry, item)) return true;
        fw::yieldToEventLoop();
    }
    return false;
}

void writeBypassLines(const std::string& name) {
    const std::string p = jobStatusPrefix(name);
    writeLine(p + "Queueing exporter '" + name + "'");
    writeLine("------------------------------------------------");
    writeLine(p + "Performing export under '" + name + "' at " + Module1::timeDateStamp());
    writeLine(p + "File Path: " + exportDestinationText(name));
    writeLine(p +
              "File has already been exported (and no service changes have been made) - "
              "bypassing export under '" +
              name + "'");
}

}  // namespace

// Walks the job table once for the current MinuteCounter and queues the rows that are due. An
// exporter already listed in ExportedSinceChangeList gets the bypass lines instead, except at
// minute 0.
void scheduleStep() {
    for (size_t i = 0; i < ImportExportName.size(); ++i) {
        fw::yieldToEventLoop();
        const std::string& every = ImportExportEvery[i];
        if (!fw::equalsCI(fw::left(every, 6), "Every ")) continue;
        // The number starts at the seventh character: "Every 30" gives 30.
        const auto period = static_cast<long long>(fw::val(fw::mid(every, 7)));
        // A period of 30 is due at minutes 30, 60 and 90. Testing for 0 first avoids a division by
        // zero, so "Every 0" is due at minute 0 alone.
        const bool due = MinuteCounter == 0 || (period != 0 && MinuteCounter % period == 0);
        if (!due) continue;

        // Taken as copies, since the calls below yield to the event loop, where a change to the
        // lists could leave a reference dangling.
        const std::string name = ImportExportName[i];
        const std::string kind = ImportExportType[i];
        const std::string item = kind + " " + name;
        if (isQueued(item)) continue;
        // Tests and records in one call, so it comes after the isQueued test: a job skipped there
        // is not marked as exported. Importers are recorded too, but the answer does not affect
        // them.
        const bool recorded = checkAndRecordExporterRun(name);
        const bool exporter = fw::equalsCI(kind, "Export");
        if (MinuteCounter == 0 || fw::equalsCI(kind, "Import") || (exporter && !recorded)) {
            ImportExportQueue.push_back(item);
            writeLine(jobStatusPrefix(name) + "Queueing " + fw::lowerCase(kind) + "er '" + name +
                      "'");
        } else if (exporter) {
            writeBypassLines(name);
        }
    }
}

// For "7:30pm" the hour is 7 + 12 = 19 and the minute, read from "30pm", is 30. "12:00pm" is left
// out of the addition because noon is already 12.
TimeOfDay onlineSyncTimeOfDay(const std::string& text) {
    TimeOfDay time;
    const std::vector<std::string> parts = fw::splitFields(text, ":");
    time.hour = static_cast<int>(fw::val(fw::trim(parts[0])));
    if (fw::inStr(1, text, "pm") > 0 && !fw::equalsCI(text, "12:00pm")) time.hour += 12;
    if (parts.size() > 1) time.minute = static_cast<int>(fw::val(fw::trim(parts[1])));
    return time;
}

void queueCXServerSyncDownload() {
    const std::string name = "XXXCXServerSyncDownloadXXX";
    if (findJobIndex(name) < 0) return;
    // Spelled as scheduleStep builds it, so either function finds an entry the other has queued.
    const std::string item = "Import " + name;
    if (isQueued(item)) return;
    ImportExportQueue.push_back(item);
    writeLine(jobStatusPrefix(name) + "Queueing importer '" + name + "'");
}

void dailyOnlineSyncCheck(const fw::Date& now) {
    const TimeOfDay time = onlineSyncTimeOfDay(Store::onlineSyncTime);
    const double target =
        fw::Date::fromParts(now.year(), now.month(), now.day(), time.hour, time.minute, 0)
            .totalSeconds();
    const double stamp = Store::lastOnlineSyncTimeStamp;
    // With a sync time of 7:00am and a stamp from yesterday, the step at 7:00:45 fires. The stamp
    // then lies past today's target, which keeps later steps quiet until tomorrow's.
    const bool fires = stamp == 0 || (target < now.totalSeconds() && stamp < target);
    if (!fires) return;

    // Set before the account details are tested, so a wrong setup is reported once for the day and
    // not at each minute step.
    Store::lastOnlineSyncTimeStamp = now.totalSeconds();
    using namespace OnlineSync;
    if (fw::len(onlineSyncUsername) < 6 || fw::len(onlineSyncPassword) < 6 ||
        !isValidEncryptionPIN(onlineEncryptSyncPassword)) {
        writeLine(
            "OnlineSync - OnlineSyncUsername, OnlineSyncPassword or OnlineEncryptSyncPassword "
            "not setup correctly for user: " +
            Store::currentUserName + ". Terminating sync.");
        return;
    }
    writeLine("OnlineSync - Queueing sync for user: " + Store::currentUserName);
    setupOnlineSyncJobs();
}

}  // namespace Distribution
