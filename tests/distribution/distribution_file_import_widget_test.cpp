// A folder importer takes the distribution file another machine's account
// wrote with the store's own writer: the newer copies win both ways round,
// tombstones included, and the log, the status line and the monitor tell it;
// the file's framing and password are checked first, a file once merged is
// not merged again, and one that failed is taken as soon as it can be read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "builtin_values.h"
#include "distribution/distribution_file_import.h"
#include "distribution/distribution_import_fixture.h"
#include "distribution/import_runs.h"
#include "store/store_state.h"
#include "util/date_texts.h"

namespace {

using distributiontest::at;
using distributiontest::DistributionImportTest;
using distributiontest::service;
using distributiontest::Strings;

class FolderImportTest : public DistributionImportTest {
protected:
    // Alice shares her "Work" services and her tombstones under "JobPw".
    void aliceShares() {
        ASSERT_FALSE(
            exportAs({service("Mail", "Work", at(5)), service("VPN", "Work", at(1)),
                      service("New", "Work", at(3)), service("Gone", "Deleted", "-" + at(6)),
                      service("Back", "Work", at(7)), service("Old", "Work", at(8)),
                      service("Bank", "Home", at(9))},
                     {"Work", "Deleted"}, "JobPw")
                .empty());
    }
    // Bob's machine: an older "mail", a newer VPN, a live "Gone" older than
    // Alice's deletion, a tombstone older than her "Back", a tombstone newer
    // than her "Old", and a service of his own.
    void logInAsBob() {
        logInAs("Bob", "BobMaster",
                {service("mail", "Work", at(2)), service("VPN", "Work", at(9)),
                 service("Gone", "Work", at(4)), service("Back", "Deleted", "-" + at(2)),
                 service("Old", "Deleted", "-" + at(9)), service("Shop", "Work", at(1))});
    }
    Distribution::DistributionJob shareJob(const std::string& password = "JobPw") {
        return importer("Share", Distribution::fileLocationText(sharedFile()), password);
    }
    std::string runImport(const Distribution::DistributionJob& job) {
        asRunner(job);
        Distribution::runFolderImport(job, false);
        return statusLine();
    }
};

TEST_F(FolderImportTest, AFileFromAnotherMachineMergesItsNewerServicesBothWays) {
    aliceShares();
    logInAsBob();
    monitorLines();

    EXPECT_EQ(runImport(shareJob()), "Success: 1 services added, 3 services updated");

    EXPECT_EQ(services(),
              (Strings{"mail|Work|" + at(5), "VPN|Work|" + at(9), "Gone|Deleted|-" + at(6),
                       "Back|Work|" + at(7), "Old|Deleted|-" + at(9), "Shop|Work|" + at(1),
                       "New|Work|" + at(3)}));
    EXPECT_EQ(Distribution::CurrentJobName, "Share");
    EXPECT_EQ(Distribution::CurrentJobType, "Import");
    EXPECT_FALSE(Distribution::CurrentJobScheduled);
    AutoDistributionDialog& window = AutoDistributionDialog_ImplicitInstance();
    EXPECT_EQ(window.NewCount, 1);
    EXPECT_EQ(window.UpdatedCount, 3);
    EXPECT_EQ(window.RecordsCheckedCount, 6);

    const Strings changes = Store::ServiceChangeList;
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0].rfind("Service updated: Work / mail (", 0), 0u) << changes[0];
    EXPECT_EQ(changes[1].rfind("Service updated: Deleted / Gone (", 0), 0u) << changes[1];
    EXPECT_EQ(changes[2].rfind("Service updated: Work / Back (", 0), 0u) << changes[2];
    EXPECT_EQ(changes[3].rfind("Service added: Work / New (", 0), 0u) << changes[3];
    Strings expectedLog{"", "Auto-import 'Share' completed at " + Module1::timeDateStamp() +
                                " (1 added, 3 updated)"};
    expectedLog.insert(expectedLog.end(), changes.begin(), changes.end());
    EXPECT_EQ(logLines(), expectedLog);
    EXPECT_EQ(monitorLines(),
              (Strings{"Auto-Distribution - Successfully decrypted import file for user: Bob",
                       "Auto-Distribution - Syncing 6 services for user: Bob",
                       "Auto-Distribution - Sync resulted in 1 services added, 3 services "
                       "updated for user: Bob"}));
    EXPECT_EQ(Distribution::ImportedTimestampList,
              (Strings{"Share:" + fw::formatZeros(3786825600LL, 12)}));
}

