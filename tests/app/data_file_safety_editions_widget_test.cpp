// Whole runs of the program, in both editions, that must leave the data file
// sound: a first set-up that is cancelled or cut short by a termination
// signal, a data file opened while another account's vault is open, the close
// that writes while it still holds the single-instance lock, and a lock file
// that cannot be used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "util/edition.h"
#include "mainwindow/menu_bar.h"
#include "app/program_run_fixture.h"
#include "app/quit_timer.h"
#include "app/shell_hooks.h"
#include "util/shell_state.h"
#include "app/startup.h"
#include "framework/clock.h"
#include "framework/folder_item.h"
#include "framework/folders.h"
#include "framework/interaction.h"
#include "framework/named_mutex.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "store/data_file.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "support/press.h"
#include "support/recording_interaction.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace {

class DataFileSafetyTest : public testsupport::ProgramRunTest {
protected:
    // The first start's set-up window, answered with a password and Save.
    void setUpWith(const std::string& password) {
        dialogs.onModal<MasterRecoveryEntryDialog>([password](MasterRecoveryEntryDialog& w) {
            testsupport::replaceText(w.MasterPasswordField, password);
            testsupport::click(w.SaveButton);
        });
    }
};

// A set-up cancelled leaves no master password: the program quits, nothing
// may be written under none, neither when the login path saves the window
// places nor at the close, and the next start offers the set-up again.
TEST_F(DataFileSafetyTest, ACancelledFirstSetUpWritesNothingAndIsOfferedAgain) {
    Menu_ImplicitInstance();
    App::Event_Open();
    Store::windowStatesChanged = true;
    bool fileWhileSettingUp = true;
    dialogs.onModal<MasterRecoveryEntryDialog>([&](MasterRecoveryEntryDialog& w) {
        fileWhileSettingUp = dataFile().exists();
        testsupport::click(w.CancelButton);
    });
    App::Event_NewDocument();
    EXPECT_FALSE(fileWhileSettingUp);
    EXPECT_FALSE(Login::isUnlocked) << "a cancelled set-up ends the program";
    EXPECT_TRUE(App::quitTimer && App::quitTimer->enabled()) << "as Quit does";
    restart();
    EXPECT_FALSE(dataFile().exists()) << "the close wrote nothing under no password";

    setUpWith("Correct horse 9");
    launch();
    EXPECT_EQ(dialogs.modalsRun().size(), 2u);
    EXPECT_EQ(Login::masterPassword, "Correct horse 9");
    restart();
    EXPECT_FALSE(CommonModule::readEncryptedFile(dataFile()).empty());
}

// A termination signal during the first set-up ends the run through the
// shutdown routine, which closes the main window: no file under no password.
TEST_F(DataFileSafetyTest, ATerminationDuringTheFirstSetUpWritesNoDataFile) {
    dialogs.onModal<MasterRecoveryEntryDialog>(
        [](MasterRecoveryEntryDialog&) { App::shutdownProgram(); });
    launch();
    EXPECT_TRUE(App::isQuitting);
    EXPECT_FALSE(dataFile().exists());
}

// A data file opened while another account's vault is open: the login path's
// save must not put the other account's password and store over it, and the
// login then opens the file's own vault with its own password.
TEST_F(DataFileSafetyTest, AFileOpenedAfterTheStartIsNotRewrittenBeforeItsLogin) {
    if (App::portableBuild) GTEST_SKIP() << "the portable edition saves only at quit";
    // A data file of its own under "Other pw", made by a run of its own.
    setUpWith("Other pw");
    launch();
    restart();
    const fw::FolderItem other = fw::programFolder().child("Other.txt");
    dataFile().copyFileTo(other);
    ASSERT_TRUE(dataFile().remove());
    const std::string otherBytes = fw::readFile(other);

    setUpWith("First pw");
    launch();
    ASSERT_TRUE(Login::isUnlocked);
    ASSERT_TRUE(Store::isVaultLoaded);
    Store::windowStatesChanged = true;
    bool untouchedAtLogin = false;
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        untouchedAtLogin = fw::readFile(other) == otherBytes;
        testsupport::replaceText(w.MasterPasswordField, "Other pw");
        testsupport::click(w.EnterButton);
    });
    App::Event_OpenDocument(other);
    EXPECT_TRUE(untouchedAtLogin);
    EXPECT_TRUE(Login::isUnlocked) << "the file's own password opens it";
    EXPECT_EQ(Login::masterPassword, "Other pw");
}

// The close's last write comes while the program still holds its lock: a
// second copy started meanwhile must not see the file half done.
TEST_F(DataFileSafetyTest, TheCloseWritesTheDataFileBeforeItReleasesTheLock) {
    setUpWith("Correct horse 9");
    launch();
    ASSERT_TRUE(Login::isUnlocked);
    // The write fails, so the close tells it: the box shows while writing.
    ASSERT_TRUE(dataFile().remove());
    ASSERT_TRUE(dataFile().createAsFolder());

    struct LockProbe : fw::Interaction {
        bool heldAtMessage = false;
        int messages = 0;
        void beep() override {}
        void messageBox(const std::string&) override {
            ++messages;
            fw::NamedMutex probe("Custodex");
            heldAtMessage = !probe.TryEnter();
        }
    } probe;
    testsupport::ScopedInteraction scoped(probe);
    MainWindow_ImplicitInstance().Close();
    EXPECT_EQ(probe.messages, 1);
    EXPECT_TRUE(probe.heldAtMessage) << "still held while the data file is written";
    fw::NamedMutex after("Custodex");
    EXPECT_TRUE(after.TryEnter()) << "released once the close is done";
}

// A save killed part-way leaves its temporary beside the data file; the next
// start, once it holds the lock, removes it and nothing else.
TEST_F(DataFileSafetyTest, AStartRemovesTheStaleTemporariesBesideTheDataFile) {
    ASSERT_TRUE(dataLocation().createAsFolder());
    const fw::FolderItem stale = dataLocation().child(".Prefs.txt.tmp-Ab12Cd");
    const fw::FolderItem mine = dataLocation().child("notes.txt.tmp-Ab12Cd");
    fw::writeFileAtomically(stale, "half a save");
    fw::writeFileAtomically(mine, "the user's own");
    App::Event_Open();
    EXPECT_FALSE(stale.exists());
    EXPECT_TRUE(mine.exists()) << "only the program's own temporaries";

    // A second copy, which holds no lock, touches none.
    restart();
    fw::writeFileAtomically(stale, "a save under way");
    fw::NamedMutex running("Custodex");
    ASSERT_TRUE(running.TryEnter());
    dialogs.allowAnyMessages();  // which program is running
    App::Event_Open();
    ASSERT_TRUE(App::isOtherInstanceRunning);
    EXPECT_TRUE(stale.exists());
}

// Only a lock held by another copy means "already running"; a lock file that
// cannot be used is told with its reason before the program quits.
TEST_F(DataFileSafetyTest, ALockFileThatCannotBeUsedIsToldBeforeTheQuit) {
    const std::string path = fw::NamedMutex::lockFilePath("Custodex");
    ASSERT_TRUE(fw::FolderItem(path).createAsFolder());
    dialogs.expectMessage(App::programTitle() + " cannot start: its lock file \"" + path +
                          "\" could not be used (Is a directory).");
    App::Event_Open();
    EXPECT_FALSE(App::startupMayProceed);
    EXPECT_FALSE(App::isOtherInstanceRunning);
    ASSERT_TRUE(App::quitTimer && App::quitTimer->enabled());
}

}  // namespace
