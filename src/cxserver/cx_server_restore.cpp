/*
 * Turns a server reply into a local data file in stages, each of which may refuse: the frame is
 * checked, the body deciphered under the payload password, re-encoded as Base64 and test-read
 * before anything reaches the disk. The shared flags change only after the write has succeeded, so
 * a refused text leaves restore mode as it was.
 */
#include "cxserver/cx_server_restore.h"

#include "crypto/file_ciphers.h"
#include "cxserver/cx_server_codec.h"
#include "cxserver/cx_server_state.h"
#include "mainwindow/main_window.h"
#include "platform/crypto_engine.h"
#include "store/store_state.h"
#include "store/stored_file.h"
#include "util/text_utils.h"

namespace CXServer {

namespace {

constexpr size_t kTimeDigits = 12;

fw::FolderItem dataFile() {
    const fw::FolderItem& folder = MainWindow_ImplicitInstance().PrefFolderFolderItem;
    return folder.isSet() ? folder.child("Prefs.txt") : fw::FolderItem();
}

}  // namespace

bool restoreNeeded() {
    // While the preferences folder is unset the file's place is unknown, which must not count as a
    // missing file.
    const fw::FolderItem file = dataFile();
    return file.isSet() && !file.exists();
}

bool restoreDataFile(const std::string& data) {
    // The accepted frame is "cxdd", a carriage return, twelve digits, another carriage return and
    // the cipher text. With the five-character prefix cut off, the second return must stand at
    // index 12, so the cipher text starts at 13.
    if (data.rfind("cxdd\r", 0) != 0) return false;
    const std::string rest = data.substr(5);
    const size_t lineEnd = rest.find('\r');
    if (lineEnd != kTimeDigits || !Module1::isAllDigits(rest.substr(0, kTimeDigits))) return false;
    const std::string cipherText = rest.substr(kTimeDigits + 1);
    const std::string plain = CommonModule::decryptForDistribution(cipherText, payloadPassword());
    if (plain.empty()) return false;
    const std::string fileText = platform::Base64Encode(plain) + "\r";
    // An empty or foreign text would leave a data file that no login opens.
    if (CommonModule::decryptPreferences(fileText, true).empty()) return false;
    const fw::FolderItem file = dataFile();
    if (!file.isSet() || file.exists()) return false;
    if (!Store::replaceStoredFile(file, fileText, "MainWindow.CXServerSocket_PageReceived"))
        return false;
    cxsRestoreMode = false;
    Store::dataFileRestored = true;
    return true;
}

}  // namespace CXServer
