#include "store/jobs_file.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/backups.h"
#include "store/distribution_job_table.h"
#include "store/jobs_dictionary.h"
#include "store/name_value_text.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "store/stored_file.h"

namespace CommonModule {
namespace {

// The six fields of a job, in record order, with their key names.
constexpr std::array<const char*, 6> kFieldKeys = {"xName",     "xType",        "xEvery",
                                                   "xPassword", "xFilePathURL", "xCategories"};

using JobTable = std::array<std::vector<std::string>, 6>;

std::array<std::vector<std::string>*, 6> jobArrays() {
    using namespace Distribution;
    return {&ImportExportName,     &ImportExportType,        &ImportExportEvery,
            &ImportExportPassword, &ImportExportFilePathURL, &ImportExportCategories};
}

bool isOnlineSyncJob(const std::string& name) {
    return fw::startsWithCI(name, "XXXOnlineSync");
}

void appendJob(JobTable& table, const std::array<std::string, 6>& fields) {
    for (size_t f = 0; f < fields.size(); ++f)
        table[f].push_back(fields[f]);
}

// Version 2.0: the fields of job n from the job dictionary (absent keys read
// as empty texts).
void readNumberedJobs(JobTable& table, int64_t count) {
    for (int64_t n = 1; n <= count; ++n) {
        const std::string name = Store::getIEPrefValue(Store::numberedKey(kFieldKeys[0], n));
        if (!isOnlineSyncJob(name)) {
            std::array<std::string, 6> fields{name};
            for (size_t f = 1; f < fields.size(); ++f) {
                fields[f] = Store::getIEPrefValue(Store::numberedKey(kFieldKeys[f], n));
            }
            appendJob(table, fields);
        }
        fw::yieldToEventLoop();
    }
}

// Version 1.0: the six records of each job in turn from the front of text; a
// record that is not the expected one reads as empty and stays.
void readSequentialJobs(JobTable& table, int64_t count, std::string& text) {
    SequentialReader reader(text);
    for (int64_t n = 1; n <= count; ++n) {
        std::array<std::string, 6> fields;
        for (size_t f = 0; f < fields.size(); ++f)
            fields[f] = reader.value(std::string(kFieldKeys[f]) + "x");
        if (!isOnlineSyncJob(fields[0])) appendJob(table, fields);
        fw::yieldToEventLoop();
    }
}

}  // namespace

void loadImportExportPrefs() {
    using namespace Store;
    const fw::FolderItem& file = importExportPrefsFile;
    if (!file.isSet() || !file.exists()) {
        // No file: the table is all there is.
        importExportPrefsLoaded = true;
        return;
    }
    const std::optional<std::string> content = readStoredFile(file);
    if (!content) return;

    std::string working = decryptImportExportPrefs(*content, Login::masterPassword);
    importExportPrefsVersion = getSequentialPrefValue("xVersionx", working);
    const double count = fw::val(getSequentialPrefValue("xCountx", working));
    for (auto* array : jobArrays())
        array->clear();

    const bool version1 = importExportPrefsVersion == "1.0";
    const bool version2 = importExportPrefsVersion == "2.0";
    if (version1) writeNamedBackup(file, "ImportExportPrefs-v1.0 Backup");
    if (version2) {
        loadIENameValuePairs(working);
        const std::string block = getIEPrefValue("xIECoreVaultx");
        working = decryptWithMasterKey(block, vaultKey(Login::masterPassword));
        loadIENameValuePairs(working);
    }

    // The table is filled whole at the end, so that a failure on the way
    // leaves it empty rather than half read. A file of any other version
    // yields no jobs.
    JobTable table;
    const bool readable = (version1 || version2) && fw::startsWithCI(working, "x");
    if (readable) {
        const int64_t jobs = boundedItemCount(count, working);
        if (version2) {
            readNumberedJobs(table, jobs);
        } else {
            readSequentialJobs(table, jobs, working);
        }
    }
    const auto arrays = jobArrays();
    for (size_t f = 0; f < arrays.size(); ++f)
        *arrays[f] = std::move(table[f]);
    importExportPrefsLoaded = readable;

    if (version1) saveImportExportPrefs();
}

void saveImportExportPrefs() {
    using namespace Store;
    const fw::FolderItem& file = importExportPrefsFile;
    if (!file.isSet()) return;

    const auto arrays = jobArrays();
    const size_t jobs = arrays[0]->size();
    for (const auto* array : arrays) {
        if (array->size() != jobs)
            throw std::length_error("The job table's arrays differ in length");
    }
    // An empty table that never held the file's jobs would only wipe them.
    if (jobs == 0 && !importExportPrefsLoaded && file.exists()) return;

    std::string inner;
    for (size_t i = 0; i < jobs; ++i) {
        const auto n = static_cast<int64_t>(i + 1);
        for (size_t f = 0; f < arrays.size(); ++f) {
            inner += nameValueRecord(numberedKey(kFieldKeys[f], n), (*arrays[f])[i]);
        }
        fw::yieldToEventLoop();
    }
    const std::string outer =
        nameValueRecord("xVersionx", "2.0") +
        nameValueRecord("xCountx", fw::formatHash(static_cast<double>(jobs))) +
        nameValueRecord("xIECoreVaultx", encryptWithMasterKey(inner, Login::masterPassword));

    const std::string cipher = encryptImportExportPrefs(outer, Login::masterPassword);
    // An empty cipher text means the cipher has reported its failure; it
    // must not replace the jobs on disk.
    if (cipher.empty()) return;
    if (replaceStoredFile(file, cipher, "CommonModule.saveImportExportPrefs"))
        importExportPrefsLoaded = true;
}

}  // namespace CommonModule
