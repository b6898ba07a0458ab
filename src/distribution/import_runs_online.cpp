// The online service's download: the account's form posted to its script;
// the reply is the online file, or one of the service's reply words.
#include "distribution/distribution_state.h"
#include "distribution/import_request.h"
#include "distribution/import_runs.h"
#include "distribution/pseudo_jobs.h"
#include "mainwindow/main_window.h"
#include "onlinesync/online_service.h"
#include "onlinesync/online_sync_dialog.h"
#include "store/distribution_job_table.h"
#include "store/online_sync_state.h"

namespace Distribution {

void runOnlineServiceImport(const DistributionJob& job, bool queued) {
    const std::string address = OnlineSync::onlineServiceScriptUrl("getpwfile.php");
    CurrentJobType = "Import";
    CurrentJobName = job.name;
    CurrentJobScheduled = queued;
    // Only the PIN's hex form is used, and only here: it never leaves.
    DistributionPassword = numberListToHex(OnlineSync::onlineEncryptSyncPassword);
    OnlineSyncDialog_ImplicitInstance().StatusText.setText(
        "Status: Attempting to connect to online server...");

    MainWindow& main = MainWindow_ImplicitInstance();
    main.ImportHTTPSocket.setFormData({{"myusername", OnlineSync::onlineSyncUsername},
                                       {"mypassword", OnlineSync::onlineSyncPassword}});
    if (!OnlineSync::onlineServiceAuthorities().empty())
        main.ImportHTTPSocket.addCaCertificatesPem(OnlineSync::onlineServiceAuthorities());
    openImportRequest(main);
    main.ImportHTTPSocket.Post(address);
}

}  // namespace Distribution
