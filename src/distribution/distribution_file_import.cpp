/*
 * Remembers the creation times importers have taken, so that a file already imported can be
 * recognised, and logs import errors. One routine only looks, the other also records. Importer
 * names match without regard to case, time stamps only exactly.
 */
#include "distribution/distribution_file_import.h"

#include <string_view>

#include "editing/distribution_hook.h"
#include "framework/text.h"
#include "util/date_texts.h"
#include "util/logs.h"

namespace Module1 {
namespace {

// An entry is "<importer>:<time stamp>"; its name is the text before the
// first ":", its time stamp the text between the first and the second.
std::string_view entryName(std::string_view entry) {
    // Without a ":" the whole entry is the name, as substr then runs to the end.
    return entry.substr(0, entry.find(':'));
}

std::string_view entryStamp(std::string_view entry) {
    // "News:202401021530:x" gives "202401021530"; an entry without a ":" gives an empty stamp.
    const size_t first = entry.find(':');
    if (first == std::string_view::npos) return {};
    const std::string_view rest = entry.substr(first + 1);
    return rest.substr(0, rest.find(':'));
}

}  // namespace

bool isImportTimestampSeen(const std::string& importer, const std::string& timeStamp) {
    for (const std::string& entry : Distribution::ImportedTimestampList)
        if (fw::equalsCI(entryName(entry), importer) && entryStamp(entry) == timeStamp) return true;
    return false;
}

bool checkAndRecordImportTimestamp(const std::string& importer, const std::string& timeStamp) {
    bool named = false;
    for (std::string& entry : Distribution::ImportedTimestampList) {
        if (!fw::equalsCI(entryName(entry), importer)) continue;
        if (entryStamp(entry) == timeStamp) return true;
        entry = importer + ":" + timeStamp;
        named = true;
    }
    if (!named) Distribution::ImportedTimestampList.push_back(importer + ":" + timeStamp);
    return false;
}

void logAutoImportError(const std::string& importer, const std::string& message) {
    logActivity("");
    logActivity("Auto-Import '" + importer + "' error at " + timeDateStamp() + ": " + message);
}

}  // namespace Module1
