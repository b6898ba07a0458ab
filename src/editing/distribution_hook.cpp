/*
 * Passes distribution jobs to one installed runner and does nothing while there is none.
 * Installing a runner hands back the previous one, so a caller can restore it later.
 */
#include "editing/distribution_hook.h"

#include <utility>

namespace Distribution {

std::vector<std::string> ExportedSinceChangeList;
std::vector<std::string> ImportedTimestampList;

namespace {
DistributionJobRunner installedRunner;
}

void runDistributionJobs(int jobIndex, bool fromSchedule) {
    if (installedRunner) installedRunner(jobIndex, fromSchedule);
}

DistributionJobRunner setDistributionJobRunner(DistributionJobRunner runner) {
    DistributionJobRunner previous = std::move(installedRunner);
    installedRunner = std::move(runner);
    return previous;
}

}  // namespace Distribution
