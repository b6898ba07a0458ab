// The report of an import that changed the service store: its lines in the
// distribution log and the change summary window.
#pragma once

#include <cstdint>
#include <string>

namespace Module1 {

// Three entries in the distribution log: an empty line; source, " completed
// at ", the time and date, and the counts; the change lines of
// ServiceChangeList, one per line. A failure shows "Module1.logImportedServices".
void logImportedServices(const std::string& source, int32_t added, int32_t updated);

// A new change summary window titled "Import Complete" with the import/export
// window's NewCount and UpdatedCount and one row per change line, shown
// folded and modally; the auto-lock and the scheduler's queue step wait
// while it is up. A notice (what the import could not take) follows the
// counts. A failure shows "Module1.showImportedServices".
void showImportedServices(const std::string& notice = "");

}  // namespace Module1
