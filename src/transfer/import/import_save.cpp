#include "transfer/import/import_save.h"

#include "editing/service_changes.h"
#include "framework/text.h"
#include "store/category_popups.h"
#include "util/error_box.h"
#include "util/guard.h"

namespace Transfer {

bool saveImportOrUndo(const StoreJournal& journal) {
    // A save that throws (a store too large for the frame) is a save that
    // failed, told under its label before the import is undone.
    if (Guarded("Editing.writeDataFile", [] { return Editing::writeDataFile(); })) return true;
    journal.restore();
    Module1::refillPickersAfterLoad();
    CommonModule::showMessage("The import was not made." + fw::CR + fw::CR +
                              "The data file could not be saved, so the services are as they "
                              "were before the import.");
    return false;
}

}  // namespace Transfer
