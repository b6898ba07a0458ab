// The Sync menu's online items chosen with the mouse: Do Online Sync Now
// refuses an incomplete stored account with its message and otherwise
// queues a sync that runs against the test's sync service; Setup Online
// Sync shows the account window modally beside the main window without
// holding the queue; Open Distribution Log hands an existing log to the
// desktop, and says so when nothing takes it.
#include <gtest/gtest.h>

#include <QTest>

#include "login/master_password_state.h"
#include "online_sync_fixture.h"
#include "support/press.h"
#include "util/shell_state.h"

namespace onlinesynctest {
namespace {

const char* const kIncomplete =
    "The online sync username, password and/or encryption PIN is not set up correctly. Please "
    "setup online sync via the 'Sync' menu.";

class SyncMenuTest : public OnlineSyncTest {
protected:
    MainWindow& shownMain() {
        MainWindow& w = main();
        w.Show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
};

TEST_F(SyncMenuTest, DoOnlineSyncNowRefusesAnIncompleteAccount) {
    machine("Alice", {service("Mail", "Work", at(5))});
    MainWindow& w = shownMain();
    const struct {
        const char* user;
        const char* password;
        const char* pin;
    } cases[] = {
        {"short", kPassword, kPin},
        {kUser, "five5", kPin},
        {kUser, kPassword, "1, 2, 3, 4, 5, 6, 7"},
        {kUser, kPassword, "1, 2, 3, 4, 5, 6, 7, 8, 9"},
        {kUser, kPassword, "1, 2, 3, 4, 5, 6, 7, 65536"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.password + " " + c.pin);
        OnlineSync::onlineSyncUsername = c.user;
        OnlineSync::onlineSyncPassword = c.password;
        OnlineSync::onlineEncryptSyncPassword = c.pin;
        dialogs.expectMessage(kIncomplete);
        EXPECT_TRUE(testsupport::chooseMenuItem(w, "Sync", "Do Online Sync Now"));
        EXPECT_TRUE(Distribution::ImportExportQueue.empty());
    }
}

TEST_F(SyncMenuTest, DoOnlineSyncNowQueuesASyncThatRunsToItsEnd) {
    machine("Alice", {service("Mail", "Work", at(5))});
    MainWindow& w = shownMain();
    monitorLines();
    EXPECT_TRUE(testsupport::chooseMenuItem(w, "Sync", "Do Online Sync Now"));
    EXPECT_TRUE(testsupport::chooseMenuItem(w, "Sync", "Do Online Sync Now"));
    EXPECT_EQ(Distribution::ImportExportQueue,
              (Strings{"Import XXXOnlineSyncDownloadXXX", "Import XXXOnlineSyncDownloadXXX"}));
    EXPECT_EQ(monitorLines(), (Strings{"OnlineSync - Queueing sync for user: Alice",
                                       "OnlineSync - Queueing sync for user: Alice"}));
    EXPECT_FALSE(window().Visible()) << "the account window stays closed";
    runQueue();
    EXPECT_EQ(syncStatus(), "Status: Data synchronized successfully.");
    EXPECT_TRUE(server.storedFile(kUser).has_value());
    EXPECT_TRUE(Distribution::ImportExportQueue.empty()) << "each ran in turn";
}

TEST_F(SyncMenuTest, SetupOnlineSyncShowsTheWindowModallyWithoutHoldingTheQueue) {
    // Room below the main window for the whole window, which would otherwise
    // be moved up onto the screen.
    screen.area.height = 1400;
    machine("Alice", {service("Mail", "Work", at(5))});
    MainWindow& w = shownMain();
    Login::isLoginPending = false;
    Login::DialogOpen = false;
    bool shown = false;
    dialogs.onModal<OnlineSyncDialog>([&](OnlineSyncDialog& d) {
        shown = true;
        EXPECT_EQ(d.Left(), w.Left() + 20);
        EXPECT_EQ(d.Top(), w.Top() + 20);
        EXPECT_TRUE(Login::isLoginPending);
        EXPECT_FALSE(Login::DialogOpen) << "a sync runs while the window is up";
        d.Hide();
    });
    EXPECT_TRUE(testsupport::chooseMenuItem(w, "Sync", "Setup Online Sync..."));
    EXPECT_TRUE(shown);
}

TEST_F(SyncMenuTest, OpenDistributionLogHandsAnExistingLogToTheDesktop) {
    machine("Default", {});
    MainWindow& w = shownMain();
    App::distributionLogFile = folder_.child("NoLog.txt");
    EXPECT_TRUE(testsupport::chooseMenuItem(w, "Sync", "Open Distribution Log..."));
    EXPECT_TRUE(desktop.files.empty()) << "no log, nothing opened, no message";

    App::distributionLogFile = logFile();
    logLines();  // written through to the disk
    ASSERT_TRUE(logFile().exists());
    EXPECT_TRUE(testsupport::chooseMenuItem(w, "Sync", "Open Distribution Log..."));
    EXPECT_EQ(desktop.files, Strings{logFile().path()});

    // A log that no program takes is not a click that did nothing.
    desktop.succeeds = false;
    dialogs.expectMessage(
        "The address \"" + logFile().path() +
        "\" could not be opened: no web browser, mail program or viewer took it.");
    EXPECT_TRUE(testsupport::chooseMenuItem(w, "Sync", "Open Distribution Log..."));
    EXPECT_EQ(dialogs.messages().size(), 1u);
    App::distributionLogFile = {};
}

}  // namespace
}  // namespace onlinesynctest
