// What the auto-distribution window asks of the distribution engine, in one
// place: the scheduler's realignment, a run of a working-copy entry, the
// removal of the online-sync rows and a job file's shown path.
#pragma once

#include <string>

#include "framework/folder_item.h"

namespace AutoDistributionEngine {

// Aligns the scheduler to the clock's quarter minutes again.
void alignScheduler();
// Runs entry index of the window's working copy at once, owning no queue
// entry.
void runWindowJob(int index);
// Takes every "XXXOnlineSync" row out of the job table.
void removeOnlineSyncJobs();
// The POSIX path the window shows for a job's file.
std::string shownFilePath(const fw::FolderItem& file);

}  // namespace AutoDistributionEngine
