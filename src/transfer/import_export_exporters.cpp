// The four plain-text exporters of the import/export window. Each proposes
// its name, asks for the file and replaces it whole (written beside it, then
// renamed over it, owner-only: the texts hold passwords in clear), so a
// failed write leaves any old file as it was; only that failure is told.
#include <functional>

#include "framework/dialogs.h"
#include "store/stored_file.h"
#include "transfer/import_export_dialog.h"
#include "transfer/text_exports.h"

namespace {

void writeExportFile(const std::string& proposedName, const char* label,
                     const std::function<std::string()>& build) {
    fw::FileDialogOptions options;
    options.defaultName = proposedName;
    const std::optional<fw::FolderItem> file = fw::dialogs().chooseFileToSave(options);
    if (!file) return;
    Store::replaceStoredFile(*file, build(), label);
}

}  // namespace

void ImportExportDialog::exportAsCXText() {
    const std::string name = Transfer::proposedExportName("CX data ");
    writeExportFile(name, "ImportExportDialog.exportAsCXText",
                    [&name] { return Transfer::cxTabText(name); });
}

void ImportExportDialog::exportAsPrintableText() {
    writeExportFile(Transfer::proposedExportName("Printable data "),
                    "ImportExportDialog.exportAsPrintableText", Transfer::printableText);
}

void ImportExportDialog::exportAsPWText() {
    writeExportFile(Transfer::proposedExportName("PasswordWallet data "),
                    "ImportExportDialog.exportAsPWText", Transfer::passwordWalletText);
}

void ImportExportDialog::exportAsCustomText() {
    writeExportFile(Transfer::proposedExportName("Custom data "),
                    "ImportExportDialog.exportAsCustomText",
                    [this] { return Transfer::customText(includedFieldRows()); });
}

// A row counts when it is checked or has no check box: "Name", "Username"
// and "Password" never get one in this layout.
std::vector<std::string> ImportExportDialog::includedFieldRows() const {
    std::vector<std::string> rows;
    for (int row = 0; row < ServiceDataFieldsListBox.ListCount(); ++row) {
        const std::string text = ServiceDataFieldsListBox.List(row);
        const bool required = text == "Name" || text == "Username" || text == "Password";
        if (required || ServiceDataFieldsListBox.CellCheck(row, 0)) rows.push_back(text);
    }
    return rows;
}
