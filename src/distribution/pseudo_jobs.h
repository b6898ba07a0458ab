// The rows of the job table that carry the online synchronisation and the CX
// Server synchronisation, and the online-sync Encryption PIN.
#pragma once

#include <string>

namespace Distribution {

// Refreshes the password and categories of the online-sync rows, or appends
// the download and upload rows, then queues "Import XXXOnlineSyncDownloadXXX"
// (always, also when it is queued already).
void setupOnlineSyncJobs();
// Removes every row whose name begins with "XXXOnlineSync"; the others keep
// their order.
void removeOnlineSyncJobs();
// Replaces the "XXXCXServerSync" rows (wherever they stood) by the download
// and upload rows, appended at the end; the user's jobs and the online-sync
// rows stay. Nothing is queued.
void setupCXServerSyncJobs();

// Eight fields of digits, each 0 to 65535, separated by commas; blanks
// anywhere are allowed.
bool isValidEncryptionPIN(const std::string& text);
// The eight numbers as four upper-case hexadecimal digits each; the empty
// text unless the text has exactly eight comma-separated fields.
std::string numberListToHex(const std::string& text);

}  // namespace Distribution
