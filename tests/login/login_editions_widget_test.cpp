// What a user does with the master password, in both editions: set the first
// one with a clue, log in (and fail), be locked out and log in again, recover
// by the clues, change the password and the clues, switch the account.
#include <gtest/gtest.h>

#include "util/edition.h"
#include "delivery/floater_window.h"
#include "editing/add_service_dialog.h"
#include "framework/ui/qt_text.h"
#include "login/add_update_clue_dialog.h"
#include "login/auto_lock.h"
#include "login/login_fixture.h"
#include "login/master_recovery_entry_dialog.h"
#include "login/master_recovery_user_dialog.h"
#include "mainwindow/main_window_state.h"
#include "prefs/preferences_dialog.h"
#include "store/account_file_names.h"
#include "store/jobs_file.h"

namespace {

using testsupport::Clue;
using LoginStoryTest = testsupport::LoginTest;

// With default preferences and no data file written yet, displayMasterPasswordDialog opens the
// password editor instead of the login window. The first half checks what Save leaves in memory
// and on disk. The second half resets the loaded state and reads the file back, so the password
// and the clue have to come from what was written.
TEST_F(LoginStoryTest, FirstMasterPasswordWithAClueIsSetAndOpensTheNextStart) {
    CommonModule::setDefaultPreferences("Default");
    Store::accountPrefsFile = accountFile();
    MainWindow& main = MainWindow_ImplicitInstance();
    // The handler is registered before the window opens, because displayMasterPasswordDialog
    // returns after the modal window is done. Nothing placed after that call could answer it.
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& editor) {
        type(editor.MasterPasswordField, "Tr0ub4dor");
        type(editor.QuestionField, "First pet?");
        type(editor.AnswerField, "Rex");
        // Add takes the typed question and answer into the clue list, and Save then stores the
        // list with the password, so the order of the two clicks matters.
        testsupport::click(editor.AddButton);
        testsupport::click(editor.SaveButton);
    });
    main.displayMasterPasswordDialog();

    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(services.quits, 0);
    EXPECT_EQ(Login::masterPassword, "Tr0ub4dor");
    EXPECT_EQ(Login::recoveryQuestions, std::vector<std::string>{"First pet?"});
    EXPECT_TRUE(main.LockButton.Visible());
    ASSERT_TRUE(accountFile().exists());

    // The next start: the file's vault opens with that password only.
    resetLoadState();
    openDataFile(accountFile());
    // Opening the file brings in the vault still closed, as a block. Its contents wait for the
    // login below.
    EXPECT_FALSE(Store::coreVaultBlock.empty());
    dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
        EXPECT_TRUE(w.MasterPasswordRecoveryButton.Visible()) << "a clue exists";
        // This differs from the right password in the case of one letter. Both attempts run in the
        // same window, so a refusal must leave it open and ready for another try.
        logIn("tr0ub4dor")(w);
        EXPECT_EQ(w.StatusText.Text(), "Status: Password incorrect");
        logIn("Tr0ub4dor")(w);
    });
    main.displayMasterPasswordDialog();
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_EQ(Login::recoveryAnswers, std::vector<std::string>{"Rex"});
}

TEST_F(LoginStoryTest, AWrongPasswordIsToldAndTheWindowStaysUsable) {
    startWith("Secret");
    dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
        logIn("secret")(w);
        EXPECT_TRUE(w.Visible());
        EXPECT_EQ(w.StatusText.Text(), "Status: Password incorrect");
        EXPECT_EQ(w.MasterPasswordField.Text(), "");
        // These checks stand between the wrong and the right password. After the second attempt
        // the vault is loaded and they would say nothing about the refusal.
        EXPECT_FALSE(Store::isVaultLoaded);
        EXPECT_TRUE(Store::serviceNames.empty()) << "nothing loaded by a wrong password";
        // After a refusal each way onward must still work: quit, try again, or recover by the
        // clues.
        for (const fw::ui::Control* c : std::initializer_list<const fw::ui::Control*>{
                 &w.QuitButton, &w.EnterButton, &w.MasterPasswordField,
                 &w.MasterPasswordRecoveryButton})
            EXPECT_TRUE(c->Enabled());
        // The status goes 4 seconds later.
        w.RemoveStatusMsgTimer.fire();
        // The timer is fired by hand instead of waiting for it. This has to happen before the
        // right password is entered, while the window is still up.
        EXPECT_EQ(w.StatusText.Text(), "");
        logIn("Secret")(w);
    });
    MainWindow_ImplicitInstance().displayMasterPasswordDialog();
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(Store::isVaultLoaded);
    EXPECT_EQ(Store::serviceNames.size(), 2u);
    // Each login that succeeds aligns once: 1 here, and 2 in the auto-lock test, which logs in
    // twice.
    EXPECT_EQ(services.alignments, 1);
    EXPECT_EQ(services.newsRequests, 1) << "services present and news on launch";
}

