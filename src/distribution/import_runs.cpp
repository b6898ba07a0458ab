// The folder, web-address and CX Server branches; the online service's is in
// import_runs_online.cpp.
#include "distribution/import_runs.h"

#include "cxserver/cx_server_command.h"
#include "distribution/auto_distribution_dialog.h"
#include "distribution/cx_server_runs.h"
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
    // When nothing was sent (an address that is not valid), no request is
    // open and the run has ended here, as a folder import does: the runner
    // frees a queued run's entry.
    sendCXServerCommand(CXServer::CXReadData, job);
}

}  // namespace Distribution
