// An online sync against the test's own sync service on 127.0.0.1: a new
// account's first sync makes the online file, a second installation with
// the same account and PIN downloads and merges it and both end with the
// same services; every reply word, a wrong PIN, the older master password,
// and each failure (404, 500, an empty body, a refused or dropped
// connection, silence) end the sync with the queue moved on and the online
// account window idle.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "util/shell_state.h"
#include "cxserver/cx_server_monitor_dialog.h"
#include "distribution/job_table.h"
#include "misc/general_message_dialog.h"
#include "online_sync_fixture.h"
#include "store/master_store_text.h"
#include "store/session_state.h"
#include "support/news_test_server.h"

namespace onlinesynctest {
namespace {

using Transport = testsupport::OnlineServiceTestServer::Transport;

class OnlineSyncRepliesTest : public OnlineSyncTest {};

TEST_F(OnlineSyncRepliesTest, TwoInstallationsWithOneAccountEndWithTheSameServices) {
    // The first installation: the account has no online file yet.
    machine("Alice", {service("Mail", "Work", at(5)), service("Bank", "Home", at(1))});
    window().Show();
    syncingLook();
    sync();
    EXPECT_EQ(syncStatus(), "Status: Data synchronized successfully.");
    expectIdle();
    EXPECT_TRUE(Distribution::ImportExportQueue.empty());
    const Strings lines = monitorLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "OnlineSync - Online file does not yet exist on server."),
              lines.end());
    EXPECT_EQ(lines.back(),
              "OnlineSync - Uploaded the updated online file to the server. Data synchronized "
              "successfully for user: Alice");
    ASSERT_TRUE(server.storedFile(kUser).has_value());
    EXPECT_EQ(namesOnline(*server.storedFile(kUser)), (Strings{"Mail", "Bank"}));

    // The second installation: its download merges, its upload carries both.
    machine("Bob", {service("Shop", "Other", at(2)), service("Mail", "Work", at(3))});
    sync();
    EXPECT_EQ(syncStatus(), "Status: Data synchronized successfully.");
    const Strings bob = services();
    EXPECT_EQ(bob.size(), 3u);
    EXPECT_NE(std::find(bob.begin(), bob.end(), "Mail|Work|" + at(5)), bob.end())
        << "the newer record wins";
    Strings online = namesOnline(*server.storedFile(kUser));
    std::sort(online.begin(), online.end());
    EXPECT_EQ(online, (Strings{"Bank", "Mail", "Shop"}));

    // The first again: now it holds what the second holds.
    machine("Alice", {service("Mail", "Work", at(5)), service("Bank", "Home", at(1))});
    sync();
    Strings alice = services();
    Strings bobs = bob;
    std::sort(alice.begin(), alice.end());
    std::sort(bobs.begin(), bobs.end());
    EXPECT_EQ(alice, bobs);

    // Every request carried the account, URL-encoded, and the upload the data.
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.at("myusername"), kUser);
        EXPECT_EQ(request.at("mypassword"), kPassword);
        EXPECT_EQ(request.count("mydata"), request.at("script") == "putpwfile.php" ? 1u : 0u);
    }
}

TEST_F(OnlineSyncRepliesTest, AWrongPINEndsAfterTheDownloadWithoutAnUpload) {
    machine("Alice", {service("Mail", "Work", at(5))});
    sync();
    machine("Bob", {service("Shop", "Other", at(2))});
    OnlineSync::onlineEncryptSyncPassword = "9, 9, 9, 9, 9, 9, 9, 9";
    const std::string before = *server.storedFile(kUser);
    GeneralMessageDialog& message = GeneralMessageDialog_ImplicitInstance();
    App::generalMessageWindow = &message;

    // The window open: the PIN line, no message window.
    window().Show();
    syncingLook();
    sync();
    EXPECT_EQ(syncStatus(),
              "Status: 'Encryption PIN' incorrect for online file!!! Check the PIN and try again, "
              "or press the 'Clear Online File' button (online file may be corrupt, and this will "
              "reset it).");
    expectIdle();
    EXPECT_FALSE(message.Visible());
    EXPECT_EQ(monitorLines().back(),
              "OnlineSync - 'Encryption PIN' incorrect for the online file. Terminating sync.");
    EXPECT_EQ(server.storedFile(kUser), before) << "nothing was uploaded";
    EXPECT_EQ(services(), (Strings{"Shop|Other|" + at(2)}));
    EXPECT_TRUE(Distribution::ImportExportQueue.empty());

    // The window hidden: the message window tells what to do.
    window().Hide();
    sync();
    EXPECT_TRUE(message.Visible());
    EXPECT_EQ(message.Title(), "Sync Data Decryption Error");
    EXPECT_EQ(message.MessageText.Text().rfind(
                  "The downloaded sync data could not be decrypted with the default 'Encryption "
                  "PIN'.\r\rPlease select 'Online Synchronization'",
                  0),
              0u);
    App::generalMessageWindow = nullptr;
}

