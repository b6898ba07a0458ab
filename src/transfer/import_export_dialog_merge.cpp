// The import/export window's merge of an imported data file: the data set
// the main window's portable store holds, merged into the service store,
// with the window's counters as its result.
#include "mainwindow/main_window.h"
#include "transfer/import/imported_set_merge.h"
#include "transfer/import/store_journal.h"
#include "transfer/import_export_dialog.h"
#include "util/logs.h"

bool ImportExportDialog::updateServiceArrays() {
    // What the merge changes is kept as it goes, so that a failure part way
    // leaves the store as it was before the import. It never yields: no
    // handler can change the set or the store between its changes.
    Transfer::ImportedSetCounts counts;
    counts.recordsChecked = RecordsCheckedCount;
    const bool merged = Transfer::mergeImportedSetWhole(
        MainWindow_ImplicitInstance().PortablePrefName, counts,
        [](std::string_view head, std::string_view name) {
            Module1::writeMonitorMessage(false, std::string(head) + std::string(name));
        },
        "ImportExportDialog.updateServiceArrays");
    RecordsCheckedCount = counts.recordsChecked;
    NewCount = counts.added;
    UpdatedCount = counts.updated;
    return merged;
}
