// The login flow (Enter and Return) and the account switching of the login
// window. The deciding is plain code (login_flow.h); here are the steps in
// their order and the writes into this window's controls.
#include <functional>

#include "util/edition.h"
#include "util/logs.h"
#include "framework/text.h"
#include "login/login_flow.h"
#include "login/login_services.h"
#include "login/master_password_dialog.h"
#include "login/master_password_setup.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "prefs/preferences_dialog.h"
#include "store/category_popups.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "store/store_controls.h"
#include "store/store_state.h"
#include "util/error_box.h"

namespace {

// Gives the controls back whatever happens in between, an exception
// included, so the window never stays unusable.
class ControlsLock {
public:
    explicit ControlsLock(std::function<void()> release) : release_(std::move(release)) {}
    ~ControlsLock() {
        try {
            release_();
        } catch (...) {
            // The failure that got here is the one the caller reports.
        }
    }
    ControlsLock(const ControlsLock&) = delete;
    ControlsLock& operator=(const ControlsLock&) = delete;

private:
    std::function<void()> release_;
};

const char* const kDesktopPasswordsDiffer =
    "The master password of the selected desktop account and your portable account do not "
    "match, so no data was synced.";

std::string desktopFileDamagedMessage(const fw::FolderItem& file) {
    return "The data file of the selected desktop account, \"" + file.path() +
           "\", is damaged and cannot be read, so no data was synced.";
}

}  // namespace

void MasterPasswordDialog::setLoginControlsEnabled(bool enabled) {
    if (!enabled) {
        UserAccountPopupMenu.setEnabled(false);
        QuitButton.setEnabled(false);
        EnterButton.setEnabled(false);
        MasterPasswordField.setEnabled(false);
        MasterPasswordRecoveryButton.setEnabled(false);
        return;
    }
    // The portable edition keeps the popup off while auto-sync is off.
    UserAccountPopupMenu.setEnabled(Store::autoSyncToDesktop);
    QuitButton.setEnabled(true);
    EnterButton.setEnabled(true);
    MasterPasswordField.setEnabled(true);
    MasterPasswordRecoveryButton.setEnabled(true);
}

void MasterPasswordDialog::doEnterAction() {
    const std::string typed = MasterPasswordField.Text();
    setLoginControlsEnabled(false);
    ControlsLock unlockControls([this] { setLoginControlsEnabled(true); });
    StatusText.setText("");

    const Login::PasswordCheck check = Login::checkMasterPassword(typed);
    if (!check.ok) {
        StatusText.setText("Status: Password incorrect");
        MasterPasswordField.setText("");
        RemoveStatusMsgTimer.setMode(fw::Timer::Mode::Single);
        FocusTimer.setMode(fw::Timer::Mode::Single);
        return;
    }

    if (check.firstOpen) {
        const Login::MergeOutcome merge = Login::mergeWithDesktopAccount(
            UserAccountPopupMenu.Text(), MainWindow_ImplicitInstance().PrefFolderFolderItem, typed);
        if (merge == Login::MergeOutcome::PasswordsDiffer)
            CommonModule::showMessage(kDesktopPasswordsDiffer);
        if (merge == Login::MergeOutcome::DesktopFileDamaged)
            CommonModule::showMessage(desktopFileDamagedMessage(Login::desktopAccountFile(
                UserAccountPopupMenu.Text(), MainWindow_ImplicitInstance().PrefFolderFolderItem)));
        Store::categoryRowSelected = false;
        Module1::refillPickersAfterLoad();
        Login::loadDistributionJobsOfAccount();
    } else {
        Login::loadDistributionJobsUnlessLoaded();
    }

    if (Login::masterPasswordIsAccountName() && !Module1::showMasterPasswordSetup()) {
        // No password of the account's own was set: the login ends locked,
        // and the program quits as Quit does.
        MasterPasswordField.setText("");
        Hide();
        return;
    }
    if (Store::serviceNames.empty()) {
        MainWindow_ImplicitInstance().QuickStartHelpTimer.setMode(fw::Timer::Mode::Single);
    } else if (Store::getNewsOnLaunch) {
        StatusText.setText("Status: Getting news from Internet...");
        StatusText.Refresh();
        RemoveStatusMsgTimer.setMode(fw::Timer::Mode::Single);
        if (Login::takeNewsFetch()) Login::loginServices().getLatestNews();
    }
    Login::loginServices().alignSchedulerCounters();
    Login::isUnlocked = true;
    MasterPasswordField.setText("");
    StatusText.setText("");
    ServiceLoadProgressBar.setVisible(false);
    Hide();
}

void MasterPasswordDialog::UserAccountPopupMenu_Change() {
    if (!isUserAccountPopopMenu) return;
    isUserAccountPopopMenu = false;
    const std::string choice = UserAccountPopupMenu.Text();

    // What the account being left changed since its last write goes to its
    // file first: the load below replaces the store in memory.
    Login::saveAccountBeingLeft();

    Module1::writeMonitorLine("Flushing any sync in progress for user: " + Store::currentUserName);
    Login::masterWindowMoved = false;
    Store::isVaultLoaded = false;

    MainWindow& main = MainWindow_ImplicitInstance();
    main.QuarterMinuteTimer.setMode(fw::Timer::Mode::Off);
    main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Off);
    Login::loginServices().stopDistributionActivity();

    Login::keepSyncTimeStamps(Store::currentUserName, choice);

    QuitButton.setEnabled(false);
    EnterButton.setEnabled(false);
    MasterPasswordRecoveryButton.setEnabled(false);
    UserAccountPopupMenu.setEnabled(false);
    MasterPasswordField.setEnabled(false);
    ControlsLock unlockControls([this] {
        EnterButton.setEnabled(true);
        MasterPasswordRecoveryButton.setEnabled(true);
        MasterPasswordField.setEnabled(true);
        QuitButton.setEnabled(true);
        UserAccountPopupMenu.setEnabled(Store::autoSyncToDesktop);
        SelectedUserNameAccount = "";
    });

    const Login::AccountFile chosen = Login::chooseAccountFile(choice, main.PrefFolderFolderItem,
                                                               Login::loginServices().dataFolder());
    SelectedUserNameAccount = chosen.selectedAccount;
    if (chosen.found) {
        Store::accountPrefsFile = chosen.file;
        Login::loginServices().openDocument(Store::accountPrefsFile);
        // Accounts are managed only while the default account is loaded.
        PreferencesDialog_ImplicitInstance().UserAccountGroupBox.setEnabled(
            !App::portableBuild && fw::equalsCI(choice, "Default"));
    }
    StatusText.setText(Login::accountSwitchStatus(chosen.found, choice));
    RemoveStatusMsgTimer.setMode(fw::Timer::Mode::Single);
}
