// The distribution job engine as the savers of services reach it: the
// on-change exporters run through runDistributionJobs, and a save takes the
// timed exporters of its category out of ExportedSinceChangeList.
#pragma once

#include "distribution/distribution_state.h"
#include "distribution/job_runner.h"
