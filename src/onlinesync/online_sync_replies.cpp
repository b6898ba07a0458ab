#include "onlinesync/online_sync_replies.h"

#include <algorithm>

#include "util/logs.h"
#include "util/shell_state.h"
#include "delivery/floater_window.h"
#include "distribution/auto_distribution_dialog.h"
#include "distribution/distribution_state.h"
#include "distribution/job_table.h"
#include "framework/http_socket.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "misc/general_message_dialog.h"
#include "onlinesync/online_sync_dialog.h"
#include "store/preferences_state.h"
#include "store/store_state.h"
#include "styles/picture_items.h"

namespace OnlineSync {
namespace {

const char* const kDownload = "XXXOnlineSyncDownloadXXX";
const char* const kUpload = "XXXOnlineSyncUploadXXX";

void monitor(const std::string& line) {
    Module1::writeMonitorLine(line);
}

void status(const std::string& line) {
    OnlineSyncDialog_ImplicitInstance().StatusText.setText(line);
}

void distributionStatus(const std::string& line) {
    AutoDistributionDialog_ImplicitInstance().StatusText.setText(line);
}

// Stop's guard, when it runs, ends with the sync it guarded; an account
// request's time-out runs on.
void endStopGuard(OnlineSyncDialog& window) {
    if (!window.stopGuardRunning) return;
    window.stopGuardRunning = false;
    window.SocketTimeoutTimer.setMode(fw::Timer::Mode::Off);
}

std::string prefix() {
    return Distribution::jobStatusPrefix(Distribution::CurrentJobName);
}

// The run that owned the queue's head is over: the head goes, once.
void endRun() {
    using namespace Distribution;
    if (CurrentJobScheduled && !ImportExportQueue.empty()) removeQueueHead();
    CurrentJobScheduled = false;
    CurrentJobName.clear();
}

// The first queued upload of this sync; only that one goes.
void dropQueuedUpload() {
    auto& queue = Distribution::ImportExportQueue;
    for (auto at = queue.begin(); at != queue.end(); ++at) {
        if (fw::equalsCI(fw::mid(*at, 8), kUpload)) {
            queue.erase(at);
            return;
        }
    }
}

// A request of the sync is out, or its download is being merged: its end
// ends the sync.
bool requestUnderWay() {
    using namespace Distribution;
    return isOnlineSyncJob(CurrentJobName) && (RequestPending || Login::importMergeRunning);
}

// Every queued step of the sync, whoever queued it, but the head while its
// run is under way: that run's end removes it.
void dropQueuedSteps(bool headUnderWay) {
    auto& queue = Distribution::ImportExportQueue;
    const auto from = queue.begin() + (headUnderWay && !queue.empty() ? 1 : 0);
    queue.erase(
        std::remove_if(from, queue.end(),
                       [](const std::string& entry) { return isOnlineSyncJob(fw::mid(entry, 8)); }),
        queue.end());
}

// The five words every job's reply is tested with: its monitor line (empty
// for none) and status line. A web-address importer's word sets the window's
// lines too, but ends no sync: a pressed Stop stays for the sync it stopped.
bool endedByReplyWord(const std::string& reply, bool syncJob = true) {
    const std::string account = Store::currentUserName;
    const struct {
        const char* word;
        std::string monitorLine;
        const char* statusLine;
    } words[] = {
        {"SyncUploadSuccessful",
         prefix() +
             "Uploaded the updated online file to the server. Data synchronized successfully "
             "for user: " +
             account,
         "Status: Data synchronized successfully."},
        {"WrongUsernameOrPassword",
         prefix() + "Username or password incorrect for user: " + account + ". Terminating sync.",
         "Status: Username or password incorrect."},
        {"PWFileWriteError", "", "Status: File write failure."},
        {"PWFileReadError", "", "Status: File read failure."},
        {"InvalidParameterSize", "", "Status: Username/Password invalid."},
    };
    for (const auto& w : words) {
        if (!fw::equalsCI(reply, w.word)) continue;
        if (!w.monitorLine.empty()) monitor(w.monitorLine);
        if (syncJob) {
            endSync(w.statusLine);
        } else {
            status(w.statusLine);
            OnlineSyncDialog_ImplicitInstance().enableControls(true);
        }
        return true;
    }
    return false;
}

void showDecryptionMessage() {
    GeneralMessageDialog* message = App::generalMessageWindow;
    if (message == nullptr) message = &GeneralMessageDialog_ImplicitInstance();
    MainWindow& main = MainWindow_ImplicitInstance();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    int top = 100;
    int left = 100;
    if (main.Visible()) {
        top = Store::mainWindowVert + 40;
        left = Store::mainWindowHori + 40;
    } else if (floater.Visible()) {
        top = floater.Top() + floater.Height() + 40;
        left = floater.Left();
    }
    const std::string end = "\r";
    Module1::messageWindowTitle = "Sync Data Decryption Error";
    Module1::messageWindowText =
        "The downloaded sync data could not be decrypted with the default 'Encryption PIN'." + end +
        end +
        "Please select 'Online Synchronization' from the 'Sync' menu and press the 'Sync Now' "
        "button to check the PIN." +
        end + end +
        "You may need to clear the online file (press 'Clear Online File') and then press "
        "'Sync Now' again to restore your online sync data.";
    message->Show();
    message->setTitle(Module1::messageWindowTitle);
    message->MessageText.setText(Module1::messageWindowText);
    message->setTop(top);
    message->setLeft(left);
}

// The downloaded online file, imported and merged; true when it imported.
bool importedDownload(const std::string& reply) {
    MainWindow& main = MainWindow_ImplicitInstance();
    if (main.importReceivedText(reply) == "Success") {
        status("Status: File downloaded, now importing...");
        return true;
    }
    const fw::Picture warning = PictureItems::importwarningicon();
    main.ImportExportCanvas.setBackdrop(warning);
    FloaterWindow_ImplicitInstance().ImportExportCanvas.setBackdrop(warning);
    main.ImportExportIconTimer.setMode(fw::Timer::Mode::Single);
    if (!OnlineSyncDialog_ImplicitInstance().Visible() &&
        fw::equalsCI(Distribution::CurrentJobName, kDownload))
        showDecryptionMessage();
    return false;
}

void downloadAnswered(bool good) {
    OnlineSyncDialog& window = OnlineSyncDialog_ImplicitInstance();
    if (window.StopButtonPressed) {
        endSync("Status: User stopped synchronization.");
    } else if (good) {
        Distribution::ImportExportQueue.push_back(std::string("Export ") + kUpload);
    } else {
        monitor("OnlineSync - 'Encryption PIN' incorrect for the online file. Terminating sync.");
        endSync(
            "Status: 'Encryption PIN' incorrect for online file!!! Check the PIN and try again, or "
            "press the 'Clear Online File' button (online file may be corrupt, and this will "
            "reset it).");
    }
}

// A status but 200: the sync cannot go on, and its entries leave the queue.
void failedStatus(int httpStatus) {
    const std::string code = std::to_string(httpStatus);
    const bool download = fw::equalsCI(Distribution::CurrentJobName, kDownload);
    if (httpStatus == 404 && download) {
        distributionStatus("Error: script missing from Quillon Software web server.");
    } else if (httpStatus == 404) {
        monitor(prefix() + "Import file not found on web server");
    } else {
        distributionStatus("Error: Web server HTTP code: " + code);
        monitor("OnlineSync - Server returned the error code: " + code);
    }
    // The head first: it may be the upload itself.
    endRun();
    dropQueuedUpload();
    endSync("Error: Online server HTTP code: " + code);
}

// A status-200 body that is none of the five words: the download's online
// file or "PWFileNotExists"; anything else ends the sync.
void answeredBeyondWords(const std::string& reply) {
    using namespace Distribution;
    const bool download =
        fw::equalsCI(CurrentJobName, kDownload) && fw::equalsCI(CurrentJobType, "Import");
    if (reply.empty()) {
        endSync("Error: Empty reply from online server.");
    } else if (!download) {
        endSync("Error: Unknown reply from online server.");
    } else if (fw::equalsCI(reply, "PWFileNotExists")) {
        monitor(prefix() + "Online file does not yet exist on server.");
        status("Status: File check in progress...");
        downloadAnswered(true);
    } else {
        downloadAnswered(importedDownload(reply));
    }
}

const char* const kTimedOut = "Error: The online server did not answer in time.";

// What a failed request tells, as the web importer's log names its cause. A
// reply that broke off or outgrew its cap came from a server that was
// reached.
const char* failureLine(int code) {
    switch (code) {
        case fw::HTTPSocket::kErrorBodyCutShort:
            return "Error: The online server's reply was cut short or malformed.";
        case fw::HTTPSocket::kErrorTooLarge:
            return "Error: The online server's reply was too large.";
        case fw::HTTPSocket::kErrorTimedOut:
            return kTimedOut;
        default:
            return "Error: Could not connect to online server.";
    }
}

}  // namespace

bool answeredWithReplyWord(const std::string& reply) {
    if (endedByReplyWord(reply, false)) return true;
    if (!fw::equalsCI(Distribution::CurrentJobType, "Import") ||
        !fw::equalsCI(reply, "PWFileNotExists"))
        return false;
    monitor(prefix() + "Online file does not yet exist on server.");
    status("Status: File check in progress...");
    return true;
}

bool isOnlineSyncJob(const std::string& jobName) {
    return fw::equalsCI(jobName, kDownload) || fw::equalsCI(jobName, kUpload);
}

void endSync(const std::string& line) {
    OnlineSyncDialog& window = OnlineSyncDialog_ImplicitInstance();
    if (!line.empty()) window.StatusText.setText(line);
    // The stopped sync is over: Stop's guard has nothing left to guard. The
    // pressed Stop stays until Sync Now starts a sync again.
    endStopGuard(window);
    window.enableControls(true);
}

bool stopSync() {
    const bool underWay = requestUnderWay();
    dropQueuedSteps(underWay && Distribution::CurrentJobScheduled);
    if (underWay) return false;
    endSync("Status: User stopped synchronization.");
    return true;
}

void importSocketConnected() {
    status(fw::equalsCI(Distribution::CurrentJobName, kDownload)
               ? "Status: Downloading data..."
               : "Status: Uploading synchronized data...");
}

void importSocketPageReceived(int httpStatus, const std::string& content) {
    if (httpStatus != 200) {
        failedStatus(httpStatus);
        return;
    }
    // Compared as a whole: nothing is trimmed.
    if (!endedByReplyWord(content)) answeredBeyondWords(content);
    endRun();
}

void importSocketError(int code) {
    dropQueuedUpload();
    endSync(failureLine(code));
}

void importSocketTimedOut() {
    OnlineSyncDialog& window = OnlineSyncDialog_ImplicitInstance();
    if (isOnlineSyncJob(Distribution::CurrentJobName)) window.StatusText.setText(kTimedOut);
    endStopGuard(window);
    window.enableControls(true);
}

}  // namespace OnlineSync
