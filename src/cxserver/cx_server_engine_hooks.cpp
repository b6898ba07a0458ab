/*
 * Holds the engine's hooks as std::function objects that start empty and wraps each in a call that
 * tests it first, since calling an empty std::function throws std::bad_function_call. Callers
 * therefore need no test of their own: an unset hook does nothing, or answers "ErrorGeneral" or
 * false.
 */
#include "cxserver/cx_server_engine_hooks.h"

namespace CXServer::Hooks {

std::function<void()> setupCXServerSyncJobs;
std::function<std::string(const std::string&, const std::string&)> autoImportFolderItem;
std::function<bool()> CXServerResendAllowed;
std::function<void()> ImportTimeoutTimer_Action;
std::function<void(const std::string&, const std::string&)> logAutoImportError;

void callSetupCXServerSyncJobs() {
    if (setupCXServerSyncJobs) setupCXServerSyncJobs();
}

std::string callAutoImportFolderItem(const std::string& text, const std::string& importerName) {
    return autoImportFolderItem ? autoImportFolderItem(text, importerName) : "ErrorGeneral";
}

bool takeResendAllowed() {
    return CXServerResendAllowed ? CXServerResendAllowed() : false;
}

void callImportTimeoutTimerAction() {
    if (ImportTimeoutTimer_Action) ImportTimeoutTimer_Action();
}

void callLogAutoImportError(const std::string& jobName, const std::string& message) {
    if (logAutoImportError) logAutoImportError(jobName, message);
}

}  // namespace CXServer::Hooks
