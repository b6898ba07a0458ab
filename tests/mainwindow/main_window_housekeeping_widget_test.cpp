// The main window's housekeeping, help line, menus, Backup commands and the
// write-back at close.
#include <sys/stat.h>

#include <QLabel>
#include <QPalette>
#include <QPointer>

#include "mainwindow/menu_bar.h"
#include "app/quit_timer.h"
#include "app/startup.h"
#include "delivery/floater_window.h"
#include "distribution/distribution_state.h"
#include "framework/date.h"
#include "framework/folder_item.h"
#include "mainwindow/mailto.h"
#include "mainwindow/picker_fixture.h"
#include "mainwindow/portable_write_back.h"
#include "misc/quick_start_dialog.h"
#include "misc/restore_service_data_dialog.h"
#include "store/backups.h"
#include "store/data_file.h"
#include "store/session_state.h"
#include "util/date_texts.h"
#include "util/file_types.h"

namespace pickertest {
namespace {

using Rows = std::vector<std::string>;

// These tests drive the main window through its timers, menus and dialogs and then read the global
// state those leave behind. Shell, store and login state live in globals that outlast a test, so
// the fixture resets the shell on both sides and its destructor empties the store and login values
// a test may have set. Timers are run by calling fire(), and dated cases set the fixture's clock,
// so nothing here waits for real time.
class HousekeepingTest : public PickerTest {
protected:
    // The reset runs before a test body builds the window with main(), so a quit timer armed by an
    // earlier test is not taken for this test's own.
    HousekeepingTest() {
        App::resetShellForTests();
        FileTypes::defineFileTypes();
    }
    // The two folder items point into this test's own folder and must not reach the next test.
    // BackupTest sets them, and this base destructor clears them for it.
    ~HousekeepingTest() override {
        App::destroyMenuBar();
        App::resetShellForTests();
        Store::backupsFolder = fw::FolderItem();
        Store::accountPrefsFile = fw::FolderItem();
        Store::isVaultLoaded = false;
        Login::masterPassword.clear();
    }

    // The pointer is checked first because there may be no quit timer yet. Single mode means armed
    // and waiting; the helper just looks and does not fire it, so the test process goes on.
    static bool quitArmed() {
        return App::quitTimer && App::quitTimer->mode() == fw::Timer::Mode::Single;
    }

