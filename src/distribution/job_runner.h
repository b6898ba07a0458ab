// The job runner: one distribution job run once, its branch chosen by the
// job's type and the kind of its location.
#pragma once

#include <functional>

#include "distribution/job_table.h"

namespace Distribution {

// Runs job jobIndex: from the job table when fromSchedule is set, else from
// the auto-distribution window's working copy (Export Now, Import Now).
// queued: the queue step started it for the head of ImportExportQueue, which
// the run owns and removes when it ends inside this call; a run that leaves
// a request open leaves the head to the handler that ends the request.
// While a request is open, a run that would send another is refused with
// the status "Error: another transfer is still running.", and a folder run
// puts back the run state it changed, so the open request keeps its own.
void runDistributionJobs(int jobIndex, bool fromSchedule, bool queued);

// The job's five fields from the table or from the window's working copy.
DistributionJob readDistributionJob(int jobIndex, bool fromSchedule);

// Tests of the savers only: hands every run to runner instead (empty
// restores the engine) and returns the previous one.
using DistributionJobRunner = std::function<void(int jobIndex, bool fromSchedule, bool queued)>;
DistributionJobRunner setDistributionJobRunner(DistributionJobRunner runner);

}  // namespace Distribution
