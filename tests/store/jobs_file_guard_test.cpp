// The jobs file is never emptied by a save that did not first read it: an
// empty table in memory then only means that nothing was loaded.
#include <gtest/gtest.h>

#include "crypto/file_ciphers.h"
#include "crypto/key_builders.h"
#include "store/jobs_file.h"
#include "store_files_fixture.h"

namespace {

class JobsFileGuardTest : public storefiles::StoreFilesTest {
protected:
    JobsFileGuardTest() {
        Login::masterPassword = "Master pw";
        Store::importExportPrefsFile = folder_.child("ImportExportPrefs.txt");
    }
    const fw::FolderItem& file() const { return Store::importExportPrefsFile; }
    // A jobs file with one job, as an earlier run left it.
    void writeEarlierRunsFile() {
        const std::string inner =
            "xName1x Nightly\rxType1x Export\rxEvery1x Every 60\rxPassword1x pw\r"
            "xFilePathURL1x file://AA==\rxCategories1x Work\r";
        write(file(),
              CommonModule::encryptImportExportPrefs(
                  "xVersionx 2.0\rxCountx 1\rxIECoreVaultx " +
                      CommonModule::encryptWithMasterKey(inner, Login::masterPassword) + "\r",
                  Login::masterPassword));
    }
};

TEST_F(JobsFileGuardTest, AnEmptyTableIsNotWrittenOverAFileThatWasNotRead) {
    writeEarlierRunsFile();
    const std::string earlier = read(file());
    CommonModule::saveImportExportPrefs();
    EXPECT_EQ(read(file()), earlier) << "nothing was loaded in this run";

    // A file that does not open under this password was not read either.
    Login::masterPassword = "another";
    CommonModule::loadImportExportPrefs();
    ASSERT_TRUE(Distribution::ImportExportName.empty());
    CommonModule::saveImportExportPrefs();
    EXPECT_EQ(read(file()), earlier);
    EXPECT_TRUE(boxes_.messages().empty()) << "nothing to tell: nothing was lost";
}

TEST_F(JobsFileGuardTest, OnceReadTheUsersEmptiedTableIsSaved) {
    writeEarlierRunsFile();
    CommonModule::loadImportExportPrefs();
    ASSERT_EQ(Distribution::ImportExportName, std::vector<std::string>{"Nightly"});
    for (auto* array :
         {&Distribution::ImportExportName, &Distribution::ImportExportType,
          &Distribution::ImportExportEvery, &Distribution::ImportExportPassword,
          &Distribution::ImportExportFilePathURL, &Distribution::ImportExportCategories})
        array->clear();
    CommonModule::saveImportExportPrefs();
    Distribution::ImportExportName = {"stale"};
    Distribution::ImportExportType = {"x"};
    Distribution::ImportExportEvery = {"x"};
    Distribution::ImportExportPassword = {"x"};
    Distribution::ImportExportFilePathURL = {"x"};
    Distribution::ImportExportCategories = {"x"};
    CommonModule::loadImportExportPrefs();
    EXPECT_TRUE(Distribution::ImportExportName.empty()) << "the empty table was written";
}

}  // namespace
