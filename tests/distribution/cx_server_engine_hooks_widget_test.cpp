// The CX Server client's calls into the job engine as the start-up connects
// them: the data a CXReadData reply carries goes through the real
// distribution-file import, its errors into the real distribution log, and
// the shared request time-out back to the main window's own action.
#include <gtest/gtest.h>

#include <string>

#include "builtin_values.h"
#include "cxserver/cx_server_engine_hooks.h"
#include "distribution/distribution_import_fixture.h"
#include "distribution/engine_hooks.h"
#include "store/store_state.h"

namespace {

using distributiontest::at;
using distributiontest::DistributionImportTest;
using distributiontest::service;

class CXServerEngineHooksTest : public DistributionImportTest {
protected:
    CXServerEngineHooksTest() { Distribution::connectEngineHooks(); }
    ~CXServerEngineHooksTest() override {
        CXServer::Hooks::setupCXServerSyncJobs = nullptr;
        CXServer::Hooks::autoImportFolderItem = nullptr;
        CXServer::Hooks::CXServerResendAllowed = nullptr;
        CXServer::Hooks::ImportTimeoutTimer_Action = nullptr;
        CXServer::Hooks::logAutoImportError = nullptr;
    }
};

TEST_F(CXServerEngineHooksTest, TheServersDataIsMergedByTheDistributionImport) {
    // The server holds what a CXWriteData carried: a distribution text
    // under the payload password, its vault under the user's password.
    logInAs("Alice", "AliceMaster",
            {service("Mail", "Work", at(5)), service("Wiki", "Work", at(3))});
    Distribution::DistributionPassword = BuiltinValues::CXServerPayloadPassword;
    const std::string data = CommonModule::writeEncryptedFile(
        fw::FolderItem(), CommonModule::buildMasterNameValuePairs({"Work"}, "SyncPw"), true);
    ASSERT_FALSE(data.empty());
    logInAs("Bob", "BobMaster", {service("Mail", "Work", at(2))});
    Distribution::DistributionPassword = "SyncPw";

    EXPECT_EQ(CXServer::Hooks::callAutoImportFolderItem(data, "CXServer"), "Success");
    ASSERT_EQ(Store::serviceNames.size(), 2u);
    EXPECT_EQ(Store::servicePasswords[0], "pw-Mail");
    EXPECT_EQ(Store::serviceNames[1], "Wiki");

    // The same data again is no fresh data; under another password it fails.
    EXPECT_EQ(CXServer::Hooks::callAutoImportFolderItem(data, "CXServer"), "Success");
    EXPECT_EQ(statusLine(), "Success: CXD file loaded, but no fresh data");
    Distribution::DistributionPassword = "Wrong";
    EXPECT_NE(CXServer::Hooks::callAutoImportFolderItem(data, "Other"), "Success");
    EXPECT_EQ(Store::serviceNames.size(), 2u);
}

TEST_F(CXServerEngineHooksTest, TheSharedTimeOutEndsAQueuedWebRequestOnce) {
    using namespace Distribution;
    ImportExportQueue = {"Import Share", "Import Next"};
    CurrentJobName = "Share";
    CurrentJobType = "Import";
    CurrentJobScheduled = true;
    RequestPending = true;

    CXServer::Hooks::callImportTimeoutTimerAction();
    EXPECT_FALSE(RequestPending);
    EXPECT_EQ(ImportExportQueue, (std::vector<std::string>{"Import Next"}));
    CXServer::Hooks::callImportTimeoutTimerAction();
    EXPECT_EQ(ImportExportQueue, (std::vector<std::string>{"Import Next"}));
}

}  // namespace
