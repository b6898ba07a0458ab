#include "mainwindow/portable_transfer.h"

#include "misc/import_cx_data_dialog.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "transfer/cx_data_file.h"

namespace PortableTransfer {

void exportEveryService() {
    Module1::writeCXDataExport(Store::allCategoriesFilter, Login::masterPassword);
}

void showImportPasswordWindow(int left, int top) {
    ImportCXDataDialog& window = ImportCXDataDialog_ImplicitInstance();
    window.setLeft(left);
    window.setTop(top);
    // A password typed at once goes into the field, not to Import.
    window.MasterPasswordField.SetFocus();
    window.ShowModal();
}

}  // namespace PortableTransfer
