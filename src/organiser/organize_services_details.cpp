// Choosing a row in the organiser's lists, and the selected service's detail
// lines with the link that opens or copies its web address.
#include <QPoint>

#include "delivery/paste_sequence.h"
#include "framework/clipboard.h"
#include "framework/ui/contextual_click.h"
#include "mainwindow/context_menu.h"
#include "organiser/organiser_changes.h"
#include "organiser/organize_services_dialog.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "util/error_box.h"
#include "util/open_address.h"

void OrganizeServicesDialog::CategoryListbox_Change() {
    if (isCategoryListboxChangeInProgress) return;
    isCategoryListboxChange = true;
    SearchEditField.setText("");
    MSBSubCategoryListbox.DeleteAllRows();
    LSBSubCategoryListbox.DeleteAllRows();
    rebuildMSBSubCategoryListbox("");
    rebuildLSBSubCategoryListbox();
    rebuildServiceMenu(false);
    isCategoryListboxChange = false;
}

void OrganizeServicesDialog::MSBSubCategoryListbox_Change() {
    if (isSubCategoryListboxChangeInProgress) return;
    const int row = MSBSubCategoryListbox.ListIndex();
    if (row < 0 || row >= MSBSubCategoryListbox.ListCount()) return;
    rebuildLSBSubCategoryListbox();
    rebuildServiceMenu(false);
}

void OrganizeServicesDialog::LSBSubCategoryListbox_Change() {
    if (isSubCategoryListboxChangeInProgress) return;
    rebuildServiceMenu(false);
}

void OrganizeServicesDialog::ServicesListbox_Change() {
    showServiceDetails();
}

namespace {

// The one selected service: the live service of the selected row's name.
int selectedService(const fw::ui::ListBox& services) {
    if (services.SelCount() != 1) return -1;
    return Organiser::liveServiceNamed(services.List(services.ListIndex()));
}

}  // namespace

void OrganizeServicesDialog::showServiceDetails() {
    const int i = selectedService(ServicesListbox);
    if (i < 0) {
        CategoryText.setText("");
        LinkText.setText("");
        LastUseText.setText("");
        DeleteBookmarkButton.setEnabled(false);
        return;
    }
    const auto at = static_cast<size_t>(i);
    CategoryText.setDataText(Organiser::categoryDetailText(i));
    LinkText.setDataText(Organiser::linkDetailText(Store::serviceWebAddresses[at]));
    LastUseText.setText(Organiser::lastUseDetailText(Store::serviceLastUseTimes[at]));
    DeleteBookmarkButton.setEnabled(Module1::isBookmarkCandidate(i));
}

bool OrganizeServicesDialog::followLink(const fw::ui::Label& label, int x, int y) {
    const int i = selectedService(ServicesListbox);
    if (i < 0) return false;
    const std::string address = Store::serviceWebAddresses[static_cast<size_t>(i)];
    if (address.empty()) return false;
    if (fw::ui::IsContextualClick()) {
        // At the click point on the screen.
        const QPoint at = label.widget()->mapToGlobal(QPoint(x, y));
        const auto choice = MainWindowLook::contextMenus().choose(
            {MainWindowLook::ContextMenuItem("Copy To Clipboard")}, at.x(), at.y());
        // A plain write: no delivery, so no use is counted.
        if (choice && choice->item == 0) fw::clipboard().setText(address);
        return false;
    }
    // Only http and https addresses are opened.
    const std::optional<std::string> url = Delivery::browserAddress(address);
    if (!url) {
        CommonModule::showMessage(Delivery::kWebAddressRefusedMessage);
        return false;
    }
    Module1::openAddress(*url);
    return false;
}

bool OrganizeServicesDialog::LinkText_MouseDown(int x, int y) {
    return followLink(LinkText, x, y);
}

bool OrganizeServicesDialog::LastUseText_MouseDown(int x, int y) {
    // The last-use line follows the link too.
    return followLink(LastUseText, x, y);
}
