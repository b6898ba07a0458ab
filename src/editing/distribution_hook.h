// The distribution job engine as the savers of services reach it: the
// on-change exporters run through runDistributionJobs, and a save takes the
// timed exporters of its category out of ExportedSinceChangeList.
//
// Stand-in until the distribution engine is built: runDistributionJobs only
// hands the job to the runner installed here (none by default), and
// ExportedSinceChangeList is defined in this subsystem. The engine takes both
// over when it comes.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Distribution {

// The names of the timed exporters that have exported since the last change
// of a service of their categories.
extern std::vector<std::string> ExportedSinceChangeList;
// Per importer, its name, ":" and the time stamp of the last distribution
// file it took. Declared here, empty, until the engine fills it.
extern std::vector<std::string> ImportedTimestampList;

// Runs one distribution job at once; fromSchedule reads it from the job
// table.
void runDistributionJobs(int jobIndex, bool fromSchedule);

using DistributionJobRunner = std::function<void(int jobIndex, bool fromSchedule)>;
// Installs the runner (empty for none) and returns the previous one.
DistributionJobRunner setDistributionJobRunner(DistributionJobRunner runner);

}  // namespace Distribution
