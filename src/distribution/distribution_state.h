// State of the distribution job being run.
#pragma once

#include <string>
#include <vector>

namespace Distribution {

// The password of the distribution file being written or read; the job runner
// sets it before each export or import, and the distribution cipher reads it.
extern std::string DistributionPassword;

// --- The distribution job table ---

// Six parallel arrays, one element per job in table order, always of equal
// length. The jobs belong to the account "Default"; every other account has
// an empty table.
// The job's name; names beginning with "XXXOnlineSync" are the online-sync
// pseudo-jobs the engine adds itself.
extern std::vector<std::string> ImportExportName;
// "Import" or "Export".
extern std::vector<std::string> ImportExportType;
// "Manually", "OnEveryChange", or "Every " followed by the minutes.
extern std::vector<std::string> ImportExportEvery;
// The job's distribution-file password, plain.
extern std::vector<std::string> ImportExportPassword;
// "file://" and the Base64 of the saved location, an "http://" address, or
// the location word of a pseudo-job.
extern std::vector<std::string> ImportExportFilePathURL;
// The job's category names joined by TAB.
extern std::vector<std::string> ImportExportCategories;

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
