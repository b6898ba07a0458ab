#include <sys/stat.h>

#include <QTest>
#include <string>
#include <vector>

#include "crypto/file_ciphers.h"
#include "cx_server_fixture.h"
#include "cxserver/cx_server_codec.h"
#include "cxserver/cx_server_command.h"
#include "cxserver/cx_server_monitor_dialog.h"
#include "cxserver/cx_server_replies.h"
#include "distribution/auto_distribution_dialog.h"
#include "framework/folder_item.h"
#include "onlinesync/online_sync_dialog.h"
#include "store/cxserver_settings.h"
#include "store/data_file.h"
#include "support/press.h"

namespace {

using testsupport::cxField;
using testsupport::cxKeys;
using testsupport::CXReply;

constexpr const char* kDownload = "XXXCXServerSyncDownloadXXX";
constexpr const char* kUpload = "XXXCXServerSyncUploadXXX";

class CXSyncTest : public testsupport::CXServerTest {
protected:
    void SetUp() override {
        CXServerTest::SetUp();
        Store::isVaultLoaded = true;
        Login::masterPassword = "harbour-master";
        Store::CXServerIPAddress = server.address();
        Store::CXServerNextSyncPeriod = server.syncPeriod;
    }
    void TearDown() override {
        Store::isVaultLoaded = false;
        Login::masterPassword.clear();
        Store::serviceUsernames.clear();
        CXServerTest::TearDown();
    }

    // A distribution file of text as the server keeps the user's data.
    static std::string serverCopy(const std::string& text) {
        Distribution::DistributionPassword = CXServer::payloadPassword();
        return CommonModule::writeEncryptedFile(fw::FolderItem(), text, true);
    }

    // The job runner's start of a queued CX Server run.
    void startQueuedRun(const std::string& type, const std::string& job) {
        Distribution::CurrentJobName = job;
        Distribution::CurrentJobType = type;
        Distribution::CurrentJobScheduled = true;
        Distribution::ImportExportQueue.insert(Distribution::ImportExportQueue.begin(),
                                               type + " " + job);
        ASSERT_TRUE(
            CXServer::doCXSCommand(type == "Import" ? CXServer::CXReadData : CXServer::CXWriteData,
                                   Store::CXServerIPAddress, false));
    }

    static CXReply readReply(const std::string& data, const std::string& status = "ReadSuccess") {
        return {200,
                {{"CXSCmdReply", "CXReadData"},
                 {"CXSTime", "1"},
                 {"CXSStatus", status},
                 {"CXSData", data},
                 {"CXSWriteDate", "2"},
                 {"CXSNextSyncPeriod", "60"}}};
    }

