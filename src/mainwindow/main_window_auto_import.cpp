// The import every distribution importer ends in: a distribution file from a
// folder, or the text a web server, the online service or the CX Server sent,
// checked, deciphered under the running job's password, merged into the
// service store and reported.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "builtin_values.h"
#include "crypto/file_ciphers.h"
#include "distribution/auto_distribution_dialog.h"
#include "distribution/distribution_file_import.h"
#include "distribution/distribution_icon.h"
#include "distribution/distribution_state.h"
#include "distribution/job_table.h"
#include "framework/text.h"
#include "login/master_password_state.h"
#include "mainwindow/main_window.h"
#include "store/distribution_job_table.h"
#include "store/store_state.h"
#include "store/stored_file.h"
#include "transfer/import_report.h"
#include "util/guard.h"
#include "util/logs.h"
#include "util/text_utils.h"

namespace {

const std::string kFrameHead = "cxdd" + fw::CR;

// The two download pseudo-jobs fetch the account's own data again and again:
// their creation times are never kept.
bool keepsNoTimestamps(const std::string& jobName) {
    return fw::equalsCI(jobName, "XXXOnlineSyncDownloadXXX") ||
           fw::equalsCI(jobName, "XXXCXServerSyncDownloadXXX");
}

void monitor(const std::string& line) {
    Module1::writeMonitorLine(line);
}

void status(const std::string& line) {
    AutoDistributionDialog_ImplicitInstance().StatusText.setText(line);
}

// The import runs in one step: while it is under way (its load yields), the
// scheduler's queue step starts no run that would load another file over it.
class ImportRunning {
public:
    ImportRunning() : before_(Login::importMergeRunning) { Login::importMergeRunning = true; }
    ~ImportRunning() { Login::importMergeRunning = before_; }
    ImportRunning(const ImportRunning&) = delete;
    ImportRunning& operator=(const ImportRunning&) = delete;

private:
    bool before_;
};

// A file the password does not read, whose start it deciphers all the same,
// was cut short in transfer or damaged: it is told so, not as a wrong
// password. True when it was told.
bool toldDamaged(std::string_view cipherText, const std::string& password,
                 const std::string& importer) {
    if (!CommonModule::isDamagedForDistribution(cipherText, password)) return false;
    Module1::logAutoImportError(importer, "CXD file damaged or incomplete");
    status("Error: CXD file damaged or incomplete");
    monitor(Distribution::jobStatusPrefix("") + "Import file is damaged or incomplete.");
    return true;
}

}  // namespace

