#include "distribution/distribution_state.h"

namespace Distribution {

std::string DistributionPassword;

}  // namespace Distribution
