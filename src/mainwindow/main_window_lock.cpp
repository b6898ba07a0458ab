// The main window's lock and login path: the lock button, the master
// password button, the one-second timer's auto-lock and
// displayMasterPasswordDialog, which asks for the master password and then
// brings the window in use back or makes the program quit.
#include "util/edition.h"
#include "delivery/floater_window.h"
#include "editing/add_service_dialog.h"
#include "framework/clipboard.h"
#include "framework/ui/handler_guard.h"
#include "login/auto_lock.h"
#include "login/login_flow.h"
#include "login/login_services.h"
#include "login/master_password_dialog.h"
#include "login/master_password_setup.h"
#include "login/master_password_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "login/master_recovery_user_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "store/data_file.h"
#include "store/main_window_in_use.h"
#include "store/master_store_text.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "util/guard.h"
#include "delivery/paste_cancel.h"

namespace {

constexpr int kEditorOffset = 20;

// A lock may come while other windows stay open: none of them keeps a
// password shown in clear behind the login window.
void maskShownPasswords() {
    for (fw::ui::Window* window : fw::ui::allWindows()) {
        if (auto* editor = dynamic_cast<AddServiceDialog*>(window)) {
            editor->DisplayPasswordTimer.setMode(fw::Timer::Mode::Off);
            editor->PasswordField.setPassword(true);
        } else if (auto* clues = dynamic_cast<MasterRecoveryEntryDialog*>(window)) {
            clues->DisplayPasswordTimer.setMode(fw::Timer::Mode::Off);
            clues->displayPWTimerAction();
        }
    }
}

}  // namespace

void MainWindow::bindLockHandlers() {
    CX_HANDLE(LockButton, Action);
    CX_HANDLE(LockButton, MouseDown);
    CX_HANDLE(LockButton, MouseUp);
    CX_HANDLE(MasterPasswordButton, Action);
    CX_HANDLE(MasterPasswordButton, MouseDown);
    CX_HANDLE(MasterPasswordButton, MouseUp);
    const std::string label = labelOf("SecondTimer_Action");
    SecondTimer.setAction(
        [this, label] { fw::ui::runHandler(label, [this] { SecondTimer_Action(); }); });
}

void MainWindow::clearClipboard() {
    Guarded("7", [] {
        fw::Clipboard& clipboard = fw::clipboard();
        if (clipboard.hasText() && clipboard.text() == MainWindowState::LastClipboardCopy)
            clipboard.setText("");
        MainWindowState::LastClipboardCopy.clear();
    });
}

void MainWindow::secureForLock() {
    maskShownPasswords();
    clearClipboard();
    Module1::cancelPasteForLock();
}

void MainWindow::lockProgram() {
    MasterPasswordDialog_ImplicitInstance().MasterPasswordRecoveryButton.setVisible(
        !Login::recoveryQuestions.empty());
    secureForLock();
    Login::isUnlocked = false;
    displayMasterPasswordDialog();
}

void MainWindow::LockButton_Action() {
    lockProgram();
}

bool MainWindow::LockButton_MouseDown(int x, int y) {
    return LockButton.setButtonDownPict(x, y);
}

void MainWindow::LockButton_MouseUp(int x, int y) {
    LockButton.setButtonUpPict(x, y);
}

bool MainWindow::MasterPasswordButton_MouseDown(int x, int y) {
    return MasterPasswordButton.setButtonDownPict(x, y);
}

void MainWindow::MasterPasswordButton_MouseUp(int x, int y) {
    MasterPasswordButton.setButtonUpPict(x, y);
}

void MainWindow::saveWindowStatesBeforeLogin() {
    if (!Store::windowStatesChanged) return;
    Store::windowStatesChanged = false;
    // The portable edition writes its data file only at quit. Only the vault
    // opened in this run, under its password, goes back to its file: before
    // a first login, or after another file was opened, what memory holds is
    // not that file's.
    if (App::portableBuild || !Store::isVaultLoaded || Login::masterPassword.empty()) return;
    // A save that fails is told with its reason; the lock goes on to the
    // login, so the program keeps running with the change in memory.
    Guarded("MainWindow.displayMasterPasswordDialog", [] {
        CommonModule::writeEncryptedFile(Store::accountPrefsFile,
                                         CommonModule::buildMasterNameValuePairs(
                                             Store::allCategoriesFilter, Login::masterPassword),
                                         false);
    });
}

void MainWindow::displayMasterPasswordDialog() {
    // A failure is told with its reason, never passed over in silence.
    Guarded("MainWindow.displayMasterPasswordDialog", [this] {
        Hide();
        FloaterWindow_ImplicitInstance().Hide();
        saveWindowStatesBeforeLogin();
        MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
        login.MasterPasswordField.setText("");
        login.StatusText.setText("");
        MasterRecoveryUserDialog& recovery = MasterRecoveryUserDialog_ImplicitInstance();
        recovery.AnswerField.setText("");
        recovery.StatusText.setText("");

        if (BypassMasterPasswordEntry) {
            Login::isUnlocked = true;
        } else if (!Login::masterPassword.empty() || !Store::coreVaultBlock.empty()) {
            Login::isLoginPending = true;
            login.ServiceLoadProgressBar.setVisible(false);
            login.FocusTimer.setMode(fw::Timer::Mode::Single);
            // The close box ends the login window: it is not touched after.
            login.ShowModal();
        } else {
            // Without a master password set the program does not run: the
            // set-up ended without one quits below, as Quit does.
            Login::isUnlocked = Module1::showMasterPasswordSetup();
        }
        BypassMasterPasswordEntry = false;

        if (!Login::isUnlocked) {
            Login::loginServices().quitProgram();
            return;
        }
        if (MainWindowState::mainWindowInUse)
            Show();
        else
            FloaterWindow_ImplicitInstance().Show();
        Module1::resetAutoLockDeadline();
    });
}

void MainWindow::MasterPasswordButton_Action() {
    MasterRecoveryEntryDialog& editor = MasterRecoveryEntryDialog_ImplicitInstance();
    editor.setLeft(Left() + kEditorOffset);
    editor.setTop(Top() + kEditorOffset);
    editor.CancelButton.setCaption("Cancel");
    Login::isLoginPending = true;
    Login::DialogOpen = true;
    // The password in force is never shown; an empty field at Save keeps it.
    editor.MasterPasswordField.setText("");
    editor.ShowModal();
}