// The download is tried once more under the master password in force
// before the last change when the first try finds the file's inner password
// wrong. The file's outer layer is under the password the try uses as well,
// so a file whose outer layer the PIN opens is not opened by the older
// password either: the second try fails and the sync ends at the PIN, with
// no upload. A file the PIN does not open at all is not tried again.
TEST_F(OnlineSyncRepliesTest, AMismatchIsTriedOnceMoreUnderThePreviousMasterPassword) {
    machine("Alice", {service("Mail", "Work", at(5))});
    const std::string older = Login::masterPasswordLast;
    ASSERT_FALSE(older.empty());
    const auto onlineFile = [&](const std::string& outer, const std::string& inner) {
        Distribution::DistributionPassword = outer;
        return CommonModule::writeEncryptedFile(
            {}, CommonModule::buildDistributionNameValuePairs({}, inner), true);
    };
    const std::string trying =
        "OnlineSync - Trying older 'Master Password' to decrypt import file (it was recently "
        "changed).";
    const std::string unsuccessful =
        "OnlineSync - Decryption of import file with older 'Master Password' unsuccessful.";
    const struct {
        const char* what;
        std::string file;
        std::string previous;
        bool retried;
    } cases[] = {
        {"inner under the older password", onlineFile(Distribution::numberListToHex(kPin), older),
         older, true},
        {"no previous password", onlineFile(Distribution::numberListToHex(kPin), older), "", false},
        {"all under the older password", onlineFile(older, older), older, false},
    };
    window().Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.storeFile(kUser, c.file);
        Login::masterPasswordLast = c.previous;
        monitorLines();
        syncingLook();
        sync();

        const Strings lines = monitorLines();
        const auto has = [&](const std::string& line) {
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        EXPECT_EQ(has(trying), c.retried);
        EXPECT_EQ(has(unsuccessful), c.retried);
        EXPECT_EQ(Distribution::DistributionPassword,
                  c.retried ? older : Distribution::numberListToHex(kPin))
            << "the older password stays after its try";
        EXPECT_EQ(lines.back(),
                  "OnlineSync - 'Encryption PIN' incorrect for the online file. Terminating sync.");
        EXPECT_EQ(syncStatus().rfind("Status: 'Encryption PIN' incorrect for online file!!!", 0),
                  0u);
        expectIdle();
        EXPECT_EQ(server.storedFile(kUser), c.file) << "nothing was uploaded";
        EXPECT_EQ(services(), (Strings{"Mail|Work|" + at(5)}));
        EXPECT_TRUE(Distribution::ImportExportQueue.empty());
    }
}

TEST_F(OnlineSyncRepliesTest, EveryReplyWordEndsTheSyncWithItsLine) {
    machine("Alice", {service("Mail", "Work", at(5))});
    const struct {
        const char* word;
        const char* status;
        const char* monitor;
    } words[] = {
        {"SyncUploadSuccessful", "Status: Data synchronized successfully.",
         "OnlineSync - Uploaded the updated online file to the server. Data synchronized "
         "successfully for user: Alice"},
        {"wrongusernameorpassword", "Status: Username or password incorrect.",
         "OnlineSync - Username or password incorrect for user: Alice. Terminating sync."},
        {"PWFileWriteError", "Status: File write failure.", nullptr},
        {"PWFileReadError", "Status: File read failure.", nullptr},
        {"InvalidParameterSize", "Status: Username/Password invalid.", nullptr},
    };
    for (const char* script : {"getpwfile.php", "putpwfile.php"}) {
        for (const auto& w : words) {
            SCOPED_TRACE(std::string(script) + " " + w.word);
            server.heal("getpwfile.php");
            server.answerWith(script, w.word);
            Distribution::ImportExportQueue = {"Import Later"};
            syncingLook();
            monitorLines();
            Distribution::setupOnlineSyncJobs();
            // Another job waits between the download and its upload.
            std::swap(Distribution::ImportExportQueue[0], Distribution::ImportExportQueue[1]);
            runQueue();
            EXPECT_EQ(syncStatus(), w.status);
            expectIdle();
            const Strings lines = monitorLines();
            if (w.monitor) {
                ASSERT_FALSE(lines.empty());
                EXPECT_EQ(lines.back(), w.monitor);
            }
            EXPECT_TRUE(Distribution::ImportExportQueue.empty());
            EXPECT_TRUE(Distribution::CurrentJobName.empty());
        }
        server.heal(script);
    }
    // No upload reached the service's own work.
    EXPECT_FALSE(server.storedFile(kUser).has_value());
}

