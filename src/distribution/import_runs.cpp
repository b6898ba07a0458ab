// Stand-ins until the import side of the engine is built: nothing is fetched.
#include "distribution/import_runs.h"

namespace Distribution {

void runFolderImport(const DistributionJob&, bool) {}
void runWebAddressImport(const DistributionJob&, bool) {}
void runOnlineServiceImport(const DistributionJob&, bool) {}
void runCXServerImport(const DistributionJob&, bool) {}

}  // namespace Distribution
