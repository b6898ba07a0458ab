// The encrypted data file's import through the import/export window, in both
// editions: the password typed, Import pressed, the summary read; the data
// file read back from disk afterwards; a merge that fails part way; and files
// damaged on disk, told apart from a wrong password.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "crypto/file_ciphers.h"
#include "platform/crypto_engine.h"
#include "store/data_file.h"
#include "store/distribution_job_table.h"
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

constexpr const char* kDamaged = "The selected file is damaged or is not a CX data export.";
constexpr const char* kMismatch =
    "Master passwords don't match.\r\rThe master password you entered does not match the "
    "master password in the file selected for import.";

// A Base64 letter other than the one at at: the text still decodes, to other
// bytes.
std::string withLetterChanged(std::string text, size_t at) {
    text.at(at) = text[at] == 'A' ? 'B' : 'A';
    return text;
}

struct FileCase {
    const char* label;
    // The bytes put on disk, made from the good export's.
    std::function<std::string(const std::string& good)> bytes;
    const char* password;
    // The message, or none when the file imports.
    const char* message;
};

// The export the program wrote, then damaged on disk: cut short, a letter
// changed, or another file altogether. Under the right password each is
// told as damaged or not an export; only a good file under another password
// is a mismatch. A file small enough to be read at once and one large
// enough to be read as a stream go the same way.
TEST_F(CxDataImportTest, ADamagedFileIsToldAsSuchAndAWrongPasswordAsAMismatch) {
    const FileCase cases[] = {
        {"cut to nothing", [](const std::string&) { return std::string(); }, "Shared", kDamaged},
        {"cut to ten bytes", [](const std::string& g) { return g.substr(0, 10); }, "Shared",
         kDamaged},
        {"cut in half", [](const std::string& g) { return g.substr(0, g.size() / 2); }, "Shared",
         kDamaged},
        {"cut 20 bytes short", [](const std::string& g) { return g.substr(0, g.size() - 20); },
         "Shared", kDamaged},
        {"cut at a whole cipher block",
         // 64 Base64 letters are 48 bytes, three whole AES blocks.
         [](const std::string& g) { return g.substr(0, (g.size() - 1) / 2 / 64 * 64) + "\r"; },
         "Shared", kDamaged},
        {"a letter changed near the start",
         [](const std::string& g) { return withLetterChanged(g, 10); }, "Shared", kDamaged},
        {"a letter changed in the middle",
         [](const std::string& g) { return withLetterChanged(g, g.size() / 2); }, "Shared",
         kDamaged},
        {"a letter changed near the end",
         [](const std::string& g) { return withLetterChanged(g, g.size() - 10); }, "Shared",
         kDamaged},
        {"random Base64 of the same length",
         [](const std::string& g) {
             std::mt19937 random(5);
             std::string bytes;
             for (size_t n = 0; n < (g.size() - 1) / 4 * 3 / 16 * 16; ++n)
                 bytes += static_cast<char>(random() & 0xff);
             return platform::Base64Encode(bytes) + "\r";
         },
         "Shared", kDamaged},
        {"a distribution file",
         [](const std::string&) {
             Distribution::DistributionPassword = "Shared";
             return CommonModule::writeEncryptedFile(fw::FolderItem(),
                                                     CommonModule::buildDistributionNameValuePairs(
                                                         Store::allCategoriesFilter, "Shared"),
                                                     true);
         },
         "Shared", kDamaged},
        {"a data-file layer of no export",
         [](const std::string&) {
             return CommonModule::encryptPreferences("xVersionx 2.0\rxSkinNamex Blue\r", true);
         },
         "Shared", kDamaged},
        {"cut in half, another password",
         [](const std::string& g) { return g.substr(0, g.size() / 2); }, "Other", kDamaged},
        {"good, another password", [](const std::string& g) { return g; }, "Other", kMismatch},
        {"good, another letter case", [](const std::string& g) { return g; }, "shared", kMismatch},
        {"good", [](const std::string& g) { return g; }, "Shared", nullptr},
    };
    std::mt19937 random(11);
    std::vector<Service> many;
    // Notes that do not compress: a file of some 4,000 services is read as
    // a stream.
    for (int n = 0; n < 4000; ++n) {
        Service s = service("Many " + std::to_string(n), "Travel", at(1));
        s.notes = transfertest::unpredictableText(random, 60);
        many.push_back(s);
    }
    for (const bool large : {false, true}) {
        const fw::FolderItem exported = sharedFile(large ? many : std::vector<Service>{});
        const std::string good = fw::readFile(exported);
        ASSERT_EQ(good.size() >= 256 * 1024, large) << good.size();
        for (const FileCase& c : cases) {
            SCOPED_TRACE(std::string(large ? "large, " : "small, ") + c.label);
            const fw::FolderItem on = file("damaged.cxe", c.bytes(good));
            logInAsAlice();
            const Strings before = Store::serviceNames;
            if (c.message) {
                dialogs.expectMessage(c.message);
                import(kCXData, on.path(), typed(c.password));
                EXPECT_TRUE(leftShown_) << "the window stays for another file or password";
                EXPECT_EQ(Store::serviceNames, before);
                EXPECT_FALSE(dataFile_.exists());
            } else {
                bool summarised = false;
                import(kCXData, on.path(), typed(c.password), [&](SyncInfoDialog& w) {
                    summarised = true;
                testsupport::click(w.OKButton);
            });
            EXPECT_TRUE(summarised);
            EXPECT_EQ(namesSaved().size(), large ? 4004u : 4u);
            ASSERT_TRUE(dataFile_.remove());
        }
    }
}
}  // namespace

}  // namespace
