// The start-up sequence and the document events of both editions, run in the
// test process with the scripted seams, in a temporary home.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/copy_prefs_dialog.h"
#include "app/monitor_dialog.h"
#include "app/program_run_fixture.h"
#include "app/quit_timer.h"
#include "app/shell_hooks.h"
#include "app/startup.h"
#include "editing/add_service_dialog.h"
#include "framework/clock.h"
#include "framework/folder_item.h"
#include "framework/folders.h"
#include "framework/named_mutex.h"
#include "framework/text.h"
#include "framework/ui/qt_text.h"
#include "login/auto_lock_timer.h"
#include "login/master_password_dialog.h"
#include "login/master_password_state.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "mainwindow/menu_bar.h"
#include "mainwindow/splash_dialog.h"
#include "misc/general_message_dialog.h"
#include "misc/news_dialog.h"
#include "onlinesync/online_sync_dialog.h"
#include "prefs/preferences_dialog.h"
#include "store/account_file_names.h"
#include "store/preferences_state.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "styles/button_styles.h"
#include "support/bounded_run.h"
#include "support/png_files.h"
#include "support/press.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"
#include "util/edition.h"
#include "util/logs.h"
#include "util/shell_state.h"

namespace {

// The refusal of a damaged data file, with the way back through the copies.
std::string corruptMessage(const fw::FolderItem& file) {
    // The tests compare this text character for character, including the carriage returns. The
    // path of the backups folder is read at the time of the call, so the message can be built only
    // after the start-up has set Store::backupsFolder.
    return "The selected Custodex data file is corrupt.\r\rCopies of your data are kept in the "
           "Backups folder \"" +
           Store::backupsFolder.path() + "\". To restore one, move \"" + file.path() +
           "\" aside, start " + (App::portableBuild ? "Roamdex" : "Custodex") +
           " again and choose Backup > Restore From Auto-Backup...";
}

using StartupTest = testsupport::ProgramRunTest;

// Only the open event is run here, without a document event, so the checks see the state between
// the start-up and any login.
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
    // A search with rfind from position 0 can match at index 0 alone, so a result of 0 means that
    // the log begins with this text. The other log checks use the same form.
    EXPECT_EQ(log.rfind("Custodex launch date: ", 0), 0u) << log;
    EXPECT_EQ(log.back(), '\n') << "the system's line end, so that an editor shows lines";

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
    // The pointer must be null beforehand, or finding it set further down would not show that this
    // launch made the timer.
    ASSERT_EQ(Login::autoLockTimer, nullptr);
    dialogs.allowAnyMessages();
    // The handler is registered before launch() because the set-up window runs modally inside it.
    // Code placed after launch() would come too late to type the password.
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
    // The earlier text already ends its own line. The start-up adds one more line end before its
    // launch line, which gives the two in a row that the check expects.
    fw::writeFileAtomically(log, "earlier run\n");
    App::Event_Open();
    const std::string text = fw::readFile(log);
    EXPECT_EQ(text.rfind("earlier run\n\nCustodex launch date: ", 0), 0u) << text;
}

// What stands in the data folder in place of the log or the stored news.
enum class Stand { Fifo, Link, LargeNews };

// StartupTest supplies the temporary home and the scripted seams, and WithParamInterface supplies
// GetParam(), which picks what is put in the way.
class StartupBesideStrangeFilesTest : public StartupTest,
                                      public ::testing::WithParamInterface<Stand> {};