// The quit is counted by the services object and the process lives on. That is why the same test
// can lock the program afterwards and expect the count to go from 1 to 2.
TEST_F(LoginStoryTest, QuittingTheLoginWindowQuitsTheProgram) {
    startWith("Secret");
    dialogs.onModal<MasterPasswordDialog>(
        [](MasterPasswordDialog& w) { testsupport::click(w.QuitButton); });
    MainWindow& main = MainWindow_ImplicitInstance();
    main.displayMasterPasswordDialog();
    EXPECT_FALSE(Login::isUnlocked);
    EXPECT_FALSE(main.Visible());
    EXPECT_EQ(services.quits, 1);

    // The close box at a re-login after a lock does the same.
    dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) { w.Close(); });
    main.lockProgram();
    EXPECT_EQ(services.quits, 2);
}

TEST_F(LoginStoryTest, AutoLockComesOnTheFirstTickAfterTheDeadlineAndTheLoginReloadsNothing) {
    startWith("Secret");
    // The lock time is in milliseconds, while the clock and the deadline are in seconds: 20000
    // puts the deadline 20 seconds after the login.
    Login::autoLockTime = 20000;
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    // The test's clock moves when the test sets it, so its reading after the login is still the
    // moment from which the deadline was counted.
    const double resetAt = clock.totalSeconds();
    EXPECT_DOUBLE_EQ(Login::autoLockDeadline, resetAt + 20);

    // Exactly at the deadline nothing happens: the test is strict.
    clock.setTotalSeconds(resetAt + 20);
    main.SecondTimer_Action();
    EXPECT_TRUE(Login::isUnlocked);

    // Something in memory that was never written stays as it is.
    Store::serviceNames[0] = "Bank (edited)";
    // One second past the deadline of resetAt + 20, so the next tick locks. The login handler must
    // be in place before that tick, because the tick itself runs the login window.
    clock.setTotalSeconds(resetAt + 21);
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        EXPECT_FALSE(Login::isUnlocked);
        EXPECT_FALSE(main.Visible());
        // While the login window is up the timer locks nothing again.
        main.SecondTimer_Action();
        logIn("SECRET")(w);
        EXPECT_EQ(w.StatusText.Text(), "Status: Password incorrect") << "letter case counts";
        logIn("Secret")(w);
    });
    main.SecondTimer_Action();
    // The first login and the one after the lock. Had the tick fired inside the login window
    // locked again, there would be a third.
    EXPECT_EQ(dialogs.modalsRun().size(), 2u);
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(main.Visible());
    EXPECT_EQ(Store::serviceNames[0], "Bank (edited)") << "a login after a lock reloads nothing";
    EXPECT_EQ(services.alignments, 2);
    EXPECT_EQ(services.newsRequests, 1) << "no second fetch within eight hours";
    // The login after the lock starts a new period from its own time: 21 + 20 puts the deadline 41
    // seconds after the first login.
    EXPECT_DOUBLE_EQ(Login::autoLockDeadline, resetAt + 21 + 20);
}

TEST_F(LoginStoryTest, WithoutAutoLockTimeTheProgramNeverLocksItself) {
    startWith("Secret");
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    // More than 27 hours pass at once. The auto-lock time is 0 here, which means no lock at all,
    // not a deadline that has already passed.
    clock.advanceSeconds(100000);
    main.SecondTimer_Action();
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_EQ(dialogs.modalsRun().size(), 1u);
}

