#include "distribution/engine_hooks.h"

#include "cxserver/cx_server_engine_hooks.h"
#include "distribution/distribution_file_import.h"
#include "distribution/distribution_state.h"
#include "distribution/pseudo_jobs.h"
#include "mainwindow/main_window.h"

namespace Distribution {

void connectEngineHooks() {
    CXServer::Hooks::setupCXServerSyncJobs = [] { setupCXServerSyncJobs(); };
    // The flag allows one resend per queued run: taking it clears it.
    CXServer::Hooks::CXServerResendAllowed = [] {
        const bool allowed = CXServerResendAllowed;
        CXServerResendAllowed = false;
        return allowed;
    };
    // The CX Server's data is a distribution file without a file.
    CXServer::Hooks::autoImportFolderItem = [](const std::string& text,
                                               const std::string& importer) {
        return MainWindow_ImplicitInstance().autoImportFolderItem(fw::FolderItem(), text, importer);
    };
    // The CX socket takes over the shared request time-out once it is set
    // up and hands every time-out of a web request back here.
    CXServer::Hooks::ImportTimeoutTimer_Action = [] {
        MainWindow_ImplicitInstance().ImportTimeoutTimer_Action();
    };
    CXServer::Hooks::logAutoImportError = [](const std::string& job, const std::string& message) {
        Module1::logAutoImportError(job, message);
    };
}

}  // namespace Distribution
