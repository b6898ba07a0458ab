// The online account window's commands: Sync Now, Stop and Close, the key
// filters, the PIN pad, Generate PIN and Clear PIN, and the unmask buttons.
#include <string>

#include "util/logs.h"
#include "distribution/pseudo_jobs.h"
#include "editing/service_changes.h"
#include "framework/event_loop.h"
#include "framework/random.h"
#include "framework/text.h"
#include "framework/ui/unmask_toggle.h"
#include "onlinesync/online_sync_dialog.h"
#include "onlinesync/online_sync_replies.h"
#include "store/online_sync_state.h"
#include "store/preferences_state.h"
#include "store/store_state.h"
#include "util/key_utils.h"

namespace OnlineSync {
// Defined in online_sync_dialog_requests.cpp; a parameter list changed there must change here too,
// or the program no longer links.
bool accountFieldsFit(OnlineSyncDialog& window);
}

namespace {

constexpr int kPinNumbers = 8;
// Exclusive, so that the largest number drawn is 65535, the top of the range Sync Now's error
// message names.
constexpr uint64_t kPinNumberBound = 65536;

// The result is what the KeyDown handlers return: true for a key the field must not take. The
// length test keeps out a longer string such as "abc", which the search alone would find.
bool refusedKey(const std::string& key) {
    const bool accepted =
        (fw::len(key) == 1 && fw::inStr(1, "abcdefghijklmnopqrstuvwxyz1234567890", key) > 0) ||
        Module1::itsAControlKey(key);
    return !accepted;
}

}  // namespace

// Both tests return before anything is stored or disabled, so a refused press leaves the window
// ready for another try.
void OnlineSyncDialog::SyncNowButton_Action() {
    if (!OnlineSync::accountFieldsFit(*this)) return;
    if (!Distribution::isValidEncryptionPIN(EncryptPasswordField.Text())) {
        StatusText.setText(
            "Error: The 'Encryption PIN' must be made up of 8 numbers from 0-65535 separated by "
            "commas.");
        return;
    }
    OnlineSync::onlineSyncUsername = UsernameField.Text();
    OnlineSync::onlineSyncPassword = PasswordField.Text();
    OnlineSync::onlineEncryptSyncPassword = EncryptPasswordField.Text();
    enableControls(false);
    // Nothing clears a pressed Stop when its sync ends. Left set, it would make downloadAnswered
    // end this new sync after the download instead of queueing the upload.
    StopButtonPressed = false;
    StatusText.setText(
        "Status: Starting online synchronization (this may take up to 45 seconds to complete)...");
    Module1::writeMonitorLine("OnlineSync - Queueing sync for user: " + Store::currentUserName);
    Distribution::setupOnlineSyncJobs();
}

// The caption decides what a press does: enableControls writes "Stop" for a running sync and
// "Close" otherwise, so the text there and the one tested here must stay the same.
void OnlineSyncDialog::MyCloseButton_Action() {
    if (MyCloseButton.Caption() == "Stop") {
        MyCloseButton.setEnabled(false);
        StopButtonPressed = true;
        StatusText.setText("Status: Stopping online synchronization...");
        // Nothing the sync has queued goes out; a request already out ends
        // the sync with its reply, under the guard.
        if (OnlineSync::stopSync()) return;
        // Tells SocketTimeoutTimer_Action that the timer now guards a stopped sync: it then gives
        // the controls back without closing SyncSocket. Switching the timer off first arms it anew
        // even if an account request's time-out was still running.
        stopGuardRunning = true;
        SocketTimeoutTimer.setMode(fw::Timer::Mode::Off);
        SocketTimeoutTimer.setMode(fw::Timer::Mode::Single);
        return;
    }
    // Closing keeps the fields as they stand, without Sync Now's tests, and sets them all before
    // the data file is written.
    OnlineSync::onlineSyncUsername = UsernameField.Text();
    OnlineSync::onlineSyncPassword = PasswordField.Text();
    OnlineSync::onlineEncryptSyncPassword = EncryptPasswordField.Text();
    Store::onlineSyncEveryDay = SyncEveryDayCheckBox.Value();
    Store::onlineSyncTime = SyncTimePopupMenu.Text();
    // The writer skips the write while the vault is not loaded.
    Editing::writeDataFile();
    Hide();
}

// Tab is answered before the filter and goes back and forth between username and password; from
// the PIN field it leads to the username.
bool OnlineSyncDialog::UsernameField_KeyDown(const std::string& key) {
    if (key == "\t") {
        PasswordField.SetFocus();
        return true;
    }
    return refusedKey(key);
}

bool OnlineSyncDialog::PasswordField_KeyDown(const std::string& key) {
    if (key == "\t") {
        UsernameField.SetFocus();
        return true;
    }
    return refusedKey(key);
}

bool OnlineSyncDialog::EncryptPasswordField_KeyDown(const std::string& key) {
    if (key == "\t") {
        UsernameField.SetFocus();
        return true;
    }
    return refusedKey(key);
}

void OnlineSyncDialog::appendToPIN(const std::string& text) {
    EncryptPasswordField.setText(EncryptPasswordField.Text() + text);
}

void OnlineSyncDialog::PINPadButtonBack_Action() {
    const std::string pin = EncryptPasswordField.Text();
    if (pin.empty()) return;
    // A blank at the end is the comma key's separator: both go.
    const int64_t keep = fw::len(pin) - (fw::right(pin, 1) == " " ? 2 : 1);
    // "12, " has 4 characters and ends in a blank, so 2 are kept: "12". The next press keeps 1:
    // "1". A lone blank would give -1, hence the floor of 0.
    EncryptPasswordField.setText(fw::left(pin, keep < 0 ? 0 : keep));
}

void OnlineSyncDialog::GeneratePINButton_Action() {
    std::string pin;
    for (int n = 0; n < kPinNumbers; ++n) {
        // Each number uniform over 0-65535, from the cryptographic source.
        pin += std::to_string(fw::randomBelow(kPinNumberBound));
        // Eight numbers take seven separators, none at the end; the longest PIN is 8 * 5 + 7 * 2 =
        // 54 characters.
        if (n < kPinNumbers - 1) pin += ", ";
        fw::yieldToEventLoop();
    }
    // Set once, after the loop: other events may run at each yield, and they never find a
    // half-made PIN in the field.
    EncryptPasswordField.setText(pin);
}

void OnlineSyncDialog::ClearPINButton_Action() {
    EncryptPasswordField.setText("");
}

// The timer goes along because its Action is what masks the field again.
void OnlineSyncDialog::DisplayPasswordButton_Action() {
    fw::ui::pressUnmask(PasswordField, DisplayPasswordTimer);
}

void OnlineSyncDialog::DisplayPasswordTimer_Action() {
    displayPWTimerAction();
}

void OnlineSyncDialog::displayPWTimerAction() {
    fw::ui::maskAgain(PasswordField);
}

// The PIN has a timer of its own, so that masking one field leaves the other alone.
void OnlineSyncDialog::DisplayEncryptPasswordButton_Action() {
    fw::ui::pressUnmask(EncryptPasswordField, DisplayEncryptPasswordTimer);
}

void OnlineSyncDialog::DisplayEncryptPasswordTimer_Action() {
    displayEncryptedPWTimerAction();
}

void OnlineSyncDialog::displayEncryptedPWTimerAction() {
    fw::ui::maskAgain(EncryptPasswordField);
}