// Answers are compared without regard to letter case, but blanks count: "rex" passes for "Rex" and
// "LEEDS" for "Leeds", while "Leeds " with its trailing blank is refused. The recovery window
// opens from inside the login window's handler, so both handlers must be registered before the
// login starts.
TEST_F(LoginStoryTest, ForgottenPasswordIsRecoveredByTheClues) {
    startWith("Secret", {{"First pet?", "Rex"}, {"Town of birth?", "Leeds"}});
    // Each test in this group that clicks a picture button dresses the buttons first.
    dressButtons();
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(
        [](MasterPasswordDialog& w) { testsupport::clickPicture(w.MasterPasswordRecoveryButton); });
    dialogs.onModal<MasterRecoveryUserDialog>([](MasterRecoveryUserDialog& r) {
        r.Event_Activate();
        EXPECT_EQ(r.QuestionText.Text(), "First pet?");
        EXPECT_FALSE(r.PreviousButton.Enabled());
        type(r.AnswerField, "rex");
        testsupport::click(r.NextButton);
        // A right answer moves on to the next question. A wrong one stays on the same question, so
        // below the answer is simply typed again.
        EXPECT_EQ(r.QuestionText.Text(), "Town of birth?");
        type(r.AnswerField, "Leeds ");
        testsupport::click(r.NextButton);
        EXPECT_EQ(r.StatusText.Text(), "An answer is incorrect...") << "blanks count";
        type(r.AnswerField, "LEEDS");
        testsupport::click(r.NextButton);
    });
    main.displayMasterPasswordDialog();
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(main.Visible());
    // Nobody typed the password in this run. The answers alone opened the vault, and the session
    // needs the password from it for later saves.
    EXPECT_EQ(Login::masterPassword, "Secret") << "the vault gives the password back";
    EXPECT_EQ(Store::serviceNames.size(), 2u);
    EXPECT_EQ(services.quits, 0);
}

TEST_F(LoginStoryTest, AFailedRecoveryAfterALockLeavesTheSessionsVaultOpen) {
    startWith("Secret", {{"First pet?", "Rex"}});
    dressButtons();
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    // An entry that exists in memory alone. If the recovery loaded the file again, the entry would
    // be gone and the last check would fail.
    Store::serviceNames.push_back("Unsaved");

    dialogs.onModal<MasterPasswordDialog>(
        [](MasterPasswordDialog& w) { testsupport::clickPicture(w.MasterPasswordRecoveryButton); });
    dialogs.onModal<MasterRecoveryUserDialog>([](MasterRecoveryUserDialog& r) {
        // A wrong answer while the session's vault is already open. The attempt must not reset the
        // loaded state, or the session could no longer save after the login.
        type(r.AnswerField, "Max");
        testsupport::click(r.NextButton);
        EXPECT_EQ(r.StatusText.Text(), "An answer is incorrect...");
        EXPECT_TRUE(Store::isVaultLoaded) << "the write gate of the session stays open";
        type(r.AnswerField, "REX");
        testsupport::click(r.NextButton);
    });
    testsupport::clickPicture(main.LockButton);
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_TRUE(Store::isVaultLoaded);
    EXPECT_EQ(Store::serviceNames.back(), "Unsaved") << "nothing reloaded over the session";
}

// The recovery window runs on top of the login window. Quitting it must end both and ask for one
// quit, not one for each window.
TEST_F(LoginStoryTest, QuittingTheRecoveryWindowQuitsTheProgram) {
    startWith("Secret", {{"First pet?", "Rex"}});
    dressButtons();
    dialogs.onModal<MasterPasswordDialog>(
        [](MasterPasswordDialog& w) { testsupport::clickPicture(w.MasterPasswordRecoveryButton); });
    dialogs.onModal<MasterRecoveryUserDialog>(
        [](MasterRecoveryUserDialog& r) { testsupport::click(r.QuitButton); });
    MainWindow_ImplicitInstance().displayMasterPasswordDialog();
    EXPECT_FALSE(Login::isUnlocked);
    EXPECT_EQ(services.quits, 1);
}

