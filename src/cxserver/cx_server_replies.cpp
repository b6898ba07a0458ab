/*
 * Takes in the CX Server's pages and socket errors, acts on them and winds up the request. A
 * page's encoded part is cut out, decrypted and read field by field; a 200 page then goes by its
 * reply word to a handler that changes the stored settings, the dialog or the run queue, and
 * endOfRequest closes the socket and clears the pending flags. Handlers depend on shared state
 * left by earlier steps: cxsFirstContact chooses between showing and checking the server's
 * identity, and cxsRestoreMode between restoring and merging downloaded data.
 */
#include "cxserver/cx_server_replies.h"

#include "util/logs.h"
#include "cxserver/cx_server_address.h"
#include "cxserver/cx_server_codec.h"
#include "cxserver/cx_server_command.h"
#include "cxserver/cx_server_dialog.h"
#include "cxserver/cx_server_monitor_dialog.h"
#include "cxserver/cx_server_restore.h"
#include "cxserver/cx_server_state.h"
#include "distribution/auto_distribution_dialog.h"
#include "distribution/distribution_file_import.h"
#include "distribution/distribution_state.h"
#include "distribution/job_table.h"
#include "distribution/pseudo_jobs.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"
#include "onlinesync/online_sync_dialog.h"
#include "store/cxserver_settings.h"
#include "store/distribution_job_table.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "util/date_texts.h"

