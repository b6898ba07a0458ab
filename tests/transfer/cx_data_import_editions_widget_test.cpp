// The encrypted data file's import through the import/export window, in both
// editions: the password typed, Import pressed, the summary read; the data
// file read back from disk afterwards; and a merge that fails part way.
#include <gtest/gtest.h>

#include <string>

#include "store/data_file.h"
#include "store/master_store_text.h"
#include "store/store_state.h"
#include "transfer/cx_data_file.h"
#include "transfer/importers_fixture.h"

namespace {

using transfertest::at;
using transfertest::ImportersTest;
using transfertest::Service;
using transfertest::serviceAt;
using transfertest::Strings;

constexpr const char* kCXData = "Custodex (CX data)";

Service service(const std::string& name, const std::string& category,
                const std::string& updateTime) {
    Service s(name, category, "user-" + name, "pw-" + name);
    s.updateTime = updateTime;
    return s;
}

class CxDataImportTest : public ImportersTest {
protected:
    // A file of another account, under "Shared", as its export writes it:
    // a newer Mail, a service of its own, a deletion the store has not
    // seen, and services of the names given.
    fw::FolderItem sharedFile(const std::vector<Service>& more = {}) {
        std::vector<Service> services = {service("Mail", "Work", at(9)),
                                         service("Fresh", "Home", at(2)),
                                         service("Old Forum", "Deleted", "-" + at(3))};
        services.insert(services.end(), more.begin(), more.end());
        logInAs("Bob", "Shared", services);
        const fw::FolderItem file = folder_.child("shared.cxe");
        CommonModule::writeEncryptedFile(
            file, CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, "Shared"),
            false);
        return file;
    }
    void logInAsAlice() {
        ImportersTest::logInAsAlice(
            {service("Mail", "Work", at(5)), service("Bank", "Home", at(6))});
    }
    static std::function<void(ImportExportDialog&)> typed(const std::string& password) {
        return [password](ImportExportDialog& w) {
            EXPECT_TRUE(testsupport::replaceText(w.MasterPasswordField, password));
        };
    }
};

// The merged store is in the data file as soon as the import ends, and the
// deletion the file carries is told as one, not as a service added.
TEST_F(CxDataImportTest, TheMergedStoreIsSavedAtOnceAndADeletionIsToldAsOne) {
    const fw::FolderItem file = sharedFile();
    logInAsAlice();
    import(kCXData, file.path(), typed("Shared"),
           summaryShown("The following changes have been made:\r\rServices added: 1\rServices "
                        "updated: 1\r",
                        {"Service updated: Work / Mail (9:00am 12/31/23)",
                         "Service added: Home / Fresh (2:00am 12/31/23)",
                         "Service deleted: Deleted / Old Forum (3:00am 12/31/23)"}));
    EXPECT_FALSE(leftShown_);
    EXPECT_EQ(Store::serviceNames, (Strings{"Mail", "Bank", "Fresh", "Old Forum"}));
    EXPECT_EQ(counters(), (std::vector<int32_t>{3, 1, 1}));
    EXPECT_EQ(namesSaved(), (Strings{"Mail", "Bank", "Fresh", "Old Forum"}));
    const auto saved = fileRecords(dataFile_, "Secret");
    EXPECT_EQ(saved.at("xServiceUpdateTimeArray1x"), at(9));
    EXPECT_EQ(saved.at("xServiceUpdateTimeArray4x"), "-" + at(3));
    EXPECT_EQ(logLines().at(1),
              "'Custodex (CX data)' import completed at 12:00:00am Dec 31, 2023 (1 added, 1 "
              "updated)");

    // Nothing new: nothing is written.
    ASSERT_TRUE(dataFile_.remove());
    dialogs.expectMessage(
        "No services have been added or updated - data already synchronized.\r\r3 records "
        "checked.");
    import(kCXData, file.path(), typed("Shared"));
    EXPECT_FALSE(dataFile_.exists());
}

// A merge that fails part way (here on a damaged store: two names without
// their other values) leaves the store as it was before the import, says
// so, and writes nothing.
TEST_F(CxDataImportTest, AMergeThatFailsPartWayLeavesTheStoreAsItWas) {
    const fw::FolderItem file = sharedFile({service("Broken", "Work", at(9))});
    logInAsAlice();
    Store::serviceNames.push_back("Spare");
    Store::serviceNames.push_back("Broken");
    const std::string mail = serviceAt(0);
    const Strings categories = Store::categoryList;
    dialogs.expectMessage("ImportExportDialog.updateServiceArrays");
    import(kCXData, file.path(), typed("Shared"));

    EXPECT_EQ(serviceAt(0), mail) << "the newer Mail is not kept";
    EXPECT_EQ(Store::serviceNames, (Strings{"Mail", "Bank", "Spare", "Broken"}));
    EXPECT_EQ(Store::serviceUpdateTimes.size(), 2u);
    EXPECT_EQ(Store::categoryList, categories);
    EXPECT_TRUE(Store::ServiceChangeList.empty());
    EXPECT_EQ(counters(), (std::vector<int32_t>{4, 0, 0}));
    EXPECT_FALSE(dataFile_.exists());
    EXPECT_TRUE(logLines().empty());
}

}  // namespace
