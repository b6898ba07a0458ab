// The online sync's requests as the sync service receives them, head and
// body, from a sync run to its end: the download of the account's file, then
// the upload of the store. The heads hold what Qt's client adds to them (its
// Accept-Language follows the locale the tests run in).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_outputs.h"
#include "onlinesync/online_service.h"
#include "onlinesync/online_sync_fixture.h"
#include "support/online_service_test_server.h"

namespace {

using Transport = testsupport::OnlineServiceTestServer::Transport;

// Ports below the range the system hands out, one per store size, so that
// the request heads name the same host whatever else runs.
int fixedPort(outputs::Size size) {
    return size == outputs::Size::Small ? 28471 : 28472;
}

class OnlineSyncOutputsTest : public onlinesynctest::OnlineSyncTest,
                              public ::testing::WithParamInterface<outputs::Size> {
protected:
    OnlineSyncOutputsTest()
        : OnlineSyncTest(Transport::Plain), fixed(Transport::Plain, fixedPort(GetParam())) {
        OnlineSync::setOnlineService(fixed.baseUrl());
        fixed.addAccount(onlinesynctest::kUser, onlinesynctest::kPassword);
    }

    outputs::FixedSeams seams;
    testsupport::OnlineServiceTestServer fixed;
};

TEST_P(OnlineSyncOutputsTest, ASyncSendsTheRequestsItSent) {
    ASSERT_TRUE(fixed.listening()) << "port " << fixedPort(GetParam()) << " is taken";
    machine("Default", {});
    outputs::setFixedInput(GetParam());
    sync();
    EXPECT_EQ(syncStatus(), "Status: Data synchronized successfully.");
    const std::vector<std::string> requests = fixed.rawRequests();
    ASSERT_EQ(requests.size(), 2u);
    for (size_t n = 0; n < requests.size(); ++n) {
        SCOPED_TRACE(n);
        outputs::expectGolden("online_sync_" + std::string(outputs::sizeName(GetParam())) +
                                  "_request" + std::to_string(n + 1) + ".txt",
                              requests[n]);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, OnlineSyncOutputsTest,
                         ::testing::Values(outputs::Size::Small, outputs::Size::Large),
                         [](const auto& info) { return outputs::sizeName(info.param); });

}  // namespace
