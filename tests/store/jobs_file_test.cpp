// The distribution-jobs file: saving the job table, loading it back, the
// version-1.0 conversion and what damaged or foreign files give.
#include "store/jobs_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "framework/date.h"
#include "store/name_value_text.h"
#include "store_files_fixture.h"

namespace {

using CommonModule::loadImportExportPrefs;
using CommonModule::saveImportExportPrefs;
using ::testing::ElementsAre;
using ::testing::StartsWith;

using Job = std::array<std::string, 6>;

// The job table is six parallel vectors, one per field, and row i across them is one job. The
// order here is the order of the fields in Job, so index f means the same field in both; a change
// to one needs the same change to the other.
std::array<std::vector<std::string>*, 6> tableArrays() {
    using namespace Distribution;
    return {&ImportExportName,     &ImportExportType,        &ImportExportEvery,
            &ImportExportPassword, &ImportExportFilePathURL, &ImportExportCategories};
}

// Replaces the table directly in memory, without touching the file, by turning rows into columns.
void setJobs(const std::vector<Job>& jobs) {
    for (auto* array : tableArrays())
        array->clear();
    for (const Job& job : jobs) {
        for (size_t f = 0; f < job.size(); ++f)
            tableArrays()[f]->push_back(job[f]);
    }
}

// Turns the columns back into rows for comparison. The names decide the number of rows. A column
// of another length fails the expectation, and the second bound in the loop keeps the copy from
// reading past its end.
std::vector<Job> jobs() {
    std::vector<Job> out(Distribution::ImportExportName.size());
    for (size_t f = 0; f < 6; ++f) {
        EXPECT_EQ(tableArrays()[f]->size(), out.size());
        for (size_t i = 0; i < out.size() && i < tableArrays()[f]->size(); ++i) {
            out[i][f] = (*tableArrays()[f])[i];
        }
    }
    return out;
}

// Its two categories are one value with a TAB between them, and the name, interval and password
// contain blanks, so the split of a line must stop at its first blank.
const Job kExport = {"Team export", "Export",          "Every 30",
                     "job pass",    "file://L3RtcA==", "Work\tClients"};
const Job kImport = {"From web", "Import", "Manually", "p w", "http://example.test/x.cxd", ""};
// A job with this kind of name is written with the others but dropped when the file is read.
const Job kOnline = {"XXXOnlineSyncImport", "Import", "OnEveryChange", "0123", "OnlineSync", "All"};

// The jobs file has two layers: an outer text with version, count and vault block, and inside that
// block the jobs themselves. The helpers open either layer of a saved file or build one from
// hand-written text, so save and load can be tested apart from each other.
class JobsFileTest : public storefiles::StoreFilesTest {
protected:
    JobsFileTest() {
        Login::masterPassword = "Master pw";
        Store::importExportPrefsFile = folder_.child("ImportExportPrefs.txt");
        Store::backupsFolder = folder_.child("Backups");
        Store::backupsFolder.createAsFolder();
    }
    const fw::FolderItem& file() const { return Store::importExportPrefsFile; }
    std::string outerText() const {
        return CommonModule::decryptImportExportPrefs(read(file()), Login::masterPassword);
    }
    std::string innerText() const {
        std::string outer = outerText();
        // The key has 13 characters and the blank makes 14, so the block starts right after them.
        const std::string block = outer.substr(outer.find("xIECoreVaultx ") + 14);
        // The block is the last record of the outer text, so cutting one character removes its
        // closing return.
        return CommonModule::decryptWithMasterKey(block.substr(0, block.size() - 1),
                                                  CommonModule::vaultKey(Login::masterPassword));
    }
    void writeJobsFile(const std::string& outer) {
        write(file(), CommonModule::encryptImportExportPrefs(outer, Login::masterPassword));
    }
    // The count is passed as text of its own, so a test can make it disagree with the jobs that
    // are there.
    std::string versionTwoFile(const std::string& count, const std::string& inner) {
        return "xVersionx 2.0\rxCountx " + count + "\rxIECoreVaultx " +
               CommonModule::encryptWithMasterKey(inner, Login::masterPassword) + "\r";
    }
};

TEST_F(JobsFileTest, AnEmptyTableIsSavedWithNoJobsAndLoadsEmpty) {
    saveImportExportPrefs();
    // With no jobs the count is written as an empty value, not as 0.
    EXPECT_THAT(outerText(), StartsWith("xVersionx 2.0\rxCountx \rxIECoreVaultx "));
    EXPECT_EQ(innerText(), "");
    EXPECT_EQ(permissions(file()), 0600u);

    // A job put in memory after the save proves that the load replaces the table and does not add
    // to it.
    setJobs({kExport});
    loadImportExportPrefs();
    EXPECT_TRUE(jobs().empty());
}

TEST_F(JobsFileTest, JobsComeBackInOrderWithoutTheOnlineSyncPseudoJobs) {
    setJobs({kExport, kOnline, kImport});
    saveImportExportPrefs();
    // The count includes the pseudo job, because all three are in the file.
    EXPECT_THAT(outerText(), StartsWith("xVersionx 2.0\rxCountx 3\r"));
    // Two categories are one TAB apart, with none at either end.
    EXPECT_NE(innerText().find("xCategories1x Work\tClients\r"), std::string::npos);
    EXPECT_NE(innerText().find("xName2x XXXOnlineSyncImport\r"), std::string::npos);

    setJobs({});
    loadImportExportPrefs();
    // The dropped job stood in the middle, so the two that remain must close up and keep their
    // order.
    EXPECT_THAT(jobs(), ElementsAre(kExport, kImport));
    EXPECT_EQ(Store::importExportPrefsVersion, "2.0");
    EXPECT_TRUE(boxes_.messages().empty());
}

TEST_F(JobsFileTest, TheCountDecidesHowManyJobsAreRead) {
    // Job 2 has only a name and a type, and there is no job 3.
    const std::string twoJobs =
        "xName1x A\rxType1x Export\rxEvery1x Manually\rxPassword1x a\rxFilePathURL1x u\r"
        "xCategories1x Work\rxName2x B\rxType2x Import\r";
    writeJobsFile(versionTwoFile("3", twoJobs));
    loadImportExportPrefs();
    // A count above the jobs present fills up: the missing fields of job 2 and the whole of job 3
    // are empty strings, so all six columns stay equally long.
    ASSERT_EQ(jobs().size(), 3u);
    EXPECT_EQ(jobs()[1], (Job{"B", "Import", "", "", "", ""}));
    EXPECT_EQ(jobs()[2], Job{});

    // A count below the jobs present cuts off: job 2 is in the text but is not read.
    writeJobsFile(versionTwoFile("1", twoJobs));
    loadImportExportPrefs();
    EXPECT_THAT(jobs(), ElementsAre(Job{"A", "Export", "Manually", "a", "u", "Work"}));
}

TEST_F(JobsFileTest, AHugeCountNeitherHangsNorFillsMemory) {
    writeJobsFile(versionTwoFile("999999999999999", "xName1x A\r"));
    loadImportExportPrefs();
    // A job needs at least a line of text, so the number of lines caps the count. One line of text
    // cannot yield the 999999999999999 jobs it claims.
    EXPECT_LE(static_cast<int64_t>(jobs().size()), Store::lineCount("xName1x A\r"));
    EXPECT_EQ(jobs().front()[0], "A");
}

TEST_F(JobsFileTest, AVersionOneFileIsBackedUpReadAndRewrittenAsVersionTwo) {
    // The clock gives the backup its name: 09:05 becomes 0905, and 7 March 2024 becomes 7Mar2024
    // with no leading zero on the day.
    clock_.setTotalSeconds(fw::Date::fromParts(2024, 3, 7, 9, 5).totalSeconds());
    // In this form the keys carry no job number and there is no vault block. Jobs are told apart
    // by their order alone, six records each.
    writeJobsFile(
        "xVersionx 1.0\rxCountx 3\r"
        "xNamex Old export\rxTypex Export\rxEveryx Every 60\rxPasswordx pw\r"
        "xFilePathURLx file://AA==\rxCategoriesx Work\r"
        "xNamex XXXOnlineSyncExport\rxTypex Export\rxEveryx Manually\rxPasswordx x\r"
        "xFilePathURLx OnlineSync\rxCategoriesx All\r"
        "xNamex Old import\rxTypex Import\rxEveryx Manually\rxPasswordx \r"
        "xFilePathURLx http://h/f.cxd\rxCategoriesx \r");
    const std::string original = read(file());

    loadImportExportPrefs();
    const std::vector<Job> converted = {
        {"Old export", "Export", "Every 60", "pw", "file://AA==", "Work"},
        {"Old import", "Import", "Manually", "", "http://h/f.cxd", ""}};
    EXPECT_EQ(jobs(), converted);
    EXPECT_EQ(names(Store::backupsFolder),
              std::vector<std::string>{"ImportExportPrefs-v1.0 Backup 0905 7Mar2024.txt"});
    // The backup is the encrypted file byte for byte, not the converted text, so it can still be
    // read as version 1.0.
    EXPECT_EQ(read(Store::backupsFolder.child("ImportExportPrefs-v1.0 Backup 0905 7Mar2024.txt")),
              original);
    // The pseudo job is gone before the file is rewritten, so the count falls from 3 to 2.
    EXPECT_THAT(outerText(), StartsWith("xVersionx 2.0\rxCountx 2\r"));

    setJobs({});
    // This load reads the converted file. It gives the same jobs and makes no second backup, so
    // the conversion happens once.
    loadImportExportPrefs();
    EXPECT_EQ(jobs(), converted);
    EXPECT_EQ(names(Store::backupsFolder).size(), 1u);
}

TEST_F(JobsFileTest, AMissingFileLeavesTheTableAsItWas) {
    setJobs({kExport});
    // No file is no statement about the jobs, so the table stays. A file that is there but cannot
    // be opened empties it instead.
    loadImportExportPrefs();
    EXPECT_THAT(jobs(), ElementsAre(kExport));
    // The same holds when no path is set at all, and the save is then without effect as well.
    Store::importExportPrefsFile = {};
    loadImportExportPrefs();
    saveImportExportPrefs();
    EXPECT_THAT(jobs(), ElementsAre(kExport));
    EXPECT_EQ(names(folder_.item()), std::vector<std::string>{"Backups"});
}

TEST_F(JobsFileTest, AFileOfAnotherMasterPasswordGivesAnEmptyTableAndStaysUntouched) {
    setJobs({kExport});
    saveImportExportPrefs();
    const std::string written = read(file());

    Login::masterPassword = "another";
    loadImportExportPrefs();
    // The old user's jobs must not stay visible under a password that does not open them, but the
    // file remains for the right one.
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(read(file()), written);
}

TEST_F(JobsFileTest, AnUnknownVersionGivesNoJobsAndIsNotRewritten) {
    setJobs({kExport});
    saveImportExportPrefs();  // leaves its pairs in the job dictionary
    // The records are well formed and even name a job. Only the version is unknown, and that alone
    // must stop both the reading and the conversion. The pairs of the save before must not be
    // taken for this file's jobs either.
    writeJobsFile("xVersionx 3.0\rxCountx 1\rxName1x New\r");
    const std::string written = read(file());
    loadImportExportPrefs();
    EXPECT_TRUE(jobs().empty());
    EXPECT_EQ(Store::importExportPrefsVersion, "3.0");
    EXPECT_EQ(read(file()), written);
    EXPECT_TRUE(names(Store::backupsFolder).empty());
}

TEST_F(JobsFileTest, ADamagedFileGivesAnEmptyOrWholeTableAndIsNotChanged) {
    setJobs({kExport, kImport});
    saveImportExportPrefs();
    std::vector<storefiles::Damage> forms = storefiles::damagedForms(read(file()));
    forms.push_back({"a data file", CommonModule::encryptPreferences("xVersionx 2.0\r", true)});
    forms.push_back({"a settings file", CommonModule::encryptCXServerPrefs("xVersionx 1.0\r")});

    for (const auto& form : forms) {
        SCOPED_TRACE(form.what);
        // The table starts with a job that is in none of the files, so a load that left it
        // untouched is neither empty nor whole and fails the check.
        setJobs({kOnline});
        write(file(), form.bytes);
        loadImportExportPrefs();
        const std::vector<Job> loaded = jobs();
        EXPECT_TRUE(loaded.empty() || loaded == (std::vector<Job>{kExport, kImport}));
        EXPECT_EQ(read(file()), form.bytes);
        // A backup would mean that damaged text was taken for a version 1.0 file.
        EXPECT_TRUE(names(Store::backupsFolder).empty());
    }
    EXPECT_TRUE(boxes_.messages().empty());
}

TEST_F(JobsFileTest, ATableOfUnequalArraysIsRefusedBeforeAnythingIsWritten) {
    setJobs({kExport});
    saveImportExportPrefs();
    const std::string written = read(file());
    // Categories now has two entries and the other columns one, so row 2 would have no name. The
    // lengths are checked before the file is opened for writing.
    Distribution::ImportExportCategories.push_back("extra");
    EXPECT_THROW(saveImportExportPrefs(), std::length_error);
    EXPECT_EQ(read(file()), written);
}

TEST_F(JobsFileTest, AFailedSaveIsReportedAndKeepsTheOldFile) {
    setJobs({kExport});
    saveImportExportPrefs();
    // The file's place is taken by a folder: the new file cannot go there.
    const fw::FolderItem taken = folder_.child("Taken");
    taken.createAsFolder();
    // Exactly one message is expected for the failure, and the folder that is in the way must not
    // be removed.
    Store::importExportPrefsFile = taken;
    saveImportExportPrefs();
    ASSERT_EQ(boxes_.messages().size(), 1u);
    EXPECT_THAT(boxes_.messages()[0], StartsWith("CommonModule.saveImportExportPrefs\r\r"));
    EXPECT_TRUE(taken.isDirectory());
}

}  // namespace
