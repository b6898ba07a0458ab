// The portable edition's File > Export and File > Import: the encrypted data
// export of every service under the master password, written without any
// window, and the password window that starts the import of one.
#pragma once

namespace PortableTransfer {

// writeCXDataExport with every service and the master password.
void exportEveryService();

// The data-import password window at left, top, shown modally. The master
// password in force is never put in its field, which an empty one stands
// for; a password typed at an earlier use stays as it is.
void showImportPasswordWindow(int left, int top);

}  // namespace PortableTransfer
