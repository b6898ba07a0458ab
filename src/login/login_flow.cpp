#include "login/login_flow.h"

#include "util/edition.h"
#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "framework/text.h"
#include "login/login_services.h"
#include "login/master_password_state.h"
#include "portable/desktop_sync.h"
#include "store/account_file_names.h"
#include "store/data_file.h"
#include "store/default_preferences.h"
#include "store/distribution_job_table.h"
#include "store/jobs_file.h"
#include "store/master_store_text.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "store/vault.h"

namespace Login {

namespace {

// More than eight hours since the last fetch of this run.
constexpr int64_t kNewsRefetchSeconds = 28800;

}  // namespace

PasswordCheck checkMasterPassword(const std::string& typed) {
    PasswordCheck check;
    if (Store::coreVaultBlock.empty() || Store::isVaultLoaded) {
        // Exact: a password differing in letter case only is another password.
        check.ok = typed == masterPassword;
        return check;
    }
    check.ok =
        CommonModule::openCoreVault(Store::coreVaultBlock, Module1::hashMasterPassword(typed));
    check.firstOpen = true;
    return check;
}

namespace {

MergeOutcome mergeWithDesktopFile(const std::string& accountChoice,
                                  const fw::FolderItem& prefFolder, const std::string& typed) {
    if (!App::portableBuild) return MergeOutcome::Skipped;
    if (!Store::autoSyncToDesktop || portableSyncDone || fw::equalsCI(accountChoice, "None"))
        return MergeOutcome::Skipped;
    const fw::FolderItem file = desktopAccountFile(accountChoice, prefFolder);
    const std::string text = CommonModule::readEncryptedFile(file);
    // Bytes that do not decipher are a damaged file, not another password.
    if (text.empty() && file.isSet() && file.exists() && file.length() > 0)
        return MergeOutcome::DesktopFileDamaged;
    const Portable::LoadResult loaded = Portable::loadDesktopStore(text, typed);
    // The message depends on whether the vault opened, not on what it holds:
    // a desktop account without services is merged too.
    if (loaded.vaultOpened || !file.exists()) {
        // Only a merge that ran to its end arms the write-back; after a
        // failed one the desktop account's file stays as it was.
        if (!Portable::mergeWithDesktopStore()) return MergeOutcome::Skipped;
        Module1::loadServicesFromPairs();
        portableSyncDone = true;
        Portable::syncedDesktopFile = file;
        return MergeOutcome::Merged;
    }
    return MergeOutcome::PasswordsDiffer;
}

}  // namespace

fw::FolderItem desktopAccountFile(const std::string& accountChoice,
                                  const fw::FolderItem& prefFolder) {
    if (!prefFolder.isSet()) return fw::FolderItem();
    return prefFolder.child(Store::accountFileName(accountChoice));
}

MergeOutcome mergeWithDesktopAccount(const std::string& accountChoice,
                                     const fw::FolderItem& prefFolder, const std::string& typed) {
    const MergeOutcome outcome = mergeWithDesktopFile(accountChoice, prefFolder, typed);
    // The vault opener's fill kept its table of the running store for the
    // merge alone.
    Module1::dropFilledItems();
    return outcome;
}

void loadDistributionJobsOfAccount() {
    if (fw::equalsCI(Store::currentUserName, "Default")) {
        CommonModule::loadImportExportPrefs();
        return;
    }
    // The table no longer holds the jobs file's jobs.
    Store::importExportPrefsLoaded = false;
    Distribution::ImportExportName.clear();
    Distribution::ImportExportType.clear();
    Distribution::ImportExportEvery.clear();
    Distribution::ImportExportPassword.clear();
    Distribution::ImportExportFilePathURL.clear();
    Distribution::ImportExportCategories.clear();
}

void loadDistributionJobsUnlessLoaded() {
    if (!Store::importExportPrefsLoaded) loadDistributionJobsOfAccount();
}

bool masterPasswordIsAccountName() {
    // Case-blind on purpose: a new account's first password is its name.
    return fw::equalsCI(masterPassword, Store::currentUserName);
}

bool takeNewsFetch() {
    if (secondsSinceNewsFetch != 0 && secondsSinceNewsFetch <= kNewsRefetchSeconds) return false;
    secondsSinceNewsFetch = 1;
    return true;
}

fw::FolderItem ownDataFile() {
    if (!App::portableBuild) return Store::accountPrefsFile;
    const fw::FolderItem data = loginServices().dataFolder();
    return data.isSet() ? data.child("Prefs.txt") : fw::FolderItem();
}

void keepSyncTimeStamps(const std::string& leaving, const std::string& chosen) {
    if (accountSyncTimeStamps.hasKey(leaving))
        accountSyncTimeStamps.set(leaving, Store::lastOnlineSyncTimeStamp);
    if (const double* stamp = accountSyncTimeStamps.find(chosen)) {
        Store::lastOnlineSyncTimeStamp = *stamp;
    } else {
        Store::lastOnlineSyncTimeStamp = 0;
        accountSyncTimeStamps.set(chosen, 0);
    }
}

AccountFile chooseAccountFile(const std::string& choice, const fw::FolderItem& prefFolder,
                              const fw::FolderItem& dataFolder) {
    AccountFile chosen;
    if (App::portableBuild) {
        chosen.found = dataFolder.isSet();
        if (chosen.found) chosen.file = dataFolder.child("Prefs.txt");
        return chosen;
    }
    chosen.selectedAccount = fw::equalsCI(choice, "Default") ? "Default" : choice;
    if (!prefFolder.isSet()) return chosen;
    const fw::FolderItem file = prefFolder.child(Store::accountFileName(choice));
    if (fw::equalsCI(choice, "Default")) {
        chosen.found = true;
        chosen.file = file;
        return chosen;
    }
    if (!file.exists()) return chosen;
    chosen.found = true;
    chosen.file = file;
    if (file.length() == 0) {
        // A new account: its first master password is its name, which the
        // login then asks to change.
        CommonModule::setDefaultPreferences(choice);
        masterPassword = choice;
        CommonModule::writeEncryptedFile(
            file,
            CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, masterPassword),
            false);
    }
    return chosen;
}

