// The export branches of the job runner. Each sets CurrentJobType "Export",
// CurrentJobName and CurrentJobScheduled (queued) as it starts; the runner
// has set DistributionPassword to the job's password.
#pragma once

#include <string>
#include <vector>

#include "distribution/job_table.h"

namespace Distribution {

// Writes the distribution file of the services whose category is in
// categories to the job's file, replacing it whole. A location that no
// longer resolves ends the run silently; a closed write gate or a failed
// write keeps the old file and reports the error in the auto-distribution
// window's status.
void runFolderExport(const DistributionJob& job, const std::vector<std::string>& categories,
                     bool queued);
// Posts every service under the online-sync PIN's password to the online
// service's upload script. Answers whether the post went out; an empty
// distribution text (write gate closed) is never uploaded.
bool runOnlineServiceExport(const DistributionJob& job, bool queued);
// Sends the CX Server's data-write command; answers whether it went out.
bool runCXServerExport(const DistributionJob& job, bool queued);

}  // namespace Distribution
