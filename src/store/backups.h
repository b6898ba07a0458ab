// The Backups folder (Store::backupsFolder): automatic copies of the current
// account's data file with their rotation, named copies of files before an
// upgrade, and the removal of an account's backups. File names: backup_names.h.
// Every routine does nothing when the folder is unset or missing. Copies are
// written atomically and owner-only; a copy that cannot be made is reported
// in the error box and leaves nothing half-written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/date.h"
#include "framework/folder_item.h"

namespace Store {

// A new automatic copy is made only when the account's newest is this old.
inline constexpr int64_t kAutoBackupIntervalSeconds = 7200;
// The account's newest files that the rotation never deletes.
inline constexpr int kBackupsAlwaysKept = 10;
// Beyond them, automatic copies older than this are deleted.
inline constexpr int64_t kAutoBackupMaxAgeSeconds = 604800;

struct AutomaticBackup {
    fw::FolderItem file;
    int64_t seconds;  // the time in its name
};

// The account's automatic backups, newest first (the restore list).
std::vector<AutomaticBackup> automaticBackupsOf(const std::string& accountName);

// Copies the account's data file, as it is on disk, into the Backups folder
// under an automatic backup's name stamped now (a later second when that
// name is taken), so that the restore list offers it and a restore can be
// undone. Shows nothing; answers whether the copy is there, true when there
// is no data file to keep. False without a Backups folder.
bool keepDataFileBeforeRestore(const fw::FolderItem& accountFile, const std::string& accountName);

}  // namespace Store

namespace CommonModule {

// Rotates the current account's backups: its files ordered by the time in
// their names, newest first (pre-import backups included), the first
// kBackupsAlwaysKept stay, and of the others the automatic copies older than
// kAutoBackupMaxAgeSeconds are deleted. Then, when the account's newest
// automatic copy is at least kAutoBackupIntervalSeconds old (or there is
// none) and accountPrefsFile exists, copies it as
// "PrefsDOW-" + account + "-" + seconds + ".txt". A copy stamped later than
// now (the clock was set back since) does not hold new copies back.
void autoBackupPreferences();

// Copies file into the Backups folder as name + " " + HHMM + " " + short
// date + ".txt"; a copy of that name made earlier (the same minute) is
// replaced.
void writeNamedBackup(const fw::FolderItem& file, const std::string& name);

// With scope "CurrentUser": deletes every automatic and pre-import backup of
// the current account, keeping other accounts' files and named copies.
// Yields to the event loop after each file.
void deleteBackups(const std::string& scope);

// The time of a backup in the restore list: hours and minutes on a 12-hour
// clock, no blanks, lower case ("2:35pm"); the empty text for no date.
std::string shortTimeText(const fw::Date* date);

}  // namespace CommonModule
