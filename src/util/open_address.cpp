/*
 * Hands web addresses and files to the desktop, with a callback that shows the error box when
 * nothing takes them.
 */
#include "util/open_address.h"

#include "framework/desktop.h"
#include "util/error_box.h"

namespace Module1 {

std::string addressNotOpenedMessage(const std::string& address) {
    return "The address \"" + address +
           "\" could not be opened: no web browser, mail program or viewer took it.";
}

void openAddress(const std::string& url) {
    // The callback holds its own copy of the address, so it stays valid even if it runs after this
    // function has returned.
    fw::showUrl(url, [url] { CommonModule::showMessage(addressNotOpenedMessage(url)); });
}

void openFileAddress(const fw::FolderItem& file) {
    fw::openWithDesktop(
        file, [path = file.path()] { CommonModule::showMessage(addressNotOpenedMessage(path)); });
}

void openUserManual(const fw::FolderItem& manual) {
    if (manual.isSet() && manual.exists()) return openFileAddress(manual);
    CommonModule::showMessage("The user manual was not found at \"" + manual.path() + "\".");
}

}  // namespace Module1
