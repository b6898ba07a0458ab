// What the CX Server client asks of the job engine through its hooks, once
// the start-up has connected them: the sync pseudo-jobs and the resend flag.
#include "distribution/engine_hooks.h"

#include <gtest/gtest.h>

#include <functional>

#include "cxserver/cx_server_engine_hooks.h"
#include "distribution/scheduler.h"
#include "fixture.h"

namespace distributiontest {
namespace {

class EngineHooksTest : public DistributionTest {
protected:
    EngineHooksTest() { Distribution::connectEngineHooks(); }
    ~EngineHooksTest() override {
        CXServer::Hooks::setupCXServerSyncJobs = nullptr;
        CXServer::Hooks::CXServerResendAllowed = nullptr;
        Store::CXServerNextSyncPeriod.clear();
    }
};

TEST_F(EngineHooksTest, ANewSyncPeriodReplacesTheServersRowsOnly) {
    addJob("Team", "Export", "file://");
    Store::CXServerNextSyncPeriod = "3";
    CXServer::Hooks::callSetupCXServerSyncJobs();
    EXPECT_EQ(Distribution::ImportExportName,
              (Rows{"Team", "XXXCXServerSyncDownloadXXX", "XXXCXServerSyncUploadXXX"}));
    EXPECT_EQ(Distribution::ImportExportEvery[1], "Every 180");
}

TEST_F(EngineHooksTest, TheResendFlagIsTakenOncePerQueuedRun) {
    EXPECT_FALSE(CXServer::Hooks::takeResendAllowed());
    addJob("XXXCXServerSyncUploadXXX", "Export", "CXServe");
    Distribution::ImportExportQueue = {"Export XXXCXServerSyncUploadXXX"};
    Distribution::queueStep();
    EXPECT_TRUE(CXServer::Hooks::takeResendAllowed());
    EXPECT_FALSE(CXServer::Hooks::takeResendAllowed());
}

// CXServer.txt is not read at start-up, so a scheduled CX Server run can
// meet no address: nothing is sent, its queue entry goes once, and the log
// says why.
TEST_F(EngineHooksTest, AQueuedServerRunWithoutAnAddressIsLoggedAndLeavesTheQueue) {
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
        EXPECT_NE(logText().substr(before.size()).find(
                      "No valid CX Server address: nothing was sent"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace distributiontest
