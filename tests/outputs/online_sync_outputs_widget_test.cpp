// The online sync's requests as the sync service receives them, head and
// body, from two sync runs to their ends: each the download of the account's
// file, then the upload of the store; the second merges the file the first
// uploaded with a store changed since. The heads hold what Qt's client adds to them (its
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
    seams.clock.advanceSeconds(3600);
    outputs::changeTheStore();
    sync();
    EXPECT_EQ(syncStatus(), "Status: Data synchronized successfully.");
    // The merge took the online copy where it was the later one.
    for (size_t i = 5; i < Store::servicePasswords.size(); i += 15)
        EXPECT_EQ(Store::servicePasswords[i].find(" older"), std::string::npos) << i;
    const std::vector<std::string> requests = fixed.rawRequests();
    ASSERT_EQ(requests.size(), 4u);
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
