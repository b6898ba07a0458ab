// Replaced by the encrypted data file's implementation.
#include "transfer/cx_data_file.h"

namespace Module1 {

void writeCXDataExport(const std::vector<std::string>&, const std::string&) {}

void importCXDataFile(const std::string&) {}

}  // namespace Module1