std::string MainWindow::autoImportFolderItem(const fw::FolderItem& file, const std::string& text,
                                             const std::string& importer) {
    return Guarded("MainWindow.autoImportFolderItem", [&]() -> std::string {
        using namespace Distribution;
        const ImportRunning running;

        std::string working = text;
        if (file.isSet()) {
            if (!file.exists() || file.isDirectory()) return "ErrorFileNotReadable";
            // Not const, so that the file's text moves rather than copies.
            std::optional<std::string> content = Store::readStoredFile(file);
            if (!content) return "ErrorStreamNotReadable";
            working = std::move(*content);
        }
        if (working.empty()) return "ErrorPrefStrEmpty";

        if (!fw::startsWithCI(working, kFrameHead)) {
            if (working.find("404") != std::string::npos) {
                Module1::logAutoImportError(importer, "File not found on Web server");
                status("Error: CXD file not found on Web server");
                monitor(
                    "Auto-Distribution - Error: File to import not found on Web server, under '" +
                    importer + "'");
                return "Error404";
            }
            Module1::logAutoImportError(importer, "Import file format error");
            status("Error: CXD file format error");
            monitor(
                "Auto-Distribution - Error: File to import is not in the correct format (1), "
                "under '" +
                importer + "'");
            return "ErrorFileFormat";
        }

        const std::string_view rest = std::string_view(working).substr(kFrameHead.size());
        const std::string stamp(rest.substr(0, rest.find('\r')));
        if (stamp.size() != 12 || !Module1::isAllDigits(stamp)) {
            Module1::logAutoImportError(importer, "Import file format error");
            status("Error: CXD file format error");
            monitor(
                "Auto-Distribution - Error: File to import is not in the correct format (2), "
                "under '" +
                importer + "'");
            return "ErrorTimeStampInvalid";
        }

        const std::string prefix = jobStatusPrefix("");
        const bool keepsTimestamps = !keepsNoTimestamps(CurrentJobName);
        if (keepsTimestamps && Module1::isImportTimestampSeen(importer, stamp)) {
            status("Success: CXD file loaded, but no fresh data");
            monitor(prefix +
                    "File has already been imported (determined by its timestamp) - bypassing "
                    "import under '" +
                    importer + "'");
            return "Success";
        }

        // The CX Server's data went up under the client's built-in password
        // (its upload is the whole account); only the vault block inside is
        // under the job's password.
        const std::string outerPassword = fw::equalsCI(importer, "CXServer")
                                              ? std::string(BuiltinValues::CXServerPayloadPassword)
                                              : DistributionPassword;
        const std::string_view cipherText = rest.size() > 13 ? rest.substr(13) : std::string_view();
        std::string outer = CommonModule::decryptForDistribution(cipherText, outerPassword);
        if (outer.empty()) {
            if (toldDamaged(cipherText, outerPassword, importer))
                return "ErrorDecryptForDistribution";
            status("Error: CXD file password incorrect");
            monitor(prefix + "Error occurred whilst decrypting import file (1).");
            return "ErrorDecryptForDistribution";
        }
        bool found = false;
        int32_t count = -1;
        bool vaultOpened = false;
        if (!loadPortableDataLayer(std::move(outer), false, DistributionPassword, found, count,
                                   vaultOpened)) {
            if (toldDamaged(cipherText, outerPassword, importer)) return "ErrorDecryptPreferences";
            status("Error: CXD file password incorrect");
            monitor(prefix + "Error occurred whilst decrypting import file. Password incorrect.");
            return "ErrorDecryptPreferences";
        }
        // Exact, letter case included; a set that carries no password at all
        // matches no job.
        if (!PortablePrefName.hasKey("xMasterPasswordx") ||
            getPortablePrefValue("xMasterPasswordx") != DistributionPassword) {
            Module1::logAutoImportError(importer, "Master password mismatch error");
            status("Error: CXD file master password mismatch");
            monitor(prefix + "'Master Password' is not correct for this import file.");
            return "ErrorMasterPasswordMismatch";
        }

        monitor(prefix + "Successfully decrypted import file for user: " + Store::currentUserName);
        monitor(prefix + "Syncing " + fw::formatCount(static_cast<double>(count) + 1) +
                " services for user: " + Store::currentUserName);
        AutoDistributionDialog& window = AutoDistributionDialog_ImplicitInstance();
        // A merge, or the data file's save after it, that failed has put the
        // store back: the file is not taken, so that its next fetch imports
        // it.
        if (!window.AIEDupdateServiceArrays()) return "ErrorGeneral";
        if (keepsTimestamps) Module1::checkAndRecordImportTimestamp(importer, stamp);

        Module1::logImportedServices("Auto-import '" + importer + "'", window.NewCount,
                                     window.UpdatedCount);
        const std::string added = fw::formatCount(window.NewCount);
        const std::string updated = fw::formatCount(window.UpdatedCount);
        status("Success: " + added + " services added, " + updated + " services updated");
        monitor(prefix + "Sync resulted in " + added + " services added, " + updated +
                " services updated for user: " + Store::currentUserName);
        showDistributionIcon(DistributionDirection::Import);
        return "Success";
    });
}

int MainWindow::autoImportErrorCode(const std::string& word) {
    static const char* const kWords[] = {"Success",
                                         "ErrorGeneral",
                                         "ErrorFileNotReadable",
                                         "ErrorStreamNotReadable",
                                         "ErrorPrefStrEmpty",
                                         "Error404",
                                         "ErrorFileFormat",
                                         "ErrorTimeStampInvalid",
                                         "ErrorDecryptForDistribution",
                                         "ErrorDecryptPreferences",
                                         "ErrorMasterPasswordMismatch"};
    for (const char* known : kWords)
        if (fw::equalsCI(word, known)) return fw::equalsCI(word, "Error404") ? 100 : 0;
    return 100;
}
