// Restoring the data file from the CX Server on a machine that has none:
// the user's data as the server keeps it becomes "Prefs.txt" in the
// preferences folder.
#pragma once

#include <string>

namespace CXServer {

// The data file is known (the preferences folder is set) and does not exist.
bool restoreNeeded();

// Writes the data file from data, the text of a distribution file under the
// payload password. Only a text that deciphers as a data file is written,
// never over an existing file, whole and owner-only; then restore mode ends
// and the data-file writes of this run stay shut, so the close keeps the
// restored file. Answers whether the file was written. A write that fails
// is told in the error box; every other refusal is silent.
bool restoreDataFile(const std::string& data);

}  // namespace CXServer
