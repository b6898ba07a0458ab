// What the login, the password editor and the lock must never do to the
// files on disk: copy the portable file over a desktop account that was not
// merged, lose or mis-key the distribution jobs, or fail a save in silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "util/edition.h"
#include "util/shell_state.h"
#include "crypto/file_ciphers.h"
#include "framework/event_loop.h"
#include "login/login_fixture.h"
#include "login/login_flow.h"
#include "mainwindow/main_window_state.h"
#include "store/distribution_job_table.h"
#include "store/jobs_file.h"
#include "styles/button_styles.h"
#include "transfer/sync_info_dialog.h"

namespace {

using Strings = std::vector<std::string>;

class DataSafetyTest : public testsupport::LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        MainWindowState::mainWindowCloseDone = false;
        App::isQuitting = false;
        Store::buttonStyleName = "WinXP";
    }
    void TearDown() override {
        App::portablePrefsFile = {};
        Store::buttonStyleName.clear();
        MainWindowState::mainWindowCloseDone = false;
        LoginTest::TearDown();
    }

    // A version-1.0 data file: the master password stands in the file's own
    // records, there is no vault block.
    static void writeVersion1File(const fw::FolderItem& file, const std::string& password) {
        const std::string text =
            loadtest::recordsText({{"xVersionx", "1.0"},
                                   {"xMasterPasswordx", password},
                                   {"xMasterPasswordLastx", ""},
                                   {"xMasterQuestionCountx", "0"},
                                   {"xServiceCountx", "1"},
                                   {"xServiceName1x", "Bank"},
                                   {"xServiceTypeArray1x", "Username/Password"},
                                   {"xServiceUsername1x", "me"},
                                   {"xServicePassword1x", "pw"},
                                   {"xServiceNotes1x", ""},
                                   {"xServiceCategoryArray1x", "Work"},
                                   {"xServiceUpdateTimeArray1x", "3786000000"},
                                   {"xUserNameAccountx", "Default"}});
        fw::writeFileAtomically(file, CommonModule::encryptPreferences(text, true));
    }

    // The jobs file of "Default" with one job, under password.
    void writeJobs(const std::string& password) {
        Login::masterPassword = password;
        Distribution::ImportExportName = {"Nightly"};
        Distribution::ImportExportType = {"Export"};
        Distribution::ImportExportEvery = {"Day"};
        Distribution::ImportExportPassword = {"jobpw"};
        Distribution::ImportExportFilePathURL = {"/tmp/out.cxd"};
        Distribution::ImportExportCategories = {"Work"};
        CommonModule::saveImportExportPrefs();
        ASSERT_TRUE(Store::importExportPrefsFile.exists());
        // The run that wrote them is over: this one has read nothing yet.
        clearJobs();
        Store::importExportPrefsLoaded = false;
        Login::masterPassword.clear();
    }

    // The jobs a start under password reads from the jobs file.
    static Strings jobsReadUnder(const std::string& password) {
        const std::string kept = Login::masterPassword;
        clearJobs();
        Login::masterPassword = password;
        CommonModule::loadImportExportPrefs();
        Login::masterPassword = kept;
        return Distribution::ImportExportName;
    }

    // The editor reached through the main window's key button, as a person
    // opens it, answered with the new password and Save.
    void changePasswordTo(const std::string& password) {
        dialogs.onModal<MasterRecoveryEntryDialog>([password](MasterRecoveryEntryDialog& editor) {
            type(editor.MasterPasswordField, password);
            testsupport::click(editor.SaveButton);
        });
        Module1::applyButtonStyle();
        testsupport::clickPicture(MainWindow_ImplicitInstance().MasterPasswordButton);
    }

    bool messageStartsWith(const std::string& head) const {
        const Strings& shown = dialogs.messages();
        return std::any_of(shown.begin(), shown.end(),
                           [&](const std::string& m) { return m.rfind(head, 0) == 0; });
    }
};

// A merge that fails part way has written some of its pairs into both
// stores: the close must not put the portable data over the desktop
// account's file then.
TEST_F(DataSafetyTest, AMergeThatFailsPartWayLeavesTheDesktopFileAsItWas) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    const fw::FolderItem desktop = prefFolder.child("Prefs.txt");
    writeDataFile(desktop, "Default", "Secret", {}, {"Desk"});
    const std::string before = fw::readFile(desktop);
    startWith("Secret");
    // As the launch sets them: the portable file, and the desktop account's.
    App::portablePrefsFile = accountFile();
    Store::accountPrefsFile = desktop;
    Store::autoSyncToDesktop = true;
    // The first yield after the merge's first change line fails, once.
    bool failed = false;
    const auto previousYield = fw::setYieldHandler([&] {
        if (failed || Store::ServiceChangeList.empty()) return;
        failed = true;
        throw std::runtime_error("failure in the middle of the merge");
    });
    dialogs.expectMessage("MainWindow.syncMasterAndPortableServices");
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    MainWindow& main = MainWindow_ImplicitInstance();
    main.displayMasterPasswordDialog();
    fw::setYieldHandler(previousYield);
    ASSERT_TRUE(failed);
    ASSERT_TRUE(Login::isUnlocked);
    EXPECT_FALSE(Login::portableSyncDone) << "the merge did not run to its end";

    main.Close();
    EXPECT_TRUE(MainWindowState::mainWindowCloseDone);
    EXPECT_FALSE(CommonModule::readEncryptedFile(App::portablePrefsFile).empty());
    EXPECT_EQ(fw::readFile(desktop), before) << "the desktop account's file, byte for byte";
}