namespace CXServer {

namespace {

// These lines go to the trace window, whose WriteMessage drops them while it is hidden; monitor()
// below writes through Module1 instead.
void cxMonitor(const std::string& text) {
    CXServerMonitorDialog_ImplicitInstance().WriteMessage(text);
}

void monitor(const std::string& text) {
    Module1::writeMonitorLine(text);
}

std::string syncPrefix() {
    return Distribution::jobStatusPrefix("XXXCXServerSync");
}

CXServerDialog& window() {
    return CXServerDialog_ImplicitInstance();
}

void status(const std::string& text) {
    window().setStatusLabel(text);
}

bool is(const std::string& a, const char* b) {
    return fw::equalsCI(a, b);
}

// A reply's sync period that differs from the stored one is stored, saved
// and given to the sync jobs.
void takeSyncPeriod(const std::string& period) {
    // An unchanged period ends here, so ordinary replies neither save the preferences nor set up
    // the jobs again. A new one must be stored first, because neither call below is given the
    // period.
    if (period == Store::CXServerNextSyncPeriod) return;
    Store::CXServerNextSyncPeriod = period;
    CommonModule::saveCXServerPrefs();
    Distribution::setupCXServerSyncJobs();
}

// 100 for "Error404" and any word that is no import result word, else 0.
int importErrorCode(const std::string& result) {
    // The words listed give 0 even where they name an error: "ErrorFileFormat" is reported as code
    // 0, "Error404" as code 100.
    for (const char* word :
         {"Success", "ErrorGeneral", "ErrorFileNotReadable", "ErrorStreamNotReadable",
          "ErrorPrefStrEmpty", "ErrorFileFormat", "ErrorTimeStampInvalid",
          "ErrorDecryptForDistribution", "ErrorDecryptPreferences", "ErrorMasterPasswordMismatch"})
        if (is(result, word)) return 0;
    return 100;
}

// The server address test of a revalidation: the host the server states is
// the host the client reached it at (a server that states none passes).
bool sameServerHost(const std::string& statedAddress) {
    // Both addresses go through addressHost, so only their host parts have to agree.
    return statedAddress.empty() ||
           addressHost(statedAddress) == addressHost(Store::CXServerIPAddress);
}

void onValidate(const std::string& text, const std::string& statusWord) {
    // A refused validation is only shown. It leaves cxsFirstContact as it was, so a later success
    // can still count as first contact.
    if (!is(statusWord, "ValidateSuccess")) {
        status("CX Server reply: " + statusWord);
        return;
    }
    CXServerDialog& w = window();
    // On first contact the identity is kept in the cxsReply variables and shown, but not stored:
    // takeOverRegistration stores it when the user registers. With the flag cleared, a further
    // validation is compared with the stored identity instead.
    if (cxsFirstContact) {
        cxsFirstContact = false;
        cxsReplyOrganisation = replyField(text, "CXSOrganization");
        cxsReplyIPAddress = replyField(text, "CXSIPAddress");
        cxsReplyComputerName = replyField(text, "CXSComputerName");
        cxsReplySignature = replyField(text, "CXSComputerSignature");
        cxsReplyNextSyncPeriod = replyField(text, "CXSNextSyncPeriod");
        w.OrganizationLabel.setDataText(cxsReplyOrganisation);
        w.ServerIPAddressLabel.setDataText(cxsReplyIPAddress);
        w.ServerNameLabel.setDataText(cxsReplyComputerName);
        w.ServerSignatureLabel.setDataText(cxsReplySignature);
        w.RegisterWithCXSButton.setEnabled(true);
        status("CX Server details retrieved and displayed");
        return;
    }
    const std::string organisation = replyField(text, "CXSOrganization");
    const std::string address = replyField(text, "CXSIPAddress");
    const std::string computerName = replyField(text, "CXSComputerName");
    const std::string signature = replyField(text, "CXSComputerSignature");
    takeSyncPeriod(replyField(text, "CXSNextSyncPeriod"));
    // Organization, computer name and signature must equal the stored values exactly; only the
    // address may be left out. One mismatch ends the check without a message and without enabling
    // Register.
    if (organisation != Store::CXServerOrganisation || !sameServerHost(address) ||
        computerName != Store::CXServerComputerName ||
        signature != Store::CXServerComputerSignature)
        return;
    w.RegisterWithCXSButton.setEnabled(true);
    monitor(syncPrefix() + "CX Server revalidated at IP address '" + Store::CXServerIPAddress +
            "' at " + Module1::timeDateStamp());
}

void onUserLogin(const std::string& text, const std::string& statusWord) {
    CXServerDialog& w = window();
    if (is(statusWord, "NewRego") || is(statusWord, "UpdatedRego")) {
        const bool updated = is(statusWord, "UpdatedRego");
        // The offset is stored before the preferences are saved and the sync jobs set up below, so
        // that both steps find the new value.
        Store::CXServerNextSyncOffset = replyField(text, "CXSNextSyncOffset");
        status(updated ? "User details updated successfully"
                       : "New user details stored successfully");
        if (!updated) w.DoneButton.setCaption("Done");
        CommonModule::saveCXServerPrefs();
        Distribution::setupCXServerSyncJobs();
        // Only an updated registration goes on to the restore test; a new one is finished here.
        if (!updated) return;
        if (restoreNeeded()) {
            // Restore mode must be on before the data arrives, because onReadData looks at it to
            // choose between restoring and merging. A timer starts the next step, as this request
            // is still open: endOfRequest closes the socket only after this handler returns. The
            // button's caption waits for onReadData.
            cxsRestoreMode = true;
            w.CXSGetInitialDataTimer.setMode(fw::Timer::Mode::Single);
        } else {
            w.DoneButton.setCaption("Done");
        }
        return;
    }
    if (is(statusWord, "ErrorIncompatibleCXClient")) {
        status("Client incompatible to CX Server");
        return;
    }
    status("CX Server reply: " + statusWord);
}

// The server's data is a distribution file without a file.
std::string importServerData(const std::string& data) {
    return MainWindow_ImplicitInstance().autoImportFolderItem(fw::FolderItem(), data, "CXServer");
}

void importDownloadedData(const std::string& data) {
    std::string result = importServerData(data);
    // A password mismatch is tried once more with the previous master password, if one is kept.
    // DistributionPassword holds the older password afterwards; requestFields sets it anew when it
    // builds an upload.
    if (is(result, "ErrorMasterPasswordMismatch") && !Login::masterPasswordLast.empty()) {
        monitor(syncPrefix() +
                "Trying older 'Master Password' to decrypt import file (it was recently "
                "changed).");
        Distribution::DistributionPassword = Login::masterPasswordLast;
        result = importServerData(data);
        if (!is(result, "Success"))
            monitor(syncPrefix() +
                    "Decryption of import file with older 'Master Password' "
                    "unsuccessful.");
    }
    // The upload is queued only after a successful import, so that the data sent back includes
    // what was just downloaded. Every other result leaves the server's copy as it is.
    if (is(result, "Success")) {
        Distribution::ImportExportQueue.push_back(kUploadRun);
    } else if (is(result, "ErrorMasterPasswordMismatch")) {
        // Only the server holds this data: an upload now would put the data
        // of this machine over it.
        const std::string line = "'Master Password' incorrect for data file. No data imported.";
        monitor(syncPrefix() + line);
        Module1::logAutoImportError("CXServer", line + " Nothing was uploaded.");
    } else {
        monitor(syncPrefix() +
                "error occurred during sync. Code: " + std::to_string(importErrorCode(result)));
    }
}

void onReadData(const std::string& text, const std::string& statusWord) {
    const std::string data = replyField(text, "CXSData");
    replyField(text, "CXSWriteDate");
    takeSyncPeriod(replyField(text, "CXSNextSyncPeriod"));
    // The finished run leaves the queue whatever the status, so a refused read does not keep its
    // place. This comes before the branches below, which may push an upload that must stay queued.
    removeRunQueueHead();
    if (!is(statusWord, "ReadSuccess")) return;
    // A successful read without data leaves nothing to import. This machine's data is then queued
    // for upload, but only if service usernames are stored.
    if (data.empty()) {
        status("User details updated successfully");
        window().DoneButton.setCaption("Done");
        if (!Store::serviceUsernames.empty()) Distribution::ImportExportQueue.push_back(kUploadRun);
        return;
    }
    // In restore mode the data goes to restoreDataFile in place of the import, and no upload is
    // queued. If the restore answers false, the caption and the status line stay as they were.
    if (cxsRestoreMode) {
        if (restoreDataFile(data)) {
            window().DoneButton.setCaption("Done");
            status("User data restored from CX Server");
        }
        return;
    }
    importDownloadedData(data);
}

void onWriteData(const std::string& text, const std::string& statusWord) {
    takeSyncPeriod(replyField(text, "CXSNextSyncPeriod"));
    removeRunQueueHead();
    if (!is(statusWord, "WriteSuccess")) return;
    // The previous master password is dropped only after a confirmed upload. Until then
    // importDownloadedData may need it for data the server still holds under that password.
    Login::masterPasswordLast.clear();
    monitor(syncPrefix() +
            "Uploaded synced data file to CX Server. Data synchronized successfully.");
}

void dispatch(const std::string& text, const std::string& word, const std::string& statusWord) {
    cxMonitor("******-------- CXSCmdReply( " + word + " ) ---------******");
    if (is(word, "CXWriteData")) cxMonitor(std::string(57, '-'));
    // A ping is only traced, as its reply carries nothing to act on here. A word that matches no
    // command, an empty one included, ends in the last branch as a command error.
    if (is(word, "CXPing")) {
        cxMonitor("CXPing command received");
    } else if (is(word, "CXServerValidate")) {
        onValidate(text, statusWord);
    } else if (is(word, "CXUserLogin")) {
        onUserLogin(text, statusWord);
    } else if (is(word, "CXReadData")) {
        onReadData(text, statusWord);
    } else if (is(word, "CXWriteData")) {
        onWriteData(text, statusWord);
    } else {
        status("CX Server command error");
    }
}

void endOfRequest(const std::string& word) {
    MainWindow& main = MainWindow_ImplicitInstance();
    window().ConnectProgressWheel.setVisible(false);
    window().RegisterProgressWheel.setVisible(false);
    main.CXServerSocket.Close();
    main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Off);
    // The command's own time-out stops only if the reply names the last command sent. After
    // CXReadData, a late CXPing reply or an unreadable page with an empty word leaves it running.
    if (fw::equalsCI(cxsLastCommandWord, word)) {
        main.CXServerTimeoutTimer.setMode(fw::Timer::Mode::Off);
        cxMonitor("CXServerTimeoutTimer cleared on " + cxsLastCommandWord);
    }
    // Both flags are cleared whatever the word was, since the socket is closed by now.
    cxsCommandInFlight = false;
    Distribution::RequestPending = false;
}

// The encoded reply between the body's first "<Data>" and its first
// "</Data>"; false when a marker is missing or they stand the other way
// round.
bool encodedReply(const std::string& content, std::string& encoded) {
    const size_t start = content.find("<Data>");
    const size_t end = content.find("</Data>");
    // The 6 is the length of "<Data>". In "<Data>AB</Data>" start is 0 and end is 8, so 2
    // characters are taken from position 6. The last test keeps the unsigned length from wrapping
    // when the end marker comes first; "<Data></Data>" passes and gives an empty string.
    if (start == std::string::npos || end == std::string::npos || start + 6 > end) return false;
    encoded = content.substr(start + 6, end - start - 6);
    return true;
}

}  // namespace

