// The decisions of the login (the password check, the first-open steps, the
// news step), of the account switching and of the recovery by clues, in plain
// code. The login window's and the recovery window's handlers run them and
// do the writes into their own controls.
#pragma once

#include <string>
#include <vector>

#include "framework/folder_item.h"

namespace Login {

// --- The login ---

struct PasswordCheck {
    bool ok = false;
    // The vault was opened by this check: the first-open steps follow.
    bool firstOpen = false;
};
// Without a vault block, or with the vault already open (a login after a
// lock), the typed text must be identical to the master password, letter
// case included; otherwise it must open the vault block, which then loads.
PasswordCheck checkMasterPassword(const std::string& typed);

enum class MergeOutcome { Skipped, Merged, PasswordsDiffer, DesktopFileDamaged };
// Portable edition only: with auto-sync on, no merge yet in this run and a
// desktop account chosen (not "None"), merges with that account's data file
// in prefFolder, opened with typed. Skipped in the desktop edition, and when
// the merge reports that it did not merge; DesktopFileDamaged when that file
// holds bytes that do not decipher (nothing is loaded or merged).
MergeOutcome mergeWithDesktopAccount(const std::string& accountChoice,
                                     const fw::FolderItem& prefFolder, const std::string& typed);
// The desktop account's data file that the merge reads; unset without a
// preferences folder.
fw::FolderItem desktopAccountFile(const std::string& accountChoice,
                                  const fw::FolderItem& prefFolder);
// "Default" reads its distribution jobs; every other account has none.
void loadDistributionJobsOfAccount();
// The same, unless the table already holds the jobs file's jobs: a login
// that opens no vault (version-1.0 data) still loads them once.
void loadDistributionJobsUnlessLoaded();
// The master password equals the account's name (letter case aside): the
// account still has the password it was made with.
bool masterPasswordIsAccountName();
// Whether the login fetches the news now: not yet in this run, or more than
// 28800 seconds ago. Counts the fetch (secondsSinceNewsFetch := 1) when due.
bool takeNewsFetch();

// The data file this program saves the store to: the portable edition's own
// file in its Data folder, the desktop edition's account file.
fw::FolderItem ownDataFile();

// --- The account switching ---

// Keeps the online-sync time of the account being left and takes the chosen
// account's (0 for an account not seen in this run).
void keepSyncTimeStamps(const std::string& leaving, const std::string& chosen);

struct AccountFile {
    bool found = false;
    fw::FolderItem file;
    // The desktop account chosen ("" in the portable edition).
    std::string selectedAccount;
};
// The data file of the choice: the portable edition's own file in dataFolder
// whatever the choice; the desktop edition's account file in prefFolder,
// found when it exists. An account file of length 0 (a new account) gets
// the defaults with the account's name as its master password, written.
AccountFile chooseAccountFile(const std::string& choice, const fw::FolderItem& prefFolder,
                              const fw::FolderItem& dataFolder);
// Writes the store of the account being left to its data file while its
// vault is open, so that no change made since the last write is lost by the
// switch. Nothing without an open vault: then nothing is in memory to keep.
void saveAccountBeingLeft();
// The status line after a switch.
std::string accountSwitchStatus(bool found, const std::string& choice);

// --- The recovery by clues ---

enum class RecoveryCheck {
    Wrong,
    // The answers opened the vault block, which then loaded.
    OpenedVault,
    // The answers are right; the vault of this session stayed open as it was.
    RightInOpenSession,
    // Version-1.0 data: the answers equal the stored ones.
    RightStoredAnswers,
};
// With a vault block: the answers give the key through the recovery value.
// While the session's vault is open, the key is only tried on the block, so
// that a wrong attempt never closes the session's vault; otherwise the block
// is opened. Without a vault block (version-1.0 data): every answer equals
// the stored one, letter case aside, and every question has one.
RecoveryCheck checkRecoveryAnswers(const std::vector<std::string>& answers);

}  // namespace Login
