// The scheduler: aligned to the clock's quarter minutes, it ticks once per
// quarter. Three ticks of four run the queue step (the queue's head starts
// when no request is open and no modal window is up); the fourth is the
// minute step (due jobs queued, the daily online-sync time tested).
#pragma once

#include <string>

#include "framework/date.h"

namespace Distribution {

// Sets the counters from the clock and switches the quarter-minute timer off
// until the one-second timer's countdown reaches the next quarter.
void alignSchedulerCounters();
// Stops the scheduler for an account being left: the quarter-minute and
// time-out timers off, the web request dropped, the queue emptied, the
// counters and RequestPending cleared.
void stopDistributionActivity();

// One tick: the queue step, or the minute step when QuarterMinuteCounter
// mod 4 is 0; then QuarterMinuteCounter goes up by one.
void quarterMinuteTimerAction();
// Starts the job of the queue's head, or drops a head whose job is gone.
void queueStep();
// The schedule step (account "Default", auto-distribution on), the daily
// online-sync check (vault loaded, every-day sync on), MinuteCounter + 1.
void minuteStep(const fw::Date& now);
// Queues the "Every " jobs due in MinuteCounter's minute, or reports an
// unchanged exporter as bypassed.
void scheduleStep();
// Queues the online sync once a day, at the first minute step after the
// chosen time (at once when the stamp is 0).
void dailyOnlineSyncCheck(const fw::Date& now);

// Queues the CX Server download, as its schedule queues it when due, unless
// it is queued already; nothing when the job table has no such row (no
// server registration made it).
void queueCXServerSyncDownload();

// True when name is in ExportedSinceChangeList; otherwise appends it.
bool checkAndRecordExporterRun(const std::string& name);

// The time of day a daily sync time text names, as hour and minute:
// "7:00am" is 7:00, "12:00pm" 12:00, "1:00pm" 13:00, "" 0:00.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
};
TimeOfDay onlineSyncTimeOfDay(const std::string& text);

}  // namespace Distribution
