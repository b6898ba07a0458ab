// The small routines of the distribution-file import: the creation times each
// importer has taken, and the import's error lines in the distribution log.
#pragma once

#include <string>

namespace Module1 {

// True when ImportedTimestampList holds importer with this creation time.
// Changes nothing: a file counts as taken only once its merge has run.
bool isImportTimestampSeen(const std::string& importer, const std::string& timeStamp);
// True when the list already holds importer with this creation time;
// otherwise importer's entry (every entry of that name) becomes importer,
// ":" and timeStamp, or one is appended, and the answer is false.
bool checkAndRecordImportTimestamp(const std::string& importer, const std::string& timeStamp);

// Two distribution-log lines: an empty one, then "Auto-Import '<importer>'
// error at <time and date>: <message>".
void logAutoImportError(const std::string& importer, const std::string& message);

}  // namespace Module1
