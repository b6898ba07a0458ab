// The merge of a distribution file's services, through the one merge core
// the encrypted data file's import uses too.
#include <cmath>
#include <cstdint>
#include <string>

#include "distribution/auto_distribution_dialog.h"
#include "framework/clock.h"
#include "mainwindow/main_window.h"
#include "portable/portable_merge.h"
#include "store/service_change_list.h"
#include "store/store_state.h"
#include "transfer/import/imported_set_merge.h"
#include "transfer/import/store_journal.h"

namespace {

// An appended service without an update time would be 0, and hidden from
// every list: it takes the time of the import, as the loader gives a stored
// service without one the time of the load. Appended services stand at the
// store's end and their change lines at the list's end, both in record
// order.
void stampAppendedServices(int32_t added) {
    using namespace Store;
    const size_t total = serviceNames.size();
    const size_t count = static_cast<size_t>(added);
    if (count > total || count > ServiceChangeList.size()) return;
    const int64_t now = std::llround(fw::totalSeconds());
    const size_t firstLine = ServiceChangeList.size() - count;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = total - count + k;
        if (!serviceUpdateTimes[i].empty()) continue;
        serviceUpdateTimes[i] = std::to_string(now);
        ServiceChangeList[firstLine + k] = "Service added: " + serviceCategories[i] + " / " +
                                           serviceNames[i] + " (" +
                                           Portable::changeTimeText(static_cast<double>(now)) + ")";
    }
}

}  // namespace

bool AutoDistributionDialog::AIEDupdateServiceArrays() {
    // What the merge changes is kept as it goes, rather than a copy of the
    // whole store taken first: a failure puts back the same.
    Transfer::ImportedSetCounts counts;
    const bool merged = Transfer::mergeImportedSetWhole(
        MainWindow_ImplicitInstance().PortablePrefName, counts, nullptr,
        "AutoDistributionDialog.AIEDupdateServiceArrays",
        // The deletions the set carries are appended among the added.
        [](const Transfer::ImportedSetCounts& done) {
            stampAppendedServices(done.added + done.deletions);
        });
    RecordsCheckedCount = counts.recordsChecked;
    NewCount = counts.added;
    UpdatedCount = counts.updated;
    return merged;
}
