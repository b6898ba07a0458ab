// The CX Server client's calls into the distribution engine, one hook each,
// named as the routine. Each does nothing (and answers its default) until
// the engine sets it.
#pragma once

#include <functional>
#include <string>

namespace CXServer::Hooks {

// Creates or updates the two CX Server sync pseudo-jobs from the stored
// identity and sync period.
extern std::function<void()> setupCXServerSyncJobs;
// MainWindow.autoImportFolderItem with no file: opens text as a distribution
// file under DistributionPassword, merges it and answers the result word.
// Unset: "ErrorGeneral".
extern std::function<std::string(const std::string& text, const std::string& importerName)>
    autoImportFolderItem;
// Takes the resend flag the scheduler arms before each queued run: answers
// whether it was set and clears it. Unset: false (no resend).
extern std::function<bool()> CXServerResendAllowed;
// The engine's import time-out (MainWindow.ImportTimeoutTimer_Action), run
// when that shared timer runs out while no CX Server command is in flight.
extern std::function<void()> ImportTimeoutTimer_Action;
// logAutoImportError (job name, message): a line in the distribution log.
extern std::function<void(const std::string& jobName, const std::string& message)>
    logAutoImportError;

// The calls through the hooks, with their defaults.
void callSetupCXServerSyncJobs();
std::string callAutoImportFolderItem(const std::string& text, const std::string& importerName);
bool takeResendAllowed();
void callImportTimeoutTimerAction();
void callLogAutoImportError(const std::string& jobName, const std::string& message);

}  // namespace CXServer::Hooks
