#include "misc/restore_service_data_dialog.h"

#include "util/shell_services.h"
#include "framework/text.h"
#include "store/backups.h"
#include "store/store_state.h"
#include "util/error_box.h"

namespace Store {

bool restoreBackupOver(const fw::FolderItem& backup, const fw::FolderItem& accountFile) {
    if (!backup.isSet() || !accountFile.isSet() || !backup.exists()) return false;
    // The data file is kept among the backups first, so that a wrong choice
    // can be restored away again; without that copy nothing is replaced.
    if (!keepDataFileBeforeRestore(accountFile, currentUserName)) return false;
    try {
        backup.copyFileTo(accountFile);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace Store

RestoreServiceDataDialog::RestoreServiceDataDialog() : Window("RestoreServiceDataDialog") {
    setTitle("Restore Service Data");
    setBounds(200, 200, 521, 254);
    setKeptOnClose(false);
    setTextSize(12);
    StaticText1.setBounds(20, 14, 481, 186);
    StaticText1.setMultiline(true);
    StaticText1.setText(
        "Your service data is automatically backed up every two hours as you use Custodex. Older "
        "backup files are automatically cleared to minimize storage space used." +
        fw::CR + fw::CR + "Please select the date you wish to restore from." + fw::CR + fw::CR +
        "Note that any changes made to your data from that backup date to the present time will "
        "be lost, if you restore." +
        fw::CR + fw::CR +
        "If you restore, Custodex will restore your data and then quit. Simply relaunch Custodex "
        "to continue.");
    StaticText2.setBounds(20, 212, 100, 20);
    RestoreDayPopupMenu.setBounds(120, 211, 190, 20);
    // The widest row ("12:59PM September 30, 2014") needs the smaller size
    // beside the popup's arrow.
    RestoreDayPopupMenu.setTextSize(10);
    RestoreButton.setBounds(322, 209, 80, 25);
    MyCancelButton.setBounds(421, 209, 80, 25);
    MyCancelButton.setDefault(true);
    CX_HANDLE(MyCancelButton, Action);
    CX_HANDLE(RestoreButton, Action);
}

void RestoreServiceDataDialog::MyCancelButton_Action() {
    Hide();
}

void RestoreServiceDataDialog::RestoreButton_Action() {
    const int rows = RestoreDayPopupMenu.ListCount();
    const int selected = RestoreDayPopupMenu.ListIndex();
    const int element = rows - 1 - selected;
    Hide();
    if (selected < 0 || element < 0 || element >= static_cast<int>(FileRefArray.size()) ||
        !Store::restoreBackupOver(FileRefArray[element], Store::accountPrefsFile)) {
        // The data file was never touched: the program goes on with it.
        CommonModule::showMessage(
            "The backup could not be restored. Your current data file has been kept.");
        return;
    }
    // Nothing in memory may overwrite the restored file before the quit, not
    // even the data of a version-1.0 file, which the writer takes without a
    // vault.
    Store::isVaultLoaded = false;
    Store::dataFileRestored = true;
    Shell::quitProgram();
}
