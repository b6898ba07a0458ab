// The encrypted data file (".cxe"): services carried between installations
// and accounts under a password the user chooses.
#pragma once

#include <string>
#include <vector>

namespace Module1 {

// Writes the services of the categories in categoryFilter (every service
// when it is empty) to a file the user chooses, under password.
void writeCXDataExport(const std::vector<std::string>& categoryFilter,
                       const std::string& password);

// Reads a file the user chooses under password and merges its services into
// the current account.
void importCXDataFile(const std::string& password);

}  // namespace Module1