// What the import changed is in the data file as soon as it ends; an
// import that changed nothing writes nothing.
TEST_F(FolderImportTest, AnImportThatChangedTheStoreIsSavedAtOnce) {
    aliceShares();
    logInAsBob();
    const fw::FolderItem dataFile = folder_.child("Prefs-Bob.txt");
    Store::accountPrefsFile = dataFile;
    EXPECT_EQ(runImport(shareJob()), "Success: 1 services added, 3 services updated");
    const auto saved = fileRecords(dataFile, "BobMaster");
    EXPECT_EQ(namesIn(saved), Store::serviceNames);
    EXPECT_EQ(saved.at("xServiceUpdateTimeArray3x"), "-" + at(6)) << "Alice's deletion";

    ASSERT_TRUE(dataFile.remove());
    Distribution::ImportedTimestampList.clear();
    EXPECT_EQ(runImport(shareJob()), "Success: 0 services added, 0 services updated");
    EXPECT_FALSE(dataFile.exists());
    Store::accountPrefsFile = {};
}

TEST_F(FolderImportTest, TheSameFileAgainBringsNoFreshDataAndLeavesTheLogAlone) {
    aliceShares();
    logInAsBob();
    runImport(shareJob());
    const Strings merged = services();
    const Strings log = logLines();
    monitorLines();

    EXPECT_EQ(runImport(shareJob()), "Success: CXD file loaded, but no fresh data");
    EXPECT_EQ(services(), merged);
    EXPECT_EQ(logLines(), log);
    EXPECT_EQ(monitorLines(),
              (Strings{"Auto-Distribution - File has already been imported (determined by its "
                       "timestamp) - bypassing import under 'Share'"}));

    // A newer file of the same importer is taken, and replaces its entry.
    clock_.advanceSeconds(60);
    logInAs("Alice", "AliceMaster", {service("Later", "Work", at(10))});
    Distribution::DistributionPassword = "JobPw";
    CommonModule::writeEncryptedFile(
        sharedFile(), CommonModule::buildMasterNameValuePairs({"Work"}, "JobPw"), true);
    logInAsBob();
    EXPECT_EQ(runImport(shareJob()), "Success: 1 services added, 0 services updated");
    EXPECT_EQ(Distribution::ImportedTimestampList,
              (Strings{"Share:" + fw::formatZeros(3786825660LL, 12)}));
}

// A large file is read as it is deciphered, its vault from the layer as the
// layer comes: it merges as a small one does. Passwords of their own keep it
// from compressing to almost nothing.
TEST_F(FolderImportTest, ALargeFileMergesAsASmallOneDoes) {
    constexpr int kShared = 12'000;
    std::vector<transfertest::Service> shared;
    uint64_t x = 0x2545F4914F6CDD1Dull;
    for (int i = 1; i <= kShared; ++i) {
        std::string password;
        for (int half = 0; half < 2; ++half) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            char hex[17];
            std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(x));
            password += hex;
        }
        transfertest::Service s("Svc " + std::to_string(i), "Work", "user", password);
        s.updateTime = at(5);
        shared.push_back(s);
    }
    shared.push_back(service("Mail", "Work", at(5)));
    const std::string data = exportAs(shared, {"Work"}, "JobPw");
    ASSERT_GT(data.size(), 400'000u) << "a layer large enough to be read as a stream";
    logInAsBob();
    EXPECT_EQ(runImport(shareJob()).rfind("Success: ", 0), 0u) << statusLine();
    // Bob's six services, Alice's newer "Mail" over his "mail", and hers.
    EXPECT_EQ(Store::serviceNames.size(), static_cast<size_t>(6 + kShared));
    const Strings merged = services();
    EXPECT_NE(std::find(merged.begin(), merged.end(), "mail|Work|" + at(5)), merged.end());
    EXPECT_NE(std::find(merged.begin(), merged.end(), "Svc 12000|Work|" + at(5)), merged.end());
}

// With the wrong password nothing is merged and the file is not taken as
// seen: once the password is right, the same file imports.
TEST_F(FolderImportTest, AWrongPasswordThenTheRightOneImportsTheFile) {
    aliceShares();
    logInAsBob();
    const Strings before = services();
    setStatusLine("before");
    monitorLines();

    EXPECT_EQ(runImport(shareJob("jobpw")), "Error: CXD file password incorrect");
    EXPECT_EQ(services(), before);
    EXPECT_TRUE(logLines().empty());
    const Strings lines = monitorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0] ==
                    "Auto-Distribution - Error occurred whilst decrypting import file (1)." ||
                lines[0] ==
                    "Auto-Distribution - Error occurred whilst decrypting import file. "
                    "Password incorrect.")
        << lines[0];
    EXPECT_TRUE(Distribution::ImportedTimestampList.empty());

    EXPECT_EQ(runImport(shareJob()), "Success: 1 services added, 3 services updated");
}

