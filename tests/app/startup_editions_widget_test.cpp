// The start-up sequence and the document events of both editions, run in the
// test process with the scripted seams, in a temporary home.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/copy_prefs_dialog.h"
#include "app/edition.h"
#include "app/menu_bar.h"
#include "app/program_run_fixture.h"
#include "app/quit_timer.h"
#include "app/shell_hooks.h"
#include "app/shell_state.h"
#include "app/splash_dialog.h"
#include "app/startup.h"
#include "editing/add_service_dialog.h"
#include "framework/clock.h"
#include "framework/folder_item.h"
#include "framework/folders.h"
#include "framework/named_mutex.h"
#include "framework/text.h"
#include "login/auto_lock_timer.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "misc/general_message_dialog.h"
#include "onlinesync/online_sync_dialog.h"
#include "prefs/preferences_dialog.h"
#include "store/preferences_state.h"
#include "store/store_state.h"
#include "styles/button_styles.h"
#include "support/png_files.h"
#include "support/press.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace {

constexpr const char* kCorrupt = "The selected Custodex data file is corrupt.";

using StartupTest = testsupport::ProgramRunTest;

TEST_F(StartupTest, AFirstStartLaysOutTheFoldersTheLogAndTheMenus) {
    App::Event_Open();
    EXPECT_TRUE(App::startupMayProceed);
    EXPECT_FALSE(App::isOtherInstanceRunning);
    // The desktop edition makes its preferences folder; the portable edition
    // makes only its Data folder and leaves a missing desktop folder alone.
    EXPECT_EQ(prefFolder().exists(), !App::portableBuild);
    EXPECT_EQ(fw::programFolder().child("Data").exists(), App::portableBuild);
    EXPECT_TRUE(dataLocation().child("Backups").exists());
    EXPECT_EQ(Store::backupsFolder, dataLocation().child("Backups"));
    EXPECT_EQ(Store::cxServerPrefsFile, prefFolder().child("CXServer.txt"));
    EXPECT_FALSE(Store::cxServerPrefsFile.exists()) << "start-up neither reads nor writes it";

    const std::string log = fw::readFile(dataLocation().child("DistributionLog.txt"));
    EXPECT_EQ(log.rfind("Custodex launch date: ", 0), 0u) << log;
    EXPECT_EQ(log.back(), '\r');

    EXPECT_TRUE(SplashDialog_ImplicitInstance().Visible());
    EXPECT_EQ(SplashDialog_ImplicitInstance().VersionText.Text(), "v8.2.5");
    EXPECT_EQ(MainWindow_ImplicitInstance().Title(), App::portableBuild ? "Roamdex" : "Custodex");
    ASSERT_NE(App::generalMessageWindow, nullptr);
    EXPECT_FALSE(App::generalMessageWindow->Visible());
    EXPECT_TRUE(App::accountSyncTimeStamps.hasKey("Default"));
    EXPECT_EQ(MainWindow_ImplicitInstance().VersionText.TextSize(), 12);
    EXPECT_EQ(OnlineSyncDialog_ImplicitInstance().SyncTimePopupMenu.Top(), 398 - 3);
    EXPECT_EQ(OnlineSyncDialog_ImplicitInstance().SyncTimePopupMenu.Height(), 25);

    fw::ui::MenuBar& bar = Menu_ImplicitInstance();
    EXPECT_EQ(bar.findMenu("CXServerMenu"), nullptr);
    for (const char* menu : {"FileMenu", "EditMenu", "SyncMenu", "BackupMenu", "HelpMenu"})
        EXPECT_NE(bar.findMenu(menu), nullptr) << menu;
    EXPECT_FALSE(bar.findItem("AppleAbout")->AutoEnable());
    EXPECT_TRUE(bar.findItem("SyncShowMonitorItem")->AutoEnable());
}

TEST_F(StartupTest, TheAutoLockTimerObjectIsMadeSwitchedOffAndALoginLeavesItOff) {
    ASSERT_EQ(Login::autoLockTimer, nullptr);
    dialogs.allowAnyMessages();
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& w) {
        testsupport::replaceText(w.MasterPasswordField, "Correct horse 9");
        testsupport::click(w.SaveButton);
    });
    launch();
    ASSERT_TRUE(Login::isUnlocked);
    ASSERT_NE(Login::autoLockTimer, nullptr);
    EXPECT_EQ(Login::autoLockTimer->period(), 60000);
    EXPECT_FALSE(Login::autoLockTimer->enabled()) << "the one-second timer does the auto-lock";
    EXPECT_EQ(Login::autoLockTime, 0);
}

