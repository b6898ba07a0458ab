// The online account window's account requests: verify, create and clear
// the online file, each one form post to the sync service whose reply body
// is a single result word.
#include <string>

#include "framework/text.h"
#include "onlinesync/online_service.h"
#include "onlinesync/online_sync_dialog.h"

namespace {

constexpr int64_t kMinAccountLength = 6;

struct ResultWord {
    const char* operation;
    const char* word;
    const char* status;
};

const ResultWord kResultWords[] = {
    {"CreateAccount", "AccountCreated", "Status: New account created."},
    {"CreateAccount", "AccountUpdated",
     "Status: Account Username/Password updated (multiple user online synchronization accounts "
     "are not supported)."},
    {"CreateAccount", "UsernamePasswordExists", "Status: Username already exists."},
    {"VerifyAccount", "UsernamePasswordVerified", "Status: Login successfully verified."},
    {"VerifyAccount", "PasswordFailed", "Status: Username exists, Password failed."},
    {"VerifyAccount", "AccountNotExist", "Status: Username does not exist."},
    {"ClearOnlineFile", "FileClearSuccessful",
     "Status: Online file successfully cleared. New 'Encryption PIN' will now be used for "
     "subsequent online synchronizations."},
    {"ClearOnlineFile", "WrongUsernameOrPassword",
     "Status: Login failure - Username/Password incorrect."},
};

}  // namespace

namespace OnlineSync {

// The same tests Sync Now makes first; false with the message shown.
bool accountFieldsFit(OnlineSyncDialog& window) {
    if (fw::len(window.UsernameField.Text()) < kMinAccountLength) {
        window.StatusText.setText(
            "Error: 'Login Username' must be between 6-40 characters in length.");
        return false;
    }
    if (fw::len(window.PasswordField.Text()) < kMinAccountLength) {
        window.StatusText.setText(
            "Error: 'Login Password' must be between 6-40 characters in length.");
        return false;
    }
    return true;
}

void sendAccountRequest(OnlineSyncDialog& window, const std::string& script,
                        const std::string& operation, const std::string& waiting) {
    if (!accountFieldsFit(window)) return;
    window.SyncSocket.setFormData(
        {{"myusername", window.UsernameField.Text()}, {"mypassword", window.PasswordField.Text()}});
    if (!onlineServiceAuthorities().empty())
        window.SyncSocket.addCaCertificatesPem(onlineServiceAuthorities());
    window.StatusText.setText(waiting);
    window.HTTPOperation = operation;
    window.SyncSocket.Post(onlineServiceScriptUrl(script));
    window.stopGuardRunning = false;
    window.SocketTimeoutTimer.setMode(fw::Timer::Mode::Off);
    window.SocketTimeoutTimer.setMode(fw::Timer::Mode::Single);
}

}  // namespace OnlineSync

void OnlineSyncDialog::VerifyLoginButton_Action() {
    OnlineSync::sendAccountRequest(*this, "verifyacc.php", "VerifyAccount",
                                   "Status: Verifying account...");
}

void OnlineSyncDialog::CreateAccountButton_Action() {
    OnlineSync::sendAccountRequest(*this, "createacc.php", "CreateAccount",
                                   "Status: Creating account...");
}

void OnlineSyncDialog::ClearOnlineFileButton_Action() {
    OnlineSync::sendAccountRequest(*this, "clearfile.php", "ClearOnlineFile",
                                   "Status: Clearing online file...");
}

void OnlineSyncDialog::SyncSocket_PageReceived(const std::string&, int httpStatus,
                                               const fw::HttpHeaders&, const std::string& content) {
    // A stopped sync's guard keeps running: only the request's own time-out
    // ends with its reply.
    if (!stopGuardRunning) SocketTimeoutTimer.setMode(fw::Timer::Mode::Off);
    if (httpStatus != 200) return;
    for (const ResultWord& r : kResultWords) {
        if (fw::equalsCI(HTTPOperation, r.operation) && fw::equalsCI(content, r.word)) {
            StatusText.setText(r.status);
            return;
        }
    }
}

void OnlineSyncDialog::SocketTimeoutTimer_Action() {
    StatusText.setText("Status: Timeout on Internet request.");
    // Stop's guard gives the controls back, but the pressed Stop stays: the
    // stopped sync's download may answer later and must upload nothing. An
    // account request in flight still has its answer to come.
    if (stopGuardRunning)
        stopGuardRunning = false;
    else
        SyncSocket.Close();
    enableControls(true);
}