// Each run puts its obstacles in the data folder first, starts the program with the activity
// monitor connected, and then reads from the monitor which files were skipped and why.
TEST_P(StartupBesideStrangeFilesTest, NeitherBlocksTheStartAndEachIsSkippedWithAMonitorLine) {
    ASSERT_TRUE(dataLocation().createAsFolder());
    const fw::FolderItem log = dataLocation().child("DistributionLog.txt");
    const fw::FolderItem news = dataLocation().child("News.txt");
    const fw::FolderItem elsewhere = dataLocation().child("elsewhere.txt");
    switch (GetParam()) {
        case Stand::Fifo:
            // Opening a FIFO normally waits until the other end is opened too. No process does
            // that here, so a plain open of either path would hang the start.
            ASSERT_EQ(::mkfifo(log.path().c_str(), 0600), 0);
            ASSERT_EQ(::mkfifo(news.path().c_str(), 0600), 0);
            break;
        case Stand::Link:
            // The link points to a real file with known text. A log line written through the link
            // would change that text, which is compared at the end.
            fw::writeFileAtomically(elsewhere, "not the log");
            std::filesystem::create_symlink(elsewhere.path(), log.path());
            // One byte over the limit is the smallest size that must be refused. The message
            // expected below puts the limit at 1048576 bytes, so this file has 1048577. The log is
            // the subject of this case, but the news is too large here as well.
            fw::writeFileAtomically(news, std::string(kMaxNewsBytes + 1, 'n'));
            break;
        case Stand::LargeNews:
            fw::writeFileAtomically(news, std::string(kMaxNewsBytes + 1, 'n'));
            break;
    }
    // The activity monitor is asked for, as Control and Shift at launch do.
    keys.held.control = true;
    keys.held.shift = true;
    // The writer has to be connected before the start-up, because the skipped files are reported
    // while Event_Open runs.
    App::connectMonitorWriter();
    {
        // A start that blocks ends the test run instead of hanging it.
        const testsupport::ProcessBound bound(60);
        // The inner block ends the bound as soon as the start returns, so the checks that follow
        // do not run under it.
        App::Event_Open();
    }
    // An empty writer takes the monitor out of the path again, so that this test's connection does
    // not carry over into later ones.
    Module1::setMonitorWriter({});
    EXPECT_TRUE(App::startupMayProceed);
    EXPECT_FALSE(App::isOtherInstanceRunning);

    const std::string monitor = MonitorDialog_ImplicitInstance().MsgField.Text();
    // The reason depends on the case. The FIFO is refused for its kind, while both other cases
    // have an oversized regular file as the news.
    const std::string newsLine = "Skipped: Could not read " + news.path() + ": it is " +
                                 (GetParam() == Stand::Fifo ? std::string("not a regular file")
                                                            : "larger than 1048576 bytes");
    EXPECT_NE(monitor.find(newsLine), std::string::npos) << monitor;
    const std::string logLine =
        "Skipped: Could not open " + log.path() + ": it is not a regular file";
    // Comparing two truth values checks both directions at once: the line must be there for the
    // FIFO and the link, and must be absent for LargeNews, where the log is not obstructed.
    EXPECT_EQ(monitor.find(logLine) != std::string::npos, GetParam() != Stand::LargeNews)
        << monitor;
    EXPECT_TRUE(NewsDialog_ImplicitInstance().NewsField.Text().empty());
    if (GetParam() == Stand::Link) {
        // The link was neither followed for writing nor was its target replaced.
        EXPECT_EQ(fw::readFile(elsewhere), "not the log");
    }
    if (GetParam() == Stand::LargeNews) {
        EXPECT_EQ(fw::readFile(log).rfind("Custodex launch date: ", 0), 0u)
            << "a regular log is opened as ever";
    }
}

// The returned text becomes the last part of the test's name, for which GoogleTest accepts
// letters, digits and underscores, and each value needs a different one.
std::string standName(const ::testing::TestParamInfo<Stand>& info) {
    switch (info.param) {
        case Stand::Fifo:
            return "Fifo";
        case Stand::Link:
            return "Link";
        case Stand::LargeNews:
            return "LargeNews";
    }
    // Reached only for a value outside the three enumerators, which the type of an enum does not
    // rule out. It also gives every path a return value.
    return "Unknown";
}

// Makes three tests out of the one body. The first, for example, has a name that ends in /Fifo, so
// one case can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(InPlaceOfTheLogOrTheNews, StartupBesideStrangeFilesTest,
                         ::testing::Values(Stand::Fifo, Stand::Link, Stand::LargeNews), standName);

