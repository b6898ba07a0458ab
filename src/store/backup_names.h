// The names of the Backups folder's files, made and read in one place, so
// that the automatic backup, its rotation, "Clear Auto-Backup Files" and the
// restore list agree on whose backup a file is.
//
//   automatic backup   "PrefsDOW-" + account + "-" + seconds + ".txt"
//   pre-import backup  "Prefs-" + account + "-Backup " + HHMM + " " + date
//                      [+ " " + counter] + ".txt"
//   named copy         name + " " + HHMM + " " + date + ".txt"
//
// account is the file form of the account name (accountNameForFile), seconds
// the date clock's whole seconds in format "#", HHMM the hour (0-23) and the
// minute as two digits each, date the short date text ("7Mar2024"). The
// account is read from the right: everything between the kind and the last
// "-" before the seconds (or the last "-Backup "), so an account name may hold
// "-". Named copies ("Prefs-v1.0 Backup ...") belong to no account.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/date.h"

namespace Store {

enum class BackupKind { Automatic, PreImport };

struct BackupName {
    BackupKind kind;
    // The account as it stands in the name (its file form).
    std::string accountPart;
    // The time the name carries in the date clock's seconds: exact for an
    // automatic backup, to the minute (local time) for a pre-import backup.
    int64_t seconds;
};

// What a file name says, or none when it is no account's backup.
std::optional<BackupName> parseBackupName(std::string_view fileName);
// Whether the backup is the account's (names compared without regard to case).
bool isBackupOf(const BackupName& backup, std::string_view accountName);

std::string automaticBackupName(std::string_view accountName, int64_t seconds);
// copy 2, 3 … for further backups of the same minute: " 2" before ".txt"
// (never "-", which the name's fields are read by).
std::string preImportBackupName(std::string_view accountName, const fw::Date& date, int copy = 1);
// The name is put in its file form too, so that it stays inside the folder.
std::string namedBackupName(std::string_view name, const fw::Date& date);

}  // namespace Store
