// Deleting a web bookmark: the "-" button, or Delete or Backspace in the
// services list while the second category row is selected, turns the one
// selected bookmark into a tombstone and writes the data file at once.
#include "editing/service_changes.h"
#include "organiser/organiser_changes.h"
#include "organiser/organize_services_dialog.h"

bool OrganizeServicesDialog::ServicesListbox_KeyDown(const std::string& key) {
    if (CategoryListbox.ListIndex() == 1 && ServicesListbox.SelCount() == 1 &&
        DeleteBookmarkButton.Enabled() && (key == "\x08" || key == "\x7f"))
        doServiceDelete();
    // The list goes on with the key as usual.
    return false;
}

void OrganizeServicesDialog::DeleteBookmarkButton_Action() {
    doServiceDelete();
}

void OrganizeServicesDialog::doServiceDelete() {
    if (ServicesListbox.SelCount() != 1) return;
    const int row = ServicesListbox.ListIndex();
    // The live service of the row's name: a tombstone of that name is
    // deleted already.
    const int i = Organiser::liveServiceNamed(ServicesListbox.List(row));
    if (i < 0) return;
    Editing::tombstoneService(i);
    rebuildServiceMenu(true);
    // The details follow the row selected now, as after a click.
    if (row < ServicesListbox.ListCount()) {
        ServicesListbox.setListIndex(row);
    } else if (ServicesListbox.ListCount() > 0) {
        ServicesListbox.setListIndex(ServicesListbox.ListCount() - 1);
    }
    saveOutPreferences();
}