    fw::FolderItem folder() const { return fw::FolderItem(folders.root()); }
};

// The first seven hidden runs stay one short of the limit. The visible run puts the count back to
// 8, so after hiding again it takes another seven runs without effect and an eighth to arm the
// quit.
TEST_F(HousekeepingTest, EightRunsWithoutAVisibleWindowQuitOnce) {
    store({});
    MainWindow& w = main();
    w.SecondTimer.setMode(fw::Timer::Mode::Multiple);  // as the start-up does
    // This flag stands for a finished login. Without it the countdown does not quit, as the next
    // test shows.
    App::isStoreLoaded = true;
    for (int run = 0; run < 7; ++run)
        w.SecondTimer.fire();
    EXPECT_FALSE(quitArmed());
    w.Show();
    w.SecondTimer.fire();
    EXPECT_EQ(w.InvisibleWindowsCount, 8) << "a visible run starts the count again";
    w.Hide();
    for (int run = 0; run < 7; ++run)
        w.SecondTimer.fire();
    EXPECT_FALSE(quitArmed());
    w.SecondTimer.fire();
    EXPECT_TRUE(quitArmed());
}

// Twenty runs are well past the limit of eight; what differs from the test above is that
// isStoreLoaded is left alone.
TEST_F(HousekeepingTest, BeforeTheFirstLoginTheCountdownNeverQuits) {
    store({});
    main().SecondTimer.setMode(fw::Timer::Mode::Multiple);
    for (int run = 0; run < 20; ++run)
        main().SecondTimer.fire();
    EXPECT_FALSE(quitArmed());
}

TEST_F(HousekeepingTest, TheQuarterMinuteTimerRestartsAndTicksOncePerQuarter) {
    store({});
    MainWindow& w = main();
    // With 2 seconds left, the first run leaves the quarter-minute timer off and the second
    // switches it on.
    Distribution::SecondsToQuarterReset = 2;
    w.SecondTimer.setMode(fw::Timer::Mode::Multiple);
    w.SecondTimer.fire();
    EXPECT_EQ(w.QuarterMinuteTimer.mode(), fw::Timer::Mode::Off);
    w.SecondTimer.fire();
    EXPECT_EQ(w.QuarterMinuteTimer.mode(), fw::Timer::Mode::Multiple);

    // Each tick adds one to the scheduler's quarter count.
    Distribution::QuarterMinuteCounter = 1;
    // The counter is preset to 1, so subtracting 1 gives the ticks since then.
    const auto ticks = [] { return Distribution::QuarterMinuteCounter - 1; };
    // The timer runs here at seconds 14, 14.5, 15 and 15.5. The first two are before the quarter
    // and add nothing, 15 adds one, and 15.5 lies in the same quarter and must not add a second.
    clock_.advanceSeconds(14);  // second 14
    w.QuarterMinuteTimer.fire();
    clock_.advanceSeconds(0.5);
    w.QuarterMinuteTimer.fire();
    EXPECT_EQ(ticks(), 0);
    clock_.advanceSeconds(0.5);  // second 15
    w.QuarterMinuteTimer.fire();
    clock_.advanceSeconds(0.5);
    w.QuarterMinuteTimer.fire();
    EXPECT_EQ(ticks(), 1) << "one tick per quarter, on the first run that sees it";
}

TEST_F(HousekeepingTest, MovingTheHiddenWindowMovesNothingElse) {
    store({});
    MainWindow& w = main();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    // The two windows start at different places, 50 and 300, so a floater that followed the hidden
    // window would show at once.
    floater.setLeft(50);
    w.setLeft(300);
    w.WindowMoveTimer.setMode(fw::Timer::Mode::Single);
    w.WindowMoveTimer.fire();
    EXPECT_EQ(floater.Left(), 50);
    w.Show();
    // The timer is single-shot, so it is armed again for the second run, now with the window
    // visible.
    w.WindowMoveTimer.setMode(fw::Timer::Mode::Single);
    w.WindowMoveTimer.fire();
    EXPECT_EQ(floater.Left(), w.Left());
}

TEST_F(HousekeepingTest, TheHelpLineIsWrittenOnlyInFrontAndColouredByEnabledState) {
    store({});
    MainWindow& w = main();
    // ForeMost is set by hand, which spares the test a real change of the active window.
    w.ForeMost = false;
    w.helpEnterText("hidden", true);
    EXPECT_EQ(w.HelpText.Text(), "");
    w.ForeMost = true;
    // The second argument is the enabled state of the control the help is about: false gives the
    // dark red checked below, true gives black.
    w.helpEnterText("off", false);
    EXPECT_EQ(w.HelpText.label()->palette().color(QPalette::WindowText), QColor(170, 0, 0));
    w.LockButton.setEnabled(true);
    w.LockButton.MouseEnter();
    // Just the first 33 characters are compared, so the rest of the help text may change without
    // breaking this test.
    EXPECT_EQ(w.HelpText.Text().substr(0, 33), "Hides the main window instantly t");
    EXPECT_EQ(w.HelpText.label()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    w.ForeMost = false;
    w.LockButton.MouseExit();
    EXPECT_EQ(w.HelpText.Text(), "") << "leaving empties the line even behind other windows";
}

TEST_F(HousekeepingTest, TheJobsAndTheirLogAreTheDefaultAccountsAndTheOnlineSyncEveryones) {
    store({});
    MainWindow& w = main();
    fw::ui::MenuBar& bar = Menu_ImplicitInstance();
    // The same window and menu bar are used for both accounts, so the second pass also shows that
    // items enabled for Default are disabled again for another account.
    for (const char* account : {"Default", "work"}) {
        const bool isDefault = std::string(account) == "Default";
        Store::currentUserName = account;
        // Both calls are needed after the account changes: the bar sets its items first, then the
        // window's handler has its turn.
        bar.enableMenuItems();
        w.Event_EnableMenuItems();
        const struct {
            const char* item;
            bool enabled;
        } items[] = {{"SyncShowMonitorItem", true},
                     {"SyncOnlineSync", true},
                     {"SyncSynchronizeNow", true},
                     {"SyncAutoDistribution", isDefault},
                     {"SyncOpenDistributionLog", isDefault}};
        for (const auto& i : items)
            EXPECT_EQ(bar.findItem(i.item)->Enabled(), i.enabled) << i.item << " " << account;
    }
}

TEST_F(HousekeepingTest, QuitMarksTheProgramQuittingAndLeavesTheQuitToTheFramework) {
    store({});
    // A QPointer becomes null by itself when its object is destroyed. The quit may delete the
    // window, and the check below has to work in either case.
    QPointer<MainWindow> w(&shownMain());
    testsupport::chooseMenuItem(*w, "File", "Quit");
    EXPECT_TRUE(App::isQuitting);
    EXPECT_TRUE(w.isNull() || !w->Visible()) << "the framework's quit closed the window";
    EXPECT_TRUE(MainWindowState::mainWindowCloseDone);
    EXPECT_FALSE(quitArmed()) << "already quitting: the close arms no quit timer";
}

// The close handler is called without a Quit before it, so isQuitting is not set and the close
// itself has to arm the timer. The test above is the opposite case.
TEST_F(HousekeepingTest, TheFirstCloseArmsTheQuitTimer) {
    store({});
    main().Event_Close();
    EXPECT_TRUE(quitArmed());
}

TEST_F(HousekeepingTest, TheEmailSubjectIsPercentEncoded) {
    store({});
    testsupport::chooseMenuItem(shownMain(), "Help", "Email Quillon Software...");
    // Asserted, not expected, because the next check reads element 0.
    ASSERT_EQ(desktop.urls.size(), 1u);
    EXPECT_EQ(desktop.urls[0],
              "mailto:support@custodex.example?Subject=Custodex%20v8.2.5%20question");
    // In a mailto address an ampersand starts another field and a hash sign a fragment, so both
    // must be encoded inside a subject; the space and the question mark are encoded too.
    EXPECT_EQ(MainWindowLook::percentEncoded("a&b #?"), "a%26b%20%23%3F");
}

TEST_F(HousekeepingTest, ControlShiftUserManualShowsTheMonitorWithAnEmptyLog) {
    store({});
    // The keys are held while the item is chosen with the mouse.
    keys.held.control = true;
    // Both keys must be down before the item is chosen, since they turn the choice from opening
    // the manual into enabling the monitor. The empty list of opened addresses shows that no
    // manual page was opened.
    keys.held.shift = true;
    testsupport::chooseMenuItem(shownMain(), "Help", "Display User Manual...");
    EXPECT_TRUE(App::monitorEnabled);
    EXPECT_TRUE(desktop.urls.empty());
}

// Adds a backups folder and a data file holding the plain word "current". Backups get short words
// as content too, so one read of the data file tells which file ended up in its place.
class BackupTest : public HousekeepingTest {
protected:
    void SetUp() override {
        store({{"Bank"}});
        Store::backupsFolder = folder().child("Backups");
        Store::backupsFolder.createAsFolder();
        Store::accountPrefsFile = folder().child("Prefs.txt");
        fw::writeFileAtomically(Store::accountPrefsFile, "current");
    }
    // The caller gives the full file name, because account and time stamp are read from the name
    // and the tests vary both.
    void backup(const std::string& name, const std::string& content) {
        fw::writeFileAtomically(Store::backupsFolder.child(name), content);
    }
};

TEST_F(BackupTest, SaveWritesTheWholeDataUnderTheProposedName) {
    // The loaded flag and the master password are set directly in place of a login.
    Store::isVaultLoaded = true;
    Login::masterPassword = "master";
    // The proposed name is built from this time: 9:05 on 9 May 2024 becomes "0905 9May2024", with
    // hour and minute padded to two digits and the day left as it is.
    clock_.setTotalSeconds(fw::Date::fromParts(2024, 5, 9, 9, 5).totalSeconds());
    const std::string target = folder().child("mine.txt").path();
    // The answer is queued before the menu choice because the dialog opens and closes within that
    // call.
    dialogs.answerSaveFile(target);
    testsupport::chooseMenuItem(shownMain(), "Backup", "Save Service Data To File...");
    ASSERT_EQ(dialogs.fileDialogsShown().size(), 1u);
    EXPECT_EQ(dialogs.fileDialogsShown()[0].defaultName, "Prefs-Default- Backup 0905 9May2024.txt");
    EXPECT_FALSE(CommonModule::readEncryptedFile(fw::FolderItem(target)).empty())
        << "the data file's own form, under any name";

    // An empty answer is a cancelled dialog, so the second save has no target and must simply
    // return.
    dialogs.answerSaveFile(std::nullopt);
    testsupport::chooseMenuItem(shownMain(), "Backup", "Save Service Data To File...");
}

TEST_F(BackupTest, TheOneSecondTimerBacksUpAtIts7200thRun) {
    MainWindow& w = main();
    w.SecondTimer.setMode(fw::Timer::Mode::Multiple);
    // The count is preset to spare 7198 runs. The first run below reaches 7199 and writes nothing,
    // the second reaches 7200 and writes one backup.
    w.SecondCount = 7198;
    w.SecondTimer.fire();
    EXPECT_TRUE(Store::automaticBackupsOf("Default").empty());
    w.SecondTimer.fire();
    EXPECT_EQ(Store::automaticBackupsOf("Default").size(), 1u);
}

TEST_F(BackupTest, TheQuickStartHelpOpensBesideTheRememberedPlace) {
    // The dialog opens 20 to the right of and 20 below the remembered corner: 100 and 80 give 120
    // and 100.
    Store::mainWindowHori = 100;
    Store::mainWindowVert = 80;
    main().QuickStartHelpTimer.setMode(fw::Timer::Mode::Single);
    main().QuickStartHelpTimer.fire();
    QuickStartDialog& quickStart = QuickStartDialog_ImplicitInstance();
    EXPECT_TRUE(quickStart.Visible());
    EXPECT_EQ(quickStart.Left(), 120);
    EXPECT_EQ(quickStart.Top(), 100);
    EXPECT_EQ(desktop.urls.size(), 1u) << "and the basic tutorial page";
}

// "Default 2" begins with the current account's name, so deleting everything that starts with
// "PrefsDOW-Default" would take its backup too. The account part of the name has to match as a
// whole.
TEST_F(BackupTest, ClearDeletesOnlyTheCurrentAccountsBackups) {
    backup("PrefsDOW-Default-100.txt", "a");
    backup("PrefsDOW-Default 2-100.txt", "b");
    backup("PrefsDOW-work-100.txt", "c");
    testsupport::chooseMenuItem(shownMain(), "Backup", "Clear Auto-Backup Files");
    EXPECT_FALSE(Store::backupsFolder.child("PrefsDOW-Default-100.txt").exists());
    EXPECT_TRUE(Store::backupsFolder.child("PrefsDOW-Default 2-100.txt").exists());
    EXPECT_TRUE(Store::backupsFolder.child("PrefsDOW-work-100.txt").exists());
}

TEST_F(BackupTest, RestoreListsNewestFirstAndPutsTheChosenBackupInPlace) {
    // The files are written in the order middle, oldest, newest, so sorting by write time would
    // put "middle" in row 2. The test expects "oldest" there, which is the order of the stamps in
    // the names. The other account's stamp is the largest and would head the list if it were not
    // filtered out.
    const double base = 3786825600.0;
    backup("PrefsDOW-Default-" + fw::formatHash(base + 7200) + ".txt", "middle");
    backup("PrefsDOW-Default-" + fw::formatHash(base) + ".txt", "oldest");
    backup("PrefsDOW-Default-" + fw::formatHash(base + 14400) + ".txt", "newest");
    backup("PrefsDOW-work-" + fw::formatHash(base + 99999) + ".txt", "other account");
    Store::isVaultLoaded = true;
    // The handler is registered before the menu choice, since the modal dialog runs inside that
    // call.
    dialogs.onModal<RestoreServiceDataDialog>([base](RestoreServiceDataDialog& d) {
        EXPECT_EQ(d.RestoreDayPopupMenu.ListCount(), 3);
        EXPECT_EQ(d.RestoreDayPopupMenu.ListIndex(), 0) << "the newest is selected";
        const fw::Date newest = fw::Date::fromTotalSeconds(base + 14400);
        EXPECT_EQ(d.RestoreDayPopupMenu.List(0),
                  CommonModule::shortTimeText(&newest) + " " + Module1::longDateText(&newest));
        // Rows count from 0: row 0 is base + 14400, row 1 base + 7200 and row 2 base itself.
        testsupport::choosePopupRow(d.RestoreDayPopupMenu, 2);
        testsupport::click(d.RestoreButton);
    });
    testsupport::chooseMenuItem(shownMain(), "Backup", "Restore From Auto-Backup...");
    EXPECT_EQ(fw::readFile(Store::accountPrefsFile), "oldest");
    EXPECT_FALSE(Store::isVaultLoaded) << "nothing in memory overwrites the restored file";
    EXPECT_TRUE(quitArmed());
}

TEST_F(BackupTest, TheReplacedDataFileIsKeptAmongTheBackupsAndCanBeRestoredBack) {
    const double base = 3786825600.0;
    backup("PrefsDOW-Default-" + fw::formatHash(base) + ".txt", "the wrong row");
    backup("PrefsDOW-Default-" + fw::formatHash(base + 7200) + ".txt", "the meant row");
    // This time is later than both stamps, so the copy made of the replaced file, named after the
    // clock, comes first in the list.
    const double now = base + 90000;
    clock_.setTotalSeconds(now);
    Store::isVaultLoaded = true;
    // The user picks the older row by mistake.
    dialogs.onModal<RestoreServiceDataDialog>([](RestoreServiceDataDialog& d) {
        testsupport::choosePopupRow(d.RestoreDayPopupMenu, 1);
        testsupport::click(d.RestoreButton);
    });
    testsupport::chooseMenuItem(shownMain(), "Backup", "Restore From Auto-Backup...");
    EXPECT_EQ(fw::readFile(Store::accountPrefsFile), "the wrong row");
    const fw::FolderItem kept =
        Store::backupsFolder.child("PrefsDOW-Default-" + fw::formatHash(now) + ".txt");
    ASSERT_TRUE(kept.exists()) << "the data file as it was is among the backups";
    EXPECT_EQ(fw::readFile(kept), "current");
    struct stat info {};
    ASSERT_EQ(::stat(kept.path().c_str(), &info), 0);
    // The mask drops the file type and keeps the permission bits: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 07777, 0600u) << "a backup stays the owner's";

    // The list offers it first, and restoring it brings the data back.
    dialogs.onModal<RestoreServiceDataDialog>([now](RestoreServiceDataDialog& d) {
        // Two backups from the start plus the kept copy.
        ASSERT_EQ(d.RestoreDayPopupMenu.ListCount(), 3);
        const fw::Date when = fw::Date::fromTotalSeconds(now);
        EXPECT_EQ(d.RestoreDayPopupMenu.List(0),
                  CommonModule::shortTimeText(&when) + " " + Module1::longDateText(&when));
        testsupport::choosePopupRow(d.RestoreDayPopupMenu, 0);
        testsupport::click(d.RestoreButton);
    });
    testsupport::chooseMenuItem(shownMain(), "Backup", "Restore From Auto-Backup...");
    EXPECT_EQ(fw::readFile(Store::accountPrefsFile), "current");
    // The clock has not moved since the first restore, so a copy of the file now replaced would
    // get the name that is already taken. The unchanged content here and the count of four below
    // show that it was stored beside the first.
    EXPECT_EQ(fw::readFile(kept), "current") << "no backup is written over, the restored one least";
    EXPECT_EQ(Store::automaticBackupsOf("Default").size(), 4u);
}

TEST_F(BackupTest, AFailedRestoreKeepsTheDataFileAndDoesNotQuit) {
    const fw::FolderItem file = Store::backupsFolder.child("PrefsDOW-Default-3786825600.txt");
    fw::writeFileAtomically(file, "backup");
    Store::isVaultLoaded = true;
    dialogs.onModal<RestoreServiceDataDialog>([&](RestoreServiceDataDialog& d) {
        // The dialog has already listed the file, so the failure comes when the restore reads it,
        // not when the list is made.
        file.remove();  // gone since the list was made
        testsupport::click(d.RestoreButton);
    });
    dialogs.expectMessage(
        "The backup could not be restored. Your current data file has been kept.");
    testsupport::chooseMenuItem(shownMain(), "Backup", "Restore From Auto-Backup...");
    EXPECT_EQ(fw::readFile(Store::accountPrefsFile), "current");
    // After a failed restore the data in memory is still valid, so the loaded flag must stay set,
    // unlike after a successful one.
    EXPECT_TRUE(Store::isVaultLoaded);
    EXPECT_FALSE(quitArmed());
}

TEST_F(BackupTest, RestoreWithoutBackupsSaysSoAndWithoutAFolderSaysNothing) {
    // Neither file counts as an automatic backup of Default: the first belongs to another account
    // and the second starts with "Prefs-" instead of "PrefsDOW-".
    backup("PrefsDOW-work-100.txt", "c");
    backup("Prefs-Default-Backup 0905 9May2024.txt", "pre-import copy");
    dialogs.expectMessage("There is no data to restore.");
    testsupport::chooseMenuItem(shownMain(), "Backup", "Restore From Auto-Backup...");

    // This folder is not created. The same command then ends without the message expected above.
    Store::backupsFolder = folder().child("Missing");
    testsupport::chooseMenuItem(shownMain(), "Backup", "Restore From Auto-Backup...");
}

TEST_F(BackupTest, CancelLeavesTheDataFile) {
    // One backup must exist, otherwise the command reports that there is nothing to restore and
    // the dialog does not open.
    backup("PrefsDOW-Default-3786825600.txt", "backup");
    dialogs.onModal<RestoreServiceDataDialog>(
        [](RestoreServiceDataDialog& d) { testsupport::click(d.MyCancelButton); });
    testsupport::chooseMenuItem(shownMain(), "Backup", "Restore From Auto-Backup...");
    EXPECT_EQ(fw::readFile(Store::accountPrefsFile), "current");
    EXPECT_FALSE(quitArmed());
}

TEST_F(HousekeepingTest, ThePortableWriteBackReplacesTheAccountFileButNeverCopiesAFileOntoItself) {
    const fw::FolderItem portable = folder().child("portable.txt");
    const fw::FolderItem account = folder().child("Prefs-work.txt");
    fw::writeFileAtomically(portable, "portable data");
    fw::writeFileAtomically(account, "desktop data");
    // Copying a file onto itself could destroy the data, so the call refuses with false, and the
    // content is read back to show it was left alone.
    EXPECT_FALSE(Store::replaceAccountFileWithPortable(portable, portable));
    EXPECT_EQ(fw::readFile(portable), "portable data");
    // The path is spelled differently but leads to the same file, so comparing the two path texts
    // would not be enough.
    EXPECT_FALSE(Store::replaceAccountFileWithPortable(
        portable, fw::FolderItem(folder().path() + "/./portable.txt")));
    EXPECT_EQ(fw::readFile(portable), "portable data");
    EXPECT_TRUE(Store::replaceAccountFileWithPortable(portable, account));
    EXPECT_EQ(fw::readFile(account), "portable data");
    // A missing source gives false as well.
    EXPECT_FALSE(Store::replaceAccountFileWithPortable(folder().child("none.txt"), account));
}

}  // namespace
}  // namespace pickertest
