// The encrypted data file carried between two accounts: the export's file
// read back from disk, the import's merge, its summary window as the user
// meets it, its lines in the distribution log, and the failure messages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QLineEdit>
#include <map>
#include <string>

#include "framework/folder_item.h"
#include "store/data_file.h"
#include "support/press.h"
#include "transfer/cx_data_file.h"
#include "transfer/cx_data_fixture.h"
#include "transfer/import_report.h"
#include "transfer/importers_fixture.h"

namespace {

using transfertest::at;
using transfertest::CxDataTest;
using transfertest::ImportersTest;
using transfertest::Service;
using transfertest::Strings;

constexpr const char* kMismatch =
    "Master passwords don't match.\r\rThe master password you entered does not match the "
    "master password in the file selected for import.";

Service service(const std::string& name, const std::string& category,
                const std::string& updateTime) {
    Service s(name, category, "user-" + name, "pw-" + name);
    s.updateTime = updateTime;
    return s;
}

class CxDataFileTest : public CxDataTest {
protected:
    // Alice's account: two categories and a tombstone.
    void logInAsAlice() {
        logInAs("Alice", "Secret",
                {service("Mail", "Work", at(5)), service("VPN", "Work", at(1)),
                 service("Bank", "Home", at(6)), service("Old", "Deleted", "-" + at(4))});
    }
    // Bob's account: an older Bank, a newer VPN and a service of his own.
    void logInAsBob() {
        logInAs("Bob", "Other",
                {service("bank", "Home", at(2)), service("VPN", "Work", at(9)),
                 service("Shop", "Work", at(1))});
    }

