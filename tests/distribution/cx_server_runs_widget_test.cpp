// The job engine's side of the CX Server sync: the server's pseudo-jobs in
// the job table and a queued run that meets no address.
#include <gtest/gtest.h>

#include "distribution/pseudo_jobs.h"
#include "distribution/scheduler.h"
#include "fixture.h"

namespace distributiontest {
namespace {

class CXServerRunsTest : public DistributionTest {
protected:
    ~CXServerRunsTest() override { Store::CXServerNextSyncPeriod.clear(); }
};

TEST_F(CXServerRunsTest, ANewSyncPeriodReplacesTheServersRowsOnly) {
    addJob("Team", "Export", "file://");
    Store::CXServerNextSyncPeriod = "3";
    Distribution::setupCXServerSyncJobs();
    EXPECT_EQ(Distribution::ImportExportName,
              (Rows{"Team", "XXXCXServerSyncDownloadXXX", "XXXCXServerSyncUploadXXX"}));
    EXPECT_EQ(Distribution::ImportExportEvery[1], "Every 180");
}

// CXServer.txt is not read at start-up, so a scheduled CX Server run can
// meet no address: nothing is sent, its queue entry goes once, and the log
// says why.
TEST_F(CXServerRunsTest, AQueuedServerRunWithoutAnAddressIsLoggedAndLeavesTheQueue) {
    Store::CXServerIPAddress.clear();
    for (const char* type : {"Import", "Export"}) {
        SCOPED_TRACE(type);
        const std::string job = std::string("XXXCXServerSync") +
                                (std::string(type) == "Import" ? "Download" : "Upload") + "XXX";
        clearEngine();
        addJob(job, type, "CXServer");
        Distribution::ImportExportQueue = {std::string(type) + " " + job, "Import Next"};
        const std::string before = logText();
        Distribution::queueStep();
        EXPECT_EQ(Distribution::ImportExportQueue, (Rows{"Import Next"}));
        EXPECT_FALSE(Distribution::RequestPending);
        EXPECT_NE(
            logText().substr(before.size()).find("No valid CX Server address: nothing was sent"),
            std::string::npos);
    }
}

}  // namespace
}  // namespace distributiontest
