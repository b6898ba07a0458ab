// The import/export window's merge of an imported data file: the data set
// the main window's portable store holds, merged into the service store,
// with the window's counters as its result.
#include "app/monitor_dialog.h"
#include "mainwindow/main_window.h"
#include "transfer/import/imported_set_merge.h"
#include "transfer/import_export_dialog.h"

void ImportExportDialog::updateServiceArrays() {
    Transfer::ImportedSetCounts counts;
    counts.recordsChecked = RecordsCheckedCount;
    // The counters hold the work done also when the merge fails part way.
    struct CopyBack {
        ImportExportDialog& window;
        const Transfer::ImportedSetCounts& counts;
        ~CopyBack() {
            window.RecordsCheckedCount = counts.recordsChecked;
            window.NewCount = counts.added;
            window.UpdatedCount = counts.updated;
        }
    } copyBack{*this, counts};
    Transfer::mergeImportedSet(MainWindow_ImplicitInstance().PortablePrefName, counts,
                               [](std::string_view head, std::string_view name) {
                                   MonitorDialog_ImplicitInstance().WriteMessage(
                                       false, std::string(head) + std::string(name));
                               });
}
