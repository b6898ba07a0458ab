// The ends of a request on the import socket: a web-address importer's
// reply, a failed connection and the time-out. Every end of a queued run
// removes the queue's head once, so that a failing server never holds the
// queue; the online-sync jobs' replies go to the online synchronisation.
#include <string>

#include "util/logs.h"
#include "cxserver/cx_server_monitor_dialog.h"
#include "delivery/floater_window.h"
#include "distribution/auto_distribution_dialog.h"
#include "distribution/distribution_file_import.h"
#include "distribution/distribution_state.h"
#include "distribution/import_request.h"
#include "distribution/job_table.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"
#include "onlinesync/online_sync_replies.h"
#include "store/distribution_job_table.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "styles/picture_items.h"

namespace {

void monitor(const std::string& line) {
    Module1::writeMonitorLine(line);
}

void status(const std::string& line) {
    AutoDistributionDialog_ImplicitInstance().StatusText.setText(line);
}

// The run owned the queue's head: it goes, once.
void removeScheduledHead() {
    using namespace Distribution;
    if (CurrentJobScheduled) removeQueueHead();
    CurrentJobScheduled = false;
}

// What a request's error tells, in the log and in the status line. A reply
// that broke off or outgrew the cap came from a server that was reached:
// the file was not downloaded, and what came of it is not imported.
struct ErrorWords {
    const char* log;
    const char* status;
};

ErrorWords errorWords(int code) {
    switch (code) {
        case fw::HTTPSocket::kErrorBodyCutShort:
            return {"Could not download CXD file", "Error: Could not download CXD file"};
        case fw::HTTPSocket::kErrorTooLarge:
            return {"Web server reply too large", "Error: Web server reply too large"};
        default:
            return {"Could not connect to web server", "Error: Could not connect to Web server"};
    }
}

}  // namespace

void MainWindow::bindImportSocketHandlers() {
    CX_HANDLE(ImportHTTPSocket, Connected);
    CX_HANDLE(ImportHTTPSocket, PageReceived);
    CX_HANDLE(ImportHTTPSocket, Error);
    CX_HANDLE_TIMER(ImportTimeoutTimer);
    // The exports' replies are read on this socket too, not only the
    // imports' files.
    ImportHTTPSocket.setMaxBodyBytes(Distribution::kMaxImportBodyBytes);
}

void MainWindow::ImportHTTPSocket_Connected() {
    status("Status: Connected to Web server...");
    if (OnlineSync::isOnlineSyncJob(Distribution::CurrentJobName))
        OnlineSync::importSocketConnected();
}

std::string MainWindow::importReceivedText(const std::string& reply, bool* damaged) {
    using namespace Distribution;
    const std::string prefix = jobStatusPrefix("");
    monitor(prefix + "Online file downloaded from server for user: " + Store::currentUserName);
    std::string result = autoImportFolderItem({}, reply, CurrentJobName, damaged);
    if (result == "ErrorMasterPasswordMismatch" && !Login::masterPasswordLast.empty()) {
        monitor(prefix +
                "Trying older 'Master Password' to decrypt import file (it was recently changed).");
        DistributionPassword = Login::masterPasswordLast;
        result = autoImportFolderItem({}, reply, CurrentJobName, damaged);
        if (result != "Success")
            monitor(prefix +
                    "Decryption of import file with older 'Master Password' unsuccessful.");
    }
    return result;
}

void MainWindow::ImportHTTPSocket_PageReceived(const std::string&, int httpStatus,
                                               const fw::HttpHeaders&, const std::string& content) {
    using namespace Distribution;
    ImportTimeoutTimer.setMode(fw::Timer::Mode::Off);
    RequestPending = false;
    if (OnlineSync::isOnlineSyncJob(CurrentJobName)) {
        OnlineSync::importSocketPageReceived(httpStatus, content);
        return;
    }

    const std::string code = std::to_string(httpStatus);
    if (httpStatus == 404) {
        status("Error: CXD file not found on Web server");
        removeScheduledHead();
        monitor(jobStatusPrefix("") + "Import file not found on web server");
        return;
    }
    if (httpStatus != 200) {
        status("Error: Web server HTTP code: " + code);
        monitor("OnlineSync - Server returned the error code: " + code);
        Module1::logAutoImportError(CurrentJobName, "Web server HTTP code: " + code);
        removeScheduledHead();
        return;
    }

    // The sync service's words are no distribution file, wherever they came
    // from.
    if (!CurrentJobName.empty() && !OnlineSync::answeredWithReplyWord(content) &&
        fw::equalsCI(CurrentJobType, "Import") && !content.empty()) {
        if (importReceivedText(content) != "Success") {
            const fw::Picture warning = PictureItems::importwarningicon();
            ImportExportCanvas.setBackdrop(warning);
            FloaterWindow_ImplicitInstance().ImportExportCanvas.setBackdrop(warning);
            ImportExportIconTimer.setMode(fw::Timer::Mode::Single);
        }
    }
    removeScheduledHead();
    CurrentJobName.clear();
}

void MainWindow::ImportHTTPSocket_Error(int code) {
    using namespace Distribution;
    ImportTimeoutTimer.setMode(fw::Timer::Mode::Off);
    RequestPending = false;
    // A close after a complete reply: the reply has ended the run already.
    if (code == fw::HTTPSocket::kErrorConnectionLost) return;
    const ErrorWords words = errorWords(code);
    Module1::logAutoImportError(CurrentJobName, words.log);
    monitor(jobStatusPrefix("") + "HTTP network error (code: " + std::to_string(code) +
            ") occurred");
    removeScheduledHead();
    status(words.status);
    if (OnlineSync::isOnlineSyncJob(CurrentJobName)) OnlineSync::importSocketError(code);
}

void MainWindow::ImportTimeoutTimer_Action() {
    using namespace Distribution;
    RequestPending = false;
    ImportHTTPSocket.Close();
    CXServerMonitorDialog_ImplicitInstance().WriteMessage(
        "ImportTimeoutTimer - Timeout occurred on HTTP import");
    Module1::logAutoImportError(CurrentJobName, "Could not download CXD file (timeout)");
    removeScheduledHead();
    status("Error: Could not download CXD file (timeout)");
    OnlineSync::importSocketTimedOut();
}
