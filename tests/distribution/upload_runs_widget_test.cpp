// The upload halves of the pseudo-jobs: the online-service export posts the
// whole store to a real HTTP server on 127.0.0.1, under the PIN's password,
// and leaves the request open for its reply handler; nothing empty is ever
// uploaded.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <map>
#include <string>

#include "cxserver/cx_server_state.h"
#include "distribution/job_runner.h"
#include "distribution/pseudo_jobs.h"
#include "distribution/scheduler.h"
#include "fixture.h"
#include "mainwindow/main_window.h"
#include "onlinesync/online_service.h"
#include "onlinesync/online_sync_dialog.h"
#include "support/cx_test_server.h"
#include "support/http_wire.h"

namespace distributiontest {
namespace {

// Keeps each request whole, its body read to its Content-Length, and sends
// no reply: the reply's handling is not the run's.
class UploadServer {
public:
    UploadServer() {
        // Port 0 lets the system pick a free port, which base() reads back, so parallel runs don't
        // collide.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            // With the socket as context object, the lambda is dropped when the socket is
            // destroyed. All connections append to the one pending_ buffer, so a request must be
            // complete before another begins.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                pending_ += socket->readAll().toStdString();
                // One readyRead may bring only part of a request. Until the blank line that ends
                // the head has come, the bytes stay in pending_ and the next readyRead looks
                // again.
                const size_t end = pending_.find("\r\n\r\n");
                if (end == std::string::npos) return;
                const size_t at = pending_.find("Content-Length: ");
                // 16 is the length of "Content-Length: ", and stoul stops at the line's end. A
                // request without that header counts as having no body.
                const size_t length =
                    at == std::string::npos ? 0 : std::stoul(pending_.substr(at + 16));
                // The 4 is the blank line's own bytes: a head ending at 200 with a length of 50 is
                // whole from 254 bytes on.
                if (pending_.size() < end + 4 + length) return;
                requests.push_back(pending_);
                pending_.clear();
            });
        });
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }

    std::vector<std::string> requests;

private:
    std::string pending_;
    // Declared last and so destroyed first: the sockets it owns go while the strings their lambdas
    // write to still exist.
    QTcpServer server_;
};

// The fields of a request's form body.
std::map<std::string, std::string> formFields(const std::string& request) {
    return testsupport::formFields(request.substr(request.find("\r\n\r\n") + 4));
}

class UploadRunTest : public DistributionTest {
protected:
    UploadRunTest() {
        // Members are built before this body runs, so the server already listens and its port is
        // known.
        OnlineSync::setOnlineService(server_.base());
        addService("Mail", "Work");
        addService("Shop", "Other");
        addService("Gone", "Deleted", "-3786000100");
        // The job names only "Work", yet the test expects "Shop" from "Other" in the upload too:
        // the category list must not narrow this run.
        addJob("XXXOnlineSyncUploadXXX", "Export", "QuillonSoftwareServer", "Work\t", "Manually",
               Login::masterPassword);
        Distribution::ImportExportQueue = {"Export XXXOnlineSyncUploadXXX", "Import Later"};
    }
    // The server never replies, so a request may still be open here. It is closed before server_
    // goes, and the service address is reset because it outlives the test.
    ~UploadRunTest() override {
        MainWindow_ImplicitInstance().ImportHTTPSocket.Close();
        OnlineSync::setOnlineService("");
    }
    UploadServer server_;
};

