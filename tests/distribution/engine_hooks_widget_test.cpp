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

}  // namespace
}  // namespace distributiontest