TEST_F(StartupTest, AnExistingLogGetsAnEmptyLineBeforeTheLaunchLine) {
    const fw::FolderItem log = dataLocation().child("DistributionLog.txt");
    ASSERT_TRUE(dataLocation().createAsFolder());
    fw::writeFileAtomically(log, "earlier run\r");
    App::Event_Open();
    const std::string text = fw::readFile(log);
    EXPECT_EQ(text.rfind("earlier run\r\rCustodex launch date: ", 0), 0u) << text;
}

TEST_F(StartupTest, TheAccountListsTakeOnlyAccountDataFiles) {
    ASSERT_TRUE(prefFolder().createAsFolder());
    for (const char* name : {"Prefs.txt", "Prefs-Alice.txt", "Prefs-Bob.bak", "notes.txt"})
        fw::writeFileAtomically(prefFolder().child(name), "");
    App::Event_Open();
    const fw::ui::PopupMenu& login = MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu;
    std::vector<std::string> rows;
    for (int i = 0; i < login.ListCount(); ++i)
        rows.push_back(login.List(i));
    std::vector<std::string> expected{"Default", "Alice"};
    if (App::portableBuild) expected.push_back("None");
    EXPECT_EQ(rows, expected);
    const fw::ui::PopupMenu& prefs = PreferencesDialog_ImplicitInstance().UserAccountPopupMenu;
    ASSERT_GE(prefs.ListCount(), 1);
    EXPECT_EQ(prefs.List(prefs.ListCount() - 1), "Alice");
    EXPECT_EQ(prefs.ListIndex(), 0);
    EXPECT_EQ(MasterPasswordDialog_ImplicitInstance().UserNameTitleText.Text(),
              App::portableBuild ? "Sync To Username:" : "Username:");
}

TEST_F(StartupTest, ASecondInstanceQuitsSilentlyAndLeavesTheLockAlone) {
    fw::NamedMutex running("Custodex");
    ASSERT_TRUE(running.TryEnter());
    App::Event_Open();
    App::Event_NewDocument();
    EXPECT_TRUE(App::isOtherInstanceRunning);
    EXPECT_FALSE(App::startupMayProceed);
    EXPECT_TRUE(App::NewDocumentEventPending) << "the document event only marks itself";
    EXPECT_EQ(Login::autoLockTimer, nullptr) << "a refused start makes nothing more";
    ASSERT_TRUE(App::quitTimer && App::quitTimer->enabled());
    EXPECT_FALSE(SplashDialog_ImplicitInstance().Visible());
    EXPECT_EQ(Menu_ImplicitInstance().findMenu("CXServerMenu"), nullptr);
    EXPECT_FALSE(dataLocation().child("DistributionLog.txt").exists());
    EXPECT_TRUE(dialogs.messages().empty());

    App::quitTimer->fire();
    EXPECT_TRUE(App::isQuitting);
    fw::NamedMutex probe("Custodex");
    EXPECT_FALSE(probe.TryEnter()) << "the running copy keeps its lock";
}

TEST_F(StartupTest, ShutdownReleasesTheLock) {
    App::Event_Open();
    App::shutdownProgram();
    fw::NamedMutex probe("Custodex");
    EXPECT_TRUE(probe.TryEnter());
}

TEST_F(StartupTest, AnEarlyOpenDocumentEventRunsAtTheEndOfTheStartUp) {
    const fw::FolderItem missing = fw::programFolder().child("nothing.txt");
    App::Event_OpenDocument(missing);
    EXPECT_TRUE(App::OpenDocumentEventPending);
    EXPECT_EQ(App::ItemStore, missing);
    dialogs.expectMessage(kCorrupt);
    App::Event_Open();
    EXPECT_FALSE(App::OpenDocumentEventPending);
    EXPECT_FALSE(Store::accountPrefsFile.isSet());
    EXPECT_TRUE(App::quitTimer->enabled());
}

// Mended: a data file that does not decipher is refused, never replaced by
// an empty store.
TEST_F(StartupTest, ADamagedDataFileIsReportedAndLeftUntouched) {
    ASSERT_TRUE(dataLocation().createAsFolder());
    const std::string garbage = "this is not a Custodex data file\r";
    fw::writeFileAtomically(dataFile(), garbage);
    dialogs.expectMessage(kCorrupt);
    launch();
    ASSERT_TRUE(App::quitTimer->enabled());
    EXPECT_FALSE(Store::accountPrefsFile.isSet());
    EXPECT_TRUE(dialogs.modalsRun().empty()) << "no login for a damaged file";
    quit();
    EXPECT_EQ(fw::readFile(dataFile()), garbage);
}