// Alice's file cut short on its way, wherever the cut falls: its start
// deciphers under the job's password, so the file is told and logged as
// damaged or incomplete; under a wrong password it is still a wrong
// password. Nothing of it is taken, and the whole file imports afterwards.
TEST_F(FolderImportTest, AFileCutShortIsDamagedOrIncompleteNotAWrongPassword) {
    aliceShares();
    const std::string file = fw::readFile(sharedFile());
    logInAsBob();
    const Strings before = services();
    const struct {
        const char* cut;
        size_t kept;
    } cuts[] = {{"to half", file.size() / 2},
                {"by 200 bytes", file.size() - 200},
                {"in the fill at its end", file.size() - 20},
                {"to its first 200 bytes", 200}};
    for (const auto& c : cuts) {
        SCOPED_TRACE(c.cut);
        fw::writeFileAtomically(sharedFile(), file.substr(0, c.kept));
        for (const char* password : {"jobpw", "JobPw", "wrong"}) {
            SCOPED_TRACE(password);
            const bool right = std::string(password) == "JobPw";
            const size_t logged = logLines().size();
            monitorLines();
            EXPECT_EQ(runImport(shareJob(password)), right ? "Error: CXD file damaged or incomplete"
                                                           : "Error: CXD file password incorrect");
            const Strings log = logLines();
            const Strings told(log.begin() + static_cast<long>(logged), log.end());
            const Strings damaged{"", "Auto-Import 'Share' error at " + Module1::timeDateStamp() +
                                          ": CXD file damaged or incomplete"};
            EXPECT_EQ(told, right ? damaged : Strings{});
            if (right) {
                EXPECT_EQ(monitorLines(),
                          Strings{"Auto-Distribution - Import file is damaged or incomplete."});
            }
            EXPECT_EQ(services(), before);
        }
    }
    EXPECT_TRUE(Distribution::ImportedTimestampList.empty());
    fw::writeFileAtomically(sharedFile(), file);
    EXPECT_EQ(runImport(shareJob()), "Success: 1 services added, 3 services updated");
}

// The file opens under the job's password but what it holds was written
// under another: the password inside does not match.
TEST_F(FolderImportTest, APasswordInsideThatDiffersIsAMismatch) {
    logInAs("Alice", "AliceMaster", {service("Mail", "Work", at(5))});
    Distribution::DistributionPassword = "JobPw";
    CommonModule::writeEncryptedFile(
        sharedFile(), CommonModule::buildMasterNameValuePairs({"Work"}, "Other"), true);
    logInAsBob();
    const Strings before = services();
    monitorLines();

    EXPECT_EQ(runImport(shareJob()), "Error: CXD file master password mismatch");
    EXPECT_EQ(services(), before);
    EXPECT_EQ(logLines(), (Strings{"", "Auto-Import 'Share' error at " + Module1::timeDateStamp() +
                                           ": Master password mismatch error"}));
    EXPECT_EQ(monitorLines(),
              (Strings{"Auto-Distribution - 'Master Password' is not correct for this import "
                       "file."}));
    EXPECT_TRUE(Distribution::ImportedTimestampList.empty());
}

// Passwords compare exactly: a set whose password differs from the job's
// only in letter case is a mismatch too.
TEST_F(FolderImportTest, ThePasswordInsideMustMatchLetterCaseIncluded) {
    logInAsBob();
    const Strings before = services();
    for (const std::string inside : {"jobpw", "JOBPW", "JobPw "}) {
        SCOPED_TRACE(inside);
        Distribution::DistributionPassword = "JobPw";
        const std::string data = CommonModule::writeEncryptedFile(
            {},
            "xMasterPasswordx " + inside +
                "\rxServiceCountx 1\rxServiceName1x Mail\rxServiceUsername1x u\r"
                "xServicePassword1x p\rxServiceUpdateTimeArray1x " +
                at(9) + "\r",
            true);
        EXPECT_EQ(main().autoImportFolderItem({}, data, "Share"), "ErrorMasterPasswordMismatch");
        EXPECT_EQ(services(), before);
    }
    // The same text under the job's own password merges.
    const std::string data = CommonModule::writeEncryptedFile(
        {},
        "xMasterPasswordx JobPw\rxServiceCountx 1\rxServiceName1x Mail\rxServiceUsername1x "
        "u\rxServicePassword1x p\rxServiceUpdateTimeArray1x " +
            at(9) + "\r",
        true);
    EXPECT_EQ(main().autoImportFolderItem({}, data, "Share"), "Success");
    EXPECT_EQ(services().front(), "mail|Unsorted|" + at(9));
}