TEST_F(StartupTest, TemporariesNotedOutsideTheProgramsFoldersAreRemovedAtTheStart) {
    // What an export into a team's folder on a file system without unnamed
    // files left when it was killed, and noted in the data folder.
    testsupport::TempFolder team;
    // The leftover sits beside its target, under the target's name with a leading dot and a
    // suffix. The start-up must find it through the note, since the team folder is outside the
    // program's own folders.
    const fw::FolderItem leftover = team.child(".team.cxd.tmp-Ab12Cd");
    fw::writeFileAtomically(leftover, "half an export");
    fw::writeFileAtomically(team.child("team.cxd"), "the exported file");
    ASSERT_TRUE(dataLocation().createAsFolder());
    const fw::FolderItem notes = dataLocation().child(".PendingTemporaries.txt");
    // The notes hold one full path to a line, each closed by a line end.
    fw::writeFileAtomically(notes, leftover.path() + "\n");
    App::Event_Open();
    EXPECT_FALSE(leftover.exists());
    // Only the noted path may go. The finished export next to it has to survive, and the notes
    // file disappears once its single entry has been dealt with.
    EXPECT_TRUE(team.child("team.cxd").exists());
    EXPECT_FALSE(notes.exists());
}

TEST_F(StartupTest, TheAccountListsTakeOnlyAccountDataFiles) {
    ASSERT_TRUE(prefFolder().createAsFolder());
    // Two of the four names count as accounts: Prefs.txt is shown as Default and Prefs-Alice.txt
    // as Alice. Prefs-Bob.bak has the right beginning but the wrong ending, and notes.txt has the
    // wrong beginning.
    for (const char* name : {"Prefs.txt", "Prefs-Alice.txt", "Prefs-Bob.bak", "notes.txt"})
        fw::writeFileAtomically(prefFolder().child(name), "");
    App::Event_Open();
    const fw::ui::PopupMenu& login = MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu;
    std::vector<std::string> rows;
    for (int i = 0; i < login.ListCount(); ++i)
        rows.push_back(login.List(i));
    // The order of the rows matters, as the vectors are compared element by element. The portable
    // edition has None as a third row, after the accounts.
    std::vector<std::string> expected{"Default", "Alice"};
    if (App::portableBuild) expected.push_back("None");
    EXPECT_EQ(rows, expected);
    const fw::ui::PopupMenu& prefs = PreferencesDialog_ImplicitInstance().UserAccountPopupMenu;
    ASSERT_GE(prefs.ListCount(), 1);
    // Alice is last here in both editions, so the None row that the portable login list ends with
    // is not at the end of this one.
    EXPECT_EQ(prefs.List(prefs.ListCount() - 1), "Alice");
    EXPECT_EQ(prefs.ListIndex(), 0);
    EXPECT_EQ(MasterPasswordDialog_ImplicitInstance().UserNameTitleText.Text(),
              App::portableBuild ? "Sync To Username:" : "Username:");
}

TEST_F(StartupTest, TheAccountListsShowAccountNamesAsTyped) {
    ASSERT_TRUE(prefFolder().createAsFolder());
    // Qt can take a single ampersand in a label as a shortcut mark and a doubled one as a literal
    // ampersand. The names put it between spaces, inside a word, doubled at the front and at the
    // very end, where a mistake in escaping would lose or add a character.
    const std::vector<std::string> names{"Essen & Trinken", "AT&T", "&&x", "a&"};
    for (const std::string& name : names)
        fw::writeFileAtomically(prefFolder().child(Store::accountFileName(name)), "");
    App::Event_Open();
    for (fw::ui::PopupMenu* popup : {&MasterPasswordDialog_ImplicitInstance().UserAccountPopupMenu,
                                     &PreferencesDialog_ImplicitInstance().UserAccountPopupMenu}) {
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            // The value -1 means that no row was found. The row is looked up by the text the Qt
            // combo box itself holds and then read back through List(), so both what is displayed
            // and what the program reads must equal the typed name.
            int shown = -1;
            for (int row = 0; row < popup->ListCount(); ++row)
                if (fw::ui::fromQt(popup->combo()->itemText(row)) == name) shown = row;
            ASSERT_GE(shown, 0) << "no row shows the name";
            EXPECT_EQ(popup->List(shown), name) << "the row reads back as typed";
        }
    }
}

