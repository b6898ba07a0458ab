// The main window's menu binding and enabling, and its File, Edit and Help
// commands with the logo click.
#include "framework/key_state.h"
#include "framework/text.h"
#include "login/auto_lock.h"
#include "login/master_password_state.h"
#include "mainwindow/mailto.h"
#include "mainwindow/main_window.h"
#include "mainwindow/maker_addresses.h"
#include "mainwindow/menu_bar.h"
#include "mainwindow/portable_transfer.h"
#include "misc/news_dialog.h"
#include "prefs/preferences_dialog.h"
#include "store/store_state.h"
#include "transfer/import_export_dialog.h"
#include "util/edition.h"
#include "util/logs.h"
#include "util/open_address.h"
#include "util/shell_services.h"
#include "util/shell_state.h"

namespace {

// Connects the window's menu items, timers and logo canvas to their handlers, sets which Sync
// items are enabled, and carries out the File, Edit and Help commands. Handlers that open a modal
// window call beginModal just before showing it, which raises two flags shared with the login
// code. Import and export take one of two routes by App::portableBuild, and control with shift
// turns Preferences and User Manual into other commands. Windows opened here are placed relative
// to the main window's current position.
constexpr int kDialogOffset = 20;

// Both keys must be down; control or shift alone leaves a command at its usual job.
bool controlAndShiftHeld() {
    return fw::controlKey() && fw::shiftKey();
}

// The item is looked up by name on each call, and a name that is not found is skipped, so an item
// taken out of the menu bar does no harm here.
void setItemEnabled(const char* name, bool enabled) {
    if (fw::ui::MenuItem* item = Menu_ImplicitInstance().findItem(name)) item->setEnabled(enabled);
}

// A handler that opens a modal window: no auto-lock and no queued job while
// it is up.
void beginModal() {
    // This flag holds off the auto-lock and DialogOpen holds back queued jobs. They are separate
    // because _SyncOnlineSync_Action raises this one alone.
    Login::isLoginPending = true;
    Login::DialogOpen = true;
}

}  // namespace

// The macro arguments follow the handlers' names: FileQuit goes with _FileQuit_Action, Canvas1 and
// MouseDown with Canvas1_MouseDown. A handler and its entry here have to be renamed together.
void MainWindow::bindMenuHandlers() {
    CX_MENU_HANDLER(FileQuit);
    CX_MENU_HANDLER(AppleAbout);
    CX_MENU_HANDLER(EditPreferences);
    CX_MENU_HANDLER(FileImport);
    CX_MENU_HANDLER(FileExport);
    CX_MENU_HANDLER(HelpUserManual);
    CX_MENU_HANDLER(HelpNews);
    CX_MENU_HANDLER(HelpWebsite);
    CX_MENU_HANDLER(HelpEmail);
    CX_MENU_HANDLER(HelpSubscribe);
    CX_MENU_HANDLER(BackupBackupServiceData);
    CX_MENU_HANDLER(BackupClearAutoBackupFiles);
    CX_MENU_HANDLER(HelpOnlineTutorialVideos);
    CX_MENU_HANDLER(HelpBasicSetupItem);
    CX_MENU_HANDLER(BackupRestoreServiceData);
    CX_MENU_HANDLER(SyncShowMonitorItem);
    CX_MENU_HANDLER(SyncAutoDistribution);
    CX_MENU_HANDLER(SyncOnlineSync);
    CX_MENU_HANDLER(SyncSynchronizeNow);
    CX_MENU_HANDLER(SyncOpenDistributionLog);
    // Bound although the start-up removes their menu.
    CX_MENU_HANDLER(CXServerSettingsItem);
    CX_MENU_HANDLER(CXServerSyncNowItem);
    CX_MENU_HANDLER(CXServerShowMonitor);
    CX_HANDLE_TIMER(QuarterMinuteTimer);
    CX_HANDLE_TIMER(ImportExportIconTimer);
    CX_HANDLE_TIMER(WindowMoveTimer);
    CX_HANDLE_TIMER(QuickStartHelpTimer);
    CX_HANDLE(Canvas1, MouseDown);
}

void MainWindow::Event_EnableMenuItems() {
    // The jobs and their log belong to the account "Default" alone.
    const bool defaultAccount = fw::equalsCI(Store::currentUserName, "Default");
    setItemEnabled("SyncOnlineSync", true);
    setItemEnabled("SyncSynchronizeNow", true);
    // The comparison ignores case, so "default" turns both items on, while an account called
    // "Work" gets them disabled.
    setItemEnabled("SyncAutoDistribution", defaultAccount);
    setItemEnabled("SyncOpenDistributionLog", defaultAccount);
    setItemEnabled("SyncShowMonitorItem", true);
}