// A password change touches two files: the data file and the distribution jobs, which are kept
// separately and are also under the master password. The test changes the password in a running
// session, saves once more, and then starts again to see which password opens what.
TEST_F(LoginStoryTest, ANewMasterPasswordKeepsTheVaultOpenAndOpensTheNextStart) {
    startWith("Secret", {{"First pet?", "Rex"}});
    dressButtons();
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    // One job spread over parallel arrays: index 0 of each belongs to "Nightly", so all of them
    // are filled before the save. It is saved while "Secret" is in force, so the password change
    // has a jobs file under the old password to write again.
    Distribution::ImportExportName = {"Nightly"};
    Distribution::ImportExportType = {"Export"};
    Distribution::ImportExportEvery = {"Manually"};
    Distribution::ImportExportPassword = {"jobpw"};
    Distribution::ImportExportFilePathURL = {"http://127.0.0.1/x"};
    Distribution::ImportExportCategories = {"Unsorted"};
    CommonModule::saveImportExportPrefs();

    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& editor) {
        EXPECT_EQ(editor.MasterPasswordField.Text(), "") << "the password in force is never shown";
        type(editor.MasterPasswordField, "N3wSecret");
        // The row is picked first because Update changes the selected clue. The question stays and
        // its answer goes from "Rex" to "Fido", which the next start must find in the file.
        testsupport::clickRow(editor.QuestionAnswerListBox, 0);
        type(editor.AnswerField, "Fido");
        testsupport::click(editor.UpdateButton);
        testsupport::click(editor.SaveButton);
    });
    testsupport::clickPicture(main.MasterPasswordButton);
    EXPECT_EQ(Login::masterPassword, "N3wSecret");
    EXPECT_EQ(Login::masterPasswordLast, "Secret");
    EXPECT_TRUE(Store::isVaultLoaded) << "later saves still reach the disk";

    // A later save of the session is written.
    Store::serviceNames[0] = "Bank renamed";
    // The file is built with the password now in memory. One login with "N3wSecret" below
    // therefore proves both that the session holds the new password and that the renamed service
    // reached the disk.
    CommonModule::writeEncryptedFile(
        Store::accountPrefsFile,
        CommonModule::buildMasterNameValuePairs(Store::allCategoriesFilter, Login::masterPassword),
        false);

    resetLoadState();
    // The job table is emptied too, so that "Nightly" can come back only by being read from the
    // jobs file.
    clearJobs();
    openDataFile(accountFile());
    dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
        logIn("Secret")(w);
        EXPECT_EQ(w.StatusText.Text(), "Status: Password incorrect");
        logIn("N3wSecret")(w);
    });
    main.displayMasterPasswordDialog();
    ASSERT_TRUE(Login::isUnlocked);
    EXPECT_EQ(Store::serviceNames[0], "Bank renamed");
    EXPECT_EQ(Login::recoveryAnswers, std::vector<std::string>{"Fido"});
    if (App::portableBuild) return;
    // The distribution jobs of "Default" were written again under it.
    EXPECT_EQ(Distribution::ImportExportName, std::vector<std::string>{"Nightly"});
}

TEST_F(LoginStoryTest, PortableAccountNoneMergesNothingAndTellsSo) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's sync choice";
    startWith("Secret");
    // The sync is switched on, so that nothing but the choice of "None" can be the reason why no
    // data is merged.
    Store::autoSyncToDesktop = true;
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    login.UserAccountPopupMenu.AddRow("None");
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        testsupport::choosePopupRow(w.UserAccountPopupMenu, 1);
        EXPECT_EQ(w.StatusText.Text(), "Status: Do not sync to desktop");
        EXPECT_EQ(services.opened, std::vector<std::string>{"Prefs.txt"}) << "its own file again";
        EXPECT_FALSE(PreferencesDialog_ImplicitInstance().UserAccountGroupBox.Enabled());
        logIn("Secret")(w);
    });
    MainWindow_ImplicitInstance().displayMasterPasswordDialog();
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_EQ(MainWindow_ImplicitInstance().PortablePrefName.count(), 0u) << "nothing loaded";
    EXPECT_FALSE(Login::portableSyncDone);
}