    fw::FolderItem exportTo(const std::vector<std::string>& filter, const std::string& password,
                            const std::string& name = "Alice.cxe") {
        const fw::FolderItem file = folder_.child(name);
        dialogs.answerSaveFile(file.path());
        Module1::writeCXDataExport(filter, password);
        return file;
    }
    void importFrom(const fw::FolderItem& file, const std::string& password) {
        dialogs.answerOpenFile(file.path());
        Module1::importCXDataFile(password);
    }
};

// Alice exports everything under her own password; Bob imports it with that
// password: the newer copies win, the services he lacks are added, and the
// summary and the log tell it. A second import finds nothing to do.
TEST_F(CxDataFileTest, AFileUnderTheOwnPasswordCarriesTheWholeAccount) {
    logInAsAlice();
    const fw::FolderItem file = exportTo({}, "Secret");

    ASSERT_EQ(dialogs.fileDialogsShown().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogsShown()[0].defaultName, "CX data 12-31-23.cxe");
    EXPECT_TRUE(dialogs.fileDialogsShown()[0].extensions.empty()) << "no file-type filter";
    struct stat info {};
    ASSERT_EQ(stat(file.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    bool opened = false;
    const auto records = fileRecords(file, "Secret", &opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(namesIn(records), (Strings{"Mail", "VPN", "Bank", "Old"}));
    EXPECT_EQ(records.at("xMasterPasswordx"), "Secret");
    EXPECT_EQ(records.at("xMasterPasswordLastx"), "Secret-before");
    EXPECT_EQ(records.at("xMasterAnswer1x"), "Rex-Alice");
    EXPECT_EQ(records.at("xOnlineSyncUsernamex"), "Alice@online.example");
    EXPECT_EQ(records.at("xUserNameAccountx"), "Alice");

    logInAsBob();
    const fw::FolderItem bobsFile = folder_.child("Prefs-Bob.txt");
    fw::writeFileAtomically(bobsFile, "Bob's data file");
    Store::accountPrefsFile = bobsFile;
    importWindow().RecordsCheckedCount = 77;
    dialogs.onModal<SyncInfoDialog>([&](SyncInfoDialog& w) {
        EXPECT_EQ(w.Title(), "Import Complete");
        EXPECT_EQ(w.MessageText.Text(),
                  "The following changes have been made:\r\rServices added: 1\rServices "
                  "updated: 1\r");
        EXPECT_EQ(w.Height(), SyncInfoDialog::kFoldedHeight);
        EXPECT_FALSE(w.DisclosureTriangle1.Value());
        EXPECT_EQ(w.MoreLessText.Text(), "More Details:");
        EXPECT_TRUE(Login::DialogOpen);
        EXPECT_TRUE(Login::isLoginPending);
        testsupport::click(w.DisclosureTriangle1);
        EXPECT_EQ(w.Height(), SyncInfoDialog::kUnfoldedHeight);
        EXPECT_EQ(rowsOf(w.ServiceChangeListBox),
                  (Strings{"Service updated: Home / bank (6:00am 12/31/23)",
                           "Service added: Work / Mail (5:00am 12/31/23)",
                           "Service deleted: Deleted / Old (4:00am 12/31/23)"}));
        clock_.advanceSeconds(60);
        testsupport::click(w.OKButton);
    });
    importFrom(file, "Secret");

    const fw::FileDialogOptions& open = dialogs.fileDialogsShown().back();
    EXPECT_EQ(open.filter, "CX_encrypted");
    EXPECT_EQ(open.extensions, Strings{"cxe"});
    EXPECT_EQ(fw::shownFileFilter(open), "Encrypted data files (*.cxe)");
    EXPECT_EQ(services(), (Strings{"bank|Home|" + at(6), "VPN|Work|" + at(9), "Shop|Work|" + at(1),
                                   "Mail|Work|" + at(5), "Old|Deleted|-" + at(4)}));
    EXPECT_EQ(importWindow().RecordsCheckedCount, 4);
    EXPECT_EQ(importWindow().NewCount, 1) << "a tombstone is no service added";
    EXPECT_EQ(importWindow().UpdatedCount, 1);
    EXPECT_FALSE(importWindow().Visible());
    EXPECT_EQ(logLines(), (Strings{"",
                                   "'Custodex (CX data)' import completed at 12:00:00am Dec 31, "
                                   "2023 (1 added, 1 updated)",
                                   "Service updated: Home / bank (6:00am 12/31/23)",
                                   "Service added: Work / Mail (5:00am 12/31/23)",
                                   "Service deleted: Deleted / Old (4:00am 12/31/23)"}));
    EXPECT_FALSE(Login::DialogOpen);
    EXPECT_FALSE(Login::isLoginPending);
    EXPECT_EQ(Login::autoLockDeadline, clock_.totalSeconds() + 300);
    // The import takes services, never the sender's credentials, and its
    // result is in Bob's data file at once, under his own password.
    EXPECT_EQ(Login::masterPassword, "Other");
    EXPECT_EQ(OnlineSync::onlineSyncUsername, "Bob@online.example");
    const auto saved = fileRecords(bobsFile, "Other");
    EXPECT_EQ(namesIn(saved), (Strings{"bank", "VPN", "Shop", "Mail", "Old"}));
    EXPECT_EQ(saved.at("xMasterPasswordx"), "Other");
    EXPECT_EQ(saved.at("xOnlineSyncUsernamex"), "Bob@online.example");
    Store::accountPrefsFile = {};

    dialogs.expectMessage(
        "No services have been added or updated - data already synchronized.\r\r4 records "
        "checked.");
    importFrom(file, "Secret");
    EXPECT_EQ(logLines().size(), 5u) << "nothing logged";
}

// A file for someone else: one category under a password of its own. It
// carries that category and the tombstones, none of Alice's recovery
// material or online account, and leaves her loaded vault block alone; only
// its own password opens it.
TEST_F(CxDataFileTest, AFileUnderAnotherPasswordCarriesOnlyWhatWasChosen) {
    logInAsAlice();
    const fw::FolderItem file = exportTo({"Work", "Deleted"}, "Shared");

    EXPECT_EQ(Store::coreVaultBlock, "Alice's loaded block");
    bool opened = true;
    fileRecords(file, "Secret", &opened);
    EXPECT_FALSE(opened);
    const auto records = fileRecords(file, "Shared", &opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(namesIn(records), (Strings{"Mail", "VPN", "Old"}));
    EXPECT_EQ(records.at("xMasterPasswordx"), "Shared");
    EXPECT_EQ(records.count("xMasterPasswordLastx"), 0u);
    EXPECT_EQ(records.count("xMasterAnswer1x"), 0u);
    EXPECT_EQ(records.at("xMasterQuestionCountx"), "0");
    EXPECT_EQ(records.at("xOnlineSyncUsernamex"), "");
    EXPECT_EQ(records.at("xOnlineSyncPasswordx"), "");
    EXPECT_EQ(records.at("xOnlineEncryptSyncPasswordx"), "");

    logInAsBob();
    importWindow().Show();
    importWindow().NewCount = 7;
    importWindow().UpdatedCount = 8;
    dialogs.expectMessage(kMismatch);
    importFrom(file, "Secret");
    EXPECT_EQ(importWindow().NewCount, 7);
    EXPECT_EQ(importWindow().UpdatedCount, 8);
    EXPECT_TRUE(importWindow().Visible()) << "open for another password";
    EXPECT_EQ(services().size(), 3u);
    EXPECT_TRUE(logLines().empty());

    dialogs.onModal<SyncInfoDialog>([](SyncInfoDialog& w) {
        EXPECT_EQ(w.MessageText.Text(),
                  "The following changes have been made:\r\rServices added: 1\rServices "
                  "updated: 0\r");
        testsupport::click(w.OKButton);
    });
    importFrom(file, "Shared");
    EXPECT_FALSE(importWindow().Visible());
    EXPECT_EQ(services(), (Strings{"bank|Home|" + at(2), "VPN|Work|" + at(9), "Shop|Work|" + at(1),
                                   "Mail|Work|" + at(5), "Old|Deleted|-" + at(4)}));
    EXPECT_EQ(logLines().at(1),
              "'Custodex (CX data)' import completed at 12:00:00am Dec 31, 2023 (1 added, 0 "
              "updated)");
}

// Success and a cancelled dialog are silent; everything that stops an export
// or an import is told, and no chosen file is lost on the way.
TEST_F(CxDataFileTest, WhatStopsAnExportOrAnImportIsTold) {
    logInAsAlice();
    // Cancelled: nothing asked beyond the dialog, nothing written.
    dialogs.answerSaveFile(std::nullopt);
    Module1::writeCXDataExport({}, "Secret");
    dialogs.answerOpenFile(std::nullopt);
    Module1::importCXDataFile("Secret");
    EXPECT_EQ(services().size(), 4u);

    // An existing file is replaced whole, never deleted first.
    const fw::FolderItem kept = folder_.child("kept.cxe");
    fw::writeFileAtomically(kept, "an earlier export");
    Store::dataFileRestored = true;
    dialogs.expectMessage(
        "Module1.writeCXDataExport\r\rThe service data cannot be written in this run (it was "
        "restored from a backup, or it is not open).\rNothing was exported; the file on disk "
        "is as it was.");
    exportTo({}, "Secret", "kept.cxe");
    EXPECT_EQ(fw::readFile(kept), "an earlier export");
    Store::dataFileRestored = false;
    exportTo({}, "Secret", "kept.cxe");
    EXPECT_EQ(namesIn(fileRecords(kept, "Secret")).size(), 4u);

    // A folder that is not there.
    dialogs.allowAnyMessages();
    const fw::FolderItem nowhere = exportTo({}, "Secret", "missing/file.cxe");
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1].rfind("CommonModule.writeEncryptedFile\r\r", 0), 0u)
        << dialogs.messages()[1];
    EXPECT_FALSE(nowhere.exists());

    // A file that does not decipher is no export, whatever the password;
    // one that is not there cannot be read.
    const fw::FolderItem garbage = folder_.child("garbage.cxe");
    fw::writeFileAtomically(garbage, "not a data file at all");
    importFrom(garbage, "Secret");
    importFrom(folder_.child("gone.cxe"), "Secret");
    EXPECT_EQ(dialogs.messages(),
              (Strings{dialogs.messages()[0], dialogs.messages()[1],
                       "The selected file is damaged or is not a CX data export.",
                       "The selected file could not be read."}));
    EXPECT_EQ(services().size(), 4u);
}

// The log entry's lines for any importer's source; an empty change list
// leaves the third line empty.
TEST_F(CxDataFileTest, TheLogEntryHasThreeParts) {
    logInAsAlice();
    Module1::logImportedServices("'Web Bookmark File' import", 5, 0);
    Store::ServiceChangeList = {"Service added: Bookmark / a (1:00am 12/31/23)",
                                "Service added: Bookmark / b (2:00am 12/31/23)"};
    clock_.advanceSeconds(13 * 3600 + 45 * 60 + 12);
    Module1::logImportedServices("'Custodex (tab-text)' import", 2, 1);
    EXPECT_EQ(logLines(),
              (Strings{"",
                       "'Web Bookmark File' import completed at 12:00:00am Dec 31, 2023 (5 "
                       "added, 0 updated)",
                       "", "",
                       "'Custodex (tab-text)' import completed at 1:45:12pm Dec 31, 2023 (2 "
                       "added, 1 updated)",
                       "Service added: Bookmark / a (1:00am 12/31/23)",
                       "Service added: Bookmark / b (2:00am 12/31/23)"}));
}

// The window never shows the master password in force: it opens with its
// field empty and the eye shows only what was typed. Export with the field
// left empty writes the file under the password in force, with the
// account's own records, as that password typed gave them.
TEST_F(ImportersTest, AnEmptyFieldExportsUnderThePasswordInForceWhichIsNeverShown) {
    logInAsAlice({service("Mail", "Work", at(5)), service("Bank", "Home", at(6))});
    const fw::FolderItem file = folder_.child("Alice.cxe");
    dialogs.onModal<ImportExportDialog>([&](ImportExportDialog& w) {
        EXPECT_EQ(w.FormatMenu.Text(), "Custodex (CX data)");
        QLineEdit* field = w.MasterPasswordField.lineEdit();
        EXPECT_EQ(field->text().toStdString(), "");
        ASSERT_TRUE(testsupport::clickPicture(w.UnmaskButton));
        ASSERT_EQ(field->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(field->displayText().toStdString(), "") << "the eye shows nothing not typed";
        EXPECT_TRUE(testsupport::typeInto(w.MasterPasswordField, "half"));
        EXPECT_EQ(field->displayText().toStdString(), "half");
        EXPECT_TRUE(testsupport::replaceText(w.MasterPasswordField, ""));
        dialogs.answerSaveFile(file.path());
        testsupport::click(w.ImportExportButton);
        EXPECT_FALSE(w.Visible());
    });
    EXPECT_TRUE(testsupport::chooseMenuItem(shownMain(), "File", "Export..."));

    bool opened = false;
    const auto records = fileRecords(file, "Secret", &opened);
    ASSERT_TRUE(opened);
    EXPECT_EQ(namesIn(records), (Strings{"Mail", "Bank"}));
    EXPECT_EQ(records.at("xMasterPasswordx"), "Secret");
    EXPECT_EQ(records.at("xMasterPasswordLastx"), "Secret-before");
    EXPECT_EQ(records.at("xMasterAnswer1x"), "Rex-Alice");
    EXPECT_EQ(records.at("xOnlineSyncUsernamex"), "Alice@online.example");
}

// Import with the field left empty opens a file under the password in force:
// another account under the same password takes the file in.
TEST_F(ImportersTest, AnEmptyFieldImportsAFileUnderThePasswordInForce) {
    logInAsAlice({service("Mail", "Work", at(5)), service("Bank", "Home", at(6))});
    const fw::FolderItem file = folder_.child("Alice.cxe");
    dialogs.answerSaveFile(file.path());
    Module1::writeCXDataExport({}, "Secret");
    ASSERT_TRUE(file.exists());

    logInAs("Carol", "Secret", {service("bank", "Home", at(2))});
    const auto leftEmpty = [](ImportExportDialog& w) {
        EXPECT_EQ(w.MasterPasswordField.Text(), "");
        // Whatever it holds, the field is left empty.
        EXPECT_TRUE(testsupport::replaceText(w.MasterPasswordField, ""));
    };
    const auto closed = [](SyncInfoDialog& w) { testsupport::click(w.OKButton); };
    import("Custodex (CX data)", file.path(), leftEmpty, closed);
    EXPECT_EQ(services(), (Strings{"bank|Home|" + at(6), "Mail|Work|" + at(5)}));
    EXPECT_EQ(namesSaved(), (Strings{"bank", "Mail"}));
}

// A file of no services, imported in the window under its password: the
// message counts 0 records checked.
TEST_F(ImportersTest, AFileOfNoServicesTellsOfZeroRecordsChecked) {
    logInAsAlice({service("Mail", "Work", at(5))});
    const fw::FolderItem file = folder_.child("empty.cxe");
    dialogs.answerSaveFile(file.path());
    Module1::writeCXDataExport({"Travel"}, "Secret");
    ASSERT_TRUE(file.exists());

    dialogs.expectMessage(
        "No services have been added or updated - data already synchronized.\r\r0 records "
        "checked.");
    import("Custodex (CX data)", file.path(), [](ImportExportDialog& w) {
        EXPECT_TRUE(testsupport::replaceText(w.MasterPasswordField, "Secret"));
});
EXPECT_EQ(counters(), (std::vector<int32_t>{0, 0, 0}));
}  // namespace

}  // namespace
