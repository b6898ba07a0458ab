// The Sync menu's online sync items and its distribution log.
#include "distribution/pseudo_jobs.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "onlinesync/online_sync_dialog.h"
#include "store/online_sync_state.h"
#include "store/store_state.h"
#include "util/error_box.h"
#include "util/logs.h"
#include "util/open_address.h"
#include "util/shell_state.h"

namespace {

// Opens the online sync window, queues a sync on request and opens the distribution log. Queueing
// depends on the account fields in OnlineSync being filled in, which is checked before a job is
// set up.
constexpr int kDialogOffset = 20;
constexpr int64_t kMinAccountLength = 6;

}  // namespace

bool MainWindow::_SyncOnlineSync_Action() {
    OnlineSyncDialog& window = OnlineSyncDialog_ImplicitInstance();
    window.setLeft(Left() + kDialogOffset);
    window.setTop(Top() + kDialogOffset);
    // Not DialogOpen: a sync queued from the window runs while it is up.
    Login::isLoginPending = true;
    window.ShowModal();
    return false;
}

bool MainWindow::_SyncSynchronizeNow_Action() {
    using namespace OnlineSync;
    // One failed test is enough to stop: a username of length 5 is refused, one of length 6
    // passes. The return comes before setupOnlineSyncJobs, so incomplete settings queue nothing.
    if (fw::len(onlineSyncUsername) < kMinAccountLength ||
        fw::len(onlineSyncPassword) < kMinAccountLength ||
        !Distribution::isValidEncryptionPIN(onlineEncryptSyncPassword)) {
        CommonModule::showMessage(
            "The online sync username, password and/or encryption PIN is not set up correctly. "
            "Please setup online sync via the 'Sync' menu.");
        return false;
    }
    Module1::writeMonitorLine("OnlineSync - Queueing sync for user: " + Store::currentUserName);
    Distribution::setupOnlineSyncJobs();
    return false;
}

bool MainWindow::_SyncOpenDistributionLog_Action() {
    const fw::FolderItem& log = App::distributionLogFile;
    // With no log file set, or none on disk yet, the command does nothing.
    if (log.isSet() && log.exists()) Module1::openFileAddress(log);
    return false;
}
