// The main window's close writes the data file of its edition; the portable
// edition then replaces the desktop account's file after a merge, in one
// atomic step and never onto itself.
#include "util/edition.h"
#include "app/quit_timer.h"
#include "util/shell_state.h"
#include "app/startup.h"
#include "framework/folder_item.h"
#include "mainwindow/picker_fixture.h"
#include "portable/desktop_sync.h"
#include "store/data_file.h"
#include "store/session_state.h"

namespace pickertest {
namespace {

// Sets up a session ready to be saved: one entry, a master password and two paths in a temporary
// folder. At the start the account file exists and the portable file does not, so a test can tell
// which of them the close wrote. The tests set portableSyncDone themselves before they call the
// close handler.
class CloseTest : public PickerTest {
protected:
    CloseTest() {
        App::resetShellForTests();
        store({{"Bank"}});
        // This is the write gate that the last test closes; with it false the account file stays
        // as it was.
        Store::isVaultLoaded = true;
        Login::masterPassword = "master";
        const fw::FolderItem root(folders.root());
        App::portablePrefsFile = root.child("Prefs.txt");
        Store::accountPrefsFile = root.child("Prefs-work.txt");
        // Plain marker text, so a file that still reads this way was not written over.
        fw::writeFileAtomically(Store::accountPrefsFile, "desktop data");
        // The file the login's merge read.
        Portable::syncedDesktopFile = Store::accountPrefsFile;
    }
    // These variables outlive the fixture object, so what a test left in them would otherwise
    // reach the next one.
    ~CloseTest() override {
        App::resetShellForTests();
        Store::isVaultLoaded = false;
        Login::masterPassword.clear();
        Login::portableSyncDone = false;
        Portable::syncedDesktopFile = fw::FolderItem();
        Store::accountPrefsFile = fw::FolderItem();
        App::portablePrefsFile = fw::FolderItem();
    }
};

// The handler is called directly, without a window system close. Each branch checks both paths:
// that its own edition's file was written and that the other was left alone or never made.
TEST_F(CloseTest, TheCloseWritesTheEditionsDataFile) {
    Login::portableSyncDone = false;
    main().Event_Close();
    if (App::portableBuild) {
        EXPECT_FALSE(CommonModule::readEncryptedFile(App::portablePrefsFile).empty());
        EXPECT_EQ(fw::readFile(Store::accountPrefsFile), "desktop data")
            << "no merge at this login: the desktop file is untouched";
    } else {
        EXPECT_FALSE(CommonModule::readEncryptedFile(Store::accountPrefsFile).empty());
        EXPECT_FALSE(App::portablePrefsFile.exists());
    }
}

TEST_F(CloseTest, AfterAMergeTheDesktopFileBecomesACopyOfThePortableOne) {
    Login::portableSyncDone = true;
    main().Event_Close();
    if (!App::portableBuild) GTEST_SKIP() << "the desktop edition has no portable file";
    // The account file began as the marker text and the portable file did not exist, so equal
    // contents mean that the copy took place.
    EXPECT_EQ(fw::readFile(Store::accountPrefsFile), fw::readFile(App::portablePrefsFile));
}

// This runs in both editions: the desktop one saves to the account file, which here is the same
// path, so the final check holds for it too.
TEST_F(CloseTest, AnAccountFileNamingThePortableFileIsNotCopiedOntoItself) {
    Login::portableSyncDone = true;
    Store::accountPrefsFile = App::portablePrefsFile;
    Portable::syncedDesktopFile = App::portablePrefsFile;
    main().Event_Close();
    EXPECT_FALSE(CommonModule::readEncryptedFile(App::portablePrefsFile).empty())
        << "the data file written survives whole";
}

TEST_F(CloseTest, TheWriteBackGoesToTheFileTheMergeReadWhateverTheAccountFileNames) {
    if (!App::portableBuild) GTEST_SKIP() << "the desktop edition has no portable file";
    Login::portableSyncDone = true;
    // After an account switch at the login the account file can name the
    // portable file itself.
    const fw::FolderItem merged = Store::accountPrefsFile;
    // The copy named merged, taken before this line, keeps the old path for the check. The
    // syncedDesktopFile set by the fixture still names that file, and the write back must follow
    // it.
    Store::accountPrefsFile = App::portablePrefsFile;
    main().Event_Close();
    EXPECT_EQ(fw::readFile(merged), fw::readFile(App::portablePrefsFile));
}

TEST_F(CloseTest, AFailedWriteBackIsToldAndTheCloseStillEndsTheRun) {
    if (!App::portableBuild) GTEST_SKIP() << "the desktop edition has no portable file";
    Login::portableSyncDone = true;
    // A folder where the desktop file should be: nothing can replace it.
    Portable::syncedDesktopFile = fw::FolderItem(folders.root()).child("Blocked");
    Portable::syncedDesktopFile.createAsFolder();
    // The middle of the message is a reason whose wording is not fixed here, so any message is let
    // through and its parts are checked below.
    dialogs.allowAnyMessages();
    main().Event_Close();
    // This must stop the test on failure, because the next line indexes the first message.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string& told = dialogs.messages()[0];
    const std::string head =
        "Roamdex saved its data file, but could not copy it over the desktop "
        "account's data file \"" +
        Portable::syncedDesktopFile.path() + "\".\r\r";
    EXPECT_EQ(told.rfind(head, 0), 0u) << told;
    // The head already contains the path, so the search starts behind it; from 0 it would succeed
    // without the reason naming the file.
    EXPECT_NE(told.find(Portable::syncedDesktopFile.path(), head.size()), std::string::npos)
        << "the reason names the file: " << told;
    const std::string tail = "\rThe desktop account's data file is as it was.";
    // Guards the subtraction below: with a shorter message the unsigned difference would wrap
    // round and substr would throw.
    ASSERT_GE(told.size(), tail.size());
    EXPECT_EQ(told.substr(told.size() - tail.size()), tail) << told;
    EXPECT_TRUE(Portable::syncedDesktopFile.isDirectory());
    EXPECT_FALSE(CommonModule::readEncryptedFile(App::portablePrefsFile).empty());
    // The pointer is tested first because the timer may not exist; a single-shot mode shows that
    // the end was scheduled despite the failed copy.
    EXPECT_TRUE(App::quitTimer && App::quitTimer->mode() == fw::Timer::Mode::Single)
        << "the run ends";
}

TEST_F(CloseTest, WithTheWriteGateClosedNothingIsCopied) {
    // As after a restore: the gate is closed and the restored file must stay.
    Login::portableSyncDone = true;
    // With portableSyncDone true, the gate alone holds back the copy. In the desktop edition the
    // same check shows that the save itself is held back, since this file is its target.
    Store::isVaultLoaded = false;
    main().Event_Close();
    EXPECT_EQ(fw::readFile(Store::accountPrefsFile), "desktop data");
}

}  // namespace
}  // namespace pickertest