// The lock as the running program holds it: an flock on the lock file, its
// program's name written inside.
class HeldLock {
public:
    // Takes the lock first and writes the name only afterwards, through the same descriptor. The
    // checks are EXPECTs, so a failed step is reported and the constructor still runs to its end.
    explicit HeldLock(const std::string& program) {
        const std::string path = fw::NamedMutex::lockFilePath("Custodex");
        // The file is created if it is missing and is not truncated on opening. O_CLOEXEC keeps
        // the descriptor out of programs started from here, since an inherited copy would keep the
        // flock alive after this object has closed its own.
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_GE(fd_, 0) << path;
        // LOCK_NB makes a lock that is already taken show up as a failure instead of a wait
        // without end.
        EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0);
        // The old name must be cut off before the new one is written. Otherwise the 7 letters of
        // Roamdex written over the 8 of Custodex would leave Roamdexx in the file.
        EXPECT_EQ(ftruncate(fd_, 0), 0);
        EXPECT_EQ(write(fd_, program.data(), program.size()), static_cast<ssize_t>(program.size()));
    }
    // Closing the only descriptor of this open file releases the flock. The lock file itself stays
    // behind, with the name in it.
    ~HeldLock() { ::close(fd_); }
    // Two objects with the same descriptor would close it twice, and the first one destroyed would
    // release the lock under the other.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

private:
    int fd_ = -1;
};

// Either program started while the other (or a copy of itself) runs says
// which one is running, then quits as before.
TEST_F(StartupTest, ASecondInstanceTellsWhichProgramIsRunningBeforeItQuits) {
    const std::string me = App::portableBuild ? "Roamdex" : "Custodex";
    // Counts the messages over both rounds, because the record in dialogs keeps growing: one after
    // the first round, two after the second.
    size_t told = 0;
    for (const std::string holder : {"Custodex", "Roamdex"}) {
        // From the second round on, the state of the refused start is cleared first. The previous
        // HeldLock has already gone at the end of its round, so the lock is free for the next
        // holder.
        if (told > 0) restart();
        HeldLock running(holder);
        // The wording depends on whether the holder is this edition. In the desktop build the
        // first round expects "Custodex is already running." and the second "Roamdex is already
        // running. Quit it before you start Custodex."
        dialogs.expectMessage(holder == me ? holder + " is already running."
                                           : holder +
                                                 " is already running. Quit it before "
                                                 "you start " +
                                                 me + ".");
        App::Event_Open();
        EXPECT_TRUE(App::isOtherInstanceRunning) << holder;
        EXPECT_EQ(dialogs.messages().size(), ++told) << holder;
        // The pointer is tested before it is used, so a start that made no timer fails the test
        // instead of crashing it.
        ASSERT_TRUE(App::quitTimer && App::quitTimer->enabled());
    }
}

TEST_F(StartupTest, ASecondInstanceQuitsAndLeavesTheLockAlone) {
    // An flock belongs to the open file and not to the process. A second open of the same lock
    // file is therefore refused even inside this one test process, which lets it play both copies.
    fw::NamedMutex running("Custodex");
    ASSERT_TRUE(running.TryEnter());
    // A holder that wrote no name (a program of an earlier version).
    dialogs.expectMessage("Custodex or Roamdex is already running.");
    App::Event_Open();
    App::Event_NewDocument();
    EXPECT_TRUE(App::isOtherInstanceRunning);
    EXPECT_FALSE(App::startupMayProceed);
    EXPECT_TRUE(App::NewDocumentEventPending) << "the document event only marks itself";
    EXPECT_EQ(Login::autoLockTimer, nullptr) << "a refused start makes nothing more";
    ASSERT_TRUE(App::quitTimer && App::quitTimer->enabled());
    // The splash, the menus and the log belong to steps that come after the lock check. None of
    // them may leave a trace when the start is refused.
    EXPECT_FALSE(SplashDialog_ImplicitInstance().Visible());
    EXPECT_EQ(Menu_ImplicitInstance().findMenu("CXServerMenu"), nullptr);
    EXPECT_FALSE(dataLocation().child("DistributionLog.txt").exists());
    EXPECT_EQ(dialogs.messages().size(), 1u);

    // The timer is fired by hand, so the quit happens at once and does not depend on a running
    // event loop.
    App::quitTimer->fire();
    EXPECT_TRUE(App::isQuitting);
    // The variable running is still in scope and holds the lock. If the quit of the refused copy
    // had released it or deleted its file, this new handle could take it.
    fw::NamedMutex probe("Custodex");
    EXPECT_FALSE(probe.TryEnter()) << "the running copy keeps its lock";
}

