// The online account window's requests against a service whose reply never
// ends: the cap ends the request and closes its connection, long before
// the server's own bound would. A sync's download past the import socket's
// cap is told as too large: the server was reached.
#include <gtest/gtest.h>

#include <QTest>

#include "distribution/import_request.h"
#include "online_sync_fixture.h"
#include "support/paced_http_server.h"
#include "support/press.h"

namespace onlinesynctest {
namespace {

using testsupport::PacedHttpServer;

class OnlineAccountReplyCapTest : public OnlineSyncTest {};

TEST_F(OnlineAccountReplyCapTest, AnEndlessAccountReplyEndsAtTheCapAndItsConnectionCloses) {
    PacedHttpServer endless(PacedHttpServer::endless());
    OnlineSync::setOnlineService(endless.baseUrl());
    machine("Alice", {});
    OnlineSyncDialog& w = window();
    w.Show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.UsernameField.setText("");
    w.PasswordField.setText("");
    ASSERT_TRUE(testsupport::typeInto(w.UsernameField, "someone1"));
    ASSERT_TRUE(testsupport::typeInto(w.PasswordField, "secret12"));
    ASSERT_TRUE(testsupport::click(w.VerifyLoginButton));
    EXPECT_EQ(syncStatus(), "Status: Verifying account...");

    EXPECT_TRUE(QTest::qWaitFor([&] { return endless.closedByClient() == 1; }, 5000));
    EXPECT_EQ(endless.servedToTheEnd(), 0);
    EXPECT_FALSE(w.SyncSocket.isBusy());
    ASSERT_EQ(endless.requests().size(), 1u);
    EXPECT_EQ(endless.requests()[0].rfind("POST /verifyacc.php HTTP/1.1", 0), 0u);
}

TEST_F(OnlineAccountReplyCapTest, ADownloadPastTheCapIsToldAsTooLargeAndEndsTheSync) {
    PacedHttpServer large(
        PacedHttpServer::chunked(std::string(Distribution::kMaxImportBodyBytes + 1, 'x')));
    OnlineSync::setOnlineService(large.baseUrl());
    machine("Alice", {service("Mail", "Work", at(5))});
    pressSyncNow();
    runQueue();

    EXPECT_EQ(syncStatus(), "Error: The online server's reply was too large.");
    expectIdle();
    EXPECT_TRUE(Distribution::ImportExportQueue.empty()) << "no upload follows";
    ASSERT_EQ(large.requests().size(), 1u);
    EXPECT_EQ(large.requests()[0].rfind("POST /getpwfile.php HTTP/1.1", 0), 0u);
}

}  // namespace
}  // namespace onlinesynctest
