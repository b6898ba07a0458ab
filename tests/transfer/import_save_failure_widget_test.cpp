// An import whose data file cannot be saved, the disk being full: the
// import is not made. The store goes back to what it was, no summary shows,
// the data file on disk is as it was, and the user reads that the import was
// not made; once the disk has room the same import is made. Each import is
// run as a person runs it (the encrypted file, the own tab text and a
// bookmark file in the import window; a distribution file by its importer).
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "distribution/distribution_import_fixture.h"
#include "editing/service_changes.h"
#include "store/data_file.h"
#include "store/master_store_text.h"
#include "store/store_state.h"
#include "transfer/full_disk.h"
#include "transfer/importers_fixture.h"

namespace {

using transfertest::at;
using transfertest::FullDisk;
using transfertest::ImportersTest;
using transfertest::Service;
using transfertest::serviceAt;
using transfertest::Strings;
using transfertest::unpredictableText;

constexpr const char* kNotMade =
    "The import was not made.\r\rThe data file could not be saved, so the services are as they "
    "were before the import.";
// Enough services that the data file after the import is many times the
// size of the one before it.
constexpr int kMany = 1000;

Service service(const std::string& name, const std::string& category,
                const std::string& updateTime) {
    Service s(name, category, "user-" + name, "pw-" + name);
    s.updateTime = updateTime;
    return s;
}

// The imported services' names: "Imported 0001" and on.
std::string importedName(int n) {
    std::string digits = std::to_string(n);
    return "Imported " + std::string(4 - digits.size(), '0') + digits;
}

// Every service in full, then the categories.
Strings wholeStore() {
    Strings out;
    for (size_t i = 0; i < Store::serviceNames.size(); ++i)
        out.push_back(serviceAt(i));
    out.insert(out.end(), Store::categoryList.begin(), Store::categoryList.end());
    return out;
}

// The messages shown since the first `from`: the writer's report of the
// failed save, then the one that says the import was not made.
void expectTheImportToldAsNotMade(const Strings& shown, size_t from) {
    ASSERT_EQ(shown.size(), from + 2) << (shown.size() > from ? shown.back() : "no message");
    EXPECT_EQ(shown[from].rfind("CommonModule.writeEncryptedFile\r\r", 0), 0u) << shown[from];
    EXPECT_NE(shown[from].find("Nothing was saved"), std::string::npos) << shown[from];
    EXPECT_EQ(shown[from + 1], kNotMade);
}

class ImportSaveFailureTest : public ImportersTest {
protected:
    // Alice's account of two services, its data file written by the
    // program's own save.
    void logInWithSavedFile() {
        logInAsAlice({service("Mail", "Work", at(5)), service("Bank", "Home", at(6))});
        ASSERT_TRUE(Editing::writeDataFile());
        savedBytes_ = fw::readFile(dataFile_);
        ASSERT_FALSE(savedBytes_.empty());
    }
    // Room for a file a little larger than the data file before the import,
    // none for the one after it.
    rlim_t roomBeforeTheImport() const { return savedBytes_.size() + 4096; }