TEST_F(StartupTest, ShutdownReleasesTheLock) {
    App::Event_Open();
    App::shutdownProgram();
    // A new handle can enter only if the shutdown has really given the lock up, so the next start
    // would not be refused.
    fw::NamedMutex probe("Custodex");
    EXPECT_TRUE(probe.TryEnter());
}

TEST_F(StartupTest, AnEarlyOpenDocumentEventRunsAtTheEndOfTheStartUp) {
    const fw::FolderItem missing = fw::programFolder().child("nothing.txt");
    // Coming before the start-up, the event only stores the file and sets its pending mark.
    // Event_Open picks both up at its end.
    App::Event_OpenDocument(missing);
    EXPECT_TRUE(App::OpenDocumentEventPending);
    EXPECT_EQ(App::ItemStore, missing);
    dialogs.allowAnyMessages();
    App::Event_Open();
    // An ASSERT is needed here, as the next check reads element 0 and must not run on an empty
    // list.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // Told as missing, with no offer to move aside a file that is not there.
    EXPECT_EQ(dialogs.messages()[0],
              "The selected Custodex data file \"" + missing.path() + "\" was not found.");
    // The mark has been used up, so the same document is not opened a second time. The refused
    // file must not remain set as the account's data file either.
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
    dialogs.allowAnyMessages();
    launch();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], corruptMessage(dataFile()));
    EXPECT_TRUE(dataLocation().child("Backups").isDirectory());
    EXPECT_EQ(Store::backupsFolder, dataLocation().child("Backups"));
    ASSERT_TRUE(App::quitTimer->enabled());
    EXPECT_FALSE(Store::accountPrefsFile.isSet());
    EXPECT_TRUE(dialogs.modalsRun().empty()) << "no login for a damaged file";
    // The program is quit before the file is read again, so the comparison also covers anything
    // that would be saved on the way out.
    quit();
    EXPECT_EQ(fw::readFile(dataFile()), garbage);
}

// Mended: a data file that is a pipe, a link to a device or a folder was
// taken for a missing one, and the first-use set-up invited a new master
// password. It is refused as a damaged one is, opened from the launch or
// as a document, and left where it is.
TEST_F(StartupTest, ADataFileThatIsNotARegularFileIsRefused) {
    struct Case {
        const char* what;
        // The functions return nothing because a failing ASSERT leaves the function around it with
        // a plain return. It leaves only the lambda, so the failure is recorded while the round
        // goes on.
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
        {"a folder",
         [](const std::string& path) { ASSERT_TRUE(fw::FolderItem(path).createAsFolder()); }},
    };
    // Two ways of opening times three kinds of file make six rounds, each of which builds its
    // obstacle and removes it again.
    for (const bool asDocument : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (asDocument ? ", opened as a document" : ""));
            ASSERT_TRUE(dataLocation().createAsFolder());
            const fw::FolderItem file =
                asDocument ? fw::programFolder().child("team.cxe") : dataFile();
            c.make(file.path());
            dialogs.allowAnyMessages();
            // The records in dialogs run on through all rounds, so each round compares with the
            // counts taken just before its own start.
            const size_t messagesBefore = dialogs.messages().size();
            const size_t modalsBefore = dialogs.modalsRun().size();
            {
                // A regression would block on the pipe or read for ever.
                testsupport::ProcessBound bound(60);
                if (asDocument) {
                    // Sent before the start-up, the document event waits as pending and is run
                    // from Event_Open. This covers the deferred path, while launch() covers the
                    // account's own file.
                    App::Event_OpenDocument(file);
                    App::Event_Open();
                } else {
                    launch();
                }
            }
            ASSERT_EQ(dialogs.messages().size(), messagesBefore + 1);
            EXPECT_EQ(dialogs.messages().back(), "The selected Custodex data file \"" +
                                                     file.path() + "\" is not a regular file.");
            EXPECT_EQ(dialogs.modalsRun().size(), modalsBefore) << "no set-up, no login";
            ASSERT_TRUE(App::quitTimer->enabled());
            EXPECT_FALSE(Store::accountPrefsFile.isSet());
            restart();
            struct stat after {};
            // lstat looks at the entry itself and does not follow a link, so for the link to
            // /dev/zero it shows that the link is still there and not merely that the device
            // exists.
            EXPECT_EQ(lstat(file.path().c_str(), &after), 0) << "left where it is";
            // The path must be free for the next kind of file. remove_all takes away a FIFO, a
            // folder or a link alike, and removes a link without touching what it points to.
            std::filesystem::remove_all(file.path());
        }
    }
}

