// State of the distribution job being run: the queue and the run state. The
// job table and the password of the file being written live with the store
// (store/distribution_job_table.h), which saves the table.
#pragma once

#include <string>
#include <vector>

namespace Distribution {

// --- The queue and the run state ---

// The queued runs, each "Import <name>" or "Export <name>"; the head is the
// next to start.
extern std::vector<std::string> ImportExportQueue;
// The job that runs now, or ran last; empty when none.
extern std::string CurrentJobName;
// "Import" or "Export" of that job.
extern std::string CurrentJobType;
// The run is a queued run: it owns the queue head, which the handler that
// ends its web request removes.
extern bool CurrentJobScheduled;
// A job's web request (online service, web address or CX Server) is
// outstanding; the queue step starts nothing meanwhile.
extern bool RequestPending;
// The scheduler's minute of the day when aligned, then one more per minute
// step, not wrapped at midnight.
extern int MinuteCounter;
// Quarter-minute ticks since alignment; modulo 4 selects the tick's step.
extern int QuarterMinuteCounter;
// Seconds until the one-second timer switches the quarter-minute timer back
// on at a clock quarter-minute.
extern int SecondsToQuarterReset;
// Set by the queue step before every job it starts; the CX Server time-out
// clears it when it sends the command once more.
extern bool CXServerResendAllowed;

// Per importer (a job's name, or "CXServer"): that name, ":" and the 12-digit
// creation time of the last distribution file that reached its time-stamp
// test.
extern std::vector<std::string> ImportedTimestampList;
// The names of the timed jobs the schedule step queued since the last change
// of a service of their categories.
extern std::vector<std::string> ExportedSinceChangeList;

// Removes the head of ImportExportQueue, when there is one: the end of the
// queued run that owns it. Every remover of a run's head goes through here,
// so that the runner can tell whether a branch already removed it.
void removeQueueHead();
// How many heads removeQueueHead has removed in this run of the program.
unsigned long queueHeadRemovals();

}  // namespace Distribution
