// Data files as earlier runs of the programs would have left them, made and
// read back with the store's own code, for the stories that start from them
// or check what a run wrote.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace e2e {

// Midnight of 12/31/23 in the run's zone (UTC) plus hours, as an update time.
std::string at(int hours);

struct StoredService {
    std::string name;
    std::string updateTime;
    std::string password;
};

// A data file of the account "Default" under password: the services in
// "Work", user "alice"; autoSyncToDesktop says whether a portable login
// merges it with the desktop account.
void writeDataFile(const std::filesystem::path& file, const std::string& password,
                   const std::vector<StoredService>& services, bool autoSyncToDesktop);

// name -> the values of keys (each numbered for the service, as
// "xServicePassword3x"), joined by separator, of every service of a data
// file opened under password; empty when it does not open.
std::map<std::string, std::string> storedServices(const std::filesystem::path& file,
                                                  const std::string& password,
                                                  const std::vector<std::string>& keys,
                                                  const std::string& separator);

// Every record of a data file opened under password, the vault's over the
// outer text's; empty when it does not open.
std::map<std::string, std::string> storedRecords(const std::filesystem::path& file,
                                                 const std::string& password);

// name -> password of every service the bytes of a distribution file carry,
// opened as another machine opens it under password; empty when they do not
// open.
std::map<std::string, std::string> distributedServices(const std::string& bytes,
                                                       const std::string& password);

}  // namespace e2e
