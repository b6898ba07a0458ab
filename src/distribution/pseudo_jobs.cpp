/*
 * Writes the engine's own sync jobs into the six parallel lists of the job table, and checks and
 * converts the Encryption PIN. appendJob and removeJobsWithPrefix change all six lists together,
 * because one index must mean the same job in each. The setup functions fill in the master
 * password and the category list as they stand at the call.
 */
#include "distribution/pseudo_jobs.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "distribution/distribution_state.h"
#include "framework/text.h"
#include "store/distribution_job_table.h"
#include "store/session_state.h"
#include "store/store_state.h"

namespace Distribution {
namespace {

// Every category but "CXDistribution" and "All", each followed by a TAB.
std::string pseudoJobCategories() {
    std::string text;
    for (const std::string& category : Store::categoryList) {
        if (fw::equalsCI(category, "CXDistribution") || fw::equalsCI(category, "All")) continue;
        text += category + "\t";
    }
    return text;
}

void appendJob(const std::string& name, const std::string& type, const std::string& every,
               const std::string& location, const std::string& categories) {
    ImportExportName.push_back(name);
    ImportExportType.push_back(type);
    ImportExportEvery.push_back(every);
    ImportExportPassword.push_back(Login::masterPassword);
    ImportExportFilePathURL.push_back(location);
    ImportExportCategories.push_back(categories);
}

void removeJobsWithPrefix(const std::string& prefix) {
    // Walks backwards because an erase shifts just the rows behind it, which have been tested
    // already. The test i-- > 0 ends the loop after index 0 without wrapping the unsigned index.
    for (size_t i = ImportExportName.size(); i-- > 0;) {
        if (!fw::startsWithCI(ImportExportName[i], prefix)) continue;
        const auto at = static_cast<std::ptrdiff_t>(i);
        ImportExportName.erase(ImportExportName.begin() + at);
        ImportExportType.erase(ImportExportType.begin() + at);
        ImportExportEvery.erase(ImportExportEvery.begin() + at);
        ImportExportPassword.erase(ImportExportPassword.begin() + at);
        ImportExportFilePathURL.erase(ImportExportFilePathURL.begin() + at);
        ImportExportCategories.erase(ImportExportCategories.begin() + at);
    }
}

std::string withoutBlanks(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

}  // namespace

void setupOnlineSyncJobs() {
    const std::string categories = pseudoJobCategories();
    bool found = false;
    // Goes on after a match, so the download and the upload row are both refreshed.
    for (size_t i = 0; i < ImportExportName.size(); ++i) {
        if (!fw::startsWithCI(ImportExportName[i], "XXXOnlineSync")) continue;
        ImportExportPassword[i] = Login::masterPassword;
        ImportExportCategories[i] = categories;
        found = true;
    }
    if (!found) {
        appendJob("XXXOnlineSyncDownloadXXX", "Import", "Manually", "QuillonSoftwareServer",
                  categories);
        appendJob("XXXOnlineSyncUploadXXX", "Export", "Manually", "QuillonSoftwareServer",
                  categories);
    }
    // An entry is the type, one blank and the name. queueStep cuts it at fixed positions, which
    // works because "Import" and "Export" both have six letters.
    ImportExportQueue.push_back("Import XXXOnlineSyncDownloadXXX");
}

void removeOnlineSyncJobs() {
    removeJobsWithPrefix("XXXOnlineSync");
}

void setupCXServerSyncJobs() {
    // Only the server's own rows give way: emptying the whole table would
    // lose the user's jobs at the next save of the jobs file.
    removeJobsWithPrefix("XXXCXServerSync");
    const std::string categories = pseudoJobCategories();
    // Turns hours into whole minutes, the unit scheduleStep counts in: a period of 1.5 becomes
    // "Every 90".
    const double minutes = std::round(60 * fw::val(Store::CXServerNextSyncPeriod));
    appendJob("XXXCXServerSyncDownloadXXX", "Import",
              "Every " + std::to_string(static_cast<long long>(minutes)), "CXServer", categories);
    // "Manually" does not begin with "Every ", so scheduleStep passes over the upload row.
    appendJob("XXXCXServerSyncUploadXXX", "Export", "Manually", "CXServer", categories);
}

bool isValidEncryptionPIN(const std::string& text) {
    const std::vector<std::string> fields = fw::splitFields(withoutBlanks(text), ",");
    if (fields.size() != 8) return false;
    for (const std::string& field : fields) {
        // Digits only: a field of letters is no number.
        if (field.empty()) return false;
        long value = 0;
        for (char c : field) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
            // Testing after each digit keeps value at 655359 or less, so a field of any length
            // cannot overflow it. Leading zeros pass: "00012" counts as 12.
            if (value > 65535) return false;
        }
    }
    return true;
}

std::string numberListToHex(const std::string& text) {
    const std::vector<std::string> fields = fw::splitFields(text, ",");
    if (fields.size() != 8) return {};
    std::string hex;
    for (const std::string& field : fields) {
        const auto value = static_cast<long long>(fw::val(fw::trim(field)));
        char digits[24];
        // 255 becomes "00FF" and 65535 "FFFF". The width of 4 is a minimum, so the result has 32
        // digits just when each number is 0 to 65535; isValidEncryptionPIN tests that, this
        // function does not. The buffer holds the 16 digits a long long can need.
        std::snprintf(digits, sizeof digits, "%04llX", value);
        hex += digits;
    }
    return hex;
}

}  // namespace Distribution
