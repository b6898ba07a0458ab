// The distribution job table, which the jobs file stores, and the password of
// the distribution file being written or read.
#pragma once

#include <string>
#include <vector>

namespace Distribution {

// The password of the distribution file being written or read; the job runner
// sets it before each export or import, and the data-file writer enciphers a
// distribution file under it.
extern std::string DistributionPassword;

// Six parallel arrays, one element per job in table order, always of equal
// length. The jobs belong to the account "Default"; every other account has
// an empty table.
// The job's name; names beginning with "XXXOnlineSync" are the online-sync
// pseudo-jobs the engine adds itself.
extern std::vector<std::string> ImportExportName;
// "Import" or "Export".
extern std::vector<std::string> ImportExportType;
// "Manually", "OnEveryChange", or "Every " followed by the minutes.
extern std::vector<std::string> ImportExportEvery;
// The job's distribution-file password, plain.
extern std::vector<std::string> ImportExportPassword;
// "file://" and the Base64 of the saved location, an "http://" address, or
// the location word of a pseudo-job.
extern std::vector<std::string> ImportExportFilePathURL;
// The job's category names joined by TAB.
extern std::vector<std::string> ImportExportCategories;

}  // namespace Distribution