    MainWindow& main() { return MainWindow_ImplicitInstance(); }
};

TEST_F(CXSyncTest, AScheduledReadIsImportedAndItsUploadCarriesTheDataBack) {
    CXServerMonitorDialog& monitor = CXServerMonitorDialog_ImplicitInstance();
    monitor.Show();
    const std::string copy = serverCopy("xServerCopyx kept\r");
    server.script(readReply(copy));
    Distribution::ImportExportQueue = {"Export Other"};
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(waitForEnd());

    EXPECT_EQ(AutoDistributionDialog_ImplicitInstance().StatusText.Text(),
              "Status: Connected to CX Server...");
    EXPECT_EQ(OnlineSyncDialog_ImplicitInstance().StatusText.Text(), "Status: Downloading data...");
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_EQ(imports[0].text, copy);
    EXPECT_EQ(imports[0].importer, "CXServer");
    EXPECT_EQ(Distribution::ImportExportQueue,
              (std::vector<std::string>{"Export Other", CXServer::kUploadRun}));
    EXPECT_EQ(cxKeys(server.commands()[0]),
              (std::vector<std::string>{"CXCommand", "CXIPAddress", "CXTime", "CXUserLogin"}));
    EXPECT_EQ(monitor.MsgField.Text(),
              "-------------- doCXSCommand( CXReadData ) --------------\r"
              "******-------- CXSCmdReply( CXReadData ) ---------******\r"
              "CXServerTimeoutTimer cleared on CXReadData\r");

    Login::masterPasswordLast = "older";
    Distribution::ImportExportQueue = {CXServer::kUploadRun, "Export Other"};
    Distribution::CurrentJobName = kUpload;
    Distribution::CurrentJobType = "Export";
    ASSERT_TRUE(CXServer::doCXSCommand(CXServer::CXWriteData, Store::CXServerIPAddress, false));
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(OnlineSyncDialog_ImplicitInstance().StatusText.Text(),
              "Status: Uploading synchronized data...");
    const std::string write = server.commands()[1];
    EXPECT_EQ(cxKeys(write), (std::vector<std::string>{"CXCommand", "CXIPAddress", "CXTime",
                                                       "CXUserLogin", "CXData"}));
    const std::string data = cxField(write, "CXData");
    ASSERT_EQ(data.rfind("cxdd\r", 0), 0u);
    const std::string inner =
        CommonModule::decryptForDistribution(data.substr(18), CXServer::payloadPassword());
    EXPECT_FALSE(inner.empty());
    EXPECT_EQ(Distribution::DistributionPassword, CXServer::payloadPassword());
    EXPECT_EQ(Login::masterPasswordLast, "");
    EXPECT_EQ(Distribution::ImportExportQueue, std::vector<std::string>{"Export Other"});
}

TEST_F(CXSyncTest, AChangedSyncPeriodIsStoredSavedAndGivenToTheJobs) {
    server.syncPeriod = "15";
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(Store::CXServerNextSyncPeriod, "15");
    EXPECT_EQ(syncJobSetups, 1);
    EXPECT_EQ(
        CommonModule::getTagValue(CommonModule::readCXServerPrefsText(), "CXServerNextSyncPeriod"),
        "15");
}

TEST_F(CXSyncTest, AMismatchIsRetriedWithTheOlderPasswordAndAFinalOneUploadsNothing) {
    struct Case {
        std::vector<std::string> results;
        std::string older;
        size_t imports;
        bool upload;
        bool logged;
    };
    const std::vector<Case> cases = {
        {{"ErrorMasterPasswordMismatch", "Success"}, "older", 2, true, false},
        {{"ErrorMasterPasswordMismatch", "ErrorMasterPasswordMismatch"}, "older", 2, false, true},
        {{"ErrorMasterPasswordMismatch"}, "", 1, false, true},
        {{"ErrorFileFormat"}, "older", 1, false, false},
    };
    for (const Case& c : cases) {
        imports.clear();
        logLines.clear();
        importResults = c.results;
        Login::masterPasswordLast = c.older;
        Distribution::ImportExportQueue.clear();
        server.script(readReply(serverCopy("xCopyx\r")));
        startQueuedRun("Import", kDownload);
        ASSERT_TRUE(waitForEnd());
        ASSERT_EQ(imports.size(), c.imports);
        if (c.imports == 2) {
            EXPECT_EQ(imports[1].password, c.older);
        }
        EXPECT_EQ(Distribution::ImportExportQueue.size(), c.upload ? 1u : 0u) << c.results[0];
        EXPECT_EQ(logLines.size(), c.logged ? 1u : 0u);
    }
}

TEST_F(CXSyncTest, AnEmptyReadQueuesTheUploadOnlyWhenServicesExist) {
    for (const bool services : {false, true}) {
        Store::serviceUsernames =
            services ? std::vector<std::string>{"nora"} : std::vector<std::string>{};
        Distribution::ImportExportQueue.clear();
        startQueuedRun("Import", kDownload);
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(Distribution::ImportExportQueue.size(), services ? 1u : 0u);
        EXPECT_EQ(CXServerDialog_ImplicitInstance().StatusLabel.Text(),
                  "Status: User details updated successfully");
        EXPECT_TRUE(imports.empty());
    }
}

TEST_F(CXSyncTest, NoUploadGoesOutWithoutData) {
    Store::isVaultLoaded = false;
    Distribution::CurrentJobName = kUpload;
    EXPECT_FALSE(CXServer::doCXSCommand(CXServer::CXWriteData, Store::CXServerIPAddress, false));
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_FALSE(main().ImportTimeoutTimer.enabled());
    QTest::qWait(50);
    EXPECT_EQ(server.requestCount(), 0u);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].rfind("CXServer: ", 0), 0u);
}

