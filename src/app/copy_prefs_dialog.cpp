/*
 * Lays out the window and turns its controls into the three App values that the caller reads after
 * the modal run. Continue checks the fields, stores the values and hides the window; Event_Close
 * stores none of them. The unmask button works together with a one-shot timer: the button's action
 * shows the password, the timer's action masks it again.
 */
#include "app/copy_prefs_dialog.h"

#include "util/shell_state.h"
#include "login/master_password_state.h"
#include "util/error_box.h"

namespace {
constexpr const char* kPasswordNeeded =
    "Please uncheck the 'Auto-Sync To Desktop' checkbox, or enter the master password for "
    "the selected 'Sync To Username' account before pressing 'Continue'.";
}

CopyPrefsDialog::CopyPrefsDialog() : Window("CopyPrefsDialog") {
    setTitle("Desktop Installation Detected");
    setWidth(420);
    setHeight(288);
    setMinimumSize(64, 64);
    // 12, but the popup at the system's size.
    setTextSize(12);
    UserAccountPopupMenu.setTextSize(0);

    StaticText1.setBounds(24, 17, 375, 80);
    StaticText1.setMultiline(true);
    StaticText1.setText(
        "A desktop installation of Custodex was detected.\r\rIf you would like the preferences "
        "from your desktop installation copied to Roamdex, select your username and enter "
        "your master password below. Otherwise, leave it blank.");
    UserNameTitleText.setBounds(26, 110, 125, 20);
    UserAccountPopupMenu.setBounds(24, 132, 120, 22);
    // The list starts with one selected row, so the popup has an account to name even before the
    // caller refills it with the accounts it finds.
    UserAccountPopupMenu.AddRow("Default");
    UserAccountPopupMenu.setListIndex(0);
    MasterPasswordTitleText.setBounds(156, 110, 114, 20);
    PasswordField.setBounds(156, 131, 114, 22);
    PasswordField.setPassword(true);
    UnmaskButton.setBounds(277, 129, 27, 27);
    StaticText2.setBounds(24, 171, 375, 65);
    StaticText2.setMultiline(true);
    StaticText2.setText(
        "If you would like to automatically synchronize Roamdex to your desktop installation, "
        "check the checkbox below. This setting can be changed later in the preferences.");
    AutoSyncCheckBox.setBounds(24, 248, 200, 20);
    AutoSyncCheckBox.setValue(true);
    ContinueButton.setBounds(299, 245, 100, 25);
    ContinueButton.setDefault(true);

    CX_HANDLE(ContinueButton, Action);
    CX_HANDLE(UnmaskButton, MouseDown);
    CX_HANDLE(UnmaskButton, MouseUp);
    CX_HANDLE(UnmaskButton, Action);
    // The lambda holds this; the timer is a member, so it does not outlive the window it calls.
    DisplayPasswordTimer.setAction([this] { DisplayPasswordTimer_Action(); });
    CX_MENU_HANDLER(FileQuit);
}

void CopyPrefsDialog::ContinueButton_Action() {
    // Only synchronising needs the password: with the box unchecked an empty field is accepted. On
    // refusal nothing is stored and the window stays open. Whether a typed password is the right
    // one is not tested here.
    if (AutoSyncCheckBox.Value() && PasswordField.Text().empty()) {
        CommonModule::showMessage(kPasswordNeeded);
        return;
    }
    // Stored before Hide, since the caller reads these values once ShowModal returns; it clears
    // the password after use.
    App::copyPrefsPassword = PasswordField.Text();
    App::copyPrefsAutoSync = AutoSyncCheckBox.Value();
    App::copyPrefsUsername = UserAccountPopupMenu.Text();
    Login::DialogOpen = false;
    Hide();
}

bool CopyPrefsDialog::UnmaskButton_MouseDown(int x, int y) {
    return UnmaskButton.setButtonDownPict(x, y);
}

void CopyPrefsDialog::UnmaskButton_MouseUp(int x, int y) {
    UnmaskButton.setButtonUpPict(x, y);
}

// A second press leaves the password shown; only the timer masks it.
void CopyPrefsDialog::UnmaskButton_Action() {
    PasswordField.setPassword(false);
    PasswordField.Refresh();
    DisplayPasswordTimer.setMode(fw::Timer::Mode::Single);
}

void CopyPrefsDialog::DisplayPasswordTimer_Action() {
    PasswordField.setPassword(true);
    PasswordField.Refresh();
}

// Quit is swallowed while this window is in front.
bool CopyPrefsDialog::_FileQuit_Action() {
    return true;
}

void CopyPrefsDialog::Event_Close() {
    // Closing without Continue has to lower the flag too; the three answers keep the values they
    // had before.
    Login::DialogOpen = false;
}