TEST_F(OnlineSyncRepliesTest, FailuresEndTheSyncMoveTheQueueOnAndLeaveTheWindowIdle) {
    machine("Alice", {service("Mail", "Work", at(5))});
    const struct {
        const char* name;
        std::function<void(testsupport::OnlineServiceTestServer&, const std::string&)> fault;
        const char* status;
    } cases[] = {
        {"404", [](auto& s, const std::string& p) { s.answerStatus(p, 404); },
         "Error: Online server HTTP code: 404"},
        {"500", [](auto& s, const std::string& p) { s.answerStatus(p, 500); },
         "Error: Online server HTTP code: 500"},
        {"empty", [](auto& s, const std::string& p) { s.answerWith(p, ""); },
         "Error: Empty reply from online server."},
        {"dropped", [](auto& s, const std::string& p) { s.hangUp(p); },
         "Error: Could not connect to online server."},
    };
    for (const char* script : {"getpwfile.php", "putpwfile.php"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(script) + " " + c.name);
            c.fault(server, script);
            window().StatusText.setText("");
            syncingLook();
            Distribution::setupOnlineSyncJobs();
            Distribution::ImportExportQueue.push_back("Import Later");
            runQueue();
            EXPECT_EQ(syncStatus(), c.status);
            expectIdle();
            EXPECT_TRUE(Distribution::ImportExportQueue.empty())
                << "the sync's entries went, and the job behind them ran";
            EXPECT_FALSE(Distribution::RequestPending);
            server.heal(script);
        }
    }
    // An upload's unknown word ends it too.
    server.answerWith("putpwfile.php", "Maybe");
    syncingLook();
    sync();
    EXPECT_EQ(syncStatus(), "Error: Unknown reply from online server.");
    expectIdle();
}

TEST_F(OnlineSyncRepliesTest, ARefusedConnectionIsReportedAndEndsTheSync) {
    machine("Alice", {service("Mail", "Work", at(5))});
    OnlineSync::setOnlineService(testsupport::refusingBaseUrl(), server.authorityPem());
    syncingLook();
    const size_t logged = logLines().size();
    sync();
    EXPECT_EQ(syncStatus(), "Error: Could not connect to online server.");
    expectIdle();
    EXPECT_TRUE(Distribution::ImportExportQueue.empty());
    const Strings log = logLines();
    ASSERT_GT(log.size(), logged);
    EXPECT_NE(log.back().find("Could not connect to web server"), std::string::npos);
    EXPECT_EQ(monitorLines().back(), "OnlineSync - HTTP network error (code: " +
                                         std::to_string(fw::HTTPSocket::kErrorConnectionRefused) +
                                         ") occurred");
}

TEST_F(OnlineSyncRepliesTest, SilenceEndsAtTheTimeOutAndTheQueueMovesOn) {
    machine("Alice", {service("Mail", "Work", at(5))});
    server.staySilent("getpwfile.php");
    syncingLook();
    Distribution::setupOnlineSyncJobs();
    Distribution::ImportExportQueue.push_back("Import Later");
    Distribution::queueStep();
    ASSERT_TRUE(Distribution::RequestPending);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().empty(); }, 10000));
    main().ImportTimeoutTimer.fire();
    EXPECT_FALSE(Distribution::RequestPending);
    expectIdle();
    EXPECT_EQ(Distribution::ImportExportQueue, Strings{"Import Later"});
    EXPECT_EQ(AutoDistributionDialog_ImplicitInstance().StatusText.Text(),
              "Error: Could not download CXD file (timeout)");
}

TEST_F(OnlineSyncRepliesTest, StopEndsEverySyncAfterItsDownloadUntilSyncNowIsPressed) {
    machine("Alice", {service("Mail", "Work", at(5))});
    syncingLook();
    // As Stop leaves the window: the flag set and its guard running.
    window().StopButtonPressed = true;
    window().stopGuardRunning = true;
    window().SocketTimeoutTimer.setMode(fw::Timer::Mode::Single);
    sync();
    EXPECT_EQ(syncStatus(), "Status: User stopped synchronization.");
    expectIdle();
    EXPECT_TRUE(window().StopButtonPressed) << "only Sync Now forgets it";
    EXPECT_EQ(window().SocketTimeoutTimer.mode(), fw::Timer::Mode::Off)
        << "no time-out line follows the stopped sync";
    EXPECT_FALSE(server.storedFile(kUser).has_value());

    // The next sync, as the menu starts it, stops after its download too.
    sync();
    EXPECT_EQ(syncStatus(), "Status: User stopped synchronization.");
    EXPECT_FALSE(server.storedFile(kUser).has_value());
}

class PlainOnlineSyncTest : public OnlineSyncTest {
protected:
    PlainOnlineSyncTest() : OnlineSyncTest(Transport::Plain) {}
};

TEST_F(PlainOnlineSyncTest, APlainServiceWorksWhenTheBuildSaysSo) {
    machine("Alice", {service("Mail", "Work", at(5))});
    sync();
    EXPECT_EQ(syncStatus(), "Status: Data synchronized successfully.");
    EXPECT_TRUE(server.storedFile(kUser).has_value());
}

}  // namespace
}  // namespace onlinesynctest
