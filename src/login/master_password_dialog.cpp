#include "login/master_password_dialog.h"

#include <QFont>
#include <initializer_list>

namespace {

constexpr int kWidth = 262;
constexpr int kHeight = 114;
constexpr int kTextSize = 12;
constexpr int kMasterPasswordLimit = 60;

constexpr int kFocusPeriodMs = 1000;
constexpr int kRemoveStatusPeriodMs = 4000;
// Four steps of the slide to the saved position, a quarter second apart.
constexpr int kMovePeriodMs = 250;

}  // namespace

MasterPasswordDialog::MasterPasswordDialog()
    : Window("MasterPasswordDialog"),
      FocusTimer(kFocusPeriodMs),
      RemoveStatusMsgTimer(kRemoveStatusPeriodMs),
      MasterPasswordDialogMoveTimer(kMovePeriodMs) {
    // The start-up replaces the title by the main window's.
    setTitle("Custodex");
    // A document window of fixed size with a close box and a minimise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedDesignSize(kWidth, kHeight);

    // Labels, buttons and the field at 12; the popup keeps the system's
    // size.
    for (fw::ui::Control* control : std::initializer_list<fw::ui::Control*>{
             &MasterPasswordField, &MasterPasswordTitleText, &EnterButton, &QuitButton, &StatusText,
             &UserNameTitleText}) {
        control->setTextSize(kTextSize);
    }

    // The account at the left, the password at the right, the status line
    // across, and along the bottom Quit, the progress bar, Enter and the key.
    UserNameTitleText.setBounds(10, 6, 118, 20);
    UserAccountPopupMenu.setBounds(10, 27, 118, 24);
    MasterPasswordTitleText.setBounds(136, 6, 116, 20);
    MasterPasswordField.setBounds(136, 28, 116, 22);
    StatusText.setBounds(10, 55, 242, 18);
    QuitButton.setBounds(10, 80, 70, 25);
    ServiceLoadProgressBar.setBounds(86, 87, 48, 12);
    EnterButton.setBounds(140, 80, 70, 25);
    MasterPasswordRecoveryButton.setBounds(222, 76, 32, 32);

    MasterPasswordField.setPassword(true);
    MasterPasswordField.setLimitText(kMasterPasswordLimit);
    EnterButton.setDefault(true);
    UserAccountPopupMenu.AddRow("Default");
    UserAccountPopupMenu.setListIndex(0);
    ServiceLoadProgressBar.setMaximum(100);
    ServiceLoadProgressBar.setValue(0);
    ServiceLoadProgressBar.setVisible(false);

    bindHandlers();
}
