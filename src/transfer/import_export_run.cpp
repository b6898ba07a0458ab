// The import/export window's buttons, unmask timer and window events: the
// dispatch to the chosen exporter or importer and the backup before every
// import.
#include "framework/date.h"
#include "framework/event_loop.h"
#include "framework/ui/unmask_toggle.h"
#include "login/auto_lock.h"
#include "login/master_password_state.h"
#include "store/backup_names.h"
#include "store/data_file.h"
#include "store/master_store_text.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "transfer/cx_data_file.h"
#include "transfer/import_export_dialog.h"
#include "util/error_box.h"

std::string ImportExportDialog::filePassword() const {
    return Login::typedOrPasswordInForce(MasterPasswordField.Text());
}

void ImportExportDialog::ImportExportButton_Action() {
    const int row = FormatMenu.ListIndex();
    if (ExportMode) {
        if (row == PrintableItem) {
            exportAsPrintableText();
        } else if (row == CXTabItem) {
            exportAsCXText();
        } else if (row == CXEncryptedItem) {
            if (filePassword().empty()) {
                CommonModule::showMessage(
                    "Please enter a master password for the file you are exporting.");
                return;
            }
            Module1::writeCXDataExport(checkedCategoriesFilter(), filePassword());
        } else if (row == PasswordWalletItem) {
            exportAsPWText();
        } else if (row == CustomItem) {
            exportAsCustomText();
        }
        Login::DialogOpen = false;
        Hide();
        return;
    }

    writePreImportBackup();
    if (row == CXTabItem) {
        importAsCXText();
    } else if (row == CXEncryptedItem) {
        if (filePassword().empty()) {
            CommonModule::showMessage(
                "Please enter the master password of the file you are importing.");
        } else {
            Module1::importCXDataFile(filePassword());
        }
    } else if (row == PasswordWalletItem) {
        importAsPWText();
    } else if (row == CustomItem) {
        importAsCustomText(false);
    } else if (row == PasswordDepotItem) {
        importAsCustomText(true);
    } else if (row == WebBookmarkItem) {
        importAsWebBookmarks();
    } else if (row == WebConfidentialItem) {
        importAsWCText();
    } else if (row == URLManagerProItem) {
        importAsURLManagerPro();
    } else if (row == TitledCustomItem) {
        importAsTitledCustomText();
    }
}

std::vector<std::string> ImportExportDialog::checkedCategoriesFilter() {
    std::vector<std::string> filter;
    for (int row = 0; row < CategoryListBox.ListCount(); ++row) {
        if (CategoryListBox.CellCheck(row, 0)) filter.push_back(CategoryListBox.List(row));
        fw::yieldToEventLoop();
    }
    // Deleted services travel with the export, so that a deletion reaches
    // the other installation too.
    filter.push_back("Deleted");
    return filter;
}

// A complete data file of the account under the master password in force.
// A backup of the same minute is never replaced: the next free counter is
// taken instead.
void ImportExportDialog::writePreImportBackup() {
    using namespace Store;
    if (!backupsFolder.isSet() || !backupsFolder.exists()) return;
    const fw::Date now;
    int copy = 1;
    fw::FolderItem file = backupsFolder.child(preImportBackupName(currentUserName, now));
    while (file.exists())
        file = backupsFolder.child(preImportBackupName(currentUserName, now, ++copy));
    // The gate is asked first: a closed one writes nothing and builds nothing.
    if (!CommonModule::dataFileWritesAllowed()) return;
    CommonModule::writeEncryptedFile(
        file, CommonModule::buildMasterNameValuePairs(allCategoriesFilter, Login::masterPassword),
        false);
}

void ImportExportDialog::CancelButton_Action() {
    Login::DialogOpen = false;
    Module1::resetAutoLockDeadline();
    Hide();
}

void ImportExportDialog::setCategoryCheckboxes(bool checked) {
    // The count is read again before each row: a yield may change the list.
    for (int row = 0; row < CategoryListBox.ListCount(); ++row) {
        CategoryListBox.setCellCheck(row, 0, checked);
        fw::yieldToEventLoop();
    }
}

void ImportExportDialog::SetAllButton_Action() {
    setCategoryCheckboxes(true);
}

void ImportExportDialog::ClearAllButton_Action() {
    setCategoryCheckboxes(false);
}

bool ImportExportDialog::UnmaskButton_MouseDown(int x, int y) {
    return UnmaskButton.setButtonDownPict(x, y);
}

void ImportExportDialog::UnmaskButton_MouseUp(int x, int y) {
    UnmaskButton.setButtonUpPict(x, y);
}

void ImportExportDialog::UnmaskButton_Action() {
    fw::ui::pressUnmask(MasterPasswordField, DisplayPasswordTimer);
}

void ImportExportDialog::displayPWTimerAction() {
    fw::ui::maskAgain(MasterPasswordField);
}

void ImportExportDialog::DisplayPasswordTimer_Action() {
    displayPWTimerAction();
}

void ImportExportDialog::Event_Open() {
    // The two lists share one place; the format decides which shows.
    CategoryListBox.setTop(ServiceDataFieldsListBox.Top());
    CategoryListBox.setLeft(ServiceDataFieldsListBox.Left());
}

void ImportExportDialog::Event_Close() {
    Login::DialogOpen = false;
}
