/*
 * Passes the auto-distribution window's requests on to the login services and the distribution
 * engine, and removes rows straight from the shared job table.
 */
#include "distribution/auto_distribution_dialog_engine.h"

#include "distribution/distribution_state.h"
#include "editing/distribution_hook.h"
#include "framework/text.h"
#include "login/login_services.h"

namespace AutoDistributionEngine {

void alignScheduler() {
    Login::loginServices().alignSchedulerCounters();
}

void runWindowJob(int index) {
    Distribution::runDistributionJobs(index, false);
}

void removeOnlineSyncJobs() {
    using namespace Distribution;
    // Counting down keeps the unvisited indexes valid: if rows 1 and 2 both match, erasing 2
    // leaves 1 in place. An empty table ends the loop at once.
    for (size_t i = ImportExportName.size(); i-- > 0;) {
        if (!fw::startsWithCI(ImportExportName[i], "XXXOnlineSync")) continue;
        // The six columns are parallel, so a row must leave all of them at the same index.
        for (auto* column : {&ImportExportName, &ImportExportType, &ImportExportEvery,
                             &ImportExportPassword, &ImportExportFilePathURL,
                             &ImportExportCategories})
            column->erase(column->begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::string shownFilePath(const fw::FolderItem& file) {
    return file.path();
}

}  // namespace AutoDistributionEngine
