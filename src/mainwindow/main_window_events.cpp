// The main window's own events: Open, Activate, Deactivate, Moved and the
// Close that ends the program (the last write of the data file, then the
// lock's release and the logs' close), and the portable write-back into the
// desktop account's data file.
#include <filesystem>
#include <system_error>

#include "util/edition.h"
#include "util/shell_services.h"
#include "util/shell_state.h"
#include "framework/folder_item.h"
#include "framework/text.h"
#include "login/auto_lock.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "mainwindow/portable_write_back.h"
#include "portable/desktop_sync.h"
#include "store/data_file.h"
#include "store/master_store_text.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "util/error_box.h"
#include "util/guard.h"

namespace Store {

bool sameFile(const fw::FolderItem& a, const fw::FolderItem& b) {
    std::error_code error;
    if (std::filesystem::equivalent(a.path(), b.path(), error)) return true;
    return std::filesystem::weakly_canonical(a.path(), error) ==
           std::filesystem::weakly_canonical(b.path(), error);
}

bool replaceAccountFileWithPortable(const fw::FolderItem& portableFile,
                                    const fw::FolderItem& accountFile) {
    if (!portableFile.isSet() || !accountFile.isSet() || !portableFile.exists()) return false;
    // The account file may name the portable file itself: copying a file
    // onto itself would leave it empty.
    if (sameFile(portableFile, accountFile)) return false;
    // Replaced in one rename: the desktop account is never left without its
    // data file, even when the copy fails half way. A failure is told (the
    // close goes on and ends the run).
    try {
        fw::writeFileAtomically(accountFile, fw::readFile(portableFile));
        return true;
    } catch (const fw::FileError& e) {
        CommonModule::showMessage(writeBackFailedMessage(accountFile, e.what()));
        return false;
    }
}

std::string writeBackFailedMessage(const fw::FolderItem& accountFile, const std::string& reason) {
    return "Roamdex saved its data file, but could not copy it over the desktop account's data "
           "file \"" +
           accountFile.path() + "\"." + fw::CR + fw::CR + reason + fw::CR +
           "The desktop account's data file is as it was.";
}

}  // namespace Store

void MainWindow::Event_Open() {
    DropCanvas.AcceptTextDrop();
    TextclipButton.setLeft(UsernameClipBButton.Left());
    TextclipButton.setTop(UsernameClipBButton.Top() + 1);
}

void MainWindow::Event_Activate() {
    ForeMost = true;
    Login::DialogOpen = false;
    Module1::resetAutoLockDeadline();
    // An add waiting for its page title is still in the middle of its work.
    if (MainWindowState::pageTitleFetchWaiting) Login::isLoginPending = true;
}

void MainWindow::Event_Deactivate() {
    ForeMost = false;
}

void MainWindow::Event_Moved() {
    Guarded("5", [&] { WindowMoveTimer.setMode(fw::Timer::Mode::Single); });
}

namespace {

// The last write of the data file. Nothing under no master password (a first
// set-up cancelled or cut short): the next start then offers the set-up again.
void writeDataFileAtClose() {
    if (Login::masterPassword.empty() || !CommonModule::dataFileWritesAllowed()) return;
    const std::string text =
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, Login::masterPassword);
    if (App::portableBuild) {
        const std::string written =
            CommonModule::writeEncryptedFile(App::portablePrefsFile, text, false);
        // Only a data file written just now goes over the desktop one, and
        // only over the file the merge read: after an account switch
        // accountPrefsFile can name the portable file itself.
        if (Login::portableSyncDone && !written.empty())
            Store::replaceAccountFileWithPortable(App::portablePrefsFile,
                                                  Portable::syncedDesktopFile);
    } else {
        CommonModule::writeEncryptedFile(Store::accountPrefsFile, text, false);
    }
}

}  // namespace

void MainWindow::Event_Close() {
    if (MainWindowState::mainWindowCloseDone) return;
    MainWindowState::mainWindowCloseDone = true;
    // The data file is written while the program still holds its lock, so
    // that a second copy started meanwhile never reads it half done; a
    // failed write still releases the lock and ends the run.
    Guarded("4", [&] {
        clearClipboard();
        writeDataFileAtClose();
    });
    Guarded("4", [&] {
        Shell::releaseSingleInstanceLock();
        if (App::distributionLogStream) App::distributionLogStream->close();
        if (App::dataLogStream) App::dataLogStream->close();
        if (!App::isQuitting) Shell::quitProgram();
    });
}