// The two accounts have different master passwords, "Other" and "Secret", so this login takes the
// path where the merge is refused: the user is told, the services stay as they were and the login
// still succeeds.
TEST_F(LoginStoryTest, PortableLoginMergesWithTheChosenDesktopAccountOnce) {
    if (!App::portableBuild) GTEST_SKIP() << "the portable edition's merge";
    // The desktop file holds a service named "Desk", which would show up among the service names
    // if anything were merged.
    writeDataFile(prefFolder.child("Prefs.txt"), "Default", "Other", {}, {"Desk"});
    startWith("Secret");
    Store::autoSyncToDesktop = true;
    dialogs.expectMessage(
        "The master password of the selected desktop account and your portable account do not "
        "match, so no data was synced.");
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    MainWindow_ImplicitInstance().displayMasterPasswordDialog();
    EXPECT_TRUE(Login::isUnlocked) << "the login goes on without the merge";
    EXPECT_TRUE(Store::ServiceChangeList.empty()) << "nothing merged";
    EXPECT_EQ(Store::serviceNames, std::vector<std::string>({"Bank", "Mail"}));
    EXPECT_FALSE(Login::portableSyncDone);
}

// The whole switch runs inside lockProgram: the login window opens, another account is chosen
// there, its first login follows, and then the password editor. The end of the test goes back to
// the old account's file to see that its unsaved change was written before the new data took its
// place.
TEST_F(LoginStoryTest, DesktopSwitchToANewAccountSavesTheOldOneAndAsksForANewPassword) {
    if (App::portableBuild) GTEST_SKIP() << "the desktop edition's accounts";
    startWith("Secret");
    // A new account's file, as the preferences window makes it: empty.
    fw::writeFileAtomically(prefFolder.child("Prefs-Work.txt"), "");
    MainWindow& main = MainWindow_ImplicitInstance();
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    login.UserAccountPopupMenu.AddRow("Work");

    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    Store::serviceNames[0] = "Bank (unsaved)";
    // Any value other than 0 would do. It makes the reset for the new account visible.
    Store::lastOnlineSyncTimeStamp = 1234;

    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        // A selection made by the program switches nothing.
        w.UserAccountPopupMenu.setListIndex(1);
        EXPECT_TRUE(services.opened.empty());
        // Back to row 0, so that choosing row 1 next is a real change of row, as when a person
        // picks it.
        w.UserAccountPopupMenu.setListIndex(0);
        testsupport::choosePopupRow(w.UserAccountPopupMenu, 1);
        EXPECT_EQ(services.opened, std::vector<std::string>{"Prefs-Work.txt"});
        EXPECT_EQ(w.StatusText.Text(), "Status: 'Work' data loaded");
        EXPECT_EQ(Store::currentUserName, "Work");
        EXPECT_EQ(Store::lastOnlineSyncTimeStamp, 0) << "an account seen for the first time";
        EXPECT_FALSE(PreferencesDialog_ImplicitInstance().UserAccountGroupBox.Enabled());
        EXPECT_TRUE(w.EnterButton.Enabled());
        EXPECT_EQ(services.distributionStops, 1);
        // Its first password is its name; the set-up window follows.
        logIn("Work")(w);
    });
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& editor) {
        EXPECT_EQ(editor.MasterPasswordField.Text(), "");
        type(editor.MasterPasswordField, "W0rkPass");
        testsupport::click(editor.SaveButton);
    });
    main.lockProgram();
    EXPECT_TRUE(Login::isUnlocked);
    EXPECT_EQ(Login::masterPassword, "W0rkPass");
    EXPECT_TRUE(Distribution::ImportExportName.empty()) << "only Default has jobs";

    // The account left behind kept its unsaved change.
    resetLoadState();
    // "Default" still opens with "Secret": the password set for "Work" belongs to that account's
    // file alone.
    openDataFile(accountFile("Default"));
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    EXPECT_EQ(Store::serviceNames[0], "Bank (unsaved)");
}

