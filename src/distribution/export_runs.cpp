/*
 * Runs the three kinds of export: to a file, to the online service and to the CX Server. Each
 * first records itself as the current job, then builds or requests its data under
 * DistributionPassword or without one. The file export finishes here and reports its result at
 * once. The online export leaves a web request open, marked by RequestPending, while the CX Server
 * export only sends a command.
 */
#include "distribution/export_runs.h"

#include "cxserver/cx_server_command.h"
#include "distribution/auto_distribution_dialog.h"
#include "distribution/cx_server_runs.h"
#include "distribution/distribution_icon.h"
#include "distribution/distribution_state.h"
#include "distribution/pseudo_jobs.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"
#include "onlinesync/online_service.h"
#include "onlinesync/online_sync_dialog.h"
#include "store/data_file.h"
#include "store/distribution_job_table.h"
#include "store/master_store_text.h"
#include "store/online_sync_state.h"
#include "store/store_state.h"
#include "util/date_texts.h"
#include "util/logs.h"

namespace Distribution {
namespace {

// Called before any step that can fail, so the current job is named even when the run ends early.
void startExport(const DistributionJob& job, bool queued) {
    CurrentJobType = "Export";
    CurrentJobName = job.name;
    CurrentJobScheduled = queued;
}

void setStatus(const std::string& text) {
    AutoDistributionDialog_ImplicitInstance().StatusText.setText(text);
}

}  // namespace

void runFolderExport(const DistributionJob& job, const std::vector<std::string>& categories,
                     bool queued) {
    startExport(job, queued);
    const fw::FolderItem file = fileLocationItem(fw::mid(job.location, 8));
    if (!file.isSet()) return;

    const std::string text =
        CommonModule::buildDistributionNameValuePairs(categories, DistributionPassword);
    // The number of services comes from the text just built, so it is read after the build and
    // then used alike in the log, the monitor line and the status.
    const std::string count = fw::formatCount(static_cast<double>(Store::writtenServiceCount));
    // The writer replaces the file whole or not at all: with its gate closed
    // or a failed write the old file stays, and the answer is empty.
    if (CommonModule::writeEncryptedFile(file, text, true).empty()) {
        setStatus("Error: Could not overwrite CXD export file");
        return;
    }

    Module1::logActivity("");
    Module1::logActivity("Auto-export '" + job.name + "' completed at " + Module1::timeDateStamp() +
                         " (" + count + " services exported)");
    Module1::writeMonitorLine(jobStatusPrefix(job.name) + "Exported " + count +
                              " services under '" + job.name + "'");
    setStatus("Success: " + count + " services exported");
    showDistributionIcon(DistributionDirection::Export);
}

bool runOnlineServiceExport(const DistributionJob& job, bool queued) {
    const std::string address = OnlineSync::onlineServiceScriptUrl("putpwfile.php");
    startExport(job, queued);
    // Replaces the job's own password, which the runner had set, before the text is built with it.
    DistributionPassword = numberListToHex(OnlineSync::onlineEncryptSyncPassword);
    OnlineSyncDialog& online = OnlineSyncDialog_ImplicitInstance();
    online.StatusText.setText("Status: Attempting to connect to online server...");

    // No target file is given; the returned encrypted text is what gets posted.
    const std::string data = CommonModule::writeEncryptedFile(
        {}, CommonModule::buildDistributionNameValuePairs({}, DistributionPassword), true);
    if (data.empty()) {
        // An empty upload would replace the account's online file with
        // nothing.
        online.StatusText.setText("Error: Could not upload to online server.");
        return false;
    }
    showDistributionIcon(DistributionDirection::Export);

    MainWindow& main = MainWindow_ImplicitInstance();
    if (!OnlineSync::onlineServiceAuthorities().empty())
        main.ImportHTTPSocket.addCaCertificatesPem(OnlineSync::onlineServiceAuthorities());
    main.ImportHTTPSocket.setFormData({{"myusername", OnlineSync::onlineSyncUsername},
                                       {"mypassword", OnlineSync::onlineSyncPassword},
                                       {"mydata", data}});
    // The flag and the time-out are set before the post, because a request refused at once reports
    // through the same handlers. Setting them afterwards would mark a finished request as
    // outstanding.
    RequestPending = true;
    main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Single);
    main.ImportHTTPSocket.Post(address);
    // The flag is read back rather than answering true, so a request that has already ended during
    // the call gives false.
    return RequestPending;
}

bool runCXServerExport(const DistributionJob& job, bool queued) {
    startExport(job, queued);
    // No distribution text is built in this branch, so the job's password is not kept for it.
    DistributionPassword.clear();
    showDistributionIcon(DistributionDirection::Export);
    return sendCXServerCommand(CXServer::CXWriteData, job);
}

}  // namespace Distribution