TEST_F(CXSyncTest, ARegistrationWithoutADataFileRestoresItFromTheServer) {
    CXServerDialog& window = openConnectionWindow();
    window.DoneButton.setCaption("Quit");
    const std::string text = "xRestoredx from the server\r";
    const std::string copy = serverCopy(text);
    server.script({200,
                   {{"CXSCmdReply", "CXUserLogin"},
                    {"CXSStatus", "UpdatedRego"},
                    {"CXSNextSyncOffset", "3"}}});
    server.script(readReply(copy));
    ASSERT_TRUE(testsupport::replaceText(window.IPAddressTextField, server.address()));
    window.RegisterWithCXSButton.setEnabled(true);
    ASSERT_TRUE(testsupport::click(window.RegisterWithCXSButton));
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(CXServer::cxsRestoreMode);
    EXPECT_EQ(window.DoneButton.Caption(), "Quit");
    ASSERT_TRUE(window.CXSGetInitialDataTimer.enabled());

    window.CXSGetInitialDataTimer.fire();
    EXPECT_EQ(window.StatusLabel.Text(), "Status: Retrieving user data from CX Server...");
    EXPECT_TRUE(window.RegisterProgressWheel.Visible());
    ASSERT_TRUE(waitForEnd());
    const fw::FolderItem file = prefs.child("Prefs.txt");
    ASSERT_TRUE(file.exists());
    EXPECT_EQ(CommonModule::readEncryptedFile(file), text);
    struct stat info {};
    ASSERT_EQ(::stat(file.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(window.StatusLabel.Text(), "Status: User data restored from CX Server");
    EXPECT_EQ(window.DoneButton.Caption(), "Done");
    EXPECT_FALSE(window.RegisterProgressWheel.Visible());
    EXPECT_FALSE(CXServer::cxsRestoreMode);
    // The close keeps the restored file: the data-file writes stay shut.
    EXPECT_FALSE(CommonModule::dataFileWritesAllowed());
    EXPECT_TRUE(imports.empty());
    EXPECT_TRUE(Distribution::ImportExportQueue.empty());
}

TEST_F(CXSyncTest, ARestoreWritesOnlyADataFileAndNeverOverAnExistingOne) {
    const std::string copy = serverCopy("xRestoredx\r");
    const std::string cipher = copy.substr(18);
    const std::vector<std::string> refused = {
        "cxdd\r" + std::string("12345678901") + "\r" + cipher,
        "cxdd\r" + std::string("1234567890123") + "\r" + cipher,
        "cxdd\r" + std::string("12345678901x") + "\r" + cipher,
        "cxde\r" + copy.substr(5),
        copy.substr(0, 18) + "bm90IGEgY2lwaGVy\r",
        // Deciphers, but not as a data file.
        [] {
            Distribution::DistributionPassword = CXServer::payloadPassword();
            return "cxdd\r000000000001\r" + CommonModule::encryptForDistribution("plain words");
        }(),
    };
    CXServerDialog& window = openConnectionWindow();
    ASSERT_TRUE(testsupport::replaceText(window.IPAddressTextField, server.address()));
    const fw::FolderItem file = prefs.child("Prefs.txt");
    for (const std::string& data : refused) {
        CXServer::cxsRestoreMode = true;
        server.script(readReply(data));
        window.CXSGetInitialDataTimer.setMode(fw::Timer::Mode::Single);
        window.CXSGetInitialDataTimer.fire();
        ASSERT_TRUE(waitForEnd());
        EXPECT_FALSE(file.exists()) << data.substr(0, 20);
        EXPECT_NE(window.StatusLabel.Text(), "Status: User data restored from CX Server");
    }
    // A data file that appeared meanwhile stays as it is.
    fw::writeFileAtomically(file, "the desktop's own\r");
    server.script(readReply(copy));
    window.CXSGetInitialDataTimer.setMode(fw::Timer::Mode::Single);
    window.CXSGetInitialDataTimer.fire();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(fw::readFile(file), "the desktop's own\r");
    EXPECT_TRUE(CXServer::cxsRestoreMode);
    EXPECT_TRUE(imports.empty());
}

TEST_F(CXSyncTest, ALostScheduledCommandIsSentOnceMoreWhenTheSchedulerAllowsIt) {
    server.script(CXReply::silence());
    server.script(CXReply::silence());
    resendArmed = true;
    Distribution::ImportExportQueue = {"Export Other"};
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(waitForRequests(1));
    main().CXServerTimeoutTimer.fire();
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_FALSE(resendArmed);
    EXPECT_EQ(main().CXServerTimeoutTimer.period(), 120000);
    EXPECT_TRUE(Distribution::RequestPending);

    // The second time-out only closes the socket.
    main().CXServerTimeoutTimer.fire();
    QTest::qWait(100);
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_TRUE(Distribution::RequestPending);

    // The request time-out gives the run up and removes its own head only.
    main().ImportTimeoutTimer.fire();
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_EQ(Distribution::ImportExportQueue, std::vector<std::string>{"Export Other"});
    EXPECT_EQ(engineTimeouts, 0);
}

TEST_F(CXSyncTest, WithoutTheResendFlagATimeOutOnlyClosesTheSocket) {
    server.script(CXReply::silence());
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(waitForRequests(1));
    main().CXServerTimeoutTimer.fire();
    // Released, the server answers a connection the client has closed.
    server.release();
    QTest::qWait(200);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(Distribution::RequestPending);
    EXPECT_TRUE(imports.empty());
}

TEST_F(CXSyncTest, AWindowCommandIsNeverSentAgainAndOwnsNoQueuedRun) {
    // A queued run ended earlier and left its flags; its head is another's.
    Distribution::CurrentJobScheduled = true;
    Distribution::CurrentJobName = kDownload;
    Distribution::CurrentJobType = "Import";
    Distribution::ImportExportQueue = {"Import " + std::string(kDownload)};
    resendArmed = true;
    server.script(CXReply::silence());
    CXServerDialog& window = openConnectionWindow();
    ASSERT_TRUE(testsupport::replaceText(window.IPAddressTextField, server.address()));
    ASSERT_TRUE(testsupport::click(window.ConnectWithCXSButton));
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(main().CXServerTimeoutTimer.period(), 2000);
    main().CXServerTimeoutTimer.fire();
    QTest::qWait(100);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_TRUE(resendArmed);
    EXPECT_TRUE(window.ConnectProgressWheel.Visible());
    EXPECT_EQ(window.StatusLabel.Text(), "Status: Attempting to connect to CX Server...");

    main().ImportTimeoutTimer.fire();
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_EQ(Distribution::ImportExportQueue.size(), 1u);
}

TEST_F(CXSyncTest, WhenBothTimeOutsRunOutTogetherTheResendKeepsTheRun) {
    server.script(CXReply::silence());
    server.script(CXReply::silence());
    resendArmed = true;
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(waitForRequests(1));
    main().ImportTimeoutTimer.fire();
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_TRUE(Distribution::RequestPending);
    EXPECT_EQ(Distribution::ImportExportQueue.size(), 1u);
    EXPECT_TRUE(main().ImportTimeoutTimer.enabled());
}

TEST_F(CXSyncTest, TheRequestTimeOutOfAnotherRequestIsTheEngines) {
    CXServer::setupCXServerSocket();
    Distribution::RequestPending = true;
    main().ImportTimeoutTimer.setMode(fw::Timer::Mode::Single);
    main().ImportTimeoutTimer.fire();
    EXPECT_EQ(engineTimeouts, 1);
}

TEST_F(CXSyncTest, APageWithoutStatusIsPostedAgainUntilItIsAnswered) {
    server.script({0, {{"CXSCmdReply", "CXReadData"}}});
    server.script({0, {{"CXSCmdReply", "CXReadData"}}});
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().CXServerResendTimer.enabled(); }, 10000));
    EXPECT_TRUE(Distribution::RequestPending);
    EXPECT_TRUE(main().CXServerTimeoutTimer.enabled());
    main().CXServerResendTimer.fire();
    ASSERT_TRUE(waitForRequests(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().CXServerResendTimer.enabled(); }, 10000));
    main().CXServerResendTimer.fire();
    ASSERT_TRUE(waitForEnd());
    const std::vector<std::string> commands = server.commands();
    ASSERT_EQ(commands.size(), 3u);
    // The very same request each time.
    EXPECT_EQ(commands[0], commands[2]);
    EXPECT_TRUE(Distribution::ImportExportQueue.empty());
}