TEST_F(LoginStoryTest, TheAccountPopupShowsTypedNamesAndSwitchesToTheOneChosen) {
    if (App::portableBuild) GTEST_SKIP() << "the desktop edition's accounts";
    startWith("Secret");
    // Qt reads an ampersand as a shortcut mark in many widget texts, so it can vanish or be
    // doubled there. These names have it between blanks, between letters, doubled at the start and
    // at the end.
    const std::vector<std::string> names{"Essen & Trinken", "AT&T", "&&x", "a&"};
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    for (const std::string& name : names) {
        // Each account gets an empty file under its own file name. Without one the choice would
        // end in the "data not found" error that the next test expects.
        fw::writeFileAtomically(prefFolder.child(Store::accountFileName(name)), "");
        login.UserAccountPopupMenu.AddRow(name);
    }
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        // The Qt widget underneath is read, so the comparison is with the text the user sees.
        QComboBox* popup = w.UserAccountPopupMenu.combo();
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            int row = -1;
            for (int i = 0; i < popup->count(); ++i)
                if (fw::ui::fromQt(popup->itemText(i)) == name) row = i;
            ASSERT_GE(row, 0) << "no row shows the name";
            testsupport::choosePopupRow(w.UserAccountPopupMenu, row);
            EXPECT_EQ(fw::ui::fromQt(popup->currentText()), name);
            // The list of opened files grows with each switch, so the last entry is the one for
            // this name.
            EXPECT_EQ(services.opened.back(), Store::accountFileName(name));
            EXPECT_EQ(Store::currentUserName, name);
        }
        testsupport::click(w.QuitButton);
    });
    main.displayMasterPasswordDialog();
}

TEST_F(LoginStoryTest, DesktopSwitchToAMissingAccountKeepsTheStore) {
    if (App::portableBuild) GTEST_SKIP() << "the desktop edition's accounts";
    startWith("Secret");
    MasterPasswordDialog& w = MasterPasswordDialog_ImplicitInstance();
    w.UserAccountPopupMenu.AddRow("Gone");
    // Shown without being modal, so the test goes on at once and can choose a row and check the
    // window without a handler.
    w.Show();
    testsupport::choosePopupRow(w.UserAccountPopupMenu, 1);
    EXPECT_EQ(w.StatusText.Text(), "Error: 'Gone' data not found");
    EXPECT_TRUE(services.opened.empty());
    // The vault block of the file opened by startWith is still there, so the user can log in to
    // the previous account after the failed choice.
    EXPECT_FALSE(Store::coreVaultBlock.empty()) << "the previous store stays";
    EXPECT_TRUE(w.MasterPasswordField.Enabled());
}

TEST_F(LoginStoryTest, ALockAfterAMoveWritesTheDataFileOnlyInTheDesktopEdition) {
    startWith("Secret");
    dressButtons();
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    Store::serviceNames[0] = "Bank (moved window)";
    // This flag gives the lock something to save. The changed service name above is the marker
    // that shows whether the file was written.
    Store::windowStatesChanged = true;
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    testsupport::clickPicture(main.LockButton);
    // The flag is cleared in both editions, although the last check expects the file to be written
    // in the desktop edition alone.
    EXPECT_FALSE(Store::windowStatesChanged);

    resetLoadState();
    openDataFile(accountFile());
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    // Two truth values are compared: the desktop edition must find the new name in the file, and
    // the portable one must not.
    EXPECT_EQ(Store::serviceNames[0] == "Bank (moved window)", !App::portableBuild);
}

TEST_F(LoginStoryTest, ALockMasksEveryPasswordShownInClear) {
    startWith("Secret");
    dressButtons();
    MainWindow& main = MainWindow_ImplicitInstance();
    dialogs.onModal<MasterPasswordDialog>(logIn("Secret"));
    main.displayMasterPasswordDialog();
    AddServiceDialog& edit = AddServiceDialog_ImplicitInstance();
    edit.PasswordField.setPassword(false);
    MasterRecoveryEntryDialog& editor = MasterRecoveryEntryDialog_ImplicitInstance();
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& e) {
        testsupport::clickPicture(e.DisplayPasswordButton);
        ASSERT_EQ(e.MasterPasswordField.lineEdit()->echoMode(), QLineEdit::Normal);
        testsupport::click(e.CancelButton);
    });
    testsupport::clickPicture(main.MasterPasswordButton);
    // This establishes that the field is in clear before the lock. Otherwise the check made during
    // the lock could pass without anything having been masked.
    ASSERT_EQ(editor.MasterPasswordField.lineEdit()->echoMode(), QLineEdit::Normal)
        << "closing the editor leaves it as it was";

    // The fields are checked while the login window is up, since they have to be masked during the
    // lock and not just after the next login.
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        EXPECT_NE(edit.PasswordField.lineEdit()->echoMode(), QLineEdit::Normal);
        EXPECT_NE(editor.MasterPasswordField.lineEdit()->echoMode(), QLineEdit::Normal);
        logIn("Secret")(w);
    });
    testsupport::clickPicture(main.LockButton);
}

}  // namespace
