// The CX Server pseudo-jobs' command, sent for the runner's CX Server
// branches.
#pragma once

#include "distribution/job_table.h"

namespace Distribution {

// Sends the command to the stored CX Server address; false when nothing was
// sent. A refused address is logged, since the run then ends without a
// word to the user (the address comes from a settings file the start-up
// does not read).
bool sendCXServerCommand(int commandCode, const DistributionJob& job);

}  // namespace Distribution
