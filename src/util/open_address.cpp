#include "util/open_address.h"

#include "framework/desktop.h"
#include "util/error_box.h"

namespace Module1 {

std::string addressNotOpenedMessage(const std::string& address) {
    return "The address \"" + address +
           "\" could not be opened: no web browser, mail program or viewer took it.";
}

bool openAddress(const std::string& url) {
    if (fw::showUrl(url)) return true;
    CommonModule::showMessage(addressNotOpenedMessage(url));
    return false;
}

bool openFileAddress(const fw::FolderItem& file) {
    if (fw::openWithDesktop(file)) return true;
    CommonModule::showMessage(addressNotOpenedMessage(file.path()));
    return false;
}

bool openUserManual(const fw::FolderItem& manual) {
    if (manual.isSet() && manual.exists()) return openFileAddress(manual);
    CommonModule::showMessage("The user manual was not found at \"" + manual.path() + "\".");
    return false;
}

}  // namespace Module1
