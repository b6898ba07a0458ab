/*
 * Defines the storage of the job table and the distribution password; all start empty, so before
 * any load there are no jobs.
 */
#include "store/distribution_job_table.h"

namespace Distribution {

std::string DistributionPassword;

std::vector<std::string> ImportExportName;
std::vector<std::string> ImportExportType;
std::vector<std::string> ImportExportEvery;
std::vector<std::string> ImportExportPassword;
std::vector<std::string> ImportExportFilePathURL;
std::vector<std::string> ImportExportCategories;

}  // namespace Distribution
