// A sync started with Sync Now whose download fails says why in the online
// account window, as the web importer's log names the cause: no connection,
// a reply cut short or malformed, a reply past the cap, or no reply before
// the time-out. Each failure ends the sync with the window idle and no
// upload queued.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "distribution/import_request.h"
#include "mainwindow/main_window.h"
#include "online_sync_fixture.h"
#include "support/http_test_server.h"
#include "support/news_test_server.h"
#include "support/paced_http_server.h"
#include "support/press.h"

namespace onlinesynctest {
namespace {

using testsupport::PacedHttpServer;

constexpr const char* kNoConnection = "Error: Could not connect to online server.";
constexpr const char* kCutShort = "Error: The online server's reply was cut short or malformed.";

class OnlineSyncFailureCausesTest : public OnlineSyncTest {
protected:
    // Sync Now pressed as a person does, with the sync account and its PIN.
    void pressSyncNow() {
        OnlineSyncDialog& w = window();
        w.Show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.UsernameField.setText(kUser);
        w.PasswordField.setText(kPassword);
        w.EncryptPasswordField.setText(kPin);
        window().StatusText.setText("");
        ASSERT_TRUE(testsupport::click(w.SyncNowButton));
    }
};

TEST_F(OnlineSyncFailureCausesTest, AFailedDownloadNamesItsCause) {
    machine("Alice", {service("Mail", "Work", at(5))});
    // Servers of each kind, each answering every request its way.
    std::unique_ptr<PacedHttpServer> paced;
    testsupport::HttpTestServer quiet;
    quiet.stayQuiet("/getpwfile.php");
    const struct {
        const char* what;
        std::function<std::string()> service;
        const char* status;
        bool stalls;
    } cases[] = {
        {"a refused connection", [] { return testsupport::refusingBaseUrl(); }, kNoConnection,
         false},
        {"a connection dropped before the reply",
         [&] {
             server.hangUp("getpwfile.php");
             return server.baseUrl();
         },
         kNoConnection, false},
        {"a chunk size that is no number",
         [&] {
             paced = std::make_unique<PacedHttpServer>(
                 PacedHttpServer::chunkedAsIs("ZZZ\r\nPWFileNotExists\r\n"));
             return paced->baseUrl();
         },
         kCutShort, false},
        {"a body shorter than its length",
         [&] {
             paced = std::make_unique<PacedHttpServer>(
                 PacedHttpServer::cutShort("cxdd\r0037868", 4000));
             return paced->baseUrl();
         },
         kCutShort, false},
        {"chunks without the last",
         [&] {
             paced = std::make_unique<PacedHttpServer>(
                 PacedHttpServer::chunked(std::string(40000, 'c'), 200, false));
             return paced->baseUrl();
         },
         kCutShort, false},
        {"a reply past the cap",
         [&] {
             paced = std::make_unique<PacedHttpServer>(
                 PacedHttpServer::chunked(std::string(Distribution::kMaxImportBodyBytes + 1, 'x')));
             return paced->baseUrl();
         },
         "Error: The online server's reply was too large.", false},
        {"no reply before the time-out", [&] { return quiet.url(""); },
         "Error: The online server did not answer in time.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineSync::setOnlineService(c.service(), server.authorityPem());
        pressSyncNow();
        if (c.stalls) {
            Distribution::queueStep();
            ASSERT_TRUE(Distribution::RequestPending);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !quiet.requestLines().empty(); }, 10000));
            // The import request's time-out, as its timer ends it.
            main().ImportTimeoutTimer.fire();
        } else {
            runQueue();
        }
        EXPECT_EQ(syncStatus(), c.status);
        expectIdle();
        EXPECT_TRUE(Distribution::ImportExportQueue.empty()) << "no upload follows";
        EXPECT_FALSE(Distribution::RequestPending);
        server.heal("getpwfile.php");
    }
    EXPECT_EQ(requestsTo("putpwfile.php"), 0u);
}

}  // namespace
}  // namespace onlinesynctest
