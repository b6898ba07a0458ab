// The online sync's widget tests: an account unlocked with its services in
// the picker, its distribution log read back from disk, the activity monitor
// shown, and the sync service of the test's own on 127.0.0.1 (TLS under the
// test authority) where the online requests go.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "distribution/distribution_import_fixture.h"
#include "distribution/fixture.h"
#include "distribution/pseudo_jobs.h"
#include "distribution/scheduler.h"
#include "onlinesync/online_service.h"
#include "onlinesync/online_sync_dialog.h"
#include "store/online_sync_state.h"
#include "support/online_service_test_server.h"
#include "support/press.h"

namespace onlinesynctest {

using distributiontest::at;
using distributiontest::service;
using distributiontest::Strings;

inline constexpr const char* kUser = "syncuser1";
inline constexpr const char* kPassword = "secret42";
inline constexpr const char* kPin = "1, 2, 3, 4, 5, 6, 7, 65535";

class OnlineSyncTest : public distributiontest::DistributionImportTest {
protected:
    explicit OnlineSyncTest(testsupport::OnlineServiceTestServer::Transport transport =
                                testsupport::OnlineServiceTestServer::Transport::Tls)
        : server(transport) {
        OnlineSync::setOnlineService(server.baseUrl(), server.authorityPem());
        server.addAccount(kUser, kPassword);
        // The account request socket of the window trusts the same service.
    }
    ~OnlineSyncTest() override { OnlineSync::setOnlineService(""); }

    // This machine's account with its services and the sync account.
    void machine(const std::string& account, const std::vector<transfertest::Service>& services) {
        logInAs(account, account + "Master", services);
        OnlineSync::onlineSyncUsername = kUser;
        OnlineSync::onlineSyncPassword = kPassword;
        OnlineSync::onlineEncryptSyncPassword = kPin;
    }

    // Runs the queue as the quarter-minute ticks do, each request to its
    // end, until nothing is left or the head stays.
    void runQueue() {
        for (int step = 0; step < 20 && !Distribution::ImportExportQueue.empty(); ++step) {
            Distribution::queueStep();
            EXPECT_TRUE(QTest::qWaitFor([] { return !Distribution::RequestPending; }, 20000))
                << "the request did not end";
        }
    }
    // Sync Now pressed as a person does, with the sync account and its PIN.
    void pressSyncNow(const std::string& pin = kPin) {
        OnlineSyncDialog& w = window();
        w.Show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.UsernameField.setText(kUser);
        w.PasswordField.setText(kPassword);
        w.EncryptPasswordField.setText(pin);
        w.StatusText.setText("");
        ASSERT_TRUE(testsupport::click(w.SyncNowButton));
    }
    // A sync as Sync Now or the menu queues it, run to its end.
    void sync() {
        Distribution::setupOnlineSyncJobs();
        runQueue();
    }

    // The online file's services as another machine reads them.
    Strings namesOnline(const std::string& file) const {
        const fw::FolderItem item = shared_.child("online.cxd");
        fw::writeFileAtomically(item, file);
        const distributiontest::DistributionFile read =
            distributiontest::readDistributionFile(item, Distribution::numberListToHex(kPin));
        Strings names;
        const int count = std::stoi("0" + read.vault["xServiceCountx"]);
        for (int n = 1; n <= count; ++n)
            names.push_back(read.vault["xServiceName" + std::to_string(n) + "x"]);
        return names;
    }

    // The requests the service has read for the script ("putpwfile.php").
    size_t requestsTo(const std::string& script) const {
        size_t count = 0;
        for (const auto& request : server.requests())
            if (request.at("script") == script) ++count;
        return count;
    }

    static OnlineSyncDialog& window() { return OnlineSyncDialog_ImplicitInstance(); }
    static std::string syncStatus() { return window().StatusText.Text(); }
    // The window's syncing look, as Sync Now leaves it.
    static void syncingLook() { window().enableControls(false); }
    static void expectIdle() {
        EXPECT_EQ(window().MyCloseButton.Caption(), "Close");
        EXPECT_TRUE(window().MyCloseButton.Enabled());
        EXPECT_TRUE(window().SyncNowButton.Enabled());
        EXPECT_FALSE(window().SyncProgressWheel.Visible());
    }

    testsupport::OnlineServiceTestServer server;
};

}  // namespace onlinesynctest