    std::string savedBytes_;
    std::mt19937 random_{20240101};
};

struct ImportCase {
    const char* format;
    std::function<fw::FolderItem()> file;
    std::function<void(ImportExportDialog&)> steps;
};

TEST_F(ImportSaveFailureTest, AnImportWhoseSaveFailsIsNotMadeAndTheStoreIsAsBefore) {
    const ImportCase cases[] = {
        {"Custodex (CX data)",
         [this] {
             // Bob's export under "Shared", written by the program's own
             // writer.
             std::vector<Service> services;
             for (int n = 1; n <= kMany; ++n) {
                 Service s = service(importedName(n), "Travel", at(2));
                 s.password = unpredictableText(random_, 24);
                 services.push_back(s);
             }
             logInAs("Bob", "Shared", services);
             const fw::FolderItem file = folder_.child("shared.cxe");
             CommonModule::writeEncryptedFile(
                 file,
                 CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, "Shared"),
                 false);
             return file;
         },
         [](ImportExportDialog& w) {
             EXPECT_TRUE(testsupport::replaceText(w.MasterPasswordField, "Shared"));
         }},
        {"Custodex (tab-text)",
         [this] {
             std::string text = "CX data 12-30-23\r\r";
             for (int n = 1; n <= kMany; ++n)
                 text += "Travel\t" + importedName(n) + "\tu\t" + unpredictableText(random_, 24) +
                         "\tUsername/Password\thttps://site.example\t" + at(2) +
                         "\tnote\tSub\t0\t" + at(2) + "\r";
             return file("own.txt", text);
         },
         nullptr},
        {"Web Bookmark File",
         [this] {
             std::string html =
                 "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV=\"Content-Type\" "
                 "CONTENT=\"text/html; charset=UTF-8\">\n<TITLE>Bookmarks</TITLE>\n"
                 "<H1>Bookmarks</H1>\n<DL><p>\n";
             for (int n = 1; n <= kMany; ++n)
                 html += "    <DT><A HREF=\"https://" + unpredictableText(random_, 24) +
                         ".example/\" ADD_DATE=\"1700000001\">" + importedName(n) + "</A>\n";
             html += "</DL><p>\n";
             return file("bookmarks.html", html);
         },
         nullptr},
    };
    dialogs.allowAnyMessages();
    for (const ImportCase& c : cases) {
        SCOPED_TRACE(c.format);
        const fw::FolderItem in = c.file();
        logInWithSavedFile();
        const Strings before = wholeStore();
        const Strings listed = rows();
        const size_t logged = logLines().size();
        const size_t shown = dialogs.messages().size();
        {
            const FullDisk full(roomBeforeTheImport());
            // No summary is expected: one shown fails the test.
            import(c.format, in.path(), c.steps);
        }

        expectTheImportToldAsNotMade(dialogs.messages(), shown);
        EXPECT_EQ(wholeStore(), before);
        EXPECT_EQ(rows(), listed) << "the main window lists the store as it is";
        EXPECT_TRUE(Store::ServiceChangeList.empty());
        EXPECT_EQ(fw::readFile(dataFile_), savedBytes_);
        EXPECT_EQ(logLines().size(), logged) << "no import is logged";
        EXPECT_TRUE(leftShown_) << "the window stays for another try";

        // With room on the disk, the same import is made and saved.
        bool summarised = false;
        import(c.format, in.path(), c.steps, [&](SyncInfoDialog& w) {
            EXPECT_EQ(w.Title(), "Import Complete");
        summarised = true;
        testsupport::click(w.OKButton);
    });
    EXPECT_TRUE(summarised);
    EXPECT_EQ(namesSaved().size(), 2u + kMany);
    EXPECT_EQ(dialogs.messages().size(), shown + 2);
}
}  // namespace

// A distribution file's import, whose merge saves through the same step:
// the file is not taken either, so that the next run imports it.
class DistributionSaveFailureTest : public distributiontest::DistributionImportTest {};

TEST_F(DistributionSaveFailureTest, AFileWhoseImportCannotBeSavedIsNotTaken) {
    std::mt19937 random(7);
    std::vector<Service> shared;
    for (int n = 1; n <= kMany; ++n) {
        Service s = distributiontest::service(importedName(n), "Work", at(3));
        s.password = unpredictableText(random, 24);
        shared.push_back(s);
    }
    ASSERT_FALSE(exportAs(shared, {"Work"}, "JobPw").empty());
    logInAs("Bob", "BobMaster",
            {distributiontest::service("Mail", "Work", at(2)),
             distributiontest::service("Shop", "Home", at(1))});
    const fw::FolderItem dataFile = folder_.child("Prefs-Bob.txt");
    Store::accountPrefsFile = dataFile;
    ASSERT_TRUE(Editing::writeDataFile());
    const std::string savedBytes = fw::readFile(dataFile);
    const Strings before = wholeStore();
    dialogs.allowAnyMessages();

    Distribution::DistributionPassword = "JobPw";
    {
        const FullDisk full(savedBytes.size() + 4096);
        EXPECT_EQ(main().autoImportFolderItem(sharedFile(), "", "Share"), "ErrorGeneral");
    }
    expectTheImportToldAsNotMade(dialogs.messages(), 0);
    EXPECT_EQ(wholeStore(), before);
    EXPECT_EQ(fw::readFile(dataFile), savedBytes);
    EXPECT_TRUE(Distribution::ImportedTimestampList.empty());
    EXPECT_TRUE(logLines().empty());
    EXPECT_EQ(AutoDistributionDialog_ImplicitInstance().NewCount, 0);

    EXPECT_EQ(main().autoImportFolderItem(sharedFile(), "", "Share"), "Success");
    EXPECT_EQ(namesIn(fileRecords(dataFile, "BobMaster")).size(), 2u + kMany);
    Store::accountPrefsFile = {};
}

}  // namespace
