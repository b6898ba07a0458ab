// Program-wide state of the service store and preferences store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/folder_item.h"
#include "framework/text_dictionary.h"

// --- The loaded data file and its vault (master store text, loader, vault) ---
namespace Store {

// The version text of the data file loaded last: "1.0", "2.0" or whatever
// other non-empty text it held; "2.0" after the defaults of a new data file.
// While it is "1.0" the data file may be written without the vault flag.
extern std::string dataVersion;
// The vault block of the loaded data file, held unopened until the login
// opens it; replaced by every build of the master store text of every
// service under the master password.
extern std::string coreVaultBlock;
// The recovery value: the vault key masked by the recovery answers' hash
// (64 hexadecimal digits), or empty when no answers are set.
extern std::string binarySettings;
// Set while the credentials and services are in memory; the data file is
// written only while it is set (or dataVersion is "1.0").
extern bool isVaultLoaded;
// The number of services the last master store text carried.
extern int64_t writtenServiceCount;
// Set when window positions or the selection changed since the last save.
extern bool windowStatesChanged;
// Set once a restore has put a backup in the data file's place: nothing
// writes the data file again in this run, which then quits.
extern bool dataFileRestored;

// --- The service store and the category list ---

// The service store: eleven parallel arrays, one element per service at the
// same index in all of them, tombstones included. Windows read and change
// them in place; appends always grow all eleven together.
extern std::vector<std::string> serviceNames;
// The field-label pair: the user-name label and the password label joined
// by "/".
extern std::vector<std::string> serviceTypes;
// The user name, or "NoUsername".
extern std::vector<std::string> serviceUsernames;
// The password, or "NoPassword".
extern std::vector<std::string> servicePasswords;
// Line breaks stored as TAB.
extern std::vector<std::string> serviceNotes;
// "Deleted" for a tombstone.
extern std::vector<std::string> serviceCategories;
// The two levels joined by "/"; empty for none.
extern std::vector<std::string> serviceSubCategories;
extern std::vector<std::string> serviceWebAddresses;
// Seconds of the last change in format "#"; "-" and the seconds of the
// deletion for a tombstone. A service is live while this reads above 0.
extern std::vector<std::string> serviceUpdateTimes;
extern std::vector<int32_t> serviceUseCounts;
// Seconds of the last delivery in format "#"; "0" when never used.
extern std::vector<std::string> serviceLastUseTimes;

// The category names the windows offer, in display order: the reserved
// categories first, then the user's own.
extern std::vector<std::string> categoryList;
// Always empty: as the category filter of the master store text it selects
// every service.
extern const std::vector<std::string> allCategoriesFilter;
// Set once selectCategoryRow has chosen a category row; until then a rebuild
// of the service list keeps the stored lastSelectedCategory instead of
// reading a popup that is not filled yet.
extern bool categoryRowSelected;

// --- Name/value texts, data files, the jobs and settings files, backups ---

// The preferences dictionary: the records of the data file's outer text and,
// once the vault is open, of its inner text. Parsing adds to it; the start-up
// and the defaults of a new data file make it new.
extern fw::TextDictionary prefDict;
// Set by every read that does not find its key; the loader clears it.
extern bool prefKeyMissing;
// While set, getPrefValue reads the next record of the caller's text instead
// of prefDict: the record order of the first product generation's data files.
// Set by the start-up for the one load of such a file; the loader clears it
// afterwards, so that later reads go to the dictionary again.
extern bool readPrefsSequentially;

// The job dictionary of the distribution-jobs file; unset until the first
// loadIENameValuePairs, and replaced whole by every later one.
extern std::optional<fw::TextDictionary> iePrefDict;
// The version the last load of the jobs file read ("" when it had none).
extern std::string importExportPrefsVersion;
// Set while the job table holds what the jobs file holds: this run read the
// file (or found none) or wrote it. Until then an empty table tells nothing
// about the file, and it is not saved over it.
extern bool importExportPrefsLoaded;

// The current account: "Default" or one of the user's account names.
extern std::string currentUserName;
// The current account's data file.
extern fw::FolderItem accountPrefsFile;
// File locations the start-up sets: the distribution-jobs file, the CX
// Server settings file and the Backups folder. Unset, their routines do
// nothing.
extern fw::FolderItem importExportPrefsFile;
extern fw::FolderItem cxServerPrefsFile;
extern fw::FolderItem backupsFolder;

// The user's registration with a CX Server and the server's identity, as the
// CX Server client keeps them; saveCXServerPrefs stores them.
extern std::string CXServerUserName;
extern std::string CXServerEmailAddress;
extern std::string CXServerDepartment;
extern std::string CXServerOrganisation;
extern std::string CXServerIPAddress;
extern std::string CXServerComputerName;
extern std::string CXServerComputerSignature;
extern std::string CXServerNextSyncPeriod;
extern std::string CXServerNextSyncOffset;

}  // namespace Store