TEST_F(CXSyncTest, TheCommandsTimeOutStopsTheResendOfAnEmptyReply) {
    server.script({0, {{"CXSCmdReply", "CXReadData"}}});
    startQueuedRun("Import", kDownload);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main().CXServerResendTimer.enabled(); }, 10000));
    main().CXServerTimeoutTimer.fire();
    EXPECT_FALSE(main().CXServerResendTimer.enabled());
}

TEST_F(CXSyncTest, ARevalidationWithTheStoredIdentityEnablesRegister) {
    Store::CXServerOrganisation = server.organisation;
    Store::CXServerComputerName = server.computerName;
    Store::CXServerComputerSignature = server.signature;
    CXServerDialog& window = CXServerDialog_ImplicitInstance();
    ASSERT_TRUE(CXServer::doCXSCommand(CXServer::CXServerValidate, server.address(), false));
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(window.RegisterWithCXSButton.Enabled());
    EXPECT_EQ(window.OrganizationLabel.Text(), "-");

    // Another organisation changes nothing visible, but its period is taken.
    window.RegisterWithCXSButton.setEnabled(false);
    server.organisation = "Someone Else";
    server.syncPeriod = "30";
    ASSERT_TRUE(CXServer::doCXSCommand(CXServer::CXServerValidate, server.address(), false));
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(window.RegisterWithCXSButton.Enabled());
    EXPECT_EQ(Store::CXServerNextSyncPeriod, "30");
    EXPECT_EQ(syncJobSetups, 1);
}

