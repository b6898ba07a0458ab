/*
 * Keeps, lists, rotates and deletes the copies in the Backups folder. The file names are the only
 * record: accountFiles parses them, picks one account's backups and sorts them by the time they
 * carry, and the restore list, the rotation and the deletion all work from that list. Callers of
 * accountFiles check backupsFolderReady first, since it reads the folder without a test of its
 * own.
 */
#include "store/backups.h"

#include <algorithm>
#include <cmath>

#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/backup_names.h"
#include "store/store_state.h"
#include "store/stored_file.h"

namespace Store {
namespace {

struct AccountFile {
    fw::FolderItem file;
    BackupName name;
};

bool backupsFolderReady() {
    return backupsFolder.isSet() && backupsFolder.isDirectory();
}

// The account's backups in the folder, newest first by the time in their
// names; equal times keep the folder's order.
std::vector<AccountFile> accountFiles(const std::string& accountName) {
    std::vector<AccountFile> found;
    for (const fw::FolderItem& item : backupsFolder.items()) {
        if (item.isDirectory()) continue;
        std::optional<BackupName> name = parseBackupName(item.name());
        if (name && isBackupOf(*name, accountName)) found.push_back({item, std::move(*name)});
    }
    std::stable_sort(found.begin(), found.end(), [](const AccountFile& a, const AccountFile& b) {
        return a.name.seconds > b.name.seconds;
    });
    return found;
}

}  // namespace

std::vector<AutomaticBackup> automaticBackupsOf(const std::string& accountName) {
    std::vector<AutomaticBackup> backups;
    if (!backupsFolderReady()) return backups;
    for (const AccountFile& entry : accountFiles(accountName)) {
        if (entry.name.kind == BackupKind::Automatic) {
            backups.push_back({entry.file, entry.name.seconds});
        }
    }
    return backups;
}

bool keepDataFileBeforeRestore(const fw::FolderItem& accountFile, const std::string& accountName) {
    if (!accountFile.isSet() || !accountFile.exists()) return true;
    if (!backupsFolderReady()) return false;
    auto seconds = static_cast<int64_t>(std::floor(fw::Date().totalSeconds()));
    fw::FolderItem copy = backupsFolder.child(automaticBackupName(accountName, seconds));
    // Never over another backup: the one being restored may carry this very
    // second.
    while (copy.exists())
        copy = backupsFolder.child(automaticBackupName(accountName, ++seconds));
    try {
        // The file is read whole before anything is written, so a failed read creates no copy.
        const std::optional<std::string> bytes =
            fw::readRegularFile(accountFile, kMaxStoredFileBytes);
        if (!bytes) return false;
        fw::writeFileAtomically(copy, *bytes);
    } catch (const fw::FileError&) {
        return false;
    }
    return true;
}

}  // namespace Store

namespace CommonModule {

void autoBackupPreferences() {
    using namespace Store;
    // The clock is read once, so the age tests and the new copy's name use the same moment.
    const fw::Date now;
    const auto nowSeconds = static_cast<int64_t>(std::floor(now.totalSeconds()));
    if (!backupsFolderReady()) return;

    int count = 0;
    int64_t newest = 0;
    // The list is built in full before the loop, so removing files does not disturb the walk
    // through it.
    for (const auto& [file, name] : accountFiles(currentUserName)) {
        ++count;
        // Pre-import backups hold a place among the kept files but are never
        // deleted here, nor taken as the newest automatic copy.
        if (name.kind != BackupKind::Automatic || name.seconds <= 0) continue;
        // Both conditions must hold. With nowSeconds 1,000,000, the eleventh file goes if stamped
        // 395,199 (the sum is 999,999) but stays if stamped 395,200.
        if (count > kBackupsAlwaysKept && name.seconds + kAutoBackupMaxAgeSeconds < nowSeconds) {
            file.remove();
        }
        if (name.seconds <= nowSeconds) newest = std::max(newest, name.seconds);
    }

    // newest is still 0 when no automatic copy counted, which lets the first copy through. With
    // newest 10,000, the next copy is made from second 17,200 on.
    if (nowSeconds - kAutoBackupIntervalSeconds >= newest && accountPrefsFile.isSet() &&
        accountPrefsFile.exists()) {
        copyStoredFile(accountPrefsFile,
                       backupsFolder.child(automaticBackupName(currentUserName, nowSeconds)),
                       "CommonModule.autoBackupPreferences");
    }
}

void writeNamedBackup(const fw::FolderItem& file, const std::string& name) {
    using namespace Store;
    if (!backupsFolderReady()) return;
    copyStoredFile(file, backupsFolder.child(namedBackupName(name, fw::Date())),
                   "CommonModule.writeNamedBackup");
}

void deleteBackups(const std::string& scope) {
    using namespace Store;
    if (!fw::equalsCI(scope, "CurrentUser") || !backupsFolderReady()) return;
    // The account is read once, before the first yield: a switch of account while events run does
    // not change whose files are deleted, and a backup added meanwhile is not in the list.
    for (const auto& entry : accountFiles(currentUserName)) {
        entry.file.remove();
        fw::yieldToEventLoop();
    }
}

std::string shortTimeText(const fw::Date* date) {
    if (!date) return {};
    // Hours 0 and 12 both leave 0 and are shown as 12: 0:05 gives "12:05am", 14:35 gives "2:35pm".
    const int hour12 = date->hour() % 12 == 0 ? 12 : date->hour() % 12;
    return std::to_string(hour12) + ":" + fw::formatZeros(date->minute(), 2) +
           (date->hour() < 12 ? "am" : "pm");
}

}  // namespace CommonModule
