// The text importers of the import/export window. The importers' own work
// fills them; until then the button's dispatch reaches these and nothing
// happens.
#include "transfer/import_export_dialog.h"

void ImportExportDialog::importAsCXText() {}

void ImportExportDialog::importAsPWText() {}

void ImportExportDialog::importAsCustomText(bool /*passwordDepot*/) {}

void ImportExportDialog::importAsWebBookmarks() {}

void ImportExportDialog::importAsWCText() {}

void ImportExportDialog::importAsURLManagerPro() {}

void ImportExportDialog::importAsTitledCustomText() {}
