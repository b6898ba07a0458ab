// The online account window's requests against a service whose reply never
// ends: the cap ends the request and closes its connection, long before
// the server's own bound would.
#include <gtest/gtest.h>

#include <QTest>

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

}  // namespace
}  // namespace onlinesynctest
