/*
 * Runs the shared editor as a blocking question: prepares its flags, shows it modally, then reads
 * its Saved flag as the answer.
 */
#include "login/master_password_setup.h"

#include "login/master_password_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "store/session_state.h"

namespace {

constexpr int kOffsetFromMainWindow = 20;
// The whole field, however long.
constexpr int kWholeField = 32767;

}  // namespace

namespace Module1 {

bool showMasterPasswordSetup() {
    MasterRecoveryEntryDialog& editor = MasterRecoveryEntryDialog_ImplicitInstance();
    editor.MasterPasswordField.SetFocus();
    editor.MasterPasswordField.setSelection(0, kWholeField);
    MainWindow& main = MainWindow_ImplicitInstance();
    editor.setLeft(main.Left() + kOffsetFromMainWindow);
    editor.setTop(main.Top() + kOffsetFromMainWindow);
    Login::isLoginPending = true;
    Login::DialogOpen = true;
    editor.MasterPasswordField.setText("");
    // Both flags must stand before ShowModal, which returns only once the editor is done. The same
    // instance serves later openings, so a true Saved left by an earlier one would turn a Cancel
    // into success.
    editor.NoPasswordInForce = true;
    editor.Saved = false;
    editor.ShowModal();
    editor.NoPasswordInForce = false;
    return editor.Saved;
}

}  // namespace Module1