void bindReplyHandlers(MainWindow& main) {
    main.CXServerSocket.Connected.bind("MainWindow.CXServerSocket_Connected",
                                       [] { CXServerSocket_Connected(); });
    main.CXServerSocket.HeadersReceived.bind("MainWindow.CXServerSocket_HeadersReceived",
                                             [](const fw::HttpHeaders& headers, int status) {
                                                 CXServerSocket_HeadersReceived(headers, status);
                                             });
    main.CXServerSocket.PageReceived.bind(
        "MainWindow.CXServerSocket_PageReceived",
        [](const std::string& url, int status, const fw::HttpHeaders& headers,
           const std::string& content) {
            CXServerSocket_PageReceived(url, status, headers, content);
        });
    main.CXServerSocket.Error.bind("MainWindow.CXServerSocket_Error",
                                   [](int code) { CXServerSocket_Error(code); });
    main.CXServerTimeoutTimer.setAction([] { CXServerTimeoutTimer_Action(); },
                                        "MainWindow.CXServerTimeoutTimer_Action");
    main.CXServerResendTimer.setAction([] { CXServerResendTimer_Action(); },
                                       "MainWindow.CXServerResendTimer_Action");
    main.ImportTimeoutTimer.setAction([] { importTimeoutTimerAction(); },
                                      "MainWindow.ImportTimeoutTimer_Action");
}