// A run that could not open its data file ends with status 1, whether the
// file was given on the command line or is the account's; the advice to
// restore an auto-backup, which is a copy of the account's file, is given
// only for that file.
TEST_F(StartupTest, ARunThatCouldNotOpenItsDataFileEndsWithStatusOne) {
    const std::string garbage = "this is not a Custodex data file\r";
    struct Case {
        const char* what;
        bool asDocument;
        std::function<void(const fw::FolderItem&)> make;
        // The expected text is a function and not a string, because corruptMessage needs the
        // backups folder, which is known only once the start-up has run.
        std::function<std::string(const fw::FolderItem&)> message;
    };
    const auto told = [](const char* reason) {
        // The inner function keeps a copy of the pointer and outlives told(). This holds because
        // the reasons passed in are string literals, which exist for the whole run.
        return [reason](const fw::FolderItem& file) {
            return "The selected Custodex data file \"" + file.path() + "\" " + reason + ".";
        };
    };
    const Case cases[] = {
        {"a missing file on the command line", true, [](const fw::FolderItem&) {},
         told("was not found")},
        {"a folder on the command line", true,
         [](const fw::FolderItem& file) { ASSERT_TRUE(fw::FolderItem(file).createAsFolder()); },
         told("is not a regular file")},
        {"a FIFO as the account's data file", false,
         [](const fw::FolderItem& file) { ASSERT_EQ(mkfifo(file.path().c_str(), 0600), 0); },
         told("is not a regular file")},
        {"a corrupt file on the command line", true,
         [&](const fw::FolderItem& file) { fw::writeFileAtomically(file, garbage); },
         [](const fw::FolderItem&) {
             return std::string("The selected Custodex data file is corrupt.");
         }},
        {"a corrupt account data file", false,
         [&](const fw::FolderItem& file) { fw::writeFileAtomically(file, garbage); },
         [](const fw::FolderItem& file) { return corruptMessage(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(dataLocation().createAsFolder());
        const fw::FolderItem file =
            c.asDocument ? fw::programFolder().child("team.cxe") : dataFile();
        c.make(file);
        dialogs.allowAnyMessages();
        const size_t messagesBefore = dialogs.messages().size();
        Menu_ImplicitInstance();
        // The events are sent one by one instead of through launch(), so that a document event can
        // take the place of the new-document event. It comes after the start-up here, so the file
        // is opened directly and not left pending.
        App::Event_Open();
        if (c.asDocument)
            App::Event_OpenDocument(file);
        else
            App::Event_NewDocument();
        ASSERT_EQ(dialogs.messages().size(), messagesBefore + 1);
        EXPECT_EQ(dialogs.messages().back(), c.message(file));
        ASSERT_TRUE(App::quitTimer && App::quitTimer->enabled());

        // The status the program ends with once its event loop has ended.
        quit();
        // The status is read after the quit but before restart(), which puts it back to 0. Without
        // that reset, the 1 from one round could let the next one pass.
        EXPECT_EQ(App::exitStatus(), 1);
        restart();
        EXPECT_EQ(App::exitStatus(), 0) << "a new run starts at 0";
        std::filesystem::remove_all(file.path());
    }
}

// Four starts share one home, and each relies on what the one before left on disk: the set-up
// writes the file, the login adds a service, the wrong password must change nothing, and the last
// login reads it all back.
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
    // Ends the first run and clears its state in memory, so whatever the second start knows has to
    // come from the data file.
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
    // A copy is kept because the global list is filled anew at the fourth start and is then
    // compared with this one.
    const std::vector<std::string> services = Store::serviceNames;
    ASSERT_EQ(services, std::vector<std::string>{"Bank"});
    restart();
    // Read after the restart, so the text includes whatever was saved when the second run ended.
    // It is the reference for the wrong-password start.
    const std::string written = fw::readFile(dataFile());
    ASSERT_FALSE(written.empty());

    // Third start: a wrong password leaves the program locked; Quit ends it.
    bool stayedOpen = false;
    dialogs.onModal<MasterPasswordDialog>([&](MasterPasswordDialog& w) {
        // Differs from the right password only in the case of its first letter, so the check must
        // not fold case.
        testsupport::replaceText(w.MasterPasswordField, "correct horse 9");
        testsupport::click(w.EnterButton);
        // Visibility has to be noted between the two clicks. After Quit, a hidden window would no
        // longer tell whether Enter had wrongly closed it.
        stayedOpen = w.Visible();
        testsupport::click(w.QuitButton);
    });
    launch();
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(Login::isUnlocked);
    // Either state will do: the quit may have begun already or may still be waiting on its timer.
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
    // The checks inside the handler run only if the window opens. Without this flag, a start that
    // never offered the copy would pass them unnoticed.
    bool offered = false;
    dialogs.onModal<CopyPrefsDialog>([&](CopyPrefsDialog& w) {
        offered = true;
        testsupport::typeInto(w.PasswordField, "Desk pw");
        // The echo mode is read from the Qt field itself, so the test sees what is displayed and
        // not just a state of the button. The text must be unchanged by the switch.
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
    // The style has to be on disk before launch(), because the start-up reads the styles and
    // builds the menu from them.
    testsupport::writeButtonStyle(buttonSets.child("Origami"));
    dialogs.allowAnyMessages();
    dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& w) {
        // Real key and mouse events are sent to the Qt widgets here, so the window is worked
        // through the input path a user takes.
        QTest::keyClicks(w.MasterPasswordField.widget(), "Correct horse 9");
        QTest::mouseClick(w.SaveButton.button(), Qt::LeftButton);
    });
    launch();
    EXPECT_EQ(App::buttonSetsFolder, buttonSets);
    EXPECT_EQ(Styles::buttonStyleNames, std::vector<std::string>{"Origami"});
    EXPECT_EQ(Store::buttonStyleName, "Origami");
    // Three rows are there when no custom style is found, as the next test shows, so Origami makes
    // the fourth.
    EXPECT_EQ(PreferencesDialog_ImplicitInstance().ButtonStyleMenu.ListCount(), 4);
    EXPECT_EQ(PreferencesDialog_ImplicitInstance().ButtonStyleMenu.Text(), "Origami");
}

TEST_F(StartupTest, WithoutSkinsNoStyleIsReadAndButtonSetsStaysUnset) {
    // The style folder is put directly in the program folder, without Skins above it. It must not
    // be picked up, so the menu keeps its three rows.
    ASSERT_TRUE(fw::programFolder().child("Button_Sets").child("Origami").createAsFolder());
    App::Event_Open();
    EXPECT_FALSE(App::buttonSetsFolder.isSet());
    EXPECT_TRUE(Styles::buttonStyleNames.empty());
    EXPECT_EQ(PreferencesDialog_ImplicitInstance().ButtonStyleMenu.ListCount(), 3);
}

}  // namespace
