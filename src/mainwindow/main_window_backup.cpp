// The Backup menu: save the whole data to a file of the user's choice, clear
// the current account's automatic backups, and list them for a restore.
#include "framework/date.h"
#include "framework/dialogs.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"
#include "misc/restore_service_data_dialog.h"
#include "store/backups.h"
#include "store/data_file.h"
#include "store/master_store_text.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "util/date_texts.h"
#include "util/error_box.h"
#include "util/file_types.h"

namespace {

// Pads to two places so that the digits in the backup's name keep a fixed width: 7 gives "07" and
// 12 stays "12".
std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

bool MainWindow::_BackupBackupServiceData_Action() {
    const fw::Date now;
    fw::FileDialogOptions options;
    FileTypes::filterDialog(options, "TextPlain");
    // At 9:05 the suggested name is "Prefs-", the user name, "- Backup 0905 ", then the short
    // date. Hour and minute come from the same Date, so they cannot straddle a change of minute.
    options.defaultName = "Prefs-" + Store::currentUserName + "- Backup " + twoDigits(now.hour()) +
                          twoDigits(now.minute()) + " " + Module1::shortDateText(&now) + ".txt";
    const std::optional<fw::FolderItem> chosen = fw::dialogs().chooseFileToSave(options);
    // A cancelled dialog gives no file, so the data text is not even built.
    if (!chosen) return true;
    CommonModule::writeEncryptedFile(
        *chosen,
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, Login::masterPassword),
        false);
    return true;
}

bool MainWindow::_BackupClearAutoBackupFiles_Action() {
    CommonModule::deleteBackups("CurrentUser");
    return true;
}

bool MainWindow::_BackupRestoreServiceData_Action() {
    // Without a backups folder the command ends silently; a folder that holds none of this user's
    // backups gets the message further down.
    if (!Store::backupsFolder.isSet() || !Store::backupsFolder.exists()) return true;
    RestoreServiceDataDialog& restore = RestoreServiceDataDialog_ImplicitInstance();
    // Listed afresh each time; the store's list is newest first.
    const std::vector<Store::AutomaticBackup> backups =
        Store::automaticBackupsOf(Store::currentUserName);
    restore.FileRefArray.clear();
    // Filled backwards, so the files run oldest first while the menu runs newest first. With 3
    // backups, menu row 0 belongs to FileRefArray index 2: the index is count - 1 - row.
    for (auto it = backups.rbegin(); it != backups.rend(); ++it)
        restore.FileRefArray.push_back(it->file);
    restore.RestoreDayPopupMenu.DeleteAllRows();
    for (const Store::AutomaticBackup& backup : backups) {
        const fw::Date when = fw::Date::fromTotalSeconds(static_cast<double>(backup.seconds));
        restore.RestoreDayPopupMenu.AddRow(CommonModule::shortTimeText(&when) + " " +
                                           Module1::longDateText(&when));
        // Events may run between rows; the loop walks a local copy of the list, which they cannot
        // change.
        fw::yieldToEventLoop();
    }
    if (restore.RestoreDayPopupMenu.ListCount() == 0) {
        CommonModule::showMessage("There is no data to restore.");
        return true;
    }
    restore.RestoreDayPopupMenu.setListIndex(0);
    restore.ShowModal();
    return true;
}
