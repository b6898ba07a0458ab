// Stand-in until the job runner is built: no picture is shown.
#include "distribution/distribution_icon.h"

namespace Distribution {

void showDistributionIcon(DistributionDirection) {}

}  // namespace Distribution
