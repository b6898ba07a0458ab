// The settings stored at once by their own controls, the fields stored at
// Close, and the Close button's checks and save.
#include <cmath>

#include "util/edition.h"
#include "util/shell_state.h"
#include "editing/service_changes.h"
#include "framework/text.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "prefs/preferences_dialog.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "util/error_box.h"

namespace {

constexpr const char kAutoLockRefused[] =
    "The minimum auto-lock time is 20 seconds, and the maximum is 1800 seconds (30 minutes). "
    "Enter '0' to disable the auto-lock.";
// A size of 0 would make every generated password empty.
constexpr const char kPasswordSizeRefused[] =
    "The password size must be between 1 and 1000 characters.";

// Both ends of each range are allowed: 20 and 1800 seconds pass, 19 and 1801 do not.
constexpr int kShortestAutoLock = 20;
constexpr int kLongestAutoLock = 1800;
constexpr int kShortestPassword = 1;
constexpr int kLongestPassword = 1000;
constexpr double kMillisecondsPerSecond = 1000;

// The whole number a field's text begins with; 0 for none.
double wholeNumberOf(const std::string& text) {
    return std::trunc(fw::val(text));
}

}  // namespace

void PreferencesDialog::MaskPasswordsCheckBox_Action() {
    // Stored before the labels are redone, so the main window can show the change while this
    // dialog is still open.
    Store::maskPasswords = MaskPasswordsCheckBox.Value();
    MainWindow_ImplicitInstance().changeServiceLabels();
}

// PrefCloseButton_Action reads this value later, when it enables or disables the login's account
// popup in a portable build.
void PreferencesDialog::AutoSyncCheckBox_Action() {
    Store::autoSyncToDesktop = AutoSyncCheckBox.Value();
}

void PreferencesDialog::AutoEnterKeyPressCheckBox_Action() {
    Store::autoEnterKeyPress = AutoEnterKeyPressCheckBox.Value();
}

void PreferencesDialog::GetNewsOnLaunchCheckBox_Action() {
    Store::getNewsOnLaunch = GetNewsOnLaunchCheckBox.Value();
}

// A radio button reports its deselection too; only the one selected names
// the setting.
void PreferencesDialog::HexadecimalRadioButton_Action() {
    if (HexadecimalRadioButton.Value()) Store::passwordGeneratorType = "Hexadecimal";
}

void PreferencesDialog::AlphanumericRadioButton_Action() {
    // The stored text has a capital N, unlike the button's caption.
    if (AlphanumericRadioButton.Value()) Store::passwordGeneratorType = "AlphaNumeric";
}

void PreferencesDialog::NumericRadioButton_Action() {
    if (NumericRadioButton.Value()) Store::passwordGeneratorType = "Numeric";
}

void PreferencesDialog::CopyToClipboardRadioButton_Action() {
    if (CopyToClipboardRadioButton.Value()) Store::usernamePasswordTransferType = "CopyToClipboard";
}

void PreferencesDialog::DragAndDropRadioButton_Action() {
    if (DragAndDropRadioButton.Value()) Store::usernamePasswordTransferType = "DragAndDrop";
}

void PreferencesDialog::TimedPasteRadioButton_Action() {
    if (TimedPasteRadioButton.Value()) Store::usernamePasswordTransferType = "TimedPaste";
}

// Both checks come before the first assignment, so a refused value changes no setting here and
// writes no file.
void PreferencesDialog::PrefCloseButton_Action() {
    const double autoLock = fw::val(AutoLockTimeField.Text());
    const double autoLockSeconds = std::trunc(autoLock);
    // 0 skips the range test, as it turns the auto-lock off; an empty field also reads as 0. A
    // typed 15 is refused.
    if (autoLockSeconds != 0 &&
        (autoLockSeconds < kShortestAutoLock || autoLockSeconds > kLongestAutoLock)) {
        CommonModule::showMessage(kAutoLockRefused);
        return;
    }
    const double size = wholeNumberOf(PasswordSizeField.Text());
    // An empty field reads as 0 and is refused, so the cast to int32_t below sees only 1 to 1000.
    if (size < kShortestPassword || size > kLongestPassword) {
        CommonModule::showMessage(kPasswordSizeRefused);
        return;
    }
    // Typed in seconds, kept in milliseconds: 20 becomes 20000. setOtherPrefControls divides by
    // the same factor.
    Login::autoLockTime = autoLock * kMillisecondsPerSecond;
    Store::passwordSize = static_cast<int32_t>(size);
    // One digit at most: the whole number fits.
    Store::timedPasteTime = static_cast<int32_t>(wholeNumberOf(TimedPasteField.Text()));
    Store::buttonStyleName = ButtonStyleMenu.Text();
    // Comes after the assignments above, so that the new values are in place when the file is
    // written.
    Editing::writeDataFile();
    // The login's account popup needs both the preferences folder and auto-sync, so it is set
    // again here in case the auto-sync check box was changed.
    if (App::portableBuild) {
        MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu.setEnabled(
            App::isPrefFolderAvailable && Store::autoSyncToDesktop);
    }
    // A name typed but not added as an account is dropped.
    UserAccountField.setText("");
    Login::DialogOpen = false;
    Hide();
}

// Event_Open calls this once the store is loaded. An auto-lock time of 1200000 milliseconds
// appears as 1200 seconds.
void PreferencesDialog::setOtherPrefControls() {
    AutoLockTimeField.setText(fw::formatHash(Login::autoLockTime / kMillisecondsPerSecond));
    MaskPasswordsCheckBox.setValue(Store::maskPasswords);
    AutoSyncCheckBox.setValue(Store::autoSyncToDesktop);
}
