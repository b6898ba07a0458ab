/*
 * Drives the distribution engine from a timer: minuteStep fills ImportExportQueue and queueStep
 * starts its head, one job at a time. The two share the queue, the counters and RequestPending,
 * which holds the next start back while a transfer is open. A head stays queued during its run, so
 * scheduleStep does not queue the same job again.
 */
#include "distribution/scheduler.h"

#include "util/logs.h"
#include "distribution/distribution_state.h"
#include "distribution/job_runner.h"
#include "distribution/job_table.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/distribution_job_table.h"
#include "store/preferences_state.h"
#include "store/store_state.h"
#include "util/date_texts.h"

namespace Distribution {
namespace {

constexpr int kQuarterSeconds = 15;
const char* const kSeparator = "------------------------------------------------";

void writeLine(const std::string& text) {
    Module1::writeMonitorLine(text);
}

// The monitor lines of a job the queue step starts.
void writeStartLines(const std::string& name, const std::string& type) {
    const std::string prefix = jobStatusPrefix(name);
    const std::string kind = fw::lowerCase(type);
    if (fw::startsWithCI(name, "XXXCXServerSync")) {
        writeLine(kSeparator);
        writeLine(prefix + "Performing " + kind + " under 'CXServer' sync at " +
                  Module1::timeDateStamp());
    } else if (fw::startsWithCI(name, "XXXOnlineSync")) {
        // Just the download row announces an online sync; the upload row starts without monitor
        // lines.
        if (!fw::equalsCI(name, "XXXOnlineSyncDownloadXXX")) return;
        writeLine(kSeparator);
        writeLine(prefix + "Performing online sync at " + Module1::timeDateStamp());
    } else {
        writeLine(kSeparator);
        writeLine(prefix + "Performing " + kind + " under '" + name + "' at " +
                  Module1::timeDateStamp());
        writeLine(prefix + "File Path: " + exportDestinationText(name));
    }
}

}  // namespace

void alignSchedulerCounters() {
    const fw::Date now;
    MainWindow_ImplicitInstance().QuarterMinuteTimer.setMode(fw::Timer::Mode::Off);
    const int second = now.second();
    const int quarter = second / kQuarterSeconds;
    // At second 37 this is 15 - 7 = 8, the wait until second 45. On an exact quarter it is 15, not
    // 0.
    SecondsToQuarterReset = kQuarterSeconds - second % kQuarterSeconds;
    // At 10:20:37 the quarter is 2, so this gives (2480 + 3) / 4 = 620. At 10:20:50 it gives 2484
    // / 4 = 621, because this minute's step has passed.
    MinuteCounter = ((now.hour() * 60 + now.minute()) * 4 + quarter + 1) / 4;
    // Places the minute step on the tick at second 45: from second 37 the counter starts at 4 and
    // the next tick is that step; from second 50 it starts at 5 and three queue steps come first.
    QuarterMinuteCounter = quarter + 2;
}

void stopDistributionActivity() {
    MainWindow& main = MainWindow_ImplicitInstance();
    main.QuarterMinuteTimer.setMode(fw::Timer::Mode::Off);
    main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Off);
    main.ImportHTTPSocket.Close();
    ImportExportQueue.clear();
    MinuteCounter = 0;
    QuarterMinuteCounter = 0;
    // With the socket closed and the time-out timer off, a flag left set could hold queueStep back
    // for good.
    RequestPending = false;
}

void quarterMinuteTimerAction() {
    const fw::Date now;
    if (QuarterMinuteCounter % 4 != 0) {
        queueStep();
    } else {
        minuteStep(now);
    }
    ++QuarterMinuteCounter;
}

void queueStep() {
    if (ImportExportQueue.empty()) return;
    // A merge that yields clears DialogOpen meanwhile; its own flag holds the
    // queue as well.
    if (Login::DialogOpen || Login::importMergeRunning || RequestPending) return;
    const std::string& head = ImportExportQueue.front();
    // "Import Bank" splits into "Import" (characters 1 to 6) and "Bank" (from character 8).
    const std::string type = fw::left(head, 6);
    const std::string name = fw::mid(head, 8);
    for (size_t i = 0; i < ImportExportName.size(); ++i) {
        if (fw::equalsCI(ImportExportName[i], name) && fw::equalsCI(ImportExportType[i], type)) {
            writeStartLines(name, ImportExportType[i]);
            CXServerResendAllowed = true;
            // Returns without touching the head, since a queued run sees to its removal; removing
            // it here as well would drop the next job.
            runDistributionJobs(static_cast<int>(i), true, true);
            return;
        }
    }
    // The job was deleted, or renamed or retyped, since it was queued.
    removeQueueHead();
}

void minuteStep(const fw::Date& now) {
    if (fw::equalsCI(Store::currentUserName, "Default") && Store::enableAutoDistribution)
        scheduleStep();
    if (Store::onlineSyncEveryDay && Store::isVaultLoaded) dailyOnlineSyncCheck(now);
    // Goes up after scheduleStep has used the value, and also when no schedule ran, so the count
    // keeps pace with the clock.
    ++MinuteCounter;
}

// The first call for a name stores it and answers false; the next answers true while the entry
// remains. Call it once per due job, as asking changes the answer.
bool checkAndRecordExporterRun(const std::string& name) {
    for (const std::string& entry : ExportedSinceChangeList) {
        if (fw::equalsCI(entry, name)) return true;
        fw::yieldToEventLoop();
    }
    ExportedSinceChangeList.push_back(name);
    return false;
}

}  // namespace Distribution