bool MainWindow::_FileQuit_Action() {
    App::isQuitting = true;
    return false;
}

bool MainWindow::_AppleAbout_Action() {
    beginModal();
    Shell::showAboutBox();
    return false;
}

bool MainWindow::_EditPreferences_Action() {
    // Tested before the dialog is touched, so opening the folder raises no modal flags.
    if (controlAndShiftHeld()) {
        Module1::openFileAddress(PrefFolderFolderItem);
        return false;
    }
    PreferencesDialog& prefs = PreferencesDialog_ImplicitInstance();
    // A main window at 300, 200 puts the dialog at 320, 220.
    prefs.setLeft(Left() + kDialogOffset);
    prefs.setTop(Top() + kDialogOffset);
    beginModal();
    prefs.ShowModal();
    return false;
}

// The desktop edition's import/export window, in the mode asked for, laid
// out for its first format.
void MainWindow::showImportExportWindow(bool exportMode) {
    ImportExportDialog& dialog = ImportExportDialog_ImplicitInstance();
    // Import and export share this one dialog instance, so the mode has to be set on each opening.
    dialog.setExportMode(exportMode);
    dialog.formatMenuChange();
    dialog.setLeft(Left() + kDialogOffset);
    dialog.setTop(Top() + kDialogOffset);
    // Must precede ShowModal, which does not return until the window is closed; flags raised after
    // it would come too late.
    beginModal();
    dialog.ShowModal();
}

bool MainWindow::_FileImport_Action() {
    // The portable branch returns early, so ImportExportDialog belongs to the desktop route alone.
    if (App::portableBuild) {
        beginModal();
        PortableTransfer::showImportPasswordWindow(Left() + kDialogOffset, Top() + kDialogOffset);
        return false;
    }
    showImportExportWindow(false);
    return false;
}

bool MainWindow::_FileExport_Action() {
    if (App::portableBuild) {
        PortableTransfer::exportEveryService();
        return false;
    }
    showImportExportWindow(true);
    return false;
}

bool MainWindow::_HelpUserManual_Action() {
    // Done before the key test, so either branch counts as user activity and postpones the
    // auto-lock.
    Module1::resetAutoLockDeadline();
    if (controlAndShiftHeld()) {
        // The shortcut switches the monitor on as well as showing it; the plain command leaves
        // monitorEnabled as it was.
        App::monitorEnabled = true;
        Module1::showEmptiedMonitor();
        return false;
    }
    Module1::openUserManual(App::userManualFile);
    return false;
}

bool MainWindow::_HelpNews_Action() {
    NewsDialog& news = NewsDialog_ImplicitInstance();
    news.getLatestNews();
    news.setTop(Top() + 20);
    news.setLeft(Left() + 20);
    // Show and not ShowModal: the main window stays usable, so beginModal is not called.
    news.Show();
    return false;
}

bool MainWindow::_HelpWebsite_Action() {
    Module1::openAddress(MakerAddresses::kHomePage);
    return false;
}

bool MainWindow::_HelpEmail_Action() {
    Module1::openAddress(MainWindowLook::mailtoAddress(
        MakerAddresses::kSupportEmail, "Custodex v" + App::programVersion + " question"));
    return false;
}

bool MainWindow::_HelpSubscribe_Action() {
    // Goes to the same address as _HelpEmail_Action; the subject alone tells the two requests
    // apart.
    Module1::openAddress(MainWindowLook::mailtoAddress(MakerAddresses::kSupportEmail,
                                                       "Subscribe To Quillon Software Newsletter"));
    return false;
}

bool MainWindow::_HelpOnlineTutorialVideos_Action() {
    Module1::openAddress(MakerAddresses::kSupportPage);
    return false;
}

bool MainWindow::_HelpBasicSetupItem_Action() {
    Module1::openAddress(MakerAddresses::kBasicsVideoPage);
    return false;
}

bool MainWindow::_SyncShowMonitorItem_Action() {
    Module1::showMonitor();
    Module1::writeMonitorLine("Detected OS: " + App::osName);
    Module1::writeMonitorLine("Username: " + Store::currentUserName);
    // Counts all entries of Store::serviceNames, without the isLiveService test that
    // doSubCategoryPopup applies.
    Module1::writeMonitorLine("Number of services: " +
                              fw::formatCount(static_cast<double>(Store::serviceNames.size())));
    return true;
}

// The position is ignored, so a press anywhere on the canvas opens the same page as
// _HelpWebsite_Action.
bool MainWindow::Canvas1_MouseDown(int /*x*/, int /*y*/) {
    Module1::openAddress(MakerAddresses::kHomePage);
    return false;
}