TEST_F(DataSafetyTest, AMergeThatCompletedIsWrittenBackAtTheClose) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    const fw::FolderItem desktop = prefFolder.child("Prefs.txt");
    writeDataFile(desktop, "Default", "Secret", {}, {"Desk"});
    startWith("Secret");
    App::portablePrefsFile = accountFile();
    Store::accountPrefsFile = desktop;
    Store::autoSyncToDesktop = true;
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    dialogs.onModal<SyncInfoDialog>([](SyncInfoDialog& w) { testsupport::click(w.OKButton); });
    MainWindow& main = MainWindow_ImplicitInstance();
    main.displayMasterPasswordDialog();
    EXPECT_TRUE(Login::portableSyncDone);
    main.Close();
    EXPECT_EQ(fw::readFile(desktop), fw::readFile(App::portablePrefsFile));
}

// A version-1.0 file has no vault to open, so its login is no first opening;
// its jobs must still be loaded, or the new password's Save writes the empty
// table over them.
TEST_F(DataSafetyTest, AVersion1RunKeepsItsJobsThroughAPasswordChange) {
    writeVersion1File(accountFile(), "Old");
    writeJobs("Old");
    openDataFile(accountFile());
    ASSERT_EQ(Store::dataVersion, "1.0");
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Old"));
    main.displayMasterPasswordDialog();
    ASSERT_TRUE(Login::isUnlocked);
    EXPECT_EQ(Distribution::ImportExportName, Strings{"Nightly"}) << "the login loaded them";

    changePasswordTo("N3wPass");
    EXPECT_EQ(Login::masterPassword, "N3wPass");
    EXPECT_EQ(jobsReadUnder("N3wPass"), Strings{"Nightly"}) << "re-keyed, not wiped";
}

// A failed write of the data file leaves it under the old password: the jobs
// must stay under it too, and so must the password in memory, or a later
// write of the data file parts the two again.
TEST_F(DataSafetyTest, APasswordChangeWhoseDataFileWriteFailsChangesNothing) {
    startWith("Secret");
    writeJobs("Secret");
    const std::string jobsBefore = fw::readFile(Store::importExportPrefsFile);
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    ASSERT_EQ(Distribution::ImportExportName, Strings{"Nightly"});

    // Something in the way of the data file: its replacement cannot be put
    // in its place.
    const fw::FolderItem file = Login::ownDataFile();
    ASSERT_TRUE(file.remove());
    ASSERT_TRUE(file.createAsFolder());
    dialogs.allowAnyMessages();
    changePasswordTo("N3wPass");
    EXPECT_TRUE(messageStartsWith("CommonModule.writeEncryptedFile")) << "the failure is told";
    EXPECT_EQ(fw::readFile(Store::importExportPrefsFile), jobsBefore) << "the jobs keep their key";
    EXPECT_EQ(Login::masterPassword, "Secret") << "the change did not happen";
    EXPECT_EQ(jobsReadUnder("Secret"), Strings{"Nightly"});
}

// The password editor's Save with an empty password would leave a data file
// that any start opens without asking: an empty field keeps the password in
// force, and the file is written under it.
TEST_F(DataSafetyTest, AnEmptyMasterPasswordIsNeverWritten) {
    startWith("Secret");
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();

    changePasswordTo("");
    EXPECT_EQ(Login::masterPassword, "Secret");
    EXPECT_TRUE(main.LockButton.Visible());
    resetLoadState();
    openDataFile(accountFile());
    EXPECT_FALSE(Login::checkMasterPassword("").ok);
    EXPECT_TRUE(Login::checkMasterPassword("Secret").ok);
}

// A lock whose save fails tells why, and the program goes on to the login
// rather than quitting with the change unsaved.
TEST_F(DataSafetyTest, ALockWhoseSaveFailsSaysWhyAndTheProgramGoesOn) {
    if (App::portableBuild) GTEST_SKIP() << "the portable edition saves only at quit";
    startWith("Secret");
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    ASSERT_TRUE(main.Visible());

    // More than one data file holds.
    Store::serviceNotes[0] = std::string(17 * 1024 * 1024, 'n');
    Store::windowStatesChanged = true;
    dialogs.expectMessage(
        "MainWindow.displayMasterPasswordDialog\r\rThe data is too large to be stored: 16 MB is "
        "the most one file holds.");
    bool loginShown = false;
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        loginShown = true;
        logIn("Secret")(w);
    });
    Module1::applyButtonStyle();
    testsupport::clickPicture(main.LockButton);
    EXPECT_TRUE(loginShown);
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(main.Visible()) << "the one-second timer finds a window and does not quit";
    Store::serviceNotes[0].clear();
}

}  // namespace
