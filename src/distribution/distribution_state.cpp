/*
 * Defines the state the job engine's parts share, all of it empty, zero or false at first.
 */
#include "distribution/distribution_state.h"

namespace Distribution {

std::vector<std::string> ImportExportQueue;
std::string CurrentJobName;
std::string CurrentJobType;
bool CurrentJobScheduled = false;
bool RequestPending = false;
int MinuteCounter = 0;
int QuarterMinuteCounter = 0;
int SecondsToQuarterReset = 0;
bool CXServerResendAllowed = false;

std::vector<std::string> ImportedTimestampList;
std::vector<std::string> ExportedSinceChangeList;

namespace {
// Counts only real removals, not calls on an empty queue, so comparing two readings shows whether
// a head went.
unsigned long removedHeads = 0;
}

void removeQueueHead() {
    if (ImportExportQueue.empty()) return;
    ImportExportQueue.erase(ImportExportQueue.begin());
    ++removedHeads;
}

unsigned long queueHeadRemovals() {
    return removedHeads;
}

}  // namespace Distribution
