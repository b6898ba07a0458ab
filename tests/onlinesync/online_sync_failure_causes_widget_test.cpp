// A sync started with Sync Now whose download fails says why in the online
// account window, as the web importer's log names the cause: no connection,
// a reply cut short or malformed, a reply past the cap, or no reply before
// the time-out. Each failure ends the sync with the window idle and no
// upload queued.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "distribution/import_request.h"
#include "mainwindow/main_window.h"
#include "misc/general_message_dialog.h"
#include "online_sync_fixture.h"
#include "support/http_test_server.h"
#include "support/news_test_server.h"
#include "support/paced_http_server.h"
#include "support/press.h"
#include "support/text_fit.h"
#include "util/shell_state.h"

namespace onlinesynctest {
namespace {

using testsupport::PacedHttpServer;

constexpr const char* kNoConnection = "Error: Could not connect to online server.";
constexpr const char* kCutShort = "Error: The online server's reply was cut short or malformed.";

using OnlineSyncFailureCausesTest = OnlineSyncTest;

TEST_F(OnlineSyncFailureCausesTest, AFailedDownloadNamesItsCause) {
    machine("Alice", {service("Mail", "Work", at(5))});
    // Servers of each kind, each answering every request its way.
    std::unique_ptr<PacedHttpServer> paced;
    testsupport::HttpTestServer quiet;
    quiet.stayQuiet("/getpwfile.php");
    // Chunks whose connection closes before the last one are left to the
    // socket's own test: where Qt reads the last data and the close in one
    // go it takes what came for the whole reply, which a busy machine makes
    // likely here.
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
        testsupport::expectTextsFit(window());
        expectIdle();
        EXPECT_TRUE(Distribution::ImportExportQueue.empty()) << "no upload follows";
        EXPECT_FALSE(Distribution::RequestPending);
        server.heal("getpwfile.php");
    }
    EXPECT_EQ(requestsTo("putpwfile.php"), 0u);
}

// The online file broken off at a bad chunk size after its first half, as a
// transfer cut short brings it. Under the sync's PIN its start deciphers: the
// window and the monitor say the file arrived damaged or incomplete. Under a
// wrong PIN the same half is still a wrong PIN.
TEST_F(OnlineSyncFailureCausesTest, AnOnlineFileBrokenOffIsDamagedNotAWrongPIN) {
    machine("Alice", {service("Mail", "Work", at(5)), service("Bank", "Home", at(1))});
    sync();
    ASSERT_TRUE(server.storedFile(kUser).has_value());
    const std::string file = *server.storedFile(kUser);
    const std::string half = file.substr(0, file.size() / 2);
    char size[16];
    std::snprintf(size, sizeof size, "%zx", half.size());
    PacedHttpServer broken(PacedHttpServer::chunkedAsIs(std::string(size) + "\r\n" + half +
                                                        "\r\nZZZ\r\n" + file.substr(half.size())));
    OnlineSync::setOnlineService(broken.baseUrl(), server.authorityPem());
    machine("Bob", {service("Shop", "Other", at(2))});
    const struct {
        const char* pin;
        const char* status;
        const char* monitor;
    } cases[] = {
        {kPin, "Status: The online file arrived damaged or incomplete. Sync Now to try again.",
         "OnlineSync - The online file arrived damaged or incomplete. Terminating sync."},
        {"9, 9, 9, 9, 9, 9, 9, 9",
         "Status: 'Encryption PIN' incorrect for online file!!! Check the PIN and try again, or "
         "press the 'Clear Online File' button (online file may be corrupt, and this will reset "
         "it).",
         "OnlineSync - 'Encryption PIN' incorrect for the online file. Terminating sync."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pin);
        pressSyncNow(c.pin);
        runQueue();
        EXPECT_EQ(syncStatus(), c.status);
        testsupport::expectTextsFit(window());
        EXPECT_EQ(monitorLines().back(), c.monitor);
        expectIdle();
        EXPECT_TRUE(Distribution::ImportExportQueue.empty()) << "no upload follows";
        EXPECT_EQ(services(), (Strings{"Shop|Other|" + at(2)}));
    }
    // A scheduled sync with the window hidden shows no PIN message for it.
    GeneralMessageDialog& message = GeneralMessageDialog_ImplicitInstance();
    App::generalMessageWindow = &message;
    window().Hide();
    OnlineSync::onlineEncryptSyncPassword = kPin;
    sync();
    EXPECT_FALSE(message.Visible()) << "the PIN is not at fault";
    EXPECT_EQ(monitorLines().back(), cases[0].monitor);
    App::generalMessageWindow = nullptr;
    EXPECT_EQ(server.storedFile(kUser), file) << "nothing was uploaded";
}

}  // namespace
}  // namespace onlinesynctest
