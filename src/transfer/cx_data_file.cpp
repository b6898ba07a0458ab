#include "transfer/cx_data_file.h"

#include <optional>

#include "framework/date.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"
#include "store/data_file.h"
#include "store/master_store_text.h"
#include "store/stored_file.h"
#include "transfer/import_export_dialog.h"
#include "transfer/import_report.h"
#include "util/error_box.h"
#include "util/file_types.h"

namespace Module1 {
namespace {

// "CX data 3-5-24.cxe" on 5 March 2024.
std::string proposedExportName() {
    return "CX data " + fw::replaceAllExact(fw::Date().shortDate(), "/", "-") + ".cxe";
}

enum class FileOpening { Opened, Unreadable, NotAnExport, WrongPassword };

// Loads the file's data set into the main window's portable store (the
// empty set when the file gives no text, so that no earlier set stays) and
// tells whether password opens it. The outer layer is under the program's
// own key and its frame checks its length and its zlib stream, so a file
// that gives no text there (cut short, bytes changed, another kind of file)
// is damaged whatever the password. Only the vault is under the password,
// and only a vault that opens holds the master password to compare.
FileOpening openDataExport(const std::optional<std::string>& content, const std::string& password) {
    MainWindow& main = MainWindow_ImplicitInstance();
    bool found = false;
    int32_t count = 0;
    bool vaultOpened = false;
    const bool layerRead =
        content && main.loadPortableDataLayer(*content, true, password, found, count, vaultOpened);
    if (!layerRead) {
        main.loadPortableNameValuePairs(std::string(), password, found, count, vaultOpened);
        return content ? FileOpening::NotAnExport : FileOpening::Unreadable;
    }
    if (main.PortablePrefName.hasKey("xMasterPasswordx"))
        return main.getPortablePrefValue("xMasterPasswordx") == password
                   ? FileOpening::Opened
                   : FileOpening::WrongPassword;
    return found && !vaultOpened ? FileOpening::WrongPassword : FileOpening::NotAnExport;
}

std::string openingFailureText(FileOpening opening) {
    switch (opening) {
        case FileOpening::Unreadable:
            return "The selected file could not be read.";
        case FileOpening::NotAnExport:
            return "The selected file is damaged or is not a CX data export.";
        default:
            return "Master passwords don't match." + fw::CR + fw::CR +
                   "The master password you entered does not match the master password in the "
                   "file selected for import.";
    }
}

}  // namespace

void writeCXDataExport(const std::vector<std::string>& categoryFilter,
                       const std::string& password) {
    fw::FileDialogOptions options;
    options.defaultName = proposedExportName();
    const std::optional<fw::FolderItem> chosen = fw::dialogs().chooseFileToSave(options);
    if (!chosen) return;
    // The writer would refuse in silence; an export that did not happen is
    // told. The chosen file is never deleted first: the writer replaces it
    // whole, or leaves it as it was when the write fails (and says so).
    if (!CommonModule::dataFileWritesAllowed()) {
        CommonModule::showMessage(
            "Module1.writeCXDataExport\r\rThe service data cannot be written in this run (it "
            "was restored from a backup, or it is not open).\rNothing was exported; the file on "
            "disk is as it was.");
        return;
    }
    CommonModule::writeEncryptedFile(
        *chosen, CommonModule::buildMasterNameValuePairs(categoryFilter, password), false);
}

void importCXDataFile(const std::string& password) {
    fw::FileDialogOptions options;
    FileTypes::filterDialog(options, "CX_encrypted");
    const std::optional<fw::FolderItem> chosen = fw::dialogs().chooseFileToOpen(options);
    if (!chosen) return;

    const std::optional<std::string> content = Store::readStoredFile(*chosen);
    const FileOpening opening = openDataExport(content, password);
    if (opening != FileOpening::Opened) {
        CommonModule::showMessage(openingFailureText(opening));
        return;
    }

    ImportExportDialog& window = ImportExportDialog_ImplicitInstance();
    // A merge or its save that failed has put the store back and said so.
    if (!window.updateServiceArrays()) return;
    window.Hide();
    if (int64_t{window.NewCount} + window.UpdatedCount > 0) {
        logImportedServices("'Custodex (CX data)' import", window.NewCount, window.UpdatedCount);
        showImportedServices();
    } else {
        CommonModule::showMessage(
            "No services have been added or updated - data already synchronized." + fw::CR +
            fw::CR + fw::formatCount(window.RecordsCheckedCount) + " records checked.");
    }
}

}  // namespace Module1