void CXServerSocket_Connected() {
    AutoDistributionDialog_ImplicitInstance().StatusText.setText(
        "Status: Connected to CX Server...");
    // The job name tells a download from an upload. Under any other name only the distribution
    // dialog's text changes.
    if (is(Distribution::CurrentJobName, "XXXCXServerSyncDownloadXXX"))
        OnlineSyncDialog_ImplicitInstance().StatusText.setText("Status: Downloading data...");
    else if (is(Distribution::CurrentJobName, "XXXCXServerSyncUploadXXX"))
        OnlineSyncDialog_ImplicitInstance().StatusText.setText(
            "Status: Uploading synchronized data...");
}

void CXServerSocket_HeadersReceived(const fw::HttpHeaders&, int) {}

void CXServerSocket_PageReceived(const std::string&, int httpStatus, const fw::HttpHeaders&,
                                 const std::string& content) {
    // Without an HTTP status the request is not over: the resend timer is to post it again.
    // Returning before endOfRequest keeps the command in flight and its time-outs running, which
    // limits how long this can go on.
    if (httpStatus == 0) {
        MainWindow_ImplicitInstance().CXServerResendTimer.setMode(fw::Timer::Mode::Single);
        return;
    }
    std::string word;
    // A 404 page is decoded too, because the server states a rejected address in its body; only a
    // 200 page is dispatched. Any other status leaves the word empty and goes straight to
    // endOfRequest.
    if (httpStatus == 200 || httpStatus == 404) {
        std::string encoded;
        if (encodedReply(content, encoded)) {
            const std::string text = decryptCXSCommand(encoded);
            word = replyField(text, "CXSCmdReply");
            replyField(text, "CXSTime");
            const std::string statusWord = replyField(text, "CXSStatus");
            if (httpStatus == 200)
                dispatch(text, word, statusWord);
            else if (is(statusWord, "Error 4"))
                status("Your IP address rejected by CX Server");
        }
    }
    // Every page with an HTTP status ends here, readable or not. The handlers have run by now, so
    // they work while the command still counts as in flight.
    endOfRequest(word);
}

void CXServerSocket_Error(int code) {
    MainWindow& main = MainWindow_ImplicitInstance();
    main.CXServerSocket.Close();
    main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Off);
    // Unlike endOfRequest, this stops the command's time-out without comparing words: after a
    // socket error there is no reply to match.
    main.CXServerTimeoutTimer.setMode(fw::Timer::Mode::Off);
    cxsCommandInFlight = false;
    Distribution::RequestPending = false;
    // A name that does not resolve, a refused connection and a failed
    // handshake all leave the user with a server that cannot be reached.
    if (code == fw::HTTPSocket::kErrorNameResolution || code == 22 ||
        code == fw::HTTPSocket::kErrorConnectionRefused || code == fw::HTTPSocket::kErrorTlsFailed)
        showCXServerUnreachable();
    cxMonitor("CX Server socket error: " + std::to_string(code));
    // A lost connection had been made before, so "Could not connect" would be untrue; it appears
    // only in the trace.
    if (code != fw::HTTPSocket::kErrorConnectionLost)
        Module1::logAutoImportError("CXServer", "Could not connect to CX Server");
}

}  // namespace CXServer