TEST_F(CXSyncTest, SocketErrorsEndTheRequestAndTellWhatTheirCodeSays) {
    struct Case {
        int code;
        bool unreachable;
        bool logged;
    };
    CXServerDialog& window = CXServerDialog_ImplicitInstance();
    CXServerMonitorDialog_ImplicitInstance().Show();
    for (const Case c : {Case{102, false, false}, Case{103, true, true}, Case{22, true, true},
                         Case{107, false, true}}) {
        window.setStatusLabel("before");
        window.ConnectProgressWheel.setVisible(true);
        logLines.clear();
        Distribution::RequestPending = true;
        main().ImportTimeoutTimer.setMode(fw::Timer::Mode::Single);
        main().CXServerTimeoutTimer.setMode(fw::Timer::Mode::Single);
        // What the socket reports; no server is needed for it.
        CXServer::CXServerSocket_Error(c.code);
        EXPECT_FALSE(Distribution::RequestPending);
        EXPECT_FALSE(main().ImportTimeoutTimer.enabled());
        EXPECT_FALSE(main().CXServerTimeoutTimer.enabled());
        EXPECT_EQ(window.StatusLabel.Text(),
                  c.unreachable ? "Status: CX Server is unreachable..." : "Status: before")
            << c.code;
        EXPECT_EQ(window.ConnectProgressWheel.Visible(), !c.unreachable);
        EXPECT_EQ(logLines.size(), c.logged ? 1u : 0u) << c.code;
    }
    const std::string log = CXServerMonitorDialog_ImplicitInstance().MsgField.Text();
    EXPECT_NE(log.find("CX Server socket error: 102\r"), std::string::npos);
    EXPECT_FALSE(window.Visible());
}

}  // namespace
