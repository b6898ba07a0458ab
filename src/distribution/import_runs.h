// The import branches of the job runner, one per kind of location. Each sets
// CurrentJobType, CurrentJobName and CurrentJobScheduled (queued) as it
// starts. A folder import ends before it returns, as a CX Server import does
// when its command was not sent; the others leave a request open
// (RequestPending), and its reply, error or time-out handler ends the run.
#pragma once

#include "distribution/job_table.h"

namespace Distribution {

void runFolderImport(const DistributionJob& job, bool queued);
void runWebAddressImport(const DistributionJob& job, bool queued);
void runOnlineServiceImport(const DistributionJob& job, bool queued);
void runCXServerImport(const DistributionJob& job, bool queued);

}  // namespace Distribution
