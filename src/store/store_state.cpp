/*
 * Defines the variables that store_state.h declares extern, one definition each for the whole
 * program, with the values they hold before any load. There are no functions here: other code
 * reads and writes the variables directly, so each rule between them is kept by that code. A
 * static object in another source file must not use them in its constructor, as the language does
 * not fix which file's objects are built first.
 */
#include "store/store_state.h"

namespace Store {

}  // namespace Store

// --- The loaded data file and its vault ---
namespace Store {

std::string dataVersion;
std::string coreVaultBlock;
std::string binarySettings;
bool isVaultLoaded = false;
int64_t writtenServiceCount = 0;
bool windowStatesChanged = false;
bool dataFileRestored = false;

}  // namespace Store

// --- The service store and the category list ---
namespace Store {

// StoreJournal and StoreSnapshot list these arrays by hand; a new one missing there would not be
// put back by their restore().
std::vector<std::string> serviceNames;
std::vector<std::string> serviceTypes;
std::vector<std::string> serviceUsernames;
std::vector<std::string> servicePasswords;
std::vector<std::string> serviceNotes;
std::vector<std::string> serviceCategories;
std::vector<std::string> serviceSubCategories;
std::vector<std::string> serviceWebAddresses;
std::vector<std::string> serviceUpdateTimes;
// Numbers, so the journal and the snapshot handle this array apart from their lists of text
// columns.
std::vector<int32_t> serviceUseCounts;
std::vector<std::string> serviceLastUseTimes;

std::vector<std::string> categoryList;
// A const at namespace scope is private to its file unless declared extern first, as the header
// does.
const std::vector<std::string> allCategoriesFilter;
bool categoryRowSelected = false;

}  // namespace Store

// --- Name/value texts, data files, the jobs and settings files, backups ---
namespace Store {

fw::TextDictionary prefDict;
bool prefKeyMissing = false;
bool readPrefsSequentially = false;

std::optional<fw::TextDictionary> iePrefDict;
std::string importExportPrefsVersion;
bool importExportPrefsLoaded = false;

std::string currentUserName = "Default";
fw::FolderItem accountPrefsFile;
fw::FolderItem importExportPrefsFile;
fw::FolderItem cxServerPrefsFile;
fw::FolderItem backupsFolder;

std::string CXServerUserName;
std::string CXServerEmailAddress;
std::string CXServerDepartment;
std::string CXServerOrganisation;
std::string CXServerIPAddress;
std::string CXServerComputerName;
std::string CXServerComputerSignature;
std::string CXServerNextSyncPeriod;
std::string CXServerNextSyncOffset;

}  // namespace Store