TEST_F(StartupTest, SetUpThenLoginThenAWrongPasswordIsRefused) {
    dialogs.allowAnyMessages();
    // First start: no data file, so the master password is set up.
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& w) {
        testsupport::replaceText(w.MasterPasswordField, "Correct horse 9");
        testsupport::click(w.SaveButton);
    });
    launch();
    EXPECT_EQ(Login::masterPassword, "Correct horse 9");
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(App::isStoreLoaded);
    EXPECT_TRUE(App::startupComplete);
    restart();
    ASSERT_TRUE(dataFile().exists()) << "the set-up wrote the data file";

    // Second start: the login opens the file with that password.
    dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
        testsupport::replaceText(w.MasterPasswordField, "Correct horse 9");
        testsupport::click(w.EnterButton);
    });
    launch();
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_FALSE(App::quitTimer->enabled());
    // A service added through the main window goes into the file.
    dialogs.onModal<AddServiceDialog>([](AddServiceDialog& w) {
        testsupport::typeInto(w.ServiceNameField, "Bank");
        testsupport::typeInto(w.ServiceCategoryComboBox, "Work");
        testsupport::click(w.SaveButton);
    });
    testsupport::clickPicture(MainWindow_ImplicitInstance().AddButton);
    const std::vector<std::string> services = Store::serviceNames;
    ASSERT_EQ(services, std::vector<std::string>{"Bank"});
    restart();
    const std::string written = fw::readFile(dataFile());
    ASSERT_FALSE(written.empty());

    // Third start: a wrong password leaves the program locked; Quit ends it.
    bool stayedOpen = false;
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        testsupport::replaceText(w.MasterPasswordField, "correct horse 9");
        testsupport::click(w.EnterButton);
        stayedOpen = w.Visible();
        testsupport::click(w.QuitButton);
    });
    launch();
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(Login::isUnlocked);
    EXPECT_TRUE(App::isQuitting || App::quitTimer->enabled());
    restart();
    EXPECT_EQ(fw::readFile(dataFile()), written) << "the refused login wrote nothing";

    // Fourth start: the right password still opens the same services.
    dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
        testsupport::replaceText(w.MasterPasswordField, "Correct horse 9");
        testsupport::click(w.EnterButton);
    });
    launch();
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_EQ(Store::serviceNames, services);
}

TEST_F(StartupTest, TheFirstPortableRunOffersTheDesktopAccountWithAnUnmaskButtonToPress) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's first run";
    ASSERT_TRUE(prefFolder().createAsFolder());
    fw::writeFileAtomically(prefFolder().child("Prefs.txt"), "a desktop account");
    dialogs.allowAnyMessages();
    bool offered = false;
    dialogs.onModal<CopyPrefsDialog>([&](CopyPrefsDialog& w) {
        offered = true;
        testsupport::typeInto(w.PasswordField, "Desk pw");
        QLineEdit* field = w.PasswordField.lineEdit();
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(testsupport::clickPicture(w.UnmaskButton));
        EXPECT_EQ(field->echoMode(), QLineEdit::Normal) << "the press shows the password";
        EXPECT_EQ(field->text().toStdString(), "Desk pw");
        testsupport::click(w.AutoSyncCheckBox);
        testsupport::click(w.ContinueButton);
    });
    // Nothing copied: the new portable account's set-up follows.
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& w) {
        testsupport::replaceText(w.MasterPasswordField, "Correct horse 9");
        testsupport::click(w.SaveButton);
    });
    launch();
    EXPECT_TRUE(offered) << "no Prefs.txt in Data and a desktop account: the copy is offered";
    EXPECT_FALSE(App::copyPrefsAutoSync);
}

TEST_F(StartupTest, CustomStylesAreReadFromSkinsAndANewDataFileTakesOrigami) {
    const fw::FolderItem buttonSets = fw::programFolder().child("Skins").child("Button_Sets");
    testsupport::writeButtonStyle(buttonSets.child("Origami"));
    dialogs.allowAnyMessages();
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& w) {
        QTest::keyClicks(w.MasterPasswordField.widget(), "Correct horse 9");
        QTest::mouseClick(w.SaveButton.button(), Qt::LeftButton);
    });
    launch();
    EXPECT_EQ(App::buttonSetsFolder, buttonSets);
    EXPECT_EQ(Styles::buttonStyleNames, std::vector<std::string>{"Origami"});
    EXPECT_EQ(Store::buttonStyleName, "Origami");
    EXPECT_EQ(PreferencesDialog_ImplicitInstance().ButtonStyleMenu.ListCount(), 4);
    EXPECT_EQ(PreferencesDialog_ImplicitInstance().ButtonStyleMenu.Text(), "Origami");
}

TEST_F(StartupTest, WithoutSkinsNoStyleIsReadAndButtonSetsStaysUnset) {
    ASSERT_TRUE(fw::programFolder().child("Button_Sets").child("Origami").createAsFolder());
    App::Event_Open();
    EXPECT_FALSE(App::buttonSetsFolder.isSet());
    EXPECT_TRUE(Styles::buttonStyleNames.empty());
    EXPECT_EQ(PreferencesDialog_ImplicitInstance().ButtonStyleMenu.ListCount(), 3);
}

}  // namespace