TEST_F(UploadRunTest, OnlineUploadPostsEveryServiceUnderThePINAndLeavesTheRequestOpen) {
    Distribution::runDistributionJobs(0, true, true);

    // The job was added with the master password. The run must replace it with this PIN, which
    // also has to open the uploaded file below.
    const std::string pin = "00010002000300040005000600070008";
    EXPECT_EQ(Distribution::DistributionPassword, pin);
    EXPECT_TRUE(Distribution::RequestPending);
    EXPECT_TRUE(Distribution::CurrentJobScheduled);
    EXPECT_EQ(Distribution::CurrentJobType, "Export");
    EXPECT_EQ(MainWindow_ImplicitInstance().ImportTimeoutTimer.mode(), fw::Timer::Mode::Single);
    EXPECT_EQ(OnlineSyncDialog_ImplicitInstance().StatusText.Text(),
              "Status: Attempting to connect to online server...");
    EXPECT_EQ(Distribution::ImportExportQueue,
              (Rows{"Export XXXOnlineSyncUploadXXX", "Import Later"}))
        << "the handler that ends the request frees the head";

    // Client and server share this thread, so the wait must run the event loop for either to
    // progress. ASSERT, because front() needs an element.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server_.requests.empty(); }, 10000));
    const std::string& request = server_.requests.front();
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(request.rfind("POST /putpwfile.php ", 0), 0u) << request.substr(0, 40);
    auto fields = formFields(request);
    EXPECT_EQ(fields["myusername"], "syncuser");
    EXPECT_EQ(fields["mypassword"], "syncpassword");
    const std::string data = fields["mydata"];
    ASSERT_EQ(data.substr(0, 5), "cxdd\r");

    testsupport::TempFolder received;
    fw::writeFileAtomically(received.item().child("online.cxd"), data);
    const DistributionFile file = readDistributionFile(received.item().child("online.cxd"), pin);
    EXPECT_EQ(file.vault["xMasterPasswordx"], pin);
    EXPECT_EQ(file.vault["xServiceCountx"], "3") << "every category and every tombstone";
    EXPECT_EQ(file.vault["xServiceName2x"], "Shop");
    // The sync password and the master answer must not travel with the uploaded store.
    EXPECT_FALSE(file.vault.has("xOnlineSyncPasswordx"));
    EXPECT_FALSE(file.vault.has("xMasterAnswer1x"));
}

TEST_F(UploadRunTest, NothingEmptyIsUploaded) {
    // The services added by the fixture stay in place; clearing this flag alone must leave nothing
    // to upload.
    Store::isVaultLoaded = false;
    Distribution::runDistributionJobs(0, true, true);
    // No event loop runs before these checks, so the run has to end within the call itself.
    EXPECT_FALSE(Distribution::RequestPending);
    EXPECT_EQ(Distribution::ImportExportQueue, Rows{"Import Later"})
        << "the run ended here and freed its head";
    EXPECT_EQ(OnlineSyncDialog_ImplicitInstance().StatusText.Text(),
              "Error: Could not upload to online server.");
    EXPECT_FALSE(MainWindow_ImplicitInstance().ImportHTTPSocket.isBusy());
}

// The CX Server upload as the queue step starts it, against the CX test
// server: the command goes out, and the reply's handling frees the run's
// head, once.
class CXUploadRunTest : public DistributionTest {
protected:
    CXUploadRunTest() {
        // The test server's certificate comes from its own authority, which the client has to
        // accept before a TLS connection can succeed.
        MainWindow_ImplicitInstance().CXServerSocket.addCaCertificatesPem(
            testsupport::CXTestServer::authorityPem());
        Store::CXServerIPAddress = server_.address();
        Store::CXServerNextSyncPeriod = server_.syncPeriod;
        CXServer::cxsRunQueueEntry.clear();
        CXServer::cxsCommandInFlight = false;
        addService("Mail", "Work");
        addJob("XXXCXServerSyncUploadXXX", "Export", "CXServer", "Work\t", "Manually",
               Login::masterPassword);
    }
    // The window and these globals outlive the test: closing the socket and stopping both timers
    // keeps a late event from reaching the next one.
    ~CXUploadRunTest() override {
        MainWindow& main = MainWindow_ImplicitInstance();
        main.CXServerSocket.Close();
        main.CXServerTimeoutTimer.setMode(fw::Timer::Mode::Off);
        main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Off);
        Store::CXServerIPAddress.clear();
        Store::CXServerNextSyncPeriod.clear();
        CXServer::cxsRunQueueEntry.clear();
        CXServer::cxsCommandInFlight = false;
    }
    testsupport::CXTestServer server_;
};

TEST_F(CXUploadRunTest, AQueuedUploadLeavesItsHeadToTheReplyWhichFreesItOnce) {
    Distribution::ImportExportQueue = {"Export XXXCXServerSyncUploadXXX", "Import Later"};
    Distribution::queueStep();
    EXPECT_TRUE(Distribution::RequestPending);
    EXPECT_TRUE(Distribution::CurrentJobScheduled);
    EXPECT_EQ(Distribution::ImportExportQueue,
              (Rows{"Export XXXCXServerSyncUploadXXX", "Import Later"}));

    // Waits for the reply's handling, not just for the command's arrival, since it is the handling
    // that frees the head.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Distribution::RequestPending; }, 10000));
    ASSERT_EQ(server_.commands().size(), 1u);
    EXPECT_EQ(testsupport::cxField(server_.commands()[0], "CXCommand"), "CXWriteData");
    // Freeing the head twice would take "Import Later" as well and leave the queue empty.
    EXPECT_EQ(Distribution::ImportExportQueue, Rows{"Import Later"});
}

}  // namespace
}  // namespace distributiontest