void saveAccountBeingLeft() {
    const fw::FolderItem file = ownDataFile();
    if (!Store::isVaultLoaded || !file.isSet()) return;
    CommonModule::writeEncryptedFile(
        file, CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, masterPassword),
        false);
}

std::string accountSwitchStatus(bool found, const std::string& choice) {
    if (!found) return "Error: '" + choice + "' data not found";
    if (fw::equalsCI(choice, "None")) return "Status: Do not sync to desktop";
    return "Status: '" + choice + "' data loaded";
}

RecoveryCheck checkRecoveryAnswers(const std::vector<std::string>& answers) {
    if (!Store::coreVaultBlock.empty()) {
        const std::string key = Module1::dataKeyFromRecoveryValue(Store::binarySettings, answers);
        if (key.empty()) return RecoveryCheck::Wrong;
        if (Store::isVaultLoaded) {
            const std::string inner =
                CommonModule::decryptWithMasterKey(Store::coreVaultBlock, key);
            return !inner.empty() && inner[0] == 'x' ? RecoveryCheck::RightInOpenSession
                                                     : RecoveryCheck::Wrong;
        }
        return CommonModule::openCoreVault(Store::coreVaultBlock, key) ? RecoveryCheck::OpenedVault
                                                                       : RecoveryCheck::Wrong;
    }
    // Version-1.0 data: the stored answers themselves, letter case aside. A
    // question without a stored answer cannot be answered rightly.
    if (answers.size() > recoveryAnswers.size()) return RecoveryCheck::Wrong;
    for (size_t i = 0; i < answers.size(); ++i)
        if (!fw::equalsCI(answers[i], recoveryAnswers[i])) return RecoveryCheck::Wrong;
    return RecoveryCheck::RightStoredAnswers;
}

}  // namespace Login
