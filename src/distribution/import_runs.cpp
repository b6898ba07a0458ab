// The folder, web-address and CX Server branches; the online service's is in
// import_runs_online.cpp.
#include "distribution/import_runs.h"

#include "cxserver/cx_server_command.h"
#include "distribution/auto_distribution_dialog.h"
#include "distribution/distribution_state.h"
#include "distribution/import_request.h"
#include "mainwindow/main_window.h"
#include "store/store_state.h"

namespace Distribution {
namespace {

void startImportRun(const DistributionJob& job, bool queued) {
    CurrentJobType = "Import";
    CurrentJobName = job.name;
    CurrentJobScheduled = queued;
}

// The location's text after its kind's word ("file://", "http://").
std::string locationRest(const std::string& location) {
    return location.size() > 7 ? location.substr(7) : std::string();
}

}  // namespace

void runFolderImport(const DistributionJob& job, bool queued) {
    startImportRun(job, queued);
    MainWindow_ImplicitInstance().autoImportFolderItem(fileLocationItem(locationRest(job.location)),
                                                       "", job.name);
}

void runWebAddressImport(const DistributionJob& job, bool queued) {
    startImportRun(job, queued);
    AutoDistributionDialog_ImplicitInstance().StatusText.setText(
        "Status: Attempting to connect to Web server...");
    MainWindow& main = MainWindow_ImplicitInstance();
    openImportRequest(main);
    main.ImportHTTPSocket.Get(webAddressUrl(job.location));
}

void runCXServerImport(const DistributionJob& job, bool queued) {
    startImportRun(job, queued);
    if (CXServer::doCXSCommand(CXServer::CXReadData, Store::CXServerIPAddress, false)) return;
    // Nothing was sent, so no reply will end the run: it ends here.
    if (queued && !ImportExportQueue.empty()) ImportExportQueue.erase(ImportExportQueue.begin());
    CurrentJobScheduled = false;
}

}  // namespace Distribution