TEST_F(FolderImportTest, AMissingOrEmptyFileEndsSilently) {
    logInAsBob();
    setStatusLine("before");
    MainWindow& window = main();
    Distribution::DistributionPassword = "JobPw";
    EXPECT_EQ(window.autoImportFolderItem(sharedFile("none.cxd"), "ignored", "Share"),
              "ErrorFileNotReadable");
    fw::writeFileAtomically(sharedFile("empty.cxd"), "");
    EXPECT_EQ(window.autoImportFolderItem(sharedFile("empty.cxd"), "", "Share"),
              "ErrorPrefStrEmpty");
    EXPECT_EQ(window.autoImportFolderItem({}, "", "Share"), "ErrorPrefStrEmpty");
    // A location whose folder is gone resolves to no file.
    runImport(importer("Share", Distribution::fileLocationText(fw::FolderItem("/no/such/x.cxd")),
                       "JobPw"));
    EXPECT_EQ(statusLine(), "before");
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(monitorLines().empty());
}

TEST_F(FolderImportTest, TheFramingIsCheckedBeforeAnythingIsDeciphered) {
    logInAsBob();
    const std::string digits = "003786825600";
    const struct {
        const char* label;
        std::string text;
        const char* result;
        const char* status;
        const char* logMessage;
        const char* monitor;
    } cases[] = {
        {"a web server's error page", "<html><h1>404 Not Found</h1></html>", "Error404",
         "Error: CXD file not found on Web server", "File not found on Web server",
         "Auto-Distribution - Error: File to import not found on Web server, under 'Share'"},
        {"a page without 404", "<html>Welcome</html>", "ErrorFileFormat",
         "Error: CXD file format error", "Import file format error",
         "Auto-Distribution - Error: File to import is not in the correct format (1), under "
         "'Share'"},
        {"LF line ends", "cxdd\n" + digits + "\nAAAA", "ErrorFileFormat",
         "Error: CXD file format error", "Import file format error",
         "Auto-Distribution - Error: File to import is not in the correct format (1), under "
         "'Share'"},
        {"CR LF line ends", "cxdd\r\n" + digits + "\r\nAAAA", "ErrorTimeStampInvalid",
         "Error: CXD file format error", "Import file format error",
         "Auto-Distribution - Error: File to import is not in the correct format (2), under "
         "'Share'"},
        {"11 digits", "cxdd\r03786825600\rAAAA", "ErrorTimeStampInvalid",
         "Error: CXD file format error", "Import file format error",
         "Auto-Distribution - Error: File to import is not in the correct format (2), under "
         "'Share'"},
        {"13 digits", "cxdd\r0003786825600\rAAAA", "ErrorTimeStampInvalid",
         "Error: CXD file format error", "Import file format error",
         "Auto-Distribution - Error: File to import is not in the correct format (2), under "
         "'Share'"},
        {"a blank among the digits", "cxdd\r00378682 600\rAAAA", "ErrorTimeStampInvalid",
         "Error: CXD file format error", "Import file format error",
         "Auto-Distribution - Error: File to import is not in the correct format (2), under "
         "'Share'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Distribution::DistributionPassword = "JobPw";
        const size_t logged = logLines().size();
        monitorLines();
        const std::string file = std::string("case-") + std::to_string(&c - cases) + ".cxd";
        fw::writeFileAtomically(sharedFile(file), c.text);
        EXPECT_EQ(main().autoImportFolderItem(sharedFile(file), "", "Share"), c.result);
        EXPECT_EQ(statusLine(), c.status);
        const Strings log = logLines();
        ASSERT_EQ(log.size(), logged + 2);
        EXPECT_EQ(log[logged], "");
        EXPECT_EQ(log[logged + 1],
                  "Auto-Import 'Share' error at " + Module1::timeDateStamp() + ": " + c.logMessage);
        EXPECT_EQ(monitorLines(), (Strings{c.monitor}));
    }
    EXPECT_TRUE(Distribution::ImportedTimestampList.empty());
}

// The CX Server's data is the whole account as its upload sent it: the
// outer layer under the client's built-in password, the vault block and the
// password inside under the master password the download job was set up
// with. Its download keeps no creation times.
TEST_F(FolderImportTest, CXServerDataOpensUnderThePayloadPasswordAndTheJobsPassword) {
    logInAs("Bob", "BobMaster", {service("Mail", "Work", at(5)), service("Bank", "Home", at(6))});
    Distribution::DistributionPassword = BuiltinValues::CXServerPayloadPassword;
    const std::string data = CommonModule::writeEncryptedFile(
        {}, CommonModule::buildMasterNameValuePairs({}, "BobMaster"), true);
    ASSERT_FALSE(data.empty());
    logInAs("Bob", "BobMaster", {service("Mail", "Work", at(2))});
    Distribution::CurrentJobName = "XXXCXServerSyncDownloadXXX";
    Distribution::DistributionPassword = "BobMaster";
    monitorLines();

    EXPECT_EQ(main().autoImportFolderItem({}, data, "CXServer"), "Success");
    EXPECT_EQ(services(), (Strings{"Mail|Work|" + at(5), "Bank|Home|" + at(6)}));
    EXPECT_EQ(monitorLines().front(),
              "CXServerSync - Successfully decrypted import file for user: Bob");
    EXPECT_TRUE(Distribution::ImportedTimestampList.empty());
    EXPECT_EQ(main().autoImportFolderItem({}, data, "CXServer"), "Success");
    EXPECT_EQ(statusLine(), "Success: 0 services added, 0 services updated");

    // Under another master password the vault does not open.
    Distribution::DistributionPassword = "BobMasterOld";
    EXPECT_EQ(main().autoImportFolderItem({}, data, "CXServer"), "ErrorMasterPasswordMismatch");
}

// A merge that fails puts the store back and takes nothing as seen: the
// same file imports once the store is sound again.
TEST_F(FolderImportTest, AFailedMergeLeavesTheStoreAndTakesTheFileNot) {
    aliceShares();
    logInAsBob();
    const Strings types = Store::serviceTypes;
    Store::serviceTypes.clear();
    const Strings before = services();
    const Strings categories = Store::categoryList;
    dialogs.expectMessage("AutoDistributionDialog.AIEDupdateServiceArrays");

    Distribution::DistributionPassword = "JobPw";
    EXPECT_EQ(main().autoImportFolderItem(sharedFile(), "", "Share"), "ErrorGeneral");
    EXPECT_EQ(services(), before);
    EXPECT_EQ(Store::categoryList, categories);
    EXPECT_TRUE(Store::serviceTypes.empty());
    EXPECT_TRUE(Distribution::ImportedTimestampList.empty());
    EXPECT_EQ(AutoDistributionDialog_ImplicitInstance().NewCount, 0);
    EXPECT_EQ(AutoDistributionDialog_ImplicitInstance().UpdatedCount, 0);

    Store::serviceTypes = types;
    EXPECT_EQ(main().autoImportFolderItem(sharedFile(), "", "Share"), "Success");
    EXPECT_EQ(statusLine(), "Success: 1 services added, 3 services updated");
}

TEST_F(FolderImportTest, ResultWordsHaveTheirNumbers) {
    const struct {
        const char* word;
        int number;
    } cases[] = {{"Success", 0},
                 {"ErrorGeneral", 0},
                 {"ErrorFileNotReadable", 0},
                 {"ErrorStreamNotReadable", 0},
                 {"ErrorPrefStrEmpty", 0},
                 {"Error404", 100},
                 {"ErrorFileFormat", 0},
                 {"ErrorTimeStampInvalid", 0},
                 {"ErrorDecryptForDistribution", 0},
                 {"ErrorDecryptPreferences", 0},
                 {"ErrorMasterPasswordMismatch", 0},
                 {"", 100},
                 {"SomethingElse", 100}};
    for (const auto& c : cases)
        EXPECT_EQ(main().autoImportErrorCode(c.word), c.number) << c.word;
}

TEST_F(FolderImportTest, CreationTimesAreKeptPerImporter) {
    using Module1::checkAndRecordImportTimestamp;
    EXPECT_FALSE(checkAndRecordImportTimestamp("Share", "000000000001"));
    EXPECT_FALSE(checkAndRecordImportTimestamp("Other", "000000000001"));
    EXPECT_TRUE(checkAndRecordImportTimestamp("Share", "000000000001"));
    EXPECT_TRUE(Module1::isImportTimestampSeen("Other", "000000000001"));
    EXPECT_FALSE(checkAndRecordImportTimestamp("Share", "000000000002"));
    EXPECT_FALSE(Module1::isImportTimestampSeen("Share", "000000000001"));
    // A name holding ":" never meets its own entry.
    EXPECT_FALSE(checkAndRecordImportTimestamp("a:b", "000000000001"));
    EXPECT_FALSE(checkAndRecordImportTimestamp("a:b", "000000000001"));
    EXPECT_EQ(Distribution::ImportedTimestampList,
              (Strings{"Share:000000000002", "Other:000000000001", "a:b:000000000001",
                       "a:b:000000000001"}));
}

}  // namespace
